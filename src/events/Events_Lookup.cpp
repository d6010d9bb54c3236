// Names and descriptions of supporting records, and the two caches that spare the grid and reports a query
// per cell.
#include "events/Events.h"
#include "events/Events_Sets.h"
#include "data/RecordCodes.h"

#include "data/Data_Calendar.h"
#include "data/Data_Derived.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "util/Debug.h"

namespace Events {

namespace {

// The name caches are dropped by the doors on every change of the rows they read: a name asked for from memory is
// never one changed since. The period names are read again at once (continuations take the first and last period
// from them); the activity-location's name at its next lookup.
[[maybe_unused]] const bool kNamesKept = [] {
    Data::KeepDerived({QStringLiteral("period")}, [] {
        // An empty cache with no first period means that no names have been read yet, so nothing
        // is reread and the first miss in GetPeriodName fills it.
        if (!nameCache.PeriodNameCache.isEmpty() || nameCache.FirstPeriodID != 0) UpdatePeriodNameCache();
    });
    // Two tables, because the kept text may begin with the activity's name: renaming an activity
    // makes it stale just as renaming the place does.
    Data::KeepDerived({QStringLiteral("actloc"), QStringLiteral("act")}, [] {
        nameCache.GetActLocNameActLocID = 0;
        nameCache.GetActLocNameIncludeActName = false;
        nameCache.GetActLocNameCache.clear();
    });
    return true;
}();

// The first row's column as text; empty when the query fails or finds nothing.
QString LookupText(const QString& sql, qint64 id, const QString& column) {
    // The ID is the statement's one bound value, so sql needs exactly one placeholder, and column
    // must be among those selected. Callers cannot tell a failed read, a missing row and an empty
    // column apart.
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql, {id}) || rs.AtEnd()) return QString();
    return rs.StringValue(column);
}

}  // namespace

// Not cached: each call costs a query, also when GetActLocName asks for the activity's name.
QString GetActName(qint64 actID) {
    return LookupText(QStringLiteral("SELECT `Name` FROM act WHERE ActID=?"), actID, QStringLiteral("Name"));
}

QString GetActAbbrev(qint64 actID) {
    return LookupText(QStringLiteral("SELECT Abbrev FROM act WHERE ActID=?"), actID, QStringLiteral("Abbrev"));
}

QString GetActDesc(qint64 actID) {
    return LookupText(QStringLiteral("SELECT `Description` FROM act WHERE ActID=?"), actID,
                      QStringLiteral("Description"));
}

QString GetETypeName(qint64 eTypeID) {
    return LookupText(QStringLiteral("SELECT `Name` FROM etype WHERE ETypeID=?"), eTypeID, QStringLiteral("Name"));
}

QString GetETypeDesc(qint64 eTypeID) {
    return LookupText(QStringLiteral("SELECT `Description` FROM etype WHERE ETypeID=?"), eTypeID,
                      QStringLiteral("Description"));
}

QString GetBunkName(qint64 bunkID) {
    return LookupText(QStringLiteral("SELECT `Name` FROM bunk WHERE `BunkID`=?"), bunkID, QStringLiteral("Name"));
}

QString GetDeptDesc(qint64 deptID) {
    return LookupText(QStringLiteral("SELECT `Description` FROM dept WHERE DeptID=?"), deptID,
                      QStringLiteral("Description"));
}

// Remembers one answer, the last one found, under the ID and the flag together. Asking for place 7
// with the activity's name and then for place 7 without it runs a new query and replaces the
// entry.
QString GetActLocName(qint64 actLocID, bool includeActName) {
    // After a reset the entry holds 0, false and an empty text, so a lookup of 0 without the
    // activity's name is answered empty with no query.
    if (actLocID == nameCache.GetActLocNameActLocID && includeActName == nameCache.GetActLocNameIncludeActName)
        return nameCache.GetActLocNameCache;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT `Name`,ActID FROM actloc WHERE ActLocID=?"), {actLocID}) ||
        rs.AtEnd())
        return QString();
    QString text = rs.StringValue(QStringLiteral("Name"));
    // A second query, for the activity: "Archery" and "Field 2" give "Archery Field 2".
    if (includeActName) text = GetActName(rs.IntegerValue(QStringLiteral("ActID"))) + QLatin1Char(' ') + text;
    // Stored only once the row has been read, so a failed or fruitless lookup leaves the earlier
    // entry as it was and is tried again next time.
    nameCache.GetActLocNameActLocID = actLocID;
    nameCache.GetActLocNameIncludeActName = includeActName;
    nameCache.GetActLocNameCache = text;
    return text;
}

// Drops the entry under either flag, but leaves it alone when it belongs to another place.
void ForgetActLocName(qint64 actLocID) {
    if (nameCache.GetActLocNameActLocID != actLocID) return;
    // All three: an ID of 0 alone would still answer the old name to a lookup of 0 with the same flag.
    nameCache.GetActLocNameActLocID = 0;
    nameCache.GetActLocNameIncludeActName = false;
    nameCache.GetActLocNameCache.clear();
}

