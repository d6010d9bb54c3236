/*
 * Checks the schedule schema's SQL views against a live database: which columns they have, how
 * they are reinstalled and which rows they give. Each test starts from a new database with the
 * views in place, adds rows through Make and compares query results as text through Rows, while
 * ColumnsOf and ViewCount read the server's catalogue instead. Rows must be written before the
 * query that should see them. Later parts of a test build on rows made earlier in it, so an extra
 * row near the top can change exact lists and counts further down.
 */
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "platform/Clock.h"
#include "schema/BackupRestore.h"
#include "schema/SqlObjects.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QMap>

#include <initializer_list>
#include <utility>

// Readable failure messages for texts.
static void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

using Columns = std::initializer_list<std::pair<QString, QVariant>>;

// Codes that Make hands to AllocItem, GetTableName and GetKeyFieldName to choose the table. They
// have to agree with the numbers the data layer uses, or a row lands in another table or in none.
constexpr qint64 kStaff = 10002, kAct = 10003, kLoc = 10004, kBunk = 10005, kEvent = 10006, kEType = 10007,
                 kActLoc = 10011, kSkill = 10012, kUnit = 10015, kPeriod = 10017, kStkt = 10018, kBtkt = 10019,
                 kCtkt = 10028, kMedication = 10046;

// A new schedule database with its views installed.
class Views : public DbTest {
protected:
    // The order is fixed: the base class sets up the connection, InitScheduleDatabase makes the
    // tables, and only then can the views that select from them be installed. The fixed date keeps
    // the setup independent of the day the tests run.
    void SetUp() override {
        DbTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so this one
        // has to notice it and leave by itself.
        if (IsSkipped() || HasFatalFailure()) return;
        InitScheduleDatabase(QDateTime(QDate(2024, 7, 1), QTime(9, 0)));
        // This also stops on a non-fatal failure recorded while the database was built, since
        // installing views on a broken schema would only add misleading errors.
        if (HasFailure()) return;
        ScriptedUi ui;
        // With true a successful run shows no box, so any box here is an error report and ends the
        // setup. With false the run ends in a box of its own, as the reinstall test shows.
        BackupRestore::InstallViews(true);
        ASSERT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
    }

    // A row with the schema's defaults and the given columns.
    qint64 Make(qint64 code, Columns values = {}) {
        // The row is allocated first, then each given column is set by its own UPDATE under the
        // new key. Make(kLoc, {{"MultipleEvents", 0}}) therefore runs one UPDATE, and Make(kStaff)
        // runs none and keeps the defaults.
        const qint64 id = Data::AllocItem(code);
        // ASSERT_GT cannot be used in a function that returns a value, so a failed allocation is
        // recorded and the test runs on with the bad id.
        EXPECT_GT(id, 0);
        // Table and column names cannot be bound as parameters and are put into the text; the
        // value and the key are bound, so quotes or NULL in a value need no care.
        for (const auto& [column, value] : values)
            Exec(QStringLiteral("UPDATE `%1` SET `%2`=? WHERE `%3`=?")
                     .arg(Data::GetTableName(code), column, Data::GetKeyFieldName(code)),
                 {value, id});
        return id;
    }

    // Rows as "a|b|c" texts (NULL as "<null>"), in the order of the statement.
    QStringList Rows(const QString& sql, const QVariantList& values = {}) {
        Data::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(rs, sql, values)) << sql.toStdString();
        QStringList rows;
        for (; !rs.AtEnd(); rs.MoveNext()) {
            QStringList cells;
            // NULL gets a text of its own because an empty string prints as nothing: a row ending
            // in "0||" holds two empty texts after the 0, not two NULLs.
            for (int i = 0; i < rs.ColumnCount(); ++i)
                cells << (rs.Value(i).isNull() ? QStringLiteral("<null>") : rs.StringValue(i));
            rows << cells.join('|');
        }
        return rows;
    }

    // The names come back in table order, so callers can compare whole lists. A table that does
    // not exist, or a query without a result, gives an empty list rather than a failure, and
    // callers must check for that where it matters.
    QStringList ColumnsOf(const QString& table) {
        QStringList names;
        auto rs = Other()->Run(
            "SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA=? AND TABLE_NAME=? "
            "ORDER BY ORDINAL_POSITION",
            {dbName, table});
        for (; rs && !rs->AtEnd(); rs->MoveNext()) names << rs->StringValue(0);
        return names;
    }

    // The schema filter keeps views of other databases on the same server out of the count.
    qint64 ViewCount() { return Count("SELECT COUNT(*) FROM information_schema.VIEWS WHERE TABLE_SCHEMA=?", {dbName}); }

    static QString Id(qint64 id) { return QString::number(id); }
};

