#include "controls/EditButton.h"
#include "controls/Images.h"
#include "controls/ReportButton.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// A report button, 32 by 32 as every window places it, inside a larger window so the pointer can leave it.
class PictureButtons : public ::testing::Test {
protected:
    void SetUp() override {
        host.resize(200, 120);
        button = new ReportButton(&host);
        button->setGeometry(50, 40, 32, 32);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        ASSERT_FALSE(Images::report1().isNull());
        ASSERT_FALSE(Images::report2().isNull());
    }
    // Through the window system, as a real mouse comes: Qt routes the release of a press to the button.
    QWindow* Window() { return host.windowHandle(); }
    QPoint At(QPoint p) { return button->mapTo(&host, p); }
    void MoveTo(QPoint p) { QTest::mouseMove(Window(), At(p)); }
    void Away() { QTest::mouseMove(Window(), QPoint(150, 100)); }

    bool Resting() const { return button->Backdrop().cacheKey() == Images::report1().cacheKey(); }
    bool Pressed() const { return button->Backdrop().cacheKey() == Images::report2().cacheKey(); }

    QWidget host;
    ReportButton* button = nullptr;
};

TEST_F(PictureButtons, RestsHoversAndShowsTheirOwnPictures) {
    EXPECT_TRUE(Resting());
    MoveTo({10, 10});
    EXPECT_TRUE(Pressed());
    Away();
    EXPECT_TRUE(Resting());

    EditButton edit(&host);
    EXPECT_EQ(edit.Backdrop().cacheKey(), Images::pencil1().cacheKey());
    EXPECT_NE(Images::pencil1().cacheKey(), Images::pencil2().cacheKey());
}

TEST_F(PictureButtons, PressLeaveComeBackReleaseIsOneAction) {
    QSignalSpy action(button, &PictureButton::Action);
    MoveTo({10, 10});
    QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, At({10, 10}));
    EXPECT_TRUE(button->Down());
    EXPECT_TRUE(Pressed());
    MoveTo({60, 10});  // out
    EXPECT_TRUE(Resting());
    MoveTo({12, 12});  // back in
    EXPECT_TRUE(Pressed());
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, At({12, 12}));
    EXPECT_EQ(action.count(), 1);
    EXPECT_FALSE(button->Down());
    // The resting picture, though the pointer is still over the button.
    EXPECT_TRUE(Resting());
}

TEST_F(PictureButtons, OnlyAReleaseStrictlyInsideActs) {
    struct Case {
        QPoint release;
        int actions;
    };
    const Case cases[] = {
        {{16, 16}, 1}, {{31, 31}, 1},                                // width - 1 and height - 1 are inside
        {{0, 16}, 0},  {{16, 0}, 0},                                 // the first column and row are not
        {{32, 16}, 0}, {{16, 32}, 0}, {{60, 16}, 0}, {{-5, 16}, 0},  // outside
    };
    for (const Case& c : cases) {
        QSignalSpy action(button, &PictureButton::Action);
        MoveTo({16, 16});
        QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, At({16, 16}));
        MoveTo(c.release);
        QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, At(c.release));
        EXPECT_EQ(action.count(), c.actions) << c.release.x() << "," << c.release.y();
        EXPECT_FALSE(button->Down());
        EXPECT_TRUE(Resting());
        Away();
    }
}

TEST_F(PictureButtons, TheCaptionIsKeptButNeverDrawn) {
    const QImage before = button->grab().toImage();
    button->SetCaption("Print Roster");
    EXPECT_EQ(button->Caption(), "Print Roster");
    EXPECT_EQ(button->grab().toImage(), before);
}

}  // namespace
