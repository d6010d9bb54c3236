// The bunk, staff and camper schedules of many records, started from their buttons in the report chooser: read in
// sets for a part of the records at a time, they print the same rows, pages and order as record by record, in a
// number of statements that does not grow with the records.
#include "ReportTabFixture.h"
#include "support/JobRecord.h"
#include "support/SchedulesPerRecord.h"

#include "importexport/ProgressSink.h"
#include "reports/ReportKit.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class ScheduleSets : public ReportTabTest {
protected:
    void SetUp() override {
        ReportTabTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Days.DayBegin = 0;
        Data::Days.DayEnd = 6;
    }

    struct Output {
        QString text;
        qint64 pages = 0;
        int statements = 0;
    };
    // What a button prints to a file of the destination for the records picked, as the set form or record by
    // record.
    Output Print(const QString& button, const QList<qint64>& pick, qint64 destination, bool perRecord) {
        std::optional<SchedulesPerRecord::Scope> reference;
        if (perRecord) reference.emplace();
        const bool pdf = destination == vlp::Destination::PDFFile;
        Data::Session.PrintTo = destination;
        const QString file =
            Path(QStringLiteral("%1-%2-%3.%4").arg(button).arg(++runs).arg(perRecord).arg(pdf ? "pdf" : "txt"));
        ui.NextFile(file);
        picks << pick;
        Output out;
        {
            const JobRecord::Statements counted;
            Press(button);
            out.statements = counted.Count();
        }
        out.text = pdf ? Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")})
                       : ReadText(file);
        out.pages = pdf ? PageCount(file) : 0;
        return out;
    }
    // Both forms on a text file and a PDF file: the same text, the same pages; the set form's text and statements.
    Output Compare(const QString& button, const QList<qint64>& pick) {
        Output sets;
        for (const qint64 destination : {vlp::Destination::TextFile, vlp::Destination::PDFFile}) {
            const Output perRecord = Print(button, pick, destination, true);
            sets = Print(button, pick, destination, false);
            EXPECT_FALSE(sets.text.trimmed().isEmpty()) << button.toStdString();
            EXPECT_EQ(sets.text.toStdString(), perRecord.text.toStdString()) << button.toStdString();
            EXPECT_EQ(sets.pages, perRecord.pages) << button.toStdString();
            EXPECT_LT(sets.statements, perRecord.statements) << button.toStdString();
        }
        return sets;
    }
    static QList<qint64> Listed(const QVector<qint64>& ids) { return QList<qint64>(ids.cbegin(), ids.cend()); }

    int runs = 0;
};

