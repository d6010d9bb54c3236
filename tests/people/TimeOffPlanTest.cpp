// The time-off plan editor: saving a plan with its entries, the refused save, the spare room for new entries,
// the entry date field, the two privileges it needs and deleting plans.
#include "TimeOffFixture.h"

#include "data/Data_Display.h"
#include "events/Events.h"
#include "people/frmTimeOffPlan.h"
#include "support/EndWindows.h"
#include "support/FailingRead.h"
#include "support/ForcedConflict.h"
#include "util/Util4.h"
#include "util/Util5.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

class TimeOffPlan : public TimeOffWindowTest {
protected:
    void SetUp() override {
        TimeOffWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        bea = Data::AllocItem(RecordCode::User);
        Exec("UPDATE user SET Username='bea', Fullname='Bea Baker' WHERE UserID=?", {bea});
        Exec("UPDATE act SET Off=1 WHERE ActID=?", {season.actLocActivity[3]});  // the night-off place
        alpha = AddPlan("Alpha");
        e1 = AddEntry(alpha, dayOffLoc, 1, season.period[0]);
        e2 = AddEntry(alpha, dayOffLoc, 2, season.period[2]);
    }
    void TearDown() override {
        TestSupport::DeleteDroppingEdits(frmTimeOffPlan::Existing());
        TimeOffWindowTest::TearDown();
    }
    qint64 AddPlan(const QString& name) {
        const qint64 id = Data::AllocItem(RecordCode::TimeOffPlan);
        Exec("UPDATE timeoffplan SET Name=? WHERE TimeOffPlanID=?", {name, id});
        return id;
    }
    qint64 AddEntry(qint64 plan, qint64 actLoc, qint64 day, qint64 period) {
        const qint64 id = Data::AllocItem(RecordCode::TimeOffEntry);
        Exec("UPDATE timeoffentry SET TimeOffPlanID=?, ActLocID=?, DayOfCamp=?, PeriodID=? WHERE TimeOffEntryID=?",
             {plan, actLoc, day, period, id});
        return id;
    }
    // The plan's stored entries as "actloc:day:period", by key.
    QStringList Stored(qint64 plan) {
        QStringList out;
        auto rs = Other()->Run(
            "SELECT ActLocID, DayOfCamp, PeriodID FROM timeoffentry WHERE TimeOffPlanID=? "
            "ORDER BY TimeOffEntryID",
            {plan});
        for (; rs && !rs->AtEnd(); rs->MoveNext())
            out << QString("%1:%2:%3").arg(rs->IntegerValue(0)).arg(rs->IntegerValue(1)).arg(rs->IntegerValue(2));
        return out;
    }
    QString Slot(qint64 actLoc, qint64 day, qint64 period) {
        return QString("%1:%2:%3").arg(actLoc).arg(day).arg(period);
    }
    frmTimeOffPlan* Open(const QString& plan = "Alpha") {
        frmTimeOffPlan* w = frmTimeOffPlan::ShowWindow();
        WindowDriver window(w);
        Choose(window, "lstPlans", plan);
        return w;
    }
    static void Choose(WindowDriver& window, const QString& list, const QString& text) {
        auto* box = window.control<ListBox>(list);
        for (int row = 0; row < box->RowCount(); ++row) {
            if (box->Cell(row, 1) != text) continue;
            QTreeWidgetItem* item = box->topLevelItem(row);
            box->scrollToItem(item);
            QTest::mouseClick(box->viewport(), Qt::LeftButton, Qt::NoModifier, box->visualItemRect(item).center());
            return;
        }
        ADD_FAILURE() << list.toStdString() << " does not list " << text.toStdString();
    }
    static void Entry(frmTimeOffPlan* w, int row) { w->lstEntries->SetListIndex(row); }
    QString Name(qint64 actLoc) { return Events::GetActLocName(actLoc, false); }
    QString Describe(qint64 actLoc, qint64 day, qint64 period) {
        return frmTimeOffPlan::DescribeEntry(actLoc, day, period);
    }

