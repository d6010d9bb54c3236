// "Schedule Events" on the big season: one scoring, and the automatic run (Target, Auto Select and Auto Schedule)
// over an activity-location's 100 events from the first row, read once for all events, scored in memory and written
// as one step, and as before: every event read on its own and its tickets written person by person. Run by hand
// against the local test server; see bench/README.md.
#include "data/Data_Batch.h"
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "events/Events.h"
#include "people/People.h"
#include "people/StaffScore.h"
#include "people/frmAutoSched.h"
#include "platform/ChoiceBox.h"
#include "platform/ListBox.h"
#include "support/AutoSchedPerRecord.h"
#include "support/ScriptedUi.h"
#include "BenchSeason.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QStringList>

#include <functional>

namespace {

// Prepare makes this many events and Run divides by the same number for its per_event figure, so
// the two stay in step through this constant.
constexpr int kEvents = 100;

// Both ids are zero until Prepare fills them; the scorings and runs below read them, so Prepare
// has to go before the first benchmark.
qint64 actLoc = 0;
qint64 paramID = 0;

// The last activity-location's 100 events wanting two staff, a third of the staff skilled, a weight set.
bool Prepare(BenchSeason& season) {
    const Season& s = season.S();
    ScriptedUi boxes;
    boxes.AnswerAll("", 1);
    // The last activity-location: its season events go, 100 events wanting two staff come.
    actLoc = s.actLoc.back();
    const qint64 act = s.actLocActivity.back();
    // The season's own events go first, because FirstEvent takes the lowest EventID of this place
    // and Run counts the tickets of all its events; leftovers would mix into both.
    bool ok = Data::DBExecute("DELETE FROM event WHERE ActLocID=?", {actLoc});
    // Rows as the program allocates them, then given their values.
    for (int i = 0; i < kEvents; ++i) {
        // Two events a day, in the first two activity periods, so that no two have both the same
        // day and the same period index: i = 0 and 1 fall on day 0, i = 98 and 99 on day 49.
        const int day = i / 2;
        const qint64 id = Data::AllocItem(10006);
        ok &= id > 0 &&
              Data::DBExecute(QStringLiteral("UPDATE event SET ActID=?, ActLocID=?, ETypeID=?, DayOfCamp=?, Week=?, "
                                             "Day=?, PeriodID=?, MinStaff=1, TargetStaff=2, MaxStaff=3, ") +
                                  Data::NewVersion() + QStringLiteral(" WHERE EventID=?"),
                              QVariantList{act, actLoc, s.etypeActivity, day, s.WeekOf(day), s.WeekdayOf(day),
                                           s.activityPeriod[i % 2]}
                                  << Data::NewVersionValues() << id);
    }
    // A third of the staff are skilled in the activity.
    const QVector<qint64> staff = s.counselor + s.cit + s.specialist;
    // Steps of three pick the third of the staff, and i % 5 still reaches every level from 0 to 4:
    // i = 0, 3, 6, 9, 12 give 0, 3, 1, 4, 2.
    for (int i = 0; i < staff.size(); i += 3) {
        const qint64 id = Data::AllocItem(10012);
        ok &= id > 0 &&
              Data::DBExecute(QStringLiteral("UPDATE skill SET StaffID=?, ActID=?, Level=?, Interest=?, ") +
                                  Data::NewVersion() + QStringLiteral(" WHERE SkillID=?"),
                              QVariantList{staff[i], act, i % 5, (i % 3) - 1} << Data::NewVersionValues() << id);
    }
    MustStore(Data::DBExecute("UPDATE db SET ParamValue='1' WHERE ParamName='FreePeriods'"));
    paramID = Data::AllocItem(10020);
    ok &= Data::DBExecute(
        QStringLiteral("UPDATE param SET Name='Every weight', Available=100, NoFree=-40, Bunk=30, Unit=10, "
                       "AdjacentUnit=5, EGroup=3, BusySecondary=-3, Skill=2.5, Dept=15, Veteran=5, XCIT=-10, "
                       "Interest=3, ") +
            Data::NewVersion() + QStringLiteral(" WHERE ParamID=?"),
        Data::NewVersionValues() << paramID);
    // Comes after the writes above, so that the statistics it asks for take in the new events and
    // skills.
    season.Analyze(QStringLiteral("event, btkt, stkt, act, bunk, unit, staff, skill, period, db"));
    Data::Days.DayBegin = 0;
    Data::Days.DayEnd = s.days - 1;
    Data::Session.PrivUpdate = true;
    Data::Session.CurrentParamID = paramID;
    // ok gathers the failures of the writes instead of stopping at the first, so one line here
    // tells of them all, and the result below keeps the benchmarks from running on half-made data.
    if (!ok) fprintf(stderr, "bench_autosched: the benchmark's events, skills or weight set were not written\n");
    for (const QString& m : boxes.Messages()) fprintf(stderr, "bench_autosched: %s\n", qPrintable(m));
    return ok && !season.HasFailure();
}

// The server's count of statements this session has sent, less the question itself.
qint64 Questions() {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, "SHOW SESSION STATUS LIKE 'Questions'")) return 0;
    return rs.AtEnd() ? 0 : rs.IntegerValue("Value");
}

