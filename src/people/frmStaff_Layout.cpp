// The person editor's control tables: the frame around the tab panel, then the four pages, whose rectangles are
// given in the window's coordinates like the frame's.
#include "people/frmStaff.h"

#include "controls/Images.h"
#include "controls/UpDownArrows.h"
#include "platform/BevelButton.h"
#include "platform/ControlStyles.h"
#include "platform/Controls.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"
#include "platform/SpellArea.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using ControlStyles::Disabled;
using ControlStyles::UpdateInfoStyle;
using Table = std::initializer_list<Control<frmStaff>>;

// A control kind made from a lambda, so that the box can stand in a table row like the ready-made
// kinds. The row's text is ignored and the box starts empty; the label it frames is built into it
// afterwards. The colours are set here, so they do not follow the system's palette. The parent
// owns the box.
constexpr ControlKind<Controls::RoundRect> kUpdateBox{[](QWidget* parent, const QString&) {
    auto* box = new Controls::RoundRect(QString(), 16, 1, parent);
    QPalette p = box->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 0));
    p.setColor(QPalette::Window, QColor(255, 255, 255));
    box->setPalette(p);
    return box;
}};

// A table row takes one set-up function, so a field that needs two settings gets a function that
// makes both, as the next two do.
void Centred(QLineEdit* field) {
    field->setAlignment(Qt::AlignCenter);
}
void DisabledCentred(QLineEdit* field) {
    Centred(field);
    Disabled(field);
}
// Read-only and not disabled: the user can still select and copy the text, but only code fills it.
// This suits the ID, which UpdateForm sets, and the barcode, which comes from the record or from
// cmdGetBarcode_Action.
void ReadOnlyCentred(QLineEdit* field) {
    Centred(field);
    field->setReadOnly(true);
}
// setAlignment replaces both directions at once, so the vertical centring has to be named again
// beside the right alignment.
void RightAligned(QLabel* label) {
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

}  // namespace

