// Camper scheduling phases 1 and 3 on the big season: one day's signup events (20, or 40 on the season x2), every
// camper asking for one of them first and two others after, placed from set reads as one step and, for comparison,
// camper by camper (the reference beside the tests); and phase 4 filling the hole every camper has in a bunk signup
// period at the time of those events; and page 5's list of the season's signup events to close, and hiding 112 of
// them (one by one for comparison). Run by hand against the local test server; see bench/README.md.
#include "data/Data_Batch.h"
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/RecordCodes.h"
#include "data/Data_Session.h"
#include "campers/frmCamperSched.h"
#include "platform/ListBox.h"
#include "support/PlacementPerRecord.h"
#include "support/ScriptedUi.h"
#include "BenchSeason.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>

#include <functional>

namespace {

QVector<qint64> events;  // day 0's signup events
int seasonDays = 0;

// Every camper asks for one of day 0's signup events first and two others after.
bool Prepare(BenchSeason& season) {
    const Season& s = season.S();
    const bool ok = MakeDayZeroRequests(s, events);
    season.Analyze(QStringLiteral("event, btkt, ctkt, request, act, bunk, staff, skill, etype"));
    Data::Days.DayBegin = Data::Days.DayEnd = 0;
    seasonDays = s.days;
    Data::Session.PrivUpdate = true;
    return ok && !season.HasFailure();
}

qint64 Tickets() {
    Data::RowSet rs;
    MustStore(Data::DBSelect(rs,
                             "SELECT COUNT(*) AS N FROM ctkt INNER JOIN event ON event.EventID=ctkt.EventID WHERE "
                             "event.DayOfCamp=0 AND event.ETypeID=(SELECT ETypeID FROM etype WHERE `Name`='Signup')"));
    return rs.IntegerValue("N");
}

// Day 0's signup tickets go, so that each run places the same campers.
void Clear() {
    MustStore(
        Data::DBExecute("DELETE ctkt FROM ctkt INNER JOIN event ON event.EventID=ctkt.EventID WHERE event.DayOfCamp=0 "
                        "AND event.ETypeID=(SELECT ETypeID FROM etype WHERE `Name`='Signup')"));
}

void Phase(benchmark::State& state, bool third, bool oneByOne) {
    ScriptedUi ui;
    ui.AnswerAll("", 1);
    frmCamperSched* w = frmCamperSched::ShowWizard();
    w->cbxEType->setEditText("Signup");
    // Phase 3 runs after phase 1 of the same form.
    const auto first = [&] { oneByOne ? PlacementPerRecord::Phase1(w) : w->cmdPhase1_Action(); };
    const auto run = [&] {
        if (!third)
            first();
        else if (oneByOne)
            PlacementPerRecord::Phase3(w);
        else
            w->cmdPhase3_Action();
    };
    // Counted once per benchmark, apart from the timed runs (the echo costs time).
    static QHash<int, int> counted;
    const int key = (third ? 2 : 0) + (oneByOne ? 1 : 0);
    if (!counted.contains(key)) {
        Clear();
        if (third) first();
        counted.insert(key, CountStatements(run));
    }
    const int statements = counted.value(key);
    qint64 placed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Clear();
        if (third) first();
        const qint64 before = Tickets();
        state.ResumeTiming();
        run();
        state.PauseTiming();
        placed = Tickets() - before;
        state.ResumeTiming();
    }
    state.counters["statements"] = statements;
    state.counters["placed"] = double(placed);
}

// Phase 4: a "Block" type whose sub-type is "Signup", one block event per bunk at the time of day 0's signup
// events, so that every camper whose signup ticket went has a hole there. Made for these benchmarks only (the
// block events would keep phases 1 and 3 from placing).
bool MakeHoles() {
    static bool made = false;
    if (made) return true;
    made = true;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, "SELECT ActID, ActLocID, DayOfCamp, Week, Day, PeriodID FROM event WHERE EventID=?",
                        {events[0]}))
        return false;
    QVariantList at{rs.IntegerValue("ActID"), rs.IntegerValue("ActLocID"), rs.IntegerValue("DayOfCamp"),
                    rs.IntegerValue("Week"),  rs.IntegerValue("Day"),      rs.IntegerValue("PeriodID")};
    rs.Close();
    QVector<qint64> etype;
    if (!Data::AllocItems(RecordCode::EventType,
                          {QStringLiteral("Name"), QStringLiteral("Description"), QStringLiteral("CamperSignup")},
                          {{QStringLiteral("Block"), QStringLiteral("Block"), 0}}, etype))
        return false;
    MustStore(Data::DBExecute(QStringLiteral("UPDATE etype SET ParentETypeID=?, ") + Data::NewVersion() +
                                  QStringLiteral(" WHERE `Name`='Signup'"),
                              QVariantList{etype[0]} << Data::NewVersionValues()));
    QList<qint64> bunks;
    if (!Data::DBSelect(rs, "SELECT BunkID FROM bunk ORDER BY BunkID")) return false;
    for (; !rs.AtEnd(); rs.MoveNext()) bunks << rs.IntegerValue("BunkID");
    rs.Close();
    QList<QVariantList> rows;
    for (qsizetype b = 0; b < bunks.size(); ++b) rows.append(QVariantList(at) << etype[0]);
    QVector<qint64> ids;
    const QStringList columns{QStringLiteral("ActID"),  QStringLiteral("ActLocID"), QStringLiteral("DayOfCamp"),
                              QStringLiteral("Week"),   QStringLiteral("Day"),      QStringLiteral("PeriodID"),
                              QStringLiteral("ETypeID")};
    if (!Data::AllocItems(RecordCode::Event, columns, rows, ids)) return false;
    rows.clear();
    for (qsizetype b = 0; b < bunks.size(); ++b) rows.append({ids[b], bunks[b]});
    QVector<qint64> btkts;
    return Data::AllocItems(RecordCode::BunkTicket, {QStringLiteral("EventID"), QStringLiteral("BunkID")}, rows, btkts);
}

