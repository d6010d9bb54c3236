#include "platform/BevelButton.h"
#include "platform/Canvas.h"
#include "platform/ControlSet.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/ListBox.h"
#include "platform/RestartTimer.h"
#include "support/WindowDriver.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The kit's controls made from a window's table, as every window makes its own.
class frmKitControls : public Form<frmKitControls, QWidget> {
public:
    frmKitControls() : Form(nullptr, {.name = "frmKitControls", .size = {300, 200}}) {
        const auto toggle = [](BevelButton* b) { b->SetToggle(true); };
        const auto sizes = [this](QWidget* host) {
            segSize = Controls::MakeSegments(host, "segSize", {"Small", "Medium", "Large"}, 40);
        };
        BuildControls({
            {&frmKitControls::tbMeals, Kind::Bevel, "tbMeals", "Show Mealtimes", {10, 10, 40, 40}, Anchor::LT, toggle},
            {&frmKitControls::tbPeople, Kind::Bevel, "tbPeople", "People", {60, 10, 40, 40}},
            {&frmKitControls::radCamper, 0, Kind::Radio, "Staff", {10, 60, 85, 20}},
            {&frmKitControls::radCamper, 1, Kind::Radio, "Camper", {10, 80, 85, 20}},
            {&frmKitControls::cvDraw, Kind::Canvas, "cvDraw", "", {110, 10, 100, 50}},
            {&frmKitControls::lstRows, Kind::ListBox, "lstRows", "ID\tName", {10, 110, 200, 80}},
            {&frmKitControls::sepLine,
             Kind::Custom<QFrame>,
             "sepLine",
             "",
             {10, 195, 200, 2},
             Anchor::LT,
             Controls::SeparatorLine},
            {&frmKitControls::segHost, Kind::Custom<QWidget>, "segHost", "", {220, 10, 130, 24}, Anchor::LT, sizes},
        });
        radCamper.Connect(&QRadioButton::clicked, [this](int index) { radCamper_Action(index); });
        connect(tbMeals, &BevelButton::Action, this, [this] { meals << (tbMeals->Value() ? "down" : "up"); });
        connect(tbPeople, &BevelButton::Action, this, [this] { ++people; });
    }

    BevelButton* tbMeals = nullptr;
    BevelButton* tbPeople = nullptr;
    ControlSet<QRadioButton> radCamper{"radCamper"};
    Canvas* cvDraw = nullptr;
    ListBox* lstRows = nullptr;
    QFrame* sepLine = nullptr;
    QWidget* segHost = nullptr;
    QButtonGroup* segSize = nullptr;

    QStringList meals;  // Value as each Action saw it
    int people = 0;
    QList<int> campers;

    void radCamper_Action(int index) { campers << index; }
};

