#include "app/App.h"
#include "app/Data_Doors.h"
#include "app/Data_Session.h"
#include "app/Data_Connect.h"
#include "app/frmDBConnect.h"
#include "options/Globals_Ini.h"
#include "options/Globals_Login.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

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
        Data::AppInitComplete = false;
        Data::DatabaseConnected = false;
    }
    void TearDown() override {
        if (w) delete w.data();
        App::DatabaseConnection.fill(QString());
        App::DatabaseConnectionIndex = 0;
    }
    void Fill(const QStringList& names) {
        for (qsizetype i = 0; i < names.size(); ++i)
            App::DatabaseConnection[size_t(i + 1)] = App::StoreConnection(Conn(names[i]));
    }
    QString Name(qint64 slot) const { return App::ConnectionName(App::DatabaseConnection[size_t(slot)]); }

    QPointer<frmDBConnect> w;
};

}  // namespace

TEST_F(DBConnectTest, AnEditIsStoredBeforeAnotherConnectionIsShown) {
    Fill({"A", "B", "C"});
    App::DatabaseConnectionIndex = 1;
    ScriptedUi ui;
    w = frmDBConnect::Instance();
    EXPECT_FALSE(w->Modified);
    EXPECT_EQ(w->txtHost->text(), "a.example");
    w->txtHost->setText(QStringLiteral("edited.example"));
    EXPECT_TRUE(w->Modified);
    w->cbxDB->setCurrentIndex(1);
    EXPECT_EQ(App::ReadConnection(App::DatabaseConnection[1])->Host, "edited.example");
    EXPECT_EQ(w->txtHost->text(), "b.example");
    EXPECT_EQ(App::DatabaseConnectionIndex, 2);
    // Cancel keeps the chosen connection current, so start-up tries that one next.
    QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
    EXPECT_EQ(App::DatabaseConnectionIndex, 2);
    // The save reached the options file although no main window has opened.
    App::DatabaseConnection.fill(QString());
    Globals::ReadIni();
    EXPECT_EQ(App::ReadConnection(App::DatabaseConnection[1])->Host, "edited.example");
}

TEST_F(DBConnectTest, DeletingTheMiddleOneLeavesNothingCurrent) {
    Fill({"A", "B", "C"});
    App::DatabaseConnectionIndex = 2;
    ScriptedUi ui;
    w = frmDBConnect::Instance();
    QTest::mouseClick(w->cmdDelete, Qt::LeftButton);
    EXPECT_EQ(Name(1), "A");
    EXPECT_EQ(Name(2), "C");
    EXPECT_TRUE(App::DatabaseConnection[3].isEmpty());
    EXPECT_EQ(App::DatabaseConnectionIndex, 0);
    EXPECT_EQ(w->cbxDB->count(), 2);
    EXPECT_EQ(w->cbxDB->currentIndex(), -1);
    EXPECT_TRUE(w->txtName->text().isEmpty());
    EXPECT_FALSE(w->Modified);
    // With nothing current a second Delete removes nothing, also not after typing.
    w->txtName->setText(QStringLiteral("typed"));
    QTest::mouseClick(w->cmdDelete, Qt::LeftButton);
    EXPECT_EQ(App::ConnectionCount(), 2);
    EXPECT_EQ(Name(1), "A");
}

TEST_F(DBConnectTest, DeletingTheOnlyOneRecreatesMyConnection) {
    Fill({"A"});
    App::DatabaseConnectionIndex = 1;
    ScriptedUi ui;
    w = frmDBConnect::Instance();
    ui.NextFile(QString());  // the import offered with the new first entry is cancelled
    QTest::mouseClick(w->cmdDelete, Qt::LeftButton);
    EXPECT_EQ(ui.FileRequests().size(), 1);
    EXPECT_EQ(Name(1), "My Connection");
    EXPECT_EQ(App::DatabaseConnectionIndex, 1);
    EXPECT_EQ(w->cbxDB->currentText(), "My Connection");
    EXPECT_TRUE(w->txtHost->text().isEmpty());
}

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
    for (int i = 1; i <= 25; ++i) names << QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'));
    Fill(names);
    App::DatabaseConnectionIndex = 3;
    ScriptedUi ui;
    w = frmDBConnect::Instance();
    for (QPushButton* button : {w->cmdAdd, w->cmdImport}) {
        ui.ExpectBox(1, QStringLiteral("Exceeded maximum of 25 connections"));
        QTest::mouseClick(button, Qt::LeftButton);
    }
    EXPECT_TRUE(ui.FileRequests().isEmpty());
    EXPECT_EQ(App::ConnectionCount(), 25);
    EXPECT_EQ(App::DatabaseConnectionIndex, 3);
    EXPECT_EQ(w->cbxDB->count(), 25);
}

TEST_F(DBConnectTest, AddStartsANewCurrentEntry) {
    Fill({"A"});
    App::DatabaseConnectionIndex = 1;
    ScriptedUi ui;
    w = frmDBConnect::Instance();
    QTest::mouseClick(w->cmdAdd, Qt::LeftButton);
    EXPECT_EQ(App::DatabaseConnectionIndex, 2);
    EXPECT_EQ(Name(2), "New Connection");
    EXPECT_EQ(w->txtName->text(), "New Connection");
    EXPECT_FALSE(w->Modified);
}

TEST_F(DBConnectTest, ConnectWithAnEmptyFieldIsRefused) {
    Fill({"A"});
    App::DatabaseConnectionIndex = 1;
    ScriptedUi ui;
    w = frmDBConnect::Instance();
    w->txtPassword->clear();
    ui.ExpectBox(1, QStringLiteral("Required data is missing."));
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_EQ(w->result(), 0);
    // The refused entry was not saved.
    EXPECT_EQ(App::ReadConnection(App::DatabaseConnection[1])->Password, "p");
    // A comma would spoil the saved entry, so it is refused too.
    w->txtPassword->setText(QStringLiteral("a,b"));
    ui.ExpectBox(1, QStringLiteral("A connection value cannot contain a comma."));
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_EQ(App::ReadConnection(App::DatabaseConnection[1])->Password, "p");
}

class DBConnectDbTest : public DbTest {
protected:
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
    Globals::LoginUser(Globals::kTypedLogin, QStringLiteral("Admin"), QStringLiteral("pw"));
    ASSERT_EQ(Data::CurUser, admin);
    // Another database on the same connection: the identity read at connect differs.
    Exec(QStringLiteral("DELETE FROM db WHERE ParamName='DBID'"));
    Exec(QStringLiteral("INSERT INTO db (ParamName, ParamValue) VALUES ('DBID', ?)"), {QStringLiteral("another")});

    QPointer<frmDBConnect> w = frmDBConnect::Instance();
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(Data::DatabaseConnected);
    EXPECT_EQ(Data::DBID, "another");
    EXPECT_EQ(Data::CurUser, 0);
    EXPECT_FALSE(Data::PrivAdmin);
    QWidget* login = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "frmLogin" && top->isVisible()) login = top;
    EXPECT_NE(login, nullptr);
    if (login) login->close();
    if (w) delete w.data();
}
