// The configuration window on a small season against a real server: what it loads, what it writes (a trigger
// on db records every write), the checks before writing, and the field handlers.
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/DispUtil.h"
#include "config/frmDB.h"
#include "mainwindow/frmMain.h"
#include "options/Globals_Login.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/PagePanel.h"
#include "platform/PopupTags.h"
#include "support/ScriptedUi.h"
#include "support/Season.h"
#include "support/WindowDriver.h"
#include "util/Util5.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

namespace {

// Lets a test see what a save of the configuration writes. SetUp() stores all keys once and then
// adds triggers that copy each insert and update on db into dbwrites, which Writes() reads back. A
// test changes parameters with SetParam() or DropParam(), opens the window, edits it, saves, and
// compares the list.
class ConfigWindow : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        frmMain::InstallOpener();
        // Fatal failures end just the function they occur in, so they are tested after the base
        // SetUp() and again after BuildSeason().
        if (IsSkipped() || HasFatalFailure()) return;
        BuildSeason();
        if (HasFatalFailure()) return;
        Data::Session.PrivAdmin = true;
        Data::Session.PrivUpdate = true;
        today = Clock::Now().date();
        {
            // Every key of the window stored in the form it writes, as after a first save: the tests see their own
            // changes only.
            ScriptedUi ui;
            ASSERT_TRUE(Open());
            ASSERT_TRUE(w->SaveInfo());
            Shut();
        }
        // Created after the first save, so the writes of that save are not in the record.
        Exec(
            "CREATE TABLE dbwrites (ID INT AUTO_INCREMENT PRIMARY KEY, ParamName VARCHAR(50), ParamValue "
            "VARCHAR(100))");
        Exec(
            "CREATE TRIGGER db_ins AFTER INSERT ON db FOR EACH ROW INSERT INTO dbwrites (ParamName, ParamValue) "
            "VALUES (NEW.ParamName, NEW.ParamValue)");
        // A save may change an existing row or make a missing one, so updates need a trigger
        // beside the one for inserts.
        Exec(
            "CREATE TRIGGER db_upd AFTER UPDATE ON db FOR EACH ROW INSERT INTO dbwrites (ParamName, ParamValue) "
            "VALUES (NEW.ParamName, NEW.ParamValue)");
    }
    // The clock source is global; a test that failed before putting it back would otherwise leave
    // its fixed time to the next one.
    void TearDown() override {
        Clock::SetSource({});
        Shut();
        Data::Session.PrivAdmin = false;
        Data::Session.PrivUpdate = false;
        SeasonTest::TearDown();
    }
    // Returns null when the window is refused, and then no driver is made. The driver must not be
    // used unless Open() gave a window.
    frmDB* Open() {
        w = frmDB::ShowConfigure();
        if (w) driver = std::make_unique<WindowDriver>(w);
        return w;
    }
    // The driver goes first because it refers to the window. The DeferredDelete events are then
    // sent by hand, so that the window is gone, and w null, before the next Open(). A window that
    // is already gone is skipped.
    void Shut() {
        driver.reset();
        if (w) w->close();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Replaces the row in the table and then empties the write record, so that the preparation
    // does not count as a write. Called in the middle of a test it would drop the writes made so
    // far. The values held in Data::Days are not changed; tests that need both set both.
    void SetParam(const QString& key, const QString& value) {
        Exec("DELETE FROM db WHERE ParamName=?", {key});
        Exec("INSERT INTO db (ParamName, ParamValue) VALUES (?, ?)", {key, value});
        Exec("DELETE FROM dbwrites");
    }
    // Deleting fires neither trigger, so the write record needs no emptying.
    void DropParam(const QString& key) { Exec("DELETE FROM db WHERE ParamName=?", {key}); }
    // The default tells a row that does not exist from one that holds an empty text.
    QString Param(const QString& key) { return Data::GetDatabaseParam(key, "<missing>"); }
    // Every write of a configured parameter since the trigger came, as "key=value" (the record of who saved
    // last, written with every save, is left out).
    QStringList Writes() {
        QStringList writes;
        MySQL::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(
            rs, "SELECT ParamName, ParamValue FROM dbwrites WHERE ParamName<>'ConfigUpdateBy' ORDER BY ID", {}));
        // Ordered by ID, the list shows the order in which the keys were written, which some tests
        // compare.
        for (; !rs.AtEnd(); rs.MoveNext()) writes << rs.StringValue("ParamName") + "=" + rs.StringValue("ParamValue");
        return writes;
    }
    QLineEdit* Field(const QString& name) { return driver->control<QLineEdit>(name); }
    QCheckBox* Box(const QString& name) { return driver->control<QCheckBox>(name); }

    // Turns null when the window is destroyed, which the tests use to see whether a click on OK or
    // a logout closed it.
    QPointer<frmDB> w;
    std::unique_ptr<WindowDriver> driver;
    QDate today;
};

// ---- Loading ----

