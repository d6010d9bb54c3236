// The main window as it is built, as it opens, and as its size changes.
#include "mainwindow/MainWindowFixture.h"

#include "controls/Images.h"
#include "platform/WindowGeometry.h"
#include "platform/BevelButton.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/PagePanel.h"

#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>

namespace {

// A control's rectangle in the coordinates of the window's content area, wherever it is held.
QRect InWindow(const frmMain* w, const QString& name) {
    // The search by object name goes through the whole tree below the window, so a control nested
    // in a page or panel is found too. A wrong name is recorded as a failure and yields an empty
    // rectangle; the caller's comparison then goes on without touching a null pointer.
    const auto* c = w->findChild<QWidget*>(name);
    if (!c) {
        ADD_FAILURE() << "no control " << name.toStdString();
        return QRect();
    }
    return QRect(c->mapTo(w->centralWidget(), QPoint(0, 0)), c->size());
}

// One control's expected rectangle at two sizes of the content area: atDesign at 870 x 468,
// atMinimum at 830 x 350. Both use content-area coordinates, even for a control that sits inside
// another one.
struct Place {
    const char* name;
    QRect atDesign;
    QRect atMinimum;
};

}  // namespace

// Two stages are compared: a window that is only constructed, then one that went through Open().
// The inner block destroys the first window before the second is opened, and AppInitComplete is
// read in both stages to show that construction alone does not set it.
TEST_F(MainWindowTest, AFreshlyBuiltWindowHoldsItsPlaceholdersUntilItOpens) {
    {
        frmMain built;
        WindowDriver d(&built);
        EXPECT_EQ(built.windowTitle(), "Vellinor");
        EXPECT_EQ(built.tabSelector->Caption(0), "<bunks>");
        EXPECT_EQ(d.text("lblWeeks"), "Weeks 0 - 0");
        EXPECT_EQ(built.cmdBunk->toolTip(), "<schedule with bunk>");
        EXPECT_EQ(built.slLevel->toolTip(), "<help>");
        EXPECT_EQ(built.cmdLiveBunkActSum->toolTip(), "");
        // isHidden() tells whether the control itself was hidden. isVisible() would be false for
        // every control here, because the window has not been shown.
        for (const char* name : {"cmdFindTimeAct", "rectQuickMode", "cmdSignups", "tbPDF", "tbMedical"})
            EXPECT_TRUE(d.control(name)->isHidden()) << name;
        for (const char* name : {"rectQuickMode", "tbPDF"}) EXPECT_FALSE(d.control(name)->isEnabled()) << name;
        for (const char* name : {"cmdFindTime", "cmdBunk", "cmdQuick", "tbWeeks", "tbScreen", "txtQuickMode"})
            EXPECT_FALSE(d.control(name)->isHidden()) << name;
        EXPECT_FALSE(built.radCamper(0)->isChecked());
        EXPECT_FALSE(built.radCamper(1)->isChecked());
        EXPECT_EQ(d.text("radCamper(0)"), "Staff");
        EXPECT_EQ(d.text("radCamper(1)"), "Camper");
        EXPECT_EQ(built.tabSelector->Value(), 0);
        EXPECT_EQ(built.tabEventInfo->Value(), 0);
        EXPECT_EQ(built.tabEventInfo->Caption(1), "Errors");
        // Every toggle starts up; pictures come from the program's own set.
        for (BevelButton* b :
             {built.tbPrinter, built.tbScreen, built.tbText, built.tbCSV, built.tbPDF, built.tbPortrait,
              built.tbLandscape, built.tbAutoOrient, built.tbMeals, built.tbHidden, built.cmdQuick}) {
            EXPECT_TRUE(b->Toggle()) << b->objectName().toStdString();
            EXPECT_FALSE(b->Value()) << b->objectName().toStdString();
        }
        EXPECT_FALSE(built.tbWeeks->Toggle());
        // Equal cache keys mean that both pictures share the same image data, so no pixels need
        // comparing.
        EXPECT_EQ(built.tbPrinter->Picture().cacheKey(), Images::printer().cacheKey());
        EXPECT_EQ(built.tbHidden->width(), 30);
        EXPECT_EQ(built.slLevel->minimum(), 1);
        EXPECT_EQ(built.slLevel->maximum(), 3);
        EXPECT_EQ(built.scrGrid->pageStep(), 7);
        // Without tracking, dragging the scroll bar reports a new value only when the handle is
        // released.
        EXPECT_FALSE(built.scrGrid->hasTracking());
        EXPECT_EQ(built.tabMain->BorderColor(), 0x757575u);
        EXPECT_EQ(built.timGrid->Period(), 750);
        EXPECT_FALSE(built.timGrid->IsRunning());
        EXPECT_FALSE(Data::Session.AppInitComplete);
    }

    // Set before Open() and different from the 750 checked above, so that a period of 900
    // afterwards proves the setting was taken over on opening.
    Data::Display.GridHoverTimer = 900;
    Open();
    EXPECT_TRUE(Data::Session.AppInitComplete);
    EXPECT_EQ(w->tabSelector->Caption(0), Data::Days.BunkWordPlural);
    EXPECT_FALSE(Data::Days.BunkWordPlural.isEmpty());
    EXPECT_EQ(w->cmdBunk->toolTip(), "Schedule with " + Data::Days.BunkWord);
    EXPECT_EQ(w->cmdLiveBunkActSum->toolTip(), Data::Days.BunkWord + " Activity Summary");
    EXPECT_EQ(w->slLevel->toolTip(), "Schedule with " + Data::Days.BunkWord + " Lead");
    EXPECT_EQ(w->timGrid->Period(), 900);
    // Called directly, so that the label texts below do not depend on the desktop giving the
    // window the focus.
    w->Event_Activate();
    EXPECT_EQ(form->text("lblWeeks"), Data::WeeksInfo(0, 0) + "\n" + Data::DaysInfo(0, 0));
    EXPECT_EQ(form->text("lblStatus"), "Database Administrator logged in to Test Season (" + dbName + " on " +
                                           TestDb::ProgramConnection()->Settings().host + ")");
    // The bunks of the active days, none chosen.
    EXPECT_EQ(form->control<QComboBox>("cbxSelectBunk")->count(), season.bunk.size());
    EXPECT_EQ(form->control<QComboBox>("cbxSelectBunk")->currentIndex(), -1);
}

