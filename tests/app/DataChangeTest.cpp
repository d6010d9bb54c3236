/*
 * Checks how structured changes (update, insert, delete) become SQL, and what the change doors do
 * with them on real tables. The first tests compare rendered text and bound values and need no
 * database. The others run changes through RunUnit and DBChange on department rows, which carry a
 * version in UpdateBy, UpdateDate and Seq, and on tickets, which the doors do not version. A
 * Guards::Capture collects what the rules catch, so a test can tell a change that was stored, one
 * that was reported but stored, and one that was refused. The clock and the current user are
 * fixed, so the stamps are predictable.
 */
#include "data/Data_Batch.h"
#include "data/Data_Change.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Save.h"
#include "data/Data_Session.h"
#include "data/Data_Transaction.h"
#include "platform/Clock.h"
#include "platform/Guards.h"
#include "schema/BackupRestore.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Whole seconds, so that it equals the text '2026-07-04 09:30:15' that a query compares with
// UpdateDate.
const QDateTime kNow(QDate(2026, 7, 4), QTime(9, 30, 15));

// No statements give an empty string, which is how the rows that send nothing are recognised.
QString Text(const QList<Data::Rendered>& statements) {
    QStringList texts;
    for (const Data::Rendered& r : statements) texts << r.sql;
    return texts.join('\n');
}

// Joins the values of all statements into one flat list, in sending order, so a value lost between
// two statements shows up.
QVariantList Values(const QList<Data::Rendered>& statements) {
    QVariantList values;
    for (const Data::Rendered& r : statements) values << r.values;
    return values;
}

