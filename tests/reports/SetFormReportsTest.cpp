// The camper bunk schedules, the skills report, camper qualification by bunk, counselor bunking and the time-off
// tally, read for all their bunks, activities or units at once: the same text and pages as record by record through
// the statements they used to send (kept here as the references), in statements that do not grow with the records.
#include "CamperListFixture.h"

#include "reports/ReportKit.h"
#include "reports/ReportLaunch.h"
#include "reports/Reporting.h"
#include "reports/Reporting_Summaries.h"
#include "events/Events.h"
#include "support/JobRecord.h"
#include "support/SkillsViewReference.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// ---- The references: one record at a time ----

void CamperBunkSchedulesPerBunk(Surface& g, ReportParams& params, frmErrors*) {
    // Line drawing is set once for the whole run, before the first page is begun.
    vlp::StrokeLines(g);
    for (const qint64 id : ReportKit::IDList(params, QStringLiteral("BunkList"))) {
        // NewPage comes before each bunk, so a repeated id or one that is not there takes a page
        // too: the case's six ids make six pages.
        vlp::NewPage(g);
        Reporting::PrintCampers(g, RecordCode::Bunk, id, params.IntegerValue(QStringLiteral("DayBegin")),
                                params.IntegerValue(QStringLiteral("DayEnd")));
    }
}

// The reference sends one select for each activity in ActList, in the order given, so its
// statements grow with the list. The set form has to print the same without that growth.
void PermissionsPerActivity(Surface& g, ReportParams& params, frmErrors*) {
    const QDate first = Data::CampDate(0, params.IntegerValue(QStringLiteral("DayBegin"))).date();
    const QDate last = Data::CampDate(0, params.IntegerValue(QStringLiteral("DayEnd"))).date();
    QStringList bunks;
    // The ids come back as numbers before they are joined into the IN list, so only digits and
    // commas enter the SQL text. BunkList has to hold at least one id, because an empty IN () is
    // not valid SQL.
    for (const qint64 id : ReportKit::IDList(params, QStringLiteral("BunkList"))) bunks << QString::number(id);
    const QString sql =
        QStringLiteral(
            "SELECT staff.StaffID, staff.Firstname, staff.Lastname, bunk.`Name` AS BunkName, bunk.DisplayOrder "
            "FROM staff INNER JOIN bunk ON staff.BunkID=bunk.BunkID INNER JOIN skill ON staff.StaffID=skill.StaffID "
            "WHERE staff.Active<>0 AND staff.StaffType>=? AND skill.ActID=? AND staff.StartDate<=? AND "
            "staff.EndDate>=? AND bunk.BunkID IN (%1) ORDER BY bunk.DisplayOrder, staff.Lastname, staff.Firstname")
            .arg(bunks.join(QLatin1Char(',')));
    for (const qint64 actID : ReportKit::IDList(params, QStringLiteral("ActList"))) {
        Data::RowSet rs;
        // The values are bound in the order of the question marks: first goes to StartDate<=? and
        // last to EndDate>=?. A camper is therefore listed only when the stay covers the whole
        // range, not when it merely touches it. For days 0 to 6, a stay from day 2 to day 6 fails
        // because it begins after day 0. A failed select ends the report here and leaves the
        // activities already printed as they are.
        if (!Data::DBSelect(rs, sql, {10, actID, first, last})) return;
        ReportKit::Heading heading;
        heading.lines = {QStringLiteral("Camper Qualification: ") + Events::GetActDesc(actID)};
        heading.lineEnds = 0;
        // The heading is printed before the rows are looked at, so an activity that nobody is
        // qualified for still gets its sheet and counts as a page.
        ReportKit::PrintHeading(g, heading);
        if (rs.AtEnd()) {
            vlp::NewLine(g, 2);
            vlp::Print(g, QStringLiteral("No campers are qualified"));
        }
        // The bunk heading is printed whenever the name differs from the row before. This relies
        // on the query's order by DisplayOrder to keep the campers of one bunk together, so bunks
        // need different DisplayOrder values for each to be headed once.
        QString bunk;
        for (; !rs.AtEnd(); rs.MoveNext()) {
            const QString bunkName = rs.StringValue(QStringLiteral("BunkName"));
            if (bunkName != bunk) {
                bunk = bunkName;
                vlp::NewLine(g, 2);
                vlp::ChangeFontSize(g, 2);
                vlp::Print(g, Data::Days.BunkWord + QLatin1Char(' ') + bunkName);
                vlp::RestoreFontSize(g);
            }
            vlp::NewLine(g);
            vlp::Tab(g, 10);
            vlp::Print(g, rs.StringValue(QStringLiteral("Firstname")) + QLatin1Char(' ') +
                              rs.StringValue(QStringLiteral("Lastname")));
        }
        ReportKit::PrintFooter(g, 1);
    }
}

