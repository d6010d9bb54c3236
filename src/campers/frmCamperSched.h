// "Camper Scheduling": the wizard that places campers into the signup events of one event type over the active
// day range, page by page: first choices, choice by score, further choices, filling holes, closing events.
#pragma once

#include "campers/CamperScheduleStore.h"
#include "campers/CamperScoreParams.h"
#include "campers/RequestScore_gui.h"
#include "events/CamperPlacement.h"
#include "platform/Form.h"

#include <QStringList>
#include <QWidget>

class ListBox;
class PagePanel;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class SwitchButton;

class frmCamperSched : public Form<frmCamperSched, QWidget> {
public:
    explicit frmCamperSched(QWidget* parent = nullptr);

    // Columns of lstRequests.
    using enum RequestScore::ListColumn;

    // Shows the one window, opening it on first use; an open one comes to the front unchanged.
    static frmCamperSched* ShowWizard();

    // ---- Methods ----
    void UpdateEventList();
    void UpdateRequestList();
    void UpdateEventsToClose();
    void GetParams();
    void Event_Open();

    // ---- Properties ----
    // The event whose requests page 2 lists, and its most campers.
    qint64 EventID() const { return eventID_; }
    qint64 MaxCampers() const { return maxCampers_; }
    // The chosen event type places campers on the whole event group.
    bool ScheduleGroup() const { return scheduleGroup_; }
    // The scoring weights as last read for the request list.
    CamperScoreParams::Weights Weights() const { return weights_; }

    // ---- Controls ----
    QLabel* lblEventType = nullptr;
    QComboBox* cbxEType = nullptr;
    QLabel* lblWeeksInfo = nullptr;
    PagePanel* tabCamperSched = nullptr;
    QPushButton* cmdClose = nullptr;
    // Page 1
    QPushButton* cmdPhase1 = nullptr;
    QLabel* StaticText5 = nullptr;
    QPlainTextEdit* txtLog1 = nullptr;
    // Page 2
    QLabel* StaticText6 = nullptr;
    SwitchButton* swShowAll = nullptr;
    QLabel* lblCamperWeeks1 = nullptr;
    ListBox* lstEvents = nullptr;
    QLabel* StaticText8 = nullptr;
    QLabel* lblSelectionInfo = nullptr;
    SwitchButton* swShowAllChoices = nullptr;
    QLabel* lblCamperWeeks2 = nullptr;
    ListBox* lstRequests = nullptr;
    QPushButton* cmdSchedule = nullptr;
    QPushButton* cmdSelectTop = nullptr;
    QPushButton* cmdParams = nullptr;
    QPlainTextEdit* txtInfo = nullptr;
    // Page 3
    QPushButton* cmdPhase3 = nullptr;
    QLabel* StaticText9 = nullptr;
    QPlainTextEdit* txtLog3 = nullptr;
    // Page 4
    QPushButton* cmdPhase4 = nullptr;
    QLabel* lblPhase11 = nullptr;
    QPlainTextEdit* txtLog4 = nullptr;
    // Page 5
    QLabel* StaticText12 = nullptr;
    ListBox* lstClose = nullptr;
    QPushButton* cmdUpdateCloseList = nullptr;
    QPushButton* cmdHideEvent = nullptr;
    QPushButton* cmdEditEvent = nullptr;

    // ---- Handlers ----
    void cmdClose_Action();
    void tabCamperSched_Change();
    void cbxEType_Change();
    void cmdPhase1_Action();
    void lstEvents_Change();
    void swShowAll_Action();
    bool lstRequests_CompareRows(int row1, int row2, int column, int& result);
    void swShowAllChoices_Action();
    void lstRequests_Change();
    void lstRequests_CellAction(int row, int column);
    void cmdSchedule_Action();
    void cmdSelectTop_Action();
    void cmdParams_Action();
    void cmdPhase3_Action();
    void cmdPhase4_Action();
    void cmdUpdateCloseList_Action();
    void cmdHideEvent_Action();
    void cmdEditEvent_Action();
    void lstClose_Change();
    bool lstClose_CompareRows(int row1, int row2, int column, int& result);
    // A click on a heading sorts by that column, the other way round on a second click.
    void lstClose_HeadingClick(int column);

