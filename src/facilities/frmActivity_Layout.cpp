// The activity editor's control tables: the frame around the tab panel, then the six pages, whose rectangles are
// given in the window's coordinates like the frame's.
#include "facilities/frmActivity.h"

#include "controls/Images.h"
#include "controls/RecordEditorFrame_gui.h"
#include "data/Data_Fit.h"
#include "data/Data_Fit_gui.h"
#include "data/RecordCodes.h"
#include "platform/BevelButton.h"
#include "platform/ControlStyles.h"
#include "platform/Controls.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"
#include "platform/SpellArea.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using ControlStyles::Disabled;
using ControlStyles::UpdateInfoStyle;
using ControlStyles::Wrapped;

using Table = std::initializer_list<Control<frmActivity>>;

// Used for the words before the staff ratio, so that they end close to the field: the label runs
// from 347 to 498 and the field starts at 505.
void RightAligned(QLabel* label) {
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// The column headings over the three camper limits.
void Heading(QLabel* label) {
    // Centring lines each heading up with the field under it: "Minimum" spans 286 to 350, centre
    // 318, and its field spans 302 to 335, centre 318.5. Moving one of the two means moving the
    // other.
    label->setAlignment(Qt::AlignCenter);
    // The label's own font is copied, changed and set back, so family and size stay as they were
    // and just the underline is added.
    QFont f = label->font();
    f.setUnderline(true);
    label->setFont(f);
}

// For the short number fields, 33 to 35 wide, where a centred figure sits under its heading or in
// line with the fields above and below.
void Centred(QLineEdit* field) {
    field->setAlignment(Qt::AlignCenter);
}

// The number fields start switched off because no activity is open yet; EnableForm switches them
// on once one may be edited.
void DisabledCentred(QLineEdit* field) {
    Centred(field);
    Disabled(field);
}

// A control that never shows: it only carries its column through loading and saving.
void HiddenLabel(QLabel* label) {
    // An explicitly hidden widget stays hidden when its parent is shown, so turning to the page
    // does not bring the caption back.
    label->setVisible(false);
}

// Hiding does not touch the text: it can still be set and read by code, which is what loading and
// saving rely on. EnableForm may enable the field later, but that does not make it visible.
void HiddenField(QLineEdit* field) {
    field->setVisible(false);
    field->setEnabled(false);
}

void HiddenCost(QLineEdit* field) {
    HiddenField(field);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// One column, no heading, one row at a time, scrolled up and down only.
void OneColumn(ListBox* list) {
    // Shared by the activity list and the list of location names, so a change here alters both.
    list->SetColumnWidths(QStringLiteral("*"));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setDragEnabled(false);
    // This mode refuses drops as well as drags, so rows can neither be moved within the list nor
    // be brought in from elsewhere.
    list->setDragDropMode(QAbstractItemView::NoDragDrop);
}

// The same pencil for the three buttons that open the editors of departments, categories and
// locations.
void EditButton(BevelButton* button) {
    button->SetPicture(Images::pencil_24());
}

void SignupText(QPlainTextEdit* area) {
    area->setEnabled(false);
    // With the bar always present the usable width stays the same as the text grows, so lines do
    // not wrap anew when the text becomes longer than the area. Wrapping at that width is also why
    // no horizontal bar is needed.
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The selection shows only while the area has the focus.
    QPalette p = area->palette();
    // The text area paints its selection with the inactive colours when it lacks the focus, so a
    // transparent highlight there makes the selection vanish without clearing it.
    p.setColor(QPalette::Inactive, QPalette::Highlight, Qt::transparent);
    // Selected text has a colour of its own, often a light one meant for a dark highlight. With
    // the highlight gone it must take the ordinary text colour, or the selected words could be
    // unreadable.
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Inactive, QPalette::Text));
    area->setPalette(p);
}

}  // namespace

