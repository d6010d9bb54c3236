/*
 * Edits time off plans, each a name with a list of entries that pair an activity and location with
 * a camp day and a period. Choosing a plan loads its entries into TOE and TOEUpdateDate, two lists
 * that share one index and are valid from 0 to LastEntry. The entry buttons change these lists
 * only, setting marks on the entry and on the plan. OK and Apply store the marked entries through
 * SaveRows, after which the entries are loaded again. The shared record frame drives the plan's
 * own list, name, save and removal and calls the overrides here.
 */
#include "people/frmTimeOffPlan.h"

#include "data/Data_Calendar.h"
#include "data/Data_Display.h"
#include "data/Data_Save.h"
#include "data/Data_Session.h"
#include "data/DispUtil.h"
#include "data/Lists_gui.h"
#include "data/RecordCodes.h"
#include "controls/Images.h"
#include "events/Events.h"
#include "events/Events_Sets.h"
#include "platform/BevelButton.h"
#include "platform/Controls.h"
#include "platform/Clock.h"
#include "platform/ListBox.h"
#include "platform/PopupTags.h"
#include "util/Util4.h"
#include "util/Util5.h"
#include "util/WindowDoors.h"
#include "platform/FocusCheck.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {

// The plan question: Escape answers nothing, so the choice is the user's.
constexpr Util5::ButtonSet kSaveDontSave{"Save", "Don't Save"};

// One column without headings: each entry is a single line of text built by UpdateEntryList.
// Single selection matters because the entry handlers work on one row.
void EntryListStyle(ListBox* list) {
    list->setColumnCount(1);
    list->SetHeadings({});
    list->setSelectionMode(QAbstractItemView::SingleSelection);
}

void Calendar(BevelButton* b) {
    b->SetPicture(Images::calendardate());
}

// Serves both the date field and the day label, which have no common base class offering
// setAlignment; a widget of another kind is left unchanged.
void Centred(QWidget* w) {
    if (auto* f = qobject_cast<QLineEdit*>(w)) f->setAlignment(Qt::AlignCenter);
    if (auto* l = qobject_cast<QLabel*>(w)) l->setAlignment(Qt::AlignCenter);
}

// 1 Sunday to 7 Saturday.
qint64 Weekday(const QDateTime& date) {
    // Qt counts Monday as 1 and Sunday as 7. Sunday gives 7 % 7 + 1 = 1, Monday 1 % 7 + 1 = 2 and
    // Saturday 6 % 7 + 1 = 7.
    return date.date().dayOfWeek() % 7 + 1;
}

QString DayName(const QDateTime& date) {
    return Util4::GetDayName(Weekday(date), 2);
}

// Turns the negative answer for "nothing chosen" into 0, the value that entries use for an empty
// activity or period.
qint64 ChosenID(const QComboBox* menu) {
    const qint64 id = PopupTags::SelectedID(menu);
    return id < 0 ? 0 : id;
}

}  // namespace

frmTimeOffPlan* frmTimeOffPlan::ShowWindow() {
    frmTimeOffPlan* w = Instance();
    w->Present();
    return w;
}

// The probe is filled with the window's own members, so it must not be used after the window is
// gone.
frmTimeOffPlan::Probe frmTimeOffPlan::TestProbe() {
    return Probe{PlanID, TOE, LastEntry, TOEUpdateDate, EntryID, TOEIndex, SelectedDayOfCamp};
}

