// Captions and texts of the controls that read cut on a desktop: each is measured with the control's own font and
// its style's margins against the room the control gives it, at the window's design size.
#include "campers/frmRequests.h"
#include "campers/frmRequestsSimple.h"
#include "config/frmDB.h"
#include "eventeditor/frmEvent.h"
#include "eventeditor/frmEventGroup.h"
#include "eventeditor/frmJoinEvent.h"
#include "events/frmEventBatch.h"
#include "eventeditor/frmMultipleEvents.h"
#include "facilities/frmActivity.h"
#include "medical/frmMainMed.h"
#include "medical/frmMedication.h"
#include "medical/frmMissingPersons.h"
#include "people/frmStaff.h"
#include "people/frmStaffSelect.h"
#include "people/frmTimeOffPlan.h"
#include "platform/ChoiceBox.h"
#include "platform/Controls.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"
#include "support/ScriptedUi.h"
#include "support/Season.h"
#include "support/EndWindows.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QTreeWidgetItem>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QToolTip>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// The room a text needs in a control and the room the control gives it, both measured with the control's own font
// and its style's margins.
struct Room {
    int needed = 0;
    int given = 0;
};

// A line edit keeps two pixels each side between its frame and its text.
constexpr int kLineEditMargin = 2;

// A list's column heading: the room its section asks for and the column's width.
Room MeasureHeading(QWidget* control, int column) {
    auto* list = qobject_cast<ListBox*>(control);
    if (!list) return {};
    return {list->header()->sectionSizeHint(column), list->columnWidth(column)};
}

Room Measure(QWidget* control, int column) {
    const QStyle* style = control->style();
    if (auto* label = qobject_cast<QLabel*>(control))
        return {QFontMetrics(label->font()).horizontalAdvance(label->text()), label->contentsRect().width()};
    if (auto* list = qobject_cast<ListBox*>(control)) {
        const QTreeWidgetItem* row = list->topLevelItem(0);
        const QFontMetrics metrics(list->font());
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
        return {metrics.horizontalAdvance(row ? row->text(column) : QString()) + 2 * margin, list->columnWidth(column)};
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (column < 0) {
            // The popup: as wide as its widest row.
            combo->showPopup();
            const int given = combo->view()->viewport()->width();
            const int needed = combo->view()->sizeHintForColumn(combo->modelColumn());
            combo->hidePopup();
            return {needed, given};
        }
        const int text = QFontMetrics(combo->font()).horizontalAdvance(combo->currentText());
        if (combo->lineEdit()) return {text + 2 * kLineEditMargin, combo->lineEdit()->width()};
        QStyleOptionComboBox option;
        option.initFrom(combo);
        const QRect field = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        return {text, field.width()};
    }
    if (auto* field = qobject_cast<QLineEdit*>(control)) {
        const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
        return {QFontMetrics(field->font()).horizontalAdvance(field->text()) + 2 * kLineEditMargin,
                field->width() - 2 * frame};
    }
    auto* button = qobject_cast<QAbstractButton*>(control);
    if (!button) return {};
    const int text = QFontMetrics(button->font()).horizontalAdvance(button->text());
    if (qobject_cast<QCheckBox*>(button))
        return {style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button) +
                    style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button) + text,
                button->width()};
    return {text + 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                        style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button)),
            button->width()};
}

// A medication name of the longest kind an office types.
const QString kLongMedication = QStringLiteral("Amoxicillin and clavulanate potassium 875/125mg");
// The new database's word for the first other counselor type.
const QString kCounselorAtLarge = QStringLiteral("Counselor at Large");
// An event type's signup description, as the request windows list them.
const QString kSignupType = QStringLiteral("Afternoon signup activities");

struct FitCase {
    const char* name;
    std::function<QWidget*()> open;  // the window, shown, with the text in the control
    const char* control;
    int column = 0;        // a list's column; for a combo box -1 measures its popup
    bool heading = false;  // the list column's heading rather than its first row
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
        TestSupport::DeleteDroppingEdits(window.data());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        scripted.reset();
        SeasonTest::TearDown();
    }

    QPointer<QWidget> window;
    std::optional<ScriptedUi> scripted;
};

template <class W>
std::function<QWidget*()> Opened(std::function<void(W&)> fill = {}) {
    return [fill] {
        auto* w = new W();
        w->show();
        if (fill) fill(*w);
        return static_cast<QWidget*>(w);
    };
}

TEST_P(TextFitTest, TextFitsItsControl) {
    window = GetParam().open();
    ASSERT_NE(window, nullptr);
    auto* control = window->findChild<QWidget*>(GetParam().control);
    ASSERT_NE(control, nullptr);
    const Room room =
        GetParam().heading ? MeasureHeading(control, GetParam().column) : Measure(control, GetParam().column);
    ASSERT_GT(room.needed, 0);
    EXPECT_LE(room.needed, room.given);
    // A caption's control beside it begins after the caption ends.
    if (!qobject_cast<QAbstractButton*>(control)) return;
    const QRect caption(control->geometry().topLeft(), QSize(room.needed, control->height()));
    for (QWidget* other : window->findChildren<QWidget*>()) {
        if (other == control || other->parentWidget() != control->parentWidget() || !other->isVisible()) continue;
        EXPECT_FALSE(caption.intersects(other->geometry()))
            << control->objectName().toStdString() << " under " << other->objectName().toStdString();
    }
}

