// The report chooser's Errors tab: what each check hands its report, the switch between output and result list,
// and the custom-rules editor button.
#include "ReportTabFixture.h"

#include "data/Data_Session.h"
#include "events/frmRule.h"
#include "reports/CamperIssueSql.h"
#include "support/CloseMidRun.h"
#include "support/EndWindows.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// Presses the buttons of the Errors tab and checks the launch that each one records: routine,
// title, days, staff options and SQL statements. The swItemList switch decides whether a check
// goes to the session's print destination or into a new frmErrors window, so a case sets it with
// ItemList before pressing. Launches and boxes pile up from press to press, and Reset starts a new
// count. Result lists and rule windows outlive the press that opened them and are removed in
// TearDown, before the base class closes the chooser and takes the season down.
class ErrorsTab : public ReportTabTest {
protected:
    void TearDown() override {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (dynamic_cast<frmErrors*>(top) || dynamic_cast<frmRule*>(top)) TestSupport::DeleteDroppingEdits(top);
        ReportTabTest::TearDown();
    }
    // The result lists open now, by title.
    static QStringList OpenLists() {
        // Qt promises no order for top-level widgets, so a case that compares several titles sorts
        // them first.
        QStringList titles;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (dynamic_cast<frmErrors*>(top)) titles << top->windowTitle();
        return titles;
    }
    void ItemList(bool on) { w->swItemList->SetValue(on); }
};

// The two overload buttons share a routine and a title and differ just in NoStaff. For the other
// checks the key must be absent, which is not the same as false.
TEST_F(ErrorsTab, EachCheckCarriesItsRoutineTitleAndDays) {
    struct Case {
        const char* button;
        const char* routine;
        const char* title;
        int noStaff;  // -1: no "NoStaff" key
    };
    // "Cabin" in the titles is the BunkWord set by the fixture, not fixed text.
    const Case cases[] = {
        {"cmdOverloadedLoc", "OverloadedLocations", "Overloaded Locations", 0},
        {"cmdOverloadedLocNoStaff", "OverloadedLocations", "Overloaded Locations", 1},
        {"cmdBunkQuality", "BunkIssues", "Cabin Scheduling Issues", -1},
        {"cmdBunkGender", "BunkGender", "Cabin Gender Issues", -1},
        {"cmdStaffQuality", "StaffIssues", "Staff Schedule Issues", -1},
        {"cmdCustomRules", "CustomRules", "Custom Rules", -1},
    };
    ItemList(false);
    // Set after the window opened with days 1 to 3, so finding 2 and 4 in the parameters shows
    // that the range is read when the button is pressed.
    Data::Days.DayBegin = 2;
    Data::Days.DayEnd = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Without this the launches of earlier buttons would still be in the list, and the size of
        // 1 checked below would hold for the first button alone.
        Reset();
        // The rules report runs for real: this season has no rule.
        if (QLatin1String(c.routine) == QLatin1String("CustomRules")) ui.ExpectBox(1, "No Custom Rules are enabled");
        Press(c.button);
        ASSERT_EQ(launches.size(), 1);
        const ReportLaunch::LaunchRecord& r = launches[0];
        EXPECT_EQ(r.routine, c.routine);
        EXPECT_EQ(r.title, c.title);
        EXPECT_EQ(r.orientation, vlp::Orientation::Portrait);
        EXPECT_FALSE(r.force);
        EXPECT_FALSE(r.itemList);
        EXPECT_EQ(r.params->IntegerValue("DayBegin"), 2);
        EXPECT_EQ(r.params->IntegerValue("DayEnd"), 4);
        EXPECT_EQ(r.params->HasKey("NoStaff"), c.noStaff >= 0);
        if (c.noStaff >= 0) {
            EXPECT_EQ(r.params->BooleanValue("NoStaff"), c.noStaff == 1);
        }
        // Every enabled rule runs: never one rule alone.
        EXPECT_FALSE(r.params->HasKey("RuleID"));
        EXPECT_EQ(NewBoxes().size(), QLatin1String(c.routine) == QLatin1String("CustomRules") ? 1 : 0);
    }
    EXPECT_TRUE(OpenLists().isEmpty());
}

