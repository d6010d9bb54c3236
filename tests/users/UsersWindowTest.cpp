/*
 * Runs the users window against a real database and compares three things after each action: the
 * form, the stored row and the day log. Tests open the window, click a user by full name, edit
 * through the driver and press a button, with the expected boxes queued beforehand. Other people's
 * changes are played by direct SQL or by a second connection, and the row's Seq shows whether a
 * save went through. SignupSection builds on the same fixture for the button that appends an
 * automatic login to a connection file. Rights are set directly in the session, so a test that
 * logs somebody in has to put them back.
 */
#include "app/App.h"
#include "options/Globals.h"
#include "data/Data_Display.h"
#include "data/Data_Session.h"
#include "controls/SwitchButton.h"
#include "options/Globals_Ini.h"
#include "people/People.h"
#include "users/UserFixture.h"
#include "users/frmUsers.h"
#include "support/EndWindows.h"
#include "support/WindowDriver.h"
#include "util/Util5.h"

#include <QFileInfo>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <optional>
#include <utility>

namespace {

// Later than the base fixture's 09:00, so a time stamped after the clock is switched differs from
// one stamped while the database was set up.
const QDateTime kSaveTime(QDate(2025, 7, 8), QTime(10, 30, 0));

class UsersWindow : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The session user and the clock are set before any row is added. New rows are stamped
        // with both, and the loading test expects to see the administrator and this time on Ann
        // without a save.
        Data::Session.CurUser = admin;
        Data::Session.PrivAdmin = true;
        Data::Session.PrivUpdate = true;
        Clock::SetSource([] { return kSaveTime; });
        ann = AddUser("Ann", "Ann Archer", 3, "secret");
        // Bob is the one disabled user, which gives the active-only switch a row to hide.
        bob = AddUser("Bob", "Bob Baker", 3, "hunter2", false);
        kitchen = Data::AllocItem(10001);
        Exec("UPDATE dept SET Name='Kitchen' WHERE DeptID=?", {kitchen});
    }
    void TearDown() override {
        // The window goes first, with its edits, while the session and the database it works on
        // are still there. The base's TearDown logs out and closes both.
        TestSupport::DeleteDroppingEdits(w.data());
        UserTest::TearDown();
    }
    // False means that no window came or that it never appeared. Callers assert on it, because
    // without a window no new driver is bound and every later step would use an empty or outdated
    // one.
    bool Open() {
        w = frmUsers::ShowWindow();
        if (!w) return false;
        form.emplace(w);
        return QTest::qWaitForWindowExposed(w);
    }
    bool Checked(const char* name) const { return form->control<QCheckBox>(name)->isChecked(); }
    QStringList Listed() const { return form->rows("lstUsers"); }
    // Clicks the list row that shows the full name, as the administrator would. Not the driver's choose: it
    // clicks a row's first cell, which this list hides.
    static void Pick(QTreeWidget* list, const QString& fullname) {
        // Column 0 holds the user's id and column 1 the full name. Full names are assumed to be
        // unique here: the first match is clicked.
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = list->topLevelItem(i);
            if (item->text(1) != fullname) continue;
            // visualItemRect gives coordinates inside the viewport, so the click has to go to the
            // viewport and not to the list itself.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
            return;
        }
        // Records a failure but does not stop the test, so the steps after a missed pick still run
        // on the user loaded before.
        ADD_FAILURE() << "not listed: " << fullname.toStdString();
    }
    // The list is a parameter of the static form because one test also picks in a second window.
    // This one serves the fixture's own.
    void Pick(const QString& fullname) { Pick(w->lstUsers, fullname); }
    // Takes the ninth field of the last log line and everything after it, so a change text that
    // itself contains a bar stays whole. An empty log gives an empty string.
    QString ChangeText() {
        const QStringList lines = DayLogLines();
        return lines.isEmpty() ? QString() : lines.last().section('|', 8);
    }

    QPointer<frmUsers> w;
    std::optional<WindowDriver> form;
    qint64 ann = 0, bob = 0, kitchen = 0;
};

