// Writers that change many rows, or rows outside their editor, give each row a new version: an editor that loaded the
// row before is refused for the change instead of writing its old form back over it.
#include "EventsFixture.h"

#include "campers/PrepSignupStore.h"
#include "data/Data_Save.h"
#include "events/SpecialStore.h"
#include "people/BunkStore.h"
#include "slack/SlackStore.h"

#include <functional>

namespace {

// One test walks a table of writers over a single season, so the cases share its rows and what one
// case changes is still there for the next. Each setup therefore puts its own row into the state
// its writer looks for.
class BulkVersionTest : public EventsTest {
protected:
    // A skip or fatal failure in the base SetUp does not stop this function by itself, so it
    // leaves before it reads a season that may not have been built.
    void SetUp() override {
        EventsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Session.CurUser = season.admin;
    }
    // Looks the action up by its button name and runs its statements under the action's own log
    // title. An unknown name only records a failure, which does not end the test; the false
    // returned with it makes the caller's ASSERT_TRUE do that.
    static bool Like(const QString& button) {
        for (const Events::Special::LikeAction& a : Events::Special::LikeActions())
            if (a.button == button) return Events::Special::RunStatements(a, a.logTitle);
        ADD_FAILURE() << "no action " << button.toStdString();
        return false;
    }
    // Table and key names cannot be bound as parameters, so they are joined into the text; the id
    // is bound.
    qint64 Seq(const QString& table, const QString& key, qint64 id) {
        return Count("SELECT Seq FROM " + table + " WHERE " + key + "=?", {id});
    }
    // Filled by the Auto-Group case's setup and read by its write, which is handed only the
    // watched row and needs two more ids.
    QPair<qint64, qint64> autoGroup;  // the event and the group Auto-Group rebuilds
};

TEST_F(BulkVersionTest, AnEditorLoadedBeforeABulkChangeIsRefused) {
    // The two functions run inside the loop, not while the table is built, so a setup sees the
    // database as the cases before it left it.
    struct Case {
        const char* name;
        qint64 code;
        std::function<qint64()> setup;  // the row an editor has open
        std::function<bool(qint64 row)> write;
        // A column other than the one the bulk write is about, such as Nickname against a barcode
        // change: the refusal has to come from the version of the row, not from two values for one
        // field.
        QString column;  // what the stale form writes
        QVariant value;
    };
    const qint64 e = season.bunkEvent[0];
    // Makes a setup that applies the given SET text to one person and returns the id. The inner
    // lambda runs long after this call has ended, so it copies the text and the id instead of
    // referring to them.
    const auto staffRow = [this](const QString& sets, qint64 id) {
        return [=, this] {
            Exec("UPDATE staff SET " + sets + " WHERE StaffID=?", {id});
            return id;
        };
    };
    const QList<Case> cases = {
        {"Promote Staff", RecordCode::Person,
         [&] {
             // Leaves one active person for the promotion to work on. The other rows are switched
             // off for later cases too, so the barcode assignment sets Active=1 on its own row
             // again.
             Exec("UPDATE staff SET Active=0");
             Exec("UPDATE staff SET Active=1 WHERE StaffID=?", {season.counselor[0]});
             return season.counselor[0];
         },
         [](qint64) { return Events::Special::PromoteStaff([](qint64) {}); }, "Nickname", "Old"},
        {"Clear all Barcodes", RecordCode::Person, staffRow("Barcode=77", season.camper[0]),
         [](qint64) { return Like("cmdClearBarcodes"); }, "Nickname", "Old"},
        {"barcode assignment", RecordCode::Person, staffRow("Barcode=0, Active=1", season.camper[1]),
         [](qint64) { return PrepSignupStore::AssignMissingBarcodes(); }, "Nickname", "Old"},
        {"barcode renumbering", RecordCode::Person,
         [&] {
             // Only a number two persons share is renumbered.
             Exec("UPDATE staff SET Barcode=4242 WHERE StaffID IN (?,?)", {season.camper[2], season.camper[4]});
             // Of the two persons sharing 4242 this one is watched: the case passes only if the
             // renumbering writes this row, not merely the other one.
             return season.camper[2];
         },
         [](qint64) { return PrepSignupStore::Renumber(4242); }, "Nickname", "Old"},
        {"Remove all Slack IDs", RecordCode::Person, staffRow("SlackID='U01'", season.counselor[1]),
         [](qint64) { return Like("cmdRemoveUnitLeaders1"); }, "Nickname", "Old"},
        {"Slack ID pairing", RecordCode::Person, staffRow("SlackID=''", season.counselor[2]),
         [](qint64 id) { return Slack::SlackStore::SetSlackID(id, "U02"); }, "Nickname", "Old"},
        {"Clear Signups Complete", RecordCode::Person, staffRow("SignupComplete=1", season.camper[3]),
         [](qint64) { return Like("cmdClearSignupsComplete"); }, "Nickname", "Old"},
        {"bunk merge", RecordCode::Person, [&] { return season.counselor[3]; },
         [&](qint64) { return People::BunkStore::MergeInto(season.counselorBunk[3], season.bunk[0]); }, "Nickname",
         "Old"},
        {"Un-Hide all Events", RecordCode::Event,
         [&] {
             Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {e});
             return e;
         },
         [](qint64) { return Like("cmdUnHide"); }, "Notes", "Old"},
        {"Reset Min-Target-Max", RecordCode::Event,
         [&] {
             const qint64 id = NewEvent(0, season.etypeActivity, 1, season.activityPeriod[0]);
             // Moves the minimum 3 away from what the event was made with, so that the reset has a
             // difference to write.
             Exec("UPDATE event SET MinCampers=MinCampers+3 WHERE EventID=?", {id});
             return id;
         },
         [](qint64) { return Like("cmdResetMinMax"); }, "Notes", "Old"},
        {"Remove Department Heads", RecordCode::Department,
         [&] {
             Exec("UPDATE dept SET HeadStaffID=? WHERE DeptID=?", {season.specialist[0], season.dept[0]});
             return season.dept[0];
         },
         [](qint64) { return Like("cmdRemoveDeptHeads"); }, "Description", "Old"},
        {"Remove Unit Leaders", RecordCode::Unit,
         [&] {
             Exec("UPDATE unit SET LeaderStaffID=? WHERE UnitID=?", {season.counselor[0], season.unit[0]});
             return season.unit[0];
         },
         [](qint64) { return Like("cmdRemoveUnitLeaders"); }, "Name", "Old"},
        {"the group write of Auto-Group with logging off", RecordCode::Event,
         [&] {
             // An event of another activity in the group of the first: the rebuild takes it out.
             const qint64 group = Data::AllocItem(RecordCode::EventGroup);
             const qint64 first = NewEvent(0, season.etypeActivity, 2, season.activityPeriod[0]);
             const qint64 other = NewEvent(2, season.etypeActivity, 2, season.activityPeriod[1]);
             Exec("UPDATE event SET GroupID=? WHERE EventID IN (?,?)", {group, first, other});
             // The group is rebuilt around the first event, but the row watched is the other one,
             // which the caller of the rebuild never names.
             autoGroup = {first, group};
             return other;
         },
         [&](qint64) {
             // Nothing is taken from the call itself; whether the row was written shows in its Seq
             // alone.
             Events::AutoGroupEvent(autoGroup.first, autoGroup.second, 1, false);
             return true;
         },
         "Notes", "Old"},
        {"an event's type set from the grid", RecordCode::Event, [&] { return season.bunkEvent[1]; },
         [&](qint64 id) { return Events::SetEventType(id, season.etypeTrip); }, "Notes", "Old"},
        {"an event's day and period set from the grid", RecordCode::Event, [&] { return season.bunkEvent[2]; },
         [&](qint64 id) { return Events::SetEventDP(id, 4, season.activityPeriod[1]); }, "Notes", "Old"},
        {"Delete all Temporary Events' chain links", RecordCode::Event,
         [&] {
             const qint64 temp = NewEvent(0, season.etypeActivity, 3, season.activityPeriod[1]);
             // The temporary event is made first because its id goes into this one. The row
             // watched is the one that stays: deleting the temporary event has to write it as
             // well, to undo the link.
             const qint64 from = NewEvent(0, season.etypeActivity, 3, season.activityPeriod[0], temp);
             Exec("UPDATE event SET TempEvent=1 WHERE EventID=?", {temp});
             return from;
         },
         [](qint64) { return Events::Special::DeleteTempEvents(); }, "Notes", "Old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs before the version is read, so the setup's own updates cannot pass for the writer's
        // change.
        const qint64 row = c.setup();
        const QString table = Data::GetTableName(c.code);
        const QString key = Data::GetKeyFieldName(c.code);
        // The editor loads the row, the writer changes it, the editor's form is saved.
        const qint64 loaded = Seq(table, key, row);
        // A writer that reports failure ends the whole test, and the cases after it do not run.
        ASSERT_TRUE(c.write(row));
        // Asks for a higher number, not for exactly one more, so a writer may touch the row
        // several times.
        EXPECT_GT(Seq(table, key, row), loaded);
        // Saves with the version from before the write. If the row was loaded at 5 and the writer
        // raised it to 6, the form still brings 5 and gets Changed.
        const Data::SaveResult saved = Data::SaveVersioned(c.code, row, loaded, {{c.column, c.value}});
        EXPECT_EQ(saved.status, Data::SaveResult::Status::Changed);
        EXPECT_FALSE(saved.changedBy.isEmpty());
    }
}

}  // namespace
