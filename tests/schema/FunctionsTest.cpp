/*
 * Runs the SQL functions that BackupRestore::InstallProcedures puts into a schedule database, and
 * compares their answers with small schedules whose outcome can be worked out by hand. The fixture
 * sets up the database, installs the functions and makes one period; its helpers then insert rows
 * by item code and read a function's result through the select door. Event quality is tested along
 * two paths, the SQL functions and the set form Events::WorkOutEventQualities, which share the
 * table evq as a cache. A test that wants a fresh answer must therefore delete the evq rows first.
 * The wording for bunks is fixed when the functions are installed, so tests that change it set the
 * parameters and then install again.
 */
#include "data/Data_Doors.h"
#include "data/Data_Calendar.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "events/Events_Sets.h"
#include "platform/Clock.h"
#include "platform/MySQL.h"
#include "util/Debug.h"
#include "util/Util5.h"
#include "schema/BackupRestore.h"
#include "schema/SqlObjects.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QSet>

#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

// Readable failure messages for texts.
static void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

using Columns = std::initializer_list<std::pair<QString, QVariant>>;

// Item codes as the Data functions take them. Table name and key column are looked up from the
// code, so Make and Update work for any of these without naming a table.
constexpr qint64 kStaff = 10002, kAct = 10003, kBunk = 10005, kEvent = 10006, kEType = 10007, kSkill = 10012,
                 kPeriod = 10017, kStkt = 10018, kBtkt = 10019, kCtkt = 10028, kRequest = 10039, kGoWith = 10040,
                 kSession = 10048, kBunkSession = 10049, kDept = 10001;

// A new schedule database (opening day 2024-07-01) with its functions installed.
class Functions : public DbTest {
protected:
    // The order matters: the database must exist before the functions go in, and the period comes
    // last because Make needs a working schedule database. Quiet installation must show no box at
    // all, or the test stops here with the messages that came up.
    void SetUp() override {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be looked up here; otherwise the steps below would run without a database.
        if (IsSkipped() || HasFatalFailure()) return;
        InitScheduleDatabase(QDateTime(QDate(2024, 7, 1), QTime(9, 0)));
        if (HasFailure()) return;
        ScriptedUi ui;
        BackupRestore::InstallProcedures(true);
        ASSERT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
        // Display order 1 leaves room for a period with order 0 that sorts before it on the same
        // day.
        period = Make(kPeriod, {{"DisplayOrder", 1}});
    }

    // A row with the schema's defaults and the given columns.
    qint64 Make(qint64 code, Columns values = {}) {
        // The row is allocated first, with the schema's defaults, and the given columns are
        // written over it in a single UPDATE. Columns that are not named keep their defaults.
        const qint64 id = Data::AllocItem(code);
        EXPECT_GT(id, 0);
        // Without columns the UPDATE would have an empty SET part, which is a syntax error.
        if (values.size() == 0) return id;
        QStringList sets;
        QVariantList binds;
        for (const auto& [column, value] : values) {
            sets << QLatin1Char('`') + column + QStringLiteral("`=?");
            binds << value;
        }
        // The id goes in last because its placeholder stands in the WHERE part, after those of the
        // SET list.
        binds << id;
        Exec(QStringLiteral("UPDATE `%1` SET %2 WHERE `%3`=?")
                 .arg(Data::GetTableName(code), sets.join(','), Data::GetKeyFieldName(code)),
             binds);
        return id;
    }

    // The first column of the first row, read through the select door; an invalid QVariant for NULL.
    QVariant Value(const QString& sql, const QVariantList& values = {}) {
        // An empty result and a NULL both come back as an invalid QVariant. A SELECT of a bare
        // function call has exactly one row, so there an invalid value means that the function
        // returned NULL.
        Data::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(rs, sql, values)) << sql.toStdString();
        // AtEnd is tested first, so that IsNull is asked only when there is a row.
        if (rs.AtEnd() || rs.IsNull(rs.Columns().first().name)) return {};
        return rs.Value(0);
    }
    // An invalid QVariant converts to 0, so NULL and 0 look the same here. Where the difference
    // matters, the tests use Value and isValid.
    qint64 Int(const QString& sql, const QVariantList& values = {}) { return Value(sql, values).toLongLong(); }

    // An active person of StaffType 20 whose dates cover days 0 to 61 of camp. The extra columns
    // are written afterwards and so win over these values, for example an Active of 0 or an
    // earlier EndDate.
    qint64 Camper(int gender, Columns extra = {}) {
        const qint64 id = Make(kStaff, {{"StaffType", 20},
                                        {"Gender", gender},
                                        {"Active", 1},
                                        {"StartDate", "2024-07-01"},
                                        {"EndDate", "2024-08-31"}});
        Update(kStaff, id, extra);
        return id;
    }
    // Unlike Camper this sets no start or end date. The type decides whether the functions count
    // the person as staff: types 1 and 6 are expected to count, 14 is not.
    qint64 Staff(int gender, int type = 1) {
        return Make(kStaff, {{"StaffType", type}, {"Gender", gender}, {"Active", 1}});
    }
    // Writes one statement per column, in the order given. An empty list does nothing, which is
    // why Camper and Event can pass their extra columns on without a test.
    void Update(qint64 code, qint64 id, Columns values) {
        for (const auto& [column, value] : values)
            Exec(QStringLiteral("UPDATE `%1` SET `%2`=? WHERE `%3`=?")
                     .arg(Data::GetTableName(code), column, Data::GetKeyFieldName(code)),
                 {value, id});
    }
    // The day is counted from the opening day, which is 0. The event lies in the fixture's period
    // unless the extra columns replace PeriodID.
    qint64 Event(qint64 act, qint64 etype, qint64 day, Columns extra = {}) {
        const qint64 id = Make(kEvent, {{"ActID", act}, {"ETypeID", etype}, {"DayOfCamp", day}, {"PeriodID", period}});
        Update(kEvent, id, extra);
        return id;
    }
    qint64 BunkTicket(qint64 event, qint64 bunk) { return Make(kBtkt, {{"EventID", event}, {"BunkID", bunk}}); }
    qint64 StaffTicket(qint64 event, qint64 person) { return Make(kStkt, {{"EventID", event}, {"StaffID", person}}); }
    qint64 CamperTicket(qint64 event, qint64 person, int hidden = 0) {
        return Make(kCtkt, {{"EventID", event}, {"CamperStaffID", person}, {"Hidden", hidden}});
    }
    // For lists whose order is not part of the expectation. Duplicates collapse in a set, so a
    // test that must notice them has to check the list's size too.
    static QSet<QString> Set(const QStringList& list) { return QSet<QString>(list.begin(), list.end()); }
    static QString Id(qint64 id) { return QString::number(id); }

    qint64 period = 0;
};