// An activity and location of the kind an office names: the activity's name, then the place's own.
const QString kLongActLoc = QStringLiteral("Canoeing Canoeing at Lake Dock");
// A batch-events row of that activity-location, type and period.
const QString kBatchRow = QStringLiteral("Canoeing Canoeing at Lake Dock Afternoon  1 Tue Afternoon  Eagles");

// The window's combo box given a row with the text, chosen.
template <class W, class Box>
std::function<QWidget*()> Choosing(Box* W::*box, const QString& text) {
    return Opened<W>([box, text](W& w) {
        QComboBox* combo = w.*box;
        combo->addItem(text);
        combo->setCurrentIndex(combo->count() - 1);
    });
}

// A skill of a long activity name from a source of a long name, at the highest level, camper qualified.
void AddSkill(frmStaff& w) {
    w.TabPanel1->SetValue(3);
    w.lstSkills->AddRow({QStringLiteral("CK"), QStringLiteral("Canoeing and kayaking"), QStringLiteral("10"),
                         QStringLiteral("Q"), QStringLiteral("Staff application")});
}

void AddMedication(frmMedication& w) {
    w.lstMedications->AddRow(QStringList{"1", kLongMedication, "2 tablets with food", "6/27/2027", "8/21/2027", ""});
}

// A trip of a long name over two periods of a day, as the trip list shows it.
void AddTrip(frmMainMed& w) {
    w.lstTrips->AddRow(
        {QStringLiteral("Canoeing on the lake"), QStringLiteral(" Week 1  Tuesday Morning - Afternoon")});
}

