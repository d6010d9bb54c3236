// Saving an event whose 1,020 camper rows were all changed (every camper's No-Show turned over) on the big season:
// the rows written as one step and, for comparison, one at a time; replicating day 0's first signup event with its
// campers to every week, all weeks as one step or week by week, ticket by ticket; then the batch events window's jobs
// (copy and delete 20 signup events with their tickets, change 140 events) and deleting persons with many tickets,
// as one step and event by event (person by person, ticket by ticket). The day log is open, as in the program.
#include "BenchSeason.h"

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/Data_Batch.h"
#include "data/RecordCodes.h"
#include "events/EventStore.h"
#include "events/EventBatch.h"
#include "events/EventTypeStore.h"
#include "events/Events.h"
#include "events/Events_Sets.h"
#include "events/Events_gui.h"
#include "people/People.h"
#include "eventeditor/frmEvent.h"
#include "log/Log.h"
#include "platform/Clock.h"
#include "support/DeletePersonPerRecord.h"
#include "support/EventBatchPerRecord.h"
#include "support/EventSavePerRecord.h"
#include "support/ReplicatePerRecord.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QCheckBox>
#include <QHash>

namespace {

// Both ids stay 0 until Prepare fills them from the season. eventID is the meal event that the
// save and open cases use, signupID the event that gets replicated.
qint64 eventID = 0;
qint64 signupID = 0;
// Borrowed from the benchmark runner and set in Prepare. The cases that reach the season or its
// Count through it rely on Prepare having run first.
BenchSeason* theBench = nullptr;

// Returns the first column of each row as text. A query that fails gives an empty list, just as
// one that finds no rows does, so a caller cannot tell the two apart from the result.
QStringList BenchRows(const QString& sql, const QVariantList& values) {
    Data::RowSet rs;
    QStringList out;
    if (!Data::DBSelect(rs, sql, values)) return out;
    for (; !rs.AtEnd(); rs.MoveNext()) out << rs.StringValue(0);
    return out;
}

// Every camper on day 0's meal, which has no camper rows of its own.
bool Prepare(BenchSeason& bench) {
    const Season& s = bench.S();
    theBench = &bench;
    eventID = s.mealEvent[0];
    signupID = s.signupEvent[0];
    QList<QVariantList> rows;
    // One ticket per camper, in the column order given to AllocItems below: event, camper, choice
    // 1. The order of the values here and of the names there must stay the same.
    for (qint64 camper : s.camper) rows.append({eventID, camper, 1});
    QVector<qint64> ids;
    if (!Data::AllocItems(RecordCode::CamperTicket,
                          {QStringLiteral("EventID"), QStringLiteral("CamperStaffID"), QStringLiteral("Choice")}, rows,
                          ids))
        return false;
    // The cases act as the season's admin with update rights. ChangeAll also takes CurUser from
    // here as the UpdateBy of each row it turns over.
    Data::Session.PrivUpdate = true;
    Data::Session.CurUser = s.admin;
    frmEvent::InstallOpener();
    return Log::OpenLog();
}

// EditEvent hands back no window here, so the editor is looked up among the top-level widgets by
// type, visibility and event id. The first match wins: an editor still open on the same event
// could be returned in place of the new one, which is why the cases that reopen an event delete
// theirs. The default argument is evaluated at each call, so it sees the id that Prepare stored.
// Returns nullptr when no editor matches.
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
    // LastCtkt is the last index and not a count: with 1,020 rows it is 1019 and the loop runs
    // from 0 to 1019. The rows counters add 1 for the same reason.
    for (qint64 i = 0; i <= w->TestProbe().LastCtkt; ++i) {
        // A reference, so the edits land in the editor's own rows, which the save then reads.
        // Turning NoShow over, rather than setting it, makes each call differ from the one before:
        // false becomes true, and the next call makes it false again.
        Events::CtktRecord& c = w->TestProbe().Ctkt[i];
        c.NoShow = !c.NoShow;
        c.Changed = true;
        c.UpdateBy = Data::Session.CurUser;
        w->TestProbe().CtktUpdated[i] = Clock::Now();
    }
    // Found by object name, so the check box in the editor must keep the name chModCampers.
    w->findChild<QCheckBox*>(QStringLiteral("chModCampers"))->setChecked(true);
}

