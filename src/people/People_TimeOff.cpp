// Rebuilding a person's time off (weekly day off and night off, or a time-off plan) over a range of camp days.
#include "app/Data_Calendar.h"
#include "app/Data_Doors.h"
#include "app/Data_Records.h"
#include "events/Events.h"
#include "people/People.h"
#include "platform/Clock.h"
#include "util/Util5.h"

#include <QList>

#include <algorithm>

namespace People {

namespace {

const QString kLaterPeriods = QStringLiteral(
    "SELECT PeriodID FROM period WHERE DisplayOrder>=(SELECT DisplayOrder FROM period WHERE PeriodID=?)");
const QString kEarlierPeriods = QStringLiteral(
    "SELECT PeriodID FROM period WHERE DisplayOrder<=(SELECT DisplayOrder FROM period WHERE PeriodID=?)");

// The camp day of a stored time-off date; today, after telling the user, when the text is no date.
qint64 TimeOffDate(const QString& name, const QString& what) {
    const QDate today = Clock::Now().date();
    const QString text = Data::GetDatabaseParam(name, today.toString(Qt::ISODate));
    QDate date = QDate::fromString(text.trimmed().left(10), Qt::ISODate);
    if (!date.isValid()) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Cannot read time off ") + what +
                                                 QStringLiteral(" date, it may be in the wrong format. It has been "
                                                                "reset to today."));
        date = today;
    }
    return Data::CampDay(0, 0, QDateTime(date, QTime(0, 0)));
}

// The periods a list query returns for a period parameter; false when the query failed.
bool Periods(const QString& sql, const QString& periodParam, QList<qint64>& out) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql, {periodParam})) return false;
    for (; !rs.AtEnd(); rs.MoveNext()) out << rs.IntegerValue(QStringLiteral("PeriodID"));
    return true;
}

// The number in an activity-location parameter. The text cannot be bound as a number otherwise, so a bad value
// is reported as the failed request it stands for, before anything is removed.
bool ActLocParam(const QString& name, const QString& text, qint64& out) {
    bool ok = false;
    out = text.trimmed().toLongLong(&ok);
    if (ok) return true;
    Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Database error ") + QStringLiteral("The database parameter ") +
                                             name + QStringLiteral(" is not a whole number: \"") + text +
                                             QStringLiteral("\""));
    return false;
}

struct Slot {
    qint64 actLoc, day, period;
    bool quiet;
};

}  // namespace

