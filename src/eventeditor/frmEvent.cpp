// The event editor's lifecycle: how a window comes into being for an event, its opening and activation, the buttons
// that end or commit the editing, and the rules that enable them.
#include "eventeditor/frmEvent.h"

#include "data/Data_Calendar.h"
#include "data/Data_Session.h"
#include "data/Lists_gui.h"
#include "data/RecordCodes.h"
#include "controls/SwitchButton.h"
#include "events/Events_gui.h"
#include "platform/BevelButton.h"
#include "platform/Canvas.h"
#include "platform/PagePanel.h"
#include "platform/SpellArea.h"
#include "util/SaveQuestion.h"
#include "util/Util4.h"
#include "util/Util5.h"
#include "util/Util5_gui.h"
#include "platform/FocusCheck.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>

namespace {

// Opening fills the lists with no row chosen; Qt would choose the first row added.
void NoRow(QComboBox* menu) {
    const QSignalBlocker quiet(menu);
    menu->setCurrentIndex(-1);
}

}  // namespace

void frmEvent::InstallOpener() {
    Events::SetEventEditorOpener([](qint64 eventID) { Open(eventID); });
}

frmEvent* frmEvent::Open(qint64 eventID) {
    QPointer<frmEvent> w = new frmEvent();
    w->show();
    w->raise();
    w->activateWindow();
    w->EventID = eventID;
    w->UpdateForm();
    // A loading that found no event closed the window; it goes once the loading has returned.
    return w && w->isVisible() ? w.data() : nullptr;
}

frmEvent::frmEvent(QWidget* parent)
    : Form(parent, {.name = "frmEvent",
                    .title = "Event",
                    .size = {860, 468},
                    .slot = 23,
                    .layoutVersion = 2,
                    .minimum = {860, 468},
                    .flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint}) {
    BuildLayout();
    ConnectHandlers();
    Event_Open();
}

frmEvent::~frmEvent() {
    EndEdits(this);
}

void frmEvent::ConnectHandlers() {
    connect(cmdOK, &QPushButton::clicked, this, &frmEvent::cmdOK_Action);
    connect(cmdApply, &QPushButton::clicked, this, &frmEvent::cmdApply_Action);
    connect(cmdCancel, &QPushButton::clicked, this, &frmEvent::cmdCancel_Action);
    connect(cmdDelete, &QPushButton::clicked, this, &frmEvent::cmdDelete_Action);
    connect(cmdAddSignupUnits, &QPushButton::clicked, this, &frmEvent::cmdAddSignupUnits_Action);
    connect(cmdRemoveSignupUnits, &QPushButton::clicked, this, &frmEvent::cmdRemoveSignupUnits_Action);
    connect(chSecretSignup, &QCheckBox::toggled, this, &frmEvent::chSecretSignup_Action);

    connect(cbxWeek, &QComboBox::currentIndexChanged, this, &frmEvent::cbxWeek_SelectionChanged);
    connect(cbxDay, &QComboBox::currentIndexChanged, this, &frmEvent::cbxDay_SelectionChanged);
    connect(cbxEType, &QComboBox::currentIndexChanged, this, &frmEvent::cbxEType_SelectionChanged);
    connect(cbxPeriod, &QComboBox::currentIndexChanged, this, &frmEvent::cbxPeriod_SelectionChanged);
    connect(cbxActLoc, &QComboBox::currentIndexChanged, this, &frmEvent::cbxActLoc_SelectionChanged);
    connect(cmdGetEventDate, &BevelButton::Action, this, &frmEvent::cmdGetEventDate_Pressed);

    connect(chContinues, &QCheckBox::toggled, this, &frmEvent::chContinues_Action);
    connect(chHidden, &QCheckBox::toggled, this, &frmEvent::chHidden_Action);
    connect(chTemporary, &QCheckBox::toggled, this, &frmEvent::chTemporary_Action);
    connect(chCustom, &QCheckBox::toggled, this, &frmEvent::chCustom_Action);
    connect(txtCustom, &QLineEdit::textChanged, this, &frmEvent::txtCustom_TextChange);
    FocusCheck::Install(txtMinCampers, [this] { txtMinCampers_LostFocus(); });
    FocusCheck::Install(txtTargetCampers, [this] { txtTargetCampers_LostFocus(); });
    FocusCheck::Install(txtMaxCampers, [this] { txtMaxCampers_LostFocus(); });
    connect(cmdEditContinued, &QPushButton::clicked, this, &frmEvent::cmdEditContinued_Action);
    // A press by the user only: the loading chooses the loaded segment without it.
    connect(segGenderSegments, &QButtonGroup::idClicked, this, [this](int id) { segGender_Pressed(id); });

    connect(txtNotes, &QPlainTextEdit::textChanged, this, &frmEvent::txtNotes_TextChanged);
    txtNotes->ConstructContextualMenu = [this](QMenu& menu, int x, int y) {
        return txtNotes_ConstructContextualMenu(menu, x, y);
    };
    txtNotes->ContextualMenuAction = [this](QAction* item) { return txtNotes_ContextualMenuItemSelected(item); };
    ConnectAssignmentHandlers();
    ConnectGroupHandlers();
    ConnectCamperEntryHandlers();
}

