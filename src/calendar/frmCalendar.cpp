/*
 * Shows one month as a grid of day buttons and answers with the day clicked. PickDate builds the
 * window and GetDate runs it modally; the answer comes back through an Outcome on GetDate's stack,
 * since closing may destroy the window. mSelectedDate is the state behind the page: the list
 * handlers change its month or year and call Update, which reloads both lists and relabels the
 * cells. Update chooses rows in those lists itself and so sets off the same handlers; FreezeUpdate
 * breaks that loop. The arrows act only by moving the rows of the lists.
 */
#include "calendar/frmCalendar.h"

#include "data/Data_Calendar.h"
#include "controls/Images.h"
#include "platform/BevelButton.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/PopupTags.h"
#include "util/Util5_gui.h"
#include "util/WindowDoors.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace {

const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

constexpr QRect HeadRect(int column) {
    return {14 + 45 * column, 45, 32, 20};
}
// Cells run left to right, seven to a row: cell 9 is column 2 of row 1, at x 10 + 90 = 100 and y
// 65 + 40 = 105. HeadRect uses the same 45-pixel step, so the two change together.
constexpr QRect CanvasRect(int cell) {
    return {10 + 45 * (cell % 7), 65 + 40 * (cell / 7), 42, 38};
}
// The button stands 5 pixels in from every edge of its canvas, so a painted canvas frames it.
constexpr QRect kDateInCanvas{5, 5, 32, 28};

// 1 Sunday to 7 Saturday.
qint64 Weekday(const QDate& date) {
    // Qt counts Monday as 1 and Sunday as 7, so Sunday gives 7 % 7 + 1 = 1 and Saturday 6 + 1 = 7.
    return date.dayOfWeek() % 7 + 1;
}

void Geneva(QWidget* control, int points, bool bold) {
    QFont f = control->font();
    f.setFamily(Fonts::Make(QStringLiteral("Geneva")).family());
    f.setPointSize(points);
    f.setBold(bold);
    control->setFont(f);
}

void PopupStyle(QComboBox* popup) {
    Geneva(popup, 14, false);
}

std::function<void(QLabel*)> HeadStyle(const QColor& colour) {
    return [colour](QLabel* head) {
        Geneva(head, 12, true);
        head->setAlignment(Qt::AlignCenter);
        QPalette p = head->palette();
        p.setColor(QPalette::WindowText, colour);
        head->setPalette(p);
    };
}

}  // namespace

