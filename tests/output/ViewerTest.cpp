// The screen viewer window: its pages and status line, scrolling, running its report again (Refresh, Print,
// automatic refresh, other days) and what it does when it cannot.
#include "output/OutputFixture.h"

#include "data/Data_Calendar.h"
#include "data/Data_Display.h"
#include "controls/SwitchButton.h"
#include "output/frmViewer.h"
#include "platform/BevelButton.h"
#include "platform/Canvas.h"
#include "support/WindowDriver.h"
#include "util/Yield.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <functional>
#include <stdexcept>

namespace {

class ViewerTest : public OutputTest {
protected:
    void SetUp() override {
        OutputTest::SetUp();
        vlp::SetViewerOpener([this](const std::shared_ptr<ViewerPages>& report) { last = frmViewer::Open(report); });
        Data::Display.AutoRefresh = false;
        Data::Days.OpenDate = QDateTime(QDate(2024, 6, 30), QTime(0, 0));
        Data::Days.DayBegin = 0;
        Data::Days.DayEnd = 13;
        Data::Days.WeekBegin = 1;
        Data::Days.WeekEnd = 2;
        Data::Days.ReportDayBegin = Data::Days.ReportDayEnd = -1;
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Data::Display.AutoRefresh = false;
        Data::Days.OpenDate = QDateTime();
        Data::Days.DayBegin = Data::Days.DayEnd = -1;
        Data::Days.ReportDayBegin = Data::Days.ReportDayEnd = -1;
        OutputTest::TearDown();
    }

    // A report of pages() pages that counts its runs; its viewer.
    frmViewer* Run(Params params) {
        EXPECT_TRUE(vlp::RunReport(QStringLiteral("Schedules"), vlp::Orientation::Portrait, false, params));
        return last;
    }
    Params Pages() {
        return MakeParams([this](Surface& g, ReportParams&, frmErrors*) {
            ++runs;
            for (int i = 0; i < pages; ++i) {
                vlp::Print(g, QStringLiteral("Page %1").arg(i + 1));
                vlp::NewLine(g);
                vlp::NewPage(g);
            }
        });
    }

