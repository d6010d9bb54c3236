// The person picker on the big season: type-ahead over every listed person (about 1,300), keystroke by keystroke,
// and the list's rebuild. Run by hand against the local test server; see bench/README.md.
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "people/frmStaffSelect.h"
#include "platform/ListBox.h"
#include "support/ScriptedUi.h"
#include "BenchSeason.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QLineEdit>

#include <memory>

namespace {

frmStaffSelect* picker = nullptr;

// The field emptied as a new pick empties it, so the next letters match afresh.
void ClearField() {
    picker->TestProbe().Freeze = true;
    picker->txtInput->clear();
    picker->TestProbe().NameLength = 0;
    picker->TestProbe().Freeze = false;
}

// A user typing a camper's name letter by letter; the first letters match hundreds of rows.
const QStringList kKeystrokes = {"B", "Bu", "Bun", "Bunk", "Bunk3", "Bunk30", "Bunk30,", "Bunk30, C"};

void TypeName() {
    for (const QString& text : kKeystrokes) picker->txtInput->setText(text);
}

void BM_TypeAhead(benchmark::State& state) {
    ClearField();
    const int statements = CountStatements(TypeName);
    qint64 nanoseconds = 0;
    qint64 keystrokes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ClearField();
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        TypeName();
        nanoseconds += t.nsecsElapsed();
        keystrokes += kKeystrokes.size();
    }
    state.counters["listed"] = picker->lstStaff->RowCount();
    state.counters["selected"] = double(picker->lstStaff->selectedItems().size());
    state.counters["statements_per_keystroke"] = double(statements) / double(kKeystrokes.size());
    state.counters["ms_per_keystroke"] = double(nanoseconds) / 1e6 / double(keystrokes);
}

void BM_Rebuild(benchmark::State& state) {
    ClearField();
    const int statements = CountStatements([] { picker->UpdateList(); });
    for (auto _ : state) picker->UpdateList();
    state.counters["listed"] = picker->lstStaff->RowCount();
    state.counters["statements"] = statements;
}

}  // namespace

BENCHMARK(BM_TypeAhead)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_Rebuild)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    // The picker as People::SelectStaff prepares it for anyone, every kind ticked, shown.
    std::unique_ptr<ScriptedUi> ui;
    return RunBenchmarks(
        argc, argv, "bench_picker",
        [&ui](BenchSeason&) {
            ui = std::make_unique<ScriptedUi>();
            picker = frmStaffSelect::Instance();
            picker->TestProbe().Multiple = true;
            picker->show();
            picker->cmdAll_Action();
            return true;
        },
        [] { delete picker; });
}
