// Saving an event whose 1,020 camper rows were all changed (every camper's No-Show turned over) on the big season:
// the rows written as one step and, for comparison, one at a time; and replicating day 0's first signup event with
// its campers to every week, each week's camper tickets as one step or one by one. The day log is open, as in the
// program.
#include "BenchSeason.h"

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/Data_Batch.h"
#include "data/RecordCodes.h"
#include "events/EventStore.h"
#include "events/Events_gui.h"
#include "events/frmEvent.h"
#include "log/Log.h"
#include "platform/Clock.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QCheckBox>
#include <QHash>

namespace {

qint64 eventID = 0;
qint64 signupID = 0;

// Every camper on day 0's meal, which has no camper rows of its own.
bool Prepare(BenchSeason& bench) {
    const Season& s = bench.S();
    eventID = s.mealEvent[0];
    signupID = s.signupEvent[0];
    QList<QVariantList> rows;
    for (qint64 camper : s.camper) rows.append({eventID, camper, 1});
    QVector<qint64> ids;
    if (!Data::AllocItems(RecordCode::CamperTicket,
                          {QStringLiteral("EventID"), QStringLiteral("CamperStaffID"), QStringLiteral("Choice")}, rows,
                          ids))
        return false;
    Data::Session.PrivUpdate = true;
    Data::Session.CurUser = s.admin;
    frmEvent::InstallOpener();
    return Log::OpenLog();
}

frmEvent* OpenEditor(qint64 id = eventID) {
    Events::EditEvent(id);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* editor = dynamic_cast<frmEvent*>(w);
            editor && editor->isVisible() && editor->TestProbe().EventID == id)
            return editor;
    return nullptr;
}

// What the camper page leaves after the user turned every row over.
void ChangeAll(frmEvent* w) {
    for (qint64 i = 0; i <= w->TestProbe().LastCtkt; ++i) {
        Events::CtktRecord& c = w->TestProbe().Ctkt[i];
        c.NoShow = !c.NoShow;
        c.Changed = true;
        c.UpdateBy = Data::Session.CurUser;
        w->TestProbe().CtktUpdated[i] = Clock::Now();
    }
    w->findChild<QCheckBox*>(QStringLiteral("chModCampers"))->setChecked(true);
}

void Save(benchmark::State& state, bool oneByOne) {
    frmEvent::SaveRowsOneByOne = oneByOne;
    ScriptedUi ui;
    frmEvent* w = OpenEditor();
    if (!w) {
        state.SkipWithError("the event editor did not open");
        return;
    }
    static QHash<bool, int> counted;
    if (!counted.contains(oneByOne)) {
        ChangeAll(w);
        counted.insert(oneByOne, CountStatements([w] { w->SaveEvent(); }));
    }
    bool saved = true;
    for (auto _ : state) {
        state.PauseTiming();
        ChangeAll(w);
        state.ResumeTiming();
        saved &= w->SaveEvent();
    }
    state.counters["statements"] = counted.value(oneByOne);
    state.counters["rows"] = double(w->TestProbe().LastCtkt + 1);
    if (!saved) state.SkipWithError("a save was not stored");
    delete w;
    frmEvent::SaveRowsOneByOne = false;
}

void BM_EventSaveSets(benchmark::State& s) {
    Save(s, false);
}
void BM_EventSaveOneByOne(benchmark::State& s) {
    Save(s, true);
}

qint64 MaxEventID() {
    Data::RowSet rs;
    Data::DBSelect(rs, "SELECT MAX(EventID) AS M FROM event");
    return rs.IntegerValue("M");
}

// The copies of a run go again, with their tickets.
void RemoveCopies(qint64 last) {
    for (const char* table : {"ctkt", "btkt", "stkt"})
        Data::DBExecute(QStringLiteral("DELETE FROM %1 WHERE EventID>?").arg(QLatin1String(table)), {last});
    Data::DBExecute("DELETE FROM event WHERE EventID>?", {last});
}

void Replicate(benchmark::State& state, bool oneByOne) {
    Events::EventStore::ReplicateCampersOneByOne = oneByOne;
    ScriptedUi ui;
    ui.AnswerAll("", 1);
    const qint64 last = MaxEventID();
    static QHash<bool, int> counted;
    frmEvent* w = nullptr;
    if (!counted.contains(oneByOne)) {
        w = OpenEditor(signupID);
        if (!w) {
            state.SkipWithError("the event editor did not open");
            return;
        }
        counted.insert(oneByOne, CountStatements([w] { w->cmdReplicateWeekly_Action(); }));
        RemoveCopies(last);
    }
    qint64 tickets = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w = OpenEditor(signupID);
        tickets = w ? w->TestProbe().LastCtkt + 1 : 0;
        state.ResumeTiming();
        if (w) w->cmdReplicateWeekly_Action();
        state.PauseTiming();
        RemoveCopies(last);
        state.ResumeTiming();
    }
    state.counters["statements"] = counted.value(oneByOne);
    state.counters["campers"] = double(tickets);
    state.counters["weeks"] = double(Data::Days.MaxWeek);
    Events::EventStore::ReplicateCampersOneByOne = false;
}

void BM_ReplicateSets(benchmark::State& s) {
    Replicate(s, false);
}
void BM_ReplicateOneByOne(benchmark::State& s) {
    Replicate(s, true);
}

}  // namespace

BENCHMARK(BM_ReplicateSets)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_ReplicateOneByOne)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_EventSaveSets)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_EventSaveOneByOne)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, "bench_event_save", Prepare);
}
