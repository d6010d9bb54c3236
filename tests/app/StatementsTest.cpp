#include "data/Data_Statements.h"

#include <gtest/gtest.h>

#include <memory>
#include <source_location>
#include <string>

namespace {

bool Versioned(const QString& table) {
    return table == "event" || table == "staff" || table == "dept";
}

TEST(Statements, TellAChangeItsTablesAndTheTablesItLeavesUnversioned) {
    struct Case {
        const char* sql;
        bool change;
        QStringList tables;
        QStringList unversioned;
    };
    const Case cases[] = {
        {"SELECT * FROM event", false, {}, {}},
        {"  (SELECT 1)", false, {}, {}},
        {"SET autocommit=0", false, {}, {}},
        {"CREATE TEMPORARY TABLE b AS SELECT * FROM bunk", false, {}, {}},
        {"INSERT INTO event (Notes) VALUES (?)", true, {"event"}, {}},
        {"insert ignore into `staff` SELECT * FROM b", true, {"staff"}, {}},
        // A REPLACE writes a new row over the stored one with whatever Seq it is given.
        {"REPLACE INTO db.dept VALUES (1)", true, {"dept"}, {"dept"}},
        {"REPLACE plain VALUES (1)", true, {"plain"}, {}},
        {"DELETE FROM event WHERE EventID=?", true, {"event"}, {}},
        {"DELETE e FROM event AS e INNER JOIN staff s ON e.EventID=s.StaffID WHERE s.Active=0", true, {"event"}, {}},
        {"UPDATE event SET Notes=? WHERE EventID=?", true, {"event"}, {"event"}},
        {"UPDATE `db`.`event` SET `Notes`=?,`Seq`=`Seq`+1 WHERE `EventID`=?", true, {"event"}, {}},
        {"UPDATE event SET Notes='a, Seq=1' WHERE EventID=1", true, {"event"}, {"event"}},
        {"UPDATE event SET Notes=CONCAT(Notes, ', x'), UpdateBy=?, UpdateDate=?, Seq=Seq+1", true, {"event"}, {}},
        {"UPDATE plain SET a=1", true, {"plain"}, {}},
        // Joined tables: only the table the SET changes counts, by its alias or its name.
        {"UPDATE event e INNER JOIN staff s ON (e.StaffID = s.StaffID AND s.Active<>0) SET s.Notes=?",
         true,
         {"staff"},
         {"staff"}},
        {"UPDATE event e INNER JOIN staff s ON e.StaffID = s.StaffID SET s.Notes=?, s.Seq=s.Seq+1",
         true,
         {"staff"},
         {}},
        {"UPDATE event AS t INNER JOIN (SELECT ? AS k, ? AS v0 UNION ALL SELECT ?,?) AS v ON t.`EventID`=v.k "
         "SET t.`Notes`=v.v0",
         true,
         {"event"},
         {"event"}},
        {"UPDATE (event INNER JOIN actloc ON event.ActLocID = actloc.ActLocID) SET event.ActID=actloc.ActID",
         true,
         {"event"},
         {"event"}},
        {"UPDATE event, staff SET event.Notes=staff.Notes, staff.Notes='', staff.Seq=staff.Seq+1",
         true,
         {"event", "staff"},
         {"event"}},
        {"UPDATE event SET Notes=? /* Seq=Seq+1 */ WHERE EventID=?", true, {"event"}, {"event"}},
        {"UPDATE event SET Notes=(SELECT Seq FROM staff WHERE StaffID=1)", true, {"event"}, {"event"}},
        // Only the column raised by a number is a new version.
        {"UPDATE event SET Notes=?, Seq=Seq WHERE EventID=?", true, {"event"}, {"event"}},
        {"UPDATE event SET Notes=?, Seq=1 WHERE EventID=?", true, {"event"}, {"event"}},
        {"UPDATE event SET Notes=?, Seq=Seq+0 WHERE EventID=?", true, {"event"}, {"event"}},
        {"UPDATE event SET Notes=?, Seq=Seq+1-1 WHERE EventID=?", true, {"event"}, {"event"}},
        {"UPDATE event e, staff s SET e.Notes=?, e.Seq=s.Seq+1 WHERE e.StaffID=s.StaffID", true, {"event"}, {"event"}},
        {"UPDATE event SET Notes=?, Seq = Seq + 2 WHERE EventID=?", true, {"event"}, {}},
        // A bare column of an UPDATE of several tables may change either.
        {"UPDATE event e INNER JOIN staff s ON e.StaffID=s.StaffID SET Notes=?, e.Seq=e.Seq+1",
         true,
         {"event", "staff"},
         {"staff"}},
        {"UPDATE event e INNER JOIN plain p ON e.EventID=p.id SET a=?, e.Seq=e.Seq+1", true, {"event", "plain"}, {}},
        // A bare Seq of an UPDATE of several tables raises none of them for certain.
        {"UPDATE event e INNER JOIN staff s ON e.StaffID=s.StaffID SET e.Notes=?, Seq=Seq+1",
         true,
         {"event", "staff"},
         {"event", "staff"}},
        {"UPDATE event, plain SET event.Notes=plain.a, Seq=Seq+1", true, {"event", "plain"}, {"event"}},
        // The change a SET STATEMENT runs is read past its settings.
        {"SET STATEMENT max_statement_time=5 FOR UPDATE event SET Notes=? WHERE EventID=?", true, {"event"}, {"event"}},
        {"set statement max_statement_time=5, lock_wait_timeout=(2) for DELETE FROM staff", true, {"staff"}, {}},
        {"SET STATEMENT max_statement_time=5 FOR SELECT * FROM event", false, {}, {}},
        // An INSERT that updates the row it meets gives it a new version as an UPDATE does.
        {"INSERT INTO event (EventID, Notes) VALUES (1, ?) ON DUPLICATE KEY UPDATE Notes=VALUES(Notes)",
         true,
         {"event"},
         {"event"}},
        {"INSERT INTO event (EventID, Notes) VALUES (1, ?) ON DUPLICATE KEY UPDATE Notes=VALUES(Notes), Seq=Seq+1",
         true,
         {"event"},
         {}},
        {"INSERT INTO plain (id) VALUES (1) ON DUPLICATE KEY UPDATE a=2", true, {"plain"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(Data::IsChangeStatement(c.sql), c.change);
        EXPECT_EQ(Data::ChangedTables(c.sql), c.tables);
        EXPECT_EQ(Data::TablesLeftUnversioned(c.sql, Versioned), c.unversioned);
        // The doors' one reading of the text says the same.
        const Data::StatementAnalysis a = Data::AnalyseStatement(c.sql);
        EXPECT_EQ(a.change, c.change);
        EXPECT_EQ(a.changedTables, c.tables);
        EXPECT_EQ(Data::LeftUnversioned(a, Versioned), c.unversioned);
    }
}

// One call site that sends several texts (a condition of its caller's, keys in chunks) has each analysed for
// itself, and the same text again is not read again.
TEST(Statements, OneCallSiteSendingSeveralTextsHasEachAnalysed) {
    const auto at = [](const QString& sql) { return Data::StatementAt(sql, std::source_location::current()); };
    struct Case {
        const char* sql;
        bool change;
        QStringList removed;
        QStringList unversioned;
    };
    const Case cases[] = {
        {"UPDATE event SET Notes=? WHERE EventID=?", true, {}, {"event"}},
        {"UPDATE event SET Notes=?, Seq=Seq+1 WHERE EventID=?", true, {}, {}},
        {"SELECT * FROM event WHERE EventID IN (?)", false, {}, {}},
        {"DELETE FROM staff WHERE StaffID IN (?)", true, {"staff"}, {}},
        {"DELETE FROM staff WHERE StaffID IN (?,?,?)", true, {"staff"}, {}},
        {"UPDATE staff SET Notes=? WHERE StaffID IN (?,?)", true, {}, {"staff"}},
    };
    // Twice over, so that the second round meets every text already kept.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.sql) + (round == 0 ? " (first)" : " (again)"));
            const std::shared_ptr<const Data::StatementAnalysis> a = at(c.sql);
            EXPECT_EQ(a->change, c.change);
            EXPECT_EQ(a->removedTables, c.removed);
            EXPECT_EQ(Data::LeftUnversioned(*a, Versioned), c.unversioned);
            EXPECT_EQ(at(c.sql).get(), a.get()) << "read again";
        }
}

}  // namespace
