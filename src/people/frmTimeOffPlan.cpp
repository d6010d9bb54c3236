#include "people/frmTimeOffPlan.h"

#include "app/Data_Calendar.h"
#include "app/Data_Display.h"
#include "app/Data_Doors.h"
#include "app/Data_Records.h"
#include "app/Data_Save.h"
#include "app/Data_Session.h"
#include "app/DispUtil.h"
#include "app/Lists_gui.h"
#include "app/RecordCodes.h"
#include "calendar/frmCalendar.h"
#include "controls/Images.h"
#include "events/Events.h"
#include "log/Log.h"
#include "platform/BevelButton.h"
#include "platform/Controls.h"
#include "platform/Clock.h"
#include "platform/ListBox.h"
#include "platform/PopupTags.h"
#include "util/Util4.h"
#include "util/Util5.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {

// The plan question: Escape answers nothing, so the choice is the user's.
constexpr Util5::ButtonSet kSaveDontSave{"Save", "Don't Save"};

const QString kEntryQuery = QStringLiteral("SELECT * FROM timeoffentry WHERE `TimeOffEntryID`=?");

void EntryListStyle(ListBox* list) {
    list->setColumnCount(1);
    list->SetHeadings({});
    list->setSelectionMode(QAbstractItemView::SingleSelection);
}

void Calendar(BevelButton* b) {
    b->SetPicture(Images::calendardate());
}

void Centred(QWidget* w) {
    if (auto* f = qobject_cast<QLineEdit*>(w)) f->setAlignment(Qt::AlignCenter);
    if (auto* l = qobject_cast<QLabel*>(w)) l->setAlignment(Qt::AlignCenter);
}

// 1 Sunday to 7 Saturday.
qint64 Weekday(const QDateTime& date) {
    return date.date().dayOfWeek() % 7 + 1;
}

QString DayName(const QDateTime& date) {
    return Util4::GetDayName(Weekday(date), 2);
}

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

