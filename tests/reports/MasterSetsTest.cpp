// The activity and department schedules of many grids with each event's staff, read once for all grids, against
// the same printouts read grid by grid and event by event: the same text, in a number of statements that does not
// grow with the events.
#include "ScheduleFixture.h"
#include "support/JobRecord.h"
#include "support/MasterPerRecord.h"

#include "events/Events.h"
#include "importexport/ProgressSink.h"
#include "reports/ReportKit.h"
#include "users/UserStore.h"
#include "util/Debug.h"

namespace {

class MasterSets : public ScheduleTest {
protected:
    // The printout's text and the statements it sent; run by the reference routine in place of the params' own
    // when one is given.
    std::pair<QString, int> Print(const QString& name, const Params& params, const ReportRoutine& reference = {}) {
        const ReportRoutine own = params->Callback;
        if (reference) params->Callback = reference;
        const JobRecord::Statements counted;
        const QString file = RunToFile(name, params);
        const int n = counted.Count();
        params->Callback = own;
        return {ReadText(file), n};
    }
};

TEST_F(MasterSets, SchedulesReadOnceForAllGridsPrintAsReadPerEvent) {
    // Staff of every kind and level on a few events, two events in one cell, a camper as staff.
    const qint64 a =
        AddEvent(1, season.activityPeriod[0], season.actLoc[0], season.actLocActivity[0], season.etypeActivity);
    AddStaff(a, season.counselor[0], 1);
    AddStaff(a, season.specialist[0], 2);
    AddStaff(a, season.cit[0], 3);
    const qint64 b =
        AddEvent(1, season.activityPeriod[0], season.actLoc[0], season.actLocActivity[0], season.etypeSignup);
    AddStaff(b, season.camper[0], 1);
    const qint64 c =
        AddEvent(2, season.activityPeriod[1], season.actLoc[2], season.actLocActivity[2], season.etypeActivity);
    AddStaff(c, season.counselor[1], 1);
    AddStaff(c, season.counselor[2], 1);
    Exec("UPDATE act SET DeptID=? WHERE ActID IN (?,?)",
         {season.dept[0], season.actLocActivity[0], season.actLocActivity[2]});
    // Bunk lists: in display order, cut where eighteen tickets of long names run past 255 characters, and with
    // their times where the activity shows recurring bunks; camper counts without hidden tickets.
    for (int i = 0; i < season.bunk.size(); ++i)
        Exec("UPDATE bunk SET `Name`=?, DisplayOrder=? WHERE BunkID=?",
             {QString("Long bunk name%1").arg(i), 10 - i, season.bunk[i]});
    for (int i = 0; i < 18; ++i) AddBunk(a, season.bunk[i % season.bunk.size()]);
    AddBunk(c, season.bunk[0]);
    AddBunk(c, season.bunk[1]);
    Exec("UPDATE act SET ShowRecurring=1 WHERE ActID=?", {season.actLocActivity[1]});
    AddCamper(b, season.camper[0]);
    AddCamper(b, season.camper[1]);
    AddCamper(b, season.camper[2], true);
    // Each row is labelled with its period's headings.
    Exec("UPDATE period SET Header1=`Name`, Header2='9:00'");

    QStringList actLocs;
    for (qint64 id : season.actLoc) actLocs << QString::number(id);
    actLocs << "999999";         // gone meanwhile: an empty grid under an empty heading
    actLocs << actLocs.first();  // listed twice: its grid twice
    const Params activities = ScheduleParams(Reporting::ActivitySchedules, "List", actLocs.join(','), 0, 6);
    const auto [perEvent, perEventStatements] = Print("per-event.txt", activities, MasterPerRecord::ActivitySchedules);
    const auto [sets, setStatements] = Print("sets.txt", activities);
    EXPECT_EQ(sets.toStdString(), perEvent.toStdString());
    EXPECT_TRUE(sets.contains("2 Staff; C.Bunk1; S.Specialist+; C.Trainee~")) << sets.toStdString();
    EXPECT_TRUE(sets.contains("2 Campers")) << sets.toStdString();
    EXPECT_TRUE(sets.contains("9:00")) << sets.toStdString();
    // The headings, all staff, bunk lists, camper counts and the grids' events once.
    EXPECT_EQ(setStatements, 5) << "grid by grid: " << perEventStatements;

    const QString depts = QString::number(season.dept[0]) + "," + QString::number(season.dept[1]);
    const Params departments = ScheduleParams(Reporting::DeptScheduleTime, "DeptList", depts, 0, 6);
    const auto [deptPerEvent, deptPerEventStatements] =
        Print("dept-per-event.txt", departments, MasterPerRecord::DeptScheduleTime);
    const auto [deptSets, deptSetStatements] = Print("dept-sets.txt", departments);
    EXPECT_EQ(deptSets.toStdString(), deptPerEvent.toStdString());
    EXPECT_TRUE(deptSets.contains("2 Staff")) << deptSets.toStdString();
    EXPECT_LT(deptSetStatements, deptPerEventStatements);
}

// A list longer than one set read: the grids on both sides of the boundary, the last of the first read and the first
// of the next, are read with their part and print as grid by grid.
TEST_F(MasterSets, ListsLongerThanOneReadPrintEveryGridAsReadPerEvent) {
    const qint64 a =
        AddEvent(1, season.activityPeriod[0], season.actLoc[0], season.actLocActivity[0], season.etypeActivity);
    AddStaff(a, season.counselor[0], 1);
    AddBunk(a, season.bunk[0]);
    Exec("UPDATE act SET DeptID=? WHERE ActID=?", {season.dept[0], season.actLocActivity[0]});
    ASSERT_GE(season.actLoc.size(), 2);
    ASSERT_GE(season.dept.size(), 2);
    QStringList actLocs, depts;
    for (int i = 0; i < 39; ++i) {
        actLocs << QString::number(season.actLoc[1 + i % (season.actLoc.size() - 1)]);
        depts << QString::number(season.dept[1]);
    }
    for (int i = 0; i < 2; ++i) {
        actLocs << QString::number(season.actLoc[0]);
        depts << QString::number(season.dept[0]);
    }
    const struct {
        const char* name;
        Params params;
        ReportRoutine reference;
    } cases[] = {
        {"activities", ScheduleParams(Reporting::ActivitySchedules, "List", actLocs.join(','), 0, 6),
         MasterPerRecord::ActivitySchedules},
        {"departments", ScheduleParams(Reporting::DeptScheduleTime, "DeptList", depts.join(','), 0, 6),
         MasterPerRecord::DeptScheduleTime},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString perEvent = Print(QString(c.name) + "-long-per-event.txt", c.params, c.reference).first;
        const QString sets = Print(QString(c.name) + "-long-sets.txt", c.params).first;
        EXPECT_EQ(sets.toStdString(), perEvent.toStdString());
        EXPECT_GE(sets.count("C.Bunk1"), 2) << sets.toStdString();
    }
}

// A department's grids and a list longer than one set read take their events from the days' events, read once for
// the run: events hidden, outside the days or of a period, activity or type that is gone, and the events of
// activity-locations that share a location print as grid by grid, from the same few statements however many grids.
TEST_F(MasterSets, GridsTakenFromTheDaysEventsPrintAsReadPerEvent) {
    Exec("UPDATE act SET DeptID=? WHERE ActID IN (?,?)",
         {season.dept[0], season.actLocActivity[0], season.actLocActivity[1]});
    // actLoc[1] moves to actLoc[0]'s location: each of their grids shows the events of both.
    Exec("UPDATE actloc SET LocID=? WHERE ActLocID IN (?,?)", {season.location[0], season.actLoc[0], season.actLoc[1]});
    const qint64 period = season.activityPeriod[0];
    const qint64 signup = AddEvent(1, period, season.actLoc[0], season.actLocActivity[0], season.etypeSignup);
    AddCamper(signup, season.camper[0]);
    AddCamper(signup, season.camper[1]);
    AddCamper(signup, season.camper[2], true);
    AddStaff(signup, season.counselor[0]);
    AddBunk(signup, season.bunk[0]);
    // A second event in the same cell, at the other activity-location of the place.
    AddEvent(1, period, season.actLoc[1], season.actLocActivity[1], season.etypeActivity);
    // A hidden signup event of three campers and one of four past the last day: no grid shows their counts.
    const qint64 hidden = AddEvent(2, period, season.actLoc[0], season.actLocActivity[0], season.etypeSignup);
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {hidden});
    const qint64 late = AddEvent(6, period, season.actLoc[0], season.actLocActivity[0], season.etypeSignup);
    for (int i = 3; i < 6; ++i) AddCamper(hidden, season.camper[i]);
    for (int i = 6; i < 10; ++i) AddCamper(late, season.camper[i]);
    AddEvent(3, period, season.actLoc[0], 999999, season.etypeActivity);                        // no such activity
    AddEvent(3, season.activityPeriod[1], season.actLoc[0], season.actLocActivity[0], 999999);  // no such type
    AddEvent(4, 999999, season.actLoc[0], season.actLocActivity[0], season.etypeActivity);      // no such period

