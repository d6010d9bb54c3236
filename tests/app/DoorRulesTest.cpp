#include "data/Data_Batch.h"
#include "data/Data_Change.h"
#include "data/Data_Doors.h"
#include "data/Data_OwnReader.h"
#include "data/Data_Records.h"
#include "data/Data_Save.h"
#include "data/Data_Session.h"
#include "data/Data_Transaction.h"
#include "platform/Clock.h"
#include "platform/Guards.h"
#include "schema/BackupRestore.h"
#include "support/ForcedConflict.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

namespace {

const QDateTime kNow(QDate(2026, 7, 4), QTime(9, 30, 15));

// Two department rows (a versioned table), a table outside the record catalogue, and a user to stamp rows with.
class DoorRules : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BackupRestore::InitDBInfo();
        Clock::SetSource([] { return kNow; });
        ScriptedUi quiet;
        BackupRestore::CreateTable(RecordCode::User, true);
        BackupRestore::CreateTable(RecordCode::Department, true);
        Exec("CREATE TABLE plain (id INT NOT NULL PRIMARY KEY, a VARCHAR(20) NOT NULL) ENGINE=InnoDB");
        Exec("INSERT INTO plain VALUES (1, 'one')");
        ASSERT_EQ(Data::AllocItem(RecordCode::Department), 1);
        ASSERT_EQ(Data::AllocItem(RecordCode::Department), 2);
        Exec("UPDATE dept SET Name=IF(DeptID=1, 'Swim', 'Arts'), Seq=IF(DeptID=1, 4, 9)");
        Data::Session.CurUser = 7;
        ASSERT_TRUE(quiet.Boxes().isEmpty()) << quiet.Messages().join("\n").toStdString();
    }
    void TearDown() override {
        Clock::SetSource({});
        Data::Session.CurUser = 0;
        DbTest::TearDown();
    }
    qint64 Seq(qint64 dept) { return Count("SELECT Seq FROM dept WHERE DeptID=?", {dept}); }
    QString Name(qint64 dept) {
        auto rs = Other()->Run("SELECT Name FROM dept WHERE DeptID=?", {dept});
        return rs && !rs->AtEnd() ? rs->StringValue("Name") : QString();
    }
};

// Every door a change can go through, each planting one change outside a unit: the guard names the statement and
// this file, and the change is still stored, as a unit of its own.
TEST_F(DoorRules, AChangeOutsideAUnitIsCaughtAtEveryDoorAndStoredAsAUnitOfItsOwn) {
    struct Row {
        const char* door;
        std::function<bool()> plant;
        const char* named;  // how the report names the change
        QString stored;     // dept 1's name afterwards
    };
    const Row rows[] = {
        {"execute, UPDATE", [] { return Data::DBExecute("UPDATE dept SET Name='Pool', Seq=Seq+1 WHERE DeptID=1"); },
         "UPDATE dept SET Name='Pool'", "Pool"},
        {"execute, INSERT", [] { return Data::DBExecute("INSERT INTO plain VALUES (2, 'two')"); }, "INSERT INTO plain",
         "Swim"},
        {"execute, DELETE", [] { return Data::DBExecute("DELETE FROM plain WHERE id=1"); }, "DELETE FROM plain",
         "Swim"},
        {"execute, REPLACE", [] { return Data::DBExecute("REPLACE INTO plain VALUES (1, 'uno')"); },
         "REPLACE INTO plain", "Swim"},
        {"a row's save",
         [] {
             Data::RowSet rs;
             if (!Data::DBSelect(rs, "SELECT * FROM dept WHERE DeptID=1")) return false;
             rs.Edit();
             rs.SetValue("Name", "Dock");
             return Data::DBSaveRecord(rs);
         },
         "the save of a row", "Dock"},
        {"keys in chunks", [] { return Data::DBExecuteIn("DELETE FROM plain WHERE id IN (%1)", {1}); },
         "DELETE FROM plain WHERE id IN (?)", "Swim"},
        {"statement list", [] { return Data::DBExecuteAll({"UPDATE plain SET a='x'"}); }, "UPDATE plain SET a='x'",
         "Swim"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.door);
        Exec("UPDATE dept SET Name='Swim' WHERE DeptID=1");
        Guards::Capture capture;
        EXPECT_TRUE(row.plant());
        ASSERT_EQ(capture.Faults().size(), 1) << capture.Faults().join('\n').toStdString();
        const QString fault = capture.Faults().front();
        EXPECT_TRUE(fault.startsWith(Guards::KindName(Guards::Kind::ChangeOutsideUnit))) << fault.toStdString();
        EXPECT_TRUE(fault.contains(row.named)) << fault.toStdString();
        EXPECT_TRUE(fault.contains("DoorRulesTest.cpp:")) << fault.toStdString();
        EXPECT_EQ(Name(1), row.stored);
        EXPECT_FALSE(Data::InTransaction());
    }
}