// The destination is checked after each press, so a run that left it changed is not covered up by
// the next one.
TEST_F(ErrorsTab, SwitchOnListsIntoANewResultListAndPutsTheDestinationBack) {
    Data::Session.PrintTo = vlp::Destination::Printer;
    ItemList(true);
    Press("cmdEventStaffIssues");
    EXPECT_EQ(Data::Session.PrintTo, vlp::Destination::Printer);
    Press("cmdBunkQuality");
    EXPECT_EQ(Data::Session.PrintTo, vlp::Destination::Printer);
    ASSERT_EQ(launches.size(), 2);
    EXPECT_TRUE(launches[0].itemList);
    EXPECT_TRUE(launches[1].itemList);
    QStringList titles = OpenLists();
    titles.sort();
    // The result list says "With" and the title recorded below with the switch off says "with".
    // Both are compared exactly, so a change to either spelling fails here.
    EXPECT_EQ(titles, (QStringList{"Cabin Scheduling Issues", "Events With Staff issues"}));

    // Off: the toolbar's destination (the screen here), and no list.
    Data::Session.PrintTo = vlp::Destination::Screen;
    ItemList(false);
    Reset();
    Press("cmdEventStaffIssues");
    ASSERT_EQ(launches.size(), 1);
    EXPECT_FALSE(launches[0].itemList);
    EXPECT_EQ(launches[0].title, "Events with Staff issues");
    // The two lists from the first presses are still open; the run with the switch off must not
    // add a third.
    EXPECT_EQ(OpenLists().size(), 2);
    EXPECT_EQ(Data::Session.PrintTo, vlp::Destination::Screen);
}

TEST_F(ErrorsTab, EventStaffIssuesCarryTheirStatementAndRefuseConfidentialStaff) {
    ItemList(false);
    // Days 1 to 2 take in the events on day 2 and leave out the one on day 3.
    Data::Days.DayBegin = 1;
    Data::Days.DayEnd = 2;
    // Swim wants staff; these events have none. The hidden one and the one after the range are left out.
    const qint64 inside = AddActivityEvent(2, season.activityPeriod[0], 0);
    const qint64 hidden = AddActivityEvent(2, season.activityPeriod[1], 0);
    // The hidden event also asks for staff, so being hidden is what keeps it out of the result.
    // The event after the range gets the same minimum below, which leaves its day as the reason.
    Exec("UPDATE event SET HiddenEvent=1, MinStaff=1 WHERE EventID=?", {hidden});
    const qint64 after = AddActivityEvent(3, season.activityPeriod[0], 0);
    Exec("UPDATE event SET MinStaff=1 WHERE EventID IN (?, ?)", {inside, after});
    Exec("UPDATE act SET MinStaff=1 WHERE ActID=?", {season.activity[0]});
    for (qint64 e : {inside, hidden, after}) AddBunk(e, season.bunk[3]);

    Press("cmdEventStaffIssues");
    ASSERT_EQ(launches.size(), 1);
    // A copy, because the Reset further down clears launches and a reference into it would dangle.
    const ReportLaunch::LaunchRecord r = launches[0];
    EXPECT_EQ(r.routine, "EventStaffIssues");
    // The day range is already worked into the statement, so it does not travel as keys. Running
    // the statement here is what shows that the range was applied.
    EXPECT_FALSE(r.params->HasKey("DayBegin"));
    EXPECT_FALSE(r.params->HasKey("DayEnd"));
    const QList<qint64> events = Ids(r.params->StringValue("sql"), "EventID");
    // The quality query after << runs just when the check fails, and adds the event's value to the
    // message.
    EXPECT_TRUE(events.contains(inside)) << Ids(QString("SELECT GetEventQuality(%1) AS q").arg(inside), "q")[0];
    EXPECT_FALSE(events.contains(hidden));
    EXPECT_FALSE(events.contains(after));

    // Confidential without the staff privilege: refused with the caution icon; the other checks still run.
    Reset();
    Confidential(true, false);
    // The expected text is the opening part of the message; the full wording and icon 1 are
    // compared through NewBoxes.
    ui.ExpectBox(1, "Staff information is confidential");
    Press("cmdEventStaffIssues");
    EXPECT_EQ(NewBoxes(), QStringList{"1:Staff information is confidential, you cannot run this report"});
    EXPECT_TRUE(launches.isEmpty());
    Press("cmdStaffQuality");
    Press("cmdCamperIssues");
    EXPECT_EQ(launches.size(), 2);

    Reset();
    // Still confidential, but the user now has the staff privilege, so the same button launches
    // without a box.
    Confidential(true, true);
    Press("cmdEventStaffIssues");
    EXPECT_EQ(launches.size(), 1);
    EXPECT_TRUE(NewBoxes().isEmpty());
}

