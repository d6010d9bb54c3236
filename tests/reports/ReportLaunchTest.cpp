// The report launch: staff confidentiality, picking records and persons, the run between opening and closing the
// output, and the result list of the issue reports.
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "output/frmErrors.h"
#include "output/vlp.h"
#include "output/vlp_gui.h"
#include "people/frmStaffSelect.h"
#include "reports/ReportLaunch.h"
#include "reports/frmReports.h"
#include "support/ScriptedUi.h"
#include "support/Season.h"
#include "support/WindowDriver.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Runs the report launch on a built season, with its dialogs answered through ScriptedUi. SetUp
// puts in the launch seams and printing, then a viewer opener that does nothing and a recorder
// that appends to launches. A case scripts the answers it expects, calls the launch, and then
// reads the record, the boxes shown, or the runs and lastList that a routine from Counting leaves
// behind. The seams and the print destination live outside the fixture, so TearDown puts them back
// before the season goes.
class ReportLaunchTest : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        // A skip or fatal failure in the base SetUp ends just that function, so without this check
        // the season would be built on a set-up that never finished.
        if (IsSkipped() || HasFatalFailure()) return;
        BuildSeason();
        scripted = std::make_unique<ScriptedUi>();
        frmReports::InstallLaunchSeams();
        vlp::InstallPrinting();
        vlp::SetViewerOpener([](const std::shared_ptr<ViewerPages>&) {});
        ReportLaunch::SetLaunchRecorder([this](const ReportLaunch::LaunchRecord& r) { launches.append(r); });
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override {
        // The recorder's lambda holds this fixture. Left in place, a launch in a later test would
        // append to a list that no longer exists.
        ReportLaunch::SetLaunchRecorder({});
        vlp::SetViewerOpener({});
        vlp::SetPrinterOpener({});
        // The session outlives the test, so the next one would otherwise start with the printer or
        // a file chosen here.
        Data::Session.PrintTo = vlp::Destination::Screen;
        // Result lists stay open after their run, and the launch cases do not close them
        // themselves.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (dynamic_cast<frmErrors*>(top)) top->close();
        // A window that deletes itself on closing does so by a deferred event, and no event loop
        // is running here to deliver it. Sending it now destroys the windows while the scripted
        // dialogs and the season still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        scripted.reset();
        SeasonTest::TearDown();
    }

    // A routine that counts its runs and whether it got a result list.
    Params Counting(const QString& name) {
        // The name has to be a known report, because NewParams throws on any other. The real
        // routine is then replaced, so a launch goes through every step but prints nothing of its
        // own.
        Params p = ReportLaunch::NewParams(name);
        p->Callback = [this](Surface&, ReportParams&, frmErrors* list) {
            ++runs;
            lastList = list;
        };
        return p;
    }

    // Made after the season, whose own scripted answers take the modal runner with them.
    std::unique_ptr<ScriptedUi> scripted;
    QTemporaryDir dir;
    QList<ReportLaunch::LaunchRecord> launches;
    int runs = 0;
    // Null when the last run got no result list. It keeps its value between runs, so a case that
    // expects null clears it first.
    frmErrors* lastList = nullptr;
};