// ---- Installer ----

TEST_F(Functions, InstallerMakesTheTwentyOneFunctionsWithTheirSignatures) {
    // Kept in the order of the query's ORDER BY, since the two lists are compared entry by entry.
    // A new function or a changed parameter name or return type has to be entered here, and the
    // count of 21 in this test and the next one goes with it.
    const QStringList expected = {"BunkInstance(EvID,BID)->varchar",
                                  "CampDate(DayOfCamp)->varchar",
                                  "DayOfCamp(eventdate)->int",
                                  "DayOrder(WeekDay,Begins)->int",
                                  "EventChainLast(EvID)->int",
                                  "GetBunkCount(EvID)->int",
                                  "GetBunkIDList(EvID)->varchar",
                                  "GetBunkList(EvID)->varchar",
                                  "GetChainedCount(EvID)->int",
                                  "GetCtktCount(EvID)->int",
                                  "GetEventCamperCount(EvID)->int",
                                  "GetEventCamperGender(EvID)->int",
                                  "GetEventCamperList(EvID)->varchar",
                                  "GetEventFemaleCamperCount(EvID)->int",
                                  "GetEventMaleCamperCount(EvID)->int",
                                  "GetEventQuality(EvID)->int",
                                  "GetEventQualityInfo(EvID)->varchar",
                                  "GetGoWith(ReqID)->varchar",
                                  "GetNextBarcode()->int",
                                  "GetStaffCount(EvID)->int",
                                  "GetStaffIDList(EvID)->varchar"};
    QStringList found;
    // The parameter list leaves out ordinal position 0, which information_schema uses for a
    // function's return value. For GetNextBarcode no rows remain, GROUP_CONCAT gives NULL, and the
    // entry is expected to read as empty brackets.
    auto other = Other();
    auto rs = other->Run(
        "SELECT r.ROUTINE_NAME, r.DATA_TYPE, "
        "(SELECT GROUP_CONCAT(p.PARAMETER_NAME ORDER BY p.ORDINAL_POSITION) FROM information_schema.PARAMETERS p "
        " WHERE p.SPECIFIC_SCHEMA=r.ROUTINE_SCHEMA AND p.SPECIFIC_NAME=r.ROUTINE_NAME AND p.ORDINAL_POSITION>0) "
        "FROM information_schema.ROUTINES r WHERE r.ROUTINE_SCHEMA=? AND r.ROUTINE_TYPE='FUNCTION' "
        "ORDER BY r.ROUTINE_NAME",
        {dbName});
    // If the query fails there is no row set; the list then stays empty and the comparison below
    // reports it.
    for (; rs && !rs->AtEnd(); rs->MoveNext())
        found << rs->StringValue(0) + "(" + rs->StringValue(2) + ")->" + rs->StringValue(1);
    EXPECT_EQ(found, expected);

    // Running it again renews them quietly; not quiet, it says so.
    ScriptedUi ui;
    BackupRestore::InstallProcedures(true);
    EXPECT_TRUE(ui.Boxes().isEmpty());
    ui.ExpectBox(1, "Database Procedures Reset");
    BackupRestore::InstallProcedures(false);
    // The same ScriptedUi watched both runs, so one box in total also means that the quiet run
    // added none. The assertion keeps the next line from reading a box that is not there.
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].icon, 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA=?", {dbName}), 21);
}

// A statement of the reset refused (another user made one of the functions between its drop and its create): the
// door tells it, the rest still goes, and the end does not say "Reset".
TEST_F(Functions, AResetWithARefusedStatementSaysSo) {
    // Opened before the reset starts, so that the listener has a connection of its own to use in
    // the middle of it.
    const std::unique_ptr<MySQL::Connection> other = Other();
    // Lets the listener step in only once, and shows afterwards that it did; without that the test
    // would prove nothing.
    bool made = false;
    // The listener sees statements as debug lines, so SQL debugging has to be on during the reset.
    // The trick depends on the line for CREATE FUNCTION DayOrder being reported before that
    // statement runs: the other connection then creates the function first and the program's own
    // statement is refused.
    Data::Session.ShowDebugSQL = true;
    Debug::SetListener([&](const QString& line) {
        if (made || !line.contains("CREATE FUNCTION") || !line.contains("DayOrder")) return;
        made = true;
        other->Run("CREATE FUNCTION DayOrder(a INT, b INT) RETURNS INT DETERMINISTIC RETURN 0");
    });
    ScriptedUi ui;
    ui.AnswerAll("", 1);
    BackupRestore::InstallProcedures(false);
    // Taken off before the first assertion, because ASSERT returns from the test on failure and
    // the listener holds references to local variables.
    Debug::SetListener(nullptr);
    Data::Session.ShowDebugSQL = false;
    ASSERT_TRUE(made);
    // The first box is the door's report of the refused statement, the second is the closing
    // message of the reset.
    ASSERT_EQ(ui.Boxes().size(), 2) << ui.Messages().join('\n').toStdString();
    EXPECT_EQ(ui.Boxes()[1].message, "Database Procedures not all reset");
    EXPECT_EQ(ui.Boxes()[1].icon, Util5::Icon::Stop);
    EXPECT_TRUE(ui.Boxes()[1].explanation.startsWith("1 statement of the reset failed"))
        << ui.Boxes()[1].explanation.toStdString();
    // The functions after it were still made.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA=?", {dbName}), 21);
}

// ---- Calendar, bunk, staff and chain functions ----

TEST_F(Functions, CalendarFunctions) {
    // A weekday before Begins is expected one week on, 1 + 7 = 8, so that it sorts behind the
    // weekday the week begins with, which keeps its own number 2.
    EXPECT_EQ(Int("SELECT DayOrder(1, 2)"), 8);
    EXPECT_EQ(Int("SELECT DayOrder(2, 2)"), 2);
    // Day numbers start at 0 on the opening day and go negative before it. Day 3 is July 4, and
    // day -1 is June 30.
    EXPECT_EQ(Int("SELECT DayOfCamp('2024-07-01')"), 0);
    EXPECT_EQ(Int("SELECT DayOfCamp('2024-06-30')"), -1);
    EXPECT_EQ(Value("SELECT CampDate(3)").toString(), "Thu 7/4");
    EXPECT_EQ(Value("SELECT CampDate(-1)").toString(), "Sun 6/30");
    // Without an opening date neither function has an answer.
    Exec("DELETE FROM db WHERE ParamName='OpenDate'");
    // The functions were not installed again after the delete, so this also shows that they read
    // the opening date when they are called and do not carry it in their text.
    EXPECT_FALSE(Value("SELECT DayOfCamp('2024-07-01')").isValid());
    EXPECT_FALSE(Value("SELECT CampDate(3)").isValid());
}