    qint64 bea = 0, alpha = 0, e1 = 0, e2 = 0;
};

TEST_F(TimeOffPlan, SaveWritesNewChangedAndDeletedEntriesWithTheirLogTexts) {
    ScriptedUi ui;
    frmTimeOffPlan* w = Open();
    WindowDriver window(w);
    ASSERT_EQ(window.rows("lstEntries"),
              QStringList({Describe(dayOffLoc, 1, season.period[0]), Describe(dayOffLoc, 2, season.period[2])}));
    // Entry 1: period changed only. Entry 2: deleted. A new entry at the night-off place on day 4, period 3.
    Entry(w, 0);
    window.choose("cbxPeriodID", Events::GetPeriodName(season.period[3]));
    window.click("cmdUpdateEntry");
    Entry(w, 1);
    window.click("cmdDeleteEntry");
    window.choose("cbxActLoc", Events::GetActLocName(nitOffLoc, true));
    window.choose("cbxPeriodID", Events::GetPeriodName(season.period[3]));
    window.type("txtEntryDate", "7/3/2025");
    w->txtEntryDate_LostFocus();
    window.click("cmdAddEntry");
    EXPECT_EQ(window.rows("lstEntries"), QStringList({Describe(dayOffLoc, 1, season.period[3]) + " (Update)",
                                                      Describe(dayOffLoc, 2, season.period[2]) + " (Delete)",
                                                      Describe(nitOffLoc, 4, season.period[3]) + " (Update)"}));
    window.type("txtName", "Beta");
    window.click("cmdApply");

    const QStringList stored = Stored(alpha);
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0], Slot(dayOffLoc, 1, season.period[3]));
    EXPECT_EQ(stored[1], Slot(nitOffLoc, 4, season.period[3]));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM timeoffentry WHERE TimeOffEntryID=?", {e2}), "0");
    EXPECT_EQ(Value("SELECT Week FROM timeoffentry WHERE TimeOffPlanID=? AND DayOfCamp=4", {alpha}), "1");
    EXPECT_EQ(Value("SELECT Name FROM timeoffplan WHERE TimeOffPlanID=?", {alpha}), "Beta");

    const QString periodName = Events::GetPeriodName(season.period[3]);
    const QStringList changes = Changes();
    EXPECT_EQ(changes, QStringList({
                           "U|10042|Updated Time Off Plan Alpha; Name: Beta",
                           "U|10043|Updated Time Off Plan Entry " + Describe(dayOffLoc, 1, season.period[3]) +
                               "; Period: " + periodName,
                           "D|10043|" + Describe(dayOffLoc, 2, season.period[2]) + " Deleted",
                           "U|10043|Updated Time Off Plan Entry " + Describe(nitOffLoc, 4, season.period[3]) +
                               "; Activity/Location: " + Name(nitOffLoc) +
                               "; Date: " + Util5::ShortDayDate(Data::CampDate(0, 4)) + "; Period: " + periodName,
                       }));
    // The rename refilled the list; the reloaded entries carry their keys and no marks.
    EXPECT_EQ(window.rows("lstPlans"), QStringList({"Beta"}));
    EXPECT_EQ(window.rows("lstEntries"),
              QStringList({Describe(dayOffLoc, 1, season.period[3]), Describe(nitOffLoc, 4, season.period[3])}));
    EXPECT_FALSE(w->IsModified());
    // A second save writes nothing more.
    window.type("txtName", "Beta");
    window.click("cmdApply");
    EXPECT_EQ(Stored(alpha).size(), 2);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(TimeOffPlan, ANameChangedInLetterCaseOnlyIsStoredButNotLoggedAsAChange) {
    ScriptedUi ui;
    frmTimeOffPlan* w = Open();
    WindowDriver window(w);
    window.type("txtName", "ALPHA");
    window.click("cmdApply");
    EXPECT_EQ(Value("SELECT Name FROM timeoffplan WHERE TimeOffPlanID=?", {alpha}), "ALPHA");
    EXPECT_EQ(Changes(), QStringList({"U|10042|Updated Time Off Plan Alpha"}));
    EXPECT_FALSE(w->IsModified());
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(TimeOffPlan, ChoosingAnotherPlanAsksSaveOrDontSaveAndAddSavesUnderTheOldPlan) {
    const qint64 gamma = AddPlan("Gamma");
    ScriptedUi ui;
    frmTimeOffPlan* w = Open();
    WindowDriver window(w);
    window.type("txtName", "Alpha2");
    ui.ExpectBox(2, "Do you want to save this record?");
    Choose(window, "lstPlans", "Gamma");
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].caption1, "Save");
    EXPECT_EQ(ui.Boxes()[0].caption2, "Don't Save");
    EXPECT_EQ(ui.Boxes()[0].caption3, "");
    EXPECT_EQ(w->TestProbe().PlanID, gamma);
    EXPECT_EQ(Value("SELECT Name FROM timeoffplan WHERE TimeOffPlanID=?", {alpha}), "Alpha");

    // Add with unsaved changes: they are saved under the plan they were loaded from.
    Choose(window, "lstPlans", "Alpha");
    Entry(w, 0);
    window.click("cmdDeleteEntry");
    ui.ExpectBox(1, "Do you want to save this record?");
    window.click("cmdAdd");
    EXPECT_EQ(Stored(alpha), QStringList({Slot(dayOffLoc, 2, season.period[2])}));
    EXPECT_NE(w->TestProbe().PlanID, alpha);
    EXPECT_EQ(Value("SELECT Name FROM timeoffplan WHERE TimeOffPlanID=?", {w->TestProbe().PlanID}), "[New]");
    EXPECT_EQ(window.text("txtName"), "[New]");
    EXPECT_TRUE(window.rows("lstEntries").isEmpty());
    EXPECT_TRUE(Stored(w->TestProbe().PlanID).isEmpty());
}

