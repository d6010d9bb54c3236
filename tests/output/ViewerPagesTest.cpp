// Reports on the screen viewer: the page pictures, their size and font, page breaks and the page limit, the page
// count, and what the viewer window is told.
#include "output/OutputFixture.h"

namespace {

// Opens the screen viewer through vlp::OpenOutput or vlp::RunReport and checks the page pictures,
// status text and scroll range it ends up with. Opened viewers are collected in the viewers list,
// where the tests look at them both while drawing and after CloseOutput. The caller's Surface is
// replaced when a new page begins, so drawing goes on through the same variable. Closing settles
// the page count, because it drops a last page that got nothing.
class ViewerPagesTest : public OutputTest {
protected:
    // Runs a report of pages pages to the screen; the viewer it opened.
    std::shared_ptr<ViewerPages> RunPages(int pages) {
        // The opening page break adds no page, and the one after the last page begins an empty
        // page that closing drops, so a count of 2 gives exactly two pages.
        const Params params = MakeParams([pages](Surface& g, ReportParams&, frmErrors*) {
            vlp::NewPage(g);
            for (int i = 0; i < pages; ++i) {
                vlp::Print(g, QStringLiteral("Page %1").arg(i + 1));
                vlp::NewLine(g);
                vlp::NewPage(g);
            }
        });
        // Cleared so that front() is the viewer of this run. Viewers returned earlier live on
        // through the caller's shared pointer.
        viewers.clear();
        EXPECT_TRUE(vlp::RunReport(QStringLiteral("Pages"), vlp::Orientation::Portrait, false, params));
        return viewers.empty() ? nullptr : viewers.front();
    }
};

// 540 by 720 units at 72 an inch are 7.5 by 10 inches; landscape swaps the two.
TEST_F(ViewerPagesTest, APageIsTheLetterSheetLessItsMarginsAtSeventyTwoUnitsAnInch) {
    const Params params = MakeParams({});
    params->SetValue(QStringLiteral("DayBegin"), 3);
    for (const qint64 orientation : {vlp::Orientation::Portrait, vlp::Orientation::Landscape}) {
        SCOPED_TRACE(orientation);
        viewers.clear();
        Surface g;
        ASSERT_TRUE(vlp::OpenOutput(g, QStringLiteral("Schedules"), orientation, false, params));
        ASSERT_EQ(viewers.size(), 1u);
        const auto& v = viewers[0];
        EXPECT_EQ(vlp::page.frmV, v);
        const bool landscape = orientation == vlp::Orientation::Landscape;
        EXPECT_EQ(v->ViewerPageWidth, landscape ? 720 : 540);
        EXPECT_EQ(v->ViewerPageHeight, landscape ? 540 : 720);
        EXPECT_EQ(v->HorizontalResolution, 72);
        EXPECT_EQ(vlp::page.VerticalResolution, 72);
        EXPECT_EQ(vlp::page.PrinterMarginLeft, 0);
        EXPECT_EQ(v->ViewerFontName, QStringLiteral("Arial"));
        EXPECT_EQ(v->ViewerFontSize, 10);
        EXPECT_EQ(v->ViewerStringHeight, LineHeight(10));
        EXPECT_EQ(v->CurrentPage, 0);
        EXPECT_TRUE(v->ViewerReady);
        EXPECT_EQ(v->Title, QStringLiteral("Schedules"));
        EXPECT_EQ(v->Params, params);  // the very object, so a new day range reaches the rerun
        EXPECT_TRUE(v->ShowButtons);
        EXPECT_TRUE(v->ShowDays);
        EXPECT_EQ(v->pictViewer.size(), 101u);
        EXPECT_EQ(v->pictViewer[0].size(), QSize(int(v->ViewerPageWidth), int(v->ViewerPageHeight)));
        ASSERT_TRUE(g);
        EXPECT_EQ(g->TextSize(), 10);
        EXPECT_EQ(vlp::PageWidth(), v->ViewerPageWidth);
        EXPECT_EQ(vlp::PageHeight(), v->ViewerPageHeight);
        vlp::CloseOutput();
    }
}

// The last argument turns the buttons off. The days are off because these parameters carry no
// DayBegin, which the test above sets.
TEST_F(ViewerPagesTest, WithoutButtonsOrDaysTheViewerIsToldSo) {
    Surface g;
    ASSERT_TRUE(vlp::OpenOutput(g, QStringLiteral("Check"), vlp::Orientation::Portrait, false, MakeParams({}), false));
    ASSERT_EQ(viewers.size(), 1u);
    EXPECT_FALSE(viewers[0]->ShowButtons);
    EXPECT_FALSE(viewers[0]->ShowDays);
    vlp::CloseOutput();
}

TEST_F(ViewerPagesTest, ThePageCountInTheStatusLine) {
    QStringList shown;
    // This opener has to fill viewers itself, because RunPages takes the viewer it returns from
    // there.
    vlp::SetViewerOpener([&](const std::shared_ptr<ViewerPages>& pages) {
        viewers.push_back(pages);
        pages->StatusShown = [&](const QString& status) { shown << status; };
    });
    auto one = RunPages(1);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->CurrentPage, 0);
    EXPECT_EQ(one->StatusLine(), QStringLiteral("1 Page"));
    auto twelve = RunPages(12);
    ASSERT_TRUE(twelve);
    EXPECT_EQ(twelve->CurrentPage, 11);
    EXPECT_EQ(twelve->StatusLine(), QStringLiteral("12 Pages"));
    EXPECT_EQ(twelve->ScrollMaximum, 12 * 720);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("1 Page"), QStringLiteral("12 Pages")}));
    // The first viewer keeps its own pages.
    EXPECT_EQ(one->CurrentPage, 0);
}