TEST_F(Functions, BunkAndStaffLists) {
    const qint64 act = Make(kAct);
    const qint64 etype = Make(kEType);
    // An event without tickets: the lists are NULL, while the count is a plain 0.
    const qint64 empty = Event(act, etype, 2);
    EXPECT_FALSE(Value("SELECT GetBunkList(?)", {empty}).isValid());
    EXPECT_FALSE(Value("SELECT GetBunkIDList(?)", {empty}).isValid());
    EXPECT_FALSE(Value("SELECT GetStaffIDList(?)", {empty}).isValid());
    EXPECT_EQ(Int("SELECT GetBunkCount(?)", {empty}), 0);

    const qint64 event = Event(act, etype, 2);
    const qint64 c = Make(kBunk, {{"Name", "Cedar"}, {"DisplayOrder", 3}});
    const qint64 a = Make(kBunk, {{"Name", "Aspen"}, {"DisplayOrder", 1}});
    const qint64 b = Make(kBunk, {{"Name", "Birch"}, {"DisplayOrder", 2}});
    // The tickets are made in the order Cedar, Aspen, Birch, so the sorted list expected below
    // cannot come from the order of tickets or of bunk IDs.
    for (qint64 bunk : {c, a, b}) BunkTicket(event, bunk);
    BunkTicket(event, 9999);  // a ticket of a deleted bunk is counted but never listed
    EXPECT_EQ(Value("SELECT GetBunkList(?)", {event}).toString(), "Aspen,Birch,Cedar");
    EXPECT_EQ(Set(Value("SELECT GetBunkIDList(?)", {event}).toString().split(',')), Set({Id(a), Id(b), Id(c)}));
    // Three tickets of existing bunks and the one for 9999 make 4.
    EXPECT_EQ(Int("SELECT GetBunkCount(?)", {event}), 4);

    const qint64 staff = Staff(1, 6);
    const qint64 cit = Staff(1, 14);
    StaffTicket(event, staff);
    StaffTicket(event, cit);
    StaffTicket(event, 9999);
    // Of the three tickets only the person of type 6 counts: type 14 is not staff here and 9999
    // has no staff row. The ID list, in contrast, names types 6 and 14 alike and leaves out only
    // 9999.
    EXPECT_EQ(Int("SELECT GetStaffCount(?)", {event}), 1);
    EXPECT_EQ(Set(Value("SELECT GetStaffIDList(?)", {event}).toString().split(',')), Set({Id(staff), Id(cit)}));
}

TEST_F(Functions, LongListsAreCutAtAWholeEntry) {
    const qint64 act = Make(kAct);
    const qint64 event = Event(act, Make(kEType), 2);
    // 60 bunks of five-digit IDs need more than 255 characters.
    Exec("ALTER TABLE bunk AUTO_INCREMENT = 10000");
    // Sixty IDs of five digits with 59 commas would take 359 characters.
    QStringList ids;
    for (int i = 0; i < 60; ++i) {
        const qint64 bunk = Make(kBunk, {{"Name", QStringLiteral("Bunk%1").arg(i)}, {"DisplayOrder", i}});
        BunkTicket(event, bunk);
        ids << Id(bunk);
    }
    const QString list = Value("SELECT GetBunkIDList(?)", {event}).toString();
    EXPECT_LE(list.size(), 255);
    // With a limit of 255, 42 entries fit: 42 * 6 - 1 = 251 characters, and a 43rd would make it
    // 257. The lower bound catches a list that is cut much too early.
    EXPECT_GT(list.size(), 240);
    // An ID cut in the middle would be shorter than five digits and so not be among those made
    // above.
    for (const QString& id : list.split(',')) EXPECT_TRUE(ids.contains(id)) << id.toStdString();
    // The names would need 409 characters in full, so this list is cut as well; its start shows
    // that display order is applied before the cut.
    const QString names = Value("SELECT GetBunkList(?)", {event}).toString();
    EXPECT_LE(names.size(), 255);
    EXPECT_TRUE(names.startsWith("Bunk0,Bunk1,")) << names.toStdString();
}

TEST_F(Functions, BunkInstanceNumbersTheRecurringActivityWithinTheSession) {
    const qint64 dept = Make(kDept);
    const qint64 act = Make(kAct, {{"DeptID", dept}});
    const qint64 etype = Make(kEType);
    const qint64 pine = Make(kBunk, {{"Name", "Pine"}});
    // The session covers days 0 to 13 and is tied to Pine below. The four events on days 2, 5, 9
    // and 12 lie inside it, the ones on day 20 do not.
    const qint64 session = Make(kSession, {{"DayBegin", 0}, {"DayEnd", 13}});
    Make(kBunkSession, {{"BunkID", pine}, {"SessionID", session}});
    QList<qint64> events;
    for (int day : {2, 5, 9, 12}) {
        events << Event(act, etype, day);
        BunkTicket(events.last(), pine);
    }
    // Outside the session and of another event type: not an occurrence.
    BunkTicket(Event(act, etype, 20), pine);
    // Day 3 is inside the session, so only the different event type keeps this one out of the
    // numbering.
    BunkTicket(Event(act, Make(kEType), 3), pine);

    // As long as neither the activity nor its department has ShowRecurring set, the list gives the
    // bare name.
    EXPECT_EQ(Value("SELECT GetBunkList(?)", {events[2]}).toString(), "Pine");
    Update(kAct, act, {{"ShowRecurring", 1}});
    // Day 9 is the third of the days 2, 5, 9 and 12, hence 3 of 4.
    EXPECT_EQ(Value("SELECT GetBunkList(?)", {events[2]}).toString(), "Pine[3/4]");
    EXPECT_EQ(Value("SELECT BunkInstance(?, ?)", {events[0], pine}).toString(), "Pine[1/4]");
    // The department's setting serves as well.
    Update(kAct, act, {{"ShowRecurring", 0}});
    Update(kDept, dept, {{"ShowRecurring", 1}});
    EXPECT_EQ(Value("SELECT GetBunkList(?)", {events[3]}).toString(), "Pine[4/4]");

    // Two on one day go by their periods' display order.
    const qint64 early = Make(kPeriod, {{"DisplayOrder", 0}});
    // This event has the highest EventID so far but the earlier period on day 9. It becomes number
    // 3 and pushes events[2] to 4, with 5 in all, so the order cannot come from the IDs.
    const qint64 sameDay = Event(act, etype, 9, {{"PeriodID", early}});
    BunkTicket(sameDay, pine);
    EXPECT_EQ(Value("SELECT BunkInstance(?, ?)", {sameDay, pine}).toString(), "Pine[3/5]");
    EXPECT_EQ(Value("SELECT BunkInstance(?, ?)", {events[2], pine}).toString(), "Pine[4/5]");
    // Not on the event, or no session holds its day: nothing, and the list leaves it out.
    const qint64 outside = Event(act, etype, 20);
    BunkTicket(outside, pine);
    EXPECT_FALSE(Value("SELECT BunkInstance(?, ?)", {events[0], 9999}).isValid());
    // Pine does have a ticket here and the department's ShowRecurring is still on. As the only
    // bunk drops out of the list, the result is NULL and not an empty text.
    EXPECT_FALSE(Value("SELECT GetBunkList(?)", {outside}).isValid());
}

