/*
 * Lets an administrator view and change the settings of the camp database on ten tabbed pages.
 * ShowConfigure checks the privilege, creates the window if needed and opens it with Event_Open;
 * ShowScoring goes through it and then turns to the scoring page. The constructor builds the pages
 * and connects the handlers. Most settings live in their controls, but the default person and the
 * database color are kept in DefaultStaffID and dbColor, which the controls merely display. OK and
 * Apply both save through SaveInfo, and logout closes the window.
 */
#include "config/frmDB.h"

#include "data/Data_Calendar.h"
#include "data/Data_Display.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "controls/Images.h"
#include "options/Globals_Login.h"
#include "people/People.h"
#include "people/People_gui.h"
#include "platform/BevelButton.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/PagePanel.h"
#include "platform/Ui.h"
#include "util/Util4.h"
#include "util/Util4_Password.h"
#include "util/Util5.h"
#include "util/WindowDoors.h"
#include "platform/FocusCheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The labels above the two warning areas spell out "Maximum of 100 characters" as fixed text, so a
// new limit has to be written there as well.
constexpr int kWarningLength = 100;

// The order fixes the page numbers: BuildLayout fills widget(0) to widget(9) in this sequence, and
// kScoringTab must stay the index of "Camper Scheduling", which is 6 counting from 0. Moving a
// caption means moving its page's controls too.
const char* const kTabs[] = {"Camp",   "Dates",         "Terminology",       "Time Off",
                             "Skills", "Staff / Bunks", "Camper Scheduling", "Warning Messages",
                             "Mobile", "Slack"};

void Centred(QLineEdit* f) {
    f->setAlignment(Qt::AlignCenter);
}
void CentredLabel(QLabel* l) {
    l->setAlignment(Qt::AlignCenter);
}
void Wrapped(QLabel* l) {
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}
void RightLabel(QLabel* l) {
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}
void ReadOnly(QLineEdit* f) {
    f->setReadOnly(true);
}
void Calendar(BevelButton* b) {
    b->SetPicture(Images::calendardate());
}
// 1 Sunday to 7 Saturday.
qint64 Weekday(const QDateTime& date) {
    // Qt counts Monday as 1 and Sunday as 7, so the remainder turns Sunday into 0 + 1 = 1 and
    // Saturday into 6 + 1 = 7. The date must be valid: for an invalid one Qt answers 0, which
    // would come out as Sunday.
    return date.date().dayOfWeek() % 7 + 1;
}

// A warning text area keeps at most 100 characters, typed or pasted: what goes past the limit is cut from the
// text just put in, so nothing already there is lost.
void Limited(QPlainTextEdit* area) {
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QObject::connect(area->document(), &QTextDocument::contentsChange, area, [area](int position, int, int added) {
        // How far the whole text is over the limit after this change. A change that only removes
        // text has added 0 and is left alone, even if the text is still too long.
        const int excess = int(area->toPlainText().size()) - kWarningLength;
        if (excess <= 0 || added <= 0) return;
        // The cut is never longer than the text just added. With 95 characters in the area and 10
        // pasted at position 20, the text is 105 long and the excess 5, so characters 25 to 29,
        // the tail of the paste, are removed and the old text after them stays.
        const int cut = qMin(excess, added);
        QTextCursor cursor(area->document());
        cursor.setPosition(position + added - cut);
        // KeepAnchor leaves the start of the selection where the first setPosition put it, so the
        // cursor now spans exactly the characters to cut.
        cursor.setPosition(position + added, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    });
}

}  // namespace

// Returns copies of the two settings that no control holds in full: the window shows the default
// person by name and the color as a painted square.
frmDB::Probe frmDB::TestProbe() {
    return Probe{DefaultStaffID, dbColor};
}

frmDB::frmDB(QWidget* parent)
    : Form(parent,
           {.name = QStringLiteral("frmDB"),
            .title = QStringLiteral("Configure Camp and Schedule"),
            // Wide enough for all ten page tabs to show their captions whole, side by side; never narrower, so
            // the pages are never cut either.
            .size = {744, 423},
            .slot = 9,
            .layoutVersion = 2,
            .minimum = {744, 423},
            .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint}) {
    setMaximumSize(32000, 32000);
    // The controls must exist before ConnectHandlers, which uses their pointers. The settings are
    // not loaded here: ShowConfigure calls Event_Open once the window has been constructed.
    BuildLayout();
    ConnectHandlers();
}

frmDB::~frmDB() {
    Globals::RemoveLogoutListener(logoutKey_);
}

