// The report chooser's Campers tab: the buttons' picks, keys and outputs, and the camper statements they build,
// run on the season.
#include "ReportTabFixture.h"

#include "support/CloseMidRun.h"

#include <gtest/gtest.h>

namespace {

class CamperTab : public ReportTabTest {
protected:
    // Which of the keys the handlers may store a dictionary holds.
    static QStringList Keys(const Params& p) {
        // The result follows the order of this list and not the order of storing, so the expected
        // lists in the tests must be written in the same order. A key that is not named here goes
        // unnoticed.
        QStringList keys;
        for (const char* key : {"BunkList", "ActList", "StaffList", "DayBegin", "DayEnd", "sql", "DaysInfo",
                                "DepartDate", "Counselors", "ShowStaff"})
            if (p->HasKey(key)) keys << key;
        return keys;
    }
    // Takes day numbers of the season, where day 0 is 6/28/2025. Both ends belong to the stay.
    void Stay(qint64 person, qint64 firstDay, qint64 lastDay) {
        Exec("UPDATE staff SET StartDate=?, EndDate=? WHERE StaffID=?", {Day(firstDay), Day(lastDay), person});
    }
    // The new record is tied to its event on creation, and the camper and the rank of the choice
    // are filled in afterwards. Choice 1 is a first choice.
    qint64 AddRequest(qint64 camper, qint64 event, qint64 choice) {
        const qint64 id = Data::AllocItem(RecordCode::CamperRequest, "EventID", event);
        EXPECT_NE(id, 0);
        Exec("UPDATE request SET CamperStaffID=?, Choice=? WHERE RequestID=?", {camper, choice, id});
        return id;
    }
};

TEST_F(CamperTab, BunkButtonsStoreTheirKeysAndOpenTheirOutputs) {
    // One button and what its press must leave behind. types holds the pickers in the order they
    // open, and force tells whether the report's own orientation overrides the toolbar's.
    struct Case {
        const char* button;
        QList<qint64> types;
        const char* title;
        qint64 orientation;
        bool force;
        const char* routine;
        QStringList keys;
    };
    // Most buttons store the picked bunks as BunkList. cmdCamperSchedByBunk instead puts them into
    // its statement, so it has sql and no BunkList.
    const Case cases[] = {
        {"cmdCamperBunkSchedule",
         {10005},
         "Camper Schedules",
         12,
         false,
         "CamperBunkSchedules",
         {"BunkList", "DayBegin", "DayEnd"}},
        {"cmdCamperSchedByBunk",
         {10005},
         "Camper Schedules",
         12,
         false,
         "CamperSchedByBunk",
         {"DayBegin", "DayEnd", "sql"}},
        {"cmdPermissionsByBunk",
         {10005, 10003},
         "Parents' Permissions",
         11,
         false,
         "PermissionsByBunk",
         {"BunkList", "ActList", "DayBegin", "DayEnd"}},
        {"cmdLabels", {10005}, "Camper Labels", 11, true, "LabelsCampers", {"BunkList", "DayBegin", "DayEnd"}},
        {"cmdActivityListParents",
         {10005},
         "Camper Activity List",
         11,
         true,
         "ActivityListParents",
         {"BunkList", "DayBegin", "DayEnd", "DepartDate"}},
        {"cmdSociogram",
         {10005},
         "Sociograms",
         12,
         false,
         "CamperSociograms",
         {"BunkList", "DayBegin", "DayEnd", "Counselors"}},
    };
    // The toolbar asks for landscape: the forced ones stay portrait.
    Globals::Print.PreferredOrientation = vlp::Orientation::Landscape;
    // Picked out of order on purpose: the stored list must keep the order of picking, third bunk
    // before first.
    const QList<qint64> bunks{season.bunk[2], season.bunk[0]};
    const QString joined = QString::number(season.bunk[2]) + "," + QString::number(season.bunk[0]);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Reset();
        // Emptied for each button, so that viewers[0] below belongs to this press and the count of
        // one holds.
        viewers.clear();
        picks << bunks;
        // Picks are queued before the press, one for each picker that will open. The permissions
        // button asks a second time, for activities.
        if (c.types.size() > 1) picks << QList<qint64>{season.activity[1]};
        Press(c.button);
        EXPECT_EQ(pickedTypes, c.types);
        // An ASSERT, since the next line reads the first launch and must not run on an empty list.
        ASSERT_EQ(launches.size(), 1);
        const ReportLaunch::LaunchRecord& r = launches[0];
        EXPECT_EQ(r.title, c.title);
        EXPECT_EQ(r.orientation, c.orientation);
        EXPECT_EQ(r.force, c.force);
        EXPECT_EQ(r.routine, c.routine);
        EXPECT_EQ(Keys(r.params), c.keys);
        EXPECT_EQ(r.params->IntegerValue("DayBegin"), 1);
        EXPECT_EQ(r.params->IntegerValue("DayEnd"), 3);
        if (r.params->HasKey("BunkList")) {
            EXPECT_EQ(r.params->StringValue("BunkList"), joined);
        }
        if (r.params->HasKey("sql")) {
            EXPECT_TRUE(r.params->StringValue("sql").contains("bunk.BunkID IN (" + joined + ")"));
        }
        ASSERT_EQ(viewers.size(), 1u);
        // Without force the toolbar's landscape wins, even for the permissions report with its 11.
        // With force, as for the labels, the page must not be wider than high.
        EXPECT_EQ(viewers[0]->ViewerPageWidth > viewers[0]->ViewerPageHeight, !c.force);
        EXPECT_TRUE(NewBoxes().isEmpty());
    }
    // The statement builder called directly: the IDs are joined by commas without blanks, which
    // the check on the joined list above relies on.
    EXPECT_TRUE(ReportQueries::CamperSchedByBunk({3, 7}, Day(0), Day(1)).contains("bunk.BunkID IN (3,7)"));

