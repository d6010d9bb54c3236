// The main toolbar's destination, orientation and display toggles, its companion windows, the week buttons, and
// the quality face, person and bunk buttons and the live activity summary beside the grid.
#include "mainwindow/GridInputFixture.h"

#include "people/frmStaff.h"
#include "people/frmWithBunk.h"
#include "platform/BevelButton.h"
#include "platform/Canvas.h"

#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>

namespace {

// Adds two readers to the grid fixture: one counts visible windows by name, the other turns a row
// of toggle buttons into a list that compares in one step. The tests drive buttons through the
// form or call the window's handlers directly, then look at the session, print and display
// settings, the grid's probe and the open windows. Those settings are global, so each test sets
// the ones it depends on itself.
class ToolbarTest : public GridInputTest {
protected:
    // The open windows of that name, real or placeholders.
    int Windows(const QString& name) const {
        // Top-level widgets that were closed but not yet deleted are still in this list, so only
        // the visible ones count.
        int n = 0;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == name && t->isVisible()) ++n;
        return n;
    }
    // The values come in the order the buttons are given, and the expected lists in the tests rely
    // on that order.
    QList<bool> Values(std::initializer_list<BevelButton*> buttons) const {
        QList<bool> values;
        for (const BevelButton* b : buttons) values << b->Value();
        return values;
    }
};

}  // namespace

TEST_F(ToolbarTest, OneDestinationAndOneOrientationAreOnAtATime) {
    // Both preferences are set before the window opens, so the first check shows that the toolbar
    // takes its state from them and not from a click.
    Data::Session.PrintTo = 1;
    Globals::Print.PreferredOrientation = 11;
    OpenGrid();
    w->Event_Activate();
    const auto destinations = [&] { return Values({w->tbPrinter, w->tbScreen, w->tbText, w->tbCSV, w->tbPDF}); };
    ASSERT_EQ(destinations(), QList<bool>({true, false, false, false, false}));

    // The rows build on each other: each click starts from the state the row before left. The
    // tbScreen row, for example, begins with tbText on and must end with the second button alone
    // on.
    const struct {
        const char* button;
        qint64 printTo;
        QList<bool> on;
    } clicks[] = {
        {"tbCSV", 4, {false, false, false, true, false}},
        {"tbCSV", 4, {false, false, false, true, false}},  // already on: stays on
        {"tbText", 3, {false, false, true, false, false}},
        {"tbScreen", 2, {false, true, false, false, false}},
        {"tbPrinter", 1, {true, false, false, false, false}},
    };
    for (const auto& c : clicks) {
        form->click(c.button);
        EXPECT_EQ(Data::Session.PrintTo, c.printTo) << c.button;
        EXPECT_EQ(destinations(), c.on) << c.button;
    }
    // The hidden PDF toggle is kept in step all the same.
    w->tbPDF->SetValue(true);
    // Setting the value and emitting the signal stand in for a click here. The printer button was
    // on after the last row, so it has to go off for the list to match.
    emit w->tbPDF->Action();
    EXPECT_EQ(Data::Session.PrintTo, 6);
    EXPECT_EQ(destinations(), QList<bool>({false, false, false, false, true}));

    const auto orientations = [&] { return Values({w->tbPortrait, w->tbLandscape, w->tbAutoOrient}); };
    // The preference is still 11 from the start of the test, so the first row clicks the
    // orientation already chosen and expects it to stay. The repeated tbLandscape row asks the
    // same after a real change.
    const struct {
        const char* button;
        qint64 orientation;
        QList<bool> on;
    } turns[] = {
        {"tbPortrait", 11, {true, false, false}},
        {"tbLandscape", 12, {false, true, false}},
        {"tbLandscape", 12, {false, true, false}},
        {"tbAutoOrient", 10, {false, false, true}},
    };
    for (const auto& t : turns) {
        form->click(t.button);
        EXPECT_EQ(Globals::Print.PreferredOrientation, t.orientation) << t.button;
        EXPECT_EQ(orientations(), t.on) << t.button;
    }
}

