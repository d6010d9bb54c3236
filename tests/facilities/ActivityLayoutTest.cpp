// The activity editor's window: its size limits, how its controls follow a larger window, the camp's words in
// its captions, and the colours of its two update boxes.
#include "facilities/ActivityFixture.h"
#include "platform/Controls.h"
#include "platform/PagePanel.h"
#include "support/EndWindows.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// A control's rectangle in the window's content area, wherever its parent is.
QRect InWindow(const QWidget* control) {
    return QRect(control->mapTo(control->window(), QPoint(0, 0)), control->size());
}

void Resize(QWidget* window, QSize size) {
    window->resize(size);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

TEST_F(ActivityWindow, CannotBeMadeSmallerThanItsDesignSizeWhereTheControlsStandAsDesigned) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    EXPECT_EQ(w->windowTitle(), "Activities");
    EXPECT_EQ(w->PlacedControls().size(), 100);
    Resize(w, {400, 300});
    EXPECT_EQ(w->size(), QSize(650, 565));
    EXPECT_EQ(w->minimumSize(), QSize(650, 565));
    EXPECT_EQ(InWindow(w->lstAct), QRect(20, 25, 155, 417));
    EXPECT_EQ(InWindow(w->tabActivity), QRect(206, 165, 424, 340));
    EXPECT_EQ(InWindow(w->cmdCancel), QRect(501, 523, 80, 22));
    EXPECT_EQ(InWindow(w->UpdateInfo), QRect(26, 461, 145, 34));
    EXPECT_EQ(w->UpdateInfo->parentWidget(), w->RectUpdate);
    // Popups come 6 taller and 2 higher.
    EXPECT_EQ(InWindow(w->cbxDept), QRect(302, 103, 290, 26));
    // Page controls stand in the window's coordinates, wherever the tab row puts the page.
    EXPECT_EQ(InWindow(w->cmdUpdateActLoc), QRect(417, 410, 80, 22));
    EXPECT_EQ(InWindow(w->RectUpdate2), QRect(216, 445, 157, 51));
    EXPECT_EQ(w->tabActivity->Value(), 0);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(ActivityWindow, WiderAndTallerTheListAndTabPanelGrowAndTheirNeighboursMove) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    const int dx = 120, dy = 70;
    Resize(w, {650 + dx, 565 + dy});
    ASSERT_EQ(w->size(), QSize(650 + dx, 565 + dy));

    // The list widens and lengthens; the main fields, edit buttons, panel, OK, Apply and Cancel move right.
    EXPECT_EQ(InWindow(w->lstAct), QRect(20, 25, 155 + dx, 417 + dy));
    EXPECT_EQ(InWindow(w->txtName), QRect(302 + dx, 15, 140, 22));
    EXPECT_EQ(InWindow(w->txtNameOnSchedules), QRect(350 + dx, 45, 280, 22));
    EXPECT_EQ(InWindow(w->cmdEditDept), QRect(600 + dx, 102, 30, 30));
    EXPECT_EQ(InWindow(w->cmdEditCat), QRect(600 + dx, 132, 30, 30));
    EXPECT_EQ(InWindow(w->tabActivity), QRect(206 + dx, 165, 424, 340 + dy));
    EXPECT_EQ(InWindow(w->cmdOK), QRect(267 + dx, 523 + dy, 80, 22));
    EXPECT_EQ(InWindow(w->cmdCancel), QRect(501 + dx, 523 + dy, 80, 22));
    // The bottom row's left buttons and the update box only move down.
    EXPECT_EQ(InWindow(w->cmdAdd), QRect(20, 523 + dy, 65, 22));
    EXPECT_EQ(InWindow(w->cmdDelete), QRect(112, 523 + dy, 65, 22));
    EXPECT_EQ(InWindow(w->RectUpdate), QRect(20, 452 + dy, 157, 51));
    EXPECT_EQ(InWindow(w->UpdateInfo), QRect(26, 461 + dy, 145, 34));

    // Page 1 moves with the panel: its list grows with the panel's height, the four buttons keep their distance to
    // the panel's top, the update box and its label theirs to the panel's bottom.
    const QRect panel = InWindow(w->tabActivity);
    EXPECT_EQ(InWindow(w->lstLocNames), QRect(210 + dx, 203, 176, 230 + dy));
    for (QPushButton* b : {w->cmdUpdateActLoc, w->cmdAddActLoc, w->cmdRestoreActLoc, w->cmdDeleteActLoc})
        EXPECT_EQ(InWindow(b).top() - panel.top(), b == w->cmdUpdateActLoc || b == w->cmdAddActLoc ? 245 : 280)
            << b->objectName().toStdString();
    EXPECT_EQ(InWindow(w->cmdUpdateActLoc).left(), 417 + dx);
    EXPECT_EQ(panel.bottom() - InWindow(w->RectUpdate2).bottom(), (165 + 340) - (445 + 51));
    EXPECT_EQ(InWindow(w->RectUpdate2), QRect(216 + dx, 445 + dy, 157, 51));
    EXPECT_EQ(InWindow(w->UpdateInfoActLoc), QRect(222 + dx, 454 + dy, 145, 34));

    // Another page's controls follow the panel too, once it is shown.
    w->tabActivity->SetValue(5);
    QCoreApplication::processEvents();
    EXPECT_EQ(InWindow(w->txtSignupDesc), QRect(348 + dx, 300, 262, 90));
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(ActivityWindow, OpeningPutsTheCampWordsIntoTheCaptionsAndFillsTheQualityRows) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    EXPECT_EQ(form->text("chBunkOnBunk"), "Include Cabin names on Cabin schedules");
    EXPECT_EQ(form->text("chBunkOnStaff"), "Include Cabin names on Staff schedules");
    EXPECT_EQ(form->text("chETypeOnBunk"), "Include Event Types on Cabin and Camper schedules");
    EXPECT_EQ(form->text("chStaffOnBunk"), "Include Staff names on Cabin schedules");
    EXPECT_EQ(form->text("Labels(28)"), "Maximum number of Cabins scheduled:");
    EXPECT_EQ(w->tabActivity->Caption(2), "Cabins");

    // No placeholder in angle brackets is left on any control or tab.
    for (QWidget* c : w->findChildren<QWidget*>()) {
        QString caption;
        if (auto* check = qobject_cast<QCheckBox*>(c)) caption = check->text();
        if (auto* label = qobject_cast<QLabel*>(c)) caption = label->text();
        EXPECT_FALSE(caption.contains('<')) << c->objectName().toStdString() << ": " << caption.toStdString();
    }
    for (int page = 0; page < w->tabActivity->count(); ++page)
        EXPECT_FALSE(w->tabActivity->Caption(page).contains('<'));

    // The captions' set: members 0 to 6 and 10 to 29, each found by its name and index.
    QList<int> members;
    for (int i = 0; i < 40; ++i)
        if (form->has(QStringLiteral("Labels(%1)").arg(i))) members << i;
    QList<int> expected{0, 1, 2, 3, 4, 5, 6};
    for (int i = 10; i <= 29; ++i) expected << i;
    EXPECT_EQ(members, expected);
    EXPECT_EQ(w->Labels(28), form->control<QLabel>("Labels(28)"));

    // The row index is the quality: an empty row, then 1 to 10, none chosen.
    auto* quality = form->control<QComboBox>("cbxQuality");
    ASSERT_EQ(quality->count(), 11);
    EXPECT_EQ(quality->itemText(0), "");
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(quality->itemText(i), QString::number(i));
    EXPECT_EQ(quality->currentIndex(), -1);

    // One ampersand shows between the two search names.
    QAccessibleInterface* findable = QAccessible::queryAccessibleInterface(w->chFindable);
    ASSERT_TRUE(findable);
    EXPECT_EQ(findable->text(QAccessible::Name), "Include in Find Event & Find Time");
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(ActivityWindow, TheHiddenCamperControlsNeverShow) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Swim");
    w->tabActivity->SetValue(4);
    QCoreApplication::processEvents();
    for (const char* name : {"Labels(19)", "txtPrecedenceCampers", "Labels(20)", "txtCost"})
        EXPECT_FALSE(form->isVisible(name)) << name;
    EXPECT_TRUE(form->isVisible("txtMinGenderMixedCampers"));
}