frmTimeOffPlan::frmTimeOffPlan(QWidget* parent)
    : Form(parent, {.name = "frmTimeOffPlan",
                    .title = "Time Off Plans",
                    .size = {578, 420},
                    .slot = 41,
                    .layoutVersion = 3,
                    .minimum = {578, 420},
                    .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                             Qt::WindowCloseButtonHint}),
      RecordEditorFrame(this,
                        {.code = RecordCode::TimeOffPlan,
                         .listQuery = "SELECT TimeOffPlanID,`Name` FROM timeoffplan ORDER BY `Name`",
                         .nameColumn = "Name",
                         .recordQuery = "SELECT * FROM timeoffplan WHERE `TimeOffPlanID`=?",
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
        {&W::txtName, Kind::Field, "txtName", "", {200, 29, 358, 22}, LTR, StartDisabled},
        {&W::Separator1, Kind::Custom<QFrame>, "Separator1", "", {200, 60, 358, 4}, LTR, Controls::SeparatorLine},
        {&W::Labels, 3, Kind::Label, "Plan Entries:", {200, 70, 160, 17}, LT},
        {&W::lstEntries, Kind::ListBox, "lstEntries", "", {200, 89, 180, 190}, LTRB, EntryListStyle},
        {&W::StaticText1, Kind::Label, "StaticText1", "Activity / Location:", {390, 70, 168, 17}, TR},
        {&W::cbxActLoc, Kind::Popup, "cbxActLoc", "", {390, 89, 168, 22}, TR},
        {&W::StaticText2, Kind::Label, "StaticText2", "Date:", {390, 118, 40, 17}, TR},
        {&W::txtEntryDate, Kind::Field, "txtEntryDate", "", {430, 116, 90, 22}, TR, Centred},
        {&W::cmdGetEntryDate, Kind::Bevel, "cmdGetEntryDate", "", {524, 110, 34, 34}, TR, Calendar},
        {&W::txtEntryDay, Kind::Label, "txtEntryDay", "", {430, 140, 90, 17}, TR, Centred},
        {&W::StaticText4, Kind::Label, "StaticText4", "Period:", {390, 164, 168, 17}, TR},
        {&W::cbxPeriodID, Kind::Popup, "cbxPeriodID", "", {390, 183, 168, 22}, TR},
        {&W::cmdUpdateEntry, Kind::Button, "cmdUpdateEntry", "Update", {390, 218, 80, 22}, TR, StartDisabled},
        {&W::cmdAddEntry, Kind::Button, "cmdAddEntry", "Add", {478, 218, 80, 22}, TR, StartDisabled},
        {&W::cmdRestoreEntry, Kind::Button, "cmdRestoreEntry", "Restore", {390, 248, 80, 22}, TR, StartDisabled},
        {&W::cmdDeleteEntry, Kind::Button, "cmdDeleteEntry", "Delete", {478, 248, 80, 22}, TR, StartDisabled},
        {&W::RectUpdate, UpdateBox, "RectUpdate", "", {20, 290, 160, 51}, LB},
        {&W::UpdateInfo, Kind::Label, "UpdateInfo", "", {26, 299, 148, 34}, LB, UpdateInfoStyle},
        {&W::RectUpdateEntry, UpdateBox, "RectUpdateEntry", "", {200, 290, 358, 51}, LRB},
        {&W::UpdateInfoEntry, Kind::Label, "UpdateInfoEntry", "", {206, 299, 346, 34}, LRB, UpdateInfoStyle},
        {&W::cmdAdd, Kind::Button, "cmdAdd", "Add", {20, 355, 72, 22}, LB},
        {&W::cmdDelete, Kind::Button, "cmdDelete", "Delete", {108, 355, 72, 22}, LB},
        {&W::cmdOK, Kind::Button, "cmdOK", "OK", {298, 380, 80, 22}, RB},
        {&W::cmdApply, Kind::Button, "cmdApply", "Apply", {388, 380, 80, 22}, RB},
        {&W::cmdCancel, Kind::Button, "cmdCancel", "Cancel", {478, 380, 80, 22}, RB},
    });
    SetDefaultButton(cmdOK);
    SetEscapeHandler(&W::cmdCancel_Action);
    AttachFrame({lstPlans, txtName, UpdateInfo, cmdOK, cmdApply, cmdCancel, cmdAdd, cmdDelete});
    // The plan list asks its own question, and Add needs both privileges: the frame's handlers make way.
    QObject::disconnect(lstPlans, SIGNAL(Change()), this, nullptr);
    QObject::disconnect(cmdAdd, SIGNAL(clicked(bool)), this, nullptr);
    connect(lstPlans, &ListBox::Change, this, [this] { lstPlans_Change(); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] {
        if (MayPlanOrSay()) cmdAdd_Action();
    });
    connect(lstEntries, &ListBox::Change, this, [this] { lstEntries_Change(); });
    connect(cmdGetEntryDate, &QPushButton::clicked, this, [this] { cmdGetEntryDate_Pressed(); });
    connect(cmdUpdateEntry, &QPushButton::clicked, this, [this] { cmdUpdateEntry_Action(); });
    connect(cmdAddEntry, &QPushButton::clicked, this, [this] { cmdAddEntry_Action(); });
    connect(cmdRestoreEntry, &QPushButton::clicked, this, [this] { cmdRestoreEntry_Action(); });
    connect(cmdDeleteEntry, &QPushButton::clicked, this, [this] { cmdDeleteEntry_Action(); });
    FocusCheck::Install(txtEntryDate, [this] { txtEntryDate_LostFocus(); });
    Event_Open();
}

// ---- Privileges ----

bool frmTimeOffPlan::MayPlan() {
    return Data::PrivUpdate && Data::PrivAdmin;
}

bool frmTimeOffPlan::MayPlanOrSay() {
    if (MayPlan()) return true;
    Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("You are not allowed to change time off plans"),
                      QStringLiteral("Changing them needs the Update and the Admin privilege."), Util5::ButtonSet::OK);
    return false;
}

// ---- Opening ----

void frmTimeOffPlan::OpenExtra() {
    for (QPushButton* b : {cmdOK, cmdApply, cmdAdd, cmdDelete}) b->setEnabled(MayPlan());
    cbxActLoc->clear();
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT actloc.ActLocID,actactloc.Name FROM actactloc INNER JOIN actloc ON "
                                       "actactloc.ActLocID=actloc.ActLocID INNER JOIN act ON actloc.ActID=act.ActID "
                                       "WHERE act.Off <> 0")))
        return;
    {
        const QSignalBlocker quiet(cbxActLoc);
        for (; !rs.AtEnd(); rs.MoveNext())
            PopupTags::AddRow(cbxActLoc, Data::MenuAmpersand(rs.StringValue(QStringLiteral("Name"))),
                              rs.IntegerValue(QStringLiteral("ActLocID")));
        cbxActLoc->setCurrentIndex(-1);
    }
    rs.Close();
    const QDateTime now = Clock::Now();
    SelectedDayOfCamp = Data::DateInCamp(now) ? Data::CampDay(0, 0, now) : 0;
    Lists::UpdateChoice(cbxPeriodID, RecordCode::Period, false, 0);
    cbxPeriodID->setCurrentIndex(-1);
}