TEST_F(Views, TheTwentyViewsHaveTheirColumnsInOrder) {
    // Several views pass on all columns of staff or event, so their expected lists are read from
    // the live tables. A column added to the table is then expected in the view as well.
    const QStringList staff = ColumnsOf("staff");
    const QStringList event = ColumnsOf("event");
    // If these reads failed, an empty expected list could match the equally empty list of a
    // missing view.
    ASSERT_FALSE(staff.isEmpty());
    ASSERT_FALSE(event.isEmpty());
    // The 27 columns of meds, kept apart because medtimes has the same ones followed by two more,
    // 29 in all.
    const QStringList meds = {
        "MedID",     "StaffID",   "Medication", "Dose",         "Breakfast",  "Lunch",           "Dinner",
        "BedTime",   "PRN",       "PRNInfo",    "MedStartDate", "MedEndDate", "Notes",           "Active",
        "StaffType", "Firstname", "Lastname",   "UseNickname",  "Nickname",   "StartDate",       "EndDate",
        "BirthDate", "UnitID",    "UnitName",   "BunkID",       "BunkName",   "BunkDisplayOrder"};
    const QMap<QString, QStringList> expected = {
        {"staffnames1", {"StaffID", "Pname", "StaffType", "Sort"}},
        {"staffnames2", staff + QStringList{"DisplayName", "NicknameUsed"}},
        {"staffnames2first", staff + QStringList{"DisplayName", "NicknameUsed"}},
        {"staffnamesunit", staff + QStringList{"DisplayName", "NicknameUsed", "UnitDisplayOrder", "BunkDisplayOrder"}},
        {"actactloc", {"ActLocID", "Name", "SelectWithAll"}},
        {"eventstaff", event + QStringList{"StaffID"}},
        {"firstevents", event},
        {"camperscheduledevents",
         {"CamperStaffID", "SignupEventID", "DayOfCamp", "Week", "Day", "PeriodID", "SignupActName", "SignupEventType",
          "ScheduledEventID", "ScheduledActID", "ScheduledActName", "BunkID", "UnitID", "Lastname", "Firstname",
          "CamperKey"}},
        {"camperallevents",
         {"CtktID", "CamperStaffID", "EventID", "DayOfCamp", "Week", "Day", "PeriodID", "CamperKey"}},
        {"areaevents", {"EventID", "DayOfCamp", "Week", "Day", "PeriodID", "LocID", "AreaID"}},
        {"locationevents", {"EventID", "LocID", "NoStaffRequired", "Week", "DayOfCamp", "LocTime"}},
        {"overloadedlocations", {"Week", "DayOfCamp", "LocID", "LocTime", "Cnt"}},
        {"overloadedlocationsnostaff", {"Week", "DayOfCamp", "LocID", "LocTime", "Cnt"}},
        {"multiplyscheduledcampers", {"CamperStaffID", "DayOfCamp", "Week", "Day", "PeriodID", "Cnt"}},
        {"meds", meds},
        {"medtimes", meds + QStringList{"MedTimeSort", "MedTimeInfo"}},
        {"medevents",
         {"EventID",        "DayOfCamp", "Week",        "Day",        "PeriodName",  "PeriodOrder", "GroupID",
          "MedicationTime", "StaffID",   "Firstname",   "Lastname",   "UseNickname", "Nickname",    "BirthDate",
          "StaffType",      "Bunkname",  "MedTimeInfo", "Medication", "Dose",        "Breakfast",   "Lunch",
          "Dinner",         "BedTime",   "PRN",         "PRNInfo",    "StartDate",   "EndDate",     "Notes"}},
        {"eventpeople",
         {"EventID", "GroupID", "EventGender", "StaffID", "StaffType", "StaffGender", "Firstname", "Lastname",
          "UseNickname", "Nickname", "BirthDate", "Bunkname"}},
        {"skills",
         {"ActID", "StaffID", "Level", "Interest", "Permission", "AltSkillActID", "AltSkillActAbbrev",
          "AltSkillActName"}},
        {"eventsbygroup", event},
    };
    // The loop below looks up only the views named in the map; this count is what notices an
    // additional view. A new view needs an entry above and a new total here and in the reinstall
    // test.
    EXPECT_EQ(ViewCount(), 20);
    // The comparison includes the order, so two swapped columns fail too, and a missing view fails
    // with an empty list.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(ColumnsOf(it.key()), it.value()) << it.key().toStdString();
}