    QPointer<frmViewer> last;
    int pages = 3;
    int runs = 0;
};

TEST_F(ViewerTest, StatusLineCountsPagesAndFollowsTheScrollBar) {
    pages = 1;
    frmViewer* one = Run(Pages());
    ASSERT_TRUE(one);
    EXPECT_EQ(one->lblStatus->text(), "1 Page");
    one->scrlV->setValue(300);
    EXPECT_EQ(one->lblStatus->text(), "1 Page");

    pages = 3;
    frmViewer* v = Run(Pages());
    ASSERT_TRUE(v);
    ASSERT_NE(v, one);
    EXPECT_EQ(v->windowTitle(), "Schedules");
    EXPECT_EQ(v->lblStatus->text(), "3 Pages");
    EXPECT_EQ(v->scrlV->maximum(), 3 * 720);
    const struct {
        int position;
        const char* status;
    } cases[] = {{720 + 500, "Page 2 of 3"}, {0, "Page 1 of 3"}, {3 * 720, "Page 3 of 3"}};
    for (const auto& c : cases) {
        v->scrlV->setValue(c.position);
        EXPECT_EQ(v->lblStatus->text(), c.status) << c.position;
    }
    // The first viewer keeps its own report.
    EXPECT_EQ(one->lblStatus->text(), "1 Page");
}

// A viewer opens as wide as its page: a landscape schedule shows its last day without a resize; a portrait page
// fits the design size.
TEST_F(ViewerTest, TheFirstSizeShowsTheWholeWidthOfThePage) {
    pages = 1;
    ASSERT_TRUE(vlp::RunReport(QStringLiteral("Wide"), vlp::Orientation::Landscape, false, Pages()));
    ASSERT_TRUE(last);
    const qint64 wide = last->TestProbe().Pages->ViewerPageWidth;
    EXPECT_GT(wide, 650);
    EXPECT_GE(last->cvViewer->width(), wide);
    last->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    frmViewer* narrow = Run(Pages());
    ASSERT_TRUE(narrow);
    EXPECT_GE(narrow->cvViewer->width(), narrow->TestProbe().Pages->ViewerPageWidth);
}

// The first viewer opens as tall as its page where the screen has room, not on a strip of it, and stays on the
// screen.
TEST_F(ViewerTest, TheFirstSizeShowsTheWholeHeightOfThePageTheScreenHasRoomFor) {
    pages = 1;
    frmViewer* v = Run(Pages());
    ASSERT_TRUE(v);
    const QRect room = v->screen()->availableGeometry();
    EXPECT_GE(v->cvViewer->height(), std::min<int>(int(v->TestProbe().Pages->ViewerPageHeight), room.height() - 200));
    EXPECT_LE(v->height(), room.height());
}

// A report that finds nothing says so on its page as well as in the status line: a page with the footer alone
// (the missing people of a quiet day) or none at all (no event needs medications) read as a report that did not run.
TEST_F(ViewerTest, AReportThatFindsNothingSaysSoOnItsPage) {
    const auto inked = [](const QImage& page, int fromRow, int toRow) {
        for (int y = fromRow; y < toRow; ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 128) return true;
        return false;
    };
    const std::function<void(Surface&)> bodies[] = {
        [](Surface& g) {
            vlp::NewLine(g, 2);
            vlp::Print(g, vlp::page.ReportFooter);
        },
        [](Surface&) {},
        // The footer on a page of its own, as a summary whose rows would have begun the first page leaves it.
        [](Surface& g) {
            vlp::NewPage(g);
            vlp::Print(g, vlp::page.ReportFooter);
        },
    };
    for (const auto& body : bodies) {
        frmViewer* v = Run(MakeParams([&body](Surface& g, ReportParams&, frmErrors*) { body(g); }));
        ASSERT_TRUE(v);
        EXPECT_EQ(v->lblStatus->text(), "Nothing to print: the report found no rows.");
        const ViewerPages& shown = *v->TestProbe().Pages;
        ASSERT_FALSE(shown.pictViewer[0].isNull());
        EXPECT_TRUE(inked(shown.pictViewer[0], 0, int(shown.ViewerStringHeight) + 2));
        // One page, the one that says it.
        EXPECT_EQ(shown.CurrentPage, 0);
        EXPECT_EQ(v->scrlV->maximum(), int(shown.ViewerPageHeight));
    }
    // A report with rows gets no note.
    pages = 1;
    frmViewer* rows = Run(Pages());
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->lblStatus->text(), "1 Page");
}

// A report reads its rows after its heading and lets the event loop run meanwhile, so the window that opened on
// it paints the heading alone; the rows drawn after must reach the screen without a Refresh.
TEST_F(ViewerTest, TheFirstDisplayShowsWhatTheReportDrewAfterTheWindowFirstPainted) {
    const Params params = MakeParams([](Surface& g, ReportParams&, frmErrors*) {
        vlp::Print(g, QStringLiteral("Heading"));
        vlp::NewLine(g);
        Yield();
        vlp::FillRect(g, 0x000000, 100, 100, 50, 50);
    });
    frmViewer* v = Run(params);
    ASSERT_TRUE(v);
    WindowDriver form(v);
    const QImage first = form.shown("cvViewer");
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.pixelColor(125, 125), QColor(Qt::black));
    form.click("cmdRefresh");
    EXPECT_TRUE(form.shown("cvViewer") == first) << "Refresh shows another picture";
}

TEST_F(ViewerTest, TheCanvasShowsTheLowerPartOfOnePageAndTheTopOfTheNext) {
    frmViewer* v = Run(Pages());
    ASSERT_TRUE(v);
    v->resize(650, 400);
    v->scrlV->setValue(720 + 600);
    QImage shown(v->cvViewer->size(), QImage::Format_RGB32);
    shown.fill(Qt::black);
    QPainter p(&shown);
    v->cvViewer_Paint(p);
    p.end();
    // Page 3's blue rule stands 120 pixels down the canvas: the rest of page 2 above it.
    EXPECT_EQ(shown.pixelColor(100, 120), QColor(0, 0, 255));
    EXPECT_EQ(shown.pixelColor(100, 119), QColor(Qt::white));
    // Past the last page nothing is drawn.
    v->scrlV->setValue(3 * 720);
    shown.fill(Qt::black);
    QPainter end(&shown);
    v->cvViewer_Paint(end);
    end.end();
    EXPECT_EQ(shown.pixelColor(100, 10), QColor(Qt::black));
}

