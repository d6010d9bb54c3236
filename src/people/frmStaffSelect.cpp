// The person picker: its window and popups, the list statement built from the filters and person kinds, the
// type-ahead over the listed names, and OK and Cancel, which leave the answer Ask gives People::SelectStaff.
#include "people/frmStaffSelect.h"

#include "data/Data_Calendar.h"
#include "data/Data_Display.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/Lists_gui.h"
#include "data/RecordCodes.h"
#include "events/Events_gui.h"
#include "people/People_gui.h"
#include "people/StaffLookup.h"
#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/FocusCheck.h"
#include "platform/ListBox.h"
#include "platform/Ui.h"
#include "util/TypeAhead.h"
#include "util/Util5.h"
#include "util/Util5_gui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>

namespace {

// Columns of lstStaff: the person's ID and the nickname mark are hidden, the name is seen.
constexpr int kIDColumn = 0;
// Holds PickRow's nicknameUsed as text. Rows marked "0" are the ones Select All takes and Invert
// may turn on; OK ignores the mark and reads the ID column.
constexpr int kNicknameColumn = 1;
constexpr int kNameColumn = 2;

// Rows of cbxSortBy and cbxActive.
enum SortRow { SortLastFirst = 0, SortFirstLast = 1, SortUnitBunk = 2 };
// Both enums number the rows in the order Event_Open adds their captions, so a caption added or
// moved there needs the same change here. No row chosen is -1, which UpdateList treats like the
// first row of either popup.
enum ActiveRow { Active = 0, ActiveInCamp, AllPersons, Inactive, Inactive1, Inactive2, Inactive5 };

// Signals are blocked because Freeze would not be enough: the popups' Change handlers tick their
// filter box even while Freeze is set, so clearing cbxDept aloud would switch on By Department.
void NoRow(QComboBox* menu) {
    const QSignalBlocker quiet(menu);
    menu->setCurrentIndex(-1);
}

// The chosen row's tag; false when no row is chosen.
bool ChosenTag(const QComboBox* menu, qint64& tag) {
    // An index of -1 means nothing is chosen, and tag then keeps the value the caller gave it.
    if (menu->currentIndex() < 0) return false;
    tag = menu->currentData().toLongLong();
    return true;
}

// The values PrepareKinds compares Ask's personGroup with.
enum PersonGroup : qint64 { StaffGroup = 1, AnyoneGroup = 2, CamperGroup = 3 };

}  // namespace

// Runs the picker as a modal question on the one shared window. The result is 0 when cancelled,
// the person's ID for a single pick, and -1 for a multiple pick, whose IDs the caller then reads
// from SelectedStaffIDs.
qint64 frmStaffSelect::Ask(bool multiple, qint64 personGroup, bool requiresSlackID) {
    QPointer<frmStaffSelect> w = Instance();
    // PrepareKinds may toggle up to ten boxes and the clear below changes the typed text. Each
    // would run its handler, so Freeze holds them all back and one UpdateList follows.
    w->Freeze = true;
    w->lblSelect->setText(multiple ? QStringLiteral("Select one or more:") : QStringLiteral("Select one:"));
    w->PrepareKinds(personGroup);
    w->Multiple = multiple;
    w->cmdSelectAll->setEnabled(multiple);
    w->cmdInvert->setEnabled(multiple);
    w->txtInput->clear();
    w->RequiresSlackID = requiresSlackID;
    // Starts as cancelled, so that every way out except OK, which sets it false, counts as a
    // cancel.
    w->Cancelled = true;
    w->Freeze = false;
    // Comes after Freeze is dropped, since UpdateList returns at once while it is set, and after
    // Multiple and RequiresSlackID, which the refresh reads.
    w->UpdateList();
    Ui::RunModal(*w);
    // The close box ends the window, and a window gone cancelled.
    if (!w) return 0;
    // A cancelled multiple pick leaves SelectedStaffIDs as the last accepted one filled it, so a
    // caller must test for 0 before reading the list.
    if (multiple) return w->Cancelled ? 0 : -1;
    return w->Cancelled ? 0 : w->SelectedStaffID;
}

// Fits the kind boxes and the Staff and Campers buttons to the group asked for. It toggles boxes,
// so it expects Freeze to be set by the caller.
void frmStaffSelect::PrepareKinds(qint64 personGroup) {
    const QList<QCheckBox*> staffKinds = {chBunk, chCAL1, chCAL2, chUnitLdr, chDeptHd, chDeptSp, chOther};
    switch (personGroup) {
        case StaffGroup:
            cmdStaff->setEnabled(true);
            cmdCampers->setEnabled(false);
            for (QCheckBox* box : staffKinds) box->setEnabled(true);
            // These two kinds may be added to a staff pick, but each such pick starts without
            // them.
            for (QCheckBox* box : {chCA, chCIT}) {
                box->setEnabled(true);
                box->setChecked(false);
            }
            chCamper->setEnabled(false);
            // Disabling the box is not enough: UpdateList collects the kinds from the ticks alone,
            // so a disabled box left ticked would still list campers.
            chCamper->setChecked(false);
            break;
        case AnyoneGroup:
            cmdStaff->setEnabled(true);
            cmdCampers->setEnabled(true);
            for (QCheckBox* box : staffKinds) box->setEnabled(true);
            // Only the enabled state changes here; the ticks stay as they were.
            for (QCheckBox* box : {chCA, chCIT, chCamper}) box->setEnabled(true);
            break;
        case CamperGroup:
            cmdStaff->setEnabled(false);
            cmdCampers->setEnabled(true);
            for (QCheckBox* box : staffKinds) {
                box->setEnabled(false);
                box->setChecked(false);
            }
            // A camper pick starts with all three camper-side kinds ticked, the opposite of a
            // staff pick, which starts with them off.
            for (QCheckBox* box : {chCA, chCIT, chCamper}) {
                box->setEnabled(true);
                box->setChecked(true);
            }
            break;
        default:
            break;
    }
}

