// Sets of keys longer than one statement binds: read and changed in chunks, every key once, the values bound before
// and after the keys repeated with each chunk.
#include "data/Data_Batch.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "support/TestDatabase.h"
#include "util/Debug.h"

#include <gtest/gtest.h>

#include <QSet>

#include <tuple>

namespace {

class KeySets : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Exec("CREATE TABLE keyset (k INT NOT NULL PRIMARY KEY, tag INT NOT NULL)");
        // Keys 1 to 2,600, tagged by their tens digit's parity.
        QStringList rows;
        for (int k = 1; k <= 2600; ++k) rows << QStringLiteral("(%1,%2)").arg(k).arg((k / 10) % 2);
        Exec("INSERT INTO keyset (k, tag) VALUES " + rows.join(','));
    }
    void TearDown() override {
        Debug::SetListener({});
        Data::Session.ShowDebugSQL = false;
        DbTest::TearDown();
    }
    // Statements the doors send while work runs.
    int Statements(const std::function<void()>& work) {
        int n = 0;
        Data::Session.ShowDebugSQL = true;
        Debug::SetListener([&](const QString& line) {
            if (line.contains("Sql: ")) ++n;
        });
        work();
        Debug::SetListener({});
        Data::Session.ShowDebugSQL = false;
        return n;
    }
    static QList<qint64> Keys(qint64 first, qint64 last) {
        QList<qint64> keys;
        for (qint64 k = first; k <= last; ++k) keys << k;
        return keys;
    }
};

// Every read or write by chunks walks Data::Chunks: each key once, in order, no chunk longer than asked, and as
// few chunks as that allows.
TEST(KeyChunks, EveryKeyStandsInOneChunkInOrder) {
    const qint64 per = Data::kKeysPerStatement;
    for (const auto& [count, perChunk, chunks] : {std::tuple<qint64, qsizetype, qsizetype>{0, per, 0},
                                                  {1, per, 1},
                                                  {per - 1, per, 1},
                                                  {per, per, 1},
                                                  {per + 1, per, 2},
                                                  {3 * per - 1, per, 3},
                                                  {7, 3, 3},
                                                  {3, 0, 3}}) {
        SCOPED_TRACE(count);
        SCOPED_TRACE(perChunk);
        QList<qint64> keys;
        for (qint64 k = 1; k <= count; ++k) keys << k;
        const QList<QList<qint64>> split = Data::Chunks(keys, perChunk);
        EXPECT_EQ(split.size(), chunks);
        QList<qint64> joined;
        for (const QList<qint64>& chunk : split) {
            EXPECT_FALSE(chunk.isEmpty());
            EXPECT_LE(chunk.size(), std::max<qsizetype>(perChunk, 1));
            joined += chunk;
        }
        EXPECT_EQ(joined, keys);
    }
}

TEST_F(KeySets, ASetReadOverMoreKeysThanOneStatementTakesReadsEveryRowOnce) {
    struct Case {
        qint64 keys;
        int statements;
        qsizetype perStatement = Data::kKeysPerStatement;
    };
    const qint64 per = Data::kKeysPerStatement;
    // A longer chunk asked for, and a chunk of none taken as one key.
    for (const Case& c : {Case{0, 0},
                          {1, 1},
                          {per, 1},
                          {per + 1, 2},
                          {2 * per + 1, 3},
                          {2 * per + 1, 1, 3 * per},
                          {2 * per + 1, 2, 2 * per},
                          {3, 3, 0}}) {
        SCOPED_TRACE(c.keys);
        SCOPED_TRACE(c.perStatement);
        const QList<qint64> keys = Keys(1, c.keys);
        QList<qint64> read;
        bool ok = false;
        // A value bound before the keys and one after: each chunk binds both again.
        EXPECT_EQ(Statements([&] {
                      ok = Data::DBSelectIn(
                          "SELECT k FROM keyset WHERE tag>=? AND k IN (%1) AND k<? ORDER BY k", keys,
                          [&](Data::RowSet& rs) {
                              for (; !rs.AtEnd(); rs.MoveNext()) read << rs.IntegerValue(0);
                          },
                          {0}, {1000000}, c.perStatement);
                  }),
                  c.statements);
        EXPECT_TRUE(ok);
        EXPECT_EQ(read, keys);
    }
    // Keys the table does not hold and keys given twice.
    QList<qint64> keys = Keys(2590, 2610);
    keys << 2595 << 2595;
    QSet<qint64> read;
    qint64 rows = 0;
    ASSERT_TRUE(Data::DBSelectIn("SELECT k FROM keyset WHERE k IN (%1)", keys, [&](Data::RowSet& rs) {
        for (; !rs.AtEnd(); rs.MoveNext(), ++rows) read.insert(rs.IntegerValue(0));
    }));
    EXPECT_EQ(rows, 11);
    EXPECT_EQ(read.size(), 11);
}

TEST_F(KeySets, AChangeOverMoreKeysThanOneStatementTakesReachesEveryKey) {
    const qint64 per = Data::kKeysPerStatement;
    // Every other key from 1, so the chunks' ends fall inside the table and past it.
    QList<qint64> keys;
    for (qint64 k = 1; keys.size() < 2 * per + 5; k += 2) keys << k;
    bool ok = false;
    // Inside a unit, whose own statements are not the chunks'.
    {
        Data::Transaction unit;
        ASSERT_FALSE(unit.Failed());
        EXPECT_EQ(Statements([&] { ok = Data::DBExecuteIn("UPDATE keyset SET tag=? WHERE k IN (%1)", keys, {7}); }), 3);
        ASSERT_TRUE(unit.Commit());
    }
    EXPECT_TRUE(ok);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM keyset WHERE tag=7"), 1300);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM keyset WHERE tag=7 AND k MOD 2=0"), 0);
    // Deleted in chunks too, inside one unit: all or nothing.
    {
        Data::Transaction unit;
        ASSERT_FALSE(unit.Failed());
        ASSERT_TRUE(Data::DBExecuteIn("DELETE FROM keyset WHERE k IN (%1)", Keys(1, 2 * per + 1)));
        ASSERT_TRUE(unit.Commit());
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM keyset"), 2600 - (2 * per + 1));
    EXPECT_EQ(Count("SELECT MIN(k) FROM keyset"), 2 * per + 2);
}

}  // namespace