// Builds the tab panel and the buttons first and then fills the pages one by one, because each
// page is the parent of its own controls. The number given to widget() is the position of the
// caption in kTabs. Rectangles are given as left, top, width and height.
void frmDB::BuildLayout() {
    const auto pages = [this](PagePanel* tabs) {
        // Adding the pages while the panel itself is being built means that widget(0) to widget(9)
        // exist by the time the calls below need them.
        for (const char* caption : kTabs) tabs->AddPage(QString::fromLatin1(caption), Design().size);
    };
    // OK and Apply start out disabled, while Cancel can be used from the beginning.
    BuildControls({
        {&frmDB::tabDB, Kind::Pages, "tabDB", "", {20, 14, 704, 355}, Anchor::LT, pages},
        {&frmDB::cmdOK,
         Kind::Button,
         "cmdOK",
         "OK",
         {201, 381, 80, 22},
         Anchor::LT,
         [](QPushButton* b) { b->setEnabled(false); }},
        {&frmDB::cmdApply,
         Kind::Button,
         "cmdApply",
         "Apply",
         {331, 381, 80, 22},
         Anchor::LT,
         [](QPushButton* b) { b->setEnabled(false); }},
        {&frmDB::cmdCancel, Kind::Button, "cmdCancel", "Cancel", {461, 381, 80, 22}},
    });
    const QSize size = Design().size;
    // The Database ID field is read-only: a user can change it only with the Reset button, whose
    // handler puts a new value in it.
    BuildControls(
        tabDB->widget(0), size,
        {
            {&frmDB::StaticText1, Kind::Label, "StaticText1", "Camp Name:", {30, 55, 100, 20}},
            {&frmDB::txtCampName, Kind::Field, "txtCampName", "", {140, 54, 382, 22}},
            {&frmDB::StaticText2, Kind::Label, "StaticText2", "Database Title:", {30, 85, 100, 20}},
            {&frmDB::txtDatabaseTitle, Kind::Field, "txtDatabaseTitle", "", {140, 84, 382, 22}},
            {&frmDB::StaticText5, Kind::Label, "StaticText5", "Login Banner:", {30, 115, 100, 20}},
            {&frmDB::txtLoginBanner, Kind::Field, "txtLoginBanner", "", {140, 114, 382, 22}},
            {&frmDB::StaticText20, Kind::Label, "StaticText20", "Database ID:", {30, 145, 100, 20}},
            {&frmDB::txtDBID, Kind::Field, "txtDBID", "", {140, 144, 280, 22}, Anchor::LT, ReadOnly},
            {&frmDB::cmdResetDBID, Kind::Button, "cmdResetDBID", "Reset", {430, 144, 80, 22}},
            {&frmDB::StaticText21,
             Kind::Label,
             "StaticText21",
             "The Database ID should be different for each schedule database.  This is used to prevent undo or "
             "redo operations taking data from one database and inserting it into another.  The Reset button will "
             "set a new, random value.",
             {30, 176, 494, 60},
             Anchor::LT,
             Wrapped},
            {&frmDB::imgSmile, Kind::Canvas, "imgSmile", "", {40, 280, 50, 50}},
            {&frmDB::Label01,
             Kind::Label,
             "Label01",
             "The Database color helps you know which database you have open.",
             {100, 295, 423, 20}},
        });
    // Each date has a field, a calendar button and a label for the name of the day. The label is
    // wider than the field but shares its center: the opening date's field runs from 180 for 90
    // and its label from 171 for 108, so both are centered on 225. Keep this in step when moving a
    // field.
    BuildControls(
        tabDB->widget(1), size,
        {
            {&frmDB::StaticText6, Kind::Label, "StaticText6", "Opening Date:", {30, 56, 140, 20}},
            {&frmDB::txtOpenDate, Kind::Field, "txtOpenDate", "", {180, 55, 90, 22}, Anchor::LT, Centred},
            {&frmDB::cmdGetOpenDate, Kind::Bevel, "cmdGetOpenDate", "", {276, 48, 36, 36}, Anchor::LT, Calendar},
            {&frmDB::txtOpenDay, Kind::Label, "txtOpenDay", "", {171, 80, 108, 18}, Anchor::LT, CentredLabel},
            {&frmDB::StaticText7, Kind::Label, "StaticText7", "Number of weeks:", {340, 56, 110, 20}},
            {&frmDB::txtMaxWeek, Kind::Field, "txtMaxWeek", "", {455, 55, 30, 22}, Anchor::LT, Centred},
            {&frmDB::StaticText71, Kind::Label, "StaticText71", "Published days:", {30, 108, 140, 20}},
            {&frmDB::StaticText711,
             Kind::Label,
             "StaticText711",
             "Users are limited to the published days unless they have Set Days enabled.",
             {180, 104, 351, 34},
             Anchor::LT,
             Wrapped},
            {&frmDB::txtPubBegin, Kind::Field, "txtPubBegin", "", {180, 145, 90, 22}, Anchor::LT, Centred},
            {&frmDB::cmdGetPubBegin, Kind::Bevel, "cmdGetPubBegin", "", {276, 138, 36, 36}, Anchor::LT, Calendar},
            {&frmDB::txtPubEnd, Kind::Field, "txtPubEnd", "", {354, 145, 90, 22}, Anchor::LT, Centred},
            {&frmDB::cmdGetPubEnd, Kind::Bevel, "cmdGetPubEnd", "", {450, 138, 36, 36}, Anchor::LT, Calendar},
            {&frmDB::txtPubBeginDay, Kind::Label, "txtPubBeginDay", "", {171, 170, 108, 18}, Anchor::LT, CentredLabel},
            {&frmDB::txtPubEndDay, Kind::Label, "txtPubEndDay", "", {345, 170, 108, 18}, Anchor::LT, CentredLabel},
            {&frmDB::Label02, Kind::Label, "Label02", "Signup days:", {30, 200, 140, 20}},
            {&frmDB::Label001, Kind::Label, "Label001", "Signup App shows events in these days.", {180, 200, 360, 20}},
            {&frmDB::txtSignupBegin, Kind::Field, "txtSignupBegin", "", {180, 228, 90, 22}, Anchor::LT, Centred},
            {&frmDB::cmdGetSignupBegin, Kind::Bevel, "cmdGetSignupBegin", "", {276, 221, 36, 36}, Anchor::LT, Calendar},
            {&frmDB::txtSignupEnd, Kind::Field, "txtSignupEnd", "", {354, 228, 90, 22}, Anchor::LT, Centred},
            {&frmDB::cmdGetSignupEnd, Kind::Bevel, "cmdGetSignupEnd", "", {450, 221, 36, 36}, Anchor::LT, Calendar},
            {&frmDB::txtSignupBeginDay,
             Kind::Label,
             "txtSignupBeginDay",
             "",
             {171, 253, 108, 18},
             Anchor::LT,
             CentredLabel},
            {&frmDB::txtSignupEndDay,
             Kind::Label,
             "txtSignupEndDay",
             "",
             {345, 253, 108, 18},
             Anchor::LT,
             CentredLabel},
            {&frmDB::chSignupDiag,
             Kind::Check,
             "chSignupDiag",
             "Show diagnostic information in Signup app",
             {30, 300, 494, 20}},
        });
    // Units and bunks have a field each for the singular and the plural, side by side. The other
    // terms have one word, and the three assignment levels have an indicator next to the word.
    BuildControls(
        tabDB->widget(2), size,
        {
            {&frmDB::StaticText8,
             Kind::Label,
             "StaticText8",
             "Enter the words (singular, plural) you use for each of the following:",
             {30, 50, 488, 20}},
            {&frmDB::StaticText9, Kind::Label, "StaticText9", "Unit, Section, Division:", {30, 81, 160, 20}},
            {&frmDB::txtUnitWord, Kind::Field, "txtUnitWord", "", {195, 80, 115, 22}},
            {&frmDB::txtUnitWordPlural, Kind::Field, "txtUnitWordPlural", "", {320, 80, 115, 22}},
            {&frmDB::StaticText10, Kind::Label, "StaticText10", "Bunk, Cabin, Group:", {30, 109, 160, 20}},
            {&frmDB::txtBunkWord, Kind::Field, "txtBunkWord", "", {195, 108, 115, 22}},
            {&frmDB::txtBunkWordPlural, Kind::Field, "txtBunkWordPlural", "", {320, 108, 115, 22}},
            {&frmDB::StaticText11, Kind::Label, "StaticText11", "Other Counselor Type 1:", {30, 137, 160, 20}},
            {&frmDB::txtCAL1Word, Kind::Field, "txtCAL1Word", "", {195, 136, 140, 22}},
            {&frmDB::StaticText30, Kind::Label, "StaticText30", "Type 2:", {345, 137, 50, 20}},
            {&frmDB::txtCAL2Word, Kind::Field, "txtCAL2Word", "", {400, 136, 140, 22}},
            {&frmDB::StaticText12,
             Kind::Label,
             "StaticText12",
             "CIT, LIT (Senior Trainee):",
             {210, 165, 200, 20},
             Anchor::LT,
             RightLabel},
            {&frmDB::txtCITWord, Kind::Field, "txtCITWord", "", {420, 164, 116, 22}},
            {&frmDB::StaticText13,
             Kind::Label,
             "StaticText13",
             "CA (Junior Trainee):",
             {210, 193, 200, 20},
             Anchor::LT,
             RightLabel},
            {&frmDB::txtCAWord, Kind::Field, "txtCAWord", "", {420, 192, 116, 22}},
            {&frmDB::StaticText15, Kind::Label, "StaticText15", "Staff Assignment Level 1:", {30, 221, 160, 20}},
            {&frmDB::txtLevel1, Kind::Field, "txtLevel1", "", {195, 220, 100, 22}},
            {&frmDB::StaticText31, Kind::Label, "StaticText31", "Indicator:", {305, 221, 60, 20}},
            {&frmDB::txtLevel1Ind, Kind::Field, "txtLevel1Ind", "", {370, 220, 100, 22}},
            {&frmDB::StaticText16, Kind::Label, "StaticText16", "Staff Assignment Level 2:", {30, 249, 160, 20}},
            {&frmDB::txtLevel2, Kind::Field, "txtLevel2", "", {195, 248, 100, 22}},
            {&frmDB::StaticText32, Kind::Label, "StaticText32", "Indicator:", {305, 249, 60, 20}},
            {&frmDB::txtLevel2Ind, Kind::Field, "txtLevel2Ind", "", {370, 248, 100, 22}},
            {&frmDB::StaticText33, Kind::Label, "StaticText33", "Staff Assignment Level 3:", {30, 277, 160, 20}},
            {&frmDB::txtLevel3, Kind::Field, "txtLevel3", "", {195, 276, 100, 22}},
            {&frmDB::StaticText34, Kind::Label, "StaticText34", "Indicator:", {305, 277, 60, 20}},
            {&frmDB::txtLevel3Ind, Kind::Field, "txtLevel3Ind", "", {370, 276, 100, 22}},
            {&frmDB::StaticText14,
             Kind::Label,
             "StaticText14",
             "Staff Assignment Flagged:",
             {210, 305, 200, 20},
             Anchor::LT,
             RightLabel},
            {&frmDB::txtStktFlaggedWord, Kind::Field, "txtStktFlaggedWord", "", {420, 304, 116, 22}},
        });
    // On this page the day names stand beside the date fields instead of below them. The calendar
    // buttons are taller than the fields and centered on them: the first field spans 267 to 289
    // and its button 260 to 296, both with their middle at 278.
    BuildControls(
        tabDB->widget(3), size,
        {
            {&frmDB::StaticText29,
             Kind::Label,
             "StaticText29",
             "These settings are for standard time off, 1 day and 1 night off each week.  (Use Time Off Plans for "
             "other schedules.)",
             {30, 48, 500, 34},
             Anchor::LT,
             Wrapped},
            {&frmDB::StaticText22,
             Kind::Label,
             "StaticText22",
             "Day Off Activity/Location:",
             {30, 88, 256, 20},
             Anchor::LT,
             RightLabel},
            {&frmDB::cbxDayOffActLoc, Kind::Popup, "cbxDayOffActLoc", "", {298, 88, 232, 20}},
            {&frmDB::StaticText23,
             Kind::Label,
             "StaticText23",
             "Night Off Activity/Location:",
             {30, 116, 256, 20},
             Anchor::LT,
             RightLabel},
            {&frmDB::cbxNitOffActLoc, Kind::Popup, "cbxNitOffActLoc", "", {298, 116, 232, 20}},
            {&frmDB::StaticText28,
             Kind::Label,
             "StaticText28",
             "Caution: Don't change Activy/Location after you begin assigning time off.  (Vellinor will not be able "
             "to update the events properly.)",
             {30, 142, 500, 34},
             Anchor::LT,
             Wrapped},
            {&frmDB::StaticText24,
             Kind::Label,
             "StaticText24",
             "Days Off Begin this Period:",
             {30, 182, 256, 20},
             Anchor::LT,
             RightLabel},
            {&frmDB::cbxDayOffPeriod, Kind::Popup, "cbxDayOffPeriod", "", {298, 182, 177, 20}},
            {&frmDB::chDayContinues,
             Kind::Check,
             "chDayContinues",
             "Continue into next day through:",
             {30, 208, 256, 20}},
            {&frmDB::cbxDayOffEndPeriod, Kind::Popup, "cbxDayOffEndPeriod", "", {298, 208, 177, 20}},
            {&frmDB::StaticText25,
             Kind::Label,
             "StaticText25",
             "Nights Off Begin this Period:",
             {30, 234, 256, 20},
             Anchor::LT,
             RightLabel},
            {&frmDB::cbxNitOffPeriod, Kind::Popup, "cbxNitOffPeriod", "", {298, 234, 177, 20}},
            {&frmDB::StaticText26,
             Kind::Label,
             "StaticText26",
             "Time Off Begins on this date:",
             {30, 268, 256, 20},
             Anchor::LT,
             RightLabel},
            {&frmDB::txtTimeOffBegins, Kind::Field, "txtTimeOffBegins", "", {298, 267, 90, 22}, Anchor::LT, Centred},
            {&frmDB::txtTimeOffBeginsDay,
             Kind::Label,
             "txtTimeOffBeginsDay",
             "",
             {392, 268, 74, 20},
             Anchor::LT,
             CentredLabel},
            {&frmDB::cmdGettimeOffBegins,
             Kind::Bevel,
             "cmdGettimeOffBegins",
             "",
             {470, 260, 36, 36},
             Anchor::LT,
             Calendar},
            {&frmDB::StaticText27,
             Kind::Label,
             "StaticText27",
             "Ends (last time off on this date):",
             {30, 309, 256, 20},
             Anchor::LT,
             RightLabel},
            {&frmDB::txtTimeOffEnds, Kind::Field, "txtTimeOffEnds", "", {298, 308, 90, 22}, Anchor::LT, Centred},
            {&frmDB::txtTimeOffEndsDay,
             Kind::Label,
             "txtTimeOffEndsDay",
             "",
             {392, 309, 74, 20},
             Anchor::LT,
             CentredLabel},
            {&frmDB::cmdGettimeOffEnds, Kind::Bevel, "cmdGettimeOffEnds", "", {470, 301, 36, 36}, Anchor::LT, Calendar},
        });
    // The maximum level is checked when the field loses focus, by txtMaxSkillLevel_LostFocus. The
    // sources are one line of text, with commas between the entries.
    BuildControls(
        tabDB->widget(4), size,
        {
            {&frmDB::StaticText17, Kind::Label, "StaticText17", "Maximum Skill Level:", {30, 56, 150, 20}},
            {&frmDB::txtMaxSkillLevel, Kind::Field, "txtMaxSkillLevel", "", {185, 55, 30, 22}, Anchor::LT, Centred},
            {&frmDB::StaticText18,
             Kind::Label,
             "StaticText18",
             "Skill Sources (comma separated list):",
             {30, 92, 400, 20}},
            {&frmDB::txtSkillSources, Kind::Field, "txtSkillSources", "", {30, 116, 504, 22}},
        });
    // The default person's name is read-only because it is just the display of DefaultStaffID. The
    // "..." button picks a person and the "X" button clears the choice, and both change the ID and
    // the name together.
    BuildControls(
        tabDB->widget(5), size,
        {
            {&frmDB::lblDefault,
             Kind::Label,
             "lblDefault",
             "Default:\nIf this \"person\" is scheduled for an\nevent, that event appears on all schedules.",
             {30, 50, 238, 75},
             Anchor::LT,
             Wrapped},
            {&frmDB::txtDefaultName, Kind::Field, "txtDefaultName", "", {275, 50, 189, 22}, Anchor::LT, ReadOnly},
            {&frmDB::cmdDelDefault,
             Kind::Bevel,
             "cmdDelDefault",
             "",
             {470, 50, 22, 22},
             Anchor::LT,
             [](BevelButton* b) { b->setText(QStringLiteral("X")); }},
            {&frmDB::cmdSelectDefault,
             Kind::Bevel,
             "cmdSelectDefault",
             "",
             {497, 50, 27, 22},
             Anchor::LT,
             [](BevelButton* b) {
                 b->setText(QStringLiteral("..."));
                 QFont bold = b->font();
                 bold.setBold(true);
                 b->setFont(bold);
             }},
            {&frmDB::chStaffConfidential,
             Kind::Check,
             "chStaffConfidential",
             "Staff information is confidential",
             {30, 140, 379, 20}},
            {&frmDB::chBunksLocked, Kind::Check, "chBunksLocked", "<Bunk> schedules locked", {30, 168, 379, 20}},
            {&frmDB::Label5,
             Kind::Label,
             "Label5",
             "Number of free or unassigned periods each day for staff:",
             {30, 206, 380, 20}},
            {&frmDB::txtFreePeriods, Kind::Field, "txtFreePeriods", "", {415, 205, 30, 22}, Anchor::LT, Centred},
        });
    // The nine choices run down the columns of a three by three grid.
    const auto choice = [](int i) { return QRect(30 + (i - 1) / 3 * 170, 232 + (i - 1) % 3 * 28, 50, 22); };
    // The label is placed from its field, so the two move together. Choice 5 is in the second
    // column and second row: its field is at x 30 + 1 * 170 = 200 and y 232 + 1 * 28 = 260, 50 by
    // 22. Its label is shifted to 256, 261, made 50 wider and 2 lower in height, and so measures
    // 100 by 20.
    const auto choiceLabel = [&choice](int i) { return choice(i).translated(56, 1).adjusted(0, 0, 50, -2); };
    // The nine choice fields are elements of the txtCSChoice array, indexed by the choice number
    // itself from 1 to 9. They are listed across the rows, 1, 4, 7 and then 2, 5, 8, but their
    // places come from the number, so the order of the entries does not move them.
    BuildControls(
        tabDB->widget(6), size,
        {
            {&frmDB::Label6, Kind::Label, "Label6", "Scoring parameters for Camper Scheduling", {30, 48, 400, 20}},
            {&frmDB::txtCSBaseScore, Kind::Field, "txtCSBaseScore", "", {30, 72, 50, 22}, Anchor::LT, Centred},
            {&frmDB::Label7, Kind::Label, "Label7", "Base score - everyone gets this to start", {88, 73, 440, 20}},
            {&frmDB::txtCSPreviousTrip, Kind::Field, "txtCSPreviousTrip", "", {30, 98, 50, 22}, Anchor::LT, Centred},
            {&frmDB::Label8,
             Kind::Label,
             "Label8",
             "For each other time camper has this activity or category since",
             {88, 99, 374, 20}},
            {&frmDB::txtCSPreviousCutoff,
             Kind::Field,
             "txtCSPreviousCutoff",
             "",
             {466, 98, 81, 22},
             Anchor::LT,
             Centred},
            {&frmDB::txtCSPermission, Kind::Field, "txtCSPermission", "", {30, 124, 50, 22}, Anchor::LT, Centred},
            {&frmDB::Label9,
             Kind::Label,
             "Label9",
             "If the camper has permission or authorization for this activity",
             {88, 125, 440, 20}},
            {&frmDB::txtCSAgeFactor, Kind::Field, "txtCSAgeFactor", "", {30, 150, 50, 22}, Anchor::LT, Centred},
            {&frmDB::Label10,
             Kind::Label,
             "Label10",
             "Age factor: for each year (decimal values OK)",
             {88, 151, 440, 20}},
            {&frmDB::txtCSNoShow, Kind::Field, "txtCSNoShow", "", {30, 176, 50, 22}, Anchor::LT, Centred},
            {&frmDB::Label11, Kind::Label, "Label11", "For each No Show (any activity)", {88, 177, 440, 20}},
            {&frmDB::txtCSFirstChoices, Kind::Field, "txtCSFirstChoices", "", {30, 202, 50, 22}, Anchor::LT, Centred},
            {&frmDB::Label21, Kind::Label, "Label21", "For each First Choice already scheduled", {88, 203, 440, 20}},
            {&frmDB::txtCSChoice, 1, Kind::Field, "", choice(1), Anchor::LT, Centred},
            {&frmDB::Label12, Kind::Label, "Label12", "1st Choice", choiceLabel(1)},
            {&frmDB::txtCSChoice, 4, Kind::Field, "", choice(4), Anchor::LT, Centred},
            {&frmDB::Label14, Kind::Label, "Label14", "4th Choice", choiceLabel(4)},
            {&frmDB::txtCSChoice, 7, Kind::Field, "", choice(7), Anchor::LT, Centred},
            {&frmDB::Label15, Kind::Label, "Label15", "7th Choice", choiceLabel(7)},
            {&frmDB::txtCSChoice, 2, Kind::Field, "", choice(2), Anchor::LT, Centred},
            {&frmDB::Label19, Kind::Label, "Label19", "2nd Choice", choiceLabel(2)},
            {&frmDB::txtCSChoice, 5, Kind::Field, "", choice(5), Anchor::LT, Centred},
            {&frmDB::Label16, Kind::Label, "Label16", "5th Choice", choiceLabel(5)},
            {&frmDB::txtCSChoice, 8, Kind::Field, "", choice(8), Anchor::LT, Centred},
            {&frmDB::Label17, Kind::Label, "Label17", "8th Choice", choiceLabel(8)},
            {&frmDB::txtCSChoice, 3, Kind::Field, "", choice(3), Anchor::LT, Centred},
            {&frmDB::Label20, Kind::Label, "Label20", "3rd Choice", choiceLabel(3)},
            {&frmDB::txtCSChoice, 6, Kind::Field, "", choice(6), Anchor::LT, Centred},
            {&frmDB::Label18, Kind::Label, "Label18", "6th Choice", choiceLabel(6)},
            {&frmDB::txtCSChoice, 9, Kind::Field, "", choice(9), Anchor::LT, Centred},
            {&frmDB::Label13, Kind::Label, "Label13", "9th Choice", choiceLabel(9)},
        });
    // Limited is applied to both areas, so each keeps the maximum that its label promises, without
    // a separate length check on this page.
    BuildControls(
        tabDB->widget(7), size,
        {
            {&frmDB::StaticText19,
             Kind::Label,
             "StaticText19",
             "Warning on Event screen if medications have already been prepared:\n(Maximum of 100 characters)",
             {30, 50, 480, 34},
             Anchor::LT,
             Wrapped},
            {&frmDB::txtMedPrep, Kind::TextArea, "txtMedPrep", "", {30, 88, 447, 49}, Anchor::LT, Limited},
            {&frmDB::Label1,
             Kind::Label,
             "Label1",
             "Warning on Event screen if special meals have already been prepared:\n(Maximum of 100 characters)",
             {30, 150, 480, 34},
             Anchor::LT,
             Wrapped},
            {&frmDB::txtMealPrep, Kind::TextArea, "txtMealPrep", "", {30, 188, 447, 49}, Anchor::LT, Limited},
        });
    BuildControls(tabDB->widget(8), size,
                  {
                      {&frmDB::Label4, Kind::Label, "Label4", "Settings for Mobile App", {30, 50, 300, 20}},
                      {&frmDB::chAllowEmailLogin,
                       Kind::Check,
                       "chAllowEmailLogin",
                       "Allow Login with email address to view schedule",
                       {30, 80, 494, 20}},
                      {&frmDB::Label2, Kind::Label, "Label2", "Alternate Button Label:", {30, 116, 150, 20}},
                      {&frmDB::txtAltButton1Label, Kind::Field, "txtAltButton1Label", "", {185, 115, 341, 22}},
                      {&frmDB::Label3, Kind::Label, "Label3", "Alternate Button URL:", {30, 146, 150, 20}},
                      {&frmDB::txtAltButton1URL, Kind::Field, "txtAltButton1URL", "", {185, 145, 341, 22}},
                  });
    // The token is built as a password field, so its characters are not readable on the screen.
    // The two message texts below it are ordinary fields.
    BuildControls(
        tabDB->widget(9), size,
        {
            {&frmDB::Label22, Kind::Label, "Label22", "Integration with Slack", {30, 50, 300, 20}},
            {&frmDB::Label23, Kind::Label, "Label23", "Auth Token:", {30, 81, 90, 20}},
            {&frmDB::txtSlackAuthToken, Kind::Password, "txtSlackAuthToken", "", {125, 80, 400, 22}},
            {&frmDB::Label24,
             Kind::Label,
             "Label24",
             "CAUTION: If you change Slack workspaces you should probably remove all Staff Slack IDs (Staff tab in "
             "Special Functions)",
             {125, 108, 322, 50},
             Anchor::LT,
             Wrapped},
            {&frmDB::Label26, Kind::Label, "Label26", "Slack Messages", {30, 168, 300, 20}},
            {&frmDB::lblSlackBunkMsg, Kind::Label, "lblSlackBunkMsg", "New <bunk> schedule:", {30, 196, 155, 20}},
            {&frmDB::txtSlackBunkMsg, Kind::Field, "txtSlackBunkMsg", "", {190, 195, 352, 22}},
            {&frmDB::Label27, Kind::Label, "Label27", "New staff schedule:", {30, 226, 155, 20}},
            {&frmDB::txtSlackStaffMsg, Kind::Field, "txtSlackStaffMsg", "", {190, 225, 352, 22}},
        });
    // Starts the window on the "Camp" page; ShowScoring moves on from there when it is the opener.
    tabDB->SetValue(0);
}