TEST_F(ConfigWindow, SwitchesLoadFromTheirStoredText) {
    struct Case {
        const char* key;
        const char* box;
        const char* stored;  // nullptr: no row
        bool ticked;
    };
    // The two switches read their text differently. SignupShowInfo is on for a stored text other
    // than "0", even "X" or an empty one. StaffConfidential reads a number and is on when that is
    // not zero, so "2" ticks the box while "" and "abc" do not.
    for (const Case& c :
         {Case{"SignupShowInfo", "chSignupDiag", nullptr, false}, Case{"SignupShowInfo", "chSignupDiag", "0", false},
          Case{"SignupShowInfo", "chSignupDiag", "X", true}, Case{"SignupShowInfo", "chSignupDiag", "", true},
          Case{"StaffConfidential", "chStaffConfidential", "1", true},
          Case{"StaffConfidential", "chStaffConfidential", "2", true},
          Case{"StaffConfidential", "chStaffConfidential", "0", false},
          Case{"StaffConfidential", "chStaffConfidential", "", false},
          Case{"StaffConfidential", "chStaffConfidential", "abc", false}}) {
        SCOPED_TRACE(std::string(c.key) + "=" + (c.stored ? c.stored : "<none>"));
        ScriptedUi ui;
        if (c.stored)
            SetParam(c.key, c.stored);
        else
            DropParam(c.key);
        ASSERT_TRUE(Open());
        EXPECT_EQ(Box(c.box)->isChecked(), c.ticked);
        // Untouched, nothing is written back, but for a missing SignupShowInfo: it counts as on where the box is not.
        EXPECT_TRUE(w->SaveInfo());
        EXPECT_EQ(Writes(), c.stored || c.ticked ? QStringList() : QStringList{QString(c.key) + "=0"});
        Shut();
        // Odd stored texts load without a message.
        EXPECT_TRUE(ui.Boxes().isEmpty());
    }
}

TEST_F(ConfigWindow, DayOffEndPeriodSelectsItsPeriodAndTicksContinue) {
    const qint64 lunch = season.period[1];
    struct Case {
        QString stored;
        qint64 selected;  // -1: no row
        bool continues;
    };
    // Zero means that the day off does not continue. An ID without a period, 987654, still ticks
    // the box but selects no row.
    for (const Case& c : {Case{"0", -1, false}, Case{QString::number(lunch), lunch, true}, Case{"987654", -1, true}}) {
        SCOPED_TRACE(c.stored.toStdString());
        ScriptedUi ui;
        SetParam("DayOffEndPeriodID", c.stored);
        ASSERT_TRUE(Open());
        QComboBox* menu = driver->control<QComboBox>("cbxDayOffEndPeriod");
        // With no row selected there is no ID to ask for, so -1 stands for it.
        EXPECT_EQ(menu->currentIndex() < 0 ? -1 : PopupTags::SelectedID(menu), c.selected);
        EXPECT_EQ(Box("chDayContinues")->isChecked(), c.continues);
        EXPECT_TRUE(w->SaveInfo());
        // For 987654 this means that saving an untouched window does not replace the unknown ID.
        EXPECT_EQ(Writes(), QStringList());
        Shut();
    }
}

TEST_F(ConfigWindow, DatesLoadAsShortDatesWithTheirWeekday) {
    struct Case {
        QString stored;
        QDate shown;
    };
    // A date that does not read as one shows today held to the season, as the other date defaults are: the
    // opening day before the season, its last day after it.
    const QDate opening = Data::Days.OpenDate.date(), last = Data::Days.EndDate.date();
    struct Clocked {
        QDate today, shown;
    };
    // Three clocks cover the three ways the default is held: 20 days before opening gives the
    // opening day, 2 days into the season gives that same day, and 200 days after the end gives
    // the last day.
    for (const Clocked& clock : {Clocked{opening.addDays(-20), opening},
                                 Clocked{opening.addDays(2), opening.addDays(2)}, Clocked{last.addDays(200), last}}) {
        // Set before Open(), since the defaults are worked out from the clock while the window
        // loads. The lambda copies the dates, so it does not depend on the loop variable.
        Clock::SetSource([clock] { return QDateTime(clock.today, QTime(9, 0)); });
        // The stored form is year, month, day. "30.06.2024" does not read as a date and falls back
        // to the default just like an empty text.
        for (const Case& c :
             {Case{"2024-06-30", QDate(2024, 6, 30)}, Case{"30.06.2024", clock.shown}, Case{"", clock.shown}}) {
            SCOPED_TRACE((clock.today.toString(Qt::ISODate) + " " + c.stored).toStdString());
            ScriptedUi ui;
            SetParam("TimeOffBegins", c.stored);
            DropParam("TimeOffEnds");
            ASSERT_TRUE(Open());
            EXPECT_EQ(driver->text("txtTimeOffBegins"), Util5::ShortDate(c.shown));
            // The C locale gives English day names whatever the machine is set to.
            EXPECT_EQ(driver->text("txtTimeOffBeginsDay"), QLocale::c().dayName(c.shown.dayOfWeek()));
            EXPECT_EQ(driver->text("txtTimeOffEnds"), Util5::ShortDate(clock.shown));
            Shut();
        }
    }
    // Back to the real clock: a stored date must give its own weekday, and June 30, 2024 was a
    // Sunday.
    Clock::SetSource({});
    ScriptedUi ui;
    SetParam("TimeOffBegins", "2024-06-30");
    ASSERT_TRUE(Open());
    EXPECT_EQ(driver->text("txtTimeOffBeginsDay"), "Sunday");
}

