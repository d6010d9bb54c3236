// The Options window's construction: the window, its seven pages and their controls.
#include "options/frmOptions.h"

#include "platform/FocusCheck.h"
#include "platform/PagePanel.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// A colour preview: its paint and mouse press go to the window's handlers.
class Preview final : public QWidget {
public:
    // Without focus, the preview is left out of the Tab round, and a click on it leaves the
    // keyboard where it was.
    explicit Preview(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

    // Filled in by lightPreview or darkPreview below. Calling an empty std::function throws, hence
    // the test before the call.
    std::function<void(QPainter&)> paint;
    std::function<bool(int x, int y)> mouseDown;  // False lets the press go on to the page

protected:
    // Qt allows painting on a widget only inside its paint event, and the painter ends with this
    // call, so the handler must not keep the reference.
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        if (paint) paint(g);
    }
    // Qt passes a press on to the parent widget when the event is not accepted. That happens when
    // the handler returns false and also when none is set, because && stops before the call.
    void mousePressEvent(QMouseEvent* event) override {
        // Coordinates count from the preview's own top left corner, rounded to whole pixels: 10.6,
        // 4.2 becomes 11, 4.
        const QPoint p = event->position().toPoint();
        event->setAccepted(mouseDown && mouseDown(p.x(), p.y()));
    }
};

}  // namespace

// The values go in by position: AutologinChanged, nine light colours, the same nine in dark, then
// the row height. A new colour must take the same place here as in Probe, since two swapped values
// of one type would still compile.
frmOptions::Probe frmOptions::TestProbe() {
    return Probe{AutologinChanged, ColorNormal,      ColorWarning,    ColorError,    ColorDefault,
                 ColorSmudge,      ColorGroup,       ColorActivityBG, ColorMealBG,   ColorSearch,
                 ColorNormalD,     ColorWarningD,    ColorErrorD,     ColorDefaultD, ColorSmudgeD,
                 ColorGroupD,      ColorActivityBGD, ColorMealBGD,    ColorSearchD,  RowHeight};
}