// Each id is handed to the routine for a single unit, 0 and unknown ids included. That routine
// belongs to the reports themselves, so a change to it changes this reference as well.
void CounselorBunkingPerUnit(Surface& g, ReportParams& params, frmErrors*) {
    for (const qint64 unitID : ReportKit::IDList(params, QStringLiteral("UnitList")))
        Reporting::CounselorBunking_Unit(g, unitID, params.BooleanValue(QStringLiteral("TimeOffNotes")));
}

// Runs a report routine on a text file and on a PDF file and keeps what the tests compare. The set
// form and its reference both go through Print, so they differ only in the routine.
class SetFormReports : public CamperListTest {
protected:
    struct Output {
        QString text, pdfText;
        qint64 pages = 0;
        // Counted over the text run alone; the PDF run adds nothing to it.
        int statements = 0;
    };
    Output Print(ReportRoutine routine, const QList<std::pair<QString, QVariant>>& values) {
        // Parameters are built anew for each run, so nothing a routine does to its own set can
        // reach the next run.
        const auto params = [&] {
            Params p = MakeParams(routine);
            for (const auto& [key, value] : values) p->SetValue(key, value);
            return p;
        };
        Output out;
        {
            // The counter lives only in this block, which keeps the statements of the PDF run
            // below out of the count.
            const JobRecord::Statements counted;
            out.text = RunText(params());
            out.statements = counted.Count();
        }
        const QString pdf = RunPdf(params());
        out.pages = PageCount(pdf);
        out.pdfText = Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        return out;
    }
    // Joins the ids with commas for a list parameter. Order and repeats are kept, because the
    // cases depend on both.
    static QString Listed(const QList<qint64>& ids) {
        QStringList list;
        for (const qint64 id : ids) list << QString::number(id);
        return list.join(QLatin1Char(','));
    }
};

// One report in both forms with the records to print. The ids are given by functions because the
// table of cases is built before any season exists; they are called in the test, once the fixture
// has its season.
struct PickedCase {
    const char* name;
    ReportRoutine sets, reference;
    const char* listKey;
    // The records picked: several, out of order, one twice and one that is not there; and a single one.
    QList<qint64> (*many)(const Season&);
    QList<qint64> (*one)(const Season&);
    // Further parameters. The values -2 and -3 are placeholders that Values replaces with ids of
    // the season; other values, -1 among them, go through unchanged.
    QList<std::pair<QString, QVariant>> more;
    // The expected count is fixed here, so two forms that agree on a wrong number of pages still
    // fail.
    qint64 pagesOfMany;
};

// In each case pagesOfMany equals the number of ids in the longer list, with repeated and missing
// ids counted. A case whose list changes needs its page count changed with it.
const PickedCase kPickedCases[] = {
    {"CamperBunkSchedules",
     &Reporting::CamperBunkSchedules,
     &CamperBunkSchedulesPerBunk,
     "BunkList",
     [](const Season& s) { return QList<qint64>{s.bunk[2], s.bunk[0], 999999, s.bunk[3], s.bunk[0], s.bunk[1]}; },
     [](const Season& s) { return QList<qint64>{s.bunk[1]}; },
     {{QStringLiteral("DayBegin"), 0}, {QStringLiteral("DayEnd"), 3}},
     6},
    {"Skills",
     &Reporting::StaffSkills,
     &SkillsViewReference::StaffSkills,
     "SkillList",
     [](const Season& s) {
         return QList<qint64>{s.activity[1], s.activity[0], 999999, s.activity[2], s.activity[0], s.activity[3]};
     },
     [](const Season& s) { return QList<qint64>{s.activity[0]}; },
     {{QStringLiteral("DeptID"), -1}},
     6},
    {"SkillsOfADepartment",
     &Reporting::StaffSkills,
     &SkillsViewReference::StaffSkills,
     "SkillList",
     [](const Season& s) {
         return QList<qint64>{s.activity[1], s.activity[0], s.activity[2], s.activity[3]};
     },
     [](const Season& s) { return QList<qint64>{s.activity[0]}; },
     {{QStringLiteral("DeptID"), qint64(-2)}},  // the season's first department, set by the case
     4},
    {"PermissionsByBunk",
     &Reporting::PermissionsByBunk,
     &PermissionsPerActivity,
     "ActList",
     [](const Season& s) {
         return QList<qint64>{s.activity[1], s.activity[0], 999999, s.activity[2], s.activity[0], s.activity[3]};
     },
     [](const Season& s) { return QList<qint64>{s.activity[0]}; },
     {{QStringLiteral("DayBegin"), 0}, {QStringLiteral("DayEnd"), 6}, {QStringLiteral("BunkList"), qint64(-3)}},
     6},
    {"CounselorBunking",
     &Reporting::CounselorBunking,
     &CounselorBunkingPerUnit,
     "UnitList",
     [](const Season& s) {
         // The 0 is the UnitID that Mix gives to one of the counselors.
         return QList<qint64>{s.unit[1], 0, 999999, s.unit[0], s.unit[1]};
     },
     [](const Season& s) { return QList<qint64>{s.unit[0]}; },
     {{QStringLiteral("TimeOffNotes"), true}},
     5},
};

