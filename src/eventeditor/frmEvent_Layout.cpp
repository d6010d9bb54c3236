// The event editor's construction: the window, its seven pages, the column beside them and every control's
// text, place and starting state. Rectangles are window coordinates, also on the pages and inside boxes.
#include "eventeditor/frmEvent.h"

#include "controls/Images.h"
#include "controls/SwitchButton.h"
#include "platform/BevelButton.h"
#include "platform/Canvas.h"
#include "platform/ControlStyles.h"
#include "platform/Controls.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"
#include "platform/SpellArea.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace {

using ControlStyles::Disabled;
using ControlStyles::UpdateInfoStyle;
using ControlStyles::Wrapped;

using Table = std::initializer_list<Control<frmEvent>>;

// A rectangle the window's design gives in window coordinates, measured inside a box that stands at origin.
constexpr QRect In(QPoint origin, QRect windowRect) {
    // Only the corner moves, the size stays: cmdOK's {636, 354, 75, 22} in the box at {445, 330}
    // becomes {191, 24, 75, 22}.
    return windowRect.translated(-origin);
}

// The event page's boxes hold names such as "Canoeing Canoeing at Lake Dock" and "Afternoon": the pages are this
// much wider than the rest of the pages' tables need, and everything right of them sits this much further right.
// Controls inside a group or box keep their places relative to it.
constexpr int kWider = 120;
constexpr QRect Righter(QRect windowRect) {
    // Moves without widening: {445, 250, 275, 55} becomes {565, 250, 275, 55}.
    return windowRect.translated(kWider, 0);
}
// Each origin repeats the corner its box has in the tables of BuildLayout, before any shift by
// kWider. The rectangles handed to In are unshifted too, so the shift cancels out. Whoever moves a
// box in its table has to change its origin here and the rectangles of its contents by the same
// amount, or the contents drift inside the box.
constexpr QPoint kRectUpdate{471, 397};
constexpr QPoint kRectUpdateBunk{40, 380};
constexpr QPoint kRectUpdateStaff{40, 380};
constexpr QPoint kRectUpdateCamper{40, 372};
constexpr QPoint kEventGroup{445, 250};
constexpr QPoint kModify{445, 37};
constexpr QPoint kThisEvent{445, 330};
// The corner of cvScan on the Campers page, whose field and label are placed inside the canvas and
// not on the page.
constexpr QPoint kScan{213, 264};

// The rounded box of an update-info text: black edge, white fill.
constexpr ControlKind<Controls::RoundRect> kUpdateBox{[](QWidget* parent, const QString&) {
    auto* box = new Controls::RoundRect(QString(), 16, 1, parent);
    QPalette p = box->palette();
    // WindowText is what the box draws its edge with and Window what it is filled with. Both are
    // set on the widget's own palette, so the look does not follow the colours of the window
    // around it.
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Window, Qt::white);
    box->setPalette(p);
    return box;
}};
// The quality colour: a round spot without an edge. RoundRect always draws an edge, so it takes the fill's colour.
constexpr ControlKind<Controls::RoundRect> kQualitySpot{[](QWidget* parent, const QString&) {
    auto* spot = new Controls::RoundRect(QString(), 16, 1, parent);
    QPalette p = spot->palette();
    // Edge and fill start out the same white. Code that colours the spot later has to set both
    // roles, or a white ring stays around the new colour.
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Window, Qt::white);
    spot->setPalette(p);
    return spot;
}};