TEST_F(ConfigWindow, TheBunkWordFillsBothCaptionsAndTheSlackMessage) {
    ScriptedUi ui;
    SetParam("BunkWord", "Cabin");
    DropParam("SlackBunkMsg");
    // SetParam() changes the table alone, so the word held in memory has to be set as well for the
    // captions to match it.
    Data::Days.BunkWord = "Cabin";
    ASSERT_TRUE(Open());
    EXPECT_EQ(Box("chBunksLocked")->text(), "Cabin schedules locked");
    EXPECT_EQ(driver->text("lblSlackBunkMsg"), "New Cabin schedule:");
    // The question mark is part of the default text and is shown and stored as it is.
    EXPECT_EQ(driver->text("txtSlackBunkMsg"), "Cabin ? has a new schedule");
    // Missing, it is made with the text shown.
    EXPECT_TRUE(w->SaveInfo());
    EXPECT_EQ(Param("SlackBunkMsg"), "Cabin ? has a new schedule");
}

TEST_F(ConfigWindow, AMissingTextLoadsEmptyAndIsMadeByTheFirstSave) {
    ScriptedUi ui;
    DropParam("CampName");
    ASSERT_TRUE(Open());
    EXPECT_EQ(driver->text("txtCampName"), "");
    EXPECT_TRUE(w->SaveInfo());
    EXPECT_EQ(Param("CampName"), "");
    Field("txtCampName")->setText("Camp Lake");
    EXPECT_TRUE(w->SaveInfo());
    // The first save writes the empty text to make the row, and the second writes the name typed
    // after it. Both appear, in that order.
    EXPECT_EQ(Writes(), (QStringList{"CampName=", "CampName=Camp Lake"}));
}

TEST_F(ConfigWindow, ScoringFieldsLoadByVersion) {
    struct Case {
        const char* stored;  // nullptr: no row
        QString choice1, ageFactor, cutoff;
    };
    const QString opening = Util5::ShortDate(Data::Days.OpenDate);
    // The first number is the version. In versions 1 and 2 the 1st choice follows it and the age
    // factor stands at place 13, counted from 0; version 2 adds the cutoff date at place 16. The
    // last row has one value too many, as "10,5" typed for a weight would give: everything after
    // it moves by one, so the age factor reads 100 and place 16 holds -5, which is no date.
    // Version 3 is not read, which leaves the weights empty.
    for (const Case& c : {Case{nullptr, "50", "1.5", opening},
                          Case{"1,60,35,20,10,9,8,4,6,5,100,-50,100,0.75,-50,-5", "60", "0.75", opening},
                          Case{"2,61,35,20,10,9,8,4,6,5,100,-50,100,2,-50,-5,2024-07-04", "61", "2", "7/4/2024"},
                          Case{"3,61,35,20,10,9,8,4,6,5,100,-50,100,2,-50,-5,2024-07-04", "", "", opening},
                          // Cut short or without a date: defaults for what is missing, the opening date as cutoff.
                          Case{"2,70,35", "70", "1.5", opening},
                          Case{"2,10,5,35,20,10,9,8,4,6,5,100,-50,100,2,-50,-5,2024-07-04", "10", "100", opening}}) {
        SCOPED_TRACE(c.stored ? c.stored : "<none>");
        ScriptedUi ui;
        if (c.stored)
            SetParam("CamperScheduleParameters", c.stored);
        else
            DropParam("CamperScheduleParameters");
        ASSERT_TRUE(Open());
        EXPECT_EQ(w->txtCSChoice(1)->text(), c.choice1);
        EXPECT_EQ(driver->text("txtCSAgeFactor"), c.ageFactor);
        EXPECT_EQ(driver->text("txtCSPreviousCutoff"), c.cutoff);
        // None of these texts, not even the cut or unknown ones, brings up a message.
        EXPECT_TRUE(ui.Boxes().isEmpty());
        Shut();
    }
}

TEST_F(ConfigWindow, OkAndApplyFollowTheUpdateRightAndOthersAreRefused) {
    {
        ScriptedUi ui;
        // An administrator without the update right may look but not save: the window opens with
        // OK and Apply disabled, and Cancel still closes it.
        Data::Session.PrivUpdate = false;
        ASSERT_TRUE(Open());
        EXPECT_FALSE(driver->isEnabled("cmdOK"));
        EXPECT_FALSE(driver->isEnabled("cmdApply"));
        EXPECT_EQ(frmDB::ShowConfigure(), w.data());  // no second window
        driver->click("cmdCancel");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
    }
    ScriptedUi ui;
    // Without the administrator right no window opens at all, and the two entry points each give
    // their own message and return null.
    Data::Session.PrivAdmin = false;
    ui.ExpectBox(1, "You are not authorized to customize the database");
    EXPECT_EQ(frmDB::ShowConfigure(), nullptr);
    ui.ExpectBox(1, "You must be a database administrator to adjust these parameters.");
    EXPECT_EQ(frmDB::ShowScoring(), nullptr);
    EXPECT_EQ(ui.Boxes().size(), 2);
}

// ---- Writing ----

