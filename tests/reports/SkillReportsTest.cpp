// The skill reports: a page per picked activity with its own and included skills, in a department or any, and
// the list of everyone at or above a minimum level.
#include "reports/ReportLaunch.h"
#include "reports/StaffPeopleFixture.h"
#include "support/SkillsViewReference.h"

#include <gtest/gtest.h>

namespace {

class SkillReportsTest : public StaffPeopleTest {
protected:
    void SetUp() override {
        StaffPeopleTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        swim = season.activity[0];
        canoe = season.activity[2];
        // Canoe counts swimming skills as well; Swim has no description.
        Exec("UPDATE act SET Name='Swim', Abbrev='SW', Description='' WHERE ActID=?", {swim});
        Exec("UPDATE act SET Name='Canoe', Abbrev='CN', Description='Lake canoe', AltSkillActID=? WHERE ActID=?",
             {swim, canoe});

        // Waterfront in the third slot only; an own canoe skill and a better included swimming skill.
        const qint64 pat = Person({{"Firstname", "Pat"},
                                   {"Lastname", "Park"},
                                   {"StaffType", 1},
                                   {"BunkID", season.bunk[0]},
                                   {"UnitID", season.unit[0]},
                                   {"Dept1ID", season.dept[1]},
                                   {"Dept1Target", 60},
                                   {"Dept3ID", season.dept[0]},
                                   {"Dept3Target", 40}});
        AddSkill(pat, canoe, 2, 1);
        AddSkill(pat, swim, 3, 0);
        // Equal levels: "+" before "0" before "-", names breaking ties.
        for (const auto& [first, last, interest] :
             {std::tuple{"Amy", "Adams", -1}, std::tuple{"Zed", "Zorn", 1}, std::tuple{"Kim", "King", 0}})
            AddSkill(Person({{"Firstname", first}, {"Lastname", last}, {"StaffType", 5}}), canoe, 2, interest);
        // A permission, a camper and an inactive person: never on the skills pages.
        AddSkill(Person({{"Firstname", "Quinn"}, {"Lastname", "Quail"}, {"StaffType", 5}}), canoe, 5, 1, 1);
        AddSkill(Person({{"Firstname", "Cam"},
                         {"Lastname", "Camper"},
                         {"StaffType", 14},
                         {"UseNickname", 1},
                         {"Nickname", "Cammy"}}),
                 canoe, 4, 1);
        AddSkill(Person({{"Firstname", "Ina"}, {"Lastname", "Idle"}, {"StaffType", 5}, {"Active", 0}}), canoe, 4, 1);
    }

    QString Skills(const QString& list, qint64 dept, qint64 destination = vlp::Destination::TextFile) {
        Params p = ReportLaunch::NewParams("StaffSkills");
        p->SetValue("SkillList", list);
        p->SetValue("DeptID", dept);
        return RunText(p, destination);
    }
    QString MinLevel(qint64 level) {
        Params p = ReportLaunch::NewParams("MinimumSkillLevel");
        p->SetValue("MinLevel", level);
        return RunText(p);
    }

    // Stops on an 80-column page: 7% col 5, 15% 12, 45% 36, 55% 44, 80% 64.
    static QString Pat(const QString& level, const QString& lender) {
        return level + Spaces(2) + lender + Spaces(7 - int(lender.size())) + "Pat Park" + Spaces(16) + "Oak" +
               Spaces(5) + "Cabin Counselor Sr" + Spaces(2) + "Arts 60% / Waterfront 40%\n";
    }
    static QString Specialist(const QString& level, const QString& name) {
        return level + Spaces(9) + name + Spaces(32 - int(name.size())) + "Department Specialist\n";
    }

