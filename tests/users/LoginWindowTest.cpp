/*
 * Drives the login window through its controls and checks what a login, a refusal or a cancel
 * leaves in the session, on screen and among the message boxes. The fixture adds one user to the
 * shared test database and registers the openers that a login or a cancel calls. Open shows the
 * window and binds a driver to it, and Type fills the form before a test clicks. An expected box
 * has to be queued before the action that raises it, because the answer is needed while the click
 * is still being handled.
 */
#include "controls/Images.h"
#include "data/Data_Session.h"
#include "options/Globals_Login_gui.h"
#include "users/StartScreens_gui.h"
#include "users/UserFixture.h"
#include "app/frmDBNew.h"
#include "mainwindow/frmMain.h"
#include "users/frmLogin.h"
#include "support/WindowDriver.h"
#include "support/EndWindows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <optional>

namespace {

class LoginWindow : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        // A skip or a fatal failure in the base only returns from the base's own function, so it
        // is tested here. Without the test AddUser would run with no database behind it.
        if (IsSkipped() || HasFatalFailure()) return;
        ann = AddUser("Ann", "Ann Archer", 3, "secret");
        // The windows the login window's choices open, as start-up registers them.
        frmLogin::InstallOpener();
        frmDBNew::InstallOpener();
        StartScreens::InstallQuitter();
        // Counts the request instead of ending the test program. The lambda holds this fixture, so
        // TearDown has to replace it before the fixture is gone.
        StartScreens::SetQuitter([this] { ++quits; });
        frmMain::InstallOpener();  // a login opens the main window
    }
    // The windows go before the base's TearDown, which logs out, closes the log and then takes the
    // database down.
    void TearDown() override {
        StartScreens::SetQuitter({});
        if (frmDBNew* dbNew = frmDBNew::Existing()) delete dbNew;
        TestSupport::DeleteDroppingEdits(w.data());
        UserTest::TearDown();
    }
    frmLogin* Open() {
        w = frmLogin::Instance();
        // Replaces the driver of an earlier window: a test that opens the window twice would
        // otherwise keep driving the first one.
        form.emplace(w);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return w;
    }
    // Sets all three controls each time, so leaving out the last argument also clears a tick left
    // from an earlier call.
    void Type(const QString& user, const QString& password, bool remember = false) {
        form->type("Username", user);
        form->type("Password", password);
        form->check("chRememberME", remember);
    }
    // A closed window may be hidden and waiting for its deferred deletion, or already deleted, in
    // which case the QPointer reads null. Both count as closed.
    bool Closed() const { return !w || !w->isVisible(); }

    QPointer<frmLogin> w;
    std::optional<WindowDriver> form;
    qint64 ann = 0;
    int quits = 0;
};

TEST_F(LoginWindow, ShowsDatabaseAndPicture) {
    ScriptedUi ui;
    Open();
    EXPECT_EQ(w->windowTitle(), "Login");
    EXPECT_EQ(w->size(), QSize(670, 270));
    EXPECT_EQ(form->text("DatabaseTitle"), "[New]");
    EXPECT_EQ(form->text("Banner"), "[New Scheduling Database]");
    const MySQL::ConnectionSettings s = TestDb::ProgramConnection()->Settings();
    // The host comes from the live connection, so the expected text follows whichever server the
    // tests use.
    EXPECT_EQ(form->text("DBInfo"), "Login to " + dbName + " on " + s.host);
    EXPECT_EQ(form->control<QLineEdit>("Password")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(form->focusedName(), "Username");

    const QLabel* well = form->control<QLabel>("ImageWell1");
    EXPECT_FALSE(well->isEnabled());
    EXPECT_EQ(well->pixmap().size(), QSize(360, 270));
    // One shared picture, read once.
    EXPECT_EQ(Images::Lodge360().cacheKey(), Images::Lodge360().cacheKey());
    EXPECT_TRUE(Images::LoadPicture("lodge360.jpg").isNull());
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(LoginWindow, RefusalsMoveTheFocusAndKeepTheText) {
    ScriptedUi ui;
    Open();
    Type("Ann", "");
    form->click("cmdOK");
    // An empty password brings no box, only the focus on the field to fill. The unknown name below
    // does bring one.
    EXPECT_TRUE(ui.Boxes().isEmpty());
    EXPECT_EQ(form->focusedName(), "Password");

    ui.ExpectBox(1, "Username not found");
    Type("Zed", "secret");
    form->click("cmdOK");
    EXPECT_EQ(form->focusedName(), "Username");
    EXPECT_EQ(form->text("Username"), "Zed");
    EXPECT_EQ(form->text("Password"), "secret");
    EXPECT_FALSE(Closed());
    EXPECT_EQ(Data::Session.CurUser, 0);
}

TEST_F(LoginWindow, LoginWithoutRememberMeForgetsTheAutomaticLogin) {
    ScriptedUi ui;
    Data::Session.AutologinUsername = "Old";
    Data::Session.AutologinPassword = "x";
    Data::Session.AutologinValidate = "y";
    Open();
    Type("Ann", "secret");
    form->click("cmdOK");
    EXPECT_EQ(Data::Session.CurUser, ann);
    EXPECT_TRUE(Closed());
    EXPECT_EQ(opened, QList<qint64>({0}));
    // The joined text is empty only if all three values are, so one left behind fails the test.
    EXPECT_EQ(Data::Session.AutologinUsername + Data::Session.AutologinPassword + Data::Session.AutologinValidate, "");
}

TEST_F(LoginWindow, RememberMeLetsTheNextStartLogInWithoutTheWindow) {
    ScriptedUi ui;
    Open();
    Type(" Ann ", "secret", true);  // blanks typed around the name
    form->click("cmdOK");
    EXPECT_EQ(Data::Session.CurUser, ann);
    // Kept trimmed, as the options file will give it back at the next start.
    EXPECT_EQ(Data::Session.AutologinUsername, "Ann");

    // The next start: no login window comes (an unexpected modal window would fail the test).
    Globals::LoginAtStart();
    EXPECT_EQ(Data::Session.CurUser, ann);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(LoginWindow, StartShowsTheWindowWhenTheAutomaticLoginFails) {
    ScriptedUi ui;
    Data::Session.AutologinUsername = "Ann";
    // A name without its password and validation value is refused: first the box, then the login
    // window as a modal dialog.
    Data::Session.AutologinPassword = "";
    Data::Session.AutologinValidate = "";
    ui.ExpectBox(1, "Automatic Login information is invalid");
    // The handler stands in for the user at the dialog. Returning Rejected is a cancel, so
    // LoginAtStart comes back with nobody logged in.
    ui.ExpectModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "frmLogin");
        return int(QDialog::Rejected);
    });
    Globals::LoginAtStart();
    EXPECT_EQ(Data::Session.CurUser, 0);
    w = frmLogin::Instance();  // cleaned up by the fixture
}

