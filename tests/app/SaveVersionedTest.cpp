/*
 * Saves one department row as two users would and checks the version rule: an UPDATE names the Seq
 * the editor loaded, so it matches no row once somebody else has saved. The fixture creates both
 * users and the row and fixes the clock. Results are read back over another connection, so what
 * counts is what was committed. The tests follow a save through its stages: column checks before
 * any statement, the statement, the result and its one message box. The last fixture adds rows
 * that must be stored with the record or not at all. The change-log text is tested without a
 * database.
 */
#include "data/Data_AfterUnit.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/Data_Records.h"
#include "data/Data_Save.h"
#include "util/Debug.h"
#include "platform/Clock.h"
#include "schema/BackupRestore.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"
#include "util/Util5.h"
#include "data/Data_Transaction.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

using Data::SaveResult;

// Whole seconds, because a DATETIME column without a fraction would not give milliseconds back and
// the comparison with UpdateDate would fail.
const QDateTime kNow(QDate(2026, 7, 4), QTime(9, 30, 15));

// A department row that two users edit, and the two users.
class SaveVersioned : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BackupRestore::InitDBInfo();
        // The clock is fixed before the first row is made, so the time a save stamps can be
        // compared exactly.
        Clock::SetSource([] { return kNow; });
        Debug::Clear();
        // This script lives just for the set-up, so a test starts with its own empty list of
        // boxes.
        ScriptedUi quiet;
        BackupRestore::CreateTable(RecordCode::User, true);
        BackupRestore::CreateTable(RecordCode::Department, true);
        ann = NewUser("Ann Lee");
        bob = NewUser("Bob Ray");
        dept = Data::AllocItem(RecordCode::Department);
        ASSERT_GT(dept, 0);
        // Plain SQL leaves Seq alone, so the row is still at version 0, which the tests pass as
        // the version the editor loaded.
        Exec("UPDATE dept SET Name='Swim', Description='Pool' WHERE DeptID=?", {dept});
        ASSERT_TRUE(quiet.Boxes().isEmpty()) << quiet.Messages().join("\n").toStdString();
    }
    void TearDown() override {
        // The clock, the current user and the SQL log switch are program-wide, so they go back to
        // their resting values for the next test.
        Clock::SetSource({});
        Data::Session.CurUser = 0;
        Data::Session.ShowDebugSQL = false;
        DbTest::TearDown();
    }

    // AllocItem creates the row and gives its ID; the name is filled in afterwards. That name is
    // what a refused save shows to the other user.
    qint64 NewUser(const QString& fullname) {
        const qint64 id = Data::AllocItem(RecordCode::User);
        Exec("UPDATE user SET Fullname=? WHERE UserID=?", {fullname, id});
        return id;
    }

    // The save as the user makes it on a computer of their own: another connection, another current user.
    SaveResult SaveAs(qint64 user, std::unique_ptr<MySQL::Connection>& connection,
                      const std::function<SaveResult()>& save) {
        // The program's connection and the caller's trade places for the length of the save and
        // are traded back afterwards. CurUser is not restored, so the caller sets it before acting
        // as another user.
        std::swap(TestDb::ProgramConnection(), connection);
        Data::Session.CurUser = user;
        const SaveResult result = save();
        std::swap(TestDb::ProgramConnection(), connection);
        return result;
    }

    MySQL::RowSet Dept() {
        // Reads over a connection other than the program's, so a change still waiting in an open
        // transaction would not be seen.
        auto rs = Other()->Run("SELECT * FROM dept WHERE DeptID=?", {dept});
        return rs ? *rs : MySQL::RowSet();
    }

    QStringList SqlLines() {
        QStringList out;
        for (const QString& l : Debug::Lines()) {
            // The marker is 6 characters long, so mid(at + 6) leaves the bare statement. Log lines
            // without the marker are skipped.
            const qsizetype at = l.indexOf(" Sql: ");
            if (at >= 0) out << l.mid(at + 6);
        }
        return out;
    }

    qint64 ann = 0;
    qint64 bob = 0;
    qint64 dept = 0;
};

