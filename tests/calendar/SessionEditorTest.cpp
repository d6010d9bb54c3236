// The sessions editor on a real server, on a three-week season that opens on Saturday 28 June 2025 (camp days 0 to
// 20): loading, the calendar buttons, the saves with their week check, log lines and the season's last day, and
// Delete.
#include "facilities/EditorFixture.h"

#include "calendar/frmCalendar.h"
#include "calendar/frmSession.h"
#include "util/Util5.h"
#include "support/EndWindows.h"

#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <optional>

namespace {

// Holds three sessions on the server and one driver for the open editor. Data::Days is shared by
// the whole process, so SetUp fills the season in and TearDown clears it again for the next test.
class SessionEditor : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // Day numbers count from this date, starting at 0: day 7 is 5 July and day 20 is 18 July.
        Data::Days.OpenDate = QDateTime(QDate(2025, 6, 28), QTime(0, 0));
        Data::Days.MaxWeek = 3;
        Data::Days.BunkWordPlural = "Cabins";
        // The longest session sets the season's last day. The third one has -1 for both days,
        // which stands for no day.
        full = AddSession("Full Season", 1, 1, 3, 0, 20);
        two = AddSession("Week Two", 2, 2, 2, 7, 13);
        open = AddSession("Open", 3, 1, 1, -1, -1);
        // Puts a bunk session into the full season, the row that makes its Delete be refused.
        Add(RecordCode::BunkSession, "UPDATE bunksession SET SessionID=? WHERE BSID=?", {full});
        // Starting from 0 makes the check below prove that 20 was worked out from the session rows
        // and not left over.
        Data::Days.MaxDay = 0;
        Data::UpdateMaxDay();
        ASSERT_EQ(Data::Days.MaxDay, 20);
    }
    void TearDown() override {
        // The window goes before the season data is reset, and its unsaved edits are dropped so
        // that no question about saving comes up.
        TestSupport::DeleteDroppingEdits(frmSession::Existing());
        // Deferred deletes wait for an event loop, which is not running here, so they are
        // delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Data::Days.OpenDate = QDateTime();
        Data::Days.MaxWeek = 0;
        Data::Days.MaxDay = 0;
        EditorTest::TearDown();
    }

    // Returns the new row's ID. The list holds six values for seven placeholders, in the order of
    // the SET clause; the last one, the ID, is supplied by Add.
    qint64 AddSession(const QString& name, int order, int weekBegin, int weekEnd, int dayBegin, int dayEnd) {
        return Add(RecordCode::Session,
                   "UPDATE session SET Name=?, DisplayOrder=?, WeekBegin=?, WeekEnd=?, DayBegin=?, DayEnd=? "
                   "WHERE SessionID=?",
                   {name, order, weekBegin, weekEnd, dayBegin, dayEnd});
    }
    // Builds a new driver at every call, because a test that closes and reopens the editor would
    // otherwise keep driving the old window.
    frmSession* Open() {
        frmSession* w = frmSession::ShowWindow();
        driver.emplace(w);
        return w;
    }
    // A column name cannot be bound as a parameter, so it is joined into the statement; the ID is
    // bound.
    QString Column(const QString& column, qint64 id) {
        return Value("SELECT `" + column + "` FROM session WHERE SessionID=?", {id});
    }
    QString MaxDayParam() { return Value("SELECT ParamValue FROM db WHERE ParamName='MaxDay' ORDER BY ID LIMIT 1"); }
    // The season's last day as the program holds it and as the database keeps it.
    QString MaxDays() { return QString::number(Data::Days.MaxDay) + "/" + MaxDayParam(); }

    // Clicks the day of the picker's page.
    static int ClickDay(QDialog& d, const QString& day) {
        // The cast is unchecked: use this only where the expected dialog is the calendar.
        auto& picker = static_cast<frmCalendar&>(d);
        // Hidden cells are skipped. Visibility is asked relative to the dialog, so the answer does
        // not depend on the dialog itself being on screen.
        for (int i = 0; i < frmCalendar::kCells; ++i)
            if (picker.cmdDate(i)->isVisibleTo(&d) && picker.cmdDate(i)->text() == day) {
                picker.cmdDate(i)->click();
                return d.result();
            }
        // Records the failure without leaving the function, so the picker is still cancelled below
        // and the modal call can return to the test.
        ADD_FAILURE() << "no day " << day.toStdString();
        WindowDriver(&d).click("cmdCancel");
        return d.result();
    }

    qint64 full = 0, two = 0, open = 0;
    // Empty until Open, since a driver needs an existing window.
    std::optional<WindowDriver> driver;
};