TEST_F(LoginWindow, CancelChoices) {
    {
        ScriptedUi ui;
        Open();
        Type("Ann", "typed");
        // The number is the button that answers the box: 3 is Try Again here, 2 below is New
        // Database, and 1 in the second block is Quit.
        ui.ExpectBox(3, "What would you like to do?");
        form->click("cmdCancel");
        const Ui::MessageBoxRequest& box = ui.Boxes().at(0);
        EXPECT_EQ(box.icon, 3);
        EXPECT_EQ(box.explanation, "You can quit Vellinor, set up a new database, or try your login again?");
        EXPECT_EQ(QStringList({box.caption1, box.caption2, box.caption3}),
                  QStringList({"Quit", "New Database", "Try Again"}));
        EXPECT_EQ(box.defaultButton, 1);
        EXPECT_FALSE(Closed());
        EXPECT_EQ(form->focusedName(), "Username");
        EXPECT_EQ(form->text("Password"), "typed");

        ui.ExpectBox(2, "What would you like to do?");
        form->click("cmdCancel");
        // The new-database window takes over.
        ASSERT_TRUE(frmDBNew::Existing());
        EXPECT_TRUE(frmDBNew::Existing()->isVisible());
        EXPECT_TRUE(Closed());
        EXPECT_EQ(Data::Session.CurUser, 0);
    }
    {
        ScriptedUi ui;
        Open();
        ui.ExpectBox(1, "What would you like to do?");
        form->pressEscape();  // Escape is Cancel
        EXPECT_EQ(quits, 1);
        EXPECT_TRUE(Closed());
    }
}

TEST_F(LoginWindow, CloseBoxOnlyCloses) {
    ScriptedUi ui;
    Open();
    w->close();
    EXPECT_TRUE(Closed());
    EXPECT_TRUE(ui.Boxes().isEmpty());
    EXPECT_EQ(Data::Session.CurUser, 0);
    // The next use makes a fresh window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The deletion was posted, not done at once, so the test delivers it by hand. Only then does
    // the QPointer read null and Open get a new window with an empty name.
    EXPECT_TRUE(w.isNull());
    Open();
    EXPECT_EQ(form->text("Username"), "");
}

TEST_F(LoginWindow, TabWalksTheFieldsAndReturnLogsIn) {
    ScriptedUi ui;
    Open();
    QStringList order{form->focusedName()};
    // Five tabs after the starting field give six names. The last equals the first, which shows
    // that the walk closes its circle.
    for (int i = 0; i < 5; ++i) {
        form->pressTab();
        order << form->focusedName();
    }
    EXPECT_EQ(order, QStringList({"Username", "Password", "chRememberME", "cmdOK", "cmdCancel", "Username"}));

    Type("Ann", "secret");
    form->key("Password", Qt::Key_Return);
    EXPECT_EQ(Data::Session.CurUser, ann);
    EXPECT_TRUE(Closed());
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

}  // namespace
