// The report chooser window: its layout, its opening on a small season, its dates and its closing.
#include "data/Data_Calendar.h"
#include "calendar/frmCalendar.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "controls/SwitchButton.h"
#include "options/Globals_Login.h"
#include "platform/BevelButton.h"
#include "platform/Clock.h"
#include "platform/PagePanel.h"
#include "platform/PopupTags.h"
#include "reports/frmReports.h"
#include "support/ScriptedUi.h"
#include "support/Season.h"
#include "support/WindowDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

void Settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class ReportsWindowTest : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BuildSeason();
        frmCalendar::InstallOpener();
        scripted = std::make_unique<ScriptedUi>();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Data::Days.BunkWord = "Cabin";
        Data::Days.BunkWordPlural = "Cabins";
        Data::Days.UnitWord = "Village";
        Data::Session.PrivMedical = true;
        EXPECT_TRUE(Data::SetDatabaseParam("MaxSkillLevel", "3"));
    }
    void TearDown() override {
        Close();
        Clock::SetSource({});
        scripted.reset();
        QLocale::setDefault(QLocale::c());
        SeasonTest::TearDown();
    }

    // Opens a fresh window with the clock at now.
    frmReports* Open(const QDateTime& now) {
        Close();
        Clock::SetSource([now] { return now; });
        w = frmReports::ShowReports();
        form = std::make_unique<WindowDriver>(w);
        return w;
    }
    void Close() {
        form.reset();
        if (w) w->close();
        Settle();
    }

    static QStringList Rows(const QComboBox* menu) {
        QStringList rows;
        for (int i = 0; i < menu->count(); ++i) rows << menu->itemText(i);
        return rows;
    }

    // Made after the season, whose own scripted answers take the modal runner with them.
    std::unique_ptr<ScriptedUi> scripted;
    QPointer<frmReports> w;
    std::unique_ptr<WindowDriver> form;
};

const QDateTime kInCamp{QDate(2025, 6, 30), QTime(10, 0)};

TEST_F(ReportsWindowTest, LayoutHoldsAtMinimumAndGrowsWithTheWindow) {
    Open(kInCamp);
    EXPECT_EQ(w->windowTitle(), "Schedules & Reports");
    EXPECT_EQ(w->minimumSize(), QSize(620, 460));
    w->resize(500, 300);
    Settle();
    EXPECT_EQ(w->size(), QSize(620, 460));
    EXPECT_EQ(w->tabReports->geometry(), QRect(21, 12, 580, 396));
    EXPECT_EQ(w->cmdClose->geometry(), QRect(521, 418, 80, 22));

    w->resize(820, 560);
    Settle();
    EXPECT_EQ(w->tabReports->geometry(), QRect(21, 12, 780, 496));
    EXPECT_EQ(w->cmdClose->geometry(), QRect(721, 518, 80, 22));
    EXPECT_EQ(w->lblWeeksInfo->geometry(), QRect(21, 519, 688, 20));

    // Eight tabs, the first shown; the captions the camp's words do not touch.
    ASSERT_EQ(w->tabReports->count(), 8);
    EXPECT_EQ(w->tabReports->Value(), 0);
    const QStringList captions{"Staff", "Activities", "Departments", "Campers", "Events", "Errors", "Medical"};
    for (int i = 1; i < 8; ++i) EXPECT_EQ(w->tabReports->Caption(i), captions[i - 1]);
    // One ampersand shows, as written.
    EXPECT_EQ(w->lblLabels->text(), "Name & Barcode Labels");
    w->tabReports->SetValue(1);
    form->type("txtSkillLevel", "");
    QTest::keyClicks(w->txtSkillLevel, "123");
    EXPECT_EQ(form->text("txtSkillLevel"), "12");
}

TEST_F(ReportsWindowTest, OnlyFieldsPopupsAndPushButtonsTakeTheFocus) {
    Open(kInCamp);
    for (const char* name : {"cmdBunkSchedules", "cmdStaffList", "cmdEventList", "cmdEditRules", "cmdEventsWithMeds",
                             "swItemList", "swIncludeTimeOffNotes", "swFacilities", "swNotifyStaff"})
        EXPECT_EQ(form->control(name)->focusPolicy(), Qt::NoFocus) << name;
    for (const char* name :
         {"cmdGetEventDate", "cmdGetMedDate", "cmdAlphaList", "cmdClose", "txtEventDate", "cbxNo", "cmdBestFacilities"})
        EXPECT_NE(form->control(name)->focusPolicy(), Qt::NoFocus) << name;

    // Exactly three switches start on; the two-way ones start on their off choice.
    QStringList on;
    for (SwitchButton* s : w->findChildren<SwitchButton*>())
        if (s->Value()) on << s->objectName();
    on.sort();
    EXPECT_EQ(on, QStringList({"swIncludeCounselors", "swIncludeStaffEventList", "swItemList"}));
    EXPECT_TRUE(w->swFacilities->TwoWay());
    EXPECT_TRUE(w->swChainsActivityList->TwoWay());
    // Kept in the layout for nothing to read: not shown.
    EXPECT_TRUE(w->swNotifyStaff->isHidden());
}