// Connects the buttons, the color square and the checks that run when a field loses focus. The
// seven dates share two handlers, DateLostFocus and PickDate, which are told the field and label
// to work on, so a further date needs just one more row in the table.
void frmDB::ConnectHandlers() {
    connect(cmdOK, &QPushButton::clicked, this, &frmDB::cmdOK_Action);
    connect(cmdApply, &QPushButton::clicked, this, &frmDB::cmdApply_Action);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDB::cmdCancel_Action);
    connect(cmdResetDBID, &QPushButton::clicked, this, &frmDB::cmdResetDBID_Action);
    connect(cmdSelectDefault, &BevelButton::Action, this, &frmDB::cmdSelectDefault_Action);
    connect(cmdDelDefault, &BevelButton::Action, this, &frmDB::cmdDelDefault_Action);
    // The canvas has no signals for these; it calls the functions stored in Paint and MouseDown.
    // The mouse button is dropped, so any button opens the color choice.
    imgSmile->Paint = [this](QPainter& g) { imgSmile_Paint(g); };
    imgSmile->MouseDown = [this](int x, int y, Qt::MouseButton) { return imgSmile_MouseDown(x, y); };

    // One date of the window: its field, the label that names its day, the button that opens the
    // calendar, and the inCamp flag that PickDate passes on to the picker.
    struct DateRow {
        QLineEdit* field;
        QLabel* day;
        BevelButton* button;
        bool inCamp;
    };
    // The opening date is the one row with inCamp false. The published, signup and time-off dates
    // all pass true.
    for (const DateRow& row : {DateRow{txtOpenDate, txtOpenDay, cmdGetOpenDate, false},
                               DateRow{txtPubBegin, txtPubBeginDay, cmdGetPubBegin, true},
                               DateRow{txtPubEnd, txtPubEndDay, cmdGetPubEnd, true},
                               DateRow{txtSignupBegin, txtSignupBeginDay, cmdGetSignupBegin, true},
                               DateRow{txtSignupEnd, txtSignupEndDay, cmdGetSignupEnd, true},
                               DateRow{txtTimeOffBegins, txtTimeOffBeginsDay, cmdGettimeOffBegins, true},
                               DateRow{txtTimeOffEnds, txtTimeOffEndsDay, cmdGettimeOffEnds, true}}) {
        // The row is captured by value because the table is a temporary that is gone after the
        // loop, while the handlers run for as long as the window lives. The copied pointers stay
        // good, since the controls belong to this window.
        FocusCheck::Install(row.field, [this, row] { DateLostFocus(row.field, row.day); });
        connect(row.button, &BevelButton::Action, this, [this, row] { PickDate(row.field, row.day, row.inCamp); });
    }
    // These three fields hold whole numbers, each with its own range, so each has its own handler.
    FocusCheck::Install(txtMaxWeek, [this] { txtMaxWeek_LostFocus(); });
    FocusCheck::Install(txtMaxSkillLevel, [this] { txtMaxSkillLevel_LostFocus(); });
    FocusCheck::Install(txtFreePeriods, [this] { txtFreePeriods_LostFocus(); });
}