QList<QCheckBox*> frmEvent::ModifyBoxes() const {
    return {chModActLoc,    chModEType,        chModWeek,      chModDay,          chModDayOfCamp, chModPeriod,
            chModContinues, chModHidden,       chModTemporary, chModBunks,        chModStaff,     chModCampers,
            chModGender,    chModMinMaxTarget, chModLocked,    chModSecretSignup, chModNotes};
}

bool frmEvent::OtherDepartment() const {
    // Before an event is loaded its department is unknown, which binds a department's user like another's.
    return Data::Session.CurUserDeptID != 0 && loadedDeptID_ != Data::Session.CurUserDeptID;
}

bool frmEvent::MayChangeEvent() {
    // The window may outlive the login that enabled its buttons.
    if (!Data::Session.PrivUpdate) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("You are not allowed to change events"),
                          QStringLiteral("Changing events needs the Update privilege."), Util5::ButtonSet::OK);
        return false;
    }
    if (OtherDepartment()) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("You are not allowed to change this event"),
                          QStringLiteral("The event belongs to another department."), Util5::ButtonSet::OK);
        return false;
    }
    return true;
}

void frmEvent::ApplyDepartmentRule() {
    if (!OtherDepartment()) return;
    for (QWidget* c : std::initializer_list<QWidget*>{
             cmdApply, cmdOK, cmdOKGroup, cmdDelete, cmdDeleteEventGroup, cmdAddStaff, cmdRemoveStaff, cmdFindStaff,
             cmdScanCampers, cmdImport, cmdNewGroup, cmdUngroup, cmdRegroup, cmdGroup, cmdAutoGroup, swGroupLocked})
        c->setEnabled(false);
}

void frmEvent::SetPageCaption(int page, const QString& caption, bool marked) {
    tabEvent->SetCaption(page, marked ? QStringLiteral("* ") + caption : caption);
}

// ---- Opening and activation ----

