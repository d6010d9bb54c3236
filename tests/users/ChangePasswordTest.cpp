/*
 * Drives the password window as a logged-in user would and compares the user row, the day log and
 * the message boxes with what is expected. SetUp adds Ann and Bob, makes Ann the current user and
 * sets the clock to a fixed time. A test then calls Open, types through the form driver and
 * presses OK; SQL run before Open shapes what the window loads, while SQL run after it plays
 * another user who saves or deletes the row meanwhile. The driver in form stays empty until Open
 * has got a window, so tests assert Open before they type or read.
 */
#include "users/UserFixture.h"
#include "data/Data_Session.h"
#include "users/frmChangePassword.h"
#include "support/EndWindows.h"
#include "support/WindowDriver.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <optional>

namespace {

class ChangePassword : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so without
        // this check the rows would be added on a setup that did not succeed.
        if (IsSkipped() || HasFatalFailure()) return;
        ann = AddUser("Ann", "Ann Archer", 2, "secret");  // an older digest: saving writes method 3
        bob = AddUser("Bob", "Bob Baker", 3, "hunter2");
        Data::Session.CurUser = ann;
        // UpdateDate is compared to the second (2025-07-08 10:30:00), so the time must not come
        // from the real clock.
        Clock::SetSource([] { return QDateTime(QDate(2025, 7, 8), QTime(10, 30, 0)); });
    }
    // The window is deleted while the base fixture still stands. w is null here when the test
    // opened none or its window is already gone.
    void TearDown() override {
        TestSupport::DeleteDroppingEdits(w.data());
        UserTest::TearDown();
    }
    // Binds a new driver to the window it shows, so a second Open in one test acts on the second
    // window. Gives false when no window comes or it is not exposed before the wait runs out.
    bool Open() {
        w = frmChangePassword::ShowWindow();
        if (!w) return false;
        form.emplace(w);
        return QTest::qWaitForWindowExposed(w);
    }
    // Typing replaces what a field holds and an empty text clears it, so a loop can reuse one
    // window. The focus is left on VerifyPassword.
    void Type(const QString& old, const QString& fresh, const QString& verify) {
        form->type("OldPassword", old);
        form->type("NewPassword", fresh);
        form->type("VerifyPassword", verify);
    }
    void OK() { form->click("cmdOK"); }
    // What the three password fields hold.
    QString Typed() const {
        return form->text("OldPassword") + "/" + form->text("NewPassword") + "/" + form->text("VerifyPassword");
    }
    // A deleted window counts as closed because QPointer turns null. So does one never opened,
    // hence the assertion on Open first.
    bool Closed() const { return !w || !w->isVisible(); }
    // Any statement the window ran now would fail with a box, which the scripted side reports.
    void HideUserTable() { Exec("RENAME TABLE user TO user_hidden"); }
    QString Row(qint64 id) {
        return Column(id, "PwdMethod") + "|" + Column(id, "Pwd") + "|" + Column(id, "Seq") + "|" +
               Column(id, "UpdateBy") + "|" + Column(id, "UpdateDate");
    }

    QPointer<frmChangePassword> w;
    std::optional<WindowDriver> form;
    qint64 ann = 0, bob = 0;
};

