/*
 * Reads what camper scheduling needs to decide and writes the resulting tickets. Several selects
 * go through one helper that maps each row to a struct, and a shared SQL condition defines an
 * outstanding request for the candidates and the left-out count alike. An automatic run can go
 * from Candidates to AllRequests, or from Holes to AllHoleRequests, and end in PlaceCamper for
 * each camper chosen. No read is cached here, so a list fetched before a placement does not show
 * it and the caller must keep count itself.
 */
#include "campers/CamperScheduleStore.h"

#include "data/Data_Batch.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "events/Events.h"

#include <functional>

namespace CamperScheduleStore {

namespace {

// The rows of one select, each made into a T; nullopt when the door failed.
template <class T>
std::optional<QList<T>> Rows(const QString& sql, const QVariantList& values,
                             const std::function<T(const Data::RowSet&)>& row) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql, values)) return std::nullopt;
    QList<T> out;
    for (; !rs.AtEnd(); rs.MoveNext()) out.append(row(rs));
    return out;
}

qint64 Int(const Data::RowSet& rs, const char* column) {
    return rs.IntegerValue(QString::fromLatin1(column));
}

// An outstanding request: its camper holds no visible ticket in its event.
const QString kOutstanding = QStringLiteral(
    "NOT EXISTS (SELECT 1 FROM ctkt WHERE ctkt.EventID=request.EventID AND ctkt.CamperStaffID=request.CamperStaffID "
    "AND ctkt.Hidden=0)");

}  // namespace

std::optional<bool> ScheduleForGroup(qint64 etypeID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT SchedCampersForGroup FROM etype WHERE ETypeID=?"), {etypeID}))
        return std::nullopt;
    if (rs.AtEnd()) return std::nullopt;
    return rs.BooleanValue(QStringLiteral("SchedCampersForGroup"));
}

std::optional<QList<OpenEvent>> EventsWithOpenRequests(qint64 etypeID, qint64 dayBegin, qint64 dayEnd) {
    // Counts the requests of the outer row's event whose camper has no visible ticket there; a
    // hidden ticket does not close a request. The text ends inside its WHERE, so that one more
    // condition can be added below.
    const QString open = QStringLiteral(
        "SELECT COUNT(*) FROM request WHERE request.EventID=event.EventID AND request.CamperStaffID NOT IN "
        "(SELECT CamperStaffID FROM ctkt WHERE ctkt.EventID=event.EventID AND ctkt.Hidden=0)");
    // The count stands twice, the second time with Choice=1 added. The outer select is needed
    // because WHERE cannot test an alias of its own select, so RequestCount is filtered one level
    // up. With five requests, two of them by ticket holders and one open first choice, the row
    // reads RequestCount 3 and FirstChoiceRequestCount 1; once all five campers hold tickets, the
    // event drops out.
    return Rows<OpenEvent>(QStringLiteral("SELECT * FROM (SELECT EventID, MaxCampers, (") + open +
                               QStringLiteral(") AS RequestCount, (") + open +
                               QStringLiteral(" AND request.Choice=1) AS FirstChoiceRequestCount FROM event WHERE "
                                              "HiddenEvent=0 AND MaxCampers>0 AND ETypeID=? AND DayOfCamp>=? AND "
                                              "DayOfCamp<=?) AS counted WHERE RequestCount>0"),
                           {etypeID, dayBegin, dayEnd}, [](const Data::RowSet& rs) {
                               return OpenEvent{Int(rs, "EventID"), Int(rs, "MaxCampers"), Int(rs, "RequestCount"),
                                                Int(rs, "FirstChoiceRequestCount")};
                           });
}

std::optional<QList<QPair<qint64, qint64>>> RequestCountsByChoice(qint64 eventID) {
    // Counts every request, also those of campers who already hold a ticket. A choice nobody made
    // has no pair in the list, rather than a pair with 0.
    return Rows<QPair<qint64, qint64>>(
        QStringLiteral("SELECT Choice, COUNT(*) AS RecordCount FROM request WHERE EventID=? GROUP BY Choice"),
        {eventID}, [](const Data::RowSet& rs) { return qMakePair(Int(rs, "Choice"), Int(rs, "RecordCount")); });
}