void frmEvent::Event_Open() {
    // The remembered place was restored as the window was made.
    Util5::AdjustControls(this);
    Lists::UpdateChoice(cbxActLoc, RecordCode::ActivityLocationView, false, 0);
    NoRow(cbxActLoc);
    Lists::UpdateChoice(cbxEType, RecordCode::EventType, true, 0, QStringLiteral("Description"));
    NoRow(cbxEType);
    {
        const QSignalBlocker quiet(cbxWeek);
        cbxWeek->clear();
        for (qint64 week = 1; week <= Data::Days.MaxWeek; ++week) cbxWeek->addItem(QString::number(week));
        cbxWeek->setCurrentIndex(-1);
    }
    {
        const QSignalBlocker quiet(cbxDay);
        cbxDay->clear();
        for (qint64 day = 1; day <= 7; ++day) cbxDay->addItem(Util4::GetDayName(day, 1));
        cbxDay->setCurrentIndex(-1);
    }
    Lists::UpdateChoice(cbxPeriod, RecordCode::Period, false, 0);
    NoRow(cbxPeriod);
    Lists::UpdateChoice(cbxSignupDesc, RecordCode::SignupDescription, true, 0);
    NoRow(cbxSignupDesc);

    tabEvent->SetCaption(PageBunks, Data::Days.BunkWordPlural);
    chModBunks->setText(Data::Days.BunkWordPlural);
    chStaffFlagged->setText(Data::Days.StktFlaggedWord);
    radStaffLevel(1)->setText(Data::Days.StktLevel1Word);
    radStaffLevel(2)->setText(Data::Days.StktLevel2Word);
    radStaffLevel(3)->setText(Data::Days.StktLevel3Word);

    if (Data::Session.PrivUpdate)
        for (QPushButton* b : {cmdOK, cmdApply, cmdDelete, cmdReplcateOdd, cmdReplicateEven, cmdReplicateWeekly})
            b->setEnabled(true);
    UpdateAutoGroupBunkHandling();
    lblSignupUnits->setText(QStringLiteral("These ") + Data::Days.UnitWordPlural +
                            QStringLiteral(" may sign up for this event:"));
}

bool frmEvent::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) Event_Activate();
    return Form::event(e);
}

void frmEvent::Event_Activate() {
    if (CamperScanningActive) {
        cvScan->show();
        txtScanCamper->setFocus();
    }
    grpEventGroup->setTitle(QStringLiteral("All Events in Group for ") + Data::DaysInfo(0, 0));
    const bool groupCommands = GroupID != 0 && Data::Session.PrivUpdate && !OtherDepartment();
    cmdOKGroup->setEnabled(groupCommands);
    cmdDeleteEventGroup->setEnabled(groupCommands);
    // A save under way walks the copies; a reload would pull them from under it. The next activation reloads.
    if (saving_) return;
    if (Data::Session.EventStaffListStale) {
        UpdateStkt();
        Data::Session.EventStaffListStale = false;
    }
    if (Data::Session.EventCamperListStale) {
        UpdateCtkt();
        Data::Session.EventCamperListStale = false;
    }
}

// ---- The buttons of "This Event" ----

void frmEvent::cmdOK_Action() {
    if (!MayChangeEvent()) return;
    if (!SaveEvent()) return;
    close();
}

void frmEvent::cmdApply_Action() {
    if (!MayChangeEvent()) return;
    if (!SaveEvent()) return;
    UpdateForm();
}

void frmEvent::cmdCancel_Action() {
    close();
}

bool frmEvent::HasUnsavedEdits() const {
    if (EventID <= 0 || !Data::Session.PrivUpdate || saving_ || replicating_) return false;
    // A ticked element is one the next save writes.
    for (const QCheckBox* box : ModifyBoxes())
        if (box->isChecked()) return true;
    // A camper limit ticks its box only when its field is left: one typed just before the quit has not yet.
    for (const auto& [field, loaded] : Limits())
        if (Util5::Val(field->text()) != double(loaded)) return true;
    return ModSignupUnits || PendingTicket();
}

bool frmEvent::PendingTicket() const {
    return (StktModified && StktIndex >= 0 && StktIndex <= LastStkt) ||
           (CtktModified && CtktIndex >= 0 && CtktIndex <= LastCtkt);
}

QList<std::pair<QLineEdit*, qint64>> frmEvent::Limits() const {
    return {{txtMinCampers, O_MinCampers}, {txtTargetCampers, O_TargetCampers}, {txtMaxCampers, O_MaxCampers}};
}

