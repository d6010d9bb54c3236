// A place deleted while another user puts an event into it: the activity's deletion takes the slot locks of its
// activity-locations before it looks for their events, as every writer into a place takes them. So either the
// event is stored and the deletion is refused with its sentence, or the place is gone and the event is refused
// with "… has been deleted by another user …"; never an event left at a place that is gone.
#include "EventsFixture.h"

#include "app/Data_Connect.h"
#include "data/Data_Transaction.h"
#include "events/Events_Meanwhile.h"
#include "events/Events_Sets.h"
#include "facilities/ActivityStore.h"
#include "options/Connections.h"
#include "platform/MySQL.h"
#include "schema/BackupRestore.h"
#include "support/ScriptedUi.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <functional>
#include <memory>

namespace {

const char* const kInUse = "This Activity cannot be deleted because it is scheduled in events.";

// What the other user's process is asked to do, by name.
void PlaceAct(const QString& what, const QList<qint64>& k) {
    if (what == "make")
        (void)Events::MakeEvent(k[0], k[1], k[2]);
    else if (what == "find")
        (void)Events::FindEvent(k[0], k[1], k[2]);
    else if (what == "free") {
        bool taken = false;
        (void)Events::MakeEventIfFree(k[0], k[1], k[2], taken);
    } else if (what == "delete")
        (void)Facilities::ActivityStore::Delete(k[0], QStringLiteral("Doomed"));
    else
        ADD_FAILURE() << "no such act: " << what.toStdString();
}

// The other user's side: the act named in the environment, on a connection of its own to the test's database.
TEST(PlaceOtherUser, DISABLED_Acts) {
    const QString db = qEnvironmentVariable("VT_OTHER_DB");
    const QStringList act = qEnvironmentVariable("VT_OTHER_ACT").split(':');
    ASSERT_FALSE(db.isEmpty());
    ASSERT_EQ(act.size(), 2);
    const MySQL::ConnectionSettings settings = TestDb::Settings(db);
    App::DatabaseConnection[1] = App::StoreConnection(
        {"Test", settings.host, QString::number(settings.port), settings.user, settings.password, settings.database});
    App::DatabaseConnectionIndex = 1;
    App::DatabaseCAFile = settings.caFile;
    ScriptedUi ui;
    ui.AnswerAll("", 1);
    BackupRestore::InitDBInfo();
    ASSERT_TRUE(Data::ConnectToData());
    Data::DatabaseConnected = true;
    Data::Session.CurUser = qEnvironmentVariable("VT_OTHER_USER").toLongLong();
    Data::Session.PrivAdmin = Data::Session.PrivUpdate = Data::Session.PrivActivity = true;
    Data::Session.CurUserDeptID = 0;
    QList<qint64> keys;
    for (const QString& k : act[1].split(',')) keys << k.toLongLong();
    Data::RowSet rs;
    ASSERT_TRUE(Data::DBSelect(rs, "SELECT CONNECTION_ID() AS ID"));
    printf("connection %lld\n", rs.IntegerValue("ID"));
    fflush(stdout);
    if (qEnvironmentVariableIsSet("VT_OTHER_GO")) {
        char go[8] = {};
        (void)fgets(go, sizeof go, stdin);
    }
    PlaceAct(act[0], keys);
    for (const QString& m : ui.Messages()) printf("box: %s\n", m.toUtf8().constData());
    fflush(stdout);
}

class PlaceDeleteTest : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Session.CurUserDeptID = 0;
        Data::Session.PrivActivity = true;
        olive = Insert(RecordCode::User, "user", "UserID", {"Fullname"}, {"Olive Other"});
        watch = Other();
    }

    // A fresh activity with one activity-location at a location of its own.
    struct Place {
        qint64 act = 0, loc = 0, actLoc = 0;
    };
    Place NewPlace(int round) {
        Place p;
        p.act = Insert(RecordCode::Activity, "act", "ActID", {"Name"}, {QString("Doomed %1").arg(round)});
        p.loc = Insert(RecordCode::Location, "loc", "LocID", {"Name"}, {QString("Field %1").arg(round)});
        p.actLoc = Insert(RecordCode::ActivityLocation, "actloc", "ActLocID", {"ActID", "LocID", "Name"},
                          {p.act, p.loc, QString("Pitch %1").arg(round)});
        return p;
    }

    bool Waits(qint64 connection) {
        auto rs = watch->Run(
            "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID=? AND COMMAND IN ('Query', 'Execute') AND "
            "TIME_MS>=1000",
            {connection});
        return rs && !rs->AtEnd() && rs->IntegerValue(0) > 0;
    }

    // The other user's process with theirs, once it is connected; go: it waits for a line before it acts.
    void Start(QProcess& other, const QString& theirs, const QList<qint64>& keys, bool go, qint64* connection) {
        QStringList numbers;
        for (qint64 k : keys) numbers << QString::number(k);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VT_OTHER_DB", dbName);
        env.insert("VT_OTHER_USER", QString::number(olive));
        env.insert("VT_OTHER_ACT", theirs + ":" + numbers.join(','));
        if (go) env.insert("VT_OTHER_GO", "1");
        other.setProcessEnvironment(env);
        other.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_also_run_disabled_tests", "--gtest_filter=PlaceOtherUser.DISABLED_Acts"});
        EXPECT_TRUE(other.waitForStarted(10000));
        while (!out_.contains("connection ") && other.state() != QProcess::NotRunning) {
            other.waitForReadyRead(100);
            out_ += other.readAllStandardOutput();
        }
        const qsizetype at = out_.indexOf("connection ");
        const qsizetype end = at < 0 ? -1 : out_.indexOf('\n', at);
        if (connection) *connection = end > 0 ? out_.mid(at + 11, end - at - 11).trimmed().toLongLong() : 0;
    }
    // The boxes the other user was shown, once its process has ended.
    QStringList Finish(QProcess& other) {
        if (other.state() != QProcess::NotRunning) {
            EXPECT_TRUE(other.waitForFinished(120000));
        }
        out_ += other.readAll();
        const QString output = QString::fromUtf8(out_);
        out_.clear();
        EXPECT_EQ(other.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
        QStringList boxes;
        for (const QString& line : output.split('\n'))
            if (line.startsWith("box: ")) boxes << line.mid(5);
        return boxes;
    }

    qint64 EventsAt(const Place& p) {
        return Count("SELECT COUNT(*) FROM event WHERE ActLocID=? OR ActID=?", {p.actLoc, p.act});
    }
    qint64 ActLocs(const Place& p) { return Count("SELECT COUNT(*) FROM actloc WHERE ActLocID=?", {p.actLoc}); }

    // One of the two outcomes, each told: the event stored and the deletion refused, or the place gone with the
    // activity and the event refused.
    void ExpectOneStored(const Place& p, const QStringList& deleterBoxes, const QStringList& writerBoxes) {
        const bool eventStored = EventsAt(p) > 0, placeGone = ActLocs(p) == 0;
        EXPECT_NE(eventStored, placeGone) << "event stored: " << eventStored << ", place gone: " << placeGone;
        if (eventStored) {
            EXPECT_EQ(Count("SELECT COUNT(*) FROM act WHERE ActID=?", {p.act}), 1);
            EXPECT_EQ(deleterBoxes, QStringList{kInUse});
            EXPECT_TRUE(writerBoxes.isEmpty()) << writerBoxes.join('\n').toStdString();
        } else if (placeGone) {
            EXPECT_EQ(Count("SELECT COUNT(*) FROM act WHERE ActID=?", {p.act}), 0);
            EXPECT_TRUE(deleterBoxes.isEmpty()) << deleterBoxes.join('\n').toStdString();
            ASSERT_EQ(writerBoxes.size(), 1) << writerBoxes.join('\n').toStdString();
            EXPECT_TRUE(writerBoxes[0].endsWith(" has been deleted by another user, so nothing was stored for it."))
                << writerBoxes[0].toStdString();
        }
    }

    qint64 olive = 0;
    std::unique_ptr<MySQL::Connection> watch;
    QByteArray out_;
};

