// The camper schedule viewer on a small season: the bunk and camper lists, and the schedule drawn into the
// canvas's picture by the report engine, against a real server and offscreen windows.
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "campers/frmCamperView.h"
#include "util/Debug.h"
#include "output/vlp.h"
#include "platform/Canvas.h"
#include "platform/ListBox.h"
#include "support/Season.h"
#include "support/JobRecord.h"
#include "support/WindowDriver.h"
#include "users/StartScreens_gui.h"
#include "support/EndWindows.h"

#include <QApplication>
#include <QTest>

#include <functional>
#include <optional>

namespace {

class CamperViewTest : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BuildSeason();
        if (HasFatalFailure()) return;
        Data::Days.DayBegin = 0;
        Data::Days.DayEnd = 6;
        Data::Session.PrintTo = vlp::Destination::Screen;
        vlp::page.x = vlp::page.y = 0;
        StartScreens::SetQuitter([this] { ++quits; });
    }
    void TearDown() override {
        TestSupport::DeleteDroppingEdits(frmCamperView::Existing());
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StartScreens::SetQuitter({});
        SeasonTest::TearDown();
    }

    frmCamperView* Open() {
        frmCamperView* w = frmCamperView::ShowWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        driver.emplace(w);
        return w;
    }
    void Name(qint64 staff, const QString& first, const QString& last, qint64 type) {
        Exec("UPDATE staff SET Firstname=?, Lastname=?, StaffType=? WHERE StaffID=?", {first, last, type, staff});
    }
    static QString BunkName(int b) { return QStringLiteral("Bunk %1").arg(b + 1); }
    // Statements sent through the doors while run runs.
    static int Statements(const std::function<void()>& run) {
        const JobRecord::Statements counted;
        run();
        return counted.Count();
    }
    // Paint events the canvas gets while run runs and the loop settles.
    static int Paints(QWidget* canvas, const std::function<void()>& run) {
        struct Counter : QObject {
            int n = 0;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Paint) ++n;
                return false;
            }
        } counter;
        canvas->installEventFilter(&counter);
        run();
        QTest::qWait(50);
        canvas->removeEventFilter(&counter);
        return counter.n;
    }
    static bool AllWhite(const QImage& image) {
        for (int y = 0; y < image.height(); y += 7)
            for (int x = 0; x < image.width(); x += 7)
                if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return false;
        return true;
    }
    static int DarkPixels(const QImage& image, int rows) {
        int n = 0;
        for (int y = 0; y < qMin(rows, image.height()); ++y)
            for (int x = 0; x < image.width(); ++x) n += qGray(image.pixel(x, y)) < 128;
        return n;
    }

    int quits = 0;
    std::optional<WindowDriver> driver;
};

TEST_F(CamperViewTest, BunksInSessionOnceAndABunksPersonsByKindThenName) {
    // A second session over the range for bunk 0; bunk 3's only session lies after the range.
    const qint64 extra = Data::AllocItem(RecordCode::Session);
    Exec("UPDATE session SET DayBegin=2, DayEnd=4 WHERE SessionID=?", {extra});
    const qint64 link = Data::AllocItem(RecordCode::BunkSession);
    Exec("UPDATE bunksession SET BunkID=?, SessionID=? WHERE BSID=?", {season.bunk[0], extra, link});
    const qint64 late = Data::AllocItem(RecordCode::Session);
    Exec("UPDATE session SET DayBegin=20, DayEnd=25 WHERE SessionID=?", {late});
    Exec("UPDATE bunksession SET SessionID=? WHERE BunkID=?", {late, season.bunk[3]});
    // Bunk 0 holds kinds 12, 13 and 14, an inactive camper and one who leaves before the range.
    const qint64 cit = season.cit[0];
    Exec("UPDATE staff SET BunkID=? WHERE StaffType=12", {season.bunk[1]});
    Exec("UPDATE staff SET BunkID=? WHERE StaffID=?", {season.bunk[0], cit});
    Name(cit, "Yan", "Young", 12);
    Name(season.camper[0], "Zoe", "Zed", 13);
    Name(season.camper[1], "Bob", "Adams", 14);
    Name(season.camper[2], "Ann", "Adams", 14);
    Name(season.camper[3], "Ina", "Active", 14);
    Exec("UPDATE staff SET BunkID=?, Active=0 WHERE StaffID=?", {season.bunk[0], season.camper[3]});
    Name(season.camper[4], "Old", "Stay", 14);
    Exec("UPDATE staff SET BunkID=?, StartDate=?, EndDate=? WHERE StaffID=?",
         {season.bunk[0], season.openDate.addDays(-10), season.openDate.addDays(-1), season.camper[4]});

    frmCamperView* w = Open();
    EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(driver->rows("lstBunks"), QStringList({BunkName(0), BunkName(1), BunkName(2)}));
    EXPECT_EQ(w->lstBunks->RowTag(0).toLongLong(), season.bunk[0]);
    EXPECT_TRUE(driver->rows("lstCampers").isEmpty());
    driver->choose("lstBunks", BunkName(0));
    EXPECT_EQ(driver->rows("lstCampers"), QStringList({"Yan Young", "Zoe Zed", "Ann Adams", "Bob Adams"}));
    EXPECT_EQ(w->lstCampers->RowTag(2).toLongLong(), season.camper[2]);
}

