// The special meals of one meal time and the department activity summary.
#include "EventReportsFixture.h"

#include "util/Util5.h"

#include <gtest/gtest.h>

namespace {

// Runs the special meals list and the department activity summary and compares their text with
// text put together here. Meals passes the report a statement that picks the events, while Summary
// passes departments and a range of days and leaves the choice of events to the report. The
// summary is checked in two ways: against lines written out by hand, and against lines built from
// the rows of one reference statement over the same tables. Day 3 starts without events, so what a
// case adds there is all that the reports can find.
class MealAndSummaryReports : public EventReportTest {
protected:
    // The statement needs to return no more than EventID; the report looks up the description, the
    // campers and the staff of each event itself.
    Params Meals(const QString& sql) {
        return Make(&Reporting::SpecialMealsByTime,
                    {{"Heading", QStringLiteral("Special Meals Week 1")}, {"sql", sql}});
    }
    // This heading has no page rule and no season name before it, unlike the headings of the
    // department reports.
    static QString MealsHeading() { return Centred(QStringLiteral("Special Meals Week 1")) + QStringLiteral("\n\n"); }
    // Both ends of the range are included, so the default of kDay twice means that one day.
    Params Summary(const QString& deptList, qint64 first = kDay, qint64 last = kDay) {
        return Make(&Reporting::DepartmentActivitySummary,
                    {{"DeptList", deptList}, {"DayBegin", first}, {"DayEnd", last}});
    }
    // The words for bunks and units are settings, so they are read and not written out. With an
    // empty unit name this gives the part before the name, blank included, which the reference
    // statement below puts in front of each unit.
    static QString Label(const QString& unit) {
        return Data::Days.BunkWordPlural + QStringLiteral(" in ") + Data::Days.UnitWord + QLatin1Char(' ') + unit;
    }
};

// ---- Special meals ----

TEST_F(MealAndSummaryReports, MealsListEventsWithCountsAndIndentedStaff) {
    const qint64 staffed = AddActivityEvent(kDay, season.activityPeriod[0], 0);
    // The specialist is added first but printed second, so the expected order cannot come from the
    // order in which the tickets were made.
    AddStaff(staffed, season.specialist[0], 2);
    AddStaff(staffed, season.counselor[0], 1);
    AddCamper(staffed, season.camper[0]);
    AddCamper(staffed, season.camper[4]);
    const qint64 bare = AddActivityEvent(kDay, season.activityPeriod[0], 1);
    // The expected text has the staffed event first, which rests on its having the lower EventID
    // of the two.
    const QString sql =
        QStringLiteral("SELECT EventID FROM event WHERE EventID IN (%1,%2) ORDER BY EventID").arg(staffed).arg(bare);

    // Staff lines are indented by 8 blanks. The counselor is followed by the bunk in brackets and,
    // at level 1, by no mark; the specialist has no bunk and gets the level 2 mark after a blank.
    // The event without tickets still prints both counts as 0. The last event closes with two line
    // ends, and two more come before the footer.
    EXPECT_EQ(RunText(Meals(sql)),
              MealsHeading() + Events::GetEventDesc(staffed, 2, true, false) +
                  QStringLiteral("\n2 Campers\n2 Staff\n        Coun1 Bunk1 (Bunk 1)\n        Spec1 Specialist ") +
                  Data::Days.StktLevel2Indicator + QStringLiteral("\n\n") + Events::GetEventDesc(bare, 2, true, false) +
                  QStringLiteral("\n0 Campers\n0 Staff\n\n\n\n") + Footer());

    // In a CSV file one event's staff lines are the fields of one record.
    const QStringList records = Lines(RunText(Meals(sql), vlp::Destination::CSVFile));
    EXPECT_TRUE(records.contains(QStringLiteral("\"Coun1 Bunk1 (Bunk 1)\",\"Spec1 Specialist ") +
                                 Data::Days.StktLevel2Indicator + QStringLiteral("\"")))
        << records.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MealAndSummaryReports, MealsWithoutRowsOrWithAFailedStatement) {
    // A statement that finds nothing is no failure: two line ends and the footer still follow the
    // heading. The failed one below ends right after the heading.
    EXPECT_EQ(RunText(Meals(QStringLiteral("SELECT EventID FROM event WHERE 1=0"))),
              MealsHeading() + QStringLiteral("\n\n") + Footer());
    ui.ExpectBox(0, QStringLiteral("Database error "));
    EXPECT_EQ(RunText(Meals(QStringLiteral("SELECT NoSuchColumn FROM event"))), MealsHeading());
}

// ---- Department activity summary ----

TEST_F(MealAndSummaryReports, SummaryListsSignupTypesAndUnitsOfEachActivity) {
    const qint64 overnight = Data::AllocItem(RecordCode::EventType);
    ASSERT_NE(overnight, 0);
    // The name and the description differ on purpose, since the summary prints the description.
    // CamperSignup=1 is what makes the type count as a signup.
    Exec("UPDATE etype SET `Name`='Overnight', Description='Overnight Signup', CamperSignup=1 WHERE ETypeID=?",
         {overnight});
    const qint64 swim = season.activity[0];
    const qint64 climb = season.activity[1];
    const qint64 swimAt = season.actLoc[0];
    const qint64 climbAt = season.actLoc[1];
    AddEvent(kDay, season.activityPeriod[0], swimAt, swim, season.etypeSignup);
    Hide(AddEvent(kDay, season.activityPeriod[1], swimAt, swim, overnight));  // hidden events count
    // Two bunks of one unit on one event, and a second event in that unit: one line.
    const qint64 unit1 = AddEvent(kDay, season.activityPeriod[0], swimAt, swim, 0);
    AddBunk(unit1, season.bunk[0]);
    AddBunk(unit1, season.bunk[1]);
    AddBunk(AddEvent(kDay, season.activityPeriod[2], swimAt, swim, 0), season.bunk[0]);
    // bunk[2] belongs to Unit 2, so it brings a second unit line for the same activity.
    AddBunk(AddEvent(kDay, season.activityPeriod[1], swimAt, swim, 0), season.bunk[2]);
    // Not listed: a secret signup, a type that is neither a signup nor 0, a typeless event without bunks,
    // another day and another department.
    const qint64 secret = AddEvent(kDay, season.activityPeriod[0], climbAt, climb, season.etypeSignup);
    Exec("UPDATE event SET SecretSignup=1 WHERE EventID=?", {secret});
    // Bunks count for events of type 0 alone, so the bunk booked on this trip gives no unit line.
    AddBunk(AddEvent(kDay, season.activityPeriod[1], climbAt, climb, season.etypeTrip), season.bunk[0]);
    AddEvent(kDay, season.activityPeriod[2], climbAt, climb, 0);
    // Left out here, but found by the last check of this test, which asks for the day after.
    AddEvent(kDay + 1, season.activityPeriod[0], climbAt, climb, season.etypeSignup);
    AddEvent(kDay, season.activityPeriod[0], season.actLoc[2], season.activity[2], season.etypeSignup);

    const QString range = Util5::ShortDate(Data::CampDate(0, kDay));
    // One line for each different entry, in order of its text: the two units, then "Overnight
    // Signup", then "Signup". Department and activity stand on the first line and are not repeated
    // below it. Climbing does not appear at all, since each of its events on this day is left out
    // for a reason of its own.
    EXPECT_EQ(RunText(Summary(QString::number(season.dept[0]))),
              Rule() + Centred(QStringLiteral("Test Season")) + QStringLiteral("\n") +
                  Centred(range + QStringLiteral(" - ") + range) + QStringLiteral("\n\n") +
                  Cols({{0, QStringLiteral("Waterfront")}, {24, QStringLiteral("Swim")}, {48, Label("Unit 1")}}) +
                  QStringLiteral("\n") + Cols({{48, Label("Unit 2")}}) + QStringLiteral("\n") +
                  Cols({{48, QStringLiteral("Overnight Signup")}}) + QStringLiteral("\n") +
                  Cols({{48, QStringLiteral("Signup")}}) + QStringLiteral("\n\n") + Footer());

    // The activity is named again under each department; a new range reads its own days.
    const QString both =
        RunText(Summary(QString::number(season.dept[0]) + QLatin1Char(',') + QString::number(season.dept[1])));
    // The columns 0, 24 and 48 are 0, 30 and 60 percent of the line. All three pieces are on one
    // line because the department changes here.
    EXPECT_TRUE(both.contains(
        Cols({{0, QStringLiteral("Arts")}, {24, QStringLiteral("Activity 3")}, {48, QStringLiteral("Signup")}})))
        << both.toStdString();
    EXPECT_TRUE(RunText(Summary(QString::number(season.dept[0]), kDay + 1, kDay + 1))
                    .contains(Cols({{0, QStringLiteral("Waterfront")},
                                    {24, QStringLiteral("Climbing")},
                                    {48, QStringLiteral("Signup")}})));
}

// The summary as one statement over every event and bunk ticket of the range read it before: the lines must be
// what it finds, in its order, on a day of several departments, units and event types.
TEST_F(MealAndSummaryReports, SummaryListsWhatTheOneStatementFinds) {
    const qint64 late = Data::AllocItem(RecordCode::EventType);
    Exec("UPDATE etype SET `Name`='Late', Description='Late Signup', CamperSignup=1 WHERE ETypeID=?", {late});
    for (int a = 0; a < 4; ++a) {
        const qint64 act = season.activity[a];
        const qint64 at = season.actLoc[a];
        // Activities 0 and 2 get the same signup type twice and must show it once; activities 1
        // and 3 get two different types and show both.
        AddEvent(kDay, season.activityPeriod[0], at, act, a % 2 == 0 ? season.etypeSignup : late);
        AddEvent(kDay, season.activityPeriod[1], at, act, season.etypeSignup);  // the same pair again
        const qint64 bunks = AddEvent(kDay, season.activityPeriod[2], at, act, 0);
        // Takes every second bunk from a on: activity 0 gets bunks 0 and 2, activity 1 gets 1 and
        // 3. So the activities differ in their bunks, and a unit may come from more than one of
        // them.
        for (int b = a; b < season.bunk.size(); b += 2) AddBunk(bunks, season.bunk[b]);
        // Falls on the day after, so it must count for the range of two days and not for day 3
        // alone.
        AddBunk(AddEvent(kDay + 1, season.activityPeriod[0], at, act, 0), season.bunk[0]);
        AddBunk(AddEvent(kDay, season.activityPeriod[0], at, act, season.etypeTrip), season.bunk[0]);
    }
    // A secret signup is the only event of its pair.
    const qint64 secret = AddEvent(kDay, season.activityPeriod[1], season.actLoc[0], season.activity[0], late);
    Exec("UPDATE event SET SecretSignup=1 WHERE EventID=?", {secret});
    AddEvent(kDay, season.activityPeriod[0], season.actLoc[0], season.activity[0], 0);  // no bunks

    QStringList all;
    for (const qint64 dept : season.dept) all << QString::number(dept);
    // All departments together, then the first and the last alone, each for one day and for two.
    for (const QString& depts : {all.join(','), all.first(), all.last()}) {
        for (const auto& [first, last] : {std::pair{kDay, kDay}, std::pair{kDay, kDay + 1}}) {
            SCOPED_TRACE(QStringLiteral("%1, days %2-%3").arg(depts).arg(first).arg(last).toStdString());
            Data::RowSet rs;
            // The first half finds the signup types, the second the units of the bunks on events
            // of type 0. DISTINCT folds repeats within each half, and the ORDER BY at the end
            // sorts both together. arg puts the department list in both places of %1. The five
            // values fill the question marks in order: the days of the first half, the text before
            // the unit name, then the days of the second half.
            ASSERT_TRUE(Data::DBSelect(
                rs,
                QStringLiteral(
                    "SELECT DISTINCT dept.`Name` AS DeptName, act.`Name` AS ActName, etype.Description AS EventType "
                    "FROM ((event INNER JOIN act ON event.ActID=act.ActID) INNER JOIN dept ON act.DeptID=dept.DeptID) "
                    "INNER JOIN etype ON event.ETypeID=etype.ETypeID WHERE dept.DeptID IN (%1) AND "
                    "etype.CamperSignup<>0 AND event.SecretSignup=0 AND event.DayOfCamp>=? AND event.DayOfCamp<=? "
                    "UNION ALL SELECT DISTINCT dept.`Name` AS DeptName, act.`Name` AS ActName, CONCAT(?, "
                    "unit.`Name`) AS EventType FROM ((((event INNER JOIN act ON event.ActID=act.ActID) INNER JOIN "
                    "dept ON act.DeptID=dept.DeptID) INNER JOIN btkt ON event.EventID=btkt.EventID) INNER JOIN bunk "
                    "ON btkt.BunkID=bunk.BunkID) INNER JOIN unit ON bunk.UnitID=unit.UnitID WHERE dept.DeptID IN (%1) "
                    "AND event.ETypeID=0 AND event.DayOfCamp>=? AND event.DayOfCamp<=? ORDER BY DeptName, ActName, "
                    "EventType")
                    .arg(depts),
                {first, last, Label(QString()), first, last}));
            QString lines;
            QString dept, act;
            for (; !rs.AtEnd(); rs.MoveNext()) {
                const QString d = rs.StringValue(QStringLiteral("DeptName"));
                const QString a = rs.StringValue(QStringLiteral("ActName"));
                const QString type = rs.StringValue(QStringLiteral("EventType"));
                // A new department prints all three pieces, a new activity leaves the department
                // out, and any other row prints its type alone. The department is tested first, so
                // an activity of the same name in the next department is named again. Both names
                // start empty, which makes the first row print in full.
                lines += d != dept  ? Cols({{0, d}, {24, a}, {48, type}})
                         : a != act ? Cols({{24, a}, {48, type}})
                                    : Cols({{48, type}});
                lines += QStringLiteral("\n");
                dept = d;
                act = a;
            }
            // Without rows the report would have nothing to print either, and the comparison would
            // no longer check any line.
            ASSERT_FALSE(lines.isEmpty());
            const QString range = Util5::ShortDate(Data::CampDate(0, first)) + QStringLiteral(" - ") +
                                  Util5::ShortDate(Data::CampDate(0, last));
            EXPECT_EQ(RunText(Summary(depts, first, last)),
                      Rule() + Centred(QStringLiteral("Test Season")) + QStringLiteral("\n") + Centred(range) +
                          QStringLiteral("\n\n") + lines + QStringLiteral("\n") + Footer());
        }
    }
}

// Day 3 has been emptied and the case adds nothing to it, so the department has no rows to list.
TEST_F(MealAndSummaryReports, SummaryWithoutRowsMakesNoFile) {
    // A run that finds nothing to print says so, and leaves no file of its footer alone.
    ui.AnswerAll(QStringLiteral("Nothing to print"), 1);
    const QString file = Path("summary.txt");
    // The case picks the file name itself and starts the report directly, because it has to look
    // for the file afterwards.
    ui.NextFile(file);
    // Finding no rows counts as a successful run: the result is true, although no file is left.
    EXPECT_TRUE(vlp::RunReport(QStringLiteral("Summary"), vlp::Orientation::Portrait, true,
                               Summary(QString::number(season.dept[1]))));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(ui.Messages().contains(QStringLiteral("Nothing to print: the report found no rows.")));
}

}  // namespace
