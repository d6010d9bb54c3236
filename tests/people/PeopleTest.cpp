/*
 * Checks the helpers that turn rows of people, skills and departments into names, marks and
 * yes-or-no answers, and the two that add rows. Before each test a season is built in the
 * database. The tests then bend single rows with plain SQL and call the helpers, which read the
 * tables anew, so a change shows in the next answer. Expected names follow the season's numbering,
 * with three campers to a bunk: camper[3] is the first camper of the second bunk. The last test
 * drops tables to see what the helpers answer when their queries fail.
 */
#include "data/Data_Doors.h"
#include "data/Data_Calendar.h"
#include "data/Data_Records.h"
#include "log/Log.h"
#include "people/People.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "support/ScriptedUi.h"
#include "support/Season.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class PeopleTest : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        // Returning from the base SetUp does not mean it succeeded. Building the season after a
        // skip or a fatal failure would only add misleading errors.
        if (IsSkipped() || HasFatalFailure()) return;
        BuildSeason();
    }
    void TearDown() override {
        // Runs after every test, though only one opens the log, so that a test stopped by a failed
        // ASSERT does not leave the file open for the next.
        Log::CloseLog();
        SeasonTest::TearDown();
    }
    // The assignments go into the statement as written, with a question mark for each entry in
    // values. The person's id is appended last because its placeholder stands in the WHERE clause,
    // behind all the others.
    void Set(qint64 person, const QString& assignments, const QVariantList& values = {}) {
        QVariantList all = values;
        all << person;
        Exec("UPDATE staff SET " + assignments + " WHERE StaffID=?", all);
    }
};

