// The event editor: one window per edited event, holding its own copy of the event and its assignments until it
// saves. Events::EditEvent opens it (through the opener InstallOpener registers); UpdateForm loads the event.
#pragma once

#include "events/EventStore.h"
#include "events/Events.h"
#include "platform/ControlSet.h"
#include "platform/Form.h"
#include "platform/UnsavedEdits.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVector>

#include <functional>
#include <utility>

class BevelButton;
class Canvas;
class ListBox;
class PagePanel;
class QButtonGroup;
class QAction;
class QCheckBox;
class QComboBox;
class QEvent;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPainter;
class QPushButton;
class QRadioButton;
class QSlider;
class SpellArea;
class SwitchButton;

class frmEvent : public Form<frmEvent, QWidget>, public QuitClose::UnsavedEdits {
public:
    // Registers the editor with Events::EditEvent: every call makes a new window, shows it, then loads the event.
    static void InstallOpener();
    // What the opener does, for one event; the window, or nullptr when it closed while loading.
    static frmEvent* Open(qint64 eventID);
    // The staff finder (frmFindStaff.FindStaff), shown without waiting for the event; it writes the staff it adds
    // itself and sets Data::Session.EventStaffListStale. Returns the function it replaces; an empty function brings
    // back a placeholder window that adds nobody.
    using StaffFinder = std::function<void(qint64 eventID)>;
    static StaffFinder SetStaffFinder(StaffFinder finder);

    explicit frmEvent(QWidget* parent = nullptr);
    ~frmEvent() override;

    // Loads the event EventID into the window: fields, loaded values, bunk assignments, the pages' lists, the
    // change boxes cleared, the title and the department rule.
    void UpdateForm();

    // The working state for tests, which read it and mark rows as a user would: the private members themselves,
    // valid while the window lives.
    struct Probe {
        qint64& EventID;
        qint64& Seq;
        qint64& ActID;
        qint64& ChainEventID;
        qint64& GroupID;
        qint64& DayOfCamp;
        bool& Freeze;
        QString& WarningMsg;
        bool& CamperScanningActive;
        bool& ModSignupUnits;
        QVector<qint64>& CamperListIndex;
        QVector<Events::BtktRecord>& Btkt;
        QVector<QDateTime>& BtktUpdated;
        qint64& LastBtkt;
        QVector<Events::StktRecord>& Stkt;
        qint64& LastStkt;
        QVector<Events::CtktRecord>& Ctkt;
        QVector<QDateTime>& CtktUpdated;
        qint64& LastCtkt;
        qint64& O_ActLocID;
        QString& O_Custom;
        qint64& O_ETypeID;
        qint64& O_DayOfCamp;
        qint64& O_ChainEventID;
        bool& O_HiddenEvent;
        bool& O_TempEvent;
        bool& O_SecretSignup;
        qint64& O_GenderCamper;
        QString& O_Notes;
        qint64& O_MinCampers;
        qint64& O_TargetCampers;
        qint64& O_MaxCampers;
        qint64& D_MinCampers;
        qint64& D_MaxCampers;
        qint64& D_TargetCampers;
        qint64& SeqGroup;
        bool& O_Locked;
        qint64& GroupEventID;
    };
    Probe TestProbe();

    // ---- Controls ----
    PagePanel* tabEvent = nullptr;
    QFrame* RectUpdate = nullptr;
    QLabel* UpdateInfo = nullptr;
    QPushButton* cmdCancel = nullptr;
    QGroupBox* grpEventGroup = nullptr;
    QPushButton* cmdDeleteEventGroup = nullptr;
    QPushButton* cmdOKGroup = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QCheckBox* chModActLoc = nullptr;
    QCheckBox* chModEType = nullptr;
    QCheckBox* chModWeek = nullptr;
    QCheckBox* chModDay = nullptr;
    QCheckBox* chModDayOfCamp = nullptr;
    QCheckBox* chModPeriod = nullptr;
    QCheckBox* chModContinues = nullptr;
    QCheckBox* chModHidden = nullptr;
    QCheckBox* chModTemporary = nullptr;
    QCheckBox* chModBunks = nullptr;
    QCheckBox* chModStaff = nullptr;
    QCheckBox* chModCampers = nullptr;
    QCheckBox* chModGender = nullptr;
    QCheckBox* chModMinMaxTarget = nullptr;
    QLabel* Label2 = nullptr;
    QCheckBox* chModLocked = nullptr;
    QCheckBox* chModSecretSignup = nullptr;
    QCheckBox* chModNotes = nullptr;
    QGroupBox* grpThisEvent = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdApply = nullptr;

