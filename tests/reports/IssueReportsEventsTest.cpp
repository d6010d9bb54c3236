// The event issue reports: which events are listed with their staff and campers, which places and times are
// overloaded, and who sits in a bunk of the other gender.
#include "ReportFixture.h"

#include "data/Data_Calendar.h"
#include "events/Events.h"
#include "reports/ReportKit.h"
#include "users/UserStore.h"
#include "reports/ReportQueries.h"
#include "reports/Reporting_Issues.h"
#include "support/IssuesPerRecord.h"
#include "support/JobRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

class EventIssuesTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Only the events a case adds count.
        Exec("UPDATE event SET HiddenEvent=1");
        Exec("UPDATE etype SET NoStaffRequired=0");
        noStaffType = Data::AllocItem(RecordCode::EventType);
        Exec("UPDATE etype SET `Name`='Free', NoStaffRequired=1, CamperSignup=1 WHERE ETypeID=?", {noStaffType});
    }
    // The statement the chooser builds for the day range.
    static Params Staffing(qint64 b, qint64 e) {
        return Make(&Reporting::EventStaffIssues, {{"sql", ReportQueries::EventStaffIssues(b, e)}});
    }
    static Params Overloaded(bool noStaff) {
        return Make(&Reporting::OverloadedLocations, {{"DayBegin", 1}, {"DayEnd", 1}, {"NoStaff", noStaff}});
    }
    qint64 Quality(qint64 event) {
        Data::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(rs, QStringLiteral("SELECT GetEventQuality(?) AS Q"), {event}));
        return rs.IntegerValue(QStringLiteral("Q"));
    }
    QString Headline(qint64 event) {
        Data::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(rs, QStringLiteral("SELECT GetEventQualityInfo(?) AS I"), {event}));
        return Events::GetEventDesc(event, 2, true, true) + QLatin1Char(' ') + rs.StringValue(QStringLiteral("I"));
    }
    // The printed events of days b..e as the single look-ups give each, in the statement's order; listed counts them.
    QString LookedUpOneByOne(qint64 b, qint64 e, int* listed = nullptr) {
        Data::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(rs, Staffing(b, e)->StringValue(QStringLiteral("sql"))));
        QString body;
        for (; !rs.AtEnd(); rs.MoveNext()) {
            const qint64 id = rs.IntegerValue(QStringLiteral("EventID"));
            body += QString(8, ' ') + Headline(id) + "\n";
            for (const QString& element : Events::GetEventStaffList(id, QStringLiteral("|")).split('|'))
                body += QString(16, ' ') + element + "\n";
            const qint64 campers = Events::GetEventCamperCount(id);
            body += QString(12, ' ') + QString::number(campers) + (campers == 1 ? " Camper" : " Campers") + "\n\n";
            if (listed) ++*listed;
        }
        return body;
    }
    qint64 At(qint64 loc, qint64 p, qint64 etype, int a = 0) {
        return AddEvent(1, season.activityPeriod[p], season.actLoc[loc], season.actLocActivity[a], etype);
    }
    // Statements sent by a printed run and by a run into a result list.
    std::pair<int, int> Statements(const std::function<Params()>& make) {
        const JobRecord::Statements printed;
        RunText(make());
        const int p = printed.Count();
        const JobRecord::Statements listed;
        RunList(make());
        return {p, listed.Count()};
    }
    // The places' events as the report read them a place and time at a time, each by itself.
    QList<ListRow> OverloadedOneByOne(bool noStaff) {
        QList<ListRow> rows;
        const QStringList groups = JobRecord::Rows(
            QStringLiteral("SELECT LocTime FROM %1 WHERE DayOfCamp>=1 AND DayOfCamp<=1")
                .arg(noStaff ? QStringLiteral("overloadedlocationsnostaff") : QStringLiteral("overloadedlocations")));
        for (const QString& group : groups)
            for (const QString& row :
                 JobRecord::Rows(QStringLiteral("SELECT EventID, LocID FROM locationevents WHERE LocTime=?"), {group}))
                rows.append({Events::GetEventDesc(row.section(',', 0, 0).toLongLong(), 2, true, true),
                             RecordCode::Location, row.section(',', 1, 1).toLongLong()});
        return rows;
    }
    static QList<ListRow> Sorted(QList<ListRow> rows) {
        std::sort(rows.begin(), rows.end(), [](const ListRow& l, const ListRow& r) { return l.text < r.text; });
        return rows;
    }

    qint64 noStaffType = 0;
};