// One editor serves the counted run and all timed saves of a call. ChangeAll has to come before
// each save, because the case measures a save in which every row is changed.
void Save(benchmark::State& state, bool oneByOne) {
    ScriptedUi ui;
    frmEvent* w = OpenEditor();
    if (!w) {
        state.SkipWithError("the event editor did not open");
        return;
    }
    const auto save = [w, oneByOne] { return oneByOne ? EventSavePerRecord::SaveEvent(*w) : w->SaveEvent(); };
    // Static, so the count outlives the call: the first repetition of each form does one extra,
    // untimed save to count its statements, and later repetitions reuse the number. The two forms
    // have separate entries under the keys true and false.
    static QHash<bool, int> counted;
    if (!counted.contains(oneByOne)) {
        ChangeAll(w);
        counted.insert(oneByOne, CountStatements(save));
    }
    bool saved = true;
    for (auto _ : state) {
        state.PauseTiming();
        ChangeAll(w);
        state.ResumeTiming();
        // The &= always evaluates save(), so an earlier failure does not stop later saves from
        // running, and one failure is enough to mark the case as failed after the loop.
        saved &= save();
    }
    state.counters["statements"] = counted.value(oneByOne);
    state.counters["rows"] = double(w->TestProbe().LastCtkt + 1);
    if (!saved) state.SkipWithError("a save was not stored");
    // The editor has to go before the next case, since OpenEditor would otherwise find this window
    // again for the same event.
    delete w;
}

void BM_EventSaveSets(benchmark::State& s) {
    Save(s, false);
}
void BM_EventSaveOneByOne(benchmark::State& s) {
    Save(s, true);
}

// Opening the event editor on the save's event, every camper on it: the window built and the event with its rows
// read. Closing the window is not timed.
void BM_EventEditorOpen(benchmark::State& state) {
    ScriptedUi ui;
    for (auto _ : state) {
        frmEvent* w = OpenEditor();
        // Paused right after the window is found, so reading the row count and destroying the
        // editor stay out of the time. The delete is needed in each round: the next OpenEditor
        // must not meet this window.
        state.PauseTiming();
        if (!w) state.SkipWithError("the event editor did not open");
        state.counters["rows"] = w ? double(w->TestProbe().LastCtkt + 1) : 0.0;
        delete w;
        state.ResumeTiming();
    }
}

qint64 MaxEventID() {
    Data::RowSet rs;
    // The alias M is what IntegerValue reads below. The result is the mark that RemoveCopies
    // takes, so it must be fetched before a case makes new events.
    MustStore(Data::DBSelect(rs, "SELECT MAX(EventID) AS M FROM event"));
    return rs.IntegerValue("M");
}

// The copies of a run go again, with their tickets.
void RemoveCopies(qint64 last) {
    for (const char* table : {"ctkt", "btkt", "stkt"})
        MustStore(Data::DBExecute(QStringLiteral("DELETE FROM %1 WHERE EventID>?").arg(QLatin1String(table)), {last}));
    MustStore(Data::DBExecute("DELETE FROM event WHERE EventID>?", {last}));
}

// Each round opens a fresh editor on the signup event, replicates from it and then removes the new
// events, so that every round starts from the same season. Only the replication itself is timed.
void Replicate(benchmark::State& state, bool oneByOne) {
    ScriptedUi ui;
    ui.AnswerAll("", 1);
    const qint64 last = MaxEventID();
    const auto replicate = [oneByOne](frmEvent* w) {
        if (oneByOne)
            ReplicatePerRecord::ReplicateWeeks(*w);
        else
            w->cmdReplicateWeekly_Action();
    };
    static QHash<bool, int> counted;
    frmEvent* w = nullptr;
    if (!counted.contains(oneByOne)) {
        w = OpenEditor(signupID);
        if (!w) {
            state.SkipWithError("the event editor did not open");
            return;
        }
        // The counted run makes real copies too, so they are removed before the timed rounds
        // begin.
        counted.insert(oneByOne, CountStatements([&] { replicate(w); }));
        RemoveCopies(last);
    }
    qint64 tickets = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w = OpenEditor(signupID);
        // Read before replicating, because the window is not used again after that.
        tickets = w ? w->TestProbe().LastCtkt + 1 : 0;
        state.ResumeTiming();
        if (w) replicate(w);
        state.PauseTiming();
        RemoveCopies(last);
        state.ResumeTiming();
    }
    state.counters["statements"] = counted.value(oneByOne);
    state.counters["campers"] = double(tickets);
    state.counters["weeks"] = double(Data::Days.MaxWeek);
}