frmCalendar::frmCalendar(QWidget* parent)
    : Form(parent, {.name = "frmCalendar",
                    .title = "Choose a Date",
                    .size = {336, 339},
                    .slot = 57,
                    .layoutVersion = 1,
                    .fixedSize = true,
                    .flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint}) {
    using namespace Anchor;
    const QColor weekend(255, 0, 2);
    const QColor weekday(71, 80, 255);
    // The years in the control table are placeholders; Update replaces them before GetDate shows
    // the window.
    const auto designYears = [](QComboBox* popup) {
        PopupStyle(popup);
        const QSignalBlocker quiet(popup);
        popup->setCurrentIndex(0);
    };
    const auto centred = [](QLabel* label) { label->setAlignment(Qt::AlignCenter); };
    BuildControls({
        {&frmCalendar::cmdCancel, Kind::Button, "cmdCancel", "Cancel", {216, 269, 100, 28}},
        {&frmCalendar::cmdBackMonth,
         Kind::Bevel,
         "cmdBackMonth",
         "",
         {14, 11, 30, 30},
         LT,
         [](BevelButton* b) { b->SetPicture(Images::LeftArrow16()); }},
        {&frmCalendar::MonthPopup, Kind::Popup, "MonthPopup", "", {47, 13, 130, 24}, LT, PopupStyle},
        {&frmCalendar::cmdNextMonth,
         Kind::Bevel,
         "cmdNextMonth",
         "",
         {182, 11, 30, 30},
         LT,
         [](BevelButton* b) { b->SetPicture(Images::RightArrow16()); }},
        {&frmCalendar::YearPopup, Kind::Popup, "YearPopup", "2013\n2012\n2011", {236, 13, 80, 24}, LT, designYears},
        {&frmCalendar::DayOfWeekLabel, 0, Kind::Label, "S", HeadRect(0), LT, HeadStyle(weekend)},
        {&frmCalendar::DayOfWeekLabel, 1, Kind::Label, "M", HeadRect(1), LT, HeadStyle(weekday)},
        {&frmCalendar::DayOfWeekLabel, 2, Kind::Label, "T", HeadRect(2), LT, HeadStyle(weekday)},
        {&frmCalendar::DayOfWeekLabel, 3, Kind::Label, "W", HeadRect(3), LT, HeadStyle(weekday)},
        {&frmCalendar::DayOfWeekLabel, 4, Kind::Label, "T", HeadRect(4), LT, HeadStyle(weekday)},
        {&frmCalendar::DayOfWeekLabel, 5, Kind::Label, "F", HeadRect(5), LT, HeadStyle(weekday)},
        {&frmCalendar::DayOfWeekLabel, 6, Kind::Label, "S", HeadRect(6), LT, HeadStyle(weekend)},
        {&frmCalendar::lblInfo,
         Kind::Label,
         "lblInfo",
         "Choose a date, or click Cancel",
         {14, 309, 302, 20},
         LT,
         centred},
    });
    // Each cell is a canvas with its day button inside, made as a pair, canvas first.
    for (int i = 0; i < kCells; ++i) {
        BuildControls({
            {&frmCalendar::cvHighlight, i, Kind::Canvas, "", CanvasRect(i), LT,
             [this, i](Canvas* c) { c->Paint = [this, i](QPainter& g) { cvHighlight_Paint(i, g); }; }},
        });
        // The canvas is the button's parent, so it must exist by now, and kDateInCanvas counts
        // from its corner.
        BuildControls(cvHighlight(i), {
                                          {&frmCalendar::cmdDate, i, Kind::Button, "1", kDateInCanvas},
                                      });
    }
    SetEscapeHandler(&frmCalendar::cmdCancel_Action);

    // Connected after the lists are filled, so no handler runs while mSelectedDate is still
    // invalid.
    connect(MonthPopup, &QComboBox::currentIndexChanged, this, &frmCalendar::MonthPopup_Change);
    connect(YearPopup, &QComboBox::currentIndexChanged, this, &frmCalendar::YearPopup_Change);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCalendar::cmdCancel_Action);
    connect(cmdBackMonth, &BevelButton::Action, this, &frmCalendar::cmdBackMonth_Action);
    connect(cmdNextMonth, &BevelButton::Action, this, &frmCalendar::cmdNextMonth_Action);
    cmdDate.Connect(&QPushButton::clicked, [this](int i) { cmdDate_Action(i); });

    // The remembered place was restored as the window was made.
    Util5::AdjustControls(this);
}

QDateTime frmCalendar::PickDate(const QDateTime& initial, bool inCamp, QWidget* parent, bool* selected) {
    const QPointer<frmCalendar> w = new frmCalendar(parent);
    const QDateTime chosen = w->GetDate(initial, inCamp, parent, selected);
    // Closed, it is on its way out already; a run that ended otherwise leaves it to us.
    delete w.data();
    return chosen;
}

frmCalendar::Probe frmCalendar::TestProbe() {
    // Filled by position: the three bools must keep the order of Probe's fields, or they swap
    // unnoticed.
    return Probe{mSelectedDate, mOriginalDate, DateSelected, InCamp, FreezeUpdate, HighlightButton};
}

void frmCalendar::InstallOpener() {
    WindowDoors::SetDatePicker(&PickDate);
}

QDateTime frmCalendar::GetDate(const QDateTime& initial, bool inCamp, QWidget* parent, bool* selected) {
    InCamp = inCamp;
    // Kept as given: an invalid date highlights no day, even though the page then falls back to
    // today.
    mOriginalDate = initial;
    // Every caller passes a date; without one the page shows today.
    mSelectedDate = initial.isValid() ? initial : QDateTime(Clock::Now().date(), QTime(0, 0));
    // In camp mode the lists offer the season's months only: a date outside them (today, for an empty field)
    // would show a page with no month or year chosen and arrows that do nothing. The page opens on the
    // season's first month instead; the date given still answers a cancel.
    if (InCamp && Data::Days.OpenDate.isValid()) {
        const QDate open = Data::Days.OpenDate.date();
        // The opening day counts as the first: 8 weeks from 28 June add 55 days and end on 22
        // August. MaxWeek 0 would give the day before opening, which max lifts back.
        const QDate last = std::max(open, open.addDays(Data::Days.MaxWeek * 7 - 1));
        const QDate shown = mSelectedDate.date();
        // Whole months count here: in that season 3 June keeps its page, while 31 May is replaced
        // by 28 June.
        if (shown < QDate(open.year(), open.month(), 1) || shown > QDate(last.year(), last.month(), last.daysInMonth()))
            mSelectedDate = QDateTime(open, QTime(0, 0));
    }
    DateSelected = false;
    Update();
    if (parent) {
        // Without the flags setParent would make the dialog an embedded child of parent. Qt heeds
        // a change of modality only while the window is hidden.
        if (parentWidget() != parent) setParent(parent, windowFlags());
        setWindowModality(Qt::WindowModal);
        move(parent->x() + 25, parent->y() + 25);
    }
    Outcome outcome;
    // Not selected is the starting value, so the close box needs no handler to count as a cancel.
    outcome_ = &outcome;
    const QPointer<frmCalendar> self(this);
    ShowModal();
    // A surviving window must not keep a pointer to this local; a destroyed one must not be
    // touched, so only locals and parameters are read afterwards.
    if (self) outcome_ = nullptr;
    if (selected) *selected = outcome.selected;
    return outcome.selected ? outcome.date : initial;
}

