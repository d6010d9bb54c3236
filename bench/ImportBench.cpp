// File > Import > "Camper Names..." of 1,000 campers on the big season: a file of new campers, and the same file
// again, which updates them. The day log is open, as in the program.
#include "BenchSeason.h"

#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/Data_Calendar.h"
#include "importexport/CamperNamesImport.h"
#include "importexport/ProgressSink.h"
#include "log/Log.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QFile>
#include <QHash>

namespace {

constexpr int kCampers = 1000;
constexpr qint64 kFirstExternalID = 900000;

class Sink : public ProgressSink {
public:
    void SetProgress(double) override {}
    void SetStatus(const QString&) override {}
};

// Set once by Prepare and read by every Import, so all runs take in the same file.
QString path;

bool Prepare(BenchSeason& bench) {
    const Season& s = bench.S();
    // Static, because the directory is deleted with its object: a local one would take the file
    // away before the first import.
    static QTemporaryDir dir;
    path = dir.filePath(QStringLiteral("campers.csv"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    QByteArray csv = "ID,Last,First,Gender,Birth,Start,End,Bunk\n";
    // For i = 29 the line has ID 900029, Last29, First29, F (odd i), birth date 3/2/2014 (1 + 29 %
    // 28 = 2) and, with 10 bunks, Bunk 10. The day stays within 1 to 28, and the season needs at
    // least one bunk for the remainder.
    for (int i = 0; i < kCampers; ++i)
        csv += QStringLiteral("%1,Last%2,First%2,%3,3/%4/2014,%5,%6,Bunk %7\n")
                   .arg(kFirstExternalID + i)
                   .arg(i)
                   .arg(i % 2 ? QStringLiteral("F") : QStringLiteral("M"))
                   .arg(1 + i % 28)
                   .arg(s.openDate.toString(QStringLiteral("M/d/yyyy")),
                        s.openDate.addDays(s.days - 1).toString(QStringLiteral("M/d/yyyy")))
                   .arg(1 + i % s.bunk.size())
                   .toUtf8();
    f.write(csv);
    Data::Days.DayBegin = 0;
    Data::Days.DayEnd = s.days - 1;
    Data::Session.CurUser = s.admin;
    Data::Session.PrivAdmin = true;
    Data::Session.PrivUpdate = true;
    Data::Days.BunkWord = QStringLiteral("Bunk");
    return Log::OpenLog();
}

void ClearImported() {
    MustStore(Data::DBExecute(QStringLiteral("DELETE FROM staff WHERE ExternalID>=?"), {kFirstExternalID}));
}

// The box answers and the file are queued before the import starts, since Run asks for them while
// it works.
bool Import() {
    ScriptedUi ui;
    ui.ExpectBox(1, QStringLiteral("Ready to import?"));
    ui.NextFile(path);
    ui.ExpectBox(1, QStringLiteral("Imported "));
    Sink sink;
    return CamperNamesImport::Run(sink);
}

// again: the campers are there from an earlier run and are updated.
void Run(benchmark::State& state, bool again) {
    // Static, so the count outlives one call: each repetition calls this function anew, and only
    // the first one for each value of again counts.
    static QHash<bool, int> counted;
    bool ran = true;
    if (!counted.contains(again)) {
        ClearImported();
        // &= does not short-circuit, so the import still runs after an earlier one has failed, and
        // one failure keeps ran false to the end.
        if (again) ran &= Import();
        counted.insert(again, CountStatements([&ran] { ran &= Import(); }));
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Without this, a second repetition of the new-camper case would meet the campers of the
        // first.
        ClearImported();
        if (again) ran &= Import();
        state.ResumeTiming();
        ran &= Import();
    }
    Data::RowSet stored;
    MustStore(
        Data::DBSelect(stored, QStringLiteral("SELECT COUNT(*) FROM staff WHERE ExternalID>=?"), {kFirstExternalID}));
    state.counters["statements"] = counted.value(again);
    state.counters["lines"] = kCampers;
    // Read after the last timed import; 1,000 in both cases shows that importing again added no
    // second set.
    state.counters["campers"] = double(stored.IntegerValue(0));
    if (!ran) state.SkipWithError("an import did not run to its closing box");
}

void BM_ImportNewCampers(benchmark::State& s) {
    Run(s, false);
}
void BM_ImportCampersAgain(benchmark::State& s) {
    Run(s, true);
}

}  // namespace

BENCHMARK(BM_ImportNewCampers)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_ImportCampersAgain)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, "bench_import", Prepare);
}
