/*
 * Lets the user choose a range of camp days in a modal dialog and writes it into Data::Days, where
 * the caller finds it afterwards. ChooseDays sets the mode, fills the dialog through Event_Open
 * and shows it. The session list, the previous range, today's week and the remembered buttons all
 * go through ApplyRange, while OK reads the two date fields itself. In report mode only the two
 * report days are written; in active mode the weeks are set first and the days after them. A
 * right-click on a remembered button stores its entry at once and leaves the dialog open, so
 * Cancel does not take it back.
 */
#include "calendar/frmSetDays.h"

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "calendar/SessionStore.h"
#include "calendar/Calendar_gui.h"
#include "controls/Images.h"
#include "platform/BevelButton.h"
#include "platform/Clock.h"
#include "platform/ListBox.h"
#include "util/Util4.h"
#include "util/Util5.h"
#include "platform/FocusCheck.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace {

// Callers pass these numbers as plain integers through ChooseDays and the chooser in WindowDoors,
// so a change here has to be made at every caller too.
constexpr qint64 kModeActive = 1;
constexpr qint64 kModeReport = 2;

constexpr QRect RecentRect(int index) {
    // Rows are 31 apart and nine fit in a column: index 8 lies at 13 + 31 * 8 = 261, and index 9
    // starts the second column at 13 again. Index 17 is the last, also at 261.
    return index < 9 ? QRect(405, 13 + 31 * index, 180, 22) : QRect(597, 13 + 31 * (index - 9), 180, 22);
}

// 1 Sunday to 7 Saturday.
qint64 Weekday(const QDateTime& date) {
    return date.date().dayOfWeek() % 7 + 1;
}

QString MonthDay(const QDateTime& date) {
    return QString::number(date.date().month()) + QLatin1Char('/') + QString::number(date.date().day());
}

void Centred(QLabel* label) {
    label->setAlignment(Qt::AlignCenter);
}

void CentredField(QLineEdit* field) {
    field->setAlignment(Qt::AlignCenter);
}

}  // namespace