// ---- Openers ----

frmDB* frmDB::ShowConfigure() {
    // The right is tested before the window is looked up or created, so a refused user gets the
    // message and nothing else. Callers must expect a null result.
    if (!Data::Session.PrivAdmin) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("You are not authorized to customize the database"));
        return nullptr;
    }
    // Existing() has to be asked before Instance(), which creates the window when there is none.
    // Event_Open then runs for a new window only; one that is already open just comes to the front
    // and keeps whatever the user has typed in it.
    const bool fresh = Existing() == nullptr;
    frmDB* w = Instance();
    if (fresh) w->Event_Open();
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void frmDB::InstallOpener() {
    // Gives WindowDoors a function to call, so that other windows can reach the scoring page
    // without including this one. The lambda drops the pointer that ShowScoring returns.
    WindowDoors::SetScoringOpener([] { ShowScoring(); });
}

// Opens the window at the scoring page. It tests the privilege itself so that the message speaks
// of these parameters; ShowConfigure tests it again, but a user refused here does not get that far
// and so sees one message.
frmDB* frmDB::ShowScoring() {
    if (!Data::Session.PrivAdmin) {
        Util5::MessageBox(Util5::Icon::Stop,
                          QStringLiteral("You must be a database administrator to adjust these parameters."));
        return nullptr;
    }
    frmDB* w = ShowConfigure();
    // Applies to a window that was already open too: it turns to the scoring page, and the entries
    // on its other pages stay as they are.
    if (w) w->tabDB->SetValue(kScoringTab);
    return w;
}