// Hands the event windows two callbacks: one runs a multiple pick, the other marks the list as out
// of date.
void frmStaffSelect::InstallOpener() {
    // The event windows stand below the people windows: they reach the picker through their own door.
    Events::SetPersonPicker([](qint64 personGroup) -> std::optional<QList<qint64>> {
        // A cancelled pick gives nullopt, which the caller can tell from an accepted pick with an
        // empty list.
        if (People::SelectStaff(true, personGroup, false) == 0) return std::nullopt;
        const frmStaffSelect* w = Existing();
        return w ? w->SelectedStaffIDs : QList<qint64>();
    });
    Events::SetPersonListStaleNotice([] {
        // Just sets the mark; Event_Activate reloads when the window is next activated. With no
        // picker in existence there is no list to mark.
        if (frmStaffSelect* w = Existing()) w->ListStale = true;
    });
}

// Builds the controls, connects them and then fills them through Event_Open. The handlers are
// therefore live during the filling, which is why Event_Open works with Freeze and blocked
// signals. The list itself stays empty until Ask calls UpdateList.
frmStaffSelect::frmStaffSelect(QWidget* parent)
    : Form(parent, {.name = "frmStaffSelect",
                    .title = "Select Person",
                    .size = {590, 614},
                    .slot = 7,
                    .layoutVersion = 6,
                    .minimum = {590, 550},
                    .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                             Qt::WindowCloseButtonHint}) {
    setMaximumSize(32000, 32000);
    using namespace Anchor;
    const auto off = [](QPushButton* b) { b->setEnabled(false); };
    const auto list = [](ListBox* l) {
        l->setColumnCount(3);
        l->SetHeadings({});
        // The zero widths belong to the ID and nickname columns. Their text stays in the rows,
        // where OK and the selection buttons read it.
        l->SetColumnWidths(QStringLiteral("0,0,*"));
        // Several rows can be selected in a single pick too, as the type-ahead selects every
        // match; lstStaff_Change keeps OK off until one is left.
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
        l->setRootIsDecorated(false);
    };
    const auto skillLevel = [](QLineEdit* f) {
        // Two characters, so the highest whole level that can be typed is 99.
        f->setMaxLength(2);
        f->setToolTip(QStringLiteral("Minimum skill level"));
    };
    const auto checked = [](QCheckBox* c) { c->setChecked(true); };
    const auto hidden = [](QCheckBox* c) { c->setVisible(false); };
    // Captions in angle brackets are placeholders that Event_Open replaces with the camp's own
    // words, and Ask replaces "Select ...". The lambdas named at the end of some rows set up the
    // control of that row.
    BuildControls({
        {&frmStaffSelect::lblSelect, Kind::Label, "lblSelect", "Select ...", {20, 8, 240, 20}},
        {&frmStaffSelect::txtInput, Kind::Field, "txtInput", "", {20, 30, 240, 22}, LTR},
        {&frmStaffSelect::lstStaff, Kind::ListBox, "lstStaff", "", {20, 60, 240, 490}, LTRB, list},
        {&frmStaffSelect::cmdSelectAll, Kind::Button, "cmdSelectAll", "Select All", {20, 560, 100, 22}, LB, off},
        {&frmStaffSelect::cmdInvert, Kind::Button, "cmdInvert", "Invert Selection", {130, 560, 130, 22}, LB, off},
        {&frmStaffSelect::cmdOK, Kind::Button, "cmdOK", "OK", {400, 580, 80, 22}, RB, off},
        {&frmStaffSelect::cmdCancel, Kind::Button, "cmdCancel", "Cancel", {490, 580, 80, 22}, RB},
        {&frmStaffSelect::chByDept, Kind::Check, "chByDept", "By Department:", {287, 8, 140, 20}, TR},
        {&frmStaffSelect::cbxDept, Kind::Popup, "cbxDept", "", {432, 8, 138, 20}, TR},
        {&frmStaffSelect::chBySkill, Kind::Check, "chBySkill", "By Skill:", {287, 34, 140, 20}, TR},
        {&frmStaffSelect::cbxSkill, Kind::Popup, "cbxSkill", "", {432, 34, 98, 20}, TR},
        {&frmStaffSelect::txtSkillLevel, Kind::Field, "txtSkillLevel", "", {535, 33, 35, 22}, TR, skillLevel},
        {&frmStaffSelect::chByUnit, Kind::Check, "chByUnit", "By <unit>", {287, 60, 140, 20}, TR},
        {&frmStaffSelect::cbxUnit, Kind::Popup, "cbxUnit", "", {432, 60, 138, 20}, TR},
        {&frmStaffSelect::chByBunk, Kind::Check, "chByBunk", "By <bunk>", {287, 86, 140, 20}, TR},
        {&frmStaffSelect::cbxBunk, Kind::Popup, "cbxBunk", "", {432, 86, 138, 20}, TR},
        {&frmStaffSelect::chByTimeOff, Kind::Check, "chByTimeOff", "By Time Off Plan:", {287, 112, 140, 20}, TR},
        {&frmStaffSelect::cbxTimeOffPlan, Kind::Popup, "cbxTimeOffPlan", "", {432, 112, 138, 20}, TR},
        {&frmStaffSelect::chByDayOff, Kind::Check, "chByDayOff", "By Day Off:", {287, 138, 140, 20}, TR},
        {&frmStaffSelect::cbxDayOff, Kind::Popup, "cbxDayOff", "", {432, 138, 138, 20}, TR},
        {&frmStaffSelect::chByNitOff, Kind::Check, "chByNitOff", "By Night Off:", {287, 164, 140, 20}, TR},
        {&frmStaffSelect::cbxNitOff, Kind::Popup, "cbxNitOff", "", {432, 164, 138, 20}, TR},
        {&frmStaffSelect::chHasMeds, Kind::Check, "chHasMeds", "Has Medications", {287, 190, 200, 20}, TR, hidden},
        {&frmStaffSelect::chByArrival, Kind::Check, "chByArrival", "By Arrival Date:", {287, 216, 140, 20}, TR},
        {&frmStaffSelect::txtArrival, Kind::Field, "txtArrival", "", {432, 215, 138, 22}, TR},
        {&frmStaffSelect::chByDeparture, Kind::Check, "chByDeparture", "By Departure Date:", {287, 242, 140, 20}, TR},
        {&frmStaffSelect::txtDeparture, Kind::Field, "txtDeparture", "", {432, 241, 138, 22}, TR},
        {&frmStaffSelect::Separator1,
         Kind::Custom<QFrame>,
         "Separator1",
         "",
         {287, 274, 283, 2},
         TR,
         Controls::SeparatorLine},
        {&frmStaffSelect::chBunk, Kind::Check, "chBunk", "<bunk>", {287, 284, 118, 20}, TR, checked},
        // The counselor types hold words such as "Counselor at Large": wider than the boxes below them.
        {&frmStaffSelect::chCAL1, Kind::Check, "chCAL1", "<CAL>", {287, 306, 142, 20}, TR, checked},
        {&frmStaffSelect::chCAL2, Kind::Check, "chCAL2", "<CAL>", {287, 328, 142, 20}, TR, checked},
        {&frmStaffSelect::chUnitLdr, Kind::Check, "chUnitLdr", "<unit> ldr", {287, 350, 118, 20}, TR, checked},
        {&frmStaffSelect::chDeptHd, Kind::Check, "chDeptHd", "Dept Head", {287, 372, 118, 20}, TR, checked},
        {&frmStaffSelect::chDeptSp, Kind::Check, "chDeptSp", "Dept Specialist", {287, 394, 118, 20}, TR, checked},
        {&frmStaffSelect::chOther, Kind::Check, "chOther", "Other", {287, 416, 118, 20}, TR, checked},
        {&frmStaffSelect::chCIT, Kind::Check, "chCIT", "<CIT>", {410, 372, 105, 20}, TR},
        {&frmStaffSelect::chCA, Kind::Check, "chCA", "<CA>", {410, 394, 105, 20}, TR},
        {&frmStaffSelect::chCamper, Kind::Check, "chCamper", "Camper", {410, 416, 105, 20}, TR},
        {&frmStaffSelect::cmdAll, Kind::Button, "cmdAll", "All", {430, 284, 68, 22}, TR},
        {&frmStaffSelect::cmdNone, Kind::Button, "cmdNone", "None", {430, 312, 68, 22}, TR},
        {&frmStaffSelect::cmdStaff, Kind::Button, "cmdStaff", "Staff", {502, 284, 68, 22}, TR},
        {&frmStaffSelect::cmdCampers, Kind::Button, "cmdCampers", "Campers", {502, 312, 68, 22}, TR},
        {&frmStaffSelect::Separator2,
         Kind::Custom<QFrame>,
         "Separator2",
         "",
         {287, 448, 283, 2},
         TR,
         Controls::SeparatorLine},
        {&frmStaffSelect::Label6, Kind::Label, "Label6", "Active Status:", {287, 460, 110, 20}, TR},
        {&frmStaffSelect::cbxActive, Kind::Popup, "cbxActive", "", {400, 460, 170, 20}, TR},
        {&frmStaffSelect::Label5, Kind::Label, "Label5", "Sort by:", {287, 490, 110, 20}, TR},
        {&frmStaffSelect::cbxSortBy, Kind::Popup, "cbxSortBy", "", {400, 490, 170, 20}, TR},
    });
    SetDefaultButton(cmdOK);
    SetEscapeHandler(&frmStaffSelect::cmdCancel_Action);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // One run per start: the name is completed once after a pause in typing, and SetTimer starts
    // it again for the next search.
    Timer1->setSingleShot(true);

    connect(txtInput, &QLineEdit::textChanged, this, &frmStaffSelect::txtInput_TextChange);
    // Lets txtInput_KeyDown see Return before the field does.
    txtInput->installEventFilter(this);
    connect(Timer1, &QTimer::timeout, this, &frmStaffSelect::Timer1_Action);
    connect(lstStaff, &QTreeWidget::itemSelectionChanged, this, &frmStaffSelect::lstStaff_Change);
    // The filter goes on the viewport because Qt delivers an item view's mouse events there, not
    // to the view itself.
    lstStaff->viewport()->installEventFilter(this);
    connect(cmdSelectAll, &QPushButton::clicked, this, &frmStaffSelect::cmdSelectAll_Action);
    connect(cmdInvert, &QPushButton::clicked, this, &frmStaffSelect::cmdInvert_Action);
    connect(cmdOK, &QPushButton::clicked, this, &frmStaffSelect::cmdOK_Action);
    connect(cmdCancel, &QPushButton::clicked, this, &frmStaffSelect::cmdCancel_Action);
    connect(cmdAll, &QPushButton::clicked, this, &frmStaffSelect::cmdAll_Action);
    connect(cmdNone, &QPushButton::clicked, this, &frmStaffSelect::cmdNone_Action);
    connect(cmdStaff, &QPushButton::clicked, this, &frmStaffSelect::cmdStaff_Action);
    connect(cmdCampers, &QPushButton::clicked, this, &frmStaffSelect::cmdCampers_Action);
    // Every filter switch and kind box only refreshes.
    for (QCheckBox* box : {chByDept, chByUnit, chByBunk, chBySkill, chByTimeOff, chByDayOff, chByNitOff, chHasMeds,
                           chByArrival, chByDeparture})
        connect(box, &QCheckBox::toggled, this, &frmStaffSelect::UpdateList);
    for (const auto& [box, kind] : KindBoxes()) connect(box, &QCheckBox::toggled, this, &frmStaffSelect::UpdateList);
    connect(txtSkillLevel, &QLineEdit::textChanged, this, &frmStaffSelect::UpdateList);
    connect(cbxDept, &QComboBox::currentIndexChanged, this, &frmStaffSelect::cbxDept_Change);
    connect(cbxUnit, &QComboBox::currentIndexChanged, this, &frmStaffSelect::cbxUnit_Change);
    connect(cbxBunk, &QComboBox::currentIndexChanged, this, &frmStaffSelect::cbxBunk_Change);
    connect(cbxSkill, &QComboBox::currentIndexChanged, this, &frmStaffSelect::cbxSkill_Change);
    connect(cbxTimeOffPlan, &QComboBox::currentIndexChanged, this, &frmStaffSelect::cbxTimeOffPlan_Change);
    connect(cbxDayOff, &QComboBox::currentIndexChanged, this, &frmStaffSelect::cbxDayOff_Change);
    connect(cbxNitOff, &QComboBox::currentIndexChanged, this, &frmStaffSelect::cbxNitOff_Change);
    connect(cbxSortBy, &QComboBox::currentIndexChanged, this, &frmStaffSelect::cbxSortBy_Change);
    connect(cbxActive, &QComboBox::currentIndexChanged, this, &frmStaffSelect::cbxActive_Change);
    // The two dates are read when the focus leaves the field, not at each keystroke, since a
    // half-typed date would be refused.
    FocusCheck::Install(txtArrival, [this] { txtArrival_LostFocus(); });
    FocusCheck::Install(txtDeparture, [this] { txtDeparture_LostFocus(); });

    Event_Open();
}