// Creates the controls behind the window's pointers, which are null until then, so it has to run
// before ConnectHandlers, EnableForm or a load touches them. The frame comes first because the
// later tables are built inside its parts: the update box and the pages of the tab panel.
void frmActivity::BuildLayout() {
    using namespace Anchor;
    using W = frmActivity;
    // One page per line, in the order of the page numbers used below: "Location Names" is
    // widget(0), "Signups" is widget(5). Inserting or moving a caption shifts these numbers, and
    // the tables would land on the wrong pages.
    const QString pages = QStringLiteral("Location Names\nOptions\n<Bunks>\nStaff\nCampers\nSignups");
    const QString nameTip = QStringLiteral("Activity Name that appears on schedules");
    const QString abbrevTip = QStringLiteral("Abbreviation you can use when searching - also less typing");

    // A rectangle is left, top, width, height. The right-hand column ends at 630 throughout: the
    // description is 302 + 328, the tab panel 206 + 424, the edit buttons 600 + 30. The letters
    // after it name the window edges a control keeps its distance from. The activity list holds to
    // all four and so takes up the extra width, while the fields move along with the right edge.
    BuildControls({
        {&W::RectUpdate, RecordEditorFrame::UpdateBox, "RectUpdate", "", {20, 452, 157, 51}, LB},
        {&W::lblSelect, Kind::Label, "lblSelect", "Select Activity:", {20, 7, 151, 17}},
        {&W::lstAct, Kind::ListBox, "lstAct", "", {20, 25, 155, 417}, LTRB, OneColumn},
        {&W::Labels, 2, Kind::Label, "Name:", {206, 15, 84, 17}, TR},
        {&W::txtName,
         Kind::Field,
         "txtName",
         "",
         {302, 15, 140, 22},
         TR,
         [nameTip](QLineEdit* f) {
             // A table row takes one setup function, so a field that needs a tip as well as the
             // disabled start gets a lambda for both. The tip is captured by value and does not
             // depend on the local string.
             f->setEnabled(false);
             f->setToolTip(nameTip);
         }},
        {&W::Labels, 3, Kind::Label, "Abbreviation:", {448, 15, 92, 17}, TR},
        {&W::txtAbbrev,
         Kind::Field,
         "txtAbbrev",
         "",
         // Room for the ten characters the column holds: a narrower field scrolls the start out of sight.
         {542, 15, 88, 22},
         TR,
         [abbrevTip](QLineEdit* f) {
             f->setEnabled(false);
             f->setToolTip(abbrevTip);
         }},
        {&W::Labels, 29, Kind::Label, "Show on schedules :", {206, 45, 127, 17}, TR},
        {&W::txtNameOnSchedules,
         Kind::Field,
         "txtNameOnSchedules",
         "",
         {350, 45, 280, 22},
         TR,
         [nameTip](QLineEdit* f) {
             // Carries the same tip as the name field, from the one string above, so a new wording
             // reaches both.
             f->setEnabled(false);
             f->setToolTip(nameTip);
         }},
        {&W::Labels, 4, Kind::Label, "Description:", {206, 75, 84, 17}, TR},
        {&W::txtDescription, Kind::Field, "txtDescription", "", {302, 75, 328, 22}, TR, Disabled},
        {&W::Labels, 1, Kind::Label, "Department:", {206, 105, 84, 17}, TR},
        // As wide as the category box below it, its button beside it likewise: a department is listed by its
        // description, which a box of 150 cuts off after a dozen letters.
        {&W::cbxDept, Kind::Popup, "cbxDept", "", {302, 105, 290, 20}, TR, Disabled},
        {&W::cmdEditDept, Kind::Bevel, "cmdEditDept", "Edit Departments", {600, 102, 30, 30}, TR, EditButton},
        {&W::Labels, 21, Kind::Label, "Category:", {206, 135, 84, 17}, TR},
        {&W::cbxCategory,
         Kind::Popup,
         "cbxCategory",
         "",
         {302, 135, 290, 20},
         TR,
         [](QComboBox* c) {
             c->setEnabled(false);
             c->setToolTip(QStringLiteral("Used in automatic camper scheduling"));
         }},
        {&W::cmdEditCat, Kind::Bevel, "cmdEditCat", "", {600, 132, 30, 30}, TR, EditButton},
        {&W::tabActivity, Kind::Pages, "tabActivity", pages, {206, 165, 424, 340}, TRB},
        {&W::cmdAdd, Kind::Button, "cmdAdd", "Add", {20, 523, 65, 22}, LB},
        {&W::cmdDelete, Kind::Button, "cmdDelete", "Delete", {112, 523, 65, 22}, LB, Disabled},
        {&W::cmdOK, Kind::Button, "cmdOK", "OK", {267, 523, 80, 22}, RB, Disabled},
        {&W::cmdApply, Kind::Button, "cmdApply", "Apply", {384, 523, 80, 22}, RB, Disabled},
        {&W::cmdCancel, Kind::Button, "cmdCancel", "Cancel", {501, 523, 80, 22}, RB},
    });
    // Inside its frame, measured from the frame's corner.
    BuildControls(RectUpdate, {
                                  {&W::UpdateInfo, Kind::Label, "UpdateInfo", "", {6, 9, 145, 34}, LB, UpdateInfoStyle},
                              });

    // The table is a view of an array that lives as long as this local does; copying the view
    // would not copy the rows. It is therefore handed to BuildControls within this function and
    // not kept. In its second row the label stands at 222, 454, which is 6 and 9 from the corner
    // of its box at 216, 445: the same inset as UpdateInfo has, but given in window coordinates
    // because the label is a child of the page, not of the box.
    const Table locationNames = {
        {&W::RectUpdate2, RecordEditorFrame::UpdateBox, "RectUpdate2", "", {216, 445, 157, 51}, LB},
        {&W::UpdateInfoActLoc, Kind::Label, "UpdateInfoActLoc", "", {222, 454, 145, 34}, LB, UpdateInfoStyle},
        // As wide as the page lets it: a name with its " (Update)" mark reads whole.
        {&W::lstLocNames, Kind::ListBox, "lstLocNames", "", {210, 203, 176, 230}, LTRB, OneColumn},
        {&W::Labels, 18, Kind::Label, "Name:", {392, 205, 55, 17}},
        {&W::txtLocName, Kind::Field, "txtLocName", "", {459, 203, 154, 22}},
        {&W::StaticText1, Kind::Label, "StaticText1", "Location:", {392, 232, 106, 20}, TR},
        {&W::cbxLoc, Kind::Popup, "cbxLoc", "", {392, 252, 185, 20}, TR},
        {&W::cmdEditLoc, Kind::Bevel, "cmdEditLoc", "Edit Locations", {585, 249, 30, 30}, TR, EditButton},
        {&W::StaticText2, Kind::Label, "StaticText2", "Quality:", {392, 289, 58, 20}, TR},
        {&W::cbxQuality, Kind::Popup, "cbxQuality", "", {448, 288, 69, 20}, TR},
        {&W::StaticText3, Kind::Label, "StaticText3", "(10 = Best)", {529, 289, 84, 20}, TR},
        {&W::chRainyDay, Kind::Check, "chRainyDay", "Activity can run on rainy day", {392, 325, 221, 20}, TR},
        {&W::chHotDay, Kind::Check, "chHotDay", "Activity can run on hot day", {392, 345, 221, 20}, TR},
        // A doubled ampersand shows as one.
        {&W::chFindable, Kind::Check, "chFindable", "Include in Find Event && Find Time", {392, 370, 238, 20}, TR},
        {&W::cmdUpdateActLoc, Kind::Button, "cmdUpdateActLoc", "Update", {417, 410, 80, 22}, TR, Disabled},
        {&W::cmdAddActLoc, Kind::Button, "cmdAddActLoc", "Add", {521, 410, 80, 22}, TR, Disabled},
        {&W::cmdRestoreActLoc, Kind::Button, "cmdRestoreActLoc", "Restore", {417, 445, 80, 22}, TR, Disabled},
        {&W::cmdDeleteActLoc, Kind::Button, "cmdDeleteActLoc", "Delete", {521, 445, 80, 22}, TR, Disabled},
    };
    // The parent is the page, while the rectangles count from the window's corner, so the window's
    // design size goes along. The list at 210, 203 thus lies 4 to the right of and 38 below the
    // corner of the tab panel at 206, 165. The other five pages are built the same way.
    BuildControls(tabActivity->widget(0), Design().size, locationNames);
    // A location name holds what its column holds; the field says so in its tip, and when the typing stops there.
    if (const qint64 width = Data::ColumnWidth(RecordCode::ActivityLocation, QStringLiteral("Name")); width > 0) {
        // Runs when the column's width is known as a positive number; otherwise the field keeps
        // its default limit and gets no tip. A line edit also cuts text set by code at this limit,
        // so it must not be smaller than the column, or loading would shorten stored names.
        txtLocName->setMaxLength(int(width));
        txtLocName->setToolTip(QStringLiteral("Up to %1 characters").arg(width));
        Data::SayWhenFull(txtLocName, QStringLiteral("Location Name"));
    }

    // The thirteen check boxes stand 20 apart, from 200 down to 440, and the skill choice follows
    // at 465. Place comes from the rectangle and not from the row: chSpecialMeals is listed last
    // but stands above the skill choice. That choice's caption is a member of its own, outside
    // Labels, because EnableForm greys it together with its box.
    const Table options = {
        {&W::chBunkOnBunk, Kind::Check, "chBunkOnBunk", "<bunk on bunk>", {223, 200, 391, 20}, LT, Disabled},
        {&W::chBunkOnStaff, Kind::Check, "chBunkOnStaff", "<bunk> on staff", {223, 220, 391, 20}, LT, Disabled},
        {&W::chShowRecurring,
         Kind::Check,
         "chShowRecurring",
         "Show Recurring Bunks",
         {223, 240, 261, 20},
         TR,
         Disabled},
        {&W::chStaffOnBunk,
         Kind::Check,
         "chStaffOnBunk",
         "Include Staff names on <bunk>",
         {223, 260, 391, 20},
         LT,
         Disabled},
        {&W::chETypeOnBunk, Kind::Check, "chETypeOnBunk", "Include EType on <bunk>", {223, 280, 391, 20}, LT, Disabled},
        {&W::chStaffOnStaff,
         Kind::Check,
         "chStaffOnStaff",
         "Include Staff names on Staff schedules",
         {223, 300, 391, 20},
         LT,
         Disabled},
        {&W::chSelectWithAll, Kind::Check, "chSelectWithAll", "Select with \"All\"", {223, 320, 358, 20}, LT, Disabled},
        {&W::chSched,
         Kind::Check,
         "chSched",
         "Scheduled activity for Staff (not Unscheduled)",
         {223, 340, 387, 20},
         LT,
         Disabled},
        {&W::chTimeOff, Kind::Check, "chTimeOff", "Time Off", {223, 360, 391, 20}, LT, Disabled},
        {&W::chSpecialTimeOff, Kind::Check, "chSpecialTimeOff", "Special Time Off", {223, 380, 391, 20}, LT, Disabled},
        {&W::chMasterCal,
         Kind::Check,
         "chMasterCal",
         "Master Calendar (show on all Activity schedules)",
         {223, 400, 376, 20},
         LT,
         Disabled},
        {&W::chMedsNeeded,
         Kind::Check,
         "chMedsNeeded",
         "Medications Needed (Out of Camp)",
         {223, 420, 376, 20},
         LT,
         Disabled},
        {&W::lblAltSkill, Kind::Label, "lblAltSkill", "Include skills from:", {226, 465, 140, 20}, LT, Disabled},
        {&W::cbxAltSkill, Kind::Popup, "cbxAltSkill", "", {385, 465, 225, 22}, TR, Disabled},
        {&W::chSpecialMeals, Kind::Check, "chSpecialMeals", "Special Meals", {223, 440, 376, 20}, LT, Disabled},
    };
    BuildControls(tabActivity->widget(1), Design().size, options);

    // The number after Labels is the caption's identity, not its position. Across the tables 0 to
    // 6 and 10 to 29 are used once each, so a new caption needs another number. Captions stand
    // about 3 lower than their fields because they are less high: 205 + 17 / 2 and 202 + 22 / 2
    // put both centres near 213.
    const Table bunks = {
        {&W::Labels, 17, Kind::Label, "Maximum number of periods each day:", {223, 205, 283, 17}, TR},
        {&W::txtMaxPerDayBunk, Kind::Field, "txtMaxPerDayBunk", "", {518, 202, 35, 22}, LT, DisabledCentred},
        {&W::chConsecutive,
         Kind::Check,
         "chConsecutive",
         "Allow consecutive periods",
         {223, 230, 283, 20},
         LT,
         Disabled},
        {&W::Labels, 28, Kind::Label, "Maximum number of <bunks> scheduled:", {223, 275, 283, 17}, TR},
        {&W::txtMaxBunks, Kind::Field, "txtMaxBunks", "", {518, 272, 35, 22}, LT, DisabledCentred},
    };
    BuildControls(tabActivity->widget(2), Design().size, bunks);

    // The ratio row reads as one sentence across three controls: "1 staff for", the field,
    // "campers". The number entered is thus campers per staff member: 8 means one staff member for
    // eight campers.
    const Table staff = {
        {&W::Labels, 0, Kind::Label, "Minimum skill level to lead this activity:", {223, 205, 266, 17}, TR},
        {&W::txtSkillReq, Kind::Field, "txtSkillReq", "", {505, 203, 35, 22}, LT, DisabledCentred},
        {&W::lblCIT, Kind::Label, "lblCIT", "Minimum staff with this skill level:", {252, 228, 236, 20}},
        {&W::txtMinSkilledStaff, Kind::Field, "txtMinSkilledStaff", "", {505, 226, 35, 22}, LT, DisabledCentred},
        {&W::Labels, 5, Kind::Label, "Ratio:", {223, 263, 95, 17}, TR},
        {&W::Labels, 22, Kind::Label, "1 staff for", {347, 263, 151, 17}, TR, RightAligned},
        {&W::txtStaffRatio, Kind::Field, "txtStaffRatio", "", {505, 260, 35, 22}, LT, DisabledCentred},
        {&W::Labels, 23, Kind::Label, "campers", {548, 263, 72, 17}, TR},
        {&W::Labels, 6, Kind::Label, "Minimum total Staff:", {223, 292, 263, 17}, TR},
        {&W::txtMinStaff, Kind::Field, "txtMinStaff", "", {505, 292, 35, 22}, LT, DisabledCentred},
        {&W::chSameGenderStaff,
         Kind::Check,
         "chSameGenderStaff",
         "Require same Gender Staff as Campers",
         {226, 314, 376, 20},
         LT,
         Disabled},
        {&W::Labels, 15, Kind::Label, "Maximum number of periods each day:", {223, 373, 266, 17}, TR},
        {&W::txtMaxPerDayStaff, Kind::Field, "txtMaxPerDayStaff", "", {505, 370, 35, 22}, LT, DisabledCentred},
    };
    BuildControls(tabActivity->widget(3), Design().size, staff);

    // The line break is part of the caption, so its label is 36 high where a one-line caption has
    // 17. The blanks that indent the second line survive because the captions are shown as plain
    // text.
    const QString genderRule =
        QStringLiteral("Minimum each gender in mixed events:\n     (Set to 0 or 1 to disable this rule)");
    // Two rows share one place: the cost field at 505, 263 lies exactly where the gender minimum
    // begins, and its caption at 223, 265 where the gender rule does. This works because the cost
    // pair is hidden; showing it would need a place of its own. The hidden precedence caption at
    // 295 likewise runs into the gender rule, which reaches down to 301.
    const Table campers = {
        {&W::Labels, 14, Kind::Label, "Minimum age:", {223, 205, 108, 17}, TR},
        {&W::txtMinAgeCamper, Kind::Field, "txtMinAgeCamper", "", {505, 203, 35, 22}, LT, DisabledCentred},
        {&W::Labels, 16, Kind::Label, "Maximum number of periods each day:", {223, 235, 266, 17}, TR},
        {&W::txtMaxPerDayCamper, Kind::Field, "txtMaxPerDayCamper", "", {505, 233, 35, 22}, LT, DisabledCentred},
        {&W::Labels, 26, Kind::Label, genderRule, {223, 265, 267, 36}, LT, Wrapped},
        {&W::txtMinGenderMixedCampers,
         Kind::Field,
         "txtMinGenderMixedCampers",
         "",
         {505, 263, 35, 22},
         LT,
         DisabledCentred},
        {&W::Labels, 19, Kind::Label, "Precedence when double-scheduled:", {223, 295, 268, 17}, TR, HiddenLabel},
        {&W::txtPrecedenceCampers,
         Kind::Field,
         "txtPrecedenceCampers",
         "",
         {505, 293, 35, 22},
         LT,
         [](QLineEdit* f) {
             // Hidden like the cost, but centred like the visible number fields instead of
             // right-aligned.
             HiddenField(f);
             Centred(f);
         }},
        {&W::Labels, 20, Kind::Label, "Cost:", {223, 265, 236, 17}, TR, HiddenLabel},
        {&W::txtCost, Kind::Field, "txtCost", "", {505, 263, 76, 22}, LT, HiddenCost},
        {&W::chPermission,
         Kind::Check,
         "chPermission",
         "Special qualification is required:",
         {223, 325, 347, 20},
         LT,
         Disabled},
        {&W::Labels, 11, Kind::Label, "Minimum", {286, 385, 64, 17}, TR, Heading},
        {&W::Labels, 13, Kind::Label, "Target", {360, 385, 56, 17}, TR, Heading},
        {&W::Labels, 12, Kind::Label, "Maximum", {427, 385, 64, 17}, TR, Heading},
        {&W::Labels, 10, Kind::Label, "Campers:", {223, 410, 64, 17}, TR},
        {&W::txtMinCampers, Kind::Field, "txtMinCampers", "", {302, 409, 33, 22}, LT, DisabledCentred},
        {&W::txtTargetCampers, Kind::Field, "txtTargetCampers", "", {372, 409, 33, 22}, LT, DisabledCentred},
        {&W::txtMaxCampers, Kind::Field, "txtMaxCampers", "", {442, 409, 33, 22}, LT, DisabledCentred},
        {&W::Label1,
         Kind::Label,
         "Label1",
         "Parents permission, special skills, special test, etc.",
         {241, 345, 369, 20},
         LT,
         Wrapped},
        {&W::chMaxCampersHardLimit,
         Kind::Check,
         "chMaxCampersHardLimit",
         "Maximum is safety or equipment limit",
         {226, 439, 347, 20},
         LT,
         Disabled},
    };
    BuildControls(tabActivity->widget(4), Design().size, campers);

    // The adjacent literals are joined into one string, so the blanks at the ends of the pieces
    // are needed to keep the words apart. The label is 55 high and wraps the text to its width.
    const QString signupNote = QStringLiteral(
        "This information appears in the Signup App.  The Description appears if the user clicks the ? in the lower "
        "right corner of the button.  You can include HTML tags in these.");
    // The description is a SpellArea, which has no kind of its own in the tables and is therefore
    // named through Kind::Custom. It starts disabled like the button label above it; EnableForm
    // switches the two together.
    const Table signups = {
        {&W::Labels, 25, Kind::Label, signupNote, {226, 200, 384, 55}, TR, Wrapped},
        {&W::Labels, 24, Kind::Label, "Button Label:", {226, 270, 84, 17}, TR},
        {&W::txtSignupName, Kind::Field, "txtSignupName", "", {348, 270, 148, 22}, TR, Disabled},
        {&W::Labels, 27, Kind::Label, "Description:", {226, 300, 84, 17}, TR},
        {&W::txtSignupDesc, Kind::Custom<SpellArea>, "txtSignupDesc", "", {348, 300, 262, 90}, TR, SignupText},
    };
    // The last table: the loop below reaches the labels that exist when it runs, at any depth,
    // including those on the pages and in the update box. A table added later belongs above it, or
    // its captions keep Qt's automatic choice between plain and rich text.
    BuildControls(tabActivity->widget(5), Design().size, signups);

    // Every caption is plain text: nothing typed or stored is ever read as markup here.
    for (QLabel* label : findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
    // The window starts on "Location Names", whichever page was current while the tables were
    // being built.
    tabActivity->SetValue(0);
}
