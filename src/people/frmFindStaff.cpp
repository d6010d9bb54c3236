// The staff finder window: its controls, the refresh from the filters, the information text and "Schedule".
#include "people/frmFindStaff.h"

#include "data/Data_Calendar.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/DispUtil.h"
#include "data/Data_ConnectionLost.h"
#include "controls/UpDownArrows.h"
#include "events/Events.h"
#include "events/Events_gui.h"
#include "util/Debug.h"
#include "options/Globals.h"
#include "people/People.h"
#include "people/StaffLookup.h"
#include "platform/ListBox.h"
#include "platform/PopupTags.h"
#include "util/Util5.h"
#include "util/Util5_gui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>

namespace {

// Hidden columns of lstStaff: the person and the event the person is in at that time (0: free).
constexpr int kStaffColumn = 0;
// lstStaff_Change reads this column and cmdOK_Action reads the one above, so both numbers must
// match the order of the cells that UpdateList adds.
constexpr int kEventColumn = 1;

}  // namespace

// The order of the body matters: BuildControls fills the control pointers, the connections then
// use them, and Event_Open comes last because it fills the level popup and sets what the login
// allows. No event is loaded yet, so a filter signal raised here ends at the EventID test in
// UpdateList.
frmFindStaff::frmFindStaff(QWidget* parent)
    : Form(parent, {.name = "frmFindStaff",
                    .title = "Find Staff",
                    .size = {485, 377},
                    .slot = 30,
                    .layoutVersion = 1,
                    .minimum = {485, 377},
                    .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                             Qt::WindowCloseButtonHint}) {
    setMaximumSize(32000, 32000);
    using namespace Anchor;
    // Two columns of width 0 carry the IDs out of sight; the five visible ones share the full
    // width, 20 + 20 + 40 + 10 + 10 = 100 percent. The count, the widths, the headings and the
    // cells in UpdateList must change together.
    const auto list = [](ListBox* l) {
        l->setColumnCount(7);
        l->SetColumnWidths(QStringLiteral("0,0,20%,20%,40%,10%,10%"));
        // Several rows can be chosen at once, and cmdOK_Action schedules them all in one run.
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
        l->setRootIsDecorated(false);
    };
    const auto info = [](QPlainTextEdit* t) {
        t->setReadOnly(true);
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    };
    // Ticked while the controls are built, before toggled is connected, so these defaults start no
    // search.
    const auto checked = [](QCheckBox* c) { c->setChecked(true); };
    // The rectangles are for the 485 by 377 window: the list covers 8 to 477 across (8 + 469),
    // which leaves a margin of 8 on the right as on the left.
    BuildControls({
        {&frmFindStaff::lstStaff, Kind::ListBox, "lstStaff", "", {8, 8, 469, 200}, LTRB, list},
        {&frmFindStaff::txtInfo, Kind::TextArea, "txtInfo", "", {8, 214, 469, 50}, LRB, info},
        {&frmFindStaff::StaticText1, Kind::Label, "StaticText1", "Minimum Skill Level:", {8, 274, 130, 20}, LB},
        {&frmFindStaff::txtMinSkillLevel, Kind::Field, "txtMinSkillLevel", "4", {140, 273, 40, 22}, LB},
        {&frmFindStaff::updnMinSkillLevel, Kind::Custom<UpDownArrows>, "updnMinSkillLevel", "", {182, 271, 16, 26}, LB},
        {&frmFindStaff::chInterest, Kind::Check, "chInterest", "Interest +", {300, 274, 177, 20}, RB},
        {&frmFindStaff::chAvailable,
         Kind::Check,
         "chAvailable",
         "Available (not scheduled)",
         {8, 304, 220, 20},
         LB,
         checked},
        {&frmFindStaff::chInDept, Kind::Check, "chInDept", "In Department", {300, 304, 177, 20}, RB, checked},
        {&frmFindStaff::cmdFind, Kind::Button, "cmdFind", "Refresh", {8, 342, 80, 22}, LB},
        {&frmFindStaff::cbxStaffLevel, Kind::Popup, "cbxStaffLevel", "", {96, 342, 200, 22}, LRB},
        {&frmFindStaff::cmdOK, Kind::Button, "cmdOK", "Schedule", {305, 342, 80, 22}, RB},
        {&frmFindStaff::cmdCancel, Kind::Button, "cmdCancel", "Cancel", {395, 342, 80, 22}, RB},
    });
    SetDefaultButton(cmdOK);
    SetEscapeHandler(&frmFindStaff::cmdCancel_Action);

    // textChanged also fires when the code sets the text, so the arrow handlers only write the new
    // level and the refresh follows from here.
    connect(txtMinSkillLevel, &QLineEdit::textChanged, this, &frmFindStaff::txtMinSkillLevel_TextChange);
    connect(updnMinSkillLevel, &UpDownArrows::Up, this, &frmFindStaff::updnMinSkillLevel_Up);
    connect(updnMinSkillLevel, &UpDownArrows::Down, this, &frmFindStaff::updnMinSkillLevel_Down);
    for (QCheckBox* box : {chInterest, chInDept, chAvailable})
        connect(box, &QCheckBox::toggled, this, &frmFindStaff::UpdateList);
    connect(cmdFind, &QPushButton::clicked, this, &frmFindStaff::cmdFind_Action);
    connect(lstStaff, &QTreeWidget::itemSelectionChanged, this, &frmFindStaff::lstStaff_Change);
    connect(cmdOK, &QPushButton::clicked, this, &frmFindStaff::cmdOK_Action);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFindStaff::cmdCancel_Action);

    Event_Open();
}

