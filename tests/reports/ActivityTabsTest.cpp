// The report chooser's Activities and Departments tabs: what each button checks, picks and hands its report.
#include "ReportTabFixture.h"

#include "events/frmBestFacility.h"
#include "platform/PopupTags.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

class ActivityTabs : public ReportTabTest {};

// The form in which NewBoxes() reports a box: a digit and a colon before the text. ExpectBox()
// gets the same text without that prefix, so tests that queue the box spell the sentence out
// again.
const QString kHidden = QStringLiteral("1:Staff information is confidential and will not be included");

// Presses five buttons with no confidentiality set up by the test, so no box may appear and
// ShowStaff, where a report gets it, must be true. Each row says what the list dialog is asked for
// and what the launch record must then hold.
TEST_F(ActivityTabs, ButtonsPickStoreAndLaunchAsTheirRowsSay) {
    struct Case {
        const char* button;
        // Compared with the type the list dialog was opened for, and also decides which ids are
        // picked: 10109 takes activity locations, 10001 takes a department.
        qint64 recordType;
        const char* listKey;
        const char* title;
        qint64 orientation;
        const char* routine;
        bool dayRange;
        bool showStaff;  // the key is there
    };
    const Case cases[] = {
        {"cmdActSchedule", 10109, "List", "Activity Schedules", 12, "ActivitySchedules", true, true},
        {"cmdDeptSchedulesTime", 10001, "DeptList", "Department Schedules", 12, "DeptScheduleTime", true, true},
        {"cmdDeptSchedulesStaff", 10001, "DeptList", "Department Schedules", 12, "DeptByStaff", true, false},
        {"cmdDeptStaffList", 10001, "DeptList", "Department Staff List", 11, "DepartmentStaffList", false, false},
        {"cmdDeptActivitySummary", 10001, "DeptList", "Department Activity Summary", 11, "DepartmentActivitySummary",
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Reset();
        // The two locations are queued with index 1 before index 0, and the expected list string
        // is joined from this same list.
        const QList<qint64> ids =
            c.recordType == 10109 ? QList<qint64>{season.actLoc[1], season.actLoc[0]} : QList<qint64>{season.dept[1]};
        // The dialog's answer has to be queued before the press, because the dialog opens and is
        // answered while Press() runs.
        picks << ids;
        Press(c.button);
        EXPECT_EQ(pickedTypes, QList<qint64>{c.recordType});
        // An ASSERT, since the next line reads launches[0] and would run off an empty list.
        ASSERT_EQ(launches.size(), 1);
        const ReportLaunch::LaunchRecord& r = launches[0];
        EXPECT_EQ(r.title, c.title);
        EXPECT_EQ(r.orientation, c.orientation);
        EXPECT_FALSE(r.force);
        EXPECT_EQ(r.routine, c.routine);
        EXPECT_EQ(r.params->StringValue(c.listKey), ReportQueries::JoinIDs(ids));
        EXPECT_EQ(r.params->HasKey("DayBegin"), c.dayRange);
        if (c.dayRange) {
            EXPECT_EQ(r.params->IntegerValue("DayBegin"), 1);
            EXPECT_EQ(r.params->IntegerValue("DayEnd"), 3);
        }
        // The key's presence is checked apart from its value: three of the five reports must not
        // get it at all, which is different from getting it as false.
        EXPECT_EQ(r.params->HasKey("ShowStaff"), c.showStaff);
        if (c.showStaff) {
            EXPECT_TRUE(r.params->BooleanValue("ShowStaff"));
        }
        EXPECT_TRUE(NewBoxes().isEmpty());
    }
}

// Runs all six buttons twice, first without the privilege and then with it. Without it three
// buttons caution and go on, two stop before the list dialog, and the summary goes on silently;
// with it none shows a box and all six launch.
TEST_F(ActivityTabs, ConfidentialStaffWarnsRefusesOrSaysNothingPerButton) {
    struct Case {
        const char* button;
        const char* box;  // empty: none
        bool picks;       // the list dialog opens after it
    };
    const Case cases[] = {
        {"cmdActSchedule", "1:Staff information is confidential and will not be included", true},
        {"cmdDeptSchedulesTime", "1:Staff information is confidential and will not be included", true},
        {"cmdDeptActivityList", "1:Staff information is confidential and will not be included", true},
        {"cmdDeptSchedulesStaff", "1:Staff information is confidential, this report cannot run", false},
        {"cmdDeptStaffList", "2:Staff information is confidential", false},
        {"cmdDeptActivitySummary", "", true},
    };
    for (const bool privileged : {false, true}) {
        Confidential(true, privileged);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.button) + (privileged ? " privileged" : ""));
            Reset();
            // An empty box text has the terminating zero as its first character, so *c.box is
            // false and no box is expected.
            const bool boxed = !privileged && *c.box;
            // mid(2) drops the digit and colon: "2:Staff information is confidential" is queued as
            // "Staff information is confidential".
            if (boxed) ui.ExpectBox(1, QString::fromLatin1(c.box).mid(2));
            const bool picker = privileged || c.picks;
            if (picker) picks << QList<qint64>{season.dept[0]};
            Press(c.button);
            EXPECT_EQ(NewBoxes(), boxed ? QStringList{c.box} : QStringList{});
            EXPECT_EQ(pickedTypes.size(), picker ? 1 : 0);
            ASSERT_EQ(launches.size(), picker ? 1 : 0);
            // Testing picker first keeps launches[0] from being read after a refusal, when the
            // list is empty. Reports without the key are passed over; the others must show staff
            // exactly when privileged.
            if (picker && launches[0].params->HasKey("ShowStaff")) {
                EXPECT_EQ(launches[0].params->BooleanValue("ShowStaff"), privileged);
            }
        }
    }
}

