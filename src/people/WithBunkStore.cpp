// The reads of scheduling counselors with their bunks.
#include "people/WithBunkStore.h"

#include "data/Data_Doors.h"

namespace People::WithBunkStore {

std::optional<std::vector<Period>> Periods() {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT `PeriodID`,`Name` FROM period ORDER BY `DisplayOrder`")))
        return std::nullopt;
    std::vector<Period> periods;
    for (; !rs.AtEnd(); rs.MoveNext())
        periods.push_back({rs.IntegerValue(QStringLiteral("PeriodID")), rs.StringValue(QStringLiteral("Name"))});
    rs.Close();
    return periods;
}

bool BunkOf(qint64 staffID, std::optional<PersonBunk>& bunk) {
    bunk.reset();
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT staff.BunkID, bunk.Name AS BunkName FROM staff LEFT JOIN bunk ON "
                                       "staff.BunkID=bunk.BunkID WHERE staff.StaffID=?"),
                        {staffID}))
        return false;
    if (!rs.AtEnd())
        bunk = PersonBunk{rs.IntegerValue(QStringLiteral("BunkID")), rs.StringValue(QStringLiteral("BunkName"))};
    rs.Close();
    return true;
}

bool SignupType(qint64 eventTypeID, std::optional<bool>& signups) {
    signups.reset();
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT CamperSignup FROM etype WHERE ETypeID=?"), {eventTypeID}))
        return false;
    if (!rs.AtEnd()) signups = rs.BooleanValue(QStringLiteral("CamperSignup"));
    rs.Close();
    return true;
}

std::optional<std::vector<Candidate>> Candidates(const WithBunk::EventQuery& query) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, query.sql, query.values)) return std::nullopt;
    std::vector<Candidate> candidates;
    for (; !rs.AtEnd(); rs.MoveNext())
        candidates.push_back(
            {rs.IntegerValue(QStringLiteral("EventID")),
             {rs.IntegerValue(QStringLiteral("DayOfCamp")), rs.IntegerValue(QStringLiteral("PeriodID"))}});
    rs.Close();
    return candidates;
}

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

std::optional<qint64> EventsInSlot(qint64 staffID, const DaySlot& slot) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT Count(*) AS EventCount FROM eventstaff WHERE StaffID=? AND "
                                       "DayOfCamp=? AND PeriodID=?"),
                        {staffID, slot.first, slot.second}))
        return std::nullopt;
    const qint64 held = rs.AtEnd() ? 0 : rs.IntegerValue(QStringLiteral("EventCount"));
    rs.Close();
    return held;
}

}  // namespace People::WithBunkStore