TEST_F(ViewerTest, AWheelNotchMovesByTheReportFontSize) {
    frmViewer* v = Run(Pages());
    ASSERT_TRUE(v);
    Globals::Print.PrinterFontSize = 12;
    v->scrlV->setValue(500);
    const QPointF at(20, 20);
    QWheelEvent down(at, v->cvViewer->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(v->cvViewer, &down);
    EXPECT_EQ(v->scrlV->value(), 512);
    QWheelEvent up(at, v->cvViewer->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(v->cvViewer, &up);
    EXPECT_EQ(v->scrlV->value(), 488);
}

TEST_F(ViewerTest, RefreshKeepsThePlaceOrStopsAtTheShorterEnd) {
    frmViewer* v = Run(Pages());
    ASSERT_TRUE(v);
    v->scrlV->setValue(1000);
    WindowDriver form(v);
    form.click("cmdRefresh");
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(v->scrlV->value(), 1000);
    EXPECT_EQ(v->lblStatus->text(), "3 Pages");

    pages = 1;
    form.click("cmdRefresh");
    EXPECT_EQ(v->scrlV->maximum(), 720);
    EXPECT_EQ(v->scrlV->value(), 720);
    EXPECT_EQ(v->lblStatus->text(), "1 Page");

    // After an overflow, a run of five pages counts five.
    pages = 102;
    form.click("cmdRefresh");
    EXPECT_EQ(v->lblStatus->text(), "Exceeded maximum number of viewer pages.");
    pages = 5;
    v->scrlV->setValue(0);
    form.click("cmdRefresh");
    EXPECT_EQ(v->lblStatus->text(), "5 Pages");
    EXPECT_EQ(Data::Session.PrintTo, vlp::Destination::Screen);
    EXPECT_FALSE(vlp::ReportOpen());
}

TEST_F(ViewerTest, WithoutItsRoutineTheViewerSaysSoAndTurnsAutomaticRefreshOff) {
    Data::Display.AutoRefresh = true;
    frmViewer* v = Run(MakeParams({}));
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->swAutoRefresh->Value());
    ui.ExpectBox(1, "This report needs to be upgraded");
    WindowDriver(v).click("cmdRefresh");
    ASSERT_EQ(ui.Boxes().size(), 1);
    const Ui::MessageBoxRequest& box = ui.Boxes().first();
    EXPECT_EQ(box.icon, 1);
    EXPECT_EQ(box.message,
              "This report needs to be upgraded in order to Refresh or Print.  Please notify technical support.");
    EXPECT_EQ(box.explanation, "Missing Callback key in Params");
    EXPECT_FALSE(v->swAutoRefresh->Value());
    EXPECT_FALSE(Data::Display.AutoRefresh);
    // Nothing was drawn: the status line says so rather than counting the blank page.
    EXPECT_EQ(v->lblStatus->text(), "Nothing to print: the report found no rows.");

    v->TestProbe().Pages->Params = nullptr;
    ui.ExpectBox(1, "This report needs to be upgraded");
    v->Rerun(true);
    EXPECT_EQ(ui.Boxes().last().explanation, "Params = Nil in frmViewer.Rerun");
}

TEST_F(ViewerTest, ARoutineThatFailsStillPutsTheDestinationBack) {
    bool fail = false;
    const Params params = MakeParams([&fail](Surface& g, ReportParams&, frmErrors*) {
        vlp::Print(g, QStringLiteral("before"));
        if (fail) throw std::runtime_error("report fault");
    });
    frmViewer* v = Run(params);
    ASSERT_TRUE(v);
    Data::Session.PrintTo = vlp::Destination::CSVFile;
    fail = true;
    EXPECT_THROW(v->Rerun(false), std::runtime_error);
    EXPECT_EQ(Data::Session.PrintTo, vlp::Destination::CSVFile);
    EXPECT_FALSE(vlp::ReportOpen());
    EXPECT_EQ(v->lblStatus->text(), "1 Page");
    // The viewer can run again afterwards.
    EXPECT_TRUE(v->cmdRefresh->isEnabled());
    fail = false;
    v->Rerun(false);
    EXPECT_EQ(Data::Session.PrintTo, vlp::Destination::CSVFile);
}

TEST_F(ViewerTest, PrintWithTheDialogCancelledChangesNothing) {
    frmViewer* v = Run(Pages());
    ASSERT_TRUE(v);
    Data::Session.PrintTo = vlp::Destination::TextFile;
    ui.ExpectPrintDialog([](QPrinter&) { return false; });
    WindowDriver(v).click("cmdPrint");
    EXPECT_EQ(Data::Session.PrintTo, vlp::Destination::TextFile);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(vlp::ReportOpen());
}

// Print while the viewer is still being filled says so (the printer's run would be refused) and starts nothing;
// once the report is complete, Print asks for the printer.
TEST_F(ViewerTest, PrintWhileTheReportIsStillBeingMadeSaysSo) {
    int clicks = 0;
    const Params params = MakeParams([this, &clicks](Surface& g, ReportParams&, frmErrors*) {
        ++runs;
        vlp::Print(g, QStringLiteral("Heading"));
        vlp::NewLine(g);
        Yield();
        if (last && clicks++ == 0) {
            ui.ExpectBox(1, QStringLiteral("This report is still being made."));
            WindowDriver(last).click("cmdPrint");
        }
        vlp::Print(g, QStringLiteral("Rows"));
    });
    frmViewer* v = Run(params);
    ASSERT_TRUE(v);
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].explanation, "Click Print again when it is complete.");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Data::Session.PrintTo, vlp::Destination::Screen);
    ui.ExpectPrintDialog([](QPrinter&) { return false; });
    WindowDriver(v).click("cmdPrint");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ui.Boxes().size(), 1);
}