bool frmEvent::SettleUnsavedEdits() {
    return SaveQuestion::Settle(
        QStringLiteral("Do you want to save this Event?"),
        [this] {
            txtMinCampers_LostFocus();
            txtTargetCampers_LostFocus();
            txtMaxCampers_LostFocus();
            // A level, flag or choice set for the selected person and not yet taken into the list is part of the
            // edits asked about: the save takes it first, as Update would.
            if (StktModified && StktIndex >= 0 && StktIndex <= LastStkt) SaveStaff(false);
            if (CtktModified && CtktIndex >= 0 && CtktIndex <= LastCtkt) SaveCamper(false);
            return MayChangeEvent() && SaveEvent();
        },
        [this] {
            // The window may stay open (a logout): it shows the event as stored.
            for (QCheckBox* box : ModifyBoxes()) box->setChecked(false);
            ModSignupUnits = false;
            UpdateForm();
        });
}

void frmEvent::cmdDelete_Action() {
    if (!MayChangeEvent()) return;
    // Not deleted: the door has told the user, and the window stays on the event.
    if (!Events::DeleteEvent(EventID)) return;
    close();
}

// ---- Small methods of the pages ----

void frmEvent::SetAssignmentVisual(QLineEdit* field, qint64 defaultValue, qint64 value) {
    QPalette p = field->palette();
    const bool same = value == defaultValue;
    p.setColor(QPalette::Base, same ? QColor(255, 255, 255) : QColor(0, 0, 0));
    p.setColor(QPalette::Text, same ? QColor(0, 0, 0) : QColor(255, 255, 255));
    field->setPalette(p);
    field->setText(QString::number(value));
}

void frmEvent::UpdateAutoGroupBunkHandling() {
    QString match;
    switch (slAutoGroupBunks->value()) {
        case 1:
            AutoGroupBunkMatch = 0;
            match = QStringLiteral("Any ");
            break;
        case 3:
            AutoGroupBunkMatch = 100;
            match = QStringLiteral("Same ");
            break;
        default:
            AutoGroupBunkMatch = 75;
            match = QStringLiteral("Similar ");
            break;
    }
    slAutoGroupBunks->setToolTip(match + Data::Days.BunkWordPlural);
}

qint64 frmEvent::GetGenderValue() const {
    const int id = segGenderSegments->checkedId();
    return id < 0 ? 0 : id;
}

frmEvent::Probe frmEvent::TestProbe() {
    return Probe{EventID,
                 Seq,
                 ActID,
                 ChainEventID,
                 GroupID,
                 DayOfCamp,
                 Freeze,
                 WarningMsg,
                 CamperScanningActive,
                 ModSignupUnits,
                 CamperListIndex,
                 Btkt,
                 BtktUpdated,
                 LastBtkt,
                 Stkt,
                 LastStkt,
                 Ctkt,
                 CtktUpdated,
                 LastCtkt,
                 O_ActLocID,
                 O_Custom,
                 O_ETypeID,
                 O_DayOfCamp,
                 O_ChainEventID,
                 O_HiddenEvent,
                 O_TempEvent,
                 O_SecretSignup,
                 O_GenderCamper,
                 O_Notes,
                 O_MinCampers,
                 O_TargetCampers,
                 O_MaxCampers,
                 D_MinCampers,
                 D_MaxCampers,
                 D_TargetCampers,
                 SeqGroup,
                 O_Locked,
                 GroupEventID};
}

// The events module's door to the editor's staff finder, for the windows of other folders.
void Events::FindEventStaff(qint64 eventID) {
    // The editor holds the staff finder's seam; reading it puts it straight back.
    const frmEvent::StaffFinder finder = frmEvent::SetStaffFinder({});
    frmEvent::SetStaffFinder(finder);
    if (finder)
        finder(eventID);
    else
        Events::FindStaff(eventID);
}