class KitControls : public ::testing::Test {
protected:
    void SetUp() override {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    frmKitControls w;
    WindowDriver driver{&w};
};

TEST_F(KitControls, ATablesMakesEveryKind) {
    EXPECT_EQ(driver.control<BevelButton>("tbMeals")->toolTip(), "Show Mealtimes");
    EXPECT_TRUE(w.tbMeals->Toggle());
    EXPECT_FALSE(w.tbPeople->Toggle());
    EXPECT_EQ(driver.control<Canvas>("cvDraw"), w.cvDraw);
    EXPECT_EQ(driver.control<ListBox>("lstRows")->headerItem()->text(1), "Name");
    EXPECT_EQ(w.radCamper.Count(), 2);
    EXPECT_EQ(driver.control<QRadioButton>("radCamper(1)"), w.radCamper(1));
    EXPECT_EQ(w.radCamper(1)->text(), "Camper");
    EXPECT_EQ(w.radCamper.IndexOf(w.radCamper(0)), 0);
    EXPECT_EQ(w.radCamper.IndexOf(w.tbMeals), -1);
    EXPECT_EQ(w.radCamper(2), nullptr);
    EXPECT_EQ(w.sepLine->frameShape(), QFrame::HLine);
    EXPECT_EQ(w.sepLine->frameShadow(), QFrame::Sunken);
}

TEST_F(KitControls, SegmentsAreOneChoiceInCaptionOrderSideBySide) {
    ASSERT_NE(w.segSize, nullptr);
    EXPECT_EQ(w.segSize->objectName(), "segSizeSegments");
    const QStringList captions{"Small", "Medium", "Large"};
    ASSERT_EQ(w.segSize->buttons().size(), captions.size());
    QPushButton* previous = nullptr;
    for (int id = 0; id < captions.size(); ++id) {
        auto* segment = driver.control<QPushButton>("segSize" + captions[id]);
        ASSERT_NE(segment, nullptr) << captions[id].toStdString();
        EXPECT_EQ(w.segSize->id(segment), id);
        EXPECT_EQ(segment->text(), captions[id]);
        EXPECT_TRUE(segment->isCheckable());
        EXPECT_EQ(segment->focusPolicy(), Qt::NoFocus);
        // No gap between two segments.
        if (previous) {
            EXPECT_EQ(segment->x(), previous->geometry().right() + 1);
        }
        previous = segment;
    }
    EXPECT_EQ(w.segSize->checkedId(), -1);
    driver.click("segSizeMedium");
    EXPECT_EQ(w.segSize->checkedId(), 1);
    driver.click("segSizeLarge");
    EXPECT_EQ(w.segSize->checkedId(), 2);
    EXPECT_FALSE(driver.control<QPushButton>("segSizeMedium")->isChecked());
    // Clicking the chosen one keeps it chosen.
    driver.click("segSizeLarge");
    EXPECT_EQ(w.segSize->checkedId(), 2);
    EXPECT_EQ(w.segHost->focusPolicy(), Qt::NoFocus);
}

TEST_F(KitControls, AControlSetsHandlerGetsTheIndex) {
    driver.click("radCamper(1)");
    driver.click("radCamper(0)");
    EXPECT_EQ(w.campers, QList<int>({1, 0}));
    // A member added later joins the handler too.
    auto* extra = new QRadioButton("Both", &w);
    w.radCamper.Set(2, extra);
    EXPECT_EQ(extra->objectName(), "radCamper(2)");
    QTest::mouseClick(extra, Qt::LeftButton, Qt::NoModifier, QPoint(5, extra->height() / 2));
    EXPECT_EQ(w.campers, QList<int>({1, 0, 2}));
}

TEST_F(KitControls, BevelButtonsRaiseActionOnUserClicksOnly) {
    driver.click("tbMeals");
    driver.click("tbMeals");
    // A toggle's value has flipped when its handler runs.
    EXPECT_EQ(w.meals, QStringList({"down", "up"}));
    w.tbMeals->SetValue(true);
    EXPECT_TRUE(w.tbMeals->Value());
    w.tbMeals->SetValue(false);
    EXPECT_EQ(w.meals.size(), 2);
    // The space bar is a user's click too.
    w.tbMeals->setFocus();
    QTest::keyClick(w.tbMeals, Qt::Key_Space);
    EXPECT_EQ(w.meals, QStringList({"down", "up", "down"}));

    driver.click("tbPeople");
    EXPECT_EQ(w.people, 1);
    // A push button never stays down.
    w.tbPeople->SetValue(true);
    EXPECT_FALSE(w.tbPeople->Value());
    EXPECT_EQ(w.people, 1);
}

TEST_F(KitControls, BevelButtonPictureAndLook) {
    QPixmap picture(24, 24);
    picture.fill(Qt::green);
    w.tbPeople->SetPicture(picture);
    EXPECT_EQ(w.tbPeople->iconSize(), QSize(24, 24));
    EXPECT_FALSE(w.tbPeople->icon().isNull());
    w.tbPeople->SetPicture(QPixmap());
    EXPECT_TRUE(w.tbPeople->icon().isNull());
    w.tbPeople->SetFlat(true);
    EXPECT_TRUE(w.tbPeople->Flat());
    // A toggle made a push button again is up.
    w.tbMeals->SetValue(true);
    w.tbMeals->SetToggle(false);
    EXPECT_FALSE(w.tbMeals->Value());
}

TEST(RestartTimer, EveryResetStartsTheWholePeriodAgain) {
    RestartTimer timer(nullptr, 200);
    int fired = 0;
    RestartTimer::Mode modeSeen = RestartTimer::Mode::Multiple;
    QObject::connect(&timer, &RestartTimer::Action, [&] {
        ++fired;
        modeSeen = timer.RunMode();
    });
    // Off: a reset does not switch it on.
    timer.Reset();
    EXPECT_FALSE(timer.IsRunning());

    timer.RunOnce();
    // 300 ms in all, never 200 without a restart.
    for (int i = 0; i < 6; ++i) {
        QTest::qWait(50);
        timer.RunOnce();
    }
    EXPECT_EQ(fired, 0);
    QTRY_COMPARE_WITH_TIMEOUT(fired, 1, 2000);
    // A single firing leaves the timer off, already when its handler runs.
    EXPECT_EQ(modeSeen, RestartTimer::Mode::Off);
    EXPECT_FALSE(timer.IsRunning());
    QTest::qWait(300);
    EXPECT_EQ(fired, 1);
}

TEST(RestartTimer, MultipleModeFiresUntilSwitchedOff) {
    RestartTimer timer(nullptr, 20, RestartTimer::Mode::Multiple);
    int fired = 0;
    QObject::connect(&timer, &RestartTimer::Action, [&] {
        if (++fired == 3) timer.SetRunMode(RestartTimer::Mode::Off);
    });
    QTRY_COMPARE_WITH_TIMEOUT(fired, 3, 2000);
    QTest::qWait(100);
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(timer.RunMode(), RestartTimer::Mode::Off);
}

}  // namespace
