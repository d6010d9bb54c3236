// The activities' store on its own: a loaded activity saved back unchanged changes nothing, and a save another
// user's save or deletion refuses writes nothing at all.
#include "facilities/ActivityEditFixture.h"
#include "facilities/ActivityStore.h"

#include "events/Events.h"
#include "platform/Clock.h"
#include "support/CommitWhenWaited.h"

namespace {

using Facilities::ActivityStore;

// Every column the editor reads and writes, as the server gives it back.
constexpr const char* kColumns =
    "SELECT CONCAT_WS('|', Name, Abbrev, NameOnSchedules, Description, SignupName, SignupDescription, CONCAT(Cost), "
    "DeptID, CategoryID, AltSkillActID, BunkNameOnBunkSched, BunkNameOnStaffSched, ShowRecurring, "
    "StaffNameOnBunkSched, ETypeNameOnBunkSched, StaffNameOnStaffSched, SelectWithAll, CountAsSched, Off, "
    "SpecialTimeOff, MasterCalendar, MedsNeeded, SpecialMeals, ConsecutiveBunk, SameGenderStaff, PermissionRequired, "
    "MaxCampersHardLimit, MaxPerDayBunk, MaxBunks, SkillReq, MaxPerDayStaff, MinStaff, StaffRatio, MinSkilledStaff, "
    "MinAgeCamper, MaxPerDayCamper, PrecedenceCampers, MinCampers, MaxCampers, TargetCampers, MinGenderMixedCampers) "
    "FROM act WHERE ActID=?";

// A load read back through the store's own comparison finds nothing changed, whatever each column holds: a
// column read one way and compared another would show up as a change (and be written).
TEST_F(ActivityEdit, StoreALoadedActivitySavedBackUnchangedChangesNothing) {
    const qint64 category = Count("SELECT MIN(CategoryID) FROM category");
    Exec(
        "UPDATE act SET NameOnSchedules='Swimming', Description='In the lake', SignupName='Swim!', "
        "SignupDescription='Two lines\nof text', Cost=12.5, CategoryID=?, AltSkillActID=?, BunkNameOnBunkSched=1, "
        "ShowRecurring=1, Off=1, SpecialMeals=1, MaxCampersHardLimit=1, MaxPerDayBunk=2, MaxBunks=3, SkillReq=4, "
        "StaffRatio=8, MinAgeCamper=9, PrecedenceCampers=3, MaxCampers=20, MinGenderMixedCampers=2 WHERE ActID=?",
        {category, canoe, swim});
    Exec("UPDATE act SET Cost=0.1 WHERE ActID=?", {pottery});
    AddLocName(swim, "Pool", lake, 2);
    AddLocName(swim, "Dock", studio);

    struct Case {
        const char* name;
        qint64 actID;
    };
    for (const Case& c : {Case{"many columns set", swim}, Case{"a fraction of a cent", pottery},
                          Case{"all at their defaults", canoe}}) {
        SCOPED_TRACE(c.name);
        const QString before = Value(kColumns, {c.actID});
        const std::optional<Facilities::ActivityLoad> load = ActivityStore::Load(c.actID);
        ASSERT_TRUE(load);
        EXPECT_EQ(ActivityStore::ChangeText(load->record, load->record), "Updated Activity " + load->record.name);

        std::vector<Lists::ActLocRecord> locNames;
        std::vector<QDateTime> dates;
        for (const auto& [entry, date] : load->locNames) {
            locNames.push_back(entry);
            dates.push_back(date);
        }
        const Facilities::ActivitySave save =
            ActivityStore::Save(c.actID, load->record.seq, load->record, locNames, dates, qint64(locNames.size()) - 1);
        ASSERT_TRUE(save.result.Saved());
        EXPECT_EQ(save.result.seq, load->record.seq + 1);
        EXPECT_EQ(Value(kColumns, {c.actID}), before);
        // Nothing was marked: no location name was written.
        EXPECT_FALSE(save.locNameWritten);
    }
    EXPECT_EQ(Column("SELECT Name FROM actloc WHERE ActID=? ORDER BY Name", {swim}), QStringList({"Dock", "Pool"}));
}

// Refused before anything is written: the row, its location names and the cached event qualities stay, and the
// location names handed over come back as they were.
TEST_F(ActivityEdit, StoreARefusedSaveWritesNothing) {
    const qint64 pool = AddLocName(swim, "Pool", lake);
    struct Case {
        const char* name;
        QString meanwhile;  // another user's statement between the load and the save
        QVariantList values;
        Data::SaveResult::Status status;
    };
    const Case cases[] = {
        {"saved by another user",
         "UPDATE act SET Seq=Seq+1, UpdateBy=? WHERE ActID=?",
         {bea, swim},
         Data::SaveResult::Status::Changed},
        {"deleted by another user", "DELETE FROM act WHERE ActID=?", {swim}, Data::SaveResult::Status::Gone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Facilities::ActivityLoad> load = ActivityStore::Load(swim);
        ASSERT_TRUE(load);
        Exec(c.meanwhile, c.values);
        const QString before = Value(kColumns, {swim});

        Facilities::ActivityRecord edit = load->record;
        edit.name = "Swim B";
        Lists::ActLocRecord changed = load->locNames.at(0).first;
        changed.LocationQuality = 4;
        changed.Modified = true;
        Lists::ActLocRecord added;
        added.SetName("Raft");
        added.LocID = lake;
        added.Modified = true;
        const std::vector<Lists::ActLocRecord> locNames{changed, added};
        const Facilities::ActivitySave save =
            ActivityStore::Save(swim, load->record.seq, edit, locNames, {QDateTime(), QDateTime()}, 1);
        EXPECT_EQ(save.result.status, c.status);
        EXPECT_EQ(Value(kColumns, {swim}), before);
        EXPECT_EQ(Value("SELECT LocationQuality FROM actloc WHERE ActLocID=?", {pool}), "0");
        EXPECT_EQ(Count("SELECT COUNT(*) FROM actloc WHERE Name='Raft'"), 0);
        ASSERT_EQ(save.locNames.size(), size_t(2));
        EXPECT_TRUE(save.locNames[0].Modified);
        EXPECT_EQ(save.locNames[1].ActLocID, 0);
        EXPECT_FALSE(save.lastActLocID);
    }
    // Neither attempt logged an update.
    for (const QString& line : Changes()) EXPECT_FALSE(line.startsWith("U|")) << line.toStdString();
}

}  // namespace

// A saved or deleted location name leaves nothing of its name in the lookup's cache: not under its own ID, and
// not under ID 0 either, which the lookup would answer from the cache without a query.
TEST_F(ActivityEdit, StoreASavedOrDeletedLocationNameForgetsItsCachedName) {
    const qint64 pool = AddLocName(swim, "Pool", lake);
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "deleted" : "renamed");
        Events::ClearCaches();
        ASSERT_EQ(Events::GetActLocName(pool, false), deleted ? "Pool B" : "Pool");
        const std::optional<Facilities::ActivityLoad> load = ActivityStore::Load(swim);
        ASSERT_TRUE(load);
        Lists::ActLocRecord entry = load->locNames.at(0).first;
        ASSERT_EQ(entry.ActLocID, pool);
        entry.SetName("Pool B");
        entry.Deleted = deleted;
        entry.Modified = true;
        const Facilities::ActivitySave save =
            ActivityStore::Save(swim, load->record.seq, load->record, {entry}, {load->locNames.at(0).second}, 0);
        ASSERT_TRUE(save.result.Saved());
        EXPECT_EQ(Events::nameCache.GetActLocNameActLocID, 0);
        EXPECT_FALSE(Events::nameCache.GetActLocNameIncludeActName);
        EXPECT_EQ(Events::nameCache.GetActLocNameCache, "");
        EXPECT_EQ(Events::GetActLocName(0, false), "");
        EXPECT_EQ(Events::GetActLocName(pool, false), deleted ? "" : "Pool B");
    }
}