// The one table that ties each box to its person-kind code. Codes below 10 are the staff side, and
// 12, 13 and 14 the camper side; SetKinds and All split at 10, so a new kind must get a code on
// the right side of it.
QList<std::pair<QCheckBox*, int>> frmStaffSelect::KindBoxes() const {
    return {{chBunk, 1},   {chCAL1, 2},  {chCAL2, 7}, {chUnitLdr, 3}, {chDeptHd, 4},
            {chDeptSp, 5}, {chOther, 6}, {chCIT, 12}, {chCA, 13},     {chCamper, 14}};
}

// ---- Opening, activation, closing ----

void frmStaffSelect::Event_Open() {
    // The remembered place was restored as the window was made.
    Util5::AdjustControls(this);
    // Held until the end of the filling, so that no handler started by it queries the list before
    // Ask has set the kinds and the mode.
    Freeze = true;
    chByUnit->setText(QStringLiteral("By ") + Data::Days.UnitWord + QStringLiteral(":"));
    chByBunk->setText(QStringLiteral("By ") + Data::Days.BunkWord + QStringLiteral(":"));
    chBunk->setText(Data::Days.BunkWord);
    chCAL1->setText(Data::Days.CAL1Word);
    chCAL2->setText(Data::Days.CAL2Word);
    chUnitLdr->setText(Data::Days.UnitWord + QStringLiteral(" Leader"));
    chCIT->setText(Data::Days.CITWord);
    chCA->setText(Data::Days.CAWord);
    // A kind the camp gave no word (a new database has no second counselor word) is not offered as a box without
    // a caption; the hidden box keeps its tick, so what is listed does not change.
    for (QCheckBox* box : {chBunk, chCAL1, chCAL2, chCIT, chCA}) box->setVisible(!box->text().trimmed().isEmpty());
    // UpdateList tests PrivMedical again, so a tick on the hidden box has no effect for a user
    // without it.
    chHasMeds->setVisible(Data::Session.PrivMedical);
    FillRecordPopups();
    Lists::UpdateDayList(cbxDayOff, false, 0);
    NoRow(cbxDayOff);
    Lists::UpdateDayList(cbxNitOff, false, 0);
    NoRow(cbxNitOff);
    {
        // Without the blocker, adding the first row and choosing one would each run
        // cbxSortBy_Change.
        const QSignalBlocker quiet(cbxSortBy);
        cbxSortBy->clear();
        cbxSortBy->addItems({QStringLiteral("Last, First"), QStringLiteral("First Last"),
                             Data::Days.UnitWord + QStringLiteral(", ") + Data::Days.BunkWord});
        cbxSortBy->setCurrentIndex(SortLastFirst);
    }
    {
        const QSignalBlocker quiet(cbxActive);
        cbxActive->clear();
        cbxActive->addItems({QStringLiteral("Active"), QStringLiteral("Active & In Camp"), QStringLiteral("All"),
                             QStringLiteral("Inactive"), QStringLiteral("Inactive 1 Year"),
                             QStringLiteral("Inactive 2 Years"), QStringLiteral("Inactive 5 Years")});
        cbxActive->setCurrentIndex(Active);
    }
    // Tomorrow, or the season's nearest day when tomorrow is outside it: nobody arrives or leaves then.
    const QString tomorrow = Util5::ShortDate(Data::InSeason(Clock::Now().addDays(1)));
    // Setting the text starts no refresh, and the date counts only once its box is ticked.
    txtArrival->setText(tomorrow);
    txtDeparture->setText(tomorrow);
    // Remembered so that the first activation does not take this database for a new one and fill
    // the popups again.
    Last_DBID = Data::DBID;
    Freeze = false;
}