void BM_ReplicateSets(benchmark::State& s) {
    Replicate(s, false);
}
void BM_ReplicateOneByOne(benchmark::State& s) {
    Replicate(s, true);
}

// Schedule Set of a type whose set holds four activity-locations and which has an event at the first of them in
// every activity period of the week: the three others made in each of those slots.
void BM_ScheduleSet(benchmark::State& state) {
    const Season& s = theBench->S();
    // The type and its events are made once per program run and kept for later repetitions; 0
    // means not made yet.
    static qint64 type = 0;
    if (type == 0) {
        type = Data::AllocItem(RecordCode::EventType);
        MustStore(type != 0);
        QList<QVariantList> members;
        for (int i = 0; i < 4; ++i) members.append({type, s.actLoc[i]});
        QVector<qint64> ids;
        MustStore(Data::AllocItems(RecordCode::EventTypeSet, {QStringLiteral("ETypeID"), QStringLiteral("ActLocID")},
                                   members, ids));
        QList<QVariantList> events;
        // Days 0 to 6 of camp are week 1, days 1 to 7, hence day + 1 in the last column. With P
        // activity periods this gives 7 x P events, all at the first of the four places.
        for (qint64 day = 0; day < 7; ++day)
            for (qint64 period : s.activityPeriod)
                events.append({type, s.actLoc[0], s.actLocActivity[0], day, period, 1, day + 1});
        MustStore(Data::AllocItems(
            RecordCode::Event,
            {QStringLiteral("ETypeID"), QStringLiteral("ActLocID"), QStringLiteral("ActID"),
             QStringLiteral("DayOfCamp"), QStringLiteral("PeriodID"), QStringLiteral("Week"), QStringLiteral("Day")},
            events, ids));
    }
    // Taken after the setup above, so that RemoveCopies deletes what ScheduleSet makes but leaves
    // the type's own events, which the next round needs.
    const qint64 last = MaxEventID();
    qint64 made = 0;
    // The range 0 to 6 matches the days that the setup filled. Each run overwrites made, so the
    // events counter and the check for an empty result speak of the last run.
    const auto schedule = [&made] { made = Events::EventTypeStore::ScheduleSet(type, 0, 6); };
    // Here -1 marks a count not taken yet, as 0 could be a real count.
    static int counted = -1;
    if (counted < 0) {
        counted = CountStatements(schedule);
        RemoveCopies(last);
    }
    for (auto _ : state) {
        schedule();
        state.PauseTiming();
        RemoveCopies(last);
        state.ResumeTiming();
    }
    if (made <= 0) state.SkipWithError("no event was made");
    state.counters["statements"] = counted;
    state.counters["events"] = double(made);
}

// ---- Batch events and person delete ----

QList<qint64> Signups(int n) {
    return QList<qint64>(theBench->S().signupEvent.cbegin(), theBench->S().signupEvent.cbegin() + n);
}

