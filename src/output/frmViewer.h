// The screen viewer: the pages of one report, scrolled as one strip, with its page count in the status line. It
// keeps the report's pages and parameters, so it can draw the report again into itself (Refresh, automatic
// refresh on activation, other days) or send it to the printer (Print). One new viewer per report.
#pragma once

#include "platform/UnsavedEdits.h"
#include "output/ResultWindows_gui.h"
#include "output/ViewerPages.h"
#include "platform/Form.h"

#include <QWidget>

#include <memory>

class BevelButton;
class Canvas;
class QLabel;
class QPainter;
class QScrollBar;
class SwitchButton;

class frmViewer : public Form<frmViewer, QWidget>, public QuitClose::OutlivesSchedule {
public:
    // A viewer on a report's pages; it opens itself (Open event), but is shown by its opener.
    explicit frmViewer(std::shared_ptr<ViewerPages> pages, QWidget* parent = nullptr);

    // The output module's opener: every report sent to the screen gets a new viewer, shown at once.
    static void InstallOpener();
    static frmViewer* Open(const std::shared_ptr<ViewerPages>& pages);

    // The window's working state, for tests.
    struct Probe {
        std::shared_ptr<ViewerPages>& Pages;
        bool& Freeze;
    };
    Probe TestProbe();

    // ---- Controls ----
    BevelButton* cmdPrint = nullptr;
    BevelButton* cmdDays = nullptr;
    QLabel* lblWeeks = nullptr;
    BevelButton* cmdRefresh = nullptr;
    SwitchButton* swAutoRefresh = nullptr;
    QLabel* lblAutoRefresh = nullptr;
    Canvas* cvViewer = nullptr;
    QScrollBar* scrlV = nullptr;
    QLabel* lblStatus = nullptr;

    // ---- Methods ----
    // The report again: into this viewer (print False) or to the printer (print True).
    void Rerun(bool print);
    void ShowStatusMessage();
    // The page text of the scroll position ("Page 2 of 3"), once the report has more than one page.
    void UpdatePageText();

    // ---- Handlers ----
    void Event_Open();
    void Event_Activate();
    void cvViewer_Paint(QPainter& g);
    // False: the wheel event is left to others.
    bool cvViewer_MouseWheel(int deltaY);
    void scrlV_ValueChanged();
    void cmdRefresh_Action();
    void cmdPrint_Action();
    void swAutoRefresh_Action();
    void cmdDays_Pressed();
    void CloseViewer();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The pages, title, parameters and orientation of the report.
    std::shared_ptr<ViewerPages> Pages;
    // True until the opening has finished: the switch ignores changes meanwhile.
    bool Freeze = true;

    void ListenToPages();
    bool running_ = false;
    bool quietScroll_ = false;  // a rerun's own changes of the strip are no scrolls
    ResultWindows::ActivationFilter activation_;
};