// What is no change outside a unit: the same statements inside one, reads, settings, a session's own temporary
// table, an excepted place, and the store calls that make their rows as a unit of their own.
TEST_F(DoorRules, NoFaultForAChangeInsideAUnitAReadATemporaryTableOrAnExceptedPlace) {
    struct Row {
        const char* what;
        std::function<bool()> run;
    };
    const Row rows[] = {
        {"inside a unit",
         [] {
             return Data::RunUnit("The test's change", [] {
                 Data::RowSet rs;
                 if (!Data::DBExecute("INSERT INTO plain VALUES (3, 'three')") ||
                     !Data::DBSelect(rs, "SELECT * FROM dept WHERE DeptID=2"))
                     return false;
                 rs.Edit();
                 rs.SetValue("Name", "Crafts");
                 return Data::DBSaveRecord(rs);
             });
         }},
        {"read",
         [] {
             Data::RowSet rs;
             return Data::DBSelect(rs, "SELECT * FROM plain");
         }},
        {"setting", [] { return Data::DBExecute("SET @x = 1"); }},
        {"temporary table",
         [] {
             return Data::DBExecute("CREATE TEMPORARY TABLE scratch (n INT)") &&
                    Data::DBExecute("INSERT INTO scratch VALUES (1)") && Data::DBExecute("UPDATE scratch SET n=2") &&
                    Data::DBExecute("DELETE FROM scratch") && Data::DBExecute("DROP TEMPORARY TABLE scratch");
         }},
        {"excepted place",
         [] {
             Guards::Excepted excepted(Guards::Kind::ChangeOutsideUnit, "test-place");
             return Data::DBExecute("UPDATE plain SET a='y'");
         }},
        {"new record", [] { return Data::AllocItem(RecordCode::Department) > 0; }},
        {"copied record", [] { return Data::CopyItem(RecordCode::Department, 1) > 0; }},
        {"versioned save",
         [] {
             // At the version the row's save in a unit above gave it.
             return Data::SaveVersioned(RecordCode::Department, 2, 10, {{"Description", "Paint"}}).Saved();
         }},
        {"database setting", [] { return Data::SetDatabaseParam("TestParam", "1"); }},
    };
    Exec(
        "CREATE TABLE db (ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY, ParamName VARCHAR(50) NOT NULL, "
        "ParamValue VARCHAR(100) NOT NULL) ENGINE=InnoDB");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ScriptedUi ui;
        Guards::Capture capture;
        EXPECT_TRUE(row.run());
        EXPECT_TRUE(capture.Faults().isEmpty()) << capture.Faults().join('\n').toStdString();
        EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
    }
}