TEST_F(EventIssuesTest, EventsBelowFineWithTheirStaffAndCampers) {
    const qint64 swim = season.activity[0];
    const qint64 climb = season.activity[1];
    // Too many bunks makes an event a problem whatever its type.
    Exec("UPDATE act SET MaxBunks=0, StaffRatio=0 WHERE ActID=?", {swim});
    Exec("UPDATE act SET MaxBunks=5, StaffRatio=0, SameGenderStaff=0, SkillReq=0 WHERE ActID=?", {climb});
    const int p0 = 0, p1 = 1, p2 = 2;
    // Swim on a signup type, no staff, no campers: a problem (0).
    const qint64 problem = AddEvent(1, season.activityPeriod[p0], season.actLoc[0], swim, season.etypeSignup);
    // Climbing with one staff for one camper at a ratio of 0: a warning (1).
    const qint64 warning = AddEvent(1, season.activityPeriod[p1], season.actLoc[1], climb, season.etypeSignup);
    AddStaff(warning, season.counselor[0]);
    AddCamper(warning, season.camper[0]);
    // No event type: judged like one needing staff.
    const qint64 untyped = AddEvent(1, season.activityPeriod[p2], season.actLoc[0], swim, 0);
    AddBunk(untyped, season.bunk[0]);
    // Never listed: a type needing no staff, a hidden event, a day out of range.
    const qint64 free = AddEvent(1, season.activityPeriod[p0], season.actLoc[2], swim, noStaffType);
    AddBunk(free, season.bunk[1]);
    const qint64 hidden = AddEvent(1, season.activityPeriod[p0], season.actLoc[3], swim, season.etypeSignup);
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {hidden});
    const qint64 later = AddEvent(2, season.activityPeriod[p0], season.actLoc[0], swim, season.etypeSignup);
    Exec("DELETE FROM evq");

    ASSERT_EQ(Quality(problem), 0);
    ASSERT_EQ(Quality(warning), 1);
    ASSERT_EQ(Quality(untyped), 0);
    ASSERT_EQ(Quality(free), 0);
    ASSERT_EQ(Quality(hidden), 0);
    ASSERT_EQ(Quality(later), 0);

    // Cold (evq emptied) and warm give the same list.
    Exec("DELETE FROM evq");
    const QList<ListRow> cold = Rows(RunList(Staffing(1, 1)));
    const QList<ListRow> warm = Rows(RunList(Staffing(1, 1)));
    const QList<ListRow> expected{{Headline(problem), RecordCode::Event, problem},
                                  {Headline(warning), RecordCode::Event, warning},
                                  {Headline(untyped), RecordCode::Event, untyped}};
    EXPECT_EQ(cold, expected);
    EXPECT_EQ(warm, expected);

    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {untyped});
    const QString text = RunText(Staffing(1, 1));
    const QString staff = Events::GetEventStaffList(warning, QStringLiteral("|"));
    ASSERT_TRUE(staff.startsWith(QStringLiteral("1 Staff "))) << staff.toStdString();
    const QString body = QString(8, QLatin1Char(' ')) + Headline(problem) + "\n" + QString(16, QLatin1Char(' ')) +
                         "0 Staff \n" + QString(12, QLatin1Char(' ')) + "0 Campers\n\n" + QString(8, QLatin1Char(' ')) +
                         Headline(warning) + "\n" + QString(16, QLatin1Char(' ')) + staff + "\n" +
                         QString(12, QLatin1Char(' ')) + "1 Camper\n\n";
    EXPECT_TRUE(text.contains(QStringLiteral("Events with Staff issues\n\n") + body + "\n\nPrinted "))
        << text.toStdString();
}