frmTimeOffPlan::frmTimeOffPlan(QWidget* parent)
    : Form(parent, {.name = "frmTimeOffPlan",
                    .title = "Time Off Plans",
                    // Wide enough that an activity and location of a long name reads whole.
                    .size = {638, 420},
                    .slot = 41,
                    .layoutVersion = 3,
                    .minimum = {638, 420},
                    .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                             Qt::WindowCloseButtonHint}),
      RecordEditorFrame(this,
                        {.code = RecordCode::TimeOffPlan,
                         .listQuery = People::TimeOffPlanStore::ListQuery(),
                         .nameColumn = "Name",
                         .recordQuery = People::TimeOffPlanStore::RecordQuery(),
                         .inUseQuery = {},
                         .inUseMessage = {},
                         .kindWord = "Time Off Plan",
                         .nameIgnoresCase = true},
                        PlanID) {
    setMaximumSize(32000, 32000);
    using namespace Anchor;
    using W = frmTimeOffPlan;
    BuildControls({
        {&W::lblSelect, Kind::Label, "lblSelect", "Select Plan:", {20, 10, 160, 17}, LT},
        {&W::lstPlans, Kind::ListBox, "lstPlans", "", {20, 29, 160, 250}, LTB, ListStyle},
        {&W::Labels, 2, Kind::Label, "Plan Name:", {200, 10, 160, 17}, LT},
        {&W::txtName, Kind::Field, "txtName", "", {200, 29, 418, 22}, LTR, StartDisabled},
        {&W::Separator1, Kind::Custom<QFrame>, "Separator1", "", {200, 60, 418, 4}, LTR, Controls::SeparatorLine},
        {&W::Labels, 3, Kind::Label, "Plan Entries:", {200, 70, 160, 17}, LT},
        {&W::lstEntries, Kind::ListBox, "lstEntries", "", {200, 89, 180, 190}, LTRB, EntryListStyle},
        {&W::StaticText1, Kind::Label, "StaticText1", "Activity / Location:", {390, 70, 228, 17}, TR},
        {&W::cbxActLoc, Kind::Popup, "cbxActLoc", "", {390, 89, 228, 22}, TR},
        {&W::StaticText2, Kind::Label, "StaticText2", "Date:", {390, 118, 40, 17}, TR},
        {&W::txtEntryDate, Kind::Field, "txtEntryDate", "", {430, 116, 150, 22}, TR, Centred},
        {&W::cmdGetEntryDate, Kind::Bevel, "cmdGetEntryDate", "", {584, 110, 34, 34}, TR, Calendar},
        {&W::txtEntryDay, Kind::Label, "txtEntryDay", "", {430, 140, 150, 17}, TR, Centred},
        {&W::StaticText4, Kind::Label, "StaticText4", "Period:", {390, 164, 228, 17}, TR},
        {&W::cbxPeriodID, Kind::Popup, "cbxPeriodID", "", {390, 183, 228, 22}, TR},
        {&W::cmdUpdateEntry, Kind::Button, "cmdUpdateEntry", "Update", {390, 218, 110, 22}, TR, StartDisabled},
        {&W::cmdAddEntry, Kind::Button, "cmdAddEntry", "Add", {508, 218, 110, 22}, TR, StartDisabled},
        {&W::cmdRestoreEntry, Kind::Button, "cmdRestoreEntry", "Restore", {390, 248, 110, 22}, TR, StartDisabled},
        {&W::cmdDeleteEntry, Kind::Button, "cmdDeleteEntry", "Delete", {508, 248, 110, 22}, TR, StartDisabled},
        {&W::RectUpdate, UpdateBox, "RectUpdate", "", {20, 290, 160, 51}, LB},
        {&W::UpdateInfo, Kind::Label, "UpdateInfo", "", {26, 299, 148, 34}, LB, UpdateInfoStyle},
        {&W::RectUpdateEntry, UpdateBox, "RectUpdateEntry", "", {200, 290, 418, 51}, LRB},
        {&W::UpdateInfoEntry, Kind::Label, "UpdateInfoEntry", "", {206, 299, 406, 34}, LRB, UpdateInfoStyle},
        {&W::cmdAdd, Kind::Button, "cmdAdd", "Add", {20, 355, 72, 22}, LB},
        {&W::cmdDelete, Kind::Button, "cmdDelete", "Delete", {108, 355, 72, 22}, LB},
        {&W::cmdOK, Kind::Button, "cmdOK", "OK", {358, 380, 80, 22}, RB},
        {&W::cmdApply, Kind::Button, "cmdApply", "Apply", {448, 380, 80, 22}, RB},
        {&W::cmdCancel, Kind::Button, "cmdCancel", "Cancel", {538, 380, 80, 22}, RB},
    });
    // Return triggers OK and Escape runs the Cancel handler, so neither needs a key handler of its
    // own.
    SetDefaultButton(cmdOK);
    SetEscapeHandler(&W::cmdCancel_Action);
    // The frame takes over the plan-level controls here. This has to follow BuildControls, which
    // creates them, and precede the disconnects below, which remove connections made by the frame.
    AttachFrame({lstPlans, txtName, UpdateInfo, cmdOK, cmdApply, cmdCancel, cmdAdd, cmdDelete});
    // The plan list asks its own question, and Add needs both privileges: the frame's handlers make way.
    QObject::disconnect(lstPlans, SIGNAL(Change()), this, nullptr);
    // A null slot removes every connection of this signal to the window. The window's own
    // connections must therefore be made afterwards, or they would be removed as well.
    QObject::disconnect(cmdAdd, SIGNAL(clicked(bool)), this, nullptr);
    connect(lstPlans, &ListBox::Change, this, [this] { lstPlans_Change(); });
    // The privilege test stands in front of cmdAdd_Action, so a refused click shows the message
    // and starts no new plan.
    connect(cmdAdd, &QPushButton::clicked, this, [this] {
        if (MayPlanOrSay()) cmdAdd_Action();
    });
    connect(lstEntries, &ListBox::Change, this, [this] { lstEntries_Change(); });
    connect(cmdGetEntryDate, &QPushButton::clicked, this, [this] { cmdGetEntryDate_Pressed(); });
    connect(cmdUpdateEntry, &QPushButton::clicked, this, [this] { cmdUpdateEntry_Action(); });
    connect(cmdAddEntry, &QPushButton::clicked, this, [this] { cmdAddEntry_Action(); });
    connect(cmdRestoreEntry, &QPushButton::clicked, this, [this] { cmdRestoreEntry_Action(); });
    connect(cmdDeleteEntry, &QPushButton::clicked, this, [this] { cmdDeleteEntry_Action(); });
    // A text that is no date ("Invalid" beside it) stops the entry's Add or Update from taking the day before.
    FocusCheck::Install(
        txtEntryDate, [this] { txtEntryDate_LostFocus(); },
        [this] { return !Util5::ValidateDate(txtEntryDate->text(), QString(), true); });
    // Opening comes last, because it fills and enables controls that must already exist and be
    // connected.
    Event_Open();
}