// The unit a lone change runs as gets the unit's re-run: a deadlock's victim once is run again, stored, no box.
TEST_F(DoorRules, ALoneChangeThatMeetsAConflictIsRunAgainAsAUnitIs) {
    Exec(ForcedConflict::Trigger("plain", "UPDATE"));
    ScriptedUi ui;
    Guards::Capture capture;
    ForcedConflict::Arm(1213);
    EXPECT_TRUE(Data::DBExecute("UPDATE plain SET a='again' WHERE id=1"));
    EXPECT_EQ(ForcedConflict::Armed(), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM plain WHERE a='again'"), 1);
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
    EXPECT_TRUE(capture.Has(Guards::Kind::ChangeOutsideUnit));
}

// Each row plants one change of a versioned table inside a unit; those that leave it without a new version are
// caught, named by table, statement, this file and the unit, and refused: the unit stores nothing and says so in a
// sentence, so no other user's save over the row passes unseen.
TEST_F(DoorRules, AChangeOfAVersionedTableThatLeavesSeqAloneIsCaughtAndRefused) {
    struct Row {
        const char* sql;
        const char* caught;  // the table named, or nullptr when none is
    };
    const Row rows[] = {
        {"UPDATE dept SET Name='Pool' WHERE DeptID=1", "dept"},
        {"UPDATE dept d INNER JOIN plain p ON p.id=d.DeptID SET d.Name=p.a", "dept"},
        {"UPDATE dept SET Name='Pool', Seq=Seq+1 WHERE DeptID=1", nullptr},
        {"UPDATE dept d INNER JOIN plain p ON p.id=d.DeptID SET d.Name=p.a, d.Seq=d.Seq+1", nullptr},
        {"UPDATE dept d INNER JOIN plain p ON p.id=d.DeptID SET p.a=d.Name", nullptr},
        {"UPDATE plain SET a='z'", nullptr},
        // Only a raise is a new version.
        {"UPDATE dept SET Name='Pool', Seq=Seq WHERE DeptID=1", "dept"},
        {"UPDATE dept SET Name='Pool', Seq=1 WHERE DeptID=1", "dept"},
        // A bare column of an UPDATE of several tables may be the versioned table's.
        {"UPDATE dept d INNER JOIN plain p ON p.id=d.DeptID SET Name='Pool', p.a='x'", "dept"},
        // The change a SET STATEMENT runs.
        {"SET STATEMENT max_statement_time=5 FOR UPDATE dept SET Name='Pool' WHERE DeptID=1", "dept"},
        // An INSERT that meets a stored row changes it, and a REPLACE writes it anew with the Seq it is given.
        {"INSERT INTO dept (DeptID, Name, UpdateBy, UpdateDate, Seq) VALUES (1, 'Pool', 7, NOW(), 0) "
         "ON DUPLICATE KEY UPDATE Name=VALUES(Name)",
         "dept"},
        {"REPLACE INTO dept (DeptID, Name, UpdateBy, UpdateDate, Seq) VALUES (1, 'Pool', 7, NOW(), 0)", "dept"},
        // A raise taken back in the same SET is none.
        {"UPDATE dept SET Name='Pool', Seq=Seq+1, Seq=Seq-1 WHERE DeptID=1", "dept"},
        {"UPDATE dept d INNER JOIN plain p ON p.id=d.DeptID SET d.Name=p.a, d.Seq=d.Seq+1, d.Seq=d.Seq-1", "dept"},
        {"INSERT INTO dept (DeptID, Name, UpdateBy, UpdateDate, Seq) VALUES (1, 'Pool', 7, NOW(), 0) "
         "ON DUPLICATE KEY UPDATE Name=VALUES(Name), Seq=Seq+1, Seq=Seq-1",
         "dept"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.sql);
        ScriptedUi ui;
        if (row.caught) ui.ExpectBox(1, "Unable to save the change.");
        Guards::Capture capture;
        const QString name = Name(1);
        const qint64 seq = Seq(1);
        const bool stored = Data::RunUnit("The planted change", [&] { return Data::DBExecute(row.sql); });
        if (!row.caught) {
            EXPECT_TRUE(stored);
            EXPECT_TRUE(capture.Faults().isEmpty()) << capture.Faults().join('\n').toStdString();
            continue;
        }
        EXPECT_FALSE(stored);
        EXPECT_EQ(Name(1), name);
        EXPECT_EQ(Seq(1), seq);
        EXPECT_EQ(ui.Messages(), QStringList{"Unable to save the change."});
        ASSERT_EQ(capture.Caughts().size(), 1u) << capture.Faults().join('\n').toStdString();
        EXPECT_EQ(capture.Caughts().front().kind, Guards::Kind::UnversionedUpdate);
        const QString fault = capture.Caughts().front().what;
        EXPECT_TRUE(fault.startsWith(row.caught)) << fault.toStdString();
        EXPECT_TRUE(fault.contains(row.sql)) << fault.toStdString();
        EXPECT_TRUE(fault.contains("DoorRulesTest.cpp:")) << fault.toStdString();
        EXPECT_TRUE(fault.contains("in the unit \"The planted change\"")) << fault.toStdString();
    }
}

// The select door reads only: a change sent through it, inside a unit or outside one, is caught and refused, the
// unit failed and nothing of it stored; a read that locks its rows is a read.
TEST_F(DoorRules, AChangeThroughTheSelectDoorIsCaughtAndRefused) {
    struct Row {
        const char* sql;
        bool inUnit;
        const char* tables;  // the tables the fault names; nullptr: a read, no fault
    };
    const Row rows[] = {
        {"DELETE FROM plain WHERE id=1 RETURNING id", false, "plain"},
        {"DELETE FROM plain WHERE id=1 RETURNING id", true, "plain"},
        {"INSERT INTO plain VALUES (5, 'five') RETURNING id", true, "plain"},
        {"UPDATE dept SET Name='Pool', Seq=Seq+1 WHERE DeptID=1", true, "dept"},
        {"REPLACE INTO plain VALUES (1, 'uno') RETURNING id", false, "plain"},
        {"TRUNCATE TABLE plain", true, "plain"},
        {"SELECT * FROM plain WHERE id=1 FOR UPDATE", true, nullptr},
        {"SELECT * FROM dept WHERE DeptID=1 LOCK IN SHARE MODE", true, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.sql) + (row.inUnit ? " (in a unit)" : " (alone)"));
        ScriptedUi ui;
        if (row.tables) ui.ExpectBox(1, "Unable to save the change.");
        Guards::Capture capture;
        bool read = false;
        const auto send = [&] {
            Data::RowSet rs;
            read = Data::DBSelect(rs, row.sql);
            return read;
        };
        const bool stored =
            row.inUnit ? Data::RunUnit("The planted read",
                                       [&] {
                                           // The unit's own change, which the refused statement takes down with it.
                                           return Data::DBExecute("INSERT INTO plain VALUES (9, 'nine')") && send();
                                       })
                       : send();
        if (!row.tables) {
            EXPECT_TRUE(stored);
            EXPECT_TRUE(capture.Faults().isEmpty()) << capture.Faults().join('\n').toStdString();
            Exec("DELETE FROM plain WHERE id=9");
            continue;
        }
        EXPECT_FALSE(read);
        EXPECT_FALSE(stored);
        EXPECT_EQ(ui.Messages(), QStringList{"Unable to save the change."});
        ASSERT_EQ(capture.Caughts().size(), 1u) << capture.Faults().join('\n').toStdString();
        EXPECT_EQ(capture.Caughts().front().kind, Guards::Kind::ChangeThroughSelect);
        const QString fault = capture.Caughts().front().what;
        EXPECT_TRUE(fault.contains(row.sql)) << fault.toStdString();
        EXPECT_TRUE(fault.contains("DoorRulesTest.cpp:")) << fault.toStdString();
        EXPECT_EQ(fault.contains("in the unit \"The planted read\""), row.inUnit) << fault.toStdString();
        EXPECT_EQ(Count("SELECT COUNT(*) FROM plain"), 1);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM plain WHERE id=1 AND a='one'"), 1);
        EXPECT_EQ(Name(1), "Swim");
        EXPECT_EQ(Seq(1), 4);
        EXPECT_FALSE(Data::InTransaction());
    }
}

