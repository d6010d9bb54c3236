// Reports of the chooser opened in the screen viewer as a user opens them: the viewer's first display, as the
// screen shows it, is the whole report, the same as after a Refresh.
#include "ReportTabFixture.h"

#include "data/Data_Display.h"
#include "output/frmViewer.h"

#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Replaces the opener with one that opens a real frmViewer on the pages and keeps it, so a test
// can drive the window a press has produced.
class ViewerFirstDisplay : public ReportTabTest {
protected:
    void SetUp() override {
        ReportTabTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Display.AutoRefresh = false;
        vlp::SetViewerOpener([this](const std::shared_ptr<ViewerPages>& pages) { viewer = frmViewer::Open(pages); });
    }
    void TearDown() override {
        if (viewer) viewer->close();
        ReportTabTest::TearDown();
    }

    QPointer<frmViewer> viewer;
};

TEST_F(ViewerFirstDisplay, EachReportShowsAtOnceWhatRefreshShows) {
    struct Case {
        const char* button;
        // Runs after the tab is shown and before the press, because the picks have to be waiting
        // when the button's picker asks.
        std::function<void()> before;
    };
    const Case cases[] = {
        {"cmdActSchedule",
         [&] {
             picks << QList<qint64>{season.actLoc[0], season.actLoc[1]};
         }},
        {"cmdDeptSchedulesTime", [&] { picks << QList<qint64>(season.dept.cbegin(), season.dept.cend()); }},
        {"cmdDeptActivityList",
         [&] {
             form->type("txtActListDate", "6/29/2025");
             picks << QList<qint64>(season.dept.cbegin(), season.dept.cend());
         }},
        {"cmdStaffSchedules",
         [&] {
             picks << QList<qint64>{season.counselor[0], season.specialist[0]};
         }},
        {"cmdNo", [&] { form->choose("cbxNo", "EMail Address"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Reset();
        ShowTabOf(c.button);
        c.before();
        Press(c.button);
        // The opener fills viewer while the press is still running; without it the driver below
        // would have no window.
        ASSERT_TRUE(viewer);
        EXPECT_TRUE(NewBoxes().isEmpty()) << NewBoxes().join(" / ").toStdString();
        WindowDriver shown(viewer);
        // Two equally empty displays would match, so an empty report is ruled out first.
        EXPECT_NE(shown.text("lblStatus"), "Nothing to print: the report found no rows.");
        // Grabbed before the Refresh click, as pixels; the second image is taken afterwards and
        // must be identical.
        const QImage first = shown.shown("cvViewer");
        ASSERT_FALSE(first.isNull());
        shown.click("cmdRefresh");
        EXPECT_TRUE(first == shown.shown("cvViewer")) << "the first display is not the report Refresh shows";
        viewer->close();
    }
}

}  // namespace
