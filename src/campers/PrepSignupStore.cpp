/*
 * Finds and fills missing or repeated barcodes, and builds the SELECT texts for the signup
 * printouts. The barcode checks only read; the two changes each run as one unit and take the
 * barcode lock before they touch staff. For duplicates, a caller can go through DuplicatedNumbers
 * and call Renumber for each number, which counts the holders again under the lock. The printout
 * functions run nothing: they return finished statements, which AnyRows can test for rows.
 */
#include "campers/PrepSignupStore.h"

#include "data/Data_Change.h"
#include "data/Data_Batch.h"
#include "data/Data_Doors.h"
#include "data/Data_Transaction.h"
#include "people/People.h"

namespace PrepSignupStore {

namespace {

// Barcode 0 stands for no barcode, so it never counts as a duplicate, however many rows have it.
const QString kDuplicated =
    QStringLiteral("SELECT Barcode, COUNT(*) c FROM staff WHERE Barcode<>0 GROUP BY Barcode HAVING c > 1;");

QString Days(qint64 day) {
    return QString::number(day);
}

}  // namespace

std::optional<qint64> MissingBarcodes() {
    Data::RowSet rs;
    if (!Data::DBSelect(
            rs, QStringLiteral("SELECT COUNT(*) AS Count FROM staff WHERE Active<>0 AND Barcode=0 AND StaffType>=?"),
            {kFirstCamperKind}))
        return std::nullopt;
    return rs.AtEnd() ? 0 : rs.IntegerValue(QStringLiteral("Count"));
}

std::optional<bool> DuplicateBarcodes() {
    Data::RowSet rs;
    // Looks at all of staff, inactive people and other kinds included, while MissingBarcodes
    // counts only active campers.
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT COUNT(*) c FROM staff WHERE Barcode<>0 GROUP BY Barcode HAVING c > 1;")))
        return std::nullopt;
    return !rs.AtEnd();
}

bool AssignMissingBarcodes() {
    // A new version, so a person editor left open cannot put the old barcode back.
    return Data::RunUnit(QStringLiteral("The barcodes"), [] {
        // The lock comes first, and && keeps the update from running without it. The condition is
        // the one MissingBarcodes counts by, so both pick the same kind of row.
        return People::LockBarcodes() &&
               Data::DBChange(
                   Data::Update(QStringLiteral("staff"))
                       .SetExpression(QStringLiteral("barcode"), QStringLiteral("GetNextBarcode()"))
                       .Where(QStringLiteral("Active<>0 AND Barcode=0 AND StaffType>=?"), {kFirstCamperKind}));
    });
}

std::optional<QList<qint64>> DuplicatedNumbers() {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, kDuplicated)) return std::nullopt;
    QList<qint64> numbers;
    for (; !rs.AtEnd(); rs.MoveNext()) numbers << rs.IntegerValue(QStringLiteral("Barcode"));
    return numbers;
}

bool Renumber(qint64 barcode) {
    return Data::RunUnit(QStringLiteral("The barcodes"), [barcode] {
        if (!People::LockBarcodes()) return false;
        // Under the lock every writer of barcodes takes: a number another user's fix (or a change of a person's
        // card) left with one holder meanwhile is his, and stays.
        Data::RowSet rs;
        if (!Data::DBSelect(rs, QStringLiteral("SELECT COUNT(*) AS Holders FROM staff WHERE Barcode=?"), {barcode}))
            return false;
        // Fewer than two holders means nothing is left to do, and that counts as success. With two
        // or more, the update below matches by number alone, so it covers every holder: if two
        // people share 501, neither is left out to keep it.
        if (rs.IntegerValue(QStringLiteral("Holders")) < 2) return true;
        rs.Close();
        return Data::DBChange(Data::Update(QStringLiteral("staff"))
                                  .SetExpression(QStringLiteral("Barcode"), QStringLiteral("GetNextBarcode()"))
                                  .Where(QStringLiteral("Barcode=?"), {barcode}));
    });
}

// ---- The printouts' statements ----

QString SignupSheetsQuery(qint64 etypeID, qint64 dayBegin, qint64 dayEnd) {
    // The left join keeps events without an activity. The numbers are written into the text,
    // because the caller gets one string and no list of values to bind.
    return QStringLiteral(
               "SELECT event.*, act.Description FROM event LEFT JOIN act ON event.ActID=act.ActID "
               "WHERE HiddenEvent=0 AND ETypeID=") +
           QString::number(etypeID) + QStringLiteral(" AND DayOfCamp>=") + Days(dayBegin) +
           QStringLiteral(" AND DayOfCamp<=") + Days(dayEnd) +
           QStringLiteral(" ORDER BY event.GroupID, event.DayOfCamp, act.Description");
}