// Copies the 20 events and, with the timer paused, deletes the copies again, so each round copies
// into the same state. The copies list links the two halves: the job fills it, the deletion uses
// it up.
void Copy(benchmark::State& state, bool sets) {
    const QList<qint64> sources = Signups(20);
    const Events::EventBatch::Changes none;
    QList<qint64> copies;
    // A timed write that did not store timed something else; so does a put-back that left the copies.
    bool stored = true;
    const auto copy = [&] {
        copies.clear();
        if (sets) {
            // CopyAndChangeEvents gives only success or failure, so the new ids are found as those
            // above the highest id from before the copy. The mark must be read before the call.
            const qint64 last = theBench->Count("SELECT MAX(EventID) FROM event");
            // The call stands left of the && on purpose: the other way round, one earlier failure
            // would skip the work and time an empty job. The same order is used for the other
            // stored results.
            stored = Events::EventBatch::CopyAndChangeEvents(sources, none) && stored;
            for (const QString& id : BenchRows("SELECT EventID FROM event WHERE EventID>? ORDER BY EventID", {last}))
                copies << id.toLongLong();
        } else {
            for (qint64 id : sources) {
                const qint64 c = Events::CopyEvent(id);
                if (c != 0) EventBatchPerRecord::ChangeEvent(c, none);
                copies << c;
            }
        }
    };
    static QHash<bool, int> counted;
    if (!counted.contains(sets)) {
        counted.insert(sets, CountStatements(copy));
        stored = Events::DeleteEvents(copies) && stored;
    }
    for (auto _ : state) {
        copy();
        state.PauseTiming();
        stored = Events::DeleteEvents(copies) && stored;
        state.ResumeTiming();
    }
    if (!stored) state.SkipWithError("a copy or its removal was not stored");
    state.counters["statements"] = counted.value(sets);
    // Counted on the source events, as the copies are already deleted here. Placeholders and
    // KeyValues must get the same list, so that the 20 markers meet 20 values.
    state.counters["tickets"] = double(
        theBench->Count("SELECT COUNT(*) FROM ctkt WHERE EventID IN (" + Data::Placeholders(sources.size()) + ")",
                        Data::KeyValues(sources)));
}

// Deletes copies, never the season's own signup events. Both forms get their copies from the same
// set-wise copy, made with the timer paused, so they differ only in how they delete.
void Delete(benchmark::State& state, bool sets) {
    const QList<qint64> sources = Signups(20);
    QList<qint64> copies;
    bool stored = true;
    const auto make = [&] {
        const qint64 last = theBench->Count("SELECT MAX(EventID) FROM event");
        stored = Events::EventBatch::CopyAndChangeEvents(sources, {}) && stored;
        copies.clear();
        for (const QString& id : BenchRows("SELECT EventID FROM event WHERE EventID>? ORDER BY EventID", {last}))
            copies << id.toLongLong();
    };
    const auto remove = [&] {
        if (sets)
            stored = Events::DeleteEvents(copies) && stored;
        else
            for (qint64 id : copies) stored = Events::DeleteEvent(id) && stored;
    };
    static QHash<bool, int> counted;
    if (!counted.contains(sets)) {
        // Deleting uses the copies up, so the counted run needs its own set and each timed round
        // makes another.
        make();
        counted.insert(sets, CountStatements(remove));
    }
    for (auto _ : state) {
        state.PauseTiming();
        make();
        state.ResumeTiming();
        remove();
    }
    if (!stored) state.SkipWithError("a copy or its deletion was not stored");
    state.counters["statements"] = counted.value(sets);
}

void Change(benchmark::State& state, bool sets) {
    const QList<qint64> events = Signups(140);
    Events::EventBatch::Changes gender;
    bool boys = false;
    bool stored = true;
    const auto change = [&] {
        boys = !boys;
        // The flag is turned over first, so within one call the first change carries the choice
        // labelled Boys (2, 1) and the second the one labelled Any (1, 0).
        gender.gender = Events::EventBatch::Choice{boys ? 2 : 1, boys ? 1 : 0, boys ? "Boys" : "Any"};
        if (sets)
            stored = Events::EventBatch::ChangeEvents(events, gender) && stored;
        else
            for (qint64 id : events) EventBatchPerRecord::ChangeEvent(id, gender);
    };
    static QHash<bool, int> counted;
    if (!counted.contains(sets)) counted.insert(sets, CountStatements(change));
    for (auto _ : state) change();
    if (!stored) state.SkipWithError("a change was not stored");
    state.counters["statements"] = counted.value(sets);
    state.counters["events"] = double(events.size());
}