// What each form renders to, and its values in the order of their "?".
TEST(DataChangeRender, EachFormRendersItsTextAndValuesInOrder) {
    // With this stamp an update gains UpdateBy=7, UpdateDate=kNow and Seq raised by one, placed
    // after its own assignments.
    const Data::VersionStamp raise{true, qint64(7), kNow};
    // The default stamp adds no columns, even to an update that did not ask to keep its version.
    const Data::VersionStamp keep;
    struct Row {
        const char* what;
        // A function rather than a finished result, so that rendering happens in the loop, under
        // the trace that names the row.
        std::function<QList<Data::Rendered>()> render;
        const char* sql;
        QVariantList values;
    };
    const Row rows[] = {
        {"a key update, versioned",
         [&] { return Render(Data::Update("dept").Set("Name", "Swim").Key("DeptID", 3), raise); },
         "UPDATE dept SET Name=?, `UpdateBy`=?, `UpdateDate`=?, `Seq`=`Seq`+1 WHERE DeptID=?",
         {"Swim", qint64(7), kNow, 3}},
        {"a key update that keeps its version",
         [&] { return Render(Data::Update("dept").Set("Name", "Swim").Key("DeptID", 3).KeepVersion(), keep); },
         "UPDATE dept SET Name=? WHERE DeptID=?",
         {"Swim", 3}},
        {"a where-part update",
         [&] {
             // The values follow the order of the question marks: the assignment (2), then the
             // stamp (7, kNow), then the where-part (5, 10).
             return Render(Data::Update("staff").Set("BunkID", 2).Where("BunkID=? AND StaffType<?", {5, 10}), raise);
         },
         "UPDATE staff SET BunkID=?, `UpdateBy`=?, `UpdateDate`=?, `Seq`=`Seq`+1 WHERE BunkID=? AND StaffType<?",
         {2, qint64(7), kNow, 5, 10}},
        {"a key and a where-part",
         [&] {
             // The where-part gets parentheses when it is joined to a key. Without them the OR
             // would stand apart from the key, and every event with Locked NULL would be updated,
             // not just event 4.
             return Render(
                 Data::Update("event").Set("Notes", "x").Key("EventID", 4).Where("Locked=? OR Locked IS NULL", {0}),
                 keep);
         },
         "UPDATE event SET Notes=? WHERE EventID=? AND (Locked=? OR Locked IS NULL)",
         {"x", 4, 0}},
        {"an expression assignment",
         [&] {
             // The expression's own value is bound where the expression stands, so 9 comes before
             // the stamp's 7.
             return Render(Data::Update("staff").SetExpression("Barcode", "GetNextBarcode(?)", {9}).Key("StaffID", 1),
                           raise);
         },
         "UPDATE staff SET Barcode=GetNextBarcode(?), `UpdateBy`=?, `UpdateDate`=?, `Seq`=`Seq`+1 WHERE "
         "StaffID=?",
         {9, qint64(7), kNow, 1}},
        {"a stamp the update sets itself",
         [&] { return Render(Data::Update("dept").Set("Name", "A").Set("UpdateBy", 3).Key("DeptID", 1), raise); },
         "UPDATE dept SET Name=?, UpdateBy=?, `UpdateDate`=?, `Seq`=`Seq`+1 WHERE DeptID=?",
         {"A", 3, kNow, 1}},
        {"a joined update under its alias",
         [&] {
             // The join stands before SET in the text, so its value "G" is bound first. The
             // assigned columns and the stamp carry the alias, because a bare Seq could be
             // ambiguous between the joined tables.
             return Render(Data::Update("event", "e")
                               .Join("INNER JOIN egroup g ON g.GroupID=e.GroupID AND g.Name=?", {"G"})
                               .SetExpression("Notes", "g.Name")
                               .Where("e.Week=?", {2}),
                           raise);
         },
         "UPDATE event AS e INNER JOIN egroup g ON g.GroupID=e.GroupID AND g.Name=? SET e.Notes=g.Name, "
         "e.`UpdateBy`=?, e.`UpdateDate`=?, e.`Seq`=e.`Seq`+1 WHERE e.Week=?",
         {"G", qint64(7), kNow, 2}},
        {"an update by a list of keys",
         [&] {
             return Render(Data::Update("loc").Set("AreaID", 1).KeyIn("LocID", {4, 5}), keep);
         },
         "UPDATE loc SET AreaID=? WHERE LocID IN (?,?)",
         {1, qint64(4), qint64(5)}},
        {"an update by no keys sends nothing",
         [&] { return Render(Data::Update("loc").Set("AreaID", 1).KeyIn("LocID", {}), raise); },
         "",
         {}},
        {"an insert of one row",
         [&] { return Render(Data::Insert("dept").Set("Name", "A").SetExpression("UpdateDate", "NOW()")); },
         "INSERT INTO dept (Name,UpdateDate) VALUES (?,NOW())",
         {"A"}},
        {"an insert of rows",
         [&] {
             // Both rows go into one statement, their values one row after the other.
             return Render(Data::Insert("btkt").Ignore().Columns({"EventID", "BunkID"}).Row({1, 2}).Row({1, 3}));
         },
         "INSERT IGNORE INTO btkt (EventID,BunkID) VALUES (?,?),(?,?)",
         {1, 2, 1, 3}},
        {"an insert of no rows sends nothing",
         [&] {
             return Render(Data::Insert("btkt").Columns({"EventID", "BunkID"}));
         },
         "",
         {}},
        {"an insert from a select, on a duplicate",
         [&] {
             // The select takes the place of VALUES, and its value is bound from there.
             return Render(Data::Insert("evq")
                               .Columns({"EventID"})
                               .FromSelect("SELECT EventID FROM event WHERE Week=?", {1})
                               .OnDuplicate("EventID", "VALUES(EventID)"));
         },
         "INSERT INTO evq (EventID) SELECT EventID FROM event WHERE Week=? ON DUPLICATE KEY UPDATE "
         "EventID=VALUES(EventID)",
         {1}},
        {"a delete by key",
         [&] { return Render(Data::Delete("btkt").Key("EventID", 8)); },
         "DELETE FROM btkt WHERE EventID=?",
         {8}},
        {"a delete by a where-part",
         [&] {
             return Render(Data::Delete("btkt").Where("EventID=? AND BunkID=?", {8, 9}));
         },
         "DELETE FROM btkt WHERE EventID=? AND BunkID=?",
         {8, 9}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const QList<Data::Rendered> statements = row.render();
        EXPECT_EQ(Text(statements), row.sql);
        EXPECT_EQ(Values(statements), row.values);
    }
}

// A list of keys longer than one statement binds goes in chunks, no key lost or repeated.
TEST(DataChangeRender, KeysGoInChunks) {
    QList<qint64> keys;
    // Two full chunks and five keys over, so three statements are expected and the last one binds
    // 5 values.
    for (qint64 k = 1; k <= Data::kKeysPerStatement * 2 + 5; ++k) keys << k;
    const QList<Data::Rendered> statements = Render(Data::Delete("btkt").KeyIn("EventID", keys));
    ASSERT_EQ(statements.size(), 3);
    // The total over all chunks equals the number of keys; a key dropped or repeated at a chunk's
    // edge would change it.
    EXPECT_EQ(Values(statements).size(), keys.size());
    EXPECT_EQ(statements.last().values.size(), 5);
    EXPECT_EQ(statements.last().values.last(), keys.last());
}

// The lock of a read is the structure's.
TEST(DataChangeRender, AReadsLockComesAtItsEnd) {
    // Lock::None leaves the text as it is, while the other two append their clause.
    EXPECT_EQ(Data::RenderRead({"SELECT 1", {}, Data::Lock::None}), "SELECT 1");
    EXPECT_EQ(Data::RenderRead({"SELECT 1", {}, Data::Lock::Share}), "SELECT 1 LOCK IN SHARE MODE");
    EXPECT_EQ(Data::RenderRead({"SELECT 1", {}, Data::Lock::Update}), "SELECT 1 FOR UPDATE");
}

// Department rows (a versioned table) and tickets (not versioned), through the change doors.
class DataChange : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BackupRestore::InitDBInfo();
        Clock::SetSource([] { return kNow; });
        // Collects boxes opened while the tables are built; the last line of SetUp fails if there
        // were any, with their texts.
        ScriptedUi quiet;
        BackupRestore::CreateTable(RecordCode::User, true);
        BackupRestore::CreateTable(RecordCode::Department, true);
        BackupRestore::CreateTable(RecordCode::BunkTicket, true);
        // The tests address departments 1 and 2 by number, so the allocated keys are asserted.
        ASSERT_EQ(Data::AllocItem(RecordCode::Department), 1);
        ASSERT_EQ(Data::AllocItem(RecordCode::Department), 2);
        // The two rows start at different versions, 4 for Swim and 9 for Arts, so a test can tell
        // which one was raised. UpdateBy=0 makes a later 7 proof of a new stamp.
        Exec("UPDATE dept SET Name=IF(DeptID=1, 'Swim', 'Arts'), Seq=IF(DeptID=1, 4, 9), UpdateBy=0");
        // The doors take the "who" of a version from the session, so the updates below are
        // expected to carry 7.
        Data::Session.CurUser = 7;
        ASSERT_TRUE(quiet.Boxes().isEmpty()) << quiet.Messages().join("\n").toStdString();
    }
    void TearDown() override {
        // The clock source and the session user are global and would carry over into the next
        // test.
        Clock::SetSource({});
        Data::Session.CurUser = 0;
        DbTest::TearDown();
    }
    qint64 Seq(qint64 dept) { return Count("SELECT Seq FROM dept WHERE DeptID=?", {dept}); }
    // Gives a null string when the query fails or the row is missing, so a lost department fails
    // the comparison instead of crashing the test.
    QString Name(qint64 dept) {
        auto rs = Other()->Run("SELECT Name FROM dept WHERE DeptID=?", {dept});
        return rs && !rs->AtEnd() ? rs->StringValue("Name") : QString();
    }
};