    // The switch beside the sociogram goes along as it stands.
    Reset();
    // Set after Reset and before the press, as the handler reads the switch when it runs. That the
    // key is stored at all is covered by the table above, because a missing key might also read as
    // false.
    w->swIncludeCounselors->SetValue(false);
    picks << bunks;
    Press("cmdSociogram");
    ASSERT_EQ(launches.size(), 1);
    EXPECT_FALSE(launches[0].params->BooleanValue("Counselors"));
}

TEST_F(CamperTab, CancelledPickersRunNothing) {
    // The activities cancelled after the bunks.
    picks << QList<qint64>{season.bunk[0]} << std::nullopt;
    Press("cmdPermissionsByBunk");
    // Both pickers opened, bunks first. The bunks already picked must not start a report once the
    // activities are cancelled.
    EXPECT_EQ(pickedTypes, (QList<qint64>{10005, 10003}));
    // These have one picker, so an empty pick ends the handler at its first question.
    for (const char* button : {"cmdCamperBunkSchedule", "cmdCamperSchedByBunk", "cmdLabels", "cmdSociogram"}) {
        picks << std::nullopt;
        Press(button);
    }
    for (const char* button : {"cmdCamperSchedules", "cmdSignupSheets", "cmdPlacard"}) {
        picks << std::nullopt;
        Press(button);
    }
    // There is no Reset between the presses, so these checks cover all the buttons pressed above.
    EXPECT_TRUE(launches.isEmpty());
    EXPECT_TRUE(viewers.empty());
    EXPECT_TRUE(NewBoxes().isEmpty());
}

TEST_F(CamperTab, DepartureDateIsCheckedBeforeThePicker) {
    ShowTabOf("txtDepartureDate");
    // Empty: now.
    form->type("txtDepartureDate", "");
    picks << QList<qint64>{season.bunk[0]};
    Press("cmdActivityListParents");
    ASSERT_EQ(launches.size(), 1);
    // An exact comparison: it holds as long as the handler and this line get the same moment from
    // Clock::Now().
    EXPECT_EQ(launches[0].params->Value("DepartDate").toDateTime(), Clock::Now());

    Reset();
    form->type("txtDepartureDate", "7/2/2025");
    picks << QList<qint64>{season.bunk[0]};
    Press("cmdActivityListParents");
    ASSERT_EQ(launches.size(), 1);
    EXPECT_EQ(launches[0].params->Value("DepartDate").toDateTime().date(), QDate(2025, 7, 2));

    Reset();
    // Not a date, as there is no month 31. No pick is queued, because the handler should stop
    // before it asks for bunks.
    form->type("txtDepartureDate", "31/31");
    // The answer to the box has to be arranged before the press, since the box opens while the
    // handler runs.
    ui.ExpectBox(1, "Invalid date format for Departure Date");
    Press("cmdActivityListParents");
    EXPECT_EQ(NewBoxes(), QStringList{"2:Invalid date format for Departure Date"});
    EXPECT_EQ(ui.Boxes().last().explanation, "31/31");
    // An empty list here proves the order: the date was refused before a picker opened, so the
    // user does not choose bunks in vain.
    EXPECT_TRUE(pickedTypes.isEmpty());
    EXPECT_TRUE(launches.isEmpty());
}

