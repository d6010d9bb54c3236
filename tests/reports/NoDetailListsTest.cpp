// The lists of active staff lacking a detail, on a handful of people written as text files byte for byte.
#include "reports/StaffPeopleFixture.h"
#include "reports/ReportLaunch.h"
#include "support/DrawingRecorder.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

namespace {

class NoDetailListsTest : public StaffPeopleTest {
protected:
    void SetUp() override {
        StaffPeopleTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // A veteran counselor with a bunk, her unit and a department; time off set; no e-mail; a skill.
        const qint64 ann = Person({{"Firstname", "Ann"},
                                   {"Lastname", "Archer"},
                                   {"StaffType", 1},
                                   {"Veteran", 1},
                                   {"BunkID", season.bunk[0]},
                                   {"UnitID", season.unit[0]},
                                   {"Dept1ID", season.dept[0]},
                                   {"Dept1Target", 50},
                                   {"DayOff", 2},
                                   {"NitOff", 5},
                                   {"EMail", ""},
                                   {"BirthDate", QDate(1990, 5, 1)}});
        AddSkill(ann, season.activity[0]);
        // A specialist whose only department stands in slot 2; a day off but no night off; no skills.
        Person({{"Firstname", "Bob"},
                {"Lastname", "Baker"},
                {"StaffType", 5},
                {"Dept2ID", season.dept[1]},
                {"Dept2Target", 100},
                {"DayOff", 2},
                {"NitOff", 0},
                {"EMail", "bob@camp.org"},
                {"BirthDate", QDate(1990, 5, 1)}});
        // A CIT with a nickname, born last year, arriving a day late; special time off, no department.
        const qint64 cy = Person({{"Firstname", "Cy"},
                                  {"Lastname", "Cole"},
                                  {"StaffType", 12},
                                  {"UseNickname", 1},
                                  {"Nickname", "Cece"},
                                  {"XCIT", 1},
                                  {"BunkID", season.bunk[0]},
                                  {"SpecialOff", 1},
                                  {"EMail", "cy@camp.org"},
                                  {"BirthDate", QDate(2024, 7, 1)},
                                  {"StartDate", season.openDate.addDays(1)}});
        AddSkill(cy, season.activity[1]);
        // Nothing filled in, the stored default birth date kept: on every list.
        Person({{"Firstname", "Fay"}, {"Lastname", "Ford"}, {"StaffType", 5}, {"EMail", ""}});
        // An inactive person and a camper lacking everything: never listed.
        Person({{"Firstname", "Di"}, {"Lastname", "Dunn"}, {"StaffType", 5}, {"Active", 0}, {"EMail", ""}});
        Person({{"Firstname", "Ed"}, {"Lastname", "Ernst"}, {"StaffType", 14}, {"EMail", ""}});
    }
    QString Run(const char* routine) { return RunText(ReportLaunch::NewParams(routine)); }