    QStringList actLocs{QString::number(season.actLoc[0]), QString::number(season.actLoc[1]), "999999"};
    for (int i = 0; actLocs.size() <= 40; ++i) actLocs << QString::number(season.actLoc[2 + i % 2]);
    const QString depts = QString::number(season.dept[0]) + "," + QString::number(season.dept[1]) + ",999999";
    const struct {
        const char* name;
        Params params;
        ReportRoutine reference;
        int sharedCells;  // the grids the signup event shows in
        int statements;
    } cases[] = {
        {"activities", ScheduleParams(Reporting::ActivitySchedules, "List", actLocs.join(','), 0, 5),
         MasterPerRecord::ActivitySchedules, 2, 10},
        {"departments", ScheduleParams(Reporting::DeptScheduleTime, "DeptList", depts, 0, 5),
         MasterPerRecord::DeptScheduleTime, 1, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [perEvent, perEventStatements] =
            Print(QString(c.name) + "-days-per-event.txt", c.params, c.reference);
        const auto [sets, setStatements] = Print(QString(c.name) + "-days-sets.txt", c.params);
        EXPECT_EQ(sets.toStdString(), perEvent.toStdString());
        EXPECT_EQ(sets.count("2 Campers"), c.sharedCells) << sets.toStdString();
        EXPECT_FALSE(sets.contains("3 Campers")) << sets.toStdString();
        EXPECT_FALSE(sets.contains("4 Campers")) << sets.toStdString();
        // The days' events, hidden events and bunk tickets, the bunks' names, staff, camper counts, and the periods,
        // activities, activity-locations and types (and the departments, for their headings).
        EXPECT_EQ(setStatements, c.statements) << "grid by grid: " << perEventStatements;
    }
}

TEST_F(MasterSets, AFailedSharedReadEndsEachGridAfterItsHeadingAndTheRunGoesOn) {
    const qint64 event =
        AddEvent(1, season.activityPeriod[0], season.actLoc[0], season.actLocActivity[0], season.etypeActivity);
    Exec("UPDATE act SET DeptID=? WHERE ActID=?", {season.dept[0], season.actLocActivity[0]});
    AddBunk(event, season.bunk[0]);
    const QString places = QString::number(season.actLoc[0]) + "," + QString::number(season.actLoc[1]);
    const QString depts = QString::number(season.dept[0]) + "," + QString::number(season.dept[1]);
    const struct {
        const char* name;
        Params params;
        QStringList headings;
    } cases[] = {
        {"activity schedules",
         ScheduleParams(Reporting::ActivitySchedules, "List", places, 0, 6),
         {Events::GetActLocName(season.actLoc[0], true) + "    ",
          Events::GetActLocName(season.actLoc[1], true) + "    "}},
        {"department schedules",
         ScheduleParams(Reporting::DeptScheduleTime, "DeptList", depts, 0, 6),
         {Events::GetDeptDesc(season.dept[0]) + "      ", Events::GetDeptDesc(season.dept[1]) + "      "}},
    };
    // The staff of the grids' events cannot be read: every grid of the run is one whose read failed.
    Exec("RENAME TABLE stkt TO stkt_gone");
    ui.AnswerAll("Database error ", 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = ReadText(RunToFile(QString(c.name) + ".txt", c.params));
        for (const QString& heading : c.headings) EXPECT_EQ(text.count(heading), 1) << text.toStdString();
        // Neither rows nor footers: each grid ended after its heading.
        EXPECT_FALSE(text.contains("Printed ")) << text.toStdString();
    }
    Exec("RENAME TABLE stkt_gone TO stkt");
}

// Periods made with a name and order only have no header lines: their rows carry the period's name.
TEST_F(MasterSets, RowsOfPeriodsWithoutHeadersCarryTheirNames) {
    AddEvent(1, season.activityPeriod[0], season.actLoc[0], season.actLocActivity[0], season.etypeActivity);
    Exec("UPDATE period SET Header1='', Header2='', Header3='', Header4='', Header5=''");
    Exec("UPDATE period SET `Name`='Swim Hour' WHERE PeriodID=?", {season.activityPeriod[0]});
    Events::UpdatePeriodNameCache();
    const Params activities =
        ScheduleParams(Reporting::ActivitySchedules, "List", QString::number(season.actLoc[0]), 0, 6);
    for (bool perEvent : {false, true}) {
        const QString text = Print(perEvent ? "unheaded-per-event.txt" : "unheaded.txt", activities,
                                   perEvent ? ReportRoutine(MasterPerRecord::ActivitySchedules) : ReportRoutine())
                                 .first;
        EXPECT_TRUE(text.contains("Swim Hour")) << text.toStdString();
    }
}

// Records what a report shows in the main window's bar and status line, which shows the user line before.
class RecordingSink : public ProgressSink {
public:
    void SetProgress(double percent) override { progress << percent; }
    void SetStatus(const QString& text) override { status << text; }
    QString Status() const override { return status.isEmpty() ? QStringLiteral("the user line") : status.last(); }
    QList<double> progress;
    QStringList status;
};

// The bar is cleared at the end, and the status line shows the session's line again.
TEST_F(MasterSets, ManyGridsShowTheirProgressAndClearIt) {
    RecordingSink sink;
    ReportKit::SetProgressSink([&sink]() -> ProgressSink* { return &sink; });
    const QString list = QString::number(season.actLoc[0]) + "," + QString::number(season.actLoc[1]);
    RunToFile("progress.txt", ScheduleParams(Reporting::ActivitySchedules, "List", list, 0, 6));
    ReportKit::SetProgressSink({});
    EXPECT_EQ(sink.progress, (QList<double>{0, 50, 100, 0}));
    EXPECT_EQ(sink.status, (QStringList{"Printing activity schedules ...", Users::UserStore::StatusLine()}));
}

// The connection lost while the report ran: the line says so at its end, not what stood there at its start.
TEST_F(MasterSets, TheStatusLineAfterAReportIsTheSessionsLineOfItsEnd) {
    RecordingSink sink;
    sink.status << Users::UserStore::StatusLine();
    ReportKit::SetProgressSink([&sink]() -> ProgressSink* { return &sink; });
    {
        ReportKit::Progress outer("Printing everything ...", 2);
        { ReportKit::Progress inner("Printing one part ...", 1); }
        EXPECT_EQ(sink.status.last(), "Printing everything ...");
        Data::ReconnectPending = true;
    }
    const QString last = sink.status.last();
    const QString now = Users::UserStore::StatusLine();
    Data::ReconnectPending = false;
    ReportKit::SetProgressSink({});
    EXPECT_EQ(last, now);
    EXPECT_TRUE(last.startsWith("Not connected")) << last.toStdString();
}

}  // namespace
