// The activity schedules of every activity-location of the big season over eight weeks, to a PDF file.
// Run by hand against the local test server; see bench/README.md.
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "output/vlp.h"
#include "output/vlp_gui.h"
#include "reports/Reporting.h"
#include "support/MasterPerRecord.h"
#include "support/ScriptedUi.h"
#include "BenchSeason.h"

#include <benchmark/benchmark.h>

#include <QStringList>
#include <QTemporaryDir>

namespace {

BenchSeason* bench = nullptr;
QTemporaryDir* files = nullptr;
ScriptedUi* ui = nullptr;

void PrintAll(const ReportRoutine& routine) {
    QStringList ids;
    for (const qint64 id : bench->S().actLoc) ids << QString::number(id);
    Params params = MakeParams(routine);
    params->SetValue(QStringLiteral("List"), ids.join(QLatin1Char(',')));
    params->SetValue(QStringLiteral("DayBegin"), 0);
    params->SetValue(QStringLiteral("DayEnd"), bench->S().days - 1);
    params->SetValue(QStringLiteral("ShowStaff"), true);
    ui->NextFile(files->filePath(QStringLiteral("activities.pdf")));
    vlp::RunReport(QStringLiteral("Activity Schedules"), vlp::Orientation::Landscape, true, params);
}

void Schedules(benchmark::State& state, bool perEvent) {
    const ReportRoutine routine =
        perEvent ? ReportRoutine(MasterPerRecord::ActivitySchedules) : ReportRoutine(Reporting::ActivitySchedules);
    const auto run = [&routine] { PrintAll(routine); };
    static int counted[2] = {-1, -1};
    int& statements = counted[perEvent ? 1 : 0];
    // Counted once, apart from the timed runs (the echo costs time).
    if (statements < 0) statements = CountStatements(run);
    for (auto _ : state) run();
    state.counters["statements"] = statements;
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
    QTemporaryDir pdfs;
    files = &pdfs;
    ScriptedUi scripted;
    return RunBenchmarks(argc, argv, "bench_master", [&scripted](BenchSeason& season) {
        bench = &season;
        ui = &scripted;
        vlp::InstallPrinting();
        Data::Session.PrivPrint = true;
        Data::Session.PrintTo = vlp::Destination::PDFFile;
        return true;
    });
}
