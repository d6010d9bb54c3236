// Camper qualification by bunk, duplicate names and the activity list for parents.
#include "CamperListFixture.h"
#include "support/FailingRead.h"

#include "events/Events.h"
#include "people/People.h"
#include "support/JobRecord.h"

#include <gtest/gtest.h>

namespace {

// Non-empty lines, blanks squeezed, page rules dropped.
QStringList Shown(const QString& text) {
    QStringList shown;
    // Only the order and the words of the lines are left for comparison. Tests that check columns
    // or empty lines read the raw text or use Lines instead.
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty() && !line.startsWith(QStringLiteral("---"))) shown << line.simplified();
    return shown;
}

class Qualified : public CamperListTest {
protected:
    // Both lists are comma-separated ids in one string. The days are day numbers, and a camper
    // counts only when the stay covers the whole range, both end days included.
    Params Report(const QString& acts, const QString& bunks, qint64 first, qint64 last) {
        return Make(&Reporting::PermissionsByBunk,
                    {{"ActList", acts}, {"BunkList", bunks}, {"DayBegin", first}, {"DayEnd", last}});
    }
};

TEST_F(Qualified, CampersInCampAllRangeWithASkillRowBunkByBunkOneActivityAPage) {
    // The three activities give three cases: swim has skill rows in several bunks, climb has none,
    // and third has one camper in one bunk.
    const qint64 swim = season.activity[0], climb = season.activity[1], third = season.activity[2];
    // The expected text puts camper 3 under the second bunk and relies on camper 6 being in a bunk
    // that is not asked for, so the season's layout is checked first.
    ASSERT_EQ(season.camperBunk[3], season.bunk[1]);
    ASSERT_EQ(season.camperBunk[6], season.bunk[2]);
    // The nickname is set so that the expected plain "Zoe Able" proves this report leaves it out.
    SetPerson(season.camper[0], "Zoe", "Able", "Zo", true, Day(0), Day(6));
    SetPerson(season.camper[1], "Sam", "Second", "", false, Day(2), Day(6));  // arrives on the range's 2nd day
    SetPerson(season.camper[2], "Ina", "Active", "", false, Day(0), Day(6));
    // Ina has the stay, the bunk and the skill row, so being inactive is the one thing that keeps
    // her off the list.
    Exec("UPDATE staff SET Active=0 WHERE StaffID=?", {season.camper[2]});
    SetPerson(season.cit[0], "Cid", "Young", "", false, Day(0), Day(6));
    // This stay equals the range of days 1 to 3 exactly, which tests both end days at once.
    SetPerson(season.camper[3], "Bo", "Baker", "", false, Day(1), Day(3));
    SetPerson(season.camper[6], "Un", "Chosen", "", false, Day(0), Day(6));
    // Those who must not appear get the row too, so a missing skill cannot be what hides them. The
    // counselor is among them: staff of that kind are not listed even with the skill.
    for (const qint64 person : {season.camper[0], season.camper[1], season.camper[2], season.cit[0], season.camper[3],
                                season.camper[6], season.counselor[0]})
        AddSkill(person, swim, 0);  // permission off: still qualified
    AddSkill(season.camper[3], third);
    ASSERT_EQ(season.citBunk[0], season.bunk[0]);

    // The second bunk is named first on purpose. The expected pages still show the first bunk
    // before it, so the report uses its own bunk order and not that of the list.
    const QString bunks = QStringLiteral("%1,%2").arg(season.bunk[1]).arg(season.bunk[0]);
    const QString acts = QStringLiteral("%1,%2,%3").arg(swim).arg(climb).arg(third);
    const QString text = RunText(Report(acts, bunks, 1, 3));
    const QString heading = QStringLiteral("Camper Qualification: ");
    const QString b0 = Data::Days.BunkWord + ' ' + BunkName(season.bunk[0]);
    const QString b1 = Data::Days.BunkWord + ' ' + BunkName(season.bunk[1]);
    // Each activity fills a page with its own title and footer. A bunk without a qualified camper
    // gets no heading, as on the third page, and the note appears only when no bunk has one.
    const QStringList expected{"Test Season",
                               heading + Events::GetActDesc(swim),
                               b0,
                               "Zoe Able",
                               "Cid Young",
                               b1,
                               "Bo Baker",
                               kFooter,
                               "Test Season",
                               heading + Events::GetActDesc(climb),
                               "No campers are qualified",
                               kFooter,
                               "Test Season",
                               heading + Events::GetActDesc(third),
                               b1,
                               "Bo Baker",
                               kFooter};
    EXPECT_EQ(Shown(text), expected) << text.toStdString();
    // The camper's name stands at 10 percent.
    EXPECT_TRUE(text.contains(QStringLiteral("\n        Zoe Able\n"))) << text.toStdString();

    const QString pdf = RunPdf(Report(acts, bunks, 1, 3));
    EXPECT_EQ(PageCount(pdf), 3);
    const QList<Word> footers = Find(Words(pdf), QStringLiteral("Printed"));
    ASSERT_EQ(footers.size(), 3);
    // Pages count from 1, so the last of the three footers stands on page 3.
    EXPECT_EQ(footers[2].page, 3);
}

