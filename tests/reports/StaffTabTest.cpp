// The Staff and bunk tabs of the report chooser: what each button launches (title, orientation, routine, keys),
// the staff-confidentiality rule of each, and the input checks that come before any picker.
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "controls/SwitchButton.h"
#include "output/vlp.h"
#include "output/vlp_gui.h"
#include "platform/PopupTags.h"
#include "reports/ReportLaunch.h"
#include "reports/frmReports.h"
#include "support/ScriptedUi.h"
#include "support/Season.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Handler = void (frmReports::*)();

// Opens the report chooser over a seeded season and swaps the pickers and the viewer for recording
// or silent ones. Tests press a handler, then read launches for what was started, asked for what
// the pickers were given and scripted for the message boxes. Those lists keep growing during a
// test, so a test with several presses clears them or compares counts.
class StaffTabTest : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that call, so it has to be
        // tested here before the season is built. TearDown runs even after this early return, with
        // w still null and scripted empty.
        if (IsSkipped() || HasFatalFailure()) return;
        BuildSeason();
        scripted = std::make_unique<ScriptedUi>();
        Data::Days.BunkWord = "Cabin";
        Data::Days.BunkWordPlural = "Cabins";
        Data::Days.UnitWord = "Village";
        // With this privilege the confidentiality rules stay out of the way until Confidential()
        // takes it back.
        Data::Session.PrivStaff = true;
        Data::Days.DayBegin = 1;
        Data::Days.DayEnd = 3;
        vlp::InstallPrinting();
        vlp::SetViewerOpener([](const std::shared_ptr<ViewerPages>&) {});
        Data::Session.PrintTo = vlp::Destination::Screen;
        w = frmReports::ShowReports();
        // The window installs the real pickers; these answer in their place and say what they were asked.
        ReportLaunch::SetRecordPicker([this](qint64 recordType) -> std::optional<QList<qint64>> {
            // The request is noted before the cancel check, so a cancelled picker still counts as
            // asked.
            asked << recordType;
            if (cancel) return std::nullopt;
            // 21 before 5 is not ascending order, so the expected "21,5" also fails if a handler
            // sorts the picked IDs.
            return QList<qint64>{21, 5};
        });
        ReportLaunch::SetPersonPicker([this](qint64 kind) -> std::optional<QList<qint64>> {
            asked << kind;
            if (cancel) return std::nullopt;
            return QList<qint64>{season.counselor[1], season.counselor[0]};
        });
        ReportLaunch::SetLaunchRecorder([this](const ReportLaunch::LaunchRecord& r) { launches.append(r); });
    }
    void TearDown() override {
        // The recorder writes to a member of this object, so it is taken out before the window
        // closes and before the fixture goes away.
        ReportLaunch::SetLaunchRecorder({});
        if (w) w->close();
        // No event loop runs between tests, so deletions that closing the window has put off are
        // carried out here, while the fixture is still whole.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        vlp::SetViewerOpener({});
        vlp::SetPrinterOpener({});
        // The picker lambdas captured this. Replacing them keeps a later test from calling into a
        // destroyed fixture.
        frmReports::InstallLaunchSeams();
        Data::Session.PrintTo = vlp::Destination::Screen;
        Data::Session.PrivStaff = false;
        scripted.reset();
        SeasonTest::TearDown();
    }

    void Press(Handler handler) { (w.data()->*handler)(); }
    // Turns the confidentiality rules on for the rest of the test: the stored parameter is set and
    // the privilege is taken away, and no helper here reverses it. Passes that need the
    // unrestricted behaviour have to come first.
    void Confidential() {
        EXPECT_TRUE(Data::SetDatabaseParam("StaffConfidential", "1"));
        Data::Session.PrivStaff = false;
    }

    std::unique_ptr<ScriptedUi> scripted;
    QPointer<frmReports> w;
    QList<ReportLaunch::LaunchRecord> launches;
    QList<qint64> asked;
    bool cancel = false;
};

