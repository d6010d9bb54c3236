// What the benchmarks share: the big season on the test server, the statement counter and the main that runs them.
// Run by hand against the local test server; see README, Benchmarks.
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

class BenchSeason : public SeasonTest {
public:
    // Builds the big season; False (with gtest's message) when the server or the build failed.
    bool Start() {
        SetUp();
        if (HasFatalFailure()) return false;
        BuildSeason(SeasonSize::Big());
        return !HasFailure();
    }
    void Stop() { TearDown(); }
    const Season& Get() const { return season; }

private:
    void TestBody() override {}
};

// The statements run sends to the server, counted from the SQL echo (which costs time: count apart from timed runs).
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

// Offscreen, with a preferences folder of its own; prepare runs on the built season before the benchmarks.
inline int RunBenchmarks(int argc, char** argv, const char* name, const std::function<bool(BenchSeason&)>& prepare) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    benchmark::Initialize(&argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    BenchSeason season;
    if (!season.Start() || !prepare(season)) {
        fprintf(stderr, "%s: the big season could not be built (is the test server's environment set?)\n", name);
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    season.Stop();
    return 0;
}