// A versioned table's update gets its version from the doors: who, when, and Seq raised; a table without one does not.
TEST_F(DataChange, AnUpdateOfAVersionedTableGetsItsNewVersion) {
    ScriptedUi ui;
    Guards::Capture capture;
    // The && chain stops at the first change that fails and hands false to RunUnit.
    ASSERT_TRUE(Data::RunUnit("The test's change", [] {
        return Data::DBChange(Data::Update("dept").Set("Name", "Pool").Key("DeptID", 1)) &&
               Data::DBChange(Data::Update("dept").Set("Name", "Arts and crafts").Where("DeptID>?", {1})) &&
               Data::DBChange(Data::Insert("btkt")
                                  .Columns({"EventID", "BunkID", "UpdateBy", "UpdateDate", "Seq"})
                                  .Row({1, 2, 7, kNow, 0})
                                  .Row({1, 3, 7, kNow, 0})) &&
               Data::DBChange(Data::Update("btkt").Set("BunkID", 4).Key("BunkID", 3));
    }));
    EXPECT_TRUE(capture.Faults().isEmpty()) << capture.Faults().join('\n').toStdString();
    EXPECT_EQ(Name(1), "Pool");
    // Department 1 goes from 4 to 5. The where-part DeptID>1 reaches just department 2, which goes
    // from 9 to 10.
    EXPECT_EQ(Seq(1), 5);
    EXPECT_EQ(Seq(2), 10);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM dept WHERE UpdateBy=7 AND UpdateDate='2026-07-04 09:30:15'"), 2);
    // The ticket for bunk 3 was moved to bunk 4, so the two tickets are now 2 and 4.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE BunkID IN (2, 4)"), 2);
    // Tickets have a Seq column too, but the update left it at 0: having the column does not make
    // a table versioned.
    EXPECT_EQ(Count("SELECT SUM(Seq) FROM btkt"), 0);
    ASSERT_TRUE(Data::RunUnit("The test's delete", [] {
        // Deleting record rows is reported unless an exception covers it; this one holds until the
        // lambda returns.
        const Guards::Excepted door(Guards::Kind::DeleteOutsideDoor, "test-place");
        return Data::DBChange(Data::Delete("btkt").KeyIn("BunkID", {2, 4}));
    }));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt"), 0);
}