TEST_F(Views, ReinstallingReplacesATableOfAViewsNameAndTouchesNothingElse) {
    // A table with two rows takes the place of the view. DROP VIEW does not remove a table, so the
    // installer has to deal with both kinds of object under a view's name.
    Exec("DROP VIEW meds");
    Exec("CREATE TABLE meds (x INT NOT NULL)");
    Exec("INSERT INTO meds VALUES (1), (2)");
    // A table whose name belongs to no view, to show that the installer leaves it and its row
    // alone.
    Exec("CREATE TABLE keepme (x INT NOT NULL)");
    Exec("INSERT INTO keepme VALUES (1)");
    ScriptedUi ui;
    BackupRestore::InstallViews(true);
    EXPECT_TRUE(ui.Boxes().isEmpty());
    EXPECT_EQ(ViewCount(), 20);
    EXPECT_EQ(
        Count("SELECT COUNT(*) FROM information_schema.VIEWS WHERE TABLE_SCHEMA=? AND TABLE_NAME='meds'", {dbName}), 1);
    // The two rows went with the table: the name now stands for a view over medications, of which
    // there are none.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM meds"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM keepme"), 1);

    // The answer has to be scripted before the call that raises the box. The silent run above
    // raised none, so the one box counted below comes from this second run.
    ui.ExpectBox(1, "Database Views Reset");
    BackupRestore::InstallViews(false);
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].icon, 0);
    EXPECT_EQ(ViewCount(), 20);
}

TEST_F(Views, ARefusedViewDoesNotStopTheOthers) {
    // Without medications the three medication views are refused; those after them are still made.
    Exec("DROP TABLE medication");
    // SetUp has already made these three views. Unless they are dropped here, the final count
    // would find the old ones and prove nothing about this run.
    Exec("DROP VIEW eventpeople, skills, eventsbygroup");
    ScriptedUi ui;
    // One rule answers each error box whatever its number, so the test counts the boxes itself:
    // three errors for meds, medtimes and medevents, then the closing message, makes four.
    ui.AnswerAll("Database error ", 1);
    ui.ExpectBox(1, "Database Views Reset");
    BackupRestore::InstallViews(false);
    const QStringList messages = ui.Messages();
    ASSERT_EQ(messages.size(), 4);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(messages[i].startsWith("Database error ")) << messages[i].toStdString();
    EXPECT_EQ(messages[3], "Database Views Reset");
    // All three come after the refused views in the installing order, so finding them shows that
    // the run went on after the errors.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM information_schema.VIEWS WHERE TABLE_SCHEMA=? "
                    "AND TABLE_NAME IN ('eventpeople', 'skills', 'eventsbygroup')",
                    {dbName}),
              3);
}

