// Several users saving events on the big season at once, with a time-off rebuild, a camper placement, a batch copy,
// a replication, deletions and merges or a staff run beside them, and afterwards the checks that nothing was lost, told
// twice or cached stale. Run by hand against the local test server; see bench/README.md.
//
// The program runs itself as every user: the first process builds (or reuses) the season, starts K client
// processes and one background process (the same program with a role argument), each with its own connection,
// its own user and its own preferences folder (so its own day log), lets them work for a fixed time and checks
// the database and the day logs when they are done.
#include "BenchSeason.h"

#include "app/Data_Connect.h"
#include "campers/frmCamperSched.h"
#include "data/Data_Batch.h"
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/Data_Transaction.h"
#include "data/RecordCodes.h"
#include "events/EventStore.h"
#include "events/Events_Sets.h"
#include "log/Log.h"
#include "options/Connections.h"
#include "people/BunkStore.h"
#include "people/People_Sets.h"
#include "people/StaffScore.h"
#include "platform/Clock.h"
#include "platform/Ui.h"
#include "schema/BackupRestore.h"
#include "support/Season.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>

namespace {

// ---- What a run is asked to do ----

struct Options {
    QString role = QStringLiteral("main");  // main, client, or one of the backgrounds
    int clients = 8;
    int seconds = 20;
    QStringList backgrounds{QStringLiteral("timeoff")};
    QString database;  // given: reuse this season (made by an earlier run with --keep)
    bool keep = false;
    int poolDays = 2;   // the clients save the signup events of the first days
    int gridEvery = 5;  // a client reads a day's grid (every event's quality) after every so many saves; 0: never
    // A client leaves the camper limits alone (a room-checking job runs beside it, whose maximum must hold).
    bool keepMax = false;
    // A client saves the time-off events of the first days, taking any staff row out (the rebuild's too) as often
    // as it adds one.
    bool timeOffPool = false;
    // Another user's unit holds the first event of the pool for the first kHoldSeconds: a client times its saves of
    // that event apart.
    bool holdLock = false;
    // A client's or the background's own.
    int index = 0;
    qint64 user = 0;
    QString folder;  // where ready, go and the results are
};

// timeoff: the time-off rebuild of all staff; placement: phase 1 on day 0; clients: phases 1 and 4 on the clients'
// days; batch: the batch copy of the clients' first day's events (the copies deleted again); replication: one of the
// clients' events replicated into two weeks (the copies deleted again); timeoffedit: the time-off rebuild while the
// clients save the time-off events, removing and adding staff there; deletes: persons the clients add and events
// they save deleted, and bunks merged into the bunk they add; staffrun: Auto Schedule over the clients' events
// (its tickets removed again); holdlock: a session that holds the first of the clients' events locked for
// kHoldSeconds (a user's unit left open), while the clients go on saving.
const QStringList kBackgrounds = {
    QStringLiteral("timeoff"), QStringLiteral("placement"),   QStringLiteral("clients"),
    QStringLiteral("batch"),   QStringLiteral("replication"), QStringLiteral("timeoffedit"),
    QStringLiteral("deletes"), QStringLiteral("staffrun"),    QStringLiteral("holdlock")};
constexpr int kHoldSeconds = 30;

void Usage() {
    fprintf(stderr,
            "usage: bench_concurrency [--clients K] [--seconds S]\n"
            "                         [--background timeoff|placement|clients|batch|replication|timeoffedit|deletes|\n"
            "                                       staffrun|holdlock|none[,...]]\n"
            "                         [--pool-days D] [--grid-every N] [--db NAME] [--keep]\n");
}

bool Parse(const QStringList& args, Options& o) {
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const auto next = [&](QString& into) {
            if (i + 1 >= args.size()) return false;
            into = args[++i];
            return true;
        };
        QString v;
        bool ok = true;
        if (a == QLatin1String("--keep")) {
            o.keep = true;
        } else if (a == QLatin1String("--keep-max")) {
            o.keepMax = true;
        } else if (a == QLatin1String("--timeoff-pool")) {
            o.timeOffPool = true;
        } else if (a == QLatin1String("--hold-lock")) {
            o.holdLock = true;
        } else if (!next(v)) {
            return false;
        } else if (a == QLatin1String("--role")) {
            o.role = v;
        } else if (a == QLatin1String("--clients")) {
            o.clients = v.toInt(&ok);
            ok = ok && o.clients > 0;
        } else if (a == QLatin1String("--seconds")) {
            o.seconds = v.toInt(&ok);
            ok = ok && o.seconds > 0;
        } else if (a == QLatin1String("--background")) {
            o.backgrounds = v.split(QLatin1Char(','), Qt::SkipEmptyParts);
            for (const QString& b : std::as_const(o.backgrounds))
                ok = ok && (kBackgrounds.contains(b) || b == QLatin1String("none"));
        } else if (a == QLatin1String("--pool-days")) {
            o.poolDays = v.toInt(&ok);
            ok = ok && o.poolDays > 0;
        } else if (a == QLatin1String("--grid-every")) {
            o.gridEvery = v.toInt(&ok);
            ok = ok && o.gridEvery >= 0;
        } else if (a == QLatin1String("--db")) {
            o.database = v;
        } else if (a == QLatin1String("--index")) {
            o.index = v.toInt(&ok);
        } else if (a == QLatin1String("--user")) {
            o.user = v.toLongLong(&ok);
        } else if (a == QLatin1String("--folder")) {
            o.folder = v;
        } else {
            return false;
        }
        if (!ok) return false;
    }
    return true;
}

// ---- The boxes a process would have shown ----

// Records every box instead of showing it and answers with its first button, as a user who clicks on would.
class BoxRecorder final : public Ui::Presenter {
public:
    int deadlocks = 0;   // 1213
    int lockWaits = 0;   // 1205
    int otherBoxes = 0;  // any other box
    QMap<QString, int> messages;

    qint64 ShowMessageBox(const Ui::MessageBoxRequest& r) override {
        const QString text = r.message + (r.explanation.isEmpty() ? QString() : QStringLiteral(" / ") + r.explanation);
        if (text.contains(QLatin1String("Deadlock found")))
            ++deadlocks;
        else if (text.contains(QLatin1String("Lock wait timeout")))
            ++lockWaits;
        else
            ++otherBoxes;
        ++messages[text.left(160).simplified()];
        return 1;
    }
    QString ChooseFile(const Ui::FileRequest&) override { return QString(); }
    bool ChooseColor(const QString&, quint32&) override { return false; }
    void OpenUrl(const QString&) override {}
    void OpenFolder(const QString&) override {}
    void Beep() override {}
    void SetWaitCursor() override {}
    void SetReadyCursor() override {}
    void SetDoorWait(bool) override {}
    void SetWaitingStatus(const QString&) override {}

    void Write(QTextStream& out) const {
        out << "deadlocks " << deadlocks << "\nlockwaits " << lockWaits << "\nboxes " << otherBoxes << "\n";
        for (auto m = messages.cbegin(); m != messages.cend(); ++m)
            out << "box " << m.value() << " " << m.key() << "\n";
    }
};

// ---- Connecting as one of the users ----

bool ConnectAs(const QString& database, qint64 user) {
    const MySQL::ConnectionSettings s = TestDb::Settings(database);
    App::DatabaseConnection[1] =
        App::StoreConnection({QStringLiteral("Bench"), s.host, QString::number(s.port), s.user, s.password, database});
    App::DatabaseConnectionIndex = 1;
    App::DatabaseCAFile = s.caFile;
    if (!Data::ConnectToData()) return false;
    Data::Session.CurUser = user;
    Data::Session.CurUserDeptID = 0;
    Data::Session.PrivAdmin = Data::Session.PrivPrint = Data::Session.PrivUpdate = Data::Session.PrivStaff =
        Data::Session.PrivActivity = Data::Session.PrivPermission = Data::Session.PrivSetWeeks = true;
    Data::Days.DayBegin = 0;
    Data::Days.DayEnd = Data::Days.MaxDay;
    return true;
}