// ---- Bounds of the lists ----

void frmCalendar::SetStartYear(qint64 year) {
    // Refills the list with no row chosen and leaves the page alone. The bound lasts until Update
    // next runs through, which works out all four bounds anew.
    mStartYear = year;
    LoadYearPopup();
}

void frmCalendar::SetEndYear(qint64 year) {
    mEndYear = year;
    LoadYearPopup();
}

void frmCalendar::SetStartMonth(qint64 month) {
    mStartMonth = month;
    LoadMonthPopup();
}

void frmCalendar::SetEndMonth(qint64 month) {
    mEndMonth = month;
    LoadMonthPopup();
}

// ---- The page ----

QDateTime frmCalendar::MakeDate(qint64 year, qint64 month, qint64 day) {
    // The day's limit depends on the month, so the month is clamped first. From 31 January 2013
    // the step to February gives 28 February, and March then keeps 28: the 31 is not remembered.
    const QDate first(int(year), int(std::clamp<qint64>(month, 1, 12)), 1);
    return QDateTime(first.addDays(std::clamp<qint64>(day, 1, first.daysInMonth()) - 1), QTime(0, 0));
}

void frmCalendar::SelectTagged(QComboBox* popup, qint64 tag) {
    // From no row, so that a row found is a change and its handler runs.
    {
        const QSignalBlocker quiet(popup);
        popup->setCurrentIndex(-1);
    }
    popup->setCurrentIndex(PopupTags::IndexOfTag(popup, QVariant(tag)));
}

void frmCalendar::LoadMonthPopup() {
    // Qt makes the first row added to an empty list current, which would call the handler in
    // mid-load. The selection is taken off again at the end.
    const QSignalBlocker quiet(MonthPopup);
    MonthPopup->clear();
    const auto add = [this](qint64 from, qint64 to) {
        for (qint64 m = std::max<qint64>(from, 1); m <= std::min<qint64>(to, 12); ++m)
            PopupTags::AddRow(MonthPopup, QLatin1String(kMonthNames[m - 1]), QVariant(m));
    };
    // A season within one month offers that month alone; one that crosses the year end runs on from January.
    if (mStartMonth < mEndMonth || (mStartMonth == mEndMonth && mStartYear == mEndYear)) {
        add(mStartMonth, mEndMonth);
    } else {
        // December 2025 to February 2026 gives rows 12, 1, 2, so a month is known by its tag, not
        // by its row.
        add(mStartMonth, 12);
        add(1, mEndMonth);
    }
    MonthPopup->setCurrentIndex(-1);
}

void frmCalendar::LoadYearPopup() {
    const QSignalBlocker quiet(YearPopup);
    YearPopup->clear();
    for (qint64 y = mStartYear; y <= mEndYear; ++y) PopupTags::AddRow(YearPopup, QString::number(y), QVariant(y));
    YearPopup->setCurrentIndex(-1);
}