// Confidentiality needs both a parameter that counts as set and a user without the staff
// privilege. "2x" counts as set and "abc" does not, as reading the leading digits would give; with
// the privilege, "1" and "2x" both come out as not confidential.
TEST_F(ReportLaunchTest, StaffConfidentialityAsOneTable) {
    struct Case {
        const char* value;  // nullptr: no parameter at all
        bool privStaff;
        bool confidential;
    };
    const Case cases[] = {
        {"1", false, true}, {"1", true, false},      {"2x", false, true},   {"0", false, false},
        {"", false, false}, {nullptr, false, false}, {"abc", false, false}, {"2x", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value ? c.value : "(missing)") + (c.privStaff ? " staff" : " no staff"));
        // A null value removes the row altogether, so a missing parameter is tested apart from one
        // that is stored but not set.
        if (c.value)
            EXPECT_TRUE(Data::SetDatabaseParam("StaffConfidential", c.value));
        else
            Exec("DELETE FROM db WHERE ParamName='StaffConfidential'");
        Data::Session.PrivStaff = c.privStaff;
        EXPECT_EQ(ReportLaunch::StaffConfidential(), c.confidential);

        // Warn and hide: the caution box once, and the report goes on without staff.
        const qsizetype before = scripted->Boxes().size();
        // The box has to be expected before the call, since it is answered while WarnAndHide runs.
        if (c.confidential) scripted->ExpectBox(1, "Staff information is confidential and will not be included");
        ReportParams params;
        ReportLaunch::WarnAndHide(params);
        EXPECT_EQ(params.BooleanValue("ShowStaff"), !c.confidential);
        ASSERT_EQ(scripted->Boxes().size(), before + (c.confidential ? 1 : 0));
        if (c.confidential) {
            EXPECT_EQ(scripted->Boxes().last().icon, 1);
        }

        // Refuse: the box, and nothing after it, no picker either.
        bool picked = false;
        // The picker writes to a local of this pass through a reference, so it must be replaced
        // before the pass ends; the seams are put back at the bottom of the loop. Its one ID lets
        // PickRecords succeed when staff is allowed.
        ReportLaunch::SetRecordPicker([&](qint64) {
            picked = true;
            return std::optional<QList<qint64>>(QList<qint64>{1});
        });
        if (c.confidential) scripted->ExpectBox(1, "Staff information is confidential");
        ReportParams refused;
        // The && carries the refusal: when AllowStaff returns false, PickRecords is never called
        // and picked stays false. The 2 is the icon the box must show, where WarnAndHide shows 1.
        const bool goesOn = ReportLaunch::AllowStaff("Staff information is confidential", 2) &&
                            ReportLaunch::PickRecords(refused, RecordCode::Department, "DeptList");
        EXPECT_EQ(goesOn, !c.confidential);
        EXPECT_EQ(picked, !c.confidential);
        // AllowStaff gets no parameters, so unlike WarnAndHide this path leaves no ShowStaff key,
        // whether refused or not.
        EXPECT_FALSE(refused.HasKey("ShowStaff"));
        if (c.confidential) {
            EXPECT_EQ(scripted->Boxes().last().icon, 2);
            EXPECT_EQ(scripted->Boxes().last().message, "Staff information is confidential");
        }
        frmReports::InstallLaunchSeams();
    }
}