// The bar moves after the check, the texts, the staff and counts, and the rows; a failed check clears it at once.
TEST_F(EventIssuesTest, StaffIssuesShowTheirProgressAndClearIt) {
    AddEvent(1, season.activityPeriod[0], season.actLoc[0], season.activity[0], season.etypeSignup);
    RecordingSink sink;
    ReportKit::SetProgressSink([&sink]() -> ProgressSink* { return &sink; });
    RunText(Staffing(1, 1));
    EXPECT_EQ(sink.progress, (QList<int>{0, 25, 50, 75, 100, 0}));
    EXPECT_EQ(sink.status, (QStringList{"Checking the staff of events ...", Users::UserStore::StatusLine()}));
    sink.progress.clear();
    sink.status.clear();
    ui.ExpectBox(1, QStringLiteral("Database error "));
    RunText(Make(&Reporting::EventStaffIssues, {{"sql", QStringLiteral("SELECT EventID FROM nosuchtable")}}));
    ReportKit::SetProgressSink({});
    EXPECT_EQ(sink.progress, (QList<int>{0, 0}));
    EXPECT_EQ(sink.status, (QStringList{"Checking the staff of events ...", Users::UserStore::StatusLine()}));
}

TEST_F(EventIssuesTest, MoreListedEventsCostNoMoreStatements) {
    const qint64 swim = season.activity[0];
    Exec("UPDATE act SET MaxBunks=0, StaffRatio=0 WHERE ActID=?", {swim});
    // A problem with a bunk, a camper and a staff member, one continuing into the next period.
    const qint64 one = AddEvent(1, season.activityPeriod[0], season.actLoc[0], swim, season.etypeSignup);
    const qint64 two = AddEvent(1, season.activityPeriod[1], season.actLoc[0], swim, season.etypeSignup);
    Exec("UPDATE event SET Chained=1, ChainEventID=? WHERE EventID=?", {two, one});
    AddBunk(one, season.bunk[0]);
    AddCamper(one, season.camper[5]);
    AddStaff(one, season.counselor[1]);
    const std::pair<int, int> few = Statements([] { return Staffing(1, 1); });
    QList<qint64> events{one, two};
    for (int p : {0, 1, 2}) {
        const qint64 e = AddEvent(1, season.activityPeriod[p], season.actLoc[1], swim, season.etypeSignup);
        AddBunk(e, season.bunk[p + 1]);
        AddCamper(e, season.camper[p]);
        AddStaff(e, season.counselor[p]);
        events << e;
    }
    Exec("DELETE FROM evq");
    EXPECT_EQ(Statements([] { return Staffing(1, 1); }), few);

    // Each event's lines as the single look-ups give them, in the statement's order.
    const QString text = RunText(Staffing(1, 1));
    int listed = 0;
    const QString body = LookedUpOneByOne(1, 1, &listed);
    EXPECT_GE(listed, 4);
    EXPECT_TRUE(text.contains(QStringLiteral("Events with Staff issues\n\n") + body + "\n\nPrinted "))
        << text.toStdString() << "\n---\n"
        << body.toStdString();
}