    // True while a list build yields to the event loop: a second press waits for none, it is refused.
    bool Busy() const { return busy_; }

    // True while a phase or "Schedule Selected" places campers.
    bool Running() const { return running_; }

    // What tells one automatic phase from another; the loop that places the campers is the same.
    struct PhaseRules {
        // Which events and requests the phase reads (CamperScheduleStore::Candidates and AllRequests).
        CamperScheduleStore::Phase phase = CamperScheduleStore::Phase::FirstChoices;
        // The requests at an event's turn depend on its time: campers busy then are left out (phase 3); otherwise
        // those who hold a ticket in the event are (phase 1).
        bool requestsByTime = false;
        // Every outstanding first choice fits (True), or seats are taken one by one while any is left.
        bool allMustFit = true;
        bool allowOverlap = false;
        // How a placement's time is judged again at the write: as the clash test of the qualification (phase 1)
        // or as the requests at the turn were read (phase 3).
        Events::CamperPlacement::Busy busy = Events::CamperPlacement::Busy::AnyEvent;
        qint64 origin = 0;
        // The ticket's choice is the request's own (True) or 1; the result names it as an ordinal.
        bool requestChoice = false;
        bool debugLine = false;
        QString completion;
        // A run that placed nobody says why in its completion box.
        bool explainNone = false;
    };
    // Phase 1 places first choices where all of them fit, phase 3 any choice while places remain.
    static const PhaseRules& Phase1Rules();
    static const PhaseRules& Phase3Rules();

    // What a run of a phase placed and left, for its closing word when it placed nobody.
    struct PhaseTally {
        qint64 placed = 0;
        qint64 refused = 0;
        QStringList tooFull;  // the events whose first choices did not all fit, each with its figures
        // An event left for its first choices do not all fit into its free places.
        void AddTooFull(const QString& desc, qint64 requests, qint64 max, qint64 count);
    };
    // Why a run of phase 1 placed nobody, for the completion box.
    static QString WhyNonePlaced(const PhaseTally& tally, qint64 etype);
    // Why a run of phase 4 filled no hole, for its completion box; holes is how many it found.
    static QString WhyNoHoleFilled(qint64 holes, qint64 etype);

    // The event type chosen in cbxEType: the row whose text is the typed text, case ignored; 0 for none.
    qint64 SelectedEType() const;
    // A piece of a run's log put at the end of its box, with no line break of its own.
    static void AppendToLog(QPlainTextEdit* log, const QString& piece);

protected:
    // A close asked for while campers are being placed waits for the loop to end.
    bool Event_CancelClose() override;

private:
    template <class>
    friend class RunScopeOf;

    // Places the candidates of the chosen event type as the rules say, logging into log.
    void RunPhase(const PhaseRules& rules, QPlainTextEdit* log);
    // The loop of a run; False when a query failed or the window went.
    bool PlaceCandidates(const PhaseRules& rules, qint64 etype, QPlainTextEdit* log);
    // The loop of phase 4; False when a query failed or the window went.
    bool FillHoles(qint64 etype);

    // What the last run of a phase placed and left.
    PhaseTally tally_;
    // The holes the last run of phase 4 found.
    qint64 holes_ = 0;

    bool closeListBusy_ = false;

    bool running_ = false;
    bool closeAfterRun_ = false;

    bool busy_ = false;  // a list build is under way

    qint64 eventID_ = 0;
    qint64 categoryID_ = 0;
    bool scheduleGroup_ = false;
    qint64 maxCampers_ = 0;
    CamperScoreParams::Weights weights_;
    qint64 previousCutoffDay_ = 0;
};
