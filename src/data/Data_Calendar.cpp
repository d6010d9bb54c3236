#include "data/Data_Doors.h"
#include "data/Data_Calendar.h"
#include "data/Data_Schema.h"
#include "data/Data_Session.h"
#include "data/Data_Records.h"

#include "util/Debug.h"
#include "util/Util4.h"
#include "util/Util5.h"

#include <algorithm>

namespace Data {

namespace {

// Qt numbers weekdays 1 Monday to 7 Sunday; the camp calendar 1 Sunday to 7 Saturday.
qint64 Weekday(const QDate& date) {
    return date.dayOfWeek() % 7 + 1;
}

bool HaveCalendar() {
    return Days.OpenDate.isValid();
}

QString MonthDay(const QDate& date) {
    return QString::number(date.month()) + QLatin1Char('/') + QString::number(date.day());
}

void DebugLine(const QString& text) {
    if (Session.ShowDebugInfo) Debug::Print(text);
}

qint64 FirstPublishedWeek() {
    return CampWeek(Days.PublishDayBegin);
}

qint64 LastPublishedWeek() {
    return CampWeek(Days.PublishDayEnd);
}

}  // namespace

// ---- Camp calendar ----

qint64 CampDay(qint64 week, qint64 weekday, const QDateTime& date) {
    if (!HaveCalendar()) return 0;
    if (week != 0) {
        const qint64 opening = CampFirstDayOfWeek();
        const qint64 weekStart = (week - 1) * 7;
        if (weekday >= opening) return weekStart + (weekday - opening);
        return weekStart + 7 - (opening - weekday);
    }
    if (!date.isValid()) return 0;
    return Days.OpenDate.date().daysTo(date.date());
}

QDateTime CampDate(qint64 week, qint64 day) {
    if (!HaveCalendar()) return QDateTime();
    if (week != 0) return Days.OpenDate.addDays(CampDay(week, day));
    return Days.OpenDate.addDays(day);
}

qint64 CampWeek(qint64 day) {
    // Integer division cuts toward zero, as the week numbers of days before the opening expect.
    return (day + 7) / 7;
}

qint64 CampFirstDayOfWeek() {
    if (!HaveCalendar()) return 0;
    return Weekday(Days.OpenDate.date());
}

qint64 LastCampDay() {
    return Days.MaxDay >= 0 ? Days.MaxDay : Days.MaxWeek * 7 - 1;
}

bool DateInCamp(const QDateTime& date) {
    if (!HaveCalendar() || !Days.EndDate.isValid() || !date.isValid()) return false;
    // Whole calendar days: a time of day on the last camp day is still in camp.
    const QDate d = date.date();
    return d >= Days.OpenDate.date() && d <= Days.EndDate.date();
}

QDateTime InSeason(const QDateTime& date) {
    if (!HaveCalendar() || !Days.EndDate.isValid() || !date.isValid()) return date;
    const QDate d = date.date();
    if (d < Days.OpenDate.date()) return QDateTime(Days.OpenDate.date(), date.time());
    if (d > Days.EndDate.date()) return QDateTime(Days.EndDate.date(), date.time());
    return date;
}

QString DayInfo(qint64 day) {
    if (!HaveCalendar()) return QString();
    const QDate d = CampDate(0, day).date();
    return Util4::GetDayName(Weekday(d), 1) + QLatin1Char(' ') + MonthDay(d);
}

QString DaysInfo(qint64 firstDay, qint64 lastDay) {
    return ReportDaysInfo(firstDay == 0 ? Days.DayBegin : firstDay, lastDay == 0 ? Days.DayEnd : lastDay);
}

QString ReportDaysInfo(qint64 firstDay, qint64 lastDay) {
    if (!HaveCalendar()) return QString();
    if (firstDay == lastDay) return Util5::ShortDate(CampDate(0, firstDay));
    return Util5::MicroDate(CampDate(0, firstDay)) + QStringLiteral(" - ") + Util5::MicroDate(CampDate(0, lastDay));
}

QString WeeksInfo(qint64 firstWeek, qint64 lastWeek) {
    if (firstWeek == 0) firstWeek = Days.WeekBegin;
    if (lastWeek == 0) lastWeek = Days.WeekEnd;
    if (firstWeek == lastWeek) return QStringLiteral("Week ") + QString::number(firstWeek);
    return QStringLiteral("Weeks ") + QString::number(firstWeek) + QStringLiteral(" - ") + QString::number(lastWeek);
}

// ---- Active day range ----

void SetWeeks(qint64 firstWeek, qint64 lastWeek) {
    Days.WeekBegin = std::max<qint64>(1, std::min(firstWeek, Days.MaxWeek));
    Days.WeekEnd = std::max<qint64>(1, std::min(lastWeek, Days.MaxWeek));
    DebugLine(QStringLiteral("Data.SetWeeks Step 1"));

    if (!Session.PrivSetWeeks) {
        const qint64 first = FirstPublishedWeek();
        const qint64 last = LastPublishedWeek();
        if (Days.WeekBegin < first || Days.WeekBegin > last) Days.WeekBegin = first;
        if (Days.WeekEnd < first || Days.WeekEnd > last) Days.WeekEnd = last;
    }
    DebugLine(QStringLiteral("Data.SetWeeks Step 2"));

    if (Days.WeekEnd < Days.WeekBegin) {
        Days.WeekBegin = FirstPublishedWeek();
        Days.WeekEnd = LastPublishedWeek();
    }
    DebugLine(QStringLiteral("Data.SetWeeks Step 3"));

    // The first day of a week is always 7 (week - 1), whatever the opening weekday.
    Days.DayBegin = 7 * (Days.WeekBegin - 1);
    Days.DayEnd = 7 * (Days.WeekEnd - 1) + 6;
}

void SetDays(qint64 firstDay, qint64 lastDay, bool remember) {
    if (!Session.PrivSetWeeks) return;
    if (remember) {
        Days.DayBeginPrevious = Days.DayBegin;
        Days.DayEndPrevious = Days.DayEnd;
    }
    // No session has a last day yet (a new database): the season's weeks bound the range, so a right given
    // before the sessions are set never leaves the grid without days. A range with no last day (-1) runs to
    // the season's end.
    const qint64 seasonEnd = LastCampDay();
    Days.DayBegin = std::max<qint64>(0, firstDay);
    Days.DayEnd = lastDay < 0 ? seasonEnd : std::min(lastDay, seasonEnd);
    if (Days.WeekEnd < Days.WeekBegin) {
        Days.WeekBegin = FirstPublishedWeek();
        Days.WeekEnd = LastPublishedWeek();
    }
    DebugLine(QStringLiteral("Data.SetDays ") + QString::number(Days.DayBegin) + QLatin1Char(' ') +
              QString::number(Days.DayEnd));
}

void UpdateMaxDay() {
    const qint64 before = Days.MaxDay;
    RowSet rs;
    if (!DBSelect(rs, QStringLiteral("SELECT MAX(DayEnd) AS MaxDay FROM session;"))) return;
    // Without a session that ends on a camp day there is nothing to learn: an empty season would otherwise
    // end on day 0 and cut every range down to the opening day.
    if (rs.AtEnd() || rs.IsNull(QStringLiteral("MaxDay"))) return;
    const qint64 computed = rs.IntegerValue(QStringLiteral("MaxDay"));
    rs.Close();
    if (computed < 0) return;
    Days.MaxDay = computed;
    if (Days.MaxDay == before) return;
    // Not stored (the user has been told): this session goes on with the day learned, and the next connect learns
    // it again from the sessions.
    if (!SetDatabaseParam(QStringLiteral("MaxDay"), QString::number(Days.MaxDay)))
        Debug::Print(QStringLiteral("MaxDay not stored: ") + QString::number(Days.MaxDay));
    // The season's end moves with it at once, not at the next connect.
    SeasonChanged();
}

void SeasonChanged() {
    if (!Days.OpenDate.isValid()) return;
    Days.EndDate = Days.OpenDate.addDays(LastCampDay());
    FileSeasonDates(Days.OpenDate.date().toString(QStringLiteral("yyyy-MM-dd")),
                    Days.EndDate.date().toString(QStringLiteral("yyyy-MM-dd")));
}

void FileSeasonDates(const QString& start, const QString& end) {
    FileColumn(RecordCode::Person, 30, QStringLiteral("StartDate"), 1, 0, 0, 1, start);
    FileColumn(RecordCode::Person, 31, QStringLiteral("EndDate"), 1, 0, 0, 1, end);
}

}  // namespace Data
