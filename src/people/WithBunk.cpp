/*
 * Turns the window's choices into plain values, a statement with its bound values and a line of
 * text, without reading the database itself. The weekday order fills the slots 1 to 7 that the
 * ticked boxes are matched against by index. The statement grows condition by condition, and each
 * placeholder's value is appended in the same step, because values are bound by position.
 */
#include "people/WithBunk.h"

#include "util/Util5.h"

namespace WithBunk {

// With firstDay 6 the elements 1 to 7 become 6, 7, 1, 2, 3, 4, 5: the wrap is tested before each
// store, so 8 is never written.
std::array<qint64, 8> WeekdayOrder(qint64 firstDay) {
    std::array<qint64, 8> days{};
    qint64 d = firstDay >= 1 && firstDay <= 7 ? firstDay : 1;
    for (int i = 1; i <= 7; ++i) {
        if (d > 7) d = 1;
        days[i] = d;
        ++d;
    }
    return days;
}

EventQuery BuildEventQuery(const Choices& choices, qint64 bunkID, qint64 staffID, qint64 dayBegin, qint64 dayEnd) {
    EventQuery q;
    q.sql = QStringLiteral(
        "SELECT event.EventID, event.Week, event.Day, event.DayOfCamp, event.PeriodID FROM event INNER JOIN btkt ON "
        "event.EventID=btkt.EventID LEFT JOIN etype ON event.ETypeID = etype.ETypeID WHERE btkt.BunkID=? AND "
        "event.DayOfCamp>=? AND event.DayOfCamp<=?");
    q.values << bunkID << dayBegin << dayEnd;

    if (!choices.everyDay) {
        QStringList terms;
        for (int i = 1; i <= 7; ++i) {
            if (!choices.dayTicked[i]) continue;
            terms << QStringLiteral("event.Day=?");
            q.values << choices.days[i];
        }
        // Without a term the text below becomes "AND ()", which is not valid SQL. The flag
        // therefore has to be tested before the statement is run.
        if (terms.isEmpty()) q.matchesNothing = true;
        q.sql += QStringLiteral(" AND (") + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    if (!choices.allDay) {
        QStringList terms;
        for (const QString& cell : choices.periodCells) {
            bool ok = false;
            const qint64 periodID = cell.trimmed().toLongLong(&ok);
            // A cell that is not a number adds neither a term nor a value. If no selected cell can
            // be read, the result is the same as with no period selected: matchesNothing is set.
            if (!ok) continue;
            terms << QStringLiteral("event.PeriodID=?");
            q.values << periodID;
        }
        if (terms.isEmpty()) q.matchesNothing = true;
        q.sql += QStringLiteral(" AND (") + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    // Only -1 skips the condition; tag 0 is bound like any other and compared with the stored
    // ETypeID.
    if (choices.eTypeTag != -1) {
        q.sql += QStringLiteral(" AND event.ETypeID=?");
        q.values << choices.eTypeTag;
    }
    // Events without a type have no etype row: they stay in.
    if (!choices.signups) q.sql += QStringLiteral(" AND (etype.CamperSignup<>1 OR etype.CamperSignup IS NULL)");
    q.sql += QStringLiteral(" AND event.EventID NOT IN (SELECT EventID FROM stkt WHERE StaffID=?)");
    q.values << staffID;
    return q;
}

QString Summary(qint64 counselors, qint64 events) {
    QString text;
    if (counselors > 0)
        text = QString::number(counselors) + Util5::Plural(QStringLiteral(" Counselor"), counselors) +
               QStringLiteral(", ");
    return text + QString::number(events) + Util5::Plural(QStringLiteral(" Event"), events) +
           QStringLiteral(" scheduled");
}

}  // namespace WithBunk