TEST_F(ReportsWindowTest, OpeningPutsTheCampsWordsAndFillsThePopups) {
    // A type whose text sorts before "(None)" shows that "(None)" sorts among the types.
    Exec("UPDATE etype SET Description='#Trips' WHERE ETypeID=?", {season.etypeTrip});
    Open(kInCamp);
    const std::pair<QString, QString> captions[] = {
        {"lblBunkActSum", "Cabin Activity Summary"},
        {"lblUnitActSum", "Village Activity Summary"},
        {"lblBunkList", "Cabin List"},
        {"lblCounselorsAndBunks", "Counselors and Cabins"},
        {"lblPermissionsByBunk", "Permissions by Cabin"},
        {"lblCamperSchedByBunk", "Individual Schedules by Cabin"},
        {"lblCamperBunkSchedule", "Cabin Schedules"},
        {"lblAllMeds", "All Medications by Cabin"},
        {"lblBunkQuality", "Cabin Schedule Issues"},
        {"lblBunkGender", "Cabin Gender Issues"},
        {"lblNoBunkCounselor", "Events without Cabin Counselor"},
    };
    for (const auto& [name, text] : captions) EXPECT_EQ(form->text(name), text) << name.toStdString();
    EXPECT_EQ(w->tabReports->Caption(0), "Cabins");

    const QStringList depts = Rows(w->cbxSkillsDept);
    EXPECT_EQ(depts.size(), season.dept.size() + 1);
    EXPECT_EQ(depts.last(), "(Any)");
    EXPECT_EQ(w->cbxSkillsDept->currentIndex(), depts.size() - 1);
    EXPECT_EQ(PopupTags::SelectedTag(w->cbxSkillsDept).toLongLong(), -1);

    const QStringList types = Rows(w->cbxEType);
    ASSERT_GE(types.size(), 3);
    EXPECT_EQ(types[0], "#Trips");
    EXPECT_EQ(types[1], "(None)");
    EXPECT_EQ(PopupTags::RowTag(w->cbxEType, 1).toLongLong(), 0);
    EXPECT_EQ(types.last(), "(All)");
    EXPECT_EQ(PopupTags::SelectedTag(w->cbxEType).toLongLong(), -1);

    EXPECT_EQ(Rows(w->cbxNo),
              QStringList({"Birth Date", "Department", "EMail Address", "Skills", "Time Off", "Gender", "Slack ID"}));
    EXPECT_EQ(w->cbxNo->currentIndex(), -1);
    EXPECT_EQ(w->cbxEventPeriod->count(), season.period.size());
    EXPECT_EQ(w->cbxEventPeriod->currentIndex(), -1);
    EXPECT_EQ(w->cbxEventPeriod2->currentIndex(), -1);
    EXPECT_EQ(form->text("txtSkillLevel"), "3");
    EXPECT_EQ(form->text("txtActListDay"), "");
    EXPECT_EQ(form->text("txtMedDay"), "");
    EXPECT_EQ(form->text("lblWeeksInfo"), Data::DaysInfo(0, 0));
}

TEST_F(ReportsWindowTest, PrivilegesHideTheFullMedicationListsAndLockTheTimeOffNotes) {
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed);
        Data::Session.PrivMedical = Data::Session.PrivStaff = allowed;
        Open(kInCamp);
        for (const char* name : {"cmdAllMeds", "lblAllMeds", "cmdAllMeds1", "lblAllMeds1"})
            EXPECT_EQ(w->findChild<QWidget*>(name)->isHidden(), !allowed) << name;
        for (const char* name : {"lblMedsCounselors", "lblAllMeds2", "lblEventsMeds", "cmdMedsByTime"})
            EXPECT_FALSE(w->findChild<QWidget*>(name)->isHidden()) << name;
        EXPECT_EQ(w->swIncludeTimeOffNotes->isEnabled(), allowed);
        EXPECT_EQ(form->text("Label2"), "Include Time Off Notes");
    }
}