TEST_F(SaveVersioned, TheSecondOfTwoUsersIsRefusedWithTheFirstOnesNameAndSavesAfterReloading) {
    ScriptedUi ui;
    // Both users need a connection of their own, as the version check has to work between two
    // sessions and not within one.
    auto annsComputer = TestDb::Connect(dbName);
    const SaveResult first = SaveAs(ann, annsComputer, [&] {
        return Data::SaveVersioned(RecordCode::Department, dept, 0,
                                   {{"Name", "Arts"}, {"Description", "O'Brien's \\"}});
    });
    ASSERT_EQ(first.status, SaveResult::Status::Saved);
    // The save answers with the new version, 0 + 1, so an editor that stays open can save again
    // without reloading.
    EXPECT_EQ(first.seq, 1);
    EXPECT_EQ(first.updateDate, kNow);
    EXPECT_TRUE(first.Message().isEmpty());

    // Bob loaded the row at Seq 0 too.
    Data::Session.CurUser = bob;
    // Bob still passes version 0 while the row is at 1 after Ann's save, so his UPDATE matches
    // nothing and the result names Ann from UpdateBy.
    const SaveResult second = Data::SaveVersioned(RecordCode::Department, dept, 0, {{"Name", "Crafts"}});
    EXPECT_EQ(second.status, SaveResult::Status::Changed);
    EXPECT_EQ(second.changedBy, "Ann Lee");
    ui.ExpectBox(Util5::Button::First, "Cannot save this record because it has been changed by Ann Lee");
    EXPECT_FALSE(Data::ReportSave(second));
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].message, "Cannot save this record because it has been changed by Ann Lee");
    EXPECT_EQ(ui.Boxes()[0].icon, Util5::Icon::Stop);

    MySQL::RowSet row = Dept();
    ASSERT_FALSE(row.AtEnd());
    EXPECT_EQ(row.StringValue("Name"), "Arts");
    // The quote and the backslash come back unchanged, as bound values do; text pasted into the
    // statement would have needed escaping.
    EXPECT_EQ(row.StringValue("Description"), "O'Brien's \\");
    // Seq is still 1: the refused save neither stored its name nor used up a version.
    EXPECT_EQ(row.IntegerValue("Seq"), 1);
    EXPECT_EQ(row.IntegerValue("UpdateBy"), ann);
    EXPECT_EQ(row.DateTimeValue("UpdateDate"), kNow);

    // After reloading, Bob's save goes through, by table and key named as the catalogue names them (any case
    // for columns), and leaves the column he did not set as Ann left it.
    const SaveResult third = Data::SaveVersioned("dept", "deptid", dept, 1, {{"name", "Crafts"}});
    ASSERT_EQ(third.status, SaveResult::Status::Saved);
    EXPECT_EQ(third.seq, 2);
    EXPECT_TRUE(Data::ReportSave(third));
    // Bob's second save passed version 1, so Seq becomes 2. Description keeps Ann's text, since a
    // save writes the columns it is given and no others.
    row = Dept();
    EXPECT_EQ(row.StringValue("Name"), "Crafts");
    EXPECT_EQ(row.StringValue("Description"), "O'Brien's \\");
    EXPECT_EQ(row.IntegerValue("Seq"), 2);
    EXPECT_EQ(row.IntegerValue("UpdateBy"), bob);
    // Reporting a successful save returns true and shows nothing, so the count stays at the one
    // box of the refusal.
    EXPECT_EQ(ui.Boxes().size(), 1);
}