QList<qint64> Keys(const QString& sql, const QVariantList& values = {}) {
    QList<qint64> keys;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql, values)) return keys;
    for (; !rs.AtEnd(); rs.MoveNext()) keys << rs.IntegerValue(0);
    return keys;
}

const QString kPoolEvents = QStringLiteral(
    "SELECT EventID FROM event WHERE ETypeID=(SELECT ETypeID FROM etype WHERE `Name`='Signup') AND DayOfCamp<? "
    "ORDER BY EventID");
// The time-off events of the first days.
const QString kTimeOffPool = QStringLiteral(
    "SELECT EventID FROM event WHERE ActLocID IN (SELECT ParamValue FROM db WHERE ParamName IN ('DayOffActLocID', "
    "'NitOffActLocID')) AND DayOfCamp<? ORDER BY EventID");
QString PoolSql(bool timeOffPool) {
    return timeOffPool ? kTimeOffPool : kPoolEvents;
}

// Signals ready, then waits for the start time the first process writes; returns it (ms since the epoch).
qint64 WaitForGo(const QString& folder, const QString& name) {
    QFile ready(folder + QStringLiteral("/ready-") + name);
    if (!ready.open(QIODevice::WriteOnly)) return 0;
    ready.close();
    QFile go(folder + QStringLiteral("/go"));
    while (!go.exists()) QThread::msleep(5);
    QThread::msleep(20);  // written whole before the first process renames it in
    if (!go.open(QIODevice::ReadOnly)) return 0;
    const qint64 start = go.readAll().trimmed().toLongLong();
    while (QDateTime::currentMSecsSinceEpoch() < start) QThread::msleep(1);
    return start;
}

// ---- A client: loads and saves events through the program's save path until the time is up ----

struct ClientFigures {
    int stored = 0, refused = 0, failed = 0, retried = 0, storedOnRetry = 0;
    int gone = 0, loadFailed = 0, seqBack = 0;
    int staffRows = 0, camperRows = 0;  // rows changed by stored saves: at most that many ticket lines
    QList<double> latencies;            // ms, every save (but those of the held event while it is held)
    QList<double> held;                 // ms, the saves of the held event while another session holds it
    QHash<qint64, qint64> lastSeq;      // per event, the highest Seq seen
    QHash<qint64, int> storedPerEvent;
    QHash<qint64, int> gonePerEvent;
};

// The bunk (one without campers, so that it moves no camper count) and the staff member every client adds.
struct Shared {
    qint64 bunk = 0, staff = 0;
};
const QString kSharedBunk = QStringLiteral("Shared");

void EditCampers(Events::EventRecord& e, std::mt19937& random, const QDateTime& now, int& camperRows);

// What the user changes in the window: the notes and the camper limits, one staff row (a counselor added as
// assistant, or one added before removed) and three camper rows' No-Show.
void Edit(Events::EventRecord& e, std::mt19937& random, const QList<qint64>& counselors, int client, int n,
          int& staffRows, int& camperRows, const Shared& shared, bool keepMax, bool removeAny) {
    const QDateTime now = Clock::Now();
    e.Notes = QStringLiteral("client %1 save %2").arg(client).arg(n);
    e.Modify.Notes = true;
    if (!keepMax) {
        e.MaxCampers = QString::number(40 + int(random() % 30));
        e.Modify.MinMaxTarget = true;
    }
    staffRows = camperRows = 0;
    // Every client adds the same bunk and the same staff member to the shared events: taken out where the
    // window shows them, added where it does not, so that two clients add them at once again and again.
    if (shared.bunk != 0 && random() % 2 == 0) {
        qsizetype at = -1;
        for (qsizetype i = 0; i < e.Btkt.size(); ++i)
            if (e.Btkt[i].BunkID == shared.bunk && !e.Btkt[i].Deleted) at = i;
        if (at >= 0) {
            e.Btkt[at].Deleted = true;
            e.Btkt[at].Changed = true;
            e.BtktUpdated[at] = now;
        } else {
            Events::BtktRecord b;
            b.BunkID = shared.bunk;
            b.UpdateBy = Data::Session.CurUser;
            b.Changed = true;
            e.Btkt.append(b);
            e.BtktUpdated.append(now);
        }
        e.Modify.Bunks = true;
    }
    if (shared.staff != 0 && random() % 2 == 0) {
        qsizetype at = -1;
        for (qsizetype i = 0; i < e.Stkt.size(); ++i)
            if (e.Stkt[i].StaffID == shared.staff && !e.Stkt[i].Deleted) at = i;
        if (at >= 0) {
            e.Stkt[at].Deleted = true;
            e.Stkt[at].Changed = true;
            e.StktUpdated[at] = now;
            staffRows = 1;
        } else if (std::optional<Events::StktRecord> s = Events::EventStore::StaffCandidate(shared.staff, e.EventID)) {
            s->StktID = 0;
            s->Level = 1;
            s->Changed = true;
            s->UpdateBy = Data::Session.CurUser;
            e.Stkt.append(*s);
            e.StktUpdated.append(now);
            staffRows = 1;
        }
        e.Modify.Staff = true;
        // One staff row a save.
        return EditCampers(e, random, now, camperRows);
    }
    QList<qsizetype> added;
    for (qsizetype i = 0; i < e.Stkt.size(); ++i)
        if (e.Stkt[i].Level == 2 || (removeAny && !e.Stkt[i].Deleted)) added << i;
    if (!added.isEmpty() && random() % 2 == 0) {
        const qsizetype i = added[qsizetype(random() % added.size())];
        e.Stkt[i].Deleted = true;
        e.Stkt[i].Changed = true;
        e.Stkt[i].UpdateBy = Data::Session.CurUser;
        e.StktUpdated[i] = now;
        staffRows = 1;
    } else if (!counselors.isEmpty()) {
        const qint64 staffID = counselors[qsizetype(random() % counselors.size())];
        bool there = false;
        for (const Events::StktRecord& s : std::as_const(e.Stkt)) there |= s.StaffID == staffID;
        if (!there) {
            // As the editor adds a person: the candidate's row, new, at the chosen level.
            if (std::optional<Events::StktRecord> s = Events::EventStore::StaffCandidate(staffID, e.EventID)) {
                s->StktID = 0;
                s->Level = 2;
                s->Changed = true;
                s->UpdateBy = Data::Session.CurUser;
                e.Stkt.append(*s);
                e.StktUpdated.append(now);
                staffRows = 1;
            }
        }
    }
    e.Modify.Staff = staffRows > 0;
    EditCampers(e, random, now, camperRows);
}

void EditCampers(Events::EventRecord& e, std::mt19937& random, const QDateTime& now, int& camperRows) {
    for (int k = 0; k < 3 && !e.Ctkt.isEmpty(); ++k) {
        const qsizetype i = qsizetype(random() % e.Ctkt.size());
        Events::CtktRecord& c = e.Ctkt[i];
        if (c.Changed) continue;
        c.NoShow = !c.NoShow;
        c.Changed = true;
        c.UpdateBy = Data::Session.CurUser;
        e.CtktUpdated[i] = now;
        ++camperRows;
    }
    e.Modify.Campers = camperRows > 0;
}