// What the report reads over the days it lists prints as the single look-ups give it, event by event: texts with
// custom names, chains, doubled and timed bunk lists and no type; staff of several levels; campers by ticket and by
// bunk, less the hidden tickets, the bunk's campers away that day and those held in the slot by a ticket on another
// event (a hidden one too); events of a day outside the range whose keys lie between the range's are left out, and
// the events of one slot come in key order.
TEST_F(EventIssuesTest, EveryKindOverTheDaysPrintsAsLookedUpOneByOne) {
    const qint64 swim = season.activity[0];
    const qint64 climb = season.activity[1];
    const qint64 timed = season.activity[2];
    Exec("UPDATE act SET MaxBunks=0, StaffRatio=0 WHERE ActID IN (?, ?)", {swim, timed});
    Exec(
        "UPDATE act SET MaxBunks=5, StaffRatio=1, SameGenderStaff=0, SkillReq=0, MinGenderMixedCampers=0 "
        "WHERE ActID=?",
        {climb});
    Exec("UPDATE etype SET MinGenderMixedCampers=0");
    Exec("UPDATE act SET ShowRecurring=1 WHERE ActID=?", {timed});
    const qint64 p0 = season.activityPeriod[0], p1 = season.activityPeriod[1];
    // Day 1: a custom problem with a bunk booked twice, continued by a typeless event in the next period.
    const qint64 custom = AddEvent(1, p0, season.actLoc[0], swim, season.etypeSignup, QStringLiteral("Lake swim"));
    AddBunk(custom, season.bunk[0]);
    AddBunk(custom, season.bunk[0]);
    AddStaff(custom, season.counselor[0], 2);
    AddStaff(custom, season.specialist[0], 1);
    const qint64 continued = AddEvent(1, p1, season.actLoc[0], swim, 0);
    Exec("UPDATE event SET Chained=1, ChainEventID=? WHERE EventID=?", {continued, custom});
    AddBunk(continued, season.bunk[1]);
    // Day 3, outside the range, its key between the range's.
    const qint64 outside = AddEvent(3, p0, season.actLoc[1], swim, season.etypeSignup);
    AddBunk(outside, season.bunk[2]);
    AddCamper(outside, season.camper[0]);
    // Day 2: a warning with campers by ticket (one hidden) and by two bunks; of their campers one has left camp and
    // two are held in the slot, one by a ticket on an event beside it, one on a hidden event.
    const qint64 warning = AddEvent(2, p0, season.actLoc[1], climb, season.etypeSignup);
    AddStaff(warning, season.counselor[1]);
    AddCamper(warning, season.camper[0]);
    AddCamper(warning, season.camper[1], true);
    const auto campersOf = [&](int b) {
        QList<qint64> members;
        for (int c = 0; c < season.camper.size(); ++c)
            if (season.camperBunk[c] == season.bunk[b]) members << season.camper[c];
        return members;
    };
    const QList<qint64> three = campersOf(3), two = campersOf(2);
    ASSERT_GE(three.size(), 3);
    ASSERT_GE(two.size(), 2);
    AddBunk(warning, season.bunk[3]);
    AddBunk(warning, season.bunk[2]);
    Exec("UPDATE staff SET EndDate=? WHERE StaffID=?", {Day(1), three[0]});
    const qint64 beside = AddEvent(2, p0, season.actLoc[2], swim, season.etypeSignup);
    AddCamper(beside, three[1]);
    AddBunk(beside, season.bunk[3]);
    const qint64 hidden = AddEvent(2, p0, season.actLoc[3], swim, season.etypeSignup);
    AddCamper(hidden, two[0]);
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {hidden});
    // A timed bunk list.
    const qint64 recurring = AddEvent(2, p1, season.actLoc[2], timed, season.etypeSignup);
    AddBunk(recurring, season.bunk[1]);
    AddBunk(recurring, season.bunk[0]);
    Exec("DELETE FROM evq");

    ASSERT_EQ(Quality(warning), 1);
    ASSERT_LT(Quality(beside), 2);
    ASSERT_EQ(Events::GetEventCamperCount(warning), 1 + (three.size() - 2) + (two.size() - 1));
    int listed = 0;
    const QString body = LookedUpOneByOne(1, 2, &listed);
    ASSERT_EQ(listed, 5);
    ASSERT_FALSE(body.contains(Headline(outside)));
    for (const bool cold : {true, false}) {
        SCOPED_TRACE(cold ? "cache empty" : "cache full");
        if (cold) Exec("DELETE FROM evq");
        const QString text = RunText(Staffing(1, 2));
        EXPECT_TRUE(text.contains(QStringLiteral("Events with Staff issues\n\n") + body + "\n\nPrinted "))
            << text.toStdString() << "\n---\n"
            << body.toStdString();
    }
    QList<ListRow> rows;
    Data::RowSet rs;
    ASSERT_TRUE(Data::DBSelect(rs, Staffing(1, 2)->StringValue(QStringLiteral("sql"))));
    for (; !rs.AtEnd(); rs.MoveNext()) {
        const qint64 id = rs.IntegerValue(QStringLiteral("EventID"));
        rows.append({Headline(id), RecordCode::Event, id});
    }
    EXPECT_EQ(Rows(RunList(Staffing(1, 2))), rows);
    // The slot of the warning lists its events by key.
    const qsizetype first = body.indexOf(Headline(warning)), second = body.indexOf(Headline(beside));
    EXPECT_TRUE(first >= 0 && second > first);
}