TEST_F(UsersWindow, OpensEmptyListsByFullNameAndTheSwitchShowsActiveOnly) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    EXPECT_EQ(w->windowTitle(), "Users");
    EXPECT_EQ(Listed(), QStringList({"Ann Archer", "Bob Baker", "Database Administrator"}));
    EXPECT_TRUE(w->lstUsers->selectedItems().isEmpty());
    EXPECT_FALSE(form->isEnabled("txtUsername"));
    EXPECT_FALSE(form->isEnabled("chAdminPriv"));
    EXPECT_FALSE(form->isEnabled("cmdAutoLogin"));
    // OK works with nobody loaded, since it is also a way to close the window.
    EXPECT_TRUE(form->isEnabled("cmdOK"));
    EXPECT_EQ(form->control<QComboBox>("cbxDept")->currentIndex(), -1);
    EXPECT_EQ(form->control<QComboBox>("cbxStartScreen")->count(), 3);
    EXPECT_EQ(form->control<QComboBox>("cbxStartScreen")->currentIndex(), -1);

    auto* sw = form->control<SwitchButton>("swActive");
    EXPECT_TRUE(sw->TwoWay());
    // Without focus the switch stays out of the tab order, which the tab test lists without it.
    EXPECT_EQ(sw->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(sw, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(Listed(), QStringList({"Ann Archer", "Database Administrator"}));
    QTest::mouseClick(sw, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(Listed().size(), 3);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(UsersWindow, WithoutTheAdministratorPrivilegeItClosesAtOnceAndSaysNothing) {
    // Two users with one name would be reported when an administrator closes the window. They are
    // here so that the absence of a box means something.
    AddUser("Dup", "Dup One", 3, "x");
    AddUser("Dup", "Dup Two", 3, "x");
    Data::Session.PrivAdmin = false;
    ScriptedUi ui;
    EXPECT_EQ(frmUsers::ShowWindow(), nullptr);
    EXPECT_FALSE(frmUsers::IsOpen());
    // The refused window may still be waiting for its deferred deletion. Delivering it first makes
    // the next check one of the final state.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmUsers::Existing(), nullptr);
    EXPECT_TRUE(ui.Boxes().isEmpty());
    EXPECT_EQ(Globals::Geo[1].FormName, "frmUsers");
}

TEST_F(UsersWindow, WithoutUpdateUsersLoadButNothingCanBeSaved) {
    // The administrator right stays on, so the window opens and loads users. Only the four buttons
    // that write are off.
    Data::Session.PrivUpdate = false;
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    for (const char* b : {"cmdOK", "cmdApply", "cmdAdd", "cmdDelete"}) EXPECT_FALSE(form->isEnabled(b));
    Pick("Ann Archer");
    EXPECT_TRUE(form->isEnabled("txtFullname"));
    form->type("txtFullname", "Changed");
    Pick("Bob Baker");  // no question: the change is dropped
    EXPECT_EQ(form->text("txtFullname"), "Bob Baker");
    EXPECT_EQ(Column(ann, "Fullname"), "Ann Archer");
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(UsersWindow, LoadingFillsEveryFieldAndLeavesTheFormUnchanged) {
    struct Case {
        qint64 startScreen;
        QString shown;
    };
    // 49 and 54 are screens the list knows. 0 is shown as Scheduling, and so is 7, a number the
    // list has no entry for.
    const Case cases[] = {{49, "Medical"}, {54, "Check In"}, {0, "Scheduling"}, {7, "Scheduling"}};
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    for (const Case& c : cases) {
        // Written behind the window's back, so only a fresh read of the row can show it. Picking
        // Bob first makes the click on Ann a real change of user and forces that read.
        Exec("UPDATE user SET StartScreen=?, DeptID=?, MedicalPriv=1, PrintPriv=0 WHERE UserID=?",
             {c.startScreen, kitchen, ann});
        Pick("Bob Baker");
        Pick("Ann Archer");
        EXPECT_EQ(form->text("cbxStartScreen"), c.shown);
        EXPECT_EQ(form->text("cbxDept"), "Kitchen");
        EXPECT_TRUE(Checked("chMedicalPriv"));
        EXPECT_FALSE(Checked("chPrintPriv"));
        EXPECT_TRUE(Checked("chEnabled"));
        EXPECT_EQ(form->text("txtUsername"), "Ann");
        EXPECT_EQ(w->TestProbe().UserID, ann);
        // Filling the controls must not count as editing. If it did, the next pick would ask about
        // saving, and no box is expected within this loop.
        EXPECT_FALSE(w->TestProbe().Modified);
    }
    EXPECT_EQ(form->text("UpdateInfo"), DispUtil::FormatWhoWhen(admin, kSaveTime));
    EXPECT_TRUE(form->isEnabled("cmdAutoLogin"));

    // A department that no longer exists selects no row; a password typed for one user never carries over.
    Exec("UPDATE user SET DeptID=999 WHERE UserID=?", {bob});
    form->type("txtNewPassword", "typed");
    // A typed password alone makes the form changed. Button 3 drops the edit and still moves on to
    // the clicked user.
    ui.ExpectBox(3, "Do you want to save this record?");
    Pick("Bob Baker");
    EXPECT_EQ(form->control<QComboBox>("cbxDept")->currentIndex(), -1);
    EXPECT_TRUE(form->text("txtNewPassword").isEmpty());
}

TEST_F(UsersWindow, AddCreatesAUserWithTheDefaultsAndShowsIt) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    // With no position given, the click lands in the middle of the switch. The new user is
    // enabled, so it stays visible in the shortened list.
    QTest::mouseClick(form->control<SwitchButton>("swActive"), Qt::LeftButton);  // active users only
    form->click("cmdAdd");
    // Administrator, Ann, Bob and the new one. The row exists as soon as Add is clicked, before
    // any Apply.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM user"), 4);
    const qint64 id = w->TestProbe().UserID;
    EXPECT_EQ(Column(id, "UpdateBy"), QString::number(admin));
    EXPECT_EQ(w->lstUsers->selectedItems().value(0)->text(0), QString::number(id));
    EXPECT_EQ(form->text("txtUsername"), "[New]");
    EXPECT_EQ(form->text("txtFullname"), "[New]");
    EXPECT_TRUE(Checked("chEnabled"));
    EXPECT_TRUE(Checked("chPrintPriv"));
    EXPECT_TRUE(Checked("chUpdatePriv"));
    EXPECT_FALSE(Checked("chAdminPriv"));
    EXPECT_EQ(form->text("cbxDept"), "(None)");
    EXPECT_EQ(form->text("cbxStartScreen"), "Scheduling");
    // The new row is already stored with these defaults, so leaving it untouched raises no
    // question about saving.
    EXPECT_FALSE(w->TestProbe().Modified);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(UsersWindow, SaveWritesTheRowAndLogsEachChangedField) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Ann Archer");
    form->type("txtFullname", "Ann Manager");
    form->check("chEnabled", false);
    form->choose("cbxDept", "Kitchen");
    form->check("chStaffPriv", true);
    form->check("chPrintPriv", false);
    form->check("chSetWeeksPriv", true);
    form->check("chMealPrepPriv", true);
    form->choose("cbxStartScreen", "Check In");
    form->click("cmdApply");

    // The line is headed by the full name from before the save and then gives the new values in a
    // fixed order, not the order of editing: Staff was ticked before Print was cleared, yet Print
    // comes first. The start screen is logged by its number.
    EXPECT_EQ(ChangeText(),
              "Updated Ann Archer; Full name: Ann Manager; Enabled: False; Department: Kitchen; Print: "
              "False; Staff: True; Set Weeks: True; Meal Prep: True; Start Screen: 54");
    auto rs = Other()->Run(
        "SELECT Fullname, Enabled, DeptID, PrintPriv, StaffPriv, SetWeeksPriv, MealPrepPriv, "
        "AdminPriv, StartScreen, Seq, UpdateBy, UpdateDate, Pwd FROM user WHERE UserID=?",
        {ann});
    ASSERT_TRUE(rs && !rs->AtEnd());
    EXPECT_EQ(rs->StringValue("Fullname"), "Ann Manager");
    // AdminPriv was not touched and has to stay 0. Seq was 0 for the fresh row and goes up by one
    // with each save.
    const std::pair<const char*, qint64> columns[] = {
        {"Enabled", 0},      {"DeptID", kitchen}, {"PrintPriv", 0},    {"StaffPriv", 1}, {"SetWeeksPriv", 1},
        {"MealPrepPriv", 1}, {"AdminPriv", 0},    {"StartScreen", 54}, {"Seq", 1},       {"UpdateBy", admin},
    };
    for (const auto& [column, value] : columns) EXPECT_EQ(rs->IntegerValue(column), value) << column;
    EXPECT_EQ(rs->DateTimeValue("UpdateDate"), kSaveTime);
    // Both password fields were empty, which means keep the password, so the old digest is still
    // there.
    EXPECT_EQ(rs->StringValue("Pwd"), Util4::HashPassword(3, "secret", "Ann"));
    EXPECT_EQ(w->TestProbe().Seq, 1);
    EXPECT_FALSE(w->TestProbe().Modified);
    EXPECT_EQ(form->text("UpdateInfo"), DispUtil::FormatWhoWhen(admin, kSaveTime));
    // The full name changed: the list is refilled and the form goes on showing the saved user.
    EXPECT_TRUE(w->lstUsers->selectedItems().isEmpty());
    EXPECT_EQ(Listed(), QStringList({"Ann Manager", "Bob Baker", "Database Administrator"}));
    EXPECT_EQ(w->TestProbe().UserID, ann);

    // A save that changes nothing still writes the row and says so.
    form->check("chStaffPriv", false);
    // Off and on again leaves the value as it was but marks the form as changed. That mark decides
    // about saving, not a comparison of values.
    form->check("chStaffPriv", true);
    form->click("cmdApply");
    EXPECT_EQ(ChangeText(), "Updated Ann Manager");
    EXPECT_EQ(Column(ann, "Seq"), "2");
    EXPECT_TRUE(ui.Boxes().isEmpty());

    // With nothing changed OK writes nothing and closes.
    form->click("cmdOK");
    EXPECT_TRUE(!w || !w->isVisible());
    // Seq would be 3 if OK had saved again.
    EXPECT_EQ(Column(ann, "Seq"), "2");
}

// Rights are read at login: a user who changes their own hears when the change counts, and keeps this login's.
TEST_F(UsersWindow, ChangingOnesOwnRightsSaysTheyTakeEffectAtTheNextLogin) {
    // Starts off, so that the box below can only come from the administrator gaining this right.
    Data::Session.PrivActivity = false;
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    // Another user's rights, and one's own name: nothing to say.
    Pick("Ann Archer");
    form->check("chActivityPriv", true);
    form->click("cmdApply");
    Pick("Database Administrator");
    form->type("txtFullname", "Camp Administrator");
    form->click("cmdApply");
    EXPECT_TRUE(ui.Boxes().isEmpty());
    ui.ExpectBox(Util5::Button::First, "The change to your rights takes effect at your next login");
    form->check("chActivityPriv", true);
    form->click("cmdApply");
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].icon, Util5::Icon::Note);
    EXPECT_TRUE(ui.Boxes()[0].explanation.contains("File > Login")) << ui.Boxes()[0].explanation.toStdString();
    // The stored right and the session's copy now differ, and the session keeps its old value
    // until somebody logs in.
    EXPECT_EQ(Column(admin, "ActivityPriv"), "1");
    EXPECT_FALSE(Data::Session.PrivActivity);
}

// The journals beside the day log are plain files: a saved password's digest goes into neither image.
TEST_F(UsersWindow, ANewPasswordReachesNoJournal) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Ann Archer");
    form->type("txtNewPassword", "hidden7");
    form->type("txtVerifyPassword", "hidden7");
    form->click("cmdApply");
    const QString digest = Util4::HashPassword(3, "hidden7", "Ann");
    // Stops here if the password was not saved: a digest missing from the journals would then
    // prove nothing.
    ASSERT_EQ(Column(ann, "Pwd"), digest) << ui.Messages().join('\n').toStdString();
    const QString old = Util4::HashPassword(3, "secret", "Ann");
    ASSERT_FALSE(DayLogLines().isEmpty());
    for (const char* ext : {".bij", ".aij"}) {
        QFile f(DayFile(ext));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << ext;
        const QByteArray journal = f.readAll();
        // The name can be found as plain bytes in both journals, so a digest stored as text would
        // be found in the same way. This keeps the negative checks below from passing on an empty
        // or encoded file.
        EXPECT_TRUE(journal.contains("Ann Archer")) << ext;
        // The old digest belongs to the row before the save and the new one to the row after it.
        // Each is looked for in both files and in both letter cases, since the case of the hex
        // digits does not matter to whoever reads them.
        for (const QString& d : {digest, old})
            for (const QString& spelled : {d.toUpper(), d.toLower()})
                EXPECT_FALSE(journal.contains(spelled.toLatin1())) << ext;
    }
}

