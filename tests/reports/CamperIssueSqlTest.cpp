// The camper schedule issue statements, each run on a small change to the season: what each check lists and what
// it leaves out.
#include "ReportFixture.h"

#include "data/Data_Doors.h"
#include "reports/CamperIssueSql.h"
#include "support/TestDatabase.h"
#include "platform/Guards.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <utility>

namespace {

class CamperIssueSqlTest : public ReportTest {
protected:
    // The checks fill the user's scratch table outside a unit, as the report does (an excepted place there).
    Guards::Excepted scratch{Guards::Kind::ChangeOutsideUnit, "scratch-table"};
    QVariantMap Build(qint64 b, qint64 e, qint64 user = 7) { return CamperIssueSql::Build(b, e, Day(b), Day(e), user); }
    // The rows of a select key as "a|b|..." of the columns; a key ending in 2 first runs its partner's list.
    QStringList Select(const QVariantMap& sql, const QString& key, const QStringList& columns) {
        if (key.endsWith(QLatin1Char('2'))) {
            QString partner = key;
            partner.back() = QLatin1Char('1');
            EXPECT_TRUE(Data::DBExecuteAll(sql.value(partner).toStringList())) << partner.toStdString();
        }
        Data::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(rs, sql.value(key).toString())) << key.toStdString();
        QStringList rows;
        for (; !rs.AtEnd(); rs.MoveNext()) {
            QStringList values;
            for (const QString& c : columns) values << rs.StringValue(c);
            rows << values.join(QLatin1Char('|'));
        }
        return rows;
    }
    static QString Pair(qint64 a, qint64 b) { return QStringLiteral("%1|%2").arg(a).arg(b); }
    qint64 SignupEvent(qint64 day, int periodIndex, int activity = 2) {
        return AddEvent(day, season.activityPeriod[periodIndex], season.actLoc[activity],
                        season.actLocActivity[activity], season.etypeSignup);
    }
};

TEST_F(CamperIssueSqlTest, ListsTheStatementsUnderTheirKeysWithTheUsersScratchTable) {
    const QVariantMap sql = CamperIssueSql::Build(1, 3, QDate(2025, 6, 29), QDate(2025, 7, 1), 12);
    EXPECT_EQ(QStringList(sql.keys()).size(), 9);
    for (const QString& key : CamperIssueSql::kKeys) {
        SCOPED_TRACE(key.toStdString());
        ASSERT_TRUE(sql.contains(key));
        if (key.endsWith(QLatin1Char('1'))) {
            const QStringList list = sql.value(key).toStringList();
            ASSERT_EQ(list.size(), 3);
            EXPECT_EQ(list[0], "DROP TABLE IF EXISTS _tmp12");
            EXPECT_TRUE(list[1].startsWith("CREATE TABLE _tmp12 (")) << list[1].toStdString();
            EXPECT_TRUE(list[1].endsWith("ENGINE=MEMORY"));
            EXPECT_TRUE(list[2].startsWith("INSERT INTO _tmp12 (SELECT "));
            EXPECT_TRUE(list[2].contains("DayOfCamp>=1 AND ")) << list[2].toStdString();
        } else {
            EXPECT_EQ(sql.value(key).typeId(), QMetaType::QString);
        }
    }
    EXPECT_TRUE(sql.value("sql_unscheduled").toString().contains("StartDate<='2025-06-29'"));
    EXPECT_TRUE(sql.value("sql_unscheduled").toString().contains("EndDate>='2025-07-01'"));
    EXPECT_TRUE(sql.value("sql_overmaxcampers2").toString().contains("FROM _tmp12 "));
}