TEST_F(CamperTab, ListButtonsStoreTheirKeys) {
    struct Case {
        const char* button;
        qint64 kind;  // 0: no person picker
        const char* title;
        qint64 orientation;
        const char* routine;
        QStringList keys;
    };
    // The rows without a picker have kind 0. cmdDuplicateNames and cmdRequestsScores store none of
    // the known keys, so their lists are empty.
    const Case cases[] = {
        {"cmdCamperSchedules", 3, "Camper Schedules", 12, "CamperSchedules", {"StaffList", "DayBegin", "DayEnd"}},
        {"cmdSignupSheets", 3, "Signup Sheets", 12, "SignupSheets", {"StaffList", "DayBegin", "DayEnd"}},
        {"cmdPlacard", 2, "Placards", 12, "Placards", {"StaffList"}},
        {"cmdAlphaList", 0, "Camper List", 11, "CamperList", {"sql", "DaysInfo"}},
        {"cmdIncompleteSignup", 0, "Campers with Incomplete Signup", 11, "CamperList", {"sql", "DaysInfo"}},
        {"cmdBirthdays", 0, "Birthdays in Camp", 11, "BirthDays", {"DayBegin", "DayEnd"}},
        {"cmdDuplicateNames", 0, "Duplicate Camper Names", 11, "DuplicateCamperNames", {}},
        {"cmdDisappointed", 0, "Campers Didn't Get First Choice", 11, "CampersDisappointed", {"sql"}},
        {"cmdRequestsScores", 0, "Camper Requests Scores", 11, "CamperSchedScores", {}},
    };
    // Out of order and with a counselor among them, so that a sorted or filtered StaffList would
    // not match.
    const QList<qint64> persons{season.camper[4], season.camper[0], season.counselor[1]};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Reset();
        if (c.kind) picks << persons;
        Press(c.button);
        // For kind 0 the list must be empty, which shows that no person picker opened at all.
        EXPECT_EQ(pickedKinds, c.kind ? QList<qint64>{c.kind} : QList<qint64>{});
        ASSERT_EQ(launches.size(), 1);
        const ReportLaunch::LaunchRecord& r = launches[0];
        EXPECT_EQ(r.title, c.title);
        EXPECT_EQ(r.orientation, c.orientation);
        EXPECT_FALSE(r.force);
        EXPECT_EQ(r.routine, c.routine);
        EXPECT_EQ(Keys(r.params), c.keys);
        if (c.kind) {
            EXPECT_EQ(r.params->StringValue("StaffList"), ReportQueries::JoinIDs(persons));
        }
        if (r.params->HasKey("DaysInfo")) {
            // The range is days 1 to 3, and with day 0 on 6/28 this gives 6/29 to 7/1.
            EXPECT_EQ(r.params->StringValue("DaysInfo"), "6/29 - 7/1");
        }
    }
}

TEST_F(CamperTab, CamperSchedulesByBunkNeedTheWholeRange) {
    // Takes everyone of StaffType 12 out of the bunks, so that the expected IDs consist of campers
    // alone.
    Exec("UPDATE staff SET BunkID=0 WHERE StaffType=12");
    Stay(season.camper[0], 2, 6);  // arrives after the first day
    Stay(season.camper[1], 0, 2);  // leaves before the last
    Exec("UPDATE staff SET Active=0 WHERE StaffID=?", {season.camper[3]});
    // The second bunk is picked first, yet its campers must come last in the result: the statement
    // sorts by bunk and not by pick.
    picks << QList<qint64>{season.bunk[1], season.bunk[0]};
    Press("cmdCamperSchedByBunk");
    ASSERT_EQ(launches.size(), 1);
    // The range is days 1 to 3 and a stay must cover it. Stays of 2 to 6 and of 0 to 2 both
    // overlap it and are still left out, unlike in the camper lists, where an overlap is enough.
    const QString sql = launches[0].params->StringValue("sql");
    // Bunk order, then names; the bunks' counselors never.
    EXPECT_EQ(Ids(sql), (QList<qint64>{season.camper[2], season.camper[4], season.camper[5]}));
}