TEST_F(UsersWindow, ASaveOverAnotherUsersChangeIsRefusedAndNamesThem) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Ann Archer");
    // Plays another user's save: the stored Seq goes from 0 to 1 while the window still holds 0.
    // That difference is what the save detects, and UpdateBy supplies the name in the message.
    Exec("UPDATE user SET Seq=Seq+1, UpdateBy=?, Fullname='Ann Other' WHERE UserID=?", {bob, ann});
    form->type("txtFullname", "Ann Mine");
    ui.ExpectBox(1, "Cannot save this record because it has been changed by Bob Baker");
    form->click("cmdOK");
    EXPECT_TRUE(w && w->isVisible());
    EXPECT_EQ(Column(ann, "Fullname"), "Ann Other");
    // A refused save leaves no line in the day log.
    EXPECT_TRUE(DayLogLines().isEmpty());
    EXPECT_EQ(Listed().first(), "Ann Other");  // the names differed, so the list was refilled

    // Loading the user again takes the other user's version, and the save then goes through.
    ui.ExpectBox(3, "Do you want to save this record?");
    Pick("Ann Other");
    EXPECT_EQ(form->text("txtFullname"), "Ann Other");
    form->type("txtFullname", "Ann Mine");
    form->click("cmdApply");
    EXPECT_EQ(Column(ann, "Fullname"), "Ann Mine");
    // One step from the other user's change and one from the save that went through.
    EXPECT_EQ(Column(ann, "Seq"), "2");
}

