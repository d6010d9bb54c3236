#include "events/BestFacilityStore.h"
#include "events/Events.h"

#include "data/Data_Calendar.h"
#include "data/Data_Reads.h"
#include "data/Data_Doors.h"
#include "data/Data_Transaction.h"
#include "events/Events_Sets.h"
#include "data/Data_Display.h"
#include "util/Util5.h"

namespace Events {

namespace {

const QString kArrow = QStringLiteral("  --> ");

// The candidate query; the area joins and condition only when sameArea. Binds the first and last camp day, or
// with one the event and the target of one candidate.
QString CandidateQuery(bool sameArea, bool one = false) {
    QString sql = QStringLiteral(
        "SELECT firstevents.EventID, firstevents.Seq, act.Name AS ActName, etype.Name AS EventTypeName, actloc.Name AS "
        "ActLocName, "
        "firstevents.DayOfCamp, period.Name AS PeriodName, GetBunkList(firstevents.EventID) AS BunkList, "
        "actloc_1.ActLocID AS MoveToActLocID, actloc_1.Name AS MoveToActLocName "
        "FROM firstevents "
        "INNER JOIN actloc ON firstevents.ActLocID = actloc.ActLocID "
        "INNER JOIN act ON firstevents.ActID = act.ActID "
        "INNER JOIN period ON firstevents.PeriodID = period.PeriodID "
        "LEFT JOIN etype ON firstevents.ETypeID = etype.ETypeID "
        "INNER JOIN actloc AS actloc_1 ON actloc.ActID = actloc_1.ActID ");
    if (sameArea)
        sql += QStringLiteral(
            "INNER JOIN loc ON actloc.LocID = loc.LocID "
            "INNER JOIN loc AS loc_1 ON actloc_1.LocID = loc_1.LocID ");
    sql += QStringLiteral("WHERE ");
    if (sameArea) sql += QStringLiteral("loc.AreaID = loc_1.AreaID AND ");
    // Every event of the day and period counts as taking its location: hidden ones and other activities' too.
    sql += QStringLiteral("firstevents.HiddenEvent = 0 AND ");
    sql += one ? QStringLiteral("firstevents.EventID = ? AND actloc_1.ActLocID = ? ")
               : QStringLiteral("firstevents.DayOfCamp BETWEEN ? AND ? ");
    sql += QStringLiteral(
        "AND actloc_1.LocationQuality > actloc.LocationQuality "
        "AND actloc_1.LocID NOT IN (SELECT taken.LocID FROM event AS busy "
        "INNER JOIN actloc AS taken ON busy.ActLocID = taken.ActLocID "
        "WHERE busy.DayOfCamp = firstevents.DayOfCamp AND busy.PeriodID = firstevents.PeriodID) "
        "ORDER BY act.Name, etype.Name, firstevents.DayOfCamp, period.DisplayOrder");
    return sql;
}

}  // namespace

std::optional<QList<FacilityMove>> BestFacilityStore::Candidates(bool sameArea, qint64 dayBegin, qint64 dayEnd) {
    return Data::ReadRows<QList>(CandidateQuery(sameArea), {dayBegin, dayEnd}, [](Data::RowSet& rs) {
        FacilityMove m;
        m.EventID = rs.IntegerValue(QStringLiteral("EventID"));
        m.Seq = rs.IntegerValue(QStringLiteral("Seq"));
        m.MoveToActLocID = rs.IntegerValue(QStringLiteral("MoveToActLocID"));
        m.ActName = rs.StringValue(QStringLiteral("ActName"));
        m.EventTypeName = rs.StringValue(QStringLiteral("EventTypeName"));
        m.ActLocName = rs.StringValue(QStringLiteral("ActLocName"));
        m.DayOfCamp = rs.IntegerValue(QStringLiteral("DayOfCamp"));
        m.PeriodName = rs.StringValue(QStringLiteral("PeriodName"));
        m.BunkList = rs.StringValue(QStringLiteral("BunkList"));
        m.MoveToActLocName = rs.StringValue(QStringLiteral("MoveToActLocName"));
        return m;
    });
}

BestFacilityStore::MoveOutcome BestFacilityStore::Move(bool sameArea, qint64 eventID, qint64 seq, qint64 actLocID,
                                                       const QString& listed) {
    MoveOutcome outcome;
    const bool stored = Data::RunUnit(QStringLiteral("The event's move"), [&] {
        outcome = MoveOutcome();
        // The event's place and every place at the target's location before the event, in the one order: a second
        // user moving an event into that location meanwhile waits, and then finds it taken below.
        if (!LockLocationSlots({actLocID}, {eventID})) return false;
        LockedEvents locked;
        if (!LockEvents({eventID}, locked)) return false;
        if (!locked.EventThere(eventID)) {
            TellDeleted(DeletedEvent(listed));
            outcome.status = MoveOutcome::Status::Refused;
            return true;
        }
        Data::RowSet rs;
        if (!Data::DBSelect(rs, QStringLiteral("SELECT Seq, UpdateBy FROM event WHERE EventID=?"), {eventID}) ||
            rs.AtEnd())
            return false;
        const QString desc = GetEventDesc(eventID, 1, true, true);
        // Another user's change (another activity, day or period) is not undone by a move judged on the old one.
        if (rs.IntegerValue(QStringLiteral("Seq")) != seq) {
            outcome.status = MoveOutcome::Status::Refused;
            outcome.why = QStringLiteral("Event ") + desc + QStringLiteral(" has been changed by ") +
                          DispUtil::GetUserFullname(rs.IntegerValue(QStringLiteral("UpdateBy"))) +
                          QStringLiteral(" since the list was read, so it was not moved.");
            return true;
        }
        rs.Close();
        const auto still =
            Data::ReadRows<QList>(CandidateQuery(sameArea, true), {eventID, actLocID},
                                  [](Data::RowSet& row) { return row.IntegerValue(QStringLiteral("MoveToActLocID")); });
        if (!still) return false;
        if (still->isEmpty()) {
            outcome.status = MoveOutcome::Status::Refused;
            outcome.why = GetActLocName(actLocID, true) +
                          QStringLiteral(" is no longer a free and better place for Event ") + desc +
                          QStringLiteral(", so it was not moved.");
            return true;
        }
        if (!SetEventActLoc(eventID, actLocID)) return false;
        outcome.status = MoveOutcome::Status::Moved;
        return true;
    });
    // Not stored (a door has told the user): no move and no refusal to tell.
    if (!stored) return MoveOutcome();
    return outcome;
}

QString BestFacilityStore::RowText(const FacilityMove& c) {
    const QString gap = QStringLiteral("   ");
    return Util5::ActivityWithType(c.ActName, c.EventTypeName) + QStringLiteral(" ") + c.ActLocName + gap +
           Events::DayPeriodInfo(c.DayOfCamp, 0, c.PeriodName) + gap + c.BunkList + kArrow + c.MoveToActLocName;
}

QString BestFacilityStore::ListedEvent(const QString& rowText) {
    return rowText.section(kArrow, 0, 0).trimmed();
}

}  // namespace Events