// Functions like this one stand as the last entry of a table row and take the control that the row
// describes. Their parameter type decides which kinds of control they fit.
void Centred(QLabel* label) {
    label->setAlignment(Qt::AlignCenter);
}
void CentredUnderlined(QLabel* label) {
    Centred(label);
    // The font is copied, changed and set back, because a widget hands out its font read-only.
    QFont f = label->font();
    f.setUnderline(true);
    label->setFont(f);
}
// A line edit has its own setAlignment, not one shared with QLabel, so Centred cannot serve for
// fields.
void CentredField(QLineEdit* field) {
    field->setAlignment(Qt::AlignCenter);
}
void ReadOnly(QLineEdit* field) {
    // Unlike a disabled field, a read-only one still lets the user select and copy its text.
    field->setReadOnly(true);
}
void Hidden(QWidget* control) {
    control->setVisible(false);
}
void HiddenDisabled(QWidget* control) {
    // Showing such a control again is not enough to make it usable: it has to be enabled as well.
    control->setVisible(false);
    control->setEnabled(false);
}
std::function<void(QWidget*)> Tip(const QString& tip) {
    // The text is captured by value. The QString made from the literal in a table row is gone by
    // the end of that statement, so a captured reference could outlive it.
    return [tip](QWidget* control) { control->setToolTip(tip); };
}
std::function<void(QWidget*)> DisabledTip(const QString& tip) {
    // For buttons that need something to work on first. Ungroup and Regroup use it, and ShowGroup
    // enables them once the event is in a group and the user has the Update privilege.
    return [tip](QWidget* control) {
        control->setToolTip(tip);
        control->setEnabled(false);
    };
}
// One column, no heading, several rows at a time.
void ListStyle(ListBox* list) {
    // Ctrl and Shift extend the selection, so the pages' commands have to work on a list of rows,
    // and a selection handler has to expect none, one or several.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // With the bar permanently shown, the width left for the text does not jump when rows come or
    // go.
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setFrameShape(QFrame::StyledPanel);
}
void WarningStyle(QLabel* label) {
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor(128, 0, 0));
    label->setPalette(p);
    // The label is built with its text but out of sight; code that finds a reason to warn has to
    // show it.
    label->setVisible(false);
}

}  // namespace