int RunClient(const Options& o) {
    BoxRecorder boxes;
    Ui::Install(&boxes);
    if (!ConnectAs(o.database, o.user) || !Log::OpenLog()) {
        fprintf(stderr, "client %d: could not connect or open its day log\n", o.index);
        return 1;
    }
    const QList<qint64> pool = Keys(PoolSql(o.timeOffPool), {o.poolDays});
    const QList<qint64> counselors = Keys(QStringLiteral("SELECT StaffID FROM staff WHERE StaffType=1"));
    if (pool.isEmpty()) return 1;
    Shared shared;
    const QList<qint64> sharedBunk = Keys(QStringLiteral("SELECT BunkID FROM bunk WHERE `Name`=?"), {kSharedBunk});
    shared.bunk = sharedBunk.isEmpty() ? 0 : sharedBunk.first();
    shared.staff = counselors.isEmpty() ? 0 : counselors.first();
    std::mt19937 random(1000u + unsigned(o.index));
    ClientFigures f;
    const qint64 start = WaitForGo(o.folder, QStringLiteral("client-%1").arg(o.index));
    const qint64 end = start + qint64(o.seconds) * 1000;
    const auto seen = [&f](qint64 event, qint64 seq, bool saved) {
        const qint64 last = f.lastSeq.value(event, -1);
        if (saved ? seq <= last : seq < last) ++f.seqBack;
        f.lastSeq[event] = std::max(last, seq);
    };
    // Loads the event as the editor does; nullopt when it could not (a gone event is counted: none is deleted).
    const auto load = [&](qint64 event) -> std::optional<Events::EventRecord> {
        bool gone = false;
        std::optional<Events::EventRecord> e = Events::EventStore::Load(event, &gone);
        if (!e) {
            ++(gone ? f.gone : f.loadFailed);
            if (gone) ++f.gonePerEvent[event];
            return std::nullopt;
        }
        seen(event, e->Seq, false);
        return e;
    };
    for (int n = 0; QDateTime::currentMSecsSinceEpoch() < end; ++n) {
        const qint64 event = pool[qsizetype(random() % pool.size())];
        for (int attempt = 0; attempt < 2; ++attempt) {
            std::optional<Events::EventRecord> loaded = load(event);
            if (!loaded) break;
            Events::EventRecord edit = *loaded;
            Events::EventRecord base = *loaded;
            int staffRows = 0, camperRows = 0;
            Edit(edit, random, counselors, o.index, n, staffRows, camperRows, shared, o.keepMax, o.timeOffPool);
            if (attempt > 0) ++f.retried;
            QElapsedTimer timer;
            timer.start();
            const bool whileHeld = o.holdLock && event == pool.first() &&
                                   QDateTime::currentMSecsSinceEpoch() < start + qint64(kHoldSeconds) * 1000;
            const Data::SaveResult result = Events::EventStore::Save(edit, base);
            (whileHeld ? f.held : f.latencies) << double(timer.nsecsElapsed()) / 1e6;
            if (result.Saved()) {
                ++f.stored;
                if (attempt > 0) ++f.storedOnRetry;
                ++f.storedPerEvent[event];
                f.staffRows += staffRows;
                f.camperRows += camperRows;
                seen(event, result.seq, true);
                break;
            }
            if (result.status != Data::SaveResult::Status::Changed && result.status != Data::SaveResult::Status::Gone) {
                ++f.failed;
                break;
            }
            // Refused: the user reloads and saves once more.
            ++f.refused;
        }
        // The grid of one of the days, as the main window reads it: every event with its quality, which fills the
        // cache the saves drop.
        if (o.gridEvery > 0 && n % o.gridEvery == 0) {
            Data::RowSet grid;
            MustStore(Data::DBSelect(
                grid,
                QStringLiteral("SELECT event.EventID, GetEventQuality(event.EventID) AS EventQuality, "
                               "GetEventQualityInfo(event.EventID) AS Info FROM event WHERE DayOfCamp=?"),
                {qint64(random() % unsigned(o.poolDays))}));
        }
    }
    Log::CloseLog();
    QFile file(o.folder + QStringLiteral("/client-%1.txt").arg(o.index));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return 1;
    QTextStream out(&file);
    out << "stored " << f.stored << "\nrefused " << f.refused << "\nfailed " << f.failed << "\nretried " << f.retried
        << "\nstoredOnRetry " << f.storedOnRetry << "\ngone " << f.gone << "\nloadFailed " << f.loadFailed
        << "\nseqBack " << f.seqBack << "\nstaffRows " << f.staffRows << "\ncamperRows " << f.camperRows << "\n";
    boxes.Write(out);
    for (double ms : std::as_const(f.latencies)) out << "lat " << ms << "\n";
    for (double ms : std::as_const(f.held)) out << "held " << ms << "\n";
    for (auto s = f.lastSeq.cbegin(); s != f.lastSeq.cend(); ++s) out << "seq " << s.key() << " " << s.value() << "\n";
    for (auto s = f.storedPerEvent.cbegin(); s != f.storedPerEvent.cend(); ++s)
        out << "savedEvent " << s.key() << " " << s.value() << "\n";
    for (auto s = f.gonePerEvent.cbegin(); s != f.gonePerEvent.cend(); ++s)
        out << "goneEvent " << s.key() << " " << s.value() << "\n";
    Ui::Install(nullptr);
    return 0;
}

// ---- The background: the time-off rebuild, a camper placement, a batch copy or a replication ----

// The signup tickets the placement writes go again before each run, so that each run places the same campers (the
// doors drop the cached quality of the events whose counts this changes). The phase 1 run on day 0 clears every
// signup ticket of the day, the run on the clients' days only its own (origins 101 and 104).
void ClearSignups(qint64 lastDay, bool ownOnly) {
    MustStore(
        Data::DBExecute(QStringLiteral("DELETE ctkt FROM ctkt INNER JOIN event ON event.EventID=ctkt.EventID WHERE "
                                       "event.DayOfCamp<=? AND event.ETypeID=(SELECT ETypeID FROM etype WHERE "
                                       "`Name`='Signup')") +
                            (ownOnly ? QStringLiteral(" AND ctkt.AutoSched IN (101, 104)") : QString()),
                        {lastDay}));
}