// Another user's save is found first: this save hears who made it, not what is wrong with its passwords or its new
// name; it journals no before image, and the duplicate names are still reported.
TEST_F(UsersWindow, AnotherUsersSaveIsToldBeforeThePasswordAndNameChecks) {
    // Gives the duplicate report something to say, so the test can see that it still comes after a
    // refused save.
    AddUser("Dup", "Dup One", 3, "x");
    AddUser("Dup", "Dup Two", 3, "x");
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Ann Archer");
    struct Case {
        const char* name;
        QString username, newPassword, verify;
    };
    // Either form would be refused for its own reason if the row had not been changed by someone
    // else.
    for (const Case& c :
         {Case{"passwords that differ", "Ann", "pw1", "pw2"}, Case{"a new name without a password", "Annie", "", ""}}) {
        SCOPED_TRACE(c.name);
        // Repeated in each round, because a refusal makes the window take over the newer Seq.
        // Without a fresh step the second case would find no conflict and reach the password
        // check.
        Exec("UPDATE user SET Seq=Seq+1, UpdateBy=? WHERE UserID=?", {bob, ann});
        const QString seq = Column(ann, "Seq");
        // The boxes of both rounds collect in one list, so each round counts from where it
        // started.
        const qsizetype seen = ui.Boxes().size();
        form->type("txtUsername", c.username);
        form->type("txtNewPassword", c.newPassword);
        form->type("txtVerifyPassword", c.verify);
        // Queued in the order they have to come: the conflict first, then the duplicate names.
        ui.ExpectBox(1, "Cannot save this record because it has been changed by Bob Baker");
        ui.ExpectBox(1, "The following Usernames are not unique:");
        form->click("cmdApply");
        EXPECT_EQ(ui.Boxes().size(), seen + 2);
        EXPECT_EQ(Column(ann, "Seq"), seq);
        EXPECT_EQ(Column(ann, "Username"), "Ann");
        EXPECT_TRUE(w->TestProbe().Modified);
    }
    EXPECT_TRUE(DayLogLines().isEmpty());
    // The journal of before images is still empty, so the save stopped before it wrote anything
    // there.
    EXPECT_EQ(QFileInfo(DayFile(".bij")).size(), 0);
}

// Two administrators at two computers edit Ann at once: the first save wins, the second is refused and keeps
// everything its administrator typed.
TEST_F(UsersWindow, TwoConnectionsSaveOneUserAndTheSecondKeepsItsEdits) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Ann Archer");
    // Kept from before Bob's save, to show later that the refusal leaves this display as it was.
    const QString shownChange = form->text("UpdateInfo");

    // Bob's computer: its own connection and its own users window.
    std::unique_ptr<MySQL::Connection> mine = std::exchange(TestDb::ProgramConnection(), Other());
    Data::Session.CurUser = bob;
    {
        // Made directly and not through ShowWindow, so that a second users window stands beside
        // the one that is already open.
        QPointer<frmUsers> theirs = new frmUsers();
        theirs->show();
        WindowDriver other(theirs);
        Pick(theirs->lstUsers, "Ann Archer");
        other.type("txtFullname", "Ann Bob");
        other.click("cmdApply");
        EXPECT_FALSE(theirs->TestProbe().Modified);
        // Bob's window is removed while his connection and his session user are still in place.
        TestSupport::DeleteDroppingEdits(theirs.data());
    }
    TestDb::ProgramConnection() = std::move(mine);
    Data::Session.CurUser = admin;

    form->type("txtFullname", "Ann Mine");
    form->type("txtNewPassword", "pw1");
    form->type("txtVerifyPassword", "pw1");
    form->check("chStaffPriv");
    ui.ExpectBox(1, "Cannot save this record because it has been changed by Bob Baker");
    form->click("cmdApply");
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].message, "Cannot save this record because it has been changed by Bob Baker");
    EXPECT_EQ(ui.Boxes()[0].icon, 2);

    // The stored row is Bob's save.
    EXPECT_EQ(Column(ann, "Fullname"), "Ann Bob");
    EXPECT_EQ(Column(ann, "UpdateBy"), QString::number(bob));
    EXPECT_EQ(Column(ann, "Seq"), "1");
    EXPECT_EQ(Column(ann, "StaffPriv"), "0");
    EXPECT_EQ(Column(ann, "Pwd"), Util4::HashPassword(3, "secret", "Ann"));
    // The single line is Bob's save. The refused one added nothing.
    EXPECT_EQ(DayLogLines().size(), 1);
    EXPECT_EQ(ChangeText(), "Updated Ann Archer; Full name: Ann Bob");

    // This window still holds every edit, unsaved.
    EXPECT_EQ(form->text("txtFullname"), "Ann Mine");
    EXPECT_EQ(form->text("txtNewPassword") + "/" + form->text("txtVerifyPassword"), "pw1/pw1");
    EXPECT_TRUE(Checked("chStaffPriv"));
    EXPECT_TRUE(w->TestProbe().Modified);
    // Bob's version, now that the box has named him: the next save goes over his.
    EXPECT_EQ(w->TestProbe().Seq, 1);
    EXPECT_EQ(w->TestProbe().UserID, ann);
    // The window has taken over the Seq but still shows the old stamp, because the row itself was
    // not loaded again.
    EXPECT_EQ(form->text("UpdateInfo"), shownChange);

    form->click("cmdApply");
    // Still the one box from the refusal: Seq 1 now matches the stored row, so this save passes
    // without a message and raises it to 2.
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(Column(ann, "Fullname"), "Ann Mine");
    EXPECT_EQ(Column(ann, "StaffPriv"), "1");
    EXPECT_EQ(Column(ann, "Seq"), "2");
    EXPECT_FALSE(w->TestProbe().Modified);
}