std::optional<QList<EventLimits>> EventsToClose(qint64 etypeID, qint64 dayBegin, qint64 dayEnd) {
    // Unlike EventsWithOpenRequests, this asks neither for requests nor for MaxCampers above 0, so
    // events without places come too.
    return Rows<EventLimits>(QStringLiteral("SELECT EventID, MinCampers, TargetCampers, MaxCampers FROM event WHERE "
                                            "HiddenEvent=0 AND ETypeID=? AND DayOfCamp>=? AND DayOfCamp<=?"),
                             {etypeID, dayBegin, dayEnd}, [](const Data::RowSet& rs) {
                                 return EventLimits{Int(rs, "EventID"), Int(rs, "MinCampers"), Int(rs, "TargetCampers"),
                                                    Int(rs, "MaxCampers")};
                             });
}

std::optional<QList<CamperTicket>> CamperTickets(qint64 camperStaffID) {
    // The left joins keep a ticket whose event has no matching type or activity. ctkt.Hidden is
    // not tested, so hidden tickets are listed as well.
    return Rows<CamperTicket>(
        QStringLiteral("SELECT event.EventID, event.GroupID, event.Custom, etype.Description AS ETypeDesc, "
                       "act.Description AS ActDesc, ctkt.Choice FROM event "
                       "LEFT JOIN etype ON event.ETypeID=etype.ETypeID "
                       "LEFT JOIN act ON event.ActID=act.ActID "
                       "INNER JOIN ctkt ON ctkt.EventID=event.EventID "
                       "WHERE ctkt.CamperStaffID=? ORDER BY ctkt.Choice, act.Description"),
        {camperStaffID}, [](const Data::RowSet& rs) {
            return CamperTicket{Int(rs, "EventID"),
                                Int(rs, "GroupID"),
                                rs.StringValue(QStringLiteral("Custom")),
                                rs.StringValue(QStringLiteral("ETypeDesc")),
                                rs.StringValue(QStringLiteral("ActDesc")),
                                Int(rs, "Choice")};
        });
}

// ---- The automatic phases ----

std::optional<QList<Candidate>> Candidates(Phase phase, qint64 etypeID, qint64 dayBegin, qint64 dayEnd) {
    // Goes into the count and into the outer WHERE alike. With it only in the count, an event with
    // second choices alone would come out of phase 1 with RequestCount 0.
    const QString choice = phase == Phase::FirstChoices ? QStringLiteral(" AND request.Choice=1") : QString();
    // The join gives one row for each outstanding request, and DISTINCT folds them into one per
    // event. Inside the count kOutstanding tests the subquery's own request, outside it the joined
    // one. An event with one first and three second choices outstanding gives 1 for FirstChoices
    // and 4 for AnyChoice.
    const QString sql = QStringLiteral(
                            "SELECT DISTINCT event.EventID, event.DayOfCamp, event.PeriodID, event.MaxCampers, "
                            "(SELECT COUNT(*) FROM request WHERE request.EventID=event.EventID") +
                        choice + QStringLiteral(" AND ") + kOutstanding +
                        QStringLiteral(
                            ") AS RequestCount FROM event INNER JOIN request ON request.EventID=event.EventID "
                            "WHERE event.HiddenEvent=0 AND event.MaxCampers>0 AND event.ETypeID=? AND "
                            "event.DayOfCamp>=? AND event.DayOfCamp<=?") +
                        choice + QStringLiteral(" AND ") + kOutstanding;
    return Rows<Candidate>(sql, {etypeID, dayBegin, dayEnd}, [](const Data::RowSet& rs) {
        return Candidate{Int(rs, "EventID"), Int(rs, "DayOfCamp"), Int(rs, "PeriodID"), Int(rs, "MaxCampers"),
                         Int(rs, "RequestCount")};
    });
}