TEST_F(Views, PersonNamesWithNicknamesAndUnits) {
    const qint64 blue = Make(kUnit, {{"Name", "Blue"}, {"DisplayOrder", 4}});
    const qint64 pine = Make(kBunk, {{"Name", "Pine"}, {"DisplayOrder", 7}});
    // No unit has the id 999. The plain name views still list this person, but staffnamesunit does
    // not.
    const qint64 eric = Make(kStaff, {{"Firstname", "Eric"},
                                      {"Lastname", "Stone"},
                                      {"Pname", "E.Stone"},
                                      {"UseNickname", 1},
                                      {"Nickname", "Red"},
                                      {"UnitID", 999}});
    const qint64 ann = Make(kStaff, {{"Firstname", "Ann"}, {"Lastname", "Lee"}, {"Pname", "A.Lee"}, {"UnitID", blue}});
    const qint64 bo = Make(kStaff, {{"Firstname", "Bo"}, {"Lastname", "Ray"}, {"UnitID", blue}, {"BunkID", pine}});

    // A nickname in use replaces both the printed name and the sort text, so "E.Stone" becomes
    // "Red". Otherwise Sort is last and first name run together, as in "LeeAnn".
    EXPECT_EQ(Rows("SELECT Pname, Sort FROM staffnames1 WHERE StaffID IN (?, ?) ORDER BY StaffID", {eric, ann}),
              QStringList({"Red|Red", "A.Lee|LeeAnn"}));
    // A person who uses a nickname has two rows, one under the plain name with NicknameUsed 0 and
    // one under the nickname with 1. A reader wanting each person once has to filter on that
    // column.
    EXPECT_EQ(Rows("SELECT DisplayName, NicknameUsed FROM staffnames2 WHERE StaffID=? ORDER BY NicknameUsed", {eric}),
              QStringList({"Stone, Eric|0", "Red (Stone, Eric)|1"}));
    EXPECT_EQ(
        Rows("SELECT DisplayName, NicknameUsed FROM staffnames2first WHERE StaffID=? ORDER BY NicknameUsed", {eric}),
        QStringList({"Eric Stone|0", "Red (Eric Stone)|1"}));
    // No nickname means no second row, so Ann is listed once.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM staffnames2 WHERE StaffID=?", {ann}), QStringList({"1"}));

    // Without an existing unit a person is missing; without a bunk the name ends in the unit and a blank.
    EXPECT_EQ(Rows("SELECT StaffID, DisplayName, NicknameUsed, UnitDisplayOrder, BunkDisplayOrder FROM staffnamesunit "
                   "ORDER BY StaffID"),
              QStringList({Id(ann) + "|Lee, Ann Blue |0|4|<null>", Id(bo) + "|Ray, Bo Blue Pine|0|4|7"}));
}