// Refills the popups whose rows are database records and leaves each with nothing chosen. A filter
// box that stays ticked then restricts nothing until a row is picked, because UpdateList needs
// both.
void frmStaffSelect::FillRecordPopups() {
    // The earlier state is put back at the end: Event_Open calls this with Freeze set and must
    // stay frozen, while Event_Activate calls it with Freeze off.
    const bool was = Freeze;
    Freeze = true;
    Lists::UpdateChoice(cbxDept, RecordCode::Department, false, 0, QStringLiteral("Description"));
    NoRow(cbxDept);
    Lists::UpdateChoice(cbxSkill, RecordCode::Activity, false, 0);
    NoRow(cbxSkill);
    Lists::UpdateChoice(cbxUnit, RecordCode::Unit, false, 0);
    NoRow(cbxUnit);
    Lists::UpdateChoice(cbxBunk, RecordCode::Bunk, false, 0);
    NoRow(cbxBunk);
    Lists::UpdateChoice(cbxTimeOffPlan, RecordCode::TimeOffPlan, false, 0);
    NoRow(cbxTimeOffPlan);
    Freeze = was;
}

bool frmStaffSelect::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) Event_Activate();
    return Form::event(e);
}

// Brings the window up to date whenever it becomes active: a changed database refills the popups
// and forces a reload, and a stale mark forces the reload alone.
void frmStaffSelect::Event_Activate() {
    if (Last_DBID != Data::DBID) {
        Last_DBID = Data::DBID;
        // The popups' rows name records of the database they were read from.
        FillRecordPopups();
        ListStale = true;
    }
    if (ListStale) {
        // Consumed before the rebuild: a failing rebuild's box, closing, activates the window again.
        ListStale = false;
        UpdateList();
    }
    // Done on every activation, so the user can type a name at once.
    txtInput->setFocus(Qt::ActiveWindowFocusReason);
}