TEST_F(TimeOffPlan, ARefusedSaveWritesNoEntryAndKeepsTheEdits) {
    ScriptedUi ui;
    frmTimeOffPlan* w = Open();
    WindowDriver window(w);
    Entry(w, 1);
    window.click("cmdDeleteEntry");
    window.choose("cbxActLoc", Events::GetActLocName(nitOffLoc, true));
    window.choose("cbxPeriodID", Events::GetPeriodName(season.period[3]));
    window.click("cmdAddEntry");
    Exec("UPDATE timeoffplan SET Seq=Seq+1, UpdateBy=? WHERE TimeOffPlanID=?", {bea, alpha});
    ui.ExpectBox(1, "Cannot save this record because it has been changed by Bea Baker");
    window.click("cmdOK");
    ASSERT_EQ(frmTimeOffPlan::Existing(), w);
    EXPECT_EQ(Stored(alpha), QStringList({Slot(dayOffLoc, 1, season.period[0]), Slot(dayOffLoc, 2, season.period[2])}));
    EXPECT_TRUE(w->IsModified());
    EXPECT_TRUE(w->TestProbe().TOE[1].Modified && w->TestProbe().TOE[1].Delete);
    EXPECT_TRUE(w->TestProbe().TOE[2].Modified && !w->TestProbe().TOE[2].Delete);
    EXPECT_EQ(w->TestProbe().TOE[2].TimeOffEntryID, 0);
    // Apply, refused again, keeps them as well: the form is not loaded over them.
    Exec("UPDATE timeoffplan SET Seq=Seq+1 WHERE TimeOffPlanID=?", {alpha});
    ui.ExpectBox(1, "Cannot save this record because it has been changed by Bea Baker");
    window.click("cmdApply");
    EXPECT_TRUE(w->IsModified());
    EXPECT_TRUE(w->TestProbe().TOE[2].Modified);
    EXPECT_EQ(window.rows("lstEntries").size(), 3);
    EXPECT_TRUE(Changes().isEmpty());
}

