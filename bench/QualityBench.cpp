// Schedule quality on the big season: every record over the whole season, and one record over one week.
// Run by hand against the local test server; see bench/README.md.
#include "data/Data_Batch.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "events/Events.h"
#include "events/Events_Sets.h"
#include "BenchSeason.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace {

BenchSeason* bench = nullptr;

QVector<qint64> Staff() {
    return bench->S().counselor + bench->S().cit + bench->S().specialist;
}

// Statements counted once per benchmark, the key the checked routine.
void Run(benchmark::State& state, const void* key, const std::function<void()>& run) {
    TimeWithStatements(state, QString::number(quintptr(key)), run);
}
void SeasonOf(benchmark::State& state, const QVector<qint64>& ids, qint64 (*check)(qint64, qint64, qint64)) {
    const qint64 last = bench->S().days - 1;
    Run(state, reinterpret_cast<const char*>(check) + 1, [&] {
        for (qint64 id : ids) benchmark::DoNotOptimize(check(id, 0, last));
    });
}

void WeekOf(benchmark::State& state, qint64 id, qint64 (*check)(qint64, qint64, qint64)) {
    Run(state, reinterpret_cast<const void*>(check), [&] { benchmark::DoNotOptimize(check(id, 7, 13)); });
}

void BM_StaffSeason(benchmark::State& s) {
    SeasonOf(s, Staff(), &Events::StaffQuality);
}
void BM_BunkSeason(benchmark::State& s) {
    SeasonOf(s, bench->S().bunk, &Events::BunkQuality);
}
void BM_CamperSeason(benchmark::State& s) {
    SeasonOf(s, bench->S().camper, &Events::CamperQuality);
}
// The camper check of the whole season as one job: every camper's findings from a few set reads.
void BM_CamperSeasonSets(benchmark::State& s) {
    const qint64 last = bench->S().days - 1;
    const QList<qint64> ids(bench->S().camper.cbegin(), bench->S().camper.cend());
    static int key = 0;
    Run(s, &key, [&] { benchmark::DoNotOptimize(Events::CamperQualities(ids, 0, last)); });
}
// The bunk check of every bunk over the season as one set job.
void BM_BunkSeasonSets(benchmark::State& s) {
    const qint64 last = bench->S().days - 1;
    const QList<qint64> ids(bench->S().bunk.cbegin(), bench->S().bunk.cend());
    static int key = 0;
    Run(s, &key, [&] { benchmark::DoNotOptimize(Events::BunkQualities(ids, 0, last)); });
}
// The staff check of every staff member over the season as one set job.
void BM_StaffSeasonSets(benchmark::State& s) {
    const qint64 last = bench->S().days - 1;
    const QVector<qint64> staff = Staff();
    const QList<qint64> ids(staff.cbegin(), staff.cend());
    static int key = 0;
    Run(s, &key, [&] { benchmark::DoNotOptimize(Events::StaffQualities(ids, 0, last)); });
}
void BM_StaffWeek(benchmark::State& s) {
    WeekOf(s, bench->S().counselor[0], &Events::StaffQuality);
}
void BM_BunkWeek(benchmark::State& s) {
    WeekOf(s, bench->S().bunk[0], &Events::BunkQuality);
}
void BM_CamperWeek(benchmark::State& s) {
    WeekOf(s, bench->S().camper[0], &Events::CamperQuality);
}

}  // namespace

#define VELLINOR_SEASON_BENCH(fn) \
    BENCHMARK(fn)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)
#define VELLINOR_WEEK_BENCH(fn) BENCHMARK(fn)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)
VELLINOR_SEASON_BENCH(BM_StaffSeason);
VELLINOR_SEASON_BENCH(BM_BunkSeason);
VELLINOR_SEASON_BENCH(BM_CamperSeason);
VELLINOR_SEASON_BENCH(BM_CamperSeasonSets);
VELLINOR_SEASON_BENCH(BM_BunkSeasonSets);
VELLINOR_SEASON_BENCH(BM_StaffSeasonSets);
VELLINOR_WEEK_BENCH(BM_StaffWeek);
VELLINOR_WEEK_BENCH(BM_BunkWeek);
VELLINOR_WEEK_BENCH(BM_CamperWeek);

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, "bench_quality", [](BenchSeason& season) {
        bench = &season;
        // Each event of the season holds one bunk; without a limit every event would be a finding.
        MustStore(Data::DBExecute(QStringLiteral("UPDATE act SET MaxBunks=1, ") + Data::NewVersion(),
                                  Data::NewVersionValues()));
        season.Analyze(
            QStringLiteral("event, btkt, stkt, ctkt, actloc, loc, area, etype, act, bunk, unit, staff, "
                           "camper, period, travel, db"));
        return true;
    });
}
