// The season jobs a camp office runs now and then, on the big season: Auto-Group of all events, the bunk editor's
// Copy of a bunk onto its 392 events, File > Import > "Staff Skills..." of every staff member with five activities,
// and Special Processing's deletion of 200 chosen campers; each as one step (Sets) and as it was before, group by
// group, event by event, entry by entry or person by person (OneByOne), with the statements each sends. Every run
// starts from the same rows: what a run changed is put back before the next, outside the timed part. BM_CheckIn
// times one check-in of the check-in window with those 200 campers away.
// Run by hand against the local test server; see bench/README.md.
#include "BenchSeason.h"

#include "data/Data_Batch.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "events/Events.h"
#include "importexport/ProgressSink.h"
#include "importexport/StaffSkillsImport.h"
#include "log/Log.h"
#include "people/People.h"
#include "people/CheckInStore.h"
#include "people/People_Sets.h"
#include "people/frmBunk.h"
#include "platform/Clock.h"
#include "platform/ListBox.h"
#include "support/AutoGroupPerRecord.h"
#include "support/BunkCopyPerRecord.h"
#include "support/ScriptedUi.h"
#include "support/SkillsImportPerRecord.h"

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTreeWidget>

#include <optional>

namespace {

BenchSeason* bench = nullptr;
QList<qint64> campers;  // the 200 chosen
QTemporaryDir folder;
QString skillsFile;
qint64 staffCount = 0;

// Copies of the rows a job changes, put back before each run.
const char* const kCamperTables[][2] = {
    {"medication", "StaffID"},    {"missingperson", "StaffID"},  {"outofcamp", "StaffID"},  {"gowith", "CamperStaffID"},
    {"request", "CamperStaffID"}, {"slackmsg", "SentToStaffID"}, {"ctkt", "CamperStaffID"}, {"stkt", "StaffID"},
    {"skill", "StaffID"},         {"staff", "StaffID"}};

void KeepCampers() {
    const QString ids = [] {
        QStringList s;
        for (qint64 id : campers) s << QString::number(id);
        return s.join(',');
    }();
    for (const auto& [table, column] : kCamperTables)
        MustStore(Data::DBExecute(QStringLiteral("CREATE TABLE keep_%1 AS SELECT * FROM %1 WHERE %2 IN (%3)")
                                      .arg(QLatin1String(table), QLatin1String(column), ids)));
}

void RestoreCampers() {
    for (const auto& [table, column] : kCamperTables)
        MustStore(
            Data::DBExecute(QStringLiteral("INSERT IGNORE INTO %1 SELECT * FROM keep_%1").arg(QLatin1String(table))));
    MustStore(Data::DBExecute(QStringLiteral("DELETE FROM evq")));
}

void RestoreSkills() {
    MustStore(Data::DBExecute(QStringLiteral("DELETE FROM skill")));
    MustStore(Data::DBExecute(QStringLiteral("INSERT INTO skill SELECT * FROM keep_skill_all")));
    // The persons' notes and versions put back as they were, past the program's doors (which only ever raise a
    // version): the next run meets the season it was timed on.
    bench->Exec(
        QStringLiteral("UPDATE staff INNER JOIN keep_notes k ON k.StaffID=staff.StaffID SET "
                       "staff.Notes=k.Notes, staff.Seq=k.Seq"));
}

bool Prepare(BenchSeason& season) {
    bench = &season;
    const Season& s = season.S();
    Data::Session.CurUser = s.admin;
    Data::Session.PrivUpdate = true;
    Data::Session.PrivAdmin = true;
    Data::Session.PrivMedical = true;
    for (qsizetype i = 0; i < 200 && i < s.camper.size(); ++i) campers << s.camper[i];
    KeepCampers();

    // The skills file: every staff member by external ID, a level for five activities and a preference for one.
    MustStore(Data::DBExecute(QStringLiteral("UPDATE staff SET ExternalID=StaffID, ") + Data::NewVersion() +
                                  QStringLiteral(" WHERE StaffType<10"),
                              Data::NewVersionValues()));
    MustStore(Data::DBExecute(QStringLiteral("DELETE FROM db WHERE ParamName='MaxSkillLevel'")));
    MustStore(Data::DBExecute(QStringLiteral("INSERT INTO db (ParamName, ParamValue) VALUES ('MaxSkillLevel', '10')")));
    MustStore(Data::DBExecute(QStringLiteral("CREATE TABLE keep_skill_all AS SELECT * FROM skill")));
    MustStore(Data::DBExecute(QStringLiteral("CREATE TABLE keep_notes AS SELECT StaffID, Notes, Seq FROM staff")));
    Data::RowSet rs;
    MustStore(Data::DBSelect(rs, QStringLiteral("SELECT Abbrev FROM act ORDER BY ActID LIMIT 5")));
    QStringList abbrevs;
    for (; !rs.AtEnd(); rs.MoveNext()) abbrevs << rs.StringValue(QStringLiteral("Abbrev"));
    QByteArray csv = "ID,LastName,FirstName";
    for (const QString& a : abbrevs) csv += ",S/" + a.toUtf8();
    csv += ",P/" + abbrevs.value(0).toUtf8() + "\n";
    MustStore(Data::DBSelect(rs, QStringLiteral("SELECT StaffID FROM staff WHERE StaffType<10 ORDER BY StaffID")));
    for (; !rs.AtEnd(); rs.MoveNext(), ++staffCount) {
        const qint64 id = rs.IntegerValue(QStringLiteral("StaffID"));
        csv += QByteArray::number(id) + ",X,Y";
        for (int a = 0; a < abbrevs.size(); ++a) csv += "," + QByteArray::number((id + a) % 9 + 2);
        csv += id % 2 ? ",+\n" : ",-\n";
    }
    skillsFile = folder.filePath(QStringLiteral("skills.csv"));
    QFile f(skillsFile);
    if (!f.open(QIODevice::WriteOnly) || f.write(csv) != csv.size()) return false;
    f.close();
    season.Analyze(QStringLiteral("event, egroup, btkt, ctkt, stkt, staff, skill, act, actloc, loc, request, bunk"));
    // The day log is open as in use: every change writes its line and images.
    return Log::OpenLog() && !season.HasFailure();
}

// ---- Auto-Group ----

void AutoGroup(benchmark::State& state, bool oneByOne) {
    ScriptedUi ui;
    ui.AnswerAll(QString(), 1);
    const auto run = [oneByOne] {
        if (oneByOne) {
            AutoGroupPerRecord::Run();
            return;
        }
        Events::AutoGroupAll();
        while (Events::AutoGroupAllRunning()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    TimeWithStatements(state, oneByOne ? "group1" : "groupS", run);
    state.counters["groups"] = double(bench->Count("SELECT COUNT(*) FROM egroup"));
}

// Auto-Group from a schedule without groups, which writes every event it groups (the timed runs above find the
// groups of the run before, as a camp office's next run mostly does).
void BM_AutoGroupSetsUngrouped(benchmark::State& state) {
    ScriptedUi ui;
    ui.AnswerAll(QString(), 1);
    for (auto _ : state) {
        state.PauseTiming();
        MustStore(Data::DBExecute(
            QStringLiteral("UPDATE event SET GroupID=0, ") + Data::NewVersion() + QStringLiteral(" WHERE GroupID<>0"),
            Data::NewVersionValues()));
        MustStore(Data::DBExecute(QStringLiteral("DELETE FROM egroup")));
        // The server purges the old versions of the rows put back (within a second here) before the clock starts,
        // as it has long done when a camp office starts a run: timed at once, the purge works on the very index
        // pages the run writes, and takes some of its time.
        QThread::msleep(2000);
        state.ResumeTiming();
        Events::AutoGroupAll();
        while (Events::AutoGroupAllRunning()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    state.counters["groups"] = double(bench->Count("SELECT COUNT(*) FROM egroup"));
}

// ---- Bunk Copy ----

void BunkCopy(benchmark::State& state, bool oneByOne) {
    ScriptedUi ui;
    ui.AnswerAll(QString(), 1);
    frmBunk* w = frmBunk::ShowWindow();
    const qint64 source = bench->S().bunk[0];
    const auto choose = [w, source] {
        ListBox* list = w->lstBunk;
        for (int row = 0; row < list->RowCount(); ++row) {
            if (list->Cell(row, 0).toLongLong() != source) continue;
            QTreeWidgetItem* item = list->topLevelItem(row);
            list->scrollToItem(item);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
            return true;
        }
        return false;
    };
    // The copy and its tickets go after each run.
    const auto removeCopy = [w, source] {
        const qint64 copy = w->TestProbe().BunkID;
        if (copy == source || copy == 0) return;
        MustStore(Data::DBExecute(QStringLiteral("DELETE FROM btkt WHERE BunkID=?"), {copy}));
        MustStore(Data::DBExecute(QStringLiteral("DELETE FROM bunk WHERE BunkID=?"), {copy}));
        w->TestProbe().BunkID = 0;
    };
    const auto run = [w, oneByOne] {
        if (oneByOne)
            BunkCopyPerRecord::Copy(w);
        else
            w->cmdCopy->click();
    };
    static QHash<bool, StatementCounts> counted;
    if (!counted.contains(oneByOne)) {
        if (!choose()) {
            state.SkipWithError("the bunk is not listed");
            return;
        }
        counted.insert(oneByOne, CountSentAndRun(run));
        removeCopy();
    }
    for (auto _ : state) {
        state.PauseTiming();
        w->UpdateList();
        choose();
        state.ResumeTiming();
        run();
        state.PauseTiming();
        removeCopy();
        state.ResumeTiming();
    }
    ReportStatements(state, counted.value(oneByOne));
    state.counters["events"] = double(bench->Count("SELECT COUNT(*) FROM btkt WHERE BunkID=?", {source}));
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ---- Staff skills import ----

class Sink : public ProgressSink {
public:
    void SetProgress(double) override {}
    void SetStatus(const QString&) override {}
};

void SkillsImport(benchmark::State& state, bool oneByOne) {
    ScriptedUi ui;
    ui.AnswerAll(QString(), 1);
    Sink sink;
    const auto command = oneByOne ? SkillsImportPerRecord::Run : StaffSkillsImport::Run;
    const auto run = [&] {
        ui.NextFile(skillsFile);
        command(sink);
    };
    static QHash<bool, StatementCounts> counted;
    if (!counted.contains(oneByOne)) {
        counted.insert(oneByOne, CountSentAndRun(run));
        RestoreSkills();
    }
    for (auto _ : state) {
        run();
        state.PauseTiming();
        RestoreSkills();
        state.ResumeTiming();
    }
    ReportStatements(state, counted.value(oneByOne));
    state.counters["persons"] = double(staffCount);
}

// ---- Deleting 200 chosen campers ----

void DeleteCampers(benchmark::State& state, bool oneByOne) {
    ScriptedUi ui;
    ui.AnswerAll(QString(), 1);
    // As the special functions window deleted them before, person after person; now all at once. A run that did
    // not delete every one of them timed something else.
    bool deletedAll = true;
    const auto run = [oneByOne, &deletedAll] {
        if (!oneByOne) {
            deletedAll = People::DeletePersons(campers) == campers.size() && deletedAll;
            return;
        }
        for (qint64 id : std::as_const(campers)) deletedAll = People::DeletePerson(id) && deletedAll;
    };
    static QHash<bool, StatementCounts> counted;
    if (!counted.contains(oneByOne)) {
        counted.insert(oneByOne, CountSentAndRun(run));
        RestoreCampers();
    }
    for (auto _ : state) {
        run();
        state.PauseTiming();
        RestoreCampers();
        state.ResumeTiming();
    }
    if (!deletedAll) state.SkipWithError("a camper was not deleted");
    ReportStatements(state, counted.value(oneByOne));
    state.counters["campers"] = double(campers.size());
}

void BM_AutoGroupSets(benchmark::State& s) {
    AutoGroup(s, false);
}
void BM_AutoGroupOneByOne(benchmark::State& s) {
    AutoGroup(s, true);
}
void BM_BunkCopySets(benchmark::State& s) {
    BunkCopy(s, false);
}
void BM_BunkCopyOneByOne(benchmark::State& s) {
    BunkCopy(s, true);
}
void BM_SkillsImportSets(benchmark::State& s) {
    SkillsImport(s, false);
}
void BM_SkillsImportOneByOne(benchmark::State& s) {
    SkillsImport(s, true);
}
void BM_DeleteCampersSets(benchmark::State& s) {
    DeleteCampers(s, false);
}
void BM_DeleteCampersOneByOne(benchmark::State& s) {
    DeleteCampers(s, true);
}

// One check-in as the check-in window does it, with 200 campers away: the record loaded, saved as checked in and
// the away list read again. The 200 are checked out anew before each run, outside the timed part.
void BM_CheckIn(benchmark::State& s) {
    QList<QVariantList> rows;
    for (qint64 id : campers) rows.append({id, Clock::Now(), Data::Session.CurUser, QStringLiteral("Trip")});
    const QStringList columns{QStringLiteral("StaffID"), QStringLiteral("OutDate"), QStringLiteral("OutByUserID"),
                              QStringLiteral("Notes")};
    QVector<qint64> out;
    // A check-in that did not store timed something else.
    bool checkedIn = true;
    const auto checkIn = [&](qint64 id) {
        const std::optional<People::OutOfCampRecord> loaded = People::CheckInStore::Load(id);
        bool alreadyIn = false;
        checkedIn = loaded && People::CheckInStore::Save(*loaded, *loaded, true, alreadyIn).Saved() && checkedIn;
        People::CheckInStore::ListAway();
    };
    qsizetype next = 0;
    std::optional<StatementCounts> counts;
    for (auto _ : s) {
        if (next == out.size()) {
            s.PauseTiming();
            if (!Data::DBExecute(QStringLiteral("DELETE FROM outofcamp")) ||
                !Data::AllocItems(RecordCode::OutOfCamp, columns, rows, out) || out.isEmpty()) {
                s.SkipWithError("the campers could not be checked out");
                return;
            }
            next = 0;
            s.ResumeTiming();
        }
        if (!counts) {
            counts = CountSentAndRun([&] { checkIn(out[next++]); });
            continue;
        }
        checkIn(out[next++]);
    }
    if (!checkedIn) s.SkipWithError("a check-in was not stored");
    if (counts) ReportStatements(s, *counts);
    s.counters["away"] = double(campers.size());
}

}  // namespace

BENCHMARK(BM_AutoGroupSets)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_AutoGroupSetsUngrouped)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_AutoGroupOneByOne)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);
BENCHMARK(BM_BunkCopySets)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_BunkCopyOneByOne)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);
BENCHMARK(BM_SkillsImportSets)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_SkillsImportOneByOne)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);
BENCHMARK(BM_DeleteCampersSets)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_DeleteCampersOneByOne)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);
BENCHMARK(BM_CheckIn)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, "bench_jobs", Prepare);
}