TEST_F(UsersWindow, TabWalksTheFormAndEscapeIsCancel) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Ann Archer");
    // The click on Ann puts the focus on the list, which is where the walk starts. With 24 names
    // in the list, 23 tabs reach the last one.
    const QStringList expected = {
        "lstUsers",       "txtUsername", "txtFullname",  "chEnabled",      "txtNewPassword", "txtVerifyPassword",
        "cbxDept",        "chAdminPriv", "chPrintPriv",  "chUpdatePriv",   "chMedicalPriv",  "chPermissionPriv",
        "chActivityPriv", "chStaffPriv", "chBankerPriv", "chSetWeeksPriv", "chMealPrepPriv", "cbxStartScreen",
        "cmdAdd",         "cmdDelete",   "cmdAutoLogin", "cmdOK",          "cmdApply",       "cmdCancel"};
    QStringList order{form->focusedName()};
    for (qsizetype i = 1; i < expected.size(); ++i) {
        form->pressTab();
        order << form->focusedName();
    }
    EXPECT_EQ(order, expected);

    // Escape leaves without saving or asking.
    form->type("txtFullname", "Ann Unsaved");
    // Leaving by Escape drops the edit without a question, unlike picking another user with the
    // same edit pending.
    form->pressEscape();
    EXPECT_TRUE(!w || !w->isVisible());
    EXPECT_EQ(Column(ann, "Fullname"), "Ann Archer");
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(UsersWindow, RenamingNeedsANewPasswordUnlessOnlyTheLetterCaseChanges) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    const QString refused = "The password must be reset when changing the username";
    // Active or not, the stored digest was made for the old name.
    for (const char* who : {"Ann Archer", "Bob Baker"}) {
        Pick(who);
        form->type("txtUsername", "Renamed");
        ui.ExpectBox(1, refused);
        form->click("cmdApply");
        EXPECT_EQ(form->focusedName(), "txtNewPassword");
        EXPECT_TRUE(w->TestProbe().Modified);
        // Answers the pick that comes next: Bob's in the second round, and Ann's after the loop.
        // Button 3 drops the refused name so that each round starts from the stored row.
        ui.ExpectBox(3, "Do you want to save this record?");
    }
    Pick("Ann Archer");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM user WHERE Username='Renamed'"), 0);

    // The name goes into the digest without regard to letter case, so the stored one still fits
    // ANN and no new password is asked for. The log line names no change of username either.
    form->type("txtUsername", "ANN");
    form->click("cmdApply");
    EXPECT_EQ(Column(ann, "Username"), "ANN");
    EXPECT_EQ(ChangeText(), "Updated Ann Archer");
    // Logging in proves that the old password still works, but it also makes Ann the session user.
    // The administrator and both rights are put back below, or the next save would run as Ann.
    EXPECT_EQ(Globals::LoginUser(Globals::kTypedLogin, "ann", "secret"), Globals::kLoginDone);
    EXPECT_EQ(Data::Session.CurUser, ann);
    Data::Session.CurUser = admin;
    Data::Session.PrivAdmin = Data::Session.PrivUpdate = true;

    // With a new password the rename goes through; the verification may differ in letter case.
    form->type("txtUsername", " Annie ");
    form->type("txtNewPassword", "fresh1");
    form->type("txtVerifyPassword", "FRESH1");
    form->click("cmdApply");
    EXPECT_EQ(Column(ann, "Username"), "Annie");
    // The blanks around the name are gone, and the digest made for "annie" equals the one stored
    // for "Annie".
    EXPECT_EQ(Column(ann, "Pwd"), Util4::HashPassword(3, "fresh1", "annie"));
    EXPECT_EQ(ChangeText(), "Updated Ann Archer; Username: Annie; Password Changed");
    EXPECT_TRUE(form->text("txtNewPassword").isEmpty());
    EXPECT_EQ(Globals::LoginUser(Globals::kTypedLogin, "Annie", "fresh1"), Globals::kLoginDone);
    // Two refusals and two questions from the loop. The later saves and logins raised no box.
    EXPECT_EQ(ui.Boxes().size(), 4);
}