class SetFormPicked : public SetFormReports, public ::testing::WithParamInterface<PickedCase> {
protected:
    // What tells the records apart: skills of every kind (an included activity's among them), departments, a
    // nickname, counselors of both kinds at large, a unit's leaders, campers with tickets of their own.
    void Mix() {
        SetPerson(season.camper[0], "Zoe", "Able", "Zo", true, Day(0), Day(6));
        SetPerson(season.camper[4], "Sam", "Baker", "", false, Day(2), Day(6));
        Exec("UPDATE act SET Description='Swimming', Abbrev='SW' WHERE ActID=?", {season.activity[0]});
        Exec("UPDATE act SET AltSkillActID=? WHERE ActID=?", {season.activity[0], season.activity[2]});
        const QList<qint64> staff{season.counselor[0],  season.counselor[1],  season.counselor[2],
                                  season.specialist[0], season.specialist[1], season.cit[0]};
        for (int p = 0; p < staff.size(); ++p) {
            for (int a = 0; a < 4; ++a) {
                // Leaves out every third pairing, so that each activity has people with a skill
                // row and people without. Person 0 gets none for activities 0 and 3, person 1 none
                // for activity 2; of the 24 pairings 16 are written.
                if ((p + a) % 3 == 0) continue;
                const qint64 id = Data::AllocItem(RecordCode::Skill);
                // Level runs from 1 to 5 and Interest from 0 to 2. Person 4 with activity 1 gets
                // level 1 + (8 + 1) % 5 = 5 and interest 4 % 3 = 1.
                Exec("UPDATE skill SET StaffID=?, ActID=?, Level=?, Interest=?, Permission=0 WHERE SkillID=?",
                     {staff[p], season.activity[a], 1 + (p * 2 + a) % 5, p % 3, id});
            }
            // The departments alternate, three people in each, and the last names StaffA to StaffF
            // all differ, so sorting by last name leaves no ties among them.
            Exec("UPDATE staff SET Dept1ID=?, Dept1Target=60, Lastname=? WHERE StaffID=?",
                 {season.dept[p % 2], QStringLiteral("Staff%1").arg(QChar(u'A' + p)), staff[p]});
        }
        for (const int c : {0, 3, 4, 6, 9})
            for (const int a : {0, 1, 3}) AddSkill(season.camper[c], season.activity[a], 1);
        Exec("UPDATE staff SET StaffType=2, UseNickname=1, Nickname='Rov' WHERE StaffID=?", {season.counselor[1]});
        Exec("UPDATE staff SET StaffType=7 WHERE StaffID=?", {season.counselor[3]});
        Exec("UPDATE staff SET UnitID=0 WHERE StaffID=?", {season.counselor[2]});
        Exec("UPDATE unit SET LeaderStaffID=?, AsstLeaderStaffID=? WHERE UnitID=?",
             {season.specialist[0], season.camper[1], season.unit[0]});
        // Camper d gets one event on day d, for days 0 to 3, which are the days the
        // CamperBunkSchedules case prints.
        for (int d = 0; d < 4; ++d) AddCamper(AddActivityEvent(d, season.activityPeriod[0], d % 4), season.camper[d]);
    }
    QList<std::pair<QString, QVariant>> Values(const PickedCase& c, const QList<qint64>& ids) const {
        QList<std::pair<QString, QVariant>> values{{QString::fromLatin1(c.listKey), Listed(ids)}};
        // -2: the season's first department; -3: every bunk of the season.
        QList<qint64> bunks(season.bunk.cbegin(), season.bunk.cend());
        // A value is recognised by its number alone, so no case can pass a real -2 or -3. The flag
        // true reads as 1 and stays as it is.
        for (const auto& [key, value] : c.more)
            values.append({key, value.toLongLong() == -2   ? QVariant(season.dept[0])
                                : value.toLongLong() == -3 ? QVariant(Listed(bunks))
                                                           : value});
        return values;
    }
};

