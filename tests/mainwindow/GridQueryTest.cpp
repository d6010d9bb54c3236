// The grid's layered event query: its exact text per grid kind, and what its layers bring on the season.
#include "mainwindow/GridCells.h"
#include "mainwindow/GridQuery.h"
#include "mainwindow/MainWindowFixture.h"

#include "data/Data_Records.h"
#include "support/JobRecord.h"

namespace {

// The pieces as the statement must read them.
const QString kCommon =
    ", event.EventID, event.HiddenEvent, event.Custom, event.ChainEventID, event.GroupID, event.DayOfCamp, "
    "event.PeriodID, ";
// These four columns appear only while a search runs. In each layer they sit between the common
// columns and the tail, because the legs of a UNION ALL must agree in the number of columns.
const QString kSearch =
    "GetBunkIDList(event.EventID) AS BunkIDList, GetStaffIDList(event.EventID) AS StaffIDList, "
    "GetEventCamperList(event.EventID) AS CamperIDList, event.ActLocID, ";
// Builds the part of a layer's SELECT after the shared columns. A ticket join needs its own pair
// of parentheses, so the text opens with four instead of three: one closes right after the join,
// the other three after act, actloc and etype. The caller's WHERE text ends in "WHERE " or "AND ",
// ready for the conditions to be appended.
QString Tail(const QString& join, const QString& quality, const QString& level, const QString& where) {
    const QString from = join.isEmpty() ? "FROM (((event LEFT JOIN act" : "FROM ((((event " + join + ") LEFT JOIN act";
    return "act.`Name` AS ActName, actloc.`Name` AS ActLocName, etype.`Name` AS ETypeName, "
           "(SELECT COUNT(*) FROM event AS chained WHERE chained.ChainEventID=event.EventID) AS ChainCount, " +
           quality + " AS EventQuality, " + level + ", egroup.Locked AS GroupLocked " + from +
           " ON event.ActID = act.ActID) LEFT JOIN actloc ON event.ActLocID = actloc.ActLocID) LEFT JOIN etype ON "
           "event.ETypeID = etype.ETypeID) LEFT JOIN egroup ON event.GroupID=egroup.GroupID " +
           where;
}
const QString kBunkTail = Tail("INNER JOIN btkt ON event.EventID = btkt.EventID", "2", "0 AS Level", "WHERE ");
const QString kStaffTail = Tail("INNER JOIN stkt ON event.EventID = stkt.EventID", "2", "0 AS Level", "WHERE ");
// Differs from the plain staff tail only in reading the ticket's own level instead of the constant
// 0. Just the first layer of a person seen as staff expects it; the default-staff layers keep 0.
const QString kLevelTail = Tail("INNER JOIN stkt ON event.EventID = stkt.EventID", "2", "stkt.Level", "WHERE ");
// The ticket's Hidden flag is filtered here, apart from the event's HiddenEvent, so it is part of
// the fixed tail and not of the day conditions.
const QString kCamperTail =
    Tail("INNER JOIN ctkt ON event.EventID = ctkt.EventID", "2", "0 AS Level", "WHERE ctkt.Hidden=0 AND ");
// No ticket table is joined, so an event is not repeated for each of its bunks or staff people.
// This is also the one tail that asks the server for the event's quality; the others send the
// constant 2.
const QString kLocationTail = Tail("", "GetEventQuality(event.EventID)", "0 AS Level", "WHERE ");
// The signup layer has its own FROM clause, starting from staff and reaching the events through
// the bunk's tickets, so Tail cannot build it. The runs of spaces are part of the expected text,
// since the statements are compared character by character.
const QString kSignupTail =
    "act.`Name` AS ActName, actloc.`Name` AS ActLocName, etype.`Name` AS ETypeName, "
    "(SELECT COUNT(*) FROM event AS chained WHERE chained.ChainEventID=event.EventID) AS ChainCount, 2 AS "
    "EventQuality, 0 AS Level, egroup.Locked AS GroupLocked "
    "FROM staff INNER JOIN (((((event LEFT JOIN act ON event.ActID = act.ActID)      LEFT JOIN actloc ON "
    "event.ActLocID = actloc.ActLocID)      LEFT JOIN etype ON event.ETypeID = etype.ETypeID)      INNER JOIN btkt "
    "ON event.EventID = btkt.EventID)      LEFT JOIN egroup ON event.GroupID=egroup.GroupID)   ON staff.BunkID = "
    "btkt.BunkID WHERE ";
const QString kDefault = " AND StaffID=(SELECT ParamValue From db WHERE ParamName='DefaultStaff')";

// The last active day, 60, lies well past the last visible day, 20, so a layer that uses the one
// bound in place of the other shows up in the text.
GridQuery::Inputs Days14To20(qint64 type, qint64 id) {
    GridQuery::Inputs in;
    in.itemType = type;
    in.recordID = id;
    in.col1Day = 14;
    in.lastColDay = 20;
    in.dayEnd = 60;
    return in;
}

}  // namespace