TEST_F(CamperIssueSqlTest, UnscheduledCampersOfABunkInAVisibleSignupEvent) {
    // The bunk's campers alone: its CITs move out.
    Exec("UPDATE staff SET BunkID=0 WHERE StaffType=12");
    const qint64 signup = SignupEvent(2, 2, 0);
    AddBunk(signup, season.bunk[0]);
    // A hidden signup event of the same bunk never counts.
    const qint64 hiddenSignup = SignupEvent(2, 1, 3);
    AddBunk(hiddenSignup, season.bunk[0]);
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {hiddenSignup});
    // The second camper arrives on the range's second day.
    Exec("UPDATE staff SET StartDate=? WHERE StaffID=?", {Day(2), season.camper[1]});

    const QStringList columns{"EventID", "StaffID"};
    EXPECT_EQ(Select(Build(1, 3), "sql_unscheduled", columns),
              (QStringList{Pair(signup, season.camper[0]), Pair(signup, season.camper[2])}));
    // A hidden ticket of his own on the event counts as scheduled.
    AddCamper(signup, season.camper[0], true);
    EXPECT_EQ(Select(Build(1, 3), "sql_unscheduled", columns), QStringList{Pair(signup, season.camper[2])});
    // The late camper is listed once the range starts on his first day; a range without the event lists nobody.
    EXPECT_EQ(Select(Build(2, 2), "sql_unscheduled", columns),
              (QStringList{Pair(signup, season.camper[1]), Pair(signup, season.camper[2])}));
    EXPECT_TRUE(Select(Build(3, 3), "sql_unscheduled", columns).isEmpty());
}

TEST_F(CamperIssueSqlTest, DoubleBookingsCountStaffTicketsToo) {
    const qint64 a = AddActivityEvent(2, season.activityPeriod[0], 2);
    const qint64 b = AddActivityEvent(2, season.activityPeriod[0], 3);
    AddStaff(a, season.counselor[0]);
    AddStaff(b, season.counselor[0]);
    const QStringList columns{"CamperStaffID", "Cnt", "DayOfCamp", "PeriodID"};
    const QString row = QStringLiteral("%1|2|2|%2").arg(season.counselor[0]).arg(season.activityPeriod[0]);
    EXPECT_EQ(Select(Build(1, 3), "sql_multi", columns), QStringList{row});
    EXPECT_TRUE(Select(Build(3, 3), "sql_multi", columns).isEmpty());
}

TEST_F(CamperIssueSqlTest, TooManyOfOneActivityInADay) {
    // Swim at most once a day; the camper holds it at both signup times of his bunk on day 2.
    Exec("UPDATE act SET MaxPerDayCamper=1 WHERE ActID=?", {season.activity[0]});
    for (int p : {0, 2}) {
        const qint64 signup = SignupEvent(2, p, 0);
        AddBunk(signup, season.bunk[0]);
        AddCamper(signup, season.camper[0]);
        AddCamper(signup, season.camper[1]);
    }
    // Twice Climbing is within its limit of two.
    Exec("UPDATE act SET MaxPerDayCamper=2 WHERE ActID=?", {season.activity[1]});
    for (int p : {0, 2}) {
        const qint64 signup = SignupEvent(3, p, 1);
        AddBunk(signup, season.bunk[1]);
        AddCamper(signup, season.camper[3]);
    }
    const QStringList columns{"CamperStaffID", "ScheduledActName", "MaxPerDayCamper", "Cnt", "DayOfCamp"};
    const QStringList rows = Select(Build(1, 3), "sql_toomuch2", columns);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], QStringLiteral("%1|Swim|1|2|2").arg(season.camper[0]));
    EXPECT_EQ(rows[1], QStringLiteral("%1|Swim|1|2|2").arg(season.camper[1]));
    EXPECT_TRUE(Select(Build(3, 3), "sql_toomuch2", columns).isEmpty());
}