void Phase4(benchmark::State& state, bool oneByOne) {
    if (!MakeHoles()) {
        state.SkipWithError("the block events could not be made");
        return;
    }
    ScriptedUi ui;
    ui.AnswerAll("", 1);
    // Opened again, so that its type list has the block type.
    frmCamperSched::ShowWizard()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmCamperSched* w = frmCamperSched::ShowWizard();
    w->cbxEType->setEditText("Block");
    const auto run = [&] { oneByOne ? PlacementPerRecord::Phase4(w) : w->cmdPhase4_Action(); };
    static QHash<int, int> counted;
    if (!counted.contains(oneByOne)) {
        Clear();
        counted.insert(oneByOne, CountStatements(run));
    }
    qint64 placed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Clear();
        const qint64 before = Tickets();
        state.ResumeTiming();
        run();
        state.PauseTiming();
        placed = Tickets() - before;
        state.ResumeTiming();
    }
    state.counters["statements"] = counted.value(oneByOne);
    state.counters["placed"] = double(placed);
}

void BM_Phase4Sets(benchmark::State& s) {
    Phase4(s, false);
}
void BM_Phase4OneByOne(benchmark::State& s) {
    Phase4(s, true);
}

// Page 5 over every signup event of the season (the range widened for these runs only).
void BM_CloseList(benchmark::State& state) {
    Data::Days.DayEnd = seasonDays - 1;
    frmCamperSched* w = frmCamperSched::ShowWizard();
    w->cbxEType->setEditText("Signup");
    TimeWithStatements(state, QStringLiteral("close"), [&] { w->cmdUpdateCloseList_Action(); });
    state.counters["events"] = w->lstClose->RowCount();
    Data::Days.DayEnd = 0;
}

void Hide(benchmark::State& state, bool oneByOne) {
    Data::Days.DayEnd = seasonDays - 1;
    frmCamperSched* w = frmCamperSched::ShowWizard();
    w->cbxEType->setEditText("Signup");
    // The list's first 112 events (after they are shown again), the list rebuilt after hiding as the window does.
    const auto prepare = [&] {
        MustStore(
            Data::DBExecute(QStringLiteral("UPDATE event SET HiddenEvent=0, ") + Data::NewVersion() +
                                QStringLiteral(" WHERE ETypeID=(SELECT ETypeID FROM etype WHERE `Name`='Signup')"),
                            Data::NewVersionValues()));
        w->cmdUpdateCloseList_Action();
        for (int r = 0; r < 112 && r < w->lstClose->RowCount(); ++r) w->lstClose->topLevelItem(r)->setSelected(true);
    };
    const auto hide = [&] { oneByOne ? PlacementPerRecord::HideSelected(w) : w->cmdHideEvent_Action(); };
    static QHash<int, int> counted;
    if (!counted.contains(oneByOne)) {
        prepare();
        counted.insert(oneByOne, CountStatements(hide));
    }
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        hide();
    }
    state.counters["statements"] = counted.value(oneByOne);
    state.counters["listed"] = w->lstClose->RowCount();
    MustStore(Data::DBExecute(QStringLiteral("UPDATE event SET HiddenEvent=0, ") + Data::NewVersion() +
                                  QStringLiteral(" WHERE ETypeID=(SELECT ETypeID FROM etype WHERE `Name`='Signup')"),
                              Data::NewVersionValues()));
    Data::Days.DayEnd = 0;
}

void BM_HideSets(benchmark::State& s) {
    Hide(s, false);
}
void BM_HideOneByOne(benchmark::State& s) {
    Hide(s, true);
}

void BM_Phase1Sets(benchmark::State& s) {
    Phase(s, false, false);
}
void BM_Phase1OneByOne(benchmark::State& s) {
    Phase(s, false, true);
}
void BM_Phase3Sets(benchmark::State& s) {
    Phase(s, true, false);
}
void BM_Phase3OneByOne(benchmark::State& s) {
    Phase(s, true, true);
}

}  // namespace

BENCHMARK(BM_Phase1Sets)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_Phase1OneByOne)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);
BENCHMARK(BM_Phase3Sets)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_Phase3OneByOne)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);
BENCHMARK(BM_CloseList)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_HideSets)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_HideOneByOne)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_Phase4Sets)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_Phase4OneByOne)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, "bench_placement", Prepare);
}