void frmStaffSelect::Event_Close() {
    // The close box ends a pick as Cancel does.
    SelectedStaffID = 0;
    // Cancelled needs no change here: Ask set it to true and only OK clears it.
    setResult(QDialog::Rejected);
}

bool frmStaffSelect::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtInput && event->type() == QEvent::KeyPress)
        return txtInput_KeyDown(static_cast<QKeyEvent*>(event));
    if (watched == lstStaff->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        lstStaff_DoubleClick();
        // The double click is passed on, so the list still handles it in its own way.
        return false;
    }
    return Form::eventFilter(watched, event);
}

// ---- Person kinds ----

void frmStaffSelect::SetKinds(bool staffSide, bool camperSide) {
    // Up to ten boxes may toggle, each connected to UpdateList; Freeze turns that into the one
    // refresh at the end.
    Freeze = true;
    // Both sides are written, so Staff also unticks the camper kinds. With (true, false), kind 7
    // is ticked, while 12, 13 and 14 are unticked.
    for (const auto& [box, kind] : KindBoxes()) box->setChecked(kind < 10 ? staffSide : camperSide);
    Freeze = false;
    UpdateList();
}

void frmStaffSelect::cmdStaff_Action() {
    SetKinds(true, false);
}

void frmStaffSelect::cmdCampers_Action() {
    SetKinds(false, true);
}

void frmStaffSelect::cmdNone_Action() {
    SetKinds(false, false);
}

void frmStaffSelect::cmdAll_Action() {
    All();
}

// Ticks the kinds of each side open to the current group and, unlike SetKinds, never unticks a
// box.
void frmStaffSelect::All() {
    Freeze = true;
    // One box speaks for each side. chBunk is enabled and disabled together with the other staff
    // boxes. chCamper is off in a staff pick, so All then leaves chCIT and chCA alone although
    // they can be ticked by hand.
    const bool staffSide = chBunk->isEnabled();
    const bool camperSide = chCamper->isEnabled();
    for (const auto& [box, kind] : KindBoxes())
        if (kind < 10 ? staffSide : camperSide) box->setChecked(true);
    Freeze = false;
    UpdateList();
}