// What a button does once staff data is confidential and the user lacks the privilege. None
// launches as before; WarnAndHide shows a box with icon 1 and launches with ShowStaff false;
// Refuse shows a box with icon 2 and stops before any picker or launch.
enum class Rule { None, WarnAndHide, Refuse };

// One press of one button: prepare sets the window's inputs, the handler is pressed, and the
// remaining members say what must come of it. The same row serves the open and the confidential
// pass, with rule deciding how the second differs.
struct Case {
    const char* name;
    Handler handler;
    std::function<void(frmReports&)> prepare;
    QString title;
    qint64 orientation;
    bool force;
    const char* routine;
    QList<qint64> picker;  // what the picker was asked for: a record type or a person kind
    QVariantMap keys;      // besides "Callback"; "sql" is only checked to be there
    Rule rule;
    QString refusal;  // the refuse variant's stop box
};

TEST_F(StaffTabTest, EveryButtonLaunchesItsReport) {
    namespace O = vlp::Orientation;
    const auto none = [](frmReports&) {};
    const QVariantMap days{{"DayBegin", 1}, {"DayEnd", 3}};
    const auto with = [&](QVariantMap keys, bool dayRange) {
        if (dayRange) keys.insert(days);
        return keys;
    };
    const QString people = QString::number(season.counselor[1]) + "," + QString::number(season.counselor[0]);
    // All rows share one window, so what prepare sets stays set for later rows and for the second
    // pass. SkillsNoRow therefore closes the Skills group: it clears the department chosen by
    // SkillsDept, and the plain Skills row finds DeptID -1 again on the second pass.
    // CounselorBunking likewise has to stand before CounselorBunkingNotes, which leaves its switch
    // on.
    const Case cases[] = {
        {"StaffSchedules",
         &frmReports::cmdStaffSchedules_Action,
         none,
         "Staff Schedules",
         O::Landscape,
         false,
         "StaffSchedules",
         {1},
         with({{"StaffList", people}}, true),
         Rule::Refuse,
         "Staff information is confidential, you cannot view or print staff schedules"},
        {"StaffDeptMix",
         &frmReports::cmdStaffDeptMix_Action,
         none,
         "Staff Department Mix",
         O::Portrait,
         true,
         "StaffDeptMix",
         {},
         days,
         Rule::None,
         ""},
        {"StaffList",
         &frmReports::cmdStaffList_Action,
         none,
         "Active Staff List",
         O::Portrait,
         false,
         "ActiveStaffList",
         {},
         {{"sql", QString()}},
         Rule::Refuse,
         "Staff information is confidential"},
        {"Skills",
         &frmReports::cmdSkills_Action,
         none,
         "Skills",
         O::Portrait,
         false,
         "StaffSkills",
         {RecordCode::Activity},
         {{"SkillList", "21,5"}, {"DeptID", -1}},
         Rule::None,
         ""},
        {"SkillsDept",
         &frmReports::cmdSkills_Action,
         [&](frmReports& r) { PopupTags::SelectTag(r.cbxSkillsDept, season.dept[1]); },
         "Skills",
         O::Portrait,
         false,
         "StaffSkills",
         {RecordCode::Activity},
         {{"SkillList", "21,5"}, {"DeptID", season.dept[1]}},
         Rule::None,
         ""},
        {"SkillsNoRow",
         &frmReports::cmdSkills_Action,
         [](frmReports& r) { r.cbxSkillsDept->setCurrentIndex(-1); },
         "Skills",
         O::Portrait,
         false,
         "StaffSkills",
         {RecordCode::Activity},
         {{"SkillList", "21,5"}, {"DeptID", -1}},
         Rule::None,
         ""},
        {"SkillLevel",
         &frmReports::cmdSkillLevel_Action,
         [](frmReports& r) { r.txtSkillLevel->setText("2.9"); },
         "Skills Level at least 2",
         O::Portrait,
         false,
         "MinimumSkillLevel",
         {},
         {{"MinLevel", 2}},
         Rule::None,
         ""},
        {"No",
         &frmReports::cmdNo_Action,
         [](frmReports& r) { r.cbxNo->setCurrentText("Slack ID"); },
         "No Slack ID",
         O::Portrait,
         false,
         "NoSlackID",
         {},
         {},
         Rule::None,
         ""},
        {"TimeOff",
         &frmReports::cmdTimeOff_Action,
         [](frmReports& r) {
             // The two switches get opposite values here and in the next row. Day and night must
             // report AdjustPartTime true and plans false, so a handler that reads the other one's
             // switch fails.
             r.swPartTimeDayNit->SetValue(true);
             r.swPartTimePlans->SetValue(false);
         },
         "Time Off",
         O::Portrait,
         false,
         "TimeOffDayNight",
         {},
         {{"AdjustPartTime", true}},
         Rule::None,
         ""},
        {"TimeOffByPlan",
         &frmReports::cmdTimeOffByPlan_Action,
         [](frmReports& r) {
             r.swPartTimeDayNit->SetValue(true);
             r.swPartTimePlans->SetValue(false);
         },
         "Time Off Plans",
         O::Portrait,
         false,
         "TimeOffPlans",
         {},
         {{"AdjustPartTime", false}},
         Rule::None,
         ""},
        {"TimeOffConflicts",
         &frmReports::cmdTimeOffConflicts_Action,
         none,
         "Time Off Conflicts",
         O::Portrait,
         false,
         "TimeOffConflicts",
         {},
         {},
         Rule::None,
         ""},
        {"TimeOffStaffList",
         &frmReports::cmdTimeOffStaffList_Action,
         none,
         "Staff List",
         O::Portrait,
         false,
         "StaffListByTimeOff",
         {},
         {},
         Rule::Refuse,
         "Staff information is confidential"},
        {"BunkSchedules",
         &frmReports::cmdBunkSchedules_Action,
         none,
         "Cabin Schedules",
         O::Landscape,
         false,
         "BunkSchedules",
         {RecordCode::Bunk},
         with({{"BunkList", "21,5"}, {"ShowStaff", true}}, true),
         Rule::WarnAndHide,
         ""},
        {"CounselorBunking",
         &frmReports::cmdCounselorBunking_Action,
         none,
         "Counselors & Cabins",
         O::Portrait,
         false,
         "CounselorBunking",
         {RecordCode::Unit},
         {{"UnitList", "21,5"}, {"TimeOffNotes", false}},
         Rule::Refuse,
         "Staff information is confidential. You are not authorized to run this report"},
        {"CounselorBunkingNotes",
         &frmReports::cmdCounselorBunking_Action,
         [](frmReports& r) { r.swIncludeTimeOffNotes->SetValue(true); },
         "Counselors & Cabins",
         O::Landscape,
         false,
         "CounselorBunking",
         {RecordCode::Unit},
         {{"UnitList", "21,5"}, {"TimeOffNotes", true}},
         Rule::Refuse,
         "Staff information is confidential. You are not authorized to run this report"},
        {"BunkActSum",
         &frmReports::cmdBunkActSum_Action,
         none,
         "Cabin Activity Summary",
         O::Landscape,
         true,
         "BunkActSum",
         {},
         with({{"ActID", 0}}, true),
         Rule::None,
         ""},
        {"UnitActSum",
         &frmReports::cmdUnitActSum_Action,
         none,
         "Village Activity Summary",
         O::Portrait,
         false,
         "UnitActSum",
         {},
         days,
         Rule::None,
         ""},
        // Titled like the schedules, not " List".
        {"BunkList",
         &frmReports::cmdBunkList_Action,
         none,
         "Cabin Schedules",
         O::Portrait,
         false,
         "BunkList",
         {RecordCode::Bunk},
         with({{"BunkList", "21,5"}}, true),
         Rule::None,
         ""},
        {"BunkCounselorCoverage",
         &frmReports::cmdBunkCounselorCoverage_Action,
         none,
         "Cabin Counselor Coverage Summary",
         O::Portrait,
         true,
         "BunkCounselorCoverage",
         {},
         days,
         Rule::None,
         ""},
    };
    // Each launch is tested against this full list, so a key that doesn't belong to the report
    // fails just as a missing one does. A key added to a row must be added here too, or it goes
    // unchecked.
    const QStringList allKeys{"DayBegin",  "DayEnd",       "StaffList",      "sql",      "SkillList",
                              "DeptID",    "MinLevel",     "AdjustPartTime", "BunkList", "UnitList",
                              "ShowStaff", "TimeOffNotes", "ActID"};
    for (const bool confidential : {false, true}) {
        if (confidential) Confidential();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (confidential ? " (confidential)" : ""));
            launches.clear();
            asked.clear();
            c.prepare(*w);
            // Boxes() keeps what earlier rows raised, so the check below works on the growth: one
            // more box for a refusal or a warning, none otherwise.
            const qsizetype boxes = scripted->Boxes().size();
            const bool refused = confidential && c.rule == Rule::Refuse;
            const bool warned = confidential && c.rule == Rule::WarnAndHide;
            if (refused) scripted->ExpectBox(1, c.refusal);
            if (warned) scripted->ExpectBox(1, "Staff information is confidential and will not be included");
            Press(c.handler);

            ASSERT_EQ(scripted->Boxes().size(), boxes + (refused || warned ? 1 : 0));
            if (refused) {
                EXPECT_EQ(scripted->Boxes().last().message, c.refusal);
                EXPECT_EQ(scripted->Boxes().last().icon, 2);
                EXPECT_TRUE(asked.isEmpty());
                EXPECT_TRUE(launches.isEmpty());
                continue;
            }
            if (warned) {
                EXPECT_EQ(scripted->Boxes().last().icon, 1);
            }
            EXPECT_EQ(asked, c.picker);
            ASSERT_EQ(launches.size(), 1);
            const ReportLaunch::LaunchRecord& r = launches[0];
            EXPECT_EQ(r.title, c.title);
            EXPECT_EQ(r.orientation, c.orientation);
            EXPECT_EQ(r.force, c.force);
            EXPECT_EQ(r.routine, c.routine);
            EXPECT_FALSE(r.itemList);
            for (const QString& key : allKeys) {
                SCOPED_TRACE(key.toStdString());
                // Presence must match in both directions; stopping here also keeps Value() from
                // being read for a key that isn't there.
                ASSERT_EQ(r.params->HasKey(key), c.keys.contains(key));
                if (!c.keys.contains(key) || key == "sql") continue;
                // BunkSchedules lists ShowStaff as true. In the confidential pass the warning has
                // been shown and the same row must arrive with false.
                const QVariant want = key == "ShowStaff" && warned ? QVariant(false) : c.keys.value(key);
                // Compared as text, so an int in the table matches a 64-bit number in the launch:
                // both 1s give "1". A bool gives "true", which a plain 1 would not match.
                EXPECT_EQ(r.params->Value(key).toString(), want.toString());
            }
        }
    }
}