// ---- The plan list and loading ----

void frmTimeOffPlan::lstPlans_Change() {
    if (Freeze) return;
    const int row = lstPlans->ListIndex();
    const qint64 chosen = row < 0 ? 0 : lstPlans->Cell(row, 0).toLongLong();
    if (Modified && MayPlan() &&
        Util5::MessageBox(Util5::Icon::Question, QStringLiteral("Do you want to save this record?"), QString(),
                          kSaveDontSave) == Util5::Button::First)
        SaveRecord();
    // A save that renamed the plan refilled the list: the chosen row is found again.
    const int now = lstPlans->ListIndex();
    if (chosen != 0 && (now < 0 || lstPlans->Cell(now, 0).toLongLong() != chosen)) {
        Freeze = true;
        for (int r = 0; r < lstPlans->RowCount(); ++r)
            if (lstPlans->Cell(r, 0).toLongLong() == chosen) lstPlans->SetListIndex(r);
        Freeze = false;
    }
    lstEntries->DeleteAllRows();
    UpdateForm();
}

void frmTimeOffPlan::EnableRecordFields(bool enabled) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtName, lstEntries, cbxActLoc, txtEntryDate, cmdGetEntryDate, cbxPeriodID})
        w->setEnabled(enabled);
    for (QPushButton* b : {cmdUpdateEntry, cmdAddEntry, cmdRestoreEntry, cmdDeleteEntry})
        b->setEnabled(enabled && MayPlan());
}

void frmTimeOffPlan::ClearRecordFields() {
    txtName->clear();
    TOE.clear();
    TOEUpdateDate.clear();
    LastEntry = -1;
    UpdateEntryList(-1);
}

void frmTimeOffPlan::LoadDone() {
    LoadEntries();
}

bool frmTimeOffPlan::LoadEntries() {
    Data::RowSet count;
    if (!Data::DBSelect(count,
                        QStringLiteral("SELECT Count(TimeOffEntryID) AS EntryCount FROM timeoffentry WHERE "
                                       "TimeOffPlanID=?"),
                        {PlanID}))
        return false;
    // Room for 100 new entries beyond the stored ones before the next save.
    const qsizetype size = count.IntegerValue(QStringLiteral("EntryCount")) + 101;
    count.Close();
    Data::RowSet rs;
    // Entries whose period is gone are not loaded; the entry's own UpdateBy and UpdateDate, not the period's.
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT timeoffentry.TimeOffEntryID, timeoffentry.ActLocID, "
                                       "timeoffentry.DayOfCamp, timeoffentry.PeriodID, timeoffentry.UpdateBy, "
                                       "timeoffentry.UpdateDate FROM timeoffentry INNER JOIN period ON "
                                       "timeoffentry.PeriodID=period.PeriodID WHERE timeoffentry.TimeOffPlanID=? "
                                       "ORDER BY timeoffentry.DayOfCamp, period.DisplayOrder"),
                        {PlanID}))
        return false;
    TOE = QList<Lists::TimeOffEntryRecord>(size);
    TOEUpdateDate = QList<QDateTime>(size);
    LastEntry = -1;
    for (; !rs.AtEnd() && LastEntry + 1 < size; rs.MoveNext()) {
        ++LastEntry;
        Lists::TimeOffEntryRecord& e = TOE[LastEntry];
        e.TimeOffEntryID = rs.IntegerValue(0);
        e.ActLocID = rs.IntegerValue(1);
        e.DayOfCamp = rs.IntegerValue(2);
        e.PeriodID = rs.IntegerValue(3);
        e.UpdateBy = rs.IntegerValue(4);
        TOEUpdateDate[LastEntry] = rs.DateTimeValue(QStringLiteral("UpdateDate"));
    }
    rs.Close();
    UpdateEntryList(-1);
    {
        const QSignalBlocker a(cbxActLoc), p(cbxPeriodID);
        cbxActLoc->setCurrentIndex(-1);
        cbxPeriodID->setCurrentIndex(-1);
    }
    txtEntryDate->clear();
    txtEntryDay->clear();
    SelectedDayOfCamp = 0;
    UpdateInfoEntry->clear();
    return true;
}

