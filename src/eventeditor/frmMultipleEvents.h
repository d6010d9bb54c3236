// The list of the events in one grid cell: a new window for every click on a crowded cell, acting on the event
// the user picks. It closes itself 120 seconds after it was last used.
#pragma once

#include "platform/Form.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

class ListBox;
class QEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace ResultWindows {
class ActivationFilter;
}

class frmMultipleEvents : public Form<frmMultipleEvents, QWidget> {
public:
    // Registers the window with Events::ShowMultipleEvents: every call makes a new window, fills it, shows it.
    static void InstallOpener();
    static frmMultipleEvents* Open(qint64 itemType, qint64 recordID, qint64 dayOfCamp, qint64 periodID, bool allInDept);

    explicit frmMultipleEvents(QWidget* parent = nullptr);
    ~frmMultipleEvents() override;

    // The working state for tests, which read it: the private members themselves, valid while the window lives.
    struct Probe {
        qint64& EventID;
    };
    Probe TestProbe();

    // Refills the list with the cell's events.
    void UpdateList();

    // How long the window stays open unused.
    static constexpr int kIdleCloseMs = 120000;

    // ---- Controls ----
    QLabel* txtWDP = nullptr;
    ListBox* lstEvents = nullptr;
    QPlainTextEdit* txtEventInfo = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdFindStaff = nullptr;
    QPushButton* cmdShowActLoc = nullptr;
    QPushButton* cmdShowStaff = nullptr;
    QPushButton* cmdShowCampers = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdHide = nullptr;
    QPushButton* cmdUnHide = nullptr;
    QPushButton* cmdUnschedule = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdReport = nullptr;
    QPushButton* cmdClose = nullptr;
    QTimer* Timer1 = nullptr;

    // ---- Handlers ----
    void lstEvents_Change();
    void lstEvents_DoubleClick();
    void cmdEdit_Action();
    void cmdFindStaff_Action();
    void cmdShowActLoc_Action();
    void cmdShowStaff_Action();
    void cmdShowCampers_Action();
    void cmdCopy_Action();
    void cmdHide_Action();
    void cmdUnHide_Action();
    void cmdUnschedule_Action();
    void cmdDelete_Action();
    void cmdReport_Action();
    void cmdClose_Action();
    void Timer1_Action();

protected:
    bool event(QEvent* e) override;

private:
    qint64 EventID = 0;  // the picked event; refilling does not change it

    // What the opener named: the grid kind and record, and the cell.
    qint64 ItemType = 0;
    qint64 RecordID = 0;
    qint64 DayOfCamp = 0;
    qint64 PeriodID = 0;
    bool AllInDept = false;

    void Event_Open();
    void Event_Activate();
    void RestartCountdown();
    // Opens a main-window tab for each person read for the picked event; False when the read failed.
    bool ShowPeople(const std::optional<QList<qint64>>& people);
    // The picked event, or 0 when there is none or it has been deleted meanwhile (the pick is then cleared).
    qint64 PickedEvent();
    void HideOrShow(bool hide);

    std::unique_ptr<ResultWindows::ActivationFilter> activation_;
};