// The one box of a refused save: where the editor's next save stores the user's edits over the other user's, the
// box says so after the message; where it would not (a refusal named no version, the row is gone, the caller
// stops), it says nothing more.
TEST_F(SaveVersioned, TheRefusalSaysWhatTheNextSaveDoes) {
    const QString over =
        "Your changes are still here. Save again to store them over Ann Lee's, or close without saving to keep Ann "
        "Lee's.";
    SaveResult changed;
    changed.status = SaveResult::Status::Changed;
    changed.changedBy = "Ann Lee";
    changed.seq = 7;
    SaveResult noVersion = changed;
    // Seq 0 in a refusal stands for no known version. The editor then has nothing to save over
    // with, so neither the promise nor a new version is given.
    noVersion.seq = 0;
    SaveResult skill = changed;
    // A filled row text marks a refusal over one of the record's rows. The box then starts with
    // that text, and the editor's own version must stay as it was.
    skill.row = "Skill Swim";
    skill.rowKey = 12;
    SaveResult gone;
    gone.status = SaveResult::Status::Gone;
    struct Case {
        const char* name;
        // The version is passed by reference because reporting can change it: taking over 7 is
        // what lets the editor's next save match the row.
        std::function<bool(qint64&)> report;
        QString explanation;
        qint64 seq;  // the editor's version afterwards (3 before)
    };
    const Case cases[] = {
        {"record, version kept", [&](qint64& seq) { return Data::ReportSave(changed, seq); }, over, 7},
        {"record, editor takes it", [&](qint64&) { return Data::ReportSaveOver(changed); }, over, 3},
        {"caller stops", [&](qint64&) { return Data::ReportSave(changed); }, "", 3},
        {"no version named", [&](qint64& seq) { return Data::ReportSave(noVersion, seq); }, "", 3},
        {"one of its rows", [&](qint64& seq) { return Data::ReportSave(skill, seq); }, "Skill Swim\n\n" + over, 3},
        {"gone", [&](qint64& seq) { return Data::ReportSave(gone, seq); }, "", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUi ui;
        ui.ExpectBox(Util5::Button::First);
        // Starting at 3 tells the outcomes apart: 7 means the editor took the other user's
        // version, 3 means it was left alone. For example, the first case ends at 7 and the
        // deleted row at 3.
        qint64 seq = 3;
        EXPECT_FALSE(c.report(seq));
        ASSERT_EQ(ui.Boxes().size(), 1);
        EXPECT_EQ(ui.Boxes()[0].explanation, c.explanation);
        EXPECT_EQ(ui.Boxes()[0].icon, Util5::Icon::Stop);
        EXPECT_EQ(seq, c.seq);
    }
}

TEST_F(SaveVersioned, ARowDeletedMeanwhileNoLongerExists) {
    ScriptedUi ui;
    // A deleted row and a changed one look alike to the UPDATE, which matches nothing either way.
    // The result has to tell them apart, since a deleted row has no other user to name.
    Exec("DELETE FROM dept WHERE DeptID=?", {dept});
    const SaveResult result = Data::SaveVersioned(RecordCode::Department, dept, 0, {{"Name", "Arts"}});
    EXPECT_EQ(result.status, SaveResult::Status::Gone);
    ui.ExpectBox(Util5::Button::First, "Cannot save this record because it no longer exists");
    EXPECT_FALSE(Data::ReportSave(result));
    EXPECT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM dept"), 0);
}

TEST_F(SaveVersioned, OnlyTheCataloguesTablesKeysAndColumnsReachTheStatement) {
    ScriptedUi ui;
    // With the log on, a statement that was sent leaves a line, so an empty SqlLines() afterwards
    // proves that the refusals came before the server.
    Data::Session.ShowDebugSQL = true;
    struct Case {
        const char* what;
        std::function<SaveResult()> save;
    };
    // A valid column with a valid value, so the cases about tables, codes and keys can fail for no
    // other reason.
    const Data::SaveColumns name{{"Name", "Arts"}};
    const Case cases[] = {
        {"unknown column",
         [&] {
             return Data::SaveVersioned(RecordCode::Department, dept, 0, {{"Colour", 1}});
         }},
        {"column with SQL in it",
         [&] {
             // A name is looked up in the catalogue and not quoted into the statement, so one with
             // a backtick in it is just an unknown column.
             return Data::SaveVersioned(RecordCode::Department, dept, 0, {{"Name`=1, `Seq", 9}});
         }},
        {"the key",
         [&] {
             return Data::SaveVersioned(RecordCode::Department, dept, 0, {{"DeptID", 9}});
         }},
        {"the save's own Seq",
         [&] {
             // Seq, UpdateBy and UpdateDate are written by the save itself. Letting a caller set
             // Seq would break the count that later saves are checked against.
             return Data::SaveVersioned(RecordCode::Department, dept, 0, {{"Seq", 9}});
         }},
        {"the save's own UpdateBy",
         [&] {
             return Data::SaveVersioned(RecordCode::Department, dept, 0, {{"UpdateBy", 9}});
         }},
        {"one column twice",
         [&] {
             // Column names match in any case, so these two are the same column and it would be
             // unclear which value to store.
             return Data::SaveVersioned(RecordCode::Department, dept, 0, {{"Name", "a"}, {"name", "b"}});
         }},
        {"a view", [&] { return Data::SaveVersioned(RecordCode::ActivityLocationView, dept, 0, name); }},
        {"a role without a table", [&] { return Data::SaveVersioned(RecordCode::Camper, dept, 0, name); }},
        {"an unknown code", [&] { return Data::SaveVersioned(12345, dept, 0, name); }},
        {"a table name with SQL in it",
         [&] { return Data::SaveVersioned("dept` SET Name='x' WHERE 1 OR `dept", "DeptID", dept, 0, name); }},
        {"a table in another case", [&] { return Data::SaveVersioned("DEPT", "DeptID", dept, 0, name); }},
        {"the view's table name", [&] { return Data::SaveVersioned("actactloc", "ActLocID", dept, 0, name); }},
        {"another column as key", [&] { return Data::SaveVersioned("dept", "Name", dept, 0, name); }},
        // A value the column cannot hold never reaches the server, whose error would quote the statement.
        {"a character the latin1 table cannot hold",
         [&] {
             return Data::SaveVersioned(RecordCode::Department, dept, 0,
                                        {{"Name", QString::fromUtf8("Swim \xF0\x9F\x98\x80")}});
         }},
        {"a number below the column's range",
         [&] {
             return Data::SaveVersioned(RecordCode::Department, dept, 0, {{"HeadStaffID", -1}});
         }},
        {"a text longer than the column",
         [&] {
             // Sixteen characters are more than Name can take. The length is checked here because
             // a server without strict mode would cut the text short and report success.
             return Data::SaveVersioned(RecordCode::Department, dept, 0, {{"Name", QString(16, 'x')}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SaveResult result = c.save();
        EXPECT_EQ(result.status, SaveResult::Status::Refused);
        EXPECT_TRUE(result.Message().startsWith("Cannot save this record: ")) << result.Message().toStdString();
    }
    EXPECT_TRUE(SqlLines().isEmpty()) << SqlLines().join("\n").toStdString();
    // SaveVersioned hands a refusal back without showing it; the box comes when the caller passes
    // the result to ReportSave.
    EXPECT_TRUE(ui.Boxes().isEmpty());
    // The message names the column and its limits. 4294967295 is the largest value of an unsigned
    // 32-bit column, so -1 falls just below the range.
    EXPECT_EQ(Data::SaveVersioned(RecordCode::Department, dept, 0, {{"HeadStaffID", -1}}).Message(),
              "Cannot save this record: HeadStaffID must be a whole number between 0 and 4294967295");
    MySQL::RowSet row = Dept();
    EXPECT_EQ(row.StringValue("Name"), "Swim");
    EXPECT_EQ(row.IntegerValue("Seq"), 0);

    // The statement takes the schema's spelling of a column and binds every value.
    ASSERT_TRUE(Data::SaveVersioned(RecordCode::Department, dept, 0, {{"description", "x' OR 1 --"}}).Saved());
    // A unit of its own, so the rows it changed are counted before anything else runs.
    EXPECT_EQ(SqlLines(), QStringList({"SET autocommit=0",
                                       "UPDATE `dept` SET `Description`=?, `UpdateBy`=?, `UpdateDate`=?, "
                                       "`Seq`=`Seq`+1 WHERE `DeptID`=? AND `Seq`=?",
                                       "COMMIT"}));
    // The text reads as part of a condition if pasted into SQL; bound as a value it is stored
    // letter for letter.
    EXPECT_EQ(Dept().StringValue("Description"), "x' OR 1 --");
}

// A record's row edited by its own statement gets the same check: refused in words before any statement, naming
// the column and the characters.
TEST_F(SaveVersioned, AnEditedRowIsCheckedAgainstItsColumnsToo) {
    // This path edits a fetched row and stores it with DBSaveRecord, without SaveVersioned, so the
    // column check has to work there as well.
    ScriptedUi ui;
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    ui.ExpectBox(1, "Unable to save record");
    Data::RowSet rs;
    ASSERT_TRUE(Data::DBSelect(rs, "SELECT DeptID, Name FROM dept WHERE DeptID=?", {dept}));
    rs.Edit();
    rs.SetValue("Name", QStringLiteral("Swim ") + emoji);
    EXPECT_FALSE(Data::DBSaveRecord(rs));
    ASSERT_EQ(ui.Boxes().size(), 1);
    // The explanation shows the character with its code point, U+1F600, because a user may not be
    // able to tell from the glyph alone which one to remove.
    EXPECT_EQ(
        ui.Boxes()[0].explanation,
        "Name holds characters that cannot be stored. Remove or replace these characters: " + emoji + " (U+1F600)");
    EXPECT_EQ(Dept().StringValue("Name"), "Swim");
}

TEST_F(SaveVersioned, AFailingStatementIsToldOnceByTheDoorAndChangesNothing) {
    ScriptedUi ui;
    // A rule of the server refuses the whole statement.
    Exec(
        "CREATE TRIGGER refuse BEFORE UPDATE ON dept FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
        "'refused'");
    ui.ExpectBox(Util5::Button::First, "Database error refused");
    // Both values fit their columns, so the check beforehand lets them through and it is the
    // trigger on the server that stops the save.
    const SaveResult result =
        Data::SaveVersioned(RecordCode::Department, dept, 0, {{"Description", "Pool"}, {"Name", QString(10, 'x')}});
    EXPECT_EQ(result.status, SaveResult::Status::Failed);
    // Failed means the user has already been told, so ReportSave returns false without a box of
    // its own. The count below would be 2 otherwise.
    EXPECT_FALSE(Data::ReportSave(result));
    EXPECT_EQ(ui.Boxes().size(), 1);
    MySQL::RowSet row = Dept();
    EXPECT_EQ(row.StringValue("Name"), "Swim");
    EXPECT_EQ(row.IntegerValue("Seq"), 0);
}

// ---- Change-log text ----

TEST(ChangeText, BuildsTheUsersWindowsText) {
    using Data::ChangeText;
    struct Case {
        const char* what;
        std::function<ChangeText()> build;
        const char* text;
        // Tells whether anything was added besides the name, so a caller can leave out a log entry
        // for a save that changed nothing.
        bool changes;
    };
    const Case cases[] = {
        {"nothing changed", [] { return ChangeText("Ann Lee"); }, "Updated Ann Lee", false},
        {"skipped changes",
         [] { return ChangeText("Ann Lee").AddIf(false, "Username", "ann").AddFlagIf(false, "Password Changed"); },
         "Updated Ann Lee", false},
        {"values, a flag and a Boolean",
         [] {
             // The calls chain, and a part whose condition is false leaves no trace, not even a
             // separator: Full name is missing between Username and Password Changed.
             return ChangeText("Ann Lee")
                 .AddIf(true, "Username", "alee")
                 .AddIf(false, "Full name", "Ann Lee")
                 .AddFlag("Password Changed")
                 .Add("Enabled", ChangeText::TrueFalse(false))
                 .Add("Data Administrator", ChangeText::TrueFalse(true));
         },
         "Updated Ann Lee; Username: alee; Password Changed; Enabled: False; Data Administrator: True", true},
        // An empty value keeps its blank: only the final separator goes.
        {"empty last value", [] { return ChangeText("Ann Lee").Add("Department", ""); },
         "Updated Ann Lee; Department: ", true},
        {"flag last", [] { return ChangeText("Ann Lee").AddFlagIf(true, "Password Changed"); },
         "Updated Ann Lee; Password Changed", true},
        {"text that looks like separators", [] { return ChangeText("A; B").Add("Full name", "C; D; "); },
         "Updated A; B; Full name: C; D; ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChangeText t = c.build();
        // Finish drops one trailing separator and no more. In the last case the value itself ends
        // in "; " and keeps it, where trimming every separator at the end would eat into the
        // user's text.
        EXPECT_EQ(t.Finish(), QString::fromUtf8(c.text));
        EXPECT_EQ(t.HasChanges(), c.changes);
    }
}

}  // namespace

// A record's save with its rows: all of it stored, or none of it.
class SaveWithRows : public SaveVersioned {
protected:
    // Adds a table for rows belonging to the department. Bob is the current user, so an UpdateBy
    // of Ann can come just from a test writing it.
    void SetUp() override {
        SaveVersioned::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Exec("CREATE TABLE deptrow (ID INT AUTO_INCREMENT PRIMARY KEY, DeptID INT NOT NULL, Note VARCHAR(20))");
        Data::Session.CurUser = bob;
    }
    bool AddRow(const QString& note) {
        // Goes through the program's door, so the insert takes part in the unit that is open and
        // is undone with it.
        return Data::DBExecute("INSERT INTO deptrow (DeptID, Note) VALUES (?, ?)", {dept, note});
    }
    qint64 Rows() { return Count("SELECT COUNT(*) FROM deptrow"); }
};

TEST_F(SaveWithRows, TheRecordAndItsRowsAreStoredTogether) {
    ScriptedUi ui;
    // The rows are written by a callback inside the save's unit. Its true or false decides whether
    // the record and the rows are committed together.
    const SaveResult saved = Data::SaveWithRows(RecordCode::Department, dept, 0, {{"Name", "Arts"}},
                                                [&] { return AddRow("one") && AddRow("two"); });
    ASSERT_TRUE(saved.Saved());
    EXPECT_EQ(saved.seq, 1);
    EXPECT_EQ(Dept().StringValue("Name"), "Arts");
    EXPECT_EQ(Dept().IntegerValue("UpdateBy"), bob);
    EXPECT_EQ(Rows(), 2);
    // The doors commit on their own again afterwards.
    ASSERT_TRUE(Data::RunUnit("A later row", [&] { return AddRow("three"); }));
    EXPECT_EQ(Rows(), 3);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

// Runs four ways for a save to fail. In each the record must stay as it was before the save, and
// no row may remain.
TEST_F(SaveWithRows, NothingIsStoredWhenTheRecordMovedOnARowFailsOrTheRowsGiveUp) {
    struct Case {
        const char* what;
        std::function<void()> before;
        std::function<bool()> rows;
        SaveResult::Status status;
        QStringList boxes;
    };
    const Case cases[] = {
        {"another user saved the record first: the rows are not even written",
         [&] {
             // Raises Seq by hand as another user's save would, so the version 0 passed below is
             // out of date.
             Exec("UPDATE dept SET Name='Ann', Seq=Seq+1, UpdateBy=? WHERE DeptID=?", {ann, dept});
         },
         [&] {
             // The record is checked before its rows, so reaching this callback is itself a
             // failure of the test.
             ADD_FAILURE() << "rows written for a refused save";
             return AddRow("x");
         },
         SaveResult::Status::Changed,
         {}},
        {"a row the server refuses, and the rows carry on after it",
         [] {},
         [&] {
             // The callback carries on after the refused statement on purpose. One failed
             // statement must sink the whole unit, including the row before it and the one after.
             AddRow("before");
             EXPECT_FALSE(Data::DBExecute("INSERT INTO nosuchtable VALUES (1)"));
             return AddRow("after");
         },
         SaveResult::Status::Failed,
         {"Database error "}},
        // Nothing told the user why: the save's answer says that nothing of it was stored.
        {"the rows give up", [] {}, [&] { return AddRow("one") && false; }, SaveResult::Status::NotStored, {}},
        {"the rows give up and say why",
         [] {},
         [&] {
             // AfterUnit holds the box back until the unit is over, so no transaction stays open
             // while the user reads it. As the reason is then told, the status is Failed and not
             // NotStored.
             Data::AfterUnit([] { Util5::MessageBox(Util5::Icon::Stop, "The row is refused"); });
             return AddRow("one") && false;
         },
         SaveResult::Status::Failed,
         {"The row is refu"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one department row, so its name, version and editor are put back before
        // each of them.
        Exec("UPDATE dept SET Name='Swim', Seq=0, UpdateBy=0 WHERE DeptID=?", {dept});
        Exec("DELETE FROM deptrow");
        c.before();
        // Read after the case's preparation and not assumed: the first case expects Ann and
        // version 1 to survive, the others Swim and version 0.
        const qint64 seq = Dept().IntegerValue("Seq");
        const QString name = Dept().StringValue("Name");
        ScriptedUi ui;
        ui.AnswerAll("", Util5::Button::First);
        const SaveResult result =
            Data::SaveWithRows(RecordCode::Department, dept, 0, {{"Name", "Bob"}}, [&] { return c.rows(); });
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(Dept().StringValue("Name"), name);
        EXPECT_EQ(Dept().IntegerValue("Seq"), seq);
        EXPECT_EQ(Rows(), 0);
        QStringList boxes = ui.Messages();
        // The server's part of an error text can vary, so the comparison stops after 15
        // characters, which is exactly the length of "Database error " with its blank.
        for (QString& b : boxes) b = b.left(15);
        EXPECT_EQ(boxes, c.boxes);
        // The one report of a save says what the next save does when nothing else has told why.
        if (result.status == SaveResult::Status::NotStored) {
            // For NotStored no box has been shown so far, so this report is the first and only
            // one, and it has to say that the edits can be saved again.
            EXPECT_FALSE(Data::ReportSave(result));
            ASSERT_EQ(ui.Boxes().size(), 1);
            EXPECT_EQ(ui.Boxes()[0].message, "Cannot save this record: nothing of this save was stored");
            EXPECT_TRUE(ui.Boxes()[0].explanation.startsWith("Your changes are still here. Save again"));
        }
        // The doors commit on their own again afterwards.
        ASSERT_TRUE(Data::RunUnit("A later row", [&] { return AddRow("later"); }));
        // One row means that the later unit was committed and that nothing of the failed save came
        // in with it.
        EXPECT_EQ(Rows(), 1);
    }
}