// The picked rows become one comma-separated string in the order of the list, not of the clicks:
// 40, 12 and 15 are selected in turn and "12,15,40" is stored.
TEST_F(ReportLaunchTest, PickedRecordsTravelAsIDsInTheListsOrder) {
    // Three departments listed 12, 15, 40 by name.
    Exec("UPDATE dept SET DeptID=12 WHERE DeptID=?", {season.dept[1]});  // Arts
    Exec("UPDATE dept SET DeptID=15, Name='Boating', Description='Boating' WHERE DeptID=?", {season.dept[0]});
    // A copy of Arts in every other column.
    Data::RowSet rs;
    // Reading the column names from the schema lets the copy fill whatever other columns the table
    // has, without naming them here. The alias c is the name the value is read by.
    ASSERT_TRUE(Data::DBSelect(rs,
                               "SELECT GROUP_CONCAT(COLUMN_NAME) AS c FROM information_schema.columns WHERE "
                               "table_schema=DATABASE() AND table_name='dept' AND "
                               "COLUMN_NAME NOT IN ('DeptID','Name','Description')"));
    const QString others = rs.StringValue("c");
    // The source row is found by ID 12, so this has to follow the renumbering of Arts above.
    Exec("INSERT INTO dept (DeptID, Name, Description, " + others + ") SELECT 40, 'Crafts', 'Crafts', " + others +
         " FROM dept WHERE DeptID=12");
    scripted->ExpectModal([](QDialog& d) {
        d.show();
        auto* list = d.findChild<QListWidget*>("lstSelect");
        EXPECT_EQ(list->count(), 3);
        // Picked in another order than the rows stand in.
        for (const qint64 id : {40, 12, 15})
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->data(Qt::UserRole).toLongLong() == id) list->item(i)->setSelected(true);
        // The dialog is shown first because QTest clicks on visible widgets; result() then hands
        // the caller the code the button set.
        QTest::mouseClick(d.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        return d.result();
    });
    ReportParams params;
    ASSERT_TRUE(ReportLaunch::PickRecords(params, RecordCode::Department, "DeptList"));
    EXPECT_EQ(params.StringValue("DeptList"), "12,15,40");

    // A cancelled list: nothing stored, nothing said.
    scripted->ExpectModal([](QDialog& d) {
        d.show();
        QTest::mouseClick(d.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
        return d.result();
    });
    // A new set of parameters, so that a DeptList left by the first pick cannot hide what the
    // cancelled one stores.
    ReportParams cancelled;
    EXPECT_FALSE(ReportLaunch::PickRecords(cancelled, RecordCode::Department, "DeptList"));
    EXPECT_FALSE(cancelled.HasKey("DeptList"));
    EXPECT_TRUE(scripted->Boxes().isEmpty());
}

TEST_F(ReportLaunchTest, PersonPickerGivesTheStaffList) {
    // The cast is unchecked and holds because the person picker opens a frmStaffSelect. Cancelling
    // must leave no StaffList key at all, not an empty one.
    scripted->ExpectModal([](QDialog& d) {
        auto& w = static_cast<frmStaffSelect&>(d);
        w.cmdCancel_Action();
        return d.result();
    });
    ReportParams cancelled;
    EXPECT_FALSE(ReportLaunch::PickPersons(cancelled, 1));
    EXPECT_FALSE(cancelled.HasKey("StaffList"));

    scripted->ExpectModal([](QDialog& d) {
        auto& w = static_cast<frmStaffSelect&>(d);
        w.txtInput->setText("");
        w.cmdSelectAll_Action();
        w.cmdOK_Action();
        return d.result();
    });
    ReportParams params;
    ASSERT_TRUE(ReportLaunch::PickPersons(params, 1));
    const QStringList ids = params.StringValue("StaffList").split(',');
    EXPECT_FALSE(ids.isEmpty());
    // Splitting an empty string gives one empty entry, which converts to 0, so this check also
    // fails when nobody was listed.
    for (const QString& id : ids) EXPECT_GT(id.toLongLong(), 0) << id.toStdString();
    EXPECT_TRUE(scripted->Boxes().isEmpty());
}

// Cancelling the printer dialog or the save dialog makes Launch return false before the routine is
// called.
TEST_F(ReportLaunchTest, CancelledPrinterOrSaveDialogRunsNothing) {
    Data::Session.PrintTo = vlp::Destination::Printer;
    scripted->ExpectPrintDialog([](QPrinter&) { return false; });
    EXPECT_FALSE(ReportLaunch::Launch("Active Staff List", vlp::Orientation::Portrait, false, Counting("EventList")));
    for (const qint64 destination :
         {vlp::Destination::TextFile, vlp::Destination::CSVFile, vlp::Destination::PDFFile}) {
        // The three file destinations each ask for a name, so each pass needs its own scripted
        // answer.
        Data::Session.PrintTo = destination;
        scripted->NextFile("");
        EXPECT_FALSE(
            ReportLaunch::Launch("Active Staff List", vlp::Orientation::Portrait, false, Counting("EventList")));
    }
    // Counted over the four launches above. No output may stay open either, since nothing would
    // close it.
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(vlp::ReportOpen());
}

// Uses the real routine instead of a counting one, so the file holds an actual report. The title
// serves twice: as the suggested file name, with ".txt" added for a text file, and as text within
// the report.
TEST_F(ReportLaunchTest, LaunchRunsTheRoutineAndRecordsWhatItAskedFor) {
    Data::Session.PrintTo = vlp::Destination::TextFile;
    const QString file = dir.filePath("out.txt");
    scripted->NextFile(file);
    Params params = ReportLaunch::NewParams("TimeOffConflicts");
    params->SetValue("DayBegin", 1);
    ASSERT_TRUE(ReportLaunch::Launch("Time Off Conflicts", vlp::Orientation::Landscape, true, params));
    ASSERT_EQ(launches.size(), 1);
    EXPECT_EQ(launches[0].title, "Time Off Conflicts");
    EXPECT_EQ(launches[0].orientation, vlp::Orientation::Landscape);
    EXPECT_TRUE(launches[0].force);
    EXPECT_EQ(launches[0].routine, "TimeOffConflicts");
    EXPECT_FALSE(launches[0].itemList);
    EXPECT_EQ(launches[0].params->IntegerValue("DayBegin"), 1);
    EXPECT_EQ(scripted->FileRequests().last().suggestedName, "Time Off Conflicts.txt");
    QFile text(file);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(text.readAll()).contains("Time Off Conflicts"));
}

