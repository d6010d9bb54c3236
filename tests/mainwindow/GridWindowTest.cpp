// The main window's grid paint on the season: the frame's columns, rows and scroll range, the cell map, the
// picture's colours, the quality face, the Errors and Information pages, and the paint's exits.
#include "mainwindow/MainWindowFixture.h"

#include "data/Data_Records.h"
#include "controls/Images.h"
#include "events/Events.h"
#include "util/Debug.h"
#include "medical/frmMissingPersons.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/PagePanel.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>

namespace {

class GridWindow : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Display.DarkModeSystem = false;
        Data::Display.GridMarginWidth = 35;
        Data::Display.GridColumnWidth = 95;
        Data::Display.GridHeadingHeight = 12;
        Data::Display.ShowGroup = false;
    }
    void TearDown() override {
        Debug::SetListener(nullptr);
        Data::Display.DarkModeSystem = true;
        Data::Display.GridColumnWidth = 95;
        Data::Display.ShowGroup = false;
        MainWindowTest::TearDown();
    }
    // The window at a fixed size, its grid painted once.
    void OpenAt(int width = 1000, int height = 600) {
        Open();
        w->resize(width, height);
        w->Event_Resized();
    }
    QImage Picture() const { return w->Grid->Backdrop().toImage(); }
    QRgb Pixel(int x, int y) const { return Picture().pixel(x, y) & 0xFFFFFF; }
    // Counts the paints that start from now on.
    void CountPaints() {
        Data::Session.ShowDebugInfo = true;
        Debug::SetListener([this](const QString& line) {
            if (line.contains("Starting DrawGrid")) ++paints;
            lines << line;
        });
    }
    qint64 Ticket(qint64 code, const QString& table, const QString& key, const QString& set, const QVariantList& v) {
        const qint64 id = Data::AllocItem(code);
        QVariantList values = v;
        values << id;
        Exec("UPDATE " + table + " SET " + set + " WHERE " + key + "=?", values);
        return id;
    }

    int paints = 0;
    QStringList lines;
};

QRgb Rgb(quint32 c) {
    return QRgb(c & 0xFFFFFF);
}

}  // namespace

TEST_F(GridWindow, ColumnsFillTheCanvasUpToTheActiveDaysAndTheScrollRangeCoversTheRest) {
    OpenAt();
    Show(RecordCode::Bunk, season.bunk[0]);
    const int width = w->Grid->width();

    // Three active days in a canvas wide enough for more: three columns, nothing to scroll, plain background right
    // of them.
    Data::Days.DayBegin = 2;
    Data::Days.DayEnd = 4;
    w->UpdateGrid();
    EXPECT_EQ(w->TestProbe().GridCol1Day, 2);
    EXPECT_EQ(w->TestProbe().GridLastColDay, 4);
    EXPECT_EQ(w->scrGrid->maximum(), 0);
    const int xLast = 35 + 3 * 95;
    ASSERT_LT(xLast + 95, width);
    EXPECT_EQ(Pixel(xLast, 30), 0x000000u);  // the third column's closing line
    for (int x = xLast + 1; x < width; x += 7) EXPECT_EQ(Pixel(x, 30), 0xFFFFFFu) << x;

    // All seven days in a canvas that fits five columns: five drawn from the scroll value on, two to scroll.
    Data::Days.DayBegin = 0;
    Data::Days.DayEnd = 6;
    Data::Display.GridColumnWidth = (width - 35) / 5;
    w->UpdateGrid();
    EXPECT_EQ(w->scrGrid->maximum(), 2);
    w->scrGrid->setValue(2);  // a change of the value paints
    EXPECT_EQ(w->TestProbe().GridCol1Day, 2);
    EXPECT_EQ(w->TestProbe().GridLastColDay, 6);
    EXPECT_EQ(w->TestProbe().CEvents[6][0], season.BunkEvent(0, 6, 0));
    EXPECT_EQ(w->TestProbe().CEvents.size(), 7);

    // Widening the columns' room pulls the value back: the paint does not start another inside itself, and one
    // more paint follows with the new first column.
    CountPaints();
    Data::Display.GridColumnWidth = (width - 35) / 6;
    w->UpdateGrid();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(w->scrGrid->maximum(), 1);
    EXPECT_EQ(w->scrGrid->value(), 1);
    Settle();
    EXPECT_EQ(paints, 2);
    EXPECT_EQ(w->TestProbe().GridCol1Day, 1);
}