void frmCalendar::Update() {
    // The rows chosen below call the list handlers, which call back here; this ends that nested
    // call, while the rest of MonthPopup_Change still sets the arrows for the fresh list.
    if (FreezeUpdate) return;
    FreezeUpdate = true;
    const bool camp = InCamp && Data::Days.OpenDate.isValid();
    const QDate open = Data::Days.OpenDate.date();
    const QDate last = open.addDays(Data::Days.MaxWeek * 7 - 1);
    if (camp) {
        mStartMonth = open.month();
        mStartYear = open.year();
        mEndMonth = last.month();
        mEndYear = last.year();
    } else {
        const int year = Clock::Now().date().year();
        mStartMonth = 1;
        mEndMonth = 12;
        mStartYear = year - 5;
        mEndYear = year + 10;
    }
    LoadMonthPopup();
    SelectTagged(MonthPopup, mSelectedDate.date().month());
    LoadYearPopup();
    SelectTagged(YearPopup, mSelectedDate.date().year());
    FreezeUpdate = false;

    const QDate shown = mSelectedDate.date();
    const int days = shown.daysInMonth();
    const qint64 firstWeekday = Weekday(shown.addDays(1 - shown.day()));
    const QDate original = mOriginalDate.date();
    const bool originalPage =
        original.isValid() && original.year() == shown.year() && original.month() == shown.month();
    const bool oneMonth = open.year() == last.year() && open.month() == last.month();
    HighlightButton = -1;
    for (int i = 0; i < kCells; ++i) {
        // With the 1st on a Wednesday firstWeekday is 4: cell 3 gives day 1, and cell 2 gives 0
        // and is hidden. 31 days from a Saturday end in cell 36, the last of kCells.
        const qint64 d = i - firstWeekday + 2;
        QPushButton* day = cmdDate(i);
        if (d >= 1 && d <= days) {
            day->setText(QString::number(d));
            day->setVisible(true);
            // Months are compared by number alone, as the lists offer them.
            bool enabled = true;
            if (camp && shown.month() == open.month()) {
                // In a season from 28 June to 22 August, 27 June is disabled here and 23 August in
                // the next branch, while July meets neither. A season within one month comes only
                // here, so both ends are tested.
                enabled = d >= open.day() && (!oneMonth || d <= last.day());
            } else if (camp && shown.month() == last.month()) {
                enabled = d <= last.day();
            }
            day->setEnabled(enabled);
            if (originalPage && d == original.day()) HighlightButton = i;
        } else {
            day->setVisible(false);
        }
        cvHighlight(i)->update();
    }
}

// ---- Handlers ----

void frmCalendar::MonthPopup_Change() {
    const int row = MonthPopup->currentIndex();
    if (row < 0) return;
    const QDate shown = mSelectedDate.date();
    mSelectedDate = MakeDate(shown.year(), PopupTags::RowTag(MonthPopup, row).toLongLong(), shown.day());
    Update();
    // Read anew, since Update has refilled the list.
    const int now = MonthPopup->currentIndex();
    cmdBackMonth->setEnabled(now > 0);
    cmdNextMonth->setEnabled(now >= 0 && now < MonthPopup->count() - 1);
}

void frmCalendar::YearPopup_Change() {
    const int row = YearPopup->currentIndex();
    if (row < 0) return;
    const QDate shown = mSelectedDate.date();
    mSelectedDate = MakeDate(PopupTags::RowTag(YearPopup, row).toLongLong(), shown.month(), shown.day());
    Update();
}

void frmCalendar::cmdBackMonth_Action() {
    const int row = MonthPopup->currentIndex();
    if (row < 0) return;
    // From January the year goes back first; before the first year of the list it stays.
    if (PopupTags::RowTag(MonthPopup, row).toLongLong() == 1 && YearPopup->currentIndex() > 0)
        YearPopup->setCurrentIndex(YearPopup->currentIndex() - 1);
    // In a season from December 2025 to February 2026, January 2026 becomes January 2025 above and
    // December 2025 here. The year change reloaded the month list, so the row is read again.
    const int now = MonthPopup->currentIndex();
    if (now > 0) MonthPopup->setCurrentIndex(now - 1);
}

void frmCalendar::cmdNextMonth_Action() {
    const int row = MonthPopup->currentIndex();
    if (row < 0) return;
    // From December the year goes on first; after the last year of the list it stays.
    const int year = YearPopup->currentIndex();
    if (PopupTags::RowTag(MonthPopup, row).toLongLong() == 12 && year >= 0 && year < YearPopup->count() - 1)
        YearPopup->setCurrentIndex(year + 1);
    // The same in reverse: December 2025 goes to December 2026, then to January 2026.
    const int now = MonthPopup->currentIndex();
    if (now >= 0 && now < MonthPopup->count() - 1) MonthPopup->setCurrentIndex(now + 1);
}

// Fills the whole canvas; the button on top leaves only a 5-pixel frame of yellow.
void frmCalendar::cvHighlight_Paint(int index, QPainter& g) {
    // Otherwise the canvas stays clear and shows nothing.
    if (index == HighlightButton) g.fillRect(cvHighlight(index)->rect(), QColor(255, 255, 0));
}

void frmCalendar::cmdDate_Action(int index) {
    DateSelected = true;
    const QDate shown = mSelectedDate.date();
    // Update wrote the day number as the button's text, and it is read back here, so the text must
    // stay a bare number.
    mSelectedDate = MakeDate(shown.year(), shown.month(), cmdDate(index)->text().toLongLong());
    // Recorded before close, which may destroy the window.
    if (outcome_) *outcome_ = {true, mSelectedDate};
    close();
}

void frmCalendar::cmdCancel_Action() {
    DateSelected = false;
    if (outcome_) outcome_->selected = false;
    close();
}