// Join Event in its Find Event mode for a counselor's cell, as the grid opens it.
QWidget* FindEvent() {
    return frmJoinEvent::Open(frmJoinEvent::kFindEvent, 0, 0, 0, 0, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Captions, TextFitTest,
    ::testing::Values(
        FitCase{"ActivityDepartment", Opened<frmActivity>([](frmActivity& w) {
                    w.cbxDept->addItem(QStringLiteral("Lake and pool activities"));
                    w.cbxDept->setCurrentIndex(w.cbxDept->count() - 1);
                }),
                "cbxDept"},
        FitCase{"SelectPersonDeptSpecialist", Opened<frmStaffSelect>(), "chDeptSp"},
        FitCase{"SelectPersonByDeparture", Opened<frmStaffSelect>(), "chByDeparture"},
        FitCase{"SelectPersonByArrival", Opened<frmStaffSelect>(), "chByArrival"},
        FitCase{"SelectPersonDepartmentPopup", Opened<frmStaffSelect>([](frmStaffSelect& w) {
                    w.cbxDept->addItem(QStringLiteral("Lake and pool activities and waterfront"));
                }),
                "cbxDept", -1},
        FitCase{"MultipleEventsShowCampers", Opened<frmMultipleEvents>(), "cmdShowCampers"},
        FitCase{"MultipleEventsShowActivity", Opened<frmMultipleEvents>(), "cmdShowActLoc"},
        FitCase{"BatchEventsWeekNoChange", Opened<frmEventBatch>(), "cbxWeekC"},
        FitCase{"BatchEventsDayNoChange", Opened<frmEventBatch>(), "cbxDayC"},
        FitCase{"BatchEventsPeriodNoChange", Opened<frmEventBatch>(), "cbxPeriodC"},
        FitCase{"BatchEventsActivityPopup", Opened<frmEventBatch>([](frmEventBatch& w) {
                    w.cbxActLocS->addItem(QStringLiteral("Canoeing Canoeing at Lake and pool activities"));
                }),
                "cbxActLocS", -1},
        FitCase{"MedicationName",
                Opened<frmMedication>([](frmMedication& w) { w.txtMedication->setText(kLongMedication); }),
                "txtMedication"},
        FitCase{"MedicationDose", Opened<frmMedication>([](frmMedication& w) {
                    w.txtDose->setText(QStringLiteral("2 tablets with food"));
                }),
                "txtDose"},
        FitCase{"MedicationListName", Opened<frmMedication>(AddMedication), "lstMedications", 1},
        FitCase{"MedicationListStart", Opened<frmMedication>(AddMedication), "lstMedications", 3},
        FitCase{"PersonSkillsActivity", Opened<frmStaff>(AddSkill), "lstSkills", 1},
        FitCase{"PersonSkillsLevel", Opened<frmStaff>(AddSkill), "lstSkills", 2},
        FitCase{"PersonSkillsSource", Opened<frmStaff>(AddSkill), "lstSkills", 4},
        FitCase{"ConfigurationDayOffPlace", Choosing(&frmDB::cbxDayOffActLoc, kLongActLoc), "cbxDayOffActLoc"},
        FitCase{"ConfigurationNightOffPlace", Choosing(&frmDB::cbxNitOffActLoc, kLongActLoc), "cbxNitOffActLoc"},
        FitCase{"TimeOffPlanPlace", Choosing(&frmTimeOffPlan::cbxActLoc, kLongActLoc), "cbxActLoc"},
        FitCase{"BatchEventsActivityShown", Choosing(&frmEventBatch::cbxActLocS, kLongActLoc), "cbxActLocS"},
        FitCase{"BatchEventsActivityChanged", Choosing(&frmEventBatch::cbxActLocC, kLongActLoc), "cbxActLocC"},
        // The camp's own words for its kinds of staff, as a new database names them.
        FitCase{"ConfigurationCounselorType1",
                Opened<frmDB>([](frmDB& w) { w.txtCAL1Word->setText(kCounselorAtLarge); }), "txtCAL1Word"},
        FitCase{"ConfigurationCounselorType2",
                Opened<frmDB>([](frmDB& w) { w.txtCAL2Word->setText(kCounselorAtLarge); }), "txtCAL2Word"},
        FitCase{"SelectPersonCounselorType1",
                Opened<frmStaffSelect>([](frmStaffSelect& w) { w.chCAL1->setText(kCounselorAtLarge); }), "chCAL1"},
        FitCase{"SelectPersonCounselorType2",
                Opened<frmStaffSelect>([](frmStaffSelect& w) { w.chCAL2->setText(kCounselorAtLarge); }), "chCAL2"},
        FitCase{"SelectPersonCampersButton", Opened<frmStaffSelect>(), "cmdCampers"},
        FitCase{"EventActivityLocation", Choosing(&frmEvent::cbxActLoc, kLongActLoc), "cbxActLoc"},
        FitCase{"EventPeriod", Choosing(&frmEvent::cbxPeriod, QStringLiteral("Afternoon")), "cbxPeriod"},
        FitCase{"EventType", Choosing(&frmEvent::cbxEType, QStringLiteral("Afternoon")), "cbxEType"},
        FitCase{"BatchEventsListRow", Opened<frmEventBatch>([](frmEventBatch& w) {
                    w.lstEvents->AddRow({QStringLiteral("1"), kBatchRow});
                }),
                "lstEvents", 1},
        FitCase{"RequestsEventType", Opened<frmRequests>([](frmRequests& w) { w.cbxEType->setEditText(kSignupType); }),
                "cbxEType"},
        FitCase{"RequestsSimpleEventType",
                Opened<frmRequestsSimple>([](frmRequestsSimple& w) { w.cbxEType->setEditText(kSignupType); }),
                "cbxEType"},
        FitCase{"MedicationListDose", Opened<frmMedication>(AddMedication), "lstMedications", 2},
        FitCase{"TripListActivity", Opened<frmMainMed>(AddTrip), "lstTrips", 0},
        FitCase{"TripListTime", Opened<frmMainMed>(AddTrip), "lstTrips", 1},
        // An abbreviation of the ten characters the column holds, and a location name marked for its update.
        FitCase{"ActivityAbbreviation",
                Opened<frmActivity>([](frmActivity& w) { w.txtAbbrev->setText(QStringLiteral("Waterfront")); }),
                "txtAbbrev"},
        FitCase{"ActivityLocationNames", Opened<frmActivity>([](frmActivity& w) {
                    w.lstLocNames->AddRow({QStringLiteral("Canoeing at Lake (Update)")});
                }),
                "lstLocNames"},
        FitCase{"EventGroupAutogroupNote", Opened<frmEventGroup>(), "Label1"},
        // Find Event's headings, on the list the grid's Find Event opens.
        FitCase{"JoinEventFindMinTargetMax", FindEvent, "lstEvents", 3, true},
        FitCase{"JoinEventFindStaffCount", FindEvent, "lstEvents", 4, true},
        FitCase{"JoinEventFindSkill", FindEvent, "lstEvents", 2, true}),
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

// The event editor's activity and location box sits in a row of boxes that cannot grow: a name too long for it
// ends in "…" and the whole name is the box's tip; a name that fits shows whole with no tip.
TEST_F(ReadOnlyStartTest, EventActivityLocationTooLongForItsBoxEndsInAnEllipsisAndTipsTheWholeName) {
    auto* w = new frmEvent();
    window = w;
    w->show();
    QComboBox* box = w->cbxActLoc;
    // A tip once shown fades on a timer: the name that fits comes first.
    const auto tipOf = [box] {
        QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(box, &hover);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    const struct {
        QString name;
        bool cut;
    } cases[] = {{QStringLiteral("Canoeing Lake Dock"), false},
                 {kLongActLoc + QStringLiteral(" and the far shore beyond the island"), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        box->addItem(c.name);
        box->setCurrentIndex(box->count() - 1);
        const QString shown = Controls::ClosedText(box);
        QStyleOptionComboBox option;
        option.initFrom(box);
        const QRect field =
            box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(shown), field.width());
        if (c.cut) {
            EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
            EXPECT_TRUE(c.name.startsWith(shown.chopped(1))) << shown.toStdString();
            EXPECT_EQ(tipOf(), c.name);
        } else {
            EXPECT_EQ(shown, c.name);
            EXPECT_EQ(tipOf(), QString());
        }
    }
}

}  // namespace