TEST_F(ChangePassword, OpensFilledAndClosesUntouchedWithoutAQuery) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    EXPECT_EQ(w->windowTitle(), "Change Password");
    EXPECT_EQ(form->text("Username"), "Ann");
    EXPECT_EQ(form->text("FullName"), "Ann Archer");
    EXPECT_FALSE(form->isEnabled("Username") || form->isEnabled("FullName"));
    EXPECT_FALSE(w->TestProbe().Modified);
    EXPECT_EQ(form->focusedName(), "OldPassword");

    // Renamed only after Open has read the row; from here on a query by OK would raise a box.
    HideUserTable();
    OK();
    EXPECT_TRUE(Closed());
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(ChangePassword, NobodyLoggedInClosesAtOnceWithoutAQuery) {
    ScriptedUi ui;
    Data::Session.CurUser = 0;
    // Hidden before the window is asked for, so even a query that loads the row would be noticed.
    HideUserTable();
    EXPECT_EQ(frmChangePassword::ShowWindow(), nullptr);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(ChangePassword, OldPasswordAloneWritesTheRowVersionOnly) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    const QString digest = Column(ann, "Pwd");
    Type("secret", "", "");
    OK();
    EXPECT_TRUE(Closed());
    // With no new password, method 2 and its digest stay as they were; only Seq, from 0 to 1, and
    // the saver and time of the save change.
    EXPECT_EQ(Row(ann), "2|" + digest + "|1|" + QString::number(ann) + "|2025-07-08 10:30:00");
    const QStringList lines = DayLogLines();
    ASSERT_EQ(lines.size(), 1);
    // Fields count from 0, and a section without an end runs to the end of the line.
    EXPECT_EQ(lines[0].section('|', 8), "Updated Ann Archer");
    EXPECT_EQ(lines[0].section('|', 3, 4), "U|10025");
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(ChangePassword, NewPasswordWithVerificationInOtherCase) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Type("secret", "NewPass", "newpass");
    OK();
    EXPECT_TRUE(Closed());
    EXPECT_EQ(Column(ann, "PwdMethod"), "3");
    // The digest comes from the spelling in NewPassword; the verification only has to match it
    // when case is ignored.
    EXPECT_EQ(Column(ann, "Pwd"), Util4::HashPassword(3, "NewPass", "Ann"));
    EXPECT_EQ(Column(ann, "Seq"), "1");
    const QStringList lines = DayLogLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].section('|', 8), "Updated Ann Archer; Password Changed");
    // The logged-in state is not the window's business.
    EXPECT_EQ(Data::Session.CurUser, ann);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(ChangePassword, RefusalsKeepTheWindowAndTheText) {
    struct Case {
        const char* what;
        const char* old;
        const char* fresh;
        const char* verify;
        const char* message;
        const char* focus;
    };
    // The all-empty case must follow one that typed something: Modified is then already true,
    // whereas OK on an untouched window closes without checking anything.
    const Case cases[] = {
        {"wrong old password", "wrong", "a", "a", "Old password is not correct", "OldPassword"},
        {"empty old password", "", "", "", "Old password is not correct", "OldPassword"},
        {"verification missing", "secret", "abc", "", "Passwords do not match", "NewPassword"},
        {"new password missing", "secret", "", "abc", "Passwords do not match", "NewPassword"},
        {"different texts", "secret", "abc", "abd", "Passwords do not match", "NewPassword"},
    };
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    const QString before = Row(ann);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.ExpectBox(1, c.message);
        Type(c.old, c.fresh, c.verify);
        OK();
        EXPECT_FALSE(Closed());
        EXPECT_TRUE(w->TestProbe().Modified);
        EXPECT_EQ(form->focusedName(), c.focus);
        EXPECT_EQ(form->text("NewPassword") + "/" + form->text("VerifyPassword"), QString(c.fresh) + "/" + c.verify);
        ASSERT_FALSE(ui.Boxes().isEmpty());
        EXPECT_EQ(ui.Boxes().last().icon, 2);
    }
    EXPECT_EQ(Row(ann), before);
    EXPECT_TRUE(DayLogLines().isEmpty());
}

TEST_F(ChangePassword, UnknownDigestMethodNeverMatches) {
    ScriptedUi ui;
    // The digest is the right one for this password under method 3, so only the unknown method 7
    // can cause the refusal.
    Exec("UPDATE user SET PwdMethod=7, Pwd=? WHERE UserID=?", {Util4::HashPassword(3, "secret", "Ann"), ann});
    ASSERT_TRUE(Open());
    ui.ExpectBox(1, "Old password is not correct");
    Type("secret", "", "");
    OK();
    EXPECT_FALSE(Closed());
}