TEST_F(Qualified, NoneQualifiedPrintsTheNoteAndFooter) {
    // No skill row is added for this activity, so the bunk has nobody to list.
    const QString text = RunText(Report(QString::number(season.activity[3]), QString::number(season.bunk[0]), 0, 6));
    const QStringList lines = Lines(text);
    ASSERT_EQ(lines.size(), 5) << text.toStdString();
    // The first two lines are the season's name and the heading. The extra parentheses keep the
    // macro from splitting the braced list at its commas.
    EXPECT_EQ(lines.mid(2), (QStringList{"", "No campers are qualified", kFooter}));
}

class DuplicateNames : public CamperListTest {
protected:
    Params Report() { return Make(&Reporting::DuplicateCamperNames, {}); }
};

TEST_F(DuplicateNames, ActiveNamesakesInOneGroupWhateverTheCase) {
    // Every first name becomes different, for example P12 for id 12, so the only namesakes are
    // those set up below. The last name shared by all must not form a group.
    Exec("UPDATE staff SET Firstname=CONCAT('P', StaffID), Lastname='Unique'");
    SetPerson(season.camper[0], "Anna", "Lee", "Annie", true, Day(1), Day(5));
    Exec("UPDATE staff SET BirthDate='2013-05-06' WHERE StaffID=?", {season.camper[0]});
    // Lower case here and capitals for the camper: the two must still fall into one group.
    SetPerson(season.specialist[0], "anna", "lee", "", false, Day(0), Day(6));
    SetPerson(season.camper[6], "Anna", "Lee", "", false, Day(0), Day(6));
    Exec("UPDATE staff SET Active=0 WHERE StaffID=?", {season.camper[6]});
    // An inactive namesake alone makes nobody appear; a shared last name alone neither.
    SetPerson(season.camper[3], "Solo", "Sole", "", false, Day(0), Day(6));
    SetPerson(season.camper[4], "Solo", "Sole", "", false, Day(0), Day(6));
    Exec("UPDATE staff SET Active=0 WHERE StaffID=?", {season.camper[4]});
    SetPerson(season.camper[5], "Bob", "Lee", "", false, Day(0), Day(6));

    const QStringList lines = Lines(RunText(Report()));
    const QString all = Joined(lines);
    // The fixed line numbers used below need at least nine lines; stopping here avoids reading
    // past the end of the list.
    ASSERT_GE(lines.size(), 9) << all.toStdString();
    EXPECT_EQ(lines[1].trimmed(), QStringLiteral("Duplicate Camper Names"));
    EXPECT_EQ(lines[3].simplified(), QStringLiteral("Birth Date Name Arrive Date Depart Date"));
    EXPECT_EQ(lines[4], QString());
    // One group of three lines without an empty one: the specialist's kind name passes the 70 % stop of an
    // 80-column page, so her dates go on a line of their own.
    EXPECT_EQ(lines.mid(8), (QStringList{"", kFooter})) << all.toStdString();
    // indexOf with a regular expression must match the whole line, hence the ".*" at both ends.
    // The patterns are case-sensitive, so "anna lee" finds only the specialist.
    const int camperRow = int(lines.indexOf(QRegularExpression(QStringLiteral(".*Annie.*"))));
    const int staffRow = int(lines.indexOf(QRegularExpression(QStringLiteral(".*anna lee.*"))));
    // The order inside the group is left open. The specialist's row may be 6 at the latest because
    // her dates take the row after it; a row not found is -1 and fails here too.
    ASSERT_TRUE(camperRow >= 5 && camperRow <= 7 && staffRow >= 5 && staffRow <= 6) << all.toStdString();
    const QString camper = lines[camperRow];
    const QString staff = lines[staffRow];
    EXPECT_EQ(lines[staffRow + 1].simplified(), QStringLiteral("6/28/2025 7/4/2025")) << all.toStdString();
    // Columns are percentages of 80 characters: 70 % gives 56. The camper's row below has its
    // stops at 16, 36, 56 and 68, which are 20, 45, 70 and 85 %.
    EXPECT_EQ(lines[staffRow + 1].indexOf(QStringLiteral("6/28/2025")), 56);
    EXPECT_EQ(camper.simplified(), QStringLiteral("5/6/2013 Anna Lee (Annie) ") + People::GetPersonTypeName(14) + ' ' +
                                       BunkName(season.camperBunk[0]) + QStringLiteral(" 6/29/2025 7/3/2025"));
    EXPECT_EQ(camper.indexOf(QStringLiteral("Anna")), 16);
    EXPECT_EQ(camper.indexOf(People::GetPersonTypeName(14)), 36);
    EXPECT_EQ(camper.indexOf(QStringLiteral("6/29/2025")), 56);
    EXPECT_EQ(camper.indexOf(QStringLiteral("7/3/2025")), 68);
    // No bunk: the kind's name and a blank.
    EXPECT_TRUE(staff.contains(QStringLiteral("anna lee "))) << staff.toStdString();
    EXPECT_EQ(staff.mid(36).trimmed(), People::GetPersonTypeName(5)) << staff.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("Sole"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("Bob"))) << all.toStdString();
}