TEST_F(UsersWindow, RefusedSavesKeepWhatWasTyped) {
    struct Case {
        QString password, verify;
        bool medical;
        qint64 screen;
        QString message;
    };
    // The second case has only a verification, which is still a mismatch and not read as "no new
    // password". The third picks list entry 1, Medical, without the right it needs.
    const Case cases[] = {
        {"one", "two", false, 0, "Passwords do not match, please re-enter the new password and verification"},
        {"", "two", false, 0, "Passwords do not match, please re-enter the new password and verification"},
        {"", "", false, 1, "Medical Start Screen is not valid without Medical Privilege"},
    };
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Ann Archer");
    for (const Case& c : cases) {
        form->type("txtNewPassword", c.password);
        form->type("txtVerifyPassword", c.verify);
        form->check("chMedicalPriv", c.medical);
        // A number chooses by position in the list, whereas the call with a text below chooses by
        // what is shown.
        form->choose("cbxStartScreen", int(c.screen));
        ui.ExpectBox(1, c.message);
        form->click("cmdApply");
        EXPECT_EQ(form->text("txtNewPassword"), c.password);
        EXPECT_EQ(form->text("txtVerifyPassword"), c.verify);
        // Seq stays 0 through all rounds, so no refusal wrote even part of the form.
        EXPECT_EQ(Column(ann, "Seq"), "0");
    }
    // The check-in start screen needs no privilege.
    form->choose("cbxStartScreen", "Check In");
    form->click("cmdApply");
    EXPECT_EQ(Column(ann, "StartScreen"), "54");
    // The three refusals left no line: the only one belongs to the save that went through.
    EXPECT_TRUE(DayLogLines().size() == 1);
}

TEST_F(UsersWindow, DuplicateUserNamesAreSavedAndReportedAfterTheSaveAndOnClosing) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Bob Baker");
    // Differs from Ann's name only in letter case and still counts as the same name.
    form->type("txtUsername", "ann");
    form->type("txtNewPassword", "pw");
    form->type("txtVerifyPassword", "pw");
    ui.ExpectBox(1, "The following Usernames are not unique:");
    form->click("cmdApply");
    // The report is a notice, not a refusal: the row already holds the duplicate name when the box
    // appears.
    EXPECT_EQ(Column(bob, "Username"), "ann");
    ASSERT_EQ(ui.Boxes().size(), 1);
    // Lowered before comparing, since either spelling of the shared name may be the one listed.
    EXPECT_EQ(ui.Boxes()[0].explanation.toLower(), "ann");
    EXPECT_EQ(ui.Boxes()[0].icon, 1);
    // The duplicate is still stored, so closing the window reports it a second time.
    ui.ExpectBox(1, "The following Usernames are not unique:");
    form->click("cmdCancel");
    EXPECT_EQ(ui.Boxes().size(), 2);
}

TEST_F(UsersWindow, LeavingAChangedUserAsksAndFindsTheChosenUserAgain) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Ann Archer");
    form->type("txtFullname", "Zed Archer");
    // Button 1 saves. The new full name makes the save refill the list, so the row that was
    // clicked no longer exists and Bob has to be found again.
    ui.ExpectBox(1, "Do you want to save this record?");
    Pick("Bob Baker");
    EXPECT_EQ(Column(ann, "Fullname"), "Zed Archer");
    // The save refilled the list; the clicked user is loaded and selected all the same.
    EXPECT_EQ(form->text("txtFullname"), "Bob Baker");
    EXPECT_EQ(w->lstUsers->selectedItems().value(0)->text(1), "Bob Baker");

    form->type("txtFullname", "Bob Changed");
    ui.ExpectBox(3, "Do you want to save this record?");
    // The edit to Bob is dropped, his row keeps its name, and the clicked user is loaded.
    Pick("Zed Archer");
    EXPECT_EQ(Column(bob, "Fullname"), "Bob Baker");
    EXPECT_EQ(form->text("txtFullname"), "Zed Archer");
    EXPECT_EQ(ui.Boxes()[0].caption1, "Save");
    EXPECT_EQ(ui.Boxes()[0].caption3, "Cancel");
}

TEST_F(UsersWindow, DeleteIsRefusedWhileRowsNameTheUserAsLastWriter) {
    const qint64 msg = Data::AllocItem(10055);
    ASSERT_GT(msg, 0);
    struct Case {
        QString tag, untag;
    };
    // Each pair ties one record to Ann and then frees it: a department, her own user row, and a
    // message she sent. The message has UpdateBy set to 0, so only its sender column can cause the
    // refusal.
    const Case cases[] = {
        {"UPDATE dept SET UpdateBy=? WHERE DeptID=" + QString::number(kitchen),
         "UPDATE dept SET UpdateBy=0 WHERE DeptID=" + QString::number(kitchen)},
        {"UPDATE user SET UpdateBy=? WHERE Username='Ann'", "UPDATE user SET UpdateBy=0 WHERE Username='Ann'"},
        {"UPDATE slackmsg SET SentByUserID=?, UpdateBy=0 WHERE MessageID=" + QString::number(msg),
         "UPDATE slackmsg SET SentByUserID=0, UpdateBy=0 WHERE MessageID=" + QString::number(msg)},
    };
    Exec("UPDATE slackmsg SET UpdateBy=0 WHERE MessageID=?", {msg});
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Ann Archer");
    for (const Case& c : cases) {
        Exec(c.tag, {ann});
        // The refusal comes in place of the question, which is not asked while a record names the
        // user.
        ui.ExpectBox(1, "Ann Archer cannot be deleted");
        form->click("cmdDelete");
        EXPECT_EQ(ui.Boxes().last().explanation, "There are records tagged by this user.");
        EXPECT_EQ(Count("SELECT COUNT(*) FROM user WHERE UserID=?", {ann}), 1);
        // Freed again, so that the next case is refused for its own record only.
        Exec(c.untag);
    }
    EXPECT_TRUE(DayLogLines().isEmpty());

    ui.ExpectBox(3, "Really delete Ann Archer?");
    form->click("cmdDelete");
    EXPECT_EQ(ui.Boxes().last().caption1, "Delete");
    // Button 3 declines and leaves the row. Button 1, captioned Delete, goes ahead below.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM user WHERE UserID=?", {ann}), 1);

    ui.ExpectBox(1, "Really delete Ann Archer?");
    form->click("cmdDelete");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM user WHERE UserID=?", {ann}), 0);
    const QStringList lines = DayLogLines();
    ASSERT_EQ(lines.size(), 1);
    // Fields are counted from 0, so these are the fourth and fifth. 10025 is the item number that
    // AddUser allocates users with.
    EXPECT_EQ(lines[0].section('|', 3, 4), "D|10025");
    EXPECT_EQ(lines[0].section('|', 8), "Ann Archer Deleted");
    EXPECT_EQ(Listed(), QStringList({"Bob Baker", "Database Administrator"}));
    EXPECT_FALSE(form->isEnabled("txtUsername"));
    EXPECT_FALSE(form->isEnabled("cmdAutoLogin"));
    EXPECT_FALSE(w->TestProbe().Modified);
    // Nobody is loaded any more: Delete has nothing to do.
    form->click("cmdDelete");
    // Three refusals and two questions make five. The last click added none.
    EXPECT_EQ(ui.Boxes().size(), 5);
}

