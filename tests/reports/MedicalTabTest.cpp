// The report chooser's Medical tab: what each button hands its report.
#include "ReportTabFixture.h"

#include "data/Data_Session.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Presses the buttons of the report window and checks the launch each one records, that is the
// routine, title and parameters, or the message box shown instead. No report text is drawn here.
// The tests share the window, the recorded launches and boxes, and the global session and day
// range. A test that presses more than once therefore calls Reset where it needs to count from
// nothing again.
class MedicalTab : public ReportTabTest {
protected:
    // The privilege lives in the global session and outlasts the test, so it is withdrawn here,
    // even when a failed ASSERT left the test early.
    void TearDown() override {
        Data::Session.PrivMedical = false;
        ReportTabTest::TearDown();
    }
};

TEST_F(MedicalTab, RangeListsNeedTheMedicalPrivilegeAndCarryTheDayRangeAsDates) {
    struct Case {
        void (frmReports::*handler)();
        const char* routine;
        const char* title;
    };
    const Case cases[] = {
        {&frmReports::cmdAllMeds_Action, "MedsByBunk", "Medication List"},
        {&frmReports::cmdAllMeds1_Action, "MedListAll", "Medication List"},
        {&frmReports::cmdMedsByTime_Action, "MedsByTime", "Medicatio Campers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.routine);
        Reset();
        // Set anew on each pass, because the previous case ended with the privilege granted.
        // Without it the press is refused silently, with neither a launch nor a box.
        Data::Session.PrivMedical = false;
        (w->*c.handler)();
        EXPECT_TRUE(launches.isEmpty());
        EXPECT_TRUE(NewBoxes().isEmpty());

        Data::Session.PrivMedical = true;
        (w->*c.handler)();
        // There is no Reset since the refused press, so a count of one also shows that press
        // launched nothing. ASSERT stops the test before launches[0] is read from an empty list.
        ASSERT_EQ(launches.size(), 1);
        const ReportLaunch::LaunchRecord& r = launches[0];
        EXPECT_EQ(r.routine, c.routine);
        EXPECT_EQ(r.title, c.title);
        EXPECT_EQ(r.orientation, vlp::Orientation::Portrait);
        EXPECT_FALSE(r.force);
        // Camp days 1 to 3 of a season opening on June 28; no days the viewer could change.
        EXPECT_EQ(r.params->StringValue("BeginDate"), "2025-06-29");
        EXPECT_EQ(r.params->StringValue("EndDate"), "2025-07-01");
        EXPECT_FALSE(r.params->HasKey("DayBegin"));
        EXPECT_TRUE(r.params->BooleanValue(vlp::kOwnerOnlyFile));
    }
}

TEST_F(MedicalTab, CounselorListAsksForBunks) {
    // A pick without bunks launches nothing.
    picks << Pick{};
    Press("cmdMedListCounselor");
    EXPECT_TRUE(launches.isEmpty());

    picks << Pick{QList<qint64>{season.bunk[2], season.bunk[0]}};
    Press("cmdMedListCounselor");
    // Two entries, because both presses asked for bunks, the one that picked none included.
    EXPECT_EQ(pickedTypes, (QList<qint64>{RecordCode::Bunk, RecordCode::Bunk}));
    ASSERT_EQ(launches.size(), 1);
    EXPECT_EQ(launches[0].routine, "MedListCounselors");
    EXPECT_EQ(launches[0].title, "Medication Times");
    // The ids are joined in the order picked, third bunk before first, not sorted.
    EXPECT_EQ(launches[0].params->StringValue("BunkList"), QString("%1,%2").arg(season.bunk[2]).arg(season.bunk[0]));
    EXPECT_EQ(launches[0].params->StringValue("BeginDate"), "2025-06-29");
    EXPECT_EQ(launches[0].params->StringValue("EndDate"), "2025-07-01");
}

TEST_F(MedicalTab, EventsReportTakesTheTypedDayAndHidesConfidentialStaff) {
    // A text that is no date is refused and never read as today.
    for (const char* text : {"13/45/2020", "", "soon"}) {
        SCOPED_TRACE(text);
        Reset();
        w->txtMedDate->setText(text);
        // Announced before the press, since the box opens while the press is being handled.
        ui.ExpectBox(1, "Invalid date: ");
        Press("cmdEventsWithMeds");
        EXPECT_EQ(NewBoxes(), QStringList{QString("2:Invalid date: ") + text});
        EXPECT_TRUE(launches.isEmpty());
    }

    Reset();
    w->txtMedDate->setText("6/30/2025");
    Press("cmdEventsWithMeds");
    ASSERT_EQ(launches.size(), 1);
    EXPECT_EQ(launches[0].routine, "EventsWithMeds");
    EXPECT_EQ(launches[0].title, "Medical Events");
    // The opening day, June 28, counts as day 0, so June 30 is day 2.
    EXPECT_EQ(launches[0].params->IntegerValue("DayOfCamp"), 2);
    EXPECT_TRUE(launches[0].params->BooleanValue("ShowStaff"));
    EXPECT_TRUE(NewBoxes().isEmpty());

    Reset();
    Confidential(true, false);
    ui.ExpectBox(1, "Staff information is confidential");
    Press("cmdEventsWithMeds");
    EXPECT_EQ(NewBoxes(), QStringList{"1:Staff information is confidential and will not be included"});
    // Confidentiality does not stop the report: it still launches, with the staff switched off.
    ASSERT_EQ(launches.size(), 1);
    EXPECT_FALSE(launches[0].params->BooleanValue("ShowStaff"));
}

TEST_F(MedicalTab, RangeOfDaysSevenToThirteenGoesAsTheirDates) {
    Data::Session.PrivMedical = true;
    // Counted from day 0 on June 28, day 7 is July 5 and day 13 is July 11, so the range lies past
    // the month's end.
    Data::Days.DayBegin = 7;
    Data::Days.DayEnd = 13;
    Press("cmdMedsByTime");
    ASSERT_EQ(launches.size(), 1);
    // The season opens on June 28.
    EXPECT_EQ(launches[0].params->StringValue("BeginDate"), "2025-07-05");
    EXPECT_EQ(launches[0].params->StringValue("EndDate"), "2025-07-11");
    EXPECT_FALSE(launches[0].params->HasKey("DayBegin"));
    EXPECT_FALSE(launches[0].params->HasKey("DayEnd"));
}

// Read day first, this text would be January 13, so the refusal shows that the month comes first.
// The text is set once, before the loop, and the second press must refuse it just the same.
TEST_F(MedicalTab, AThirteenthMonthIsRefusedOnEveryPress) {
    w->txtMedDate->setText("13/1/2025");
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press);
        Reset();
        ui.ExpectBox(1, "Invalid date: ");
        Press("cmdEventsWithMeds");
        EXPECT_EQ(NewBoxes(), QStringList{"2:Invalid date: 13/1/2025"});
        EXPECT_TRUE(launches.isEmpty());
    }
}

}  // namespace
