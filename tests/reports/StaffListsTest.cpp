// The staff lists built on the staff row (the lists lacking a gender or a Slack ID, by time off, by department),
// the counselors of each unit by bunk and the time-off conflicts, on a handful of people.
#include "reports/StaffPeopleFixture.h"
#include "events/Events.h"
#include "reports/ReportLaunch.h"
#include "reports/Reporting.h"

#include <gtest/gtest.h>

namespace {

class StaffListsTest : public StaffPeopleTest {
protected:
    void SetUp() override {
        StaffPeopleTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Days.BunkWordPlural = "Cabins";
        Data::Days.CAL1Word = "Rover";
        Data::Days.CAL2Word = "Floater";
        plan = Data::AllocItem(RecordCode::TimeOffPlan);
        Exec("UPDATE timeoffplan SET Name='Plan A' WHERE TimeOffPlanID=?", {plan});
        Exec("UPDATE bunk SET Name='Pine' WHERE BunkID=?", {season.bunk[1]});
        // A veteran former CIT counselor with a gender and a Slack ID, two departments, day and night off.
        ann = Person({{"Firstname", "Ann"},
                      {"Lastname", "Archer"},
                      {"StaffType", 1},
                      {"Veteran", 1},
                      {"XCIT", 1},
                      {"Gender", 1},
                      {"SlackID", "U1"},
                      {"BunkID", season.bunk[0]},
                      {"UnitID", season.unit[0]},
                      {"Dept1ID", season.dept[0]},
                      {"Dept1Target", 60},
                      {"Dept2ID", season.dept[1]},
                      {"Dept2Target", 40},
                      {"DayOff", 2},
                      {"NitOff", 5},
                      {"DayChoice", "Sun pls"}});
        // A former-CIT specialist whose department stands in slot 2; day and night off outside the week.
        bob = Person({{"Firstname", "Bob"},
                      {"Lastname", "Baker"},
                      {"StaffType", 5},
                      {"XCIT", 1},
                      {"SlackID", ""},
                      {"Dept2ID", season.dept[1]},
                      {"Dept2Target", 100},
                      {"DayOff", 0},
                      {"NitOff", 9}});
        // A CIT with a nickname arriving a day late, special time off.
        Person({{"Firstname", "Cy"},
                {"Lastname", "Cole"},
                {"StaffType", 12},
                {"UseNickname", 1},
                {"Nickname", "Cece"},
                {"SlackID", ""},
                {"BunkID", season.bunk[0]},
                {"SpecialOff", 1},
                {"StartDate", season.openDate.addDays(1)}});
        // A unit leader on a plan.
        fay = Person({{"Firstname", "Fay"},
                      {"Lastname", "Ford"},
                      {"StaffType", 3},
                      {"UseNickname", 1},
                      {"Nickname", "Fifi"},
                      {"SlackID", ""},
                      {"UnitID", season.unit[0]},
                      {"Dept1ID", season.dept[0]},
                      {"Dept1Target", 100},
                      {"TimeOffPlanID", plan}});
        // Never on a staff list: a camper and an inactive person.
        Person({{"Firstname", "Ed"},
                {"Lastname", "Ernst"},
                {"StaffType", 14},
                {"SlackID", ""},
                {"Dept1ID", season.dept[0]}});
        Person({{"Firstname", "Di"},
                {"Lastname", "Dunn"},
                {"StaffType", 5},
                {"Active", 0},
                {"SlackID", ""},
                {"Dept1ID", season.dept[0]}});
    }

    QString Csv(const Params& params) { return RunText(params, vlp::Destination::CSVFile); }
    // The CSV lines of the people, in order (heading and footer lines left out).
    static QStringList PeopleLines(const QString& csv) {
        QStringList rows;
        for (const QString& line : csv.split('\n'))
            if (line.startsWith("\"") && !line.startsWith("\"Printed") && !line.startsWith("\"Test") &&
                !line.startsWith("\"Staff") && !line.startsWith("\"Department"))
                rows << line;
        return rows;
    }

