// The out-of-camp store on its own: a check-in refused because the row is gone, was saved by another user, or was
// checked in meanwhile by a writer that left its version alone writes nothing and logs nothing.
#include "people/CheckInOutTest.h"
#include "people/CheckInStore.h"

#include <functional>

namespace {

class CheckInStore : public CheckInOutTest {};

TEST_F(CheckInStore, ARefusedCheckInWritesAndLogsNothing) {
    ScriptedUi ui;
    struct Case {
        const char* what;
        std::function<void(qint64 id)> meanwhile;
        Data::SaveResult::Status status;  // Failed with alreadyIn: the caller tells the user
        bool alreadyIn;
        QString row;  // InByUserID|Notes|Seq afterwards, "(none)" for no row
    };
    const Case cases[] = {
        {"saved by another user",
         [this](qint64 id) {
             Exec("UPDATE outofcamp SET Seq=Seq+1, UpdateBy=? WHERE ID=?", {bea, id});
         },
         Data::SaveResult::Status::Changed, false, "0|Medical - Admitted|2"},
        {"checked in without a new version",
         [this](qint64 id) {
             Exec("UPDATE outofcamp SET InByUserID=? WHERE ID=?", {bea, id});
         },
         Data::SaveResult::Status::Failed, true, QString("%1|Medical - Admitted|1").arg(bea)},
        {"deleted", [this](qint64 id) { Exec("DELETE FROM outofcamp WHERE ID=?", {id}); },
         Data::SaveResult::Status::Gone, false, "(none)"},
    };
    for (const Case& c : cases) {
        const qint64 id = AddOut(cole, kNow);
        const std::optional<People::OutOfCampRecord> loaded = People::CheckInStore::Load(id);
        ASSERT_TRUE(loaded) << c.what;
        People::OutOfCampRecord edit = *loaded;
        edit.notes = "Back at 5";
        c.meanwhile(id);
        const int lines = int(DayLogLines().size());
        bool alreadyIn = false;
        const Data::SaveResult result = People::CheckInStore::Save(edit, *loaded, true, alreadyIn);
        EXPECT_EQ(result.status, c.status) << c.what;
        EXPECT_EQ(alreadyIn, c.alreadyIn) << c.what;
        EXPECT_EQ(Value("SELECT CONCAT_WS('|', InByUserID, Notes, Seq) FROM outofcamp WHERE ID=?", {id}), c.row)
            << c.what;
        EXPECT_EQ(DayLogLines().size(), lines) << c.what;
    }
}

}  // namespace