int RunBackground(const Options& o) {
    BoxRecorder boxes;
    Ui::Install(&boxes);
    if (!ConnectAs(o.database, o.user) || !Log::OpenLog()) {
        fprintf(stderr, "%s: could not connect or open its day log\n", qPrintable(o.role));
        return 1;
    }
    const bool timeOff = o.role == QLatin1String("timeoff") || o.role == QLatin1String("timeoffedit");
    const bool placing = o.role == QLatin1String("placement") || o.role == QLatin1String("clients");
    const qint64 lastDay = o.role == QLatin1String("clients") ? o.poolDays - 1 : 0;
    const QList<qint64> staff =
        Keys(QStringLiteral("SELECT StaffID FROM staff WHERE StaffType<10 ORDER BY Lastname, Firstname"));
    const QList<qint64> pool = Keys(kPoolEvents, {o.poolDays});
    const QList<qint64> firstDay = Keys(kPoolEvents, {1});
    frmCamperSched* wizard = nullptr;
    if (placing) {
        Data::Days.DayBegin = 0;
        Data::Days.DayEnd = lastDay;
        wizard = frmCamperSched::ShowWizard();
        wizard->cbxEType->setEditText(QStringLiteral("Signup"));
    }
    // What the deletions take, one of each a turn: the persons and events the first process made for it.
    QList<qint64> deletablePersons, deletableEvents;
    {
        QFile list(o.folder + QStringLiteral("/deletable.txt"));
        if (list.open(QIODevice::ReadOnly | QIODevice::Text))
            while (!list.atEnd()) {
                const QList<QByteArray> f = list.readLine().trimmed().split(' ');
                if (f.size() == 2) (f[0] == "person" ? deletablePersons : deletableEvents) << f[1].toLongLong();
            }
    }
    const QList<qint64> sharedBunk = Keys(QStringLiteral("SELECT BunkID FROM bunk WHERE `Name`=?"), {kSharedBunk});
    const qint64 weights = Keys(QStringLiteral("SELECT ParamID FROM param WHERE `Name`='Bench run'")).value(0);
    QStringList poolIDs;
    for (qint64 e : pool) poolIDs << QString::number(e);
    qint64 twice = 0;    // a person the staff run put into a second event of one period
    qint64 written = 0;  // the staff run's tickets
    // A background job's write that was not stored: the load it stands for did not happen.
    qint64 unstored = 0;
    const auto stored = [&unstored](bool ok) {
        if (!ok) ++unstored;
    };
    std::mt19937 random(7u);
    const qint64 start = WaitForGo(o.folder, o.role);
    const qint64 end = start + qint64(o.seconds) * 1000;
    QList<double> runs;
    if (o.role == QLatin1String("holdlock") && !pool.isEmpty()) {
        // A unit of another user's left open on the event (through the connection itself: no door would hold it).
        QElapsedTimer timer;
        timer.start();
        try {
            TestDb::ProgramConnection()->Run(QStringLiteral("START TRANSACTION"));
            TestDb::ProgramConnection()->Run(QStringLiteral("SELECT EventID FROM event WHERE EventID=? FOR UPDATE"),
                                             {pool.first()});
            while (timer.elapsed() < qint64(kHoldSeconds) * 1000 && QDateTime::currentMSecsSinceEpoch() < end)
                QThread::msleep(20);
            TestDb::ProgramConnection()->Rollback();
        } catch (const MySQL::DatabaseError& e) {
            fprintf(stderr, "holdlock: %s\n", qPrintable(e.message));
            return 1;
        }
        runs << double(timer.nsecsElapsed()) / 1e6;
        while (QDateTime::currentMSecsSinceEpoch() < end) QThread::msleep(20);
    }
    for (int turn = 0; o.role != QLatin1String("holdlock") && QDateTime::currentMSecsSinceEpoch() < end; ++turn) {
        QElapsedTimer timer;
        timer.start();
        if (o.role == QLatin1String("deletes")) {
            if (turn < deletablePersons.size()) stored(People::DeletePersons({deletablePersons[turn]}).has_value());
            if (turn < deletableEvents.size()) stored(Events::DeleteEvents({deletableEvents[turn]}));
            // A bunk on five of the clients' events, merged into the bunk they add and take out.
            const qint64 merged = Data::AllocItem(RecordCode::Bunk);
            if (merged != 0 && !sharedBunk.isEmpty() && !pool.isEmpty()) {
                QList<qint64> onto;
                for (int k = 0; k < 5; ++k) onto << pool[qsizetype(random() % pool.size())];
                std::sort(onto.begin(), onto.end());
                onto.erase(std::unique(onto.begin(), onto.end()), onto.end());
                stored(Events::AddBunkTickets(onto, merged));
                stored(People::BunkStore::MergeInto(merged, sharedBunk.first()));
            }
            runs << double(timer.nsecsElapsed()) / 1e6;
            // One turn in about 400 ms, so that the made persons and events last the run.
            while (timer.elapsed() < 400 && QDateTime::currentMSecsSinceEpoch() < end) QThread::msleep(5);
            continue;
        }
        if (o.role == QLatin1String("staffrun")) {
            // Auto Schedule over the clients' events, each given its target as the window's run gives it, then
            // the persons the run put into a second event of a period, and its tickets taken out again.
            StaffScore::Run run;
            if (weights != 0 && run.Read(pool, weights)) {
                for (qint64 event : pool) {
                    StaffScore::Result r = run.Score(event, StaffScore::Target);
                    if (r.outcome != StaffScore::Result::Scored) continue;
                    StaffScore::SortBestFirst(r.candidates);
                    QList<qint64> chosen;
                    for (qsizetype i = 0; i < std::min<qsizetype>(r.need, r.candidates.size()); ++i)
                        chosen << r.candidates[i].StaffID;
                    run.Schedule(event, chosen);
                }
                run.Write();
            }
            const QString mine = QStringLiteral(
                                     "SELECT t.StktID FROM stkt t WHERE t.UpdateBy=? AND t.UpdateDate>=? AND "
                                     "t.EventID IN (%1)")
                                     .arg(poolIDs.join(QLatin1Char(',')));
            const QString since = QDateTime::fromMSecsSinceEpoch(start).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            twice += Keys(QStringLiteral("SELECT COUNT(*) FROM stkt t INNER JOIN event e ON e.EventID=t.EventID WHERE "
                                         "t.StktID IN (") +
                              mine +
                              QStringLiteral(") AND EXISTS (SELECT 1 FROM stkt o INNER JOIN event oe ON "
                                             "oe.EventID=o.EventID WHERE o.StaffID=t.StaffID AND o.StktID<t.StktID "
                                             "AND oe.DayOfCamp=e.DayOfCamp AND oe.PeriodID=e.PeriodID)"),
                          {o.user, since})
                         .value(0);
            const QList<qint64> made = Keys(mine, {o.user, since});
            written += made.size();
            stored(Events::DeleteStaffTickets(made));
            runs << double(timer.nsecsElapsed()) / 1e6;
            continue;
        }
        if (timeOff) {
            stored(People::ResetTimeOffAll(staff, 0, Data::Days.MaxDay));
        } else if (placing) {
            ClearSignups(lastDay, o.role == QLatin1String("clients"));
            wizard->cmdPhase1_Action();
            if (o.role == QLatin1String("clients")) wizard->cmdPhase4_Action();
        } else if (o.role == QLatin1String("batch")) {
            stored(Events::DeleteEvents(Events::CopyEvents(firstDay)));
        } else if (!pool.isEmpty()) {
            const qint64 event = pool[qsizetype(random() % pool.size())];
            if (std::optional<Events::EventRecord> edit = Events::EventStore::Load(event)) {
                const qint64 before = Keys(QStringLiteral("SELECT MAX(EventID) FROM event")).value(0);
                stored(Events::EventStore::ReplicateWeeks(*edit, {2, 3}, [] { return true; }));
                stored(
                    Events::DeleteEvents(Keys(QStringLiteral("SELECT EventID FROM event WHERE EventID>?"), {before})));
            }
        }
        runs << double(timer.nsecsElapsed()) / 1e6;
    }
    delete wizard;
    Log::CloseLog();
    QFile file(o.folder + QStringLiteral("/background.txt"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return 1;
    QTextStream out(&file);
    boxes.Write(out);
    out << "twice " << twice << "\nwritten " << written << "\nunstored " << unstored << "\n";
    for (double ms : std::as_const(runs)) out << "run " << ms << "\n";
    Ui::Install(nullptr);
    return 0;
}

// ---- The first process: the season, the processes, the figures and the checks ----

class ConcurrencySeason : public SeasonTest {
public:
    bool Build(const SeasonSize& size) {
        SetUp();
        if (HasFatalFailure()) return false;
        BuildSeason(size);
        return !HasFailure();
    }
    void Keep() { dbName.clear(); }
    void Stop() { TearDown(); }
    const Season& S() const { return season; }
    const QString& Name() const { return dbName; }
    void TestBody() override {}
};

SeasonSize BigSeason() {
    return Scaled(SeasonSize::Big());
}

void Param(const QString& name, const QString& value) {
    MustStore(Data::DBExecute(QStringLiteral("DELETE FROM db WHERE ParamName=?"), {name}));
    MustStore(Data::DBExecute(QStringLiteral("INSERT INTO db (ParamName, ParamValue) VALUES (?, ?)"), {name, value}));
}

// What the background jobs need, on a season just built: the time-off places, periods and days (as the time-off
// benchmark sets them) with a first run that makes the time-off events, and three requests of every camper for
// day 0's signup events (as the placement benchmark makes them).
bool PrepareSeason(const Season& s) {
    Param(QStringLiteral("DayOffActLocID"), QString::number(s.actLoc[s.actLoc.size() - 2]));
    Param(QStringLiteral("NitOffActLocID"), QString::number(s.actLoc[s.actLoc.size() - 1]));
    Param(QStringLiteral("DayOffPeriodID"), QString::number(s.activityPeriod[2]));
    Param(QStringLiteral("DayOffEndPeriodID"), QString::number(s.activityPeriod[0]));
    Param(QStringLiteral("NitOffPeriodID"), QString::number(s.activityPeriod[5]));
    Param(QStringLiteral("TimeOffBegins"), s.openDate.toString(Qt::ISODate));
    Param(QStringLiteral("TimeOffEnds"), s.openDate.addDays(s.days - 1).toString(Qt::ISODate));
    if (!Data::DBExecute(QStringLiteral("UPDATE staff SET DayOff=StaffID MOD 7 + 1, NitOff=(StaffID + 3) MOD 7 + 1, ") +
                             Data::NewVersion() + QStringLiteral(" WHERE StaffType<10"),
                         Data::NewVersionValues()))
        return false;
    // The bunk every client adds and takes out again, without campers of its own.
    const qint64 shared = Data::AllocItem(RecordCode::Bunk);
    if (shared == 0 || !Data::DBExecute(QStringLiteral("UPDATE bunk SET `Name`=?, ") + Data::NewVersion() +
                                            QStringLiteral(" WHERE BunkID=?"),
                                        QVariantList{kSharedBunk} << Data::NewVersionValues() << shared))
        return false;
    // Day 1's signup events are the signup periods of the first bunks, one each, the holes phase 4 fills, and the
    // signup type is its own parent type, as phase 4 chooses it.
    MustStore(Data::DBExecute(QStringLiteral("UPDATE etype SET ParentETypeID=ETypeID, ") + Data::NewVersion() +
                                  QStringLiteral(" WHERE `Name`='Signup'"),
                              Data::NewVersionValues()));
    const int n = s.size.signupEvents;  // a day's signup events: 20, or 40 on the season x2
    const bool dayOne = n > 0 && s.signupEvent.size() >= 2 * n;
    if (dayOne) {
        QList<QVariantList> bunkRows;
        for (int b = 0; b < n && b < s.bunk.size(); ++b) bunkRows.append({s.signupEvent[n + b], s.bunk[b]});
        QVector<qint64> btkts;
        if (!Data::AllocItems(RecordCode::BunkTicket, {QStringLiteral("EventID"), QStringLiteral("BunkID")}, bunkRows,
                              btkts))
            return false;
    }
    // Day 0's requests as the placement benchmark makes them, over all of that day's events at either size, and
    // three more of every camper for day 1's events, three in five of them with room for all who ask first.
    QVector<qint64> dayZero;
    if (!MakeDayZeroRequests(s, dayZero)) return false;
    if (dayOne) {
        QList<QVariantList> rows;
        for (int e = 0; e < n; ++e)
            if (!Data::DBExecute(
                    QStringLiteral("UPDATE event SET MaxCampers=?, ") + Data::NewVersion() +
                        QStringLiteral(" WHERE EventID=?"),
                    QVariantList{e < n * 3 / 5 ? 60 : 40} << Data::NewVersionValues() << s.signupEvent[n + e]))
                return false;
        for (qsizetype c = 0; c < s.camper.size(); ++c)
            for (int choice = 1; choice <= 3; ++choice)
                rows.append({s.signupEvent[n + (c + (choice - 1) * 5) % n], s.camper[c], choice});
        QVector<qint64> ids;
        if (!Data::AllocItems(RecordCode::CamperRequest,
                              {QStringLiteral("EventID"), QStringLiteral("CamperStaffID"), QStringLiteral("Choice")},
                              rows, ids))
            return false;
    }
    const QList<qint64> staff =
        Keys(QStringLiteral("SELECT StaffID FROM staff WHERE StaffType<10 ORDER BY Lastname, Firstname"));
    QElapsedTimer timer;
    timer.start();
    if (!People::ResetTimeOffAll(staff, 0, Data::Days.MaxDay)) return false;
    printf("  first time-off run (makes the time-off events): %.1f s\n", double(timer.elapsed()) / 1000);
    // The event changes since the Analyze of a season in use.
    Data::RowSet analysed;
    MustStore(Data::DBSelect(
        analysed, QStringLiteral("ANALYZE TABLE event, btkt, stkt, ctkt, request, act, actloc, staff, skill, etype, "
                                 "period, timeoffentry, db")));
    return true;
}

// The client users, one each, made when missing.
QList<qint64> ClientUsers(int clients) {
    QList<qint64> users;
    for (int k = 0; k < clients + 1; ++k) {
        const QString name = k < clients ? QStringLiteral("Bench Client %1").arg(k + 1) : QStringLiteral("Bench Job");
        QList<qint64> found = Keys(QStringLiteral("SELECT UserID FROM user WHERE Fullname=?"), {name});
        qint64 id = found.isEmpty() ? 0 : found.first();
        if (id == 0) {
            id = Data::AllocItem(RecordCode::User);
            MustStore(Data::DBExecute(
                QStringLiteral("UPDATE user SET Fullname=?, Username=?, ") + Data::NewVersion() +
                    QStringLiteral(" WHERE UserID=?"),
                QVariantList{name, QStringLiteral("bench%1").arg(k + 1)} << Data::NewVersionValues() << id));
        }
        users << id;
    }
    return users;
}

// One result file as key and value lines; lists (lat, seq, savedEvent, box, run) apart.
struct Results {
    QHash<QString, qint64> values;
    QList<double> latencies, held, runs;
    QHash<qint64, qint64> seqs;
    QHash<qint64, qint64> saved, gone;
    QMap<QString, int> boxes;
    bool read = false;
};

Results ReadResults(const QString& path) {
    Results r;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return r;
    r.read = true;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const QStringList f = line.split(QLatin1Char(' '));
        if (f.size() < 2) continue;
        if (f[0] == QLatin1String("lat"))
            r.latencies << f[1].toDouble();
        else if (f[0] == QLatin1String("held"))
            r.held << f[1].toDouble();
        else if (f[0] == QLatin1String("run"))
            r.runs << f[1].toDouble();
        else if (f[0] == QLatin1String("seq") && f.size() >= 3)
            r.seqs[f[1].toLongLong()] = f[2].toLongLong();
        else if (f[0] == QLatin1String("savedEvent") && f.size() >= 3)
            r.saved[f[1].toLongLong()] = f[2].toLongLong();
        else if (f[0] == QLatin1String("goneEvent") && f.size() >= 3)
            r.gone[f[1].toLongLong()] = f[2].toLongLong();
        else if (f[0] == QLatin1String("box") && f.size() >= 3)
            r.boxes[line.section(QLatin1Char(' '), 2)] += f[1].toInt();
        else
            r.values[f[0]] = f[1].toLongLong();
    }
    return r;
}

// The change lines of a day log by record code.
QHash<qint64, int> ChangeLines(const QString& folder) {
    QHash<qint64, int> lines;
    const QDir dir(folder + QStringLiteral("/Vellinor"));
    for (const QString& name : dir.entryList({QStringLiteral("*.log")}, QDir::Files)) {
        if (name == QLatin1String("debug.log")) continue;
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
        while (!file.atEnd()) {
            const QList<QByteArray> f = file.readLine().split('|');
            if (f.size() >= 5 && f[2] == "1") ++lines[f[4].toLongLong()];
        }
    }
    return lines;
}

double Percentile(QList<double> v, double p) {
    if (v.isEmpty()) return 0;
    std::sort(v.begin(), v.end());
    const qsizetype at = std::clamp<qsizetype>(qsizetype(std::ceil(p * double(v.size()))) - 1, 0, v.size() - 1);
    return v[at];
}

qint64 One(MySQL::Connection& c, const QString& sql) {
    const std::optional<MySQL::RowSet> rs = c.Run(sql);
    return rs && !rs->AtEnd() ? rs->IntegerValue(0) : -1;
}

QHash<qint64, qint64> EventSeqs(MySQL::Connection& c, const QList<qint64>& events) {
    QHash<qint64, qint64> seqs;
    QStringList ids;
    for (qint64 e : events) ids << QString::number(e);
    if (ids.isEmpty()) return seqs;
    std::optional<MySQL::RowSet> rs =
        c.Run(QStringLiteral("SELECT EventID, Seq FROM event WHERE EventID IN (%1)").arg(ids.join(QLatin1Char(','))));
    for (; rs && !rs->AtEnd(); rs->MoveNext()) seqs[rs->IntegerValue(0)] = rs->IntegerValue(1);
    return seqs;
}

// Tickets whose event, person or bunk is not there.
const QString kDangling = QStringLiteral(
    "SELECT (SELECT COUNT(*) FROM stkt WHERE NOT EXISTS (SELECT 1 FROM event e WHERE "
    "e.EventID=stkt.EventID) OR NOT EXISTS (SELECT 1 FROM staff s WHERE s.StaffID=stkt.StaffID)) + "
    "(SELECT COUNT(*) FROM ctkt WHERE NOT EXISTS (SELECT 1 FROM event e WHERE e.EventID=ctkt.EventID) "
    "OR NOT EXISTS (SELECT 1 FROM staff s WHERE s.StaffID=ctkt.CamperStaffID)) + (SELECT COUNT(*) "
    "FROM btkt WHERE NOT EXISTS (SELECT 1 FROM event e WHERE e.EventID=btkt.EventID) OR NOT EXISTS "
    "(SELECT 1 FROM bunk b WHERE b.BunkID=btkt.BunkID))");

// For the deletions: counselors whom the clients add (every counselor is a client's candidate) and copies of the
// clients' events (signup events of the same days, so in the clients' pool), listed for the background.
bool MakeDeletable(const Options& o, const QString& folder) {
    const QList<qint64> pool = Keys(kPoolEvents, {o.poolDays});
    const int n = o.seconds * 5 / 2 + 5;  // one of each every 400 ms
    QFile list(folder + QStringLiteral("/deletable.txt"));
    if (pool.isEmpty() || !list.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    QTextStream out(&list);
    for (int i = 0; i < n; ++i) {
        const qint64 id = Data::AllocItem(RecordCode::Person);
        if (id == 0 ||
            !Data::DBExecute(QStringLiteral("UPDATE staff SET StaffType=1, Active=1, Firstname=?, "
                                            "Lastname='Deletable', Pname=?, ") +
                                 Data::NewVersion() + QStringLiteral(" WHERE StaffID=?"),
                             QVariantList{QStringLiteral("D%1").arg(i), QStringLiteral("Deletable, D%1").arg(i)}
                                 << Data::NewVersionValues() << id))
            return false;
        out << "person " << id << "\n";
    }
    QList<qint64> sources;
    for (int i = 0; i < n; ++i) sources << pool[i % pool.size()];
    const QList<qint64> copies = Events::CopyEvents(sources);
    if (copies.isEmpty()) return false;
    for (qint64 id : copies) out << "event " << id << "\n";
    return true;
}

// The staff run's weight set, made once, and staff wanted on the clients' events.
bool MakeWeights(const Options& o) {
    if (!Data::DBExecute(QStringLiteral("UPDATE event SET MinStaff=1, TargetStaff=3, MaxStaff=4, ") +
                             Data::NewVersion() + QStringLiteral(" WHERE EventID IN (SELECT EventID FROM (") +
                             QString(kPoolEvents).replace(QStringLiteral(" ORDER BY EventID"), QString()) +
                             QStringLiteral(") AS pool)"),
                         Data::NewVersionValues() << o.poolDays))
        return false;
    if (!Keys(QStringLiteral("SELECT ParamID FROM param WHERE `Name`='Bench run'")).isEmpty()) return true;
    const qint64 id = Data::AllocItem(RecordCode::ParamSet);
    return id != 0 && Data::DBExecute(QStringLiteral("UPDATE param SET `Name`='Bench run', Available=100, Skill=2, "
                                                     "Bunk=20, ") +
                                          Data::NewVersion() + QStringLiteral(" WHERE ParamID=?"),
                                      Data::NewVersionValues() << id);
}

// One run of K clients beside one background; prints the figures and the checks; false when a check failed.
bool RunOnce(const Options& o, const QString& database, const QList<qint64>& users, const QString& background) {
    QTemporaryDir run;
    const QString folder = run.path();
    std::unique_ptr<MySQL::Connection> check = TestDb::Connect(database);
    const bool timeOffPool = background == QLatin1String("timeoffedit");
    if ((background == QLatin1String("deletes") && !MakeDeletable(o, folder)) ||
        (background == QLatin1String("staffrun") && !MakeWeights(o))) {
        fprintf(stderr, "bench_concurrency: the rows of the %s background could not be made\n", qPrintable(background));
        return false;
    }
    const QList<qint64> pool = Keys(PoolSql(timeOffPool), {o.poolDays});
    // What an earlier run left is not this run's.
    const qint64 danglingBefore = One(*check, kDangling);
    const QHash<qint64, qint64> seqBefore = EventSeqs(*check, pool);
    // The run's own tickets are those stamped from now on.
    const std::optional<MySQL::RowSet> now = check->Run(QStringLiteral("SELECT CAST(NOW() AS CHAR)"));
    const QString runStart = now && !now->AtEnd() ? now->StringValue(0) : QString();

    // Beside a job that checks room the clients leave the maximum alone, so that it is the job's to keep.
    const bool roomChecked = background == QLatin1String("placement") || background == QLatin1String("clients");
    std::vector<std::unique_ptr<QProcess>> processes;
    const auto spawn = [&](const QString& role, int index, qint64 user, const QString& home) {
        QDir().mkpath(home);
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        QStringList args{QStringLiteral("--role"),       role,
                         QStringLiteral("--db"),         database,
                         QStringLiteral("--index"),      QString::number(index),
                         QStringLiteral("--user"),       QString::number(user),
                         QStringLiteral("--seconds"),    QString::number(o.seconds),
                         QStringLiteral("--pool-days"),  QString::number(o.poolDays),
                         QStringLiteral("--grid-every"), QString::number(o.gridEvery),
                         QStringLiteral("--folder"),     folder};
        if (roomChecked) args << QStringLiteral("--keep-max");
        if (timeOffPool && role == QLatin1String("client")) args << QStringLiteral("--timeoff-pool");
        if (background == QLatin1String("holdlock") && role == QLatin1String("client"))
            args << QStringLiteral("--hold-lock");
        p->start(QCoreApplication::applicationFilePath(), args);
        processes.push_back(std::move(p));
    };
    for (int k = 0; k < o.clients; ++k)
        spawn(QStringLiteral("client"), k, users[k], folder + QStringLiteral("/home-%1").arg(k));
    const bool hasBackground = background != QLatin1String("none");
    if (hasBackground) spawn(background, 0, users[o.clients], folder + QStringLiteral("/home-job"));

    // All connected and ready, then one start time for all.
    const int expected = int(processes.size());
    QElapsedTimer waiting;
    waiting.start();
    for (;;) {
        const int ready = int(QDir(folder).entryList({QStringLiteral("ready-*")}, QDir::Files).size());
        if (ready == expected) break;
        bool died = false;
        for (const auto& p : processes) died |= p->state() == QProcess::NotRunning;
        if (died || waiting.elapsed() > 300000) {
            fprintf(stderr, "bench_concurrency: a process did not get ready\n");
            for (const auto& p : processes) p->kill();
            for (const auto& p : processes) p->waitForFinished(-1);
            return false;
        }
        QThread::msleep(20);
    }
    {
        QFile go(folder + QStringLiteral("/go.tmp"));
        if (!go.open(QIODevice::WriteOnly)) return false;
        go.write(QByteArray::number(QDateTime::currentMSecsSinceEpoch() + 200));
        go.close();
        QFile::rename(folder + QStringLiteral("/go.tmp"), folder + QStringLiteral("/go"));
    }
    bool allExited = true;
    for (const auto& p : processes) {
        p->waitForFinished(-1);
        allExited &= p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
    }

    // ---- Figures ----
    qint64 stored = 0, refused = 0, failed = 0, retried = 0, storedOnRetry = 0, gone = 0, loadFailed = 0, seqBack = 0,
           deadlocks = 0, lockWaits = 0, otherBoxes = 0, staffRows = 0, camperRows = 0;
    QList<double> latencies, held;
    QHash<qint64, qint64> maxSeq, savedPerEvent, gonePerEvent;
    QMap<QString, int> boxTexts;
    qint64 eventLines = 0, staffLines = 0, camperLines = 0;
    bool linesMatch = true;
    QStringList lineMismatch;
    for (int k = 0; k < o.clients; ++k) {
        const Results r = ReadResults(folder + QStringLiteral("/client-%1.txt").arg(k));
        if (!r.read) {
            allExited = false;
            continue;
        }
        const qint64 s = r.values.value(QStringLiteral("stored"));
        stored += s;
        refused += r.values.value(QStringLiteral("refused"));
        failed += r.values.value(QStringLiteral("failed"));
        retried += r.values.value(QStringLiteral("retried"));
        storedOnRetry += r.values.value(QStringLiteral("storedOnRetry"));
        gone += r.values.value(QStringLiteral("gone"));
        loadFailed += r.values.value(QStringLiteral("loadFailed"));
        seqBack += r.values.value(QStringLiteral("seqBack"));
        deadlocks += r.values.value(QStringLiteral("deadlocks"));
        lockWaits += r.values.value(QStringLiteral("lockwaits"));
        otherBoxes += r.values.value(QStringLiteral("boxes"));
        staffRows += r.values.value(QStringLiteral("staffRows"));
        camperRows += r.values.value(QStringLiteral("camperRows"));
        latencies += r.latencies;
        held += r.held;
        for (auto i = r.seqs.cbegin(); i != r.seqs.cend(); ++i) maxSeq[i.key()] = std::max(maxSeq[i.key()], i.value());
        for (auto i = r.saved.cbegin(); i != r.saved.cend(); ++i) savedPerEvent[i.key()] += i.value();
        for (auto i = r.gone.cbegin(); i != r.gone.cend(); ++i) gonePerEvent[i.key()] += i.value();
        for (auto i = r.boxes.cbegin(); i != r.boxes.cend(); ++i) boxTexts[i.key()] += i.value();
        // Every stored save wrote its event's line, and no other save did.
        const QHash<qint64, int> lines = ChangeLines(folder + QStringLiteral("/home-%1").arg(k));
        const qint64 ev = lines.value(RecordCode::Event);
        eventLines += ev;
        staffLines += lines.value(RecordCode::StaffTicket);
        camperLines += lines.value(RecordCode::CamperTicket);
        if (ev != s) {
            linesMatch = false;
            lineMismatch << QStringLiteral("client %1: %2 lines, %3 stored").arg(k + 1).arg(ev).arg(s);
        }
    }
    const double seconds = o.seconds;
    printf("\n%d clients, %d s, background %s\n", o.clients, o.seconds, qPrintable(background));
    printf(
        "  saves: %lld stored (%.1f/s), %lld refused (%.1f/s), %lld failed; %lld retried after a refusal, "
        "%lld of them stored\n",
        stored, double(stored) / seconds, refused, double(refused) / seconds, failed, retried, storedOnRetry);
    printf("  save latency: p50 %.1f ms, p99 %.1f ms, max %.1f ms (%lld saves)\n", Percentile(latencies, 0.50),
           Percentile(latencies, 0.99), Percentile(latencies, 1.0), qint64(latencies.size()));
    printf("  clients' error boxes: %lld deadlocks (1213), %lld lock-wait timeouts (1205), %lld other\n", deadlocks,
           lockWaits, otherBoxes);
    if (background == QLatin1String("holdlock")) {
        // The clients that saved the held event heard the sentence within the bound; the others did not wait.
        const double bound = double(Data::kUnitRuns * Data::kLockWaitSeconds) * 1000 + 1000;
        const bool othersOk = Percentile(latencies, 0.99) <= 1000;
        const bool heldOk = !held.isEmpty() && Percentile(held, 1.0) <= bound;
        printf("  %s saves of the other events while one is held: p99 %.1f ms (bound 1000 ms)\n",
               othersOk ? "ok  " : "FAIL", Percentile(latencies, 0.99));
        printf("  %s saves of the held event: %lld, p50 %.1f ms, max %.1f ms (bound %.0f ms)\n",
               heldOk ? "ok  " : "FAIL", qint64(held.size()), Percentile(held, 0.50), Percentile(held, 1.0), bound);
    }
    qint64 jobDeadlocks = 0, twice = 0, unstored = 0;
    if (hasBackground) {
        const Results b = ReadResults(folder + QStringLiteral("/background.txt"));
        jobDeadlocks = b.values.value(QStringLiteral("deadlocks")) + b.values.value(QStringLiteral("lockwaits"));
        twice = b.values.value(QStringLiteral("twice"));
        unstored = b.values.value(QStringLiteral("unstored"));
        if (background == QLatin1String("staffrun"))
            printf("  staff run: %lld tickets written\n", b.values.value(QStringLiteral("written")));
        if (!b.read) allExited = false;
        double sum = 0;
        for (double ms : b.runs) sum += ms;
        printf(
            "  background %s: %lld runs, mean %.2f s, longest %.2f s; boxes: %lld deadlocks, %lld lock-wait "
            "timeouts, %lld other\n",
            qPrintable(background), qint64(b.runs.size()), b.runs.isEmpty() ? 0.0 : sum / double(b.runs.size()) / 1000,
            Percentile(b.runs, 1.0) / 1000, b.values.value(QStringLiteral("deadlocks")),
            b.values.value(QStringLiteral("lockwaits")), b.values.value(QStringLiteral("boxes")));
        for (auto i = b.boxes.cbegin(); i != b.boxes.cend(); ++i)
            printf("    background box x%d: %s\n", i.value(), qPrintable(i.key()));
    }
    int shown = 0;
    for (auto i = boxTexts.cbegin(); i != boxTexts.cend() && shown < 8; ++i, ++shown)
        printf("    client box x%d: %s\n", i.value(), qPrintable(i.key()));

    // ---- Checks ----
    bool ok = allExited;
    if (!allExited) printf("  CHECK FAILED: a process did not end normally or left no results\n");
    const bool reached = deadlocks + lockWaits + jobDeadlocks == 0;
    printf(
        "  %s saves and runs refused by a deadlock or lock-wait timeout that reached the user: %lld (clients "
        "%lld, background %lld)\n",
        reached ? "ok  " : "FAIL", deadlocks + lockWaits + jobDeadlocks, deadlocks + lockWaits, jobDeadlocks);
    ok &= reached;
    // An event deleted by the background has no Seq to compare with.
    const QHash<qint64, qint64> seqAfter = EventSeqs(*check, pool);
    qint64 below = 0, lost = 0;
    for (auto i = maxSeq.cbegin(); i != maxSeq.cend(); ++i)
        if (seqAfter.contains(i.key()) && seqAfter.value(i.key()) < i.value()) ++below;
    // Each stored save steps its event's Seq once: fewer steps than stored saves is a lost save.
    for (auto i = savedPerEvent.cbegin(); i != savedPerEvent.cend(); ++i)
        if (seqAfter.contains(i.key()) && seqAfter.value(i.key()) - seqBefore.value(i.key()) < i.value()) ++lost;
    const bool seqOk = seqBack == 0 && below == 0 && lost == 0;
    printf(
        "  %s no Seq went back: %lld seen going back by a client, %lld events stored below a Seq a save "
        "returned, %lld events with fewer versions than stored saves\n",
        seqOk ? "ok  " : "FAIL", seqBack, below, lost);
    const bool ticketLinesOk = staffLines <= staffRows && camperLines <= camperRows;
    printf(
        "  %s day-log change lines of the events = stored saves: %lld lines, %lld stored%s; ticket lines: staff "
        "%lld (rows changed by stored saves %lld), camper %lld (%lld)\n",
        linesMatch && ticketLinesOk ? "ok  " : "FAIL", eventLines, stored,
        lineMismatch.isEmpty() ? "" : qPrintable(QStringLiteral(" (") + lineMismatch.join(QStringLiteral("; ")) + ")"),
        staffLines, staffRows, camperLines, camperRows);
    ok &= seqOk && linesMatch && ticketLinesOk;

    // Tickets: no person twice on one event, none on an event or a person that is not there.
    const qint64 duplicates =
        One(*check, QStringLiteral("SELECT (SELECT COUNT(*) FROM (SELECT 1 FROM stkt GROUP BY EventID, StaffID HAVING "
                                   "COUNT(*)>1) d) + (SELECT COUNT(*) FROM (SELECT 1 FROM ctkt GROUP BY EventID, "
                                   "CamperStaffID HAVING COUNT(*)>1) d) + (SELECT COUNT(*) FROM (SELECT 1 FROM btkt "
                                   "GROUP BY EventID, BunkID HAVING COUNT(*)>1) d)"));
    const qint64 dangling = One(*check, kDangling) - danglingBefore;
    const bool ticketsOk = duplicates == 0 && dangling == 0;
    printf(
        "  %s tickets: %lld duplicate (person twice on one event), %lld dangling (event, person or bunk missing; "
        "%lld left by earlier runs)\n",
        ticketsOk ? "ok  " : "FAIL", duplicates, dangling, danglingBefore);
    ok &= ticketsOk;

    // No event over its maximum through a room-checking writer: the events of the days it places on (day 0, or the
    // clients' days) that the placement wrote to, counted as the placement counts (visible tickets and the campers
    // who come with a bunk).
    const QList<qint64> placedInto = Keys(
        QStringLiteral(
            "SELECT DISTINCT EventID FROM ctkt WHERE AutoSched IN (101, 103, 104) AND UpdateDate>=? AND EventID IN "
            "(SELECT EventID FROM event WHERE DayOfCamp<?) ORDER BY EventID"),
        {runStart, background == QLatin1String("placement") ? 1 : o.poolDays});
    const QHash<qint64, qint64> counts = Events::GetEventCamperCounts(placedInto);
    qint64 overMax = 0;
    QStringList overRows;
    for (qint64 event : placedInto) {
        const qint64 max = Keys(QStringLiteral("SELECT MaxCampers FROM event WHERE EventID=?"), {event}).value(0);
        if (counts.value(event) <= max) continue;
        ++overMax;
        if (overRows.size() < 5)
            overRows << QStringLiteral("event %1: %2 campers, max %3").arg(event).arg(counts.value(event)).arg(max);
    }
    const bool roomOk = !roomChecked || overMax == 0;
    printf("  %s events over their maximum through a room-checking writer: %lld of %lld placed into%s\n",
           roomOk ? "ok  " : "FAIL", overMax, qint64(placedInto.size()), roomChecked ? "" : " (none ran)");
    for (const QString& row : std::as_const(overRows)) printf("    %s\n", qPrintable(row));
    ok &= roomOk;

    // Every cached quality as a fresh computation gives it.
    check->Run(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS evq_seen"));
    check->Run(QStringLiteral("CREATE TEMPORARY TABLE evq_seen ENGINE=MEMORY SELECT * FROM evq"));
    check->Run(QStringLiteral("DELETE FROM evq"));
    qint64 cached = 0, stale = 0;
    QStringList staleRows;
    std::optional<MySQL::RowSet> rs = check->Run(QStringLiteral(
        "SELECT EventID, EvQuality, IFNULL(Info, ''), GetEventQuality(EventID), IFNULL(GetEventQualityInfo(EventID), "
        "'') FROM evq_seen ORDER BY EventID"));
    for (; rs && !rs->AtEnd(); rs->MoveNext()) {
        ++cached;
        if (rs->IntegerValue(1) == rs->IntegerValue(3) && rs->StringValue(2) == rs->StringValue(4)) continue;
        ++stale;
        if (staleRows.size() < 5)
            staleRows << QStringLiteral("event %1 cached %2 '%3', fresh %4 '%5'")
                             .arg(rs->IntegerValue(0))
                             .arg(rs->IntegerValue(1))
                             .arg(rs->StringValue(2))
                             .arg(rs->IntegerValue(3))
                             .arg(rs->StringValue(4));
    }
    printf("  %s cached quality: %lld rows, %lld stale\n", stale == 0 ? "ok  " : "FAIL", cached, stale);
    for (const QString& row : std::as_const(staleRows)) printf("    %s\n", qPrintable(row));
    ok &= stale == 0;
    // A staff run never puts a person into a second event of one period.
    const bool staffRun = background == QLatin1String("staffrun");
    printf("  %s persons put into a second event of one period through a staff run: %lld%s\n",
           twice == 0 ? "ok  " : "FAIL", twice, staffRun ? "" : " (none ran)");
    ok &= twice == 0;
    // What the background timed was stored: a run whose writes failed timed less than it says.
    printf("  %s background writes not stored: %lld%s\n", unstored == 0 ? "ok  " : "FAIL", unstored,
           hasBackground ? "" : " (none ran)");
    ok &= unstored == 0;
    qint64 goneExisting = 0;
    for (auto i = gonePerEvent.cbegin(); i != gonePerEvent.cend(); ++i)
        if (seqAfter.contains(i.key())) goneExisting += i.value();
    printf(
        "  %s loads of an existing event that said gone: %lld (of deleted events: %lld; loads failed otherwise: "
        "%lld)\n",
        goneExisting == 0 ? "ok  " : "FAIL", goneExisting, gone - goneExisting, loadFailed);
    ok &= goneExisting == 0;
    fflush(stdout);
    return ok;
}

int RunMain(const Options& o) {
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    ConcurrencySeason season;
    QString database = o.database;
    printf("bench_concurrency: %d clients for %d s each run, backgrounds %s\n", o.clients, o.seconds,
           qPrintable(o.backgrounds.join(QLatin1Char(','))));
    if (database.isEmpty()) {
        QElapsedTimer timer;
        timer.start();
        if (!season.Build(BigSeason())) {
            fprintf(stderr,
                    "bench_concurrency: the big season could not be built (is the test server's environment "
                    "set?)\n");
            return 1;
        }
        database = season.Name();
        printf("  season built in %.1f s (database %s)\n", double(timer.elapsed()) / 1000, qPrintable(database));
        Clock::SetSource({});
        if (!PrepareSeason(season.S())) {
            fprintf(stderr, "bench_concurrency: the background jobs' data could not be written\n");
            season.Stop();
            return 1;
        }
    } else if (!TestDb::Available() || !ConnectAs(database, 0)) {
        fprintf(stderr, "bench_concurrency: could not connect to %s\n", qPrintable(database));
        return 1;
    }
    const QList<qint64> users = ClientUsers(o.clients);
    bool ok = true;
    for (const QString& background : o.backgrounds) ok &= RunOnce(o, database, users, background);
    if (o.keep || !o.database.isEmpty()) {
        season.Keep();
        printf("\nkept the season: rerun with --db %s\n", qPrintable(database));
    }
    season.Stop();
    return ok ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    Clock::KeepLocalZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    Options o;
    if (!Parse(QCoreApplication::arguments(), o)) {
        Usage();
        return 2;
    }
    Data::InstallDoorHooks();
    // The schema catalogue, as the program files it at start-up.
    BackupRestore::InitDBInfo();
    if (o.role == QLatin1String("client")) return RunClient(o);
    if (kBackgrounds.contains(o.role)) return RunBackground(o);
    if (o.role != QLatin1String("main")) {
        Usage();
        return 2;
    }
    return RunMain(o);
}
