// The activity schedules of every activity-location of the big season over eight weeks, to a PDF file.
// Run by hand against the local test server; see README, Benchmarks.
#include "app/Data_Calendar.h"
#include "app/Data_Doors.h"
#include "app/Data_Session.h"
#include "log/Debug.h"
#include "output/vlp.h"
#include "output/vlp_gui.h"
#include "reports/Reporting.h"
#include "reports/Reporting_MasterSets.h"
#include "support/ScriptedUi.h"
#include "support/Season.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStringList>
#include <QTemporaryDir>

namespace {

// The season builder lives in a test fixture; this drives the fixture outside a test run.
class BenchSeason : public SeasonTest {
public:
    bool Start() {
        SetUp();
        if (HasFatalFailure()) return false;
        BuildSeason(SeasonSize::Big());
        return !HasFailure();
    }
    void Stop() { TearDown(); }
    const Season& S() const { return season; }

private:
    void TestBody() override {}
};

BenchSeason* bench = nullptr;
QTemporaryDir* files = nullptr;
ScriptedUi* ui = nullptr;

void PrintAll() {
    QStringList ids;
    for (const qint64 id : bench->S().actLoc) ids << QString::number(id);
    Params params = MakeParams(Reporting::ActivitySchedules);
    params->SetValue(QStringLiteral("List"), ids.join(QLatin1Char(',')));
    params->SetValue(QStringLiteral("DayBegin"), 0);
    params->SetValue(QStringLiteral("DayEnd"), bench->S().days - 1);
    params->SetValue(QStringLiteral("ShowStaff"), true);
    ui->NextFile(files->filePath(QStringLiteral("activities.pdf")));
    vlp::RunReport(QStringLiteral("Activity Schedules"), vlp::Orientation::Landscape, true, params);
}

void Schedules(benchmark::State& state, bool perEvent) {
    Reporting::MasterReadsPerEvent = perEvent;
    static int counted[2] = {-1, -1};
    int& statements = counted[perEvent ? 1 : 0];
    if (statements < 0) {
        // Counted once, apart from the timed runs (the echo costs time).
        int n = 0;
        Debug::SetListener([&n](const QString& line) {
            if (line.contains(QStringLiteral("Sql: "))) ++n;
        });
        Data::ShowDebugSQL = true;
        PrintAll();
        Data::ShowDebugSQL = false;
        Debug::SetListener(nullptr);
        statements = n;
    }
    for (auto _ : state) PrintAll();
    state.counters["statements"] = statements;
    Reporting::MasterReadsPerEvent = false;
}

// The headings and every event's staff read once for all grids.
void BM_ActivitySchedulesToPdf(benchmark::State& state) {
    Schedules(state, false);
}
// As before: grid by grid, and each event's staff on its own.
void BM_ActivitySchedulesPerEvent(benchmark::State& state) {
    Schedules(state, true);
}

}  // namespace

BENCHMARK(BM_ActivitySchedulesToPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_ActivitySchedulesPerEvent)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    benchmark::Initialize(&argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QTemporaryDir pdfs;
    files = &pdfs;
    BenchSeason season;
    bench = &season;
    if (!season.Start()) {
        fprintf(stderr, "bench_master: the big season could not be built (is the test server's environment set?)\n");
        return 1;
    }
    {
        ScriptedUi scripted;
        ui = &scripted;
        vlp::InstallPrinting();
        Data::PrivPrint = true;
        Data::PrintTo = vlp::Destination::PDFFile;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        ui = nullptr;
    }
    season.Stop();
    return 0;
}
