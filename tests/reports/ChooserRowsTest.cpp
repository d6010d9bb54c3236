// Every report button of every tab of the report chooser, pressed on the season with a text file as the output:
// each report prints its rows, not only its title. A button whose report is missing fails here.
#include "ReportTabFixture.h"

#include "data/Data_Cipher.h"
#include "data/Data_Session.h"
#include "people/People.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>

namespace {

class ChooserRows : public ReportTabTest {
protected:
    void SetUp() override {
        // The medical buttons show only for a medical user when the window opens.
        Data::Session.PrivMedical = true;
        ReportTabTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Session.PrivStaff = true;
        // The issue reports go to the output, not to a result list.
        w->swItemList->SetValue(false);
        Data::Days.BunkWordPlural = QStringLiteral("Cabins");
        Data::Days.UnitWord = QStringLiteral("Village");
        // The whole week, 6/28 to 7/4.
        Data::Days.DayBegin = 0;
        Data::Days.DayEnd = 6;
        AddSeasonExtras();
    }
    void TearDown() override {
        Data::Session.PrivMedical = false;
        ReportTabTest::TearDown();
    }

    // What the season lacks for some reports to have rows at all.
    void AddSeasonExtras() {
        const qint64 day2 = 2;
        const qint64 first = season.activityPeriod[0];
        // A first choice not met: Camper1 Bunk1 asked for Activity 3 and got nothing of it.
        const qint64 wanted = AddActivityEvent(day2, first, 2);
        const qint64 request = Data::AllocItem(RecordCode::CamperRequest, "EventID", wanted);
        Exec("UPDATE request SET CamperStaffID=?, Choice=1 WHERE RequestID=?", {season.camper[0], request});
        // Namesakes among the staff.
        Exec("UPDATE staff SET Firstname='Spec1' WHERE StaffID=?", {season.specialist[1]});
        // A specialist's own Swim skill, and a camper with the permission for Climbing.
        const qint64 swim = Data::AllocItem(RecordCode::Skill, "StaffID", season.specialist[0]);
        Exec("UPDATE skill SET ActID=?, Level=2, Permission=0 WHERE SkillID=?", {season.activity[0], swim});
        const qint64 skill = Data::AllocItem(RecordCode::Skill, "StaffID", season.camper[1]);
        Exec("UPDATE skill SET ActID=?, Level=1, Permission=1 WHERE SkillID=?", {season.activity[1], skill});
        // A day off for everyone of a bunk of one: a time-off conflict.
        Exec("UPDATE act SET Off=1 WHERE ActID=?", {season.activity[3]});
        const qint64 off = AddActivityEvent(day2, season.activityPeriod[1], 3);
        const qint64 lodge = Data::AllocItem(RecordCode::Bunk);
        Exec("UPDATE bunk SET Name='Lodge', UnitID=? WHERE BunkID=?", {season.unit[1], lodge});
        Exec("UPDATE staff SET BunkID=? WHERE StaffID=?", {lodge, season.unitDefaultStaff[1]});
        AddStaff(off, season.unitDefaultStaff[1]);
        // Staff tickets: a specialist of two departments, Bunk 1's counselor, a unit's default staff person.
        Exec("UPDATE staff SET Dept2ID=? WHERE StaffID=?", {season.dept[1], season.specialist[0]});
        AddStaff(season.BunkEvent(1, day2, 0), season.specialist[0]);
        AddStaff(season.BunkEvent(0, 3, 1), season.counselor[0]);
        AddStaff(AddActivityEvent(3, first, 1), season.unitDefaultStaff[0]);
        // A camper's own ticket, and two signup events of Swim at one place at once, which need no staff.
        AddCamper(AddActivityEvent(4, first, 1), season.camper[1]);
        for (int i = 0; i < 2; ++i) AddEvent(5, first, season.actLoc[0], season.actLocActivity[0], season.etypeSignup);
        Exec("UPDATE etype SET NoStaffRequired=1 WHERE ETypeID=?", {season.etypeSignup});
        // A girls' bunk with boys in it.
        Exec("UPDATE bunk SET Gender=1 WHERE BunkID=?", {season.bunk[0]});
        // Two events at one place at once.
        AddActivityEvent(day2, first, 0);
        // A missing camper.
        AddMissing(season.camper[2], season.BunkEvent(0, day2, 0), false, QDateTime(Day(day2), QTime(10, 0)),
                   QStringLiteral("Not at swim"));
        // The camp's own rule.
        const qint64 rule = Data::AllocItem(RecordCode::Rule);
        Exec("UPDATE rule SET `Name`='Lunch check', SQL_Statement=?, Enabled=1, RuleRecordType=? WHERE RuleID=?",
             {QStringLiteral("SELECT EventID AS ID, CONCAT('Rule finds ', EventID) AS Info FROM event WHERE "
                             "DayOfCamp=%DAYBEGIN% LIMIT 1"),
              RecordCode::Event, rule});
        // A lunch medication on a trip activity.
        Exec("UPDATE act SET MedsNeeded=1 WHERE ActID=?", {season.activity[0]});
        const QString key = People::GetMEK(season.camper[0]);
        const qint64 med = Data::AllocItem(RecordCode::Medication, "StaffID", season.camper[0]);
        Exec(
            "UPDATE medication SET Medication=?, Dose=?, Lunch=1, StartDate='2025-06-28', EndDate='2025-07-04' "
            "WHERE MedID=?",
            {Data::SaveMedData(QStringLiteral("Amoxicillin"), key, true),
             Data::SaveMedData(QStringLiteral("5 ml"), key, false), med});
        // A staff member with no real birth date and no gender.
        Exec("UPDATE staff SET BirthDate='2024-01-01', Gender=0 WHERE StaffID=?", {season.specialist[1]});
        // A time-off plan a specialist follows: the plans' grid has a column to count in.
        const qint64 plan = Data::AllocItem(RecordCode::TimeOffPlan);
        Exec("UPDATE timeoffplan SET Name='Weekly' WHERE TimeOffPlanID=?", {plan});
        Exec("UPDATE staff SET TimeOffPlanID=? WHERE StaffID=?", {plan, season.specialist[0]});
    }