TEST_F(GridWindow, RowsAreTheShownPeriodsInDisplayOrderSharingTheHeight) {
    OpenAt();
    Show(RecordCode::Bunk, season.bunk[0]);
    const int height = w->Grid->height();
    // The window's paints so far measured the heading; the first paint of a run shares the height under 12 pixels.
    Data::Display.GridHeadingHeight = 12;
    w->UpdateGrid();
    EXPECT_EQ(Data::Display.GridRowHeight, (height - 12 - 1) / 3);
    const qint64 heading = Data::Display.GridHeadingHeight;
    w->UpdateGrid();
    EXPECT_EQ(Data::Display.GridRowHeight, (height - heading - 1) / 3);
    EXPECT_EQ(w->TestProbe().GridRowToPerID, QVector<qint64>(season.activityPeriod));
    EXPECT_EQ(w->TestProbe().CEvents[0].size(), 3);

    Data::Display.ShowMeals = true;
    w->UpdateGrid();
    EXPECT_EQ(w->TestProbe().GridRowToPerID, QVector<qint64>(season.period));
    EXPECT_EQ(Data::Display.GridRowHeight, (height - heading - 1) / 4);
    // The meal event of the camp's default staff shows in the bunk's lunch row.
    EXPECT_EQ(w->TestProbe().CEvents[3][1], season.mealEvent[3]);

    // Without periods there are no rows to share the height, and nothing divides by their number.
    Exec("DELETE FROM period");
    w->UpdateGrid();
    EXPECT_EQ(Data::Display.GridRowHeight, 0);
    EXPECT_TRUE(w->TestProbe().GridRowToPerID.isEmpty());
    EXPECT_EQ(w->TestProbe().GridItemType, RecordCode::Bunk);
}

TEST_F(GridWindow, DayHeadingsStandWhollyBelowTheWhiteBandOverTheCanvasTop) {
    OpenAt();
    Show(RecordCode::Bunk, season.bunk[0]);
    const int covered = w->Rectangle3->geometry().intersected(w->Grid->geometry()).height();
    ASSERT_EQ(covered, 5);
    const QImage picture = Picture();
    const int M = 35, W = 95, H = int(Data::Display.GridHeadingHeight);
    // Under the band the heading is blank (white, or yellow for today); the day's text lies between the band and
    // the heading's line.
    const QRgb ground = picture.pixel(M + 2, 0) & 0xFFFFFF;
    int ink = 0;
    for (int x = M + 2; x < M + W - 1; ++x)
        for (int y = 0; y < H; ++y) {
            const bool blank = (picture.pixel(x, y) & 0xFFFFFF) == ground;
            if (y < covered)
                EXPECT_TRUE(blank) << x << "," << y;
            else if (!blank)
                ++ink;
        }
    EXPECT_GT(ink, 20);
}

TEST_F(GridWindow, TodaysHeadingIsYellowAndCellsShowMealAndSearchColours) {
    const QDateTime now(season.openDate.addDays(2), QTime(9, 0));
    Clock::SetSource([now] { return now; });
    Data::Display.ShowMeals = true;
    OpenAt();
    Show(RecordCode::Bunk, season.bunk[0]);
    EXPECT_EQ(w->GetColumnHeading(2), "1 Mon 6/30");
    EXPECT_EQ(w->GetColumnHeading(7), "2 Sat 7/5");
    const int W = 95, M = 35;
    const int H = int(Data::Display.GridHeadingHeight), R = int(Data::Display.GridRowHeight);
    EXPECT_EQ(Pixel(M + 2 * W + 3, 2), 0xFFFF48u);
    EXPECT_EQ(Pixel(M + 3 * W + 3, 2), 0xFFFFFFu);
    EXPECT_EQ(Pixel(M + 1 * W + 3, 2), 0xFFFFFFu);

    // Row 1 is lunch: the meal background, and the search colour where a marked record's event lies.
    const auto corner = [&](int day, int row) { return Pixel(M + day * W + W - 4, H + row * R + R - 3); };
    EXPECT_EQ(corner(0, 1), Rgb(Data::Display.GridColorMealBG));
    EXPECT_EQ(corner(0, 0), Rgb(Data::Display.GridColorActivityBG));
    w->TestProbe().SearchCriteria = {{RecordCode::Person, season.defaultStaff}};
    w->UpdateGrid();
    EXPECT_EQ(corner(0, 1), Rgb(Data::Display.GridColorSearch));
    EXPECT_TRUE(w->TestProbe().CEventsSearch[0][1]);
    EXPECT_FALSE(w->TestProbe().CEventsSearch[0][0]);

    // Dark colours when the user asks for them.
    Data::Display.DarkMode = true;
    w->TestProbe().SearchCriteria.clear();
    w->UpdateGrid();
    Data::Display.DarkMode = false;
    EXPECT_EQ(corner(0, 1), Rgb(Data::Display.GridColorMealBGD));
    EXPECT_EQ(corner(0, 0), Rgb(Data::Display.GridColorActivityBGD));
}