// An update that keeps its version is stored where an exception covers it, and refused (nothing stored, the user
// told) where none does.
TEST_F(DataChange, AnUpdateThatKeepsItsVersionNeedsItsException) {
    {
        // The inner block ends this script and capture before the second half sets up its own, so
        // the refusal is not counted there.
        ScriptedUi ui;
        // Queued because the refused change makes the unit fail, and the user is told of that in
        // one box.
        ui.ExpectBox(1, "Unable to save the change.");
        Guards::Capture capture;
        EXPECT_FALSE(Data::RunUnit("The kept version", [] {
            return Data::DBChange(Data::Update("dept").Set("Name", "Pool").Key("DeptID", 1).KeepVersion());
        }));
        EXPECT_EQ(ui.Messages(), QStringList{"Unable to save the change."});
        ASSERT_EQ(capture.Caughts().size(), 1u) << capture.Faults().join('\n').toStdString();
        EXPECT_EQ(capture.Caughts().front().kind, Guards::Kind::UnversionedUpdate);
        // The report names the source file of the call to DBChange, so the place can be found.
        EXPECT_TRUE(capture.Caughts().front().what.contains("DataChangeTest.cpp:"));
        EXPECT_EQ(Name(1), "Swim");
        EXPECT_EQ(Seq(1), 4);
    }
    ScriptedUi ui;
    Guards::Capture capture;
    // Stands outside the unit and covers it for as long as this object lives.
    const Guards::Excepted kept(Guards::Kind::UnversionedUpdate, "test-place");
    EXPECT_TRUE(Data::RunUnit("The kept version", [] {
        return Data::DBChange(Data::Update("dept").Set("Name", "Pool").Key("DeptID", 1).KeepVersion());
    }));
    EXPECT_TRUE(capture.Faults().isEmpty()) << capture.Faults().join('\n').toStdString();
    EXPECT_EQ(Name(1), "Pool");
    // The name changed, but Seq is still 4: that is what keeping the version means.
    EXPECT_EQ(Seq(1), 4);
}