frmSetDays::frmSetDays(QWidget* parent)
    : Form(parent, {.name = "frmSetDays",
                    .title = "Active Days",
                    .size = {800, 307},
                    .slot = 18,
                    .layoutVersion = 5,
                    .fixedSize = true}) {
    using namespace Anchor;
    const auto calendarButton = [](BevelButton* b) { b->SetPicture(Images::calendardate()); };
    const auto sessions = [](ListBox* list) {
        // The first four columns have width 0 and carry numbers the user does not see; the name
        // takes all the width. lstSession_Change reads the numbers back by column position.
        list->setColumnCount(5);
        list->SetColumnWidths(QStringLiteral("0,0,0,0,*"));
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    };
    BuildControls({
        {&frmSetDays::StaticText1, Kind::Label, "StaticText1", "Begin:", {20, 20, 45, 20}},
        {&frmSetDays::txtBeginDate, Kind::Field, "txtBeginDate", "", {72, 20, 90, 22}, LT, CentredField},
        {&frmSetDays::txtBeginDay, Kind::Label, "txtBeginDay", "", {62, 45, 108, 20}, LT, Centred},
        {&frmSetDays::cmdGetBeginDate, Kind::Bevel, "cmdGetBeginDate", "", {174, 13, 36, 36}, LT, calendarButton},
        {&frmSetDays::StaticText2, Kind::Label, "StaticText2", "End:", {20, 75, 45, 20}},
        {&frmSetDays::txtEndDate, Kind::Field, "txtEndDate", "", {72, 75, 90, 22}, LT, CentredField},
        {&frmSetDays::txtEndDay, Kind::Label, "txtEndDay", "", {62, 100, 108, 20}, LT, Centred},
        {&frmSetDays::cmdGetEndDate, Kind::Bevel, "cmdGetEndDate", "", {174, 68, 36, 36}, LT, calendarButton},
        {&frmSetDays::cmdOK, Kind::Button, "cmdOK", "OK", {12, 265, 80, 22}},
        {&frmSetDays::cmdCancel, Kind::Button, "cmdCancel", "Cancel", {130, 265, 80, 22}},
        {&frmSetDays::lstSession, Kind::ListBox, "lstSession", "", {235, 13, 150, 208}, LT, sessions},
        {&frmSetDays::StaticText31,
         Kind::Label,
         "StaticText31",
         "Enter Dates, select a Session, or a memorized button.\nEnter label value below, then right-click a button "
         "to memorize the setting.",
         {12, 135, 198, 89},
         LT,
         [](QLabel* hint) {
             hint->setAlignment(Qt::AlignCenter);
             hint->setWordWrap(true);
         }},
    });
    // The label field sits between the remembered buttons 15 and 16 in the focus order.
    for (int i = 0; i < 16; ++i) BuildControls({{&frmSetDays::cmdRecent, i, Kind::Button, "", RecentRect(i)}});
    BuildControls({
        {&frmSetDays::txtButtonLabel,
         Kind::Field,
         "txtButtonLabel",
         "",
         {12, 230, 198, 22},
         LT,
         [](QLineEdit* field) { field->setPlaceholderText(QStringLiteral("Button Label")); }},
    });
    // Carries on at 16, where the first run stopped. Together the runs must cover 0 to kRecent - 1
    // without a gap, since the loops over the buttons touch each index.
    for (int i = 16; i < kRecent; ++i) BuildControls({{&frmSetDays::cmdRecent, i, Kind::Button, "", RecentRect(i)}});
    BuildControls({
        {&frmSetDays::cmdPrevious, Kind::Button, "cmdPrevious", "<Previous>", {235, 230, 150, 22}},
        {&frmSetDays::cmdToday, Kind::Button, "cmdToday", "<--  Today  -->", {235, 261, 150, 22}},
    });
    SetDefaultButton(cmdOK);
    SetEscapeHandler(&frmSetDays::cmdCancel_Action);

    FocusCheck::Install(txtBeginDate, [this] { txtBeginDate_LostFocus(); });
    FocusCheck::Install(txtEndDate, [this] { txtEndDate_LostFocus(); });
    connect(cmdGetBeginDate, &BevelButton::Action, this, &frmSetDays::cmdGetBeginDate_Pressed);
    connect(cmdGetEndDate, &BevelButton::Action, this, &frmSetDays::cmdGetEndDate_Pressed);
    connect(cmdOK, &QPushButton::clicked, this, &frmSetDays::cmdOK_Action);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSetDays::cmdCancel_Action);
    connect(lstSession, &ListBox::Change, this, &frmSetDays::lstSession_Change);
    connect(cmdPrevious, &QPushButton::clicked, this, &frmSetDays::cmdPrevious_Action);
    connect(cmdToday, &QPushButton::clicked, this, &frmSetDays::cmdToday_Action);
    cmdRecent.Connect(&QPushButton::clicked, [this](int i) { cmdRecent_Action(i); });
    // A push button emits clicked for the left mouse button only, so the right-click that
    // memorizes a range has to be caught as a raw event.
    for (int i = 0; i < kRecent; ++i) cmdRecent(i)->installEventFilter(this);
}

void frmSetDays::ChooseDays(qint64 selectMode, const QString& selectCaption) {
    // The modal run handles events, and the dialog may be destroyed during it. The QPointer then
    // becomes null, which the test before close() relies on; a plain pointer would dangle.
    const QPointer<frmSetDays> w = Instance();
    // Mode and caption have to be set before Event_Open, which builds the title from them. They
    // stay set for the whole run, because the handlers look at the mode again when a range is
    // chosen.
    w->SelectMode = selectMode;
    w->SelectCaption = selectCaption;
    w->Event_Open();
    w->ShowModal();
    // Every way out closes the dialog, so the next use starts afresh; a run that ended otherwise is closed here.
    if (w) w->close();
}

namespace Calendar {

void ChooseActiveDays() {
    frmSetDays::ChooseDays(kModeActive);
}

}  // namespace Calendar

// ---- Opening ----

