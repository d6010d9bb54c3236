// Travel rules: period-list rules one query each, any-period rules joined into one.
#include "EventsFixture.h"
#include "data/Data_Calendar.h"

static void PrintTo(const QString& text, std::ostream* os) {
    *os << text.toStdString();
}

namespace {

class TravelTest : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // A blank slate: the season's own events are out of the way; location i lies in area[i].
        Exec("UPDATE event SET HiddenEvent=1");
        for (int i = 0; i < 4; ++i) {
            area << Insert(10014, "area", "AreaID", {"Name"}, {QString("Area %1").arg(i)});
            Exec("UPDATE loc SET AreaID=? WHERE LocID=?", {area[i], season.location[i]});
        }
    }
    qint64 Rule(const QString& name, const QString& periods, const QString& areas, int enabled = 1) {
        return Insert(10022, "travel", "TravelID", {"Name", "PeriodIDs", "AreaIDs", "Enabled"},
                      {name, periods, areas, enabled});
    }
    QString Ids(std::initializer_list<qint64> ids) {
        QStringList t;
        for (qint64 i : ids) t << QString::number(i);
        return t.join(',');
    }
    // An event of the bunk at location i.
    qint64 BunkAt(int loc, int day, int periodIndex, int b = 0) {
        const qint64 e = NewEvent(loc, season.etypeActivity, day, P(periodIndex));
        Btkt(e, season.bunk[b]);
        return e;
    }
    QVector<qint64> area;
};

TEST_F(TravelTest, NoEnabledRuleSendsNothingToTheTemporaryTable) {
    Rule("Off", "*", Ids({area[0], area[1]}), 0);
    BunkAt(0, 0, 2);
    BunkAt(1, 0, 3);
    WatchSql();
    EXPECT_EQ(Events::CheckTravel(10005, season.bunk[0], 0, 6), "");
    EXPECT_EQ(SqlSince(), 2);
    EXPECT_EQ(Events::CheckTravel(1234, season.bunk[0], 0, 6), "");
}

TEST_F(TravelTest, PeriodListRuleFiresOnlyOnTheExactSequence) {
    // Typed with blanks and a stray comma: read as integers all the same.
    Rule("Hill", " " + QString::number(P(2)) + ", " + QString::number(P(3)) + ",", Ids({area[0], area[1]}));
    BunkAt(0, 1, 2);
    BunkAt(1, 1, 3);  // day 1: exactly areas 0, 1
    BunkAt(0, 2, 2);
    BunkAt(1, 2, 3);
    BunkAt(2, 2, 3, 0);  // day 2: a second event in period 3
    BunkAt(0, 3, 2);     // day 3: only the first area
    BunkAt(1, 4, 2);
    BunkAt(0, 4, 3);  // day 4: the wrong order
    WatchSql();
    EXPECT_EQ(Events::CheckTravel(10005, season.bunk[0], 0, 6),
              "Travel rule violation: Hill " + Data::DayInfo(1) + "\n");
    EXPECT_EQ(SqlSince(), 3);  // two rule selects and one day query; the temporary table untouched
    // Two rules matching the same day: one line each.
    Rule("Hill again", Ids({P(3), P(2)}), Ids({area[0], area[1]}));
    EXPECT_EQ(Events::CheckTravel(10005, season.bunk[0], 1, 1).count("Travel rule violation: Hill"), 2);
    EXPECT_EQ(Events::CheckTravel(10005, season.bunk[0], 2, 0), "");
    EXPECT_EQ(Events::CheckTravel(99, season.bunk[0], 0, 6), "Invalid call to CheckTravel");
}

TEST_F(TravelTest, RuleWithoutUsablePeriodsIsSkipped) {
    Rule("Empty", " , ", Ids({area[0]}));
    Rule("Blank", "", Ids({area[0]}));
    BunkAt(0, 1, 2);
    EXPECT_EQ(Events::CheckTravel(10005, season.bunk[0], 0, 6), "");
    // Text in a list reaches the statement as a number, never as text.
    Rule("Odd", QString::number(P(2)) + ",1) OR (1=1", Ids({area[0]}));
    EXPECT_EQ(Events::CheckTravel(10005, season.bunk[0], 0, 6),
              "Travel rule violation: Odd " + Data::DayInfo(1) + "\n");
}

TEST_F(TravelTest, AnyPeriodRulesAreJoinedIntoOneQuery) {
    Rule("A", "*", Ids({area[0], area[1]}));
    Rule("B", "*", Ids({area[1], area[2]}));
    // Day 1: areas 0, 1, 2 match both rules but give one line; an empty period between counts as adjacent.
    BunkAt(0, 1, 0);
    BunkAt(1, 1, 2);
    BunkAt(2, 1, 3);
    // Day 2: an event without an area separates areas 0 and 1.
    BunkAt(0, 2, 0);
    const qint64 noArea = BunkAt(3, 2, 2);
    Exec("UPDATE loc SET AreaID=0 WHERE LocID=?", {season.location[3]});
    BunkAt(1, 2, 3);
    (void)noArea;
    WatchSql();
    EXPECT_EQ(Events::CheckTravel(10005, season.bunk[0], 0, 6), "Travel rule violation: " + Data::DayInfo(1) + "\n");
    EXPECT_EQ(SqlSince(), 6);  // two rule selects, drop, create, fill, one day query
    // Period-list lines come first.
    Rule("Day", Ids({P(0), P(2)}), Ids({area[0], area[1]}));
    EXPECT_EQ(Events::CheckTravel(10005, season.bunk[0], 0, 6),
              "Travel rule violation: Day " + Data::DayInfo(1) + "\nTravel rule violation: " + Data::DayInfo(1) + "\n");
}

TEST_F(TravelTest, PersonLayersAndHiddenTickets) {
    Rule("A", "*", Ids({area[0], area[1]}));
    const qint64 camper = season.camper[0];  // in bunk[0]
    // The bunk's events reach the camper; the camper's own ticket wins its period in the any-period check.
    BunkAt(0, 1, 0);
    BunkAt(1, 1, 2);
    EXPECT_EQ(Events::CheckTravel(10013, camper, 0, 6), "Travel rule violation: " + Data::DayInfo(1) + "\n");
    const qint64 own = NewEvent(2, season.etypeActivity, 1, P(2));
    const qint64 t = Ctkt(own, camper);
    EXPECT_EQ(Events::CheckTravel(10013, camper, 0, 6), "");
    // A hidden ticket neither counts nor overrides.
    Exec("UPDATE ctkt SET Hidden=1 WHERE CtktID=?", {t});
    EXPECT_EQ(Events::CheckTravel(10013, camper, 0, 6), "Travel rule violation: " + Data::DayInfo(1) + "\n");
    // A staff member living in the bunk never gets the bunk's events.
    EXPECT_EQ(Events::CheckTravel(10002, season.counselor[0], 0, 6), "");
    // In a period-list check the bunk event and the camper's own both count, so areas 0, 1 is no longer exact.
    Exec("UPDATE ctkt SET Hidden=0 WHERE CtktID=?", {t});
    Rule("List2", Ids({P(0), P(2)}), Ids({area[0], area[1]}));
    EXPECT_EQ(Events::CheckTravel(10013, camper, 0, 6), "");
}

}  // namespace
