// The camper schedule issues report: its six sections printed and as result-list rows, on small changes to the
// season.
#include "ReportFixture.h"

#include "data/Data_Calendar.h"
#include "events/Events.h"
#include "people/People.h"
#include "reports/CamperIssueSql.h"
#include "reports/ReportKit.h"
#include "reports/Reporting_Issues.h"
#include "support/JobRecord.h"
#include "util/Util5.h"
#include "users/UserStore.h"

#include <gtest/gtest.h>

namespace {

class CamperIssuesTest : public ReportTest {
protected:
    Params Issues(qint64 b, qint64 e) {
        Params p = Make(&Reporting::CamperIssues, {});
        const QVariantMap sql = CamperIssueSql::Build(b, e, Day(b), Day(e), 7);
        for (auto it = sql.cbegin(); it != sql.cend(); ++it) p->SetValue(it.key(), it.value());
        return p;
    }
    qint64 SignupEvent(qint64 day, int periodIndex, int activity = 2) {
        return AddEvent(day, season.activityPeriod[periodIndex], season.actLoc[activity],
                        season.actLocActivity[activity], season.etypeSignup);
    }
    static QString Name(qint64 id) { return People::GetPersonName(id); }
    static QString Desc1(qint64 event) { return Events::GetEventDesc(event, 1, true, true); }
    static std::string Dump(const QList<ListRow>& rows) {
        QStringList lines;
        for (const ListRow& r : rows) lines << QStringLiteral("%1 %2 %3").arg(r.code).arg(r.id).arg(r.text);
        return lines.join(QLatin1Char('\n')).toStdString();
    }
    static QString Centred(const QString& t) { return QString((80 - t.length()) / 2, QLatin1Char(' ')) + t; }
    // A printed finding: the left part, the right one at 30 % of the 80 columns (below it when the left part
    // reaches that far).
    static QString Tabbed(const QString& left, const QString& right) {
        return (left.size() < 24 ? left + QString(24 - left.size(), QLatin1Char(' '))
                                 : left + QStringLiteral("\n") + QString(24, QLatin1Char(' '))) +
               right + QStringLiteral("\n");
    }
    // Statements sent by a printed run of the report and by a run into a result list.
    std::pair<int, int> Statements(qint64 b, qint64 e) {
        const JobRecord::Statements printed;
        RunText(Issues(b, e));
        const int p = printed.Count();
        const JobRecord::Statements listed;
        RunList(Issues(b, e));
        return {p, listed.Count()};
    }
    static QString Heading() {
        return QStringLiteral("\n") + QString(80, QLatin1Char('-')) + QStringLiteral("\n\n") +
               Centred(QStringLiteral("Test Season")) + QStringLiteral("\n") +
               Centred(QStringLiteral("Camper Schedule Issues")) + QStringLiteral("\n\n");
    }
};

TEST_F(CamperIssuesTest, CleanScheduleShowsTheSixHeadingsAndAnEmptyList) {
    Exec("UPDATE event SET MaxCampers=99");
    const QString text = RunText(Issues(1, 3));
    EXPECT_EQ(
        text.toStdString(),
        (Heading() + QStringLiteral("Unscheduled:\n\n\n\nMultiple events at the same time:\n\n\n\n"
                                    "Continued event has different campers:\n\n\n\nToo many of the same activty:\n"
                                    "Wrong gender in event:\nToo many campers (over safety or equipment limits):"
                                    "\n\n\n\nPrinted Friday, July 4, 2025 3:04:05 PM"))
            .toStdString());
    const QList<ListRow> rows = Rows(RunList(Issues(1, 3)));
    // The list says it found nothing rather than stand empty.
    EXPECT_EQ(rows, NothingFound()) << Dump(rows);
    EXPECT_GE(ui.ReadyCursors(), ui.WaitCursors());
}

TEST_F(CamperIssuesTest, EachSectionListsItsFindingsInSectionOrder) {
    Exec("UPDATE act SET MaxPerDayCamper=5");
    // Section 1: the bunk's signup event on day 2; the second camper arrives on day 2 and is never unscheduled.
    Exec("UPDATE staff SET BunkID=0 WHERE StaffType=12");
    Exec("UPDATE staff SET BunkID=0 WHERE BunkID=? AND StaffID NOT IN (?, ?)",
         {season.bunk[0], season.camper[0], season.camper[1]});
    Exec("UPDATE staff SET StartDate=? WHERE StaffID=?", {Day(2), season.camper[1]});
    const qint64 signup = SignupEvent(2, 1, 2);
    AddBunk(signup, season.bunk[0]);
    AddCamper(signup, season.camper[1]);

    // Section 2: a staff and a camper ticket of one person in one period.
    const qint64 a = AddActivityEvent(3, season.activityPeriod[0], 2);
    const qint64 b = AddActivityEvent(3, season.activityPeriod[0], 3);
    AddStaff(a, season.camper[5]);
    AddCamper(b, season.camper[5]);

    // Section 3: one continued pair with the same campers in another order (nothing), one whose lists differ.
    const qint64 first = AddActivityEvent(1, season.activityPeriod[0], 2);
    const qint64 next = AddActivityEvent(1, season.activityPeriod[1], 2);
    AddCamper(first, season.camper[6]);
    AddCamper(first, season.camper[7]);
    AddCamper(next, season.camper[7]);
    AddCamper(next, season.camper[6]);
    Exec("UPDATE event SET Chained=1, ChainEventID=? WHERE EventID=?", {next, first});
    const qint64 other = AddActivityEvent(1, season.activityPeriod[0], 3);
    const qint64 otherNext = AddActivityEvent(1, season.activityPeriod[1], 3);
    AddCamper(other, season.camper[9]);
    AddCamper(other, season.camper[3]);
    AddCamper(otherNext, season.camper[4]);
    AddCamper(otherNext, season.camper[3]);
    Exec("UPDATE event SET Chained=1, ChainEventID=? WHERE EventID=?", {otherNext, other});

    // Section 4: one activity in three signup periods of day 3 for a bunk, two allowed a day.
    Exec("UPDATE act SET MaxPerDayCamper=2 WHERE ActID=?", {season.activity[0]});
    for (int p : {0, 1, 2}) {
        const qint64 e = SignupEvent(3, p, 0);
        AddBunk(e, season.bunk[1]);
        AddCamper(e, season.camper[8]);
    }
    Exec("UPDATE staff SET BunkID=? WHERE StaffID=?", {season.bunk[1], season.camper[8]});
    Exec("UPDATE staff SET BunkID=0 WHERE BunkID=? AND StaffID<>?", {season.bunk[1], season.camper[8]});

    // Section 5: a camper of unspecified gender in a boys' event.
    const qint64 boys = AddActivityEvent(2, season.activityPeriod[2], 3);
    Exec("UPDATE event SET GenderCamper=1 WHERE EventID=?", {boys});
    Exec("UPDATE staff SET Gender=0 WHERE StaffID=?", {season.camper[2]});
    AddCamper(boys, season.camper[2]);

    // Section 6: over MaxCampers with a hard limit listed, without one never.
    Exec("UPDATE act SET MaxCampersHardLimit=0 WHERE ActID=?", {season.activity[2]});
    const qint64 hard = AddActivityEvent(2, season.activityPeriod[0], 0);
    const qint64 soft = AddActivityEvent(2, season.activityPeriod[1], 2);
    for (qint64 e : {hard, soft}) {
        Exec("UPDATE event SET MaxCampers=1 WHERE EventID=?", {e});
        AddCamper(e, season.camper[10]);
        AddCamper(e, season.camper[11]);
    }

    Exec("UPDATE event SET MaxCampers=99 WHERE EventID NOT IN (?, ?)", {hard, soft});
    const QList<ListRow> rows = Rows(RunList(Issues(1, 3)));
    const QString day3 = Util5::ShortDayDate(Data::CampDate(0, 3).date());
    const QString otherDesc = Events::GetEventDesc(other, 2, true, false);
    const QList<ListRow> expected{
        {Name(season.camper[0]) + " Unscheduled " + Desc1(signup), RecordCode::Camper, season.camper[0]},
        {Name(season.camper[5]) + " 2 Events " + Events::DayPeriodInfo(3, season.activityPeriod[0], QString()),
         RecordCode::Camper, season.camper[5]},
        {otherDesc + " " + Name(std::min(season.camper[4], season.camper[9])) +
             " Continued event has different campers",
         RecordCode::Camper, std::min(season.camper[4], season.camper[9])},
        {otherDesc + " " + Name(std::max(season.camper[4], season.camper[9])) +
             " Continued event has different campers",
         RecordCode::Camper, std::max(season.camper[4], season.camper[9])},
        {Name(season.camper[8]) + " 3/2 Swim  " + day3, RecordCode::Camper, season.camper[8]},
        {Name(season.camper[2]) + " incorrect gender in " + Desc1(boys), RecordCode::Event, boys},
        {"Too many campers: 2 / 1   " + Desc1(hard), RecordCode::Event, hard},
    };
    EXPECT_EQ(rows.size(), expected.size()) << Dump(rows);
    for (int i = 0; i < std::min(rows.size(), expected.size()); ++i) {
        EXPECT_EQ(rows[i].text.toStdString(), expected[i].text.toStdString()) << i;
        EXPECT_EQ(rows[i].code, expected[i].code) << i;
        EXPECT_EQ(rows[i].id, expected[i].id) << i;
    }

    // Printed: the person's name, then the rest at 30 % of the width; sections 3 and 6 on one run of text.
    const QString text = RunText(Issues(1, 3));
    EXPECT_TRUE(text.contains(Name(season.camper[8]) + QStringLiteral(" ")) &&
                text.contains(QStringLiteral("3/2 Swim  ") + day3 + QStringLiteral("\nWrong gender in event:\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(Desc1(hard) + QStringLiteral("  2 / 1\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(Name(season.camper[9]) + QStringLiteral(" ") + otherDesc + QStringLiteral("\n")) ||
                text.contains(Name(season.camper[4]) + QStringLiteral(" ") + otherDesc + QStringLiteral("\n")))
        << text.toStdString();
}

TEST_F(CamperIssuesTest, PrintedFindingsAsEachLookedUpAloneWithTheirNamesReadOnce) {
    Exec("UPDATE act SET MaxPerDayCamper=5");
    Exec("UPDATE event SET MaxCampers=99");
    // Unscheduled: two campers of bunk 1 booked into a signup event they hold no ticket of.
    Exec("UPDATE staff SET BunkID=0 WHERE StaffType=12");
    Exec("UPDATE staff SET BunkID=0 WHERE BunkID=? AND StaffID NOT IN (?, ?)",
         {season.bunk[0], season.camper[0], season.camper[1]});
    const qint64 signup = SignupEvent(2, 1, 2);
    AddBunk(signup, season.bunk[0]);
    // Several events at once: one camper, and one deleted since whose tickets are still there.
    const qint64 a = AddActivityEvent(3, season.activityPeriod[0], 2);
    const qint64 b = AddActivityEvent(3, season.activityPeriod[0], 3);
    for (qint64 person : {season.camper[5], season.camper[9]}) {
        AddCamper(a, person);
        AddCamper(b, person);
    }
    Exec("DELETE FROM staff WHERE StaffID=?", {season.camper[9]});
    // Different campers: a continued pair whose lists differ in two campers.
    const qint64 first = AddActivityEvent(1, season.activityPeriod[0], 3);
    const qint64 next = AddActivityEvent(1, season.activityPeriod[1], 3);
    AddCamper(first, season.camper[3]);
    AddCamper(first, season.camper[10]);
    AddCamper(next, season.camper[3]);
    AddCamper(next, season.camper[4]);
    Exec("UPDATE event SET Chained=1, ChainEventID=? WHERE EventID=?", {next, first});
    // Wrong gender: two campers in a boys' event.
    const qint64 boys = AddActivityEvent(2, season.activityPeriod[2], 3);
    Exec("UPDATE event SET GenderCamper=1 WHERE EventID=?", {boys});
    Exec("UPDATE staff SET Gender=2, Lastname='Aaa' WHERE StaffID=?", {season.camper[2]});
    Exec("UPDATE staff SET Gender=0, Lastname='Bbb' WHERE StaffID=?", {season.camper[11]});
    AddCamper(boys, season.camper[11]);
    AddCamper(boys, season.camper[2]);
    // Too many campers: two over a hard limit of one.
    const qint64 hard = AddActivityEvent(2, season.activityPeriod[0], 0);
    Exec("UPDATE event SET MaxCampers=1 WHERE EventID=?", {hard});
    AddCamper(hard, season.camper[6]);
    AddCamper(hard, season.camper[7]);

    const QString none;  // the deleted camper's name
    const QString multi = QStringLiteral("2 Events ") + Events::DayPeriodInfo(3, season.activityPeriod[0], QString());
    const QString chain = Events::GetEventDesc(first, 2, true, false);
    const qint64 low = std::min(season.camper[4], season.camper[10]);
    const qint64 high = std::max(season.camper[4], season.camper[10]);
    const QString expected =
        Heading() + "Unscheduled:\n" + Tabbed(Name(season.camper[0]), Desc1(signup)) +
        Tabbed(Name(season.camper[1]), Desc1(signup)) + "\n\n\nMultiple events at the same time:\n" +
        Tabbed(Name(season.camper[5]), multi) + Tabbed(none, multi) + "\n\n\nContinued event has different campers:\n" +
        Name(low) + " " + chain + "\n" + Name(high) + " " + chain +
        "\n\n\n\nToo many of the same activty:\nWrong gender in event:\n" +
        Tabbed(Name(season.camper[2]), Desc1(boys)) + Tabbed(Name(season.camper[11]), Desc1(boys)) +
        "Too many campers (over safety or equipment limits):\n" + Desc1(hard) + "  2 / 1\n\n\n\n" +
        "Printed Friday, July 4, 2025 3:04:05 PM";
    EXPECT_EQ(RunText(Issues(1, 3)).toStdString(), expected.toStdString());
    EXPECT_EQ(Name(season.camper[9]), none);

    // More findings in every section cost no more statements.
    const std::pair<int, int> few = Statements(1, 3);
    Exec("UPDATE staff SET BunkID=? WHERE StaffID=?", {season.bunk[0], season.camper[8]});
    const qint64 c = AddActivityEvent(3, season.activityPeriod[1], 2);
    const qint64 d = AddActivityEvent(3, season.activityPeriod[1], 3);
    for (qint64 person : {season.camper[6], season.camper[7]}) {
        AddCamper(c, person);
        AddCamper(d, person);
    }
    AddCamper(first, season.camper[6]);
    AddCamper(next, season.camper[7]);
    Exec("UPDATE staff SET Gender=2 WHERE StaffID IN (?, ?)", {season.camper[6], season.camper[7]});
    AddCamper(boys, season.camper[6]);
    AddCamper(boys, season.camper[7]);
    AddCamper(hard, season.camper[8]);
    const QString more = RunText(Issues(1, 3));
    EXPECT_GT(more.count(QLatin1Char('\n')), expected.count(QLatin1Char('\n')) + 6) << more.toStdString();
    EXPECT_EQ(Statements(1, 3), few);
}

TEST_F(CamperIssuesTest, FailingActivityCountLeavesTheFirstThreeSections) {
    Params p = Issues(1, 3);
    p->SetValue(QStringLiteral("sql_toomuch1"),
                QStringList{QStringLiteral("DROP TABLE IF EXISTS _tmp7"), QStringLiteral("CREATE TABLE _tmp7 (x")});
    ui.ExpectBox(1, QStringLiteral("Database error "));
    const QString text = RunText(p);
    EXPECT_EQ(text.toStdString(),
              (Heading() + QStringLiteral("Unscheduled:\n\n\n\nMultiple events at the same time:\n\n\n\n"
                                          "Continued event has different campers:\n\n\n\n"))
                  .toStdString());
    EXPECT_GE(ui.ReadyCursors(), ui.WaitCursors());
}

// The bar moves once per section, printed or listed, and is cleared however the run ends.
TEST_F(CamperIssuesTest, ShowsItsProgressPerSectionAndClearsIt) {
    RecordingSink sink;
    ReportKit::SetProgressSink([&sink]() -> ProgressSink* { return &sink; });
    RunText(Issues(1, 3));
    EXPECT_EQ(sink.progress, (QList<int>{0, 17, 33, 50, 67, 83, 100, 0}));
    EXPECT_EQ(sink.status, (QStringList{"Checking camper schedules ...", Users::UserStore::StatusLine()}));
    sink.progress.clear();
    sink.status.clear();
    RunList(Issues(1, 3));
    EXPECT_EQ(sink.progress.size(), 8);

    // A failing fourth section ends the run with the bar at half and then cleared.
    sink.progress.clear();
    sink.status.clear();
    Params p = Issues(1, 3);
    p->SetValue(QStringLiteral("sql_toomuch1"),
                QStringList{QStringLiteral("DROP TABLE IF EXISTS _tmp7"), QStringLiteral("CREATE TABLE _tmp7 (x")});
    ui.ExpectBox(1, QStringLiteral("Database error "));
    RunText(p);
    ReportKit::SetProgressSink({});
    EXPECT_EQ(sink.progress, (QList<int>{0, 17, 33, 50, 0}));
    EXPECT_EQ(sink.status, (QStringList{"Checking camper schedules ...", Users::UserStore::StatusLine()}));
}

}  // namespace