TEST_F(GridWindow, TheCellMapHoldsTheGridsEventsChainsAndHiddenOnes) {
    Data::Display.ShowGroup = true;
    OpenAt();
    const qint64 first = season.BunkEvent(0, 1, 0), second = season.BunkEvent(0, 1, 1),
                 third = season.BunkEvent(0, 1, 2);
    Exec("UPDATE event SET ChainEventID=? WHERE EventID=?", {second, first});
    Exec("UPDATE event SET ChainEventID=? WHERE EventID=?", {third, second});
    const qint64 group = Data::AllocItem(10026);
    Exec("UPDATE egroup SET Locked=1 WHERE GroupID=?", {group});
    Exec("UPDATE event SET GroupID=? WHERE EventID=?", {group, season.BunkEvent(0, 2, 0)});
    const qint64 hidden = season.BunkEvent(0, 3, 0);
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {hidden});
    Ticket(10019, "btkt", "BtktID", "EventID=?, BunkID=?", {season.BunkEvent(1, 4, 0), season.bunk[0]});

    Show(RecordCode::Bunk, season.bunk[0]);
    EXPECT_EQ(w->TestProbe().CEvents[0][0], season.BunkEvent(0, 0, 0));
    EXPECT_EQ(w->TestProbe().CEvents[3][0], 0);
    EXPECT_EQ(w->TestProbe().CEvents[4][0], -2);
    EXPECT_EQ((QList<bool>{w->TestProbe().CEventsContinues[1][0], w->TestProbe().CEventsContinues[1][1],
                           w->TestProbe().CEventsContinues[1][2]}),
              (QList<bool>{true, true, false}));
    EXPECT_EQ(w->TestProbe().CEventsGroupStatus[2][0], 2);

    Data::Display.ShowHidden = true;
    w->UpdateGrid();
    EXPECT_EQ(w->TestProbe().CEvents[3][0], hidden);
    EXPECT_TRUE(w->TestProbe().CEventsHidden[3][0]);
}

// Editors and dialogs change the schedule in windows of their own; the grid shows their changes as soon as the user
// comes back, since every activation draws it afresh: no window needs to mark it as out of date.
TEST_F(GridWindow, EveryActivationDrawsTheGridAfresh) {
    OpenAt();
    Show(RecordCode::Bunk, season.bunk[0]);
    EXPECT_EQ(w->TestProbe().CEvents[4][0], season.BunkEvent(0, 4, 0));
    auto* other = new QWidget();
    other->show();
    other->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(other));
    // What another window writes: the bunk's second event in the same period.
    Ticket(10019, "btkt", "BtktID", "EventID=?, BunkID=?", {season.BunkEvent(1, 4, 0), season.bunk[0]});
    CountPaints();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    Settle();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(w->TestProbe().CEvents[4][0], -2);
    delete other;
}

