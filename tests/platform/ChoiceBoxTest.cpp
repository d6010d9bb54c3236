// The typing combo box: what counts as chosen, and which signal reports what.
#include "platform/ChoiceBox.h"
#include "support/WindowDriver.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

TEST(ChoiceBoxTest, ChosenOnlyWhileTheTextShowsTheRow) {
    QWidget window;
    auto* box = new ChoiceBox(&window);
    box->setObjectName("cbx");
    box->addItem("Activity", 5);
    box->addItem("Trip", 7);
    box->SetListIndex(-1);
    window.show();
    QSignalSpy moved(box, &ChoiceBox::SelectionChanged);
    QSignalSpy typed(box, &ChoiceBox::TextChanged);

    box->SetListIndex(1);
    EXPECT_EQ(box->ListIndex(), 1);
    EXPECT_EQ(box->SelectedTag().toLongLong(), 7);
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(typed.count(), 0);

    // Typing something else leaves no row chosen and adds no row.
    WindowDriver drive(&window);
    drive.type("cbx", "xyz");
    EXPECT_EQ(box->ListIndex(), -1);
    EXPECT_FALSE(box->SelectedTag().isValid());
    EXPECT_EQ(moved.count(), 2);
    EXPECT_GT(typed.count(), 0);
    drive.key("cbx", Qt::Key_Return);
    EXPECT_EQ(box->count(), 2);

    // The current row's text in other letter case counts as that row.
    box->SetListIndex(0);
    box->lineEdit()->setText("ACTIVITY");
    EXPECT_EQ(box->ListIndex(), 0);
}

TEST(ChoiceBoxTest, ChoosingARowReportsOneSelectionChange) {
    QWidget window;
    auto* box = new ChoiceBox(&window);
    box->addItem("Activity", 5);
    box->addItem("Trip", 7);
    box->SetListIndex(0);
    QSignalSpy moved(box, &ChoiceBox::SelectionChanged);
    QSignalSpy typed(box, &ChoiceBox::TextChanged);
    box->setCurrentIndex(1);
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(typed.count(), 0);
    EXPECT_EQ(box->ListIndex(), 1);
}