TEST_F(Functions, ChainFunctionsEndOnEveryKindOfChain) {
    const qint64 act = Make(kAct);
    const qint64 etype = Make(kEType);
    const qint64 first = Event(act, etype, 1);
    const qint64 second = Event(act, etype, 1);
    const qint64 third = Event(act, etype, 1);
    // The chain is first, second, third, linked through ChainEventID; third links to nothing and
    // is therefore the end from wherever the walk starts.
    Update(kEvent, first, {{"ChainEventID", second}});
    Update(kEvent, second, {{"ChainEventID", third}});
    EXPECT_EQ(Int("SELECT EventChainLast(?)", {first}), third);
    EXPECT_EQ(Int("SELECT EventChainLast(?)", {second}), third);
    EXPECT_EQ(Int("SELECT EventChainLast(?)", {third}), third);
    EXPECT_EQ(Int("SELECT EventChainLast(0)"), 0);
    // This counts the events that link to the given one, not those it leads to: second is the
    // target of first, while nothing points at first.
    EXPECT_EQ(Int("SELECT GetChainedCount(?)", {second}), 1);
    EXPECT_EQ(Int("SELECT GetChainedCount(?)", {first}), 0);

    // A circle ends at the last event before the walk comes back.
    const qint64 x = Event(act, etype, 2);
    const qint64 y = Event(act, etype, 2);
    const qint64 z = Event(act, etype, 2);
    Update(kEvent, x, {{"ChainEventID", y}});
    Update(kEvent, y, {{"ChainEventID", z}});
    Update(kEvent, z, {{"ChainEventID", x}});
    // The end of a circle depends on the start. From x the walk goes x, y, z and the next step
    // would be x again, so z is last; from y it goes y, z, x.
    EXPECT_EQ(Int("SELECT EventChainLast(?)", {x}), z);
    EXPECT_EQ(Int("SELECT EventChainLast(?)", {y}), x);
    // The link to itself needs a second step, because the event's ID is known only once its row
    // exists.
    const qint64 self = Event(act, etype, 3, {{"ChainEventID", 0}});
    Update(kEvent, self, {{"ChainEventID", self}});
    EXPECT_EQ(Int("SELECT EventChainLast(?)", {self}), self);

    // A link to a deleted event ends at the last event that exists; so does a start that does not exist.
    const qint64 kept = Event(act, etype, 4);
    const qint64 gone = Event(act, etype, 4);
    Update(kEvent, kept, {{"ChainEventID", gone}});
    Exec("DELETE FROM event WHERE EventID=?", {gone});
    EXPECT_EQ(Int("SELECT EventChainLast(?)", {kept}), kept);
    EXPECT_EQ(Int("SELECT EventChainLast(?)", {gone}), gone);
}

// ---- Campers ----

// One event on day 3 with the bunk Pine (boys) and its members in every situation that decides attendance.
TEST_F(Functions, CamperCountListAndGender) {
    // Day 3 is July 4. A camper can count by a ticket of the event itself or by membership of a
    // bunk that has a ticket, and the persons below cover both ways and the reasons that rule each
    // out.
    const qint64 act = Make(kAct);
    const qint64 etype = Make(kEType);
    const qint64 event = Event(act, etype, 3);
    const qint64 elsewhere = Event(act, etype, 3);  // same day and period
    const qint64 pine = Make(kBunk, {{"Name", "Pine"}, {"Gender", 1}});
    BunkTicket(event, pine);

    const qint64 a = Camper(1, {{"BunkID", pine}});
    const qint64 b = Camper(1, {{"BunkID", pine}});
    const qint64 busy = Camper(1, {{"BunkID", pine}});
    CamperTicket(elsewhere, busy);  // attends the other event instead
    const qint64 own = Camper(2, {{"BunkID", pine}});
    CamperTicket(event, own);  // counted once, through the ticket
    const qint64 hidden = Camper(1, {{"BunkID", pine}});
    CamperTicket(event, hidden, 1);                            // a hidden ticket does not count; the bunk does
    Camper(1, {{"BunkID", pine}, {"EndDate", "2024-07-03"}});  // left the day before
    Camper(1, {{"BunkID", pine}, {"Active", 0}});
    Make(kStaff, {{"StaffType", 5}, {"BunkID", pine}, {"Active", 1}, {"EndDate", "2024-08-31"}});  // counselor
    const qint64 inactive = Camper(1, {{"Active", 0}});
    CamperTicket(event, inactive);  // a ticket counts whoever holds it

    // Two count by ticket (own, inactive) and three by bunk (a, b, hidden), which makes 5. The
    // camper busy elsewhere, the one who has left, the inactive bunk member and the counselor stay
    // out.
    EXPECT_EQ(Int("SELECT GetEventCamperCount(?)", {event}), 5);
    const QStringList list = Value("SELECT GetEventCamperList(?)", {event}).toString().split(',');
    // The size is checked before the list is split into its two parts, and it also shows up a
    // duplicate that the set comparisons would swallow.
    ASSERT_EQ(list.size(), 5);
    EXPECT_EQ(Set(list.mid(0, 2)), Set({Id(own), Id(inactive)}));  // the ticket part comes first
    EXPECT_EQ(Set(list.mid(2)), Set({Id(a), Id(b), Id(hidden)}));
    // Only own and inactive are counted; the hidden ticket is not.
    EXPECT_EQ(Int("SELECT GetCtktCount(?)", {event}), 2);

    // Gender looks at active campers' tickets and at the bunks: a boys' bunk and a girl's ticket are both.
    EXPECT_EQ(Int("SELECT GetEventMaleCamperCount(?)", {event}), 0);
    // The girl is own. The male count above is 0 although two boys hold tickets, since one ticket
    // is hidden and the other boy is inactive; members of the boys' bunk do not enter these two
    // counts.
    EXPECT_EQ(Int("SELECT GetEventFemaleCamperCount(?)", {event}), 1);
    // The result combines 1 for boys and 2 for girls, so both together give 3. Adding a bunk with
    // gender 0 turns it to -1, whatever else is on the event.
    EXPECT_EQ(Int("SELECT GetEventCamperGender(?)", {event}), 3);
    BunkTicket(event, Make(kBunk, {{"Gender", 0}}));
    EXPECT_EQ(Int("SELECT GetEventCamperGender(?)", {event}), -1);

    const qint64 boys = Event(act, etype, 4);
    BunkTicket(boys, pine);
    EXPECT_EQ(Int("SELECT GetEventCamperGender(?)", {boys}), 1);
    const qint64 girls = Event(act, etype, 4);
    CamperTicket(girls, own);
    EXPECT_EQ(Int("SELECT GetEventCamperGender(?)", {girls}), 2);

    const qint64 nobody = Event(act, etype, 5);
    EXPECT_EQ(Int("SELECT GetEventCamperCount(?)", {nobody}), 0);
    EXPECT_EQ(Value("SELECT GetEventCamperList(?)", {nobody}).toString(), "");
    // The check above would pass for NULL too, because an invalid QVariant converts to an empty
    // text. This one shows that the list of an event without campers is empty but not NULL, unlike
    // the bunk and staff lists.
    EXPECT_TRUE(Value("SELECT GetEventCamperList(?)", {nobody}).isValid());
    // With nobody on it an event counts as open to both genders, which the same-gender staff rule
    // in the quality test builds on.
    EXPECT_EQ(Int("SELECT GetEventCamperGender(?)", {nobody}), 3);
}