// Two users have the plan open; the second removes an entry and saves, the first has changed that entry: after the
// refusal for the second user's save, the first one's next save stores the rest of the plan, leaves the entry
// removed and names it; it does not do nothing again and again.
TEST_F(TimeOffPlan, AnEntryAnotherUserRemovedStaysRemovedAndTheRestOfThePlanIsStored) {
    ScriptedUi ui;
    frmTimeOffPlan* w = Open();
    WindowDriver window(w);
    Entry(w, 0);
    window.choose("cbxPeriodID", Events::GetPeriodName(season.period[3]));
    window.click("cmdUpdateEntry");
    Entry(w, 1);
    window.choose("cbxPeriodID", Events::GetPeriodName(season.period[1]));
    window.click("cmdUpdateEntry");
    window.choose("cbxActLoc", Events::GetActLocName(nitOffLoc, true));
    window.choose("cbxPeriodID", Events::GetPeriodName(season.period[3]));
    window.click("cmdAddEntry");
    // The other user's save of the plan without entry 1.
    {
        auto other = Other();
        other->Run("DELETE FROM timeoffentry WHERE TimeOffEntryID=?", {e1});
        other->Run("UPDATE timeoffplan SET Seq=Seq+1, UpdateBy=? WHERE TimeOffPlanID=?", {bea, alpha});
    }
    ui.ExpectBox(1, "Cannot save this record because it has been changed by Bea Baker");
    window.click("cmdOK");
    ASSERT_EQ(frmTimeOffPlan::Existing(), w);
    ASSERT_EQ(ui.Boxes().size(), 1);

    ui.ExpectBox(1, "Time Off Plan Entry " + Describe(dayOffLoc, 1, season.period[3]) +
                        " has been deleted by another user, so nothing was stored for it.");
    window.click("cmdOK");
    EXPECT_EQ(ui.Boxes().size(), 2);
    EXPECT_EQ(frmTimeOffPlan::Existing(), nullptr);
    const QStringList stored = Stored(alpha);
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0], Slot(dayOffLoc, 2, season.period[1]));
    EXPECT_TRUE(stored[1].startsWith(QString::number(nitOffLoc) + ":")) << stored[1].toStdString();
    EXPECT_EQ(Value("SELECT COUNT(*) FROM timeoffentry WHERE TimeOffEntryID=?", {e1}), "0");
    EXPECT_EQ(Value("SELECT UpdateBy FROM timeoffplan WHERE TimeOffPlanID=?", {alpha}), QString::number(season.admin));
}

// The entries of the plan chosen next cannot be read: the window goes off that plan, so the first plan's marked
// entries, dropped with "Don't Save", can never be saved into it.
TEST_F(TimeOffPlan, AFailedReadOfAPlansEntriesKeepsTheWindowOffThatPlan) {
    const qint64 gamma = AddPlan("Gamma");
    ScriptedUi ui;
    frmTimeOffPlan* w = Open();
    WindowDriver window(w);
    Entry(w, 0);
    window.click("cmdDeleteEntry");
    Entry(w, 1);
    window.choose("cbxPeriodID", Events::GetPeriodName(season.period[3]));
    window.click("cmdUpdateEntry");
    {
        FailingRead failing(dbName, "timeoffentry", "FROM timeoffentry");
        ui.ExpectBox(2, "Do you want to save this record?");
        ui.ExpectBox(1, "Database error");
        Choose(window, "lstPlans", "Gamma");
        EXPECT_EQ(failing.Failed(), 1);
    }
    EXPECT_EQ(ui.Boxes().size(), 2);
    EXPECT_FALSE(w->RecordLoaded());
    EXPECT_EQ(w->TestProbe().LastEntry, -1);
    EXPECT_FALSE(w->txtName->isEnabled());
    // Whatever reaches the form now, a save writes nothing into either plan.
    w->txtName->setText("Gamma2");
    window.click("cmdOK");
    EXPECT_EQ(Stored(alpha), QStringList({Slot(dayOffLoc, 1, season.period[0]), Slot(dayOffLoc, 2, season.period[2])}));
    EXPECT_TRUE(Stored(gamma).isEmpty());
    EXPECT_EQ(Value("SELECT Name FROM timeoffplan WHERE TimeOffPlanID=?", {gamma}), "Gamma");
    EXPECT_EQ(ui.Boxes().size(), 2);
}