// Both users released at once, round after round, the deleter on either side and each of the writers that make an
// event in a place (New, Find Event, lightning mode).
TEST_F(PlaceDeleteTest, ADeleteAndANewEventReleasedAtOnceNeverBothStore) {
    const QStringList writers{"make", "free", "find"};
    for (int round = 0; round < 10; ++round) {
        const QString writer = writers[round % writers.size()];
        const bool deleterHere = round % 2 == 0;
        SCOPED_TRACE(QString("round %1, %2, the deleter %3")
                         .arg(round)
                         .arg(writer, deleterHere ? "here" : "there")
                         .toStdString());
        const Place p = NewPlace(round);
        const QList<qint64> slot{p.actLoc, 2, P(round % 2 == 0 ? 0 : 2)};
        ScriptedUi ui;
        ui.AnswerAll("", 1);
        QProcess other;
        if (deleterHere)
            Start(other, writer, slot, true, nullptr);
        else
            Start(other, "delete", {p.act}, true, nullptr);
        other.write("go\n");
        other.waitForBytesWritten(1000);
        if (deleterHere)
            (void)Facilities::ActivityStore::Delete(p.act, "Doomed");
        else
            PlaceAct(writer, slot);
        const QStringList theirs = Finish(other);
        if (deleterHere)
            ExpectOneStored(p, ui.Messages(), theirs);
        else
            ExpectOneStored(p, theirs, ui.Messages());
    }
}

// The other user's new event made just after the deletion found the activity unused, before it reached the
// activity-locations: it waits for the deletion and then finds its place gone.
TEST_F(PlaceDeleteTest, ANewEventJustAfterTheInUseCheckWaitsAndFindsThePlaceGone) {
    for (const QString writer : {"make", "free", "find"}) {
        SCOPED_TRACE(writer.toStdString());
        const Place p = NewPlace(writer.size());
        const QList<qint64> slot{p.actLoc, 3, P(0)};
        ScriptedUi ui;
        ui.AnswerAll("", 1);
        QProcess other;
        bool started = false;
        // The deletion's first statement after its in-use check is the read of the activity's skills.
        Debug::SetListener([&](const QString& line) {
            if (started || !line.contains("Sql: ") || !line.contains("FROM skill")) return;
            started = true;
            qint64 connection = 0;
            Start(other, writer, slot, false, &connection);
            while (other.state() != QProcess::NotRunning && !Waits(connection)) other.waitForFinished(20);
        });
        Data::Session.ShowDebugSQL = true;
        const RecordRemoval::Result result = Facilities::ActivityStore::Delete(p.act, "Doomed");
        Data::Session.ShowDebugSQL = false;
        Debug::SetListener(nullptr);
        ASSERT_TRUE(started);
        const QStringList theirs = Finish(other);
        EXPECT_TRUE(result.Removed());
        EXPECT_EQ(EventsAt(p), 0);
        EXPECT_EQ(ActLocs(p), 0);
        EXPECT_EQ(theirs,
                  QStringList{"The chosen place has been deleted by another user, so nothing was stored for it."});
    }
}

}  // namespace
