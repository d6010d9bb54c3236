// A small season for the automatic staff scheduling: four activity periods, three units of one bunk each (display
// orders 1 to 3), one counselor per bunk, two specialists, no CITs; helpers for events, tickets and weight sets.
#pragma once

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "events/Events.h"
#include "log/Log.h"
#include "people/StaffScore.h"
#include "support/ScriptedUi.h"
#include "support/Season.h"

#include <QStringList>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

struct WeightSet {
    qint64 Available = 0, NoFree = 0, Bunk = 0, Unit = 0, AdjacentUnit = 0, EGroup = 0, BusySecondary = 0;
    double Skill = 0;
    qint64 Dept = 0, Veteran = 0, XCIT = 0;
    double Interest = 0;
};

class AutoSchedTest : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        SeasonSize size;
        size.activityPeriods = 4;
        size.units = 3;
        size.bunks = 3;
        size.campersPerBunk = 1;
        size.cits = 0;
        BuildSeason(size);
        Events::ClearCaches();
        Events::QualityInfo.clear();
        Data::Session.PrivUpdate = true;
        Data::Session.CurrentParamID = 0;
        // Activity 2 has no skill rows: its candidates come from the fallback unless a test adds some.
        Exec("UPDATE act SET DeptID=?, CountAsSched=1, MinStaff=0", {season.dept[0]});
        // The season's own bunk events at the activity-location the tests schedule stay out of the way.
        Exec("DELETE btkt FROM btkt INNER JOIN event ON btkt.EventID=event.EventID WHERE event.ActLocID=?",
             {season.actLoc[2]});
        Exec("DELETE FROM event WHERE ActLocID=?", {season.actLoc[2]});
    }
    void TearDown() override {
        Log::CloseLog();
        Data::Session.CurrentParamID = 0;
        SeasonTest::TearDown();
    }

    qint64 Insert(qint64 code, const QString& table, const QString& key, const QStringList& columns,
                  const QVariantList& values) {
        const qint64 id = Data::AllocItem(code);
        QStringList sets;
        for (const QString& c : columns) sets << "`" + c + "`=?";
        Exec("UPDATE " + table + " SET " + sets.join(',') + " WHERE " + key + "=?", QVariantList(values) << id);
        return id;
    }
    // A visible event of activity-location index a (type "Activity") on camp day d in activity period p (index),
    // wanting min / target / max staff.
    qint64 NewEvent(int a, int d, int p, qint64 minStaff = 1, qint64 target = 2, qint64 maxStaff = 3,
                    qint64 etype = -1) {
        return Insert(10006, "event", "EventID",
                      {"ActID", "ActLocID", "ETypeID", "DayOfCamp", "Week", "Day", "PeriodID", "MinStaff",
                       "TargetStaff", "MaxStaff"},
                      {season.actLocActivity[a], season.actLoc[a], etype < 0 ? season.etypeActivity : etype, d,
                       season.WeekOf(d), season.WeekdayOf(d), season.activityPeriod[p], minStaff, target, maxStaff});
    }
    qint64 Stkt(qint64 eventID, qint64 staffID, int level = 1) {
        return Insert(10018, "stkt", "StktID", {"EventID", "StaffID", "Level"}, {eventID, staffID, level});
    }
    qint64 Btkt(qint64 eventID, qint64 bunkID) {
        return Insert(10019, "btkt", "BtktID", {"EventID", "BunkID"}, {eventID, bunkID});
    }
    qint64 Skill(qint64 staffID, qint64 actID, qint64 level, qint64 interest) {
        return Insert(10012, "skill", "SkillID", {"StaffID", "ActID", "Level", "Interest"},
                      {staffID, actID, level, interest});
    }
    qint64 Weights(const QString& name, const WeightSet& w) {
        return Insert(10020, "param", "ParamID",
                      {"Name", "Available", "NoFree", "Bunk", "Unit", "AdjacentUnit", "EGroup", "BusySecondary",
                       "Skill", "Dept", "Veteran", "XCIT", "Interest"},
                      {name, w.Available, w.NoFree, w.Bunk, w.Unit, w.AdjacentUnit, w.EGroup, w.BusySecondary, w.Skill,
                       w.Dept, w.Veteran, w.XCIT, w.Interest});
    }
    // Everybody of a staff kind, as the fallback lists them before scoring.
    QVector<qint64> AllStaff() const {
        QVector<qint64> all = season.unitDefaultStaff;
        all << season.defaultStaff << season.counselor << season.specialist;
        return all;
    }
    // The scores by staff member of one scoring.
    static QHash<qint64, qint64> Scores(const StaffScore::Result& r) {
        QHash<qint64, qint64> scores;
        for (const StaffScore::Candidate& c : r.candidates) scores.insert(c.StaffID, c.Score);
        return scores;
    }
    qint64 Tickets(qint64 eventID) { return Count("SELECT COUNT(*) FROM stkt WHERE EventID=?", {eventID}); }
};