TEST_F(ConfigWindow, OnlyWhatThisUserChangedIsWritten) {
    ScriptedUi ui;
    SetParam("CampName", "Camp Lake");
    SetParam("BunkWord", "cabin");
    ASSERT_TRUE(Open());
    // An Apply straight after loading writes nothing; without this, the check after the edit could
    // not tell the user's change from noise.
    driver->click("cmdApply");
    EXPECT_EQ(Writes(), QStringList());

    // Another administrator renames the camp meanwhile; this user fixes the bunk word's case only.
    Exec("UPDATE db SET ParamValue='Camp Pines' WHERE ParamName='CampName'");
    // The other administrator's update fired the trigger too and must not count as a write of this
    // window.
    Exec("DELETE FROM dbwrites");
    // Compared with regard to letter case, "cabin" and "Cabin" differ, so the change is written.
    Field("txtBunkWord")->setText("Cabin");
    driver->click("cmdApply");
    EXPECT_EQ(Writes(), QStringList{"BunkWord=Cabin"});
    EXPECT_EQ(Data::Days.BunkWord, "Cabin");
    // The camp field still shows the old name, and writing every field back would undo the other
    // administrator's rename.
    EXPECT_EQ(Param("CampName"), "Camp Pines");
    // Written once: a second Apply has nothing left to write.
    driver->click("cmdApply");
    EXPECT_EQ(Writes(), QStringList{"BunkWord=Cabin"});
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

// Values this user did not touch are still written where the stored form is not the window's: a missing key is
// made, a switch stored as another number is written as 1, one that counts as on by any number is left alone. The
// same unit and version check hold them: another user's change of one refuses the save.
TEST_F(ConfigWindow, UntouchedValuesAreWrittenInTheirStoredForms) {
    // The four keys cover four cases: AllowEmailLogin "2" is to become 1, StaffConfidential "2" is
    // to stay, and the other two have no row.
    ScriptedUi ui;
    SetParam("AllowEmailLogin", "2");
    SetParam("StaffConfidential", "2");
    DropParam("SignupShowInfo");
    DropParam("FreePeriods");
    Exec("DELETE FROM dbwrites");
    ASSERT_TRUE(Open());
    EXPECT_FALSE(Box("chSignupDiag")->isChecked());
    EXPECT_TRUE(Box("chAllowEmailLogin")->isChecked());
    EXPECT_TRUE(Box("chStaffConfidential")->isChecked());
    EXPECT_EQ(driver->text("txtFreePeriods"), "");

    // Another administrator writes AllowEmailLogin meanwhile: nothing of this save is written.
    Exec("UPDATE db SET ParamValue='0' WHERE ParamName='AllowEmailLogin'");
    Exec("DELETE FROM dbwrites");
    // The box is answered with its one button and the save gives up. FreePeriods, which nobody
    // else touched, is not made either, so the keys of a save stand or fall together.
    ui.ExpectBox(1, "Cannot save this record because it has been changed by ");
    EXPECT_FALSE(w->SaveInfo());
    EXPECT_EQ(Writes(), QStringList());
    EXPECT_EQ(Param("FreePeriods"), "<missing>");

    // Told, the next save writes them.
    EXPECT_TRUE(w->SaveInfo());
    const QStringList writes = Writes();
    // Other keys may stand between these, so each one is looked up rather than the whole list
    // compared.
    for (const char* write : {"SignupShowInfo=0", "AllowEmailLogin=1", "FreePeriods="})
        EXPECT_TRUE(writes.contains(write)) << write << "\n" << writes.join('\n').toStdString();
    for (const QString& write : writes) EXPECT_FALSE(write.startsWith("StaffConfidential=")) << write.toStdString();
    EXPECT_EQ(Param("FreePeriods"), "");
    EXPECT_EQ(Param("StaffConfidential"), "2");
    // Now stored as the window shows them: a second save has nothing to write.
    Exec("DELETE FROM dbwrites");
    EXPECT_TRUE(w->SaveInfo());
    EXPECT_EQ(Writes(), QStringList());
    EXPECT_EQ(ui.Boxes().size(), 1);
}

TEST_F(ConfigWindow, ANewOpeningDateMovesThePublishedDays) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    // Kept from before the save, because saving changes these values in memory.
    const qint64 begin = Data::Days.PublishDayBegin, end = Data::Days.PublishDayEnd;
    const QDate later = Data::Days.OpenDate.date().addDays(7);
    Field("txtOpenDate")->setText(Util5::ShortDate(later));
    driver->click("cmdOK");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(Writes(), QStringList{"OpenDate=" + later.toString("yyyy-MM-dd")});
    EXPECT_EQ(Data::Days.OpenDate.date(), later);
    // The published dates stay where they are, but days are counted from the opening. With the
    // opening 7 days later, a date that was day 10 becomes day 3. No published date is written, as
    // the list above shows.
    EXPECT_EQ(Data::Days.PublishDayBegin, begin - 7);
    EXPECT_EQ(Data::Days.PublishDayEnd, end - 7);
}