TEST_F(CamperIssueSqlTest, PersonsInAnEventForTheOtherGender) {
    Exec("UPDATE staff SET Gender=1 WHERE BunkID=?", {season.bunk[0]});
    Exec("UPDATE staff SET Gender=2 WHERE StaffID IN (?, ?)", {season.camper[1], season.counselor[0]});
    // A boys' event of the bunk on each of days 1 to 3; the one-day range sees day 2 only.
    QList<qint64> boys;
    for (qint64 day : {1, 2, 3}) {
        const qint64 event = AddActivityEvent(day, season.activityPeriod[0], 2);
        AddBunk(event, season.bunk[0]);
        Exec("UPDATE event SET GenderCamper=1 WHERE EventID=?", {event});
        boys << event;
    }
    const QStringList columns{"EventID", "StaffID"};
    EXPECT_EQ(Select(Build(2, 2), "sql_gender", columns), QStringList{Pair(boys[1], season.camper[1])});
    EXPECT_EQ(Select(Build(1, 3), "sql_gender", columns).size(), 3);
    EXPECT_TRUE(Select(Build(4, 5), "sql_gender", columns).isEmpty());
}

TEST_F(CamperIssueSqlTest, ContinuedEventsWhoseCamperListsDiffer) {
    // Same campers in another order: selected (telling real differences apart is the report's).
    const qint64 first = AddActivityEvent(2, season.activityPeriod[0], 2);
    const qint64 next = AddActivityEvent(2, season.activityPeriod[2], 2);
    AddCamper(first, season.camper[0]);
    AddCamper(first, season.camper[3]);
    AddCamper(next, season.camper[3]);
    AddCamper(next, season.camper[0]);
    // The same campers in the same order: not selected.
    const qint64 same = AddActivityEvent(2, season.activityPeriod[0], 3);
    const qint64 sameNext = AddActivityEvent(2, season.activityPeriod[2], 3);
    for (qint64 e : {same, sameNext}) {
        AddCamper(e, season.camper[6]);
        AddCamper(e, season.camper[9]);
    }
    Exec("UPDATE event SET Chained=1, ChainEventID=? WHERE EventID=?", {next, first});
    Exec("UPDATE event SET Chained=1, ChainEventID=? WHERE EventID=?", {sameNext, same});

    const QStringList columns{"EventID", "E1List", "E2List"};
    const QString a = QString::number(season.camper[0]);
    const QString b = QString::number(season.camper[3]);
    EXPECT_EQ(Select(Build(1, 3), "sql_different_campers2", columns),
              QStringList{QStringLiteral("%1|%2,%3|%3,%2").arg(first).arg(a, b)});
    EXPECT_TRUE(Select(Build(3, 3), "sql_different_campers2", columns).isEmpty());
}

TEST_F(CamperIssueSqlTest, EventsOverAHardCamperLimit) {
    // Swim has a hard limit; activity 2 has none, however many campers its event holds.
    Exec("UPDATE act SET MaxCampersHardLimit=0 WHERE ActID=?", {season.activity[2]});
    const qint64 swim = AddActivityEvent(2, season.activityPeriod[0], 0);
    const qint64 free = AddActivityEvent(2, season.activityPeriod[0], 2);
    for (qint64 e : {swim, free}) {
        Exec("UPDATE event SET MaxCampers=1 WHERE EventID=?", {e});
        AddCamper(e, season.camper[0]);
        AddCamper(e, season.camper[3]);
    }
    const QStringList rows = Select(Build(2, 2), "sql_overmaxcampers2", {"EventID", "CamperCount", "MaxCampers"});
    EXPECT_TRUE(rows.contains(QStringLiteral("%1|2|1").arg(swim))) << rows.join(' ').toStdString();
    for (const QString& row : rows) EXPECT_FALSE(row.startsWith(QString::number(free) + '|'));
}