    // The plain captions of the pages; nothing refers to them after they are made.
    ControlSet<QLabel> StaticText1{QStringLiteral("StaticText1")};
    // Members 1 to 3: the index is the staff level, and the camper's choice.
    ControlSet<QRadioButton> radStaffLevel{QStringLiteral("radStaffLevel")};
    ControlSet<QRadioButton> radChoice{QStringLiteral("radChoice")};

    // Event
    QComboBox* cbxActLoc = nullptr;
    QComboBox* cbxEType = nullptr;
    QComboBox* cbxWeek = nullptr;
    QComboBox* cbxDay = nullptr;
    QComboBox* cbxPeriod = nullptr;
    BevelButton* cmdGetEventDate = nullptr;
    QLabel* lblEventDate = nullptr;
    QCheckBox* chChain = nullptr;
    QCheckBox* chContinues = nullptr;
    QLabel* txtNextEvent = nullptr;
    QPushButton* cmdEditContinued = nullptr;
    QCheckBox* chHidden = nullptr;
    QCheckBox* chTemporary = nullptr;
    QCheckBox* chCustom = nullptr;
    QLineEdit* txtCustom = nullptr;
    QLabel* StaticText9 = nullptr;
    QLineEdit* txtLiveCheck = nullptr;
    QLabel* lblWarnings = nullptr;
    QCheckBox* chSecretSignup = nullptr;
    QFrame* EvQualColor = nullptr;
    QLabel* lblQualityInfo = nullptr;
    // Bunks
    QFrame* RectUpdateBunk = nullptr;
    QLabel* UpdateInfoBunk = nullptr;
    ListBox* lstBunks = nullptr;
    QPushButton* cmdAddBunks = nullptr;
    QPushButton* cmdRemoveBunks = nullptr;
    QLabel* lblBunks = nullptr;
    // Staff
    ListBox* lstStaff = nullptr;
    QCheckBox* chStaffFlagged = nullptr;
    QPushButton* cmdAddStaff = nullptr;
    QPushButton* cmdRemoveStaff = nullptr;
    QPushButton* cmdUpdateStaff = nullptr;
    QPushButton* cmdRestoreStaff = nullptr;
    QPushButton* cmdFindStaff = nullptr;
    QPushButton* cmdMissingStaff = nullptr;
    QLabel* lblStaff = nullptr;
    QFrame* RectUpdateStaff = nullptr;
    QLabel* UpdateInfoStaff = nullptr;
    QPushButton* cmdExtraStaff = nullptr;
    // Campers
    QFrame* RectUpdateCamper = nullptr;
    QLabel* UpdateInfoCamper = nullptr;
    QLabel* lblCampers = nullptr;
    ListBox* lstCampers = nullptr;
    QCheckBox* chHiddenCamper = nullptr;
    QCheckBox* chNoShow = nullptr;
    QPushButton* cmdAddCampers = nullptr;
    QPushButton* cmdRemoveCampers = nullptr;
    QPushButton* cmdUpdateCamper = nullptr;
    QPushButton* cmdRestoreCamper = nullptr;
    QPushButton* cmdRequests = nullptr;
    QPushButton* cmdMissingCamper = nullptr;
    QPushButton* cmdExtraCamper = nullptr;
    QPushButton* cmdScanCampers = nullptr;
    QPushButton* cmdImport = nullptr;
    Canvas* cvScan = nullptr;
    QLineEdit* txtScanCamper = nullptr;
    QLabel* StaticText10 = nullptr;
    QCheckBox* chShowHiddenCampers = nullptr;
    // Segments "Mixed", "Boys", "Girls" with the ids 0, 1, 2 in segGenderSegments: the id is the gender code.
    QWidget* segGender = nullptr;
    QButtonGroup* segGenderSegments = nullptr;
    QLabel* StaticText8 = nullptr;
    QLineEdit* txtMinCampers = nullptr;
    QLabel* StaticText6 = nullptr;
    QLineEdit* txtTargetCampers = nullptr;
    QLabel* StaticText7 = nullptr;
    QLineEdit* txtMaxCampers = nullptr;
    // Group
    ListBox* lstGroup = nullptr;
    QPushButton* cmdUngroup = nullptr;
    QPushButton* cmdRegroup = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPlainTextEdit* txtGroupEventInfo = nullptr;
    SwitchButton* swGroupLocked = nullptr;
    QLabel* lblGroupLocked = nullptr;
    QPushButton* cmdAutoGroup = nullptr;
    QSlider* slAutoGroupBunks = nullptr;
    QPushButton* cmdNewGroup = nullptr;
    QPushButton* cmdGroup = nullptr;
    // Signup
    QComboBox* cbxSignupDesc = nullptr;
    QLabel* lblSignupUnits = nullptr;
    QPushButton* cmdAddSignupUnits = nullptr;
    QPushButton* cmdRemoveSignupUnits = nullptr;
    ListBox* lstSignupUnits = nullptr;
    // Notes
    QLabel* Label4 = nullptr;
    SpellArea* txtNotes = nullptr;
    QLabel* lblNotesLength = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* cmdReplicateWeekly = nullptr;
    QPushButton* cmdReplcateOdd = nullptr;
    QPushButton* cmdReplicateEven = nullptr;