    qint64 swim = 0;
    qint64 canoe = 0;
};

TEST_F(SkillReportsTest, AnyDepartmentPageAsText) {
    const QString expected = Rule() + Rule() + Heading({"Skill Canoe (Lake canoe)"}) + Pat("3/0", "SW") +
                             Pat("2/+", "") + Specialist("2/+", "Zed Zorn") + Specialist("2/0", "Kim King") +
                             Specialist("2/-", "Amy Adams") + Footer();
    EXPECT_EQ(Skills(QString::number(canoe), -1), expected);
}

TEST_F(SkillReportsTest, ChosenDepartmentMatchesAnySlot) {
    const QString expected = Rule() + Rule() + Heading({"Skill Canoe (Lake canoe)", "In Deparment Waterfront Dept"}) +
                             Pat("3/0", "SW") + Pat("2/+", "") + Footer();
    EXPECT_EQ(Skills(QString::number(canoe), season.dept[0]), expected);
}

TEST_F(SkillReportsTest, LendingActivityAndTypeAreFieldsOfTheirOwnInCsv) {
    const QStringList lines = Skills(QString::number(canoe), -1, vlp::Destination::CSVFile).split('\n');
    const QString rest = ",\"Pat Park\",Oak,\"Cabin Counselor\",\" Sr\",\"Arts 60%\",\" / Waterfront 40%\"";
    EXPECT_TRUE(lines.contains("\"3/0\",SW" + rest)) << lines.join('\n').toStdString();
    // The own skill's empty lender is an empty field.
    EXPECT_TRUE(lines.contains("\"2/+\"," + rest));
}

TEST_F(SkillReportsTest, ConfidentialLeavesOutBunkAndTypeButKeepsDepartments) {
    EXPECT_TRUE(Data::SetDatabaseParam("StaffConfidential", "1"));
    Data::Session.PrivStaff = false;
    const QString text = Skills(QString::number(canoe), -1);
    EXPECT_TRUE(text.contains("3/0  SW     Pat Park" + Spaces(44) + "Arts 60% / Waterfront 40%\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("2/+" + Spaces(9) + "Zed Zorn\n"));
    EXPECT_FALSE(text.contains("Oak"));
    EXPECT_FALSE(text.contains("Specialist"));
}

TEST_F(SkillReportsTest, EachActivityOnAPageOfItsOwn) {
    const QString text = Skills(QString::number(canoe) + "," + QString::number(swim), -1);
    const qsizetype canoePage = text.indexOf("Skill Canoe (Lake canoe)");
    const qsizetype swimPage = text.indexOf("Skill Swim ()");
    ASSERT_GE(canoePage, 0);
    ASSERT_GT(swimPage, canoePage);
    // Swim's page: only Pat's own skill, the lender column empty; a footer per page.
    EXPECT_TRUE(text.mid(swimPage).contains("\n\n" + Pat("3/0", "") + Footer()));
    EXPECT_EQ(text.count(vlp::page.ReportFooter), 2);

    Params p = ReportLaunch::NewParams("StaffSkills");
    p->SetValue("SkillList", QString::number(canoe) + "," + QString::number(swim));
    p->SetValue("DeptID", -1);
    EXPECT_EQ(PageCount(RunPdf(p)), 2);
}

// A page's heading alone is no finding: an activity deleted before a rerun, a level nobody reaches, a department
// with nobody skilled. The report says it found nothing (the viewer under the heading).
TEST_F(SkillReportsTest, AHeadingOverNoSkillIsAReportThatFoundNothing) {
    ui.AnswerAll("Nothing to print", 1);
    // As the activity editor deletes it: its skill rows go with it.
    Exec("DELETE FROM skill WHERE ActID=?", {canoe});
    Exec("DELETE FROM act WHERE ActID=?", {canoe});
    EXPECT_EQ(Skills(QString::number(canoe), -1), "");
    EXPECT_EQ(MinLevel(99), "");
    // Nobody of the arts department is skilled in swimming.
    Exec("UPDATE staff SET Dept1ID=0, Dept2ID=0, Dept3ID=0 WHERE Firstname='Pat'");
    EXPECT_EQ(Skills(QString::number(swim), season.dept[1]), "");
    EXPECT_EQ(ui.Messages().count("Nothing to print: the report found no rows."), 3);
}

// Each page reads the activity's own and included skills by the activity's key, not through the whole view: the
// same rows as the view gives, for every way an activity can include skills or not.
TEST_F(SkillReportsTest, PagesHoldTheRowsOfTheSkillsView) {
    const qint64 climb = season.activity[1];
    const qint64 sail = season.activity[3];
    // Climbing names itself (which includes nothing), Sail an activity that no longer exists.
    Exec("UPDATE act SET Name='Climb', Abbrev='CL', AltSkillActID=ActID WHERE ActID=?", {climb});
    Exec("UPDATE act SET Name='Sail', Abbrev='SA', AltSkillActID=? WHERE ActID=?", {climb + sail + 1000, sail});
    // Own and included skill at the same level and interest; an included permission; a camper's included skill.
    const qint64 lee = Person({{"Firstname", "Lee"},
                               {"Lastname", "Lane"},
                               {"StaffType", 1},
                               {"Dept1ID", season.dept[0]},
                               {"Dept1Target", 100}});
    AddSkill(lee, canoe, 4, 1);
    AddSkill(lee, swim, 4, 1);
    AddSkill(lee, climb, 1, -1);
    AddSkill(lee, sail, 2, 0);
    AddSkill(Person({{"Firstname", "Max"}, {"Lastname", "Moss"}, {"StaffType", 5}, {"Dept2ID", season.dept[1]}}), swim,
             5, 1, 1);
    AddSkill(Person({{"Firstname", "Rae"}, {"Lastname", "Roe"}, {"StaffType", 14}}), swim, 3, 1);
    AddSkill(Person({{"Firstname", "Sam"}, {"Lastname", "Stone"}, {"StaffType", 5}}), climb, 3, 0);

    const QString every =
        QStringList{QString::number(canoe), QString::number(swim), QString::number(climb), QString::number(sail)}.join(
            ',');
    for (const qint64 dept : {qint64(-1), season.dept[0], season.dept[1]})
        for (const qint64 destination : {vlp::Destination::TextFile, vlp::Destination::CSVFile}) {
            const QString report = Skills(every, dept, destination);
            EXPECT_EQ(report, RunText(Make(SkillsViewReference::StaffSkills, {{"SkillList", every}, {"DeptID", dept}}),
                                      destination))
                << "department " << dept << ", destination " << destination;
            if (dept == -1) {
                EXPECT_TRUE(report.contains("Lee Lane")) << report.toStdString();
            }
        }
}

TEST_F(SkillReportsTest, MinimumLevelListsEveryKindAndPermissions) {
    // 20% is col 16; included skills do not count here, the inactive never.
    const QString expected = Heading({"Skills Level at least 3"}) + "Canoe 5" + Spaces(9) + "Quinn Quail\n" +
                             "Canoe 4" + Spaces(9) + "Cam Camper (Cammy)\n" + "Swim 3" + Spaces(10) + "Pat Park\n" +
                             Footer();
    EXPECT_EQ(MinLevel(3), expected);
    const QString two = MinLevel(2);
    EXPECT_EQ(two.count("Canoe 2"), 4);
    EXPECT_FALSE(two.contains("Ina Idle"));
}

}  // namespace