TEST_F(SessionEditor, OpensOnTheSortedListAndShowsTheDaysOfAChosenSession) {
    ScriptedUi ui;
    frmSession* w = Open();
    EXPECT_EQ(w->windowTitle(), "Sessions");
    EXPECT_EQ(driver->rows("lstSession"), QStringList({"Full Season", "Week Two", "Open"}));
    EXPECT_TRUE(driver->selectedRows("lstSession").isEmpty());
    for (const char* f : {"txtName", "txtWeekBegin", "txtWeekEnd", "txtDisplayOrder"})
        EXPECT_FALSE(driver->isEnabled(f)) << f;
    // Nothing is selected: the calendar buttons open no picker (an unexpected one fails the test).
    driver->click("cmdGetBeginDate");
    driver->click("cmdGetEndDate");

    Choose(*driver, "lstSession", "Week Two");
    EXPECT_EQ(w->TestProbe().SessionID, two);
    EXPECT_EQ(driver->text("txtName"), "Week Two");
    // Stored days 7 and 13 are shown as dates with their weekdays: 28 June plus 7 is Saturday 5
    // July, plus 13 is Friday 11 July.
    EXPECT_EQ(driver->text("txtBeginDate") + " " + driver->text("txtBeginDay"), "7/5/2025 Saturday");
    EXPECT_EQ(driver->text("txtEndDate") + " " + driver->text("txtEndDay"), "7/11/2025 Friday");
    EXPECT_EQ(driver->text("txtWeekBegin") + "-" + driver->text("txtWeekEnd"), "2-2");
    EXPECT_EQ(driver->text("txtDisplayOrder"), "2");
    EXPECT_EQ(driver->text("UpdateInfo"), DispUtil::FormatWhoWhen(admin, kNow));
    EXPECT_FALSE(driver->control<QLineEdit>("txtBeginDate")->isReadOnly());
    EXPECT_FALSE(w->IsModified());

    // Right after a session with days, one without shows none.
    Choose(*driver, "lstSession", "Open");
    for (const char* f : {"txtBeginDate", "txtBeginDay", "txtEndDate", "txtEndDay"})
        EXPECT_EQ(driver->text(f), "") << f;
    // -1 is kept as the day itself, so the emptied fields do not turn into day 0, which would be
    // the opening date.
    EXPECT_EQ(w->TestProbe().DayBegin, -1);
    EXPECT_EQ(w->TestProbe().DayEnd, -1);
    EXPECT_FALSE(w->IsModified());
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(SessionEditor, AddLoadsTheNewSessionWhereItsOrderAndNameSortIt) {
    // Has the same display order as "Week Two", so the name decides and it is listed ahead
    // although it was added later.
    AddSession("Alpha", 2, 1, 1, 0, 6);
    ScriptedUi ui;
    frmSession* w = Open();
    EXPECT_EQ(driver->rows("lstSession"), QStringList({"Full Season", "Alpha", "Week Two", "Open"}));
    driver->click("cmdAdd");
    EXPECT_GT(w->TestProbe().SessionID, open);
    EXPECT_EQ(driver->rows("lstSession"), QStringList({"[New]", "Full Season", "Alpha", "Week Two", "Open"}));
    EXPECT_EQ(driver->selectedRows("lstSession"), QStringList({"[New]"}));
    // A new session starts with weeks 0-0, which the week check refuses, so real weeks must be
    // entered before it can be saved.
    EXPECT_EQ(driver->text("txtWeekBegin") + "-" + driver->text("txtWeekEnd"), "0-0");
    EXPECT_EQ(driver->text("txtBeginDate") + driver->text("txtEndDate"), "");
    EXPECT_EQ(w->TestProbe().DayBegin, -1);
    EXPECT_FALSE(w->IsModified());
    EXPECT_TRUE(Changes().isEmpty());  // a new row is not logged
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(SessionEditor, TheCalendarButtonsSetTheDayAndACancelledPickerChangesNothing) {
    ScriptedUi ui;
    frmSession* w = Open();
    Choose(*driver, "lstSession", "Open");
    // An empty field starts the picker on today; cancelled, the field stays empty and the form unchanged.
    ui.ExpectModal([](QDialog& d) {
        EXPECT_EQ(static_cast<frmCalendar&>(d).TestProbe().mOriginalDate, kNow);
        // The months offered are those the season touches: three weeks from 28 June run into July.
        EXPECT_EQ(WindowDriver(&d).rows("MonthPopup"), QStringList({"June", "July"}));
        WindowDriver(&d).click("cmdCancel");
        return d.result();
    });
    driver->click("cmdGetEndDate");
    EXPECT_EQ(driver->text("txtEndDate"), "");
    EXPECT_EQ(driver->text("txtEndDay"), "");
    EXPECT_EQ(w->TestProbe().DayEnd, -1);
    EXPECT_FALSE(w->IsModified());

    // 9 July is 11 days after the opening on 28 June, hence DayBegin 11 below. The last day stays
    // at -1, as the two buttons set their days independently.
    ui.ExpectModal([](QDialog& d) { return ClickDay(d, "9"); });
    driver->click("cmdGetBeginDate");
    EXPECT_EQ(driver->text("txtBeginDate") + " " + driver->text("txtBeginDay"), "7/9/2025 Wednesday");
    EXPECT_EQ(w->TestProbe().DayBegin, 11);
    EXPECT_EQ(w->TestProbe().DayEnd, -1);
    EXPECT_TRUE(w->IsModified());

    // A first day after the last and an empty name are stored as they are.
    // The question about "Open": not saved.
    ui.ExpectBox(qint64(Util5::Button::Third), "Do you want to save this record?");
    Choose(*driver, "lstSession", "Week Two");
    ui.ExpectModal([](QDialog& d) {
        // With a date in the field the picker starts there instead of on today: day 7 is 5 July.
        EXPECT_EQ(static_cast<frmCalendar&>(d).TestProbe().mOriginalDate.date(), QDate(2025, 7, 5));
        return ClickDay(d, "12");
    });
    driver->click("cmdGetBeginDate");
    driver->type("txtName", "");
    driver->click("cmdApply");
    EXPECT_EQ(Column("DayBegin", open), "-1");
    // 12 July is day 14, one past the stored last day 13, and the save accepts it. The name is
    // empty in the row too.
    EXPECT_EQ(Column("Name", two) + "|" + Column("DayBegin", two) + "|" + Column("DayEnd", two), "|14|13");
    // The line names the session by its old name, because the new one is empty. The last day and
    // the weeks did not change and are left out.
    EXPECT_EQ(Changes(), QStringList({"U|10048|Updated Week Two; Name: ; First Day: 7/12/2025"}));
    EXPECT_EQ(ui.Boxes().size(), 1);
}

// A day typed as a date is stored as the picked one is; an empty field is no day, a text that is no date is
// refused and nothing is written.
TEST_F(SessionEditor, TypedDaysAreStoredAndATextThatIsNoDateIsRefused) {
    ScriptedUi ui;
    frmSession* w = Open();
    Choose(*driver, "lstSession", "Open");
    driver->type("txtBeginDate", "7/1/2025");
    driver->type("txtEndDate", "7/11/2025");
    EXPECT_TRUE(w->IsModified());
    driver->click("cmdApply");
    // Typed dates become day numbers on saving: 1 July is 3 days after the opening and 11 July is
    // 13. The weekday fields follow as well.
    EXPECT_EQ(Column("DayBegin", open) + "|" + Column("DayEnd", open), "3|13");
    EXPECT_EQ(driver->text("txtBeginDay") + " " + driver->text("txtEndDay"), "Tuesday Friday");
    EXPECT_EQ(Changes().last(), "U|10048|Updated Open; First Day: 7/1/2025; Last Day: 7/11/2025");

    ui.AnswerAll("Invalid date format for Last Day", 1);
    // July has no 40th day, so the text has the right shape but is no date.
    driver->type("txtEndDate", "7/40/2025");
    driver->click("cmdApply");
    EXPECT_FALSE(ui.Boxes().isEmpty());
    // The refused save leaves the earlier day 13 in the row, and the form stays modified so the
    // user can correct the text.
    EXPECT_EQ(Column("DayEnd", open), "13");
    EXPECT_TRUE(w->IsModified());

    // Empty fields pass where a bad date does not: both days go back to -1 and the form counts as
    // saved.
    driver->type("txtBeginDate", "");
    driver->type("txtEndDate", "");
    driver->click("cmdApply");
    EXPECT_EQ(Column("DayBegin", open) + "|" + Column("DayEnd", open), "-1|-1");
    EXPECT_FALSE(w->IsModified());
}

TEST_F(SessionEditor, WeeksOutsideTheSeasonOrOutOfOrderAreRefusedBeforeAnythingIsRead) {
    struct Case {
        QString begin;
        QString end;
        bool passes;
    };
    // The season has 3 weeks, so "1" to "4" ends too late and "0" starts too early. The full span
    // "1" to "3" and the single week "2" to "2" are the accepted edges.
    const Case cases[] = {{"0", "3", false}, {"1", "4", false}, {"4", "2", false},
                          {"", "2", false},  {"1", "3", true},  {"2", "2", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE((c.begin + "-" + c.end).toStdString());
        // Weeks 1-1, so every case's weeks are a change.
        Exec("UPDATE session SET WeekBegin=1, WeekEnd=1 WHERE SessionID=?", {two});
        // Log lines pile up over the cases, so a refusal is checked against the count taken here.
        const qsizetype logged = Changes().size();
        ScriptedUi ui;
        frmSession* w = Open();
        Choose(*driver, "lstSession", "Week Two");
        // A save raises Seq, so an equal value afterwards shows that the row was not written.
        const QString seq = Column("Seq", two);
        // Set, not typed: leaving a field with a week outside 1 to 52 would show its own check first.
        driver->control<QLineEdit>("txtWeekBegin")->setText(c.begin);
        driver->control<QLineEdit>("txtWeekEnd")->setText(c.end);
        // Only a save past the read sets the season's last day again.
        Data::Days.MaxDay = 99;
        if (!c.passes) ui.ExpectBox(1, "Invalid Weeks");
        driver->click("cmdApply");
        if (c.passes) {
            EXPECT_TRUE(ui.Boxes().isEmpty());
            EXPECT_EQ(Column("WeekBegin", two) + "-" + Column("WeekEnd", two), c.begin + "-" + c.end);
            EXPECT_EQ(Data::Days.MaxDay, 20);
            EXPECT_FALSE(w->IsModified());
        } else {
            ASSERT_EQ(ui.Boxes().size(), 1);
            EXPECT_EQ(ui.Boxes().first().icon, 2);
            EXPECT_EQ(ui.Boxes().first().caption1, "OK");
            EXPECT_EQ(Column("Seq", two), seq);
            EXPECT_EQ(Changes().size(), logged);
            // The 99 set above is still there: the refusal came before the step that works out the
            // last day again.
            EXPECT_EQ(Data::Days.MaxDay, 99);
            EXPECT_TRUE(w->IsModified());
        }
        // A refused case leaves the form modified. Dropping it here lets the next case open with
        // freshly loaded fields.
        TestSupport::DeleteDroppingEdits(frmSession::Existing());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(SessionEditor, SavesLogAndRelistAsTheFieldsChanged) {
    struct Case {
        const char* what;
        std::function<void(WindowDriver&)> edit;
        QString line;
        QString stored;  // "Name|WeekBegin|WeekEnd|DisplayOrder"
        QStringList list;
    };
    const QStringList unchanged{"Full Season", "Week Two", "Open"};
    // A save that changes nothing nameable still logs the bare "Updated Week Two". The list is
    // refilled for a new name or order: order 5 moves the row behind "Open" with its 3, while a
    // rename keeps its place. A change of letter case is stored but leaves the old spelling in the
    // list.
    const Case cases[] = {
        {"weeks only",
         [](WindowDriver& d) {
             d.type("txtWeekBegin", "1");
             d.type("txtWeekEnd", "3");
         },
         "U|10048|Updated Week Two; Week Begin: 1; Week End: 3", "Week Two|1|3|2", unchanged},
        {"a new name",
         [](WindowDriver& d) { d.type("txtName", "Second Week"); },
         "U|10048|Updated Week Two; Name: Second Week",
         "Second Week|2|2|2",
         {"Full Season", "Second Week", "Open"}},
        {"letter case only", [](WindowDriver& d) { d.type("txtName", "WEEK TWO"); }, "U|10048|Updated Week Two",
         "WEEK TWO|2|2|2", unchanged},
        {"changed and changed back",
         [](WindowDriver& d) {
             d.type("txtWeekEnd", "3");
             d.type("txtWeekEnd", "2");
         },
         "U|10048|Updated Week Two", "Week Two|2|2|2", unchanged},
        {"display order",
         [](WindowDriver& d) { d.type("txtDisplayOrder", "5"); },
         "U|10048|Updated Week Two; Display Order: 5",
         "Week Two|2|2|5",
         {"Full Season", "Open", "Week Two"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the row back as the earlier case found it. Bea's ID and an older date are set so
        // that the checks for the admin and the current time can pass only through the save's own
        // stamp.
        Exec(
            "UPDATE session SET Name='Week Two', WeekBegin=2, WeekEnd=2, DisplayOrder=2, UpdateBy=?, "
            "UpdateDate='2025-07-01 10:00:00' "
            "WHERE SessionID=?",
            {bea, two});
        const qsizetype logged = Changes().size();
        ScriptedUi ui;
        frmSession* w = Open();
        Choose(*driver, "lstSession", "Week Two");
        // Read from the window, not the database, as this is the version the save will compare. A
        // saved row ends one higher.
        const qint64 seq = w->FrameProbe().Seq;
        c.edit(*driver);
        ASSERT_TRUE(w->IsModified());
        // Taken from the expected rows: in this table a refilled list is one whose rows differ
        // from the starting ones.
        const bool relisted = c.list != unchanged;
        driver->click("cmdApply");
        EXPECT_EQ(Changes().mid(logged), QStringList({c.line}));
        EXPECT_EQ(Column("Name", two) + "|" + Column("WeekBegin", two) + "|" + Column("WeekEnd", two) + "|" +
                      Column("DisplayOrder", two),
                  c.stored);
        EXPECT_EQ(Column("Seq", two).toLongLong(), seq + 1);
        EXPECT_EQ(Column("UpdateBy", two).toLongLong(), admin);
        EXPECT_EQ(Value("SELECT DATE_FORMAT(UpdateDate, '%Y-%m-%d %H:%i') FROM session WHERE SessionID=?", {two}),
                  "2025-07-08 09:00");
        EXPECT_EQ(driver->text("UpdateInfo"), DispUtil::FormatWhoWhen(admin, kNow));
        EXPECT_FALSE(w->IsModified());
        EXPECT_EQ(driver->rows("lstSession"), c.list);
        // A refilled list has no row selected and the fields keep the saved values.
        EXPECT_EQ(driver->selectedRows("lstSession").isEmpty(), relisted);
        EXPECT_EQ(driver->text("txtName"), c.stored.section('|', 0, 0));
        EXPECT_EQ(MaxDays(), "20/20");
        EXPECT_TRUE(ui.Boxes().isEmpty());
        driver->click("cmdOK");  // nothing changed since: closes without a save
        EXPECT_EQ(frmSession::Existing(), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // One line from Apply and none from OK.
        EXPECT_EQ(Changes().size(), logged + 1);
    }
}

TEST_F(SessionEditor, AnotherUsersSaveRefusesOursAndTheSeasonEndIsStillRecomputed) {
    ScriptedUi ui;
    frmSession* w = Open();
    Choose(*driver, "lstSession", "Week Two");
    // The version loaded by the form, before the other user's save raises it in the row.
    const qint64 seq = w->FrameProbe().Seq;
    driver->type("txtWeekEnd", "3");
    // The other user's save moves the season's end too.
    Other()->Run("UPDATE session SET WeekBegin=1, Seq=Seq+1, UpdateBy=? WHERE SessionID=?", {bea, two});
    // Leaves the full season ending on day 18. Week Two ends on 13, so the season's last day
    // becomes 18.
    Other()->Run("UPDATE session SET DayEnd=18 WHERE SessionID=?", {full});
    ui.ExpectBox(1, "Cannot save this record because it has been changed by Bea Baker");
    driver->click("cmdOK");
    // A refused save keeps the window open although OK was clicked, with the typed week end still
    // in it.
    ASSERT_EQ(frmSession::Existing(), w);
    EXPECT_TRUE(w->IsModified());
    // Bea's version, now that the box has named her.
    EXPECT_EQ(w->FrameProbe().Seq, seq + 1);
    EXPECT_EQ(driver->text("txtWeekEnd"), "3");
    // Both copies moved from 20 to 18, so the last day is worked out even when our own save is
    // refused.
    EXPECT_EQ(MaxDays(), "18/18");
    EXPECT_EQ(ui.Boxes().first().icon, 2);
    EXPECT_EQ(ui.Boxes().first().message, "Cannot save this record because it has been changed by Bea Baker");
    // Week begin 1 is Bea's and week end 2 is the stored one: nothing of ours was written.
    EXPECT_EQ(Column("WeekBegin", two) + "-" + Column("WeekEnd", two), "1-2");
    EXPECT_TRUE(Changes().isEmpty());
    // Seen: the next OK stores the week end over her save and closes.
    driver->click("cmdOK");
    EXPECT_EQ(frmSession::Existing(), nullptr);
    EXPECT_EQ(Column("WeekEnd", two), "3");
    EXPECT_EQ(ui.Boxes().size(), 1);
}

TEST_F(SessionEditor, AWriteTheServerRefusesKeepsTheVersionSoTheNextSavePasses) {
    // Makes the server fail every update of a session row, so the save gets past the week check
    // and the version check and then breaks at the write itself.
    Exec(
        "CREATE TRIGGER session_refused BEFORE UPDATE ON session FOR EACH ROW "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'sessions are locked'");
    ScriptedUi ui;
    frmSession* w = Open();
    Choose(*driver, "lstSession", "Week Two");
    const qint64 seq = w->FrameProbe().Seq;
    driver->type("txtDisplayOrder", "7");
    // A value the sessions cannot give: finding 20 afterwards shows that the last day was
    // recomputed after the failed write.
    Data::Days.MaxDay = 99;
    ui.ExpectBox(1, "Database error sessions are locked");
    driver->click("cmdApply");
    // Had the form moved on to the next version here, the retry below would no longer match the
    // row and would be refused as another user's change.
    EXPECT_EQ(w->FrameProbe().Seq, seq);
    EXPECT_TRUE(w->IsModified());
    EXPECT_EQ(Data::Days.MaxDay, 20);
    EXPECT_EQ(Column("DisplayOrder", two), "2");
    EXPECT_TRUE(Changes().isEmpty());

    Exec("DROP TRIGGER session_refused");
    driver->click("cmdApply");
    EXPECT_EQ(Column("DisplayOrder", two), "7");
    EXPECT_EQ(w->FrameProbe().Seq, seq + 1);
    // The failed attempt left no line, so the log holds just the one for the save that passed.
    EXPECT_EQ(Changes(), QStringList({"U|10048|Updated Week Two; Display Order: 7"}));
    EXPECT_EQ(ui.Boxes().size(), 1);
}

TEST_F(SessionEditor, DeleteIsRefusedForASessionWithBunks) {
    ScriptedUi ui;
    Open();
    Choose(*driver, "lstSession", "Full Season");
    // "Cabins" is the plural word set in SetUp. The refusal replaces the question: a single box
    // appears and nobody is asked to confirm.
    ui.ExpectBox(1, "This Session cannot be deleted because there are Cabins in it.");
    driver->click("cmdDelete");
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes().first().icon, 2);
    EXPECT_EQ(ui.Boxes().first().message, "This Session cannot be deleted because there are Cabins in it.");
    EXPECT_EQ(Column("Name", full), "Full Season");
    EXPECT_TRUE(Changes().isEmpty());
}

TEST_F(SessionEditor, DeleteAsksWithTheTypedNameAndSetsTheSeasonEndAgain) {
    // Makes Week Two the session that ends last, so that deleting it has to bring the season's end
    // back from 25 to 20.
    Exec("UPDATE session SET DayEnd=25 WHERE SessionID=?", {two});
    Data::UpdateMaxDay();
    ASSERT_EQ(MaxDays(), "25/25");
    ScriptedUi ui;
    frmSession* w = Open();
    Choose(*driver, "lstSession", "Week Two");
    driver->type("txtName", "Week 2");
    // The third button is Cancel. The question uses the name typed in the form, not the one still
    // stored in the row.
    ui.ExpectBox(qint64(Util5::Button::Third), "Really delete Session Week 2?");
    driver->click("cmdDelete");
    EXPECT_EQ(ui.Boxes().first().icon, 3);
    EXPECT_EQ(ui.Boxes().first().caption1 + "/" + ui.Boxes().first().caption3, "Delete/Cancel");
    EXPECT_EQ(Column("Name", two), "Week Two");
    EXPECT_EQ(MaxDays(), "25/25");
    // Cancelling the delete also keeps the unsaved name, so the second question below asks about
    // "Week 2" again.
    EXPECT_TRUE(w->IsModified());
    EXPECT_TRUE(Changes().isEmpty());

    ui.ExpectBox(1, "Really delete Session Week 2?");
    driver->click("cmdDelete");
    // "(none)" is what the lookup gives when no row is found.
    EXPECT_EQ(Column("Name", two), "(none)");
    // The log line carries the typed name too, though it was never saved.
    EXPECT_EQ(Changes(), QStringList({"D|10048|Week 2 Deleted"}));
    EXPECT_EQ(MaxDays(), "20/20");
    EXPECT_EQ(driver->rows("lstSession"), QStringList({"Full Season", "Open"}));
    EXPECT_TRUE(driver->selectedRows("lstSession").isEmpty());
    // The typed name went with the record, so no question about saving it can follow, and the
    // fields are disabled as they are before a first selection.
    EXPECT_FALSE(w->IsModified());
    for (const char* f : {"txtName", "txtWeekBegin", "txtWeekEnd", "txtDisplayOrder"})
        EXPECT_FALSE(driver->isEnabled(f)) << f;
    EXPECT_EQ(ui.Boxes().size(), 2);
}

TEST_F(SessionEditor, ASessionDeletedElsewhereIsNeitherSavedNorDeleted) {
    ScriptedUi ui;
    frmSession* w = Open();
    Choose(*driver, "lstSession", "Week Two");
    driver->type("txtName", "Week 2");
    // Removes the row behind the form's back, while the form still holds its ID and an edit.
    Exec("DELETE FROM session WHERE SessionID=?", {two});
    ui.ExpectBox(1, "Cannot save this record because it no longer exists");
    driver->click("cmdApply");
    // The full season and "Open" remain: the save did not put the missing row back.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM session"), "2");
    // The question comes first, and the missing row is noticed only once the delete is confirmed,
    // so two boxes are expected in this order.
    ui.ExpectBox(1, "Really delete Session Week 2?");
    ui.ExpectBox(1, "Cannot delete this record because it no longer exists");
    driver->click("cmdDelete");
    EXPECT_TRUE(Changes().isEmpty());
    EXPECT_EQ(Value("SELECT COUNT(*) FROM session"), "2");
    // After the failed delete the form lets go of the record.
    EXPECT_FALSE(w->RecordLoaded());
}

TEST_F(SessionEditor, TheWeekAndOrderFieldsCheckTheirTextWhenLeft) {
    struct Case {
        const char* field;
        QString typed;
        QString message;  // empty: passes
    };
    // This check on leaving a field knows nothing of the season: 52 passes here although the
    // season has 3 weeks, and the save's own check refuses it later.
    const QString weeks = "Number of weeks must be a whole number between 1 and 52";
    const QString order = "Display Order must be a whole number between 0 and 9999";
    // An empty display order passes but an empty week does not. Fractions are refused in both
    // kinds of field, and 52 and 9999 are accepted upper limits.
    const Case cases[] = {
        {"txtWeekBegin", "", weeks},     {"txtWeekEnd", "53", weeks}, {"txtWeekEnd", "2.5", weeks},
        {"txtWeekBegin", "52", ""},      {"txtDisplayOrder", "", ""}, {"txtDisplayOrder", "2.5", order},
        {"txtDisplayOrder", "9999", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed.toStdString());
        ScriptedUi ui;
        frmSession* w = Open();
        // Focus changes reach the fields only in an active window, so without this wait the checks
        // might never run.
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        Choose(*driver, "lstSession", "Week Two");
        QLineEdit* field = driver->control<QLineEdit>(c.field);
        field->setFocus(Qt::OtherFocusReason);
        field->setText(c.typed);
        if (!c.message.isEmpty()) ui.ExpectBox(1, c.message);
        // Away to the name field, which checks nothing.
        driver->control<QLineEdit>("txtName")->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(ui.Boxes().size(), c.message.isEmpty() ? 0 : 1);
        // A refused text brings the focus back to its field and stays there to be corrected; an
        // accepted one lets the focus go.
        EXPECT_EQ(w->focusWidget() == field, !c.message.isEmpty());
        EXPECT_EQ(field->text(), c.typed);
        // The field still differs from the stored row, so the edit is dropped before the next case
        // opens the editor.
        TestSupport::DeleteDroppingEdits(frmSession::Existing());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