    // Presses the button with a text file as the output; the text of every file the press wrote.
    QString PressToText(const QString& button, int files = 1) {
        Data::Session.PrintTo = vlp::Destination::TextFile;
        QStringList paths;
        for (int i = 0; i < files; ++i) {
            paths << Path(QStringLiteral("chooser%1.txt").arg(++runs));
            ui.NextFile(paths.last());
        }
        Press(button);
        QString text;
        for (const QString& path : paths) text += ReadText(path);
        return text;
    }
};

TEST_F(ChooserRows, EveryReportButtonPrintsItsRows) {
    struct Case {
        const char* button;
        std::function<void()> prepare;  // the picks and the option controls
        QStringList rows;               // texts of rows the report must print
    };
    const auto bunks = [this] { picks << QList<qint64>{season.bunk[0]}; };
    const auto campers = [this] { picks << QList<qint64>{season.camper[0], season.camper[1]}; };
    const auto depts = [this] { picks << QList<qint64>{season.dept[0]}; };
    const auto none = [] {};
    const auto eventDay = [this] {
        w->txtEventDate->setText(QStringLiteral("6/30/2025"));
        w->txtEventDate_LostFocus();
        w->cbxEventPeriod->setCurrentIndex(0);
        w->cbxEventPeriod2->setCurrentIndex(0);
    };
    const auto noChoice = [this](const char* row) {
        return [this, row] { w->cbxNo->setCurrentIndex(w->cbxNo->findText(QString::fromLatin1(row))); };
    };
    const Case cases[] = {
        // Bunks
        {"cmdBunkSchedules", bunks, {"Swim", "Coun1 Bunk1"}},
        {"cmdCounselorBunking", [this] { picks << QList<qint64>{season.unit[0]}; }, {"Bunk 1", "Coun1 Bunk1"}},
        {"cmdBunkActSum", none, {"Bunk 1", "Swim"}},
        {"cmdUnitActSum", none, {"Unit 1", "Climbing"}},
        {"cmdBunkList", bunks, {"Camper1 Bunk1", "Camper3 Bunk1"}},
        {"cmdBunkCounselorCoverage", none, {"Bunk 1", "Coun1 Bunk1"}},
        // Staff
        {"cmdStaffSchedules",
         [this] { picks << QList<qint64>{season.specialist[0]}; },
         {"Spec1 Specialist", "Activity 4"}},
        {"cmdStaffDeptMix", none, {"Spec1 Specialist"}},
        {"cmdStaffList", none, {"Coun1 Bunk1", "Unit1 Default"}},
        {"cmdSkills",
         [this] {
             w->cbxSkillsDept->setCurrentIndex(w->cbxSkillsDept->findText(QStringLiteral("(Any)")));
             picks << QList<qint64>{season.activity[0]};
         },
         {"Swim", "Spec1 Specialist"}},
        {"cmdSkillLevel", [this] { w->txtSkillLevel->setText("1"); }, {"Climbing", "Coun1 Bunk1"}},
        {"cmdNo", noChoice("Birth Date"), {"Spec1 Specialist"}},
        {"cmdNo", noChoice("Department"), {"Coun1 Bunk1"}},
        {"cmdNo", noChoice("EMail Address"), {"Coun1 Bunk1"}},
        {"cmdNo", noChoice("Skills"), {"Spec1 Specialist"}},
        {"cmdNo", noChoice("Time Off"), {"Coun1 Bunk1"}},
        {"cmdNo", noChoice("Gender"), {"Spec1 Specialist"}},
        {"cmdNo", noChoice("Slack ID"), {"Coun1 Bunk1"}},
        {"cmdTimeOff", none, {"Unit 1", "Waterfront"}},
        {"cmdTimeOffByPlan", none, {"Unit 1", "Waterfront"}},
        {"cmdTimeOffConflicts", none, {"Lodge"}},
        {"cmdTimeOffStaffList", none, {"Coun1 Bunk1"}},
        // Activities
        {"cmdActSchedule", [this] { picks << QList<qint64>{season.actLoc[0]}; }, {"Place 1", "Bunk 1"}},
        // Departments
        {"cmdDeptSchedulesTime", depts, {"Waterfront", "Swim"}},
        {"cmdDeptSchedulesStaff", depts, {"Specialist", "Activity 4"}},
        {"cmdDeptStaffList", depts, {"Spec1 Specialist"}},
        {"cmdDeptActivitySummary", depts, {"Waterfront", "Swim"}},
        {"cmdDeptActivityList",
         [this, depts] {
             w->txtActListDate->setText(QStringLiteral("6/30/2025"));
             depts();
         },
         {"Swim", "Bunk 1"}},
        // Campers
        {"cmdCamperBunkSchedule", bunks, {"Camper2", "Climbing"}},
        {"cmdCamperSchedByBunk", bunks, {"Camper1 Bunk1", "Swim"}},
        {"cmdPermissionsByBunk",
         [this] { picks << QList<qint64>{season.bunk[0]} << QList<qint64>{season.activity[1]}; },
         {"Climbing", "Camper2 Bunk1"}},
        {"cmdLabels", bunks, {"Bunk1, Camper1", "Bunk1, Camper2"}},
        {"cmdActivityListParents",
         [this, bunks] {
             w->txtDepartureDate->setText(QStringLiteral("7/4/2025"));
             bunks();
         },
         {"Camper1 Bunk1", "Swim"}},
        {"cmdSociogram", bunks, {"Camper1", "Camper3", "Coun1"}},
        {"cmdCamperSchedules", campers, {"Camper1 Bunk1", "Camper2 Bunk1", "Swim"}},
        {"cmdAlphaList", none, {"Camper1 Bunk1", "Camper3 Bunk4", "Bunk 2"}},
        {"cmdIncompleteSignup", none, {"Camper1 Bunk1", "Camper3 Bunk4"}},
        {"cmdSignupSheets", campers, {"Camper1 Bunk1", "Camper2 Bunk1"}},
        {"cmdDuplicateNames", none, {"Spec1 Specialist"}},
        {"cmdBirthdays", none, {"Camper1 Bunk1"}},
        {"cmdPlacard", campers, {"Camper1", "Camper2"}},
        {"cmdDisappointed", none, {"Activity 3", "Camper1 Bunk1"}},
        {"cmdRequestsScores", none, {"Activity 3"}},
        // Events
        {"cmdNoBunkCounselor", none, {"Swim"}},
        {"cmdEventList", eventDay, {"Swim", "Bunk 1"}},
        {"cmdMissingPeople", eventDay, {"Camper3 Bunk1"}},
        {"cmdAvailableFacilities", eventDay, {"Dining Hall"}},
        // Errors
        {"cmdEventStaffIssues", none, {"Swim"}},
        {"cmdOverloadedLoc", none, {"Swim Place 1", "Bunk 3"}},
        {"cmdOverloadedLocNoStaff", none, {"Swim Place 1", "Signup"}},
        {"cmdBunkQuality", none, {"Bunk 1"}},
        {"cmdBunkGender", none, {"Bunk 1"}},
        {"cmdStaffQuality", none, {"Coun1 Bunk1"}},
        {"cmdCamperIssues", none, {"Too many campers", "Swim Activity Place 1"}},
        {"cmdCustomRules", none, {"Rule finds"}},
        // Medical
        {"cmdMedListCounselor", bunks, {"Camper1 Bunk1", "After Lunch"}},
        {"cmdAllMeds", none, {"Amoxicillin", "5 ml"}},
        {"cmdAllMeds1", none, {"Amoxicillin", "5 ml"}},
        {"cmdMedsByTime", none, {"Camper1 Bunk1", "Lunch"}},
        {"cmdEventsWithMeds",
         [this] { w->txtMedDate->setText(QStringLiteral("6/30/2025")); },
         {"Swim Place 1", "Camper1 Bunk3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Reset();
        ShowTabOf(c.button);
        c.prepare();
        const QString text = PressToText(c.button);
        EXPECT_EQ(launches.size(), 1) << "reports started";
        for (const QString& row : c.rows)
            EXPECT_TRUE(text.contains(row)) << row.toStdString() << " in\n" << text.toStdString();
        EXPECT_TRUE(NewBoxes().isEmpty()) << NewBoxes().join('\n').toStdString();
    }
}

}  // namespace