// ---- Buttons ----

void frmDB::cmdOK_Action() {
    // The window closes only after a save that succeeded. When SaveInfo answers false it stays
    // open, with the user's entries still in the fields.
    if (SaveInfo()) close();
}

void frmDB::cmdApply_Action() {
    // The result is not needed here, because the window stays open whether or not the save
    // succeeded.
    SaveInfo();
}

void frmDB::cmdCancel_Action() {
    // Closes without calling SaveInfo, so this handler writes none of the changes to the database.
    close();
}

// The listener goes when the window closes, not when it is destroyed, so a logout in between does
// not call a closed window. Zeroing the key keeps the destructor, which removes the listener too,
// from passing the old one again.
void frmDB::Event_Close() {
    Globals::RemoveLogoutListener(logoutKey_);
    logoutKey_ = 0;
}

void frmDB::CloseAtLogout() {
    // Goes straight to close() without saving, so entries not yet applied are given up at logout.
    close();
}

// ---- Field handlers ----

std::optional<QDate> frmDB::ReadDate(const QString& text) {
    // An empty field is no date, not an error: callers get nullopt for it, the same answer as for
    // text that cannot be read.
    if (text.trimmed().isEmpty()) return std::nullopt;
    // The program's own date check comes first, and Util5::GetDate converts what it accepts. The
    // long form below is tried just for text that this check turns down.
    if (Util5::ValidateDate(text, QString(), true)) return Util5::GetDate(text).date();
    // Accepts a date written out in the long format of the default locale, such as "Saturday, June
    // 21, 2025" in US English. The text has to follow that format as a whole, so a bare "June 21"
    // is not read this way.
    const QDate longForm = QLocale().toDate(text.trimmed(), QLocale::LongFormat);
    if (longForm.isValid()) return longForm;
    return std::nullopt;
}