std::optional<FirstChoicesLeftOut> LeftOutEvents(qint64 etypeID, qint64 dayBegin, qint64 dayEnd) {
    Data::RowSet rs;
    // A comparison yields 1 or 0 here, so each SUM counts the events that pass it; COALESCE turns
    // the NULL of a sum over no events into 0. A hidden event with MaxCampers 0 counts as hidden
    // only, so no event is in both figures.
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT COALESCE(SUM(HiddenEvent<>0),0) AS Hidden, COALESCE(SUM(HiddenEvent=0 "
                                       "AND MaxCampers=0),0) AS NoPlaces FROM event WHERE ETypeID=? AND DayOfCamp>=? "
                                       "AND DayOfCamp<=? AND EXISTS (SELECT 1 FROM request WHERE "
                                       "request.EventID=event.EventID AND request.Choice=1 AND ") +
                            kOutstanding + QStringLiteral(")"),
                        {etypeID, dayBegin, dayEnd}))
        return std::nullopt;
    if (rs.AtEnd()) return FirstChoicesLeftOut{};
    return FirstChoicesLeftOut{Int(rs, "Hidden"), Int(rs, "NoPlaces")};
}

namespace {

PhaseRequest RequestOf(const Data::RowSet& rs, qint64 eventID) {
    return PhaseRequest{Int(rs, "RequestID"), eventID, Int(rs, "CamperStaffID"), Int(rs, "Choice")};
}

}  // namespace

std::optional<QList<PhaseRequest>> AllRequests(Phase phase, const QList<qint64>& eventIDs) {
    // First choices need no Choice in the order, as it is 1 throughout. For AnyChoice an event's
    // requests come by choice and then by RequestID: request 12 with choice 1 goes before request
    // 9 with choice 2.
    const QString sql = phase == Phase::FirstChoices
                            ? QStringLiteral(
                                  "SELECT RequestID, EventID, CamperStaffID, Choice FROM request WHERE "
                                  "Choice=1 AND EventID IN (%1) ORDER BY EventID, RequestID")
                            : QStringLiteral(
                                  "SELECT RequestID, EventID, CamperStaffID, Choice FROM request WHERE "
                                  "EventID IN (%1) ORDER BY EventID, Choice, RequestID");
    QList<PhaseRequest> out;
    // The callback appends and never clears, so out gathers all the rows handed to it; after a
    // failure the partial list is dropped.
    if (!Data::DBSelectIn(sql, eventIDs, [&](Data::RowSet& rs) {
            for (; !rs.AtEnd(); rs.MoveNext()) out.append(RequestOf(rs, Int(rs, "EventID")));
        }))
        return std::nullopt;
    return out;
}

std::optional<QList<Hole>> Holes(qint64 etypeID, qint64 dayBegin, qint64 dayEnd, const QDate& first,
                                 const QDate& last) {
    // The bunk bookings in btkt spread each event over the campers of the bunk. etype is joined by
    // ParentETypeID, so its row is a signup type below the event's type and not the event's own.
    // The stay must hold the whole range: for July 1 to 7, a camper arriving on July 2 gives no
    // hole. The days are bound a second time for the subquery, which takes out the signup events
    // the camper is already scheduled for.
    return Rows<Hole>(
        QStringLiteral(
            "SELECT event.EventID, event.DayOfCamp, event.PeriodID, staff.StaffID FROM staff "
            "INNER JOIN btkt ON staff.BunkID=btkt.BunkID INNER JOIN event ON event.EventID=btkt.EventID "
            "INNER JOIN etype ON event.ETypeID=etype.ParentETypeID "
            "WHERE event.ETypeID=? AND event.DayOfCamp>=? AND event.DayOfCamp<=? AND staff.StartDate<=? AND "
            "staff.EndDate>=? AND staff.StaffType>=10 AND etype.CamperSignup=1 AND event.EventID NOT IN "
            "(SELECT SignupEventID FROM camperscheduledevents WHERE camperscheduledevents.CamperStaffID=staff.StaffID "
            "AND camperscheduledevents.DayOfCamp>=? AND camperscheduledevents.DayOfCamp<=?)"),
        {etypeID, dayBegin, dayEnd, first, last, dayBegin, dayEnd}, [](const Data::RowSet& rs) {
            return Hole{Int(rs, "EventID"), Int(rs, "DayOfCamp"), Int(rs, "PeriodID"), Int(rs, "StaffID")};
        });
}