TEST_F(MainWindowTest, ControlsStandWhereTheLayoutPutsThemAtTheDesignAndTheMinimumSize) {
    Open();
    // Stops the test at once on another size, since every atDesign rectangle holds for this one
    // only.
    ASSERT_EQ(w->centralWidget()->size(), QSize(870, 468));
    // Right-anchored controls move by the 40 pixels the window loses, stretched ones shrink by them; the grid
    // alone also gives up the 118 pixels of height.
    const Place places[] = {
        {"Grid", {10, 209, 830, 208}, {10, 209, 790, 90}},
        {"Rectangle3", {10, 209, 850, 5}, {10, 209, 810, 5}},
        {"tabMain", {10, 185, 850, 24}, {10, 185, 810, 24}},
        {"scrGrid", {10, 419, 850, 20}, {10, 301, 810, 20}},
        {"lblStatus", {5, 448, 500, 20}, {5, 330, 460, 20}},
        {"lblWDP", {512, 448, 220, 20}, {472, 330, 220, 20}},
        {"pbarMain", {738, 448, 132, 20}, {698, 330, 132, 20}},
        {"tbCanvas", {5, 0, 855, 50}, {5, 0, 815, 50}},
        {"tbPrinter", {10, 5, 40, 40}, {10, 5, 40, 40}},
        {"tbHidden", {400, 5, 30, 40}, {400, 5, 30, 40}},
        {"lblWeeks", {485, 8, 120, 35}, {485, 8, 120, 35}},
        {"tbMealPrep", {760, 5, 40, 40}, {760, 5, 40, 40}},
        {"Rectangle1", {8, 2, 163, 46}, {8, 2, 163, 46}},
        {"tbPDF", {170, 5, 40, 40}, {170, 5, 40, 40}},
        {"tabSelector", {10, 57, 273, 119}, {10, 57, 273, 119}},
        {"cmdSelectBunk", {20, 90, 80, 22}, {20, 90, 80, 22}},
        // Popup menus are 6 pixels taller and 2 higher than designed once the window has opened.
        {"cbxSelectBunk", {20, 123, 175, 26}, {20, 123, 175, 26}},
        {"cmdFindTime", {140, 90, 125, 22}, {140, 90, 125, 22}},
        {"imgSmile", {300, 64, 70, 70}, {300, 64, 70, 70}},
        {"cmdPrevWeek", {295, 141, 35, 35}, {295, 141, 35, 35}},
        {"cmdNextWeek", {340, 141, 35, 35}, {340, 141, 35, 35}},
        {"tabEventInfo", {387, 57, 473, 119}, {387, 57, 433, 119}},
        {"txtEventDetail", {393, 90, 457, 78}, {393, 90, 417, 78}},
    };
    for (const Place& p : places) EXPECT_EQ(InWindow(w, p.name), p.atDesign) << p.name;
    // Nothing shown runs past the content area's bottom, below the status line.
    for (QWidget* c : w->centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!c->isVisible()) continue;
        // bottom() is the last row inside a rectangle, not the one after it. The status line ends
        // at 448 + 20 - 1 = 467, which is also the last row of a content area 468 high, so it just
        // fits.
        EXPECT_LE(c->geometry().bottom(), w->centralWidget()->rect().bottom()) << c->objectName().toStdString();
    }
    // The white strip lies over the grid's top edge.
    EXPECT_EQ(w->centralWidget()->childAt(20, 211), w->Rectangle3);
    // Rectangle3 covers rows 209 to 213. Row 211 therefore hits the strip and row 215 the grid
    // beneath it.
    EXPECT_EQ(w->centralWidget()->childAt(20, 215), w->Grid);

    // The request is far below the minimum size, so the window stops at its smallest: 870 - 40 =
    // 830 wide and 468 - 118 = 350 high.
    w->resize(100, 100);
    Settle();
    EXPECT_EQ(w->centralWidget()->size(), QSize(830, 350));
    // The gap between grid and scroll bar survives the shrinking: 209 + 208 = 417 against 419
    // before, 209 + 90 = 299 against 301 now.
    for (const Place& p : places) EXPECT_EQ(InWindow(w, p.name), p.atMinimum) << p.name;
}