// Another user's unit met after the new entry's row was made (its key kept in the window) rolls that row back:
// the save run again starts from the entries as they were before the first run, so it makes the entry anew
// instead of writing to a key that is gone, and the entry is stored.
TEST_F(TimeOffPlan, ASaveRunAgainAfterItsNewEntryGotAKeyMakesTheEntryAgain) {
    ScriptedUi ui;
    frmTimeOffPlan* w = Open();
    WindowDriver window(w);
    window.choose("cbxActLoc", Events::GetActLocName(nitOffLoc, true));
    window.choose("cbxPeriodID", Events::GetPeriodName(season.period[3]));
    window.click("cmdAddEntry");
    ASSERT_EQ(w->TestProbe().TOE[2].TimeOffEntryID, 0);
    // The new entry's own write, after its row was made and its key taken.
    Exec(ForcedConflict::Trigger("timeoffentry", "UPDATE"));
    ForcedConflict::Arm(1213);
    window.click("cmdApply");
    EXPECT_EQ(ForcedConflict::Armed(), 0);
    const QStringList stored = Stored(alpha);
    ASSERT_EQ(stored.size(), 3);
    EXPECT_TRUE(stored[2].startsWith(QString::number(nitOffLoc) + ":")) << stored[2].toStdString();
    EXPECT_TRUE(stored[2].endsWith(":" + QString::number(season.period[3]))) << stored[2].toStdString();
    EXPECT_FALSE(w->IsModified());
    Exec(ForcedConflict::kDrop);
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
}

// Apply shows the stored plan afresh: after a rename, which refills the plan list, the plan's row is chosen again
// and its name comes from the stored row.
TEST_F(TimeOffPlan, ApplyShowsTheStoredPlanAfresh) {
    AddPlan("Gamma");
    ScriptedUi ui;
    frmTimeOffPlan* w = Open();
    WindowDriver window(w);
    Entry(w, 1);
    window.type("txtName", "Zeta");
    window.click("cmdApply");
    EXPECT_EQ(window.rows("lstPlans"), QStringList({"Gamma", "Zeta"}));
    EXPECT_EQ(window.selectedRows("lstPlans"), QStringList({"Zeta"}));
    EXPECT_EQ(w->TestProbe().PlanID, alpha);
    EXPECT_EQ(window.text("txtName"), "Zeta");
    EXPECT_EQ(window.text("UpdateInfoEntry"), "");
    EXPECT_FALSE(w->IsModified());
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

// When the time-off places cannot be read, the opening stops there: neither the periods nor the plans are listed.
TEST_F(TimeOffPlan, AFailedReadOfTheTimeOffPlacesFillsNothing) {
    ScriptedUi ui;
    Exec("RENAME TABLE act TO act_away");
    ui.ExpectBox(1, "Database error");
    frmTimeOffPlan* w = frmTimeOffPlan::ShowWindow();
    Exec("RENAME TABLE act_away TO act");
    WindowDriver window(w);
    EXPECT_EQ(w->cbxActLoc->count(), 0);
    EXPECT_EQ(w->cbxPeriodID->count(), 0);
    EXPECT_TRUE(window.rows("lstPlans").isEmpty());
    EXPECT_EQ(ui.Boxes().size(), 1);
}

TEST_F(TimeOffPlan, AddKeepsItsSpareRoomAndTheSaveSkipsEntriesWithoutASlot) {
    ScriptedUi ui;
    frmTimeOffPlan* w = Open();
    WindowDriver window(w);
    // Nothing chosen in either popup: a "[New]" entry.
    window.click("cmdAddEntry");
    EXPECT_EQ(window.rows("lstEntries").last(), "[New] (Update)");
    // A place without a period.
    window.choose("cbxActLoc", Events::GetActLocName(nitOffLoc, true));
    w->cbxPeriodID->setCurrentIndex(-1);
    window.click("cmdAddEntry");
    for (int i = 2; i < 101; ++i) window.click("cmdAddEntry");
    EXPECT_TRUE(ui.Boxes().isEmpty());
    ui.ExpectBox(1, "Cannot add any more entires at this time.");
    window.click("cmdAddEntry");
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].explanation, "Click OK to save these, then you will be able to create more.");
    EXPECT_EQ(w->TestProbe().LastEntry, 102);

    // Update with no popup chosen.
    Entry(w, 0);
    w->cbxActLoc->setCurrentIndex(-1);
    ui.ExpectBox(1, "Select an Activity/Location, Date, and Period");
    window.click("cmdUpdateEntry");

    window.click("cmdApply");
    // None of the 101 new entries names a slot: nothing was stored, and the room is there again.
    EXPECT_EQ(Stored(alpha).size(), 2);
    EXPECT_EQ(w->TestProbe().LastEntry, 1);
    EXPECT_EQ(w->TestProbe().TOE.size(), 103);
}

