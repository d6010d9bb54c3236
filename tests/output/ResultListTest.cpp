// The result list: opening it for a report, its rows, running the report again, its days, and what choosing a
// row opens.
#include "mainwindow/MainWindowFixture.h"

#include "calendar/frmSetDays.h"
#include "app/App_gui.h"
#include "controls/SwitchButton.h"
#include "output/ResultWindows_gui.h"
#include "output/frmErrors.h"
#include "output/vlp_gui.h"
#include "platform/BevelButton.h"
#include "platform/ListBox.h"
#include "util/Yield.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <stdexcept>

namespace {

// Runs small made-up reports into the result list window and checks its rows, its buttons and what
// choosing a row opens. A case builds params whose callback adds rows, opens the list with them,
// and then works the window through a WindowDriver, with ScriptedUi answering message boxes and
// dialogs. List and test hold the same params, so a callback or day changed later takes effect at
// the next refresh. The print destination, the report days and the auto refresh setting are
// program-wide, and cases change them freely.
class ResultListTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // Choosing a finding opens its window through the openers the program registers at start-up.
        App::InstallResultListOpeners();
        frmSetDays::InstallChooser();
        // These settings outlive a case, so each one starts with auto refresh off and no days left
        // from another. Day 0 is a real day here, so the reset value is -1.
        Data::Display.AutoRefresh = false;
        Data::Days.ReportDayBegin = Data::Days.ReportDayEnd = -1;
    }
    void TearDown() override {
        // Empty openers replace the installed ones before the base fixture tears down, so no
        // opener is left registered for a later case.
        ResultWindows::SetActivityOpener({});
        ResultWindows::SetPersonOpener({});
        ResultWindows::SetGridTabOpener({});
        Data::Display.AutoRefresh = false;
        Data::Days.ReportDayBegin = Data::Days.ReportDayEnd = -1;
        MainWindowTest::TearDown();
    }

    // An issue report listing one row per finding, run to the result list as the report chooser runs it.
    frmErrors* RunList(const Params& params, bool rerun = true) {
        frmErrors* list = nullptr;
        const qint64 saved = Data::Session.PrintTo;
        // OpenItemList hands back a list only while this is the destination; with the printer
        // chosen the pointer stays null.
        Data::Session.PrintTo = vlp::Destination::ResultList;
        vlp::OpenItemList(list, QStringLiteral("Events With Staff issues"), params, rerun);
        // The callback's signature wants a surface, but a list report draws nothing, so this one
        // is never opened.
        Surface none;
        if (params->Callback) params->Callback(none, *params, list);
        vlp::CloseOutput();
        // The caller's destination comes back once the list is filled, so a later refresh has to
        // switch to the result list by itself.
        Data::Session.PrintTo = saved;
        return list;
    }
    Params Findings() {
        // The callback captures the fixture, not a copy of the findings: a case that changes the
        // findings member changes what the next refresh lists.
        return MakeParams([this](Surface&, ReportParams&, frmErrors* list) {
            ++runs;
            for (const QString& f : findings) vlp::Item(list, RecordCode::Bunk, season.bunk[0], f);
        });
    }

    QStringList findings{QStringLiteral("First"), QStringLiteral("Second")};
    // Counts callback runs, the first fill included: one RunList and two refreshes make 3. The
    // case with the closed list counts rows in it instead.
    int runs = 0;
};

TEST_F(ResultListTest, TheListOpensOnlyForTheResultListDestination) {
    frmErrors* list = nullptr;
    Data::Session.PrintTo = vlp::Destination::Printer;
    // Success does not mean that a list exists: for the printer the call returns true and leaves
    // the pointer null, which Item and Items must then accept.
    EXPECT_TRUE(vlp::OpenItemList(list, QStringLiteral("Overloaded Locations"), MakeParams({}), true));
    EXPECT_EQ(list, nullptr);
    // Rows for a report that went elsewhere are dropped.
    vlp::Item(list, RecordCode::Bunk, 1, QStringLiteral("x"));
    vlp::Items(list, RecordCode::Bunk, 1, QStringLiteral("x"), {QStringLiteral("y")});

    struct Case {
        const char* what;
        bool rerun;
        bool days;
        bool refreshShown;
        bool daysShown;
    } cases[] = {{"with refresh and days", true, true, true, true},
                 {"without days", true, false, true, false},
                 {"without refresh controls", false, true, false, false}};
    // The days button needs both a rerun and a DayBegin entry. In the third case the entry is
    // there, yet without a rerun the button stays hidden along with the refresh controls.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Params params = MakeParams({});
        // The value is 0 on purpose: having the entry is what counts, and a test for a non-zero
        // day would hide the button.
        if (c.days) params->SetValue("DayBegin", 0);
        Data::Session.PrintTo = vlp::Destination::ResultList;
        frmErrors* made = nullptr;
        EXPECT_TRUE(vlp::OpenItemList(made, QStringLiteral("Overloaded Locations"), params, c.rerun));
        ASSERT_TRUE(made);
        EXPECT_EQ(made->windowTitle(), "Overloaded Locations");
        EXPECT_EQ(made->TestProbe().Params, params);
        WindowDriver listForm(made);
        EXPECT_EQ(listForm.isVisible("cmdRefresh"), c.refreshShown);
        EXPECT_EQ(listForm.isVisible("swAutoRefresh"), c.refreshShown);
        EXPECT_EQ(listForm.isVisible("lblAutoRefresh"), c.refreshShown);
        EXPECT_EQ(listForm.isVisible("cmdDays"), c.daysShown);
        EXPECT_TRUE(listForm.isVisible("lblWeeks"));
    }
}

