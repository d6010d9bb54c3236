// The activities page's "Schedule" button, which opens "Schedule Events" on the activity-location the grid shows.
#include "MainWindowFixture.h"

#include "events/Events.h"
#include "people/frmAutoSched.h"
#include "platform/PagePanel.h"

#include <QLineEdit>

namespace {

TEST_F(MainWindowTest, ScheduleOpensTheActivityLocationOfTheGridAndFollowsIt) {
    Open();
    ScriptedUi ui;
    // A tab switch may bring another selector page forward.
    const auto press = [this] {
        w->tabSelector->SetValue(2);
        form->click("cmdActLocSched");
    };

    // A bunk's grid: the message, and no window.
    Show(RecordCode::Bunk, season.bunk[0]);
    ui.ExpectBox(1, "Select an Activity");
    press();
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].icon, 2);
    EXPECT_EQ(frmAutoSched::Existing(), nullptr);

    // An activity-location grid without a record: nothing.
    w->TestProbe().GridItemType = RecordCode::ActivityLocationView;
    w->TestProbe().GridRecordID = 0;
    press();
    EXPECT_EQ(frmAutoSched::Existing(), nullptr);
    EXPECT_EQ(ui.Boxes().size(), 1);

    Show(RecordCode::ActivityLocationView, season.actLoc[0]);
    press();
    QPointer<frmAutoSched> sched = frmAutoSched::Existing();
    ASSERT_TRUE(sched);
    EXPECT_TRUE(sched->isVisible());
    EXPECT_EQ(sched->TestProbe().ActLocID, season.actLoc[0]);

    // Another activity-location: the same window follows it at its next activation.
    Show(RecordCode::ActivityLocationView, season.actLoc[1]);
    press();
    EXPECT_EQ(frmAutoSched::Existing(), sched.data());
    EXPECT_EQ(sched->TestProbe().ActLocID, season.actLoc[1]);
    sched->Event_Activate();
    EXPECT_EQ(sched->txtActLoc->text(), Events::GetActLocName(season.actLoc[1], true));
}

}  // namespace