// The tags are checked again inside the deletion's unit, under the user's lock: a record another user's save tags
// with the user while the question is up refuses the deletion, told once the unit has ended.
TEST_F(UsersWindow, ARecordTaggedWhileTheQuestionIsUpRefusesTheDelete) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Ann Archer");
    // The function runs while the question is open, after the first check has found nothing. It
    // writes through a second connection, as another user's save would.
    ui.ExpectBox(1, "Really delete Ann Archer?", [&] {
        Other()->Run("UPDATE dept SET UpdateBy=? WHERE DeptID=?", {ann, kitchen});
    });
    ui.ExpectBox(1, "Ann Archer cannot be deleted");
    form->click("cmdDelete");
    ASSERT_EQ(ui.Boxes().size(), 2);
    EXPECT_EQ(ui.Boxes()[1].explanation, "There are records tagged by this user.");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM user WHERE UserID=?", {ann}), 1);
    EXPECT_TRUE(DayLogLines().isEmpty());
    // The refused deletion leaves Ann loaded and her fields usable.
    EXPECT_TRUE(form->isEnabled("txtUsername"));
}

// Adds a connection file in a temporary folder to the users fixture. The file starts out readable
// by group and others, so a test can see the program narrow its permissions when it appends a
// login.
class SignupSection : public UsersWindow {
protected:
    void SetUp() override {
        UsersWindow::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath("Camp.DatabaseConnection");
        // Kept byte for byte, because the tests expect the section to follow the old contents with
        // nothing in them changed.
        connection = App::ConnectionFileContents({"Camp", "db.example", "3306", "office", "pw", "camp"});
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(connection);
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                         QFileDevice::ReadOther);
    }
    // Builds the expected section independently of the program: name in plain text, stored digest
    // in Base64, and a validation value made from a fixed text and the name in lower case. The
    // fixed text is spelled out here, so a change to the program's own copy would fail the
    // comparison.
    static QByteArray Section(const QString& name, const QString& digest) {
        return "[Autologin]\nUsername\t" + name.toUtf8() + "\nPassword\t" + digest.toLatin1().toBase64() +
               "\nValidation\t" +
               Util4::HashPassword(3, "VellinorSignupAutoLogin1", name.toLower()).toLatin1().toBase64() + "\n";
    }
    static QByteArray Contents(const QString& file) {
        QFile f(file);
        // A file that cannot be opened reads as empty, which no expected content here equals.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    QString path;
    QByteArray connection;
};

TEST_F(SignupSection, IsAppendedOwnerOnlyInTheFileFormat) {
    EXPECT_EQ(People::InstallationKeys().SignupAutologinText.size(), 24);
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Ann Archer");
    ui.NextFile(path);
    ui.ExpectBox(1, "Automatic login information appended to Camp.DatabaseConnection");
    form->click("cmdAutoLogin");
    const QString digest = Util4::HashPassword(3, "secret", "Ann");
    EXPECT_EQ(Contents(path), connection + Section("Ann", digest));
    EXPECT_EQ(Section("Ann", digest).split('\n')[2].size(), QByteArray("Password\t").size() + 44);
    // Qt reports the owner's rights and the current user's separately. The test owns the file, so
    // both pairs appear for what is owner read and write only.
    EXPECT_EQ(QFile::permissions(path),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    ASSERT_EQ(ui.FileRequests().size(), 1);
    EXPECT_EQ(ui.FileRequests()[0].kind, Ui::FileRequest::Save);
    EXPECT_EQ(ui.FileRequests()[0].suggestedName, "Signup.DatabaseConnection");
    EXPECT_EQ(ui.FileRequests()[0].filter, "Database Connection (*.DatabaseConnection)");
    EXPECT_EQ(ui.Boxes().last().icon, 0);

    // A cancelled dialog writes nothing; a second use adds a second section.
    ui.NextFile(QString());
    // An empty file name is the cancelled dialog. It brings neither a box nor a section, so the
    // count at the end is two.
    form->click("cmdAutoLogin");
    ui.NextFile(path);
    ui.ExpectBox(1, "Automatic login information appended to");
    form->click("cmdAutoLogin");
    EXPECT_EQ(Contents(path), connection + Section("Ann", digest) + Section("Ann", digest));
    EXPECT_EQ(ui.Boxes().size(), 2);
}

TEST_F(SignupSection, CarriesTheNameAndDigestSavedLast) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Ann Archer");
    // Typed but not saved: the section stays with the stored name and digest, which belong together.
    form->type("txtUsername", "Someone");
    const QString fresh = folder.filePath("new.DatabaseConnection");
    ui.NextFile(fresh);
    ui.ExpectBox(1, "Automatic login information appended to new.DatabaseConnection");
    form->click("cmdAutoLogin");
    // The file did not exist before, so it holds the section and nothing else.
    EXPECT_EQ(Contents(fresh), Section("Ann", Util4::HashPassword(3, "secret", "Ann")));
    EXPECT_EQ(QFile::permissions(fresh),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);

    // Replaces the unsaved name with the stored one, trimmed on saving, so this counts as a new
    // password and not as a rename.
    form->type("txtUsername", "Ann ");
    form->type("txtNewPassword", "next");
    form->type("txtVerifyPassword", "next");
    form->click("cmdApply");
    ui.NextFile(path);
    ui.ExpectBox(1, "Automatic login information appended to");
    form->click("cmdAutoLogin");
    EXPECT_EQ(Contents(path), connection + Section("Ann", Util4::HashPassword(3, "next", "ann")));
    // Neither the digest nor the fixed text ever shows in a box.
    for (const auto& box : ui.Boxes())
        for (const QString& secret :
             {Util4::HashPassword(3, "next", "ann"), People::InstallationKeys().SignupAutologinText})
            EXPECT_FALSE(box.message.contains(secret) || box.explanation.contains(secret));
}