// ---- Filters ----

namespace {

// Ticks on (and off) the filter switches a popup choice implies; one refresh follows.
void Tick(bool& freeze, std::initializer_list<std::pair<QCheckBox*, bool>> boxes) {
    // Restored rather than cleared, so a caller that is already frozen stays frozen. Without
    // Freeze a pair of boxes could query twice, the first time with only one of them changed.
    const bool was = freeze;
    freeze = true;
    for (const auto& [box, on] : boxes) box->setChecked(on);
    freeze = was;
}

}  // namespace

void frmStaffSelect::cbxDept_Change() {
    Tick(Freeze, {{chByDept, true}});
    // Called outright because the tick may change nothing: when By Department was already on, no
    // toggle is sent, yet another department was chosen.
    UpdateList();
}

void frmStaffSelect::cbxUnit_Change() {
    // Choosing a unit drops the bunk filter, and cbxBunk_Change does the reverse. This holds for
    // the popups only: with both boxes ticked by hand, UpdateList applies both.
    Tick(Freeze, {{chByUnit, true}, {chByBunk, false}});
    UpdateList();
}

void frmStaffSelect::cbxBunk_Change() {
    Tick(Freeze, {{chByBunk, true}, {chByUnit, false}});
    UpdateList();
}

void frmStaffSelect::cbxSkill_Change() {
    Tick(Freeze, {{chBySkill, true}});
    UpdateList();
}

void frmStaffSelect::cbxTimeOffPlan_Change() {
    Tick(Freeze, {{chByTimeOff, true}});
    UpdateList();
}

void frmStaffSelect::cbxDayOff_Change() {
    Tick(Freeze, {{chByDayOff, true}});
    UpdateList();
}

void frmStaffSelect::cbxNitOff_Change() {
    Tick(Freeze, {{chByNitOff, true}});
    UpdateList();
}

void frmStaffSelect::cbxSortBy_Change() {
    // With no sort row chosen the type-ahead is switched off, while the refresh still runs and
    // sorts by last name.
    txtInput->setEnabled(cbxSortBy->currentIndex() >= 0);
    UpdateList();
}

void frmStaffSelect::cbxActive_Change() {
    txtInput->setEnabled(cbxActive->currentIndex() >= 0);
    UpdateList();
}

// Shared by both date fields. A refused date puts the focus back in its field and leaves the list
// as it was; an accepted one refreshes the list, whether or not its box is ticked.
void frmStaffSelect::DateLeft(QLineEdit* field, const QString& label) {
    if (!Util5::ValidateDate(field->text(), label, true)) {
        field->setFocus(Qt::OtherFocusReason);
        return;
    }
    UpdateList();
}

void frmStaffSelect::txtArrival_LostFocus() {
    DateLeft(txtArrival, QStringLiteral("Arrival Date"));
}

void frmStaffSelect::txtDeparture_LostFocus() {
    DateLeft(txtDeparture, QStringLiteral("Departure Date"));
}

// ---- The list ----

