// What every benchmark program shares: the big season built once against the test server of the environment,
// the statement counter, and the program's start and end. Benchmarks are run by hand; see bench/README.md.
#pragma once

#include "support/Season.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <source_location>

class BenchSeason : public SeasonTest {
public:
    const Season& S() const { return season; }
    using DbTest::Count;
    using DbTest::Exec;
    // Fresh statistics for the tables a benchmark reads, as a season in use has them; VELLINOR_BENCH_FRESH
    // keeps a newly built season's.
    void Analyze(const QString& tables);

private:
    friend int RunBenchmarks(int, char**, const char*, const std::function<bool(BenchSeason&)>&,
                             const std::function<void()>&, const SeasonSize&);
    bool Start(const SeasonSize& size);
    void Stop() { TearDown(); }
    void TestBody() override {}
};

// A benchmark's own set-up or reset through the doors: one that did not store ends the program with its place, as
// every figure after it would time other work than it names.
void MustStore(bool stored, std::source_location where = std::source_location::current());

// Statements one run sends through the doors, counted apart from the timed runs (the echo costs time).
int CountStatements(const std::function<void()>& run);
// The statements the server has run on this connection so far (its Queries count, less the reads of it), those
// inside stored functions and views' functions included: what a run costs the server beside what it sends.
qint64 ServerStatements();
// A count of the server's status for this connection (e.g. "Created_tmp_disk_tables"); -1 when it cannot be read.
qint64 SessionStatus(const QString& name);
// What one run sends through the doors and what the server runs for it (see ServerStatements).
struct StatementCounts {
    int sent = 0;
    qint64 run = 0;
};
StatementCounts CountSentAndRun(const std::function<void()>& run);
// Puts both counts on the benchmark as "statements" and "server_statements".
void ReportStatements(benchmark::State& state, const StatementCounts& counts);
// Times run and reports as "statements" what one run sends and as "server_statements" what the server ran for it,
// counted once per key (repetitions share the count).
void TimeWithStatements(benchmark::State& state, const QString& key, const std::function<void()>& run);

// The season to build: size as given, or with VELLINOR_BENCH_SIZE=2 twice as big (twice the units, bunks and
// their campers, staff, activities, activity-locations and signup events, over the same weeks).
SeasonSize Scaled(SeasonSize size);

// The camper requests of the placement benchmarks: every camper asks for one of day 0's signup events first and two
// others after, over all of that day's signup events (20 on the big season, 40 on the season x2), so that every
// event has the same number of first choices (50) at either size; three in five events have room for all of them
// (60 places), the others are too small (40). events receives day 0's signup events. False when a write failed.
bool MakeDayZeroRequests(const Season& s, QVector<qint64>& events);

// A benchmark program's whole main: offscreen windows, an options folder of its own, the season built (Scaled)
// and prepare() run on it, the registered benchmarks, finish(), then the season's database dropped. Returns 1 when
// the season or its preparation fails.
int RunBenchmarks(int argc, char** argv, const char* program, const std::function<bool(BenchSeason&)>& prepare = {},
                  const std::function<void()>& finish = {}, const SeasonSize& size = SeasonSize::Big());