std::optional<HoleSources> HoleSourcesOf(qint64 etypeID, qint64 dayBegin, qint64 dayEnd, const QDate& first,
                                         const QDate& last) {
    // Shared by both camper counts. It takes three values, and its open WHERE lets the second
    // count add the two dates of the stay.
    const QString booked = QStringLiteral(
        "FROM staff INNER JOIN btkt ON staff.BunkID=btkt.BunkID INNER JOIN event ON event.EventID=btkt.EventID "
        "WHERE event.ETypeID=? AND event.DayOfCamp>=? AND event.DayOfCamp<=? AND staff.StaffType>=10");
    Data::RowSet rs;
    // The twelve values follow the question marks: one for the signup types, three for the booked
    // events, three for all campers, five for those staying. Without DISTINCT, a bunk booked into
    // four events would count each of its campers four times.
    if (!Data::DBSelect(
            rs,
            QStringLiteral("SELECT (SELECT COUNT(*) FROM etype WHERE ParentETypeID=? AND CamperSignup=1) "
                           "AS SignupTypes, (SELECT COUNT(DISTINCT btkt.EventID) FROM btkt INNER JOIN "
                           "event ON event.EventID=btkt.EventID WHERE event.ETypeID=? AND "
                           "event.DayOfCamp>=? AND event.DayOfCamp<=?) AS BookedEvents, "
                           "(SELECT COUNT(DISTINCT staff.StaffID) ") +
                booked + QStringLiteral(") AS Campers, (SELECT COUNT(DISTINCT staff.StaffID) ") + booked +
                QStringLiteral(" AND staff.StartDate<=? AND staff.EndDate>=?) AS StayingCampers"),
            {etypeID, etypeID, dayBegin, dayEnd, etypeID, dayBegin, dayEnd, etypeID, dayBegin, dayEnd, first, last}))
        return std::nullopt;
    if (rs.AtEnd()) return HoleSources{};
    return HoleSources{Int(rs, "SignupTypes"), Int(rs, "BookedEvents"), Int(rs, "Campers"), Int(rs, "StayingCampers")};
}

std::optional<QHash<HoleTime, QList<HoleRequest>>> AllHoleRequests(const QList<qint64>& camperStaffIDs, qint64 dayBegin,
                                                                   qint64 dayEnd) {
    QHash<HoleTime, QList<HoleRequest>> out;
    if (!Data::DBSelectIn(
            QStringLiteral("SELECT request.CamperStaffID, event.DayOfCamp, event.PeriodID, request.EventID, "
                           "request.Choice, event.MaxCampers FROM request INNER JOIN event ON "
                           "request.EventID=event.EventID WHERE event.HiddenEvent=0 AND event.DayOfCamp>=? AND "
                           "event.DayOfCamp<=? AND request.CamperStaffID IN (%1) ORDER BY request.CamperStaffID, "
                           "event.DayOfCamp, event.PeriodID, request.Choice, request.RequestID"),
            camperStaffIDs,
            [&](Data::RowSet& rs) {
                // operator[] makes the list at a time's first row, and appending keeps the order
                // of the rows, so the best choice stands first. Camper 7 asking for two events on
                // day 3, period 2 gives the key {7,3,2} with two entries. A time without requests
                // has no key at all.
                for (; !rs.AtEnd(); rs.MoveNext())
                    out[HoleTime{Int(rs, "CamperStaffID"), Int(rs, "DayOfCamp"), Int(rs, "PeriodID")}].append(
                        HoleRequest{Int(rs, "EventID"), Int(rs, "Choice"), Int(rs, "MaxCampers")});
            },
            {dayBegin, dayEnd}))
        return std::nullopt;
    return out;
}

bool PlaceCamper(qint64 event, qint64 camper, quint8 choice, qint64 origin, bool group) {
    const bool stored = group ? Events::AddCamperTicketGroup(event, camper, false, choice, origin)
                              : Events::AddCamperTicket(event, camper, false, choice, origin);
    // An open event editor reloads its camper list when it is next activated.
    Data::Session.EventCamperListStale = true;
    // The stale mark does not depend on the outcome, so it is set after a failed write too; only
    // this value tells the caller whether the ticket was stored.
    return stored;
}

}  // namespace CamperScheduleStore
