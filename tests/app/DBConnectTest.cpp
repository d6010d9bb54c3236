/*
 * Drives the two connection windows as a user would and checks what reaches the connection slots,
 * the current index and the login session. A test fills the slots, sets the index, opens a window
 * and works it by widget name through a WindowDriver, while ScriptedUi supplies the answers to
 * boxes, file dialogs and modal openings. Slots, index and session are globals, so the fixtures
 * reset them around the tests. The last test connects to a real test database, because logging out
 * depends on the identity read there.
 */
#include "app/App.h"
#include "options/Globals.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "app/Data_Connect.h"
#include "app/frmDBConnect.h"
#include "app/frmDBNew.h"
#include "options/Globals_Ini.h"
#include "options/Globals_Login.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"
#include "support/WindowDriver.h"
#include "users/frmLogin.h"
#include "support/EndWindows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

#include <functional>

namespace {

// The host repeats the name in lower case, A giving a.example, so the host field tells which
// connection a window shows. No field is empty, as OK refuses an empty one.
App::ConnectionValues Conn(const QString& name) {
    return {name,
            name.toLower() + QStringLiteral(".example"),
            QStringLiteral("3306"),
            QStringLiteral("u"),
            QStringLiteral("p"),
            QStringLiteral("db")};
}

class DBConnectTest : public ::testing::Test {
protected:
    void SetUp() override {
        App::DatabaseConnection.fill(QString());
        App::DatabaseConnectionIndex = 0;
        Data::Session.AppInitComplete = false;
        Data::DatabaseConnected = false;
        Globals::Geo = {};
    }
    // w is null here when a test opened no window through it or the window has already been
    // destroyed. CurUser is reset because some tests set a logged-in user.
    void TearDown() override {
        TestSupport::DeleteDroppingEdits(w.data());
        App::DatabaseConnection.fill(QString());
        App::DatabaseConnectionIndex = 0;
        Data::Session.CurUser = 0;
    }
    WindowDriver Open() {
        w = frmDBConnect::Instance();
        return WindowDriver(w);
    }
    // Slots count from 1, so names[0] goes into slot 1. The current index is left for the test to
    // set before opening a window.
    void Fill(const QStringList& names) {
        for (qsizetype i = 0; i < names.size(); ++i)
            App::DatabaseConnection[size_t(i + 1)] = App::StoreConnection(Conn(names[i]));
    }
    QString Name(qint64 slot) const { return App::ConnectionName(App::DatabaseConnection[size_t(slot)]); }

    QPointer<frmDBConnect> w;
};

// deleteLater only posts an event, and no event loop runs between the steps of a test. Sending the
// posted deletions here lets the caller check that a closed window is gone.
void DeleteClosed() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The two windows that share the connection fields.
const std::function<QWidget*()> kConnectionWindows[] = {[] { return frmDBConnect::Instance(); },
                                                        [] { return frmDBNew::Instance(); }};

}  // namespace

TEST_F(DBConnectTest, AnEditIsStoredBeforeAnotherConnectionIsShown) {
    Fill({"A", "B", "C"});
    App::DatabaseConnectionIndex = 1;
    ScriptedUi ui;
    WindowDriver window = Open();
    // Loading the fields on opening must not count as an edit. Typing does, and choosing B then
    // writes the fields back to slot 1 before they are refilled.
    EXPECT_FALSE(w->TestProbe().Modified);
    EXPECT_EQ(window.text("txtHost"), "a.example");
    window.type("txtHost", QStringLiteral("edited.example"));
    EXPECT_TRUE(w->TestProbe().Modified);
    window.choose("cbxDB", "B");
    EXPECT_EQ(App::ReadConnection(App::DatabaseConnection[1])->Host, "edited.example");
    EXPECT_EQ(window.text("txtHost"), "b.example");
    EXPECT_EQ(App::DatabaseConnectionIndex, 2);
    // Cancel keeps the chosen connection current, so start-up tries that one next.
    window.click("cmdCancel");
    EXPECT_EQ(App::DatabaseConnectionIndex, 2);
    // The save reached the options file although no main window has opened.
    App::DatabaseConnection.fill(QString());
    // The slots were emptied just before, so the edited host can come only from what ReadIni
    // loads.
    Globals::ReadIni();
    EXPECT_EQ(App::ReadConnection(App::DatabaseConnection[1])->Host, "edited.example");
}

// C moves into slot 2, the number that was current. The index drops to 0 so that C does not become
// current unasked, and the cleared fields do not count as an edit.
TEST_F(DBConnectTest, DeletingTheMiddleOneLeavesNothingCurrent) {
    Fill({"A", "B", "C"});
    App::DatabaseConnectionIndex = 2;
    ScriptedUi ui;
    WindowDriver window = Open();
    window.click("cmdDelete");
    EXPECT_EQ(Name(1), "A");
    EXPECT_EQ(Name(2), "C");
    EXPECT_TRUE(App::DatabaseConnection[3].isEmpty());
    EXPECT_EQ(App::DatabaseConnectionIndex, 0);
    EXPECT_EQ(w->cbxDB->count(), 2);
    EXPECT_EQ(w->cbxDB->currentIndex(), -1);
    EXPECT_TRUE(w->txtName->text().isEmpty());
    EXPECT_FALSE(w->TestProbe().Modified);
    // With nothing current a second Delete removes nothing, also not after typing.
    window.type("txtName", QStringLiteral("typed"));
    window.click("cmdDelete");
    EXPECT_EQ(App::ConnectionCount(), 2);
    EXPECT_EQ(Name(1), "A");
}