// One place that sends several statements, the same ones again and again, has the version rule kept for each text
// each time: the rule's reading of a text is kept per place and text.
TEST_F(DoorRules, OnePlaceSendingSeveralStatementsHasEachChecked) {
    const char* const versioned = "UPDATE dept SET Name='Pool', Seq=Seq+1 WHERE DeptID=1";
    const char* const unversioned = "UPDATE dept SET Name='Pier' WHERE DeptID=1";
    const char* const texts[] = {unversioned, versioned, unversioned, versioned, unversioned};
    for (const char* sql : texts) {
        SCOPED_TRACE(sql);
        const bool refused = sql == unversioned;
        ScriptedUi ui;
        if (refused) ui.ExpectBox(1, "Unable to save the change.");
        Guards::Capture capture;
        const qint64 seq = Seq(1);
        EXPECT_EQ(Data::RunUnit("The place's change", [&] { return Data::DBExecute(sql); }), !refused);
        EXPECT_EQ(capture.Has(Guards::Kind::UnversionedUpdate), refused) << capture.Faults().join('\n').toStdString();
        EXPECT_EQ(Seq(1), refused ? seq : seq + 1);
        EXPECT_EQ(Name(1), refused ? (seq == 4 ? "Swim" : "Pool") : "Pool");
    }
}

