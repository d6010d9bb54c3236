// The activity editor's shell: the window, its opening, OK, Apply, Cancel and Add, and how other windows open an
// activity in it.
#include "facilities/frmActivity.h"

#include "facilities/Facilities_gui.h"
#include "platform/FocusCheck.h"

#include "data/Data_Calendar.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/Lists_gui.h"
#include "data/RecordCodes.h"
#include "platform/BevelButton.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"
#include "util/Util5.h"
#include "util/Util5_gui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

// An actID of 0 or less leaves the selection as it is. The result of SelectActivity is not looked
// at, so the window comes to the front even when the activity could not be selected. The window is
// returned so that a caller can attach its change listener to it.
frmActivity* frmActivity::OpenActivity(qint64 actID) {
    frmActivity* w = Instance();
    if (actID > 0) w->SelectActivity(actID);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

// The order of the steps matters: BuildLayout comes first because the later steps use the
// controls, and Event_Open fills them with the handlers already connected, which is why it has to
// silence the menus while it does so.
frmActivity::frmActivity(QWidget* parent)
    : Form(parent, {.name = "frmActivity",
                    .title = "Activities",
                    .size = {650, 565},
                    .slot = 22,
                    .layoutVersion = 5,
                    .minimum = {650, 565},
                    .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                             Qt::WindowCloseButtonHint}) {
    setMaximumSize(32000, 32000);
    BuildLayout();
    // Return presses OK only while OK is enabled (EnableForm); Escape always cancels.
    SetEscapeHandler(&frmActivity::cmdCancel_Action);
    ConnectHandlers();
    Event_Open();
}

void frmActivity::Event_Open() {
    Util5::AdjustControls(this);
    // Nobody has chosen a row of these yet; filling them must not look like an edit.
    for (QComboBox* menu : {cbxDept, cbxCategory, cbxLoc, cbxAltSkill, cbxQuality}) {
        // The blocker lives until the end of this pass, so it covers both the filling and the
        // reset of the index below. Moving either out of the loop body would let cbxDept_Change
        // and the other menu handlers run.
        const QSignalBlocker quiet(menu);
        if (menu == cbxDept)
            Lists::UpdateChoice(cbxDept, RecordCode::Department, false, 0, QStringLiteral("Description"));
        else if (menu == cbxCategory)
            Lists::UpdateChoice(cbxCategory, RecordCode::ActivityCategory, true, 0);
        else if (menu == cbxLoc)
            Lists::UpdateChoice(cbxLoc, RecordCode::Location, false, 0);
        else if (menu == cbxAltSkill)
            Lists::UpdateChoice(cbxAltSkill, RecordCode::Activity, true, 0);
        else {
            // The row index is the location quality: an empty row for 0, then 1 to 10.
            cbxQuality->clear();
            cbxQuality->addItem(QString());
            for (int quality = 1; quality <= 10; ++quality) cbxQuality->addItem(QString::number(quality));
        }
        // Index -1 means that no row is chosen. It differs from row 0, which in the quality menu
        // is a real choice, the empty row that stands for quality 0.
        menu->setCurrentIndex(-1);
    }

    // The captions take the camp's own word as it is at this moment: with "Cabin" the first box
    // reads "Include Cabin names on Cabin schedules".
    const QString& bunk = Data::Days.BunkWord;
    chBunkOnBunk->setText(QStringLiteral("Include ") + bunk + QStringLiteral(" names on ") + bunk +
                          QStringLiteral(" schedules"));
    chBunkOnStaff->setText(QStringLiteral("Include ") + bunk + QStringLiteral(" names on Staff schedules"));
    chETypeOnBunk->setText(QStringLiteral("Include Event Types on ") + bunk + QStringLiteral(" and Camper schedules"));
    chStaffOnBunk->setText(QStringLiteral("Include Staff names on ") + bunk + QStringLiteral(" schedules"));
    Labels(28)->setText(QStringLiteral("Maximum number of ") + Data::Days.BunkWordPlural +
                        QStringLiteral(" scheduled:"));
    tabActivity->SetCaption(2, Data::Days.BunkWordPlural);

    // Adding writes an activity: only for users who may change activities.
    cmdAdd->setEnabled(Data::Session.PrivActivity);
    // Comes last, when the menus and captions an activity is shown with are ready.
    UpdateList();
}

// ---- OK, Apply, Cancel, Add ----

void frmActivity::cmdOK_Action() {
    // The window closes only when SaveRecord returns true; otherwise it stays open with what the
    // user typed.
    if (SaveRecord()) close();
}

void frmActivity::cmdApply_Action() {
    // The result is not needed, as the window stays open either way.
    SaveRecord();
}

void frmActivity::cmdCancel_Action() {
    close();
}

// Creates the row first and then reaches it through the list: allocate, refill the list, select,
// load. The refill must come before SelectActivity, which can select only an activity the list
// holds.
void frmActivity::cmdAdd_Action() {
    if (!MayChangeActivities()) return;
    // Not into ActID: an unsaved change of the activity shown is still offered for saving under its own ID when
    // the new row is selected.
    const qint64 newID = Data::AllocItem(RecordCode::Activity);
    // No usable ID means there is no new row to show, so the list and the activity on the form are
    // left alone.
    if (newID <= 0) return;
    UpdateList();
    // A save of the activity shown that did not store keeps it on the form; the new row waits in the list.
    stayed_ = false;
    // The flag is cleared just before the selection and read just after it, so a value left by an
    // earlier selection cannot count. The form is loaded only when the new row was selected and
    // the form did not stay on the old activity.
    if (SelectActivity(newID) && !stayed_) UpdateForm();
}

// Tells the user itself when the privilege is missing, so a caller only has to return on false. An
// action that writes needs this check even where its button is disabled at opening.
bool frmActivity::MayChangeActivities() {
    if (Data::Session.PrivActivity) return true;
    Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("You are not allowed to change activities"),
                      QStringLiteral("Changing activities needs the Activities privilege."));
    return false;
}

