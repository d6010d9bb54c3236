// An event's place in the camp calendar as text.
#include "data/Data_Doors.h"
#include "data/Data_Calendar.h"
#include "events/Events.h"
#include "util/Util4.h"
#include "util/Util5.h"

namespace Events {

// Describes the span from a start event to the last event of its chain. The start is the chain's
// first event, or eventID itself when fromThisEvent is set. A failed read gives an empty string,
// while an end whose row the join does not return keeps 0 and empty names in the text.
QString GetEventTime(qint64 eventID, bool fromThisEvent) {
    const qint64 start = fromThisEvent ? eventID : GetEventChainFirstEvent(eventID);
    const qint64 end = GetEventChainLastEvent(eventID);
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT event.EventID, event.Week, event.Day, event.PeriodID, period.Name AS "
                                       "PeriodName FROM event INNER JOIN period ON event.PeriodID=period.PeriodID "
                                       "WHERE event.EventID=? OR event.EventID=?"),
                        {start, end}))
        return QString();
    qint64 week = 0, d1 = 0, d2 = 0;
    QString p1, p2;
    // The query sets no order, so each row is matched by its key. For an event that is its own
    // start and end, one row comes back and must fill both sides, hence two separate ifs.
    for (; !rs.AtEnd(); rs.MoveNext()) {
        const qint64 id = rs.IntegerValue(QStringLiteral("EventID"));
        if (id == start) {
            week = rs.IntegerValue(QStringLiteral("Week"));
            d1 = rs.IntegerValue(QStringLiteral("Day"));
            p1 = rs.StringValue(QStringLiteral("PeriodName"));
        }
        if (id == end) {
            d2 = rs.IntegerValue(QStringLiteral("Day"));
            p2 = rs.StringValue(QStringLiteral("PeriodName"));
        }
    }
    QString text = QStringLiteral(" Week ") + QString::number(week) + QStringLiteral("  ") + Util4::GetDayName(d1, 2);
    // On one day, periods A and B end the text with " Periods A - B", and a single period A with "
    // Period A".
    if (d1 == d2) {
        // Names as stored: "Period 1" and "period 1" are two periods.
        if (p1 != p2)
            text += QStringLiteral(" Periods ") + p1 + QStringLiteral(" - ") + p2;
        else
            text += QStringLiteral(" Period ") + p1;
    } else {
        text += QStringLiteral(" Period ") + p1 + QStringLiteral(" - ") + Util4::GetDayName(d2, 2) +
                QStringLiteral(" Period ") + p2;
    }
    return text;
}

namespace {

// found tells a stored event from a missing row or failed read, which both callers turn into an
// empty string.
QDate EventDate(qint64 eventID, bool& found) {
    found = false;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT DayOfCamp FROM event WHERE EventID=?"), {eventID}) || rs.AtEnd())
        return QDate();
    found = true;
    return Data::CampDate(0, rs.IntegerValue(QStringLiteral("DayOfCamp"))).date();
}

}  // namespace

QString GetEventDate(qint64 eventID) {
    bool found = false;
    const QDate date = EventDate(eventID, found);
    return found ? Util5::LongDate(date) : QString();
}

// Year first and zero-padded, so these strings sort in date order.
QString GetEventSQLDate(qint64 eventID) {
    bool found = false;
    const QDate date = EventDate(eventID, found);
    return found ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

}  // namespace Events
