// Captions and texts of the controls that read cut on a desktop: each is measured with the control's own font and
// its style's margins against the room the control gives it, at the window's design size.
#include "events/frmMultipleEvents.h"
#include "medical/frmMissingPersons.h"
#include "people/frmStaffSelect.h"
#include "support/ScriptedUi.h"
#include "support/Season.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// The width a button's caption takes inside the control: a check box's or radio button's indicator and its gap
// before the text, a push button's bevel and margins.
int CaptionWidth(const QAbstractButton* button) {
    const int text = QFontMetrics(button->font()).horizontalAdvance(button->text());
    const QStyle* style = button->style();
    if (qobject_cast<const QCheckBox*>(button))
        return style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button) +
               style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button) + text;
    if (qobject_cast<const QPushButton*>(button))
        return text + 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                           style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button));
    return text;
}

struct FitCase {
    const char* name;
    std::function<QWidget*()> open;
    const char* control;
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class TextFitTest : public SeasonTest, public ::testing::WithParamInterface<FitCase> {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BuildSeason();
        scripted.emplace();
    }
    void TearDown() override {
        delete window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        scripted.reset();
        SeasonTest::TearDown();
    }

    QPointer<QWidget> window;
    std::optional<ScriptedUi> scripted;
};

TEST_P(TextFitTest, CaptionFitsItsControl) {
    window = GetParam().open();
    ASSERT_NE(window, nullptr);
    window->show();
    auto* button = window->findChild<QAbstractButton*>(GetParam().control);
    ASSERT_NE(button, nullptr);
    EXPECT_LE(CaptionWidth(button), button->contentsRect().width()) << button->text().toStdString();
    // The control beside it begins after the caption ends.
    for (QWidget* other : window->findChildren<QWidget*>()) {
        if (other == button || other->parentWidget() != button->parentWidget() || !other->isVisible()) continue;
        const QRect caption(button->geometry().topLeft(), QSize(CaptionWidth(button), button->height()));
        EXPECT_FALSE(caption.intersects(other->geometry()))
            << button->objectName().toStdString() << " under " << other->objectName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Captions, TextFitTest,
    ::testing::Values(FitCase{"SelectPersonDeptSpecialist", [] { return new frmStaffSelect(); }, "chDeptSp"},
                      FitCase{"SelectPersonByDeparture", [] { return new frmStaffSelect(); }, "chByDeparture"},
                      FitCase{"SelectPersonByArrival", [] { return new frmStaffSelect(); }, "chByArrival"},
                      FitCase{"MultipleEventsShowCampers", [] { return new frmMultipleEvents(); }, "cmdShowCampers"},
                      FitCase{"MultipleEventsShowActivity", [] { return new frmMultipleEvents(); }, "cmdShowActLoc"}),
    [](const ::testing::TestParamInfo<FitCase>& c) { return std::string(c.param.name); });

// A read-only field given a text longer than it shows shows the text's start.
class ReadOnlyStartTest : public TextFitTest {};

TEST_F(ReadOnlyStartTest, MissingPersonsFieldShowsTheStartOfALongText) {
    auto* w = new frmMissingPersons();
    window = w;
    w->show();
    ASSERT_TRUE(w->txtEvent->isReadOnly());
    const QString text = QStringLiteral("Canoeing Canoeing at Lake and pool activities, Week 1 Sun Period 1");
    ASSERT_GT(QFontMetrics(w->txtEvent->font()).horizontalAdvance(text), w->txtEvent->width());
    w->txtEvent->setText(text);
    EXPECT_EQ(w->txtEvent->cursorPosition(), 0);
}

}  // namespace