// One unit, one version: a row changed by its key twice, or after the versioned save, takes one new version; a
// change by a where-part raises every row it reaches each time, as the text form did; each unit is a version of
// its own.
TEST_F(DataChange, AUnitGivesARowItChangesByKeyOneVersion) {
    const auto byKey = [](const char* name) {
        return Data::DBChange(Data::Update("dept").Set("Name", name).Key("DeptID", 1));
    };
    struct Row {
        const char* what;
        std::function<bool(qint64 seq)> unit;  // dept 1 at version seq
        // By how much Seq must have grown after the whole unit, however many writes it made.
        qint64 raised;
    };
    const Row rows[] = {
        {"by its key twice", [&](qint64) { return byKey("A") && byKey("B"); }, 1},
        {"the versioned save, then by its key",
         [&](qint64 q) {
             // The save is given the Seq read before the unit, and the change by key after it must
             // not raise the row again.
             return Data::SaveVersioned(RecordCode::Department, 1, q, {{"Name", "A"}}).Saved() && byKey("B");
         },
         1},
        {"by its key, then a row's save",
         [&](qint64) {
             if (!byKey("A")) return false;
             Data::RowSet rs;
             // Read after the first change and inside the same unit, so the row being edited
             // already has the raised Seq.
             if (!Data::DBSelect(rs, "SELECT * FROM dept WHERE DeptID=1") || rs.AtEnd()) return false;
             rs.Edit();
             rs.SetValue("Name", "B");
             return Data::DBSaveRecord(rs);
         },
         1},
        {"by a where-part twice",
         [&](qint64) {
             // The condition names the key column, but as free text it counts as a where-part, so
             // both changes raise the row.
             return Data::DBChange(Data::Update("dept").Set("Name", "A").Where("DeptID=?", {1})) &&
                    Data::DBChange(Data::Update("dept").Set("Name", "B").Where("DeptID=?", {1}));
         },
         2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ScriptedUi ui;
        Guards::Capture capture;
        // Read again for each row, because the cases build on one another: Seq goes from 4 to 5,
        // 6, 7 and then 9.
        const qint64 before = Seq(1);
        ASSERT_TRUE(Data::RunUnit("The test's writes", [&] { return row.unit(before); }));
        EXPECT_EQ(Seq(1), before + row.raised);
        // Each unit writes "A" first and "B" last, so "B" shows that the second write was stored
        // too.
        EXPECT_EQ(Name(1), "B");
        EXPECT_TRUE(capture.Faults().isEmpty()) << capture.Faults().join('\n').toStdString();
    }
    const qint64 before = Seq(1);
    ASSERT_TRUE(Data::RunUnit("The first", [&] { return byKey("X"); }));
    ASSERT_TRUE(Data::RunUnit("The second", [&] { return byKey("Y"); }));
    // Two units raise the row twice, from 9 to 11, although both change it by the same key.
    EXPECT_EQ(Seq(1), before + 2);
}

// A structured change outside a unit is caught as any change there is, and stored as a unit of its own.
TEST_F(DataChange, AStructuredChangeOutsideAUnitIsCaughtAndStoredAlone) {
    ScriptedUi ui;
    Guards::Capture capture;
    // Returns true: the missing unit is reported but does not stop the change.
    EXPECT_TRUE(Data::DBChange(Data::Update("dept").Set("Name", "Lake").Key("DeptID", 2)));
    ASSERT_EQ(capture.Caughts().size(), 1u) << capture.Faults().join('\n').toStdString();
    EXPECT_EQ(capture.Caughts().front().kind, Guards::Kind::ChangeOutsideUnit);
    EXPECT_TRUE(capture.Caughts().front().what.contains("DataChangeTest.cpp:"));
    EXPECT_EQ(Name(2), "Lake");
    EXPECT_EQ(Seq(2), 10);
}

// A delete of a record table through the change door is reported outside the deletion's door, as the text form is.
TEST_F(DataChange, AStructuredDeleteOfARecordTableIsReported) {
    ScriptedUi ui;
    Guards::Capture capture;
    // The unit succeeds although the delete is caught; this rule reports and does not refuse,
    // which the count of one remaining department confirms.
    ASSERT_TRUE(Data::RunUnit("The delete", [] { return Data::DBChange(Data::Delete("dept").Key("DeptID", 2)); }));
    ASSERT_EQ(capture.Caughts().size(), 1u) << capture.Faults().join('\n').toStdString();
    EXPECT_EQ(capture.Caughts().front().kind, Guards::Kind::DeleteOutsideDoor);
    // The report begins with the table and shows the statement with its question mark, not the
    // bound key.
    EXPECT_TRUE(capture.Caughts().front().what.startsWith("dept: DELETE FROM dept WHERE DeptID=?"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM dept"), 1);
}

// An upsert through the structured form changes the stored row it meets as an update does: the row gets its new
// version from the doors; one that sets Seq by hand is caught and refused.
TEST_F(DataChange, AnUpsertOfAVersionedTableGivesTheRowItMeetsItsNewVersion) {
    // Builds a fresh insert on each call, so the second half can add assignments without touching
    // the first. DeptID 1 already exists, so the row meets the stored one and the duplicate part
    // applies.
    const auto upsert = [] {
        return Data::Insert("dept")
            .Columns({"DeptID", "Name", "Description", "HeadStaffID", "AsstHeadStaffID", "EventRosterSpacing",
                      "PrintDeptRosters", "ShowRecurring", "UpdateBy", "UpdateDate", "Seq"})
            .Row({1, "Pool", "", 0, 0, 0, 0, 0, 7, kNow, 0})
            .OnDuplicate("Name", "VALUES(Name)");
    };
    {
        ScriptedUi ui;
        Guards::Capture capture;
        ASSERT_TRUE(Data::RunUnit("The upsert", [&] { return Data::DBChange(upsert()); }));
        EXPECT_TRUE(capture.Faults().isEmpty()) << capture.Faults().join('\n').toStdString();
        EXPECT_EQ(Name(1), "Pool");
        // Seq goes from 4 to 5. The 0 in the inserted row would count just for a new row and must
        // not overwrite the stored version.
        EXPECT_EQ(Seq(1), 5);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM dept WHERE DeptID=1 AND UpdateBy=7 AND UpdateDate=?", {kNow}), 1);
    }
    ScriptedUi ui;
    ui.ExpectBox(1, "Unable to save the change.");
    Guards::Capture capture;
    EXPECT_FALSE(Data::RunUnit("The upsert", [&] {
        // One assignment raises Seq and the other lowers it, so together they would bring no new
        // version; finding a raise in the text is not enough to let the change through.
        return Data::DBChange(upsert().OnDuplicate("Seq", "Seq+1").OnDuplicate("Seq", "Seq-1"));
    }));
    ASSERT_EQ(capture.Caughts().size(), 1u) << capture.Faults().join('\n').toStdString();
    EXPECT_EQ(capture.Caughts().front().kind, Guards::Kind::UnversionedUpdate);
    // Still the 5 from the first upsert, so the refused one stored nothing.
    EXPECT_EQ(Seq(1), 5);
}

// A structured change names its table by its bare name: an alias or a database in the table's string would hide the
// record table from the rules' lookups, so it is caught and refused, nothing stored. Its own parts for an alias and
// a database are no fault.
TEST_F(DataChange, AStructuredChangeWhoseTableIsMoreThanItsNameIsRefused) {
    // The table with its database in front, as one string; the accepted way is InDatabase, used in
    // the last row.
    const QString prefixed = dbName + ".dept";
    struct Row {
        const char* what;
        std::function<bool()> change;
        // True if the change must be caught and leave the data alone; false for the forms with a
        // separate alias or database, which must work and raise Seq.
        bool refused;
    };
    const Row rows[] = {
        {"an update under an alias in the table",
         [] { return Data::DBChange(Data::Update("dept d").Set("d.Name", "Pool").Key("d.DeptID", 1)); }, true},
        {"an update with the database in the table",
         [&] { return Data::DBChange(Data::Update(prefixed).Set("Name", "Pool").Key("DeptID", 1)); }, true},
        {"an insert with the database in the table",
         [&] { return Data::DBChange(Data::Insert(prefixed).Set("Name", "Pool").Set("UpdateBy", 7).Set("Seq", 0)); },
         true},
        {"a delete under an alias in the table",
         [] { return Data::DBChange(Data::Delete("btkt b").Key("b.EventID", 1)); }, true},
        {"an update with its alias",
         [] { return Data::DBChange(Data::Update("dept", "d").Set("Name", "Pool").Key("DeptID", 1)); }, false},
        {"an update in its database",
         [&] { return Data::DBChange(Data::Update("dept").InDatabase(dbName).Set("Name", "Lake").Key("DeptID", 1)); },
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ScriptedUi ui;
        // A box is expected just for a refusal; an accepted change is silent.
        if (row.refused) ui.ExpectBox(1, "Unable to save the change.");
        Guards::Capture capture;
        // The state is read before each change, because the accepted rows at the end alter
        // department 1 for those after them.
        const QString name = Name(1);
        const qint64 seq = Seq(1);
        const qint64 depts = Count("SELECT COUNT(*) FROM dept");
        // RunUnit returns what the change did: false for a refused row, true for an accepted one.
        EXPECT_EQ(Data::RunUnit("The change", row.change), !row.refused);
        if (!row.refused) {
            EXPECT_TRUE(capture.Faults().isEmpty()) << capture.Faults().join('\n').toStdString();
            EXPECT_EQ(Seq(1), seq + 1);
            continue;
        }
        ASSERT_EQ(capture.Caughts().size(), 1u) << capture.Faults().join('\n').toStdString();
        EXPECT_EQ(capture.Caughts().front().kind, Guards::Kind::HiddenChange);
        EXPECT_TRUE(capture.Caughts().front().what.contains("DataChangeTest.cpp:"));
        EXPECT_EQ(Name(1), name);
        EXPECT_EQ(Seq(1), seq);
        // Name and Seq of department 1 would not show an insert that got through; the number of
        // rows does.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM dept"), depts);
    }
}

// The program's own text in a structured change hides nothing either: an executable comment in its where-part is
// caught and refused.
TEST_F(DataChange, AnExecutableCommentInAStructuredChangeIsRefused) {
    ScriptedUi ui;
    ui.ExpectBox(1, "Unable to save the change.");
    Guards::Capture capture;
    EXPECT_FALSE(Data::RunUnit("The change", [] {
        return Data::DBChange(Data::Update("dept").Set("Name", "Pool").Where("DeptID=1 /*! OR DeptID=2 */"));
    }));
    ASSERT_EQ(capture.Caughts().size(), 1u) << capture.Faults().join('\n').toStdString();
    EXPECT_EQ(capture.Caughts().front().kind, Guards::Kind::HiddenChange);
    EXPECT_EQ(Name(1), "Swim");
    // Both names are checked: department 2 is the one the hidden part would have reached.
    EXPECT_EQ(Name(2), "Arts");
}

}  // namespace