TEST(GridQuery, EachGridKindSendsItsExactStatement) {
    // The conditions shared by most layers: hidden events out, days 14 to 20 with both ends
    // included. The signup layer spells out its own, since it runs to day 60, and the case with
    // hidden events drops the first condition.
    const QString b = "HiddenEvent=0 AND DayOfCamp>=14 AND DayOfCamp<=20";
    struct Case {
        const char* what;
        GridQuery::Inputs in;
        QString expected;
    };
    GridQuery::Inputs bunk = Days14To20(10005, 12);
    GridQuery::Inputs staff = Days14To20(10002, 7);
    // Same record as the staff case; only the two flags decide which statement is built. The staff
    // case leaves them at their defaults.
    GridQuery::Inputs camper = Days14To20(10002, 7);
    camper.asStaff = false;
    camper.asCamper = true;
    // Sets both switches at once: showing hidden events removes the HiddenEvent condition from
    // every layer, and searching adds the four search columns to every layer.
    GridQuery::Inputs shown = bunk;
    shown.showHidden = true;
    shown.searching = true;
    GridQuery::Inputs place = Days14To20(10109, 33);
    place.excludeNoStaff = true;
    // Both widenings are requested together to pin their precedence: the condition on LocID is
    // expected and the one on DeptID must be absent.
    GridQuery::Inputs both = Days14To20(10109, 33);
    both.allEvents = both.allDept = true;
    GridQuery::Inputs dept = Days14To20(10109, 33);
    dept.allDept = true;
    const QString unitOfPerson =
        " AND StaffID=(SELECT DefaultStaffID FROM staff INNER JOIN unit ON staff.UnitID=unit.UnitID WHERE StaffID=7)";
    // The second layer is the same in all three activity-location cases. Neither the place, the
    // department nor the staff-free condition narrows it, only the days, the hidden flag and the
    // master calendar.
    const QString master = "\nUNION ALL SELECT 2 AS Layer" + kCommon + kLocationTail + b +
                           " AND act.MasterCalendar=1 AND EXISTS (SELECT 1 FROM act AS master WHERE "
                           "master.MasterCalendar=1)";
    const Case cases[] = {
        {"bunk", bunk,
         "SELECT 1 AS Layer" + kCommon + kBunkTail + b + " AND BunkID=12\nUNION ALL SELECT 2 AS Layer" + kCommon +
             kStaffTail + b +
             " AND StaffID=(SELECT DefaultStaffID FROM unit INNER JOIN bunk ON unit.UnitID=bunk.UnitID WHERE "
             "BunkID=12)\nUNION ALL SELECT 3 AS Layer" +
             kCommon + kStaffTail + b + kDefault + "\nORDER BY Layer;"},
        {"bunk with hidden events and a search", shown,
         "SELECT 1 AS Layer" + kCommon + kSearch + kBunkTail + "DayOfCamp>=14 AND DayOfCamp<=20 AND BunkID=12" +
             "\nUNION ALL SELECT 2 AS Layer" + kCommon + kSearch + kStaffTail +
             "DayOfCamp>=14 AND DayOfCamp<=20 AND StaffID=(SELECT DefaultStaffID FROM unit INNER JOIN bunk ON "
             "unit.UnitID=bunk.UnitID WHERE BunkID=12)\nUNION ALL SELECT 3 AS Layer" +
             kCommon + kSearch + kStaffTail + "DayOfCamp>=14 AND DayOfCamp<=20" + kDefault + "\nORDER BY Layer;"},
        {"person as staff", staff,
         "SELECT 1 AS Layer" + kCommon + kLevelTail + b + " AND StaffID=7\nUNION ALL SELECT 2 AS Layer" + kCommon +
             kStaffTail + b + unitOfPerson + "\nUNION ALL SELECT 3 AS Layer" + kCommon + kStaffTail + b + kDefault +
             "\nORDER BY Layer;"},
        {"person as camper", camper,
         "SELECT 1 AS Layer" + kCommon + kCamperTail + b + " AND CamperStaffID=7\nUNION ALL SELECT 2 AS Layer" +
             kCommon + kStaffTail + b + unitOfPerson + "\nUNION ALL SELECT 3 AS Layer" + kCommon + kStaffTail + b +
             kDefault + "\nUNION ALL SELECT 4 AS Layer" + kCommon + kSignupTail +
             "HiddenEvent=0 AND  CamperSignup=1 AND DayOfCamp>=14 AND DayOfCamp<=60 AND StaffID=7\nORDER BY Layer;"},
        {"activity-location without staff-free types", place,
         "SELECT 1 AS Layer" + kCommon + kLocationTail + b +
             " And (etype.NoStaffRequired=0 Or etype.NoStaffRequired Is Null) AND event.ActLocID=33" + master +
             "\nORDER BY Layer;"},
        {"activity-location, location wins over department", both,
         "SELECT 1 AS Layer" + kCommon + kLocationTail + b +
             " AND actloc.LocID=(SELECT LocID FROM actloc WHERE ActLocID=33)" + master + "\nORDER BY Layer;"},
        {"activity-location, department", dept,
         "SELECT 1 AS Layer" + kCommon + kLocationTail + b +
             " AND act.DeptID=(SELECT DeptID FROM act INNER JOIN actloc ON act.ActID=actloc.ActID WHERE "
             "actloc.ActLocID=33)" +
             master + "\nORDER BY Layer;"},
    };
    for (const Case& c : cases) EXPECT_EQ(GridQuery::Statement(c.in).toStdString(), c.expected.toStdString()) << c.what;

    // For item types without a layered grid the result is an empty statement, even though the
    // record and the days are filled in.
    for (const qint64 kind : {0, 10001, 10013, 10108}) EXPECT_EQ(GridQuery::Statement(Days14To20(kind, 12)), "");
}

