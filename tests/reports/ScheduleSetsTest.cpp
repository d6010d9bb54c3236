// The bunk, staff and camper schedules of many records, started from their buttons in the report chooser: read in
// sets for a part of the records at a time, they print the same rows, pages and order as record by record, in a
// number of statements that does not grow with the records.
#include "ReportTabFixture.h"
#include "support/FailingRead.h"
#include "support/JobRecord.h"
#include "support/SchedulesPerRecord.h"

#include "importexport/ProgressSink.h"
#include "reports/ReportKit.h"
#include "users/UserStore.h"
#include "campers/frmPrepSignup.h"
#include "data/Data_Batch.h"
#include "data/Data_Transaction.h"
#include "data/RecordCodes.h"
#include "platform/ListBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <functional>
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
        return PrintBy(
            button,
            [&] {
                picks << pick;
                Press(button);
            },
            destination, perRecord);
    }
    // The same for any press that launches one report.
    Output PrintBy(const QString& button, const std::function<void()>& press, qint64 destination, bool perRecord) {
        std::optional<SchedulesPerRecord::Scope> reference;
        if (perRecord) reference.emplace();
        const bool pdf = destination == vlp::Destination::PDFFile;
        Data::Session.PrintTo = destination;
        const QString file =
            Path(QStringLiteral("%1-%2-%3.%4").arg(button).arg(++runs).arg(perRecord).arg(pdf ? "pdf" : "txt"));
        ui.NextFile(file);
        Output out;
        {
            const JobRecord::Statements counted;
            press();
            out.statements = counted.Count();
        }
        out.text = pdf ? Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")})
                       : ReadText(file);
        out.pages = pdf ? PageCount(file) : 0;
        return out;
    }
    // Both forms on a text file and a PDF file: the same text, the same pages; the set form's text and statements.
    Output Compare(const QString& button, const QList<qint64>& pick) {
        return CompareBy(button, [&] {
            picks << pick;
            Press(button);
        });
    }
    Output CompareBy(const QString& button, const std::function<void()>& press) {
        Output sets;
        for (const qint64 destination : {vlp::Destination::TextFile, vlp::Destination::PDFFile}) {
            const Output perRecord = PrintBy(button, press, destination, true);
            sets = PrintBy(button, press, destination, false);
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

// A run of three parts, each part's reads sent ahead while the part before prints: the same schedules as record by
// record, a camper who works as staff too among them with both kinds of tickets.
TEST_F(ScheduleSets, PartsReadWhileThePartBeforePrintsPrintAsRecordByRecord) {
    const qint64 signup =
        AddEvent(3, season.activityPeriod[2], season.actLoc[3], season.actLocActivity[3], season.etypeSignup);
    AddCamper(signup, season.camper[0]);
    AddCamper(signup, season.cit[0]);
    AddStaff(season.BunkEvent(3, 2, 1), season.cit[0]);
    Exec("UPDATE staff SET StaffType=12 WHERE StaffID=?", {season.cit[0]});
    QList<qint64> campers;
    while (campers.size() <= 2 * Reporting::kSchedulesPerRead) campers << Listed(season.camper) << season.cit[0];
    const Output perRecord = Print("cmdCamperSchedules", campers, vlp::Destination::TextFile, true);
    const Output sets = Print("cmdCamperSchedules", campers, vlp::Destination::TextFile, false);
    EXPECT_TRUE(sets.text.contains("Staff:")) << sets.text.left(2000).toStdString();
    EXPECT_EQ(sets.text.toStdString(), perRecord.text.toStdString());
    EXPECT_LT(sets.statements, perRecord.statements);
}

// A part whose events show more bunk lists than one statement takes: the lists come from the days' tickets once for
// the run, the same names in the same order as the server's function gives each, in fewer statements than a list
// of keys per thousand events.
TEST_F(ScheduleSets, BunkListsOfMoreEventsThanAStatementTakesPrintAsRecordByRecord) {
    Exec("UPDATE act SET BunkNameOnBunkSched=1");
    // Events of two bunks, the second listed before the first by display order.
    ASSERT_GE(season.bunk.size(), 4);
    for (const qint64 event : {season.BunkEvent(2, 1, 0), season.BunkEvent(2, 2, 1), season.BunkEvent(2, 3, 2)})
        AddBunk(event, season.bunk[3]);
    Exec("UPDATE bunk SET DisplayOrder=DisplayOrder+100 WHERE BunkID<>?", {season.bunk[3]});
    // A thousand more events of the first bunk on its own days: they share its cells.
    const qint64 before = Count("SELECT COALESCE(MAX(EventID), 0) FROM event");
    QList<QVariantList> events;
    for (int i = 0; i < Data::kKeysPerStatement; ++i) {
        const int day = i % 7;
        events.append({season.actLocActivity[0], season.actLoc[0], season.etypeActivity, day, season.WeekOf(day),
                       season.WeekdayOf(day), season.activityPeriod[0]});
    }
    ASSERT_TRUE(Data::RunUnit("The events", [&] {
        return Data::InsertRows(RecordCode::Event,
                                {"ActID", "ActLocID", "ETypeID", "DayOfCamp", "Week", "Day", "PeriodID"}, events);
    }));
    QList<QVariantList> tickets;
    for (const QString& id : JobRecord::Rows("SELECT EventID FROM event WHERE EventID>?", {before}))
        tickets.append({id.toLongLong(), season.bunk[0]});
    ASSERT_TRUE(Data::RunUnit("The tickets", [&] {
        return Data::InsertRows(RecordCode::BunkTicket, {"EventID", "BunkID"}, tickets);
    }));
    const QString twoBunks = JobRecord::Rows("SELECT GetBunkList(?)", {season.BunkEvent(2, 1, 0)}).value(0);
    ASSERT_TRUE(twoBunks.contains(QLatin1Char(','))) << twoBunks.toStdString();
    Compare("cmdBunkSchedules", Listed(season.bunk));
}

// The signup grids of many campers, placards of many persons and the counselors' medication times of many bunks:
// read in sets, the same rows, pages and order as record by record, in statements that do not grow with them.
TEST_F(ScheduleSets, SignupSheetsPlacardsAndMedicationTimesPrintAsRecordByRecord) {
    Data::Days.DayBegin = 0;
    Data::Days.DayEnd = 6;
    const qint64 p0 = season.activityPeriod[0], p1 = season.activityPeriod[1];
    const auto signup = [&](qint64 day, qint64 period, int a) {
        return AddEvent(day, period, season.actLoc[a % 4], season.actLocActivity[a % 4], season.etypeSignup);
    };
    const qint64 e1 = signup(1, p0, 0), e2 = signup(1, p0, 1), e3 = signup(2, p1, 2), e4 = signup(3, p0, 3);
    const qint64 hidden = signup(2, p0, 4), late = signup(9, p0, 5);
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {hidden});
    QList<QVariantList> requests;
    // Two requests in one cell, one with the same choice, a hidden event and one after the range.
    for (const QVariantList& r : QList<QVariantList>{{e1, season.camper[0], 1},
                                                     {e2, season.camper[0], 2},
                                                     {e3, season.camper[0], 3},
                                                     {e4, season.camper[1], 1},
                                                     {e2, season.camper[1], 1},
                                                     {hidden, season.camper[1], 2},
                                                     {late, season.camper[2], 1},
                                                     {e3, season.cit[0], 1}})
        requests << r;
    QVector<qint64> ids;
    ASSERT_TRUE(Data::AllocItems(RecordCode::CamperRequest,
                                 {QStringLiteral("EventID"), QStringLiteral("CamperStaffID"), QStringLiteral("Choice")},
                                 requests, ids));
    Exec("UPDATE staff SET UseNickname=1, Nickname='Bee' WHERE StaffID=?", {season.camper[1]});

    // Missing persons print nothing; a person listed twice twice; one without requests only the heading.
    QList<qint64> campers = Listed(season.camper) << season.cit[0] << 999999 << season.camper[0];
    const Output sheets = Compare("cmdSignupSheets", campers);
    EXPECT_TRUE(sheets.text.contains("(2) ")) << sheets.text.toStdString();
    EXPECT_TRUE(sheets.text.contains("Bee")) << sheets.text.toStdString();
    const Output twoSheets =
        Print("cmdSignupSheets", {season.camper[0], season.camper[1]}, vlp::Destination::TextFile, false);
    EXPECT_EQ(sheets.statements, twoSheets.statements);

    // Persons of every kind, one without a bunk.
    QList<qint64> persons = Listed(season.camper)
                            << season.specialist[0] << season.counselor[0] << 999999 << season.camper[0];
    const Output placards = Compare("cmdPlacard", persons);
    const Output twoPlacards = Print("cmdPlacard", {season.camper[0], 999999}, vlp::Destination::TextFile, false);
    EXPECT_EQ(placards.statements, twoPlacards.statements);

    // Medication times: two doses of one person, two persons at a time, one outside the range, an inactive one,
    // a counselor (not camper side), a bunk without any and a bunk listed twice.
    const auto med = [&](qint64 person, const QString& first, const QString& last, bool breakfast, bool bedTime) {
        const qint64 id = Data::AllocItem(RecordCode::Medication, "StaffID", person);
        ASSERT_GT(id, 0);
        Exec(
            "UPDATE medication SET Medication='M', Dose='1', StartDate=?, EndDate=?, Breakfast=?, BedTime=? WHERE "
            "MedID=?",
            {first, last, breakfast ? 1 : 0, bedTime ? 1 : 0, id});
    };
    const QString b = ReportKit::SqlDate(0), e = ReportKit::SqlDate(6);
    med(season.camper[0], b, e, true, true);
    med(season.camper[0], b, e, true, false);
    med(season.camper[1], b, e, true, false);
    med(season.camper[2], QStringLiteral("2001-01-01"), QStringLiteral("2001-01-02"), true, false);
    med(season.camper[3], b, e, false, true);
    med(season.counselor[0], b, e, true, false);
    med(season.camper.last(), b, e, true, false);
    Exec("UPDATE staff SET Active=0 WHERE StaffID=?", {season.camper[3]});
    Exec("UPDATE staff SET UseNickname=1, Nickname='Doc' WHERE StaffID=?", {season.camper[0]});
    const QList<qint64> bunks = Listed(season.bunk) << 999999 << season.camperBunk[0];
    const Output meds = Compare("cmdMedListCounselor", bunks);
    EXPECT_TRUE(meds.text.contains("After Breakfast")) << meds.text.toStdString();
    EXPECT_TRUE(meds.text.contains("Before Bedtime")) << meds.text.toStdString();
    EXPECT_TRUE(meds.text.contains("Doc")) << meds.text.toStdString();
    const Output oneBunk = Print("cmdMedListCounselor", {season.camperBunk[0]}, vlp::Destination::TextFile, false);
    EXPECT_EQ(meds.statements, oneBunk.statements);
}

// The Prepare Signups window's signup sheets and event lists: the events' descriptions read at once, the same
// sheets, pages and order as event by event.
TEST_F(ScheduleSets, PrepareSignupsPrintoutsPrintAsEventByEvent) {
    Data::Days.DayBegin = 0;
    Data::Days.DayEnd = 6;
    const qint64 p0 = season.activityPeriod[0], p1 = season.activityPeriod[1];
    QList<qint64> events;
    for (int a = 0; a < 6; ++a)
        events << AddEvent(a % 3, a < 3 ? p0 : p1, season.actLoc[a % 4], season.actLocActivity[a % 4],
                           season.etypeSignup);
    // A group of two events shares a sheet; a chained event shows its arrow; bunks and limits on the sheets.
    Exec("UPDATE event SET GroupID=77 WHERE EventID IN (?, ?)", {events[1], events[4]});
    Exec("UPDATE event SET ChainEventID=? WHERE EventID=?", {events[3], events[0]});
    Exec("UPDATE event SET MinCampers=3, MaxCampers=14 WHERE EventID=?", {events[2]});
    AddBunk(events[2], season.bunk[0]);
    AddBunk(events[2], season.bunk[1]);
    const qint64 hidden = AddEvent(1, p0, season.actLoc[0], season.actLocActivity[0], season.etypeSignup);
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {hidden});

    QPointer<frmPrepSignup> prep = frmPrepSignup::ShowWindow();
    ASSERT_TRUE(prep);
    for (int row = 0; row < prep->lstEType->RowCount(); ++row)
        prep->lstEType->topLevelItem(row)->setSelected(prep->lstEType->Cell(row, 0).toLongLong() == season.etypeSignup);
    prep->cbxEType->setCurrentIndex(prep->cbxEType->findText(QStringLiteral("Signup")));
    const Output sheets = CompareBy("PrepSignupSheets", [&] { prep->cmdSignupSheet_Action(); });
    EXPECT_TRUE(sheets.text.contains("-->")) << sheets.text.toStdString();
    const Output list = CompareBy("PrepEventList", [&] { prep->cmdPrintEventList_Action(); });
    const Output choices = CompareBy("PrepEventListChoices", [&] { prep->cmdPrintEventListChoices_Action(); });
    EXPECT_FALSE(choices.text.isEmpty());
    // Labels and bunk lists of every bunk, a camper without a stay in the range left out.
    Exec("UPDATE staff SET StartDate='2001-01-01', EndDate='2001-01-02' WHERE StaffID=?", {season.camper[1]});
    for (int row = 0; row < prep->lstBunks->RowCount(); ++row) prep->lstBunks->topLevelItem(row)->setSelected(true);
    prep->txtCount->setText(QStringLiteral("2"));
    prep->cbxIdentify->setCurrentIndex(1);
    prep->chSkip->setChecked(true);
    const Output labels = CompareBy("PrepLabels", [&] { prep->cmdLabels_Action(); });
    prep->chAdvance->setChecked(true);
    CompareBy("PrepLabels", [&] { prep->cmdLabels_Action(); });
    const Output bunkLists = CompareBy("PrepBunkList", [&] { prep->cmdList_Action(); });
    EXPECT_TRUE(bunkLists.text.contains("Cabin")) << bunkLists.text.toStdString();

    // Twice the events, the same statements.
    for (int a = 0; a < 6; ++a)
        AddEvent(4 + a % 2, p1, season.actLoc[a % 4], season.actLocActivity[a % 4], season.etypeSignup);
    for (const auto& [press, before] : QList<std::pair<std::function<void()>, int>>{
             {[&] { prep->cmdSignupSheet_Action(); }, sheets.statements},
             {[&] { prep->cmdPrintEventList_Action(); }, list.statements},
             {[&] { prep->cmdPrintEventListChoices_Action(); }, choices.statements}})
        EXPECT_EQ(PrintBy("Prep", press, vlp::Destination::TextFile, false).statements, before);
    // One bunk, as many as all of them.
    prep->lstBunks->clearSelection();
    prep->lstBunks->topLevelItem(0)->setSelected(true);
    EXPECT_EQ(PrintBy(
                  "Prep", [&] { prep->cmdLabels_Action(); }, vlp::Destination::TextFile, false)
                  .statements,
              labels.statements);
    EXPECT_EQ(PrintBy(
                  "Prep", [&] { prep->cmdList_Action(); }, vlp::Destination::TextFile, false)
                  .statements,
              bunkLists.statements);
    prep->close();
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

// A stop ends the report after the schedule it has done, on a text file and on a PDF file drawn in chunks on the
// workers alike: no file is made, not even of the part, and the box says the printout was stopped.
TEST_F(ScheduleSets, ALongPrintoutShowsItsProgressAndStopsWhenAsked) {
    // Every camper three times: the chunks of two pages go to the workers before the stop.
    QList<qint64> campers;
    for (int i = 0; i < 3; ++i) campers += Listed(season.camper);
    vlp::SetPdfDrawing({1, 2, 2, {}});
    for (const qint64 destination : {vlp::Destination::TextFile, vlp::Destination::PDFFile}) {
        SCOPED_TRACE(destination);
        StoppingSink sink;
        ReportKit::SetProgressSink([&sink]() -> ProgressSink* { return &sink; });
        const qsizetype boxes = ui.Boxes().size();
        ui.ExpectBox(1, QStringLiteral("The printout was stopped"));
        const QString file = Path(QStringLiteral("stopped-%1").arg(destination));
        ui.NextFile(file);
        Data::Session.PrintTo = destination;
        picks << campers;
        Press(QStringLiteral("cmdCamperSchedules"));
        ReportKit::SetProgressSink({});
        const double part = 100.0 / double(campers.size());
        EXPECT_EQ(sink.progress, (QList<double>{0, part, 2 * part, 0}));
        EXPECT_EQ(sink.status, (QStringList{"Printing schedules ...", Users::UserStore::StatusLine()}));
        EXPECT_FALSE(QFileInfo::exists(file));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
        ASSERT_EQ(ui.Boxes().size(), boxes + 1);
        EXPECT_EQ(ui.Boxes().last().message, QStringLiteral("The printout was stopped: no file was made."));
        // The next printout is not stopped by the last one's stop.
        ui.NextFile(file);
        picks << QList<qint64>{season.camper[0]};
        Press(QStringLiteral("cmdCamperSchedules"));
        EXPECT_TRUE(QFileInfo::exists(file));
        QFile::remove(file);
    }
    vlp::SetPdfDrawing({});
}

}  // namespace