// ---- Saving and deleting the plan ----

bool frmTimeOffPlan::CheckRecord() {
    return MayPlanOrSay();
}

std::function<void()> frmTimeOffPlan::KeepRows() {
    return [this, entries = TOE, dates = TOEUpdateDate] {
        TOE = entries;
        TOEUpdateDate = dates;
    };
}

bool frmTimeOffPlan::SaveRows() {
    for (qint64 i = 0; i <= LastEntry; ++i) {
        if (!TOE[i].Modified) continue;
        if (TOE[i].Delete)
            DeleteEntry(i);
        else
            SaveEntry(i);
    }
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
    return QStringLiteral("Time Off Plan ") + stored.StringValue(QStringLiteral("Name"));
}

void frmTimeOffPlan::cmdDelete_Action() {
    if (!RecordLoaded()) return;
    if (!MayPlanOrSay()) return;
    const QString name = txtName->text();
    // A person naming a deleted plan would get no time off at the next reset.
    Data::RowSet used;
    if (!Data::DBSelect(used, QStringLiteral("SELECT COUNT(*) AS N FROM staff WHERE `TimeOffPlanID`=?"), {PlanID}))
        return;
    const qint64 persons = used.IntegerValue(QStringLiteral("N"));
    used.Close();
    if (persons > 0) {
        Util5::MessageBox(Util5::Icon::Stop,
                          QStringLiteral("Time Off Plan ") + name + QStringLiteral(" is used by ") +
                              QString::number(persons) + QStringLiteral(" people."),
                          QString(), Util5::ButtonSet::OK);
        return;
    }
    if (Util5::MessageBox(Util5::Icon::Question,
                          QStringLiteral("Really delete Time Off Plan ") + name + QStringLiteral(" ?"), QString(),
                          Util5::ButtonSet::DeleteCancel) != Util5::Button::First)
        return;
    RemoveRecord(name + QStringLiteral(" Deleted"), [this] {
        // Each entry is logged with its image first, so an undo brings the plan back whole.
        Data::RowSet rs;
        if (!Data::DBSelect(rs,
                            QStringLiteral("SELECT TimeOffEntryID, ActLocID, DayOfCamp, PeriodID FROM timeoffentry "
                                           "WHERE `TimeOffPlanID`=?"),
                            {PlanID}))
            return false;
        for (; !rs.AtEnd(); rs.MoveNext())
            Log::LogItem(
                Log::Phase::Delete, RecordCode::TimeOffEntry, Log::Action::Delete, rs.IntegerValue(0),
                DescribeEntry(rs.IntegerValue(1), rs.IntegerValue(2), rs.IntegerValue(3)) + QStringLiteral(" Deleted"));
        rs.Close();
        return Data::DBExecute(QStringLiteral("DELETE FROM timeoffentry WHERE `TimeOffPlanID`=?"), {PlanID});
    });
}

// ---- Entries ----

QString frmTimeOffPlan::DescribeEntry(qint64 actLocID, qint64 dayOfCamp, qint64 periodID) {
    return Events::GetActLocName(actLocID, true) + QLatin1Char(' ') +
           Util5::ShortDayDate(Data::CampDate(0, dayOfCamp)) + QLatin1Char(' ') + Events::GetPeriodName(periodID);
}

void frmTimeOffPlan::UpdateEntryList(qint64 index) {
    const int scroll = lstEntries->verticalScrollBar()->value();
    lstEntries->DeleteAllRows();
    for (qint64 i = 0; i <= LastEntry; ++i) {
        const Lists::TimeOffEntryRecord& e = TOE[i];
        QString text = e.ActLocID != 0 ? DescribeEntry(e.ActLocID, e.DayOfCamp, e.PeriodID) : QStringLiteral("[New]");
        if (e.Modified) text += e.Delete ? QStringLiteral(" (Delete)") : QStringLiteral(" (Update)");
        lstEntries->AddRow({text});
    }
    if (index >= 0 && index <= LastEntry) lstEntries->SetListIndex(int(index));
    lstEntries->verticalScrollBar()->setValue(scroll);
}

void frmTimeOffPlan::lstEntries_Change() {
    const int row = lstEntries->ListIndex();
    if (row < 0 || row > LastEntry) {
        TOEIndex = -1;
        EntryID = 0;
        return;
    }
    TOEIndex = row;
    EntryID = TOE[row].TimeOffEntryID;
    UpdateEntryForm();
}