TEST_P(SetFormPicked, PrintsAsRecordByRecordInStatementsThatDoNotGrowWithTheRecords) {
    const PickedCase& c = GetParam();
    Mix();
    const Output mine = Print(c.sets, Values(c, c.many(season)));
    const Output theirs = Print(c.reference, Values(c, c.many(season)));
    // Two empty printouts would be equal, so the text is first required to hold something.
    EXPECT_FALSE(mine.text.trimmed().isEmpty());
    EXPECT_EQ(mine.text.toStdString(), theirs.text.toStdString());
    EXPECT_EQ(mine.pdfText.toStdString(), theirs.pdfText.toStdString());
    EXPECT_EQ(mine.pages, theirs.pages);
    EXPECT_EQ(mine.pages, c.pagesOfMany);
    EXPECT_LT(mine.statements, theirs.statements);
    // One record or all of them: the same statements.
    EXPECT_EQ(Print(c.sets, Values(c, c.one(season))).statements, mine.statements);
}

// The case's name becomes part of the test's name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Reports, SetFormPicked, ::testing::ValuesIn(kPickedCases),
                         [](const ::testing::TestParamInfo<PickedCase>& picked) { return picked.param.name; });

// The time-off tallies read every unit's and every department's counts at once: more units and departments, the
// same statements, and their counts where they belong.
TEST_F(SetFormReports, TimeOffTalliesInStatementsThatDoNotGrowWithUnitsOrDepartments) {
    const auto dayNight = [&](bool adjust) {
        return Print(&Reporting::TimeOffDayNight, {{QStringLiteral("AdjustPartTime"), adjust}});
    };
    const auto plans = [&] { return Print(&Reporting::TimeOffPlans, {{QStringLiteral("AdjustPartTime"), true}}); };
    // The counselor's time is split evenly between two departments. With AdjustPartTime set, a
    // target of 50 counts as 50 / 100 = 0.5 in each, which is the figure looked for at the end.
    Exec(
        "UPDATE staff SET DayOff=2, NitOff=5, Dept1ID=?, Dept1Target=50, Dept2ID=?, Dept2Target=50 WHERE "
        "StaffID=?",
        {season.dept[0], season.dept[1], season.counselor[0]});
    // A plan the counselor follows, so the plans' grid has a column to count in.
    const qint64 plan = Data::AllocItem(RecordCode::TimeOffPlan);
    Exec("UPDATE timeoffplan SET `Name`='Weekly' WHERE TimeOffPlanID=?", {plan});
    Exec("UPDATE staff SET TimeOffPlanID=? WHERE StaffID=?", {plan, season.counselor[0]});
    // The baseline is taken after the plan is in place and before any unit or department is added,
    // so the additions are all that differs in the later runs.
    const Output before = dayNight(true), beforePlans = plans();
    for (int u = 0; u < 3; ++u) {
        const qint64 unit = Data::AllocItem(RecordCode::Unit);
        const qint64 dept = Data::AllocItem(RecordCode::Department);
        Exec("UPDATE unit SET `Name`=?, DisplayOrder=? WHERE UnitID=?", {QStringLiteral("New%1").arg(u), 50 + u, unit});
        Exec("UPDATE dept SET `Description`=? WHERE DeptID=?", {QStringLiteral("Zdept%1").arg(u), dept});
        // The index wraps when the season has fewer than three specialists. With two, the last
        // round moves the first one on from New0 to New2, so only New2 and Zdept2 are sure to keep
        // their person, and the checks below look for those two.
        Exec("UPDATE staff SET UnitID=?, Dept1ID=?, Dept1Target=100, DayOff=3, NitOff=3 WHERE StaffID=?",
             {unit, dept, season.specialist[u % season.specialist.size()]});
    }
    const Output after = dayNight(true);
    EXPECT_EQ(after.statements, before.statements);
    EXPECT_EQ(plans().statements, beforePlans.statements);
    // A new unit's row and a new department's row each count their one person off on the third weekday; the
    // counselor counts half in each of his departments.
    EXPECT_TRUE(after.text.contains(QStringLiteral("New2"))) << after.text.toStdString();
    EXPECT_TRUE(after.text.contains(QStringLiteral("Zdept2")));
    EXPECT_TRUE(after.text.contains(QStringLiteral("0.5"))) << after.text.toStdString();
    // The three added units and departments have to fit on the pages that were already there.
    EXPECT_EQ(after.pages, before.pages);
}

}  // namespace