QString ActivityListQuery(qint64 etypeID, qint64 dayBegin, qint64 dayEnd) {
    // The inner joins drop an event that lacks its activity, location or period. Grp joins week,
    // day and period: week 2, day 3 and PeriodID 4 give W2D3P4.
    return QStringLiteral(
               "SELECT etype.Description, event.EventID, event.DayOfCamp, period.PeriodID, period.`Name` AS "
               "PeriodName,   act.`Name` AS ActName, actloc.`Name` AS Location, period.DisplayOrder, "
               "event.MinCampers, event.MaxCampers, event.TargetCampers,   "
               "CONCAT('W',event.Week,'D',event.Day,'P',event.PeriodID) AS Grp, event.ChainEventID, "
               "GetBunkCount(event.EventID) AS BunkCount,   GetEventCamperCount(event.EventID) AS CamperCount "
               "FROM (((etype INNER JOIN event ON etype.ETypeID = event.ETypeID) INNER JOIN act ON "
               "event.ActID = act.ActID) INNER JOIN actloc ON event.ActLocID=actloc.ActLocID) INNER JOIN "
               "period ON event.PeriodID = period.PeriodID WHERE etype.ETypeID=") +
           QString::number(etypeID) + QStringLiteral(" AND event.HiddenEvent=0 AND DayOfCamp>=") + Days(dayBegin) +
           QStringLiteral(" AND DayOfCamp<=") + Days(dayEnd) +
           QStringLiteral(" ORDER BY etype.Description, event.DayOfCamp, period.DisplayOrder, act.Name");
}

QString EventListQuery(qint64 etypeID, qint64 dayBegin, qint64 dayEnd) {
    // Reads firstevents where the two statements above read event; the rows come by day, then by
    // the period's display order.
    return QStringLiteral(
               "SELECT firstevents.EventID, firstevents.DayOfCamp, firstevents.Week, firstevents.Day, "
               "firstevents.PeriodID, period.`Name` AS PeriodName FROM firstevents INNER JOIN period ON "
               "firstevents.PeriodID=period.PeriodID INNER JOIN act ON firstevents.ActID=act.ActID WHERE "
               "HiddenEvent=0 AND ETypeID=") +
           QString::number(etypeID) + QStringLiteral(" AND DayOfCamp>=") + Days(dayBegin) +
           QStringLiteral(" AND DayOfCamp<=") + Days(dayEnd) +
           QStringLiteral(" ORDER BY firstevents.DayOfCamp, period.DisplayOrder, act.Name");
}

QString RequestsQuery(const QString& etypeIDs, qint64 dayBegin, qint64 dayEnd) {
    // etypeIDs goes into the IN list as it stands, so it must be comma-separated, such as 3,8,
    // with at least one ID; an empty one makes the statement invalid. Sorting by camper first
    // keeps each camper's requests together. The left join keeps campers without a bunk.
    return QStringLiteral(
               "SELECT staff.StaffID, staff.Barcode, staff.FirstName, staff.LastName, staff.Nickname, bunk.Name AS "
               "BunkName, etype.Description AS ETypeDesc, etype.SchedCampersForGroup, CONCAT('W', event.Week, 'D', "
               "event.Day, 'P', event.PeriodID) AS EventTime, event.GroupID, event.DayOfCamp, event.Week, event.Day, "
               "period.Name AS PeriodName, request.Choice, act.Name AS ActName FROM request INNER JOIN event ON "
               "request.EventID=event.EventID INNER JOIN etype ON event.ETypeID=etype.ETypeID INNER JOIN period ON "
               "event.PeriodID=period.PeriodID INNER JOIN act ON event.ActID=act.ActID INNER JOIN staff ON "
               "request.CamperStaffID=staff.StaffID LEFT JOIN bunk ON staff.BunkID=bunk.BunkID WHERE etype.ETypeID "
               "IN (") +
           etypeIDs + QStringLiteral(") AND DayOfCamp>=") + Days(dayBegin) + QStringLiteral(" AND DayOfCamp<=") +
           Days(dayEnd) +
           QStringLiteral(
               " AND request.Choice>0 ORDER BY request.CamperStaffID, etype.Description, event.DayOfCamp, "
               "period.DisplayOrder, request.Choice");
}

std::optional<bool> AnyRows(const QString& query) {
    Data::RowSet rs;
    // Binds no values, so the statement must come complete; only the presence of a first row is
    // looked at.
    if (!Data::DBSelect(rs, query)) return std::nullopt;
    return !rs.AtEnd();
}

}  // namespace PrepSignupStore