void frmTimeOffPlan::UpdateEntryForm() {
    if (TOEIndex < 0 || TOEIndex > LastEntry) return;
    const Lists::TimeOffEntryRecord& e = TOE[TOEIndex];
    PopupTags::SelectTag(cbxActLoc, e.ActLocID);
    const QDateTime date = Data::CampDate(0, e.DayOfCamp);
    txtEntryDate->setText(Util5::ShortDate(date));
    txtEntryDay->setText(DayName(date));
    SelectedDayOfCamp = e.DayOfCamp;
    PopupTags::SelectTag(cbxPeriodID, e.PeriodID);
    UpdateInfoEntry->setText(DispUtil::FormatWhoWhen(e.UpdateBy, TOEUpdateDate[TOEIndex]));
}

void frmTimeOffPlan::txtEntryDate_LostFocus() {
    const QString text = txtEntryDate->text();
    if (!Util5::ValidateDate(text, QString(), true)) {
        txtEntryDay->setText(QStringLiteral("Invalid"));
        return;
    }
    const QDateTime date = Util5::GetDate(text);
    SelectedDayOfCamp = Data::CampDay(0, 0, date);
    txtEntryDay->setText(Data::DateInCamp(date) ? DayName(date) : QStringLiteral("Not in camp"));
}

void frmTimeOffPlan::cmdGetEntryDate_Pressed() {
    const QDateTime initial = Util5::GetDate(txtEntryDate->text());
    frmCalendar picker;
    const QDateTime chosen = picker.GetDate(initial, true, this);
    txtEntryDate->setText(Util5::ShortDate(chosen));
    txtEntryDay->setText(DayName(chosen));
    SelectedDayOfCamp = Data::CampDay(0, 0, chosen);
}

void frmTimeOffPlan::EntryMessage(const QString& message) {
    Util5::MessageBox(Util5::Icon::Stop, message, QString(), Util5::ButtonSet::OK);
}

void frmTimeOffPlan::cmdAddEntry_Action() {
    if (!MayPlanOrSay()) return;
    if (LastEntry >= TOE.size() - 1) {
        Util5::MessageBox(Util5::Icon::Caution, QStringLiteral("Cannot add any more entires at this time."),
                          QStringLiteral("Click OK to save these, then you will be able to create more."),
                          Util5::ButtonSet::OK);
        return;
    }
    ++LastEntry;
    TOE[LastEntry] = {0, ChosenID(cbxActLoc), SelectedDayOfCamp, ChosenID(cbxPeriodID), Data::CurUser, true, false};
    TOEUpdateDate[LastEntry] = Clock::Now();
    UpdateEntryList(LastEntry);
    Modified = true;
}

void frmTimeOffPlan::cmdUpdateEntry_Action() {
    if (!MayPlanOrSay()) return;
    TOEIndex = lstEntries->ListIndex();
    if (TOEIndex < 0 || TOEIndex > LastEntry) {
        EntryMessage(QStringLiteral("Select an entry"));
        return;
    }
    if (PopupTags::SelectedID(cbxActLoc) < 0 || PopupTags::SelectedID(cbxPeriodID) < 0) {
        EntryMessage(QStringLiteral("Select an Activity/Location, Date, and Period"));
        return;
    }
    Lists::TimeOffEntryRecord& e = TOE[TOEIndex];
    e.ActLocID = ChosenID(cbxActLoc);
    e.PeriodID = ChosenID(cbxPeriodID);
    e.DayOfCamp = SelectedDayOfCamp;
    e.UpdateBy = Data::CurUser;
    e.Modified = true;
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
    TOE[row].Modified = true;
    TOE[row].Delete = true;
    UpdateEntryList(TOEIndex);
    Modified = true;
}