QString frmDB::ShowDay(const QString& text) {
    const std::optional<QDate> date = ReadDate(text);
    // Text that is not a date gives an empty string, so the label goes blank instead of naming the
    // day of an earlier date.
    if (!date) return QString();
    return Util4::GetDayName(Weekday(QDateTime(*date, QTime(0, 0))), 2);
}

void frmDB::DateLostFocus(QLineEdit* field, QLabel* day) {
    // The field itself is not touched: a date that cannot be read stays as typed, and the blank
    // day label is the sign that it was not understood.
    day->setText(ShowDay(field->text()));
}

void frmDB::txtOpenDate_LostFocus() {
    DateLostFocus(txtOpenDate, txtOpenDay);
}

void frmDB::PickDate(QLineEdit* field, QLabel* day, bool inCamp) {
    // The calendar starts at the date in the field when ReadDate can read it, including one in the
    // long format. Otherwise the starting date is whatever Util5::GetDate makes of the text.
    const std::optional<QDate> typed = ReadDate(field->text());
    const QDateTime initial = typed ? QDateTime(*typed, QTime(0, 0)) : Util5::GetDate(field->text());
    const QDateTime chosen = WindowDoors::PickDate(initial, inCamp, this);
    // The picked date replaces the text in the short form, even where the user had typed the long
    // one.
    field->setText(Util5::ShortDate(chosen));
    // Setting the text from code is not the user leaving the field, so DateLostFocus does not run
    // for it and the day's name is set here.
    day->setText(Util4::GetDayName(Weekday(chosen), 2));
}