TEST_F(ToolbarTest, WeekButtonsStopAtTheEndsOfTheSeason) {
    // Two day columns fit, so the first shown day goes from 0 to 5 in the week's seven days.
    Data::Display.GridColumnWidth = 300;
    // The column width has to be set before this call, because the number of columns that fit
    // decides how far the grid can scroll.
    OpenGrid();
    Show(RecordCode::Bunk, season.bunk[0]);
    Settle();
    // The end is read from the scroll bar instead of being written as 5. It must be at least 3, or
    // setting the bar to 3 below would be clamped, and under 7, so that a step of a whole week
    // overshoots from any position.
    const int last = w->scrGrid->maximum();
    ASSERT_GE(last, 3);
    ASSERT_LT(last, 7);
    // With an end of 5, going back from 3 would reach -4 and stops at 0, and going on from 4 would
    // reach 11 and stops at 5. The two rows that start at an end must not move at all.
    const struct {
        int from;
        const char* button;
        int to;
    } steps[] = {
        {3, "cmdPrevWeek", 0},       {0, "cmdPrevWeek", 0},           {0, "cmdNextWeek", last},
        {last, "cmdNextWeek", last}, {last - 1, "cmdNextWeek", last},
    };
    for (const auto& s : steps) {
        w->scrGrid->setValue(s.from);
        // The grid has to finish following the scroll bar before the click, or the button could
        // start from the previous row's day.
        Settle();
        form->click(s.button);
        Settle();
        EXPECT_EQ(w->scrGrid->value(), s.to) << s.from << " " << s.button;
        // The scroll value is an offset from the first day of camp: at 5 the first column shows
        // DayBegin + 5. This catches a scroll bar that moved without the grid following.
        EXPECT_EQ(w->TestProbe().GridCol1Day, Data::Days.DayBegin + s.to) << s.from << " " << s.button;
    }
}

TEST_F(ToolbarTest, MealsAndHiddenEventsRedrawTheGrid) {
    OpenGrid();
    Show(RecordCode::Bunk, season.bunk[0]);
    Settle();
    // The meal row must be missing first, otherwise finding it after the click would prove
    // nothing.
    EXPECT_FALSE(w->TestProbe().GridRowToPerID.contains(season.mealPeriod));
    CountPaints();
    form->click("tbMeals");
    Settle();
    EXPECT_TRUE(Data::Display.ShowMeals);
    EXPECT_TRUE(w->TestProbe().GridRowToPerID.contains(season.mealPeriod));
    EXPECT_GE(paints, 1);
    // The same button switches back, and the row has to leave the grid along with the flag.
    form->click("tbMeals");
    Settle();
    EXPECT_FALSE(Data::Display.ShowMeals);
    EXPECT_FALSE(w->TestProbe().GridRowToPerID.contains(season.mealPeriod));
    // The meal clicks painted too. Without this reset their paints would satisfy the check on the
    // hidden-events button.
    paints = 0;
    form->click("tbHidden");
    Settle();
    EXPECT_TRUE(Data::Display.ShowHidden);
    EXPECT_GE(paints, 1);
}

TEST_F(ToolbarTest, CompanionWindowsOpenOnceAndMedicalNeedsItsPrivilege) {
    OpenGrid();
    // The second click finds the window already open and must not add another, so the count stays
    // at 1.
    for (const auto& [button, name] : {std::pair{"tbPeople", "frmStaff"}, {"tbMealPrep", "frmMealPrep"}}) {
        form->click(button);
        form->click(button);
        EXPECT_EQ(Windows(name), 1) << button;
    }
    form->click("tbSignups");
    form->click("tbSignups");
    int signups = 0;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName() == "frmPrepSignup" && t->isVisible()) ++signups;
    EXPECT_EQ(signups, 1);
    // The report chooser is a window of its own, one however often it is asked for.
    form->click("tbReports");
    form->click("tbReports");
    int reports = 0;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName() == "frmReports" && t->isVisible()) ++reports;
    EXPECT_EQ(reports, 1);
    Data::Session.PrivMedical = false;
    // The handler is called directly, so the privilege is tested in the handler itself, whatever
    // state the button is in.
    w->tbMedical_Action();
    EXPECT_EQ(Windows("frmMainMed"), 0);
    Data::Session.PrivMedical = true;
    w->tbMedical_Action();
    EXPECT_EQ(Windows("frmMainMed"), 1);
}

TEST_F(ToolbarTest, TheEmptyFaceShowsTheDatabaseColour) {
    // The colour is global and is put back on the last line. The body uses EXPECT and no ASSERT,
    // so a failed check does not skip that.
    const quint32 saved = Data::dbColor;
    Data::dbColor = 0x3366CC;
    OpenGrid();
    // Before any record, and on an activity-location's grid: no face.
    const auto centre = [&] {
        // Grabbing renders the control itself, so the pixel is what a user would see. The centre
        // keeps clear of any border.
        const QImage image = w->imgSmile->grab().toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    };
    EXPECT_EQ(centre(), QColor(0x3366CC));
    Show(RecordCode::ActivityLocationView, season.actLoc[0]);
    Settle();
    EXPECT_TRUE(w->imgSmile->Backdrop().isNull());
    EXPECT_EQ(centre(), QColor(0x3366CC));
    // A bunk's grid shows a face instead.
    Show(RecordCode::Bunk, season.bunk[0]);
    Settle();
    EXPECT_FALSE(w->imgSmile->Backdrop().isNull());
    Data::dbColor = saved;
}