void frmTimeOffPlan::cmdRestoreEntry_Action() {
    if (!MayPlanOrSay()) return;
    TOEIndex = lstEntries->ListIndex();
    if (TOEIndex < 0 || TOEIndex > LastEntry) {
        TOEIndex = -1;
        EntryMessage(QStringLiteral("Select an entry"));
        UpdateEntryList(TOEIndex);
        return;
    }
    Lists::TimeOffEntryRecord& e = TOE[TOEIndex];
    if (EntryID == 0) {
        // Never stored: restoring it discards it.
        e.Delete = true;
    } else {
        Data::RowSet rs;
        if (Data::DBSelect(rs, kEntryQuery, {EntryID}) && !rs.AtEnd()) {
            e.ActLocID = rs.IntegerValue(QStringLiteral("ActLocID"));
            e.DayOfCamp = rs.IntegerValue(QStringLiteral("DayOfCamp"));
            e.PeriodID = rs.IntegerValue(QStringLiteral("PeriodID"));
            e.UpdateBy = rs.IntegerValue(QStringLiteral("UpdateBy"));
            e.Modified = false;
            e.Delete = false;
            TOEUpdateDate[TOEIndex] = rs.DateTimeValue(QStringLiteral("UpdateDate"));
        }
    }
    UpdateEntryList(TOEIndex);
}

void frmTimeOffPlan::SaveEntry(qint64 index) {
    Lists::TimeOffEntryRecord& e = TOE[index];
    // Without an activity-location or a period the entry names no slot; the reset could make nothing of it.
    if (e.ActLocID == 0 || e.PeriodID == 0) return;
    qint64 key = e.TimeOffEntryID;
    if (key == 0) {
        key = Data::AllocItem(RecordCode::TimeOffEntry);
        if (key <= 0) return;
        // The row exists from here on: a later save writes this one rather than allocating another.
        e.TimeOffEntryID = key;
    }
    Data::RowSet rs;
    if (!Data::DBSelect(rs, kEntryQuery, {key})) return;
    // Removed by another user meanwhile: nothing to write back.
    if (rs.AtEnd()) return;
    Data::ChangeText change(QStringLiteral("Time Off Plan Entry ") +
                            DescribeEntry(e.ActLocID, e.DayOfCamp, e.PeriodID));
    change.AddIf(rs.IntegerValue(QStringLiteral("ActLocID")) != e.ActLocID, QStringLiteral("Activity/Location"),
                 Events::GetActLocName(e.ActLocID, false));
    change.AddIf(rs.IntegerValue(QStringLiteral("DayOfCamp")) != e.DayOfCamp, QStringLiteral("Date"),
                 Util5::ShortDayDate(Data::CampDate(0, e.DayOfCamp)));
    change.AddIf(rs.IntegerValue(QStringLiteral("PeriodID")) != e.PeriodID, QStringLiteral("Period"),
                 Events::GetPeriodName(e.PeriodID));
    rs.Close();
    const QString text = change.Finish();
    Log::LogItem(Log::Phase::Before, RecordCode::TimeOffEntry, Log::Action::Update, key, text);
    // The stored who and when are those of the change made in the window, not of the save.
    if (!Data::DBExecute(QStringLiteral("UPDATE timeoffentry SET TimeOffPlanID=?, ActLocID=?, Week=?, DayOfCamp=?, "
                                        "PeriodID=?, UpdateBy=?, UpdateDate=? WHERE TimeOffEntryID=?"),
                         {PlanID, e.ActLocID, Data::CampWeek(e.DayOfCamp), e.DayOfCamp, e.PeriodID, e.UpdateBy,
                          TOEUpdateDate[index], key}))
        return;
    UpdateInfo->setText(DispUtil::FormatWhoWhen(Data::CurUser, Clock::Now()));
    Log::LogItem(Log::Phase::After, RecordCode::TimeOffEntry, Log::Action::Update, key, text);
    e.Modified = false;
    e.Delete = false;
}

void frmTimeOffPlan::DeleteEntry(qint64 index) {
    Lists::TimeOffEntryRecord& e = TOE[index];
    // Never stored: there is no row to log or remove.
    if (e.TimeOffEntryID == 0) {
        e.Modified = false;
        return;
    }
    Data::RowSet rs;
    if (!Data::DBSelect(rs, kEntryQuery, {e.TimeOffEntryID})) return;
    const bool present = !rs.AtEnd();
    rs.Close();
    if (present) {
        Log::LogItem(Log::Phase::Delete, RecordCode::TimeOffEntry, Log::Action::Delete, e.TimeOffEntryID,
                     DescribeEntry(e.ActLocID, e.DayOfCamp, e.PeriodID) + QStringLiteral(" Deleted"));
        if (!Data::DBExecute(QStringLiteral("DELETE FROM timeoffentry WHERE `TimeOffEntryID`=?"), {e.TimeOffEntryID}))
            return;
    }
    e.Modified = false;
}