// Runs the SQL text handed to the report against the season, after one specialist has been made
// inactive, and checks the rows themselves instead of the wording of the query.
TEST_F(StaffTabTest, ActiveStaffQueryHoldsActiveStaffSideOnlyByName) {
    Exec("UPDATE staff SET Active=0 WHERE StaffID=?", {season.specialist[0]});
    Press(&frmReports::cmdStaffList_Action);
    ASSERT_EQ(launches.size(), 1);
    Data::RowSet rs;
    ASSERT_TRUE(Data::DBSelect(rs, launches[0].params->StringValue("sql")));
    QStringList names;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        EXPECT_LT(rs.IntegerValue("StaffType"), 10);
        EXPECT_NE(rs.IntegerValue("StaffID"), season.specialist[0]);
        // A comma sorts below the letters, so "Lee,Zoe" stays ahead of "Leeds,Ann", the same as
        // sorting by last name and then first name.
        names << rs.StringValue("Lastname") + "," + rs.StringValue("Firstname");
    }
    // An empty result would pass the row checks and the sort check alike.
    EXPECT_FALSE(names.isEmpty());
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(names, sorted);
}

TEST_F(StaffTabTest, InputChecksComeBeforeAnything) {
    struct Check {
        const char* text;
        qint64 level;  // 0: refused
    };
    // The leading number counts and its fraction is cut: "2.9" gives 2 and "3 stars" gives 3.
    // Whatever comes out below 1 is refused, which covers "0.9" cut to 0, "-2", and text with no
    // number.
    const Check levels[] = {{"2.9", 2}, {"3 stars", 3}, {"0", 0}, {"-2", 0}, {"abc", 0}, {"", 0}, {"0.9", 0}};
    for (const Check& c : levels) {
        SCOPED_TRACE(c.text);
        launches.clear();
        w->txtSkillLevel->setText(c.text);
        if (c.level == 0) scripted->ExpectBox(1, "Enter a number for the minimum skill level");
        Press(&frmReports::cmdSkillLevel_Action);
        if (c.level == 0) {
            EXPECT_EQ(scripted->Boxes().last().icon, 2);
            EXPECT_TRUE(launches.isEmpty());
        } else {
            ASSERT_EQ(launches.size(), 1);
            EXPECT_EQ(launches[0].params->IntegerValue("MinLevel"), c.level);
            EXPECT_EQ(launches[0].title, "Skills Level at least " + QString::number(c.level));
        }
    }

    // The choice list as the window opens it: nothing chosen.
    launches.clear();
    ASSERT_EQ(w->cbxNo->currentIndex(), -1);
    scripted->ExpectBox(1, "Select an item from the list");
    Press(&frmReports::cmdNo_Action);
    EXPECT_EQ(scripted->Boxes().last().message, "Select an item from the list");
    EXPECT_EQ(scripted->Boxes().last().icon, 2);
    EXPECT_TRUE(launches.isEmpty());
}