TEST_F(CamperTab, CamperListsTakeEveryoneOnTheCamperSideWhoOverlapsTheRange) {
    Data::Days.DayBegin = 2;
    Data::Days.DayEnd = 4;
    Stay(season.camper[0], 0, 2);  // ends on the first day: listed
    Stay(season.camper[1], 4, 6);  // starts on the last: listed
    Stay(season.camper[2], 0, 1);  // left the day before: not
    Exec("UPDATE staff SET Active=0 WHERE StaffID=?", {season.camper[3]});
    // Without a bunk, this camper would be lost by an inner join to bunk. Both lists below expect
    // him.
    Exec("UPDATE staff SET BunkID=0 WHERE StaffID=?", {season.camper[4]});
    // A CIT in the second bunk, to be sorted after the first bunk's camper in the signup list.
    Exec("UPDATE staff SET BunkID=? WHERE StaffID=?", {season.bunk[1], season.cit[0]});
    Exec("UPDATE staff SET SignupComplete=1");
    // The counselor is marked incomplete too but must not be listed, which shows that the
    // statement looks at the camper side and not just at the signup mark.
    Exec("UPDATE staff SET SignupComplete=0 WHERE StaffID IN (?,?,?,?)",
         {season.camper[0], season.camper[4], season.cit[0], season.counselor[0]});

    Press("cmdAlphaList");
    ASSERT_EQ(launches.size(), 1);
    QList<qint64> alphabetical;
    // The season's campers already stand in the order of the list. Index 2 left before the range
    // and index 3 is inactive, so both are passed over.
    for (qsizetype i = 0; i < season.camper.size(); ++i)
        if (i != 2 && i != 3) alphabetical << season.camper[i];
    alphabetical << season.cit;
    EXPECT_EQ(Ids(launches[0].params->StringValue("sql")), alphabetical);
    EXPECT_EQ(launches[0].params->StringValue("DaysInfo"), "6/30 - 7/2");

    Reset();
    Press("cmdIncompleteSignup");
    ASSERT_EQ(launches.size(), 1);
    const QString incomplete = launches[0].params->StringValue("sql");
    // The bunkless first, with an empty bunk name.
    EXPECT_EQ(Ids(incomplete), (QList<qint64>{season.camper[4], season.camper[0], season.cit[0]}));
    // Reads the first row, which is the bunkless camper's.
    Data::RowSet rs;
    ASSERT_TRUE(Data::DBSelect(rs, incomplete));
    EXPECT_EQ(rs.StringValue("BunkName"), "");

    // One day: its date with the year.
    Reset();
    // First and last day are now both day 2, so the text is a single date and no longer a span.
    Data::Days.DayEnd = 2;
    Press("cmdAlphaList");
    ASSERT_EQ(launches.size(), 1);
    EXPECT_EQ(launches[0].params->StringValue("DaysInfo"), "6/30/2025");
}