// Fewer weeks after events exist: the save says what lies past the new last week and asks. Cancel writes nothing;
// Save stores a consistent season: sessions and dates cut to the last week, the working range inside it, the
// events kept (and counted in the question).
TEST_F(ConfigWindow, FewerWeeksSayWhatLiesOutsideAndKeepTheSeasonWhole) {
    const QDate open = Data::Days.OpenDate.date();
    // The week count has to change in the table, which the save compares with, and in memory,
    // which gives the season its length.
    SetParam("MaxWeek", "2");
    Data::Days.MaxWeek = 2;
    // Days count from 0, so week 1 is days 0 to 6 and week 2 is days 7 to 13; this session fills
    // both.
    Exec("UPDATE session SET WeekBegin=1, WeekEnd=2, DayBegin=0, DayEnd=13 WHERE SessionID=?", {season.session[0]});
    // Day 12 lies past a one-week season and day 2 inside it, so of these two dates the first must
    // be named and cut and the second left alone.
    SetParam("PublishDateEnd", open.addDays(12).toString("yyyy-MM-dd"));
    SetParam("SignupDateBegin", open.addDays(2).toString("yyyy-MM-dd"));
    // Day 7 is the first day after the new last week.
    for (qint64 day : {7, 10, 12}) {
        const qint64 id = Data::AllocItem(RecordCode::Event);
        Exec("UPDATE event SET DayOfCamp=?, Week=2, PeriodID=? WHERE EventID=?", {day, season.period[0], id});
    }
    const qint64 events = Count("SELECT COUNT(*) FROM event");
    // The working range also reaches into week 2, and its end must be drawn in by the save.
    Data::Days.DayBegin = 2;
    Data::Days.DayEnd = 13;
    Exec("DELETE FROM dbwrites");

    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Field("txtMaxWeek")->setText("1");
    // One week from the opening ends on day 6. The third button cancels, and the save then returns
    // false.
    ui.ExpectBox(Util5::Button::Third, "With 1 week the camp ends on " + Util5::ShortDate(open.addDays(6)));
    EXPECT_FALSE(w->SaveInfo());
    ASSERT_EQ(ui.Boxes().size(), 1);
    const QString told = ui.Boxes().last().explanation;
    EXPECT_TRUE(told.contains("3 events in week 2")) << told.toStdString();
    EXPECT_TRUE(told.contains("(weeks 1 to 2)")) << told.toStdString();
    EXPECT_TRUE(told.contains("Published Days Ends: " + Util5::ShortDate(open.addDays(12)))) << told.toStdString();
    // Day 2 is still in the season, so naming it would send the user after a date that is not
    // affected.
    EXPECT_FALSE(told.contains("Signups Days Begins")) << told.toStdString();
    EXPECT_TRUE(Writes().isEmpty());
    EXPECT_EQ(Param("MaxWeek"), "2");

    ui.ExpectBox(Util5::Button::First, "With 1 week");
    EXPECT_TRUE(w->SaveInfo());
    EXPECT_EQ(Param("MaxWeek"), "1");
    EXPECT_EQ(Data::Days.MaxWeek, 1);
    // Cut from day 12 to day 6, the new last day, while the signup date on day 2 keeps its value.
    EXPECT_EQ(Param("PublishDateEnd"), open.addDays(6).toString("yyyy-MM-dd"));
    EXPECT_EQ(Param("SignupDateBegin"), open.addDays(2).toString("yyyy-MM-dd"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM session WHERE WeekBegin=1 AND WeekEnd=1 AND DayEnd=6 AND SessionID=?",
                    {season.session[0]}),
              1);
    // Sessions other than the one prepared here have to fit as well, so the largest values in the
    // whole table are checked.
    EXPECT_EQ(Count("SELECT MAX(WeekEnd) FROM session"), 1);
    EXPECT_EQ(Count("SELECT MAX(DayEnd) FROM session"), 6);
    EXPECT_EQ(Data::Days.MaxDay, 6);
    // The start of the working range was inside and stays at 2; the end goes from 13 to 6.
    EXPECT_EQ(Data::Days.DayBegin, 2);
    EXPECT_EQ(Data::Days.DayEnd, 6);
    EXPECT_EQ(Data::Days.WeekEnd, 1);
    EXPECT_EQ(Data::Days.PublishDayEnd, 6);
    // The three events on days 7, 10 and 12 are still there, although they now lie past the last
    // day.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event"), events);
    EXPECT_EQ(ui.Boxes().size(), 2);

    // More weeks again: nothing lies outside, nothing is asked.
    Field("txtMaxWeek")->setText("3");
    EXPECT_TRUE(w->SaveInfo());
    // Still the two boxes from before, so adding weeks saves without a question.
    EXPECT_EQ(ui.Boxes().size(), 2);
    EXPECT_EQ(Param("MaxWeek"), "3");
}

// Fewer weeks with nothing but stays and medications past the new end: the question names them, and Save keeps
// their dates as they are.
TEST_F(ConfigWindow, FewerWeeksNameStaysAndMedicationsPastTheEnd) {
    const QDate open = Data::Days.OpenDate.date();
    SetParam("MaxWeek", "2");
    Data::Days.MaxWeek = 2;
    // Sessions and events are brought inside week 1 first, so that the question can come from the
    // stays and the medication alone.
    Exec("UPDATE session SET WeekBegin=1, WeekEnd=1, DayBegin=0, DayEnd=6");
    Exec("DELETE FROM event WHERE DayOfCamp>6");
    // Everybody is given an end inside the season, and then two campers and one counselor an end
    // on day 10. The counts in the question, 2 campers and 1 staff member, depend on nobody else
    // staying longer.
    Exec("UPDATE staff SET EndDate=?", {open.addDays(5)});
    const QDate late = open.addDays(10);
    Exec("UPDATE staff SET EndDate=? WHERE StaffID IN (?, ?, ?)",
         {late, season.camper[0], season.camper[1], season.counselor[0]});
    Exec("UPDATE medication SET StaffID=?, EndDate=? WHERE MedID=?",
         {season.camper[0], late, Data::AllocItem(RecordCode::Medication)});
    Data::Days.DayBegin = 0;
    Data::Days.DayEnd = 6;

    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Field("txtMaxWeek")->setText("1");
    ui.ExpectBox(Util5::Button::First, "With 1 week the camp ends on " + Util5::ShortDate(open.addDays(6)));
    EXPECT_TRUE(w->SaveInfo());
    ASSERT_EQ(ui.Boxes().size(), 1);
    const QString told = ui.Boxes().last().explanation;
    for (const char* named : {"2 campers stay past the last day", "1 staff member stays past the last day",
                              "1 medication ends after the last day", "keep their end dates"})
        EXPECT_TRUE(told.contains(QLatin1String(named))) << named << "\n" << told.toStdString();
    EXPECT_EQ(Param("MaxWeek"), "1");
    // The three late stays keep their date, unlike sessions, which a save cuts to the last week.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM staff WHERE DATE(EndDate)=?", {late}), 3);
}