TEST_F(ErrorsTab, CamperIssuesCarryTheNineStatementsAndNoDays) {
    ItemList(false);
    Data::Days.DayBegin = 1;
    Data::Days.DayEnd = 3;
    // The user number ends up in the statements: 12 gives the "_tmp12" checked at the end.
    Data::Session.CurUser = 12;
    Press("cmdCamperIssues");
    ASSERT_EQ(launches.size(), 1);
    const ReportLaunch::LaunchRecord r = launches[0];
    EXPECT_EQ(r.routine, "CamperIssues");
    EXPECT_EQ(r.title, "Camper Schedule Issues");
    EXPECT_FALSE(r.params->HasKey("DayBegin"));
    EXPECT_FALSE(r.params->HasKey("DayEnd"));
    // Days count from the season's opening date, so days 1 to 3 go with the dates one to three
    // days after it. Comparing key by key names the statement that differs.
    const QVariantMap built = CamperIssueSql::Build(1, 3, season.openDate.addDays(1), season.openDate.addDays(3), 12);
    for (const QString& key : CamperIssueSql::kKeys) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(r.params->Value(key), built.value(key));
    }
    EXPECT_TRUE(r.params->Value("sql_toomuch1").toStringList().first().endsWith("_tmp12"));
}

// Closed while a report runs from its button (the report yields per row): the close waits for the report, so
// neither the handler nor the button goes on in a deleted window (the sanitizer build catches that), and the window
// closes after it.
TEST_F(ErrorsTab, AClosePutOffWhileAReportRunsRunsOnceTheReportIsDone) {
    ItemList(false);
    for (const char* button : {"cmdStaffList", "cmdEventStaffIssues"}) {
        SCOPED_TRACE(button);
        // The first pass ends with the window closed, and w is a QPointer that turns null once the
        // window is deleted. Just the window and its driver are made again; the launch recorder
        // from SetUp is still in place.
        if (!w) {
            w = frmReports::ShowReports();
            form = std::make_unique<WindowDriver>(w);
        }
        Reset();
        ShowTabOf(button);
        // Has to exist before the click, since the close is meant to arrive while the report is
        // running. The tab is brought up beforehand, which is why this does not go through Press.
        CloseMidRun close(w);
        form->click(button);
        ASSERT_TRUE(close.StillOpen());
        EXPECT_EQ(launches.size(), 1);
        EXPECT_TRUE(close.ClosedAfter());
    }
}

TEST_F(ErrorsTab, EditButtonShowsTheOneRulesWindow) {
    Press("cmdEditRules");
    frmRule* first = nullptr;
    int windows = 0;
    // Hidden windows are not counted. If several were visible, first would hold the last one
    // found, and the count checked at the end would show it.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* rule = dynamic_cast<frmRule*>(top); rule && rule->isVisible()) first = rule, ++windows;
    ASSERT_NE(first, nullptr);
    Press("cmdEditRules");
    int again = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* rule = dynamic_cast<frmRule*>(top); rule && rule->isVisible()) {
            // The second press must bring back the same window object, not a new one that replaced
            // it.
            EXPECT_EQ(rule, first);
            ++again;
        }
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(again, 1);
    EXPECT_TRUE(launches.isEmpty());
}

}  // namespace