void frmSetDays::Event_Open() {
    if (SelectMode == kModeActive)
        setWindowTitle(QStringLiteral("Active Days"));
    else if (SelectMode == kModeReport)
        setWindowTitle(QStringLiteral("Report Days - ") + SelectCaption);

    // Every mode starts from the active range.
    const QDateTime begin = Data::CampDate(0, Data::Days.DayBegin);
    // Setting the text by code does not run the lost-focus check, so the weekday label has to be
    // set alongside it.
    txtBeginDate->setText(Util5::ShortDate(begin));
    txtBeginDay->setText(Util4::GetDayName(Weekday(begin), 2));
    const QDateTime end = Data::CampDate(0, Data::Days.DayEnd);
    txtEndDate->setText(Util5::ShortDate(end));
    txtEndDay->setText(Util4::GetDayName(Weekday(end), 2));

    // An empty entry is skipped, so its button keeps whatever caption it has, blank at first.
    for (int i = 0; i < kRecent; ++i) CaptionRecent(i);

    // Offered only when there is a range to go back to, whatever the sessions' query does.
    const bool previous = Data::Days.DayBeginPrevious >= 0 && Data::Days.DayEndPrevious >= 0;
    if (previous)
        cmdPrevious->setText(Util5::ShortDate(Data::CampDate(0, Data::Days.DayBeginPrevious)) + QStringLiteral(" - ") +
                             Util5::ShortDate(Data::CampDate(0, Data::Days.DayEndPrevious)));
    cmdPrevious->setVisible(previous);

    const std::optional<QList<Calendar::SessionDays>> sessions = Calendar::SessionStore::CampDays();
    // When the sessions cannot be read, the list stays as it is and the dialog opens all the same.
    // Everything that does not depend on sessions has been filled by now, which is why this part
    // comes last.
    if (!sessions) return;
    lstSession->DeleteAllRows();
    // The order of the cells is the one lstSession_Change expects: first and last week, first and
    // last day, name. A day of -1 is passed on as it is and replaced only when the session is
    // chosen.
    for (const Calendar::SessionDays& s : *sessions)
        lstSession->AddRow({QString::number(s.weekBegin), QString::number(s.weekEnd), QString::number(s.dayBegin),
                            QString::number(s.dayEnd), s.name});
    // No row is selected at the start, so that choosing the first session is a change as well. The
    // change to -1 itself chooses nothing, because lstSession_Change ignores a negative row.
    lstSession->SetListIndex(-1);
}

QString frmSetDays::GetCaption(qint64 beginDay, qint64 endDay) {
    const QDateTime b = Data::CampDate(0, beginDay);
    const QDateTime e = Data::CampDate(0, endDay);
    return Util4::GetDayName(Weekday(b), 1) + QLatin1Char(' ') + MonthDay(b) + QStringLiteral(" - ") +
           Util4::GetDayName(Weekday(e), 1) + QLatin1Char(' ') + MonthDay(e);
}

void frmSetDays::CaptionRecent(int index) {
    const auto& range = Data::Days.SetDaysValues[size_t(index)];
    // Only the begin day tells an empty entry; the end day is shown whatever it holds.
    if (range[0] == -1) return;
    // With the label "Week 2" the button reads like "Week 2 Tue 7/8 - Mon 7/14". Without a label
    // the caption begins with the separating blank.
    cmdRecent(index)->setText(Data::Days.SetDaysLabels[size_t(index)].trimmed() + QLatin1Char(' ') +
                              GetCaption(range[0], range[1]));
}

// ---- The date fields ----

void frmSetDays::ShowDay(QLineEdit* field, QLabel* dayLabel) {
    const QString text = field->text();
    // The order of the tests matters: GetDate gives today for a text that is no date, so without
    // the first test such a text could be shown with today's weekday. Only the label changes here;
    // the text stays and the focus is not pulled back, as OK checks both fields again.
    const bool inCamp = Util5::ValidateDate(text, QString(), true) && Data::DateInCamp(Util5::GetDate(text));
    dayLabel->setText(inCamp ? Util4::GetDayName(Weekday(Util5::GetDate(text)), 2) : QStringLiteral("Invalid Date"));
}

void frmSetDays::txtBeginDate_LostFocus() {
    ShowDay(txtBeginDate, txtBeginDay);
}

void frmSetDays::txtEndDate_LostFocus() {
    ShowDay(txtEndDate, txtEndDay);
}