TEST_F(Functions, GoWithNamesTheRequestedCampers) {
    const qint64 request = Make(kRequest);
    // A request without companions gives NULL.
    EXPECT_FALSE(Value("SELECT GetGoWith(?)", {request}).isValid());
    const qint64 ann = Make(kStaff, {{"Firstname", "Ann"}, {"Lastname", "Lee"}});
    const qint64 bo = Make(kStaff, {{"Firstname", "Bo"}, {"Lastname", "Ray"}});
    Make(kGoWith, {{"RequestID", request}, {"CamperStaffID", ann}});
    Make(kGoWith, {{"RequestID", request}, {"CamperStaffID", bo}});
    EXPECT_EQ(Set(Value("SELECT GetGoWith(?)", {request}).toString().split(',')), Set({"Ann Lee", "Bo Ray"}));
}

TEST_F(Functions, NextBarcodeFillsTheFirstGap) {
    // The search starts at the smallest barcode present and not at 1: 5, 6, 8 gives 7. Rows with
    // barcode 0 take part, so 0, 5, 6 gives 1. With no staff rows at all there is no answer, and
    // the function returns NULL.
    const struct {
        QList<int> barcodes;
        std::optional<int> next;
    } cases[] = {
        {{0, 1, 2, 5, 6}, 3}, {{5, 6, 8}, 7}, {{0, 5, 6}, 1}, {{0, 1, 3}, 2}, {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        // Rows left from the case before would fill gaps or shift the smallest number.
        Exec("DELETE FROM staff");
        for (int barcode : c.barcodes) Make(kStaff, {{"Barcode", barcode}});
        const QVariant next = Value("SELECT GetNextBarcode() AS NextBarcode;");
        EXPECT_EQ(next.isValid() ? std::optional<int>(next.toInt()) : std::nullopt, c.next) << c.barcodes.size();
    }
}

TEST_F(Functions, MassBarcodeAssignmentGivesDistinctNumbers) {
    Make(kStaff, {{"Barcode", 1}});
    Make(kStaff, {{"Barcode", 3}});
    for (int i = 0; i < 6; ++i) Camper(i % 2 + 1);
    const qint64 inactive = Camper(1, {{"Active", 0}});
    // The function is evaluated for one row after another and has to see the numbers given earlier
    // in the same statement; otherwise several campers would get the same one. With 1 and 3 taken,
    // the six campers receive 2, 4, 5, 6, 7 and 8.
    Exec("UPDATE staff SET barcode = GetNextBarcode() WHERE Active <> 0 AND Barcode = 0 AND StaffType >= 10");
    QList<int> numbers;
    auto rs = Other()->Run("SELECT Barcode FROM staff WHERE Barcode <> 0 ORDER BY Barcode");
    for (; rs && !rs->AtEnd(); rs->MoveNext()) numbers << int(rs->IntegerValue(0));
    EXPECT_EQ(numbers, QList<int>({1, 2, 3, 4, 5, 6, 7, 8}));
    // Count returns the number in the first column, whatever the query selects; here it is the
    // barcode itself, still 0 because the UPDATE passes over inactive persons.
    EXPECT_EQ(Count("SELECT Barcode FROM staff WHERE StaffID=?", {inactive}), 0);
}

// ---- Event quality ----

TEST_F(Functions, EventQualityRules) {
    // The words have to be stored before the installation, since the quality texts take them over
    // at that point.
    EXPECT_TRUE(Data::SetDatabaseParam("BunkWord", "Cabin"));
    EXPECT_TRUE(Data::SetDatabaseParam("BunkWordPlural", "Cabins"));
    BackupRestore::InstallProcedures(true);

    const qint64 signup = Make(kEType, {{"CamperSignup", 1}});
    const qint64 plain = Make(kEType, {{"CamperSignup", 0}});
    const qint64 noStaff = Make(kEType, {{"NoStaffRequired", 1}, {"CamperSignup", 1}});
    // An activity that passes every rule unless a case changes it.
    auto activity = [this](Columns settings) {
        // The defaults come first and the case's settings are written over them, so a case names
        // only the value it is about.
        const qint64 act = Make(kAct, {{"MinStaff", 1}, {"MaxBunks", 5}, {"StaffRatio", 20}});
        Update(kAct, act, settings);
        return act;
    };
    // Shared by the cases through the event lambda, so that no two of their events fall on the
    // same day and people or tickets of one case cannot disturb another.
    qint64 day = 0;
    // One event on a day of its own, with one staff member unless a case says otherwise.
    auto event = [&](qint64 act, qint64 etype, Columns extra = {}, bool withStaff = true) {
        const qint64 id = Event(act, etype, ++day, extra);
        if (withStaff) StaffTicket(id, Staff(1));
        return id;
    };
    auto campers = [&](qint64 id, int count, int gender) {
        for (int i = 0; i < count; ++i) CamperTicket(id, Camper(gender));
    };
    auto bunk = [&](int gender) { return Make(kBunk, {{"Gender", gender}}); };

    // The number at the start of a name gives the place of its rule, and the first rule that
    // applies decides. The first case shows it: its event type needs no staff, which is rule 2,
    // yet rule 1 wins. Quality 2 comes with no text or with a reason why nothing is required; 0
    // and 1 come with the complaint. The events are built by functions so that they are made only
    // when the test asks for them.
    const struct {
        const char* rule;
        std::function<qint64()> make;
        int quality;
        std::optional<QString> text;
    } cases[] = {
        {"1 too many bunks, even without staff",
         [&] {
             const qint64 id = event(activity({{"MaxBunks", 1}}), noStaff, {}, false);
             BunkTicket(id, bunk(1));
             BunkTicket(id, bunk(1));
             return id;
         },
         0, "Too many Cabins for Activity"},
        {"1 again: the text asked once is every such event's",
         [&] {
             // A maximum of 0 means that no bunk is allowed, not that there is no limit.
             const qint64 id = event(activity({{"MaxBunks", 0}}), signup);
             BunkTicket(id, bunk(2));
             return id;
         },
         0, "Too many Cabins for Activity"},
        {"2 event type needs no staff", [&] { return event(activity({}), noStaff, {}, false); }, 2,
         "No staff required for Event Type"},
        {"3 activity needs no staff",
         [&] {
             return event(activity({{"MinStaff", 0}}), signup, {}, false);
         },
         2, "No staff required for Activity"},
        {"4 no bunk and not a signup", [&] { return event(activity({}), plain, {}, false); }, 2,
         "No Cabins and not a signup"},
        {"4 again, with staff", [&] { return event(activity({}), plain); }, 2, "No Cabins and not a signup"},
        {"5 too few staff; a camper-side counselor is no staff",
         [&] {
             // One ordinary staff member comes from the event lambda and the second ticket belongs
             // to a person of type 14, so the text finds 1 where 2 are needed.
             const qint64 id = event(activity({{"MinStaff", 2}}), signup);
             StaffTicket(id, Staff(1, 14));
             return id;
         },
         0, "Requires 2 staff, found 1"},
        {"6 a girl's hidden ticket on a boys-only event",
         [&] {
             const qint64 id = event(activity({}), signup, {{"GenderCamper", 1}});
             CamperTicket(id, Camper(2), 1);
             return id;
         },
         0, "Camper(s) incorrect gender for event"},
        {"6 a mixed bunk on a boys-only event, even with same-gender staff",
         [&] {
             const qint64 id = event(activity({{"SameGenderStaff", 1}}), signup, {{"GenderCamper", 1}});
             BunkTicket(id, bunk(0));
             return id;
         },
         0, "Camper(s) incorrect gender for event"},
        {"7 a mixed bunk on a mixed event",
         [&] {
             // The event sets no gender of its own, and the bunk with gender 0 makes
             // GetEventCamperGender return -1, so it cannot be told which staff would match.
             const qint64 id = event(activity({{"SameGenderStaff", 1}}), signup);
             BunkTicket(id, bunk(0));
             return id;
         },
         0, "Camper(s) gender not specified"},
        {"7 nobody yet counts as both genders: a male is not enough",
         [&] {
             // The camper gender of an event without campers is 3, so staff of both genders are
             // wanted, and the event lambda has supplied only a male.
             return event(activity({{"SameGenderStaff", 1}}), signup);
         },
         0, "At least 1 female staff required"},
        {"7 an inactive male does not count",
         [&] {
             const qint64 id = event(activity({{"SameGenderStaff", 1}}), signup, {}, false);
             StaffTicket(id, Staff(2));
             StaffTicket(id, Make(kStaff, {{"StaffType", 1}, {"Gender", 1}, {"Active", 0}}));
             return id;
         },
         0, "At least 1 male staff required"},
        {"7 boys' bunk with a male counselor",
         [&] {
             const qint64 id = event(activity({{"SameGenderStaff", 1}}), signup);
             BunkTicket(id, bunk(1));
             return id;
         },
         2, std::nullopt},
        {"8 hard limit, 11 of 10",
         [&] {
             // The limit of 10 comes from the event, while the activity says whether it is
             // binding. The default ratio of 20 lets one staff member cover 11 campers, so rule 11
             // stays quiet in both of these cases.
             const qint64 id = event(activity({{"MaxCampersHardLimit", 1}}), signup, {{"MaxCampers", 10}});
             campers(id, 11, 1);
             return id;
         },
         0, "Too many campers 11/10"},
        {"8 the same without the hard limit",
         [&] {
             const qint64 id = event(activity({}), signup, {{"MaxCampers", 10}});
             campers(id, 11, 1);
             return id;
         },
         2, std::nullopt},
        {"9 too few boys by activity",
         [&] {
             const qint64 id = event(activity({{"MinGenderMixedCampers", 3}}), signup);
             campers(id, 2, 1);
             campers(id, 5, 2);
             return id;
         },
         1, "Not enough boys"},
        {"9 girls only are not tested",
         [&] {
             // The minimum applies only where both genders are present; 5 girls without a boy
             // pass.
             const qint64 id = event(activity({{"MinGenderMixedCampers", 3}}), signup);
             campers(id, 5, 2);
             return id;
         },
         2, std::nullopt},
        {"9 too few girls by event type",
         [&] {
             // Here the minimum of 3 is set on the event type and not on the activity: 3 boys are
             // enough, 2 girls are not.
             const qint64 id = event(activity({}), Make(kEType, {{"CamperSignup", 1}, {"MinGenderMixedCampers", 3}}));
             campers(id, 3, 1);
             campers(id, 2, 2);
             return id;
         },
         1, "Not enough girls"},
        {"10 the alternate skill counts",
         [&] {
             // The event is made without staff because the skill row needs the ID of the person.
             // Level 2 in the alternate activity meets SkillReq 2, although the person has no
             // skill in the activity itself.
             const qint64 alt = Make(kAct);
             const qint64 id =
                 event(activity({{"SkillReq", 2}, {"MinSkilledStaff", 1}, {"AltSkillActID", alt}}), signup, {}, false);
             const qint64 person = Staff(1);
             StaffTicket(id, person);
             Make(kSkill, {{"StaffID", person}, {"ActID", alt}, {"Level", 2}});
             return id;
         },
         2, std::nullopt},
        {"10 too low a level",
         [&] {
             const qint64 act = activity({{"SkillReq", 2}, {"MinSkilledStaff", 1}});
             const qint64 id = event(act, signup, {}, false);
             const qint64 person = Staff(1);
             StaffTicket(id, person);
             Make(kSkill, {{"StaffID", person}, {"ActID", act}, {"Level", 1}});
             return id;
         },
         0, "1 skilled staff required, found 0 and 0 alternate skill"},
        {"11 one staff for 11 campers at 1/10",
         [&] {
             // At one staff member for 10 campers, 11 campers need a second one.
             const qint64 id = event(activity({{"StaffRatio", 10}}), signup);
             campers(id, 11, 1);
             return id;
         },
         1, "Staff/camper ratio is 1/10, found 1 staff for 11 campers"},
        {"11 a ratio of 0 with one camper",
         [&] {
             // A ratio of 0 allows no campers per staff member, so a single camper already breaks
             // the rule; it must not end in a division by zero or be taken as no limit.
             const qint64 id = event(activity({{"StaffRatio", 0}}), signup);
             campers(id, 1, 2);
             return id;
         },
         1, "Staff/camper ratio is 1/0, found 1 staff for 1 campers"},
        {"no such event", [] { return qint64(999999); }, 2, std::nullopt},
        {"an event without its activity", [&] { return event(999998, signup); }, 2, std::nullopt},
    };

    ScriptedUi ui;
    QList<qint64> ids;
    // The events are all made before anything is computed, so that the set form gets them in one
    // call and the functions see the same schedule afterwards.
    for (const auto& c : cases) ids << c.make();
    // The set form, all events in one call, gives what the functions give and stores it as they do; it runs on the
    // program's connection, which the connect step leaves without ONLY_FULL_GROUP_BY.
    ASSERT_TRUE(Data::DBExecute("SET SESSION sql_mode=(SELECT REPLACE(@@sql_mode,'ONLY_FULL_GROUP_BY',''))"));
    QHash<qint64, Events::EventQualityResult> worked;
    ASSERT_TRUE(Events::WorkOutEventQualities(ids, worked));
    for (qsizetype i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(cases[i].rule);
        EXPECT_EQ(worked.value(ids[i]).level, cases[i].quality);
        // The set form has an empty text where the functions return NULL. Both are mapped to one
        // marker, so that a missing text cannot be mistaken for an expected one.
        EXPECT_EQ(worked.value(ids[i]).info.isEmpty() ? QStringLiteral("<null>") : worked.value(ids[i]).info,
                  cases[i].text.value_or("<null>"));
        const QVariant stored = Value("SELECT Info FROM evq WHERE EventID=?", {ids[i]});
        EXPECT_EQ(stored.isValid() ? stored.toString() : QStringLiteral("<null>"), cases[i].text.value_or("<null>"));
        // Holds for the event that does not exist as well: it too is stored with quality 2.
        EXPECT_EQ(Count("SELECT EvQuality FROM evq WHERE EventID=?", {ids[i]}), cases[i].quality);
    }
    // Without this the functions would only hand back the rows the set form has just stored, and
    // the second half would test nothing.
    Exec("DELETE FROM evq");
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.rule);
        const qint64 id = ids[i];
        // The info function computes an event that is not cached yet.
        const QVariant info = Value("SELECT GetEventQualityInfo(?) AS Info", {id});
        // The text is asked first, while the event has no row in evq. That call has to compute and
        // store the quality as well, which the next two checks read back.
        EXPECT_EQ(info.isValid() ? info.toString() : QStringLiteral("<null>"), c.text.value_or("<null>"));
        EXPECT_EQ(Int("SELECT GetEventQuality(?) AS EventQuality", {id}), c.quality);
        EXPECT_EQ(Count("SELECT EvQuality FROM evq WHERE EventID=?", {id}), c.quality);
    }
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

