// The camper list and the birthdays in camp.
#include "CamperListFixture.h"

#include <gtest/gtest.h>

namespace {

// Checks who appears in the camper list and the birthday report, in which order and in which text
// columns. Both groups of tests mark their people by name, "Cam" as first name or "Born" as last
// name, and pick the printed rows by that mark. Stays, birth dates and flags are written to the
// staff table first, then the report runs for a range of camp day numbers. Day 0 is 28 June 2025,
// so day 3 is 1 July.
class CamperLists : public CamperListTest {
protected:
    // The statement and the heading's day text are built from the same two days, so they cannot
    // disagree.
    Params List(qint64 first, qint64 last, bool incomplete) {
        return Make(&Reporting::CamperList, {{"sql", Reporting::CamperListSql(first, last, incomplete)},
                                             {"DaysInfo", Data::ReportDaysInfo(first, last)}});
    }
    // The space in "Cam " keeps the heading "Camper List" out. Names fill the first 20 columns, so
    // the cut drops the birth date and what follows.
    QStringList Names(const QString& text) {
        QStringList names;
        for (const QString& line : Lines(text))
            if (line.startsWith(QStringLiteral("Cam "))) names << line.left(20).trimmed();
        return names;
    }
};

TEST_F(CamperLists, StaysTouchingTheRangeCountSignupCompleteOnlyOnTheFullList) {
    // Everybody else leaves before day 3.
    Exec("UPDATE staff SET StartDate=?, EndDate=?", {Day(0), Day(1)});
    // Ends on the range's first day, as the next person starts on its last: both touch the range 3
    // to 5 by a single day.
    SetPerson(season.camper[0], "Cam", "Leaves", "", false, Day(0), Day(3));
    SetPerson(season.camper[1], "Cam", "Arrives", "Ari", true, Day(5), Day(6));
    SetPerson(season.camper[2], "Cam", "Done", "Dee", false, Day(3), Day(4));
    SetPerson(season.cit[0], "Cam", "Cit", "", false, Day(3), Day(4));
    SetPerson(season.counselor[0], "Cam", "Staff", "", false, Day(3), Day(4));
    // The stay overlaps the range, so the cleared Active flag alone keeps this camper off the
    // list.
    SetPerson(season.camper[3], "Cam", "Gone", "", false, Day(2), Day(4));
    Exec("UPDATE staff SET Active=0 WHERE StaffID=?", {season.camper[3]});
    Exec("UPDATE staff SET SignupComplete=1 WHERE StaffID=?", {season.camper[2]});
    Exec("UPDATE staff SET BirthDate=?, BunkID=? WHERE StaffID=?",
         {QDate(2014, 7, 9), season.bunk[1], season.camper[1]});

    const QString text = RunText(List(3, 5, false));
    EXPECT_EQ(Names(text), (QStringList{"Cam Arrives (Ari)", "Cam Cit", "Cam Done", "Cam Leaves"}))
        << text.toStdString();
    const QStringList lines = Lines(text);
    EXPECT_EQ(lines[1].trimmed(), QStringLiteral("Camper List - 7/1 - 7/3")) << text.toStdString();
    const QString arrives = lines[lines.indexOf(QRegularExpression(QStringLiteral("^Cam Arrives.*")))];
    // The stay is printed in full: it ends on 7/4 although the range ends on 7/3.
    EXPECT_EQ(arrives.mid(20).simplified(),
              QStringLiteral("7/9/2014 ") + BunkName(season.bunk[1]) + QStringLiteral(" 7/3/2025 - 7/4/2025"));
    EXPECT_EQ(arrives.indexOf(QStringLiteral("7/9/2014")), 20);
    EXPECT_EQ(lines.last(), kFooter);

    // The same days again, now without those whose signup is complete, which removes "Done".
    const QString incomplete = RunText(List(3, 5, true));
    // By bunk first: the one in the later bunk comes last.
    EXPECT_EQ(Names(incomplete), (QStringList{"Cam Cit", "Cam Leaves", "Cam Arrives (Ari)"}))
        << incomplete.toStdString();
    EXPECT_FALSE(incomplete.contains(QStringLiteral("Cam Done"))) << incomplete.toStdString();
    EXPECT_TRUE(incomplete.contains(QStringLiteral("Camper List - 7/1 - 7/3")));
}

TEST_F(CamperLists, NobodyInCampDrawsNothing) {
    ui.AnswerAll("Nothing to print", 1);  // the report tells that it found nothing
    EXPECT_EQ(RunText(List(20, 25, false)), QString());
}

// Birthday cases start from one common birth date outside the tested ranges, so a listed row comes
// from a person the case itself set up.
class Birthdays : public CamperListTest {
protected:
    void SetUp() override {
        CamperListTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be tested here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // Nobody's birthday falls in any range unless a case gives one.
        Exec("UPDATE staff SET BirthDate='2012-03-20'");
    }
    Params Report(qint64 first, qint64 last) {
        return Make(&Reporting::BirthDays, {{"DayBegin", first}, {"DayEnd", last}});
    }
    // Also switches the nickname off, so a test that wants one must set it after this call.
    void Born(qint64 person, const QString& first, const QDate& date) {
        Exec("UPDATE staff SET Firstname=?, Lastname='Born', UseNickname=0, BirthDate=? WHERE StaffID=?",
             {first, date, person});
    }
    QStringList Rows(const QString& text) {
        QStringList rows;
        for (const QString& line : Lines(text))
            if (line.contains(QStringLiteral(" Born"))) rows << line.simplified();
        return rows;
    }
};

TEST_F(Birthdays, RangeEndsIncludedInCalendarOrderWithTheRealYear) {
    // Days 3 .. 16: 1 July to 14 July 2025.
    ASSERT_EQ(Day(3), QDate(2025, 7, 1));
    const QString bunk0 = BunkName(season.camperBunk[0]);
    // The four dates sit on and just outside the ends: 7/1 and 7/14 are in, 6/30 and 7/15 are out.
    // The one on 7/1 is a counselor, so staff are listed too.
    Born(season.camper[0], "Last", QDate(2013, 7, 14));
    Born(season.camper[1], "After", QDate(2013, 7, 15));
    Born(season.counselor[1], "First", QDate(1999, 7, 1));
    Born(season.camper[2], "Before", QDate(2014, 6, 30));
    Exec("UPDATE staff SET UseNickname=1, Nickname='Lee' WHERE StaffID=?", {season.camper[0]});

    const QString text = RunText(Report(3, 16));
    EXPECT_EQ(Rows(text), (QStringList{"7/1/1999 First Born " + BunkName(season.counselorBunk[1]),
                                       "7/14/2013 Last Born (Lee) " + bunk0}))
        << text.toStdString();
    const QStringList lines = Lines(text);
    QStringList heading;
    for (const QString& line : lines.mid(0, 3)) heading << line.trimmed();
    EXPECT_EQ(heading, (QStringList{"Test Season", "Birthdays in Camp", "7/1 - 7/14"})) << text.toStdString();
    // The pattern has to match the whole line, so it needs ".*" on both sides.
    const QString last = lines[lines.indexOf(QRegularExpression(QStringLiteral(".*Last Born.*")))];
    EXPECT_EQ(last.indexOf(QStringLiteral("7/14/2013")), 20);
    EXPECT_EQ(last.indexOf(QStringLiteral("Last Born")), 32);
    // "Last Born (Lee)" has 15 characters and five blanks follow, so the name column is 20 wide
    // and the bunk starts at column 52.
    EXPECT_TRUE(last.contains(QStringLiteral("Last Born (Lee)     ") + bunk0)) << last.toStdString();
    EXPECT_EQ(lines.last(), kFooter);
}

TEST_F(Birthdays, YearOfTheFirstDayOnlyAndLeapDays) {
    const QString bunk0 = BunkName(season.camperBunk[0]);
    Born(season.camper[0], "Leap", QDate(2012, 2, 29));
    Born(season.camper[1], "March", QDate(2012, 3, 1));
    Born(season.camper[2], "January", QDate(2013, 1, 2));
    Born(season.camper[3], "December", QDate(2013, 12, 30));
    // 28 February 2025 (a year without a 29th), and late December into January: stays stretched over both.
    Exec("UPDATE staff SET StartDate='2024-12-01', EndDate='2026-03-31'");
    // Days before the season's day 0 are negative: this is -120.
    const qint64 feb28 = QDate(2025, 6, 28).daysTo(QDate(2025, 2, 28));
    const QStringList leap = Rows(RunText(Report(feb28, feb28)));
    EXPECT_EQ(leap.size(), 1);
    // In 2025 the 29 February birthday counts on the 28th, yet the row shows the real date; 1
    // March stays out.
    EXPECT_TRUE(leap.value(0).startsWith(QStringLiteral("2/29/2012 Leap Born"))) << leap.join('\n').toStdString();

    const qint64 dec28 = QDate(2025, 6, 28).daysTo(QDate(2025, 12, 28));
    // Days 183 to 193 run from 28 December 2025 to 7 January 2026. Birthdays are placed in the
    // first day's year, so 2 January becomes 2 January 2025 and is not listed.
    const QStringList newYear = Rows(RunText(Report(dec28, dec28 + 10)));
    EXPECT_EQ(newYear, QStringList{"12/30/2013 December Born " + BunkName(season.camperBunk[3])});
}

// Campers in camp but no birthday in the days, and nobody in camp: either way the report found nothing and says so.
TEST_F(Birthdays, NoBirthdayInRangeOrNoCamperDrawsNothingAndSaysSo) {
    ui.AnswerAll("Nothing to print", 1);  // the report tells that it found nothing
    // Campers are present on these days, 1 to 3 July, but the common birth date falls in March.
    EXPECT_EQ(RunText(Report(3, 5)), QString());
    EXPECT_EQ(RunText(Report(30, 40)), QString());
    // One message for each of the two empty runs.
    EXPECT_EQ(ui.Messages().count("Nothing to print: the report found no rows."), 2);
}

}  // namespace