// ---- Privileges ----

bool frmTimeOffPlan::MayPlan() {
    // Both privileges are read from the session at each call, so a changed login counts from the
    // next click on.
    return Data::Session.PrivUpdate && Data::Session.PrivAdmin;
}

// For handlers that a user starts: it tells the reason when it refuses, so callers just return on
// false without a message of their own.
bool frmTimeOffPlan::MayPlanOrSay() {
    if (MayPlan()) return true;
    Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("You are not allowed to change time off plans"),
                      QStringLiteral("Changing them needs the Update and the Admin privilege."), Util5::ButtonSet::OK);
    return false;
}

// ---- Opening ----

void frmTimeOffPlan::OpenExtra() {
    // Without the privileges the window still opens for reading, with the buttons that change
    // plans disabled.
    for (QPushButton* b : {cmdOK, cmdApply, cmdAdd, cmdDelete}) b->setEnabled(MayPlan());
    cbxActLoc->clear();
    const std::optional<std::vector<People::TimeOffPlanStore::ActLocChoice>> choices =
        People::TimeOffPlanStore::OffActivityLocations();
    // Without the activity and location choices no entry could be shown or edited properly, so
    // opening is broken off instead of going on with an empty menu.
    if (!choices) {
        StopOpening();
        return;
    }
    {
        // Filling a popup changes its current row; signals are held back so that this does not
        // look like a user's choice. The index is then set to -1, as Qt selects the first row
        // added to an empty combo box.
        const QSignalBlocker quiet(cbxActLoc);
        for (const People::TimeOffPlanStore::ActLocChoice& c : *choices)
            PopupTags::AddRow(cbxActLoc, Data::MenuAmpersand(c.name), c.actLocID);
        cbxActLoc->setCurrentIndex(-1);
    }
    const QDateTime now = Clock::Now();
    // Starts at today's camp day when today lies in camp, otherwise at 0. Loading a plan sets it
    // back to 0.
    SelectedDayOfCamp = Data::DateInCamp(now) ? Data::CampDay(0, 0, now) : 0;
    Lists::UpdateChoice(cbxPeriodID, RecordCode::Period, false, 0);
    cbxPeriodID->setCurrentIndex(-1);
}