// The stored qualities read in the report's statement, the missing ones worked out a chunk at a time, print what
// the quality function gives event by event: every row, its order and its text, with the cache empty, partly
// filled and full, on paper and in the result list.
TEST_F(EventIssuesTest, StoredQualitiesPrintAsTheFunctionGivesEventByEvent) {
    const qint64 swim = season.activity[0];
    const qint64 climb = season.activity[1];
    Exec("UPDATE act SET MaxBunks=0, StaffRatio=0 WHERE ActID=?", {swim});
    Exec("UPDATE act SET MaxBunks=5, MinStaff=1, StaffRatio=1, SameGenderStaff=0, SkillReq=0 WHERE ActID=?", {climb});
    QList<qint64> events;
    for (qint64 day : {1, 2})
        for (int p : {0, 1, 2}) {
            // A problem (too many bunks), a warning (ratio), a fine one and one needing no staff in every slot.
            const qint64 problem = AddEvent(day, season.activityPeriod[p], season.actLoc[0], swim, season.etypeSignup);
            AddBunk(problem, season.bunk[p]);
            AddStaff(problem, season.counselor[p]);
            const qint64 warning = AddEvent(day, season.activityPeriod[p], season.actLoc[1], climb, season.etypeSignup);
            AddStaff(warning, season.counselor[(p + 1) % 4]);
            AddCamper(warning, season.camper[p]);
            AddCamper(warning, season.camper[p + 3]);
            const qint64 fine = AddEvent(day, season.activityPeriod[p], season.actLoc[2], climb, season.etypeSignup);
            AddStaff(fine, season.counselor[(p + 2) % 4]);
            AddCamper(fine, season.camper[p + 6]);
            AddEvent(day, season.activityPeriod[p], season.actLoc[3], swim, noStaffType);
            events << problem << warning << fine;
        }
    const auto body = [](const QString& text) {
        QStringList lines = text.split(QLatin1Char('\n'));
        lines.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("Printed ")); });
        return lines.join(QLatin1Char('\n'));
    };
    // Tied rows ordered by key, as the reference orders them.
    const auto set = [] { return Staffing(1, 2); };
    const auto reference = [] {
        return Make(&Reporting::EventStaffIssues, {{"sql", IssuesPerRecord::EventStaffIssuesSql(1, 2)}});
    };
    Exec("UPDATE act SET MinGenderMixedCampers=0 WHERE ActID=?", {climb});
    Exec("UPDATE etype SET MinGenderMixedCampers=0");
    Exec("DELETE FROM evq");
    ASSERT_EQ(Quality(events[0]), 0);
    ASSERT_EQ(Quality(events[1]), 1);
    ASSERT_EQ(Quality(events[2]), 2);
    const QString expected = body(RunText(reference()));
    const QList<ListRow> expectedRows = Rows(RunList(reference()));
    ASSERT_EQ(expectedRows.size(), 12);
    const QList<std::pair<const char*, QString>> caches{
        {"empty", QStringLiteral("DELETE FROM evq")},
        {"partly filled", QStringLiteral("DELETE FROM evq WHERE MOD(EventID, 2)=0")},
        {"full", QString()}};
    for (const auto& [cache, drop] : caches) {
        SCOPED_TRACE(cache);
        if (!drop.isEmpty()) Exec(drop);
        EXPECT_EQ(body(RunText(set())), expected);
        if (!drop.isEmpty()) Exec(drop);
        EXPECT_EQ(Rows(RunList(set())), expectedRows);
    }
    // A quality changed since it was stored shows once the cache drops it, as the function shows it. The changes
    // are written from outside the program, so the drop of what they touch (the ticket's event, the activity's
    // events) is written here too.
    AddStaff(events[0], season.counselor[3]);
    Exec("UPDATE act SET MaxBunks=5 WHERE ActID=?", {swim});
    Exec("DELETE evq FROM evq INNER JOIN event ON event.EventID=evq.EventID WHERE event.ActID=?", {swim});
    const QString changed = body(RunText(set()));
    EXPECT_EQ(changed, body(RunText(reference())));
    EXPECT_NE(changed, expected);
}