    // The pages of tabEvent, in order.
    enum Page { PageEvent, PageBunks, PageStaff, PageCampers, PageGroup, PageSignup, PageNotes };

    // ---- Handlers ----
    void Event_Open();
    void Event_Activate();
    void cmdOK_Action();
    void cmdApply_Action();
    void cmdCancel_Action();
    void cmdDelete_Action();
    void cmdAddSignupUnits_Action();
    void cmdRemoveSignupUnits_Action();
    void chSecretSignup_Action();
    // Placement: each keeps its change box in step with the loaded value.
    void cbxWeek_SelectionChanged();
    void cbxDay_SelectionChanged();
    void cbxEType_SelectionChanged();
    void cbxPeriod_SelectionChanged();
    // A new activity brings its default camper limits.
    void cbxActLoc_SelectionChanged();
    void cmdGetEventDate_Pressed();
    // Flags, custom name, camper limits and gender.
    void chContinues_Action();
    void chHidden_Action();
    void chTemporary_Action();
    void chCustom_Action();
    void txtCustom_TextChange();
    void txtMinCampers_LostFocus();
    void txtTargetCampers_LostFocus();
    void txtMaxCampers_LostFocus();
    void cmdEditContinued_Action();
    void segGender_Pressed(qint64 index);
    // Notes: the length line, and the notes menu in place of the text area's own.
    void txtNotes_TextChanged();
    bool txtNotes_ConstructContextualMenu(QMenu& base, qint64 x, qint64 y);
    bool txtNotes_ContextualMenuItemSelected(QAction* item);

    // Shows a camper count in the field: white on black when it departs from the activity's default.
    void SetAssignmentVisual(QLineEdit* field, qint64 defaultValue, qint64 value);
    // Appends a pending unit unless a row (not marked for removal) already holds it.
    void AddSignupUnit(qint64 unitID);
    // The gender picked on segGender: 0 mixed (also when none is picked), 1 boys, 2 girls.
    qint64 GetGenderValue() const;

    // ---- Assignment lists: the window's copies of the event's tickets, written only by the save ----
    // Appends a bunk unless the copy holds it already (also marked for removal); ticks chModBunks.
    void AddBunk(qint64 bunkID);
    void cmdAddBunks_Action();
    void cmdRemoveBunks_Action();
    void lstBunks_Change();
    void lstStaff_Change();
    void radStaffLevel_Action(int index);
    void chStaffFlagged_Action();
    void cmdAddStaff_Action();
    // Appends a person unless the copy holds them already (also marked for removal); no redraw.
    void AddStaff(qint64 staffID);
    void cmdRemoveStaff_Action();
    void cmdUpdateStaff_Action();
    void cmdRestoreStaff_Action();
    void cmdFindStaff_Action();
    void lstCampers_Change();
    void chShowHiddenCampers_Action();
    void radChoice_Action(int index);
    void chHiddenCamper_Action();
    void chNoShow_Action();
    void cmdAddCampers_Action();
    // Appends a camper unless the copy holds them already (also marked for removal); no redraw, no tick.
    void AddCamper(qint64 camperID);
    void cmdUpdateCamper_Action();
    void cmdRemoveCampers_Action();
    void cmdRestoreCamper_Action();
    // The list's menu: "Copy Selected" and "Copy All" put the plain names on the clipboard.
    bool lstCampers_ConstructContextualMenu(QMenu& base, qint64 x, qint64 y);
    bool lstCampers_ContextualMenuAction(QAction* item);

    // ---- The Group page: membership is written at once, the lock by the save ----
    void lstGroup_Change();
    void cmdEdit_Action();
    void cmdGroup_Action();
    void cmdUngroup_Action();
    void cmdRegroup_Action();
    // Ungroup (group 0) and Regroup on the chosen rows of the group list, then the reload.
    void MoveGroupRows(const QList<int>& rows, qint64 groupID);
    void cmdNewGroup_Action();
    // Before a group command reloads the form: the editor's own question when it holds unsaved edits; False on
    // Cancel or when their save did not store, and the command then changes nothing.
    bool SettleBeforeReload();
    void cmdAutoGroup_Action();
    void slAutoGroupBunks_ValueChanged();
    void swGroupLocked_Action();