// A door's own refusal (a value its column cannot hold) inside a caller's unit is told once that unit has ended,
// never while its rows are held.
TEST_F(DoorRules, ADoorsOwnRefusalInsideACallersUnitIsToldAfterTheUnit) {
    ScriptedUi ui;
    ui.ExpectBox(1, "Unable to save record");
    qsizetype boxesInside = -1;
    const bool stored = Data::RunUnit("The caller's unit", [&] {
        Data::RowSet rs;
        if (!Data::DBSelect(rs, "SELECT * FROM dept WHERE DeptID=1")) return false;
        rs.Edit();
        rs.SetValue("Name", QString(300, QLatin1Char('x')));  // more than the column holds
        const bool saved = Data::DBSaveRecord(rs);
        boxesInside = ui.Boxes().size();
        return saved;
    });
    EXPECT_FALSE(stored);
    EXPECT_EQ(boxesInside, 0);
    EXPECT_EQ(ui.Messages(), QStringList{"Unable to save record"});
    EXPECT_EQ(Name(1), "Swim");
}

// A change a SET STATEMENT runs outside a unit is caught as any change there is.
TEST_F(DoorRules, AChangeASetStatementRunsOutsideAUnitIsCaught) {
    ScriptedUi ui;
    Guards::Capture capture;
    EXPECT_TRUE(Data::DBExecute("SET STATEMENT max_statement_time=5 FOR UPDATE plain SET a='set' WHERE id=1"));
    ASSERT_EQ(capture.Caughts().size(), 1u) << capture.Faults().join('\n').toStdString();
    EXPECT_EQ(capture.Caughts().front().kind, Guards::Kind::ChangeOutsideUnit);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM plain WHERE a='set'"), 1);
}

// A row's save gives a versioned row a new version, so an editor that loaded it before is refused; a save that
// sets Seq itself raises it once; an excepted place keeps it.
TEST_F(DoorRules, ARowsSaveRaisesTheVersionOfAVersionedRow) {
    const auto save = [](const QString& name, bool ownSeq) {
        return Data::RunUnit("The row's save", [&] {
            Data::RowSet rs;
            if (!Data::DBSelect(rs, "SELECT DeptID, Name, Seq FROM dept WHERE DeptID=1")) return false;
            rs.Edit();
            rs.SetValue("Name", name);
            if (ownSeq) rs.SetValue("Seq", rs.IntegerValue("Seq") + 1);
            if (!Data::DBSaveRecord(rs)) return false;
            EXPECT_EQ(rs.IntegerValue("Seq"), 5);  // as stored
            return true;
        });
    };
    ASSERT_TRUE(save("Pool", false));
    EXPECT_EQ(Seq(1), 5);
    EXPECT_EQ(Count("SELECT UpdateBy FROM dept WHERE DeptID=1"), 7);
    // The editor that loaded version 4 is refused now instead of writing its old form back.
    {
        ScriptedUi ui;
        EXPECT_EQ(Data::SaveVersioned(RecordCode::Department, 1, 4, {{"Name", "Old"}}).status,
                  Data::SaveResult::Status::Changed);
    }
    Exec("UPDATE dept SET Seq=4 WHERE DeptID=1");
    ASSERT_TRUE(save("Lake", true));
    EXPECT_EQ(Seq(1), 5);
    {
        Guards::Excepted excepted(Guards::Kind::UnversionedUpdate, "test-place");
        ASSERT_TRUE(Data::RunUnit("The row's save", [] {
            Data::RowSet rs;
            if (!Data::DBSelect(rs, "SELECT * FROM dept WHERE DeptID=1")) return false;
            rs.Edit();
            rs.SetValue("Name", "Dock");
            return Data::DBSaveRecord(rs);
        }));
    }
    EXPECT_EQ(Seq(1), 5);
    EXPECT_EQ(Name(1), "Dock");
}