void frmSetDays::PickInto(QLineEdit* field, QLabel* dayLabel) {
    // A cancelled picker gives back its starting date, so a text that is no date becomes today.
    const QDateTime picked = Calendar::PickDate(Util5::GetDate(field->text()), true, this);
    // Whether the picked day is in camp is not tested here. A day outside the season shows its
    // weekday and is refused by ReadDay when the user presses OK or memorizes it.
    field->setText(Util5::ShortDate(picked));
    dayLabel->setText(Util4::GetDayName(Weekday(picked), 2));
}

void frmSetDays::cmdGetBeginDate_Pressed() {
    PickInto(txtBeginDate, txtBeginDay);
}

void frmSetDays::cmdGetEndDate_Pressed() {
    PickInto(txtEndDate, txtEndDay);
}

bool frmSetDays::ReadDay(QLineEdit* field, const QString& label, qint64& day) {
    const QString text = field->text();
    if (!Util5::ValidateDate(text, label, false)) return false;
    const QDateTime date = Util5::GetDate(text);
    // A valid date can still lie outside the season, so it is tested before it becomes a camp day
    // number. The caller's variable is written only when both tests passed.
    if (!Data::DateInCamp(date)) {
        Util5::MessageBox(Util5::Icon::Stop, text + QStringLiteral(" is not in camp"), QString(), Util5::ButtonSet::OK);
        return false;
    }
    day = Data::CampDay(0, 0, date);
    return true;
}

// ---- Storing a range ----

void frmSetDays::SetActiveRange(qint64 firstWeek, qint64 lastWeek, qint64 beginDay, qint64 endDay, bool remember) {
    // Data::SetWeeks replaces the active range before Data::SetDays would remember it: the range to go back to
    // is the one in force before either.
    const qint64 priorBegin = Data::Days.DayBegin;
    const qint64 priorEnd = Data::Days.DayEnd;
    // Say days 0 to 6 are active and days 10 to 12 of week 2 are chosen. This call makes the range
    // 7 to 13 and the next one 10 to 12; the range to go back to is 0 to 6, not the 7 to 13 in
    // between.
    Data::SetWeeks(firstWeek, lastWeek);
    Data::SetDays(beginDay, endDay, remember);
    // With remember false the previous range is left alone, so going back to it does not replace
    // it with the range just left.
    if (remember && Data::Session.PrivSetWeeks) {
        Data::Days.DayBeginPrevious = priorBegin;
        Data::Days.DayEndPrevious = priorEnd;
    }
}

void frmSetDays::ApplyRange(qint64 firstWeek, qint64 lastWeek, qint64 beginDay, qint64 endDay, bool remember) {
    // A report's dialog chooses that report's days, whichever way the user chose them.
    if (SelectMode == kModeReport) {
        // A report has only its two days: the weeks and the remember flag are dropped, and the
        // active and previous ranges stay untouched.
        Data::Days.ReportDayBegin = beginDay;
        Data::Days.ReportDayEnd = endDay;
        return;
    }
    // Any mode other than report ends up here, so the quick choices set the active range even for
    // a mode in which OK stores nothing.
    SetActiveRange(firstWeek, lastWeek, beginDay, endDay, remember);
}

// ---- Handlers ----

void frmSetDays::lstSession_Change() {
    const int row = lstSession->ListIndex();
    // Clearing the list or its selection may report a change with no row, which must neither store
    // a range nor close the dialog.
    if (row < 0) return;
    const qint64 weekBegin = lstSession->Cell(row, 0).toLongLong();
    const qint64 weekEnd = lstSession->Cell(row, 1).toLongLong();
    qint64 dayBegin = lstSession->Cell(row, 2).toLongLong();
    qint64 dayEnd = lstSession->Cell(row, 3).toLongLong();
    // A session without a first or last day runs over its whole weeks.
    if (dayBegin < 0) dayBegin = 7 * (weekBegin - 1);
    // Week w covers days 7 * (w - 1) to 7 * (w - 1) + 6. A session of weeks 2 to 3 without days
    // thus runs from 7 to 20. Each end is filled in on its own, so a session may have a stored
    // first day and a derived last one.
    if (dayEnd < 0) dayEnd = 7 * (weekEnd - 1) + 6;
    ApplyRange(weekBegin, weekEnd, dayBegin, dayEnd, true);
    close();
}

