#include "data/Data_Display.h"
#include "platform/AnchorLayout.h"
#include "platform/Controls.h"
#include "util/Util5_gui.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace {

struct Window {
    QWidget w;
    AnchorLayout* layout = new AnchorLayout(&w, QSize(300, 200));
    QComboBox* popup = new QComboBox(&w);
    QLineEdit* field = new QLineEdit(&w);
    QFrame* rect = new QFrame(&w);
    QLabel* info = new QLabel(QStringLiteral("Updated"), &w);
    Window() {
        w.resize(300, 200);
        rect->setObjectName(QStringLiteral("RectUpdateCamper"));
        info->setObjectName(QStringLiteral("UpdateInfoSkill"));
        layout->add(popup, 10, 87, 120, 20);
        layout->add(field, 10, 120, 120, 22);
        layout->add(rect, 150, 10, 140, 40);
        layout->add(info, 155, 15, 130, 30);
        layout->activate();
    }
};

}  // namespace

TEST(AdjustControlsTest, PopupsGrowAroundTheirPlaceAndOtherControlsStay) {
    Data::Display.DarkMode = false;
    Window win;
    const QColor labelText = win.info->palette().color(QPalette::WindowText);
    Util5::AdjustControls(&win.w);
    win.layout->activate();
    EXPECT_EQ(win.layout->designRect(win.popup), QRect(10, 85, 120, 26));
    EXPECT_EQ(win.layout->designRect(win.field), QRect(10, 120, 120, 22));
    // A later resize keeps the change.
    win.w.resize(320, 220);
    win.layout->setGeometry(QRect(0, 0, 320, 220));
    EXPECT_EQ(win.popup->geometry(), QRect(10, 85, 120, 26));
    EXPECT_EQ(win.info->palette().color(QPalette::WindowText), labelText);  // light mode sets no colours
}

TEST(AdjustControlsTest, DarkModeColoursTheUpdateBoxes) {
    Data::Display.DarkMode = true;
    Window win;
    Util5::AdjustControls(&win.w);
    Data::Display.DarkMode = false;
    EXPECT_EQ(win.rect->palette().color(QPalette::Window), QColor(0, 0, 0));
    EXPECT_EQ(win.rect->palette().color(QPalette::WindowText), QColor(0xEE, 0xEE, 0xEE));
    EXPECT_EQ(win.info->palette().color(QPalette::WindowText), QColor(0xEE, 0xEE, 0xEE));
    EXPECT_NE(win.field->palette().color(QPalette::Text), QColor(0xEE, 0xEE, 0xEE));
}

TEST(AdjustControlsTest, TheRoundedUpdateBoxKeepsItsCornersInBothModes) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        Data::Display.DarkMode = dark;
        QWidget w;
        w.resize(200, 100);
        QPalette back = w.palette();
        back.setColor(QPalette::Window, QColor(0x40, 0x80, 0x40));  // a background no box colour matches
        w.setPalette(back);
        w.setAutoFillBackground(true);
        auto* box = new Controls::RoundRect(QStringLiteral("RectUpdate"), 16, 1, &w);
        box->setGeometry(20, 20, 157, 51);
        Util5::AdjustControls(&w);
        Data::Display.DarkMode = false;
        const QImage image = w.grab().toImage();
        const QColor border = dark ? QColor(0xEE, 0xEE, 0xEE) : QColor(0x80, 0x80, 0x80);
        // The middle of the top edge is border, the inside is the fill, the very corner is the window behind.
        EXPECT_EQ(image.pixelColor(20 + 78, 20), border);
        EXPECT_EQ(image.pixelColor(20 + 78, 20 + 25), dark ? QColor(0, 0, 0) : QColor(0x40, 0x80, 0x40));
        EXPECT_EQ(image.pixelColor(20, 20), QColor(0x40, 0x80, 0x40));
    }
}
