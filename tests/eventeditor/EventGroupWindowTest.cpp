#include "EventListDialogsFixture.h"

#include "data/Data_Display.h"
#include "data/RecordCodes.h"
#include "controls/SwitchButton.h"
#include "data/Data_Transaction.h"
#include "eventeditor/frmEventGroup.h"
#include "support/CloseMidRun.h"

#include <QLabel>
#include <QScopeGuard>
#include <QPlainTextEdit>

namespace {

class EventGroupWindowTest : public EventListDialogsTest {
protected:
    void SetUp() override {
        EventListDialogsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        frmEventGroup::InstallOpener();
        group = Data::AllocItem(RecordCode::EventGroup);
        // Swim on days 0 and 6 (outside the active days) and one hidden member.
        members = {swim, season.BunkEvent(0, 6, 0), season.BunkEvent(1, 1, 0)};
        Data::Days.DayBegin = 0;
        Data::Days.DayEnd = 2;
        Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {members[2]});
        for (qint64 id : members) Exec("UPDATE event SET GroupID=? WHERE EventID=?", {group, id});
    }
    void TearDown() override {
        Events::SetEventGroupOpener({});
        EventListDialogsTest::TearDown();
    }
    frmEventGroup* OpenGroup() {
        Events::ShowEventGroup(swim);
        return Newest<frmEventGroup>();
    }
    qint64 GroupOf(qint64 id) { return Count("SELECT GroupID FROM event WHERE EventID=?", {id}); }
    // Selects the first two listed members and returns their IDs.
    static std::pair<qint64, qint64> PickFirstTwo(frmEventGroup* w) {
        Pick(w, 0);
        w->lstEvents->topLevelItem(1)->setSelected(true);
        return {w->lstEvents->Cell(0, 0).toLongLong(), w->lstEvents->Cell(1, 0).toLongLong()};
    }

    qint64 group = 0;
    QList<qint64> members;
};

TEST_F(EventGroupWindowTest, ListsMembersOfAllWeeksAndShowsTheOneSelected) {
    frmEventGroup* w = OpenGroup();
    ASSERT_NE(w, nullptr);
    WindowDriver d(w);
    EXPECT_EQ(w->TestProbe().GroupID, group);
    const QStringList rows = d.rows("lstEvents");
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.filter(" (Hidden)").size(), 1);
    EXPECT_FALSE(w->UpdateInfo->text().isEmpty());
    d.click("cmdEdit");  // nothing selected yet
    EXPECT_TRUE(editors.isEmpty());

    Pick(w, 0);
    EXPECT_NE(w->TestProbe().EventID, 0);
    EXPECT_FALSE(w->txtEventInfo->toPlainText().isEmpty());
    d.click("cmdEdit");
    EXPECT_EQ(editors, QList<qint64>({w->TestProbe().EventID}));
    w->lstEvents->topLevelItem(1)->setSelected(true);
    EXPECT_EQ(w->TestProbe().EventID, 0);
    EXPECT_TRUE(w->txtEventInfo->toPlainText().isEmpty());
    EXPECT_FALSE(d.isEnabled("cmdEdit"));
}

// In dark mode the update box opens black with light grey text, as in every adjusted window; in light mode it keeps
// its layout's colours.
TEST_F(EventGroupWindowTest, TheUpdateBoxFollowsDarkMode) {
    const QColor light(0xEE, 0xEE, 0xEE);
    for (const bool dark : {true, false}) {
        SCOPED_TRACE(dark);
        Data::Display.DarkMode = dark;
        frmEventGroup* w = OpenGroup();
        Data::Display.DarkMode = false;
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->RectUpdate->palette().color(QPalette::Window) == QColor(0, 0, 0), dark);
        EXPECT_EQ(w->UpdateInfo->palette().color(QPalette::WindowText) == light, dark);
        w->close();
    }
}