// Two users give two activities one name or abbreviation at once, each window's list as last filled showing it free:
// the second save waits for the first one's unit, finds the text taken (letter case aside) and stores nothing.
TEST_F(ActivityEdit, StoreANameOrAbbreviationTakenMeanwhileIsRefused) {
    struct Case {
        const char* name;
        const char* theirs;  // their change of another activity
        bool abbrev;         // this user types the abbreviation, else the name
    };
    const Case cases[] = {
        {"the name", "UPDATE act SET Name='Canoe North', Seq=Seq+1 WHERE ActID=?", false},
        {"the abbreviation", "UPDATE act SET Abbrev='KY', Seq=Seq+1 WHERE ActID=?", true},
    };
    if (Count("SELECT COUNT(*) FROM db WHERE ParamName='ActivityNameLock'") == 0)
        Exec("INSERT INTO db (ParamName, ParamValue) VALUES ('ActivityNameLock', '')");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Facilities::ActivityLoad> load = ActivityStore::Load(swim);
        ASSERT_TRUE(load);
        const QString before = Value(kColumns, {swim});
        std::unique_ptr<MySQL::Connection> theirs = Other();
        theirs->Run("START TRANSACTION");
        theirs->Run("SELECT ID FROM db WHERE ParamName='ActivityNameLock' ORDER BY ID FOR UPDATE");
        theirs->Run(c.theirs, {canoe});
        CommitWhenWaited commit(std::move(theirs), dbName);
        Facilities::ActivityRecord edit = load->record;
        if (c.abbrev)
            edit.abbrev = "ky";
        else
            edit.name = "canoe north";
        const Facilities::ActivitySave save = ActivityStore::Save(swim, load->record.seq, edit, {}, {}, -1);
        EXPECT_TRUE(commit.Join());
        EXPECT_TRUE(save.nameTaken);
        EXPECT_FALSE(save.result.Saved());
        EXPECT_EQ(Value(kColumns, {swim}), before);
        EXPECT_EQ(Count(c.abbrev ? "SELECT COUNT(*) FROM act WHERE UPPER(Abbrev)='KY'"
                                 : "SELECT COUNT(*) FROM act WHERE UPPER(Name)='CANOE NORTH'"),
                  1);
    }
    // A text of its own, or its own text in other letters, is no one else's.
    const std::optional<Facilities::ActivityLoad> load = ActivityStore::Load(swim);
    ASSERT_TRUE(load);
    Facilities::ActivityRecord edit = load->record;
    edit.name = edit.name.toUpper();
    edit.abbrev = "SW2";
    const Facilities::ActivitySave save = ActivityStore::Save(swim, load->record.seq, edit, {}, {}, -1);
    EXPECT_FALSE(save.nameTaken);
    EXPECT_TRUE(save.result.Saved());
}