void frmStaffSelect::UpdateList() {
    // The single path from the controls to the list: it gathers the filters into f, has
    // StaffLookup::Pick run them and rebuilds the rows. Code that changes several controls sets
    // Freeze first and calls this once afterwards.
    if (Freeze) return;

    using Filter = People::StaffLookup::PickFilter;
    Filter f;
    const int sortRow = cbxSortBy->currentIndex();
    // Any other row, including -1 for none, sorts by last name.
    f.order = sortRow == SortFirstLast  ? Filter::Order::FirstLast
              : sortRow == SortUnitBunk ? Filter::Order::UnitBunk
                                        : Filter::Order::LastFirst;
    // A filter applies only when its box is ticked and its popup has a row; otherwise the value
    // stays empty.
    const auto chosen = [](const QCheckBox* box, const QComboBox* menu) -> std::optional<qint64> {
        qint64 id = 0;
        if (box->isChecked() && ChosenTag(menu, id)) return id;
        return std::nullopt;
    };
    f.dept = chosen(chByDept, cbxDept);
    f.unit = chosen(chByUnit, cbxUnit);
    f.bunk = chosen(chByBunk, cbxBunk);
    bool levelIsNumber = false;
    const double level = txtSkillLevel->text().trimmed().toDouble(&levelIsNumber);
    // The skill filter needs a level that reads as a number. With the level blank or "x", a ticked
    // By Skill is left out altogether; with "5" it is applied with level 5.
    if (levelIsNumber) {
        f.skillAct = chosen(chBySkill, cbxSkill);
        f.skillLevel = level;
    }
    f.timeOffPlan = chosen(chByTimeOff, cbxTimeOffPlan);
    f.dayOff = chosen(chByDayOff, cbxDayOff);
    f.nitOff = chosen(chByNitOff, cbxNitOff);
    f.hasMedication = Data::Session.PrivMedical && chHasMeds->isChecked();
    if (chByArrival->isChecked()) {
        // A refused date ends the refresh here, before anything is cleared, so the previous rows
        // and selection stay. The same goes for the departure date.
        if (!Util5::ValidateDate(txtArrival->text(), QStringLiteral("Arrival Date"), false)) return;
        f.arrival = Util5::GetDate(txtArrival->text()).date();
    }
    if (chByDeparture->isChecked()) {
        if (!Util5::ValidateDate(txtDeparture->text(), QStringLiteral("Departure Date"), false)) return;
        f.departure = Util5::GetDate(txtDeparture->text()).date();
    }
    for (const auto& [box, kind] : KindBoxes())
        if (box->isChecked()) f.kinds << kind;
    if (f.kinds.isEmpty()) {
        // No kind, no person: the list empties without asking the server.
        const QSignalBlocker quiet(lstStaff);
        lstStaff->DeleteAllRows();
        // The blocked signal would have run this; called by hand, it finds no selection and
        // disables OK.
        lstStaff_Change();
        return;
    }
    f.today = Clock::Now().date();
    switch (cbxActive->currentIndex()) {
        case ActiveInCamp:
            f.activity = Filter::Activity::ActiveInCamp;
            break;
        case AllPersons:
            f.activity = Filter::Activity::All;
            break;
        case Inactive:
            f.activity = Filter::Activity::Inactive;
            break;
        case Inactive1:
            f.activity = Filter::Activity::Inactive1;
            break;
        case Inactive2:
            f.activity = Filter::Activity::Inactive2;
            break;
        case Inactive5:
            f.activity = Filter::Activity::Inactive5;
            break;
        // Covers the Active row and also -1, when no row is chosen.
        default:
            f.activity = Filter::Activity::Active;
            break;
    }
    f.requiresSlackID = RequiresSlackID;
    const std::optional<std::vector<People::StaffLookup::PickRow>> picked = People::StaffLookup::Pick(f);
    // No result is not the same as no rows: here the old list stays, whereas an empty result goes
    // on and clears it.
    if (!picked) return;

    {
        // Rows go and come without the selection handler; it runs once for the new list.
        const QSignalBlocker quiet(lstStaff);
        lstStaff->setUpdatesEnabled(false);
        lstStaff->DeleteAllRows();
        QList<QTreeWidgetItem*> rows;
        for (const People::StaffLookup::PickRow& r : *picked) {
            auto* item = new QTreeWidgetItem;
            item->setText(kIDColumn, QString::number(r.staffID));
            item->setText(kNicknameColumn, r.nicknameUsed);
            item->setText(kNameColumn, r.displayName);
            rows << item;
        }
        // All rows go in with one call while updates are off, so a long list is not laid out and
        // painted row by row.
        lstStaff->addTopLevelItems(rows);
        lstStaff->setUpdatesEnabled(true);
    }
    // The new rows are unselected, so this disables OK until something is picked again.
    lstStaff_Change();
    txtInput->setFocus(Qt::OtherFocusReason);
    // With nothing selected no names are offered for completion. The call still records the
    // current text as handled, the base against which the next keystroke is judged.
    PreType();
}

int frmStaffSelect::SelectedRowCount() const {
    // selectedRows counts rows selected in every column, which is why the selections built in this
    // code run from column 0 to the last.
    return int(lstStaff->selectionModel()->selectedRows().size());
}

// ---- Type-ahead ----

void frmStaffSelect::txtInput_TextChange() {
    // Text set by PreType or cleared by Ask arrives here too and must not start a search.
    if (Freeze) return;
    const QString typed = txtInput->text();
    const QString pattern = typed.trimmed().toUpper();
    if (pattern.isEmpty()) return;
    // A deletion: the user is correcting, not searching.
    if (TypeAhead::IsDeletion(typed, NameLength, NameHandled)) {
        // Recorded for a deletion as well, so the next character is compared with the shortened
        // text.
        NameLength = typed.size();
        NameHandled = typed;
        return;
    }
    QItemSelection selection;
    QAbstractItemModel* model = lstStaff->model();
    int firstMatch = -1;
    const int rows = lstStaff->RowCount();
    // Matching rows stand together in a list sorted by name: each run of them is one range, as a range per row
    // makes the selection model compare every old range with every new one.
    const int lastColumn = model->columnCount() - 1;
    int runStart = -1;
    // Runs one step past the last row: that step never matches and so closes a run reaching the
    // end. With five rows and matches at 1, 2 and 4, the ranges are 1 to 2 and 4 to 4, and
    // firstMatch is 1.
    for (int i = 0; i <= rows; ++i) {
        const bool match =
            i < rows && lstStaff->topLevelItem(i)->text(kNameColumn).startsWith(pattern, Qt::CaseInsensitive);
        if (match) {
            if (runStart < 0) runStart = i;
            if (firstMatch < 0) firstMatch = i;
            continue;
        }
        if (runStart >= 0) selection.select(model->index(runStart, 0), model->index(i - 1, lastColumn));
        runStart = -1;
    }
    // One change of selection, so the handler runs once however many rows match.
    lstStaff->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // Without a match the empty selection has just cleared the old one, so OK is off and the user
    // hears a beep. With a match, the completion waits for a pause in typing.
    if (firstMatch < 0)
        Ui::Current().Beep();
    else
        SetTimer();
    NameLength = typed.size();
    NameHandled = typed;
    if (firstMatch >= 0) lstStaff->scrollToItem(lstStaff->topLevelItem(firstMatch), QAbstractItemView::PositionAtTop);
}

