// File > Print: which report runs for the grid shown, under which title and orientation, with which keys, and the
// staff-confidentiality rule and the camper question on the way.
#include "MainWindowFixture.h"

#include "data/Data_Records.h"
#include "data/RecordCodes.h"
#include "mainwindow/frmMain_FilePrint.h"
#include "output/vlp.h"
#include "support/ScriptedUi.h"

#include <QRadioButton>

namespace {

class FilePrint_ : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        saved = FilePrint::Current();
        FilePrint::Routines& r = FilePrint::Current();
        r.Bunk = Recorder("Bunk");
        r.Staff = Recorder("Staff");
        r.Camper = Recorder("Camper");
        r.CamperBunk = Recorder("CamperBunk");
        r.Activity = Recorder("Activity");
        Data::Session.PrintTo = vlp::Destination::Screen;
        Globals::Print.PreferredOrientation = vlp::Orientation::Automatic;
        vlp::SetViewerOpener([this](const std::shared_ptr<ViewerPages>& pages) { viewers.push_back(pages); });
        Open();
        Data::Days.DayBegin = 2;
        Data::Days.DayEnd = 5;
        Data::Session.PrivStaff = false;
    }
    void TearDown() override {
        FilePrint::Current() = saved;
        vlp::SetViewerOpener({});
        vlp::page.frmV.reset();
        MainWindowTest::TearDown();
    }
    ReportRoutine Recorder(const QString& name) {
        return [this, name](Surface&, ReportParams& p, frmErrors*) {
            ran << name;
            last = p;
        };
    }
    bool Print(qint64 kind, qint64 id, bool staff = true) {
        w->TestProbe().GridItemType = kind;
        w->TestProbe().GridRecordID = id;
        w->radCamper(staff ? 0 : 1)->setChecked(true);
        return w->_FilePrint_Action();
    }
    QString Key(const QString& key) const { return last.Lookup(key, QStringLiteral("<none>")).toString(); }

    ScriptedUi ui;
    FilePrint::Routines saved;
    QStringList ran;
    ReportParams last;
    std::vector<std::shared_ptr<ViewerPages>> viewers;
};