void ResetTimeOff(qint64 personID, qint64 firstDay, qint64 lastDay) {
    const QString dayOffActLocText = Data::GetDatabaseParam(QStringLiteral("DayOffActLocID"), QString());
    const QString nitOffActLocText = Data::GetDatabaseParam(QStringLiteral("NitOffActLocID"), QString());
    const QString dayOffPeriod = Data::GetDatabaseParam(QStringLiteral("DayOffPeriodID"), QString());
    const QString dayOffEndPeriod = Data::GetDatabaseParam(QStringLiteral("DayOffEndPeriodID"), QString());
    const QString nitOffPeriod = Data::GetDatabaseParam(QStringLiteral("NitOffPeriodID"), QString());
    const qint64 offBegins = TimeOffDate(QStringLiteral("TimeOffBegins"), QStringLiteral("begins"));
    const qint64 offEnds = TimeOffDate(QStringLiteral("TimeOffEnds"), QStringLiteral("ends"));

    qint64 dayOff = 0, nitOff = 0, planID = 0;
    bool special = false;
    {
        Data::RowSet rs;
        if (!Data::DBSelect(rs,
                            QStringLiteral("SELECT Active, StaffType, DayOff, NitOff, TimeOffPlanID, SpecialOff FROM "
                                           "staff WHERE StaffID=?"),
                            {personID}))
            return;
        // Only active staff keep time off; anybody else just loses what the range holds.
        if (!rs.AtEnd() && rs.BooleanValue(QStringLiteral("Active")) &&
            rs.IntegerValue(QStringLiteral("StaffType")) < 10) {
            dayOff = rs.IntegerValue(QStringLiteral("DayOff"));
            nitOff = rs.IntegerValue(QStringLiteral("NitOff"));
            planID = rs.IntegerValue(QStringLiteral("TimeOffPlanID"));
            special = rs.BooleanValue(QStringLiteral("SpecialOff"));
        }
    }
    if (special) return;

    qint64 dayOffActLoc = 0, nitOffActLoc = 0;
    if (!ActLocParam(QStringLiteral("DayOffActLocID"), dayOffActLocText, dayOffActLoc) ||
        !ActLocParam(QStringLiteral("NitOffActLocID"), nitOffActLocText, nitOffActLoc))
        return;

    // Everything the new slots need is read before the old ones go, so a failed read leaves the person's time off
    // as it was instead of leaving none.
    const qint64 from = std::max<qint64>(firstDay, 0);
    const qint64 to = std::min<qint64>(lastDay, Data::MaxDay);
    QList<Slot> planned;
    if (planID > 0) {
        Data::RowSet rs;
        if (!Data::DBSelect(rs,
                            QStringLiteral("SELECT * FROM timeoffentry WHERE TimeOffPlanID=? AND DayOfCamp>=? AND "
                                           "DayOfCamp<=?"),
                            {planID, from, to}))
            return;
        for (; !rs.AtEnd(); rs.MoveNext())
            planned << Slot{rs.IntegerValue(QStringLiteral("ActLocID")), rs.IntegerValue(QStringLiteral("DayOfCamp")),
                            rs.IntegerValue(QStringLiteral("PeriodID")), true};
    } else if (dayOff > 0 || nitOff > 0) {
        QList<qint64> firstPart, secondPart, night;
        if (dayOff > 0) {
            if (!Periods(kLaterPeriods, dayOffPeriod, firstPart)) return;
            if (dayOffEndPeriod != QStringLiteral("0") && !Periods(kEarlierPeriods, dayOffEndPeriod, secondPart))
                return;
        }
        if (nitOff > 0 && !Periods(kLaterPeriods, nitOffPeriod, night)) return;

        auto counts = [&](qint64 d) { return d >= offBegins && d <= offEnds; };
        // One week earlier than the range as well: a day off that begins the day before the range has its second
        // part inside it, and the removal below takes that part.
        const qint64 firstWeek = Data::CampWeek(std::max<qint64>(from - 1, 0));
        const qint64 lastWeek = Data::CampWeek(to);
        auto weekly = [&](const QList<qint64>& periods, qint64 weekday, qint64 actLoc, bool second) {
            for (qint64 period : periods)
                for (qint64 w = firstWeek; w <= lastWeek; ++w) {
                    const qint64 d = Data::CampDay(w, weekday);
                    if (!counts(d)) continue;
                    if (second) {
                        if (d >= from - 1 && d <= to && d + 1 >= 0 && d + 1 <= Data::MaxDay)
                            planned << Slot{actLoc, d + 1, period, false};
                    } else if (d >= from && d <= to) {
                        planned << Slot{actLoc, d, period, false};
                    }
                }
        };
        weekly(firstPart, dayOff, dayOffActLoc, false);
        weekly(secondPart, dayOff, dayOffActLoc, true);
        weekly(night, nitOff, nitOffActLoc, false);
    }

    QList<qint64> old;
    {
        Data::RowSet rs;
        if (!Data::DBSelect(rs,
                            QStringLiteral("SELECT stkt.StktID FROM stkt JOIN event ON stkt.EventID=event.EventID "
                                           "LEFT JOIN act ON event.ActID=act.ActID WHERE stkt.StaffID=? AND "
                                           "event.DayOfCamp>=? AND event.DayOfCamp<=? AND (event.ActLocID=? OR "
                                           "event.ActLocID=? OR act.Off<>0)"),
                            {personID, firstDay, lastDay, dayOffActLoc, nitOffActLoc}))
            return;
        for (; !rs.AtEnd(); rs.MoveNext()) old << rs.IntegerValue(QStringLiteral("StktID"));
    }
    for (qint64 id : old) Events::DeleteStaffTicket(id);

    for (const Slot& s : planned) {
        if (s.day < 0 || s.day > Data::MaxDay) continue;
        const qint64 eventID = Events::FindEvent(s.actLoc, s.day, s.period);
        if (eventID > 0) Events::AddStaffTicket(eventID, personID, 1, false, s.quiet);
    }
}

}  // namespace People