// Return accepts the pick straight from the name field, but only when OK is enabled; otherwise the
// key goes on as usual. True ends the key here, so it does not also reach the default button.
bool frmStaffSelect::txtInput_KeyDown(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && cmdOK->isEnabled()) {
        OK();
        return true;
    }
    return false;
}

void frmStaffSelect::SetTimer() {
    Timer1->setSingleShot(true);
    // The period is in milliseconds and is kept between 0 and one hour, so that it fits an int and
    // is never negative. Starting a running timer begins the wait again, so the pause counts from
    // the last matching keystroke.
    Timer1->start(int(std::clamp<qint64>(Data::Display.SearchTimerPeriod, 0, 3600000)));
}

void frmStaffSelect::Timer1_Action() {
    PreType();
}

// Completes the typed text from the names of the selected rows, which are the matches of the last
// search unless the user has changed the selection since.
void frmStaffSelect::PreType() {
    QStringList selected;
    const int rows = lstStaff->RowCount();
    for (int i = 0; i < rows; ++i)
        if (lstStaff->topLevelItem(i)->isSelected()) selected << lstStaff->topLevelItem(i)->text(kNameColumn);
    const QString text = TypeAhead::Complete(txtInput->text(), selected);
    // Keeps the setText below from being taken as typing, which would search again and restart the
    // timer.
    Freeze = true;
    if (text != txtInput->text()) txtInput->setText(text);
    txtInput->setCursorPosition(int(text.size()));
    txtInput->deselect();
    // The handler skipped its own recording because of Freeze. If "sm" became "smith", 5 must be
    // stored: a backspace to four characters would otherwise be measured against 2 and not look
    // shorter.
    NameLength = text.size();
    NameHandled = text;
    Freeze = false;
}

// ---- Selection and result ----

void frmStaffSelect::lstStaff_Change() {
    const int selected = SelectedRowCount();
    // A single pick needs exactly one row. Typing "s" may select twenty names and leave OK off
    // until more letters narrow them to one.
    cmdOK->setEnabled(Multiple ? selected >= 1 : selected == 1);
}

void frmStaffSelect::lstStaff_DoubleClick() {
    // In a single pick, a double click on the empty part of the list with nothing selected does
    // nothing.
    if (!Multiple && SelectedRowCount() == 0) return;
    OK();
}

// Adds the rows marked "0" to the selection. Select does not clear, so a nickname row the user had
// already chosen stays chosen.
void frmStaffSelect::cmdSelectAll_Action() {
    QItemSelection selection;
    QAbstractItemModel* model = lstStaff->model();
    const int last = model->columnCount() - 1;
    for (int i = 0; i < lstStaff->RowCount(); ++i)
        if (lstStaff->topLevelItem(i)->text(kNicknameColumn) == QStringLiteral("0"))
            selection.select(model->index(i, 0), model->index(i, last));
    lstStaff->selectionModel()->select(selection, QItemSelectionModel::Select);
}

// Gathers the rows to flip and toggles them in one change. With marks 0, 0, 1, 1 and the first and
// third rows selected, the first three are flipped: only the second ends up selected, and the
// fourth is untouched.
void frmStaffSelect::cmdInvert_Action() {
    QItemSelection selection;
    QAbstractItemModel* model = lstStaff->model();
    const int last = model->columnCount() - 1;
    for (int i = 0; i < lstStaff->RowCount(); ++i) {
        const QTreeWidgetItem* item = lstStaff->topLevelItem(i);
        // An unselected nickname row stays as it is.
        if (item->isSelected() || item->text(kNicknameColumn) == QStringLiteral("0"))
            selection.select(model->index(i, 0), model->index(i, last));
    }
    lstStaff->selectionModel()->select(selection, QItemSelectionModel::Toggle);
}

void frmStaffSelect::cmdOK_Action() {
    OK();
}

// Reads the IDs from the hidden column in list order and stores them by mode. A multiple pick
// fills the list and its comma-joined form, such as "12,40", and leaves SelectedStaffID alone.
void frmStaffSelect::OK() {
    QList<qint64> ids;
    for (int i = 0; i < lstStaff->RowCount(); ++i)
        if (lstStaff->topLevelItem(i)->isSelected()) ids << lstStaff->topLevelItem(i)->text(kIDColumn).toLongLong();
    if (Multiple) {
        SelectedStaffIDs = ids;
        QStringList parts;
        for (qint64 id : ids) parts << QString::number(id);
        SelectedStaffIDList = parts.join(QLatin1Char(','));
    } else {
        SelectedStaffID = ids.isEmpty() ? 0 : ids.first();
    }
    // This turns the pick into an answer: Ask returns 0 as long as Cancelled is true, whatever IDs
    // are stored.
    Cancelled = false;
    // Hidden, not closed: the caller reads the answer from this window.
    done(QDialog::Accepted);
}

void frmStaffSelect::cmdCancel_Action() {
    // Cancelled is still true from Ask, which makes the result 0; the ID is zeroed too, so the
    // window holds no earlier single pick.
    SelectedStaffID = 0;
    done(QDialog::Rejected);
}

frmStaffSelect::Probe frmStaffSelect::TestProbe() {
    // The values are matched by position, so they must keep the order of Probe's members.
    return Probe{Freeze,    SelectedStaffID,     NameLength, Multiple,  SelectedStaffIDs,
                 Cancelled, SelectedStaffIDList, ListStale,  Last_DBID, RequiresSlackID};
}