void frmFindStaff::InstallOpener() {
    // The event code reaches the finder through this callback; the lambda captures nothing, so it
    // stays valid whether or not the window exists.
    Events::SetStaffFinderOpener([](qint64 eventID) { Open(eventID); });
}

void frmFindStaff::Open(qint64 eventID) {
    frmFindStaff* w = Instance();
    // The window is brought up before the event is loaded, so it is on screen even when FindStaff
    // returns early.
    w->show();
    w->raise();
    w->activateWindow();
    w->FindStaff(eventID);
}

frmFindStaff::Probe frmFindStaff::TestProbe() {
    // The references are bound by position and all have the same type, so a changed order here or
    // in Probe would still compile and mix up the fields.
    return Probe{EventID, DayOfCamp, PeriodID, ActID, DeptID};
}

void frmFindStaff::Event_Open() {
    // The remembered place was restored as the window was made.
    Util5::AdjustControls(this);
    {
        const QSignalBlocker quiet(cbxStaffLevel);
        cbxStaffLevel->clear();
        // The tags 1 to 3 are the staff levels that cmdOK_Action hands to AddStaffTicket; the
        // words shown are the camp's own.
        PopupTags::AddRow(cbxStaffLevel, Data::Days.StktLevel1Word, 1);
        PopupTags::AddRow(cbxStaffLevel, Data::Days.StktLevel2Word, 2);
        PopupTags::AddRow(cbxStaffLevel, Data::Days.StktLevel3Word, 3);
        cbxStaffLevel->setCurrentIndex(0);
    }
    // A user tied to a department cannot widen the search: the box is ticked and locked, so
    // CurrentFilter always reports inDept for that user. Department 0 means no such tie.
    if (Data::Session.CurUserDeptID != 0) {
        chInDept->setChecked(true);
        chInDept->setEnabled(false);
    }
    cmdOK->setEnabled(Data::Session.PrivUpdate);
}

// ---- Loading and the list ----

void frmFindStaff::FindStaff(qint64 eventID) {
    EventID = eventID;
    std::optional<People::StaffLookup::EventSlot> read;
    // A false result ends the load here; a true result with nothing in read is the vanished event
    // handled next.
    if (!People::StaffLookup::EventSlotOf(eventID, read)) return;
    // A vanished event keeps what was loaded before; the refresh then finds nobody for a slot it cannot read. Taken
    // as a value: members read through the optional drew a false warning from the optimiser of the release build.
    const People::StaffLookup::EventSlot slot =
        read.value_or(People::StaffLookup::EventSlot{DayOfCamp, PeriodID, ActID, DeptID});
    DayOfCamp = slot.dayOfCamp;
    PeriodID = slot.periodID;
    ActID = slot.actID;
    DeptID = slot.deptID;
    // Set again on each load, because the one window is reused and the privilege may differ from
    // when it was made.
    cmdOK->setEnabled(Data::Session.PrivUpdate);
    UpdateList();
}

