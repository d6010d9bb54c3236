// The person picker on the big season: type-ahead over every listed person (about 1,300), keystroke by keystroke,
// and the list's rebuild. Run by hand against the local test server; see README, Benchmarks.
#include "app/Data_Doors.h"
#include "app/Data_Session.h"
#include "log/Debug.h"
#include "people/frmStaffSelect.h"
#include "platform/ListBox.h"
#include "support/ScriptedUi.h"
#include "support/Season.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>

#include <functional>

namespace {

class BenchSeason : public SeasonTest {
public:
    bool Start() {
        SetUp();
        if (HasFatalFailure()) return false;
        BuildSeason(SeasonSize::Big());
        return !HasFailure();
    }
    void Stop() { TearDown(); }

private:
    void TestBody() override {}
};

frmStaffSelect* picker = nullptr;

int Statements(const std::function<void()>& run) {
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

// The field emptied as a new pick empties it, so the next letters match afresh.
void ClearField() {
    picker->Freeze = true;
    picker->txtInput->clear();
    picker->NameLength = 0;
    picker->Freeze = false;
}

// A user typing a camper's name letter by letter; the first letters match hundreds of rows.
const QStringList kKeystrokes = {"B", "Bu", "Bun", "Bunk", "Bunk3", "Bunk30", "Bunk30,", "Bunk30, C"};

void TypeName() {
    for (const QString& text : kKeystrokes) picker->txtInput->setText(text);
}

void BM_TypeAhead(benchmark::State& state) {
    ClearField();
    const int statements = Statements(TypeName);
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
    const int statements = Statements([] { picker->UpdateList(); });
    for (auto _ : state) picker->UpdateList();
    state.counters["listed"] = picker->lstStaff->RowCount();
    state.counters["statements"] = statements;
}

}  // namespace

BENCHMARK(BM_TypeAhead)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_Rebuild)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    benchmark::Initialize(&argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    BenchSeason season;
    if (!season.Start()) {
        fprintf(stderr, "bench_picker: the big season could not be built (is the test server's environment set?)\n");
        return 1;
    }
    {
        // The picker as People::SelectStaff prepares it for anyone, every kind ticked, shown.
        ScriptedUi ui;
        picker = frmStaffSelect::Instance();
        picker->Multiple = true;
        picker->show();
        picker->cmdAll_Action();
        benchmark::RunSpecifiedBenchmarks();
        delete picker;
    }
    benchmark::Shutdown();
    season.Stop();
    return 0;
}