TEST_F(ChangePassword, RowChangedMeanwhileNamesTheOtherUserAndKeepsWhatWasTyped) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    // The window loaded Seq 0 and the row now holds 1, which is how the save is noticed; UpdateBy
    // leads to the name in the box.
    Exec("UPDATE user SET Seq=Seq+1, UpdateBy=? WHERE UserID=?", {bob, ann});
    const QString before = Row(ann);
    ui.ExpectBox(1, "Cannot save this record because it has been changed by Bob Baker");
    Type("secret", "x", "x");
    OK();
    EXPECT_FALSE(Closed());
    EXPECT_TRUE(w->TestProbe().Modified);
    // Bob's version, now that the box has named him.
    EXPECT_EQ(w->TestProbe().Seq, 1);
    EXPECT_EQ(Typed(), "secret/x/x");
    EXPECT_EQ(ui.Boxes().last().message, "Cannot save this record because it has been changed by Bob Baker");
    EXPECT_EQ(ui.Boxes().last().icon, 2);

    EXPECT_EQ(Row(ann), before);
    EXPECT_TRUE(DayLogLines().isEmpty());

    // Nothing typed is lost, and the box seen, a second OK stores it over Bob's save.
    OK();
    EXPECT_TRUE(Closed());
    // Still the one box of the first OK: the window has taken over Seq 1, so the second save finds
    // the version it expects.
    EXPECT_EQ(ui.Boxes().size(), 1);
    EXPECT_NE(Row(ann), before);
    EXPECT_EQ(DayLogLines().size(), 1);
}

// Another user's save is found before the old password is checked: the box names who saved, and no before image is
// journaled.
TEST_F(ChangePassword, AnotherUsersSaveIsToldBeforeTheOldPassword) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Exec("UPDATE user SET Seq=Seq+1, UpdateBy=? WHERE UserID=?", {bob, ann});
    const QString before = Row(ann);
    ui.ExpectBox(1, "Cannot save this record because it has been changed by Bob Baker");
    // The old password and the verification are wrong as well, so the order of the checks alone
    // decides which message appears.
    Type("not it", "x", "y");
    OK();
    EXPECT_FALSE(Closed());
    EXPECT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(Row(ann), before);
    EXPECT_TRUE(DayLogLines().isEmpty());
    // QFileInfo also gives 0 for a file that does not exist, so this holds whether the journal is
    // empty or was never made.
    EXPECT_EQ(QFileInfo(DayFile(".bij")).size(), 0);
}

TEST_F(ChangePassword, RowDeletedMeanwhileKeepsWhatWasTyped) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Exec("DELETE FROM user WHERE UserID=?", {ann});
    ui.ExpectBox(1, "Cannot save this record because it no longer exists");
    Type("secret", "x", "x");
    OK();
    EXPECT_FALSE(Closed());
    EXPECT_TRUE(w->TestProbe().Modified);
    EXPECT_EQ(Typed(), "secret/x/x");
    EXPECT_TRUE(DayLogLines().isEmpty());
}

TEST_F(ChangePassword, TabSkipsTheReferenceFields) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    // The starting focus is recorded first, so five Tabs give six names, and the last one shows
    // that the chain returns to its start.
    QStringList order{form->focusedName()};
    for (int i = 0; i < 5; ++i) {
        form->pressTab();
        order << form->focusedName();
    }
    EXPECT_EQ(order,
              QStringList({"OldPassword", "NewPassword", "VerifyPassword", "cmdOK", "cmdCancel", "OldPassword"}));
}

TEST_F(ChangePassword, CancelAndEscapeCloseWithoutSaving) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    const QString before = Row(ann);
    Type("secret", "x", "x");
    form->click("cmdCancel");
    EXPECT_TRUE(Closed());
    // A deletion queued with deleteLater waits for the event loop; this runs it now, so the first
    // window does not linger beside the second.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_TRUE(Open());
    EXPECT_EQ(form->text("OldPassword"), "");  // a fresh window
    Type("secret", "x", "x");
    form->pressEscape();
    EXPECT_TRUE(Closed());
    EXPECT_EQ(Row(ann), before);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

}  // namespace
