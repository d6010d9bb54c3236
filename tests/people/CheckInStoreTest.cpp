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

namespace {

// The away list is read from the tables, not through the staffnames2 view: the same rows in the same order as the
// view gives them, a person with a nickname under both names, and a checked-in record not at all.
TEST_F(CheckInStore, TheAwayListHasTheRowsOfTheNamesView) {
    AddOut(nick, kNow);
    AddOut(cole, kNow.addSecs(-60));
    const qint64 back = AddOut(dana1, kNow);
    Exec("UPDATE outofcamp SET InByUserID=? WHERE ID=?", {admin, back});
    AddOut(ivy, kNow.addSecs(-120));
    const std::optional<std::vector<People::AwayPerson>> away = People::CheckInStore::ListAway();
    ASSERT_TRUE(away);
    QStringList got;
    for (const People::AwayPerson& a : *away)
        got << QString("%1|%2|%3|%4").arg(a.id).arg(a.personID).arg(a.displayName, a.outDate.toString(Qt::ISODate));
    const QStringList viewRows =
        Value(
            "SELECT GROUP_CONCAT(CONCAT_WS('|', outofcamp.ID, outofcamp.StaffID, staffnames2.DisplayName, "
            "DATE_FORMAT(OutDate, '%Y-%m-%dT%H:%i:%s')) ORDER BY staffnames2.DisplayName SEPARATOR '\\n') FROM "
            "outofcamp INNER JOIN staffnames2 ON outofcamp.StaffID=staffnames2.StaffID WHERE InByUserID=0")
            .split('\n');
    EXPECT_EQ(got, viewRows);
    EXPECT_EQ(got.size(), 4);  // Bobby under both names, Cole and Ivy; Dana is back
}

}  // namespace