// ---- The plan list and loading ----

void frmTimeOffPlan::lstPlans_Change() {
    // Freeze is set while code moves the selection, so the change it causes does not ask the save
    // question or load a plan a second time.
    if (Freeze) return;
    const int row = lstPlans->ListIndex();
    // Column 0 holds the plan's key. It is read before the save, because a save can refill the
    // list and shift the rows.
    const qint64 chosen = row < 0 ? 0 : lstPlans->Cell(row, 0).toLongLong();
    // The order of the conditions carries the logic: the question appears only for a changed plan
    // that the user may store, and SaveRecord runs only after Save. With Don't Save the edits are
    // dropped when UpdateForm loads the chosen plan.
    if (Modified && MayPlan() &&
        Util5::MessageBox(Util5::Icon::Question, QStringLiteral("Do you want to save this record?"), QString(),
                          kSaveDontSave) == Util5::Button::First &&
        !SaveRecord()) {
        // Not stored: the plan and its edits stay on show.
        StayOnRecord();
        return;
    }
    // A save that renamed the plan refilled the list: the chosen row is found again.
    const int now = lstPlans->ListIndex();
    // Say the user picked key 7 in row 3 and the renamed plan moved it to row 2: the key in the
    // current row no longer matches, so the loop searches for 7 and selects row 2. If the key is
    // still in the current row, nothing moves.
    if (chosen != 0 && (now < 0 || lstPlans->Cell(now, 0).toLongLong() != chosen)) {
        Freeze = true;
        for (int r = 0; r < lstPlans->RowCount(); ++r)
            if (lstPlans->Cell(r, 0).toLongLong() == chosen) lstPlans->SetListIndex(r);
        Freeze = false;
    }
    lstEntries->DeleteAllRows();
    UpdateForm();
}

void frmTimeOffPlan::ListRefilling() {
    // The entry's who-and-when text belongs to a selection that the refill may end, so it is
    // cleared with it.
    UpdateInfoEntry->clear();
}

void frmTimeOffPlan::cmdApply_Action() {
    // Refused or failed: the typed plan stays on the form, still changed, for the next try.
    if (!SaveRecord() || Modified) return;
    // Stored (or nothing to store): the plan is shown as it now is, its row chosen again when a rename refilled the
    // list.
    if (SelectKey(PlanID)) UpdateForm();
}

void frmTimeOffPlan::EnableRecordFields(bool enabled) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtName, lstEntries, cbxActLoc, txtEntryDate, cmdGetEntryDate, cbxPeriodID})
        w->setEnabled(enabled);
    // The entry buttons need a loaded plan and the privileges as well, whereas the fields above
    // follow the loaded plan alone.
    for (QPushButton* b : {cmdUpdateEntry, cmdAddEntry, cmdRestoreEntry, cmdDeleteEntry})
        b->setEnabled(enabled && MayPlan());
}

void frmTimeOffPlan::ClearRecordFields() {
    txtName->clear();
    TOE.clear();
    TOEUpdateDate.clear();
    // LastEntry must be -1 before the redraw. UpdateEntryList walks up to LastEntry and would
    // otherwise index into the emptied TOE.
    LastEntry = -1;
    UpdateEntryList(-1);
}

bool frmTimeOffPlan::LoadRows() {
    return LoadEntries();
}