TEST_F(GridWindow, TheFaceJudgesTheWholeActiveRangeAndTheErrorsPageListsWhy) {
    OpenAt();
    const int detail = 0, errors = 1;

    // A bunk, judged as the quality check judges it; a clean schedule draws one of five smiles.
    Show(RecordCode::Bunk, season.bunk[0]);
    Events::QualityInfo.clear();
    const qint64 quality = Events::BunkQuality(season.bunk[0], Data::Days.DayBegin, Data::Days.DayEnd);
    const QString info = Events::QualityInfo;
    w->tabEventInfo->SetValue(detail);
    Random::Seed(7);
    const qint64 smile = Random::InRange(0, 4);
    Random::Seed(7);
    w->UpdateGrid();
    const QPixmap smiles[] = {Images::smiley(), Images::smiley1(), Images::smiley2(), Images::smiley3(),
                              Images::smiley4()};
    const QPixmap expected = quality == 1 ? smiles[smile] : quality == 0 ? Images::mild() : Images::sad();
    EXPECT_EQ(w->imgSmile->Backdrop().toImage(), expected.toImage()) << quality;
    EXPECT_EQ(w->txtErrorInfo->toPlainText(), info);
    EXPECT_EQ(w->tabEventInfo->Value(), info.isEmpty() ? detail : errors);

    // A serious issue outside the drawn columns still makes the face sad: the whole active range is judged.
    Data::Display.GridColumnWidth = (w->Grid->width() - 35) / 3;
    Exec("DELETE FROM btkt WHERE EventID=?", {season.BunkEvent(0, 6, 0)});
    Exec("UPDATE act SET MaxBunks=1");
    w->tabEventInfo->SetValue(detail);
    w->UpdateGrid();
    EXPECT_EQ(w->TestProbe().GridLastColDay, 2);
    Events::QualityInfo.clear();
    const qint64 gap = Events::BunkQuality(season.bunk[0], Data::Days.DayBegin, Data::Days.DayEnd);
    EXPECT_LE(gap, 0);
    EXPECT_EQ(w->imgSmile->Backdrop().toImage(), (gap == 0 ? Images::mild() : Images::sad()).toImage());
    EXPECT_FALSE(w->txtErrorInfo->toPlainText().isEmpty());
    EXPECT_EQ(w->tabEventInfo->Value(), errors);

    // An activity-location is not judged: no face, an empty page, and the panel stays where it was.
    w->tabEventInfo->SetValue(detail);
    Show(RecordCode::ActivityLocationView, season.actLoc[0]);
    EXPECT_TRUE(w->imgSmile->Backdrop().isNull());
    EXPECT_EQ(w->txtErrorInfo->toPlainText(), "");
    EXPECT_EQ(w->tabEventInfo->Value(), detail);

    // A camper is judged as a camper, the same person as staff by the staff check.
    const qint64 cit = season.cit[0];
    Show(RecordCode::Person, cit);
    for (int pass = 0; pass < 2; ++pass) {
        const bool asCamper = w->radCamper(1)->isChecked();
        Events::QualityInfo.clear();
        if (asCamper)
            Events::CamperQuality(cit, Data::Days.DayBegin, Data::Days.DayEnd);
        else
            Events::StaffQuality(cit, Data::Days.DayBegin, Data::Days.DayEnd);
        EXPECT_EQ(w->txtErrorInfo->toPlainText(), Events::QualityInfo) << asCamper;
        w->radCamper(asCamper ? 0 : 1)->click();
    }
}

TEST_F(GridWindow, TheEmptyGridKeepsTheErrorsPageAndNobodyLoggedInGetsABlankPicture) {
    OpenAt();
    Show(RecordCode::Bunk, season.bunk[0]);
    w->txtErrorInfo->setPlainText("from before");
    CountPaints();
    w->ClearAllGrids();
    // Removing the tabs may paint on the way; the last paint is the empty grid's.
    const QStringList drawn = lines.filter("DrawGrid");
    ASSERT_GE(drawn.size(), 2);
    EXPECT_TRUE(drawn.at(drawn.size() - 2).endsWith("Starting DrawGrid; GridItemType=0; GridRecordID=0"))
        << drawn.join('\n').toStdString();
    EXPECT_TRUE(drawn.last().endsWith("Finished DrawGrid (empty grid)")) << drawn.last().toStdString();
    EXPECT_EQ(w->txtErrorInfo->toPlainText(), "from before");
    EXPECT_TRUE(w->imgSmile->Backdrop().isNull());
    // The frame stands: background, headings and period names.
    EXPECT_EQ(w->TestProbe().GridRowToPerID.size(), 3);
    EXPECT_EQ(Pixel(35, 30), 0x000000u);

    lines.clear();
    Show(RecordCode::Bunk, season.bunk[0]);
    const QStringList bunk = lines.filter("DrawGrid");
    ASSERT_GE(bunk.size(), 2);
    const QString start = QString("Starting DrawGrid; GridItemType=10005; GridRecordID=%1").arg(season.bunk[0]);
    EXPECT_TRUE(bunk.at(bunk.size() - 2).endsWith(start)) << bunk.join('\n').toStdString();
    EXPECT_TRUE(bunk.last().endsWith("Finished DrawGrid"));

    const qint64 user = Data::Session.CurUser;
    Data::Session.CurUser = 0;
    paints = 0;
    w->UpdateGrid();
    Data::Session.CurUser = user;
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(qAlpha(Picture().pixel(40, 40)), 0);
}

TEST_F(GridWindow, EveryPaintLooksForMissingPersons) {
    OpenAt();
    EXPECT_TRUE(People::AddMissingPerson(season.BunkEvent(0, 1, 0), season.camper[1], false));
    Show(RecordCode::ActivityLocationView, season.actLoc[0]);
    const frmMissingPersons* shown = frmMissingPersons::Existing();
    EXPECT_TRUE(shown && shown->isVisible());
}