TEST_F(EventIssuesTest, OverloadedPlacesAsReadPlaceByPlaceWithStatementsBounded) {
    const qint64 staffed = season.etypeActivity;
    At(0, 0, staffed);
    At(0, 0, staffed);
    At(0, 0, 0);
    const std::pair<int, int> few = Statements([] { return Overloaded(false); });
    for (int p : {1, 2})
        for (int loc : {0, 1, 3}) {
            At(loc, p, staffed);
            At(loc, p, staffed);
        }
    const qint64 deleted = At(1, 1, staffed);
    EXPECT_EQ(Rows(RunList(Overloaded(false))), OverloadedOneByOne(false));
    EXPECT_EQ(Rows(RunList(Overloaded(false))).size(), 16);
    EXPECT_EQ(Statements([] { return Overloaded(false); }), few);
    Exec("DELETE FROM event WHERE EventID=?", {deleted});
    EXPECT_EQ(Rows(RunList(Overloaded(false))), OverloadedOneByOne(false));
}

// Places whose numbers sort otherwise than their texts, slots in and out of the days, both kinds: the places and
// times come in the views' order, each with its events as read place by place.
TEST_F(EventIssuesTest, OverloadedPlacesInTheViewsOrderForBothKinds) {
    for (const auto& [place, number] : {std::pair{0, 99999}, {1, 100000}}) {
        Exec("UPDATE actloc SET LocID=? WHERE LocID=?", {number, season.location[place]});
        Exec("UPDATE loc SET LocID=? WHERE LocID=?", {number, season.location[place]});
    }
    for (qint64 day : {1, 2})
        for (int p : {0, 1, 2})
            for (int place : {0, 1, 3})
                for (const qint64 etype : {season.etypeActivity, season.etypeActivity, noStaffType, noStaffType})
                    AddEvent(day, season.activityPeriod[p], season.actLoc[place], season.actLocActivity[place], etype);
    for (bool noStaff : {false, true}) {
        SCOPED_TRACE(noStaff);
        const QList<ListRow> rows = Rows(RunList(Overloaded(noStaff)));
        EXPECT_EQ(rows, OverloadedOneByOne(noStaff));
        // Three places in three periods of day 1, four events each; the place numbered 100000 first.
        ASSERT_EQ(rows.size(), 36);
        EXPECT_EQ(rows.first().id, 100000);
        // On paper each place and time of the days ends with an empty line.
        QString body;
        const QString view =
            noStaff ? QStringLiteral("overloadedlocationsnostaff") : QStringLiteral("overloadedlocations");
        for (const QString& group :
             JobRecord::Rows(QStringLiteral("SELECT LocTime FROM %1 WHERE DayOfCamp>=1 AND DayOfCamp<=1").arg(view))) {
            for (const QString& event :
                 JobRecord::Rows(QStringLiteral("SELECT EventID FROM locationevents WHERE LocTime=?"), {group}))
                body += Events::GetEventDesc(event.toLongLong(), 2, true, true) + "\n";
            body += "\n";
        }
        const QString text = RunText(Overloaded(noStaff));
        EXPECT_TRUE(
            text.contains(QStringLiteral("Locations with Multiple Simultaneous Events\n\n") + body + "\n\nPrinted "))
            << text.toStdString();
    }
}