TEST_F(Views, OverloadedLocations) {
    const qint64 period = Make(kPeriod);
    const qint64 act = Make(kAct, {{"Name", "Swim"}});
    // MultipleEvents decides whether two events at one time are a conflict: 0 allows a single
    // event, 1 allows several.
    const qint64 single = Make(kLoc, {{"MultipleEvents", 0}});
    const qint64 shared = Make(kLoc, {{"MultipleEvents", 1}});
    // An event names a pairing of activity and location, not the location itself, so the views
    // reach LocID through this row.
    const qint64 atSingle = Make(kActLoc, {{"ActID", act}, {"LocID", single}, {"Name", "Lake"}});
    const qint64 atShared = Make(kActLoc, {{"ActID", act}, {"LocID", shared}});
    const qint64 staffed = Make(kEType, {{"NoStaffRequired", 0}});
    const qint64 unstaffed = Make(kEType, {{"NoStaffRequired", 1}});
    // DayOfCamp runs one behind Day, which lets the expected rows show which of the two a view
    // used: day 4 has DayOfCamp 3, while its LocTime text says D4.
    auto event = [&](qint64 actLoc, qint64 etype, int day, int hidden = 0) {
        return Make(kEvent, {{"ActID", act},
                             {"ActLocID", actLoc},
                             {"ETypeID", etype},
                             {"Week", 1},
                             {"Day", day},
                             {"DayOfCamp", day - 1},
                             {"PeriodID", period},
                             {"HiddenEvent", hidden}});
    };
    // One time slot per day.
    for (int i = 0; i < 2; ++i) event(atSingle, staffed, 1);  // overloaded
    event(atSingle, staffed, 2);                              // staffed and unstaffed: neither
    // Staffed and unstaffed events are counted apart. This day has one of each, so neither count
    // reaches two.
    event(atSingle, unstaffed, 2);
    for (int i = 0; i < 2; ++i) event(atSingle, 999, 3);        // no event type: never
    for (int i = 0; i < 2; ++i) event(atSingle, unstaffed, 4);  // overloaded without staff
    for (int i = 0; i < 2; ++i) event(atShared, staffed, 5);    // a location for several events
    event(atSingle, staffed, 6);                                // a hidden one does not count
    event(atSingle, staffed, 6, 1);

    const QString loc = Id(single);
    const QString p = Id(period);
    // Only day 1 qualifies. LocTime joins location, week, day and period into one text, so week 1,
    // day 1 gives L, the location id, then W1D1P and the period id.
    EXPECT_EQ(Rows("SELECT Week, DayOfCamp, LocID, LocTime, Cnt FROM overloadedlocations"),
              QStringList({"1|0|" + loc + "|L" + loc + "W1D1P" + p + "|2"}));
    EXPECT_EQ(Rows("SELECT Week, DayOfCamp, LocID, LocTime, Cnt FROM overloadedlocationsnostaff"),
              QStringList({"1|3|" + loc + "|L" + loc + "W1D4P" + p + "|2"}));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM locationevents WHERE LocID=?", {shared}), QStringList({"0"}));
    // The two events of day 3 have a type that does not exist, so they stay in the view with NULL,
    // which equals neither 0 nor 1 and keeps them out of both overload views.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM locationevents WHERE NoStaffRequired IS NULL"), QStringList({"2"}));
    // Twelve events were made, two a day for six days, and the hidden one is left out. A missing
    // event type or a shared location makes no difference here.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM areaevents"), QStringList({"11"}));
    EXPECT_EQ(Rows("SELECT Name FROM actactloc WHERE ActLocID=?", {atSingle}), QStringList({"Swim Lake"}));
}

TEST_F(Views, CampersInTwoPlacesAndSignupConflicts) {
    const qint64 period = Make(kPeriod);
    const qint64 act = Make(kAct, {{"Name", "Archery"}});
    const qint64 signupType = Make(kEType, {{"Name", "Signup"}, {"CamperSignup", 1}});
    // Each event made here falls into the same week, day and period, so two tickets of one person
    // are always a clash.
    auto event = [&](qint64 etype, int hidden = 0) {
        return Make(kEvent, {{"ActID", act},
                             {"ETypeID", etype},
                             {"Week", 2},
                             {"Day", 3},
                             {"DayOfCamp", 9},
                             {"PeriodID", period},
                             {"HiddenEvent", hidden}});
    };
    const qint64 first = event(0);
    const qint64 second = event(0);
    // A staff member with two staff tickets at one time is listed like a camper.
    const qint64 counselor = Make(kStaff, {{"StaffType", 1}});
    // Two visible tickets in one slot give Cnt 2. The camper below also holds two, but the hidden
    // one is not counted, so only this person is listed.
    Make(kStkt, {{"EventID", first}, {"StaffID", counselor}});
    Make(kStkt, {{"EventID", second}, {"StaffID", counselor}});
    // A hidden ticket does not put a camper anywhere.
    const qint64 camper = Make(kStaff, {{"StaffType", 20}});
    Make(kCtkt, {{"EventID", first}, {"CamperStaffID", camper}});
    Make(kCtkt, {{"EventID", second}, {"CamperStaffID", camper}, {"Hidden", 1}});

    const QString key = "W2D3P" + Id(period);
    EXPECT_EQ(Rows("SELECT CamperStaffID, DayOfCamp, Week, Day, PeriodID, Cnt FROM multiplyscheduledcampers"),
              QStringList({Id(counselor) + "|9|2|3|" + Id(period) + "|2"}));
    // DISTINCT is needed because the counselor has one row per ticket, both with the same key. The
    // key is C, the person's id, then the slot, such as W2D3P and the period id.
    EXPECT_EQ(Rows("SELECT DISTINCT CamperKey FROM camperallevents ORDER BY CamperKey"),
              QStringList({"C" + Id(counselor) + key, "C" + Id(camper) + key}));

    // The bunk's signup event against the event the camper is actually booked into.
    const qint64 pine = Make(kBunk);
    Make(kStaff, {{"StaffType", 20}, {"BunkID", pine}});  // no ticket elsewhere: no row
    // The camper joins the bunk only now, which is what links the signup event's bunk ticket to
    // this person.
    Exec("UPDATE staff SET BunkID=? WHERE StaffID=?", {pine, camper});
    const qint64 signup = event(signupType);
    Make(kBtkt, {{"EventID", signup}, {"BunkID", pine}});
    // There are two rows because the hidden ticket for the second event does count in this view,
    // unlike in multiplyscheduledcampers above. The counselor is missing, having no bunk with a
    // signup ticket.
    EXPECT_EQ(Rows("SELECT CamperStaffID, SignupEventID, SignupActName, SignupEventType, ScheduledEventID, "
                   "ScheduledActName, CamperKey FROM camperscheduledevents ORDER BY ScheduledEventID"),
              QStringList(
                  {Id(camper) + "|" + Id(signup) + "|Archery|Signup|" + Id(first) + "|Archery|C" + Id(camper) + key,
                   Id(camper) + "|" + Id(signup) + "|Archery|Signup|" + Id(second) + "|Archery|C" + Id(camper) + key}));
}