// The 101 pictures have indexes 0 to 100, so the break after page 101 stays on index 100 and page
// 102 is drawn there too. StatusMessage still holds the count, while StatusLine shows the limit
// message in its place.
TEST_F(ViewerPagesTest, AReportPastTheLastPageKeepsDrawingOnIt) {
    auto v = RunPages(102);
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->ExceededMaxPages);
    EXPECT_EQ(v->CurrentPage, 100);
    EXPECT_EQ(v->StatusMessage, QStringLiteral("101 Pages"));
    EXPECT_EQ(v->StatusLine(), QStringLiteral("Exceeded maximum number of viewer pages."));
    EXPECT_EQ(v->ScrollMaximum, 101 * 720);
}

TEST_F(ViewerPagesTest, PagesAfterTheFirstCarryABlueRule) {
    auto v = RunPages(2);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->pictViewer[0].pixelColor(100, 0), QColor(Qt::white));
    // The rule is one pixel high. Column 100 lies to the right of the short page text, so only the
    // rule can colour it.
    EXPECT_EQ(v->pictViewer[1].pixelColor(100, 0), QColor(0, 0, 255));
    EXPECT_EQ(v->pictViewer[1].pixelColor(100, 1), QColor(Qt::white));
}

// A line fits when it ends exactly at the page's bottom. With a line height of 12, say, 696 moves
// to 708 and leaves just 12; from 697 only 11 would be left, so a new page starts.
TEST_F(ViewerPagesTest, ANewLineThatNoLongerFitsStartsTheNextPage) {
    Surface g;
    ASSERT_TRUE(vlp::OpenOutput(g, QStringLiteral("r"), vlp::Orientation::Portrait, false, MakeParams({})));
    const auto& v = viewers.at(0);
    const qint64 line = v->ViewerStringHeight;
    const Surface first = g;

    vlp::MoveTo(g, 0, 720 - 2 * line);
    vlp::NewLine(g);
    EXPECT_EQ(vlp::page.y, 720 - line);
    EXPECT_EQ(g, first);

    vlp::MoveTo(g, 50, 720 - 2 * line + 1);
    vlp::NewLine(g);
    EXPECT_EQ(v->CurrentPage, 1);
    EXPECT_NE(g, first);  // the caller now draws on the new page
    EXPECT_FALSE(first->Active());
    EXPECT_EQ(vlp::page.y, 0);

    // A page break at the top of a page adds none.
    vlp::NewPage(g);
    EXPECT_EQ(v->CurrentPage, 1);
    // Without this text the second page would be empty, and closing would drop it and report 1
    // Page.
    vlp::Print(g, QStringLiteral("second"));
    vlp::CloseOutput();
    EXPECT_EQ(v->StatusMessage, QStringLiteral("2 Pages"));
}

TEST_F(ViewerPagesTest, TheClosingPageBreakOfAReportAddsNoPage) {
    // Every report ends with a page break; the page it begins gets nothing.
    Surface g;
    ASSERT_TRUE(vlp::OpenOutput(g, QStringLiteral("r"), vlp::Orientation::Portrait, false, MakeParams({})));
    vlp::NewLine(g);
    vlp::Print(g, QStringLiteral("Printed today"));
    vlp::NewPage(g);
    EXPECT_EQ(viewers.at(0)->CurrentPage, 1);
    vlp::CloseOutput();
    EXPECT_EQ(viewers.at(0)->CurrentPage, 0);
    EXPECT_EQ(viewers.at(0)->StatusLine(), QStringLiteral("1 Page"));
    EXPECT_EQ(viewers.at(0)->ScrollMaximum, 720);
}

// ChangeFontSize adds to the size (10 + 2 = 12), while SetFontSize sets it outright. The line
// height has to follow in both cases, since NewLine moves the pen by it.
TEST_F(ViewerPagesTest, FontSizesAndTheirLineHeights) {
    Surface g;
    ASSERT_TRUE(vlp::OpenOutput(g, QStringLiteral("r"), vlp::Orientation::Portrait, false, MakeParams({})));
    const auto& v = viewers.at(0);
    vlp::ChangeFontSize(g, 2);
    EXPECT_EQ(g->TextSize(), 12);
    EXPECT_EQ(v->ViewerStringHeight, LineHeight(12));
    vlp::RestoreFontSize(g);
    EXPECT_EQ(g->TextSize(), 10);
    EXPECT_EQ(v->ViewerStringHeight, LineHeight(10));

    vlp::SetFontSize(g, 20);
    vlp::MoveTo(g, 0, 10);
    vlp::NewLine(g);
    EXPECT_EQ(vlp::page.y, 10 + LineHeight(20));

    // A page break in an enlarged passage starts the new page at the viewer's size again.
    vlp::NewPage(g);
    EXPECT_EQ(g->TextSize(), 10);
    EXPECT_EQ(v->ViewerStringHeight, LineHeight(10));
    vlp::CloseOutput();
}

// The stop is measured from the page's left edge, so starting at 10 does not shift it. A pen
// already on the stop goes down a line, which keeps a second cell from being drawn over the first.
TEST_F(ViewerPagesTest, TabStopsOnThePage) {
    Surface g;
    ASSERT_TRUE(vlp::OpenOutput(g, QStringLiteral("r"), vlp::Orientation::Portrait, false, MakeParams({})));
    vlp::MoveTo(g, 10, 100);
    vlp::Tab(g, 33);  // floor(33 * 540 / 100) = 178
    EXPECT_EQ(vlp::page.x, 178);
    EXPECT_EQ(vlp::page.y, 100);
    vlp::Tab(g, 33);  // reached: one line down, same stop
    EXPECT_EQ(vlp::page.x, 178);
    EXPECT_EQ(vlp::page.y, 100 + LineHeight(10));
    vlp::CloseOutput();
}

}  // namespace