namespace {

class GridLayers : public SeasonTest {
protected:
    // A skip or a fatal failure in the base SetUp only returns from that function, so it has to be
    // checked here before the season is built.
    void SetUp() override {
        SeasonTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        SeasonSize size;
        size.weeks = 2;
        // Two signup events per day, so index i of season.signupEvent falls on day i / 2: index 2
        // is day 1, index 6 is day 3, index 20 is day 10.
        size.signupEvents = 2;
        BuildSeason(size);
    }
    // (layer, event, level) of each row, in the order the server returns them.
    struct Row {
        qint64 layer, event, level;
        bool hidden;
        bool operator==(const Row&) const = default;
    };
    // A failed select is recorded as a test failure but does not stop the test. The column count
    // is taken from the result itself, so it does not depend on how many rows came back.
    QList<Row> Rows(const GridQuery::Inputs& in, int* columns = nullptr) {
        Data::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(rs, GridQuery::Statement(in)));
        if (columns) *columns = rs.ColumnCount();
        QList<Row> rows;
        for (; !rs.AtEnd(); rs.MoveNext())
            rows << Row{rs.IntegerValue("Layer"), rs.IntegerValue("EventID"), rs.IntegerValue("Level"),
                        rs.BooleanValue("HiddenEvent")};
        return rows;
    }
    // The statement orders by layer alone, so the order of events within a layer is open; sorting
    // makes the lists comparable. Duplicates are kept, so an event returned twice in one layer
    // fails the comparison.
    QList<qint64> Ids(const QList<Row>& rows, qint64 layer) {
        QList<qint64> ids;
        for (const Row& r : rows)
            if (r.layer == layer) ids << r.event;
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Visible days 0 to 6 of a two-week season whose active days end at 13. Days 7 to 13 can
    // therefore only come from a layer that reads up to dayEnd.
    GridQuery::Inputs Week1(qint64 type, qint64 id) {
        GridQuery::Inputs in;
        in.itemType = type;
        in.recordID = id;
        in.col1Day = 0;
        in.lastColDay = 6;
        in.dayEnd = 13;
        return in;
    }
    // The UPDATE inserts nothing: it relies on a ticket row already standing under the id that
    // AllocItem returned.
    qint64 StaffTicket(qint64 event, qint64 person, qint64 level) {
        const qint64 id = Data::AllocItem(10018);
        Exec("UPDATE stkt SET EventID=?, StaffID=?, Level=? WHERE StktID=?", {event, person, level, id});
        return id;
    }
};

}  // namespace