TEST_F(ActivityTabs, CancelledListAfterTheCautionEndsQuietly) {
    Confidential(true, false);
    ui.ExpectBox(1, "Staff information is confidential and will not be included");
    // std::nullopt in place of an id list plays the cancelled dialog.
    picks << std::nullopt;
    Press("cmdActSchedule");
    EXPECT_EQ(NewBoxes(), QStringList{kHidden});
    EXPECT_TRUE(launches.isEmpty());
    EXPECT_TRUE(viewers.empty());
}

TEST_F(ActivityTabs, ActivityListChecksItsDateFirstAndPassesTheDayAndOptions) {
    ShowTabOf("txtActListDate");
    Confidential(true, false);

    // An empty date: the stop box alone, before the caution and the list dialog.
    form->type("txtActListDate", "");
    // Calls the handler directly instead of moving the focus. Even with an empty date it must
    // leave some text in the day field.
    w->txtActListDate_LostFocus();
    EXPECT_FALSE(form->text("txtActListDay").isEmpty());
    // The message ends in the typed text, here nothing, so the trailing space belongs to the
    // match.
    ui.ExpectBox(1, "Invalid date: ");
    Press("cmdDeptActivityList");
    EXPECT_EQ(NewBoxes(), QStringList{"2:Invalid date: "});
    EXPECT_TRUE(pickedTypes.isEmpty());
    Reset();
    ui.ExpectBox(1, "Invalid date: 2/30/2025");
    form->type("txtActListDate", "2/30/2025");
    Press("cmdDeptActivityList");
    EXPECT_EQ(NewBoxes(), QStringList{"2:Invalid date: 2/30/2025"});
    EXPECT_TRUE(launches.isEmpty());

    struct Case {
        const char* date;
        // Not the popup's tag: -1 selects tag -1, -2 selects tag 0, and the remaining value, 0,
        // selects the trip type. The tag selected is what EType must carry.
        int typeRow;  // -1: "(All)", -2: "(None)", else that type's row
        bool campers, chains, breaks;
        // Day 1 is 6/29/2025, so 7/1 gives 3. Counting runs on through zero: 6/1 lies 28 days
        // before day 1, and 1 - 28 = -27.
        qint64 day;
        qint64 etype;
    };
    const qint64 trip = season.etypeTrip;
    const Case cases[] = {
        {"7/1/2025", -1, false, false, false, 3, -1},
        {"6/30/2025", -2, true, false, true, 2, 0},
        {"7/2/2025", 0, false, true, false, 4, trip},
        // Before the season, still run: a negative camp day.
        {"6/1/2025", -1, false, false, false, -27, -1},
        // The locale's long form reads too.
        {"Tuesday, July 1, 2025", -1, false, false, false, 3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        Reset();
        form->type("txtActListDate", c.date);
        if (c.typeRow == -1)
            PopupTags::SelectTag(w->cbxEType, -1);
        else if (c.typeRow == -2)
            PopupTags::SelectTag(w->cbxEType, 0);
        else
            PopupTags::SelectTag(w->cbxEType, trip);
        w->swIncludeCampersActivityList->SetValue(c.campers);
        w->swChainsActivityList->SetValue(c.chains);
        w->swPageBreak->SetValue(c.breaks);
        // The confidentiality set at the top of the test holds for every row, so the caution comes
        // up on each press and must be queued each time.
        ui.ExpectBox(1, "Staff information is confidential and will not be included");
        picks << QList<qint64>{season.dept[1], season.dept[0]};
        Press("cmdDeptActivityList");
        EXPECT_EQ(NewBoxes(), QStringList{kHidden});
        ASSERT_EQ(launches.size(), 1);
        const ReportLaunch::LaunchRecord& r = launches[0];
        EXPECT_EQ(r.title, "Department Events");
        EXPECT_EQ(r.orientation, 11);
        EXPECT_EQ(r.routine, "DepartmentActivityList");
        const Params& p = r.params;
        EXPECT_EQ(p->StringValue("DeptList"), ReportQueries::JoinIDs({season.dept[1], season.dept[0]}));
        EXPECT_EQ(p->IntegerValue("DayOfCamp"), c.day);
        EXPECT_EQ(p->IntegerValue("EType"), c.etype);
        EXPECT_EQ(p->BooleanValue("IncludeCampers"), c.campers);
        EXPECT_EQ(p->BooleanValue("Chains"), c.chains);
        EXPECT_EQ(p->BooleanValue("PageBreaks"), c.breaks);
        EXPECT_FALSE(p->BooleanValue("ShowStaff"));
        // One day, whatever the active range: no day keys, so no change of days in the viewer.
        EXPECT_FALSE(p->HasKey("DayBegin"));
        EXPECT_FALSE(p->HasKey("DayEnd"));
    }
}

// The department activity list and the medical events on a day without any (one outside the season): the report
// says why, on the viewer's page and in its status line.
TEST_F(ActivityTabs, AReportDayWithoutEventsSaysSoOnThePage) {
    for (const char* button : {"cmdDeptActivityList", "cmdEventsWithMeds"}) {
        SCOPED_TRACE(button);
        Reset();
        // Emptied per button so that the single viewer expected below is the one this press
        // opened.
        viewers.clear();
        ShowTabOf(button);
        w->txtActListDate->setText("8/1/2025");
        w->txtMedDate->setText("8/1/2025");
        // Only the department list asks for a pick; it gets every department, so the empty result
        // comes from the day and not from the choice.
        if (QString(button) == "cmdDeptActivityList") picks << QList<qint64>(season.dept.cbegin(), season.dept.cend());
        Press(button);
        EXPECT_TRUE(NewBoxes().isEmpty()) << NewBoxes().join(" / ").toStdString();
        ASSERT_EQ(viewers.size(), 1u);
        EXPECT_EQ(viewers[0]->StatusLine(), "Nothing to print: the report found no rows.");
        const QImage& page = viewers[0]->pictViewer[0];
        bool drawn = false;
        // Looks for one non-white pixel in the top 20 rows and stops at the first. This proves
        // that something is drawn there; the wording itself is checked through the status line.
        for (int y = 0; y < 20 && !drawn; ++y)
            for (int x = 0; x < page.width() && !drawn; ++x) drawn = page.pixelColor(x, y) != QColor(Qt::white);
        EXPECT_TRUE(drawn) << "the page is blank";
    }
}

TEST_F(ActivityTabs, BestFacilitiesOpensItsWindowWithoutAReport) {
    Press("cmdBestFacilities");
    frmBestFacility* best = frmBestFacility::Open();
    EXPECT_TRUE(best->isVisible());
    EXPECT_TRUE(launches.isEmpty());
    best->close();
    // Delivers pending deferred deletions at once, as no event loop is running here to do it, so a
    // window that closing marked for deletion does not outlive the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