TEST_F(ReportsWindowTest, TheClockSetsTheReportDates) {
    struct Case {
        QDateTime now;
        qint64 dayBegin;
        QString report;  // Activities and Medical
        QString event;
        qint64 eventDay;
    };
    const Case cases[] = {
        {{QDate(2025, 6, 30), QTime(16, 59)}, 0, "6/30/2025", "6/30/2025", 2},
        {{QDate(2025, 6, 30), QTime(17, 0)}, 0, "7/1/2025", "7/1/2025", 3},
        // The evening before the opening: the opening day is in camp.
        {{QDate(2025, 6, 27), QTime(18, 0)}, 0, "6/28/2025", "6/28/2025", 0},
        // Outside the camp: the report dates on the season's nearest day, the event date on the first day of the
        // active range.
        {{QDate(2025, 8, 10), QTime(9, 0)}, 2, "7/4/2025", "6/30/2025", 2},
        {{QDate(2025, 8, 10), QTime(18, 0)}, 2, "7/4/2025", "6/30/2025", 2},
        {{QDate(2025, 6, 1), QTime(9, 0)}, 1, "6/28/2025", "6/29/2025", 1},
        // In camp but outside the active range: the report date still.
        {{QDate(2025, 7, 3), QTime(9, 0)}, 0, "7/3/2025", "7/3/2025", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.toString(Qt::ISODate).toStdString());
        Data::Days.DayBegin = c.dayBegin;
        Data::Days.DayEnd = c.dayBegin + 1;
        Open(c.now);
        EXPECT_EQ(form->text("txtActListDate"), c.report);
        EXPECT_EQ(form->text("txtMedDate"), c.report);
        EXPECT_EQ(form->text("txtEventDate"), c.event);
        EXPECT_EQ(w->EventDayOfCamp(), c.eventDay);
        // Every camper leaves on the season's last day, also seen from before or after the season.
        EXPECT_EQ(form->text("txtDepartureDate"), "7/4/2025");
    }
}

// The departure date looks from today held to the season: a season of another year finds its departures, and with
// none left it stays on the season's last day rather than on today.
TEST_F(ReportsWindowTest, DepartureDateOnASeasonOfAnotherYear) {
    Exec("UPDATE staff SET EndDate='2025-07-02 00:00:00' WHERE StaffType>=10");
    Exec("UPDATE staff SET EndDate='2025-07-03 00:00:00' WHERE StaffID=?", {season.camper[0]});
    struct Case {
        QDateTime now;
        QString departure;
    };
    const Case cases[] = {
        {{QDate(2024, 12, 30), QTime(9, 0)}, "7/2/2025"},  // the year before: the first departure
        {{QDate(2025, 7, 3), QTime(9, 0)}, "7/3/2025"},    // in camp: the next one
        {{QDate(2026, 12, 30), QTime(9, 0)}, "7/4/2025"},  // a year after: nobody left, the last day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.toString(Qt::ISODate).toStdString());
        Open(c.now);
        EXPECT_EQ(form->text("txtDepartureDate"), c.departure);
    }
}

