// Camp-day repair of events, sessions and time-off entries.
#include "events/CampDayRepair.h"

#include "data/Data_Change.h"
#include "data/Data_Batch.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/Data_Calendar.h"
#include "data/Data_ConnectionLost.h"
#include "data/Data_Transaction.h"
#include "events/Events.h"
#include "util/Debug.h"
#include "platform/Clock.h"
#include "platform/Guards.h"
#include "util/Util5.h"

namespace BackupRestore {

namespace {

// Each fix is a unit of its own: what was fixed before a refused write stays fixed.
bool Fix(const Data::Update& update) {
    return Data::RunUnit(QStringLiteral("The camp day repair"), [&] { return Data::DBChange(update); });
}

qint64 FixCampDayRows() {
    // The day of camp is derived from week and weekday, which editors hold; no editor holds the derived column.
    const Guards::Excepted derived(Guards::Kind::UnversionedUpdate, "day-of-camp");
    qint64 count = 0;

    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT EventID, DayOfCamp, Week, Day, UpdateDate FROM event;")))
        return count;
    // An event without week or weekday may be one another user is creating this moment (allocated, not yet
    // placed): only rows older than an hour are taken for leftovers.
    const QDateTime recent = Clock::Now().addSecs(-3600);
    for (; !rs.AtEnd(); rs.MoveNext()) {
        const qint64 eventID = rs.IntegerValue(QStringLiteral("EventID"));
        const qint64 week = rs.IntegerValue(QStringLiteral("Week"));
        const qint64 day = rs.IntegerValue(QStringLiteral("Day"));
        if (week == 0 || day == 0) {
            const QDateTime written = rs.DateTimeValue(QStringLiteral("UpdateDate"));
            // A delete that is refused has been told by its door and the repair goes on with the next row; only a
            // refused camp-day write below stops it.
            if ((!written.isValid() || written <= recent) && !Events::DeleteEvent(eventID) && Data::ConnectionLost())
                return count;
            continue;
        }
        const qint64 campDay = Data::CampDay(week, day);
        if (campDay == rs.IntegerValue(QStringLiteral("DayOfCamp"))) continue;
        if (Data::Session.ShowDebugInfo)
            Debug::Print(QStringLiteral("Fixed Event DayOfCamp ") + Events::GetEventDesc(eventID, 1, false, true));
        if (!Fix(Data::Update(QStringLiteral("event"))
                     .Set(QStringLiteral("DayOfCamp"), campDay)
                     .Key(QStringLiteral("EventID"), eventID)
                     .KeepVersion()))
            return count;
        ++count;
    }
    rs.Close();

    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT SessionID, Name, WeekBegin, WeekEnd, DayBegin, DayEnd FROM session;")))
        return count;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        const qint64 sessionID = rs.IntegerValue(QStringLiteral("SessionID"));
        const QString name = rs.StringValue(QStringLiteral("Name"));
        if (rs.IntegerValue(QStringLiteral("DayBegin")) == -1) {
            const qint64 w = rs.IntegerValue(QStringLiteral("WeekBegin"));
            const qint64 begin = w == 0 ? 0 : 7 * (w - 1);
            if (Data::Session.ShowDebugInfo) Debug::Print(QStringLiteral("Fixed Session Begin DayOfCamp ") + name);
            // A session editor holds the session's days: each fix is a new version of the row.
            if (!Fix(Data::Update(QStringLiteral("session"))
                         .Set(QStringLiteral("DayBegin"), begin)
                         .Key(QStringLiteral("SessionID"), sessionID)))
                return count;
            ++count;
        }
        if (rs.IntegerValue(QStringLiteral("DayEnd")) == -1) {
            const qint64 w = rs.IntegerValue(QStringLiteral("WeekEnd"));
            const qint64 end = w == 0 ? 6 : 7 * w - 1;
            if (Data::Session.ShowDebugInfo) Debug::Print(QStringLiteral("Fixed Session End DayOfCamp ") + name);
            if (!Fix(Data::Update(QStringLiteral("session"))
                         .Set(QStringLiteral("DayEnd"), end)
                         .Key(QStringLiteral("SessionID"), sessionID)))
                return count;
            ++count;
        }
    }
    rs.Close();

    if (!Data::DBSelect(rs, QStringLiteral("SELECT TimeOffEntryID, DayOfCamp, Week, Day, PeriodID FROM timeoffentry;")))
        return count;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        const qint64 week = rs.IntegerValue(QStringLiteral("Week"));
        const qint64 day = rs.IntegerValue(QStringLiteral("Day"));
        if (week == 0 || day == 0) continue;
        const qint64 campDay = Data::CampDay(week, day);
        if (campDay == rs.IntegerValue(QStringLiteral("DayOfCamp"))) continue;
        if (Data::Session.ShowDebugInfo)
            Debug::Print(QStringLiteral("Fixed time Off Entry DayOfCamp ") +
                         Util5::ShortDate(Data::CampDate(0, campDay)) + QLatin1Char(' ') +
                         Events::GetPeriodName(rs.IntegerValue(QStringLiteral("PeriodID"))));
        if (!Fix(Data::Update(QStringLiteral("timeoffentry"))
                     .Set(QStringLiteral("DayOfCamp"), campDay)
                     .Key(QStringLiteral("TimeOffEntryID"), rs.IntegerValue(QStringLiteral("TimeOffEntryID")))
                     .KeepVersion()))
            return count;
        ++count;
    }
    return count;
}

}  // namespace

qint64 FixCampDay() {
    return FixCampDayRows();
}

}  // namespace BackupRestore