TEST_F(DBConnectTest, DeletingTheOnlyOneRecreatesMyConnection) {
    Fill({"A"});
    App::DatabaseConnectionIndex = 1;
    ScriptedUi ui;
    WindowDriver window = Open();
    // Queued before the click, because the file dialog is asked for while the click is still being
    // handled.
    ui.NextFile(QString());  // the import offered with the new first entry is cancelled
    window.click("cmdDelete");
    EXPECT_EQ(ui.FileRequests().size(), 1);
    EXPECT_EQ(Name(1), "My Connection");
    EXPECT_EQ(App::DatabaseConnectionIndex, 1);
    EXPECT_EQ(w->cbxDB->currentText(), "My Connection");
    EXPECT_TRUE(w->txtHost->text().isEmpty());
}

// No slot is filled, so opening the window creates the first entry, makes it current and asks for
// a file. The scripted answer has to be ready by then.
TEST_F(DBConnectTest, FirstRunStartsWithMyConnectionAndOffersAnImport) {
    ScriptedUi ui;
    ui.NextFile(QString());
    w = frmDBConnect::Instance();
    EXPECT_EQ(ui.FileRequests().size(), 1);
    EXPECT_EQ(App::DatabaseConnectionIndex, 1);
    EXPECT_EQ(w->txtName->text(), "My Connection");
    EXPECT_EQ(w->cbxDB->count(), 1);
}

TEST_F(DBConnectTest, TwentyFiveConnectionsAreTheLimit) {
    QStringList names;
    // Padding to two digits keeps name order and slot order alike; without it C10 would sort
    // before C2.
    for (int i = 1; i <= 25; ++i) names << QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'));
    Fill(names);
    App::DatabaseConnectionIndex = 3;
    ScriptedUi ui;
    WindowDriver window = Open();
    for (const char* button : {"cmdAdd", "cmdImport"}) {
        ui.ExpectBox(1, QStringLiteral("Exceeded maximum of 25 connections"));
        window.click(button);
    }
    // Import checks the limit before it asks for a file.
    EXPECT_TRUE(ui.FileRequests().isEmpty());
    EXPECT_EQ(App::ConnectionCount(), 25);
    EXPECT_EQ(App::DatabaseConnectionIndex, 3);
    EXPECT_EQ(w->cbxDB->count(), 25);
}

TEST_F(DBConnectTest, AddStartsANewCurrentEntry) {
    Fill({"A"});
    App::DatabaseConnectionIndex = 1;
    ScriptedUi ui;
    WindowDriver window = Open();
    window.click("cmdAdd");
    EXPECT_EQ(App::DatabaseConnectionIndex, 2);
    EXPECT_EQ(Name(2), "New Connection");
    EXPECT_EQ(w->txtName->text(), "New Connection");
    EXPECT_FALSE(w->TestProbe().Modified);
}

TEST_F(DBConnectTest, ConnectWithAnEmptyFieldIsRefused) {
    Fill({"A"});
    App::DatabaseConnectionIndex = 1;
    ScriptedUi ui;
    WindowDriver window = Open();
    window.type("txtPassword", QString());
    ui.ExpectBox(1, QStringLiteral("Required data is missing."));
    window.click("cmdOK");
    // 0 is QDialog::Rejected and also the result of a dialog that has not finished, so OK did not
    // accept it.
    EXPECT_EQ(w->result(), 0);
    // The refused entry was not saved.
    EXPECT_EQ(App::ReadConnection(App::DatabaseConnection[1])->Password, "p");
    // A comma would spoil the saved entry, so it is refused too.
    window.type("txtPassword", QStringLiteral("a,b"));
    // Joined with the others, "a,b" would turn six values into seven, and the entry could no
    // longer be read.
    ui.ExpectBox(1, QStringLiteral("A connection value cannot contain a comma."));
    window.click("cmdOK");
    EXPECT_EQ(App::ReadConnection(App::DatabaseConnection[1])->Password, "p");
}