TEST_F(ConfigWindow, ADateTypedInTheLongFormIsReadAndSaved) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    const QDate later = Data::Days.OpenDate.date().addDays(7);
    // Made with the default locale rather than a fixed text, so the test follows the machine's own
    // long form.
    const QString typed = QLocale().toString(later, QLocale::LongFormat);
    EXPECT_FALSE(frmDB::ShowDay(typed).isEmpty()) << typed.toStdString();
    // The long and the short form must lead to the same weekday, which shows that they are read as
    // the same date.
    EXPECT_EQ(frmDB::ShowDay(typed), frmDB::ShowDay(Util5::ShortDate(later)));
    Field("txtOpenDate")->setText(typed);
    EXPECT_TRUE(w->SaveInfo());
    EXPECT_EQ(Writes(), QStringList{"OpenDate=" + later.toString("yyyy-MM-dd")});
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(ConfigWindow, ScoringIsWrittenInVersionTwoWhenAWeightChanges) {
    ScriptedUi ui;
    DropParam("CamperScheduleParameters");
    ASSERT_TRUE(Open());
    // The 7th choice is 4 by default. Changing it writes the whole list, with the 3 in its place,
    // the defaults around it and the opening date as cutoff.
    w->txtCSChoice(7)->setText("3");
    EXPECT_TRUE(w->SaveInfo());
    const QString opening = Data::Days.OpenDate.date().toString("yyyy-MM-dd");
    EXPECT_EQ(Writes(),
              QStringList{"CamperScheduleParameters=2,50,35,20,10,9,8,3,6,5,100,-50,100,1.5,-50,-5," + opening});
    Shut();

    // An unknown version survives a save as long as no weight is touched. Changing one replaces
    // the whole text with version 2; the weights that loaded empty are written empty, so the old
    // "1,2,3" is gone.
    SetParam("CamperScheduleParameters", "3,1,2,3");
    ASSERT_TRUE(Open());
    EXPECT_TRUE(w->SaveInfo());
    EXPECT_EQ(Writes(), QStringList());
    w->txtCSChoice(1)->setText("40");
    EXPECT_TRUE(w->SaveInfo());
    EXPECT_EQ(Writes(), QStringList{"CamperScheduleParameters=2,40,,,,,,,,,,,,,,," + opening});
}

TEST_F(ConfigWindow, BadNumbersStopTheSaveBeforeAnyWrite) {
    struct Case {
        const char* field;
        const char* typed;
        QString message;
    };
    // The decimal comma matters most: the weights are stored in one list parted by commas, so
    // "10,5" would become two values and move all that follow. Base score takes whole numbers,
    // whereas the age factor takes decimals with a point.
    for (const Case& c :
         {Case{"txtCSChoice(2)", "10,5", "Scoring parameter \"2nd Choice\" must be a whole number or empty"},
          Case{"txtCSAgeFactor", "1,5", "Scoring parameter \"Age factor\" must be a number or empty"},
          Case{"txtCSBaseScore", "1.5", "Scoring parameter \"Base score\" must be a whole number or empty"},
          Case{"txtMaxWeek", "5.7", "Number of weeks must be a whole number between 1 and 52"},
          Case{"txtFreePeriods", "100",
               "Number of free or unassigned periods each day for staff must be a whole number between "
               "0 and 99"}}) {
        SCOPED_TRACE(c.field);
        ScriptedUi ui;
        ASSERT_TRUE(Open());
        // A valid edit beside the bad one, which must not be written when the check fails.
        Field("txtCampName")->setText("Renamed");
        Field(c.field)->setText(c.typed);
        ui.ExpectBox(1, c.message);
        driver->click("cmdOK");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // OK closes the window after a good save, so a window still there means the save was
        // refused and the typed values can be corrected.
        EXPECT_FALSE(w.isNull());
        EXPECT_EQ(ui.Boxes().size(), 1);
        EXPECT_EQ(Writes(), QStringList());
        Shut();
    }
    // The age factor takes decimals.
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Field("txtCSAgeFactor")->setText("0.75");
    EXPECT_TRUE(w->SaveInfo());
    // One write for the whole list, although it holds many values.
    EXPECT_EQ(Writes().size(), 1);
}

TEST_F(ConfigWindow, OneBadDateBoxPerSaveAndNothingWritten) {
    struct Case {
        const char* openDate;
        const char* timeOffEnds;
        const char* signupEnd;
        QString message;
        QString explanation;
    };
    // The first case has two bad dates and still expects a single box, for the opening date. In
    // the last one the field is emptied, which is refused too: these dates may not be blank.
    for (const Case& c :
         {Case{"someday", "never", nullptr, "Invalid date format for Camp Opening Date", "someday"},
          Case{nullptr, nullptr, "13/45/2024", "Invalid date format for Signups Days Ends", "13/45/2024"},
          Case{nullptr, "", nullptr, "Invalid date format for Time Off Ends", ""}}) {
        SCOPED_TRACE(c.message.toStdString());
        ScriptedUi ui;
        ASSERT_TRUE(Open());
        Field("txtCampName")->setText("Renamed");
        // A null leaves the field with the valid date it loaded, so just the fields named in the
        // case can fail.
        if (c.openDate) Field("txtOpenDate")->setText(c.openDate);
        if (c.timeOffEnds) Field("txtTimeOffEnds")->setText(c.timeOffEnds);
        if (c.signupEnd) Field("txtSignupEnd")->setText(c.signupEnd);
        ui.ExpectBox(1, c.message);
        EXPECT_FALSE(w->SaveInfo());
        ASSERT_EQ(ui.Boxes().size(), 1);
        // The explanation repeats the text as typed, so it is empty when the field was empty.
        EXPECT_EQ(ui.Boxes()[0].explanation, c.explanation);
        EXPECT_EQ(ui.Boxes()[0].icon, Util5::Icon::Stop);
        EXPECT_EQ(Writes(), QStringList());
        Shut();
    }
}