TEST_F(PeopleTest, DisplayNameCarriesBunkBirthDateAndNotesMarkInThatOrder) {
    const Season& s = season;
    // camper[0] lives in "Bunk 1" and was born on 7/4/2013; specialist[0] has no bunk.
    Set(s.camper[1], "Notes='Peanuts'");
    Set(s.camper[2], "Notes='   '");
    Set(s.camper[3], "UseNickname=1, Nickname='Sunny'");
    // The flag alone decides: with an empty nickname the name still takes the nickname form and
    // begins with a blank before the bracket.
    Set(s.camper[4], "UseNickname=1, Nickname=''");
    Set(s.camper[5], "BunkID=0");
    // An id without a bunk behind it, which must read like the 0 above: a camper keeps the
    // brackets, with nothing in them.
    Set(s.camper[6], "BunkID=999999");
    Set(s.specialist[0], "Notes='x', StaffType=9");
    Set(s.specialist[1], "StaffType=10");
    Set(s.counselor[0], "UseNickname=1, Nickname='Annie'");
    struct Case {
        qint64 person;
        bool birth;
        bool notes;
        QString expected;
    };
    // The parts are joined in a fixed order: name, bunk in brackets, then date and mark with two
    // blanks before each. With all of them, camper[1] gives Camper2 Bunk1 (Bunk 1)  7/5/2013  *. A
    // part that is switched off or has no value leaves no blanks behind. Someone who does not
    // exist gives an empty text instead of an error.
    const Case cases[] = {
        {s.camper[0], false, false, "Camper1 Bunk1 (Bunk 1)"},
        {s.camper[0], true, true, "Camper1 Bunk1 (Bunk 1)  7/4/2013"},  // no notes: no mark
        {s.camper[1], true, true, "Camper2 Bunk1 (Bunk 1)  7/5/2013  *"},
        {s.camper[1], false, true, "Camper2 Bunk1 (Bunk 1)  *"},
        {s.camper[1], true, false, "Camper2 Bunk1 (Bunk 1)  7/5/2013"},
        {s.camper[1], false, false, "Camper2 Bunk1 (Bunk 1)"},
        {s.camper[2], false, true, "Camper3 Bunk1 (Bunk 1)  *"},  // blanks are notes too
        {s.camper[3], false, false, "Sunny (Camper1 Bunk2) (Bunk 2)"},
        {s.camper[4], false, false, " (Camper2 Bunk2) (Bunk 2)"},
        {s.camper[5], false, false, "Camper3 Bunk2 ()"},
        {s.camper[6], false, false, "Camper1 Bunk3 ()"},
        {s.specialist[0], false, true, "Spec1 Specialist  *"},   // kind 9: staff side, no bunk suffix
        {s.specialist[1], false, false, "Spec2 Specialist ()"},  // kind 10: camper side
        {s.counselor[0], true, false, "Annie (Coun1 Bunk1)  3/14/2000"},
        {s.cit[0], false, false, "Cit1 Trainee (Bunk 1)"},
        {999999, true, true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(People::GetPersonName(c.person, c.birth, c.notes), c.expected)
            << c.person << " " << c.birth << c.notes;
}

TEST_F(PeopleTest, CounselorLineListsActiveStaffOfTheBunkByName) {
    const Season& s = season;
    EXPECT_EQ(People::GetCounselorNames(s.bunk[0]), "Coun1 Bunk1");  // one counselor: no trailing comma

    // Bunk 1 gains a second counselor of the same last name who goes by a nickname, an inactive counselor,
    // and a unit leader; its CIT and campers never count.
    const qint64 second = Data::AllocItem(10002);
    // Same last name as the bunk's first counselor, so that the first name has to decide the order
    // between the two.
    Set(second, "StaffType=3, BunkID=?, Firstname='Abe', Lastname='Bunk1', UseNickname=1, Nickname='Ab'", {s.bunk[0]});
    const qint64 gone = Data::AllocItem(10002);
    Set(gone, "StaffType=1, BunkID=?, Firstname='Zed', Lastname='Away', Active=0", {s.bunk[0]});
    const qint64 third = Data::AllocItem(10002);
    Set(third, "StaffType=1, BunkID=?, Firstname='Ann', Lastname='Aaron'", {s.bunk[0]});
    // Sorted by last name, then first name: Aaron comes before the two named Bunk1, and Abe before
    // Coun1. A nickname follows the name in brackets here, whereas the display name puts it in
    // front.
    EXPECT_EQ(People::GetCounselorNames(s.bunk[0]), "Ann Aaron, Abe Bunk1 (Ab), Coun1 Bunk1");

    // Only campers and an inactive counselor left: nobody.
    Set(s.counselor[1], "Active=0");
    EXPECT_EQ(People::GetCounselorNames(s.bunk[1]), "");
    EXPECT_EQ(People::GetCounselorNames(999999), "");
}

TEST_F(PeopleTest, KindNamesFollowTheCampWords) {
    // The gaps matter as much as the names: 0, 8, 10, 11, 15 and negative numbers belong to no
    // named kind and must give Unknown rather than a neighbour's name.
    const std::pair<qint64, QString> cases[] = {
        {1, "Bunk Counselor"},
        {2, "Counselor at Large"},
        {3, "Unit Leader"},
        {4, "Department Head"},
        {5, "Department Specialist"},
        {6, "Other"},
        {7, "Roamer"},
        {12, "CIT"},
        {13, "CA"},
        {14, "Camper"},
        {0, "Unknown"},
        {8, "Unknown"},
        {10, "Unknown"},
        {11, "Unknown"},
        {15, "Unknown"},
        {-1, "Unknown"},
    };
    for (const auto& [kind, name] : cases) EXPECT_EQ(People::GetPersonTypeName(kind), name) << kind;
    // Changed after the first round of calls, so the name must be put together from the current
    // word at each call and not kept from before.
    Data::Days.BunkWord = "Cabin";
    EXPECT_EQ(People::GetPersonTypeName(1), "Cabin Counselor");
}

TEST_F(PeopleTest, KindAndDepartmentOfAPerson) {
    const Season& s = season;
    EXPECT_EQ(People::GetPersonType(s.camper[0]), 14);
    EXPECT_EQ(People::GetPersonType(s.cit[0]), 12);
    EXPECT_EQ(People::GetPersonType(s.counselor[0]), 1);
    // The answer for a missing person is 0, which the kind names above turn into Unknown.
    EXPECT_EQ(People::GetPersonType(999999), 0);

    // The first two slots are emptied so that only the third can match.
    Set(s.specialist[0], "Dept1ID=0, Dept2ID=0, Dept3ID=?", {s.dept[1]});
    EXPECT_TRUE(People::InDepartment(s.specialist[0], s.dept[1]));  // found in the third slot
    EXPECT_FALSE(People::InDepartment(s.specialist[0], s.dept[0]));
    EXPECT_TRUE(People::InDepartment(s.specialist[0], 0));  // an empty slot holds 0
    // A missing person has no slots at all, not even empty ones, so the 0 that matched above does
    // not match here.
    EXPECT_FALSE(People::InDepartment(999999, 0));
}

TEST_F(PeopleTest, SkillMark) {
    struct Case {
        qint64 interest, permission;
        QString mark;
    };
    // A permission of exactly 1 gives Q whatever the interest is. Otherwise the interest decides:
    // -1, 0 and 1 have marks of their own, and other values such as 5 or -2 give an empty text. A
    // permission of 2 earns no Q here, although CheckPermission accepts it.
    const Case cases[] = {
        {1, 1, "Q"}, {-1, 1, "Q"}, {5, 1, "Q"}, {-1, 0, "-"}, {-1, 2, "-"},
        {0, 0, "0"}, {1, 0, "+"},  {5, 0, ""},  {-2, 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(People::SkillInterest(c.interest, c.permission), c.mark) << c.interest;
}

TEST_F(PeopleTest, PermissionIsNeededOnlyWhereTheActivityAsksForIt) {
    const Season& s = season;
    const qint64 open = s.activity[0];
    const qint64 climbing = s.activity[1];  // permission required; counselors hold it
    const qint64 camper = s.camper[0];
    EXPECT_TRUE(People::CheckPermission(camper, open));
    EXPECT_TRUE(People::CheckPermission(s.counselor[0], climbing));
    EXPECT_FALSE(People::CheckPermission(camper, climbing));
    // An activity that does not exist is refused, not treated as one that needs no permission.
    EXPECT_FALSE(People::CheckPermission(camper, 999999));

    const qint64 skill = Data::AllocItem(10012);
    Exec("UPDATE skill SET StaffID=?, ActID=?, Interest=1, Permission=0 WHERE SkillID=?", {camper, climbing, skill});
    EXPECT_FALSE(People::CheckPermission(camper, climbing));  // only an interest
    Exec("UPDATE skill SET Permission=2 WHERE SkillID=?", {skill});
    EXPECT_TRUE(People::CheckPermission(camper, climbing));  // any value above 0
    // Back to interest only, so that the row added next is the only one that can grant the
    // permission.
    Exec("UPDATE skill SET Permission=0 WHERE SkillID=?", {skill});

    // A permission added beside an older interest-only row is seen at once.
    ScriptedUi ui;
    EXPECT_TRUE(People::AddPermission(camper, climbing));
    // The older row is left as it is and a second one stands beside it. The check must therefore
    // look at all rows of the pair: stopping at the first could hit the one without permission.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM skill WHERE StaffID=? AND ActID=?", {camper, climbing}), 2);
    EXPECT_TRUE(People::CheckPermission(camper, climbing));
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(PeopleTest, AddedPermissionIsARowOfItsOwnAndLogged) {
    const Season& s = season;
    ScriptedUi ui;
    // A fixed clock makes the time stamp of the row and the name of the log file predictable.
    Clock::SetSource([] { return QDateTime(QDate(2025, 7, 1), QTime(9, 30)); });
    ASSERT_TRUE(Log::OpenLog());
    // The highest id so far marks the border: whatever lies above it afterwards was added by the
    // call, without the test having to know the new id.
    const qint64 before = Count("SELECT MAX(SkillID) FROM skill");
    ASSERT_TRUE(People::AddPermission(s.camper[3], s.activity[1]));
    MySQL::RowSet rs;
    ASSERT_TRUE(Data::DBSelect(rs, "SELECT * FROM skill WHERE SkillID>?", {before}));
    ASSERT_EQ(rs.RowCount(), 1);
    const qint64 id = rs.IntegerValue("SkillID");
    EXPECT_EQ(rs.IntegerValue("StaffID"), s.camper[3]);
    EXPECT_EQ(rs.IntegerValue("ActID"), s.activity[1]);
    EXPECT_EQ(rs.IntegerValue("Permission"), 1);
    EXPECT_EQ(rs.IntegerValue("Interest"), 0);
    EXPECT_EQ(rs.IntegerValue("UpdateBy"), s.admin);
    EXPECT_EQ(rs.DateTimeValue("UpdateDate"), QDateTime(QDate(2025, 7, 1), QTime(9, 30)));
    EXPECT_EQ(rs.IntegerValue("Seq"), 0);

    // Closed before it is read, so that no line is still waiting to be written.
    Log::CloseLog();
    QFile log(Paths::PreferencesFolder() + "/20250701.log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    const QString line = QStringLiteral("|U|10012|");
    EXPECT_TRUE(text.contains(line)) << text.toStdString();
    // The person appears with the display name, bunk included. The line break at the end makes
    // sure nothing follows it.
    EXPECT_TRUE(text.contains("|Added Qualification Climbing for Camper1 Bunk2 (Bunk 2)\n")) << text.toStdString();
    EXPECT_GT(id, before);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(PeopleTest, GoWithPairsAreAddedAsGiven) {
    const Season& s = season;
    ScriptedUi ui;
    EXPECT_TRUE(People::AddGoWith(77, s.camper[1]));
    // The same pair again on purpose: it is neither refused nor merged, so the count below is 2.
    EXPECT_TRUE(People::AddGoWith(77, s.camper[1]));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM gowith WHERE RequestID=77 AND CamperStaffID=? AND EventID=0", {s.camper[1]}),
              2);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(PeopleTest, FailedQueriesGiveEmptyAnswersAfterTheDoorsBox) {
    const Season& s = season;
    // Both tables go, so every helper called below fails at its own query, except where no query
    // on them is needed.
    Exec("DROP TABLE skill");
    Exec("DROP TABLE staff");
    ScriptedUi ui;
    // One standing answer serves all the error boxes, however many come. Their number is checked
    // at the end.
    ui.AnswerAll("Database error", 1);
    EXPECT_EQ(People::GetPersonName(s.camper[0], true, true), "");
    EXPECT_EQ(People::GetCounselorNames(s.bunk[0]), "");
    EXPECT_EQ(People::GetPersonType(s.camper[0]), 0);
    // With a working table an empty slot would match 0. A failed query must not be mistaken for
    // that.
    EXPECT_FALSE(People::InDepartment(s.camper[0], 0));
    EXPECT_FALSE(People::CheckPermission(s.counselor[0], s.activity[1]));
    EXPECT_TRUE(People::CheckPermission(s.counselor[0], s.activity[0]));  // open: no skill is read
    // One box for each of the five calls that failed. The open activity adds none, and a helper
    // that went on to a second query after a failure would push the number up.
    EXPECT_EQ(ui.Boxes().size(), 5);
}

}  // namespace
