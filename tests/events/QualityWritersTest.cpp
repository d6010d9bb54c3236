// Every writer of what the event quality reads leaves the cache as a fresh computation gives it: the cache is filled
// for every event, the writer runs, and each cached value must be what the rows give now.
#include "events/EventsFixture.h"

#include "data/Data_Change.h"
#include "data/Data_Transaction.h"
#include "events/SpecialStore.h"
#include "importexport/CamperNamesImport.h"
#include "importexport/ProgressSink.h"
#include "importexport/StaffNamesImport.h"
#include "importexport/StaffSkillsImport.h"
#include "data/Data_Calendar.h"
#include "events/CampDayRepair.h"
#include "support/QualityCheck.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

// Lets the importers run without a window; whatever they report about progress is dropped.
class NoProgress : public ProgressSink {
public:
    void SetProgress(double) override {}
    void SetStatus(const QString&) override {}
};

// The fixture behind one test that takes the writers in turn. A case changes rows with plain SQL,
// fills the cache by asking for each event's quality, runs one writer, and then compares what the
// cache holds with what the rows give. The season, the session and the day words are shared by the
// cases, so what a writer leaves in the database is there for the next one.
class QualityWriters : public EventsTest {
protected:
    void SetUp() override {
        // Goes to SeasonTest directly and passes over EventsTest::SetUp, because the season is
        // built below with a size of its own.
        SeasonTest::SetUp();
        // A skip or fatal failure in the base SetUp does not end this function, so without the
        // return the season would be built on a setup that did not succeed.
        if (IsSkipped() || HasFatalFailure()) return;
        SeasonSize size;
        size.signupEvents = 1;
        BuildSeason(size);
        Events::ClearCaches();
        Data::Session.CurUser = season.admin;
        // The order matters: TearDown puts the words back by index, bunk, unit, CAL1, CAL2.
        saved = {Data::Days.BunkWord, Data::Days.UnitWord, Data::Days.CAL1Word, Data::Days.CAL2Word};
        Data::Days.BunkWord = QStringLiteral("Bunk");
        Data::Days.UnitWord = QStringLiteral("Unit");
        Data::Days.CAL1Word = QStringLiteral("CAL");
        Data::Days.CAL2Word = QStringLiteral("Rover");
    }
    void TearDown() override {
        // SetUp may have returned before it filled the list; then no word was changed, and
        // indexing the empty list would be out of range.
        if (saved.size() == 4) {
            Data::Days.BunkWord = saved[0];
            Data::Days.UnitWord = saved[1];
            Data::Days.CAL1Word = saved[2];
            Data::Days.CAL2Word = saved[3];
        }
        EventsTest::TearDown();
    }

    // One staff member for every camper, so that a quality's text names the counts of staff and campers.
    void Baseline() {
        // There is no WHERE, so each activity starts a case alike: SameGenderStaff=1 from the
        // Staff Names case, for one, is gone before the next. Only the act table is reset;
        // tickets, events and people stay as earlier cases left them.
        Exec(
            "UPDATE act SET MinStaff=1, StaffRatio=1, MaxCampersHardLimit=0, SkillReq=0, MinSkilledStaff=0, "
            "SameGenderStaff=0, MaxBunks=5, MinGenderMixedCampers=0");
    }
    // Every event's quality computed and cached, as the grid fills it; the values, event by event.
    QStringList FillCache() {
        // Emptying the table first makes the values come from the rows as setup left them, not
        // from an earlier case, since setup writes with plain SQL.
        Exec("DELETE FROM evq");
        return Qualities();
    }
    // Reading goes through the same functions that fill the cache, so after a writer this may run
    // only once the stale values have been collected.
    QStringList Qualities() {
        QStringList all;
        auto rs = Other()->Run(
            "SELECT EventID, GetEventQuality(EventID), IFNULL(GetEventQualityInfo(EventID), '') FROM event ORDER BY "
            "EventID");
        // A query that fails gives an empty list. If it fails before and after the writer, the two
        // lists are equal and the test's last check reports it.
        for (; rs && !rs->AtEnd(); rs->MoveNext())
            all << rs->StringValue(0) + ": " + rs->StringValue(1) + " " + rs->StringValue(2);
        return all;
    }
    qint64 Bunk(int b, int d, int p) const { return season.BunkEvent(b, d, p); }
    qint64 LastPeriod() const { return season.activityPeriod.back(); }
    // Finds the action by its button's name and runs its statements without the window. A name
    // that no action has is a failure of its own, so a renamed button is not mistaken for a writer
    // that refused.
    bool Like(const QString& button) {
        for (const Events::Special::LikeAction& a : Events::Special::LikeActions())
            if (a.button == button) return Events::Special::RunStatements(a, a.logTitle);
        ADD_FAILURE() << "no action " << button.toStdString();
        return false;
    }
    // An import file read as File > Import reads it: its introduction answered, the file chosen.
    bool Import(ScriptedUi& ui, const QByteArray& bytes, const std::function<bool(ProgressSink&)>& run) {
        // The directory is removed when this function returns, so run has to finish reading the
        // file before then.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("names.csv"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return false;
        f.write(bytes);
        // Closing writes out the buffered bytes; the importer opens the file by its path and could
        // otherwise find it empty.
        f.close();
        // The answer and the file are queued before run, which asks for them while it works.
        ui.ExpectBox(1, QStringLiteral("Ready to import?"));
        ui.NextFile(path);
        NoProgress sink;
        return run(sink);
    }
    // A row saved as a record window saves it: read, its fields set, stored in a unit of its own.
    bool SaveRow(const QString& sql, qint64 key, const QVariantMap& fields) {
        return Data::RunUnit(QStringLiteral("The record"), [&] {
            Data::RowSet rs;
            // A failed read or a key without a row ends the unit with false before any field is
            // set.
            if (!Data::DBSelect(rs, sql, {key}) || rs.AtEnd()) return false;
            rs.Edit();
            for (auto f = fields.cbegin(); f != fields.cend(); ++f) rs.SetValue(f.key(), f.value());
            return Data::DBSaveRecord(rs);
        });
    }

