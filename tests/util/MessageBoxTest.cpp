#include "data/Data_Session.h"
#include "util/Debug.h"
#include "platform/MessageDialog.h"
#include "platform/WidgetUi.h"
#include "support/ScriptedUi.h"
#include "util/Util5.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

struct Shape {
    const char* name;
    QString c1, c2, c3;
    qint64 defaultButton;
    QStringList shown;  // captions of the visible buttons
    int onReturn;       // result of Return
    int onEscape;       // result of Escape, -1: Escape does nothing
};

// Opens the box, presses one key and reports the result, or -1 when the box stayed open.
int PressKey(const Ui::MessageBoxRequest& r, Qt::Key key) {
    MessageDialog box(r);
    box.open();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
    QTest::keyClick(&box, key);
    return box.isVisible() ? -1 : box.result();
}

TEST(MessageBox, ButtonsDefaultsAndEscape) {
    const Shape shapes[] = {
        {"all empty", "", "", "", 1, {"OK"}, 1, -1},
        {"save or cancel", "Save", "", "Cancel", 1, {"Save", "Cancel"}, 1, 3},
        {"cancel is default", "Initialize Data", "", "Cancel", 3, {"Initialize Data", "Cancel"}, 3, -1},
        {"yes no", "Yes", "No", "", 2, {"Yes", "No"}, 2, -1},
        {"default names hidden 2", "Yes", "", "", 2, {"Yes"}, 1, -1},
        {"default names hidden 3", "Yes", "No", "", 3, {"Yes", "No"}, 1, -1},
        {"three buttons", "Quit", "New Database", "Try Again", 1, {"Quit", "New Database", "Try Again"}, 1, 3},
        {"odd default", "Go", "Stay", "Cancel", 7, {"Go", "Stay", "Cancel"}, 1, 3},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        Ui::MessageBoxRequest r;
        r.icon = 3;
        r.message = "Question?";
        r.caption1 = s.c1;
        r.caption2 = s.c2;
        r.caption3 = s.c3;
        r.defaultButton = s.defaultButton;
        MessageDialog box(r);
        QStringList shown;
        for (QPushButton* b : {box.ActionButton(), box.AlternateButton(), box.CancelButton()})
            if (!b->isHidden()) shown << b->text();
        EXPECT_EQ(shown, s.shown);
        int defaults = 0;
        for (QPushButton* b : box.findChildren<QPushButton*>()) defaults += b->isDefault() ? 1 : 0;
        EXPECT_EQ(defaults, 1);
        EXPECT_EQ(PressKey(r, Qt::Key_Return), s.onReturn);
        EXPECT_EQ(PressKey(r, Qt::Key_Escape), s.onEscape);
    }
}

TEST(MessageBox, ClosedWithoutAButtonReturnsZeroAndIconsFollowTheCode) {
    Ui::MessageBoxRequest r;
    r.message = "Note";
    r.icon = 7;  // not a known code: the dialog keeps its own icon
    MessageDialog box(r);
    box.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_FALSE(box.findChild<QLabel*>("icon")->pixmap().isNull());
    box.close();
    EXPECT_EQ(box.result(), 0);

    r.icon = -1;
    MessageDialog bare(r);
    EXPECT_TRUE(bare.findChild<QLabel*>("icon")->isHidden());
    r.explanation = "";
    EXPECT_TRUE(bare.findChild<QLabel*>("explanation")->isHidden());
}

TEST(MessageBox, RealBoxThroughTheWidgetPresenter) {
    Ui::InstallWidgets();
    QStringList seen;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<MessageDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen << box->findChild<QLabel*>("message")->text() << box->findChild<QLabel*>("explanation")->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(Util5::MessageBox(3, "Do you want to save this record?", "It changed.", "Save", "", "Cancel", 1), 3);
    EXPECT_EQ(seen, QStringList({"Do you want to save this record?", "It changed."}));
    Ui::Install(nullptr);
}

TEST(MessageBox, DebugLinesBeforeTheBox) {
    ScriptedUi ui;
    Data::Session.ShowDebugInfo = true;
    Debug::Clear();
    ui.ExpectBox(1);
    Util5::MessageBox(0, "Phase 1 Scheduling Complete");
    ASSERT_EQ(Debug::Lines().size(), 1);
    EXPECT_TRUE(Debug::Lines()[0].endsWith(" MessageBox: Phase 1 Scheduling Complete"));

    ui.ExpectBox(2);
    EXPECT_EQ(Util5::MessageBox(3, "Are you sure?", "This cannot be undone.", "Yes", "No"), 2);
    ASSERT_EQ(Debug::Lines().size(), 3);
    EXPECT_TRUE(Debug::Lines()[2].endsWith(" " + QString(12, ' ') + "This cannot be undone."));

    Data::Session.ShowDebugInfo = false;
    ui.ExpectBox(1);
    Util5::MessageBox(0, "Quiet");
    EXPECT_EQ(Debug::Lines().size(), 3);
}

}  // namespace