void frmSetDays::cmdPrevious_Action() {
    const qint64 begin = Data::Days.DayBeginPrevious;
    const qint64 end = Data::Days.DayEndPrevious;
    // The same test hides the button in Event_Open; here it keeps a missing range from being
    // turned into weeks.
    if (begin < 0 || end < 0) return;
    ApplyRange(Data::CampWeek(begin), Data::CampWeek(end), begin, end, false);
    close();
}

void frmSetDays::cmdToday_Action() {
    const qint64 today = Data::CampDay(0, 0, Clock::Now());
    // Seven days with today in the middle, moved to fit the season. Today 20 gives 17 to 23; today
    // 1 gives 0 to 6, because the begin may not fall below 0.
    qint64 begin = std::max<qint64>(0, today - 3);
    qint64 end = begin + 6;
    const qint64 lastDay = Data::Days.MaxWeek * 7 - 1;
    // At the end of the season the whole range slides back and keeps its seven days. With 8 weeks
    // the last day is 55, so today 54 gives first 51 to 57 and then 49 to 55. The begin stays at 0
    // or above as long as the season has at least one week.
    if (end > lastDay) {
        end = lastDay;
        begin = end - 6;
    }
    ApplyRange(Data::CampWeek(begin), Data::CampWeek(end), begin, end, false);
    close();
}

void frmSetDays::cmdOK_Action() {
    qint64 begin = 0;
    qint64 end = 0;
    // The end is looked at only once the begin passed.
    if (!ReadDay(txtBeginDate, QStringLiteral("Begin Date"), begin)) return;
    // A refused date returns with the dialog still open and nothing stored, so the user can
    // correct the field.
    if (!ReadDay(txtEndDate, QStringLiteral("End Date"), end)) return;
    if (SelectMode == kModeActive) {
        SetActiveRange(Data::CampWeek(begin), Data::CampWeek(end), begin, end, true);
    } else if (SelectMode == kModeReport) {
        // As entered, also a begin after the end.
        Data::Days.ReportDayBegin = begin;
        Data::Days.ReportDayEnd = end;
    }
    close();
}

void frmSetDays::cmdCancel_Action() {
    close();
}

// ---- Remembered ranges ----

void frmSetDays::cmdRecent_Action(int index) {
    if (index < 0 || index >= kRecent) return;
    const auto& range = Data::Days.SetDaysValues[size_t(index)];
    // Both ends are needed here, although the caption asks only for the begin. An entry with no
    // end shows a caption, yet a click on it does nothing.
    if (range[0] == -1 || range[1] == -1) return;
    ApplyRange(Data::CampWeek(range[0]), Data::CampWeek(range[1]), range[0], range[1], true);
    close();
}

bool frmSetDays::cmdRecent_MouseDown(int index, Qt::MouseButton button) {
    // False lets the press go on to the button, which a left press needs in order to become a
    // click. True, returned only after a range was stored, ends the event here.
    if (index < 0 || index >= kRecent || button != Qt::RightButton) return false;
    qint64 begin = 0;
    qint64 end = 0;
    if (!ReadDay(txtBeginDate, QStringLiteral("Begin Date"), begin)) return false;
    if (!ReadDay(txtEndDate, QStringLiteral("End Date"), end)) return false;
    // Written only after both dates passed, so a refusal leaves the old entry whole. The range
    // replaces what the button held without asking, and an empty label field clears the old label.
    Data::Days.SetDaysValues[size_t(index)] = {begin, end};
    Data::Days.SetDaysLabels[size_t(index)] = txtButtonLabel->text().trimmed();
    CaptionRecent(index);
    return true;
}

bool frmSetDays::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        // IndexOf gives a negative number for an object that is not one of the remembered buttons;
        // its press goes on to the form's own filter, like the other events. The cast below is
        // valid because the event type has just been tested.
        const int index = cmdRecent.IndexOf(watched);
        if (index >= 0) return cmdRecent_MouseDown(index, static_cast<QMouseEvent*>(event)->button());
    }
    return Form::eventFilter(watched, event);
}