TEST_F(CamperTab, UnmetFirstChoicesPerCamperAndActivity) {
    // The range is days 1 to 3. Days 2 and 3 fall inside it and day 5 outside, all three for the
    // same activity.
    const qint64 inRange = AddActivityEvent(2, season.activityPeriod[0], 2);
    const qint64 alsoInRange = AddActivityEvent(3, season.activityPeriod[1], 2);
    const qint64 later = AddActivityEvent(5, season.activityPeriod[0], 2);
    // Two unmet first choices of one activity: one row with 2.
    AddRequest(season.camper[0], inRange, 1);
    // The same camper and activity on another event: the two requests must be added up in
    // RequestCount and not give two rows.
    AddRequest(season.camper[0], alsoInRange, 1);
    // A hidden ticket on another day of the activity: met.
    AddRequest(season.camper[3], inRange, 1);
    // The ticket is hidden and lies on day 5, after the range, and still counts as getting the
    // activity. The search for a ticket is therefore narrowed neither to the range nor to visible
    // tickets.
    AddCamper(later, season.camper[3], true);
    // Only the bunk goes: still unmet.
    AddRequest(season.camper[6], inRange, 1);
    // The camper's bunk gets a ticket for the very event he asked for, but that is not a ticket of
    // his own.
    AddBunk(inRange, season.camperBunk[6]);
    // A second choice, and a first choice outside the range: not counted.
    AddRequest(season.camper[9], inRange, 2);
    AddRequest(season.camper[1], later, 1);

    Press("cmdDisappointed");
    ASSERT_EQ(launches.size(), 1);
    Data::RowSet rs;
    ASSERT_TRUE(Data::DBSelect(rs, launches[0].params->StringValue("sql")));
    QStringList rows;
    // Each row becomes one text such as activity|first last|bunk|count, so that a single
    // comparison checks content, order and number of rows.
    for (; !rs.AtEnd(); rs.MoveNext())
        rows << rs.StringValue("ActName") + "|" + rs.StringValue("FirstName") + " " + rs.StringValue("LastName") + "|" +
                    rs.StringValue("BunkName") + "|" + QString::number(rs.IntegerValue("RequestCount"));
    // The names are read from the season instead of being written out here. The three tables have
    // no join condition, but each is held to one ID, so one row comes back.
    Data::RowSet names;
    ASSERT_TRUE(Data::DBSelect(names,
                               "SELECT a.Name AS Act, b0.Name AS B0, b2.Name AS B2 FROM act a, bunk b0, "
                               "bunk b2 WHERE a.ActID=? AND b0.BunkID=? AND b2.BunkID=?",
                               {season.activity[2], season.bunk[0], season.bunk[2]}));
    const QString act = names.StringValue("Act");
    // The campers at index 0 and 6 remain. The requests of those at 3, 9 and 1 must leave no row.
    EXPECT_EQ(rows, (QStringList{act + "|Camper1 Bunk1|" + names.StringValue("B0") + "|2",
                                 act + "|Camper1 Bunk3|" + names.StringValue("B2") + "|1"}));
}

// Closed while a camper report runs from its button (the report yields per row or page): the close waits for the
// report, so neither the handler nor the button goes on in a deleted window (the sanitizer build catches that), and
// the window closes after it.
TEST_F(CamperTab, AClosePutOffWhileACamperReportRunsRunsOnceTheReportIsDone) {
    struct Case {
        const char* button;
        bool picks;  // asks for the persons first
    };
    const Case cases[] = {
        {"cmdCamperSchedules", true}, {"cmdSignupSheets", true},      {"cmdPlacard", true},
        {"cmdAlphaList", false},      {"cmdIncompleteSignup", false}, {"cmdBirthdays", false},
        {"cmdDuplicateNames", false}, {"cmdDisappointed", false},     {"cmdRequestsScores", false},
    };
    // Three persons, so that the reports with a picker have several to print and to yield between.
    const QList<qint64> persons{season.camper[4], season.camper[0], season.camper[1]};
    // Rows for every report to yield on: a name two campers share, an unmet first choice in the range.
    Exec("UPDATE staff SET Firstname='Sam', Lastname='Same' WHERE StaffID IN (?,?)",
         {season.camper[2], season.camper[3]});
    // Day 2 lies in the range of days 1 to 3, so the request gives the report on unmet choices a
    // row.
    AddRequest(season.camper[0], AddActivityEvent(2, season.activityPeriod[0], 2), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The round before has closed the window, and w is then null. A new one is needed before
        // the fixture or the form is used.
        if (!w) OpenWindow();
        Reset();
        if (c.picks) picks << persons;
        // The button is clicked through the form directly, so its tab has to be brought up first.
        ShowTabOf(c.button);
        // Must exist before the click, because the close is meant to come while the report runs
        // inside that click.
        CloseMidRun close(w);
        form->click(c.button);
        // The click has returned, so the report is done, and the window must still be there. If it
        // were gone, the remaining checks would make no sense, hence ASSERT.
        ASSERT_TRUE(close.StillOpen());
        EXPECT_EQ(launches.size(), 1);
        // The close that was put off must now take effect. Without it the window would stay open
        // and the next round would not start with a new one.
        EXPECT_TRUE(close.ClosedAfter());
    }
}

}  // namespace
