// What every benchmark on the big season needs: the season built once outside a test run, the statements of one
// run counted, and a main that sets up the application around the benchmarks.
#pragma once

#include "app/Data_Doors.h"
#include "app/Data_Session.h"
#include "log/Debug.h"
#include "support/Season.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

// The season builder lives in a test fixture; this drives the fixture outside a test run.
class BenchSeason : public SeasonTest {
public:
    // Builds the big season. A season in use has settled index statistics, so the tables named are analysed
    // unless VELLINOR_BENCH_FRESH asks to time the season as it is right after it was filled.
    bool Start(const QString& tablesToAnalyse) {
        SetUp();
        if (HasFatalFailure()) return false;
        BuildSeason(SeasonSize::Big());
        Data::RowSet analysed;
        if (qEnvironmentVariableIsEmpty("VELLINOR_BENCH_FRESH"))
            Data::DBSelect(analysed, QStringLiteral("ANALYZE TABLE ") + tablesToAnalyse);
        return !HasFailure();
    }
    void Stop() { TearDown(); }
    const Season& S() const { return season; }

private:
    void TestBody() override {}
};

// Statements one run sends through the doors, counted as they are printed (the debug window keeps only its
// newest lines), apart from the timed runs, as the echo costs time.
inline int Statements(const std::function<void()>& run) {
    int n = 0;
    Debug::SetListener([&n](const QString& line) {
        if (line.contains(QStringLiteral("Sql: "))) ++n;
    });
    Data::ShowDebugSQL = true;
    run();
    Data::ShowDebugSQL = false;
    Debug::SetListener(nullptr);
    return n;
}

// Runs the benchmarks on the season that start built (and prepared); a nonzero result when it could not.
inline int RunBenchmarks(int argc, char** argv, const char* name, BenchSeason& season,
                         const std::function<bool()>& start) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    benchmark::Initialize(&argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    if (!start()) {
        fprintf(stderr, "%s: the big season could not be built (is the test server's environment set?)\n", name);
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    season.Stop();
    return 0;
}
