// "Schedule Counselor with <bunk>": how Init prepares it and how its choices keep one another consistent.
#include "WithBunkFixture.h"

#include "platform/PopupTags.h"

#include <QLabel>
#include <QSlider>

namespace {

QStringList Captions(const frmWithBunk* w) {
    QStringList captions;
    for (int i = 1; i <= 7; ++i) captions << w->chDay[i]->text();
    return captions;
}

QString BunkName(qint64 bunkID) {
    Data::RowSet rs;
    EXPECT_TRUE(Data::DBSelect(rs, "SELECT Name FROM bunk WHERE BunkID=?", {bunkID}));
    return rs.AtEnd() ? QString() : rs.StringValue("Name");
}

TEST_F(WithBunkTest, InitPreparesTheWindowForACounselorInABunk) {
    Open(season.counselor[0]);
    const QString name = People::GetPersonName(season.counselor[0], false, false);
    EXPECT_EQ(w->windowTitle(), "Schedule Counselor with " + Data::Days.BunkWord);
    EXPECT_EQ(w->lblStaffName->text(), name + " (" + BunkName(season.counselorBunk[0]) + ")");
    EXPECT_EQ(w->TestProbe().BunkID, season.counselorBunk[0]);
    EXPECT_TRUE(w->txtStatus2->text().isEmpty());
    EXPECT_TRUE(w->cmdOK->isEnabled());
    EXPECT_EQ(w->cmdCancel->text(), "Cancel");
    // Every type by name, then the two rows of our own, "(All)" chosen.
    EXPECT_EQ(w->cbxEType->count(), 6);
    EXPECT_EQ(w->cbxEType->itemText(4), "[Regular Event]");
    EXPECT_EQ(w->cbxEType->currentText(), "(All)");
    EXPECT_EQ(PopupTags::SelectedID(w->cbxEType), -1);
    EXPECT_TRUE(w->chSignups->isEnabled());
    EXPECT_FALSE(w->chSignups->isChecked());
    EXPECT_TRUE(w->lblSignupWarning->isHidden());
    EXPECT_EQ(w->lblSignupWarning->text(), "CAUTION! This will schedule counselors with their " +
                                               Data::Days.BunkWordPlural +
                                               " while campers are participating in individual (signup) activities!");
    EXPECT_EQ(w->slLevel->value(), 3);
    EXPECT_EQ(w->lblAssignmentLevel->text(), Data::Days.StktLevel3Word);
    // Every period, the lunch period too, all selected.
    EXPECT_EQ(w->lstPeriod->RowCount(), season.period.size());
    EXPECT_EQ(SelectedPeriods(), season.period.size());
    EXPECT_TRUE(w->chAllDay->isChecked());
    EXPECT_TRUE(w->chEveryDay->isChecked());

    w->Event_Activate();
    EXPECT_EQ(w->lblWeeks->text(), "6/28 - 7/4");
    Data::Days.DayBegin = Data::Days.DayEnd = 2;
    w->Event_Activate();
    EXPECT_EQ(w->lblWeeks->text(), "6/30/2025");
}

TEST_F(WithBunkTest, DayBoxesFollowTheOpeningWeekday) {
    const QDateTime saved = Data::Days.OpenDate;
    const struct {
        QDate opening;
        std::array<qint64, 8> days;
        QStringList captions;
    } cases[] = {
        {{2025, 6, 28}, {0, 7, 1, 2, 3, 4, 5, 6}, {"Sat", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri"}},
        {{2025, 6, 29}, {0, 1, 2, 3, 4, 5, 6, 7}, {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}},
        {{2025, 7, 2}, {0, 4, 5, 6, 7, 1, 2, 3}, {"Wed", "Thu", "Fri", "Sat", "Sun", "Mon", "Tue"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opening.toString().toStdString());
        Data::Days.OpenDate = QDateTime(c.opening, QTime(0, 0));
        Open(season.counselor[0]);
        EXPECT_EQ(w->TestProbe().Days, c.days);
        EXPECT_EQ(Captions(w), c.captions);
    }
    Data::Days.OpenDate = saved;
}

TEST_F(WithBunkTest, InitForPersonsOutsideABunkAndForThePicker) {
    const QString specialist = People::GetPersonName(season.specialist[0], false, false);
    const struct {
        const char* what;
        qint64 staffID;
        QString status, label;
        bool ok;
    } cases[] = {
        {"in no bunk", season.specialist[0], specialist + " is not in a " + Data::Days.BunkWord, specialist + " ()",
         false},
        {"no such person", 987654321, " is not in a " + Data::Days.BunkWord, " ()", false},
        {"picker", -1, "", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.staffID);
        EXPECT_EQ(w->txtStatus2->text(), c.status);
        EXPECT_EQ(w->lblStaffName->text(), c.label);
        EXPECT_EQ(w->cmdOK->isEnabled(), c.ok);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(WithBunkTest, EveryDayAndTheDayBoxesFollowEachOther) {
    Open(season.counselor[0]);
    auto ticks = [this] {
        QList<bool> t;
        for (int i = 1; i <= 7; ++i) t << w->chDay[i]->isChecked();
        return t;
    };
    w->chDay[3]->click();
    EXPECT_FALSE(w->chEveryDay->isChecked());
    EXPECT_EQ(ticks(), (QList<bool>{true, true, false, true, true, true, true}));
    w->chDay[3]->click();
    EXPECT_TRUE(w->chEveryDay->isChecked());

    w->chEveryDay->click();
    EXPECT_FALSE(w->chEveryDay->isChecked());
    EXPECT_EQ(ticks(), QList<bool>(7, false));
    // One box among unticked ones leaves Every Day off; the seventh turns it on.
    for (int i = 1; i <= 6; ++i) w->chDay[i]->click();
    EXPECT_FALSE(w->chEveryDay->isChecked());
    w->chDay[7]->click();
    EXPECT_TRUE(w->chEveryDay->isChecked());

    w->chEveryDay->click();
    w->chEveryDay->click();
    EXPECT_TRUE(w->chEveryDay->isChecked());
    EXPECT_EQ(ticks(), QList<bool>(7, true));
    EXPECT_FALSE(w->TestProbe().Freeze);
}

TEST_F(WithBunkTest, AllDayAndThePeriodListFollowEachOther) {
    Open(season.counselor[0]);
    const int rows = w->lstPeriod->RowCount();
    TogglePeriod(1);
    EXPECT_FALSE(w->chAllDay->isChecked());
    EXPECT_EQ(SelectedPeriods(), rows - 1);
    TogglePeriod(1);
    EXPECT_TRUE(w->chAllDay->isChecked());

    w->chAllDay->click();
    EXPECT_FALSE(w->chAllDay->isChecked());
    EXPECT_EQ(SelectedPeriods(), 0);

    // The user's clicks never take away the last selected period.
    TogglePeriod(2);
    EXPECT_EQ(SelectedPeriods(), 1);
    TogglePeriod(2);
    EXPECT_EQ(SelectedPeriods(), 1);
    EXPECT_TRUE(w->lstPeriod->topLevelItem(2)->isSelected());
    EXPECT_FALSE(w->chAllDay->isChecked());

    w->chAllDay->click();
    EXPECT_TRUE(w->chAllDay->isChecked());
    EXPECT_EQ(SelectedPeriods(), rows);
    EXPECT_FALSE(w->TestProbe().Freeze);
}

TEST_F(WithBunkTest, EventTypeDecidesTheSignupBox) {
    Open(season.counselor[0]);
    auto choose = [this](const QString& text) {
        const int row = w->cbxEType->findText(text);
        ASSERT_GE(row, 0) << text.toStdString();
        w->cbxEType->setCurrentIndex(row);
    };
    const struct {
        const char* type;
        bool ticked, enabled;
    } steps[] = {
        {"Signup", true, false},           // a signup type ticks it, and the caution shows
        {"Activity", false, false},        // no signup type: unticked
        {"Signup", true, false},           //
        {"[Regular Event]", true, false},  // keeps its value
        {"(All)", true, true},             // the user decides again
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.type);
        choose(s.type);
        EXPECT_EQ(w->chSignups->isChecked(), s.ticked);
        EXPECT_EQ(w->chSignups->isEnabled(), s.enabled);
        EXPECT_EQ(w->lblSignupWarning->isHidden(), !s.ticked);
    }
    w->chSignups->click();
    EXPECT_TRUE(w->lblSignupWarning->isHidden());
}

TEST_F(WithBunkTest, SliderShowsTheLevelWords) {
    Open(season.counselor[0]);
    const QString words[] = {Data::Days.StktLevel1Word, Data::Days.StktLevel2Word, Data::Days.StktLevel3Word};
    for (int level : {1, 2, 3, 1}) {
        w->slLevel->setValue(level);
        EXPECT_EQ(w->lblAssignmentLevel->text(), words[level - 1]) << level;
    }
}

TEST_F(WithBunkTest, InitAgainKeepsTheChoicesAndRenewsThePerson) {
    Open(season.counselor[0]);
    w->chDay[2]->click();
    w->chAllDay->click();
    TogglePeriod(0);
    w->slLevel->setValue(1);
    Open(-1);
    EXPECT_FALSE(w->chEveryDay->isChecked());
    EXPECT_FALSE(w->chDay[2]->isChecked());
    EXPECT_EQ(SelectedPeriods(), 1);
    EXPECT_EQ(w->slLevel->value(), 1);
    EXPECT_TRUE(w->lblStaffName->text().isEmpty());
    EXPECT_TRUE(w->cmdOK->isEnabled());
}

}  // namespace
