/*
 * Plays App::Event_Open and App::Event_Close through with ScriptedUi in place of the user: windows
 * and boxes are given their answers beforehand, and the tests then check which came up, in what
 * order and with what result. The tests share AppStarted, AppInitComplete, DatabaseConnected and
 * the settings folder, so a test sets the flags it depends on before the call, and some clean up
 * after it.
 */
#include "app/App.h"
#include "app/App_gui.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "log/StackCleaner.h"
#include "options/Globals_Ini.h"
#include "options/Globals_Login.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString ConfigFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Vellinor");
}

// Files other than the day log and its journals.
QStringList SettingsFiles() {
    // Gives bare names, not paths, so callers add the folder. Folders aren't listed, even one
    // named like a settings file.
    QStringList files = QDir(ConfigFolder()).entryList(QDir::Files);
    files.removeIf([](const QString& f) {
        return f.endsWith(QStringLiteral(".log")) || f.endsWith(QStringLiteral(".bij")) ||
               f.endsWith(QStringLiteral(".aij")) || f.endsWith(QStringLiteral(".lock"));
    });
    return files;
}

}  // namespace

TEST(StartupTest, FirstRunAsksForAConnectionAndAfterTwoFailuresForALogin) {
    App::AppStarted = false;
    ScriptedUi ui;
    ui.AnswerAll(QString(), 1);
    ui.NextFile(QString());  // the first entry's import offer
    QStringList seen;
    // Notes how many boxes came before each window, as in "frmLogin after 2", which ties windows
    // and boxes into one order.
    const auto record = [&](QDialog& d) {
        seen << d.objectName() + QStringLiteral(" after ") + QString::number(ui.Boxes().size());
        return int(QDialog::Rejected);
    };
    ui.ExpectModal(record);
    ui.ExpectModal(record);
    ui.ExpectModal(record);
    ASSERT_TRUE(App::Event_Open());
    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen[0], "frmDBConnect after 0");  // before any attempt
    EXPECT_TRUE(seen[1].startsWith(QStringLiteral("frmDBConnect")));
    EXPECT_TRUE(seen[2].startsWith(QStringLiteral("frmLogin")));
    // The box comes after the second attempt and before the login window.
    const qsizetype notConnected = ui.Messages().indexOf(QStringLiteral("Database is not connected."));
    // indexOf gives -1 when the box didn't come, and 0 would mean that no other box came before
    // it; both fail here.
    ASSERT_GE(notConnected, 1) << ui.Messages().join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(ui.Boxes()[notConnected].explanation,
              "Click Database, then Select/Connect to connect an existing database.");
    // The third word is the count of boxes: with the box at index 1, the login window must have
    // seen at least 2.
    EXPECT_GT(seen[2].section(QLatin1Char(' '), 2).toLongLong(), notConnected);
    EXPECT_EQ(App::DatabaseConnectionIndex, 1);
    EXPECT_EQ(Data::Session.CurUser, 0);
    EXPECT_TRUE(App::AppStarted);
}

TEST(StartupTest, AFaultDuringStartUpShowsTheCrashBoxAndNothingIsWrittenAtClose) {
    App::AppStarted = false;
    ScriptedUi ui;
    ui.NextFile(QString());
    // The fault is thrown out of the first window, so it strikes in the middle of start-up.
    ui.ExpectModal([](QDialog&) -> int { throw RuntimeException("test fault"); });
    ui.ExpectBox(1, QStringLiteral("Congratulations! You've discovered a bug in Vellinor."));
    ASSERT_TRUE(App::Event_Open());
    EXPECT_FALSE(App::AppStarted);
    Data::Session.AppInitComplete = true;  // even with a main window open, a start-up that broke writes nothing
    App::Event_Close();
    Data::Session.AppInitComplete = false;
    EXPECT_TRUE(SettingsFiles().isEmpty()) << SettingsFiles().join(' ').toStdString();
}

class StartupDbTest : public DbTest {};

TEST_F(StartupDbTest, AFailedAutomaticLoginShowsTheLoginWindow) {
    InitScheduleDatabase(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    ChooseAsCurrentSchedule();
    Data::Session.AutologinUsername = QStringLiteral("Admin");
    Data::Session.AppInitComplete = true;
    // Puts the automatic login's user name into the options file before start-up; the flag is
    // raised for this write alone.
    ASSERT_TRUE(Globals::WriteIni(false));
    Data::Session.AppInitComplete = false;
    TestDb::ProgramConnection().reset();

    App::AppStarted = false;
    ScriptedUi ui;
    ui.AnswerAll(QStringLiteral("Automatic Login"), 1);
    ui.AnswerAll(QStringLiteral("Your password needs to be reset"), 1);
    QStringList seen;
    ui.ExpectModal([&](QDialog& d) {
        seen << d.objectName();
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(App::Event_Open());
    EXPECT_TRUE(Data::DatabaseConnected);
    // One window alone: the database connects, so no connection window comes before the login.
    EXPECT_EQ(seen, QStringList{QStringLiteral("frmLogin")});
    EXPECT_EQ(Data::Session.CurUser, 0);
    EXPECT_TRUE(App::AppStarted);
    Data::DatabaseConnected = false;
}

TEST(StartupTest, AGeometryFileNotWrittenAtCloseIsToldAndTheOptionsAreStillWritten) {
    const QString geometry = ConfigFolder() + QStringLiteral("/Geometry.ini");
    // Cleared first, so that a settings file found at the end was written by this close.
    for (const QString& f : SettingsFiles()) QFile::remove(ConfigFolder() + QLatin1Char('/') + f);
    // A folder can't be opened for writing even by an administrator, which missing permissions
    // wouldn't ensure.
    ASSERT_TRUE(QDir().mkpath(geometry));  // a folder where the file should be
    App::AppStarted = true;
    Data::Session.AppInitComplete = true;
    {
        ScriptedUi ui;
        ui.ExpectBox(1, QStringLiteral("Unable to save the window positions file."));
        App::Event_Close();
        EXPECT_EQ(ui.Messages(), QStringList{QStringLiteral("Unable to save the window positions file.")});
    }
    Data::Session.AppInitComplete = false;
    App::AppStarted = false;
    EXPECT_TRUE(QFileInfo(geometry).isDir());
    EXPECT_FALSE(SettingsFiles().isEmpty());  // the options file
    QDir().rmdir(geometry);
    // The fault test expects a folder without settings files, so what this close wrote is removed.
    for (const QString& f : SettingsFiles()) QFile::remove(ConfigFolder() + QLatin1Char('/') + f);
}