// Replaces the entries in memory with the stored ones and resets the entry form. Both queries come
// before the first change to a member, so a failure returns false with the entries and their edits
// untouched. Edits not yet saved are lost on success.
bool frmTimeOffPlan::LoadEntries() {
    const std::optional<qint64> count = People::TimeOffPlanStore::EntryCount(PlanID);
    if (!count) return false;
    // Room for 100 new entries beyond the stored ones before the next save.
    const qsizetype size = *count + 101;
    const std::optional<std::vector<People::TimeOffPlanStore::StoredEntry>> stored =
        People::TimeOffPlanStore::LoadEntries(PlanID, size);
    if (!stored) return false;
    // Both lists get their full size at once, and LastEntry alone tells how much is used. With 5
    // stored entries the lists hold 106 slots and LastEntry ends at 4; an added entry then takes
    // slot 5.
    TOE = QList<People::TimeOffEntryRecord>(size);
    TOEUpdateDate = QList<QDateTime>(size);
    LastEntry = -1;
    for (const People::TimeOffPlanStore::StoredEntry& s : *stored) {
        ++LastEntry;
        TOE[LastEntry] = s.entry;
        TOEUpdateDate[LastEntry] = s.updateDate;
    }
    UpdateEntryList(-1);
    {
        // The popups are emptied without signals, since this is a reset and not a choice by the
        // user.
        const QSignalBlocker a(cbxActLoc), p(cbxPeriodID);
        cbxActLoc->setCurrentIndex(-1);
        cbxPeriodID->setCurrentIndex(-1);
    }
    txtEntryDate->clear();
    txtEntryDay->clear();
    // Matches the empty date field, so a day left over from the previous plan does not slip into a
    // new entry.
    SelectedDayOfCamp = 0;
    UpdateInfoEntry->clear();
    return true;
}

// ---- Saving and deleting the plan ----

bool frmTimeOffPlan::CheckRecord() {
    // The privileges are tested again at the save, since the session can change while the window
    // is open.
    return MayPlanOrSay();
}

// Returns a function that puts the entries back as they are now, marks and dates included. The
// lists are captured by value, so later changes to the members do not reach the copies. LastEntry
// needs no copy, as SaveRows leaves it alone.
std::function<void()> frmTimeOffPlan::KeepRows() {
    return [this, entries = TOE, dates = TOEUpdateDate] {
        TOE = entries;
        TOEUpdateDate = dates;
    };
}

// Stores the marked entries in list order and skips unmarked ones. Returning false means that the
// save as a whole has failed; an entry without a slot or one removed by another user does not
// count as failure.
bool frmTimeOffPlan::SaveRows() {
    QStringList removed;
    for (qint64 i = 0; i <= LastEntry; ++i) {
        if (!TOE[i].Modified) continue;
        // Delete is tested before storing, because an entry that was edited and then removed
        // carries both marks and must not be written back.
        if (TOE[i].Delete) {
            if (!DeleteEntry(i)) return false;
            continue;
        }
        const People::TimeOffEntryRecord& e = TOE[i];
        switch (People::TimeOffPlanStore::SaveEntry(PlanID, TOE[i], TOEUpdateDate[i])) {
            case People::TimeOffPlanStore::EntrySave::Stored:
                break;
            case People::TimeOffPlanStore::EntrySave::NoSlot:
                // An entry that names no slot is passed over: the save goes on without it, and the reload drops it.
                break;
            // The entry is described from the values in memory, as its stored row no longer
            // exists.
            case People::TimeOffPlanStore::EntrySave::Gone:
                // Another user removed it meanwhile: their removal stands, the rest of the plan is stored, and the
                // user hears which entry went once the plan is stored.
                removed << QStringLiteral("Time Off Plan Entry ") + DescribeEntry(e.ActLocID, e.DayOfCamp, e.PeriodID);
                break;
            case People::TimeOffPlanStore::EntrySave::Failed:
                // A door failed and has told why: the plan's unit stores all of its entries or none.
                return false;
        }
    }
    // Reached only when no entry failed, so a save that is broken off reports no removals.
    Events::TellDeleted(removed);
    return true;
}