    // ---- Saving ----
    // Writes the ticked elements that differ from the stored row, the changed assignments, the signup units and
    // the lock; True when the event row was written.
    bool SaveEvent();
    // Before the program ends or the user logs out: edits this user may still save, and their question.
    bool HasUnsavedEdits() const override;
    bool SettleUnsavedEdits() override;
    // A staff or camper row's values changed on the page and not yet taken into the list (Update, or Save when
    // another row is chosen).
    bool PendingTicket() const;
    // The event as the window shows it now, with the ticked boxes: what a save or a replication writes.
    Events::EventRecord EditedRecord() const;
    // "OK Events": saves the event, then carries the ticked elements to the group's events in the active days.
    void cmdOKGroup_Action();
    // "Delete Events": deletes the group's events in the active days, this one included.
    void cmdDeleteEventGroup_Action();

    // ---- Replication: new events in other weeks, written at once; the window closes after the last week ----
    void cmdReplicateWeekly_Action();
    void cmdReplcateOdd_Action();
    void cmdReplicateEven_Action();

    // ---- Campers by scanned barcode or imported list, into the copy like "Add" ----
    void cmdScanCampers_Action();
    void cvScan_Paint(QPainter& g);
    // True when the key was handled and must not reach the field.
    bool txtScanCamper_KeyDown(int key);
    void txtScanCamper_LostFocus();
    void cmdImport_Action();

    // ---- Missing and extra persons (written at once) and the camper requests window ----
    void cmdMissingStaff_Action();
    void cmdMissingCamper_Action();
    void cmdExtraStaff_Action();
    void cmdExtraCamper_Action();
    void cmdRequests_Action();

    // The seventeen "Modify These Event Elements" boxes, in the window's order.
    QList<QCheckBox*> ModifyBoxes() const;

protected:
    bool event(QEvent* e) override;
    // Refused while a save or a replication runs: they yield between rows, and read the window to the end.
    bool Event_CancelClose() override { return saving_ || replicating_; }

private:
    // ---- The pages' fills and the window's own steps ----
    // The date of the week and day lists in lblEventDate; empty while either has no row chosen.
    void ShowEventDate();
    // The Signup page's list of units, from the database, and the page's caption.
    void UpdateFormSignup();
    // From the slider: the bunk match "Auto Group" asks for, and the slider's tooltip.
    void UpdateAutoGroupBunkHandling();
    // Bunks: the list and its count from the copy, then row selected (-1: none).
    void UpdateBunkList(qint64 row);
    // Staff: refills the copy from the database, keeping its unsaved rows; redraws it with row selected.
    void UpdateStkt();
    void UpdateStaffList(qint64 row);
    // The level and flag controls into the current row.
    void SaveStaff(bool redraw);
    // Campers: refills the copy, keeping its unsaved rows; redraws it with list row selected (hidden campers may
    // be left out of the list).
    void UpdateCtkt();
    void UpdateCamperList(qint64 row);
    // The choice, Hidden and No-Show controls into the current camper.
    void SaveCamper(bool redraw);
    // The Group page from the database: the members of every week, the lock and its version, the enabled buttons.
    void UpdateFormGroup();
    // Writes the switch into the group row unless another user saved the row since the page was filled.
    void SaveGroup();
    // The lock's result as the save's unit or its own gave it: a refusal is told as what follows from it. With the
    // event saved, the window closes or reloads and the other user's lock stays; with the event not saved, the edits
    // stay and the refusal's version is taken, so that the next save writes the lock over it.
    void TakeGroupLock(const Data::SaveResult& saved, bool eventSaved);
    // Characters of the notes, as the length line counts them.
    qint64 NotesLength() const;
    // Reads and handles the code in the scan field.
    void ParseCamperBarcode();
    // The loaded event belongs to another department than the logged-in user's.
    bool OtherDepartment() const;
    // ---- The working state: the loaded values (O_*), the activity's defaults (D_*), the assignment copies ----
    qint64 Seq = 0;
    QVector<Events::BtktRecord> Btkt;  // grows as rows arrive; entries 0 to LastBtkt are in use
    QVector<QDateTime> BtktUpdated;
    qint64 LastBtkt = -1;
    qint64 BtktIndex = -1;
    qint64 EventID = 0;
    qint64 O_ActLocID = 0;
    QString O_Custom;
    qint64 O_ETypeID = 0;
    qint64 O_Week = 0;
    qint64 O_Day = 0;
    qint64 O_PeriodID = 0;
    bool O_HiddenEvent = false;
    bool O_TempEvent = false;
    qint64 LastStkt = -1;
    QVector<Events::StktRecord> Stkt;
    QVector<QDateTime> StktUpdated;
    qint64 StktIndex = -1;
    QVector<Events::CtktRecord> Ctkt;
    QVector<QDateTime> CtktUpdated;
    qint64 LastCtkt = -1;
    qint64 CtktIndex = -1;
    bool StktModified = false;
    bool CtktModified = false;
    QVector<qint64> CamperListIndex;
    qint64 CamperList_Index = -1;
    qint64 O_MinCampers = 0;
    qint64 O_TargetCampers = 0;
    qint64 O_MaxCampers = 0;
    qint64 D_MinCampers = 0;
    qint64 D_MaxCampers = 0;
    qint64 D_TargetCampers = 0;
    qint64 ActID = 0;
    qint64 ChainEventID = 0;
    qint64 O_ChainEventID = 0;
    qint64 GroupID = 0;
    qint64 O_GroupID = 0;
    bool CamperScanningActive = false;
    bool Freeze = false;
    qint64 AutoGroupBunkMatch = 75;
    QString WarningMsg;
    qint64 GroupEventID = 0;
    bool O_Locked = false;
    qint64 SeqGroup = 0;
    qint64 O_GenderCamper = 0;
    bool O_SecretSignup = false;
    QString O_Notes;
    qint64 O_DayOfCamp = 0;
    qint64 DayOfCamp = 0;
    bool ModSignupUnits = false;  // the signup units were added to or marked since the last loading

