/*
 * Sends mouse and key events to a bare switch and checks its value, the number of Action signals
 * and the colours it paints. The fixture shows it at a fixed 50 by 20 pixels, and the click points
 * and sampled pixels below depend on that size.
 */
#include "controls/SwitchButton.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>
#include <QTest>

namespace {

class Switch : public ::testing::Test {
protected:
    void SetUp() override {
        sw.resize(50, 20);
        sw.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&sw));
    }
    // Drops the alpha byte so that colours compare as plain RGB: an opaque 0xFF2EE61E becomes
    // 0x2EE61E.
    QRgb Pixel(int x, int y) { return sw.grab().toImage().pixel(x, y) & 0xFFFFFF; }

    SwitchButton sw;
};

TEST_F(Switch, ClickAndSpaceBarToggleAndRaiseActionOnce) {
    QSignalSpy action(&sw, &SwitchButton::Action);
    QTest::mouseClick(&sw, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_TRUE(sw.Value());
    EXPECT_EQ(action.count(), 1);
    // A click on the other half toggles as well: the side that is hit does not choose the value.
    QTest::mouseClick(&sw, Qt::LeftButton, Qt::NoModifier, QPoint(40, 10));
    EXPECT_FALSE(sw.Value());
    EXPECT_EQ(action.count(), 2);

    sw.setFocus();
    QTest::keyClick(&sw, Qt::Key_Space);
    EXPECT_TRUE(sw.Value());
    QTest::keyClick(&sw, Qt::Key_Space);
    EXPECT_FALSE(sw.Value());
    EXPECT_EQ(action.count(), 4);
    // Other keys leave it alone.
    QTest::keyClick(&sw, Qt::Key_A);
    EXPECT_FALSE(sw.Value());
}

TEST_F(Switch, ContextClickAndReleaseOutsideChangeNothing) {
    QSignalSpy action(&sw, &SwitchButton::Action);
    QTest::mouseClick(&sw, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_FALSE(sw.Value());

    // Pressed, dragged away and let go outside: a change of mind, and it does not linger for the next release.
    QTest::mousePress(&sw, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // The switch is 50 wide, so x = 80 lies outside it.
    QTest::mouseRelease(&sw, Qt::LeftButton, Qt::NoModifier, QPoint(80, 10));
    EXPECT_FALSE(sw.Value());
    QTest::mouseRelease(&sw, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_FALSE(sw.Value());
    EXPECT_EQ(action.count(), 0);

    // The far edge still counts as inside.
    QTest::mousePress(&sw, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // The last pixel is (49, 19). The point (50, 20) is one past it and still toggles, so the
    // bounds include the width and height themselves.
    QTest::mouseRelease(&sw, Qt::LeftButton, Qt::NoModifier, QPoint(50, 20));
    EXPECT_TRUE(sw.Value());
}

TEST_F(Switch, SettingTheValueAlwaysRaisesAction) {
    QSignalSpy action(&sw, &SwitchButton::Action);
    sw.SetValue(true);
    // Setting the value it already has raises Action again, while the two appearance setters below
    // raise none.
    sw.SetValue(true);
    EXPECT_TRUE(sw.Value());
    EXPECT_EQ(action.count(), 2);
    sw.SetTwoWay(true);
    sw.SetDrawOvalWhenOff(true);
    EXPECT_EQ(action.count(), 2);
}

TEST_F(Switch, DrawsTrackAndKnobByState) {
    struct Case {
        bool on;
        bool twoWay;
        QRgb track;  // at the end the knob is not on
        QRgb knob;
    };
    const Case cases[] = {
        {true, false, 0x2EE61E, 0xFFFFFF},
        {true, true, 0x2EE61E, 0xFFFFFF},
        {false, false, 0xFFFFFF, 0xD0D0D0},
        {false, true, 0x1E82E6, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        sw.SetValue(c.on);
        sw.SetTwoWay(c.twoWay);
        // The knob sits at the right when on and at the left when off, so the track is sampled at
        // the opposite end.
        const int knobX = c.on ? 40 : 11;
        const int trackX = c.on ? 12 : 36;
        // On failure the two flags are printed side by side: "10" means on and not two-way.
        EXPECT_EQ(Pixel(knobX, 10), c.knob) << c.on << c.twoWay;
        EXPECT_EQ(Pixel(trackX, 10), c.track) << c.on << c.twoWay;
    }
}

}  // namespace