    qint64 plan = 0;
    qint64 ann = 0;
    qint64 bob = 0;
    qint64 fay = 0;
};

// ---- The staff row in its three layouts ----

TEST_F(StaffListsTest, StaffRowByLayoutKindAndConfidentialityOnCsv) {
    const QString cyDates = "\" (6/29/2025-7/4/2025)\"";
    struct Case {
        const char* name;
        Params params;
        bool confidential;
        QStringList rows;
    };
    const Case cases[] = {
        // Layout A: a blank between each name and its target; the CIT's bunk twice; kinds 3 to 6 alone.
        {"no gender",
         ReportLaunch::NewParams("NoGender"),
         false,
         {"\"Bob Baker\",\"x-CIT\",\"Department Specialist \",\" / Arts 100%\"",
          "\"Cy Cole\",\" (Cece)\",Oak,\"CIT \",Oak," + cyDates,
          "\"Fay Ford\",\" (Fifi)\",\"Village Leader \",\"Waterfront 100%\""}},
        // Layout A behind the gate: names, marks and dates only.
        {"no gender, confidential",
         ReportLaunch::NewParams("NoGender"),
         true,
         {"\"Bob Baker\",\"x-CIT\"", "\"Cy Cole\",\" (Cece)\"," + cyDates, "\"Fay Ford\",\" (Fifi)\""}},
        // Layout B: no mark, no targets, " / " between the days (alone when both are outside the week).
        {"by time off",
         ReportLaunch::NewParams("StaffListByTimeOff"),
         false,
         {"\"Cy Cole\",\" (Cece)\",Oak,\"CIT \",Oak,Special," + cyDates,
          "\"Bob Baker\",\"Department Specialist \",\" / Arts\",\" / \"",
          "\"Ann Archer\",Oak,\"Cabin Counselor \",Sr,Waterfront,\" / Arts\",\"Mon / Thu\"",
          "\"Fay Ford\",\" (Fifi)\",\"Village Leader \",Waterfront,\"Plan A\""}},
        // Layout C: "Vet" over the former-CIT mark, targets after a blank, two blanks between the days; no gate.
        {"department",
         ReportLaunch::NewParams("DepartmentStaffList"),
         true,
         {"\"Ann Archer\",Vet,Oak,\"Cabin Counselor \",Sr,\"Waterfront 60%\",\" / Arts 40%\",\"Mon  Thu\"",
          "\"Fay Ford\",\" (Fifi)\",\"Village Leader \",\"Waterfront 100%\",\"Plan A\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Data::SetDatabaseParam("StaffConfidential", c.confidential ? "1" : "0"));
        Data::Session.PrivStaff = !c.confidential;
        c.params->SetValue("DeptList", QString::number(season.dept[0]));
        const QStringList rows = PeopleLines(Csv(c.params));
        EXPECT_EQ(rows.join("\n").toStdString(), c.rows.join("\n").toStdString());
    }
}

// Stops on an 80-column page: 20% col 16, 35% 28, 65% 52, 85% 68, 15% 12.
TEST_F(StaffListsTest, TimeOffListAsTextSpecialFirstThenNoPlanBeforeAPlan) {
    const QString text = RunText(ReportLaunch::NewParams("StaffListByTimeOff"));
    const QString expected = Rule() + Heading({"Staff List"}) + "Cy Cole (Cece)" + Spaces(2) + "Oak" + Spaces(9) +
                             "CIT Oak" + Spaces(33) + "Special\n" + Spaces(12) + " (6/29/2025-7/4/2025)\n" +
                             "Bob Baker" + Spaces(19) + "Department Specialist " + Spaces(2) + " / Arts" + Spaces(9) +
                             " / \n" + "Ann Archer" + Spaces(6) + "Oak" + Spaces(9) + "Cabin Counselor Sr" + Spaces(6) +
                             "Waterfront / Arts\n" + Spaces(68) + "Mon / Thu\n" + "Fay Ford (Fifi)" + Spaces(13) +
                             "Village Leader " + Spaces(9) + "Waterfront" + Spaces(6) + "Plan A\n" + Footer() + Rule();
    EXPECT_EQ(text, expected);
}

TEST_F(StaffListsTest, TimeOffListWithNobodyPrintsNothing) {
    ui.AnswerAll("Nothing to print", 1);  // the report tells that it found nothing
    Exec("UPDATE staff SET Active=0 WHERE StaffType<>14");
    EXPECT_EQ(RunText(ReportLaunch::NewParams("StaffListByTimeOff")), "");
}

// ---- Staff without a gender or a Slack ID ----

TEST_F(StaffListsTest, SlackListRunsByKindThenNameAndNobodyMissingLeavesHeadingAndFooter) {
    const QStringList rows = PeopleLines(Csv(ReportLaunch::NewParams("NoSlackID")));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0].startsWith("\"Fay Ford\""));
    EXPECT_TRUE(rows[1].startsWith("\"Bob Baker\""));
    EXPECT_TRUE(rows[2].startsWith("\"Cy Cole\""));

    Exec("UPDATE staff SET SlackID='U9'");
    EXPECT_EQ(RunText(ReportLaunch::NewParams("NoSlackID")), Rule() + Heading({"Staff with no Slack ID"}) + Footer());
    Exec("UPDATE staff SET Gender=2");
    EXPECT_EQ(RunText(ReportLaunch::NewParams("NoGender")),
              Rule() + Heading({"Staff with no gender selected"}) + Footer());
}

// ---- Department staff list ----

TEST_F(StaffListsTest, DepartmentsInListOrderEachWithItsFooterEmptyOnesSkipped) {
    const qint64 empty = Data::AllocItem(RecordCode::Department);
    ASSERT_NE(empty, 0);
    Exec("UPDATE dept SET Name='Nature', Description='Nature Dept' WHERE DeptID=?", {empty});
    const QString list = QString("%1,%2,%3").arg(season.dept[1]).arg(empty).arg(season.dept[0]);
    Params params = ReportLaunch::NewParams("DepartmentStaffList");
    params->SetValue("DeptList", list);
    const QString text = RunText(params);
    const qint64 arts = text.indexOf("Department Arts Dept");
    const qint64 waterfront = text.indexOf("Department Waterfront Dept");
    ASSERT_GE(arts, 0);
    ASSERT_GT(waterfront, arts);
    EXPECT_FALSE(text.contains("Nature"));
    // Ann holds both: listed in each section; Bob in Arts only; campers and inactive people never.
    EXPECT_EQ(text.count("Ann Archer"), 2);
    EXPECT_EQ(text.count("Bob Baker"), 1);
    EXPECT_FALSE(text.contains("Ernst"));
    EXPECT_FALSE(text.contains("Dunn"));
    EXPECT_EQ(text.count(Footer().mid(1)), 2);

    // Three printed departments on a PDF: three pages, each ending with its footer; the empty one gets none.
    Exec("UPDATE staff SET Dept3ID=?, Dept3Target=0 WHERE StaffID=?", {empty, bob});
    params->SetValue("DeptList", list);
    const QString pdf = RunPdf(params);
    EXPECT_EQ(PageCount(pdf), 3);
    const QStringList pages = Run("pdftotext", {pdf, "-"}).split('\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains("Arts Dept"));
    EXPECT_TRUE(pages[1].contains("Nature Dept"));
    EXPECT_TRUE(pages[2].contains("Waterfront Dept"));
    for (const QString& page : pages) EXPECT_EQ(page.count("Printed "), 1);
}

TEST_F(StaffListsTest, DepartmentsWithoutStaffPrintNothingAtAll) {
    ui.AnswerAll("Nothing to print", 1);  // the report tells that it found nothing
    Params params = ReportLaunch::NewParams("DepartmentStaffList");
    params->SetValue("DeptList", "999999");
    EXPECT_EQ(RunText(params), "");
}

// ---- Time-off conflicts ----

TEST_F(StaffListsTest, TimeOffConflicts) {
    const QString heading = Heading({"Time Off Conflicts"});
    EXPECT_EQ(RunText(ReportLaunch::NewParams("TimeOffConflicts")),
              heading + "No time off conflicts found\n" + Footer());

    // Pine's two counselors on one day-off event; nobody else lives in Pine.
    const qint64 gus =
        Person({{"Firstname", "Gus"}, {"Lastname", "Gray"}, {"StaffType", 1}, {"BunkID", season.bunk[1]}});
    const qint64 hal =
        Person({{"Firstname", "Hal"}, {"Lastname", "Hill"}, {"StaffType", 1}, {"BunkID", season.bunk[1]}});
    Exec("UPDATE act SET Off=1 WHERE ActID=?", {season.activity[2]});
    const qint64 event = AddActivityEvent(2, season.activityPeriod[0], 2);
    AddStaff(event, gus);
    AddStaff(event, hal);
    // Oak has three persons; one of them off is no conflict.
    AddStaff(event, ann);
    const QString line = "Cabin Pine " + Events::DayPeriodInfo(2, season.activityPeriod[0], "") + "\n";
    EXPECT_EQ(RunText(ReportLaunch::NewParams("TimeOffConflicts")), heading + line + Footer());

    // A camper stored in Pine raises the number to reach.
    Person({{"Firstname", "Kim"}, {"Lastname", "Kerr"}, {"StaffType", 14}, {"BunkID", season.bunk[1]}});
    EXPECT_EQ(RunText(ReportLaunch::NewParams("TimeOffConflicts")),
              heading + "No time off conflicts found\n" + Footer());
}

// ---- Counselors and bunks by unit ----

class CounselorBunkingTest : public StaffListsTest {
protected:
    void SetUp() override {
        StaffListsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Exec("UPDATE bunk SET DisplayOrder=1 WHERE BunkID=?", {season.bunk[0]});
        Exec("UPDATE bunk SET DisplayOrder=2 WHERE BunkID=?", {season.bunk[1]});
        Exec("UPDATE unit SET LeaderStaffID=?, AsstLeaderStaffID=0 WHERE UnitID=?", {fay, season.unit[0]});
        // Without a bunk: listed first, with no blank line before.
        Person({{"Firstname", "Gus"}, {"Lastname", "Gray"}, {"StaffType", 2}, {"UnitID", season.unit[0]}});
        // The second counselor-at-large kind in Pine, on a plan with notes, leaving a day early.
        Person({{"Firstname", "Hal"},
                {"Lastname", "Hill"},
                {"StaffType", 7},
                {"UseNickname", 1},
                {"Nickname", "Hank"},
                {"UnitID", season.unit[0]},
                {"BunkID", season.bunk[1]},
                {"TimeOffPlanID", plan},
                {"NitChoice", "Fri"},
                {"EndDate", season.openDate.addDays(5)}});
        // A counselor without a unit.
        Person({{"Firstname", "Ivy"},
                {"Lastname", "Ives"},
                {"StaffType", 1},
                {"UnitID", 0},
                {"DayOff", 1},
                {"NitOff", 7}});
    }
    Params Units(const QString& list, bool notes) {
        Params params = ReportLaunch::NewParams("CounselorBunking");
        params->SetValue("UnitList", list);
        params->SetValue("TimeOffNotes", notes);
        return params;
    }
};

// Stops on an 80-column page: 8% col 6, 15% 12, 30% 24, 40% 32, 45% 36, 55% 44, 80% 64.
TEST_F(CounselorBunkingTest, UnitsAsTextWithNotes) {
    const QString text = RunText(Units(QString("%1,0").arg(season.unit[0]), true));
    const QString head = Spaces(34) + "Test Season\n\n" + Spaces(30) + "Counselors & Cabins\n";
    const QString columns = "Cabin" + Spaces(7) + "Name" + Spaces(28) + "Department" + Spaces(10) + "Time Off\n";
    const QString expected =
        Rule() + head + Spaces(35) + "Village Sr\n\n" + "Village Leader:" + Spaces(9) + "Fifi (Fay Ford)\n" +
        // The label runs past the stop: the empty name cell stands on a line of its own.
        "Assistant Village Leader:\n" + Spaces(24) + "\n\n" + columns +
        // No bunk: first, without a blank line; an empty time off is the five blanks alone.
        Spaces(6) + "Rover Gus Gray " + Spaces(48) + "\n" +
        // A blank line before every bunk; both marks.
        "\n" + "Oak" + Spaces(9) + "Ann Archer " + Spaces(9) + "Vet x-CIT " + Spaces(2) +
        "Waterfront (60%) / Arts (40%)\n" + Spaces(64) + "Mon (Sun pls)     Thu\n" + "\n" + "Pine  Floater\n" +
        Spaces(12) + "Hal Hill  (Hank) (6/28/2025-7/3/2025)\n" + Spaces(64) + "Plan A (Fri)\n" + "\n" + Footer() +
        // The counselors without a unit: no leader lines.
        Rule() + head + Spaces(33) + "Village [none]\n\n" + columns + Spaces(12) + "Ivy Ives " + Spaces(43) +
        "Sun     Sat\n" + "\n" + Footer();
    EXPECT_EQ(text.toStdString(), expected.toStdString());
}

TEST_F(CounselorBunkingTest, NotesOnlyWhenAskedForAndEachUnitOnItsOwnPdfPage) {
    const QString text = RunText(Units(QString::number(season.unit[0]), false));
    EXPECT_TRUE(text.contains(Spaces(64) + "Mon     Thu\n"));
    EXPECT_TRUE(text.contains(Spaces(64) + "Plan A\n"));
    EXPECT_FALSE(text.contains("Sun pls"));
    EXPECT_FALSE(text.contains("(Fri)"));

    const QString pdf = RunPdf(Units(QString("0,%1").arg(season.unit[0]), false));
    EXPECT_EQ(PageCount(pdf), 2);
    const QStringList pages = Run("pdftotext", {pdf, "-"}).split('\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("Village [none]"));
    EXPECT_TRUE(pages[1].contains("Village Sr"));
    for (const QString& page : pages) EXPECT_EQ(page.count("Printed "), 1);
}

TEST_F(CounselorBunkingTest, AUnitWithoutItsRowPrintsTheWordAloneAndNoLeaders) {
    const QString text = RunText(Units("999999", false));
    EXPECT_TRUE(text.contains("\n" + Spaces(36) + "Village \n\nCabin")) << text.toStdString();
    EXPECT_FALSE(text.contains("Leader"));
    EXPECT_TRUE(text.endsWith("Time Off\n\n" + Footer()));
}

}  // namespace