// Beside the departure date, as beside the other report dates, a calendar button picks the date.
TEST_F(ReportsWindowTest, TheDepartureDateHasACalendarButton) {
    Open(kInCamp);
    w->tabReports->SetValue(4);
    Settle();
    EXPECT_NE(w->cmdGetDepartureDate->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(w->cmdGetDepartureDate->isVisibleTo(w));
    const QRect field = w->txtDepartureDate->geometry();
    const QRect button = w->cmdGetDepartureDate->geometry();
    EXPECT_GT(button.left(), field.right());
    EXPECT_LE(button.top(), field.top());
    EXPECT_GE(button.bottom(), field.bottom());
    // The picker opens on the field's date; cancelled, it writes that date back in the short form.
    form->type("txtDepartureDate", "07/02/2025");
    scripted->ExpectModal([](QDialog&) { return 0; });
    form->click("cmdGetDepartureDate");
    EXPECT_EQ(form->text("txtDepartureDate"), "7/2/2025");
}

TEST_F(ReportsWindowTest, DepartureDateIsTheNextCamperToLeave) {
    Exec("UPDATE staff SET EndDate='2025-07-03' WHERE StaffID=?", {season.camper[0]});
    Exec("UPDATE staff SET EndDate='2025-07-02' WHERE StaffID=?", {season.cit[0]});
    // Staff leaving earlier do not count, nor a camper who left before today.
    Exec("UPDATE staff SET EndDate='2025-07-01' WHERE StaffID=?", {season.counselor[0]});
    Exec("UPDATE staff SET EndDate='2025-06-29' WHERE StaffID=?", {season.camper[1]});
    Open(kInCamp);
    EXPECT_EQ(form->text("txtDepartureDate"), "7/2/2025");
}

TEST_F(ReportsWindowTest, MissingSkillLevelParameterShowsTheDoorsText) {
    Exec("DELETE FROM db WHERE ParamName='MaxSkillLevel'");
    Open(kInCamp);
    EXPECT_EQ(form->text("txtSkillLevel"), "ERROR: Database parameter 'MaxSkillLevel' not found");
}

TEST_F(ReportsWindowTest, ShowDayNamesTheWeekday) {
    Clock::SetSource([] { return QDateTime(QDate(2025, 7, 1), QTime(9, 0)); });
    const std::pair<QString, QString> cases[] = {
        {"7/4/2024", "Thursday"}, {"abc", ""}, {"", "Tuesday"}, {"13/45/2020", ""}};
    for (const auto& [text, day] : cases) EXPECT_EQ(frmReports::ShowDay(text), day) << text.toStdString();
}

TEST_F(ReportsWindowTest, LeavingTheDateFields) {
    Open(kInCamp);
    w->tabReports->SetValue(5);
    // An impossible event date: the box, and no camp day.
    scripted->ExpectBox(1, "Invalid date format for Event Date");
    form->type("txtEventDate", "13/45/2020");
    w->txtEventDate_LostFocus();
    ASSERT_EQ(scripted->Boxes().size(), 1);
    EXPECT_EQ(scripted->Boxes().last().explanation, "13/45/2020");
    EXPECT_EQ(w->EventDayOfCamp(), -1);
    // Empty counts as today (the clock's day 2 of camp).
    form->type("txtEventDate", "");
    w->txtEventDate_LostFocus();
    EXPECT_EQ(w->EventDayOfCamp(), 2);
    form->type("txtEventDate", "7/2/2025");
    w->txtEventDate_LostFocus();
    EXPECT_EQ(w->EventDayOfCamp(), 4);

    // Each weekday label follows its own field only.
    w->tabReports->SetValue(7);
    form->type("txtMedDate", "7/4/2024");
    w->txtMedDate_LostFocus();
    EXPECT_EQ(form->text("txtMedDay"), "Thursday");
    EXPECT_EQ(form->text("txtActListDay"), "");
    w->tabReports->SetValue(3);
    form->type("txtActListDate", "");
    w->txtActListDate_LostFocus();
    EXPECT_EQ(form->text("txtActListDay"), "Monday");
    form->type("txtActListDate", "nonsense");
    w->txtActListDate_LostFocus();
    EXPECT_EQ(form->text("txtActListDay"), "");
    EXPECT_EQ(form->text("txtMedDay"), "Thursday");
    EXPECT_EQ(scripted->Boxes().size(), 1);
}

TEST_F(ReportsWindowTest, CancelledDatePickerRewritesTheFieldsDate) {
    Open(kInCamp);
    w->tabReports->SetValue(3);
    form->type("txtActListDate", "07/01/2025");
    scripted->ExpectModal([](QDialog&) { return 0; });
    form->click("cmdGetActListDate");
    EXPECT_EQ(form->text("txtActListDate"), "7/1/2025");
    EXPECT_EQ(form->text("txtActListDay"), "Tuesday");

    w->tabReports->SetValue(5);
    form->type("txtEventDate", "7/3/2025");
    scripted->ExpectModal([](QDialog&) { return 0; });
    form->click("cmdGetEventDate");
    EXPECT_EQ(form->text("txtEventDate"), "7/3/2025");
    EXPECT_EQ(w->EventDayOfCamp(), 5);
}

TEST_F(ReportsWindowTest, OneWindowWhichCloseAndLogoutEnd) {
    Open(kInCamp);
    EXPECT_EQ(frmReports::ShowReports(), w.data());
    form->click("cmdClose");
    form.reset();
    Settle();
    EXPECT_TRUE(w.isNull());

    Open(kInCamp);
    Globals::Logout();
    form.reset();
    Settle();
    EXPECT_TRUE(w.isNull());
}

}  // namespace
