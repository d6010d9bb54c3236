// Reads sent ahead on readers of their own: their rows as the select door gives them, their failures told by the
// door, and a unit's reads and refused statements left to the door.
#include "data/Data_Batch.h"
#include "data/Data_Doors.h"
#include "data/Data_ReadsAhead.h"
#include "data/Data_Transaction.h"
#include "platform/Guards.h"
#include "schema/BackupRestore.h"
#include "support/JobRecord.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class ReadsAheadTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Exec("CREATE TABLE plain (id INT NOT NULL PRIMARY KEY, a VARCHAR(20) NULL, d DATETIME NULL) ENGINE=InnoDB");
        Exec("INSERT INTO plain VALUES (1, 'one', '2026-07-04 09:30:15'), (2, 'Zo\xc3\xab', NULL), (3, NULL, NULL)");
    }
    // Every cell of every row, the column names first.
    static QStringList Cells(Data::RowSet& rs) {
        QStringList cells;
        for (const MySQL::Column& c : rs.Columns()) cells << c.name;
        for (rs.MoveFirst(); !rs.AtEnd(); rs.MoveNext())
            for (int i = 0; i < rs.ColumnCount(); ++i)
                cells << QString::fromLatin1(rs.Value(i).typeName()) + QLatin1Char(':') + rs.Value(i).toString();
        rs.MoveFirst();
        return cells;
    }
};

// Several reads at once, taken in another order than started: each gives what the select door gives, and each is
// sent once.
TEST_F(ReadsAheadTest, RowsComeBackAsTheSelectDoorGivesThem) {
    struct Row {
        const char* sql;
        QVariantList values;
    };
    const Row rows[] = {
        {"SELECT * FROM plain ORDER BY id", {}},
        {"SELECT a, id * 2 AS twice FROM plain WHERE id >= ? ORDER BY id DESC", {2}},
        {"SELECT id FROM plain WHERE a = ?", {QStringLiteral("Zo\u00eb")}},
        {"SELECT * FROM plain WHERE id = ?", {99}},
        {"WITH n AS (SELECT COUNT(*) AS c FROM plain) SELECT c FROM n", {}},
    };
    ScriptedUi ui;
    Guards::Capture capture;
    Data::ReadsAhead ahead;
    std::vector<int> started;
    const JobRecord::Statements sent;
    for (const Row& row : rows) started.push_back(ahead.Start(row.sql, row.values));
    std::vector<Data::RowSet> taken(std::size(rows));
    for (std::size_t i = std::size(rows); i-- > 0;) EXPECT_TRUE(ahead.Take(started[i], taken[i])) << rows[i].sql;
    EXPECT_EQ(sent.Count(), int(std::size(rows)));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].sql);
        Data::RowSet door;
        ASSERT_TRUE(Data::DBSelect(door, rows[i].sql, rows[i].values));
        EXPECT_EQ(Cells(taken[i]), Cells(door));
        EXPECT_EQ(taken[i].RowCount(), door.RowCount());
    }
    // Sent ahead, so on a connection other than the door's.
    Data::RowSet own, door;
    ASSERT_TRUE(ahead.Take(ahead.Start("SELECT CONNECTION_ID() AS id"), own));
    ASSERT_TRUE(Data::DBSelect(door, "SELECT CONNECTION_ID() AS id"));
    EXPECT_NE(own.IntegerValue("id"), door.IntegerValue("id"));
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
    EXPECT_TRUE(capture.Faults().isEmpty()) << capture.Faults().join('\n').toStdString();
}