// The checks read only the range's events before expanding them; each must still give the rows of the season-wide
// views and of GetEventCamperCount, also where an event's camp day is not that of its week and weekday (an open
// event moved on its own) and where the bunk members' tickets, stays and bunk bookings decide.
TEST_F(CamperIssueSqlTest, RangeFormsGiveTheRowsOfTheSeasonViews) {
    // Double bookings: a camper twice on day 2 (one ticket hidden: not counted), a counselor through staff
    // tickets, and a camper whose day-2 event still carries the week and weekday of day 4, where he holds a
    // second ticket in the same period.
    const qint64 p0 = season.activityPeriod[0], p2 = season.activityPeriod[2];
    for (int a : {2, 3}) AddCamper(AddActivityEvent(2, p0, a), season.camper[0]);
    AddCamper(AddActivityEvent(2, p0, 1), season.camper[0], true);
    for (int a : {2, 3}) AddStaff(AddActivityEvent(3, p2, a), season.counselor[1]);
    const qint64 moved = AddActivityEvent(4, p0, 2);
    Exec("UPDATE event SET DayOfCamp=2 WHERE EventID=?", {moved});
    AddCamper(moved, season.camper[4]);
    AddCamper(AddActivityEvent(4, p0, 3), season.camper[4]);
    // Wrong gender: day 2's events for boys, the campers of bunk 1 girls; a girl counselor on one of them.
    Exec("UPDATE event SET GenderCamper=1 WHERE DayOfCamp=2");
    Exec("UPDATE staff SET Gender=2 WHERE BunkID=?", {season.bunk[1]});
    // Camper counts: a signup event of bunks 0 and 1 (bunk 0 booked twice) with one camper ticket of its own;
    // of the bunks' members one holds a visible ticket in the slot (not counted), one a hidden one (counted), one
    // arrives the day after, one is inactive.
    const qint64 signup = SignupEvent(2, 2, 0);
    for (qint64 bunk : {season.bunk[0], season.bunk[0], season.bunk[1]}) AddBunk(signup, bunk);
    AddCamper(signup, season.camper[9]);
    AddCamper(AddActivityEvent(2, p2, 3), season.camper[1]);
    AddCamper(AddActivityEvent(2, p2, 1), season.camper[2], true);
    Exec("UPDATE staff SET StartDate=? WHERE StaffID=?", {Day(3), season.camper[3]});
    Exec("UPDATE staff SET Active=0 WHERE StaffID=?", {season.camper[5]});
    Exec("UPDATE event SET MaxCampers=0");
    Exec("UPDATE act SET MaxPerDayCamper=0");

    const auto sorted = [](QStringList rows) {
        rows.sort();
        return rows;
    };
    const std::pair<qint64, qint64> ranges[] = {{1, 3}, {2, 2}, {4, 4}};
    for (const auto& [b, e] : ranges) {
        SCOPED_TRACE(QStringLiteral("days %1-%2").arg(b).arg(e).toStdString());
        const QVariantMap sql = Build(b, e);
        const QString range = QStringLiteral("DayOfCamp>=%1 AND DayOfCamp<=%2").arg(b).arg(e);
        struct Check {
            const char* key;
            QString view;  // the same rows read from the season-wide views
            QStringList columns;
        };
        const Check checks[] = {
            {"sql_multi",
             "SELECT * FROM multiplyscheduledcampers WHERE " + range,
             {"CamperStaffID", "DayOfCamp", "Week", "Day", "PeriodID", "Cnt"}},
            {"sql_gender",
             "SELECT * FROM eventpeople INNER JOIN event ON eventpeople.EventID=event.EventID WHERE ((EventGender=1 "
             "AND StaffGender<>1) OR (EventGender=2 AND StaffGender<>2)) AND event." +
                 range + " AND StaffType>=10",
             {"EventID", "StaffID"}},
            {"sql_unscheduled",
             QStringLiteral("SELECT event.EventID, staff.StaffID FROM staff INNER JOIN btkt ON "
                            "staff.BunkID=btkt.BunkID INNER JOIN event ON event.EventID=btkt.EventID INNER JOIN etype "
                            "ON event.ETypeID=etype.ETypeID WHERE event.HiddenEvent=0 AND staff.Active<>0 AND "
                            "staff.StartDate<='%1' AND staff.EndDate>='%2' AND staff.StaffType>=10 AND "
                            "etype.CamperSignup=1 AND event.%3 AND event.EventID NOT IN (SELECT SignupEventID FROM "
                            "camperscheduledevents WHERE CamperStaffID=staff.StaffID)")
                 .arg(Day(b).toString(Qt::ISODate), Day(e).toString(Qt::ISODate), range),
             {"EventID", "StaffID"}},
            // Every activity is over its limit of 0; the twice-booked bunk counts its tickets twice.
            {"sql_toomuch2",
             "SELECT CamperStaffID, DayOfCamp, MaxPerDayCamper, ScheduledActName, Count(ScheduledActName) AS Cnt "
             "FROM camperscheduledevents INNER JOIN act ON camperscheduledevents.ScheduledActID=act.ActID WHERE " +
                 range + " GROUP BY CamperStaffID, DayOfCamp, ScheduledActName",
             {"CamperStaffID", "DayOfCamp", "ScheduledActName", "Cnt"}},
        };
        for (const Check& check : checks) {
            SCOPED_TRACE(check.key);
            const QStringList want = sorted(Select({{"view", check.view}}, "view", check.columns));
            EXPECT_EQ(sorted(Select(sql, check.key, check.columns)), want);
            if (b == 1) {
                EXPECT_FALSE(want.isEmpty());
            }
        }
        // Every event of the range over its limit of 0, counted by the set form and by the function.
        const QStringList counted = sorted(Select(sql, "sql_overmaxcampers2", {"EventID", "CamperCount"}));
        const QString t = CamperIssueSql::ScratchTable(7);
        EXPECT_EQ(counted, sorted(Select({{"single",
                                           "SELECT EventID, GetEventCamperCount(EventID) AS CamperCount "
                                           "FROM " +
                                               t + " WHERE GetEventCamperCount(EventID) > MaxCampers"}},
                                         "single", {"EventID", "CamperCount"})));
        if (b <= 2 && e >= 2) {
            EXPECT_TRUE(counted.filter(QRegularExpression(QStringLiteral("^%1\\|").arg(signup))).size() == 1)
                << counted.join(' ').toStdString();
        }
    }
}

