// A two-week season opening on a Sunday with weekly days off and nights off set up, activity 2 marked as time off,
// the day log open and a user who may change everything unless a test says else.
#pragma once

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "log/Log.h"
#include "platform/ListBox.h"
#include "platform/Paths.h"
#include "support/ScriptedUi.h"
#include "support/Season.h"
#include "support/WindowDriver.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

class TimeOffWindowTest : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        SeasonSize size;
        size.openDate = QDate(2025, 6, 29);
        size.weeks = 2;
        BuildSeason(size);
        if (HasFatalFailure()) return;
        Data::Session.CurUser = season.admin;
        Data::Session.PrivUpdate = true;
        Data::Session.PrivAdmin = true;
        Log::CloseLog();
        for (const char* ext : {".log", ".bij", ".aij"}) QFile::remove(DayFile(ext));
        ASSERT_TRUE(Log::OpenLog());
        dayOffLoc = season.actLoc[2];
        nitOffLoc = season.actLoc[3];
        Exec("UPDATE act SET Off=1 WHERE ActID=?", {season.activity[2]});
        Param("DayOffActLocID", QString::number(dayOffLoc));
        Param("NitOffActLocID", QString::number(nitOffLoc));
        Param("DayOffPeriodID", QString::number(season.period[2]));
        Param("DayOffEndPeriodID", "0");
        Param("NitOffPeriodID", QString::number(season.period[3]));
        Param("TimeOffBegins", "2025-06-29");
        Param("TimeOffEnds", "2025-07-12");
    }
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Data::Session.PrivUpdate = false;
        Data::Session.PrivAdmin = false;
        Data::Session.CurUser = 0;
        Log::CloseLog();
        SeasonTest::TearDown();
    }
    void Param(const QString& name, const QString& value) {
        Exec("DELETE FROM db WHERE ParamName=?", {name});
        Exec("INSERT INTO db (ParamName, ParamValue) VALUES (?, ?)", {name, value});
    }
    // One value read on a connection of its own; "(none)" when no row matches.
    QString Value(const QString& sql, const QVariantList& values = {}) {
        auto rs = Other()->Run(sql, values);
        return rs && !rs->AtEnd() ? rs->StringValue(0) : QStringLiteral("(none)");
    }
    static QString DayFile(const QString& ext) { return Paths::PreferencesFolder() + "/20250629" + ext; }
    // "action|code|text" of each line of the day log so far.
    static QStringList Changes() {
        Log::CloseLog();  // flushes; reopened for the rest of the test
        QFile f(DayFile(".log"));
        const QByteArray all = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        EXPECT_TRUE(Log::OpenLog());
        QStringList out;
        for (const QString& line : QString::fromUtf8(all).split('\n', Qt::SkipEmptyParts))
            out << line.section('|', 3, 4) + "|" + line.section('|', 8);
        return out;
    }

    qint64 dayOffLoc = 0, nitOffLoc = 0;
};

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