void frmDB::txtMaxWeek_LostFocus() {
    // Accepts 1 to 52. Anything else, such as 0 or 53, sends the focus back to the field, so the
    // user stays there until the number is right. The text is not corrected, and the name passed
    // along identifies the field.
    if (!Data::ValidateInteger(txtMaxWeek->text(), QStringLiteral("Number of weeks"), 1, 52)) txtMaxWeek->setFocus();
}

void frmDB::txtMaxSkillLevel_LostFocus() {
    // Works like the check of the weeks, with 1 to 99 as the range.
    if (!Data::ValidateInteger(txtMaxSkillLevel->text(), QStringLiteral("Maximum Skill Level"), 1, 99))
        txtMaxSkillLevel->setFocus();
}

void frmDB::txtFreePeriods_LostFocus() {
    // Unlike the other two numbers this one may be 0, for a camp that gives its staff no free
    // periods.
    if (!Data::ValidateInteger(txtFreePeriods->text(),
                               QStringLiteral("Number of free or unassigned periods each day for staff"), 0, 99))
        txtFreePeriods->setFocus();
}

void frmDB::cmdResetDBID_Action() {
    const qint64 answer = Util5::MessageBox(
        Util5::Icon::Question, QStringLiteral("Really reset the Database ID?"),
        QStringLiteral("If you do this, you will not be able to undo or redo from any existing logs."),
        QStringLiteral("Reset"), QString(), QStringLiteral("Cancel"), Util5::Button::First);
    // Any answer but the Reset button leaves the ID as it is.
    if (answer != Util5::Button::First) return;
    const QString now = Clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The new ID is computed from the title now in the field, saved or not, and the current time
    // to the second, so the same title gives another ID at another time. It is put in the field
    // only; this handler writes nothing to the database.
    txtDBID->setText(Util4::HashPassword(3, txtDatabaseTitle->text(), now));
}