// Leaves the date unset; UpdateList adds it, since that needs a lookup by event and not a control.
StaffFinder::Filter frmFindStaff::CurrentFilter() const {
    StaffFinder::Filter f;
    f.dayOfCamp = DayOfCamp;
    f.periodID = PeriodID;
    f.actID = ActID;
    f.deptID = DeptID;
    f.minLevel = StaffFinder::LeadingNumber(txtMinSkillLevel->text());
    f.interest = chInterest->isChecked();
    f.inDept = chInDept->isChecked();
    f.available = chAvailable->isChecked();
    return f;
}

void frmFindStaff::UpdateList() {
    // Filter signals can arrive before an event has been loaded, and there is nothing to search
    // for then.
    if (EventID == 0) return;
    if (Data::Session.ShowDebugInfo)
        Debug::Print(QStringLiteral("Finding staff for EventID=") + QString::number(EventID));
    Globals::WaitCursor();
    StaffFinder::Filter f = CurrentFilter();
    // Only the first ten characters, the yyyy-mm-dd part, are parsed; a text that is not such a
    // date gives an invalid QDate.
    f.date = QDate::fromString(Events::GetEventSQLDate(EventID).left(10), Qt::ISODate);
    // Emptied before the search, so a failed one leaves no rows that belong to other filters.
    lstStaff->DeleteAllRows();
    lstStaff->SetHeadings({QString(), QString(), QStringLiteral("Name"), QStringLiteral("Type"),
                           QStringLiteral("Current Schedule"), QStringLiteral("Skill"), QStringLiteral("Alt. Act.")});
    const std::optional<std::vector<People::StaffLookup::Candidate>> candidates =
        People::StaffLookup::FindCandidates(f);
    // No value means the search failed, unlike an empty vector, which means nobody fits. The wait
    // cursor must be taken back on this way out too.
    if (!candidates) {
        Globals::ReadyCursor();
        return;
    }
    for (const People::StaffLookup::Candidate& c : *candidates) {
        // Event 0 marks a free person, whose schedule cell is a single blank; otherwise it names
        // the activity with its type, then the place.
        const QString schedule =
            c.eventID == 0 ? QStringLiteral(" ")
                           : Util5::ActivityWithType(c.actName, c.eventTypeName) + QLatin1Char(' ') + c.actLocName;
        // Seven cells for seven columns, the two hidden IDs first. The skill cell joins level and
        // interest with a slash.
        lstStaff->AddRow(
            {QString::number(c.staffID), QString::number(c.eventID), c.firstName + QLatin1Char(' ') + c.lastName,
             People::GetPersonTypeName(c.staffType) + QLatin1Char(' ') + c.unitName, schedule,
             QString::number(c.level) + QLatin1Char('/') + People::SkillInterest(c.interest, 0), c.altSkillActAbbrev});
    }
    Globals::ReadyCursor();
}

void frmFindStaff::lstStaff_Change() {
    const QList<QTreeWidgetItem*> chosen = lstStaff->selectedItems();
    if (chosen.isEmpty()) return;
    // With several rows chosen only one event is described, that of the first item Qt returns,
    // which need not be the topmost row.
    const qint64 eventID = chosen.first()->text(kEventColumn).toLongLong();
    // A free person has no event to describe, so the text of an earlier choice is removed.
    if (eventID == 0) {
        txtInfo->clear();
        return;
    }
    const qint64 campers = Events::GetEventCamperCount(eventID);
    txtInfo->setPlainText(Util5::E8(Events::GetEventDesc(eventID, 3, false, true) + QLatin1Char('\n') +
                                    QString::number(campers) + Util5::Plural(QStringLiteral(" Camper"), campers)));
}

