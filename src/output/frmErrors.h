// The result list: the findings of an issue report, one row each, where choosing a row opens what it is about
// (a grid tab of the main window, the event, activity or person editor). It keeps the report's parameters and
// runs the report again into itself (Refresh, automatic refresh on activation, other days). One per report.
#pragma once

#include "output/ReportParams.h"
#include "output/ResultWindows_gui.h"
#include "platform/Form.h"

#include <QWidget>

class BevelButton;
class ListBox;
class QLabel;
class SwitchButton;

class frmErrors : public Form<frmErrors, QWidget> {
public:
    // A new result list on the report's parameters (kept to run it again); it opens itself (Open event) and its
    // maker shows it.
    explicit frmErrors(::Params params = {}, QWidget* parent = nullptr);
    ~frmErrors() override;

    // Whether list is a result list still open. A report fills its list between Yields, and the user may close
    // the list meanwhile: the report's rows then go nowhere.
    static bool IsOpen(const frmErrors* list);

    // The window's working state, for tests.
    struct Probe {
        ::Params& Params;
        bool& Freeze;
    };
    Probe TestProbe();

    // ---- Controls ----
    BevelButton* cmdDays = nullptr;
    QLabel* lblWeeks = nullptr;
    BevelButton* cmdRefresh = nullptr;
    SwitchButton* swAutoRefresh = nullptr;
    QLabel* lblAutoRefresh = nullptr;
    // One column: the finding. Row tag: the item's record type; tag of column 0: the item's ID.
    ListBox* lstItems = nullptr;

    // ---- Methods ----
    void Rerun();
    // Opens the item of a row as choosing it does.
    void OpenItem(qint64 itemType, qint64 itemID);

    // ---- Handlers ----
    void Event_Open();
    void Event_Activate();
    void cmdRefresh_Action();
    void swAutoRefresh_Action();
    void cmdDays_Action();
    void lstItems_Change();

protected:
    bool event(QEvent* event) override;

private:
    // The report's very parameters object ("Callback" takes the surface, the parameters and this window).
    ::Params Params;
    // True until the opening has finished: the switch ignores changes meanwhile.
    bool Freeze = true;

    bool running_ = false;
    ResultWindows::ActivationFilter activation_;
};