void frmTimeOffPlan::SaveEnded(bool relisted) {
    Q_UNUSED(relisted);
    // Still modified: the plan was refused or not stored, and its entries keep their marks for the next try.
    if (Modified) return;
    // The stored entries replace the edited ones, with their keys and with room for 100 more.
    LoadEntries();
}

QString frmTimeOffPlan::ChangeName(const Data::RowSet& stored) const {
    // Takes the name from the stored row and not from txtName, which may hold a name not yet
    // saved.
    return QStringLiteral("Time Off Plan ") + stored.StringValue(QStringLiteral("Name"));
}

void frmTimeOffPlan::cmdDelete_Action() {
    // With no plan loaded there is nothing to delete, and the click is ignored without a message.
    if (!RecordLoaded()) return;
    if (!MayPlanOrSay()) return;
    const QString name = txtName->text();
    // A person naming a deleted plan would get no time off at the next reset.
    const auto usedText = [name](qint64 persons) {
        return QStringLiteral("Time Off Plan ") + name + QStringLiteral(" is used by ") + QString::number(persons) +
               QStringLiteral(" people.");
    };
    const std::optional<qint64> used = People::TimeOffPlanStore::PersonsOnPlan(PlanID);
    // An unknown count is not taken as zero: if the query fails, the removal stops here.
    if (!used) return;
    if (*used > 0) {
        Util5::MessageBox(Util5::Icon::Stop, usedText(*used), QString(), Util5::ButtonSet::OK);
        return;
    }
    if (Util5::MessageBox(Util5::Icon::Question,
                          QStringLiteral("Really delete Time Off Plan ") + name + QStringLiteral(" ?"), QString(),
                          Util5::ButtonSet::DeleteCancel) != Util5::Button::First)
        return;
    // The function passed here decides whether the removal goes ahead: false refuses it, either
    // because the count failed or because persons now use the plan. The entries are deleted last,
    // after the check has passed.
    RemoveRecord(name + QStringLiteral(" Deleted"), [this, usedText] {
        // Asked again inside the unit: another user may have put a person on the plan while the question was open.
        const std::optional<qint64> persons = People::TimeOffPlanStore::PersonsOnPlan(PlanID, true);
        if (!persons) return false;
        if (*persons > 0) {
            RefuseRemoval(usedText(*persons));
            return false;
        }
        // Each entry is logged with its image first, so an undo brings the plan back whole.
        return People::TimeOffPlanStore::DeleteEntries(PlanID);
    });
}

// ---- Entries ----

QString frmTimeOffPlan::DescribeEntry(qint64 actLocID, qint64 dayOfCamp, qint64 periodID) {
    return People::TimeOffPlanStore::DescribeEntry(actLocID, dayOfCamp, periodID);
}

// Rebuilds the list from TOE, one row for each entry up to LastEntry, so a row number is also an
// index into TOE. An index outside the entries, such as -1, leaves no row selected by this method.
void frmTimeOffPlan::UpdateEntryList(qint64 index) {
    const int scroll = lstEntries->verticalScrollBar()->value();
    lstEntries->DeleteAllRows();
    for (qint64 i = 0; i <= LastEntry; ++i) {
        const People::TimeOffEntryRecord& e = TOE[i];
        // An entry with no activity and location cannot be described yet and reads [New]. The mark
        // is added after either text, so a new entry shows as "[New] (Update)".
        QString text = e.ActLocID != 0 ? DescribeEntry(e.ActLocID, e.DayOfCamp, e.PeriodID) : QStringLiteral("[New]");
        if (e.Modified) text += e.Delete ? QStringLiteral(" (Delete)") : QStringLiteral(" (Update)");
        lstEntries->AddRow({text});
    }
    if (index >= 0 && index <= LastEntry) lstEntries->SetListIndex(int(index));
    // The scroll position is restored last, since clearing the list and selecting a row can both
    // move the view.
    lstEntries->verticalScrollBar()->setValue(scroll);
}

