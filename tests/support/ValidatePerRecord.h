// The database check's bunk-session step read bunk by bunk, each bunk's sessions and tickets on their own: the
// reference the set form of the step is compared with (tests) and timed against (benchmarks).
#pragma once

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "events/Events.h"
#include "output/vlp.h"

namespace ValidatePerRecord {

// Prints a line for each bunk ticket on a day outside the bunk's sessions and returns how many
// there were; with repair each is deleted too. A read that fails returns 0, whatever was counted
// and printed before it.
inline qint64 BunkSessions(Surface& g, bool repair) {
    Data::RowSet bunks;
    if (!Data::DBSelect(bunks, QStringLiteral("SELECT BunkID, `Name`, `Description` FROM bunk ORDER BY DisplayOrder")))
        return 0;
    qint64 count = 0;
    for (; !bunks.AtEnd(); bunks.MoveNext()) {
        const qint64 bunkID = bunks.IntegerValue(QStringLiteral("BunkID"));
        Data::RowSet sessions;
        if (!Data::DBSelect(sessions,
                            QStringLiteral("SELECT DayBegin, DayEnd FROM bunksession INNER JOIN session ON "
                                           "bunksession.SessionID=session.SessionID WHERE BunkID=?"),
                            {bunkID}))
            return 0;
        // A session from day 5 to day 5 covers one day; one whose end lies before its beginning
        // covers none. A bunk without a covering session is skipped, because the query below would
        // otherwise list every ticket it has, and repair would delete them.
        bool coversADay = false;
        for (; !sessions.AtEnd(); sessions.MoveNext())
            if (sessions.IntegerValue(QStringLiteral("DayEnd")) >= sessions.IntegerValue(QStringLiteral("DayBegin")))
                coversADay = true;
        if (!coversADay) continue;
        Data::RowSet tickets;
        // BETWEEN includes both ends. With sessions on days 1 to 10 and 20 to 30, a ticket on day
        // 10 is left out and one on day 15 is listed. The inner joins pass over a ticket whose
        // event or period row is missing.
        if (!Data::DBSelect(
                tickets,
                QStringLiteral(
                    "SELECT btkt.BtktID, event.EventID, bunk.Name, bunk.Description FROM btkt INNER JOIN event ON "
                    "btkt.EventID=event.EventID INNER JOIN bunk ON btkt.BunkID=bunk.BunkID INNER JOIN period ON "
                    "event.PeriodID=period.PeriodID WHERE btkt.BunkID=? AND NOT EXISTS (SELECT 1 FROM bunksession "
                    "INNER JOIN session ON bunksession.SessionID=session.SessionID WHERE "
                    "bunksession.BunkID=btkt.BunkID AND event.DayOfCamp BETWEEN session.DayBegin AND session.DayEnd) "
                    "ORDER BY event.DayOfCamp, period.DisplayOrder, btkt.BtktID"),
                {bunkID}))
            return 0;
        for (; !tickets.AtEnd(); tickets.MoveNext()) {
            // Counts tickets found, not tickets deleted, so the result is the same with and
            // without repair.
            ++count;
            vlp::Print(g,
                       Data::Days.BunkWord + QLatin1Char(' ') + tickets.StringValue(QStringLiteral("Name")) +
                           QLatin1Char(' ') + tickets.StringValue(QStringLiteral("Description")) +
                           QStringLiteral(" scheduled outside its sessions: ") +
                           Events::GetEventDesc(tickets.IntegerValue(QStringLiteral("EventID")), 1, true, true),
                       0, false);
            vlp::NewLine(g, 0);
            // The reference's rows are what the tests compare: a failure here shows there.
            if (repair) (void)Events::DeleteBunkTicket(tickets.IntegerValue(QStringLiteral("BtktID")));
        }
    }
    return count;
}

}  // namespace ValidatePerRecord