TEST_F(EventIssuesTest, NothingBelowFineGivesHeadingAndFooter) {
    const QString text = RunText(Staffing(1, 1));
    EXPECT_TRUE(text.contains(QStringLiteral("Events with Staff issues\n\n\n\nPrinted "))) << text.toStdString();
    EXPECT_EQ(Rows(RunList(Staffing(1, 1))), NothingFound());
}

TEST_F(EventIssuesTest, OverloadedPlacesByKind) {
    const qint64 staffed = season.etypeActivity;
    // Location 1: two staffed events and one without type, which is listed but not counted.
    const QList<qint64> group{At(0, 0, staffed), At(0, 0, staffed), At(0, 0, 0)};
    // Location 2: an untyped and a staffed event; a staffed and a free event; a hidden one beside a staffed one.
    At(1, 0, 0);
    At(1, 0, staffed);
    At(1, 1, staffed);
    At(1, 1, noStaffType);
    At(1, 2, staffed);
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {At(1, 2, staffed)});
    // Location 3 takes several events at once.
    Exec("UPDATE loc SET MultipleEvents=1 WHERE LocID=?", {season.location[2]});
    At(2, 0, staffed);
    At(2, 0, staffed);
    // Location 4: two events needing no staff.
    const QList<qint64> free{At(3, 0, noStaffType), At(3, 0, noStaffType)};

    QList<ListRow> expected;
    for (qint64 e : group)
        expected.append({Events::GetEventDesc(e, 2, true, true), RecordCode::Location, season.location[0]});
    EXPECT_EQ(Sorted(Rows(RunList(Overloaded(false)))), Sorted(expected));
    expected.clear();
    for (qint64 e : free)
        expected.append({Events::GetEventDesc(e, 2, true, true), RecordCode::Location, season.location[3]});
    EXPECT_EQ(Sorted(Rows(RunList(Overloaded(true)))), Sorted(expected));

    // On paper: the group's lines, one empty line after it, then the footer's two.
    const QString text = RunText(Overloaded(true));
    const QString a = Events::GetEventDesc(free[0], 2, true, true), b = Events::GetEventDesc(free[1], 2, true, true);
    const QString head = QStringLiteral("Locations with Multiple Simultaneous Events\n\n");
    EXPECT_TRUE(text.contains(head + a + "\n" + b + "\n\n\n\nPrinted ") ||
                text.contains(head + b + "\n" + a + "\n\n\n\nPrinted "))
        << text.toStdString();
}

TEST_F(EventIssuesTest, NoOverloadGivesHeadingAndFooter) {
    At(0, 0, season.etypeActivity);
    At(0, 0, noStaffType);
    for (bool noStaff : {false, true}) {
        EXPECT_TRUE(RunText(Overloaded(noStaff))
                        .contains(QStringLiteral("Locations with Multiple Simultaneous Events\n\n\n\nPrinted ")));
        EXPECT_EQ(Rows(RunList(Overloaded(noStaff))), NothingFound());
    }
}