TEST_F(GridLayers, ABunkSeesItsOwnEventsThenItsUnitsDefaultStaffThenTheCampsAndHiddenOnlyWhenAsked) {
    const qint64 bunk = season.bunk[0];
    const qint64 own = season.BunkEvent(0, 2, 1);
    const qint64 other = season.BunkEvent(1, 3, 0);  // bunk 2 shares bunk 1's unit
    StaffTicket(own, season.unitDefaultStaff[0], 1);
    StaffTicket(other, season.unitDefaultStaff[0], 1);
    // Day 4, period 0 of the bunk becomes the hidden event: it is missing from the first reading
    // and must appear in the second, made with showHidden.
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {season.BunkEvent(0, 4, 0)});

    QList<Row> rows = Rows(Week1(10005, bunk));
    QList<qint64> mine;
    for (int d = 0; d < 7; ++d)
        for (int p = 0; p < 3; ++p)
            if (!(d == 4 && p == 0)) mine << season.BunkEvent(0, d, p);
    std::sort(mine.begin(), mine.end());
    EXPECT_EQ(Ids(rows, 1), mine);
    // The unit's default staff person's events come again in layer 2, the bunk's own among them.
    EXPECT_EQ(Ids(rows, 2), QList<qint64>({own, other}));
    EXPECT_EQ(Ids(rows, 3), season.mealEvent.mid(0, 7));
    // Checks the order in which the rows arrived, which Ids cannot show because it sorts.
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.layer < b.layer; }));

    GridQuery::Inputs shown = Week1(10005, bunk);
    shown.showHidden = true;
    rows = Rows(shown);
    EXPECT_TRUE(rows.contains(Row{1, season.BunkEvent(0, 4, 0), 0, true}));

    // Without default staff people layers 2 and 3 bring nothing.
    Exec("UPDATE unit SET DefaultStaffID=0");
    // With the row gone the subquery yields NULL, and a comparison with NULL matches no ticket.
    // Layer 2 gets there differently: it looks for tickets of staff id 0.
    Exec("DELETE FROM db WHERE ParamName='DefaultStaff'");
    rows = Rows(Week1(10005, bunk));
    EXPECT_EQ(Ids(rows, 2), QList<qint64>());
    EXPECT_EQ(Ids(rows, 3), QList<qint64>());
    // Seven days of three periods less the hidden event: 7 * 3 - 1 = 20. The bunk's own layer does
    // not depend on the default staff people.
    EXPECT_EQ(Ids(rows, 1).size(), 20);
}

TEST_F(GridLayers, APersonSeenAsStaffGetsTicketLevelsAndAsCamperVisibleTicketsAndTheBunksSignups) {
    const qint64 person = season.cit[0];  // a CIT may be seen either way; lives in bunk 1
    // The two tickets differ in level, 2 and 0, so a constant in the Level column would fail for
    // one of them.
    const qint64 lead = StaffTicket(season.BunkEvent(0, 1, 0), person, 2);
    StaffTicket(season.BunkEvent(1, 2, 0), person, 0);
    QList<Row> rows = Rows(Week1(10002, person));
    EXPECT_EQ(Ids(rows, 1), QList<qint64>({season.BunkEvent(0, 1, 0), season.BunkEvent(1, 2, 0)}));
    for (const Row& r : rows) EXPECT_EQ(r.level, r.event == season.BunkEvent(0, 1, 0) ? 2 : 0) << r.event;
    EXPECT_NE(lead, 0);

    // As a camper: the camper tickets that are not hidden, never the bunk's ordinary events; the signup events
    // that the person's bunk attends, up to the end of the active days.
    const qint64 signupDay1 = season.signupEvent[2];    // day 1
    const qint64 signupDay10 = season.signupEvent[20];  // day 10, after the visible week
    const qint64 signupDay3 = season.signupEvent[6];
    // The person gets a camper ticket for both events, but the one on day 3 is hidden, so layer 1
    // may return only day 1.
    for (const qint64 e : {signupDay1, signupDay3})
        Exec("UPDATE ctkt SET EventID=?, CamperStaffID=?, Hidden=? WHERE CtktID=?",
             {e, person, e == signupDay3 ? 1 : 0, Data::AllocItem(10028)});
    // Only this event is attended by the bunk through a bunk ticket. Day 10 is past the visible
    // week but within dayEnd, so layer 4 must bring it and layer 1, which ends at day 6, must not.
    Exec("UPDATE btkt SET EventID=?, BunkID=? WHERE BtktID=?",
         {signupDay10, season.citBunk[0], Data::AllocItem(10019)});
    GridQuery::Inputs camper = Week1(10002, person);
    camper.asStaff = false;
    camper.asCamper = true;
    rows = Rows(camper);
    EXPECT_EQ(Ids(rows, 1), QList<qint64>({signupDay1}));
    EXPECT_EQ(Ids(rows, 4), QList<qint64>({signupDay10}));
    for (const Row& r : rows) EXPECT_EQ(r.level, 0);

    // A search asks for the four identification columns, between the event's period and the activity's name (the
    // bunk lists are read apart).
    int columns = 0;
    camper.searching = true;
    Rows(camper, &columns);
    // 15 columns without a search: the layer, seven of the event and seven from the tail. The
    // search adds four, making 19.
    EXPECT_EQ(columns, 19);
    Data::RowSet rs;
    ASSERT_TRUE(Data::DBSelect(rs, GridQuery::Statement(camper)));
    QStringList names;
    for (const MySQL::Column& c : rs.Columns()) names << c.name;
    // Index 8 is the first column after the layer and the seven event columns. The slice also
    // takes two columns of the tail, which fixes where the search columns end.
    EXPECT_EQ(names.mid(8, 6),
              QStringList({"BunkIDList", "StaffIDList", "CamperIDList", "ActLocID", "ActName", "ActLocName"}));
    camper.searching = false;
    Rows(camper, &columns);
    EXPECT_EQ(columns, 15);
}

