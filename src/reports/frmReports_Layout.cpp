// The report chooser's control tables: the frame, then the eight tabs, whose rectangles are the window's.
#include "reports/frmReports.h"

#include "controls/EditButton.h"
#include "controls/Images.h"
#include "controls/ReportButton.h"
#include "controls/SwitchButton.h"
#include "platform/BevelButton.h"
#include "platform/Controls.h"
#include "platform/PagePanel.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

namespace {

using Table = std::initializer_list<Control<frmReports>>;
using namespace Anchor;

// Report buttons and switches never take the focus: the keyboard goes to fields, pop-ups and push buttons.
constexpr ControlKind<ReportButton> kReport{[](QWidget* parent, const QString&) {
    // The parent given here owns the button, so nothing else has to delete it. The second
    // argument, the caption column of a table row, is ignored: rows of this kind pass an empty
    // text, and the words beside the picture are a label of their own in the next row. A text put
    // in the caption column would appear nowhere.
    auto* b = new ReportButton(parent);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}};
// Here the caption column of the row becomes the tool tip, because the button is a picture with
// its words elsewhere. The row of cmdEditRules passes "View/Edit Rules", which is then seen only
// when the pointer rests on the button.
constexpr ControlKind<EditButton> kEdit{[](QWidget* parent, const QString& tip) {
    auto* b = new EditButton(parent);
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolTip(tip);
    return b;
}};
// caption "on" starts the switch on, "two-way" makes its off position a choice of its own.
constexpr ControlKind<SwitchButton> kSwitch{[](QWidget* parent, const QString& caption) {
    // The caption column serves as an option and is never shown. It is compared as a whole, so a
    // row can ask for "on" or for "two-way" but not for both, and a different text, the empty one
    // included, leaves the switch as its constructor made it. swFacilities is "two-way" because
    // both of its sides mean something: "All" stands to its left and "Regular" to its right.
    auto* s = new SwitchButton(parent);
    s->setFocusPolicy(Qt::NoFocus);
    if (caption == QLatin1String("two-way")) s->SetTwoWay(true);
    if (caption == QLatin1String("on")) {
        // The start value is set by the program and not by the user, so the switch's signals are
        // held back while it is set. The blocker lives only to the end of this block; after it the
        // switch signals as usual, which the window's handlers depend on.
        const QSignalBlocker quiet(s);
        s->SetValue(true);
    }
    return s;
}};

// This and the functions below are named in the last column of a table row and receive the control
// that the row made. The parameter type therefore has to suit the kind of the row: this one fits
// fields, CentredLabel fits labels. It serves the date fields that stand before a calendar button,
// except txtDepartureDate, whose row names no function and keeps the field's own alignment.
void Centred(QLineEdit* field) {
    field->setAlignment(Qt::AlignCenter);
}
// Used for the dash between the two period pop-ups. The first ends at 250 + 90 = 340 and the
// second starts at 362; the label covers 343 to 359, and centring puts the dash near the middle of
// that gap.
void CentredLabel(QLabel* label) {
    label->setAlignment(Qt::AlignCenter);
}
// For a label standing left of its switch, so that the text ends next to the switch whatever its
// length. lblEachEvent runs from 82 to 212 and its switch starts at 218, which leaves 6 pixels,
// the same as between a switch and the label on its right.
void RightAligned(QLabel* label) {
    // setAlignment replaces the whole alignment, the vertical part included. With AlignRight alone
    // the text would lose the vertical centring a label has by default and sit higher than the
    // switch beside it.
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}
// Shared by the date buttons of the Departments, Campers, Events and Medical tabs, so they look
// and behave alike. Unlike the report buttons and switches they take the focus, by Tab as well as
// by click, so a date can be reached from the keyboard.
void Calendar(BevelButton* b) {
    b->SetPicture(Images::calendardate());
    b->setFocusPolicy(Qt::StrongFocus);
}
// Hiding a child explicitly lasts: when the page around it is shown, Qt leaves the child hidden
// until something shows it by name. The control still exists, so code that uses the member keeps
// working. The parameter is a plain QWidget, so the function would suit other kinds of control
// than the labels that use it here.
void Hidden(QWidget* w) {
    w->setVisible(false);
}
// The switch stays visible but takes no clicks until something enables it. swIncludeTimeOffNotes
// starts this way; its label is a separate control and is not dimmed with it.
void DisabledSwitch(SwitchButton* s) {
    s->setEnabled(false);
}
// The same as Hidden, for rows made with kSwitch. swNotifyStaff uses it while its label in the
// next row uses Hidden, so showing that pair again means changing both rows.
void HiddenSwitch(SwitchButton* s) {
    s->setVisible(false);
}
// Two characters typed at most; the opening may still show the door's longer text for a missing parameter.
void SkillLevel(QLineEdit* field) {
    field->setAlignment(Qt::AlignCenter);
    // The pattern must match the whole text, so a third typed character is refused, while an empty
    // field is accepted because the count starts at 0. The dot takes letters and signs as well as
    // digits; whoever reads the field cannot count on a number. A validator does not hold back
    // text set by the program, whereas a maximum length of 2 would cut it. The field is the
    // validator's parent and deletes it.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral(".{0,2}")), field));
}

// The report column: a button every 35 pixels from 47 down, its caption level with the picture's middle.
constexpr int kColumn = 42;
// 42 + 32 + 8: the button's left edge, its width and a gap of 8 pixels. A change of the column or
// of the button size has to be carried over here by hand, since nothing computes it.
constexpr int kCaption = 82;
// The four numbers are left, top, width and height, not two corners. Button(47) is thus 32 by 32
// pixels at 42, 47. The left edge is a parameter because the Errors tab has a second column of
// buttons; the other tabs leave it out.
constexpr QRect Button(int top, int left = kColumn) {
    return {left, top, 32, 32};
}
// The top asked for is the button's, not the caption's, so a row passes the same value to Button
// and Caption. The 6 is half of what a 20 pixel text leaves in a 32 pixel picture: for a top of 47
// the picture runs from 47 to 79 and the text from 53 to 73, both with their middle at 63.
constexpr QRect Caption(int top, int width, int left = kCaption) {
    return {left, top + 6, width, 20};
}
// Rows count from 0: Row(0) is 47 and Row(3) is 152. The step of 35 leaves 3 pixels between
// buttons 32 high. Where something stands between two rows the table shifts the rest: on the first
// tab Row(2) + 28 = 145 makes room for the switch at 118 to 138. On the Departments and Medical
// tabs Row(3) ends at 184, a line follows at 192, and the next button is placed at 203 directly,
// outside this grid.
constexpr int Row(int n) {
    return 47 + 35 * n;
}

}  // namespace

