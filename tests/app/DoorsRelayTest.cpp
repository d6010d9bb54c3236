// The doors after a connection lost at each point of a statement, through a relay that can lose a reply
// after the server has answered it.
#include "app/App.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "platform/Guards.h"
#include "util/Debug.h"
#include "support/Relay.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QThread>

#include <memory>

namespace {

const QString kMayOrMayNot =
    QStringLiteral("The connection to the database server was lost; this change may or may not have been saved.");

class DoorsRelay : public DbTest {
protected:
    // These tests are of the doors themselves on a change sent alone, as the places excepted from the rule that a
    // change runs in a unit send theirs (the quality cache).
    Guards::Excepted alone{Guards::Kind::ChangeOutsideUnit, "door-test"};
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Exec(
            "CREATE TABLE t (id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY, a VARCHAR(40) NOT NULL, "
            "b INT NOT NULL DEFAULT 0) ENGINE=InnoDB DEFAULT CHARSET=latin1");
        Exec("INSERT INTO t (id, a, b) VALUES (1, 'one', 10), (2, 'two', 20)");
        ChooseAsCurrentSchedule();
        // Both the program's connection and the doors' reconnect go through the relay.
        const MySQL::ConnectionSettings direct = TestDb::Settings(dbName);
        relay = std::make_unique<Relay>(direct.host, direct.port);
        relayed = direct;
        relayed.port = relay->Port();
        App::DatabaseConnection[1] = App::StoreConnection(
            {"Test", relayed.host, QString::number(relayed.port), relayed.user, relayed.password, relayed.database});
        TestDb::ProgramConnection() = std::make_unique<MySQL::Connection>();
        TestDb::ProgramConnection()->Connect(relayed);
        Debug::Clear();
        Data::Session.ShowDebugInfo = true;
    }
    void TearDown() override {
        TestDb::ProgramConnection().reset();
        relay.reset();
        DbTest::TearDown();
    }
    int Reconnects() {
        int n = 0;
        for (const QString& l : Debug::Lines())
            if (l.endsWith(" Sql server reconnecting")) ++n;
        return n;
    }

    std::unique_ptr<Relay> relay;
    MySQL::ConnectionSettings relayed;
};

// The server ran each change and its answer was lost: running it again would store it twice (or fail on
// a key and call a stored change a failure), so the door says what it knows and stops.
TEST_F(DoorsRelay, ChangeWhoseReplyIsLostIsNotRunAgain) {
    struct Case {
        const char* sql;
        const char* check;  // counts 1 when the change is stored exactly once
    };
    const Case cases[] = {
        {"INSERT INTO t (a) VALUES ('auto')", "SELECT COUNT(*) FROM t WHERE a='auto'"},
        {"INSERT INTO t (id, a) VALUES (50, 'keyed')", "SELECT COUNT(*) FROM t WHERE id=50 AND a='keyed'"},
        {"UPDATE t SET b=b+1 WHERE id=1", "SELECT COUNT(*) FROM t WHERE id=1 AND b=11"},
    };
    int dropped = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const QString sql = QString::fromLatin1(c.sql);
        // A live connection first, so that the lost answer is the change's own and not a reconnect's.
        TestDb::ProgramConnection()->Connect(relayed);
        ScriptedUi ui;
        ui.ExpectBox(1, "Database error ");
        relay->DropNextReply();
        EXPECT_FALSE(Data::DBExecute(sql));
        EXPECT_EQ(relay->RepliesDropped(), ++dropped);
        EXPECT_EQ(Count(QString::fromLatin1(c.check)), 1);
        ASSERT_EQ(ui.Boxes().size(), 1);
        EXPECT_EQ(ui.Boxes()[0].icon, 2);
        EXPECT_EQ(ui.Boxes()[0].explanation, kMayOrMayNot);
        EXPECT_EQ(Reconnects(), 0);
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM t"), 4);

    // The next door finds the connection gone before sending, reconnects and works.
    ScriptedUi ui;
    ASSERT_TRUE(Data::DBExecute("INSERT INTO t (a) VALUES ('after')"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM t WHERE a='after'"), 1);
    EXPECT_EQ(Reconnects(), 1);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

// A read changes nothing, so a lost answer is fetched again on a new connection; with a bound value the
// lost answer is the one to the statement's preparation.
TEST_F(DoorsRelay, SelectWhoseReplyIsLostIsRunAgain) {
    int round = 0;
    for (bool bound : {false, true}) {
        SCOPED_TRACE(bound ? "bound" : "text");
        ScriptedUi ui;
        relay->DropNextReply();
        Data::RowSet rs;
        ASSERT_TRUE(bound ? Data::DBSelect(rs, "SELECT a FROM t WHERE id>=? ORDER BY id", {1})
                          : Data::DBSelect(rs, "SELECT a FROM t ORDER BY id"));
        ++round;
        EXPECT_EQ(relay->RepliesDropped(), round);
        EXPECT_EQ(Reconnects(), round);
        ASSERT_EQ(rs.RowCount(), 2);
        EXPECT_EQ(rs.StringValue("a"), "one");
        EXPECT_TRUE(ui.Boxes().isEmpty());
    }
}

// A connection the server closed while idle is found before the change leaves, so the change is run once
// on a new connection.
TEST_F(DoorsRelay, ChangeOnKilledConnectionIsRunOnceAfterReconnecting) {
    ASSERT_EQ(relay->ConnectionsOpen(), 1);
    Exec(QStringLiteral("KILL CONNECTION %1").arg(TestDb::ProgramConnection()->ThreadId()));
    // The relay passes the server's close on; wait until it has, as a real network would have by now.
    for (int i = 0; i < 500 && relay->ConnectionsOpen() > 0; ++i) QThread::msleep(10);
    ASSERT_EQ(relay->ConnectionsOpen(), 0);
    ScriptedUi ui;
    ASSERT_TRUE(Data::DBExecute("INSERT INTO t (a) VALUES ('killed')"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM t WHERE a='killed'"), 1);
    EXPECT_EQ(Reconnects(), 1);
    EXPECT_EQ(relay->ConnectionsAccepted(), 2);
    EXPECT_EQ(relay->RepliesDropped(), 0);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

}  // namespace