TEST_F(CamperViewTest, TheCanvasShowsTheChosenCampersScheduleAndOnlyItsPictureOnRepaint) {
    frmCamperView* w = Open();
    // No camper: a white page.
    EXPECT_TRUE(w->Picture().isNull());
    EXPECT_TRUE(AllWhite(w->cvSchedule->grab().toImage()));

    driver->choose("lstBunks", BunkName(0));
    driver->choose("lstCampers", 0);
    QTest::qWait(20);
    const QImage picture = w->Picture();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), w->cvSchedule->width());
    // The heading and the first day's cells stand at the top of the canvas, on screen as in the picture.
    EXPECT_GT(DarkPixels(picture, 60), 20);
    const QImage shown = w->cvSchedule->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.pixel(picture.width() / 2, 10), picture.pixel(picture.width() / 2, 10));
    EXPECT_EQ(DarkPixels(shown, 60), DarkPixels(picture, 60));
    // The canvas destination held for the drawing only.
    EXPECT_EQ(Data::Session.PrintTo, vlp::Destination::Screen);
    EXPECT_FALSE(vlp::ReportOpen());

    EXPECT_EQ(Statements([&] { w->cvSchedule->repaint(); }), 0);

    // Another bunk empties the camper list and asks for no repaint.
    EXPECT_EQ(Paints(w->cvSchedule, [&] { driver->choose("lstBunks", BunkName(1)); }), 0);
    EXPECT_EQ(driver->rows("lstCampers").size(),
              season.camperBunk.count(season.bunk[1]) + season.citBunk.count(season.bunk[1]));
    EXPECT_TRUE(driver->selectedRows("lstCampers").isEmpty());
}

TEST_F(CamperViewTest, WaitsForAnotherReportAndRedrawsAtTheNewWidthAfterAResize) {
    frmCamperView* w = Open();
    driver->choose("lstBunks", BunkName(0));
    {
        // Another report holds the pen: the camper is drawn once it is done.
        vlp::RunGuard other;
        ASSERT_TRUE(vlp::ClaimReport());
        driver->choose("lstCampers", 0);
        EXPECT_TRUE(w->Picture().isNull());
    }
    QTest::qWait(300);
    ASSERT_FALSE(w->Picture().isNull());

    w->showNormal();
    w->resize(900, 500);
    QTest::qWait(300);
    EXPECT_EQ(w->Picture().width(), w->cvSchedule->width());
    EXPECT_EQ(w->cvSchedule->width(), 900 - 195);
}

TEST_F(CamperViewTest, ClosingTheViewerQuitsTheProgram) {
    frmCamperView* w = Open();
    EXPECT_EQ(quits, 0);
    w->close();
    EXPECT_EQ(quits, 1);
}

}  // namespace