TEST_F(GridLayers, AnActivityLocationLeavesOutStaffFreeTypesButNeverTheMasterCalendar) {
    const qint64 place = season.actLoc[0];
    const qint64 freeType = Data::AllocItem(10007);
    Exec("UPDATE etype SET NoStaffRequired=1 WHERE ETypeID=?", {freeType});
    // Events at the activity-location in week 1, in day order.
    Data::RowSet rs;
    // The two events with the lowest ids are used below, one for each special case, so the place
    // needs at least two in the week.
    ASSERT_TRUE(
        Data::DBSelect(rs, "SELECT EventID FROM event WHERE ActLocID=? AND DayOfCamp<=6 ORDER BY EventID", {place}));
    const qint64 free = rs.IntegerValue("EventID");
    rs.MoveNext();
    const qint64 unknown = rs.IntegerValue("EventID");
    Exec("UPDATE event SET ETypeID=? WHERE EventID=?", {freeType, free});
    // An event without a type reads NoStaffRequired as NULL: it counts as needing staff.
    Exec("UPDATE event SET ETypeID=0 WHERE EventID=?", {unknown});
    // The dining activity is on the master calendar; its type needs no staff.
    Exec("UPDATE act SET MasterCalendar=1 WHERE ActID=?", {season.diningActivity});
    // The meals now count as staff-free too. That they still appear in layer 2 with excludeNoStaff
    // set shows the exclusion stops at layer 1.
    Exec("UPDATE etype SET NoStaffRequired=1 WHERE ETypeID=?", {season.etypeMeal});

    GridQuery::Inputs in = Week1(10109, place);
    // Read before excludeNoStaff is set, as the baseline: it still holds the staff-free event, the
    // one id removed from the expected list.
    const QList<qint64> all = Ids(Rows(in), 1);
    in.excludeNoStaff = true;
    const QList<Row> rows = Rows(in);
    QList<qint64> expected = all;
    expected.removeOne(free);
    EXPECT_EQ(Ids(rows, 1), expected);
    EXPECT_TRUE(Ids(rows, 1).contains(unknown));
    EXPECT_EQ(Ids(rows, 2), season.mealEvent.mid(0, 7));
}

// The master-calendar layer has no index to start from: with no activity on the master calendar it reads no event
// at all, so a place's grid reads its own events and not every event of the days shown.
TEST_F(GridLayers, AnActivityLocationWithoutMasterCalendarActivitiesReadsOnlyItsOwnEvents) {
    // The server's counter of rows read one after another in table scans. It belongs to the
    // session, so the readings and the statement measured must run on the same connection.
    const auto scanned = [] {
        Data::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(rs, "SHOW SESSION STATUS LIKE 'Handler_read_rnd_next'"));
        return rs.IntegerValue("Value");
    };
    const qint64 first = scanned();
    // Two readings with nothing between them differ by the cost of one reading. If they gave 100
    // and 108, the overhead would be 8.
    const qint64 overhead = scanned() - first;  // what reading the counter adds itself
    const qint64 events = Count("SELECT COUNT(*) FROM event");
    GridQuery::Inputs in = Week1(10109, season.actLoc[0]);
    in.allEvents = true;
    // Taken after the COUNT above, whose own scan would otherwise be charged to the grid's
    // statement.
    const qint64 before = scanned();
    const QList<Row> rows = Rows(in);
    const qint64 read = scanned() - before - overhead;
    EXPECT_FALSE(Ids(rows, 1).isEmpty());
    EXPECT_TRUE(Ids(rows, 2).isEmpty());
    // A full scan of the event table would add about as many reads as there are events, so half of
    // that separates the two plans while leaving room for scans of small tables.
    EXPECT_LT(read, events / 2) << "rows read in table scans for " << rows.size() << " rows of " << events << " events";
}