TEST_F(ResultListTest, ItemsAddARowForEachDetailThatIsNotEmpty) {
    Data::Session.PrintTo = vlp::Destination::ResultList;
    frmErrors* list = nullptr;
    vlp::OpenItemList(list, QStringLiteral("Bunk issues"), MakeParams({}), true);
    ASSERT_TRUE(list);
    vlp::Items(list, RecordCode::Bunk, 42, QStringLiteral("Bunk 1"),
               {QStringLiteral("no swim"), QString(), QStringLiteral("two trips")});
    // A heading whose details are all empty adds no row, not even the heading alone.
    vlp::Items(list, RecordCode::Bunk, 43, QStringLiteral("Bunk 2"), {QString(), QString()});
    // Unlike Items, Item adds its row even when the text is empty; this is the third, blank row
    // below.
    vlp::Item(list, RecordCode::Event, 7, QString());
    EXPECT_EQ(WindowDriver(list).rows("lstItems"), QStringList({"Bunk 1: no swim", "Bunk 1: two trips", ""}));
    for (int row = 0; row < 2; ++row) {
        // The row's tag carries the record type and the first cell's tag the record's ID. Both
        // rows made from one Items call carry the same pair.
        EXPECT_EQ(list->lstItems->RowTag(row).toLongLong(), RecordCode::Bunk);
        EXPECT_EQ(list->lstItems->CellTag(row, 0).toLongLong(), 42);
    }
    EXPECT_EQ(list->lstItems->RowTag(2).toLongLong(), RecordCode::Event);
}

// Events of one long description at different times: cut at the list's edge their lines looked alike, the day,
// period and place that tell them apart standing past it. A long row goes on over further lines, also after the
// list is resized.
TEST_F(ResultListTest, ALongRowShowsWhollyOverSeveralLines) {
    const QString what = QStringLiteral(
        "Canoeing and kayaking for beginners and the advanced, with the lifeguard on the dock Canoeing at Lake "
        "(Upper) Scheduled activity of the waterfront department");
    findings = {what + QStringLiteral(" Week 1 Mon 6/28 Morning  C1,C2 Too few Staff"),
                what + QStringLiteral(" Week 1 Tue 6/29 Afternoon  C3 Too few Staff"), QStringLiteral("Short")};
    frmErrors* list = RunList(Findings());
    ASSERT_TRUE(list);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    ListBox* rows = list->lstItems;
    // The first pass checks the list as it opened, the second after widening it by 250 pixels,
    // when the rows must be measured anew.
    for (const int grow : {0, 250}) {
        SCOPED_TRACE(grow);
        list->resize(list->width() + grow, list->height());
        // Events run twice so that layout work queued while the resize is handled is also done
        // before the heights are read.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const QFontMetrics metrics(rows->font());
        const int width = rows->columnWidth(0);
        for (int row = 0; row < rows->RowCount(); ++row) {
            const QString text = rows->Cell(row, 0);
            // The height of 1 << 20 leaves the wrapped text practically unbounded. Measuring 8
            // pixels narrower than the column can only ask for as many lines or more.
            const QRect needed = metrics.boundingRect(QRect(0, 0, width - 8, 1 << 20), Qt::TextWordWrap, text);
            const QRect shown = rows->visualItemRect(rows->topLevelItem(row));
            EXPECT_GE(shown.height(), needed.height()) << text.toStdString();
            if (row < 2) {
                EXPECT_GT(metrics.horizontalAdvance(text), width) << "the case needs a row wider than the list";
            }
        }
        // The short row must stay below two lines, so giving every row the height of the longest
        // would fail.
        EXPECT_LT(rows->visualItemRect(rows->topLevelItem(2)).height(), 2 * metrics.lineSpacing());
    }
}

