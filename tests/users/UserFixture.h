// A schedule database with its Admin row, today's day log open and a clock fixed at 2025-07-08 09:00:00, for the
// tests of logging in and of the own-account window.
#pragma once

#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "log/Log.h"
#include "options/Globals_Login.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "schema/BackupRestore.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"
#include "util/Util4_Password.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>

#include <gtest/gtest.h>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

class UserTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        admin = InitScheduleDatabase(kNow);
        Data::DBID = "camp1";
        Log::CloseLog();
        for (const char* ext : {".log", ".bij", ".aij"}) QFile::remove(DayFile(ext));
        ASSERT_TRUE(Log::OpenLog());
        Globals::Logout();
        Globals::ForgetLogin();
        Globals::PrinterAndTextEnabled = true;
        Globals::SetStartScreenOpener([this](qint64 screen) { opened << screen; });
        Globals::SetPrintDestinationsListener([this] { ++printNotices; });
    }
    void TearDown() override {
        Globals::SetStartScreenOpener({});
        Globals::SetPrintDestinationsListener({});
        Globals::Logout();
        Globals::ForgetLogin();
        Log::CloseLog();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DbTest::TearDown();
    }

    // A user row as the users window would leave it; digest by method (method 2's digest is a decimal number).
    qint64 AddUser(const QString& name, const QString& fullname, qint64 method, const QString& password,
                   bool enabled = true) {
        const qint64 id = Data::AllocItem(10025);
        Exec("UPDATE user SET Username=?, Fullname=?, PwdMethod=?, Pwd=?, Enabled=? WHERE UserID=?",
             {name, fullname, method, Util4::HashPassword(method, password, name), enabled ? 1 : 0, id});
        return id;
    }
    // A fingerprint of every user row, to show that a refused login changes none.
    QString Users() {
        auto rs = Other()->Run(
            "SELECT GROUP_CONCAT(CONCAT_WS(',', UserID, Username, PwdMethod, Pwd, Seq, UpdateBy, UpdateDate) "
            "ORDER BY UserID SEPARATOR ';') FROM user");
        return rs && !rs->AtEnd() ? rs->StringValue(0) : QString();
    }
    QString Column(qint64 id, const QString& column) {
        auto rs = Other()->Run("SELECT `" + column + "` FROM user WHERE UserID=?", {id});
        return rs && !rs->AtEnd() ? rs->StringValue(0) : QStringLiteral("(none)");
    }

    static QString DayFile(const QString& ext) { return Paths::PreferencesFolder() + "/20250708" + ext; }
    static QByteArray DayLog() {
        Log::CloseLog();  // flushes; the next test step reopens
        QFile f(DayFile(".log"));
        const QByteArray all = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        EXPECT_TRUE(Log::OpenLog());
        return all;
    }
    // The day log's lines after the start of the test, without the start line the fixture never writes.
    static QStringList DayLogLines() { return QString::fromUtf8(DayLog()).split('\n', Qt::SkipEmptyParts); }
    // Puts the record back from a journal at a line's position, as undo and redo do.
    static void RestoreFrom(const QString& ext, qint64 pos) {
        QFile f(DayFile(ext));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ASSERT_TRUE(f.seek(pos));
        QDataStream in(&f);
        in.setByteOrder(QDataStream::LittleEndian);
        (void)BackupRestore::RestoreItem(in, 0, false);
    }

    static inline const QDateTime kNow{QDate(2025, 7, 8), QTime(9, 0, 0)};
    qint64 admin = 0;
    QList<qint64> opened;
    int printNotices = 0;
};