TEST_F(ViewerTest, TheSwitchRerunsWhenTurnedOnAndStoresItsValue) {
    frmViewer* v = Run(Pages());
    ASSERT_TRUE(v);
    // Opening with the stored value ran nothing.
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(v->TestProbe().Freeze);
    v->swAutoRefresh->SetValue(true);
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(Data::Display.AutoRefresh);
    EXPECT_TRUE(v->swAutoRefresh->isEnabled());
    // Under automatic refresh an activation runs the report and sets the days button's tip.
    v->Event_Activate();
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(v->cmdDays->toolTip(), "Set " + Data::DaysInfo(0, 0));
    v->swAutoRefresh->SetValue(false);
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(Data::Display.AutoRefresh);
    v->Event_Activate();
    EXPECT_EQ(runs, 3);

    // The next viewer opens with the stored value, without running its report again.
    Data::Display.AutoRefresh = true;
    frmViewer* next = Run(Pages());
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->swAutoRefresh->Value());
    EXPECT_EQ(next->lblWeeks->text(), "Weeks 1 - 2\n6/30 - 7/13");
}

TEST_F(ViewerTest, AViewerWithoutButtonsStillScrollsAndClosesWithEscape) {
    Surface g;
    ASSERT_TRUE(vlp::OpenOutput(g, QStringLiteral("Check"), vlp::Orientation::Portrait, false, MakeParams({}), false));
    vlp::Print(g, QStringLiteral("one"));
    vlp::NewLine(g);
    vlp::NewPage(g);
    vlp::Print(g, QStringLiteral("two"));
    vlp::CloseOutput();
    QPointer<frmViewer> v = last;
    ASSERT_TRUE(v);
    WindowDriver form(v);
    for (const char* name : {"cmdRefresh", "swAutoRefresh", "lblAutoRefresh", "cmdPrint", "cmdDays"})
        EXPECT_FALSE(form.isVisible(name)) << name;
    EXPECT_EQ(v->lblStatus->text(), "2 Pages");
    v->scrlV->setValue(800);
    EXPECT_EQ(v->lblStatus->text(), "Page 2 of 2");
    form.key("scrlV", Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(v);
}

}  // namespace