// The handlers run in order, one for each ShowModal. The first leaves an unsaved host behind, and
// the second has to see the stored one again. That holds because the dialog is gone once ShowModal
// returns, as Existing shows.
TEST_F(DBConnectTest, EveryModalOpeningStartsAfresh) {
    Fill({"A"});
    App::DatabaseConnectionIndex = 1;
    ScriptedUi ui;
    ui.ExpectModal([](QDialog& d) {
        WindowDriver(&d).type("txtHost", QStringLiteral("typed.example"));
        return int(QDialog::Rejected);
    });
    ui.ExpectModal([](QDialog& d) {
        EXPECT_EQ(WindowDriver(&d).text("txtHost"), "a.example");
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(frmDBConnect::ShowModal(), int(QDialog::Rejected));
    EXPECT_EQ(frmDBConnect::Existing(), nullptr);
    frmDBConnect::ShowModal();
}

// In both connection windows Return presses the OK button and Escape the Cancel button.
TEST_F(DBConnectTest, ReturnPressesOKAndEscapeCancels) {
    Fill({"A"});
    App::DatabaseConnectionIndex = 1;
    Data::Session.CurUser = 1;  // somebody is logged in: the new-database window just closes
    ScriptedUi ui;
    for (const auto& open : kConnectionWindows) {
        QPointer<QWidget> window = open();
        SCOPED_TRACE(window->objectName().toStdString());
        window->show();
        WindowDriver driver(window);
        // The empty password makes OK refuse, so the window stays open and Escape can be tried on
        // it. This gives one box for each of the two windows.
        driver.type("txtPassword", QString());
        ui.ExpectBox(1, QStringLiteral("Required data is missing."));
        driver.pressReturn();
        EXPECT_TRUE(window && window->isVisible());
        driver.pressEscape();
        DeleteClosed();
        EXPECT_TRUE(window.isNull());
    }
    EXPECT_EQ(ui.Boxes().size(), 2);
    // Escape dropped the edit, as Cancel does.
    EXPECT_EQ(App::ReadConnection(App::DatabaseConnection[1])->Password, "p");
}

TEST_F(DBConnectTest, TheConnectionWindowsReopenWhereTheyWereClosed) {
    Fill({"A"});
    App::DatabaseConnectionIndex = 1;
    Data::Session.CurUser = 1;
    ScriptedUi ui;
    for (const auto& open : kConnectionWindows) {
        QPointer<QWidget> window = open();
        SCOPED_TRACE(window->objectName().toStdString());
        window->show();
        window->move(40, 30);
        WindowDriver(window).click("cmdCancel");
        // The old window has to be destroyed before it is opened again; otherwise the position
        // could come from the same object instead of from what was remembered.
        DeleteClosed();
        ASSERT_TRUE(window.isNull());
        window = open();
        EXPECT_EQ(window->pos(), QPoint(40, 30));
        TestSupport::DeleteDroppingEdits(window.data());
    }
}

// The base set-up runs first and its tear-down last, so logging out and resetting the globals
// happen while the base fixture is still in place.
class DBConnectDbTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // Connecting another database asks for a login.
        frmLogin::InstallOpener();
    }
    void TearDown() override {
        Globals::Logout();
        Data::DatabaseConnected = false;
        App::DatabaseConnection.fill(QString());
        App::DatabaseConnectionIndex = 0;
        DbTest::TearDown();
    }
};

TEST_F(DBConnectDbTest, ConnectingAnotherDatabaseLogsTheUserOut) {
    const qint64 admin = InitScheduleDatabase(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    ChooseAsCurrentSchedule();
    ScriptedUi ui;
    ASSERT_TRUE(Data::ConnectToData());
    ASSERT_TRUE(Globals::SetUserPassword(admin, QStringLiteral("pw")));
    QList<qint64> startScreens;
    Globals::SetStartScreenOpener([&startScreens](qint64 screen) { startScreens << screen; });
    Globals::LoginUser(Globals::kTypedLogin, QStringLiteral("Admin"), QStringLiteral("pw"));
    ASSERT_EQ(Data::Session.CurUser, admin);
    // The opener refers to the local list startScreens, so it is taken out before the list goes
    // out of scope.
    Globals::SetStartScreenOpener({});
    EXPECT_EQ(startScreens, QList<qint64>{0});
    // Another database on the same connection: the identity read at connect differs.
    Exec(QStringLiteral("DELETE FROM db WHERE ParamName='DBID'"));
    // The connection values stay the same, so the changed DBID alone makes the next connect count
    // as another database.
    Exec(QStringLiteral("INSERT INTO db (ParamName, ParamValue) VALUES ('DBID', ?)"), {QStringLiteral("another")});

    QPointer<frmDBConnect> w = frmDBConnect::Instance();
    WindowDriver(w).click("cmdOK");
    EXPECT_TRUE(Data::DatabaseConnected);
    EXPECT_EQ(Data::DBID, "another");
    EXPECT_EQ(Data::Session.CurUser, 0);
    EXPECT_FALSE(Data::Session.PrivAdmin);
    // Nothing hands the login window to the test, so it is looked up by object name among the
    // top-level widgets. EXPECT_NE lets the test run on after a failure, hence the null check
    // before close.
    QWidget* login = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "frmLogin" && top->isVisible()) login = top;
    EXPECT_NE(login, nullptr);
    if (login) login->close();
    TestSupport::DeleteDroppingEdits(w.data());
}