TEST_F(Views, SkillsBorrowedFromTheAlternativeActivity) {
    const qint64 canoe = Make(kAct, {{"Abbrev", "CAN"}, {"Name", "Canoe"}});
    // Kayak names canoe as its alternative, so a skill in canoe also shows up under kayak.
    const qint64 kayak = Make(kAct, {{"AltSkillActID", canoe}});
    const qint64 both = Make(kStaff);
    const qint64 canoeOnly = Make(kStaff);
    Make(kSkill, {{"StaffID", both}, {"ActID", canoe}, {"Level", 2}});
    Make(kSkill, {{"StaffID", both}, {"ActID", kayak}, {"Level", 3}});
    Make(kSkill, {{"StaffID", canoeOnly}, {"ActID", canoe}, {"Level", 1}});

    // Ordering by AltSkillActID puts the person's own skill first, since it carries 0. Someone
    // with both skills is listed twice, with level 3 of their own and level 2 borrowed; an own
    // skill does not replace the borrowed one.
    EXPECT_EQ(Rows("SELECT StaffID, Level, AltSkillActID, AltSkillActAbbrev, AltSkillActName FROM skills "
                   "WHERE ActID=? ORDER BY AltSkillActID, StaffID",
                   {kayak}),
              QStringList({Id(both) + "|3|0||", Id(both) + "|2|" + Id(canoe) + "|CAN|Canoe",
                           Id(canoeOnly) + "|1|" + Id(canoe) + "|CAN|Canoe"}));
    // Borrowing goes one way: canoe shows its own two skills and nothing from kayak.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM skills WHERE ActID=?", {canoe}), QStringList({"2"}));
}

