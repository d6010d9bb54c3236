// The time-off window's rebuild of all staff over the whole big season (a weekly day off over two days and a
// night off for everybody, about 16,000 tickets): the first run, which makes the time-off events, a rebuild of
// what is there, a rebuild after everybody's day off moved to the next weekday (half the tickets go and come), and
// for comparison a rebuild person by person through the single helpers on a few persons.
// Run by hand against the local test server; see bench/README.md.
#include "BenchSeason.h"

#include "data/Data_Batch.h"
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/Data_Records.h"
#include "log/Log.h"
#include "people/frmTimeOff.h"
#include "support/ScriptedUi.h"
#include "support/TimeOffPerRecord.h"

#include <QCoreApplication>

namespace {

BenchSeason* bench = nullptr;
QList<qint64> staff;  // every staff member, by name as the picker lists them
qint64 dayOffLoc = 0, nitOffLoc = 0;

void Param(const QString& name, const QString& value) {
    MustStore(Data::DBExecute(QStringLiteral("DELETE FROM db WHERE ParamName=?"), {name}));
    MustStore(Data::DBExecute(QStringLiteral("INSERT INTO db (ParamName, ParamValue) VALUES (?, ?)"), {name, value}));
}

bool Prepare(BenchSeason& season) {
    bench = &season;
    season.Analyze(QStringLiteral("event, stkt, act, actloc, staff, period, timeoffentry, db"));
    const Season& s = season.S();
    // Two activity-locations of their own hold the time off: no bunk event is there.
    dayOffLoc = s.actLoc[s.actLoc.size() - 2];
    nitOffLoc = s.actLoc[s.actLoc.size() - 1];
    Param(QStringLiteral("DayOffActLocID"), QString::number(dayOffLoc));
    Param(QStringLiteral("NitOffActLocID"), QString::number(nitOffLoc));
    Param(QStringLiteral("DayOffPeriodID"), QString::number(s.activityPeriod[2]));     // the last five periods
    Param(QStringLiteral("DayOffEndPeriodID"), QString::number(s.activityPeriod[0]));  // and the next morning
    Param(QStringLiteral("NitOffPeriodID"), QString::number(s.activityPeriod[5]));     // the last two periods
    Param(QStringLiteral("TimeOffBegins"), s.openDate.toString(Qt::ISODate));
    Param(QStringLiteral("TimeOffEnds"), s.openDate.addDays(s.days - 1).toString(Qt::ISODate));
    MustStore(
        Data::DBExecute(QStringLiteral("UPDATE staff SET DayOff=StaffID MOD 7 + 1, NitOff=(StaffID + 3) MOD 7 + 1, ") +
                            Data::NewVersion() + QStringLiteral(" WHERE StaffType<10"),
                        Data::NewVersionValues()));
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT StaffID FROM staff WHERE StaffType<10 ORDER BY Lastname, Firstname")))
        return false;
    for (; !rs.AtEnd(); rs.MoveNext()) staff << rs.IntegerValue(QStringLiteral("StaffID"));
    Data::Session.CurUser = s.admin;
    Data::Session.PrivUpdate = true;
    // The day log is open as in use: every change writes its line and images.
    return Log::OpenLog();
}

// Nothing of the time off is there: neither its tickets nor its events.
void Clear() {
    MustStore(
        Data::DBExecute(QStringLiteral("DELETE stkt FROM stkt INNER JOIN event ON event.EventID=stkt.EventID WHERE "
                                       "event.ActLocID IN (?, ?)"),
                        {dayOffLoc, nitOffLoc}));
    MustStore(Data::DBExecute(QStringLiteral("DELETE FROM event WHERE ActLocID IN (?, ?)"), {dayOffLoc, nitOffLoc}));
}

qint64 Tickets() {
    Data::RowSet rs;
    MustStore(
        Data::DBSelect(rs,
                       QStringLiteral("SELECT COUNT(*) AS N FROM stkt INNER JOIN event ON event.EventID=stkt.EventID "
                                      "WHERE event.ActLocID IN (?, ?)"),
                       {dayOffLoc, nitOffLoc}));
    return rs.IntegerValue(QStringLiteral("N"));
}

void Rebuild(benchmark::State& state, bool firstRun, bool oneByOne, qsizetype persons, bool moved = false) {
    ScriptedUi ui;
    ui.AnswerAll(QString(), 1);
    frmTimeOff* w = frmTimeOff::ShowWindow();
    w->TestProbe().StaffIDs = staff.mid(0, persons);
    const auto run = [w, oneByOne] {
        if (oneByOne)
            TimeOffPerRecord::SetTimeOff(w, 0, Data::Days.MaxDay);
        else
            w->SetTimeOff(0, Data::Days.MaxDay);
    };
    const auto before = [firstRun, moved, w] {
        if (firstRun)
            Clear();
        else if (Tickets() == 0)
            w->SetTimeOff(0, Data::Days.MaxDay);  // the time off to rebuild
        if (moved)
            MustStore(Data::DBExecute(QStringLiteral("UPDATE staff SET DayOff=DayOff MOD 7 + 1, ") +
                                          Data::NewVersion() + QStringLiteral(" WHERE StaffType<10"),
                                      Data::NewVersionValues()));
    };
    // Counted once per benchmark, apart from the timed runs.
    static QHash<int, StatementCounts> counted;
    const int key = (firstRun ? 2 : 0) + (oneByOne ? 1 : 0) + (moved ? 4 : 0);
    if (!counted.contains(key)) {
        before();
        counted.insert(key, CountSentAndRun(run));
    }
    for (auto _ : state) {
        state.PauseTiming();
        before();
        state.ResumeTiming();
        run();
    }
    ReportStatements(state, counted.value(key));
    state.counters["persons"] = double(w->TestProbe().StaffIDs.size());
    state.counters["tickets"] = double(Tickets());
    delete w;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_FirstRun(benchmark::State& s) {
    Rebuild(s, true, false, staff.size());
}
void BM_Rebuild(benchmark::State& s) {
    Rebuild(s, false, false, staff.size());
}
void BM_RebuildMoved(benchmark::State& s) {
    Rebuild(s, false, false, staff.size(), true);
}
// Person by person through the single helpers, on as many persons as the argument names.
void BM_RebuildOneByOne(benchmark::State& s) {
    Rebuild(s, false, true, s.range(0));
}

}  // namespace

BENCHMARK(BM_FirstRun)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);
BENCHMARK(BM_Rebuild)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_RebuildMoved)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_RebuildOneByOne)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, "bench_timeoff", Prepare);
}