// The location names are written in the order of their keys, the new ones last, whatever order the list shows them
// in: two saves of one activity's places take their rows in one order, as every writer into a place does.
TEST_F(ActivityEdit, StoreLocationNamesAreWrittenInKeyOrder) {
    const qint64 pool = AddLocName(swim, "Pool", lake);
    const qint64 dock = AddLocName(swim, "Dock", lake);
    ASSERT_LT(pool, dock);
    const std::optional<Facilities::ActivityLoad> load = ActivityStore::Load(swim);
    ASSERT_TRUE(load);
    std::vector<Lists::ActLocRecord> locNames;
    std::vector<QDateTime> dates;
    Lists::ActLocRecord added;
    added.SetName("Raft");
    added.LocID = lake;
    added.Modified = true;
    locNames.push_back(added);
    dates.push_back(Clock::Now());
    // Loaded by name: the dock first.
    for (const auto& [entry, date] : load->locNames) {
        Lists::ActLocRecord e = entry;
        e.LocID = studio;
        e.Modified = true;
        locNames.push_back(e);
        dates.push_back(date);
    }
    ASSERT_EQ(locNames[1].ActLocID, dock);
    ScriptedUi ui;
    ui.AnswerAll("", 1);
    const QStringList before = Changes();
    const Facilities::ActivitySave save =
        ActivityStore::Save(swim, load->record.seq, load->record, locNames, dates, qint64(locNames.size()) - 1);
    ASSERT_TRUE(save.result.Saved()) << int(save.result.status) << " " << save.refusal.toStdString() << " "
                                     << save.result.problem.toStdString() << " "
                                     << ui.Messages().join('|').toStdString();
    QStringList written;
    for (const QString& line : Changes().mid(before.size()))
        if (line.startsWith("U|10011|")) written << line.section('|', 2).section(" for ", 0, 0);
    // Each row's lines before and after its write.
    written.removeDuplicates();
    EXPECT_EQ(written,
              QStringList({"Updated Location Name Pool", "Updated Location Name Dock", "Updated Location Name [New]"}))
        << written.join('\n').toStdString();
    EXPECT_EQ(Column("SELECT LocID FROM actloc WHERE ActID=? AND Name<>'Raft' GROUP BY LocID", {swim}),
              QStringList({QString::number(studio)}));
}