TEST_F(FilePrint_, EachKindOfGridRunsItsReportLandscapeWithOneRecordAndTheActiveDays) {
    struct Case {
        qint64 kind;
        qint64 id;
        const char* routine;
        QString title;
        const char* key;
    };
    const QList<Case> cases{
        {RecordCode::Bunk, season.bunk[1], "Bunk", Data::Days.BunkWord + " Schedules", "BunkList"},
        {RecordCode::Person, season.counselor[0], "Staff", "Staff Schedules", "StaffList"},
        {RecordCode::ActivityLocationView, season.actLoc[2], "Activity", "Activity Schedules", "List"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.routine);
        ran.clear();
        viewers.clear();
        ASSERT_TRUE(Print(c.kind, c.id));
        EXPECT_EQ(ran, QStringList{c.routine});
        ASSERT_EQ(viewers.size(), 1u);
        EXPECT_EQ(viewers[0]->Title, c.title);
        EXPECT_EQ(viewers[0]->Orientation, vlp::Orientation::Landscape);
        EXPECT_EQ(Key(c.key), QString::number(c.id));
        EXPECT_EQ(last.Value("DayBegin").toLongLong(), 2);
        EXPECT_EQ(last.Value("DayEnd").toLongLong(), 5);
        // Only the chosen printout's list key is filled.
        for (const char* other : {"BunkList", "StaffList", "List"}) {
            EXPECT_EQ(last.HasKey(other), QString(other) == c.key) << other;
        }
    }
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(FilePrint_, NoGridPrintsNothing) {
    EXPECT_TRUE(Print(0, 0));
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_TRUE(viewers.empty());
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(FilePrint_, StaffConfidentialityByParameterAndPrivilege) {
    struct Case {
        const char* param;  // nullptr: no such parameter
        bool privStaff;
        bool confidential;
    };
    const QList<Case> cases{{"1", false, true}, {"1", true, false},      {"0", false, false},
                            {"0", true, false}, {nullptr, false, false}, {nullptr, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.param ? c.param : "missing").arg(c.privStaff).toStdString());
        Exec("DELETE FROM db WHERE ParamName='StaffConfidential'");
        if (c.param) {
            EXPECT_TRUE(Data::SetDatabaseParam("StaffConfidential", c.param));
        }
        Data::Session.PrivStaff = c.privStaff;

        // Bunk: a caution, then the schedule without counselors.
        ran.clear();
        if (c.confidential) ui.ExpectBox(1, "Staff information is confidential and will not be included");
        ASSERT_TRUE(Print(RecordCode::Bunk, season.bunk[0]));
        EXPECT_EQ(ran, QStringList{"Bunk"});
        EXPECT_EQ(last.BooleanValue("ShowStaff"), !c.confidential);

        // Activity-location: the same rule.
        ran.clear();
        if (c.confidential) ui.ExpectBox(1, "Staff information is confidential and will not be included");
        ASSERT_TRUE(Print(RecordCode::ActivityLocationView, season.actLoc[0]));
        EXPECT_EQ(last.BooleanValue("ShowStaff"), !c.confidential);

        // Staff member: refused outright.
        ran.clear();
        viewers.clear();
        if (c.confidential)
            ui.ExpectBox(1, "Staff information is confidential, you cannot view or print staff schedules");
        EXPECT_EQ(Print(RecordCode::Person, season.counselor[0], true), !c.confidential);
        EXPECT_EQ(ran.isEmpty(), c.confidential);
        EXPECT_EQ(viewers.empty(), c.confidential);
    }
    const Ui::MessageBoxRequest& box = ui.Boxes().last();
    EXPECT_EQ(box.icon, 2);
    EXPECT_TRUE(box.caption2.isEmpty());
    EXPECT_EQ(ui.Boxes().first().icon, 1);
}

TEST_F(FilePrint_, ACampersGridAsksIndividualOrBunk) {
    EXPECT_TRUE(Data::SetDatabaseParam("StaffConfidential", "1"));
    Data::Days.BunkWord = "Cabin";
    const qint64 camper = season.camper[0];
    const qint64 bunk = season.camperBunk[0];

    ui.ExpectBox(1, "Print individual or Cabin?");
    ASSERT_TRUE(Print(RecordCode::Person, camper, false));
    const Ui::MessageBoxRequest& box = ui.Boxes().last();
    EXPECT_EQ(box.icon, 3);
    EXPECT_EQ(box.message, "Print individual or Cabin?");
    EXPECT_EQ(box.caption1, "Individual");
    EXPECT_EQ(box.caption2, "Cabin");
    EXPECT_EQ(box.caption3, "Cancel");
    EXPECT_EQ(box.defaultButton, 2);
    EXPECT_EQ(ran, QStringList{"Camper"});
    EXPECT_EQ(Key("StaffList"), QString::number(camper));
    EXPECT_FALSE(last.HasKey("ShowStaff"));

    ran.clear();
    ui.ExpectBox(2, "Print individual or Cabin?");
    ASSERT_TRUE(Print(RecordCode::Person, camper, false));
    EXPECT_EQ(ran, QStringList{"CamperBunk"});
    EXPECT_EQ(Key("BunkList"), QString::number(bunk));
    EXPECT_EQ(viewers.back()->Title, "Camper Schedules");

    ran.clear();
    viewers.clear();
    for (const qint64 answer : {qint64(3), qint64(0)}) {
        ui.ExpectBox(answer, "Print individual or Cabin?");
        EXPECT_FALSE(Print(RecordCode::Person, camper, false));
    }
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_TRUE(viewers.empty());
}

TEST_F(FilePrint_, TheToolbarsOrientationOverridesAndACancelledOutputRunsNothing) {
    Globals::Print.PreferredOrientation = vlp::Orientation::Portrait;
    ASSERT_TRUE(Print(RecordCode::Bunk, season.bunk[0]));
    EXPECT_EQ(viewers.back()->Orientation, vlp::Orientation::Portrait);

    ran.clear();
    Data::Session.PrintTo = vlp::Destination::PDFFile;
    Data::Session.PrivPrint = true;
    ui.NextFile(QString());
    EXPECT_FALSE(Print(RecordCode::Bunk, season.bunk[0]));
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_FALSE(vlp::ReportOpen());
}

}  // namespace