TEST_F(Views, EventsChainsGroupsPeopleAndMedications) {
    // MedicationTime 4 is what medevents compares with a medication's times; further down it picks
    // the bedtime dose.
    const qint64 period = Make(kPeriod, {{"Name", "Evening"}, {"MedicationTime", 4}, {"DisplayOrder", 5}});
    const qint64 act = Make(kAct);
    auto event = [&](Columns extra) {
        const qint64 id = Make(kEvent, {{"ActID", act}, {"PeriodID", period}, {"DayOfCamp", 1}});
        // The common columns are set first and the special ones by further updates, because an
        // initializer_list cannot be extended.
        for (const auto& [column, value] : extra)
            Exec("UPDATE event SET `" + column + "`=? WHERE EventID=?", {value, id});
        return id;
    };
    const qint64 hidden = event({{"HiddenEvent", 1}, {"GroupID", 7}});
    const qint64 grouped = event({{"GroupID", 7}});
    const qint64 continued = event({});
    const qint64 continuing = event({});
    // The link can be set only once both ids exist. The earlier event holds the id of the one that
    // continues it.
    Exec("UPDATE event SET ChainEventID=? WHERE EventID=?", {continuing, continued});

    auto ids = [&](const QString& view) {
        QStringList list;
        for (const QString& row : Rows("SELECT EventID FROM " + view + " ORDER BY EventID")) list << row;
        return list;
    };
    // An event that another one points to through ChainEventID is no first event, so the
    // continuing one drops out. Hidden events stay in.
    EXPECT_EQ(ids("firstevents"), QStringList({Id(hidden), Id(grouped), Id(continued)}));
    // Group 7 is represented by one event, here the hidden one that was made first. Events without
    // a group are not merged with each other.
    EXPECT_EQ(ids("eventsbygroup"), QStringList({Id(hidden), Id(continued), Id(continuing)}));

    // People of an event: tickets and bunk members of the camper side; none of a hidden event.
    const qint64 pine = Make(kBunk, {{"Name", "Pine"}});
    const qint64 camper = Make(kStaff, {{"StaffType", 20}, {"BunkID", pine}, {"Firstname", "Cy"}});
    const qint64 counselor = Make(kStaff, {{"StaffType", 5}, {"BunkID", pine}, {"Firstname", "Di"}});
    Make(kBtkt, {{"EventID", continued}, {"BunkID", pine}});
    Make(kBtkt, {{"EventID", hidden}, {"BunkID", pine}});
    Make(kStkt, {{"EventID", continued}, {"StaffID", counselor}});
    Make(kStkt, {{"EventID", hidden}, {"StaffID", counselor}});
    // The lower staff type comes first, 5 before 20. The hidden event has the same two tickets but
    // adds no row.
    EXPECT_EQ(Rows("SELECT EventID, StaffID, Bunkname FROM eventpeople ORDER BY StaffType"),
              QStringList({Id(continued) + "|" + Id(counselor) + "|Pine", Id(continued) + "|" + Id(camper) + "|Pine"}));
    // Unlike eventpeople, this view keeps the hidden event.
    EXPECT_EQ(ids("eventstaff"), QStringList({Id(hidden), Id(continued)}));

    // Medications due in an event's period, once per way the person is in it, hidden events included.
    Make(kMedication, {{"StaffID", camper}, {"Medication", "M1"}, {"BedTime", 1}, {"Breakfast", 1}});
    // A lunch medication, so it is not due in the evening period although its owner has a ticket
    // for both events.
    Make(kMedication, {{"StaffID", counselor}, {"Medication", "M2"}, {"Lunch", 1}});
    // M1 is flagged for breakfast and bedtime, but only bedtime fits the period's 4, so it appears
    // once per event.
    EXPECT_EQ(Rows("SELECT EventID, StaffID, PeriodName, PeriodOrder, MedicationTime, MedTimeInfo, Medication "
                   "FROM medevents ORDER BY EventID"),
              QStringList({Id(hidden) + "|" + Id(camper) + "|Evening|5|4|Bedtime|M1",
                           Id(continued) + "|" + Id(camper) + "|Evening|5|4|Bedtime|M1"}));
    // Each flagged time makes a row of its own: M1 gives 1 and 4, M2 gives 2. The bedtime text
    // differs from the one in medevents.
    EXPECT_EQ(Rows("SELECT StaffID, MedTimeSort, MedTimeInfo, BunkName FROM medtimes ORDER BY MedTimeSort"),
              QStringList({Id(camper) + "|1|After Breakfast|Pine", Id(counselor) + "|2|After Lunch|Pine",
                           Id(camper) + "|4|Before Bedtime|Pine"}));
    // A medication whose person is gone is in no view.
    Make(kMedication, {{"StaffID", 9999}, {"BedTime", 1}});
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM meds"), QStringList({"2"}));
}

}  // namespace