    QStringList saved;
};

TEST_F(QualityWriters, EveryWriterLeavesTheCacheAsAFreshComputationGivesIt) {
    // The writer's name serves only as the trace of a failure. Both functions capture the test's
    // locals by reference, so a case cannot outlive the test body.
    struct Case {
        const char* writer;
        std::function<void()> setup;  // the rows before the cache is filled
        std::function<bool(ScriptedUi&)> write;
    };
    // The cases run in this order on one database. Each setup staffs bunk events that no other
    // setup uses, so tickets left by one case do not add to the counts of another.
    const QList<Case> cases = {
        {"Special Processing: Unschedule all Staff", [&] { Stkt(Bunk(0, 1, 0), season.counselor[0], 1); },
         [&](ScriptedUi&) { return Like("cmdUnscheduleStaff"); }},
        {"Special Processing: Reset Min-Target-Max on all Events",
         [&] {
             const qint64 e = Bunk(1, 1, 0);
             Stkt(e, season.counselor[1], 1);
             Exec("UPDATE act SET MaxCampersHardLimit=1 WHERE ActID=(SELECT ActID FROM event WHERE EventID=?)", {e});
             // A maximum of 1 gives the reset something to change; an event already at its reset
             // value would keep its quality and fail the last check.
             Exec("UPDATE event SET MaxCampers=1 WHERE EventID=?", {e});
         },
         [&](ScriptedUi&) { return Like("cmdResetMinMax"); }},
        {"Paste after Cut: an event with camper tickets to another period",
         [&] {
             // The signup event moves to period 0, so a staffed event stands there and another at
             // period 2. The copy case below staffs only the period it copies to.
             Stkt(Bunk(0, 2, 0), season.counselor[0], 1);
             Stkt(Bunk(0, 2, 2), season.counselor[0], 1);
         },
         [&](ScriptedUi&) { return Events::SetEventDP(season.signupEvent[2], 2, season.activityPeriod[0]); }},
        {"Paste after Copy: an event with camper tickets to another period",
         [&] { Stkt(Bunk(0, 3, 0), season.counselor[0], 1); },
         [&](ScriptedUi&) { return Events::CopyEventTo(season.signupEvent[3], 3, season.activityPeriod[0]) != 0; }},
        {"the grid's Find <type>",
         [&] { Exec("UPDATE etype SET NoStaffRequired=1 WHERE ETypeID=?", {season.etypeTrip}); },
         [&](ScriptedUi&) { return Events::SetEventType(Bunk(0, 4, 0), season.etypeTrip); }},
        {"the camp-day repair",
         [&] {
             Stkt(Bunk(0, 5, 2), season.counselor[0], 1);
             Stkt(Bunk(0, 6, 2), season.counselor[0], 1);
             // The signup event of day 5 is put on day 6, and setup has staffed a bunk event on
             // both days.
             Exec("UPDATE event SET DayOfCamp=6, UpdateDate='2025-06-01 09:00:00' WHERE EventID=?",
                  {season.signupEvent[5]});
         },
         [&](ScriptedUi&) { return BackupRestore::FixCampDay() > 0; }},
        {"the event editor's day and period",
         [&] {
             Stkt(Bunk(1, 4, 2), season.counselor[1], 1);
             Stkt(Bunk(1, 4, 1), season.counselor[1], 1);
         },
         [&](ScriptedUi&) {
             return SaveRow("SELECT * FROM event WHERE EventID=?", season.signupEvent[4],
                            {{"PeriodID", season.activityPeriod[1]}});
         }},
        {"the bunk editor's Gender",
         [&] {
             const qint64 e = Bunk(2, 1, 1);
             Stkt(e, season.counselor[2], 1);
             // Starts at 1 because the save below stores 2; saving the value already there would
             // change no quality.
             Exec("UPDATE bunk SET Gender=1 WHERE BunkID=?", {season.bunk[2]});
             Exec("UPDATE event SET GenderCamper=1 WHERE EventID=?", {e});
         },
         [&](ScriptedUi&) {
             return SaveRow("SELECT * FROM bunk WHERE BunkID=?", season.bunk[2], {{"Gender", 2}});
         }},
        {"the Staff Names import",
         [&] {
             const qint64 e = Bunk(3, 1, 1);
             Stkt(e, season.counselor[3], 1);
             Exec("UPDATE staff SET Gender=1 WHERE BunkID=? OR StaffID=?", {season.bunk[3], season.counselor[3]});
             Exec("UPDATE bunk SET Gender=1 WHERE BunkID=?", {season.bunk[3]});
             // 901 is also the first field of the line imported below, which gives this counselor
             // F in place of the 1 set above.
             Exec("UPDATE staff SET ExternalID=901 WHERE StaffID=?", {season.counselor[3]});
             Exec("UPDATE act SET SameGenderStaff=1 WHERE ActID=(SELECT ActID FROM event WHERE EventID=?)", {e});
         },
         [&](ScriptedUi& ui) {
             ui.AnswerAll(QStringLiteral("Imported "), 1);
             ui.AnswerAll(QStringLiteral("Invalid "), 1);
             return Import(ui, "heading\n901,Lee,Ann,F,1/2/2000,6/28/2025,7/4/2025,,a@b.c,,,,,,,Other,,,\n",
                           [](ProgressSink& sink) { return StaffNamesImport::Run(sink); });
         }},
        {"the Camper Names import", [&] { Stkt(Bunk(0, 0, 1), season.counselor[0], 1); },
         [&](ScriptedUi& ui) {
             ui.AnswerAll(QStringLiteral("Imported "), 1);
             return Import(ui,
                           "ID,Last,First,Gender,Birth,Start,End,Bunk\n"
                           "301,New,Kid,M,5/6/2010,6/28/2025,7/4/2025,Bunk 1\n",
                           [](ProgressSink& sink) { return CamperNamesImport::Run(sink); });
         }},
        {"the database settings' opening date", [&] { Stkt(Bunk(1, season.days - 1, 0), season.counselor[1], 1); },
         [&](ScriptedUi&) {
             // Nothing sets the date back, so the cases after this one run on a database that
             // opens a day later than season.openDate says.
             return Data::SetDatabaseParam(QStringLiteral("OpenDate"),
                                           season.openDate.addDays(1).toString(QStringLiteral("yyyy-MM-dd")));
         }},
        {"the Staff Skills import",
         [&] {
             const qint64 e = Bunk(1, 6, 1);
             Stkt(e, season.counselor[1], 1);
             // ID and names are those of the line imported below: 102, Ray, Bob.
             Exec("UPDATE staff SET Firstname='Bob', Lastname='Ray', UseNickname=0, ExternalID=102 WHERE StaffID=?",
                  {season.counselor[1]});
             // Delete and insert leave one row with the value 10, whether or not the parameter was
             // there before.
             Exec("DELETE FROM db WHERE ParamName='MaxSkillLevel'");
             Exec("INSERT INTO db (ParamName, ParamValue) VALUES ('MaxSkillLevel', '10')");
             Exec("UPDATE event SET ActID=? WHERE EventID=?", {season.activity[0], e});
             // The event needs one person of level 2 or more; the file brings level 3, which is
             // also within the maximum of 10.
             Exec("UPDATE act SET SkillReq=2, MinSkilledStaff=1 WHERE ActID=?", {season.activity[0]});
         },
         [&](ScriptedUi& ui) {
             ui.AnswerAll(QStringLiteral("Import complete"), 1);
             return Import(ui, "ID,LastName,FirstName,S/SWM\n102,Ray,Bob,3\n",
                           [](ProgressSink& sink) { return StaffSkillsImport::Run(sink); });
         }},
        {"Special Processing: Promote Staff", [&] { Stkt(Bunk(2, 2, 1), season.counselor[2], 1); },
         [&](ScriptedUi&) { return Events::Special::PromoteStaff([](qint64) {}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.writer);
        Baseline();
        c.setup();
        // Taken after setup, so a difference found at the end comes from the writer and not from
        // the rows setup changed.
        const QStringList before = FillCache();
        {
            // The scripted answers live only as long as the writer runs; the checks below need
            // none.
            ScriptedUi ui;
            EXPECT_TRUE(c.write(ui));
        }
        // Must come before Qualities below, which could itself fill in values the writer had
        // removed.
        const QStringList stale = TestDb::StaleQuality(dbName);
        EXPECT_TRUE(stale.isEmpty()) << stale.join('\n').toStdString();
        // The writer changed some event's quality: else the case would show nothing.
        EXPECT_TRUE(Qualities() != before) << "the writer changed no event's quality";
    }
}

}  // namespace