// Routine answers with an empty result that a caller can test, while NewParams throws, so a
// misspelt name stops before anything is launched or recorded.
TEST_F(ReportLaunchTest, AnUnknownReportNameIsAFaultNotAReport) {
    EXPECT_FALSE(ReportLaunch::Routine("NoSuchReport"));
    EXPECT_THROW(ReportLaunch::NewParams("NoSuchReport"), std::logic_error);
    EXPECT_TRUE(launches.isEmpty());
}

TEST_F(ReportLaunchTest, ItemListModeUsesAResultListAndGivesThePrinterBack) {
    // A run that finds nothing to print says so.
    scripted->AnswerAll(QStringLiteral("Nothing to print"), 1);
    // The printer is chosen but no print dialog is scripted: with a result list the launch must
    // not ask for a printer, and must set the destination back afterwards.
    Data::Session.PrintTo = vlp::Destination::Printer;
    ASSERT_TRUE(ReportLaunch::LaunchIssues(true, "Overloaded Locations", vlp::Orientation::Portrait, false,
                                           Counting("OverloadedLocations")));
    EXPECT_EQ(runs, 1);
    // An assertion that stops the case, as the next line reads the window through this pointer.
    ASSERT_NE(lastList, nullptr);
    EXPECT_EQ(lastList->windowTitle(), "Overloaded Locations");
    EXPECT_EQ(Data::Session.PrintTo, vlp::Destination::Printer);
    ASSERT_EQ(launches.size(), 1);
    EXPECT_TRUE(launches[0].itemList);

    // A routine that fails still leaves the printer chosen.
    Params failing = ReportLaunch::NewParams("StaffIssues");
    // The exception passes through LaunchIssues to the caller, so the destination has to be
    // restored and the output closed while the stack unwinds, not after a normal return.
    failing->Callback = [](Surface&, ReportParams&, frmErrors*) { throw std::runtime_error("fault"); };
    EXPECT_THROW(ReportLaunch::LaunchIssues(true, "Staff Issues", vlp::Orientation::Portrait, false, failing),
                 std::runtime_error);
    EXPECT_EQ(Data::Session.PrintTo, vlp::Destination::Printer);
    EXPECT_FALSE(vlp::ReportOpen());

    // Switched off: the toolbar's destination, with no result list.
    Data::Session.PrintTo = vlp::Destination::TextFile;
    scripted->NextFile(dir.filePath("issues.txt"));
    // The first run left its window here. After clearing it, the count of 2 shows that the routine
    // ran again, and the null shows that it was handed no list.
    lastList = nullptr;
    ASSERT_TRUE(ReportLaunch::LaunchIssues(false, "Overloaded Locations", vlp::Orientation::Portrait, false,
                                           Counting("OverloadedLocations")));
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(lastList, nullptr);
}

}  // namespace