namespace {

// A part of the records whose read fails (told once) ends each of its schedules where that read left it: a failed
// heading read after the title, a failed period or event read after the heading. The next part prints
// whole.
TEST_F(ScheduleSets, AFailedReadEndsTheSchedulesOfItsPartAndTheRunGoesOn) {
    struct Case {
        const char* name;
        QString table, marker;
        bool named;  // the failed part's schedules show their heading
    };
    const Case cases[] = {
        {"the headings", "staff", "staff.StaffID AS GridOwner, staff.Firstname", false},
        {"the periods", "period", "SELECT * FROM period ORDER BY `DisplayOrder`", true},
        {"the own events", "stkt", "stkt.StaffID AS GridOwner, event.EventID", true},
    };
    const qint64 first = season.specialist[0], next = season.specialist[1];
    const auto name = [](qint64 id) {
        return JobRecord::Rows("SELECT CONCAT(Firstname, ' ', Lastname) FROM staff WHERE StaffID=?", {id}).value(0);
    };
    // The first part is one record over and over, the second part the other record.
    QList<qint64> pick;
    for (qsizetype i = 0; i < Reporting::kFirstSchedulesPerRead; ++i) pick << first;
    pick << next;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data::Session.PrintTo = vlp::Destination::TextFile;
        const QString file = Path(QStringLiteral("failed-%1.txt").arg(++runs));
        ui.NextFile(file);
        ui.ExpectBox(1, "Database error ");
        {
            FailingRead failing(dbName, c.table, c.marker);
            picks << pick;
            Press("cmdStaffSchedules");
            EXPECT_EQ(failing.Failed(), 1);
        }
        const QString text = ReadText(file);
        EXPECT_EQ(text.count(vlp::page.ReportTitle), pick.size());
        EXPECT_EQ(text.count(name(first)), c.named ? pick.size() - 1 : 0);
        EXPECT_EQ(text.count(name(next)), 1);
        EXPECT_EQ(text.count(vlp::page.ReportFooter), 1);
    }
}

}  // namespace