TEST_F(DuplicateNames, NoneFoundHasNoColumnsNorFooter) {
    Exec("UPDATE staff SET Firstname=CONCAT('P', StaffID), Lastname='Unique'");
    EXPECT_EQ(Shown(RunText(Report())),
              (QStringList{"Test Season", "Duplicate Camper Names", "No duplicate names found"}));
}

class ParentsList : public CamperListTest {
protected:
    // The departure date is passed as midnight of the day, because the report compares the full
    // date and time with the stored one.
    Params Report(const QString& bunks, qint64 first, qint64 last, const QDate& departs) {
        return Make(&Reporting::ActivityListParents, {{"BunkList", bunks},
                                                      {"DayBegin", first},
                                                      {"DayEnd", last},
                                                      {"DepartDate", QDateTime(departs, QTime(0, 0))}});
    }
    // The argument a is an index into the season's activities, not an id. A bunk of 0 leaves the
    // event without a bunk, for use with a camper's own ticket.
    qint64 Event(qint64 day, int a, qint64 bunk, bool hidden = false) {
        const qint64 id = AddActivityEvent(day, season.activityPeriod[0], a);
        if (bunk != 0) AddBunk(id, bunk);
        if (hidden) Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {id});
        return id;
    }
};

TEST_F(ParentsList, APagePerDepartingCamperWithTheStaysActivities) {
    const qint64 b0 = season.bunk[0], b1 = season.bunk[1], b2 = season.bunk[2];
    for (int a = 0; a < 4; ++a)
        Exec("UPDATE act SET Description=? WHERE ActID=?",
             {QStringList{"Swimming", "Climbing wall", "Archery", "Painting"}[a], season.activity[a]});
    // The season's own bunk tickets go, so this bunk has only the events added below.
    Exec("DELETE FROM btkt WHERE BunkID=?", {b0});
    Event(1, 2, b0);  // before the arrival
    Event(3, 0, b0);
    Event(4, 1, b0);
    // Bea's stay covers days 3 and 4, so she meets Swimming twice. Abe is there on day 4 only and
    // gets it from this event alone.
    Event(4, 0, b0);  // again: listed once
    Event(3, 3, b0, true);
    const qint64 own = Event(3, 2, 0);
    const qint64 hiddenTicket = Event(2, 3, 0);
    // Abe also has Swimming through his bunk. The two sources are kept apart, so his page shows it
    // once as the bunk's and once as the camper's.
    const qint64 sameDay = Event(4, 0, 0);

    SetPerson(season.camper[0], "Bea", "Two", "", false, Day(2), Day(4));
    // Arrival and departure on the same day still make a stay, of one day.
    SetPerson(season.camper[1], "Abe", "One", "", false, Day(4), Day(4));
    SetPerson(season.camper[2], "Cy", "Stays", "", false, Day(0), Day(6));
    SetPerson(season.cit[0], "Dee", "Cit", "", false, Day(0), Day(4));  // kind 12 departs too
    AddCamper(own, season.camper[0]);
    AddCamper(hiddenTicket, season.camper[0], true);
    AddCamper(sameDay, season.camper[1]);
    Exec("UPDATE staff SET Firstname='Zed' WHERE StaffID=?", {season.counselor[0]});
    // Changing StaffType to 1 makes Amy a counselor of the bunk. Kim, moved to the same bunk
    // without that change, must not be named in the heading.
    Exec("UPDATE staff SET Firstname='Amy', StaffType=1, BunkID=? WHERE StaffID=?", {b0, season.specialist[0]});
    Exec("UPDATE staff SET Firstname='Kim', BunkID=? WHERE StaffID=?", {b0, season.specialist[1]});
    // Bunk 1: nobody in the range. Bunk 2: no counselor, one departing camper.
    Exec("UPDATE staff SET StartDate=?, EndDate=? WHERE BunkID=?", {Day(5), Day(6), b1});
    Exec("UPDATE staff SET BunkID=0 WHERE StaffID=?", {season.counselor[2]});
    SetPerson(season.camper[6], "Cal", "Three", "", false, Day(0), Day(4));

    const QString bunks = QStringLiteral("%1,%2,%3").arg(b1).arg(b0).arg(b2);
    const QString text = RunText(Report(bunks, 0, 4, Day(4)));
    const QString w = Data::Days.BunkWord;
    const QString head0 = QStringLiteral("   ") + w + ' ' + BunkName(b0) + QStringLiteral("  Counselors: Amy, Zed");
    const QStringList shown = Shown(text);
    // Climbing wall comes before Swimming on both pages, although Bea's first Swimming is a day
    // earlier: activities are not in order of time.
    const QStringList abe{"Camper Activities",  ("Abe One" + head0).simplified(),
                          w + " Climbing wall", w + " Swimming",
                          "Camper Swimming",    kFooter};
    const QStringList bea{"Camper Activities",  ("Bea Two" + head0).simplified(),
                          w + " Climbing wall", w + " Swimming",
                          "Camper Archery",     kFooter};
    ASSERT_GE(shown.size(), 16) << text.toStdString();
    EXPECT_EQ(shown.mid(0, 6), abe) << text.toStdString();
    EXPECT_EQ(shown.mid(6, 6), bea) << text.toStdString();
    EXPECT_EQ(shown[12], QStringLiteral("Camper Activities"));
    EXPECT_TRUE(shown[13].startsWith(QStringLiteral("Dee Cit "))) << text.toStdString();
    const int cal = int(shown.indexOf(QRegularExpression(QStringLiteral("^Cal Three .*"))));
    ASSERT_GT(cal, 13) << text.toStdString();
    EXPECT_TRUE(shown[cal].endsWith(w + ' ' + BunkName(b2) + QStringLiteral(" Counselors:"))) << text.toStdString();
    // This looks at the raw text, since Shown would remove the blank that stays after the colon
    // when a bunk has no counselor.
    EXPECT_TRUE(text.contains(QStringLiteral("  Counselors: \n"))) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Camper Activities")), 4);
    EXPECT_FALSE(text.contains(QStringLiteral("Stays")));
    EXPECT_FALSE(text.contains(QStringLiteral("Kim")));
    // The hidden bunk event and the hidden ticket are of "Painting"; the third bunk keeps its own season events,
    // Painting among them, so only the first bunk's pages are looked at.
    EXPECT_FALSE(text.left(text.indexOf(QStringLiteral("Cal Three"))).contains(QStringLiteral("Painting")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Test Season")));
    EXPECT_EQ(PageCount(RunPdf(Report(bunks, 0, 4, Day(4)))), 4);
}

TEST_F(ParentsList, AllBunksAtOnceAsEachAloneWithStatementsBounded) {
    // Everybody departs on day 4, two campers arriving a day later; some hold tickets of their own.
    Exec("UPDATE staff SET StartDate=?, EndDate=?", {Day(0), Day(4)});
    // Camper 1 is in the first bunk, so that bunk alone already has both arrival dates. The
    // statement counts compared at the end therefore cover the same two stays.
    Exec("UPDATE staff SET StartDate=? WHERE StaffID IN (?, ?)", {Day(1), season.camper[1], season.camper[7]});
    // The remainders spread days and activities: camper 7 gets day 3 and activity 1. Each of these
    // events falls within its camper's stay.
    for (int c : {0, 1, 4, 7, 9}) AddCamper(Event(c % 4, c % 3, 0), season.camper[c]);
    AddCamper(Event(0, 3, 0), season.camper[1]);  // before the later arrival: not listed
    // Two campers of one bunk with the same name must still get a page each, or the count of 18
    // below would fall short.
    Exec("UPDATE staff SET Firstname='Same', Lastname='Name' WHERE StaffID IN (?, ?)",
         {season.camper[3], season.camper[4]});
    // The order is mixed and one bunk comes twice, so pages must follow the list as given, repeats
    // included.
    const QList<qint64> order{season.bunk[2], season.bunk[0], season.bunk[3], season.bunk[0], season.bunk[1]};
    QStringList ids, each;
    for (const qint64 bunk : order) {
        ids << QString::number(bunk);
        // Trailing empty lines are removed from every run, so that joining the single runs leaves
        // no gaps that the combined run lacks.
        QStringList lines = Lines(RunText(Report(QString::number(bunk), 0, 6, Day(4))));
        while (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
        each << lines;
    }
    QStringList all = Lines(RunText(Report(ids.join(','), 0, 6, Day(4))));
    while (!all.isEmpty() && all.back().isEmpty()) all.removeLast();
    EXPECT_EQ(Joined(all).toStdString(), Joined(each).toStdString());
    // Three campers a bunk, and the CITs of the first two bunks; the first bunk twice.
    EXPECT_EQ(Joined(all).count(QStringLiteral("Camper Activities")), 18);

    // One bunk or all of them: the same statements.
    int one = 0;
    {
        // The inner block ends this count before the second one starts, so the two runs are
        // counted separately.
        const JobRecord::Statements statements;
        RunText(Report(QString::number(season.bunk[0]), 0, 6, Day(4)));
        one = statements.Count();
    }
    const JobRecord::Statements statements;
    RunText(Report(ids.join(','), 0, 6, Day(4)));
    // Five list entries must cost no more statements than one, which rules out reading bunk by
    // bunk.
    EXPECT_EQ(statements.Count(), one);
}

// A read that fails (told once) ends the report at the first camper whose activities it should have given: the
// pages before stay.
TEST_F(ParentsList, AFailedReadKeepsThePagesBeforeIt) {
    Exec("UPDATE staff SET StartDate=?, EndDate=? WHERE BunkID=?", {Day(0), Day(6), season.bunk[0]});
    // Two stays, each read by itself: Abe's first, and Abe is printed first.
    SetPerson(season.camper[0], "Bea", "Two", "", false, Day(2), Day(4));
    // Abe arrives a day before Bea. With equal dates the two would share a stay, and there would
    // be no second read to fail.
    SetPerson(season.camper[1], "Abe", "One", "", false, Day(1), Day(4));
    ui.ExpectBox(1, "Database error ");
    // The 2 selects the second read of this statement, the one for Bea. The object must live until
    // the report has run.
    FailingRead failing(dbName, "btkt", "SELECT DISTINCT btkt.BunkID, act.Description AS Activity", 2);
    const QString text = RunText(Report(QString::number(season.bunk[0]), 0, 6, Day(4)));
    // One failure means the read was not tried again after the error.
    EXPECT_EQ(failing.Failed(), 1);
    EXPECT_EQ(text.count(QStringLiteral("Camper Activities")), 1) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Abe One"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Bea Two"))) << text.toStdString();
}

TEST_F(ParentsList, NoDepartureOnTheDatePrintsNothing) {
    // The answer is set before the first run, since the message comes while the report is running.
    ui.AnswerAll("Nothing to print", 1);  // the report tells that it found nothing
    EXPECT_EQ(RunText(Report(QStringLiteral("%1,%2").arg(season.bunk[0]).arg(season.bunk[1]), 0, 6, Day(3))),
              QString());
    // The current moment, standing for an empty date field, matches no stored date.
    const Params now = Make(&Reporting::ActivityListParents, {{"BunkList", QString::number(season.bunk[0])},
                                                              {"DayBegin", 0},
                                                              {"DayEnd", 6},
                                                              {"DepartDate", QDateTime(Day(6), QTime(15, 4, 5))}});
    // The date itself is a valid day of the season, but its time of 15:04:05 keeps it from
    // equalling a date stored as midnight.
    EXPECT_EQ(RunText(now), QString());
}

}  // namespace