// The persons with the most camper (or staff) tickets, a new one for every run: the set form takes every other
// one of the list, the one-by-one form the others, so both delete persons alike.
void PersonDelete(benchmark::State& state, bool campers, bool sets) {
    // Ordering by id after the count settles ties, so the same data gives the same list.
    const QString sql = campers ? QStringLiteral(
                                      "SELECT CamperStaffID FROM ctkt GROUP BY CamperStaffID ORDER BY "
                                      "COUNT(*) DESC, CamperStaffID LIMIT 24")
                                : QStringLiteral(
                                      "SELECT stkt.StaffID FROM stkt INNER JOIN staff ON "
                                      "stkt.StaffID=staff.StaffID WHERE staff.StaffType<>14 GROUP BY "
                                      "stkt.StaffID ORDER BY COUNT(*) DESC, stkt.StaffID LIMIT 24");
    // Four lists, one for each pairing of kind and form: campers as sets are 3, campers one by one
    // 2, staff as sets 1, staff one by one 0. They are static because a deleted person cannot be
    // used again, so each repetition goes on where the last one stopped.
    static QList<qint64> persons[4];
    QList<qint64>& pool = persons[(campers ? 2 : 0) + (sets ? 1 : 0)];
    if (pool.isEmpty()) {
        const QStringList ids = BenchRows(sql, {});
        // A full list of 24 gives 12 persons: places 0, 2 to 22 for the set form, 1, 3 to 23 for
        // the other. The counted run takes one and each timed iteration another, so three
        // repetitions of one iteration use 4.
        for (qsizetype i = sets ? 0 : 1; i < ids.size(); i += 2) pool << ids[i].toLongLong();
    }
    bool stored = true;
    const auto remove = [&](qint64 p) {
        if (sets)
            stored = People::DeletePerson(p) && stored;
        else
            DeletePersonPerRecord::DeletePerson(p);
    };
    static QHash<int, int> counted, tickets;
    const int key = (campers ? 2 : 0) + (sets ? 1 : 0);
    if (!counted.contains(key) && !pool.isEmpty()) {
        const qint64 p = pool.takeFirst();
        // Must be read before the person is removed. The tickets counter thus describes the person
        // of the counted run, not those of the timed ones.
        tickets.insert(key, int(theBench->Count(campers ? "SELECT COUNT(*) FROM ctkt WHERE CamperStaffID=?"
                                                        : "SELECT COUNT(*) FROM stkt WHERE StaffID=?",
                                                {p})));
        counted.insert(key, CountStatements([&] { remove(p); }));
    }
    for (auto _ : state) {
        if (pool.isEmpty()) {
            state.SkipWithError("no person left");
            // SkipWithError does not leave a range-based loop by itself, and takeFirst on an empty
            // list is not allowed, so the break is needed.
            break;
        }
        remove(pool.takeFirst());
    }
    if (!stored) state.SkipWithError("a deletion was not stored");
    state.counters["statements"] = counted.value(key);
    state.counters["tickets"] = tickets.value(key);
}

void BM_BatchCopySets(benchmark::State& s) {
    Copy(s, true);
}
void BM_BatchCopyOneByOne(benchmark::State& s) {
    Copy(s, false);
}
void BM_BatchDeleteSets(benchmark::State& s) {
    Delete(s, true);
}
void BM_BatchDeleteOneByOne(benchmark::State& s) {
    Delete(s, false);
}
void BM_BatchChangeSets(benchmark::State& s) {
    Change(s, true);
}
void BM_BatchChangeOneByOne(benchmark::State& s) {
    Change(s, false);
}
void BM_DeleteCamperSets(benchmark::State& s) {
    PersonDelete(s, true, true);
}
void BM_DeleteCamperOneByOne(benchmark::State& s) {
    PersonDelete(s, true, false);
}
void BM_DeleteSpecialistSets(benchmark::State& s) {
    PersonDelete(s, false, true);
}
void BM_DeleteSpecialistOneByOne(benchmark::State& s) {
    PersonDelete(s, false, false);
}

}  // namespace

// Iterations is fixed because each run writes to the database or uses up prepared rows, so the
// library must not choose a number of its own. Each repetition calls the function anew, and the
// static counts carry over between them. The cases share one database and run in the order listed.
BENCHMARK(BM_ReplicateSets)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_ReplicateOneByOne)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_BatchCopySets)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_BatchCopyOneByOne)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_BatchDeleteSets)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_BatchDeleteOneByOne)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_BatchChangeSets)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_BatchChangeOneByOne)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_DeleteCamperSets)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_DeleteCamperOneByOne)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_DeleteSpecialistSets)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_DeleteSpecialistOneByOne)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_EventSaveSets)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_EventSaveOneByOne)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);
// Opening only reads the event, so it can be repeated freely: 10 openings in each of 3
// repetitions.
BENCHMARK(BM_EventEditorOpen)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);
BENCHMARK(BM_ScheduleSet)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, "bench_event_save", Prepare);
}
