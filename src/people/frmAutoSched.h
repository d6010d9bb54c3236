// "Schedule Events": the events of one activity-location in the active days, the free staff of the chosen event
// scored with a weight set and listed best first, and adding the chosen ones to the event, by hand or event after
// event (Auto Select with Auto Schedule).
//
// frmAutoSched.cpp: the window, its opening, activation and small handlers; frmAutoSched_Events.cpp: the event
// list and adding staff; frmAutoSched_Staff.cpp: the candidate list.
#pragma once

#include "platform/ControlSet.h"
#include "platform/Form.h"

#include <QDialog>

namespace StaffScore {
class Run;
}

class ChoiceBox;
class ListBox;
class QCheckBox;
class QEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class frmAutoSched : public Form<frmAutoSched> {
public:
    explicit frmAutoSched(QWidget* parent = nullptr);

    // The opener's way in: sets the activity-location (making the window on first use) and brings it to the front.
    static frmAutoSched* Open(qint64 actLocID);

    // The working state for tests, which read and set it as a user's actions would: the private members
    // themselves, valid while the window lives.
    struct Probe {
        qint64& ActLocID;
    };
    Probe TestProbe();

    // The event chosen in lstEvents, 0 while none is.
    qint64 EventID() const { return eventID_; }
    // True while an automatic run goes down the event list. A run reads what its events ask for once, scores them
    // in memory and writes their tickets as one step when it ends; "Schedule" writes the chosen staff's tickets as
    // one step.
    bool Running() const { return running_; }

    // ---- Controls, in focus order ----
    QLineEdit* txtActLoc = nullptr;
    QLabel* lblParameters = nullptr;
    ChoiceBox* cbxParam = nullptr;
    QLabel* Label1 = nullptr;
    ChoiceBox* cbxEType = nullptr;
    QLabel* Label2 = nullptr;
    ListBox* lstEvents = nullptr;
    QPlainTextEdit* txtEventInfo = nullptr;
    QGroupBox* grpHowMany = nullptr;
    ControlSet<QRadioButton> radHowMany{QStringLiteral("radHowMany")};  // 1 Minimum, 2 Target, 3 Maximum; 0 none
    QCheckBox* chSchedGroup = nullptr;
    QCheckBox* chSchedContinue = nullptr;
    QCheckBox* chAutoSelect = nullptr;
    QCheckBox* chAutoSched = nullptr;
    QPushButton* cmdNextEvent = nullptr;
    QPushButton* cmdSchedule = nullptr;
    ListBox* lstStaff = nullptr;
    QLabel* lblStaffNeeded = nullptr;
    QPushButton* cmdParameters = nullptr;
    QPushButton* cmdCancel = nullptr;

    // ---- Events ----
    void Event_Open();
    void Event_Activate();

    // ---- Handlers ----
    void cbxParam_Change();
    void cbxParam_TextChanged();
    void cbxEType_Change();
    void cbxEType_TextChanged();
    void lstEvents_Change();
    void lstStaff_Change();
    void chAutoSelect_Action();
    void cmdNextEvent_Action();
    void cmdSchedule_Action();
    void cmdParameters_Action();
    void cmdCancel_Action();

    // ---- The window's methods ----
    void UpdateEventList();
    void UpdateStaffList();
    void ScheduleSelected();
    void SelectNextEvent();

protected:
    void changeEvent(QEvent* event) override;

private:
    void BuildLayout();
    void ConnectHandlers();
    // Scores the chosen event and fills lstStaff; True when Auto Select and Auto Schedule ask to move on.
    bool ListCandidates();
    // Scheduling writes staff tickets: only with the update privilege.
    void EnableScheduling();
    // The captions of the "How Many" buttons for an event's staff numbers.
    void ShowStaffNumbers(qint64 minStaff, qint64 actMinStaff, qint64 targetStaff, qint64 maxStaff);
    // The events from the chosen row to the end of the list: what an automatic run goes through.
    QList<qint64> EventsFromChosen() const;

    qint64 eventID_ = 0;
    StaffScore::Run* run_ = nullptr;  // the automatic run's reads and tickets while it goes down the list
    bool running_ = false;            // an automatic run is going down the list
    bool moveOn_ = false;             // the event just scored asks the run to go on
    bool activating_ = false;         // Event_Activate is running
    bool lostActivation_ = false;     // a box took the activation while Event_Activate ran

    // The activity-location whose events are listed; set by the opener, read on each activation.
    qint64 ActLocID = 0;
};