// What fails on the reader is sent again through the door: what the door's connection can read comes back, a
// missing function is installed by the door, and the server's error is told once, as the door tells any read's.
TEST_F(ReadsAheadTest, AReadFailingOnItsReaderIsSentAgainThroughTheDoor) {
    int installs = 0;
    BackupRestore::SetProcedureInstaller([&](bool) {
        ++installs;
        Exec("CREATE FUNCTION ahead_nine() RETURNS INT DETERMINISTIC RETURN 9");
    });
    struct Row {
        const char* what;
        std::function<void()> before;
        const char* sql;
        const char* value;  // the first cell; null: the read fails
        int installs;
    };
    const Row rows[] = {
        {"a temporary table of the door's session",
         [] { ASSERT_TRUE(Data::DBExecute("CREATE TEMPORARY TABLE mine SELECT 5 AS x")); }, "SELECT x FROM mine", "5",
         0},
        {"a stored function not installed yet", {}, "SELECT ahead_nine() AS x", "9", 1},
        {"a statement the reader does not send", {}, "SHOW TABLES LIKE 'plain'", "plain", 0},
        {"the server's error", {}, "SELECT nothere FROM plain", nullptr, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        installs = 0;
        if (row.before) row.before();
        ScriptedUi ui;
        if (!row.value) ui.ExpectBox(1, "Database error ");
        Data::RowSet rs;
        ASSERT_TRUE(Data::DBSelect(rs, "SELECT 'before' AS kept"));
        Data::ReadsAhead ahead;
        const int n = ahead.Start(row.sql);
        const bool read = ahead.Take(n, rs);
        EXPECT_EQ(read, row.value != nullptr);
        EXPECT_EQ(rs.AtEnd() ? QString() : rs.StringValue(0), row.value ? row.value : "before");
        EXPECT_EQ(installs, row.installs);
        if (row.value) {
            EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
        } else {
            ASSERT_EQ(ui.Boxes().size(), 1) << ui.Messages().join('\n').toStdString();
            EXPECT_EQ(ui.Boxes().front().explanation, row.sql);
        }
    }
    BackupRestore::SetProcedureInstaller({});
}

// Inside a unit the read is the unit's own: it sees the unit's change not yet committed, sent once on the unit's
// connection.
TEST_F(ReadsAheadTest, InsideAUnitItReadsTheUnitsOwnChange) {
    ScriptedUi ui;
    QString seen;
    int sent = 0;
    const bool stored = Data::RunUnit("The unit", [&] {
        if (!Data::DBExecute("UPDATE plain SET a='mine' WHERE id=1")) return false;
        const JobRecord::Statements statements;
        Data::ReadsAhead ahead;
        const int n = ahead.Start("SELECT a FROM plain WHERE id=?", {1});
        Data::RowSet rs;
        if (!ahead.Take(n, rs)) return false;
        sent = statements.Count();
        seen = rs.StringValue("a");
        return true;
    });
    EXPECT_TRUE(stored);
    EXPECT_EQ(seen, "mine");
    EXPECT_EQ(sent, 1);
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
}

// A change, or what hides one, is refused as the select door refuses it: the same fault and box, once, nothing run.
TEST_F(ReadsAheadTest, AChangeIsRefusedAsTheSelectDoorRefusesIt) {
    struct Row {
        const char* sql;
        Guards::Kind kind;
    };
    const Row rows[] = {
        {"DELETE FROM plain WHERE id=1 RETURNING id", Guards::Kind::ChangeThroughSelect},
        {"SELECT 1 /*! , (SELECT 2) */", Guards::Kind::HiddenChange},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.sql);
        struct Told {
            bool read = true;
            QList<Guards::Kind> kinds;
            QStringList messages;
        };
        const auto send = [&](const std::function<bool(Data::RowSet&)>& read) {
            Told told;
            ScriptedUi ui;
            ui.ExpectBox(1, "Unable to save the change.");
            Guards::Capture capture;
            Data::RowSet rs;
            told.read = read(rs);
            for (const Guards::Caught& c : capture.Caughts()) {
                told.kinds << c.kind;
                EXPECT_TRUE(c.what.contains("ReadsAheadTest.cpp:")) << c.what.toStdString();
            }
            told.messages = ui.Messages();
            return told;
        };
        const Told door = send([&](Data::RowSet& rs) { return Data::DBSelect(rs, row.sql); });
        const Told ahead = send([&](Data::RowSet& rs) {
            Data::ReadsAhead reads;
            const int n = reads.Start(row.sql);
            return reads.Take(n, rs);
        });
        EXPECT_FALSE(ahead.read);
        EXPECT_EQ(ahead.kinds, QList<Guards::Kind>{row.kind});
        EXPECT_EQ(ahead.kinds, door.kinds);
        EXPECT_EQ(ahead.messages, door.messages);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM plain WHERE id=1"), 1);
        EXPECT_FALSE(Data::InTransaction());
    }
}

}  // namespace