void UpdatePeriodNameCache() {
    if (Data::Session.ShowDebugInfo) Debug::Print(QStringLiteral("Update Period Name Cache"));
    Data::RowSet rs;
    // A failed read returns before the clearing below, so the names read earlier go on being
    // served.
    if (!Data::DBSelect(rs, QStringLiteral("SELECT `PeriodID`,`Name` FROM period ORDER BY DisplayOrder"))) return;
    nameCache.PeriodNameCache.clear();
    nameCache.FirstPeriodID = 0;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        const qint64 id = rs.IntegerValue(QStringLiteral("PeriodID"));
        nameCache.PeriodNameCache.insert(id, rs.StringValue(QStringLiteral("Name")));
        // First and last follow DisplayOrder, not the IDs: rows 4, 2, 9 give 4 as the first period
        // and 9 as the last. Here 0 means that no row has been taken yet, while the last is
        // overwritten on each pass.
        if (nameCache.FirstPeriodID == 0) nameCache.FirstPeriodID = id;
        nameCache.LastPeriodID = id;
    }
}

// Answers from the cache and rereads the whole table on a miss. An ID that is still unknown gives
// "?", which is not remembered, so asking again reads the table again.
QString GetPeriodName(qint64 periodID) {
    if (periodID <= 0) return QStringLiteral("<Invalid PeriodID>");
    auto it = nameCache.PeriodNameCache.constFind(periodID);
    if (it == nameCache.PeriodNameCache.cend()) {
        UpdatePeriodNameCache();
        // Looked up afresh, because the reload may have cleared and refilled the hash and the old
        // iterator no longer counts.
        it = nameCache.PeriodNameCache.constFind(periodID);
        if (it == nameCache.PeriodNameCache.cend()) return QStringLiteral("?");
    }
    return it.value();
}

QString DayPeriodInfo(qint64 day, qint64 periodID, const QString& text) {
    // Without a valid opening date the whole answer is empty, the caller's text included.
    if (!Data::Days.OpenDate.isValid()) return QString();
    // The text is used only with a period of 0; a negative ID gets the invalid-period text from
    // GetPeriodName.
    const QString period = periodID != 0 ? GetPeriodName(periodID) : text;
    return QStringLiteral("Week ") + QString::number(Data::CampWeek(day)) + QLatin1Char(' ') + Data::DayInfo(day) +
           QLatin1Char(' ') + period;
}

namespace {

// A period's five headers as one text.
QString JoinHeaders(const Data::RowSet& rs) {
    QStringList headers;
    // Expects rs to stand on a row that has Header1 to Header5. An empty header between two filled
    // ones still adds its blank, so "A", "", "B" join with two blanks between them; those left at
    // the ends are trimmed.
    for (int i = 1; i <= 5; ++i) headers << rs.StringValue(QStringLiteral("Header") + QString::number(i)).trimmed();
    return headers.join(QLatin1Char(' ')).trimmed();
}

}  // namespace

QString GetPeriodHeaders(qint64 periodID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT Header1,Header2,Header3,Header4,Header5 FROM period WHERE PeriodID=?"),
                        {periodID}) ||
        rs.AtEnd())
        return QString();
    return JoinHeaders(rs);
}

// One query for all periods, for callers that would otherwise call GetPeriodHeaders for each one.
// A failed read gives an empty hash, the same as a table without periods.
QHash<qint64, QString> GetAllPeriodHeaders() {
    Data::RowSet rs;
    QHash<qint64, QString> headers;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT PeriodID,Header1,Header2,Header3,Header4,Header5 FROM period")))
        return headers;
    for (; !rs.AtEnd(); rs.MoveNext()) headers.insert(rs.IntegerValue(QStringLiteral("PeriodID")), JoinHeaders(rs));
    return headers;
}

// The record code decides which joins lead from the record to its activity and on to the
// department. The joins are inner, so a record whose activity or department row is absent gives 0,
// as do a failed read and an unlisted code.
qint64 GetDeptID(qint64 recordID, qint64 code) {
    QString sql;
    switch (code) {
        case RecordCode::Activity:
            sql = QStringLiteral(
                "SELECT dept.DeptID FROM act INNER JOIN dept ON act.DeptID=dept.DeptID WHERE act.ActID=?");
            break;
        case RecordCode::ActivityLocation:
            sql = QStringLiteral(
                "SELECT dept.DeptID FROM (actloc INNER JOIN act ON actloc.ActID=act.ActID) "
                "INNER JOIN dept ON act.DeptID=dept.DeptID WHERE actloc.ActLocID=?");
            break;
        case RecordCode::Event:
            sql = QStringLiteral(
                "SELECT dept.DeptID FROM (event INNER JOIN act ON event.ActID=act.ActID) "
                "INNER JOIN dept ON act.DeptID=dept.DeptID WHERE event.EventID=?");
            break;
        default:
            return 0;
    }
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql, {recordID}) || rs.AtEnd()) return 0;
    return rs.IntegerValue(QStringLiteral("DeptID"));
}

}  // namespace Events