// The two rules whose texts name bunks ask the function once each, however many events meet them; a text that is
// not the rule's (a row another connection stored meanwhile for the event asked) is not copied to the others.
TEST_F(Functions, EventQualitySetFormAsksTheFunctionOncePerBunkRule) {
    EXPECT_TRUE(Data::SetDatabaseParam("BunkWord", "Cabin"));
    EXPECT_TRUE(Data::SetDatabaseParam("BunkWordPlural", "Cabins"));
    BackupRestore::InstallProcedures(true);
    const qint64 act = Make(kAct, {{"MinStaff", 1}, {"MaxBunks", 0}});
    const qint64 signup = Make(kEType, {{"CamperSignup", 1}});
    const qint64 plain = Make(kEType, {{"CamperSignup", 0}});
    qint64 day = 0;
    // n events of each rule: a bunk on an activity that takes none, and a plain event without bunks.
    auto events = [&](int n) {
        // The list alternates: even positions break the bunk limit, odd ones are plain events
        // without bunks. The race at the end of the test relies on these positions.
        QList<qint64> ids;
        for (int i = 0; i < n; ++i) {
            const qint64 tooMany = Event(act, signup, ++day);
            BunkTicket(tooMany, Make(kBunk));
            ids << tooMany << Event(act, plain, ++day);
        }
        return ids;
    };
    // The statements the server ran for the program's connection, those inside the functions too: the session's
    // own command counters (its Queries count is the server's, other tests' statements included).
    const auto serverStatements = [this] {
        // The backslash makes LIKE take the underscore literally. Only the difference of two
        // readings is used, so the statements of the reading itself add about the same to each
        // measurement.
        return Int(
            "SELECT SUM(VARIABLE_VALUE) FROM information_schema.SESSION_STATUS WHERE VARIABLE_NAME LIKE 'COM\\_%'");
    };
    ScriptedUi ui;
    ASSERT_TRUE(Data::DBExecute("SET SESSION sql_mode=(SELECT REPLACE(@@sql_mode,'ONLY_FULL_GROUP_BY',''))"));
    const auto run = [&](const QList<qint64>& ids, QHash<qint64, Events::EventQualityResult>& worked) {
        const qint64 before = serverStatements();
        EXPECT_TRUE(Events::WorkOutEventQualities(ids, worked));
        return serverStatements() - before;
    };
    // The fewest of two calls: another connection installing functions meanwhile makes the server load them again,
    // which adds a few statements to a call. Asking the function for each event adds several per event.
    QHash<qint64, Events::EventQualityResult> worked;
    QList<qint64> checked;
    const auto fewest = [&](int n) {
        qint64 best = std::numeric_limits<qint64>::max();
        for (int attempt = 0; attempt < 2; ++attempt) {
            const QList<qint64> ids = events(n);
            // The same hash is passed to call after call, and the loop below looks up events of
            // earlier calls in it, so the set form has to add to it and not clear it.
            best = std::min(best, run(ids, worked));
            checked << ids;
        }
        return best;
    };
    // A first call loads the functions, which the server counts too.
    run(events(1), worked);
    // The second measurement has 16 events against 4, which is 12 more. A difference under 12
    // means less than one extra statement per extra event, which is possible only if the texts are
    // shared and not asked for event by event.
    const qint64 few = fewest(2), many = fewest(8);
    EXPECT_LT(many - few, 12) << few << " statements for 2+2 events, " << many << " for 8+8";
    for (const qint64 id : std::as_const(checked)) {
        SCOPED_TRACE(id);
        const Events::EventQualityResult r = worked.value(id);
        // Recomputed from the tickets, because the list no longer tells which of the two kinds an
        // event is.
        const bool tooMany = Count("SELECT COUNT(*) FROM btkt WHERE EventID=?", {id}) > 0;
        EXPECT_EQ(r.level, tooMany ? 0 : 2);
        EXPECT_EQ(r.info, tooMany ? "Too many Cabins for Activity" : "No Cabins and not a signup");
        EXPECT_EQ(Value("SELECT Info FROM evq WHERE EventID=?", {id}).toString(), r.info);
        EXPECT_EQ(Count("SELECT EvQuality FROM evq WHERE EventID=?", {id}), r.level);
    }

    const QList<qint64> raced = events(2);
    // Stands in for a row that another connection stores first. The function hands that row's text
    // back for raced[0], so the text must not spread to raced[2], which breaks the same rule.
    Exec("INSERT INTO evq (EventID, EvQuality, Info) VALUES (?, 1, 'stored elsewhere')", {raced[0]});
    run(raced, worked);
    EXPECT_EQ(worked.value(raced[0]).info, "stored elsewhere");
    EXPECT_EQ(worked.value(raced[2]).level, 0);
    EXPECT_EQ(worked.value(raced[2]).info, "Too many Cabins for Activity");
    EXPECT_EQ(Value("SELECT Info FROM evq WHERE EventID=?", {raced[2]}).toString(), "Too many Cabins for Activity");
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(Functions, EventQualityComesFromTheCacheUntilItsRowIsDeleted) {
    const qint64 act = Make(kAct, {{"MinStaff", 2}, {"MaxBunks", 5}, {"StaffRatio", 20}});
    const qint64 event = Event(act, Make(kEType, {{"CamperSignup", 1}}), 1);
    StaffTicket(event, Staff(1));
    // The second ticket is moved here from outside the program, whose doors would drop the cache of what it changes.
    const qint64 elsewhere = Event(act, Make(kEType, {{"CamperSignup", 1}}), 3);
    // The ticket starts on another event, so that the UPDATE below can bring it over by plain SQL
    // without the cached quality being dropped.
    const qint64 second = StaffTicket(elsewhere, Staff(2));
    // The first call stores the result, with 1 staff member found where 2 are needed.
    EXPECT_EQ(Int("SELECT GetEventQuality(?)", {event}), 0);
    Exec("UPDATE stkt SET EventID=? WHERE StktID=?", {event, second});
    // Two staff members are on the event by now, but the stored row still answers with the old
    // quality and text.
    EXPECT_EQ(Int("SELECT GetEventQuality(?)", {event}), 0);
    EXPECT_EQ(Value("SELECT GetEventQualityInfo(?)", {event}).toString(), "Requires 2 staff, found 1");
    Exec("DELETE FROM evq WHERE EventID=?", {event});
    // With the row gone the quality is worked out anew: 2 staff are found, no text remains, and
    // the result is stored again as a single row.
    EXPECT_EQ(Int("SELECT GetEventQuality(?)", {event}), 2);
    EXPECT_FALSE(Value("SELECT GetEventQualityInfo(?)", {event}).isValid());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM evq WHERE EventID=?", {event}), 1);

    // A row that another connection stored is taken as it stands.
    const qint64 other = Event(act, Make(kEType, {{"CamperSignup", 1}}), 2);
    Exec("INSERT INTO evq (EventID, EvQuality, Info) VALUES (?, 1, 'stored elsewhere')", {other});
    // The event has no staff at all, so computing it would not give this text; the row in evq
    // takes precedence.
    EXPECT_EQ(Int("SELECT GetEventQuality(?)", {other}), 1);
    EXPECT_EQ(Value("SELECT GetEventQualityInfo(?)", {other}).toString(), "stored elsewhere");
}

TEST_F(Functions, QualityTextsTakeTheWordsOfTheInstalledDatabase) {
    const qint64 act = Make(kAct, {{"MinStaff", 1}, {"MaxBunks", 0}});
    const qint64 etype = Make(kEType, {{"CamperSignup", 0}});
    const qint64 tooMany = Event(act, etype, 1);
    BunkTicket(tooMany, Make(kBunk));
    const qint64 none = Event(Make(kAct, {{"MinStaff", 1}}), etype, 2);
    // The cached rows have to go first, or the texts of the functions installed before would come
    // back.
    auto texts = [&] {
        Exec("DELETE FROM evq");
        return QStringList{Value("SELECT GetEventQualityInfo(?)", {tooMany}).toString(),
                           Value("SELECT GetEventQualityInfo(?)", {none}).toString()};
    };

    // Quotes and backslashes stay text; the words of a database connected before play no part.
    Data::Days.BunkWord = "Tent";
    // These values in memory differ from the parameters stored below, so a text with Tents would
    // show that the installation took its words from the wrong place.
    Data::Days.BunkWordPlural = "Tents";
    EXPECT_TRUE(Data::SetDatabaseParam("BunkWord", "O'Hara\\"));
    EXPECT_TRUE(Data::SetDatabaseParam("BunkWordPlural", "Hut's \\'); x"));
    BackupRestore::InstallProcedures(true);
    // The two texts use different words: the first takes the plural as it stands, the second takes
    // BunkWord and puts an s behind it. The plural holds a quote, a backslash and a bracket that
    // would end the SQL string early if they were not escaped.
    EXPECT_EQ(texts(), QStringList({"Too many Hut's \\'); x for Activity", "No O'Hara\\s and not a signup"}));

    // A plural word so long that the text passes the cache's width is cut, not refused.
    EXPECT_TRUE(Data::SetDatabaseParam("BunkWordPlural", QString(100, 'w')));
    BackupRestore::InstallProcedures(true);
    // The words before the plural take 9 characters, so 91 of the 100 letters fit into a width of
    // 100.
    EXPECT_EQ(texts()[0], "Too many " + QString(91, 'w'));

    // A new database has its functions before its words.
    Exec("DELETE FROM db WHERE ParamName IN ('BunkWord', 'BunkWordPlural')");
    BackupRestore::InstallProcedures(true);
    // With neither parameter stored the words fall back to Bunk and Bunks, and still not to the
    // Tent set in memory above.
    EXPECT_EQ(texts(), QStringList({"Too many Bunks for Activity", "No Bunks and not a signup"}));
}

}  // namespace