TEST_F(ResultListTest, RefreshRunsTheReportAgainIntoTheSameList) {
    const Params params = Findings();
    frmErrors* list = RunList(params);
    ASSERT_TRUE(list);
    WindowDriver listForm(list);
    EXPECT_EQ(listForm.rows("lstItems"), findings);

    findings = {QStringLiteral("Third")};
    // With PDF as the destination, the refresh must turn to the list for its run and put PDF back
    // afterwards.
    Data::Session.PrintTo = vlp::Destination::PDFFile;
    listForm.click("cmdRefresh");
    // Only the third finding is left: a refresh empties the list before filling it, rather than
    // adding to the old rows.
    EXPECT_EQ(listForm.rows("lstItems"), findings);
    EXPECT_EQ(Data::Session.PrintTo, vlp::Destination::PDFFile);

    // Fixed findings leave an empty list.
    findings.clear();
    listForm.click("cmdRefresh");
    EXPECT_TRUE(listForm.rows("lstItems").isEmpty());
    EXPECT_EQ(runs, 3);

    // A routine that fails puts the destination back and leaves the rows it added.
    params->Callback = [list](Surface&, ReportParams&, frmErrors* to) {
        vlp::Item(to, RecordCode::Bunk, 1, QStringLiteral("partial"));
        throw std::runtime_error("rule fault");
    };
    // Rerun is called directly, not through a click, as Qt does not support exceptions passing
    // through its event delivery.
    EXPECT_THROW(list->Rerun(), std::runtime_error);
    EXPECT_EQ(Data::Session.PrintTo, vlp::Destination::PDFFile);
    EXPECT_EQ(listForm.rows("lstItems"), QStringList({"partial"}));
    EXPECT_TRUE(list->cmdRefresh->isEnabled());
}

// Closed by its close box while its report fills it: the list is deleted at the report's next Yield, and the rows
// the report goes on to find go nowhere (the sanitizer build catches a row written into it).
TEST_F(ResultListTest, AListClosedWhileItsReportFillsItTakesNoMoreRows) {
    findings = {QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")};
    // A QPointer turns null when its object is deleted, so the test can ask about the list without
    // touching freed memory.
    QPointer<frmErrors> filled;
    const Params params = MakeParams([&](Surface&, ReportParams&, frmErrors* list) {
        filled = list;
        // The zero timer cannot fire until events are processed, so the close comes after the
        // first row is added, in the middle of the fill.
        QTimer::singleShot(0, list, [list] { list->close(); });
        for (const QString& f : findings) {
            vlp::Item(list, RecordCode::Bunk, season.bunk[0], f);
            ++runs;
            Yield();
        }
    });
    RunList(params);
    EXPECT_TRUE(filled.isNull());
    // Three rows were offered, so the report ran to its end although its list was gone.
    EXPECT_EQ(runs, 3);
}

TEST_F(ResultListTest, WithoutItsRoutineTheListSaysSoAndKeepsItsRows) {
    const Params params = Findings();
    frmErrors* list = RunList(params);
    ASSERT_TRUE(list);
    // The switch writes through to the shared setting, so both must be seen going off again below.
    list->swAutoRefresh->SetValue(true);
    EXPECT_TRUE(Data::Display.AutoRefresh);
    params->Callback = nullptr;
    ScriptedUi ui;
    ui.ExpectBox(1, "This report needs to be upgraded");
    WindowDriver(list).click("cmdRefresh");
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].icon, 1);
    EXPECT_EQ(ui.Boxes()[0].message,
              "This report needs to be upgraded in order to Refresh or Print.  Please notify technical support.");
    EXPECT_EQ(ui.Boxes()[0].explanation, "Missing Callback key in Params");
    EXPECT_FALSE(list->swAutoRefresh->Value());
    EXPECT_FALSE(Data::Display.AutoRefresh);
    // The missing routine has to be noticed before the list is emptied, or the old rows would be
    // lost with nothing to replace them.
    EXPECT_EQ(WindowDriver(list).rows("lstItems"), findings);
}