TEST_F(CamperIssueSqlTest, TwoUsersRunTheirChecksAtOnceOnTwoConnections) {
    Exec("UPDATE act SET MaxPerDayCamper=1 WHERE ActID=?", {season.activity[0]});
    for (int p : {0, 2}) {
        const qint64 signup = SignupEvent(2, p, 0);
        AddBunk(signup, season.bunk[0]);
        AddCamper(signup, season.camper[0]);
    }
    const qint64 swim = AddActivityEvent(2, season.activityPeriod[1], 0);
    Exec("UPDATE event SET MaxCampers=1 WHERE EventID=?", {swim});
    AddCamper(swim, season.camper[3]);
    AddCamper(swim, season.camper[4]);

    // User 7 on this connection fills his table; user 8 on another fills his with another layout in between.
    const QVariantMap mine = Build(2, 2, 7);
    const QVariantMap theirs = Build(2, 2, 8);
    ASSERT_TRUE(Data::DBExecuteAll(mine.value("sql_toomuch1").toStringList()));
    auto other = Other();
    for (const QString& statement : theirs.value("sql_overmaxcampers1").toStringList()) other->Run(statement);

    Data::RowSet rs;
    ASSERT_TRUE(Data::DBSelect(rs, mine.value("sql_toomuch2").toString()));
    ASSERT_EQ(rs.RowCount(), 1);
    EXPECT_EQ(rs.IntegerValue("CamperStaffID"), season.camper[0]);
    const auto theirRows = other->Run(theirs.value("sql_overmaxcampers2").toString());
    ASSERT_TRUE(theirRows.has_value());
    bool found = false;
    for (auto r = *theirRows; !r.AtEnd(); r.MoveNext()) found = found || r.IntegerValue("EventID") == swim;
    EXPECT_TRUE(found);
}

}  // namespace