void frmTimeOffPlan::lstEntries_Change() {
    const int row = lstEntries->ListIndex();
    // No valid row leaves TOEIndex at -1 and EntryID at 0. The form keeps its values, so they can
    // still serve for a new entry.
    if (row < 0 || row > LastEntry) {
        TOEIndex = -1;
        EntryID = 0;
        return;
    }
    TOEIndex = row;
    // EntryID is the stored key, and 0 for an entry added since the last load;
    // cmdRestoreEntry_Action tells the two apart by it.
    EntryID = TOE[row].TimeOffEntryID;
    UpdateEntryForm();
}

void frmTimeOffPlan::UpdateEntryForm() {
    if (TOEIndex < 0 || TOEIndex > LastEntry) return;
    const People::TimeOffEntryRecord& e = TOE[TOEIndex];
    PopupTags::SelectTag(cbxActLoc, e.ActLocID);
    // Entries hold a camp day, not a date. The date shown is worked out from the day, and CampDay
    // turns a typed or picked date back into one.
    const QDateTime date = Data::CampDate(0, e.DayOfCamp);
    txtEntryDate->setText(Util5::ShortDate(date));
    txtEntryDay->setText(DayName(date));
    // The entry's own day becomes the selected day, so an Update that changes only the period
    // keeps the day.
    SelectedDayOfCamp = e.DayOfCamp;
    PopupTags::SelectTag(cbxPeriodID, e.PeriodID);
    UpdateInfoEntry->setText(DispUtil::FormatWhoWhen(e.UpdateBy, TOEUpdateDate[TOEIndex]));
}

// Checks the typed date when the field loses the focus and turns it into SelectedDayOfCamp.
// Invalid text leaves the previous day in place; the check installed in the constructor keeps Add
// and Update from using it.
void frmTimeOffPlan::txtEntryDate_LostFocus() {
    const QString text = txtEntryDate->text();
    if (!Util5::ValidateDate(text, QString(), true)) {
        txtEntryDay->setText(QStringLiteral("Invalid"));
        return;
    }
    const QDateTime date = Util5::GetDate(text);
    SelectedDayOfCamp = Data::CampDay(0, 0, date);
    // A date outside camp still sets SelectedDayOfCamp; the label tells the user about it.
    txtEntryDay->setText(Data::DateInCamp(date) ? DayName(date) : QStringLiteral("Not in camp"));
}

void frmTimeOffPlan::cmdGetEntryDate_Pressed() {
    const QDateTime initial = Util5::GetDate(txtEntryDate->text());
    const QDateTime chosen = WindowDoors::PickDate(initial, true, this);
    txtEntryDate->setText(Util5::ShortDate(chosen));
    txtEntryDay->setText(DayName(chosen));
    // Setting the text from code does not run the focus handler, so the day name and the camp day
    // are set here as well.
    SelectedDayOfCamp = Data::CampDay(0, 0, chosen);
}

void frmTimeOffPlan::EntryMessage(const QString& message) {
    Util5::MessageBox(Util5::Icon::Stop, message, QString(), Util5::ButtonSet::OK);
}

void frmTimeOffPlan::cmdAddEntry_Action() {
    if (!MayPlanOrSay()) return;
    // The last usable index is TOE.size() - 1. With 106 slots, an Add is refused once LastEntry is
    // 105; the next load makes room again.
    if (LastEntry >= TOE.size() - 1) {
        Util5::MessageBox(Util5::Icon::Caution, QStringLiteral("Cannot add any more entires at this time."),
                          QStringLiteral("Click OK to save these, then you will be able to create more."),
                          Util5::ButtonSet::OK);
        return;
    }
    ++LastEntry;
    // The values follow the record's order of fields: the key 0 for a row not yet stored, the
    // three choices, the user, then Modified true and Delete false. Nothing has to be chosen: an
    // empty menu gives 0, and the entry shows as [New] until an Update fills it in.
    TOE[LastEntry] = {0,    ChosenID(cbxActLoc), SelectedDayOfCamp, ChosenID(cbxPeriodID), Data::Session.CurUser, true,
                      false};
    TOEUpdateDate[LastEntry] = Clock::Now();
    UpdateEntryList(LastEntry);
    Modified = true;
}

