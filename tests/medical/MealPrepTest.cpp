// The meal planning window on the small season: the daily "Dining" event in the meal period "Lunch" needs special
// meals; the active days are camp days 1 and 2.
#include "medical/MainMedFixture.h"

#include "data/Data_Calendar.h"
#include "events/Events.h"
#include "events/Events_MedPrep.h"
#include "medical/frmMealPrep.h"
#include "output/ViewerPages.h"
#include "output/vlp_gui.h"
#include "reports/ReportLaunch.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

namespace {

class MealPrepTest : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BuildSeason();
        if (HasFatalFailure()) return;
        ui = std::make_unique<ScriptedUi>();
        Data::Session.PrivMealPrep = true;
        Data::Session.CurUser = season.admin;
        Data::Days.DayBegin = 1;
        Data::Days.DayEnd = 2;
        Data::Session.PrintTo = vlp::Destination::Screen;
        vlp::InstallPrinting();
        vlp::SetViewerOpener([](const std::shared_ptr<ViewerPages>&) {});
        ReportLaunch::SetLaunchRecorder([this](const ReportLaunch::LaunchRecord& r) { launches.append(r); });
        Exec("UPDATE act SET SpecialMeals=1 WHERE ActID=?", {season.diningActivity});
    }
    void TearDown() override {
        if (w) w->close();
        SettleMed();
        ReportLaunch::SetLaunchRecorder({});
        vlp::SetViewerOpener({});
        vlp::page.frmV.reset();
        Data::Session.PrintTo = vlp::Destination::Screen;
        Data::Session.PrivMealPrep = false;
        ui.reset();
        SeasonTest::TearDown();
    }

    frmMealPrep* Open() {
        frmMealPrep::ShowWindow();
        w = frmMealPrep::Existing();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        SettleMed();
        // Offscreen windows are not always activated; a second activation changes nothing.
        w->Event_Activate();
        return w;
    }
    // Chooses the meal time of camp day `day` in the meal period with index `period` (of p meal periods).
    void Choose(int day, int period = 0, int periods = 1) {
        w->lstMeals->SetListIndex(int((day - Data::Days.DayBegin) * periods + period));
    }
    qint64 Dining(int day) const { return season.mealEvent[day]; }
    QList<qint64> Listed() const {
        QList<qint64> ids;
        for (int r = 0; r < w->lstEvents->RowCount(); ++r) ids << w->lstEvents->RowTag(r).toLongLong();
        return ids;
    }
    void Select(const QList<int>& rows) {
        w->lstEvents->clearSelection();
        for (int r : rows) w->lstEvents->topLevelItem(r)->setSelected(true);
    }
    // A second special-meal event at the dining place in the meal time of `day`, a copy of the day's dining event.
    qint64 SecondDining(int day) {
        const qint64 id = Data::AllocItem(RecordCode::Event, "ActID", season.diningActivity);
        Exec(
            "UPDATE event e, event d SET e.ActLocID=d.ActLocID, e.ETypeID=d.ETypeID, e.DayOfCamp=d.DayOfCamp, "
            "e.Week=d.Week, e.Day=d.Day, e.PeriodID=d.PeriodID, e.HiddenEvent=0 WHERE e.EventID=? AND d.EventID=?",
            {id, Dining(day)});
        return id;
    }
    qint64 Mark(qint64 id) {
        return Count("SELECT COALESCE(MAX(MealPrepUserID), 0) FROM mealprep WHERE EventID=?", {id});
    }

    std::unique_ptr<ScriptedUi> ui;
    QPointer<frmMealPrep> w;
    QList<ReportLaunch::LaunchRecord> launches;
};

}  // namespace

