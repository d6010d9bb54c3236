// Counselors and bunks by unit: each unit's leaders, then its counselors bunk by bunk with their marks,
// departments and time off. Its own columns; the part-season test, the dates and the department joints are the
// staff row's.
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "output/vlp.h"
#include "people/People.h"
#include "reports/ReportKit.h"
#include "reports/Reporting.h"
#include "reports/StaffLine.h"
#include "util/Util4.h"

#include <QHash>

namespace Reporting {

namespace {

constexpr qint64 kShortDayName = 1;
// The StaffType values the counselors' statement selects. Types 2 and 7 also get their word
// printed ahead of the name; type 1 gets none.
constexpr qint64 kBunkCounselor = 1;
constexpr qint64 kCAL1 = 2;
constexpr qint64 kCAL2 = 7;

// " (" note ")" when notes are asked for and the person wrote one.
void PrintNote(Surface& g, const Data::RowSet& rs, const char* column, bool withNotes) {
    const QString note = rs.StringValue(QString::fromLatin1(column));
    if (withNotes && !note.isEmpty()) vlp::Print(g, QStringLiteral(" (") + note + QLatin1Char(')'));
}

// The first of three cases that applies wins: special time off, a named plan, then the person's
// own day and night off. A special arrangement prints no notes, even when they are asked for.
void PrintTimeOff(Surface& g, const Data::RowSet& rs, bool withNotes) {
    if (rs.BooleanValue(QStringLiteral("SpecialOff"))) {
        vlp::Print(g, QStringLiteral("Special"));
        return;
    }
    const QString plan = rs.StringValue(QStringLiteral("TimeOffPlanName"));
    if (!plan.isEmpty()) {
        vlp::Print(g, plan);
        // A plan replaces both the day and the night, so the two notes follow its name one after
        // the other.
        PrintNote(g, rs, "DayChoice", withNotes);
        PrintNote(g, rs, "NitChoice", withNotes);
        return;
    }
    // Without a plan each note stands directly behind its own part: the day and its note, five
    // spaces, then the night and its note.
    vlp::Print(g, Util4::GetDayName(rs.IntegerValue(QStringLiteral("DayOff")), kShortDayName));
    PrintNote(g, rs, "DayChoice", withNotes);
    vlp::Print(g,
               QStringLiteral("     ") + Util4::GetDayName(rs.IntegerValue(QStringLiteral("NitOff")), kShortDayName));
    PrintNote(g, rs, "NitChoice", withNotes);
}

void PrintDepartments(Surface& g, const Data::RowSet& rs) {
    for (int slot = 1; slot <= 3; ++slot) {
        const QString n = QString::number(slot);
        const QString name = rs.StringValue(QStringLiteral("Dept") + n + QStringLiteral("Name"));
        // An unused department slot comes back from its LEFT JOIN without a name and is passed
        // over.
        if (name.isEmpty()) continue;
        // DeptPiece gets the slot's number, not a count of those printed: a person with only a
        // second department is passed 2. A department "Kitchen" with target 50 reads "Kitchen
        // (50%)".
        vlp::Print(
            g, StaffLine::DeptPiece(slot, name + QStringLiteral(" (") +
                                              rs.StringValue(QStringLiteral("Dept") + n + QStringLiteral("Target")) +
                                              QStringLiteral("%)")));
    }
}

// An empty name still prints the label and ends its lines, so what follows stands at the same
// height with or without a leader.
void LeaderLine(Surface& g, const QString& label, const QString& name, qint64 lineEnds) {
    vlp::Print(g, label);
    vlp::Tab(g, 30);
    if (!name.isEmpty()) vlp::Print(g, name);
    vlp::NewLine(g, lineEnds);
}

// What the pages of the units print: the units' rows, their counselors by unit (as BunkingUnit) and their
// leaders' names, a few statements for all the units.
struct BunkingSets {
    QHash<qint64, Data::RowSet> units, counselors;
    // Keyed by the leader's staff ID, not by the unit; PrintUnit takes the ID from the unit's row
    // first.
    QHash<qint64, QString> leaders;
};

bool ReadBunkingSets(BunkingSets& sets, const QList<qint64>& unitIDs) {
    // The LEFT JOINs keep counselors who have no bunk, department or plan. The order by bunk is
    // part of the contract with PrintUnit, which starts a new group whenever the bunk's name
    // changes.
    const QString counselors =
        QStringLiteral(
            "SELECT staff.UnitID AS BunkingUnit, staff.Firstname, staff.Lastname, staff.Nickname, staff.UseNickname, "
            "staff.Veteran, staff.XCIT, staff.StartDate, staff.EndDate, staff.StaffType, bunk.name, dept_1.`Name` AS "
            "Dept1Name, staff.Dept1Target, dept_2.`Name` AS Dept2Name, staff.Dept2Target, dept_3.`Name` AS "
            "Dept3Name, staff.Dept3Target, staff.DayOff, staff.NitOff, staff.DayChoice, staff.NitChoice, "
            "staff.SpecialOff, timeoffplan.`Name` AS TimeOffPlanName FROM ((((staff LEFT JOIN bunk ON staff.BunkID = "
            "bunk.BunkID) LEFT JOIN dept AS dept_1 ON staff.Dept1ID = dept_1.DeptID) LEFT JOIN dept AS dept_2 ON "
            "staff.Dept2ID = dept_2.DeptID) LEFT JOIN dept AS dept_3 ON staff.Dept3ID = dept_3.DeptID) LEFT JOIN "
            "timeoffplan ON staff.TimeOffPlanID=timeoffplan.TimeOffPlanID WHERE Active=1 AND (StaffType=") +
        QString::number(kBunkCounselor) + QStringLiteral(" OR StaffType=") + QString::number(kCAL1) +
        QStringLiteral(" OR StaffType=") + QString::number(kCAL2) +
        QStringLiteral(
            ") AND staff.UnitID IN (%1) ORDER BY bunk.DisplayOrder, staff.StaffType, staff.LastName, "
            "staff.FirstName");
    // If either read fails the whole set counts as failed, and the callers print no page at all.
    if (!ReportKit::ReadByKey(sets.units, QStringLiteral("SELECT * FROM unit WHERE `UnitID` IN (%1)"), unitIDs,
                              QStringLiteral("UnitID")) ||
        !ReportKit::ReadByKey(sets.counselors, counselors, unitIDs, QStringLiteral("BunkingUnit")))
        return false;
    // IDs of 0 or less mean no leader and are not looked up. Units led by 12 and 0, and by 12 and
    // 15, collect 12, 12, 15, and Distinct asks for 12 only once.
    QList<qint64> leaders;
    for (const Data::RowSet& unit : std::as_const(sets.units))
        for (const char* column : {"LeaderStaffID", "AsstLeaderStaffID"})
            if (unit.IntegerValue(QString::fromLatin1(column)) > 0)
                leaders << unit.IntegerValue(QString::fromLatin1(column));
    sets.leaders = People::GetPersonNames(ReportKit::Distinct(leaders));
    return true;
}

// Works from the sets alone, so unitID must be among the units they were read for; otherwise it is
// headed like a deleted unit and lists nobody.
void PrintUnit(Surface& g, qint64 unitID, bool withNotes, const BunkingSets& sets) {
    ReportKit::Run run;
    const Data::RowSet unit = sets.units.value(unitID);

    ReportKit::Heading heading;
    heading.titleGap = 2;
    heading.lines = {QStringLiteral("Counselors & ") + Data::Days.BunkWordPlural};
    // Tested before the row: unit 0 stands for counselors without a unit, and would otherwise be
    // headed as a deleted one if it has no row.
    if (unitID == 0) {
        heading.lines << Data::Days.UnitWord + QStringLiteral(" [none]");
    } else if (unit.AtEnd()) {
        // A unit deleted since it was picked: its word alone, and no leaders to name.
        heading.lines << Data::Days.UnitWord + QLatin1Char(' ');
    } else {
        heading.lines << Data::Days.UnitWord + QLatin1Char(' ') + unit.StringValue(QStringLiteral("Name"));
        // The leaders a size larger still.
        heading.below = [&unit, &sets](Surface& s) {
            vlp::ChangeFontSize(s, 1);
            LeaderLine(s, Data::Days.UnitWord + QStringLiteral(" Leader:"),
                       sets.leaders.value(unit.IntegerValue(QStringLiteral("LeaderStaffID"))), 1);
            LeaderLine(s, QStringLiteral("Assistant ") + Data::Days.UnitWord + QStringLiteral(" Leader:"),
                       sets.leaders.value(unit.IntegerValue(QStringLiteral("AsstLeaderStaffID"))), 2);
        };
    }
    // The routine in heading.below holds unit and sets by reference, so the heading has to be
    // printed while both are alive, as here.
    ReportKit::PrintHeading(g, heading);
    // The stops 15, 55 and 80 are used again by the rows below and must change together with them.
    // The marks at 8, 40 and 45 have no heading of their own.
    vlp::Print(g, Data::Days.BunkWord);
    vlp::Tab(g, 15);
    vlp::Print(g, QStringLiteral("Name"));
    vlp::Tab(g, 55);
    vlp::Print(g, QStringLiteral("Department"));
    vlp::Tab(g, 80);
    vlp::Print(g, QStringLiteral("Time Off"));
    vlp::NewLine(g, 1);

    // The sets are const, so the rows are walked through a local row set. A unit without
    // counselors still gets its heading and footer.
    Data::RowSet rs = sets.counselors.value(unitID);
    QString bunk;
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
        const QString rowBunk = row.StringValue(QStringLiteral("Name"));
        // A blank line goes before each new bunk: Oak, Oak, Elm gives one before the first Oak and
        // one before Elm. Leading rows without a bunk equal the empty start value and get none.
        if (rowBunk != bunk) {
            vlp::NewLine(g, 1);
            bunk = rowBunk;
        }
        // The bunk's name is repeated on each of its rows, not only on the first.
        if (!bunk.isEmpty()) vlp::Print(g, bunk);
        vlp::Tab(g, 8);
        const qint64 kind = row.IntegerValue(QStringLiteral("StaffType"));
        if (kind == kCAL1) vlp::Print(g, Data::Days.CAL1Word);
        if (kind == kCAL2) vlp::Print(g, Data::Days.CAL2Word);
        vlp::Tab(g, 15);
        vlp::Print(g, row.StringValue(QStringLiteral("Firstname")) + QLatin1Char(' ') +
                          row.StringValue(QStringLiteral("Lastname")) + QLatin1Char(' '));
        if (row.BooleanValue(QStringLiteral("UseNickname")))
            vlp::Print(g, QStringLiteral(" (") + row.StringValue(QStringLiteral("Nickname")) + QLatin1Char(')'));
        const QDate start = row.DateValue(QStringLiteral("StartDate"));
        const QDate end = row.DateValue(QStringLiteral("EndDate"));
        // The dates of stay are printed only for someone PartSeason picks out; for others the name
        // stands alone.
        if (StaffLine::PartSeason(start, end)) vlp::Print(g, StaffLine::StayDates(start, end));
        vlp::Tab(g, 40);
        if (row.BooleanValue(QStringLiteral("Veteran"))) vlp::Print(g, QStringLiteral("Vet"));
        vlp::Tab(g, 45);
        if (row.BooleanValue(QStringLiteral("XCIT"))) vlp::Print(g, QStringLiteral("x-CIT "));
        vlp::Tab(g, 55);
        PrintDepartments(g, row);
        vlp::Tab(g, 80);
        PrintTimeOff(g, row, withNotes);
        vlp::NewLine(g, 1);
    });
    ReportKit::PrintFooter(g, 2);
}

}  // namespace

void CounselorBunking(Surface& g, ReportParams& params, frmErrors*) {
    ReportKit::Run run;
    const bool withNotes = params.BooleanValue(QStringLiteral("TimeOffNotes"));
    const QList<qint64> units = ReportKit::IDList(params, QStringLiteral("UnitList"));
    BunkingSets sets;
    // Everything is read before the first page, so a failed read cannot leave a printout that
    // stops halfway through the units.
    if (!ReadBunkingSets(sets, units)) return;
    // Pages come in the order of UnitList, not in the order the database returned the units.
    for (const qint64 unitID : units) {
        PrintUnit(g, unitID, withNotes, sets);
        run.Yield();
    }
}

void CounselorBunking_Unit(Surface& g, qint64 unitID, bool withNotes) {
    BunkingSets sets;
    // A list of one unit goes through the same read and page routine as the full report, so a
    // change to either shows in both.
    if (!ReadBunkingSets(sets, {unitID})) return;
    PrintUnit(g, unitID, withNotes, sets);
}

}  // namespace Reporting