TEST_F(ActivityWindow, DarkModeTurnsBothUpdateBoxesRound) {
    struct Case {
        bool dark;
        QColor fill, border, text;
    };
    const Case cases[] = {
        {false, QColor(255, 255, 255), QColor(0, 0, 0), QColor(16, 16, 16)},
        {true, QColor(0, 0, 0), QColor(238, 238, 238), QColor(238, 238, 238)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dark ? "dark" : "light");
        Data::Display.DarkMode = c.dark;
        ScriptedUi ui;
        ASSERT_TRUE(Open());
        const std::pair<Controls::RoundRect*, QLabel*> boxes[] = {{w->RectUpdate, w->UpdateInfo},
                                                                  {w->RectUpdate2, w->UpdateInfoActLoc}};
        for (const auto& [box, label] : boxes) {
            const QImage drawn = box->grab().toImage();
            // Left of the label, halfway down: inside the border, clear of the corners.
            EXPECT_EQ(drawn.pixelColor(3, 25), c.fill) << box->objectName().toStdString();
            EXPECT_EQ(drawn.pixelColor(0, 25), c.border) << box->objectName().toStdString();
            EXPECT_EQ(label->palette().color(QPalette::WindowText), c.text) << label->objectName().toStdString();
        }
        TestSupport::DeleteDroppingEdits(w.data());
        Settle();
    }
}

}  // namespace