    static QString Heading(const QString& title) { return Rule() + StaffPeopleTest::Heading({title}); }
};

// Stops on an 80-column page: 10% col 8, 20% 16, 35% 28, 45% 36, 55% 44, 65% 52, 80% 64, 15% 12.
TEST_F(NoDetailListsTest, EachListAsText) {
    // The long type pushes the department past its stop, onto a line of its own.
    const QString bob =
        Spaces(8) + "Bob Baker" + Spaces(27) + "Department Specialist \n" + Spaces(64) + " / Arts 100%\n";
    const QString cy = Spaces(8) + "Cy Cole (Cece)" + Spaces(6) + "x-CIT" + Spaces(3) + "Oak" + Spaces(5) +
                       "CIT Oak\n" + Spaces(12) + " (6/29/2025-7/4/2025)\n";
    const QString fay = Spaces(8) + "Fay Ford" + Spaces(28) + "Department Specialist \n";
    const QString ann = Spaces(8) + "Ann Archer" + Spaces(10) + "Vet" + Spaces(5) + "Oak" + Spaces(5) +
                        "Cabin Counselor Sr" + Spaces(2) + "Waterfront 50%\n";
    struct Case {
        const char* routine;
        QString title;
        QString rows;
    };
    const Case cases[] = {
        {"NoTimeOff", "Staff with no time off", bob + fay},
        {"NoDept", "Staff with no department", bob + cy + fay},
        {"NoEmail", "Staff with no email address", ann + fay},
        {"NoBirthdate", "Staff with no birthdate", cy + fay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.routine);
        EXPECT_EQ(Run(c.routine), Heading(c.title) + c.rows + Footer());
    }
}

TEST_F(NoDetailListsTest, SkillsListPrintsTheEmailAtTwenty) {
    const QString expected = Heading("Staff with no skills") + "Bob Baker" + Spaces(7) + "bob@camp.org" + Spaces(24) +
                             "Department Specialist \n" + Spaces(64) + " / Arts 100%\n" + "Fay Ford" + Spaces(8) +
                             Spaces(36) + "Department Specialist \n" + Footer();
    EXPECT_EQ(Run("NoSkills"), expected);
}

TEST_F(NoDetailListsTest, ConfidentialRowsKeepNameMarkDatesAndEmail) {
    EXPECT_TRUE(Data::SetDatabaseParam("StaffConfidential", "1"));
    Data::Session.PrivStaff = false;
    EXPECT_EQ(Run("NoDept"), Heading("Staff with no department") + Spaces(8) + "Bob Baker\n" + Spaces(8) +
                                 "Cy Cole (Cece)" + Spaces(6) + "x-CIT\n" + Spaces(12) + " (6/29/2025-7/4/2025)\n" +
                                 Spaces(8) + "Fay Ford\n" + Footer());
    EXPECT_EQ(Run("NoSkills"), Heading("Staff with no skills") + "Bob Baker" + Spaces(7) + "bob@camp.org\n" +
                                   "Fay Ford" + Spaces(8) + "\n" + Footer());
    // The staff privilege sees everything again.
    Data::Session.PrivStaff = true;
    EXPECT_TRUE(Run("NoEmail").contains("Cabin Counselor Sr  Waterfront 50%"));
}

// On paper the departments stand at 80 per cent: one that would run past the right edge is squeezed into the line
// rather than cut there ("Waterfront40").
TEST_F(NoDetailListsTest, ADepartmentPastThePageEdgeStaysOnThePaper) {
    // Names as long as the column holds, after a type that reaches past the departments' stop.
    Exec("UPDATE dept SET Name='Waterfront Lake' WHERE DeptID=?", {season.dept[0]});
    Exec("UPDATE dept SET Name='Arts and Crafts' WHERE DeptID=?", {season.dept[1]});
    Exec("UPDATE staff SET EMail='' WHERE Lastname='Baker'");
    // Ann's two departments run past the right edge from the stop on.
    Exec("UPDATE staff SET Dept2ID=?, Dept2Target=50 WHERE Lastname='Archer'", {season.dept[1]});
    auto drawing = std::make_shared<Drawing>();
    const vlp::PrinterOpener before =
        vlp::SetPrinterOpener([drawing](bool) { return RecordingSurface(612, 792, drawing); });
    const auto restore = qScopeGuard([&] { vlp::SetPrinterOpener(before); });
    Data::Session.PrintTo = vlp::Destination::Printer;
    ASSERT_TRUE(vlp::RunReport(QStringLiteral("No Email"), vlp::Orientation::Portrait, true,
                               ReportLaunch::NewParams("NoEmail")));
    ASSERT_EQ(drawing->Texts(QStringLiteral("Waterfront Lake 50%")).size(), 1);
    ASSERT_EQ(drawing->Texts(QStringLiteral(" / Arts and Crafts 100%")).size(), 1);
    ASSERT_EQ(drawing->Texts(QStringLiteral(" / Arts and Crafts 50%")).size(), 1);
    // The printable width ends half an inch before the paper's edge.
    for (const DrawnText& t : drawing->texts) EXPECT_LE(t.at.x() + t.width, 612.0 - 36.0 + 0.5) << t.text.toStdString();
}

TEST_F(NoDetailListsTest, NobodyMissingGivesHeadingAndFooter) {
    Exec("UPDATE staff SET EMail='x@camp.org'");
    EXPECT_EQ(Run("NoEmail"), Heading("Staff with no email address") + Footer());
}

TEST_F(NoDetailListsTest, NewPersonsStoredBirthDateCountsAsMissing) {
    // Everybody dated; then a new person keeps the default birth date the table was made with.
    Exec("UPDATE staff SET BirthDate='1990-01-01' ");
    const qint64 id = Data::AllocItem(RecordCode::Person);
    ASSERT_NE(id, 0);
    Exec("UPDATE staff SET Firstname='Gil', Lastname='Gray', StaffType=5, StartDate=?, EndDate=? WHERE StaffID=?",
         {season.openDate, season.openDate.addDays(6), id});
    const QString text = Run("NoBirthdate");
    EXPECT_TRUE(text.contains("Gil Gray")) << text.toStdString();
    EXPECT_FALSE(text.contains("Ann Archer"));
}

}  // namespace