// The window can outlive the rights that opened it: every handler that reads a user's row or secret, or writes
// one, tests them again, says so and leaves the rows, the log and the files alone.
TEST_F(SignupSection, HandlersRefuseOnceTheRightsAreTakenAway) {
    struct Case {
        const char* what;
        std::function<void()> act;
        bool editFirst;       // a changed form, so that OK and Apply have something to save
        const char* refusal;  // the box's message
    };
    const char* const see = "You are not allowed to see users";
    const char* const change = "You are not allowed to change users";
    // The first two handlers only read a user and refuse with the text about seeing; the other
    // four write and refuse with the text about changing.
    const Case cases[] = {
        {"Signup AutoLogin", [this] { form->click("cmdAutoLogin"); }, false, see},
        {"loading a user", [this] { Pick("Bob Baker"); }, false, see},
        {"OK", [this] { form->click("cmdOK"); }, true, change},
        {"Apply", [this] { form->click("cmdApply"); }, true, change},
        {"Add", [this] { form->click("cmdAdd"); }, false, change},
        {"Delete", [this] { form->click("cmdDelete"); }, false, change},
    };
    // Update left on catches a handler that tests only the writing right.
    const bool updateKept[] = {false, true};
    // Taken once before all rounds, so a row changed in one of them also shows up in those after
    // it.
    const QString stored = Users();
    for (const Case& c : cases) {
        for (bool update : updateKept) {
            SCOPED_TRACE(std::string(c.what) + (update ? " (Update kept)" : ""));
            // Removes the window of the round before, with its edit, before the rights are given
            // back.
            TestSupport::DeleteDroppingEdits(w.data());
            // The order matters: the rights are needed to open the window and load Ann, and are
            // taken away only once she is shown. Otherwise the window would refuse to open and no
            // handler would be reached.
            Data::Session.PrivAdmin = Data::Session.PrivUpdate = true;
            // A new one in each round, so that exactly one box can be expected every time.
            ScriptedUi ui;
            ASSERT_TRUE(Open());
            Pick("Ann Archer");
            if (c.editFirst) form->type("txtFullname", "Changed");
            Data::Session.PrivAdmin = false;
            Data::Session.PrivUpdate = update;
            ui.ExpectBox(1, c.refusal);
            c.act();  // a file dialog asked for would fail here
            ASSERT_EQ(ui.Boxes().size(), 1);
            EXPECT_EQ(ui.Boxes()[0].message, c.refusal);
            EXPECT_EQ(ui.Boxes()[0].icon, 2);
            EXPECT_TRUE(ui.FileRequests().isEmpty());
            EXPECT_EQ(Contents(path), connection);
            EXPECT_EQ(Users(), stored);
            EXPECT_TRUE(DayLogLines().isEmpty());
            EXPECT_TRUE(frmUsers::IsOpen());
            // Also holds for the refused pick of Bob: the form stays with Ann and is not left half
            // loaded.
            EXPECT_EQ(w->TestProbe().UserID, ann);
            EXPECT_EQ(form->text("txtUsername"), "Ann");
        }
    }
}

TEST_F(UsersWindow, ALogoutClosesTheWindowAndKeepsTheDepartment) {
    // Duplicate names would be reported at an administrator's close; after a logout nobody may read them.
    AddUser("Dup", "Dup One", 3, "x");
    AddUser("Dup", "Dup Two", 3, "x");
    const qint64 fresh = AddUser("Fresh", "Fresh Face", 3, "");
    // AddUser stores a digest even for an empty password, so the column is emptied directly to get
    // a user without one.
    Exec("UPDATE user SET Pwd='' WHERE UserID=?", {fresh});
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Ann Archer");
    form->type("txtFullname", "Unsaved");
    // Set by hand to a known value, because the logout clears the user but has to leave the
    // department.
    Data::Session.CurUserDeptID = kitchen;
    Globals::Logout();
    EXPECT_FALSE(frmUsers::IsOpen());
    // Existing gives nothing at once, although the object is only deleted when its posted deletion
    // is delivered below.
    EXPECT_EQ(frmUsers::Existing(), nullptr);
    EXPECT_EQ(Data::Session.CurUserDeptID, kitchen);
    EXPECT_EQ(Column(ann, "Fullname"), "Ann Archer");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    // The closed window left the logout: another one finds nothing of it.
    Globals::Logout();

    // A window that waits for a missing password is closed all the same: nobody is left who may set one.
    Data::Session.CurUser = admin;
    Data::Session.PrivAdmin = Data::Session.PrivUpdate = true;
    w = frmUsers::ShowUser(fresh, true);
    ASSERT_TRUE(w);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    Globals::Logout();
    EXPECT_FALSE(frmUsers::IsOpen());
    // Covers both logouts: no question about the unsaved name, no report of the duplicates and no
    // demand for the missing password.
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

}  // namespace