// ---- Filters ----

void frmFindStaff::txtMinSkillLevel_TextChange() {
    UpdateList();
}

void frmFindStaff::updnMinSkillLevel_Down() {
    // Stops at 0: from 1 the result is 0, and from 0 it is max(-1, 0) = 0. The text is then
    // unchanged, so no signal and no new search follow.
    const qint64 level = std::max<qint64>(StaffFinder::LeadingNumber(txtMinSkillLevel->text()) - 1, 0);
    txtMinSkillLevel->setText(QString::number(level));
}

void frmFindStaff::updnMinSkillLevel_Up() {
    const qint64 most = StaffFinder::LeadingNumber(Data::GetDatabaseParam(QStringLiteral("MaxSkillLevel"), QString()));
    // The MaxSkillLevel parameter caps the arrow only, not typing; with a maximum of 5, a step up
    // from 5 gives min(6, 5) = 5.
    const qint64 level = std::min<qint64>(StaffFinder::LeadingNumber(txtMinSkillLevel->text()) + 1, most);
    txtMinSkillLevel->setText(QString::number(level));
}

void frmFindStaff::cmdFind_Action() {
    // Repeats the search with unchanged filters, which picks up schedule changes made since the
    // last one.
    UpdateList();
}

void frmFindStaff::cmdCancel_Action() {
    close();
}

// ---- Scheduling ----

void frmFindStaff::cmdOK_Action() {
    // The window may outlive the login that enabled the button; the department rule is the event editor's.
    if (!Data::Session.PrivUpdate) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("You are not allowed to change events"),
                          QStringLiteral("Changing events needs the Update privilege."), Util5::ButtonSet::OK);
        cmdOK->setEnabled(false);
        return;
    }
    // A user of department 3 is refused an event of department 5, while a user with department 0
    // passes for any event.
    if (EventID != 0 && Data::Session.CurUserDeptID != 0 && DeptID != Data::Session.CurUserDeptID) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("You are not allowed to change this event"),
                          QStringLiteral("The event belongs to another department."), Util5::ButtonSet::OK);
        return;
    }
    const qint64 level = PopupTags::SelectedID(cbxStaffLevel);
    QSet<qint64> done;
    // Persons already on the event are left as they are, as the editor's staff list does.
    if (EventID != 0) {
        const std::optional<QSet<qint64>> holders = People::StaffLookup::TicketHolders(EventID);
        // Without the list of present holders nobody can be skipped reliably, so nothing is
        // scheduled and the window stays open.
        if (!holders) return;
        done = *holders;
    }
    for (int row = 0; row < lstStaff->RowCount() && EventID != 0; ++row) {
        if (!lstStaff->topLevelItem(row)->isSelected()) continue;
        const qint64 person = lstStaff->Cell(row, kStaffColumn).toLongLong();
        if (person == 0 || done.contains(person)) continue;
        // Entered before the attempt, so a person on two chosen rows is tried once, even when the
        // first try was refused.
        done.insert(person);
        // One not stored has been told by its door and the others still go; a lost connection ends
        // the run and the window stays, its selection kept for another try.
        if (Events::AddStaffTicket(EventID, person, level > 0 ? level : 1, false, false)) continue;
        if (Data::ConnectionLost()) {
            // Tickets stored earlier in this run remain, so the event's staff list is out of date
            // even though the run broke off.
            Data::Session.EventStaffListStale = true;
            return;
        }
        // An event another user deleted refuses every person alike: told once, for the first, and the run ends.
        const std::optional<bool> there = People::StaffLookup::EventThere(EventID);
        // Leaves the loop when the event is gone or could not be checked; when it is still there,
        // the refusal concerned this person alone and the next one is tried.
        if (!there || !*there) break;
    }
    // Reached after a full run, after the break above and with no event loaded; the list is marked
    // for rereading even if no ticket was added.
    Data::Session.EventStaffListStale = true;
    close();
}