class BunkGenderTest : public ReportTest {
protected:
    static Params Gender(qint64 b, qint64 e) { return Make(&Reporting::BunkGender, {{"DayBegin", b}, {"DayEnd", e}}); }
    void Person(qint64 id, qint64 gender, const QString& first, const QString& last) {
        Exec("UPDATE staff SET Gender=?, Firstname=?, Lastname=? WHERE StaffID=?", {gender, first, last, id});
    }
    QString Line(int b, const QString& name) const {
        return Data::Days.BunkWord + QStringLiteral(" Bunk %1: ").arg(b + 1) + name;
    }
};

TEST_F(BunkGenderTest, PersonsOfTheOtherGenderByKindThenName) {
    for (int b = 0; b < 3; ++b) Exec("UPDATE staff SET Gender=1 WHERE BunkID=?", {season.bunk[b]});
    Exec("UPDATE bunk SET Gender=1 WHERE BunkID IN (?,?,?)", {season.bunk[0], season.bunk[2], season.bunk[3]});
    Exec("UPDATE bunk SET Gender=0 WHERE BunkID=?", {season.bunk[1]});
    // Bunk 1: a counselor, a CIT and two campers of another gender (or none given), one camper inactive.
    Person(season.counselor[0], 2, "Coun", "Zulu");
    Person(season.cit[0], 0, "Cit", "Young");
    Person(season.camper[0], 0, "Zed", "Brown");
    Person(season.camper[1], 2, "Amy", "Adams");
    Person(season.camper[2], 2, "Gone", "Away");
    Exec("UPDATE staff SET Active=0 WHERE StaffID=?", {season.camper[2]});
    // A second session over the range: still once each.
    const qint64 session = Data::AllocItem(RecordCode::Session);
    Exec("UPDATE session SET `Name`='Second', DayBegin=0, DayEnd=6 WHERE SessionID=?", {session});
    const qint64 bs = Data::AllocItem(RecordCode::BunkSession);
    Exec("UPDATE bunksession SET BunkID=?, SessionID=? WHERE BSID=?", {season.bunk[0], session, bs});
    // Bunk 2 takes anybody.
    Person(season.camper[3], 2, "Any", "Body");
    // Bunk 3 is out of session over the range.
    const qint64 early = Data::AllocItem(RecordCode::Session);
    Exec("UPDATE session SET `Name`='Early', DayBegin=0, DayEnd=2 WHERE SessionID=?", {early});
    Exec("UPDATE bunksession SET SessionID=? WHERE BunkID=?", {early, season.bunk[2]});
    Person(season.camper[6], 2, "Out", "Side");
    // Bunk 4: everybody male but one.
    Exec("UPDATE staff SET Gender=1 WHERE BunkID=?", {season.bunk[3]});
    Person(season.camper[9], 2, "Last", "One");

    const QList<ListRow> expected{{Line(0, "Coun Zulu"), 10110, season.counselor[0]},
                                  {Line(0, "Cit Young"), 10110, season.cit[0]},
                                  {Line(0, "Amy Adams"), 10110, season.camper[1]},
                                  {Line(0, "Zed Brown"), 10110, season.camper[0]},
                                  {Line(3, "Last One"), 10110, season.camper[9]}};
    EXPECT_EQ(Rows(RunList(Gender(4, 5))), expected);

    const QString text = RunText(Gender(4, 5));
    QString body;
    for (const ListRow& r : expected) body += r.text + "\n";
    EXPECT_TRUE(text.contains(Data::Days.BunkWord + " Gender Issues\n\n" + body + "\n\nPrinted "))
        << text.toStdString();
}

TEST_F(BunkGenderTest, NobodyMisplacedGivesHeadingAndFooter) {
    Exec("UPDATE bunk SET Gender=0");
    EXPECT_TRUE(RunText(Gender(0, 6)).contains(Data::Days.BunkWord + " Gender Issues\n\n\n\nPrinted "));
    EXPECT_EQ(Rows(RunList(Gender(0, 6))), NothingFound());
}

}  // namespace