TEST_F(ToolbarTest, PersonAndBunkButtonsActOnlyOnTheirGrids) {
    OpenGrid();
    // The privilege is granted first, so that nothing opening on a bunk's grid can only be due to
    // the kind of grid.
    Data::Session.PrivUpdate = true;
    Show(RecordCode::Bunk, season.bunk[0]);
    w->cmdFace_Action();
    w->cmdBunk_Action();
    EXPECT_EQ(Windows("frmStaff"), 0);
    EXPECT_FALSE(frmWithBunk::Existing());

    ShowPerson(season.camper[0], true);
    // A camper's grid opens the person window but not the bunk one, even with the update
    // privilege.
    w->cmdBunk_Action();
    EXPECT_FALSE(frmWithBunk::Existing());
    w->cmdFace_Action();
    EXPECT_EQ(Windows("frmStaff"), 1);
    ASSERT_TRUE(frmStaff::Existing());
    EXPECT_EQ(frmStaff::Existing()->TestProbe().PID, season.camper[0]);

    ShowPerson(season.counselor[0], false);
    // The same call is made twice on a counselor's grid with only the privilege changed, which
    // ties the refusal to the privilege alone.
    Data::Session.PrivUpdate = false;
    w->cmdBunk_Action();
    EXPECT_FALSE(frmWithBunk::Existing());
    Data::Session.PrivUpdate = true;
    w->cmdBunk_Action();
    ASSERT_TRUE(frmWithBunk::Existing());
    EXPECT_TRUE(frmWithBunk::Existing()->isVisible());
    EXPECT_EQ(frmWithBunk::Existing()->TestProbe().StaffID, season.counselor[0]);
    frmWithBunk::Existing()->close();
}

TEST_F(ToolbarTest, LiveSummaryIsLandscapeAndPutsTheDestinationBack) {
    QTemporaryDir dir;
    ScriptedUi ui;
    OpenGrid();
    Show(RecordCode::Bunk, season.bunk[0]);
    // The answer is arranged before the call, because the box comes up while the handler is still
    // running.
    ui.ExpectBox(1);
    w->cmdLiveBunkActSum_Action();
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].message, "Select an Activity");
    EXPECT_EQ(ui.Boxes()[0].icon, 2);

    Show(RecordCode::ActivityLocationView, season.actLoc[1]);
    // Text and portrait are chosen so that both effects can be seen: the page must come out
    // landscape in spite of the preference, and the destination must still be text afterwards.
    Data::Session.PrintTo = vlp::Destination::TextFile;
    Globals::Print.PreferredOrientation = vlp::Orientation::Portrait;
    const QString path = dir.filePath("summary.txt");
    ui.NextFile(path);
    w->cmdLiveBunkActSum_Action();
    EXPECT_EQ(ui.FileRequests().size(), 1);
    EXPECT_EQ(ui.FileRequests().at(0).suggestedName, Data::Days.BunkWord + " Activity Summary.txt");
    EXPECT_EQ(vlp::page.TextPageWidth, 132);  // landscape, whatever the toolbar prefers
    EXPECT_EQ(Data::Session.PrintTo, vlp::Destination::TextFile);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The activity's own rows (its events are of type "Activity"), without the title lines.
    Data::RowSet act;
    // The name is read from the database for the activity at the place being shown, so the check
    // does not depend on how the season names it.
    ASSERT_TRUE(Data::DBSelect(act, "SELECT Name FROM act WHERE ActID=?", {season.actLocActivity[1]}));
    ASSERT_FALSE(act.AtEnd());
    const QByteArray summary = file.readAll();
    EXPECT_TRUE(summary.contains((act.StringValue("Name") + " Activity").toUtf8()));
    EXPECT_FALSE(summary.contains((Data::Days.BunkWord + " Activity Summary").toUtf8()));

    // A cancelled file dialog: nothing drawn, the destination kept.
    ui.NextFile(QString());
    w->cmdLiveBunkActSum_Action();
    EXPECT_EQ(Data::Session.PrintTo, vlp::Destination::TextFile);
    // Cancelling must also leave no report open, since a later report would meet it.
    EXPECT_FALSE(vlp::ReportOpen());
}
