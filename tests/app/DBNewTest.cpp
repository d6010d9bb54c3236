#include "app/App.h"
#include "app/Data.h"
#include "app/frmDBNew.h"
#include "options/Globals_Login.h"
#include "schema/BackupRestore.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

class DBNewTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BackupRestore::InitDBInfo();  // start-up builds the column schema before any window opens
        App::DatabaseConnection.fill(QString());
        App::DatabaseConnection[1] =
            App::StoreConnection({QStringLiteral("Old"), QStringLiteral("old.example"), QStringLiteral("3306"),
                                  QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("db")});
        App::DatabaseConnectionIndex = 1;
        Data::DatabaseConnected = true;
        const MySQL::ConnectionSettings s = TestDb::Settings(dbName);
        App::DatabaseCAFile = s.caFile;
        w = frmDBNew::Instance();
        w->txtName->setText(QStringLiteral("Summer"));
        w->txtHost->setText(s.host);
        w->txtPort->setText(QString::number(s.port));
        w->txtUsername->setText(s.user);
        w->txtPassword->setText(s.password);
        w->txtDBName->setText(dbName);
    }
    void TearDown() override {
        if (w) delete w.data();
        Globals::Logout();
        Data::DatabaseConnected = false;
        App::DatabaseConnection.fill(QString());
        App::DatabaseConnectionIndex = 0;
        App::DatabaseCAFile.clear();
        DbTest::TearDown();
    }
    QPointer<frmDBNew> w;
};

}  // namespace

TEST_F(DBNewTest, BuildsTheDatabaseSavesItsConnectionAndLogsTheAdministratorIn) {
    ScriptedUi ui;
    ui.ExpectBox(1, QStringLiteral("Are you sure?"));
    ui.ExpectBox(1, QStringLiteral("Database initialization complete.  Please set a password on the Admin account."));
    ui.ExpectModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "frmAdminPassword");
        d.findChild<QLineEdit*>(QStringLiteral("txtPassword1"))->setText(QStringLiteral("s3cret"));
        d.findChild<QLineEdit*>(QStringLiteral("txtPassword2"))->setText(QStringLiteral("s3cret"));
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);

    EXPECT_EQ(App::DatabaseConnectionIndex, 2);
    EXPECT_EQ(App::ConnectionName(App::DatabaseConnection[2]), "Summer");
    EXPECT_TRUE(Data::DatabaseConnected);
    EXPECT_GT(Data::CurUser, 0);
    EXPECT_TRUE(Data::PrivAdmin);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM user WHERE UserID=? AND PwdMethod=3"), {Data::CurUser}), 1);
    // The administrator can log in again with the password just set.
    Globals::Logout();
    EXPECT_EQ(Globals::LoginUser(Globals::kTypedLogin, QStringLiteral("Admin"), QStringLiteral("s3cret")),
              Globals::kLoginDone);
    EXPECT_GT(Data::CurUser, 0);
}

TEST_F(DBNewTest, EnterOnTheQuestionMeansCancel) {
    ScriptedUi ui;
    ui.ExpectBox(2, QStringLiteral("Are you sure?"));
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].defaultButton, 2);
    EXPECT_EQ(ui.Boxes()[0].caption2, "Cancel");
    EXPECT_EQ(App::DatabaseConnectionIndex, 1);
    EXPECT_TRUE(App::DatabaseConnection[2].isEmpty());
    EXPECT_TRUE(Data::DatabaseConnected);
}

TEST_F(DBNewTest, AFailedConnectionKeepsTheEntryAndTheWindow) {
    w->txtPassword->setText(QStringLiteral("wrong"));
    ScriptedUi ui;
    ui.ExpectBox(1, QStringLiteral("Are you sure?"));
    ui.ExpectBox(1, QStringLiteral("Unable to connect to database ") + dbName + QStringLiteral(" on "));
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_EQ(App::DatabaseConnectionIndex, 2);
    EXPECT_EQ(App::ConnectionName(App::DatabaseConnection[2]), "Summer");
    EXPECT_FALSE(Data::DatabaseConnected);
    EXPECT_EQ(w->result(), 0);
    EXPECT_FALSE(ui.Boxes().last().explanation.contains(QStringLiteral("wrong")));
}

TEST_F(DBNewTest, AnEmptyFieldOnlyAsksForIt) {
    w->txtDBName->clear();
    ScriptedUi ui;
    ui.ExpectBox(1, QStringLiteral("Required data is missing."));
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_EQ(App::DatabaseConnectionIndex, 1);
    EXPECT_TRUE(Data::DatabaseConnected);
}