// The order of the calls matters. The first one makes the tabs and the outer boxes, and the later
// ones use those as parents: a box or a page must exist before its contents are built. The same
// holds within the pages, where an update-info box comes before its text.
void frmEvent::BuildLayout() {
    setMaximumSize(32000, 32000);
    using namespace Anchor;

    // The window opens on the Event page, whichever page is built last.
    const auto pages = [](PagePanel* panel) { panel->SetValue(PageEvent); };
    // The lines of tabEvent's text are the captions of its seven pages, so a page added or moved
    // there also needs its place among the page numbers used below. The tabs take kWider as extra
    // width, and everything to the right of them is moved by the same amount.
    BuildControls({
        {&frmEvent::tabEvent,
         Kind::Pages,
         "tabEvent",
         "Event\n<bunks>\nStaff\nCampers\nGroup\nSignup\nNotes",
         {20, 18, 413 + kWider, 430},
         LTB,
         pages},
        {&frmEvent::RectUpdate, kUpdateBox, "RectUpdate", "", Righter({471, 397, 157, 51}), RB},
        {&frmEvent::cmdCancel, Kind::Button, "cmdCancel", "Cancel", Righter({650, 426, 70, 22}), RB},
        {&frmEvent::grpEventGroup, Kind::Group, "grpEventGroup", "All Events in Group for Weeks...",
         Righter({445, 250, 275, 55}), RB},
        {&frmEvent::GroupBox4, Kind::Group, "GroupBox4", "Modify These Event Elements", Righter({445, 37, 275, 201}),
         TR},
        {&frmEvent::grpThisEvent, Kind::Group, "grpThisEvent", "This Event", Righter({445, 330, 275, 55}), RB},
    });
    // {477, 404} less the origin {471, 397} puts the text at {6, 7} inside the box. Neither number
    // contains kWider, although the box itself stands 120 further right.
    BuildControls(RectUpdate, {
                                  {&frmEvent::UpdateInfo, Kind::Label, "UpdateInfo", "",
                                   In(kRectUpdate, {477, 404, 145, 34}), LT, UpdateInfoStyle},
                              });
    // Both buttons act on a whole group and start disabled. ShowGroup turns them on for an event
    // that has a group when the user has the Update privilege.
    BuildControls(grpEventGroup, {
                                     {&frmEvent::cmdDeleteEventGroup, Kind::Button, "cmdDeleteEventGroup",
                                      "Delete Events", In(kEventGroup, {465, 272, 120, 22}), LT, Disabled},
                                     {&frmEvent::cmdOKGroup, Kind::Button, "cmdOKGroup", "OK Events",
                                      In(kEventGroup, {602, 272, 100, 22}), LT, Disabled},
                                 });
    // A check box does not wrap its text, so chModMinMaxTarget has none and this label beside it
    // carries the caption over two lines.
    const auto minMaxCaption = [](QLabel* label) {
        Wrapped(label);
        label->setToolTip(QStringLiteral("Min / Target / Max"));
    };
    // One box for each element of the event that can be written. The pages' handlers tick them:
    // Hidden, for example, is ticked while its value differs from the loaded one, and Campers as
    // soon as a ticket in the copy is changed. The boxes stand in two columns, at 458 and 596;
    // chModHidden's {458, 196} becomes {13, 159} inside the group box.
    const Table modify = {
        {&frmEvent::chModActLoc, Kind::Check, "chModActLoc", "Activity / Location", In(kModify, {458, 56, 135, 20})},
        {&frmEvent::chModEType, Kind::Check, "chModEType", "Event Type", In(kModify, {458, 76, 108, 20})},
        {&frmEvent::chModWeek, Kind::Check, "chModWeek", "Week", In(kModify, {458, 96, 100, 20})},
        {&frmEvent::chModDay, Kind::Check, "chModDay", "Day of Week", In(kModify, {458, 116, 120, 20})},
        {&frmEvent::chModDayOfCamp, Kind::Check, "chModDayOfCamp", "Date", In(kModify, {458, 136, 100, 20})},
        {&frmEvent::chModPeriod, Kind::Check, "chModPeriod", "Period", In(kModify, {458, 156, 100, 20})},
        {&frmEvent::chModContinues, Kind::Check, "chModContinues", "Continues", In(kModify, {458, 176, 100, 20})},
        {&frmEvent::chModHidden, Kind::Check, "chModHidden", "Hidden", In(kModify, {458, 196, 100, 20})},
        {&frmEvent::chModTemporary, Kind::Check, "chModTemporary", "Temporary", In(kModify, {458, 216, 113, 20})},
        {&frmEvent::chModBunks, Kind::Check, "chModBunks", "<bunks>", In(kModify, {596, 56, 100, 20})},
        {&frmEvent::chModStaff, Kind::Check, "chModStaff", "Staff", In(kModify, {596, 76, 100, 20})},
        {&frmEvent::chModCampers, Kind::Check, "chModCampers", "Campers", In(kModify, {596, 96, 100, 20})},
        {&frmEvent::chModGender, Kind::Check, "chModGender", "Gender", In(kModify, {596, 116, 100, 20})},
        {&frmEvent::chModMinMaxTarget, Kind::Check, "chModMinMaxTarget", "", In(kModify, {596, 136, 20, 20})},
        {&frmEvent::Label2, Kind::Label, "Label2", "Min / Target / Max", In(kModify, {615, 138, 80, 35}), LT,
         minMaxCaption},
        {&frmEvent::chModLocked, Kind::Check, "chModLocked", "Group Lock", In(kModify, {596, 166, 102, 20})},
        {&frmEvent::chModSecretSignup, Kind::Check, "chModSecretSignup", "Secret Signup",
         In(kModify, {596, 186, 120, 20})},
        {&frmEvent::chModNotes, Kind::Check, "chModNotes", "Notes", In(kModify, {596, 206, 100, 20})},
    };
    // The positions in this table are already measured from GroupBox4's corner, so it fits no
    // other parent.
    BuildControls(GroupBox4, modify);
    // All three buttons start disabled, so the event can be neither deleted nor written from here
    // until code that has loaded it enables them. Cancel stands outside this box and works from
    // the start.
    BuildControls(
        grpThisEvent,
        {
            {&frmEvent::cmdDelete, Kind::Button, "cmdDelete", "Delete", In(kThisEvent, {458, 353, 75, 22}), LT,
             Disabled},
            {&frmEvent::cmdOK, Kind::Button, "cmdOK", "OK", In(kThisEvent, {636, 354, 75, 22}), LT, Disabled},
            {&frmEvent::cmdApply, Kind::Button, "cmdApply", "Apply", In(kThisEvent, {547, 353, 75, 22}), LT, Disabled},
        });

    // ---- Page "Event" ----
    const auto calendarButton = [](BevelButton* b) { b->SetPicture(Images::calendardate()); };
    // kWider goes into the widths of cbxActLoc and cbxPeriod and into the left edges of cbxEType
    // and its label. That gives 40 + 303 = 343 for the end of the activity box, 368 for the start
    // of the type box, and 534 as the right edge of both the type and the period box. StaticText1
    // is one set of labels shared by several pages: 0 to 2 are used here, 3 on Campers and 4 to 6
    // on Signup, so a new label needs a number that is still free.
    const Table eventPage = {
        {&frmEvent::StaticText1, 0, Kind::Label, "Activity & Location:", {40, 54, 138, 20}},
        {&frmEvent::cbxActLoc, Kind::Popup, "cbxActLoc", "", {40, 74, 183 + kWider, 20}},
        {&frmEvent::StaticText1, 1, Kind::Label, "Event Type:", {248 + kWider, 54, 96, 20}},
        {&frmEvent::cbxEType, Kind::Popup, "cbxEType", "", {248 + kWider, 74, 166, 20}},
        {&frmEvent::StaticText1, 2, Kind::Label, "Week, Day, Period:", {40, 105, 115, 20}},
        {&frmEvent::cbxWeek, Kind::Popup, "cbxWeek", "", {160, 104, 63, 20}},
        {&frmEvent::cbxDay, Kind::Popup, "cbxDay", "", {248, 104, 63, 20}},
        {&frmEvent::cbxPeriod, Kind::Popup, "cbxPeriod", "", {329, 104, 85 + kWider, 20}},
        {&frmEvent::cmdGetEventDate, Kind::Bevel, "cmdGetEventDate", "", {119, 130, 36, 36}, LT, calendarButton},
        {&frmEvent::lblEventDate, Kind::Label, "lblEventDate", "", {160, 135, 253, 20}, LT, Centred},
        {&frmEvent::chChain,
         Kind::Check,
         "chChain",
         "Event is continued from previous period",
         {40, 173, 372, 20},
         LT,
         Disabled},
        {&frmEvent::chContinues, Kind::Check, "chContinues", "Event continues into next period:", {40, 193, 239, 20}},
        {&frmEvent::txtNextEvent, Kind::Label, "txtNextEvent", "", {60, 213, 269, 30}, LT, Wrapped},
        {&frmEvent::cmdEditContinued, Kind::Button, "cmdEditContinued", "Edit...", {341, 204, 80, 22}, LT, Disabled},
        {&frmEvent::chHidden,
         Kind::Check,
         "chHidden",
         "Hidden Event",
         {40, 248, 183, 20},
         LT,
         Tip("Event remains in the system but hidden from all schedules.  Useful for removing things that you might "
             "need later - just unhide it.")},
        {&frmEvent::chTemporary,
         Kind::Check,
         "chTemporary",
         "Temporary Event",
         {40, 268, 183, 20},
         LT,
         Tip("Use this for events that will not occur next year. There is an easy way to delete all temporary "
             "events.")},
        {&frmEvent::chCustom, Kind::Check, "chCustom", "Custom Event:", {40, 288, 183, 20}},
        {&frmEvent::txtCustom, Kind::Field, "txtCustom", "", {60, 312, 353, 22}},
        {&frmEvent::StaticText9, Kind::Label, "StaticText9", "Attendance:", {40, 350, 88, 17}},
        {&frmEvent::txtLiveCheck, Kind::Field, "txtLiveCheck", "", {140, 350, 273, 22}, LT, ReadOnly},
        {&frmEvent::lblWarnings, Kind::Label, "lblWarnings", "Meds Prepared!", {235, 255, 177, 45}, LT, WarningStyle},
        {&frmEvent::chSecretSignup,
         Kind::Check,
         "chSecretSignup",
         "Secret Signup - do not include with signups",
         {40, 380, 373, 20},
         LT,
         Tip("If checked, do not display this event in the online signup system.")},
        {&frmEvent::EvQualColor, kQualitySpot, "EvQualColor", "", {40, 408, 20, 20}, LB},
        {&frmEvent::lblQualityInfo, Kind::Label, "lblQualityInfo", "", {70, 408, 344, 20}, LB},
    };
    // The parent is the page, yet the rectangles count from the window's corner; that is why rows
    // on a page do without In, while rows inside a box need it.
    BuildControls(tabEvent->widget(PageEvent), Design().size, eventPage);

    // ---- Page "<bunks>" ----
    BuildControls(tabEvent->widget(PageBunks), Design().size,
                  {
                      {&frmEvent::RectUpdateBunk, kUpdateBox, "RectUpdateBunk", "", {40, 380, 157, 51}, LB},
                      {&frmEvent::lstBunks, Kind::ListBox, "lstBunks", "", {40, 54, 157, 297}, LTB, ListStyle},
                      {&frmEvent::cmdAddBunks, Kind::Button, "cmdAddBunks", "Add", {225, 140, 80, 22}},
                      {&frmEvent::cmdRemoveBunks, Kind::Button, "cmdRemoveBunks", "Remove", {325, 140, 80, 22}},
                      {&frmEvent::lblBunks, Kind::Label, "lblBunks", "0 <bunks>", {40, 356, 157, 20}, LB},
                  });
    // RectUpdateBunk comes from the call just above and is the parent here. The text lands at {5,
    // 8} in it, and its width of 145 leaves room on both sides of a box 157 wide.
    BuildControls(RectUpdateBunk, {
                                      {&frmEvent::UpdateInfoBunk, Kind::Label, "UpdateInfoBunk", "",
                                       In(kRectUpdateBunk, {45, 388, 145, 34}), LT, UpdateInfoStyle},
                                  });

    // ---- Page "Staff" ----
    const Table staffPage = {
        {&frmEvent::lstStaff, Kind::ListBox, "lstStaff", "", {40, 54, 157, 297}, LTB, ListStyle},
        {&frmEvent::radStaffLevel, 1, Kind::Radio, "Primary", {225, 55, 100, 20}},
        {&frmEvent::radStaffLevel, 2, Kind::Radio, "Secondary", {225, 75, 100, 20}},
        {&frmEvent::radStaffLevel, 3, Kind::Radio, "Assist", {225, 95, 100, 20}},
        {&frmEvent::chStaffFlagged, Kind::Check, "chStaffFlagged", "<flagged>", {225, 115, 188, 20}},
        {&frmEvent::cmdAddStaff, Kind::Button, "cmdAddStaff", "Add", {225, 140, 80, 22}},
        {&frmEvent::cmdRemoveStaff, Kind::Button, "cmdRemoveStaff", "Remove", {325, 140, 80, 22}},
        {&frmEvent::cmdUpdateStaff, Kind::Button, "cmdUpdateStaff", "Update", {225, 170, 80, 22}},
        {&frmEvent::cmdRestoreStaff, Kind::Button, "cmdRestoreStaff", "Restore", {325, 170, 80, 22}},
        {&frmEvent::cmdFindStaff, Kind::Button, "cmdFindStaff", "Find", {225, 200, 80, 22}},
        {&frmEvent::cmdMissingStaff, Kind::Button, "cmdMissingStaff", "Missing", {225, 230, 80, 22}},
        {&frmEvent::lblStaff, Kind::Label, "lblStaff", "0 Staff", {40, 356, 157, 20}, LB},
        {&frmEvent::RectUpdateStaff, kUpdateBox, "RectUpdateStaff", "", {40, 380, 157, 51}, LB},
        {&frmEvent::cmdExtraStaff, Kind::Button, "cmdExtraStaff", "Extra...", {325, 230, 80, 22}},
    };
    // The radio buttons of a set are numbered from 1, not 0, and the number goes with the caption:
    // 1 is Primary, 2 Secondary and 3 Assist. Reordering the rows is harmless, renumbering them is
    // not.
    BuildControls(tabEvent->widget(PageStaff), Design().size, staffPage);
    // {46, 388} less {40, 380} gives {6, 8}. The box has the same corner as the one on the <bunks>
    // page, but each has its own origin so that one can move without the other.
    BuildControls(RectUpdateStaff, {
                                       {&frmEvent::UpdateInfoStaff, Kind::Label, "UpdateInfoStaff", "",
                                        In(kRectUpdateStaff, {46, 388, 145, 34}), LT, UpdateInfoStyle},
                                   });

    // ---- Page "Campers" ----
    const auto scanCanvas = [](Canvas* c) {
        // The canvas itself takes no keyboard focus; typing belongs to the field on it.
        c->setFocusPolicy(Qt::NoFocus);
        // Hiding the canvas hides the field and the label on it too, so showing or hiding the
        // whole scan area takes a single call.
        c->setVisible(false);
    };
    const auto genderSegments = [this](QWidget* host) {
        // The segments are kept in a member because later code needs them, which is why the lambda
        // captures this. segGender_Pressed compares the index of the pressed segment with the
        // loaded O_GenderCamper, so the order Mixed, Boys, Girls has to agree with the stored
        // values.
        segGenderSegments =
            Controls::MakeSegments(host, QStringLiteral("segGender"),
                                   {QStringLiteral("Mixed"), QStringLiteral("Boys"), QStringLiteral("Girls")}, 55);
    };
    // The numbers of radChoice are data, not just an order: CheckedChoice returns them and
    // SaveCamper stores them as the ticket's choice. The update box here is 65 high where the
    // other pages have 51, because lstCampers_Change adds the scheduling method on a line of its
    // own below who and when.
    const Table campersPage = {
        {&frmEvent::RectUpdateCamper, kUpdateBox, "RectUpdateCamper", "", {40, 372, 157, 65}, LB},
        {&frmEvent::lblCampers, Kind::Label, "lblCampers", "0 Campers", {40, 351, 157, 20}, LB},
        {&frmEvent::lstCampers,
         Kind::ListBox,
         "lstCampers",
         "",
         {40, 54, 157, 292},
         LTB,
         [](ListBox* list) {
             // A row takes one setup function, so the common list style is called from within this
             // one before the tooltip is added.
             ListStyle(list);
             list->setToolTip(QStringLiteral("Right-click to copy camper names"));
         }},
        {&frmEvent::StaticText1, 3, Kind::Label, "Choice:", {225, 55, 51, 20}},
        {&frmEvent::radChoice, 1, Kind::Radio, "1", {291, 55, 40, 20}},
        {&frmEvent::radChoice, 2, Kind::Radio, "2", {337, 55, 40, 20}},
        {&frmEvent::radChoice, 3, Kind::Radio, "3", {380, 55, 40, 20}},
        {&frmEvent::chHiddenCamper, Kind::Check, "chHiddenCamper", "Hidden", {225, 80, 88, 20}},
        {&frmEvent::chNoShow, Kind::Check, "chNoShow", "No-Show", {325, 80, 88, 20}},
        {&frmEvent::cmdAddCampers, Kind::Button, "cmdAddCampers", "Add", {220, 110, 90, 22}},
        {&frmEvent::cmdRemoveCampers, Kind::Button, "cmdRemoveCampers", "Remove", {320, 110, 90, 22}},
        {&frmEvent::cmdUpdateCamper, Kind::Button, "cmdUpdateCamper", "Update", {220, 140, 90, 22}},
        {&frmEvent::cmdRestoreCamper, Kind::Button, "cmdRestoreCamper", "Restore", {320, 140, 90, 22}},
        {&frmEvent::cmdRequests, Kind::Button, "cmdRequests", "Requests...", {220, 170, 90, 22}},
        {&frmEvent::cmdMissingCamper, Kind::Button, "cmdMissingCamper", "Missing", {220, 200, 90, 22}},
        {&frmEvent::cmdExtraCamper, Kind::Button, "cmdExtraCamper", "Extra...", {320, 200, 90, 22}},
        {&frmEvent::cmdScanCampers, Kind::Button, "cmdScanCampers", "Scan", {220, 230, 90, 22}},
        {&frmEvent::cmdImport, Kind::Button, "cmdImport", "Import", {320, 230, 90, 22}},
        {&frmEvent::cvScan, Kind::Canvas, "cvScan", "", {213, 264, 202, 38}, LB, scanCanvas},
        {&frmEvent::chShowHiddenCampers,
         Kind::Check,
         "chShowHiddenCampers",
         "Show Hidden Campers",
         {225, 310, 197, 20},
         LB},
        {&frmEvent::segGender, Kind::Custom<QWidget>, "segGender", "", {220, 342, 178, 24}, LB, genderSegments},
        {&frmEvent::StaticText8, Kind::Label, "StaticText8", "Min", {235, 388, 64, 17}, LB, CentredUnderlined},
        {&frmEvent::txtMinCampers, Kind::Field, "txtMinCampers", "", {250, 407, 33, 22}, LB, CentredField},
        {&frmEvent::StaticText6, Kind::Label, "StaticText6", "Target", {287, 388, 56, 17}, LB, CentredUnderlined},
        {&frmEvent::txtTargetCampers, Kind::Field, "txtTargetCampers", "", {299, 407, 33, 22}, LB, CentredField},
        {&frmEvent::StaticText7, Kind::Label, "StaticText7", "Max", {331, 388, 64, 17}, LB, CentredUnderlined},
        {&frmEvent::txtMaxCampers, Kind::Field, "txtMaxCampers", "", {347, 407, 33, 22}, LB, CentredField},
    };
    // Each limit field shares its centre with the caption above it: Min is centred at 235 + 32 =
    // 267 and its field at 250 + 16 = 266. Moving one of the two means moving the other as well.
    BuildControls(tabEvent->widget(PageCampers), Design().size, campersPage);
    // The text starts at {6, 6} and is 55 high, which leaves 4 below it in the box of 65.
    BuildControls(RectUpdateCamper, {
                                        {&frmEvent::UpdateInfoCamper, Kind::Label, "UpdateInfoCamper", "",
                                         In(kRectUpdateCamper, {46, 378, 145, 55}), LT, UpdateInfoStyle},
                                    });
    // Measured from the canvas, the field stands at {8, 8} and the label at {97, 9}. The label
    // ends at 197, just inside the canvas width of 202, so a longer text needs a wider canvas.
    BuildControls(cvScan,
                  {
                      {&frmEvent::txtScanCamper, Kind::Field, "txtScanCamper", "", In(kScan, {221, 272, 80, 22})},
                      {&frmEvent::StaticText10, Kind::Label, "StaticText10", "Ready to Scan",
                       In(kScan, {310, 273, 100, 20}), LT, Centred},
                  });

    // ---- Page "Group" ----
    const auto groupList = [](ListBox* list) {
        ListStyle(list);
        // Members are listed by their event descriptions, which can be wider than the list; the
        // bar for them appears only when it is needed.
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    };
    const auto groupInfo = [](QPlainTextEdit* text) {
        // The text is a view of the selected member, filled and cleared by lstGroup_Change, and
        // nothing typed here could be saved.
        text->setReadOnly(true);
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    };
    // Only the switch's behaviour and look are set here. Its value comes from ShowGroup, which
    // also unticks chModLocked afterwards, so that loading a lock does not count as changing it.
    const auto lockSwitch = [](SwitchButton* sw) {
        sw->SetTwoWay(false);
        sw->SetDrawOvalWhenOff(true);
    };
    const auto bunkMatch = [](QSlider* slider) {
        slider->setOrientation(Qt::Horizontal);
        // Three positions, starting in the middle. Arrow keys and clicks beside the handle both
        // move by 1, so no position is jumped over.
        slider->setRange(1, 3);
        slider->setSingleStep(1);
        slider->setPageStep(1);
        slider->setValue(2);
        // With tracking on, the value changes while the handle is being dragged, so
        // slAutoGroupBunks_ValueChanged runs during the drag and not just at its end.
        slider->setTracking(true);
    };
    // Ungroup and Regroup need a group and start disabled, whereas New Group also serves an event
    // that has none. Once the group has been read, ShowGroup sets all three: the first two by
    // group and privilege, New Group by privilege alone.
    const Table groupPage = {
        {&frmEvent::lstGroup, Kind::ListBox, "lstGroup", "", {40, 56, 281, 256}, LTB, groupList},
        {&frmEvent::cmdUngroup,
         Kind::Button,
         "cmdUngroup",
         "Ungroup",
         {333, 101, 80, 22},
         LT,
         DisabledTip("Remove selected events from this group")},
        {&frmEvent::cmdRegroup,
         Kind::Button,
         "cmdRegroup",
         "Regroup",
         {333, 136, 80, 22},
         LT,
         DisabledTip("Move selected events to a new group")},
        {&frmEvent::cmdEdit, Kind::Button, "cmdEdit", "Edit Event", {333, 211, 80, 22}},
        {&frmEvent::txtGroupEventInfo, Kind::TextArea, "txtGroupEventInfo", "", {40, 324, 281, 72}, LB, groupInfo},
        {&frmEvent::swGroupLocked, Kind::Custom<SwitchButton>, "swGroupLocked", "", {40, 408, 50, 20}, LB, lockSwitch},
        {&frmEvent::lblGroupLocked, Kind::Label, "lblGroupLocked", "Grouping Locked", {102, 408, 117, 20}, LB},
        {&frmEvent::cmdAutoGroup, Kind::Button, "cmdAutoGroup", "Auto Group", {231, 407, 90, 22}, LB},
        {&frmEvent::slAutoGroupBunks, Kind::Custom<QSlider>, "slAutoGroupBunks", "", {333, 407, 80, 22}, LB, bunkMatch},
        {&frmEvent::cmdNewGroup,
         Kind::Button,
         "cmdNewGroup",
         "New Group",
         {333, 56, 80, 22},
         LT,
         Tip("Create a new group for this event")},
        {&frmEvent::cmdGroup, Kind::Button, "cmdGroup", "Group...", {333, 267, 80, 22}, LT, Hidden},
    };
    // The switch, its label, Auto Group and the slider form one line at the bottom of the page.
    // They share the same anchor, which keeps them in line when the window is resized; a control
    // added to that line needs it too.
    BuildControls(tabEvent->widget(PageGroup), Design().size, groupPage);

    // ---- Page "Signup" ----
    const Table signupPage = {
        {&frmEvent::StaticText1, 4, Kind::Label, "Signup Description:", {40, 85, 150, 20}},
        {&frmEvent::cbxSignupDesc, Kind::Popup, "cbxSignupDesc", "", {202, 85, 211, 20}},
        {&frmEvent::lblSignupUnits, Kind::Label, "lblSignupUnits", "<unit>", {43, 125, 154, 40}, LT, Wrapped},
        {&frmEvent::cmdAddSignupUnits, Kind::Button, "cmdAddSignupUnits", "Add", {220, 175, 80, 22}},
        {&frmEvent::cmdRemoveSignupUnits, Kind::Button, "cmdRemoveSignupUnits", "Remove", {322, 175, 80, 22}},
        {&frmEvent::lstSignupUnits, Kind::ListBox, "lstSignupUnits", "", {40, 175, 157, 253}, LTB, ListStyle},
        {&frmEvent::StaticText1,
         5,
         Kind::Label,
         "Signup Information for Precedence Event Types",
         {40, 54, 373, 20},
         LT,
         Centred},
        {&frmEvent::StaticText1,
         6,
         Kind::Label,
         "NOTE: Provide signup information for just one Event in each Event Group. This information will not be "
         "copied to other events.",
         {220, 322, 195, 106},
         LT,
         Wrapped},
    };
    // The numbers of StaticText1 do not follow the position on the page: 5, the heading at 54,
    // stands above 4 at 85. Code that looks a label up has to go by its number.
    BuildControls(tabEvent->widget(PageSignup), Design().size, signupPage);

    // ---- Page "Notes" ----
    const auto notesArea = [](QPlainTextEdit* text) { text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn); };
    // The 2000 in lblNotesLength is only its starting text. The table itself puts no limit on
    // txtNotes, so whatever counts or limits the characters has to use the same figure.
    const Table notesPage = {
        {&frmEvent::Label4, Kind::Label, "Label4", "Notes:", {40, 54, 100, 20}},
        {&frmEvent::txtNotes, Kind::Custom<SpellArea>, "txtNotes", "", {40, 74, 373, 200}, LTB, notesArea},
        {&frmEvent::lblNotesLength, Kind::Label, "lblNotesLength", "0 / 2000 Characters", {40, 280, 373, 20}, LB},
        {&frmEvent::Label1, Kind::Label, "Label1", "Replicate this event:", {40, 321, 242, 20}, LT, Hidden},
        {&frmEvent::cmdReplicateWeekly,
         Kind::Button,
         "cmdReplicateWeekly",
         "Every Week",
         {74, 346, 95, 22},
         LT,
         HiddenDisabled},
        {&frmEvent::cmdReplcateOdd, Kind::Button, "cmdReplcateOdd", "Odd Weeks", {74, 376, 95, 22}, LT, HiddenDisabled},
        {&frmEvent::cmdReplicateEven,
         Kind::Button,
         "cmdReplicateEven",
         "Even Weeks",
         {74, 406, 95, 22},
         LT,
         HiddenDisabled},
    };
    // Label1 and the three buttons below it start out of sight. The label only needs showing, but
    // the buttons must be enabled as well before they can be pressed.
    BuildControls(tabEvent->widget(PageNotes), Design().size, notesPage);

    // Enter is meant for OK, which starts disabled. This has to come after the boxes are built,
    // since cmdOK does not exist before that.
    SetDefaultButton(cmdOK);
    // Escape runs cmdCancel_Action and does not simply close the window, so whatever that handler
    // does before closing also happens for the key.
    SetEscapeHandler(&frmEvent::cmdCancel_Action);
}