    void BuildLayout();
    void ConnectHandlers();
    void ConnectAssignmentHandlers();
    void ConnectGroupHandlers();
    void ConnectCamperEntryHandlers();
    // The replication into the weeks first, first + step, ... up to Data::Days.MaxWeek, then the window's close.
    void ReplicateWeeks(qint64 first, qint64 step);
    // A scanned or imported person: added to the copy when qualified, else the reasons shown. True when added.
    bool AddCheckedCamper(qint64 personID);
    // After a scanned code or an imported line: the box ticked and the list redrawn.
    void CampersEntered();
    // The save proper; SaveEvent guards it against a second run.
    bool SaveEventRows();
    // The department rule for another event than the loaded one (a member of the group).
    static bool OtherDepartmentEvent(qint64 deptID);
    // A new egroup row; 0 when it could not be made (the door has told the user).
    static qint64 NewGroupRow();
    // The rows of a list selected, top to bottom.
    static QList<int> SelectedRows(const ListBox* list);
    void RunCamperMenu(const QPoint& at);
    // Update privilege and department rule, re-tested where the work is done; False after telling the user.
    bool MayChangeEvent();
    // The department-bound controls of the loaded event: disabled for another department's event.
    void ApplyDepartmentRule();
    // Loading, step by step; False stops the loading where it is.
    void ShowPreparationWarnings(qint64 medPrepUserID, qint64 mealPrepUserID);
    void LoadChain(qint64 chainCount, qint64 storedChainEventID);
    // The pages' lists from what the store read.
    void ShowStaff(const QVector<Events::StktRecord>& rows, const QVector<QDateTime>& updated);
    void ShowCampers(const QVector<Events::CtktRecord>& rows, const QVector<QDateTime>& updated);
    void ShowGroup(const Events::EventGroupView& group);
    void ShowSignupUnits(const QList<Events::SignupUnitRow>& units);
    void SetPageCaption(int page, const QString& caption, bool marked);
    // The week and day handlers, which differ only in their own list, box and loaded value.
    void WeekOrDayChanged(QComboBox* list, QCheckBox* box, qint64 loaded);
    // The three camper-limit fields with the values they were loaded with.
    QList<std::pair<QLineEdit*, qint64>> Limits() const;
    // A camper-limit field left: its box, its whole number and its colours.
    void LimitLeft(QLineEdit* field, qint64 loaded, qint64 defaultValue);

    // The loaded event's department (act.DeptID; 0 for an event without an activity), -1 before a loading.
    qint64 loadedDeptID_ = -1;
    // The event row as last loaded or saved here: the save tells another user's changes from this window's by it.
    Events::EventRecord storedRow_;
    void KeepStoredRow(const Events::EventRecord& e);
    // After a refusal for another user's change: storedRow_ read again, the form as the user left it.
    void RereadStoredRow();
    // A save is under way: a second one would store the rows not yet marked as written once more.
    bool saving_ = false;
    // A replication is under way: the window stays open until its last week.
    bool replicating_ = false;
};