TEST_F(TimeOffPlan, TheDateFieldSetsTheDayOfNewEntries) {
    struct Case {
        const char* name;
        QString text;
        QString shown;
        qint64 day;  // SelectedDayOfCamp after leaving the field
    };
    const QString today = Util4::GetDayName(Data::CampDate(0, 0).date().dayOfWeek() % 7 + 1, 2);
    const Case cases[] = {
        {"in camp", "7/2/2025", "Wednesday", 3},
        {"unreadable keeps the day", "soon", "Invalid", 3},
        {"outside the season, taken all the same", "8/1/2025", "Not in camp", 33},
        {"empty: today", "", today, 0},
    };
    ScriptedUi ui;
    frmTimeOffPlan* w = Open();
    WindowDriver window(w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w->txtEntryDate->setText(c.text);
        w->txtEntryDate->setFocus(Qt::OtherFocusReason);
        w->cbxPeriodID->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        w->txtEntryDate_LostFocus();  // as the focus check runs it
        EXPECT_EQ(window.text("txtEntryDay"), c.shown);
        EXPECT_EQ(w->TestProbe().SelectedDayOfCamp, c.day);
        EXPECT_EQ(window.text("txtEntryDate"), c.text);
    }
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(TimeOffPlan, AnEntryDateTypedJustBeforeAddOrUpdateIsTheEntrysDay) {
    struct Case {
        const char* button;
        const char* date;
        qint64 day;  // 0: the text is no date, and the entries stay as they were
    };
    const Case cases[] = {
        {"cmdAddEntry", "7/3/2025", 4},
        {"cmdUpdateEntry", "7/4/2025", 5},
        {"cmdAddEntry", "soon", 0},
        {"cmdUpdateEntry", "soon", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.date);
        ScriptedUi ui;
        frmTimeOffPlan* w = Open();
        WindowDriver window(w);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        Entry(w, 0);
        const QStringList before = window.rows("lstEntries");
        // The focus stays in the field for the click.
        window.type("txtEntryDate", c.date);
        window.click(c.button);
        QCoreApplication::processEvents();
        QStringList expected = before;
        const QString entry = Describe(dayOffLoc, c.day, season.period[0]) + " (Update)";
        if (c.day > 0 && QString(c.button) == "cmdAddEntry") expected << entry;
        if (c.day > 0 && QString(c.button) == "cmdUpdateEntry") expected[0] = entry;
        EXPECT_EQ(window.rows("lstEntries"), expected);
        if (c.day == 0) {
            EXPECT_EQ(window.text("txtEntryDay"), "Invalid");
            EXPECT_EQ(window.focusedName(), "txtEntryDate");
        }
        EXPECT_TRUE(ui.Boxes().isEmpty());
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(TimeOffPlan, OneOfTheTwoPrivilegesIsNotEnough) {
    AddPlan("Gamma");
    for (bool update : {true, false}) {
        SCOPED_TRACE(update ? "Update without Admin" : "Admin without Update");
        Data::Session.PrivUpdate = update;
        Data::Session.PrivAdmin = !update;
        ScriptedUi ui;
        frmTimeOffPlan* w = Open();
        WindowDriver window(w);
        for (const char* b : {"cmdOK", "cmdApply", "cmdAdd", "cmdDelete", "cmdUpdateEntry", "cmdAddEntry",
                              "cmdRestoreEntry", "cmdDeleteEntry"})
            EXPECT_FALSE(window.isEnabled(b)) << b;
        EXPECT_TRUE(window.isEnabled("txtName"));
        window.type("txtName", "Renamed");
        EXPECT_TRUE(w->IsModified());
        Choose(window, "lstPlans", "Gamma");  // no question: the change is dropped
        EXPECT_EQ(window.text("txtName"), "Gamma");
        EXPECT_TRUE(ui.Boxes().isEmpty());
        EXPECT_EQ(Value("SELECT Name FROM timeoffplan WHERE TimeOffPlanID=?", {alpha}), "Alpha");
        TestSupport::DeleteDroppingEdits(w);
    }
    EXPECT_TRUE(Changes().isEmpty());
}

TEST_F(TimeOffPlan, APlanInUseIsNotDeletedAndAnUnusedOneGoesWithItsEntries) {
    ScriptedUi ui;
    frmTimeOffPlan* w = Open();
    WindowDriver window(w);
    for (int persons : {1, 2}) {
        SCOPED_TRACE(persons);
        Exec("UPDATE staff SET TimeOffPlanID=0");
        for (int i = 0; i < persons; ++i)
            Exec("UPDATE staff SET TimeOffPlanID=? WHERE StaffID=?", {alpha, season.specialist[i]});
        ui.ExpectBox(1, QString("Time Off Plan Alpha is used by %1 people.").arg(persons));
        window.click("cmdDelete");
        EXPECT_EQ(Value("SELECT COUNT(*) FROM timeoffplan WHERE TimeOffPlanID=?", {alpha}), "1");
        EXPECT_EQ(Stored(alpha).size(), 2);
    }
    Exec("UPDATE staff SET TimeOffPlanID=0");
    const QString d1 = Describe(dayOffLoc, 1, season.period[0]), d2 = Describe(dayOffLoc, 2, season.period[2]);
    // The entry chosen last shows who changed it; the list's refill after the deletion empties that box.
    Entry(w, 0);
    ASSERT_FALSE(window.text("UpdateInfoEntry").isEmpty());
    ui.ExpectBox(1, "Really delete Time Off Plan Alpha ?");
    window.click("cmdDelete");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM timeoffplan WHERE TimeOffPlanID=?", {alpha}), "0");
    EXPECT_TRUE(Stored(alpha).isEmpty());
    EXPECT_EQ(Changes(),
              QStringList({"D|10043|" + d1 + " Deleted", "D|10043|" + d2 + " Deleted", "D|10042|Alpha Deleted"}));
    EXPECT_TRUE(window.rows("lstPlans").isEmpty());
    EXPECT_FALSE(window.isEnabled("txtName"));
    EXPECT_EQ(window.text("UpdateInfoEntry"), "");
    // Nothing is loaded now: Delete does nothing.
    window.click("cmdDelete");
}

}  // namespace