TEST_F(MainWindowTest, PrivilegesShowTheMedicalAndActiveDaysButtons) {
    struct Case {
        bool medical, setWeeks;
    };
    // The privileges are set before Open(), because the buttons are read straight after it. Each
    // pass closes its window, so the next one opens under its own privileges.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        Data::Session.PrivMedical = c.medical;
        Data::Session.PrivSetWeeks = c.setWeeks;
        Open();
        EXPECT_EQ(form->isVisible("tbMedical"), c.medical);
        EXPECT_EQ(form->isVisible("tbWeeks"), c.setWeeks);
        EXPECT_FALSE(form->isVisible("tbPDF"));
        w->close();
        Settle();
    }
    // One quit is counted for each window closed, hence 3 after three cases.
    EXPECT_EQ(quits, 3);
}

TEST_F(MainWindowTest, AResizeDrawsTheGridOnceItRestsAndDropsNoTabSwitch) {
    Open();
    // Gives the grid a picture of its present size to start from. Without that match, the mismatch
    // expected after the resize would prove nothing.
    w->Event_Resized();
    ASSERT_EQ(w->Grid->Backdrop().size(), w->Grid->size());
    // The menu bar lies above the 600 pixels the controls get.
    w->resize(1000, 600 + Globals::MenuBarHeight(w));
    // Delivers the pending resize but does not wait, so the grid is looked at before the size has
    // come to rest.
    QCoreApplication::processEvents();
    // While the size changes the old picture stays, but a tab switch is not held back by it.
    EXPECT_NE(w->Grid->Backdrop().size(), w->Grid->size());
    // The tab is switched while the redraw is still outstanding, and its record must be current at
    // once, before the wait below.
    Show(RecordCode::Bunk, season.bunk[1]);
    EXPECT_EQ(w->TestProbe().GridItemType, RecordCode::Bunk);
    EXPECT_EQ(w->TestProbe().GridRecordID, season.bunk[1]);
    // Has to outlast the rest period after which the grid is redrawn; a shorter wait would still
    // find the old picture.
    QTest::qWait(400);
    EXPECT_EQ(w->Grid->Backdrop().size(), w->Grid->size());
    // The content area is now 1000 x 600, which is 130 wider and 132 higher than the design size,
    // and the grid takes up all of it: 830 + 130 = 960 and 208 + 132 = 340.
    EXPECT_EQ(w->Grid->size(), QSize(960, 340));
}