TEST_F(ScheduleSets, SchedulesOfManyRecordsPrintAsRecordByRecord) {
    // Cells of every layer: a record's own events, two of them in one cell and a custom one, bunk and staff names
    // where the activity shows them, staff levels, a camper's bunk, the unit's and the camp's default staff.
    Exec("UPDATE act SET BunkNameOnBunkSched=1, StaffNameOnBunkSched=1, ETypeNameOnBunkSched=1 WHERE ActID=?",
         {season.activity[0]});
    Exec("UPDATE act SET BunkNameOnStaffSched=1, StaffNameOnStaffSched=1 WHERE ActID=?", {season.activity[1]});
    const qint64 twin = AddActivityEvent(2, season.activityPeriod[0], 1);
    AddBunk(twin, season.bunk[0]);
    const qint64 custom = AddActivityEvent(4, season.mealPeriod, 2, QStringLiteral("Campfire"));
    AddBunk(custom, season.bunk[1]);
    for (const qint64 event : {season.BunkEvent(0, 1, 0), season.BunkEvent(1, 1, 0), season.BunkEvent(2, 4, 2)}) {
        AddStaff(event, season.specialist[0], 2);
        AddStaff(event, season.counselor[1], 1);
    }
    AddStaff(season.BunkEvent(0, 2, 0), season.specialist[1], 3);
    AddStaff(season.BunkEvent(0, 2, 0), season.specialist[1], 1);  // twice at one time
    // The units' default staff hold events where some bunks have none.
    const qint64 unitEvent = AddActivityEvent(5, season.mealPeriod, 0);
    AddStaff(unitEvent, season.unitDefaultStaff[0]);
    AddStaff(AddActivityEvent(5, season.mealPeriod, 1), season.unitDefaultStaff[0]);  // loses to the first made
    AddStaff(AddActivityEvent(6, season.mealPeriod, 3), season.unitDefaultStaff[1]);
    // Campers' own tickets, a hidden one, and a camper who works as staff too.
    const qint64 signup =
        AddEvent(3, season.activityPeriod[2], season.actLoc[3], season.actLocActivity[3], season.etypeSignup);
    AddCamper(signup, season.camper[0]);
    AddCamper(signup, season.camper[4]);
    AddCamper(signup, season.camper[5], true);
    AddCamper(signup, season.cit[0]);
    AddStaff(season.BunkEvent(3, 2, 1), season.cit[0]);
    Exec("UPDATE staff SET StaffType=12 WHERE StaffID=?", {season.cit[0]});
    Exec("UPDATE staff SET Dept1ID=?, Dept3ID=?, UseNickname=1, Nickname='Doc' WHERE StaffID=?",
         {season.dept[0], season.dept[1], season.specialist[0]});

    // Missing records print nothing; a record listed twice twice.
    QList<qint64> campers = Listed(season.camper) << season.cit[0] << 999999 << season.camper[0];
    const Output camperSchedules = Compare("cmdCamperSchedules", campers);
    EXPECT_TRUE(camperSchedules.text.contains("Cabin:")) << camperSchedules.text.toStdString();
    EXPECT_TRUE(camperSchedules.text.contains("Staff:")) << camperSchedules.text.toStdString();

    const Output byBunk = Compare("cmdCamperSchedByBunk", Listed(season.bunk));
    EXPECT_TRUE(byBunk.text.contains("Cabin:")) << byBunk.text.toStdString();

    QList<qint64> staff = Listed(season.specialist)
                          << season.counselor[1] << season.unitDefaultStaff[0] << season.defaultStaff << 999999;
    const Output staffSchedules = Compare("cmdStaffSchedules", staff);
    EXPECT_TRUE(staffSchedules.text.contains("** 2 **")) << staffSchedules.text.toStdString();
    EXPECT_TRUE(staffSchedules.text.contains("Doc")) << staffSchedules.text.toStdString();

    const Output bunkSchedules = Compare("cmdBunkSchedules", Listed(season.bunk) << 999999 << season.bunk[0]);
    EXPECT_TRUE(bunkSchedules.text.contains("** 2 **")) << bunkSchedules.text.toStdString();
    EXPECT_TRUE(bunkSchedules.text.contains("Campfire")) << bunkSchedules.text.toStdString();
    EXPECT_TRUE(bunkSchedules.text.contains("Staff")) << bunkSchedules.text.toStdString();

    // The statements of a part of the records: as many for the bunks as for one bunk and its twin.
    const Output two = Print("cmdBunkSchedules", {season.bunk[0], season.bunk[1]}, vlp::Destination::TextFile, false);
    EXPECT_EQ(bunkSchedules.statements, two.statements);
}

// The main window's bar and status line, and a user who asks to stop once two schedules are printed.
class StoppingSink : public ProgressSink {
public:
    void SetProgress(double percent) override { progress << percent; }
    void SetStatus(const QString& text) override { status << text; }
    bool StopRequested() override { return ++asked >= 2; }
    QList<double> progress;
    QStringList status;
    int asked = 0;
};

TEST_F(ScheduleSets, ALongPrintoutShowsItsProgressAndStopsWhenAsked) {
    StoppingSink sink;
    ReportKit::SetProgressSink([&sink]() -> ProgressSink* { return &sink; });
    const Output out = Print("cmdCamperSchedules", Listed(season.camper), vlp::Destination::TextFile, false);
    ReportKit::SetProgressSink({});
    EXPECT_EQ(out.text.count("Test Season"), 2) << out.text.toStdString();
    const double part = 100.0 / double(season.camper.size());
    EXPECT_EQ(sink.progress, (QList<double>{0, part, 2 * part, 0}));
    EXPECT_EQ(sink.status, (QStringList{"Printing schedules ...", ""}));
}

}  // namespace