TEST_F(StaffTabTest, EachChoiceOfStaffWithNoStartsItsList) {
    // Row i of the combo box, choices[i] and titles[i] belong together, so a new choice needs an
    // entry at the same place in both arrays and a new count. Titles can't be derived from the
    // choice: "Birth Date" gives "No Birthdate" and "EMail Address" gives "No EMail".
    const std::pair<const char*, const char*> choices[] = {
        {"Birth Date", "NoBirthdate"}, {"Department", "NoDept"}, {"EMail Address", "NoEmail"}, {"Skills", "NoSkills"},
        {"Time Off", "NoTimeOff"},     {"Gender", "NoGender"},   {"Slack ID", "NoSlackID"},
    };
    const char* titles[] = {"No Birthdate", "No Department", "No EMail",   "No Skills",
                            "No Time Off",  "No Gender",     "No Slack ID"};
    ASSERT_EQ(w->cbxNo->count(), 7);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(choices[i].first);
        launches.clear();
        w->cbxNo->setCurrentIndex(i);
        ASSERT_EQ(w->cbxNo->currentText(), choices[i].first);
        Press(&frmReports::cmdNo_Action);
        ASSERT_EQ(launches.size(), 1);
        EXPECT_EQ(launches[0].title, titles[i]);
        EXPECT_EQ(launches[0].routine, choices[i].second);
        EXPECT_EQ(launches[0].orientation, vlp::Orientation::Portrait);
        EXPECT_FALSE(launches[0].params->HasKey("DayBegin"));
    }
}

TEST_F(StaffTabTest, CancelledPickerEndsQuietly) {
    // Staff privilege is still held here, so no refusal or warning can stand between the press and
    // the picker.
    cancel = true;
    for (const Handler h :
         {&frmReports::cmdSkills_Action, &frmReports::cmdStaffSchedules_Action, &frmReports::cmdBunkSchedules_Action,
          &frmReports::cmdCounselorBunking_Action, &frmReports::cmdBunkList_Action})
        Press(h);
    // One request per handler shows that each one reached its picker, and that the missing
    // launches come from the cancel.
    EXPECT_EQ(asked.size(), 5);
    EXPECT_TRUE(launches.isEmpty());
    EXPECT_TRUE(scripted->Boxes().isEmpty());
}

}  // namespace
