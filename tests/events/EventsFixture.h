// A small season with helpers to add events and tickets by hand, and to read what the day log wrote.
#pragma once

#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "events/Events.h"
#include "util/Debug.h"
#include "log/Log.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "support/JobRecord.h"
#include "support/Season.h"

#include <QFile>

class EventsTest : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BuildSeason();
        Events::ClearCaches();
        Events::QualityInfo.clear();
    }
    void TearDown() override {
        Log::CloseLog();
        Data::Session.ShowDebugSQL = false;
        SeasonTest::TearDown();
    }

    // A visible event of the given type at an activity-location, camp day and period.
    qint64 NewEvent(int actLocIndex, qint64 etype, int day, qint64 period, qint64 chainEventID = 0) {
        const qint64 id = Data::AllocItem(10006);
        Exec(
            "UPDATE event SET ActID=?, ActLocID=?, ETypeID=?, DayOfCamp=?, Week=?, Day=?, PeriodID=?, "
            "ChainEventID=? WHERE EventID=?",
            {season.actLocActivity[actLocIndex], season.actLoc[actLocIndex], etype, day, season.WeekOf(day),
             season.WeekdayOf(day), period, chainEventID, id});
        return id;
    }
    void Chain(qint64 from, qint64 to) { Exec("UPDATE event SET ChainEventID=? WHERE EventID=?", {to, from}); }
    // A row allocated as the program allocates it, then given its values.
    qint64 Insert(qint64 code, const QString& table, const QString& key, const QStringList& columns,
                  const QVariantList& values) {
        const qint64 id = Data::AllocItem(code);
        QStringList sets;
        for (const QString& c : columns) sets << c + "=?";
        Exec("UPDATE " + table + " SET " + sets.join(',') + " WHERE " + key + "=?", QVariantList(values) << id);
        return id;
    }
    qint64 Ctkt(qint64 eventID, qint64 camperID, int hidden = 0) {
        return Insert(10028, "ctkt", "CtktID", {"EventID", "CamperStaffID", "Hidden", "Choice"},
                      {eventID, camperID, hidden, 1});
    }
    qint64 Btkt(qint64 eventID, qint64 bunkID) {
        return Insert(10019, "btkt", "BtktID", {"EventID", "BunkID"}, {eventID, bunkID});
    }
    qint64 Stkt(qint64 eventID, qint64 staffID, int level) {
        return Insert(10018, "stkt", "StktID", {"EventID", "StaffID", "Level"}, {eventID, staffID, level});
    }

    // The day log's lines written since the log was opened, each reduced to action, code and text.
    void OpenLog() { ASSERT_TRUE(Log::OpenLog()); }
    QStringList LogLines() {
        QFile f(Paths::PreferencesFolder() + "/" + Clock::Now().date().toString("yyyyMMdd") + ".log");
        QStringList lines;
        if (!f.open(QIODevice::ReadOnly)) return lines;
        for (const QString& line : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)) {
            const QStringList fields = line.split('|');
            if (fields.size() < 9 || fields[4] == "10101") continue;
            lines << fields[3] + " " + fields[4] + " " + fields.mid(8).join('|');
        }
        return lines;
    }

    // Statements sent through the doors since the last call.
    int SqlSince() {
        int n = 0;
        for (const QString& line : Debug::Lines().mid(sqlMark_))
            if (line.contains("Sql: ")) ++n;
        sqlMark_ = int(Debug::Lines().size());
        return n;
    }
    void WatchSql() {
        Data::Session.ShowDebugSQL = true;
        sqlMark_ = int(Debug::Lines().size());
    }

    qint64 P(int i) const { return season.period[i]; }  // 0: Period 1, 1: Lunch, 2: Period 2, 3: Period 3

    // The rows of a select, each as its cells joined by commas.
    static QStringList Rows(const QString& sql, const QVariantList& values = {}) {
        return JobRecord::Rows(sql, values);
    }

private:
    int sqlMark_ = 0;
};