TEST_F(ConfigWindow, AFailedWriteWritesNothingAndKeepsEveryKeyPending) {
    ScriptedUi ui;
    SetParam("UnitWord", "Unit");
    SetParam("CITWord", "CIT");
    Data::Days.UnitWord = "Unit";
    Data::Days.CITWord = "CIT";
    const QString camp = Param("CampName");
    // The server itself refuses the update of one key, UnitWord. This gives a save that passes the
    // window's own checks and then fails partway through its writes.
    Exec(
        "CREATE TRIGGER db_refuse BEFORE UPDATE ON db FOR EACH ROW IF NEW.ParamName = 'UnitWord' THEN "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF");
    ASSERT_TRUE(Open());
    Field("txtCampName")->setText("Camp Lake");
    Field("txtUnitWord")->setText("Village");
    Field("txtCITWord")->setText("LIT");
    ui.AnswerAll("", 1);
    driver->click("cmdOK");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w.isNull());
    EXPECT_TRUE(ui.Messages().contains("Unable to set Database Parameter UnitWord = Village"))
        << ui.Messages().join('\n').toStdString();
    EXPECT_EQ(Writes(), QStringList());
    // CampName is written before UnitWord, as the list at the end shows, so its old value means
    // that a write already made was taken back.
    EXPECT_EQ(Param("CampName"), camp);
    EXPECT_EQ(Param("CITWord"), "CIT");
    // The words in memory change after the save has succeeded, so they still agree with the table
    // here.
    EXPECT_EQ(Data::Days.UnitWord, "Unit");
    EXPECT_EQ(Data::Days.CITWord, "CIT");

    // Once the server takes it, every pending key is written, with the name of who saved.
    Exec("DROP TRIGGER db_refuse");
    Exec("DELETE FROM dbwrites");
    EXPECT_TRUE(w->SaveInfo());
    // The edits were kept as pending, so this save writes all three without anything being typed
    // again.
    EXPECT_EQ(Writes(), (QStringList{"CampName=Camp Lake", "UnitWord=Village", "CITWord=LIT"}));
    EXPECT_EQ(Data::Days.UnitWord, "Village");
    EXPECT_EQ(Data::Days.CITWord, "LIT");
    EXPECT_EQ(Param("ConfigUpdateBy"), QString::number(Data::Session.CurUser));
}

TEST_F(ConfigWindow, ALogoutOrALostRightStopsTheSave) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Field("txtCampName")->setText("Camp Lake");
    // The right is lost after the window opened with OK and Apply enabled, so the save has to test
    // it again. It returns false with the edit kept.
    Data::Session.PrivUpdate = false;
    ui.ExpectBox(1, "You are not authorized to customize the database");
    EXPECT_FALSE(w->SaveInfo());
    EXPECT_EQ(Writes(), QStringList());
    // Closes the window although the camp name typed above is still unsaved.
    Globals::Logout();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

// ---- Field handlers ----

TEST_F(ConfigWindow, ResetMakesTheSameIdWithinASecondForTheSameTitle) {
    ScriptedUi ui;
    // The new ID depends on the time and the title, so the clock is held still to make two resets
    // comparable.
    const QDateTime now(QDate(2025, 7, 1), QTime(9, 30, 15));
    Clock::SetSource([now] { return now; });
    ASSERT_TRUE(Open());
    const QString stored = driver->text("txtDBID");
    ui.ExpectBox(3, "Really reset the Database ID?");
    driver->click("cmdResetDBID");
    // The third button declines the question and the shown ID stays.
    EXPECT_EQ(driver->text("txtDBID"), stored);

    ui.ExpectBox(1, "Really reset the Database ID?");
    driver->click("cmdResetDBID");
    const QString first = driver->text("txtDBID");
    EXPECT_NE(first, stored);
    EXPECT_EQ(first.size(), 32);
    ui.ExpectBox(1, "Really reset the Database ID?");
    driver->click("cmdResetDBID");
    // The same second and the same title give the same ID again; changing the title below gives
    // another one, with the clock unchanged.
    EXPECT_EQ(driver->text("txtDBID"), first);
    Field("txtDatabaseTitle")->setText("Another title");
    ui.ExpectBox(1, "Really reset the Database ID?");
    driver->click("cmdResetDBID");
    EXPECT_NE(driver->text("txtDBID"), first);
    // A reset changes the field alone. The table, and with it Data::DBID, follows when the window
    // is saved.
    EXPECT_EQ(Param("DBID"), stored);
    EXPECT_TRUE(w->SaveInfo());
    EXPECT_EQ(Data::DBID, driver->text("txtDBID"));
    EXPECT_EQ(Param("DBID"), Data::DBID);
}