TEST_F(EventGroupWindowTest, UngroupAndRegroupNeedASelection) {
    frmEventGroup* w = OpenGroup();
    ASSERT_NE(w, nullptr);
    WindowDriver d(w);
    const qint64 groups = Count("SELECT COUNT(*) FROM egroup");
    ui.ExpectBox(1, "Select at least 1 event to remove from this group");
    d.click("cmdUngroup");
    ui.ExpectBox(1, "Select at least 1 event to move to move to a new group");
    d.click("cmdRegroup");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM egroup"), groups);
    for (qint64 id : members) EXPECT_EQ(GroupOf(id), group);
}

// Ungroup and Regroup of three members with one held by another user past every retry: the other two are moved,
// and one box then names the held event, says the others were moved and gives the reason.
TEST_F(EventGroupWindowTest, AMemberHeldByAnotherUserIsNamedOnceTheOthersAreMoved) {
    const qint64 held = members[1];
    Exec(QString("CREATE TRIGGER held BEFORE UPDATE ON event FOR EACH ROW IF NEW.EventID = %1 THEN SIGNAL SQLSTATE "
                 "'HY000' SET MYSQL_ERRNO = 1205, MESSAGE_TEXT = 'Lock wait timeout exceeded'; END IF")
             .arg(held));
    const auto dropped = qScopeGuard([this] { Exec("DROP TRIGGER held"); });
    for (const auto& [button, done] :
         {std::pair{"cmdUngroup", "taken out of the group"}, {"cmdRegroup", "moved to the new group"}}) {
        SCOPED_TRACE(button);
        // The held member never left the group.
        for (qint64 id : {members[0], members[2]}) Exec("UPDATE event SET GroupID=? WHERE EventID=?", {group, id});
        frmEventGroup* w = OpenGroup();
        ASSERT_NE(w, nullptr);
        w->lstEvents->selectAll();
        const QString message = QString("The event %1 was not %2. The other 2 selected events were.")
                                    .arg(Events::GetEventDesc(held, 1, true, true), done);
        const qsizetype boxes = ui.Boxes().size();
        ui.ExpectBox(1, message);
        WindowDriver(w).click(button);
        ASSERT_EQ(ui.Boxes().size(), boxes + 1);
        EXPECT_EQ(ui.Boxes().last().message, message);
        EXPECT_EQ(ui.Boxes().last().explanation, Data::ConflictMessage("The event's group"));
        EXPECT_EQ(GroupOf(held), group);
        for (qint64 id : {members[0], members[2]}) EXPECT_NE(GroupOf(id), group);
        delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(EventGroupWindowTest, RegroupMovesEverySelectedMemberIntoOneNewGroup) {
    frmEventGroup* w = OpenGroup();
    ASSERT_NE(w, nullptr);
    WindowDriver d(w);
    const auto [moved0, moved1] = PickFirstTwo(w);
    d.click("cmdRegroup");
    EXPECT_NE(GroupOf(moved0), group);
    EXPECT_EQ(GroupOf(moved0), GroupOf(moved1));
    EXPECT_NE(GroupOf(moved0), 0);
    EXPECT_EQ(d.rows("lstEvents").size(), 1);

    Pick(w, 0);
    d.click("cmdUngroup");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE GroupID=?", {group}), 0);
    EXPECT_TRUE(d.rows("lstEvents").isEmpty());
}

// Closed while a regroup or an ungroup moves the chosen members (a yield each) and the member list fills again (a
// yield a row): the close waits for the handler, which moves both and refills the list, and then the window closes.
TEST_F(EventGroupWindowTest, AClosePutOffWhileMembersMoveRunsOnceTheListIsFilledAgain) {
    for (const char* button : {"cmdRegroup", "cmdUngroup"}) {
        SCOPED_TRACE(button);
        for (qint64 id : members) Exec("UPDATE event SET GroupID=? WHERE EventID=?", {group, id});
        frmEventGroup* w = OpenGroup();
        ASSERT_NE(w, nullptr);
        WindowDriver d(w);
        const auto [moved0, moved1] = PickFirstTwo(w);
        CloseMidRun close(w);
        d.click(button);
        ASSERT_TRUE(close.StillOpen());
        EXPECT_NE(GroupOf(moved0), group);
        EXPECT_NE(GroupOf(moved1), group);
        EXPECT_EQ(d.rows("lstEvents").size(), 1);
        EXPECT_TRUE(close.ClosedAfter());
    }
}

TEST_F(EventGroupWindowTest, LockSavesWithItsLogTextAndOnlyWhenMoved) {
    OpenLog();
    frmEventGroup* w = OpenGroup();
    ASSERT_NE(w, nullptr);
    WindowDriver d(w);
    d.click("cmdSave");  // nothing moved: nothing written
    EXPECT_EQ(Count("SELECT Seq FROM egroup WHERE GroupID=?", {group}), 0);

    w->swLocked->SetValue(true);
    d.click("cmdSave");
    EXPECT_EQ(Count("SELECT Locked FROM egroup WHERE GroupID=?", {group}), 1);
    EXPECT_EQ(Count("SELECT Seq FROM egroup WHERE GroupID=?", {group}), 1);
    EXPECT_FALSE(w->TestProbe().Modified);
    // On and off again: written, and the text names no lock change.
    w->swLocked->SetValue(false);
    w->swLocked->SetValue(true);
    d.click("cmdSave");
    EXPECT_EQ(Count("SELECT Seq FROM egroup WHERE GroupID=?", {group}), 2);
    const QStringList lines = LogLines().filter("10026");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith("Updated Event Group; Locked: Yes"));
    EXPECT_TRUE(lines[1].endsWith("Updated Event Group"));
}

TEST_F(EventGroupWindowTest, RefusedSaveKeepsTheChangeAndClosingAsksAgain) {
    frmEventGroup* w = OpenGroup();
    ASSERT_NE(w, nullptr);
    WindowDriver d(w);
    w->swLocked->SetValue(true);
    // Another window saved the group meanwhile.
    Exec("UPDATE egroup SET Seq=Seq+1 WHERE GroupID=?", {group});
    ui.ExpectBox(1, "Cannot save this record because it has been changed by ");
    d.click("cmdSave");
    EXPECT_TRUE(w->TestProbe().Modified);
    EXPECT_EQ(Count("SELECT Locked FROM egroup WHERE GroupID=?", {group}), 0);
    // Seen: the next save stores the lock over that save.
    d.click("cmdSave");
    EXPECT_FALSE(w->TestProbe().Modified);
    EXPECT_EQ(Count("SELECT Locked FROM egroup WHERE GroupID=?", {group}), 1);

    // Changed here and saved there once more. Close: Cancel, then the closing asks once more; Save there tries
    // again, is refused, and the window stays open on the change.
    w->swLocked->SetValue(false);
    Exec("UPDATE egroup SET Seq=Seq+1 WHERE GroupID=?", {group});
    ui.ExpectBox(3, "Do you want to save this record?");
    ui.ExpectBox(1, "Do you want to save this record?");
    ui.ExpectBox(1, "Cannot save this record because it has been changed by ");
    QPointer<frmEventGroup> guard = w;
    d.click("cmdClose");
    Settle();
    ASSERT_FALSE(guard.isNull());
    EXPECT_TRUE(w->TestProbe().Modified);
    EXPECT_FALSE(w->swLocked->Value());
    EXPECT_EQ(Count("SELECT Locked FROM egroup WHERE GroupID=?", {group}), 1);
    // Seen: Save at the next close stores the lock over that save, and the window goes.
    ui.ExpectBox(1, "Do you want to save this record?");
    d.click("cmdClose");
    Settle();
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(Count("SELECT Locked FROM egroup WHERE GroupID=?", {group}), 0);
}

TEST_F(EventGroupWindowTest, WithoutTheUpdatePrivilegeNothingIsSavedOrAsked) {
    Data::Session.PrivUpdate = false;
    frmEventGroup* w = OpenGroup();
    ASSERT_NE(w, nullptr);
    WindowDriver d(w);
    for (const char* name : {"cmdUngroup", "cmdRegroup", "cmdSave"}) EXPECT_FALSE(d.isEnabled(name)) << name;
    w->swLocked->SetValue(true);
    EXPECT_FALSE(w->TestProbe().Modified);
    d.click("cmdClose");  // no question
}

}  // namespace
