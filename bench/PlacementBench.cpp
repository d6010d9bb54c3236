// Camper scheduling phases 1 and 3 on the big season: one day's 20 signup events, every camper asking for one of
// them first and two others after, placed from set reads as one step and, for comparison, camper by camper.
// Run by hand against the local test server; see README, Benchmarks.
#include "data/Data_Batch.h"
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/RecordCodes.h"
#include "data/Data_Session.h"
#include "campers/frmCamperSched.h"
#include "support/ScriptedUi.h"
#include "BenchSeason.h"

#include <benchmark/benchmark.h>

#include <QComboBox>

#include <functional>

namespace {

QVector<qint64> events;  // day 0's signup events

// Every camper asks for one of day 0's signup events first and two others after.
bool Prepare(BenchSeason& season) {
    const Season& s = season.S();
    // Day 0's signup events: twelve with room for all their first choices, eight too small for them.
    for (int e = 0; e < 20; ++e) {
        events << s.signupEvent[e];
        Data::DBExecute("UPDATE event SET MaxCampers=? WHERE EventID=?", {e < 12 ? 60 : 40, s.signupEvent[e]});
    }
    QList<QVariantList> rows;
    for (qsizetype c = 0; c < s.camper.size(); ++c)
        for (int choice = 1; choice <= 3; ++choice)
            rows.append({events[(c + (choice - 1) * 7) % 20], s.camper[c], choice});
    QVector<qint64> ids;
    const bool ok = Data::AllocItems(
        RecordCode::CamperRequest,
        {QStringLiteral("EventID"), QStringLiteral("CamperStaffID"), QStringLiteral("Choice")}, rows, ids);
    season.Analyze(QStringLiteral("event, btkt, ctkt, request, act, bunk, staff, skill, etype"));
    Data::Days.DayBegin = Data::Days.DayEnd = 0;
    Data::Session.PrivUpdate = true;
    return ok && !season.HasFailure();
}

qint64 Tickets() {
    Data::RowSet rs;
    Data::DBSelect(rs,
                   "SELECT COUNT(*) AS N FROM ctkt INNER JOIN event ON event.EventID=ctkt.EventID WHERE "
                   "event.DayOfCamp=0 AND event.ETypeID=(SELECT ETypeID FROM etype WHERE `Name`='Signup')");
    return rs.IntegerValue("N");
}

// Day 0's signup tickets go, so that each run places the same campers.
void Clear() {
    Data::DBExecute(
        "DELETE ctkt FROM ctkt INNER JOIN event ON event.EventID=ctkt.EventID WHERE event.DayOfCamp=0 "
        "AND event.ETypeID=(SELECT ETypeID FROM etype WHERE `Name`='Signup')");
}

void Phase(benchmark::State& state, bool third, bool oneByOne) {
    frmCamperSched::PlaceOneByOne = oneByOne;
    ScriptedUi ui;
    ui.AnswerAll("", 1);
    frmCamperSched* w = frmCamperSched::ShowWizard();
    w->cbxEType->setEditText("Signup");
    const auto run = [&] { third ? w->cmdPhase3_Action() : w->cmdPhase1_Action(); };
    // Counted once per benchmark, apart from the timed runs (the echo costs time).
    static QHash<int, int> counted;
    const int key = (third ? 2 : 0) + (oneByOne ? 1 : 0);
    if (!counted.contains(key)) {
        Clear();
        if (third) w->cmdPhase1_Action();
        counted.insert(key, CountStatements(run));
    }
    const int statements = counted.value(key);
    qint64 placed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Clear();
        if (third) w->cmdPhase1_Action();
        const qint64 before = Tickets();
        state.ResumeTiming();
        run();
        state.PauseTiming();
        placed = Tickets() - before;
        state.ResumeTiming();
    }
    state.counters["statements"] = statements;
    state.counters["placed"] = double(placed);
    frmCamperSched::PlaceOneByOne = false;
}

void BM_Phase1Sets(benchmark::State& s) {
    Phase(s, false, false);
}
void BM_Phase1OneByOne(benchmark::State& s) {
    Phase(s, false, true);
}
void BM_Phase3Sets(benchmark::State& s) {
    Phase(s, true, false);
}
void BM_Phase3OneByOne(benchmark::State& s) {
    Phase(s, true, true);
}

}  // namespace

BENCHMARK(BM_Phase1Sets)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_Phase1OneByOne)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);
BENCHMARK(BM_Phase3Sets)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_Phase3OneByOne)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, "bench_placement", Prepare);
}