void frmDB::cmdSelectDefault_Action() {
    // A cancelled picker answers 0: the default person stays; only "X" clears it.
    const qint64 chosen = People::SelectStaff(false, 1, false);
    if (chosen <= 0) return;
    // The ID is the setting and the name just its display, so both are changed together. The name
    // is looked up from the new ID.
    DefaultStaffID = chosen;
    txtDefaultName->setText(People::GetPersonName(DefaultStaffID, false, false));
}

void frmDB::cmdDelDefault_Action() {
    // 0 stands for no default person. The name is cleared with it, since the read-only field would
    // otherwise go on showing somebody who is no longer chosen.
    DefaultStaffID = 0;
    txtDefaultName->clear();
}

// Draws the color square as a raised button: white lines along the top and left, gray ones along
// the right and bottom, and the database color inside. At 50 by 50 the gray lines lie at 49 and
// the fill covers 2 to 48 in both directions, so it does not paint over the edges.
void frmDB::imgSmile_Paint(QPainter& g) {
    const int w = imgSmile->width();
    const int h = imgSmile->height();
    g.setPen(QColor(0xFF, 0xFF, 0xFF));
    g.drawLine(1, 1, w, 1);
    g.drawLine(1, h - 1, 1, 1);
    g.setPen(QColor(0x8C, 0x8C, 0x8C));
    g.drawLine(w - 1, 2, w - 1, h);
    g.drawLine(1, h - 1, w, h - 1);
    // The mask keeps the three color bytes, red, green and blue. QColor ignores the alpha part of
    // a QRgb and makes the color opaque, so the missing alpha byte does not make the square
    // transparent.
    g.fillRect(2, 2, w - 3, h - 3, QColor(QRgb(dbColor & 0xFFFFFF)));
}

bool frmDB::imgSmile_MouseDown(int, int) {
    // The dialog works on a copy, so dbColor changes only when ChooseColor answers true. The new
    // value is cut to its lower 24 bits: 0xFF336699 is kept as 0x336699.
    quint32 colour = dbColor;
    if (Ui::Current().ChooseColor(QStringLiteral("Choose the Database color"), colour)) dbColor = colour & 0xFFFFFF;
    // Redraws the square at once from dbColor; after a cancelled choice it simply shows the old
    // color again.
    imgSmile->repaint();
    return false;
}
