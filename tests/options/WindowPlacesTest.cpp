// The places the windows remember in their geometry slots, met by the windows themselves: a window whose design
// grew wider than the layout its slot's version was first stored with still restores such a place, and comes back
// no smaller than its own size, so its controls stay whole.
#include "data/Data_Session.h"
#include "eventeditor/frmEvent.h"
#include "events/frmEventBatch.h"
#include "medical/frmMainMed.h"
#include "medical/frmMedication.h"
#include "options/Globals.h"
#include "people/frmStaff.h"
#include "people/frmTimeOffPlan.h"
#include "platform/WindowGeometry.h"
#include "support/ScriptedUi.h"
#include "support/Season.h"
#include "support/EndWindows.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <functional>

namespace {

class WindowPlaces : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BuildSeason();
        Globals::Geo = {};
    }
    void TearDown() override {
        for (QWidget* t : QApplication::topLevelWidgets()) t->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Globals::Geo = {};
        SeasonTest::TearDown();
    }
};

TEST_F(WindowPlaces, APlaceStoredAtTheNarrowerLayoutOfTheSlotsVersionComesBackAtTheWindowsOwnSize) {
    struct Case {
        const char* name;  // as stored in the slot
        qint64 slot, version;
        QSize stored;  // the size of the layout the version was first stored with
        std::function<QWidget*()> make;
    };
    const Case cases[] = {
        {"frmStaff", 19, 1, {498, 535}, [] { return new frmStaff(); }},
        {"frmEvent", 23, 2, {740, 468}, [] { return new frmEvent(); }},
        {"frmBatchEvents", 29, 3, {720, 634}, [] { return new frmEventBatch(); }},
        {"frmTimeOffPlan", 41, 3, {578, 420}, [] { return new frmTimeOffPlan(); }},
        {"frmMedication", 46, 1, {498, 535}, [] { return new frmMedication(); }},
        {"frmMainMed", 49, 1, {720, 500}, [] { return new frmMainMed(); }},
    };
    const QPoint place = QGuiApplication::primaryScreen()->availableGeometry().topLeft() + QPoint(30, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUi ui;
        Globals::ScreenGeometry& g = Globals::Geo[size_t(c.slot)];
        g.SetFormName(c.name);
        g.LayoutVersion = c.version;
        g.Left = place.x();
        g.Top = place.y();
        g.Width = c.stored.width();
        g.Height = c.stored.height();
        QPointer<QWidget> w = c.make();
        ASSERT_TRUE(w);
        // Restored: the place is the remembered one.
        EXPECT_EQ(w->pos(), place);
        EXPECT_GE(w->width(), w->minimumWidth());
        EXPECT_GE(w->height(), w->minimumHeight());
        EXPECT_GT(w->minimumWidth(), c.stored.width());
        // Stored again under the same name and version.
        g = {};
        w->show();
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(g.FormName, c.name);
        EXPECT_EQ(g.LayoutVersion, c.version);
        TestSupport::DeleteDroppingEdits(w.data());
    }
}

}  // namespace
