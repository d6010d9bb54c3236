// The main window's grid on the big season: switching the grid to a bunk, a staff member, a camper and an
// activity-location, with one week and with the whole season as the active days, and the quality check alone for
// comparison (a paint of a bunk or person grid judges the record over the whole active range).
// Each grid case reports the cells it drew in the columns on screen ("cells", "columns"), so a case that times an
// empty grid shows as one.
// Run by hand against the local test server; see bench/README.md.
#include "data/Data_Batch.h"
#include "data/Data_Calendar.h"
#include "data/Data_Display.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "controls/TabButton.h"
#include "controls/TabStrip.h"
#include "events/Events.h"
#include "events/Events_gui.h"
#include "eventeditor/frmEvent.h"
#include "mainwindow/GridCells.h"
#include "mainwindow/frmMain.h"
#include "people/People_Missing.h"
#include "support/ScriptedUi.h"
#include "BenchSeason.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

BenchSeason* bench = nullptr;
frmMain* window = nullptr;
// The activity-location whose grid is timed: the one with the most events in the first two weeks, which both the
// week's and the season's first columns show (most places of the season have an event only now and then).
qint64 busyActLoc = 0;

void Days(bool week) {
    Data::Days.DayBegin = week ? 7 : 0;
    Data::Days.DayEnd = week ? 13 : bench->S().days - 1;
}

// Switching to the record's tab: the window copies its settings and paints the grid. A camper's tab shows the
// person as a camper, a counselor's as staff.
void Switch(benchmark::State& state, qint64 type, qint64 id, bool week, const char* name) {
    Days(week);
    TabButton* tab = window->FindTab(type, id);
    window->tabMain->SetCurrentButton(tab);
    TimeWithStatements(state, QString::fromLatin1(name) + (week ? QStringLiteral(" week") : QStringLiteral(" season")),
                       [&] { window->SwitchTab(tab); });
    // What the grid shows: its filled cells in the columns on screen, and how many columns those are.
    const frmMain::Probe probe = window->TestProbe();
    qint64 cells = 0;
    for (qint64 day = probe.GridCol1Day; day <= probe.GridLastColDay; ++day)
        for (qint64 row = 0; row < probe.GridRowToPerID.size(); ++row)
            if (GridCells::At(probe.CEvents, day, row) != 0) ++cells;
    state.counters["cells"] = double(cells);
    state.counters["columns"] = double(probe.GridLastColDay - probe.GridCol1Day + 1);
}

void Quality(benchmark::State& state, qint64 id, qint64 (*check)(qint64, qint64, qint64), bool week, const char* name) {
    Days(week);
    TimeWithStatements(state, QString::fromLatin1(name) + (week ? QStringLiteral(" week") : QStringLiteral(" season")),
                       [&] { benchmark::DoNotOptimize(check(id, Data::Days.DayBegin, Data::Days.DayEnd)); });
}

void BM_BunkGrid(benchmark::State& s, bool week) {
    Switch(s, RecordCode::Bunk, bench->S().bunk[0], week, "bunk");
}
void BM_StaffGrid(benchmark::State& s, bool week) {
    Switch(s, RecordCode::Person, bench->S().counselor[0], week, "staff");
}
void BM_CamperGrid(benchmark::State& s, bool week) {
    Switch(s, RecordCode::Person, bench->S().camper[0], week, "camper");
}
void BM_ActLocGrid(benchmark::State& s, bool week) {
    Switch(s, RecordCode::ActivityLocationView, busyActLoc, week, "actloc");
}
void BM_BunkQualityAlone(benchmark::State& s, bool week) {
    Quality(s, bench->S().bunk[0], &Events::BunkQuality, week, "bunk quality");
}
void BM_StaffQualityAlone(benchmark::State& s, bool week) {
    Quality(s, bench->S().counselor[0], &Events::StaffQuality, week, "staff quality");
}
void BM_CamperQualityAlone(benchmark::State& s, bool week) {
    Quality(s, bench->S().camper[0], &Events::CamperQuality, week, "camper quality");
}

// Opening the event editor on a bunk's event as a click in the grid opens it: the window built and the event with
// its bunks, staff and campers read. Closing the window is not timed.
void BM_EventEditorOpen(benchmark::State& state) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT MIN(EventID) AS EventID FROM btkt WHERE BunkID=?"),
                        {bench->S().bunk[0]}) ||
        rs.AtEnd()) {
        state.SkipWithError("no event of the bunk");
        return;
    }
    const qint64 eventID = rs.IntegerValue(QStringLiteral("EventID"));
    rs.Close();
    for (auto _ : state) {
        Events::EditEvent(eventID);
        state.PauseTiming();
        int opened = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* editor = dynamic_cast<frmEvent*>(w)) {
                opened += editor->isVisible() ? 1 : 0;
                editor->close();
                delete editor;
            }
        if (opened != 1) state.SkipWithError("the editor did not open");
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_EventEditorOpen)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

#define VELLINOR_GRID_BENCH(fn)                                                                                   \
    BENCHMARK_CAPTURE(fn, week, true)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true); \
    BENCHMARK_CAPTURE(fn, season, false)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true)
VELLINOR_GRID_BENCH(BM_BunkGrid);
VELLINOR_GRID_BENCH(BM_StaffGrid);
VELLINOR_GRID_BENCH(BM_CamperGrid);
VELLINOR_GRID_BENCH(BM_ActLocGrid);
VELLINOR_GRID_BENCH(BM_BunkQualityAlone);
VELLINOR_GRID_BENCH(BM_StaffQualityAlone);
VELLINOR_GRID_BENCH(BM_CamperQualityAlone);

int main(int argc, char** argv) {
    // The window as a login opens it, at a common size; no saved tabs, no update check.
    std::unique_ptr<ScriptedUi> ui;
    return RunBenchmarks(
        argc, argv, "bench_grid",
        [&ui](BenchSeason& season) {
            bench = &season;
            MustStore(Data::DBExecute(QStringLiteral("UPDATE act SET MaxBunks=1, ") + Data::NewVersion(),
                                      Data::NewVersionValues()));
            season.Analyze(
                QStringLiteral("event, btkt, stkt, ctkt, actloc, loc, area, etype, act, bunk, unit, staff, "
                               "camper, period, travel, db, egroup, evq"));
            QStringList places;
            for (const qint64 id : season.S().actLoc) places << QString::number(id);
            Data::RowSet rs;
            if (!Data::DBSelect(rs, QStringLiteral("SELECT ActLocID, COUNT(*) AS N FROM event WHERE DayOfCamp<=13 AND "
                                                   "HiddenEvent=0 AND ActLocID IN (%1) GROUP BY ActLocID ORDER BY N "
                                                   "DESC, ActLocID LIMIT 1")
                                        .arg(places.join(QLatin1Char(',')))) ||
                rs.AtEnd())
                return false;
            busyActLoc = rs.IntegerValue(QStringLiteral("ActLocID"));
            rs.Close();
            ui = std::make_unique<ScriptedUi>();
            frmEvent::InstallOpener();
            Data::Display.RestoreTabs = false;
            Data::Session.UpdatesChecked = QDateTime::currentDateTime();
            window = frmMain::Instance();
            window->show();
            window->resize(1000, 600);
            window->Event_Resized();
            return true;
        },
        [] { window->close(); });
}