TEST_F(GridLayers, ACellShowsItsEventsBunksAndChainAsTheFunctionsGiveThemFromOneMoreRead) {
    // An event of several bunks, one whose activity shows recurring bunks with their times, a chain of two.
    const qint64 shared = season.BunkEvent(0, 1, 0);
    // Two more bunks join the event's own, the third before the second, so the order in which
    // tickets are filled differs from the order of the bunks in the season.
    for (const qint64 bunk : {season.bunk[2], season.bunk[1]})
        Exec("UPDATE btkt SET EventID=?, BunkID=? WHERE BtktID=?", {shared, bunk, Data::AllocItem(10019)});
    const qint64 recurring = season.BunkEvent(0, 2, 1);
    Exec("UPDATE act SET ShowRecurring=1 WHERE ActID=(SELECT ActID FROM event WHERE EventID=?)", {recurring});
    // The event in period 0 names the one in period 1 as its ChainEventID, so the later event is
    // the one with a chained count of 1 and the one shown as continued.
    Exec("UPDATE event SET ChainEventID=? WHERE EventID=?", {season.BunkEvent(0, 3, 1), season.BunkEvent(0, 3, 0)});
    Exec("UPDATE event SET Custom='Visiting Day' WHERE EventID=?", {season.BunkEvent(0, 4, 0)});

    GridCells::Days<qint64> events, groups;
    GridCells::Days<bool> hidden, search, continues;
    // The map works on the arrays declared above and does not own them, so they have to outlive
    // it.
    GridCells::Map map{events, hidden, search, continues, groups};
    GridCells::Context context;
    // Events carry a period's id while the map is addressed by row, so each id is given its
    // position in the season's list.
    for (qsizetype row = 0; row < season.period.size(); ++row) context.periodRow.insert(season.period[row], row);
    GridCells::Reset(map, 14, season.period.size(), false);
    GridCells::Displays displays;
    {
        const JobRecord::Statements counted;
        ASSERT_TRUE(GridQuery::ReadCells(GridQuery::Statement(Week1(10005, season.bunk[0])), context, map, displays));
        // One layered statement and one further read serve all the cells; the number of statements
        // must not grow with the number of events.
        EXPECT_EQ(counted.Count(), 2);
    }
    // Displays are keyed by event id: 21 events of the bunk and seven meals from the camp's
    // default staff person, 28 in all. Layer 2 adds none, as no ticket is given to the unit's
    // default staff here.
    EXPECT_EQ(displays.size(), 7 * 3 + 7);
    for (auto it = displays.cbegin(); it != displays.cend(); ++it) {
        SCOPED_TRACE(it.key());
        Data::RowSet rs;
        ASSERT_TRUE(Data::DBSelect(rs,
                                   "SELECT GetBunkList(?) AS Bunks, GetChainedCount(?) AS Chained, Custom FROM event "
                                   "WHERE EventID=?",
                                   {it.key(), it.key(), it.key()}));
        // A custom text replaces the usual cell content: such an event must show neither bunks nor
        // a continuation, whatever the server functions return for it.
        const bool custom = !rs.StringValue("Custom").isEmpty();
        EXPECT_EQ(it->bunks, custom ? QString() : rs.StringValue("Bunks"));
        EXPECT_EQ(it->continuedFrom, !custom && rs.IntegerValue("Chained") == 1);
    }
    // Three bunks are separated by two commas. This and the checks below make sure the prepared
    // cases really occur, since the loop would also pass if both sides were empty.
    EXPECT_EQ(displays.value(shared).bunks.count(','), 2);
    EXPECT_TRUE(displays.value(season.BunkEvent(0, 3, 1)).continuedFrom);
    // With its times the recurring bunk reads otherwise than on the bunk's other events.
    EXPECT_NE(displays.value(recurring).bunks, displays.value(season.BunkEvent(0, 2, 0)).bunks);
}