TEST_F(MealPrepTest, MealTimesAreDaysTimesMealPeriodsInDisplayOrder) {
    // A second meal period before every other, with a name of more than 45 bytes in two-byte characters.
    const qint64 breakfast = Data::AllocItem(RecordCode::Period, "PeriodType", 2);
    ASSERT_GT(breakfast, 0);
    const QString longName = QString(30, QChar(0x00E9));  // 60 bytes of UTF-8
    Exec("UPDATE period SET `Name`=?, DisplayOrder=0 WHERE PeriodID=?", {longName, breakfast});
    Open();
    ASSERT_EQ(w->lstMeals->RowCount(), 2 * 2);
    const QString cut(22, QChar(0x00E9));  // 44 bytes: the 23rd character would end at byte 46
    const QStringList expected = {Events::DayPeriodInfo(1, 0, cut), Events::DayPeriodInfo(1, 0, "Lunch"),
                                  Events::DayPeriodInfo(2, 0, cut), Events::DayPeriodInfo(2, 0, "Lunch")};
    for (int r = 0; r < 4; ++r) EXPECT_EQ(w->lstMeals->Cell(r, 0), expected[r]) << r;
    EXPECT_EQ(frmMealPrep::Condition(w->MealTimeAt(3)), QString("DayOfCamp=2 AND PeriodID=%1").arg(season.mealPeriod));
    EXPECT_EQ(w->lblWeeks->text(), Data::DaysInfo(0, 0));

    // An activation with the same days keeps the chosen meal time; a changed range rebuilds.
    Choose(2, 1, 2);
    EXPECT_TRUE(w->cmdMealsByTime->isEnabled());
    w->Event_Activate();
    EXPECT_EQ(w->lstMeals->ListIndex(), 3);
    EXPECT_EQ(w->lstEvents->RowCount(), 1);
    Data::Days.DayEnd = 4;
    w->Event_Activate();
    EXPECT_EQ(w->lstMeals->RowCount(), 4 * 2);
    EXPECT_EQ(w->lstMeals->ListIndex(), -1);
    EXPECT_EQ(w->lstEvents->RowCount(), 0);
    EXPECT_FALSE(w->cmdMealsByTime->isEnabled());

    // No meal period at all: no meal time.
    Exec("UPDATE period SET PeriodType=1");
    Data::Days.DayEnd = 3;
    w->Event_Activate();
    EXPECT_EQ(w->lstMeals->RowCount(), 0);
    EXPECT_TRUE(ui->Boxes().isEmpty());
}

TEST_F(MealPrepTest, SwitchPositionsListTheVisibleSpecialMealEventsAndPaintThePlanned) {
    // Listed through its location alone; a hidden one never.
    const qint64 byPlace = SecondDining(1);
    Exec("UPDATE act SET SpecialMeals=0 WHERE ActID=?", {season.diningActivity});
    Exec("UPDATE loc l JOIN actloc a ON a.LocID=l.LocID SET l.SpecialMeals=1 WHERE a.ActLocID=?",
         {season.diningActLoc});
    const qint64 hidden = SecondDining(1);
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {hidden});
    ASSERT_TRUE(Events::MealPrep(Dining(1)));
    Open();
    Choose(1);
    EXPECT_EQ(Listed(), QList<qint64>{byPlace});
    EXPECT_TRUE(w->lblStatus->text().startsWith("Special Meals list refreshed "));

    w->swWhichMeals->SetValue(true);
    QList<qint64> all = Listed();
    std::sort(all.begin(), all.end());
    QList<qint64> expected{Dining(1), byPlace};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(all, expected);
    const int planned = Listed().indexOf(Dining(1));
    EXPECT_EQ(w->RowMark(planned), season.admin);
    EXPECT_EQ(w->lstEvents->Cell(planned, 0), Events::GetEventDesc(Dining(1), 1, true, false));
    // The planned row is drawn light green, the other not.
    w->lstEvents->clearSelection();
    const QImage shot = w->lstEvents->viewport()->grab().toImage();
    const auto sample = [&](int row) {
        const QRect r = w->lstEvents->visualItemRect(w->lstEvents->topLevelItem(row));
        return shot.pixelColor(r.right() - 2, r.center().y()).rgb() & 0xFFFFFF;
    };
    EXPECT_EQ(sample(planned), 0x88FF88u);
    EXPECT_NE(sample(1 - planned), 0x88FF88u);

    // A meal time without special meals: the placeholder of each position, which cannot be selected.
    Choose(2);
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {Dining(2)});
    w->cmdRefresh_Action();
    ASSERT_EQ(w->lstEvents->RowCount(), 1);
    EXPECT_EQ(w->lstEvents->Cell(0, 0), "No Special Meals scheduled");
    w->swWhichMeals->SetValue(false);
    ASSERT_EQ(w->lstEvents->RowCount(), 1);
    EXPECT_EQ(w->lstEvents->Cell(0, 0), "All meals prepared");
    w->cmdSelectAll_Action();
    EXPECT_TRUE(w->lstEvents->selectedItems().isEmpty());
    EXPECT_FALSE(w->cmdMealPrep->isEnabled());
    EXPECT_TRUE(ui->Boxes().isEmpty());
}