// One unit, one version: a row's save after the versioned save or another row's save in the same unit keeps the
// version the row took, so the editor that saved holds the stored one; each unit is a version of its own. A set
// job over other rows leaves an editor free to save; one over its row refuses it.
TEST_F(DoorRules, AUnitGivesARowItSavesOneNewVersion) {
    const auto save = [](qint64 dept, const char* name) {
        Data::RowSet rs;
        if (!Data::DBSelect(rs, "SELECT * FROM dept WHERE DeptID=?", {dept}) || rs.AtEnd()) return false;
        rs.Edit();
        rs.SetValue("Name", name);
        return Data::DBSaveRecord(rs);
    };
    const auto versioned = [](qint64 dept, qint64 seq, const char* name) {
        return Data::SaveVersioned(RecordCode::Department, dept, seq, {{"Name", name}}).Saved();
    };
    const auto inSet = [](qint64 dept, const char* name) {
        return Data::UpdateRows(RecordCode::Department, {"Name"}, {{dept, name}});
    };
    struct Row {
        const char* what;
        std::function<bool(qint64 seq)> unit;  // dept 1 at version seq
    };
    const Row rows[] = {
        {"a row's save twice", [&](qint64) { return save(1, "A") && save(1, "B"); }},
        {"the versioned save, then a row's save", [&](qint64 q) { return versioned(1, q, "A") && save(1, "B"); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const qint64 before = Seq(1);
        ASSERT_TRUE(Data::RunUnit("The test's writes", [&] { return row.unit(before); }));
        EXPECT_EQ(Seq(1), before + 1);
        EXPECT_EQ(Name(1), "B");
        ScriptedUi ui;
        EXPECT_TRUE(versioned(1, before + 1, "Next"));
    }
    const qint64 before = Seq(1);
    ASSERT_TRUE(Data::RunUnit("The first", [&] { return save(1, "X"); }));
    ASSERT_TRUE(Data::RunUnit("The second", [&] { return save(1, "Y"); }));
    EXPECT_EQ(Seq(1), before + 2);
    const qint64 held = Seq(1);
    ASSERT_TRUE(Data::RunUnit("The job", [&] { return inSet(2, "Other"); }));
    {
        ScriptedUi ui;
        EXPECT_TRUE(versioned(1, held, "Mine"));
    }
    const qint64 again = Seq(1);
    ASSERT_TRUE(Data::RunUnit("The job", [&] { return inSet(1, "Theirs"); }));
    {
        ScriptedUi ui;
        EXPECT_EQ(Data::SaveVersioned(RecordCode::Department, 1, again, {{"Name", "Mine"}}).status,
                  Data::SaveResult::Status::Changed);
    }
    EXPECT_EQ(Name(1), "Theirs");
}

// A row's save that sets Seq by hand is a new version only when it raises the version the row was read at, and is
// written only onto that version: the same or a lower Seq is caught and refused, and a raise onto a row another user
// saved since is refused; nothing of either is stored.
TEST_F(DoorRules, ARowsSaveWithSeqSetByHandMustRaiseTheVersionItWasReadAt) {
    struct Row {
        const char* what;
        qint64 step;      // Seq set to the read version plus step
        bool otherSaves;  // another user saves the row between the read and the save
        const char* box;  // nullptr: stored
        bool fault;       // caught as an update without a new version
    };
    const Row rows[] = {
        {"the same version", 0, false, "Unable to save the change.", true},
        {"a lower version", -1, false, "Unable to save the change.", true},
        {"a raise", 1, false, nullptr, false},
        {"a raise onto a version saved since", 1, true, "Unable to save record", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Exec("UPDATE dept SET Name='Swim', Seq=4 WHERE DeptID=1");
        ScriptedUi ui;
        if (row.box) ui.ExpectBox(1, row.box);
        Guards::Capture capture;
        const bool stored = Data::RunUnit("The row's save", [&] {
            Data::RowSet rs;
            if (!Data::DBSelect(rs, "SELECT DeptID, Name, Seq FROM dept WHERE DeptID=1")) return false;
            if (row.otherSaves) Exec("UPDATE dept SET Name='Theirs', Seq=5 WHERE DeptID=1");
            rs.Edit();
            rs.SetValue("Name", "Mine");
            rs.SetValue("Seq", 4 + row.step);
            return Data::DBSaveRecord(rs);
        });
        EXPECT_EQ(stored, row.box == nullptr);
        EXPECT_EQ(capture.Has(Guards::Kind::UnversionedUpdate), row.fault) << capture.Faults().join('\n').toStdString();
        if (row.box) {
            EXPECT_EQ(ui.Messages(), QStringList{row.box});
        }
        EXPECT_EQ(Name(1), row.box ? (row.otherSaves ? "Theirs" : "Swim") : "Mine");
        EXPECT_EQ(Seq(1), row.box && !row.otherSaves ? 4 : 5);
    }
}

// What hides a change from the text the guards read is refused at every door, inside a unit or alone: a comment the
// server runs, through the execute door and the select door, for an update and for a delete, and a statement that
// runs a text of its own. Nothing of it is stored. A plain comment and such text inside a quoted value hide nothing.
TEST_F(DoorRules, AChangeHiddenInAnExecutableCommentOrARunTextIsRefused) {
    struct Row {
        const char* sql;
        bool select;  // sent through the select door
        bool inUnit;
        const char* hidden;  // what the fault names; nullptr: no fault
    };
    const Row rows[] = {
        {"/*! UPDATE dept SET Name='Pool' WHERE DeptID=1 */", false, true, "an executable comment"},
        {"/*!50001 UPDATE dept SET Name='Pool' WHERE DeptID=1 */", false, false, "an executable comment"},
        {"UPDATE plain SET a='x' /*!, a='y' */ WHERE id=1", false, true, "an executable comment"},
        {"/*M! DELETE FROM plain WHERE id=1 */", false, true, "an executable comment"},
        {"SELECT 1 /*! , (SELECT 1 FROM plain) */", true, false, "an executable comment"},
        {"/*! DELETE FROM plain WHERE id=1 RETURNING id */", true, true, "an executable comment"},
        {"EXECUTE IMMEDIATE 'UPDATE dept SET Name=''Pool'' WHERE DeptID=1'", false, true, "EXECUTE IMMEDIATE"},
        {"EXECUTE IMMEDIATE 'DELETE FROM plain WHERE id=1'", true, false, "EXECUTE IMMEDIATE"},
        {"PREPARE s FROM 'DELETE FROM plain WHERE id=1'", false, true, "PREPARE"},
        {"/* a note */ UPDATE plain SET a='one' WHERE id=1", false, true, nullptr},
        {"SELECT '/*! not a comment */' AS a", true, false, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.sql) + (row.inUnit ? " (in a unit)" : " (alone)"));
        ScriptedUi ui;
        if (row.hidden) ui.ExpectBox(1, "Unable to save the change.");
        Guards::Capture capture;
        const auto send = [&] {
            Data::RowSet rs;
            return row.select ? Data::DBSelect(rs, row.sql) : Data::DBExecute(row.sql);
        };
        const bool sent = row.inUnit ? Data::RunUnit("The planted change", send) : send();
        EXPECT_EQ(sent, row.hidden == nullptr);
        if (!row.hidden) {
            EXPECT_TRUE(capture.Faults().isEmpty()) << capture.Faults().join('\n').toStdString();
            continue;
        }
        ASSERT_EQ(capture.Caughts().size(), 1u) << capture.Faults().join('\n').toStdString();
        EXPECT_EQ(capture.Caughts().front().kind, Guards::Kind::HiddenChange);
        const QString fault = capture.Caughts().front().what;
        EXPECT_TRUE(fault.startsWith(QString(row.hidden) + ": " + row.sql)) << fault.toStdString();
        EXPECT_TRUE(fault.contains("DoorRulesTest.cpp:")) << fault.toStdString();
        EXPECT_EQ(ui.Messages(), QStringList{"Unable to save the change."});
        EXPECT_EQ(Name(1), "Swim");
        EXPECT_EQ(Count("SELECT COUNT(*) FROM plain WHERE id=1 AND a='one'"), 1);
        EXPECT_FALSE(Data::InTransaction());
    }
}

// The doors belong to the window's thread: a door used from another thread is caught and refused, nothing sent,
// also while the window's thread has a unit open (the worker's change would have been stored as part of it).
TEST_F(DoorRules, ADoorUsedOffItsThreadIsCaughtAndRefused) {
    struct Row {
        const char* door;
        std::function<bool()> use;
    };
    const Row rows[] = {
        {"select",
         [] {
             Data::RowSet rs;
             return Data::DBSelect(rs, "SELECT * FROM plain");
         }},
        {"execute", [] { return Data::DBExecute("UPDATE plain SET a='worker' WHERE id=1"); }},
        {"change", [] { return Data::DBChange(Data::Update("plain").Set("a", "worker").Key("id", 1)); }},
        {"unit",
         [] { return Data::RunUnit("The worker's unit", [] { return Data::DBExecute("UPDATE plain SET a='w'"); }); }},
        {"a row's save",
         [] {
             Data::RowSet rs;
             return Data::DBSaveRecord(rs);
         }},
    };
    for (const bool unitOpen : {false, true}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.door) + (unitOpen ? " (the window's unit open)" : ""));
            ScriptedUi ui;
            Guards::Capture capture;
            bool used = true;
            const auto work = [&] {
                std::thread worker([&] { used = row.use(); });
                worker.join();
                // The window thread's own change in its unit is stored, the worker's is not.
                return !unitOpen || Data::DBExecute("UPDATE dept SET Name='Lake', Seq=Seq+1 WHERE DeptID=2");
            };
            EXPECT_TRUE(unitOpen ? Data::RunUnit("The window's unit", work) : work());
            EXPECT_FALSE(used);
            ASSERT_FALSE(capture.Caughts().empty());
            EXPECT_EQ(capture.Caughts().front().kind, Guards::Kind::DoorOffThread);
            EXPECT_TRUE(capture.Caughts().front().what.contains("DoorRulesTest.cpp:"))
                << capture.Faults().join('\n').toStdString();
            EXPECT_EQ(Count("SELECT COUNT(*) FROM plain WHERE a<>'one'"), 0);
            EXPECT_EQ(Name(2), unitOpen ? "Lake" : "Arts");
            EXPECT_EQ(capture.Caughts().size(), 1u) << capture.Faults().join('\n').toStdString();
            EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
            Exec("UPDATE dept SET Name='Arts' WHERE DeptID=2");
        }
    }
}

// A worker's reads go through a reader of its own: its rows come back; a change, or what hides one, is refused.
TEST_F(DoorRules, AWorkerReadsThroughAReaderOfItsOwn) {
    const MySQL::ConnectionSettings settings = TestDb::Settings(dbName);
    QString name;
    QStringList refused;
    std::thread worker([&] {
        Data::OwnReader reader(settings);
        Data::RowSet rs = reader.Read("SELECT Name FROM dept WHERE DeptID=?", {1});
        name = rs.AtEnd() ? QString() : rs.StringValue("Name");
        for (const char* sql : {"UPDATE plain SET a='x'", "DELETE FROM plain", "SELECT 1 /*! , (SELECT 2) */",
                                "EXECUTE IMMEDIATE 'DELETE FROM plain'"}) {
            try {
                reader.Read(sql);
            } catch (const MySQL::DatabaseError&) {
                refused << sql;
            }
        }
    });
    worker.join();
    EXPECT_EQ(name, "Swim");
    EXPECT_EQ(refused.size(), 4) << refused.join('\n').toStdString();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM plain WHERE a='one'"), 1);
}

}  // namespace