// Builds from the outside in, because every later step needs a parent made by an earlier one: the
// tab panel before its pages are filled, RectUpdate, Rectangle2 and grpInterest before the
// controls inside them. Each row names the member that receives its control, so this has to run
// before anything that uses those members, such as UpdateForm or ReadForm.
void frmStaff::BuildLayout() {
    using namespace Anchor;
    using W = frmStaff;
    // An empty set of edges. It needs a name because the set-up function stands after the anchors
    // in a row: a radio button that wants no anchors but must start disabled has to fill that
    // place.
    constexpr AnchorLayout::Anchors None{};

    // The panel's text lists the page titles, one to a line, and their order gives the page
    // numbers: Personal is 0, Camp 1, Time Off 2, Skills 3. The widget(0) to widget(3) calls below
    // rely on it, so a page put in between shifts the numbers after it. Select starts enabled,
    // since a person can be picked before any is loaded.
    BuildControls({
        {&W::TabPanel1, Kind::Pages, "TabPanel1", "Personal\nCamp\nTime Off\nSkills", {10, 10, 638, 425}, LTRB},
        {&W::cmdSelect, Kind::Button, "cmdSelect", "Select", {20, 452, 80, 22}, LB},
        {&W::cmdAdd, Kind::Button, "cmdAdd", "Add", {125, 446, 80, 22}, LB, Disabled},
        {&W::cmdDelete, Kind::Button, "cmdDelete", "Delete", {125, 474, 80, 22}, LB, Disabled},
        {&W::RectUpdate, kUpdateBox, "RectUpdate", "", {460, 445, 180, 51}, LB},
        {&W::cmdOK, Kind::Button, "cmdOK", "OK", {380, 505, 80, 22}, LB, Disabled},
        {&W::cmdApply, Kind::Button, "cmdApply", "Apply", {470, 505, 80, 22}, LB, Disabled},
        {&W::cmdCancel, Kind::Button, "cmdCancel", "Cancel", {560, 505, 80, 22}, LB},
    });
    // The box is the parent here, so the rectangle counts from the box's corner and not from the
    // window's: 6 + 168 leaves 6 of the 180 wide box at the right, 8 + 36 leaves 7 of its 51 at
    // the bottom.
    BuildControls(RectUpdate, {{&W::UpdateInfo, Kind::Label, "UpdateInfo", "", {6, 8, 168, 36}, LB, UpdateInfoStyle}});

    // The row makes only the host widget; the button group goes into segGenderSegments through the
    // captured this. UpdateForm checks button gender - 1, so gender 1 is button 0, gender 2 is
    // button 1 and gender 0 checks none: the order of the two texts carries meaning. Two segments
    // of 67 fill the row's width of 134.
    const auto genderSegments = [this](QWidget* host) {
        segGenderSegments = Controls::MakeSegments(host, QStringLiteral("segGender"),
                                                   {QStringLiteral("Male"), QStringLiteral("Female")}, 67);
    };
    const auto notes = [](QPlainTextEdit* area) {
        area->setEnabled(false);
        // With the bar always there, the width for the text stays the same when the notes outgrow
        // the box, and the lines do not wrap anew.
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    };
    const auto barcodeButton = [](BevelButton* b) {
        b->SetPicture(Images::newbarcode());
        b->setEnabled(false);
    };
    // Table is a std::initializer_list, which does not own its rows: they live as long as this
    // local variable, so the table has to be used in this method and not be kept or returned. Qt's
    // default tab order is the order of creation, so moving a row can also move its control in the
    // Tab sequence.
    const Table personal = {
        {&W::lblName, Kind::Label, "lblName", "Name (First Last):", {20, 50, 125, 20}},
        {&W::txtFirstname, Kind::Field, "txtFirstname", "", {150, 50, 150, 22}, LT, Disabled},
        {&W::txtLastname, Kind::Field, "txtLastname", "", {305, 50, 330, 22}, LT, Disabled},
        {&W::lblNickname, Kind::Label, "lblNickname", "Nickname:", {20, 78, 125, 20}},
        {&W::txtNickname, Kind::Field, "txtNickname", "", {150, 78, 150, 22}, LT, Disabled},
        {&W::chUseNickname, Kind::Check, "chUseNickname", "Use Nickname", {310, 78, 160, 20}, LT, Disabled},
        {&W::cmdFLast, Kind::Button, "cmdFLast", "F.Last", {20, 106, 80, 22}, LT, Disabled},
        {&W::txtPName, Kind::Field, "txtPName", "", {150, 106, 150, 22}, LT, Disabled},
        {&W::segGender, Kind::Custom<QWidget>, "segGender", "", {310, 106, 134, 22}, LT, genderSegments},
        {&W::lblBirth, Kind::Label, "lblBirth", "Birthdate:", {20, 134, 125, 20}},
        {&W::txtBirthDate, Kind::Field, "txtBirthDate", "", {150, 134, 100, 22}, LT, DisabledCentred},
        {&W::chActive, Kind::Check, "chActive", "Active", {310, 134, 100, 20}, LT, Disabled},
        {&W::lblDates, Kind::Label, "lblDates", "Start / End Dates:", {20, 162, 125, 20}},
        {&W::txtStartDate, Kind::Field, "txtStartDate", "", {150, 162, 100, 22}, LT, DisabledCentred},
        {&W::txtEndDate, Kind::Field, "txtEndDate", "", {260, 162, 100, 22}, LT, DisabledCentred},
        {&W::lblDatesUpdated,
         Kind::Label,
         "lblDatesUpdated",
         "Dates have been adjusted to the current season",
         {20, 190, 125, 48},
         LT,
         [](QLabel* l) {
             // The sentence is far wider than the 125 the label has, so it wraps into the height
             // of 48.
             l->setWordWrap(true);
             // Hidden explicitly, so that showing the window does not show it. chActive_Action
             // brings it up when it moves the dates to the current season, and UpdateForm hides it
             // again for the next person loaded.
             l->setVisible(false);
         }},
        {&W::chContractIn, Kind::Check, "chContractIn", "Contract received", {150, 190, 150, 20}, LT, Disabled},
        {&W::chUpdateIn, Kind::Check, "chUpdateIn", "Update received", {310, 190, 150, 20}, LT, Disabled},
        {&W::chSignupComplete,
         Kind::Check,
         "chSignupComplete",
         "Signups complete (set automatically)",
         {150, 214, 300, 20},
         LT,
         Disabled},
        {&W::lblEMail, Kind::Label, "lblEMail", "EMail:", {20, 242, 125, 20}},
        {&W::txtEMail, Kind::Field, "txtEMail", "", {150, 242, 485, 22}, LT, Disabled},
        {&W::lblDiet, Kind::Label, "lblDiet", "Diet:", {20, 270, 125, 20}},
        {&W::txtDiet, Kind::Field, "txtDiet", "", {150, 270, 485, 22}, LT, Disabled},
        {&W::lblNotes, Kind::Label, "lblNotes", "Notes:", {20, 298, 125, 20}},
        {&W::txtNotes, Kind::Custom<SpellArea>, "txtNotes", "", {150, 298, 485, 70}, LTRB, notes},
        {&W::lblID, Kind::Label, "lblID", "ID:", {20, 376, 125, 20}, LB},
        {&W::txtID, Kind::Field, "txtID", "", {150, 376, 80, 22}, LB, ReadOnlyCentred},
        {&W::lblExternalID, Kind::Label, "lblExternalID", "External ID:", {20, 404, 125, 20}, LB},
        {&W::txtExternalID, Kind::Field, "txtExternalID", "", {150, 404, 80, 22}, LB, DisabledCentred},
        {&W::lblBarcode, Kind::Label, "lblBarcode", "Barcode:", {395, 404, 70, 20}, LB, RightAligned},
        {&W::txtBarcode, Kind::Field, "txtBarcode", "", {470, 404, 120, 22}, LB, ReadOnlyCentred},
        {&W::cmdGetBarcode, Kind::Bevel, "cmdGetBarcode", "", {600, 400, 30, 30}, LB, barcodeButton},
    };
    // The notes are tied to all four edges and take up the extra height of a taller window. The
    // rows below them hold to the bottom edge instead of the top: the notes end at 298 + 70 = 368,
    // the ID row starts at 376, and that gap of 8 stays.
    BuildControls(TabPanel1->widget(0), Design().size, personal);

    // The number in a radStaffType row is the person's stored kind, not a position: UpdateForm
    // looks the button up by StaffType, so 7 may stand between 2 and 3, but renumbering a row
    // would change what existing records mean. cmdFLast_Action counts 10 and up as campers, which
    // takes in 12 to 14. The buttons share the page as their parent, so Qt lets only one of them
    // be checked.
    const Table camp = {
        {&W::lblBunk, Kind::Label, "lblBunk", "<bunk>", {20, 50, 125, 20}},
        {&W::cbxBunk, Kind::Popup, "cbxBunk", "", {150, 50, 240, 20}, LTR, Disabled},
        {&W::cbxUnit, Kind::Popup, "cbxUnit", "", {400, 50, 230, 20}, TR, Disabled},
        {&W::lblDept1, Kind::Label, "lblDept1", "Department 1:", {20, 78, 125, 20}},
        {&W::cbxDept1, Kind::Popup, "cbxDept1", "", {150, 78, 410, 20}, LTR, Disabled},
        {&W::txtDept1Target, Kind::Field, "txtDept1Target", "", {570, 78, 40, 22}, A::Right, DisabledCentred},
        {&W::lblPct1, Kind::Label, "lblPct1", "%", {615, 78, 15, 20}, A::Right},
        {&W::lblDept2, Kind::Label, "lblDept2", "Department 2:", {20, 106, 125, 20}},
        {&W::cbxDept2, Kind::Popup, "cbxDept2", "", {150, 106, 410, 20}, LTR, Disabled},
        {&W::txtDept2Target, Kind::Field, "txtDept2Target", "", {570, 106, 40, 22}, A::Right, DisabledCentred},
        {&W::lblPct2, Kind::Label, "lblPct2", "%", {615, 106, 15, 20}, A::Right},
        {&W::lblDept3, Kind::Label, "lblDept3", "Department 3:", {20, 134, 125, 20}},
        {&W::cbxDept3, Kind::Popup, "cbxDept3", "", {150, 134, 410, 20}, LTR, Disabled},
        {&W::txtDept3Target, Kind::Field, "txtDept3Target", "", {570, 134, 40, 22}, A::Right, DisabledCentred},
        {&W::lblPct3, Kind::Label, "lblPct3", "%", {615, 134, 15, 20}, A::Right},
        {&W::radStaffType, 1, Kind::Radio, "<bunk> Counselor", {40, 166, 200, 20}, None, Disabled},
        {&W::radStaffType, 2, Kind::Radio, "<CAL1>", {40, 188, 200, 20}, None, Disabled},
        {&W::radStaffType, 7, Kind::Radio, "<CAL2>", {40, 210, 200, 20}, None, Disabled},
        {&W::radStaffType, 3, Kind::Radio, "<unit> Leader", {40, 232, 200, 20}, None, Disabled},
        {&W::radStaffType, 4, Kind::Radio, "Department Head", {40, 254, 200, 20}, None, Disabled},
        {&W::radStaffType, 5, Kind::Radio, "Department Specialist", {40, 276, 200, 20}, None, Disabled},
        {&W::radStaffType, 6, Kind::Radio, "Other", {40, 298, 200, 20}, None, Disabled},
        {&W::radStaffType, 12, Kind::Radio, "<cit>", {270, 166, 180, 20}, None, Disabled},
        {&W::radStaffType, 13, Kind::Radio, "<ca>", {270, 188, 180, 20}, None, Disabled},
        {&W::radStaffType, 14, Kind::Radio, "Camper", {270, 210, 180, 20}, None, Disabled},
        {&W::chVeteran, Kind::Check, "chVeteran", "Camp Veteran", {20, 330, 150, 20}, LT, Disabled},
        {&W::chXCIT, Kind::Check, "chXCIT", "Former <CIT>", {200, 330, 200, 20}, LT, Disabled},
        {&W::chAllowHoles,
         Kind::Check,
         "chAllowHoles",
         "Allow incomplete schedule (holes)",
         {20, 354, 300, 20},
         LT,
         Disabled},
        {&W::lblYears, Kind::Label, "lblYears", "Years of Service:", {20, 380, 125, 20}},
        {&W::txtYearsOfService, Kind::Field, "txtYearsOfService", "", {150, 380, 50, 22}, None, DisabledCentred},
    };
    // In a shared row the left popup stretches and the right control moves: cbxBunk ends at 150 +
    // 240 = 390 and cbxUnit starts at 400, so the 10 between them stays when the window widens.
    // The department popups and their percent fields work alike, 150 + 410 = 560 against 570.
    BuildControls(TabPanel1->widget(1), Design().size, camp);

    // The three update buttons start disabled. UpdateForm then sets them by the user's right to
    // change data, and SaveRecord enables them after a stored save; both name the three in a list,
    // so another such button has to join both lists. The row for all weeks stands before the one
    // for future weeks, though it is shown below it, at 324 against 296.
    const Table timeOff = {
        {&W::lblPlanNote,
         Kind::Label,
         "lblPlanNote",
         "A Time Off Plan, if selected, overrides Day and Night Off below.",
         {20, 50, 610, 20}},
        {&W::lblPlan, Kind::Label, "lblPlan", "Time Off Plan:", {20, 78, 110, 20}},
        {&W::cbxTimeOffPlan, Kind::Popup, "cbxTimeOffPlan", "", {135, 78, 495, 20}, LTR, Disabled},
        {&W::lblDayOff, Kind::Label, "lblDayOff", "Day Off:", {20, 106, 110, 20}},
        {&W::cbxDayOff, Kind::Popup, "cbxDayOff", "", {135, 106, 130, 20}, LT, Disabled},
        {&W::txtDayChoice, Kind::Field, "txtDayChoice", "", {275, 106, 355, 22}, LTR, Disabled},
        {&W::lblNitOff, Kind::Label, "lblNitOff", "Night Off:", {20, 134, 110, 20}},
        {&W::cbxNitOff, Kind::Popup, "cbxNitOff", "", {135, 134, 130, 20}, LT, Disabled},
        {&W::txtNitChoice, Kind::Field, "txtNitChoice", "", {275, 134, 355, 22}, LTR, Disabled},
        {&W::chSpecialOff,
         Kind::Check,
         "chSpecialOff",
         "Special (Non-Standard) Time Off",
         {20, 166, 300, 20},
         LT,
         Disabled},
        {&W::lblSpecialNote,
         Kind::Label,
         "lblSpecialNote",
         "If selected, Time Off events are not automatically created.",
         {40, 188, 590, 20}},
        {&W::lblApplyNote,
         Kind::Label,
         "lblApplyNote",
         "Click Apply before clicking one of the buttons below",
         {140, 240, 380, 20},
         None},
        {&W::cmdUpdateOffEventsCurrent,
         Kind::Button,
         "cmdUpdateOffEventsCurrent",
         "Update...",
         {140, 268, 360, 22},
         None,
         Disabled},
        {&W::cmdUpdateOffEventsAll,
         Kind::Button,
         "cmdUpdateOffEventsAll",
         "Update Events for all Weeks",
         {140, 324, 360, 22},
         None,
         Disabled},
        {&W::cmdUpdateOffEventsFuture,
         Kind::Button,
         "cmdUpdateOffEventsFuture",
         "Update...",
         {140, 296, 360, 22},
         None,
         Disabled},
    };
    BuildControls(TabPanel1->widget(2), Design().size, timeOff);

    const auto skillList = [](ListBox* list) {
        list->SetColumnWidths(QStringLiteral("50,*,24,20,*"));
        list->setHeaderHidden(true);
        // Always shown, so the room for the columns does not change with the number of skills.
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    };
    // The list grows with the window while the entry controls keep to its right edge, 15 away from
    // the list (20 + 410 = 430 against 445). udLevel starts 2 above txtLevel and is 4 taller,
    // which centres the arrows on the field. grpInterest is a parent of its own, so its radio
    // buttons exclude one another; InterestValue takes 10 from their numbers, making 9, 10 and 11
    // into -1, 0 and +1.
    const Table skills = {
        {&W::lstSkills, Kind::ListBox, "lstSkills", "", {20, 45, 410, 320}, LTRB, skillList},
        {&W::Rectangle2, kUpdateBox, "Rectangle2", "", {135, 372, 180, 51}, LB},
        {&W::lblSkillAct, Kind::Label, "lblSkillAct", "Skill (Activity):", {445, 45, 180, 20}, TR},
        {&W::cbxAct, Kind::Popup, "cbxAct", "", {445, 67, 185, 20}, TR},
        {&W::lblLevel, Kind::Label, "lblLevel", "Level:", {445, 97, 50, 20}, TR},
        {&W::txtLevel, Kind::Field, "txtLevel", "", {500, 97, 40, 22}, TR, Centred},
        {&W::udLevel, Kind::Custom<UpDownArrows>, "udLevel", "", {545, 95, 16, 26}, TR},
        {&W::grpInterest, Kind::Group, "grpInterest", "Interest", {445, 127, 185, 45}, TR},
        {&W::chPermission, Kind::Check, "chPermission", "Camper Qualified", {445, 180, 185, 20}, TR},
        {&W::cmdAddSkill, Kind::Button, "cmdAddSkill", "Add", {445, 208, 85, 22}, TR},
        {&W::cmdDeleteSkill, Kind::Button, "cmdDeleteSkill", "Remove", {545, 208, 85, 22}, TR},
        {&W::cmdUpdateSkill, Kind::Button, "cmdUpdateSkill", "Update", {445, 236, 85, 22}, TR},
        {&W::cmdRestore, Kind::Button, "cmdRestore", "Restore", {545, 236, 85, 22}, TR},
        {&W::lblQuick, Kind::Label, "lblQuick", "Quick Entry:", {445, 270, 85, 20}, TR},
        {&W::txtQuick, Kind::Field, "txtQuick", "", {530, 270, 100, 22}, TR},
        {&W::lblSource, Kind::Label, "lblSource", "Source for new\nand modified skills:", {445, 300, 185, 34}, TR},
        {&W::cbxSource, Kind::Popup, "cbxSource", "", {445, 338, 185, 20}, TR},
    };
    BuildControls(TabPanel1->widget(3), Design().size, skills);
    // Possible only after the skills table, which makes Rectangle2. The box has the size of
    // RectUpdate, so the label gets the same rectangle inside it.
    BuildControls(Rectangle2,
                  {{&W::UpdateInfoSkill, Kind::Label, "UpdateInfoSkill", "", {6, 8, 168, 36}, LB, UpdateInfoStyle}});
    // Made in the order 10, 9, 11; they read "+", "0", "-" from left to right.
    BuildControls(grpInterest, {
                                   {&W::radInterest, 10, Kind::Radio, "0", {70, 18, 45, 20}},
                                   {&W::radInterest, 9, Kind::Radio, "-", {130, 18, 45, 20}},
                                   {&W::radInterest, 11, Kind::Radio, "+", {10, 18, 45, 20}},
                               });
    // A click on the arrows leaves the focus where it is, so a level being typed in txtLevel is
    // not taken as finished by it, and the Tab key passes the arrows by.
    udLevel->setFocusPolicy(Qt::NoFocus);
}