TEST_F(MealPrepTest, MarkingTouchesOnlyWhatNeedsItAndWalksTheChain) {
    const qint64 second = SecondDining(1);
    // The dining event continues into the next period: its continuation is marked too.
    const qint64 next = season.BunkEvent(0, 1, 1);
    Exec("UPDATE event SET ChainEventID=? WHERE EventID=?", {next, Dining(1)});
    // Planned by someone else before the window read the list.
    Exec(
        "INSERT INTO mealprep (EventID, MealPrepUserID, MealPrepDate, UpdateBy, UpdateDate, Seq) "
        "VALUES (?, 999, '2025-06-01 08:00:00', 999, '2025-06-01 08:00:00', 0)",
        {second});
    Open();
    Choose(1);
    w->swWhichMeals->SetValue(true);
    const int dining = Listed().indexOf(Dining(1));
    const int other = Listed().indexOf(second);
    ASSERT_TRUE(dining >= 0 && other >= 0);

    // Nothing selected: the refusal, nothing written.
    for (auto action : {&frmMealPrep::cmdMealPrep_Action, &frmMealPrep::cmdMealPrepCancel_Action}) {
        ui->ExpectBox(1, "Select at least 1 event");
        (w->*action)();
    }
    ASSERT_EQ(ui->Boxes().size(), 2);
    EXPECT_EQ(ui->Boxes()[0].icon, 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM mealprep"), 1);

    // Meals Planned on both: only the unplanned one is written (the other keeps its planner).
    w->cmdSelectAll_Action();
    EXPECT_TRUE(w->cmdMealPrep->isEnabled() && w->cmdMealPrepCancel->isEnabled());
    w->cmdMealPrep_Action();
    EXPECT_EQ(Mark(Dining(1)), season.admin);
    EXPECT_EQ(Mark(next), season.admin);
    EXPECT_EQ(Mark(second), 999);
    EXPECT_EQ(w->RowMark(dining), season.admin);
    EXPECT_EQ(w->RowMark(other), 999);
    EXPECT_EQ(ui->Boxes().size(), 2);

    // Cancel on a mixed selection: the unplanned row stays untouched.
    Exec("DELETE FROM mealprep WHERE EventID=?", {second});
    w->cmdRefresh_Action();
    w->cmdSelectAll_Action();
    w->cmdMealPrepCancel_Action();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM mealprep"), 0);
    EXPECT_EQ(w->RowMark(dining), 0);

    // In "Events To Prep" a marked event stays listed, now shown planned.
    w->swWhichMeals->SetValue(false);
    ASSERT_EQ(w->lstEvents->RowCount(), 2);
    Select({0});
    w->cmdMealPrep_Action();
    EXPECT_EQ(w->RowMark(0), season.admin);
    EXPECT_EQ(w->lstEvents->RowCount(), 2);

    // A write the database refuses shows as it is: another user planned the event meanwhile under their name.
    const int row1 = 1;
    const qint64 id1 = w->lstEvents->RowTag(row1).toLongLong();
    Exec(
        "INSERT INTO mealprep (EventID, MealPrepUserID, MealPrepDate, UpdateBy, UpdateDate, Seq) "
        "VALUES (?, 777, '2025-06-01 08:00:00', 777, '2025-06-01 08:00:00', 0)",
        {id1});
    ui->AnswerAll("Database error", 1);
    Select({row1});
    w->cmdMealPrep_Action();
    EXPECT_EQ(w->RowMark(row1), 777);
}

TEST_F(MealPrepTest, WithoutThePrivilegeNothingCanBeMarked) {
    Data::Session.PrivMealPrep = false;
    Open();
    Choose(1);
    w->cmdSelectAll_Action();
    EXPECT_FALSE(w->cmdMealPrep->isEnabled());
    EXPECT_FALSE(w->cmdMealPrepCancel->isEnabled());
    EXPECT_FALSE(w->txtEventInfo->toPlainText().isEmpty());
    w->cmdMealPrep_Action();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM mealprep"), 0);
    ASSERT_TRUE(Events::MealPrep(Dining(1)));
    w->swWhichMeals->SetValue(true);
    w->cmdSelectAll_Action();
    w->cmdMealPrepCancel_Action();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM mealprep"), 1);
    EXPECT_TRUE(ui->Boxes().isEmpty());
}

TEST_F(MealPrepTest, InformationTextCountsCampersAndStaff) {
    // One camper on the dining event of day 1, none on the second.
    const qint64 second = SecondDining(1);
    EXPECT_TRUE(Events::AddCamperTicket(Dining(1), season.camper[0], false, 2, 101));
    ASSERT_EQ(Events::GetEventCamperCount(Dining(1)), 1);
    Open();
    Choose(1);
    const int dining = Listed().indexOf(Dining(1));
    const auto block = [](qint64 id, const QString& campers) {
        return Events::GetEventDesc(id, 2, false, false) + "\n" + QString::number(Events::GetEventStaffCount(id)) +
               " Staff\n" + campers + "\n\n";
    };
    Select({dining});
    EXPECT_EQ(w->txtEventInfo->toPlainText(), block(Dining(1), "1 Camper"));
    w->cmdSelectInvert_Action();
    EXPECT_EQ(w->txtEventInfo->toPlainText(), block(second, "0 Campers"));
    EXPECT_TRUE(w->cmdMealPrep->isEnabled());

    // Select All on an empty list empties the text and disables the buttons.
    Exec("UPDATE event SET HiddenEvent=1 WHERE DayOfCamp=1");
    w->cmdRefresh_Action();
    EXPECT_FALSE(w->txtEventInfo->toPlainText().isEmpty());
    w->cmdSelectAll_Action();
    EXPECT_TRUE(w->txtEventInfo->toPlainText().isEmpty());
    EXPECT_FALSE(w->cmdMealPrep->isEnabled());
    EXPECT_FALSE(w->cmdMealPrepCancel->isEnabled());
}

TEST_F(MealPrepTest, MealsByTimePrintsPlannedAndUnplannedUnderTheWeeksAndReopensInEventsToPrep) {
    const qint64 second = SecondDining(1);
    ASSERT_TRUE(Events::MealPrep(Dining(1)));
    Open();
    ui->ExpectBox(1, "Select a time");
    w->cmdMealsByTime_Action();
    EXPECT_EQ(ui->Boxes().size(), 1);
    EXPECT_TRUE(launches.isEmpty());

    Choose(1);
    QTemporaryDir dir;
    const QString file = dir.filePath("meals.txt");
    Data::Session.PrintTo = vlp::Destination::TextFile;
    ui->NextFile(file);
    w->cmdMealsByTime_Action();
    ASSERT_EQ(launches.size(), 1);
    EXPECT_EQ(launches[0].title, "Special Meals");
    EXPECT_EQ(launches[0].orientation, vlp::Orientation::Portrait);
    EXPECT_FALSE(launches[0].force);
    EXPECT_EQ(launches[0].routine, "SpecialMealsByTime");
    EXPECT_EQ(launches[0].params->StringValue("Heading"), "Special Meals " + Data::WeeksInfo(0, 0));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(out.readAll());
    EXPECT_TRUE(text.contains("Special Meals " + Data::WeeksInfo(0, 0)));
    for (const qint64 id : {Dining(1), second})
        EXPECT_TRUE(text.contains(Events::GetEventDesc(id, 2, true, false))) << id;

    w->swWhichMeals->SetValue(true);
    w->close();
    SettleMed();
    Open();
    EXPECT_FALSE(w->swWhichMeals->Value());
    EXPECT_EQ(ui->Boxes().size(), 1);
}

// Closed by its close box while the events of a meal time fill, through each handler that fills: the close waits
// for the fill, so neither the handler nor the control whose signal started it goes on in a deleted window (the
// sanitizer build catches that), and the window closes once the fill is done.
TEST_F(MealPrepTest, AClosePutOffWhileTheEventListFillsRunsOnceTheFillIsDone) {
    SecondDining(1);
    SecondDining(1);
    const struct {
        const char* handler;
        std::function<void()> fill;
        qsizetype listed;
    } cases[] = {
        {"Refresh", [this] { w->cmdRefresh->click(); }, 3},
        {"meal time list", [this] { Choose(2); }, 1},
        {"which meals switch", [this] { w->swWhichMeals->SetValue(false); }, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handler);
        Open();
        w->swWhichMeals->SetValue(true);
        Choose(1);
        ASSERT_EQ(Listed().size(), 3);
        QTimer::singleShot(0, w, [this] { w->close(); });
        c.fill();
        ASSERT_FALSE(w.isNull());
        EXPECT_EQ(Listed().size(), c.listed);
        EXPECT_TRUE(w->isVisible());
        SettleMed();
        EXPECT_TRUE(w.isNull());
    }
}
