// "Requests": the campers who asked for one signup event, scored as the camper-scheduling wizard scores them,
// with buttons that place the ticked campers into the event or take them out of it. The event editor opens it.
#pragma once

#include "campers/CamperScoreParams.h"
#include "campers/RequestScore_gui.h"
#include "platform/Form.h"

#include <QWidget>

class ListBox;
class QLabel;
class QPushButton;
class SwitchButton;

class frmCamperSchedEvent : public Form<frmCamperSchedEvent, QWidget> {
public:
    explicit frmCamperSchedEvent(QWidget* parent = nullptr);

    // Columns of lstRequests, as in the wizard.
    using enum RequestScore::ListColumn;

    // The event editor's opener: the one window (made on first use) lists the event's requests and shows.
    static frmCamperSchedEvent* ShowFor(qint64 eventID);
    // Registers ShowFor as the event editor's camper requests (Events::ShowCamperRequests).
    static void InstallOpener();

    // ---- Methods ----
    void GetParams();
    void UpdateRequestList();
    void UpdateInfo();
    void Event_Open();

    // ---- Properties ----
    // The event whose requests are listed.
    qint64 EventID() const { return eventID_; }
    // How many listed campers hold a ticket for the event.
    qint64 ScheduledCount() const { return scheduledCount_; }

    // ---- Controls ----
    QLabel* lblRequests = nullptr;
    QLabel* lblInfo = nullptr;
    ListBox* lstRequests = nullptr;
    QLabel* lblEventTime = nullptr;
    SwitchButton* swAnyTime = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label2 = nullptr;
    SwitchButton* swAll = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* cmdSchedule = nullptr;
    QPushButton* cmdUnschedule = nullptr;
    QPushButton* cmdRefresh = nullptr;
    QPushButton* cmdClose = nullptr;

    // ---- Handlers ----
    void cmdSchedule_Action();
    void cmdUnschedule_Action();
    void cmdRefresh_Action();
    void swAll_Action();
    void swAnyTime_Action();
    void lstRequests_CellAction(int row, int column);
    bool lstRequests_CompareRows(int row1, int row2, int column, int& result);
    void cmdClose_Action();

    // True while Schedule or Unschedule walks the rows.
    bool Running() const { return running_; }

protected:
    // A close asked for while tickets are written waits for the walk to end.
    bool Event_CancelClose() override;

private:
    template <class>
    friend class RunScopeOf;

    bool running_ = false;
    bool closeAfterRun_ = false;
    qint64 eventID_ = 0;
    qint64 categoryID_ = 0;
    qint64 scheduledCount_ = 0;
    // The scoring weights as last read: an option not set keeps the weight it had.
    CamperScoreParams::Weights weights_;
};