TEST_F(ResultListTest, DaysChosenBecomeTheReportsAndCancelKeepsThem) {
    const Params params = Findings();
    params->SetValue("DayBegin", 0);
    params->SetValue("DayEnd", 6);
    frmErrors* list = RunList(params);
    ASSERT_TRUE(list);
    WindowDriver listForm(list);
    ScriptedUi ui;

    QString title;
    // The function stands in for the user at the dialog: it sets the shared days and returns the
    // dialog's result.
    ui.ExpectModal([&title](QDialog& d) {
        title = d.windowTitle();
        // As OK of the dialog leaves it.
        Data::Days.ReportDayBegin = 2;
        Data::Days.ReportDayEnd = 4;
        return int(QDialog::Accepted);
    });
    listForm.click("cmdDays");
    EXPECT_EQ(title, "Report Days - Events With Staff issues");
    // The accepted range is copied from the shared days into the report's own params, which the
    // rerun then reads.
    EXPECT_EQ(params->IntegerValue("DayBegin"), 2);
    EXPECT_EQ(params->IntegerValue("DayEnd"), 4);
    EXPECT_EQ(listForm.text("lblWeeks"), Data::ReportDaysInfo(2, 4));
    EXPECT_EQ(runs, 2);

    // Cancel keeps the report's days and the last chosen range, and the report still runs again.
    ui.ExpectModal([](QDialog&) { return int(QDialog::Rejected); });
    listForm.click("cmdDays");
    EXPECT_EQ(params->IntegerValue("DayBegin"), 2);
    EXPECT_EQ(Data::Days.ReportDayBegin, 2);
    EXPECT_EQ(Data::Days.ReportDayEnd, 4);
    EXPECT_EQ(runs, 3);

    // The opening day itself is a day like any other.
    ui.ExpectModal([](QDialog&) {
        Data::Days.ReportDayBegin = Data::Days.ReportDayEnd = 0;
        return int(QDialog::Accepted);
    });
    listForm.click("cmdDays");
    EXPECT_EQ(params->IntegerValue("DayBegin"), 0);
    EXPECT_EQ(listForm.text("lblWeeks"), Data::ReportDaysInfo(0, 0));
    // The two functions word day 0 differently; without this check, a label filled by the wrong
    // one could pass unnoticed.
    EXPECT_NE(listForm.text("lblWeeks"), Data::DaysInfo(0, 0));
}

TEST_F(ResultListTest, ChoosingARowOpensItsItem) {
    Open();
    // A location with three activity-locations.
    const qint64 loc = season.location[0];
    for (int i = 0; i < 3; ++i) Exec("UPDATE actloc SET LocID=? WHERE ActLocID=?", {loc, season.actLoc[i]});
    QList<qint64> actLocs;
    {
        Data::RowSet rs;
        ASSERT_TRUE(Data::DBSelect(rs, "SELECT ActLocID FROM actloc WHERE LocID=?", {loc}));
        for (; !rs.AtEnd(); rs.MoveNext()) actLocs << rs.IntegerValue("ActLocID");
    }
    // The location may have had activity-locations of its own before the three were moved to it,
    // so the count is a minimum and the tabs are compared with the query's result.
    ASSERT_GE(actLocs.size(), 3);

    Data::Session.PrintTo = vlp::Destination::ResultList;
    frmErrors* list = nullptr;
    vlp::OpenItemList(list, QStringLiteral("Issues"), MakeParams({}), true);
    ASSERT_TRUE(list);
    vlp::Item(list, RecordCode::Location, loc, QStringLiteral("Overloaded"));
    vlp::Item(list, RecordCode::Camper, season.camper[0], QStringLiteral("Camper"));
    vlp::Item(list, RecordCode::Bunk, season.bunk[1], QStringLiteral("Bunk"));
    vlp::Item(list, RecordCode::Department, season.dept[0], QStringLiteral("Rule"));
    // The ID lies 1000 past the last location's, so no activity-location refers to it.
    vlp::Item(list, RecordCode::Location, season.location.last() + 1000, QStringLiteral("Nowhere"));
    WindowDriver driver(list);

    driver.choose("lstItems", 0);
    // One chosen location opens a tab for each of its activity-locations, and the last one opened
    // is left current.
    ASSERT_EQ(w->tabMain->Buttons().size(), actLocs.size());
    EXPECT_EQ(Current(), w->tabMain->Buttons().last());
    EXPECT_EQ(w->TestProbe().GridItemType, RecordCode::ActivityLocationView);
    EXPECT_EQ(w->TestProbe().GridRecordID, actLocs.last());

    driver.choose("lstItems", 1);
    EXPECT_EQ(w->TestProbe().GridItemType, RecordCode::Person);
    EXPECT_EQ(w->TestProbe().GridRecordID, season.camper[0]);

    driver.choose("lstItems", 2);
    EXPECT_EQ(w->TestProbe().GridItemType, RecordCode::Bunk);
    EXPECT_EQ(w->TestProbe().GridRecordID, season.bunk[1]);

    // Counted before the last two rows are chosen, so the final comparison covers both the refused
    // rule and the unknown location.
    const int tabs = w->tabMain->Buttons().size();
    {
        ScriptedUi ui;
        ui.ExpectBox(1, "Invalid Rule Type: ");
        driver.choose("lstItems", 3);
        ASSERT_EQ(ui.Boxes().size(), 1);
        EXPECT_EQ(ui.Boxes()[0].icon, 2);
        EXPECT_EQ(ui.Boxes()[0].message, "Invalid Rule Type: " + QString::number(RecordCode::Department));
        EXPECT_EQ(ui.Boxes()[0].explanation, "Check the Custom Rules");
    }
    // A location without activity-locations opens nothing.
    driver.choose("lstItems", 4);
    EXPECT_EQ(w->tabMain->Buttons().size(), tabs);
}

}  // namespace