void frmTimeOffPlan::cmdUpdateEntry_Action() {
    if (!MayPlanOrSay()) return;
    // The index is taken from the list at the click instead of relying on the one left by the last
    // selection change.
    TOEIndex = lstEntries->ListIndex();
    if (TOEIndex < 0 || TOEIndex > LastEntry) {
        EntryMessage(QStringLiteral("Select an entry"));
        return;
    }
    // SelectedID is tested directly, because ChosenID would turn a missing choice into 0 and hide
    // it.
    if (PopupTags::SelectedID(cbxActLoc) < 0 || PopupTags::SelectedID(cbxPeriodID) < 0) {
        EntryMessage(QStringLiteral("Select an Activity/Location, Date, and Period"));
        return;
    }
    People::TimeOffEntryRecord& e = TOE[TOEIndex];
    e.ActLocID = ChosenID(cbxActLoc);
    e.PeriodID = ChosenID(cbxPeriodID);
    e.DayOfCamp = SelectedDayOfCamp;
    e.UpdateBy = Data::Session.CurUser;
    e.Modified = true;
    // Changed in memory only, so that the form shows who edited the entry and when before the plan
    // is stored.
    TOEUpdateDate[TOEIndex] = Clock::Now();
    UpdateEntryList(TOEIndex);
    Modified = true;
}

void frmTimeOffPlan::cmdDeleteEntry_Action() {
    if (!MayPlanOrSay()) return;
    const int row = lstEntries->ListIndex();
    if (row < 0 || row > LastEntry) {
        EntryMessage(QStringLiteral("Select an entry."));
        return;
    }
    TOEIndex = row;
    // The entry stays in TOE with both marks. Modified is needed too, as SaveRows skips unmarked
    // entries and would pass over the removal.
    TOE[row].Modified = true;
    TOE[row].Delete = true;
    UpdateEntryList(TOEIndex);
    // The plan as a whole must count as changed, or leaving it would not bring up the save
    // question.
    Modified = true;
}

// Undoes the edits of one entry by reading its stored row again, which also takes back a removal
// that is not yet saved. The plan's Modified flag stays as it is, since other entries may still be
// changed.
void frmTimeOffPlan::cmdRestoreEntry_Action() {
    if (!MayPlanOrSay()) return;
    TOEIndex = lstEntries->ListIndex();
    if (TOEIndex < 0 || TOEIndex > LastEntry) {
        TOEIndex = -1;
        EntryMessage(QStringLiteral("Select an entry"));
        UpdateEntryList(TOEIndex);
        return;
    }
    People::TimeOffEntryRecord& e = TOE[TOEIndex];
    if (EntryID == 0) {
        // Never stored: restoring it discards it.
        e.Delete = true;
    } else {
        // If the stored row cannot be loaded, the entry keeps its edits and marks.
        if (const std::optional<People::TimeOffPlanStore::StoredEntry> stored =
                People::TimeOffPlanStore::LoadEntry(EntryID)) {
            e.ActLocID = stored->entry.ActLocID;
            e.DayOfCamp = stored->entry.DayOfCamp;
            e.PeriodID = stored->entry.PeriodID;
            e.UpdateBy = stored->entry.UpdateBy;
            // With both marks cleared, the save skips this entry and the list shows it without a
            // suffix.
            e.Modified = false;
            e.Delete = false;
            TOEUpdateDate[TOEIndex] = stored->updateDate;
        }
    }
    UpdateEntryList(TOEIndex);
}

// Called by SaveRows for an entry marked Delete; false ends the save.
bool frmTimeOffPlan::DeleteEntry(qint64 index) {
    return People::TimeOffPlanStore::DeleteEntry(TOE[index]);
}