TEST_F(GridWindow, TheInformationPageDescribesTheBunkOrTheStaffPerson) {
    OpenAt();
    Show(RecordCode::Bunk, season.bunk[0]);
    EXPECT_EQ(w->txtInfo->toPlainText(), "Bunk Bunk 1\nCoun1 Bunk1");
    Exec("UPDATE staff SET Active=0 WHERE BunkID=?", {season.bunk[0]});
    w->UpdateGrid();
    EXPECT_EQ(w->txtInfo->toPlainText(), "Bunk Bunk 1\n");

    const qint64 person = season.specialist[0];
    const qint64 plan = Data::AllocItem(10042);
    Exec("UPDATE timeoffplan SET Name='Weekends' WHERE TimeOffPlanID=?", {plan});
    const QString open = season.openDate.toString("yyyy-MM-dd");
    const QString last = season.openDate.addDays(season.days - 1).toString("yyyy-MM-dd");
    struct Case {
        const char* what;
        QString set;
        QVariantList values;
        QString page;
    };
    const Case cases[] = {
        {"a specialist of one department",
         "DayOff=2, NitOff=5",
         {},
         "Spec1 Specialist\nDepartment Specialist \nWaterfront 0%\nTime Off: Mon / Thu"},
        {"empty nickname",
         "UseNickname=1, Nickname='', DayOff=9, NitOff=0",
         {},
         "Spec1 Specialist ()\nDepartment Specialist \nWaterfront 0%\nTime Off:  / "},
        {"a unit and no bunk",
         "UnitID=?, Dept1ID=0, Dept2ID=?, Dept2Target=40, TimeOffPlanID=?",
         {season.unit[1], season.dept[1], plan},
         "Spec1 Specialist\nDepartment Specialist  Unit Unit 2\n / Arts 40%\nTime Off Plan: Weekends"},
        {"a bunk wins over the unit; special time off wins over the plan",
         "UnitID=?, BunkID=?, StaffType=1, SpecialOff=1, TimeOffPlanID=?, Dept1Target=60, Dept3ID=?",
         {season.unit[0], season.bunk[1], plan, season.dept[1]},
         "Spec1 Specialist\nBunk Counselor Bunk 2     \nWaterfront 60% / Arts 0%\nSpecial Time Off"},
        {"a late arrival",
         "StartDate=DATE_ADD(?, INTERVAL 1 DAY)",
         {open},
         "Spec1 Specialist\nDepartment Specialist \nWaterfront 0%\nTime Off:  / \n6/29/2025-7/4/2025"},
        {"an early departure",
         "EndDate=DATE_SUB(?, INTERVAL 1 DAY)",
         {last},
         "Spec1 Specialist\nDepartment Specialist \nWaterfront 0%\nTime Off:  / \n6/28/2025-7/3/2025"},
    };
    const QString reset =
        "UPDATE staff SET UseNickname=0, Nickname='', UnitID=0, BunkID=0, StaffType=5, "
        "SpecialOff=0, TimeOffPlanID=0, Dept1ID=?, Dept2ID=0, Dept3ID=0, Dept1Target=0, "
        "DayOff=0, NitOff=0, StartDate=?, EndDate=? WHERE StaffID=?";
    Show(RecordCode::Person, person);
    for (const Case& c : cases) {
        Exec(reset, {season.dept[0], open, last, person});
        QVariantList values = c.values;
        values << person;
        Exec("UPDATE staff SET " + c.set + " WHERE StaffID=?", values);
        w->UpdateGrid();
        EXPECT_EQ(w->txtInfo->toPlainText(), c.page) << c.what;
    }

    // A season that runs across New Year: the stay is compared by whole dates.
    Exec(reset, {season.dept[0], "2026-01-02", "2026-01-03", person});
    const QDateTime openDate = Data::Days.OpenDate, endDate = Data::Days.EndDate;
    Data::Days.OpenDate = QDateTime(QDate(2025, 12, 28), QTime());
    Data::Days.EndDate = QDateTime(QDate(2026, 1, 3), QTime());
    w->UpdateGrid();
    Data::Days.OpenDate = openDate;
    Data::Days.EndDate = endDate;
    EXPECT_TRUE(w->txtInfo->toPlainText().endsWith("\n1/2/2026-1/3/2026")) << w->txtInfo->toPlainText().toStdString();

    // Seen as a camper, and for an activity-location, the page is empty; with no record it keeps its text.
    Show(RecordCode::Person, season.camper[0]);
    EXPECT_EQ(w->txtInfo->toPlainText(), "");
    Show(RecordCode::Bunk, season.bunk[0]);
    Show(RecordCode::ActivityLocationView, season.actLoc[0]);
    EXPECT_EQ(w->txtInfo->toPlainText(), "");
    Show(RecordCode::Bunk, season.bunk[0]);
    w->ClearAllGrids();
    EXPECT_EQ(w->txtInfo->toPlainText(), "Bunk Bunk 1\n");
}