// ---- Handlers ----

void frmActivity::ConnectHandlers() {
    using W = frmActivity;
    connect(lstAct, &ListBox::Change, this, &W::lstAct_SelectionChanged);
    connect(cmdOK, &QPushButton::clicked, this, &W::cmdOK_Action);
    connect(cmdApply, &QPushButton::clicked, this, &W::cmdApply_Action);
    connect(cmdCancel, &QPushButton::clicked, this, &W::cmdCancel_Action);
    connect(cmdAdd, &QPushButton::clicked, this, &W::cmdAdd_Action);
    connect(cmdDelete, &QPushButton::clicked, this, &W::cmdDelete_Action);
    connect(cmdEditDept, &BevelButton::Action, this, &W::cmdEditDept_Pressed);
    connect(cmdEditCat, &BevelButton::Action, this, &W::cmdEditCat_Pressed);
    connect(cmdEditLoc, &BevelButton::Action, this, &W::cmdEditLoc_Pressed);
    connect(cmdUpdateActLoc, &QPushButton::clicked, this, &W::cmdUpdateActLoc_Action);
    connect(cmdAddActLoc, &QPushButton::clicked, this, &W::cmdAddActLoc_Action);
    connect(cmdRestoreActLoc, &QPushButton::clicked, this, &W::cmdRestoreActLoc_Action);
    connect(cmdDeleteActLoc, &QPushButton::clicked, this, &W::cmdDeleteActLoc_Action);
    connect(lstLocNames, &ListBox::Change, this, &W::lstLocNames_Change);
    // A name or abbreviation in use stops the action that follows, after the check's one box.
    FocusCheck::Install(
        txtName, [this] { txtName_LostFocus(); }, [this] { return NameInUse; });
    FocusCheck::Install(
        txtAbbrev, [this] { txtAbbrev_LostFocus(); }, [this] { return AbbrevInUse; });

    // Each field is paired with its handler, and one loop connects them all. A new line edit needs
    // a row here, or typing in it calls no handler.
    const std::pair<QLineEdit*, void (W::*)()> fields[] = {
        {txtName, &W::txtName_TextChange},
        {txtAbbrev, &W::txtAbbrev_TextChange},
        {txtNameOnSchedules, &W::txtNameOnSchedules_TextChange},
        {txtDescription, &W::txtDescription_TextChange},
        {txtLocName, &W::txtLocName_TextChange},
        {txtMaxPerDayBunk, &W::txtMaxPerDayBunk_TextChange},
        {txtMaxBunks, &W::txtMaxBunks_TextChange},
        {txtSkillReq, &W::txtSkillReq_TextChange},
        {txtMinSkilledStaff, &W::txtMinSkilledStaff_TextChange},
        {txtStaffRatio, &W::txtStaffRatio_TextChange},
        {txtMinStaff, &W::txtMinStaff_TextChange},
        {txtMaxPerDayStaff, &W::txtMaxPerDayStaff_TextChange},
        {txtMinAgeCamper, &W::txtMinAgeCamper_TextChange},
        {txtMaxPerDayCamper, &W::txtMaxPerDayCamper_TextChange},
        {txtMinGenderMixedCampers, &W::txtMinGenderMixedCampers_TextChange},
        {txtPrecedenceCampers, &W::txtPrecedenceCampers_TextChange},
        {txtCost, &W::txtCost_TextChange},
        {txtMinCampers, &W::txtMinCampers_TextChange},
        {txtTargetCampers, &W::txtTargetCampers_TextChange},
        {txtMaxCampers, &W::txtMaxCampers_TextChange},
        {txtSignupName, &W::txtSignupName_TextChange},
    };
    // Unlike textEdited, textChanged is also emitted when the program sets the text, so loading an
    // activity into the fields reaches these handlers too. They take no argument and must read the
    // text from the field.
    for (const auto& [field, handler] : fields) connect(field, &QLineEdit::textChanged, this, handler);
    // Connected on its own because a QPlainTextEdit is not a QLineEdit and does not fit the table
    // above.
    connect(txtSignupDesc, &QPlainTextEdit::textChanged, this, &W::txtSignupDesc_TextChange);

    const std::pair<QCheckBox*, void (W::*)()> checks[] = {
        {chRainyDay, &W::chRainyDay_Action},
        {chHotDay, &W::chHotDay_Action},
        {chFindable, &W::chFindable_Action},
        {chBunkOnBunk, &W::chBunkOnBunk_Action},
        {chBunkOnStaff, &W::chBunkOnStaff_Action},
        {chShowRecurring, &W::chShowRecurring_Action},
        {chStaffOnBunk, &W::chStaffOnBunk_Action},
        {chETypeOnBunk, &W::chETypeOnBunk_Action},
        {chStaffOnStaff, &W::chStaffOnStaff_Action},
        {chSelectWithAll, &W::chSelectWithAll_Action},
        {chSched, &W::chSched_Action},
        {chTimeOff, &W::chTimeOff_Action},
        {chSpecialTimeOff, &W::chSpecialTimeOff_Action},
        {chMasterCal, &W::chMasterCal_Action},
        {chMedsNeeded, &W::chMedsNeeded_Action},
        {chSpecialMeals, &W::chSpecialMeals_Action},
        {chConsecutive, &W::chConsecutive_Action},
        {chSameGenderStaff, &W::chSameGenderStaff_Action},
        {chPermission, &W::chPermission_Action},
        {chMaxCampersHardLimit, &W::chMaxCampersHardLimit_Action},
    };
    // A value set by the program raises the handler as a click does.
    for (const auto& [check, handler] : checks) connect(check, &QCheckBox::toggled, this, handler);

    const std::pair<QComboBox*, void (W::*)()> menus[] = {
        {cbxDept, &W::cbxDept_Change},       {cbxCategory, &W::cbxCategory_Change}, {cbxLoc, &W::cbxLoc_Change},
        {cbxQuality, &W::cbxQuality_Change}, {cbxAltSkill, &W::cbxAltSkill_Change},
    };
    // Emitted for a change made by the program as well as by the user, but not when the same row
    // is chosen again. The handlers do not receive the new index and have to ask the menu for it.
    for (const auto& [menu, handler] : menus) connect(menu, &QComboBox::currentIndexChanged, this, handler);
}

frmActivity::Probe frmActivity::TestProbe() {
    // The values are matched to Probe by position, so their order must follow its declaration; two
    // swapped flags of the same type would still compile.
    return Probe{ActID,       Seq,      Modified,           Freeze, ActLocModified, NameInUse,
                 AbbrevInUse, LocNames, LocNamesUpdateDate, Loaded, LastActLoc,     ActLocID,
                 ActLocIndex};
}

frmActivity::~frmActivity() {
    // Called from this body because the form's own members still exist here, and Qt deletes the
    // child widgets only later, in the base class destructor.
    EndEdits(this);
}