// Builds from the outside in, and the order matters. The first table makes tabReports, whose pages
// are the parents of the next tables. The table of page 5 makes GroupBox1, the table inside that
// makes GroupBox2, and only then can the last group table be built. Each row names the member that
// receives its control, so a table moved ahead of the one that makes its parent would use a member
// that has not been filled yet.
void frmReports::BuildLayout() {
    // Passed as the set-up function of the tabReports row, so the window starts on the first tab.
    // It captures nothing and works only on the panel handed to it, because the row runs it while
    // the frame is still being built.
    const auto firstTab = [](PagePanel* panel) { panel->SetValue(0); };
    // The table without a parent argument puts its controls in the window itself. The tab names
    // are one text with a line for each page, eight in all. Close ends at 521 + 80 = 601, exactly
    // where the tab panel ends at 21 + 580, and the weeks label stops at 509, 12 pixels before the
    // button; a change in one of these widths has to be matched in the others.
    BuildControls({
        {&frmReports::tabReports,
         Kind::Pages,
         "tabReports",
         "<Bunks>\nStaff\nActivities\nDepartments\nCampers\nEvents\nErrors\nMedical",
         {21, 12, 580, 396},
         LTRB,
         firstTab},
        {&frmReports::cmdClose, Kind::Button, "cmdClose", "Close", {521, 418, 80, 22}, RB},
        {&frmReports::lblWeeksInfo, Kind::Label, "lblWeeksInfo", "<Weeks>", {21, 419, 488, 20}, LRB},
    });
    // Pages count from 0 in the order of the names in the tabReports caption: 0 is <Bunks>, 5 is
    // Events, 7 is Medical. The numbers below are written out by hand, so a tab added or moved in
    // that caption shifts the pages, and the page(n) calls after it must change with it. The
    // lambda reads tabReports when it is called, which is valid only once the frame table above
    // has been built.
    const auto page = [this](int n) { return tabReports->widget(n); };

    // ---- <Bunks> ----
    BuildControls(
        page(0), Design().size,
        {
            {&frmReports::cmdBunkSchedules, kReport, "cmdBunkSchedules", "", Button(Row(0))},
            {&frmReports::lblBunkSchedules, Kind::Label, "lblBunkSchedules", "Schedules", Caption(Row(0), 300)},
            {&frmReports::cmdCounselorBunking, kReport, "cmdCounselorBunking", "", Button(Row(1))},
            {&frmReports::lblCounselorsAndBunks, Kind::Label, "lblCounselorsAndBunks", "Counselors and <Bunks>",
             Caption(Row(1), 300)},
            {&frmReports::swIncludeTimeOffNotes,
             kSwitch,
             "swIncludeTimeOffNotes",
             "",
             {100, 118, 50, 20},
             LT,
             DisabledSwitch},
            {&frmReports::Label2, Kind::Label, "Label2", "Include Time Off Notes", {158, 118, 250, 20}},
            {&frmReports::cmdBunkActSum, kReport, "cmdBunkActSum", "", Button(Row(2) + 28)},
            {&frmReports::lblBunkActSum, Kind::Label, "lblBunkActSum", "<Bunk> Activity Summary",
             Caption(Row(2) + 28, 300)},
            {&frmReports::cmdUnitActSum, kReport, "cmdUnitActSum", "", Button(Row(3) + 28)},
            {&frmReports::lblUnitActSum, Kind::Label, "lblUnitActSum", "<Unit> Activity Summary",
             Caption(Row(3) + 28, 300)},
            {&frmReports::cmdBunkList, kReport, "cmdBunkList", "", Button(Row(4) + 28)},
            {&frmReports::lblBunkList, Kind::Label, "lblBunkList", "<Bunk> List", Caption(Row(4) + 28, 300)},
            {&frmReports::cmdBunkCounselorCoverage, kReport, "cmdBunkCounselorCoverage", "", Button(Row(5) + 28)},
            {&frmReports::lblBunkCounselorCoverage, Kind::Label, "lblBunkCounselorCoverage",
             "Counselor Coverage Summary", Caption(Row(5) + 28, 300)},
        });

    // ---- Staff ----
    BuildControls(
        page(1), Design().size,
        {
            {&frmReports::cmdStaffSchedules, kReport, "cmdStaffSchedules", "", Button(Row(0))},
            {&frmReports::lblStaffSchedules, Kind::Label, "lblStaffSchedules", "Schedules", Caption(Row(0), 110)},
            // No report reads it: kept with the layout, never shown.
            {&frmReports::swNotifyStaff, kSwitch, "swNotifyStaff", "", {200, Row(0) + 8, 36, 16}, LT, HiddenSwitch},
            {&frmReports::lblCamperWeeks2, Kind::Label, "lblCamperWeeks2", "Notify via Slack",
             Caption(Row(0), 150, 242), LT, Hidden},
            {&frmReports::cmdStaffDeptMix, kReport, "cmdStaffDeptMix", "", Button(Row(1))},
            {&frmReports::lblStaffDeptMix, Kind::Label, "lblStaffDeptMix",
             "Department Mix (for Staff with multiple Departments)", Caption(Row(1), 500), LTR},
            {&frmReports::cmdStaffList, kReport, "cmdStaffList", "", Button(Row(2))},
            {&frmReports::lblStaffList, Kind::Label, "lblStaffList", "Staff List (All Active Staff)",
             Caption(Row(2), 300)},
            {&frmReports::cmdSkills, kReport, "cmdSkills", "", Button(Row(3))},
            {&frmReports::lblSkillsByDept, Kind::Label, "lblSkillsByDept",
             "Skills by Department:", Caption(Row(3), 160)},
            {&frmReports::cbxSkillsDept, Kind::Popup, "cbxSkillsDept", "", {250, Row(3) + 6, 187, 20}},
            {&frmReports::cmdSkillLevel, kReport, "cmdSkillLevel", "", Button(Row(4))},
            {&frmReports::lblSkillLevelAtLeast, Kind::Label, "lblSkillLevelAtLeast",
             "Skills levels at least:", Caption(Row(4), 160)},
            {&frmReports::txtSkillLevel, Kind::Field, "txtSkillLevel", "", {250, Row(4) + 5, 32, 22}, LT, SkillLevel},
            {&frmReports::cmdNo, kReport, "cmdNo", "", Button(Row(5))},
            {&frmReports::lblStaffNo, Kind::Label, "lblStaffNo", "Staff with no:", Caption(Row(5), 160)},
            {&frmReports::cbxNo, Kind::Popup, "cbxNo", "", {250, Row(5) + 6, 187, 20}},
            {&frmReports::cmdTimeOff, kReport, "cmdTimeOff", "", Button(Row(6))},
            {&frmReports::lblDaysNightsOff, Kind::Label, "lblDaysNightsOff", "Days and Nights Off (all weeks)",
             Caption(Row(6), 210)},
            {&frmReports::swPartTimeDayNit, kSwitch, "swPartTimeDayNit", "", {300, Row(6) + 6, 50, 20}},
            {&frmReports::lblAdjPTDept1, Kind::Label, "lblAdjPTDept1", "Adjust for Part-Time Departments",
             Caption(Row(6), 220, 356)},
            {&frmReports::cmdTimeOffByPlan, kReport, "cmdTimeOffByPlan", "", Button(Row(7))},
            {&frmReports::lblTimeOffPlans, Kind::Label, "lblTimeOffPlans", "Time Off Plans (all weeks)",
             Caption(Row(7), 210)},
            {&frmReports::swPartTimePlans, kSwitch, "swPartTimePlans", "", {300, Row(7) + 6, 50, 20}},
            {&frmReports::lblAdjPTDept2, Kind::Label, "lblAdjPTDept2", "Adjust for Part-Time Departments",
             Caption(Row(7), 220, 356)},
            {&frmReports::cmdTimeOffConflicts, kReport, "cmdTimeOffConflicts", "", Button(Row(8))},
            {&frmReports::lblTimeOffConflicts, Kind::Label, "lblTimeOffConflicts", "Time Off Conflicts (all weeks)",
             Caption(Row(8), 300)},
            {&frmReports::cmdTimeOffStaffList, kReport, "cmdTimeOffStaffList", "", Button(Row(9))},
            {&frmReports::lblTimeOffStaffList, Kind::Label, "lblTimeOffStaffList", "Time Off Staff List",
             Caption(Row(9), 300)},
        });

    // ---- Activities ----
    BuildControls(page(2), Design().size,
                  {
                      {&frmReports::cmdActSchedule, kReport, "cmdActSchedule", "", Button(Row(0))},
                      {&frmReports::lblActSchedules, Kind::Label, "lblActSchedules", "Schedules", Caption(Row(0), 300)},
                      {&frmReports::cmdBestFacilities,
                       Kind::Button,
                       "cmdBestFacilities",
                       "Best Facilities",
                       {kColumn, 368, 120, 25},
                       LB},
                  });

    // ---- Departments ----
    BuildControls(
        page(3), Design().size,
        {
            {&frmReports::cmdDeptSchedulesTime, kReport, "cmdDeptSchedulesTime", "", Button(Row(0))},
            {&frmReports::lblSchedulesByTime, Kind::Label, "lblSchedulesByTime", "Schedules by Time",
             Caption(Row(0), 300)},
            {&frmReports::cmdDeptSchedulesStaff, kReport, "cmdDeptSchedulesStaff", "", Button(Row(1))},
            {&frmReports::lblDeptSchedulesByStaff, Kind::Label, "lblDeptSchedulesByStaff", "Schedules by Staff",
             Caption(Row(1), 300)},
            {&frmReports::cmdDeptStaffList, kReport, "cmdDeptStaffList", "", Button(Row(2))},
            {&frmReports::lblDeptStaffList, Kind::Label, "lblDeptStaffList", "Staff List", Caption(Row(2), 300)},
            {&frmReports::cmdDeptActivitySummary, kReport, "cmdDeptActivitySummary", "", Button(Row(3))},
            {&frmReports::lblDeptStaffList1, Kind::Label, "lblDeptStaffList1", "Activity Summary",
             Caption(Row(3), 300)},
            {&frmReports::Separator1,
             Kind::Custom<QFrame>,
             "Separator1",
             "",
             {kColumn, 192, 536, 1},
             LTR,
             Controls::SeparatorLine},
            {&frmReports::cmdDeptActivityList, kReport, "cmdDeptActivityList", "", Button(203)},
            {&frmReports::lblDeptActivityList, Kind::Label, "lblDeptActivityList", "Activity List", Caption(203, 140)},
            {&frmReports::txtActListDay, Kind::Label, "txtActListDay", "", {230, 209, 108, 20}, LT},
            {&frmReports::txtActListDate, Kind::Field, "txtActListDate", "", {kCaption, 246, 90, 22}, LT, Centred},
            {&frmReports::cmdGetActListDate, Kind::Bevel, "cmdGetActListDate", "", {178, 239, 36, 36}, LT, Calendar},
            {&frmReports::StaticText6, Kind::Label, "StaticText6", "Event Type:", {kCaption, 284, 80, 20}},
            {&frmReports::cbxEType, Kind::Popup, "cbxEType", "", {165, 284, 210, 20}},
            {&frmReports::swIncludeCampersActivityList,
             kSwitch,
             "swIncludeCampersActivityList",
             "",
             {410, 284, 50, 20}},
            {&frmReports::lblIncludeCampers, Kind::Label, "lblIncludeCampers", "Include Campers", {466, 284, 110, 20}},
            {&frmReports::lblEachEvent,
             Kind::Label,
             "lblEachEvent",
             "Include each event",
             {kCaption, 316, 130, 20},
             LT,
             RightAligned},
            {&frmReports::swChainsActivityList, kSwitch, "swChainsActivityList", "two-way", {218, 316, 50, 20}},
            {&frmReports::lblEventChains, Kind::Label, "lblEventChains", "Event Chains", {274, 316, 120, 20}},
            {&frmReports::swPageBreak, kSwitch, "swPageBreak", "", {kCaption, 346, 50, 20}},
            {&frmReports::lblPageBreak, Kind::Label, "lblPageBreak", "Page break between Periods", {138, 346, 250, 20}},
        });

    // ---- Campers ----
    BuildControls(
        page(4), Design().size,
        {
            {&frmReports::cmdCamperBunkSchedule, kReport, "cmdCamperBunkSchedule", "", Button(Row(0))},
            {&frmReports::lblCamperBunkSchedule, Kind::Label, "lblCamperBunkSchedule", "<Bunk> Schedules",
             Caption(Row(0), 300)},
            {&frmReports::cmdCamperSchedByBunk, kReport, "cmdCamperSchedByBunk", "", Button(Row(1))},
            {&frmReports::lblCamperSchedByBunk, Kind::Label, "lblCamperSchedByBunk", "Individual Schedules by <bunk>",
             Caption(Row(1), 300)},
            {&frmReports::cmdPermissionsByBunk, kReport, "cmdPermissionsByBunk", "", Button(Row(2))},
            {&frmReports::lblPermissionsByBunk, Kind::Label, "lblPermissionsByBunk", "Permissions by <Bunk>",
             Caption(Row(2), 300)},
            {&frmReports::cmdLabels, kReport, "cmdLabels", "", Button(Row(3))},
            // A label without a buddy shows "&" as it stands.
            {&frmReports::lblLabels, Kind::Label, "lblLabels", "Name & Barcode Labels", Caption(Row(3), 300)},
            {&frmReports::cmdActivityListParents, kReport, "cmdActivityListParents", "", Button(Row(4))},
            {&frmReports::lblActivityListParents, Kind::Label, "lblActivityListParents",
             "Activity List for Parents, campers departing:", Caption(Row(4), 290)},
            {&frmReports::txtDepartureDate, Kind::Field, "txtDepartureDate", "", {378, Row(4) + 5, 92, 22}},
            // The calendar button as beside the other report dates.
            {&frmReports::cmdGetDepartureDate,
             Kind::Bevel,
             "cmdGetDepartureDate",
             "",
             {475, Row(4) - 2, 36, 36},
             LT,
             Calendar},
            {&frmReports::cmdSociogram, kReport, "cmdSociogram", "", Button(Row(5))},
            {&frmReports::lblSociogram, Kind::Label, "lblSociogram", "Sociogram", Caption(Row(5), 100)},
            {&frmReports::swIncludeCounselors, kSwitch, "swIncludeCounselors", "on", {190, Row(5) + 8, 36, 16}},
            {&frmReports::lblCamperWeeks1, Kind::Label, "lblCamperWeeks1", "Include Counselors",
             Caption(Row(5), 150, 232)},
            {&frmReports::Separator2,
             Kind::Custom<QFrame>,
             "Separator2",
             "",
             {kColumn, 262, 536, 1},
             LRB,
             Controls::SeparatorLine},
            {&frmReports::cmdCamperSchedules,
             Kind::Button,
             "cmdCamperSchedules",
             "Individual Schedules",
             {kColumn, 274, 165, 28},
             LB},
            {&frmReports::cmdAlphaList, Kind::Button, "cmdAlphaList", "Alphabetical List", {227, 274, 165, 28}, RB},
            {&frmReports::cmdIncompleteSignup,
             Kind::Button,
             "cmdIncompleteSignup",
             "Incomplete Signups",
             {412, 274, 165, 28},
             RB},
            {&frmReports::cmdSignupSheets,
             Kind::Button,
             "cmdSignupSheets",
             "Signup Sheets",
             {kColumn, 309, 165, 28},
             LB},
            {&frmReports::cmdDuplicateNames,
             Kind::Button,
             "cmdDuplicateNames",
             "Duplicate Names",
             {227, 309, 165, 28},
             RB},
            {&frmReports::cmdBirthdays, Kind::Button, "cmdBirthdays", "Birthdays in Camp", {412, 309, 165, 28}, RB},
            {&frmReports::cmdPlacard, Kind::Button, "cmdPlacard", "Full Page Placard", {kColumn, 344, 165, 28}, LB},
            {&frmReports::cmdDisappointed,
             Kind::Button,
             "cmdDisappointed",
             "Didn't Get 1st Choice",
             {227, 344, 165, 28},
             RB},
            {&frmReports::cmdRequestsScores,
             Kind::Button,
             "cmdRequestsScores",
             "Requests Scores",
             {412, 344, 165, 28},
             RB},
        });

    // ---- Events ----
    BuildControls(page(5), Design().size,
                  {
                      {&frmReports::cmdNoBunkCounselor, kReport, "cmdNoBunkCounselor", "", Button(Row(0))},
                      {&frmReports::lblNoBunkCounselor, Kind::Label, "lblNoBunkCounselor",
                       "Events without <Bunk> Counselor", Caption(Row(0), 400)},
                      {&frmReports::GroupBox1, Kind::Group, "GroupBox1", "", {kColumn, 92, 536, 290}, LTR},
                  });
    // Inside the group boxes rectangles are the box's own.
    BuildControls(
        GroupBox1,
        {
            {&frmReports::lblWDP, Kind::Label, "lblWDP", "Date, Periods:", {12, 16, 96, 20}},
            {&frmReports::txtEventDate, Kind::Field, "txtEventDate", "", {110, 15, 90, 22}, LT, Centred},
            {&frmReports::cmdGetEventDate, Kind::Bevel, "cmdGetEventDate", "", {205, 8, 36, 36}, LT, Calendar},
            {&frmReports::cbxEventPeriod, Kind::Popup, "cbxEventPeriod", "", {250, 16, 90, 20}},
            {&frmReports::lblWDP1, Kind::Label, "lblWDP1", "-", {343, 16, 16, 20}, LT, CentredLabel},
            {&frmReports::cbxEventPeriod2, Kind::Popup, "cbxEventPeriod2", "", {362, 16, 90, 20}},
            {&frmReports::GroupBox2, Kind::Group, "GroupBox2", "", {20, 52, 496, 123}},
            {&frmReports::cmdMissingPeople, kReport, "cmdMissingPeople", "", {20, 186, 32, 32}},
            {&frmReports::lblMissingPeople, Kind::Label, "lblMissingPeople", "Missing People", {60, 192, 200, 20}},
            {&frmReports::cmdAvailableFacilities, kReport, "cmdAvailableFacilities", "", {20, 226, 32, 32}},
            {&frmReports::lblAvailableFacilities,
             Kind::Label,
             "lblAvailableFacilities",
             "Available Facilities",
             {60, 232, 140, 20}},
            {&frmReports::lblAvailableFacilities1,
             Kind::Label,
             "lblAvailableFacilities1",
             "All",
             {200, 232, 40, 20},
             LT,
             RightAligned},
            {&frmReports::swFacilities, kSwitch, "swFacilities", "two-way", {246, 232, 50, 20}},
            {&frmReports::lblAvailableFacilities2,
             Kind::Label,
             "lblAvailableFacilities2",
             "Regular",
             {302, 232, 80, 20}},
        });
    // Positions count from the corner of GroupBox2, which itself stands at 20, 52 in GroupBox1:
    // the Event List button at 10, 8 is therefore at 30, 60 of the outer box. Moving either box
    // takes its contents along without a change here. The switches stand in columns at 10 and 250
    // with a step of 36 pixels, and the last row ends at 106 of the box's 123. Rainy and hot day
    // both start off, as the handlers that keep them apart expect.
    BuildControls(
        GroupBox2,
        {
            {&frmReports::cmdEventList, kReport, "cmdEventList", "", {10, 8, 32, 32}},
            {&frmReports::lblEventList, Kind::Label, "lblEventList", "Event List", {50, 14, 150, 20}},
            {&frmReports::swEventsWithCampers, kSwitch, "swEventsWithCampers", "", {250, 14, 50, 20}},
            {&frmReports::lblEventsWithCampers,
             Kind::Label,
             "lblEventsWithCampers",
             "Events with Campers",
             {306, 14, 180, 20}},
            {&frmReports::swIncludeStaffEventList, kSwitch, "swIncludeStaffEventList", "on", {10, 50, 50, 20}},
            {&frmReports::lblIncludeStaffEventList,
             Kind::Label,
             "lblIncludeStaffEventList",
             "Include Staff Names",
             {66, 50, 170, 20}},
            {&frmReports::swHotDay, kSwitch, "swHotDay", "", {250, 50, 50, 20}},
            {&frmReports::lblHotDay, Kind::Label, "lblHotDay", "Hot Day Events", {306, 50, 180, 20}},
            {&frmReports::swIncludeCampersEventList, kSwitch, "swIncludeCampersEventList", "", {10, 86, 50, 20}},
            {&frmReports::lblIncludeCampersEventList,
             Kind::Label,
             "lblIncludeCampersEventList",
             "Include Camper Names",
             {66, 86, 170, 20}},
            {&frmReports::swRainyDay, kSwitch, "swRainyDay", "", {250, 86, 50, 20}},
            {&frmReports::lblRainyDay, Kind::Label, "lblRainyDay", "Rainy Day Events", {306, 86, 180, 20}},
        });

    // ---- Errors ----
    constexpr int kIssues = 78;
    // 78 + 32 + 8, the same distance from button to caption as in the usual column. The whole
    // column stands 36 pixels further right than on the other tabs, because cmdEditRules takes the
    // usual place at 42 to 74 in the last row, next to the report button it belongs with.
    constexpr int kIssueCaption = 118;
    // The same step of 35 as Row, but starting one row lower, since the list switch at 50 takes
    // the first: issueRow(0) is 82, which is Row(1), and issueRow(7) is 327, which is Row(8).
    const auto issueRow = [](int n) { return 82 + 35 * n; };
    // The last row holds two buttons with one top, told apart only by the left argument:
    // cmdEditRules leaves it out and lands at 42, cmdCustomRules passes kIssues and lands at 78. A
    // report added to this tab has to pass kIssues and kIssueCaption in the same way, or its
    // button and text fall into the column of the other tabs. The list switch starts on, so
    // results are asked for in the list unless the user turns it off.
    BuildControls(
        page(6), Design().size,
        {
            {&frmReports::swItemList, kSwitch, "swItemList", "on", {kColumn, 50, 50, 20}},
            {&frmReports::lblItemList, Kind::Label, "lblItemList", "Display results in active list", {98, 50, 300, 20}},
            {&frmReports::cmdEventStaffIssues, kReport, "cmdEventStaffIssues", "", Button(issueRow(0), kIssues)},
            {&frmReports::lblEventStaffIssues, Kind::Label, "lblEventStaffIssues", "Events with Staff issues",
             Caption(issueRow(0), 440, kIssueCaption)},
            {&frmReports::cmdOverloadedLoc, kReport, "cmdOverloadedLoc", "", Button(issueRow(1), kIssues)},
            {&frmReports::lblMultipleEvents, Kind::Label, "lblMultipleEvents",
             "Multiple Events at the same place and time", Caption(issueRow(1), 440, kIssueCaption)},
            {&frmReports::cmdOverloadedLocNoStaff, kReport, "cmdOverloadedLocNoStaff", "",
             Button(issueRow(2), kIssues)},
            {&frmReports::lblMultipleEvents1, Kind::Label, "lblMultipleEvents1",
             "Multiple Events at the same place and time (staff not required)",
             Caption(issueRow(2), 460, kIssueCaption)},
            {&frmReports::cmdBunkQuality, kReport, "cmdBunkQuality", "", Button(issueRow(3), kIssues)},
            {&frmReports::lblBunkQuality, Kind::Label, "lblBunkQuality", "<Bunk> Schedule Issues",
             Caption(issueRow(3), 440, kIssueCaption)},
            {&frmReports::cmdBunkGender, kReport, "cmdBunkGender", "", Button(issueRow(4), kIssues)},
            {&frmReports::lblBunkGender, Kind::Label, "lblBunkGender", "<Bunk> Gender Issues",
             Caption(issueRow(4), 440, kIssueCaption)},
            {&frmReports::cmdStaffQuality, kReport, "cmdStaffQuality", "", Button(issueRow(5), kIssues)},
            {&frmReports::lblStaffQuality, Kind::Label, "lblStaffQuality", "Staff Schedule Issues",
             Caption(issueRow(5), 440, kIssueCaption)},
            {&frmReports::cmdCamperIssues, kReport, "cmdCamperIssues", "", Button(issueRow(6), kIssues)},
            {&frmReports::lblCamperIssues, Kind::Label, "lblCamperIssues", "Camper Schedule Issues",
             Caption(issueRow(6), 440, kIssueCaption)},
            {&frmReports::cmdEditRules, kEdit, "cmdEditRules", "View/Edit Rules", Button(issueRow(7))},
            {&frmReports::cmdCustomRules, kReport, "cmdCustomRules", "", Button(issueRow(7), kIssues)},
            {&frmReports::lblCustomRules, Kind::Label, "lblCustomRules", "Custom Rules",
             Caption(issueRow(7), 440, kIssueCaption)},
        });

    // ---- Medical ----
    BuildControls(
        page(7), Design().size,
        {
            {&frmReports::cmdMedListCounselor, kReport, "cmdMedListCounselor", "", Button(Row(0))},
            {&frmReports::lblMedsCounselors, Kind::Label, "lblMedsCounselors", "Medication list for counselors",
             Caption(Row(0), 300)},
            {&frmReports::cmdAllMeds, kReport, "cmdAllMeds", "", Button(Row(1))},
            {&frmReports::lblAllMeds, Kind::Label, "lblAllMeds", "All Medications", Caption(Row(1), 300), LT, Hidden},
            {&frmReports::cmdAllMeds1, kReport, "cmdAllMeds1", "", Button(Row(2))},
            {&frmReports::lblAllMeds1, Kind::Label, "lblAllMeds1", "All Medications (no names)", Caption(Row(2), 300)},
            {&frmReports::cmdMedsByTime, kReport, "cmdMedsByTime", "", Button(Row(3))},
            {&frmReports::lblAllMeds2, Kind::Label, "lblAllMeds2", "Medications by Time", Caption(Row(3), 300)},
            {&frmReports::Separator3,
             Kind::Custom<QFrame>,
             "Separator3",
             "",
             {kColumn, 192, 536, 1},
             LRB,
             Controls::SeparatorLine},
            {&frmReports::cmdEventsWithMeds, kReport, "cmdEventsWithMeds", "", Button(203)},
            {&frmReports::lblEventsMeds, Kind::Label, "lblEventsMeds", "Events requiring medications",
             Caption(203, 180)},
            {&frmReports::txtMedDate, Kind::Field, "txtMedDate", "", {268, 208, 90, 22}, LT, Centred},
            {&frmReports::cmdGetMedDate, Kind::Bevel, "cmdGetMedDate", "", {363, 201, 36, 36}, LT, Calendar},
            {&frmReports::txtMedDay, Kind::Label, "txtMedDay", "", {406, 209, 108, 20}, LT},
        });
}