TEST_F(ConfigWindow, CancellingThePickerKeepsTheDefaultPersonAndXClearsIt) {
    ScriptedUi ui;
    SetParam("DefaultStaff", QString::number(season.defaultStaff));
    ASSERT_TRUE(Open());
    w->tabDB->SetValue(5);
    const QString name = driver->text("txtDefaultName");
    EXPECT_FALSE(name.isEmpty());
    // A dialog result of 0 is how Qt reports a cancelled dialog, and here it must leave the person
    // as loaded.
    ui.ExpectModal([](QDialog&) { return 0; });
    driver->click("cmdSelectDefault");
    EXPECT_EQ(w->TestProbe().DefaultStaffID, season.defaultStaff);
    EXPECT_EQ(driver->text("txtDefaultName"), name);
    EXPECT_TRUE(w->SaveInfo());
    EXPECT_EQ(Writes(), QStringList());

    driver->click("cmdDelDefault");
    EXPECT_EQ(driver->text("txtDefaultName"), "");
    EXPECT_TRUE(w->SaveInfo());
    // No default person is stored as 0; the row itself stays.
    EXPECT_EQ(Writes(), QStringList{"DefaultStaff=0"});
}

TEST_F(ConfigWindow, TheSwatchTakesTheChosenColour) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    // The first click cancels the colour dialog, so the colour must still be the stored one, of
    // which the lower 24 bits are compared.
    ui.NextColor(false);
    QTest::mouseClick(w->imgSmile, Qt::LeftButton);
    EXPECT_EQ(w->TestProbe().dbColor, Data::dbColor & 0xFFFFFF);
    ui.NextColor(true, 0x336699);
    QTest::mouseClick(w->imgSmile, Qt::LeftButton);
    const QImage image = w->imgSmile->grab().toImage();
    bool inside = true;
    // The outermost pixels are left out, because the edge of the swatch need not have the chosen
    // colour.
    for (int y = 2; y < 49; ++y)
        for (int x = 2; x < 49; ++x) inside &= image.pixel(x, y) == QColor(0x33, 0x66, 0x99).rgb();
    EXPECT_TRUE(inside);
    EXPECT_TRUE(w->SaveInfo());
    // The colour is stored as text with its hexadecimal digits, 0x336699 as "&c336699", and held
    // in memory as the number.
    EXPECT_EQ(Writes(), QStringList{"dbColor=&c336699"});
    EXPECT_EQ(Data::dbColor, 0x336699u);
}

TEST_F(ConfigWindow, NumberOfWeeksIsCheckedWhenLeft) {
    struct Case {
        QString typed;
        bool passes;
    };
    // 1 and 52 are the ends of the range and pass; 0 and 53 lie just outside. An empty field and a
    // fraction fail as well.
    for (const Case& c : {Case{"0", false}, Case{"53", false}, Case{"2.5", false}, Case{"", false}, Case{"1", true},
                          Case{"52", true}}) {
        SCOPED_TRACE(c.typed.toStdString());
        ScriptedUi ui;
        ASSERT_TRUE(Open());
        w->tabDB->SetValue(1);
        // Focus moves in an active window only, and the check hangs on the field losing focus, so
        // the test waits for activation before it types.
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QLineEdit* field = Field("txtMaxWeek");
        field->setFocus(Qt::OtherFocusReason);
        field->setText(c.typed);
        if (!c.passes) ui.ExpectBox(1, "Number of weeks must be a whole number between 1 and 52");
        driver->pressTab();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(ui.Boxes().size(), c.passes ? 0 : 1);
        // A refused number keeps the focus in the field, a good one lets it go. The text typed is
        // left as it is in both cases, so the user can correct it.
        EXPECT_EQ(w->focusWidget() == field, !c.passes);
        EXPECT_EQ(field->text(), c.typed);
        Shut();
    }
}

TEST_F(ConfigWindow, LeavingADateFieldShowsItsWeekday) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    w->tabDB->SetValue(1);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // The valid date comes first and puts a weekday on the window, so the two cases after it show
    // that an unreadable or empty text clears it again.
    for (const auto& [typed, day] :
         {std::pair<QString, QString>{"7/4/2024", "Thursday"}, {"not a date", ""}, {"", ""}}) {
        QLineEdit* field = Field("txtPubBegin");
        field->setFocus(Qt::OtherFocusReason);
        field->setText(typed);
        driver->pressTab();
        QCoreApplication::processEvents();
        EXPECT_EQ(driver->text("txtPubBeginDay"), day) << typed.toStdString();
    }
    // Leaving the field does not complain about a bad date; that is left to the save.
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

// The limit holds for typing as well as for inserted text, and in both cases what still fits is
// kept and the rest is cut.
TEST_F(ConfigWindow, AWarningHoldsAtMostAHundredCharacters) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    w->tabDB->SetValue(7);
    QPlainTextEdit* area = driver->control<QPlainTextEdit>("txtMedPrep");
    area->setFocus();
    QTest::keyClicks(area, QString(99, 'a'));
    QTest::keyClicks(area, "bc");
    // After 99 letters there is room for one, so "b" goes in and "c" is dropped.
    EXPECT_EQ(area->toPlainText(), QString(99, 'a') + "b");
    area->clear();
    area->setPlainText("start ");
    area->moveCursor(QTextCursor::End);
    area->insertPlainText(QString(120, 'p'));
    // "start " takes 6 characters, so 94 of the 120 inserted ones fit into the hundred.
    EXPECT_EQ(area->toPlainText(), "start " + QString(94, 'p'));
}

}  // namespace
