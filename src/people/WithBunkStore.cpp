// The reads of scheduling counselors with their bunks.
#include "people/WithBunkStore.h"

#include "data/Data_Reads.h"

namespace People::WithBunkStore {

std::optional<std::vector<Period>> Periods() {
    return Data::ReadRows(
        QStringLiteral("SELECT `PeriodID`,`Name` FROM period ORDER BY `DisplayOrder`"), {}, [](Data::RowSet& rs) {
            return Period{rs.IntegerValue(QStringLiteral("PeriodID")), rs.StringValue(QStringLiteral("Name"))};
        });
}

// The left join still returns a row for a person without a bunk, so bunk is filled then too; it
// stays empty only when no staff row has this key.
bool BunkOf(qint64 staffID, std::optional<PersonBunk>& bunk) {
    return Data::ReadFirst(
        QStringLiteral("SELECT staff.BunkID, bunk.Name AS BunkName FROM staff LEFT JOIN bunk ON "
                       "staff.BunkID=bunk.BunkID WHERE staff.StaffID=?"),
        {staffID}, bunk, [](Data::RowSet& rs) {
            return PersonBunk{rs.IntegerValue(QStringLiteral("BunkID")), rs.StringValue(QStringLiteral("BunkName"))};
        });
}

// The return value tells whether the read worked, and the optional whether the type exists. A
// caller has to test both before using the flag.
bool SignupType(qint64 eventTypeID, std::optional<bool>& signups) {
    return Data::ReadFirst(QStringLiteral("SELECT CamperSignup FROM etype WHERE ETypeID=?"), {eventTypeID}, signups,
                           [](Data::RowSet& rs) { return rs.BooleanValue(QStringLiteral("CamperSignup")); });
}

// Runs the text as it stands and does not look at matchesNothing, so the caller must test that
// flag first. The values have to keep the order in which they were built.
std::optional<std::vector<Candidate>> Candidates(const WithBunk::EventQuery& query) {
    return Data::ReadRows(query.sql, query.values, [](Data::RowSet& rs) {
        return Candidate{rs.IntegerValue(QStringLiteral("EventID")),
                         {rs.IntegerValue(QStringLiteral("DayOfCamp")), rs.IntegerValue(QStringLiteral("PeriodID"))}};
    });
}

// The statement behind Candidates leaves out only events the person already holds a ticket for;
// these slots show clashes with other events. A ticket on day 3 in period 2 gives the pair (3, 2),
// comparable directly with a candidate's slot. Both day bounds are included, and a person without
// tickets gives an empty set, not nullopt.
std::optional<QSet<DaySlot>> BusySlots(qint64 staffID, qint64 firstDay, qint64 lastDay) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT DISTINCT DayOfCamp, PeriodID FROM eventstaff WHERE StaffID=? AND "
                                       "DayOfCamp>=? AND DayOfCamp<=?"),
                        {staffID, firstDay, lastDay}))
        return std::nullopt;
    QSet<DaySlot> busy;
    for (; !rs.AtEnd(); rs.MoveNext())
        busy.insert({rs.IntegerValue(QStringLiteral("DayOfCamp")), rs.IntegerValue(QStringLiteral("PeriodID"))});
    rs.Close();
    return busy;
}

}  // namespace People::WithBunkStore
