// The reads of the windows that find and pick persons.
#include "people/StaffLookup.h"

#include "data/Data_Reads.h"

#include <QStringList>

namespace People::StaffLookup {

std::optional<std::vector<EventRow>> EventsAt(qint64 actLocID, qint64 firstDay, qint64 lastDay,
                                              std::optional<qint64> eventType) {
    // The inner join leaves out an event whose period row is missing, while the left join keeps
    // one without an event type.
    QString sql = QStringLiteral(
        "SELECT event.EventID, event.Week, event.Day, period.`Name` AS PeriodName, etype.`Name` AS ETypeName, "
        "GetBunkList(event.EventID) AS BunkList FROM (event INNER JOIN period ON event.PeriodID=period.PeriodID) "
        "LEFT JOIN etype ON event.ETypeID=etype.ETypeID WHERE DayOfCamp>=? AND DayOfCamp<=? AND HiddenEvent=0 AND "
        "ActLocID=?");
    QVariantList values{firstDay, lastDay, actLocID};
    // Tests whether a type was given, not its value, so a given 0 filters on ETypeID 0. The
    // placeholder is the last in the text, as its value is the last in the list.
    if (eventType) {
        sql += QStringLiteral(" AND event.ETypeID=?");
        values << *eventType;
    }
    // Two events at the place in one period keep their order from one reading to the next.
    sql += QStringLiteral(" ORDER BY event.DayOfCamp, period.DisplayOrder, event.EventID");
    return Data::ReadRows(sql, values, [](Data::RowSet& rs) {
        return EventRow{rs.StringValue(QStringLiteral("EventID")),    rs.StringValue(QStringLiteral("ETypeName")),
                        rs.StringValue(QStringLiteral("Week")),       rs.IntegerValue(QStringLiteral("Day")),
                        rs.StringValue(QStringLiteral("PeriodName")), rs.StringValue(QStringLiteral("BunkList"))};
    });
}

// The inner join means that an event without a matching activity yields no row, so numbers stays
// empty for it just as for a missing event.
bool EventStaffNumbers(qint64 eventID, std::optional<StaffNumbers>& numbers) {
    return Data::ReadFirst(
        QStringLiteral("SELECT event.MinStaff, event.TargetStaff, event.MaxStaff, act.MinStaff AS ActMinStaff FROM "
                       "event INNER JOIN act ON event.ActID=act.ActID WHERE event.EventID=?"),
        {eventID}, numbers, [](Data::RowSet& rs) {
            // Filled by position in the order of the struct's fields, which differs from the order
            // of the SELECT. All four are qint64, so a swapped pair would still compile.
            return StaffNumbers{
                rs.IntegerValue(QStringLiteral("MinStaff")), rs.IntegerValue(QStringLiteral("ActMinStaff")),
                rs.IntegerValue(QStringLiteral("TargetStaff")), rs.IntegerValue(QStringLiteral("MaxStaff"))};
        });
}

std::optional<QSet<qint64>> TicketHolders(qint64 eventID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT StaffID FROM stkt WHERE EventID=?"), {eventID})) return std::nullopt;
    QSet<qint64> holders;
    for (; !rs.AtEnd(); rs.MoveNext()) holders.insert(rs.IntegerValue(QStringLiteral("StaffID")));
    rs.Close();
    return holders;
}

// Three outcomes: nullopt when the read failed, false when no row came back, true otherwise. A
// caller must test for nullopt first, or a failed read looks like a deleted event.
std::optional<bool> EventThere(qint64 eventID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT EventID FROM event WHERE EventID=?"), {eventID}))
        return std::nullopt;
    return !rs.AtEnd();
}

// The left join keeps an event without a matching activity, unlike EventStaffNumbers, so its day
// and period still reach the finder.
bool EventSlotOf(qint64 eventID, std::optional<EventSlot>& slot) {
    return Data::ReadFirst(
        QStringLiteral("SELECT event.*, act.DeptID FROM event LEFT JOIN act ON event.ActID=act.ActID WHERE EventID=?"),
        {eventID}, slot, [](Data::RowSet& rs) {
            return EventSlot{rs.IntegerValue(QStringLiteral("DayOfCamp")), rs.IntegerValue(QStringLiteral("PeriodID")),
                             rs.IntegerValue(QStringLiteral("ActID")), rs.IntegerValue(QStringLiteral("DeptID"))};
        });
}

std::optional<std::vector<Candidate>> FindCandidates(const StaffFinder::Filter& filter) {
    QString sql;
    QVariantList values;
    StaffFinder::BuildQuery(filter, sql, values);
    // The columns are read by the aliases that BuildQuery gives in both of its selections;
    // renaming one there means changing it here too.
    return Data::ReadRows(sql, values, [](Data::RowSet& rs) {
        Candidate c;
        c.staffID = rs.IntegerValue(QStringLiteral("StaffID"));
        c.eventID = rs.IntegerValue(QStringLiteral("EventID"));
        c.actName = rs.StringValue(QStringLiteral("ActName"));
        c.eventTypeName = rs.StringValue(QStringLiteral("ETypeName"));
        c.actLocName = rs.StringValue(QStringLiteral("ActLocName"));
        c.firstName = rs.StringValue(QStringLiteral("FirstName"));
        c.lastName = rs.StringValue(QStringLiteral("LastName"));
        c.staffType = rs.IntegerValue(QStringLiteral("StaffType"));
        c.unitName = rs.StringValue(QStringLiteral("UnitName"));
        c.level = rs.IntegerValue(QStringLiteral("Level"));
        c.interest = rs.IntegerValue(QStringLiteral("Interest"));
        c.altSkillActAbbrev = rs.StringValue(QStringLiteral("AltSkillActAbbrev"));
        return c;
    });
}

std::optional<std::vector<PickRow>> Pick(const PickFilter& f) {
    // Besides saving the query, this keeps the kinds term below from becoming an empty pair of
    // parentheses, which is not valid SQL.
    if (f.kinds.isEmpty()) return std::vector<PickRow>();
    using Order = PickFilter::Order;
    // The view decides how the persons are named and sorted. Its name also qualifies columns in
    // the conditions and joins below, so they must use this variable and not a fixed name.
    const QString view = f.order == Order::FirstLast  ? QStringLiteral("staffnames2first")
                         : f.order == Order::UnitBunk ? QStringLiteral("staffnamesunit")
                                                      : QStringLiteral("staffnames2");
    const QString order = f.order == Order::UnitBunk
                              ? QStringLiteral("ORDER BY UnitDisplayOrder, BunkDisplayOrder, DisplayName")
                              : QStringLiteral("ORDER BY DisplayName");

    // Every value is bound; only the view's name, from the list above, is part of the text.
    QStringList terms;
    // Grows in step with terms: a condition with placeholders must add its values right where it
    // adds its text, or all later values shift to the wrong placeholder.
    QVariantList values;
    if (f.dept) {
        terms << QStringLiteral("(Dept1ID=? OR Dept2ID=? OR Dept3ID=?)");
        values << *f.dept << *f.dept << *f.dept;
    }
    // Adds nothing for an empty optional, while a given 0 is a real condition. The column is
    // qualified with the view because the joined tables have columns of the same name, such as
    // BunkID in bunk.
    const auto equals = [&](const std::optional<qint64>& id, const char* column) {
        if (!id) return;
        terms << view + QLatin1Char('.') + QString::fromLatin1(column) + QStringLiteral("=?");
        values << *id;
    };
    equals(f.unit, "UnitID");
    equals(f.bunk, "BunkID");
    if (f.skillAct) {
        terms << QStringLiteral("StaffID IN (SELECT StaffID FROM skill WHERE ActID=? AND Level>=?)");
        values << *f.skillAct << f.skillLevel;
    }
    equals(f.timeOffPlan, "TimeOffPlanID");
    equals(f.dayOff, "DayOff");
    equals(f.nitOff, "NitOff");
    if (f.hasMedication) terms << QStringLiteral("StaffID IN (SELECT StaffID FROM medication)");
    if (f.arrival) {
        terms << view + QStringLiteral(".StartDate=?");
        values << *f.arrival;
    }
    if (f.departure) {
        terms << view + QStringLiteral(".EndDate=?");
        values << *f.departure;
    }
    // The kinds are integers written as digits into the text, so they add nothing to values: kinds
    // 1 and 2 give (StaffType=1 OR StaffType=2). The parentheses are needed because AND binds
    // tighter than OR. This term is always present, so the WHERE clause is never empty.
    QStringList kinds;
    for (qint64 kind : f.kinds) kinds << QStringLiteral("StaffType=") + QString::number(kind);
    terms << QStringLiteral("(") + kinds.join(QStringLiteral(" OR ")) + QStringLiteral(")");

    // Counts from the start date, not the end date: with today at 15 June 2024 and 2 years,
    // inactive persons who started on or before 15 June 2022 match. From 29 February, addYears
    // falls back to 28 February when the target year has no such day.
    const auto inactiveSince = [&](int years) {
        terms << QStringLiteral("Active=0 AND StartDate<=?");
        values << f.today.addYears(-years);
    };
    using Activity = PickFilter::Activity;
    switch (f.activity) {
        case Activity::ActiveInCamp:
            // Both ends count, so a person is in camp on the day of arrival and on the day of
            // departure.
            terms << QStringLiteral("Active<>0 AND StartDate<=? AND EndDate>=?");
            values << f.today << f.today;
            break;
        // Adds no condition, so active and inactive persons both pass.
        case Activity::All:
            break;
        case Activity::Inactive:
            terms << QStringLiteral("Active=0");
            break;
        case Activity::Inactive1:
            inactiveSince(1);
            break;
        case Activity::Inactive2:
            inactiveSince(2);
            break;
        case Activity::Inactive5:
            inactiveSince(5);
            break;
        case Activity::Active:
            terms << QStringLiteral("Active<>0");
            break;
    }
    // Also drops persons whose SlackID is NULL, since a comparison with NULL is never true in SQL.
    if (f.requiresSlackID) terms << QStringLiteral("SlackID<>''");

    // The left joins keep persons who have no bunk or unit. The terms are joined with AND, so each
    // filter that is set narrows the list further.
    const QString sql = QStringLiteral(
                            "SELECT StaffID, StaffType, DisplayName, bunk.`Name` AS BunkName, NicknameUsed, "
                            "SlackID FROM ") +
                        view + QStringLiteral(" LEFT JOIN bunk ON ") + view +
                        QStringLiteral(".BunkID = bunk.BunkID LEFT JOIN unit ON ") + view +
                        QStringLiteral(".UnitID = unit.UnitID WHERE ") + terms.join(QStringLiteral(" AND ")) +
                        QLatin1Char(' ') + order;
    return Data::ReadRows(sql, values, [](Data::RowSet& rs) {
        // Filled by position: the nickname comes before the display name as in PickRow, and as
        // both are strings the compiler would not notice a swap.
        return PickRow{rs.IntegerValue(QStringLiteral("StaffID")), rs.StringValue(QStringLiteral("NicknameUsed")),
                       rs.StringValue(QStringLiteral("DisplayName"))};
    });
}

}  // namespace People::StaffLookup
