// The camp words, the camp calendar and the active day range.
//
// Camp day 0 is Data::Days.OpenDate; camp weeks start on the opening weekday and count from 1; weekdays are
// numbered 1 (Sunday) to 7 (Saturday). While no opening date is known (no database connected, or one whose
// opening date could not be read) the date helpers answer day 0, an absent date or an empty text.
#pragma once

#include <QDateTime>
#include <QString>

#include <array>

namespace Data {

// The camp words, the camp calendar of the connected database and the active day range: one object, read and written on
// the main thread; the reset gives a test a fresh one.
struct CalendarState {
    // ---- Camp words (database parameters) ----
    QString UnitWord;
    QString UnitWordPlural;
    QString BunkWord;
    QString BunkWordPlural;
    QString CAL1Word;
    QString CAL2Word;
    QString CITWord;
    QString CAWord;
    QString StktFlaggedWord;
    QString StktLevel1Word;
    QString StktLevel2Word;
    QString StktLevel3Word;
    QString StktLevel1Indicator;
    QString StktLevel2Indicator;
    QString StktLevel3Indicator;

    // ---- Calendar of the season ----
    QDateTime OpenDate;
    QDateTime EndDate;
    qint64 MaxWeek = 0;
    qint64 MaxDay = 0;
    qint64 PublishDayBegin = 0;
    qint64 PublishDayEnd = 0;

    // ---- Day ranges ----
    qint64 DayBegin = -1;
    qint64 DayEnd = -1;
    qint64 WeekBegin = 0;
    qint64 WeekEnd = 0;
    qint64 DayBeginPrevious = -1;
    qint64 DayEndPrevious = -1;
    qint64 ReportDayBegin = -1;
    qint64 ReportDayEnd = -1;
    // 18 remembered ranges: [i][0] first and [i][1] last camp day; -1 marks an empty slot.
    std::array<std::array<qint64, 2>, 18> SetDaysValues{};
    std::array<QString, 18> SetDaysLabels{};
};
inline CalendarState Days;
inline void ResetDays() {
    Days = CalendarState{};
}

// ---- Camp calendar ----

// With a week: the camp day of that weekday inside that camp week. With week 0: the camp day of date (0 when
// the date is absent), counted in real calendar days, so a season may run across New Year.
qint64 CampDay(qint64 week, qint64 weekday, const QDateTime& date = QDateTime());
// With a week: the date of weekday day in that camp week. With week 0: the date of camp day day.
QDateTime CampDate(qint64 week, qint64 day);
qint64 CampWeek(qint64 day);
// The weekday number of the opening date; 0 while there is none.
qint64 CampFirstDayOfWeek();
// The season's last camp day: the sessions' last day, or while no session has one (a new database) the last day of
// the season's weeks.
qint64 LastCampDay();
// True on every calendar day from the opening date to the last camp day, both whole days included.
bool DateInCamp(const QDateTime& date);
// A default date held to the season: the opening date before it, the last camp day after it, the date itself
// inside it (its time of day kept) and while the season's dates are not known.
QDateTime InSeason(const QDateTime& date);

// "Sun 6/29".
QString DayInfo(qint64 day);
// "7/2/2025" for one day, "6/25 - 7/1" for a range; 0 stands for Data::Days.DayBegin / Data::Days.DayEnd.
QString DaysInfo(qint64 firstDay, qint64 lastDay);
// The same for a report's own days, where 0 is the opening day itself rather than the active range.
QString ReportDaysInfo(qint64 firstDay, qint64 lastDay);
// "Week 2" or "Weeks 1 - 3"; 0 stands for Data::Days.WeekBegin / Data::Days.WeekEnd.
QString WeeksInfo(qint64 firstWeek, qint64 lastWeek);

// ---- Active day range ----

// Whole weeks, held to the season and, for users without the set-weeks privilege, to the published weeks.
void SetWeeks(qint64 firstWeek, qint64 lastWeek);
// Exact days, for users with the set-weeks privilege only; remember keeps the range it replaces as the
// previous range.
void SetDays(qint64 firstDay, qint64 lastDay, bool remember);
// Recomputes Data::Days.MaxDay from the sessions and stores it as the parameter MaxDay when it changed.
void UpdateMaxDay();

// After the opening date, the weeks or the sessions' last day changed: the season's end date and a new
// person's default season dates follow. While no session has a last day, the season's weeks end it.
void SeasonChanged();
// Files a new person's default season dates (yyyy-MM-dd) in the column schema.
void FileSeasonDates(const QString& start, const QString& end);

}  // namespace Data