qint64 FirstEvent() {
    Data::RowSet rs;
    MustStore(Data::DBSelect(rs, "SELECT MIN(EventID) AS ID FROM event WHERE ActLocID=?", {actLoc}));
    return rs.IntegerValue("ID");
}

// Times one scoring together with the reading of its candidates' names, either in one read for all
// ids or in one call per person; the scoring is the same in both, so the difference between the
// two benchmarks is the names.
void OneScoring(benchmark::State& state, bool oneNameRead) {
    const qint64 event = FirstEvent();
    const auto run = [&] {
        StaffScore::Result r = StaffScore::Score(event, paramID, StaffScore::Target);
        QVector<qint64> ids;
        for (const StaffScore::Candidate& c : r.candidates) ids << c.StaffID;
        QHash<qint64, QString> names;
        if (oneNameRead)
            StaffScore::ReadStaffNames(ids, names);
        else
            for (qint64 id : ids) names.insert(id, People::GetPersonName(id));
        // The names are used nowhere else, so this keeps the compiler from dropping the work that
        // fills them.
        benchmark::DoNotOptimize(names);
        return r.candidates.size();
    };
    const qint64 before = Questions();
    const qsizetype candidates = run();
    // The count comes from one untimed run before the loop. The second Questions call counts
    // itself, hence the 1 taken off: 500 before and 541 after mean 40 statements.
    state.counters["statements"] = double(Questions() - before - 1);
    state.counters["candidates"] = double(candidates);
    for (auto _ : state) run();
}

// Times one automatic run over the whole event list. Everything that resets the data and opens or
// closes the window happens with the clock paused, so that just the run itself is measured.
void Run(benchmark::State& state, bool sets) {
    ScriptedUi ui;
    ui.AnswerAll("", 1);
    qint64 statements = 0, tickets = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration has to start without staff tickets at this place; those of the run before
        // would leave less to schedule and make the next one look faster.
        MustStore(
            Data::DBExecute("DELETE stkt FROM stkt INNER JOIN event ON stkt.EventID=event.EventID WHERE "
                            "event.ActLocID=?",
                            {actLoc}));
        frmAutoSched* w = frmAutoSched::Instance();
        w->TestProbe().ActLocID = actLoc;
        w->Event_Activate();
        w->chAutoSelect->setChecked(true);
        w->chAutoSched->setChecked(true);
        // Nothing is selected while the window is set up; with sets, choosing row 0 after the
        // clock resumes is itself the step that is timed, so both boxes have to be checked by
        // then.
        w->lstEvents->SetListIndex(-1);
        const qint64 before = Questions();
        state.ResumeTiming();
        if (sets)
            w->lstEvents->SetListIndex(0);
        else
            AutoSchedPerRecord::RunFrom(w, 0);
        state.PauseTiming();
        // Read before the ticket count below, which sends a statement of its own and would be
        // added to the run's.
        statements = Questions() - before - 1;
        Data::RowSet rs;
        MustStore(Data::DBSelect(rs,
                                 "SELECT COUNT(*) AS N FROM stkt INNER JOIN event ON stkt.EventID=event.EventID WHERE "
                                 "event.ActLocID=?",
                                 {actLoc}));
        tickets = rs.IntegerValue("N");
        w->close();
        // No event loop turns between iterations, so a deletion left for later is delivered by
        // hand here; otherwise closed windows could pile up or meet the next Instance call.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    // The figures are those of the last iteration, not a sum; with 250 statements per_event would
    // be 2.5.
    state.counters["statements"] = double(statements);
    state.counters["tickets"] = double(tickets);
    state.counters["per_event"] = double(statements) / kEvents;
}

void BM_ScoringOneNameRead(benchmark::State& s) {
    OneScoring(s, true);
}
void BM_ScoringNamePerRow(benchmark::State& s) {
    OneScoring(s, false);
}
void BM_RunSets(benchmark::State& s) {
    Run(s, true);
}
void BM_RunEventByEvent(benchmark::State& s) {
    Run(s, false);
}

}  // namespace

BENCHMARK(BM_ScoringOneNameRead)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ScoringNamePerRow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
// One iteration makes each repetition a single full run over the events, and the three repetitions
// give the aggregates their spread.
BENCHMARK(BM_RunSets)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_RunEventByEvent)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

// No finish step or size is given, so RunBenchmarks takes its defaults, an empty finish and the
// big season.
int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, "bench_autosched", Prepare);
}