// Builds in a fixed order: the buttons and tabs of the frame, then the seven pages, which need
// tabOptions to exist, and last the connections, which need the controls. The flags name the title
// bar's buttons one by one: minimise and close are there, maximise is not, which goes with the
// fixed size.
frmOptions::frmOptions(QWidget* parent)
    : Form(parent, {.name = "frmOptions",
                    .title = "Options",
                    .size = {717, 407},
                    .slot = 5,
                    .layoutVersion = 4,
                    .fixedSize = true,
                    .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint}) {
    // Has to run while tabOptions is being built: the widget(0) to widget(6) calls below rely on
    // its pages being there.
    const auto pages = [this](PagePanel* tabs) {
        tabs->setUsesScrollButtons(true);
        // The order here gives each page its index: Schedule Grid is 0, Colors 1, Miscellaneous 6.
        // The tables below reach their page by that number, so a caption put in the middle shifts
        // the later ones and their numbers must follow.
        for (const char* caption :
             {"Schedule Grid", "Colors", "Printing", "Windows", "Automatic Login", "Timers", "Miscellaneous"})
            tabs->AddPage(QString::fromLatin1(caption), Design().size);
    };
    // For notes of several lines in a fixed box. A label centres its text vertically by default;
    // starting at the top keeps the first line level with the button or field beside it.
    const auto wrapped = [](QLabel* l) {
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    };
    const auto centred = [](QLineEdit* f) { f->setAlignment(Qt::AlignCenter); };
    const auto selectable = [](QLabel* l) { l->setTextInteractionFlags(Qt::TextSelectableByMouse); };
    // Makes the tree a flat table: no branch arrows, nothing to expand, one selected row. Headings
    // can be resized but not moved by the user, so a column's number stays its place on the
    // screen. With the horizontal scroll bar off, columns wider than the list run out of sight at
    // its edge.
    const auto screenList = [](QTreeWidget* t) {
        t->setRootIsDecorated(false);
        t->setItemsExpandable(false);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->setDragEnabled(false);
        t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        t->header()->setSectionResizeMode(QHeaderView::Interactive);
        t->header()->setSectionsMovable(false);
    };
    // The functions stored here are called long after this constructor has ended, on paint and
    // click. They therefore capture only the window pointer; a captured reference to a local would
    // be dead by then.
    const auto lightPreview = [this](Preview* p) {
        p->paint = [this](QPainter& g) { Grid_Paint(g); };
        p->mouseDown = [this](int x, int y) { return Grid_MouseDown(x, y); };
    };
    const auto darkPreview = [this](Preview* p) {
        p->paint = [this](QPainter& g) { GridD_Paint(g); };
        p->mouseDown = [this](int x, int y) { return GridD_MouseDown(x, y); };
    };
    const QString foreground = QStringLiteral("Change Foreground:");
    const QString background = QStringLiteral("Change Background:");
    const QString recommended = QStringLiteral("Use Recommended Colors");
    const QString geometryNote = QStringLiteral(
        "Vellinor remembers the size and position of each window.  Click Reset if windows do not appear properly, or "
        "do not appear at all.");
    const QString firstTimeNote = QStringLiteral(
        "Vellinor shows certain informational messages only the first time you encounter them.  Click Reset to see "
        "them again.");
    const QString folderNote = QStringLiteral(
        "Vellinor keeps logs and settings in a special folder.  Click Open to view the contents of this folder.");
    // The closing line break leaves an empty line under the text, which is aligned to the top of
    // its box.
    const QString caution = QStringLiteral("CAUTION: Do not use Automatic Login on a shared or public computer!\n");
    const QString searchDelayNote = QStringLiteral(
        "The selection screens automatically select items from the list as you type.  A small delay is used to allow "
        "you to finish typing.  This is the number of seconds of delay.  Recommended value is .5 (1/2 second).");
    // The note speaks of seconds, while the setHoverTimer function of SetOptionsMainWindowLink
    // takes milliseconds: the recommended .75 is 750 there.
    const QString hoverDelayNote = QStringLiteral(
        "The scheduling grid displays details of the event(s) in the cell as you move the mouse.  A small delay is "
        "used to reduce the load on the database and network.  The mouse must be still for this number of seconds "
        "before the details are updated.  Recommended value is .75 (3/4 second).");
    const QString debugCaption = QStringLiteral("Show debugging information (for the technically curious)");

    using namespace Anchor;
    // A page's table, made at the window's design size: its rectangles are the window's (see PagePanel).
    using Table = std::initializer_list<Control<frmOptions>>;
    // Focus goes round the shown page's controls, OK, Cancel, Database and the page tabs.
    BuildControls({
        {&frmOptions::cmdOK, Kind::Button, "cmdOK", "OK", {475, 376, 80, 22}},
        {&frmOptions::cmdCancel, Kind::Button, "cmdCancel", "Cancel", {582, 376, 80, 22}},
        {&frmOptions::cmdDatabase, Kind::Button, "cmdDatabase", "Database Connections", {120, 376, 175, 22}},
        {&frmOptions::tabOptions, Kind::Custom<PagePanel>, "tabOptions", "", {20, 20, 677, 350}, LT, pages},
    });

    // A Table is a std::initializer_list, a view on an array that lives as long as the variable it
    // was made for. These locals last until the constructor ends; a Table returned from a function
    // would point at entries already gone.
    const Table scheduleGrid = {
        {&frmOptions::StaticText11,
         Kind::Label,
         "StaticText11",
         "Grid left margin width:",
         {40, 60, 421, 22},
         LT,
         wrapped},
        {&frmOptions::txtGridMarginWidth, Kind::Field, "txtGridMarginWidth", "", {590, 60, 80, 22}, LT, centred},
        {&frmOptions::StaticText12, Kind::Label, "StaticText12", "Grid column width:", {40, 95, 421, 22}, LT, wrapped},
        {&frmOptions::txtGridColumnWidth, Kind::Field, "txtGridColumnWidth", "", {590, 95, 80, 22}, LT, centred},
        {&frmOptions::chShowMeals, Kind::Check, "chShowMeals", "Show Mealtimes in schedule grid", {40, 130, 420, 20}},
        {&frmOptions::chShowGroup, Kind::Check, "chShowGroup", "Show Event Group indicator", {40, 165, 420, 20}},
        {&frmOptions::chDarkModeSystem,
         Kind::Check,
         "chDarkModeSystem",
         "Use system setting for Dark Mode",
         {40, 200, 420, 20}},
        {&frmOptions::chDarkMode, Kind::Check, "chDarkMode", "Dark Mode", {40, 225, 420, 20}},
        {&frmOptions::chShowTabClose,
         Kind::Check,
         "chShowTabClose",
         "Show Close button on each tab",
         {40, 260, 420, 20}},
        {&frmOptions::chRestoreTabs,
         Kind::Check,
         "chRestoreTabs",
         "Restore Tabs when program starts",
         {40, 295, 420, 20}},
    };
    // Positions count from the window's corner, not the page's: the field at 590, 60 lies 570, 40
    // into the tab control, which starts at 20, 20. To stay inside it, a control must end before
    // 697 across and 370 down.
    BuildControls(tabOptions->widget(0), Design().size, scheduleGrid);

    // The dark block first; in each, down the first column of foreground buttons and back up the second, the two
    // search-hit buttons last.
    const Table colors = {
        {&frmOptions::Label03, Kind::Label, "Label03", "Dark Mode", {43, 211, 100, 20}},
        {&frmOptions::GridD, Kind::Custom<Preview>, "GridD", "", {44, 231, 172, 126}, LT, darkPreview},
        {&frmOptions::Label001, Kind::Label, "Label001", foreground, {245, 231, 160, 20}},
        {&frmOptions::cmdNormalColorD, Kind::Button, "cmdNormalColorD", "Normal", {245, 256, 90, 22}},
        {&frmOptions::cmdWarningColorD, Kind::Button, "cmdWarningColorD", "Warning", {245, 286, 90, 22}},
        {&frmOptions::cmdSmudgeColorD, Kind::Button, "cmdSmudgeColorD", "Connector", {245, 321, 90, 22}},
        {&frmOptions::cmdGroupColorD, Kind::Button, "cmdGroupColorD", "Group", {350, 321, 90, 22}},
        {&frmOptions::cmdErrorColorD, Kind::Button, "cmdErrorColorD", "Error", {350, 286, 90, 22}},
        {&frmOptions::cmdDefaultColorD, Kind::Button, "cmdDefaultColorD", "Default", {350, 256, 90, 22}},
        {&frmOptions::Label0001, Kind::Label, "Label0001", background, {475, 232, 160, 20}},
        {&frmOptions::cmdActBGColorD, Kind::Button, "cmdActBGColorD", "Activities", {475, 256, 90, 22}},
        {&frmOptions::cmdMealBGColorD, Kind::Button, "cmdMealBGColorD", "Meals", {580, 256, 90, 22}},
        {&frmOptions::cmdResetColorsD, Kind::Button, "cmdResetColorsD", recommended, {475, 321, 195, 22}},
        {&frmOptions::Label02, Kind::Label, "Label02", "Light Mode", {43, 51, 100, 20}},
        {&frmOptions::Grid, Kind::Custom<Preview>, "Grid", "", {43, 71, 172, 130}, LT, lightPreview},
        {&frmOptions::StaticText141, Kind::Label, "StaticText141", foreground, {245, 71, 160, 20}},
        {&frmOptions::cmdNormalColor, Kind::Button, "cmdNormalColor", "Normal", {245, 96, 90, 22}},
        {&frmOptions::cmdWarningColor, Kind::Button, "cmdWarningColor", "Warning", {245, 126, 90, 22}},
        {&frmOptions::cmdSmudgeColor, Kind::Button, "cmdSmudgeColor", "Connector", {245, 161, 90, 22}},
        {&frmOptions::cmdGroupColor, Kind::Button, "cmdGroupColor", "Group", {350, 161, 90, 22}},
        {&frmOptions::cmdErrorColor, Kind::Button, "cmdErrorColor", "Error", {350, 126, 90, 22}},
        {&frmOptions::cmdDefaultColor, Kind::Button, "cmdDefaultColor", "Default", {350, 96, 90, 22}},
        {&frmOptions::StaticText1411, Kind::Label, "StaticText1411", background, {475, 71, 160, 20}},
        {&frmOptions::cmdActBGColor, Kind::Button, "cmdActBGColor", "Activities", {475, 96, 90, 22}},
        {&frmOptions::cmdMealBGColor, Kind::Button, "cmdMealBGColor", "Meals", {580, 96, 90, 22}},
        {&frmOptions::cmdResetColors, Kind::Button, "cmdResetColors", recommended, {475, 161, 196, 22}},
        {&frmOptions::cmdSearchColor, Kind::Button, "cmdSearchColor", "Search Hit", {475, 126, 90, 22}},
        {&frmOptions::cmdSearchColorD, Kind::Button, "cmdSearchColorD", "Search Hit", {475, 286, 90, 22}},
    };
    // Every button of the dark block sits 160 below its light twin: Normal at 256 and 96, Search
    // Hit at 286 and 126. Moving one means moving the other.
    BuildControls(tabOptions->widget(1), Design().size, colors);

    // Margins, font and label folder have their counterparts in Globals::PrintSettings. The
    // preferred orientation kept there has no control on this page, as it is the toolbar's choice.
    const Table printing = {
        {&frmOptions::StaticText18, Kind::Label, "StaticText18", "Margins:", {43, 61, 100, 22}},
        {&frmOptions::StaticText19, Kind::Label, "StaticText19", "Top:", {63, 86, 100, 22}},
        {&frmOptions::txtMarginTop, Kind::Field, "txtMarginTop", "", {175, 86, 80, 22}, LT, centred},
        {&frmOptions::StaticText20, Kind::Label, "StaticText20", "Bottom:", {63, 116, 100, 22}},
        {&frmOptions::txtMarginBottom, Kind::Field, "txtMarginBottom", "", {175, 116, 80, 22}, LT, centred},
        {&frmOptions::StaticText21, Kind::Label, "StaticText21", "Left:", {63, 146, 100, 22}},
        {&frmOptions::txtMarginLeft, Kind::Field, "txtMarginLeft", "", {175, 146, 80, 22}, LT, centred},
        {&frmOptions::StaticText22, Kind::Label, "StaticText22", "Right:", {63, 176, 100, 22}},
        {&frmOptions::txtMarginRight, Kind::Field, "txtMarginRight", "", {175, 176, 80, 22}, LT, centred},
        {&frmOptions::StaticText23, Kind::Label, "StaticText23", "Font Name:", {43, 236, 100, 22}},
        {&frmOptions::txtFontName, Kind::Field, "txtFontName", "", {175, 236, 200, 22}},
        {&frmOptions::StaticText24, Kind::Label, "StaticText24", "Font Size:", {43, 266, 100, 22}},
        {&frmOptions::txtFontSize, Kind::Field, "txtFontSize", "", {175, 266, 80, 22}, LT, centred},
        {&frmOptions::Label8, Kind::Label, "Label8", "Label Folder:", {40, 311, 100, 22}},
        {&frmOptions::txtLabelFolder, Kind::Field, "txtLabelFolder", "", {172, 311, 501, 22}},
    };
    BuildControls(tabOptions->widget(2), Design().size, printing);

    // The notes are 466 wide from 65, so they end at 531, short of the buttons at 560. The list
    // ends at 253 + 97 = 350, which leaves 20 above the tab control's lower edge.
    const Table windows = {
        {&frmOptions::StaticText4, Kind::Label, "StaticText4", geometryNote, {65, 61, 466, 40}, LT, wrapped},
        {&frmOptions::cmdResetGeometry, Kind::Button, "cmdResetGeometry", "Reset", {560, 61, 80, 22}},
        {&frmOptions::StaticText5, Kind::Label, "StaticText5", firstTimeNote, {65, 117, 466, 40}, LT, wrapped},
        {&frmOptions::cmdResetFirstTimeMsg, Kind::Button, "cmdResetFirstTimeMsg", "Reset", {560, 122, 80, 22}},
        {&frmOptions::StaticText6, Kind::Label, "StaticText6", folderNote, {65, 175, 466, 40}, LT, wrapped},
        {&frmOptions::cmdPrefFolder, Kind::Button, "cmdPrefFolder", "Open", {560, 180, 80, 22}},
        {&frmOptions::lblScreenInfo,
         Kind::Label,
         "lblScreenInfo",
         "Screens on this computer:",
         {65, 228, 466, 22},
         LT,
         selectable},
        // Five headings, named as the screens are listed.
        {&frmOptions::lstScreens, Kind::Tree, "lstScreens", "\t\t\t\t", {65, 253, 320, 97}, LT, screenList},
    };
    BuildControls(tabOptions->widget(3), Design().size, windows);

    const Table automaticLogin = {
        {&frmOptions::StaticText1, Kind::Label, "StaticText1", "Username:", {56, 65, 82, 17}},
        {&frmOptions::Username, Kind::Field, "Username", "", {143, 65, 161, 22}},
        {&frmOptions::StaticText2, Kind::Label, "StaticText2", "Password:", {56, 101, 82, 17}},
        {&frmOptions::Password, Kind::Password, "Password", "", {143, 99, 161, 22}},
        {&frmOptions::StaticText3, Kind::Label, "StaticText3", caution, {399, 65, 266, 86}, LT, wrapped},
    };
    BuildControls(tabOptions->widget(4), Design().size, automaticLogin);

    // A wrapped label is cut off at its rectangle, so a longer note needs a taller box: the first
    // ends at 61 + 49 = 110, clear of the second row at 131.
    const Table timers = {
        {&frmOptions::StaticText7, Kind::Label, "StaticText7", searchDelayNote, {66, 61, 470, 49}, LT, wrapped},
        {&frmOptions::txtSearchTimerPeriod, Kind::Field, "txtSearchTimerPeriod", "", {564, 61, 80, 22}, LT, centred},
        {&frmOptions::StaticText13, Kind::Label, "StaticText13", hoverDelayNote, {66, 131, 470, 67}, LT, wrapped},
        {&frmOptions::txtGridHoverTimer, Kind::Field, "txtGridHoverTimer", "", {564, 131, 80, 22}, LT, centred},
    };
    BuildControls(tabOptions->widget(5), Design().size, timers);

    // The two lower boxes are set in from 43 to 85, as details of chDebug. Of the three, only
    // chDebug gets a toggle handler below.
    const Table miscellaneous = {
        {&frmOptions::chDebug, Kind::Check, "chDebug", debugCaption, {43, 61, 534, 20}},
        {&frmOptions::chDebugSQL, Kind::Check, "chDebugSQL", "Include SQL", {85, 86, 133, 20}},
        {&frmOptions::chDebugLog, Kind::Check, "chDebugLog", "Save to debug.log", {85, 111, 195, 20}},
    };
    BuildControls(tabOptions->widget(6), Design().size, miscellaneous);

    // The window opens on the page tabs.
    tabOptions->setFocus();
    SetDefaultButton(cmdOK);
    // Escape and the Cancel button share one handler, so a change to what cancelling does holds
    // for both.
    SetEscapeHandler(&frmOptions::cmdCancel_Action);

    // The connections come after the controls, as connect needs an existing sender. With this as
    // receiver, Qt drops them when the window is destroyed.
    connect(cmdOK, &QPushButton::clicked, this, &frmOptions::cmdOK_Action);
    connect(cmdCancel, &QPushButton::clicked, this, &frmOptions::cmdCancel_Action);
    connect(cmdDatabase, &QPushButton::clicked, this, &frmOptions::cmdDatabase_Action);
    connect(cmdResetGeometry, &QPushButton::clicked, this, &frmOptions::cmdResetGeometry_Action);
    connect(cmdResetFirstTimeMsg, &QPushButton::clicked, this, &frmOptions::cmdResetFirstTimeMsg_Action);
    connect(cmdPrefFolder, &QPushButton::clicked, this, &frmOptions::cmdPrefFolder_Action);
    // textChanged comes for a change by code as well as by typing, unlike textEdited. Code that
    // fills these fields therefore runs the handlers too, which matters for any state they keep.
    connect(Username, &QLineEdit::textChanged, this, &frmOptions::Username_TextChange);
    connect(Password, &QLineEdit::textChanged, this, &frmOptions::Password_TextChange);
    // toggled comes only when the state really changes, by a click or by code. Setting a box that
    // is off to off runs nothing, so the handler cannot be counted on to run for the starting
    // state.
    connect(chDebug, &QCheckBox::toggled, this, &frmOptions::chDebug_Action);
    connect(chDarkModeSystem, &QCheckBox::toggled, this, &frmOptions::chDarkModeSystem_Action);
    // QLineEdit has no signal for loss of focus alone: editingFinished also comes on Enter. These
    // three fields get their handlers through FocusCheck instead.
    FocusCheck::Install(txtGridMarginWidth, [this] { txtGridMarginWidth_LostFocus(); });
    FocusCheck::Install(txtGridColumnWidth, [this] { txtGridColumnWidth_LostFocus(); });
    FocusCheck::Install(txtFontSize, [this] { txtFontSize_LostFocus(); });

    // One row for each colour button: nine light, the same nine dark, then the two resets. The
    // pointers are read here, so the Colors page must already be built. All handlers have the same
    // type, so a wrong pair would compile and only show when its button is pressed. A new colour
    // button needs a row here as well as in the colors table.
    const std::pair<QPushButton*, void (frmOptions::*)()> colourButtons[] = {
        {cmdNormalColor, &frmOptions::cmdNormalColor_Action},
        {cmdWarningColor, &frmOptions::cmdWarningColor_Action},
        {cmdErrorColor, &frmOptions::cmdErrorColor_Action},
        {cmdDefaultColor, &frmOptions::cmdDefaultColor_Action},
        {cmdSmudgeColor, &frmOptions::cmdSmudgeColor_Action},
        {cmdGroupColor, &frmOptions::cmdGroupColor_Action},
        {cmdActBGColor, &frmOptions::cmdActBGColor_Action},
        {cmdMealBGColor, &frmOptions::cmdMealBGColor_Action},
        {cmdSearchColor, &frmOptions::cmdSearchColor_Action},
        {cmdNormalColorD, &frmOptions::cmdNormalColorD_Action},
        {cmdWarningColorD, &frmOptions::cmdWarningColorD_Action},
        {cmdErrorColorD, &frmOptions::cmdErrorColorD_Action},
        {cmdDefaultColorD, &frmOptions::cmdDefaultColorD_Action},
        {cmdSmudgeColorD, &frmOptions::cmdSmudgeColorD_Action},
        {cmdGroupColorD, &frmOptions::cmdGroupColorD_Action},
        {cmdActBGColorD, &frmOptions::cmdActBGColorD_Action},
        {cmdMealBGColorD, &frmOptions::cmdMealBGColorD_Action},
        {cmdSearchColorD, &frmOptions::cmdSearchColorD_Action},
        {cmdResetColors, &frmOptions::cmdResetColors_Action},
        {cmdResetColorsD, &frmOptions::cmdResetColorsD_Action},
    };
    // clicked carries a checked flag, which Qt drops because these handlers take no argument.
    // connect copies both pointers, so the array may end with the constructor.
    for (const auto& [button, handler] : colourButtons) connect(button, &QPushButton::clicked, this, handler);
}
