// The printouts a camp office runs every week, on the big season, each started through the report chooser's own
// handler over all its records and written to a PDF file: the camper schedules of all campers (also by bunk) over
// one week and the whole season, the staff schedules of all staff and the bunk schedules of all bunks over the
// season, read in sets (`Sets`) and record by record (`PerRecord`), and the activity schedules of every
// activity-location over the season with the memory the process takes for them. Each case reports the statements
// the doors sent and the server's count (`server_statements`: every statement the server ran, those inside stored
// functions included), the pages of the file and, for the activity schedules, `peak_mb` (the process's peak above its
// size before the run). Run by hand against the local test server; see bench/README.md.
#include "BenchSeason.h"

#include "campers/frmPrepSignup.h"
#include "data/Data_Batch.h"
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "output/vlp.h"
#include "output/frmErrors.h"
#include "output/vlp_gui.h"
#include "platform/ListBox.h"
#include "reports/IssueFrame.h"
#include "reports/ReportKit.h"
#include "controls/SwitchButton.h"
#include "platform/PopupTags.h"
#include "reports/ReportLaunch.h"
#include "reports/frmReports.h"
#include "support/EventListsPerRecord.h"
#include "support/ReferenceScope.h"
#include "support/SchedulesPerRecord.h"
#include "support/ValidatePerRecord.h"
#include "validate/Validate.h"
#include "support/ScriptedUi.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTextLayout>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeWidgetItem>

#include <malloc.h>

#include <algorithm>
#include <deque>

#include <functional>
#include <optional>
#include <span>

namespace {

BenchSeason* bench = nullptr;
QTemporaryDir* files = nullptr;
ScriptedUi* ui = nullptr;
QPointer<frmReports> chooser;
QList<qint64> campers, staff, bunks, actLocs;

QList<qint64> Ids(const QString& sql) {
    Data::RowSet rs;
    QList<qint64> ids;
    if (!Data::DBSelect(rs, sql)) return ids;
    for (; !rs.AtEnd(); rs.MoveNext()) ids << rs.IntegerValue(0);
    return ids;
}

// The process's resident size now and at its peak, in kB; the peak starts again from now when reset.
qint64 Memory(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    const QRegularExpression line(QStringLiteral("^%1:\\s+(\\d+)").arg(QLatin1String(field)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = line.match(QString::fromLatin1(status.readAll()));
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}
// Memory the earlier runs freed goes back to the system first: otherwise the run reuses it without the resident
// size growing, and its peak looks like a fraction of what it takes.
void ResetPeak() {
    malloc_trim(0);
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

qint64 Pages(const QString& pdf) {
    if (!QFile::exists(pdf)) return 0;
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(60000)) return -1;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

struct Job {
    void (frmReports::*handler)();
    const QList<qint64>* picked;
    qint64 lastDay;               // -1: the whole season
    void (*prepare)() = nullptr;  // the chooser's fields the handler reads, set before it runs
    ReportRoutine (*reference)(const QString&) = SchedulesPerRecord::Routine;  // the per-record forms
};

// One run of the handler over the records, to report.pdf; the pickers answer with the records.
QString RunJob(const Job& job, bool perRecord) {
    std::optional<ReferenceScope> reference;
    if (perRecord) reference.emplace(job.reference);
    Data::Days.DayBegin = 0;
    Data::Days.DayEnd = job.lastDay < 0 ? bench->S().days - 1 : job.lastDay;
    const QString file = files->filePath(QStringLiteral("report.pdf"));
    ui->NextFile(file);
    const QList<qint64> picked = *job.picked;
    ReportLaunch::SetRecordPicker([picked](qint64) { return std::optional<QList<qint64>>(picked); });
    ReportLaunch::SetPersonPicker([picked](qint64) { return std::optional<QList<qint64>>(picked); });
    if (job.prepare) job.prepare();
    (chooser.data()->*job.handler)();
    return file;
}

// Every timed run of each case, in milliseconds, for the floors' ratios.
QHash<QString, QList<double>> printoutRuns;

// One run writes report.pdf (or fills a result list); after, when given, follows each run outside the clock.
void TimeRun(benchmark::State& state, const char* key, const std::function<void()>& run, bool memory = false,
             const std::function<void()>& after = {}) {
    static QHash<QString, QList<double>> counted;
    if (!counted.contains(key)) {
        // A run that writes no file (nothing to print) counts no pages, never the last case's.
        QFile::remove(files->filePath(QStringLiteral("report.pdf")));
        const qint64 disk = SessionStatus(QStringLiteral("Created_tmp_disk_tables"));
        const qint64 server = ServerStatements();
        const int statements = CountStatements(run);
        if (after) after();
        counted.insert(key, {double(statements), double(ServerStatements() - server),
                             double(Pages(files->filePath(QStringLiteral("report.pdf")))),
                             double(SessionStatus(QStringLiteral("Created_tmp_disk_tables")) - disk)});
        // VELLINOR_BENCH_PDF_DIR keeps each case's file, so that two builds can be shown to print the same.
        const QString keep = qEnvironmentVariable("VELLINOR_BENCH_PDF_DIR");
        if (!keep.isEmpty()) {
            // The table's cases are named BM_Chooser/<report>: one file each in the folder itself.
            const QString kept = keep + QLatin1Char('/') +
                                 QString::fromLatin1(key).replace(QLatin1Char('/'), QLatin1Char('_')) +
                                 QStringLiteral(".pdf");
            QFile::remove(kept);
            QFile::copy(files->filePath(QStringLiteral("report.pdf")), kept);
        }
    }
    double peak = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        ResetPeak();
        const qint64 before = Memory("VmRSS");
        clock.start();
        run();
        printoutRuns[QString::fromLatin1(key)] << double(clock.nsecsElapsed()) / 1.0e6;
        peak = std::max(peak, double(Memory("VmHWM") - before) / 1024.0);
        if (after) after();
    }
    const QList<double> c = counted.value(key);
    state.counters["statements"] = c.at(0);
    state.counters["server_statements"] = c.at(1);
    state.counters["pages"] = c.at(2);
    // Scratch tables the server had to put on disk for one run (past its in-memory limit).
    state.counters["disk_tables"] = c.at(3);
    if (memory) state.counters["peak_mb"] = peak;
}

void Time(benchmark::State& state, const char* key, const Job& job, bool perRecord, bool memory = false) {
    TimeRun(
        state, key, [&] { RunJob(job, perRecord); }, memory);
}

constexpr qint64 kWeekEnd = 6;

const Job kCampersWeek{&frmReports::cmdCamperSchedules_Action, &campers, kWeekEnd};
const Job kCampersByBunkWeek{&frmReports::cmdCamperSchedByBunk_Action, &bunks, kWeekEnd};
const Job kCampersSeason{&frmReports::cmdCamperSchedules_Action, &campers, -1};
const Job kStaffSeason{&frmReports::cmdStaffSchedules_Action, &staff, -1};
const Job kBunksSeason{&frmReports::cmdBunkSchedules_Action, &bunks, -1};
const Job kActivitiesSeason{&frmReports::cmdActSchedule_Action, &actLocs, -1};

void BM_CamperSchedulesWeekSets(benchmark::State& s) {
    Time(s, "BM_CamperSchedulesWeekSets", kCampersWeek, false);
}
void BM_CamperSchedulesWeekPerRecord(benchmark::State& s) {
    Time(s, "BM_CamperSchedulesWeekPerRecord", kCampersWeek, true);
}
void BM_CamperSchedByBunkWeekSets(benchmark::State& s) {
    Time(s, "BM_CamperSchedByBunkWeekSets", kCampersByBunkWeek, false);
}
void BM_CamperSchedByBunkWeekPerRecord(benchmark::State& s) {
    Time(s, "BM_CamperSchedByBunkWeekPerRecord", kCampersByBunkWeek, true);
}
void BM_CamperSchedulesSeasonSets(benchmark::State& s) {
    Time(s, "BM_CamperSchedulesSeasonSets", kCampersSeason, false);
}
void BM_CamperSchedulesSeasonPerRecord(benchmark::State& s) {
    Time(s, "BM_CamperSchedulesSeasonPerRecord", kCampersSeason, true);
}
void BM_StaffSchedulesSeasonSets(benchmark::State& s) {
    Time(s, "BM_StaffSchedulesSeasonSets", kStaffSeason, false);
}
void BM_StaffSchedulesSeasonPerRecord(benchmark::State& s) {
    Time(s, "BM_StaffSchedulesSeasonPerRecord", kStaffSeason, true);
}
void BM_BunkSchedulesSeasonSets(benchmark::State& s) {
    Time(s, "BM_BunkSchedulesSeasonSets", kBunksSeason, false);
}
void BM_BunkSchedulesSeasonPerRecord(benchmark::State& s) {
    Time(s, "BM_BunkSchedulesSeasonPerRecord", kBunksSeason, true);
}
void BM_ActivitySchedulesSeasonPdf(benchmark::State& s) {
    Time(s, "BM_ActivitySchedulesSeasonPdf", kActivitiesSeason, false, true);
}
// The staff scheduling issues of every active staff member over the season (no picker: the report lists them all).
const Job kStaffIssuesSeason{&frmReports::cmdStaffQuality_Action, &staff, -1};
void BM_StaffIssuesSeasonSets(benchmark::State& s) {
    Time(s, "BM_StaffIssuesSeasonSets", kStaffIssuesSeason, false);
}
void BM_StaffIssuesSeasonPerRecord(benchmark::State& s) {
    Time(s, "BM_StaffIssuesSeasonPerRecord", kStaffIssuesSeason, true);
}

// ---- Signup sheets, placards, the counselors' medication list and the Prepare Signups printouts ----

// Every camper's three requests on day 0's signup events and a medication for every third camper (breakfast, and
// bed time for every second), written once before the first of these cases.
QList<qint64> everyone;
bool PrepareSignupsAndMeds() {
    static std::optional<bool> done;
    if (done) return *done;
    done = false;
    QVector<qint64> events;
    if (!MakeDayZeroRequests(bench->S(), events)) return false;
    QList<QVariantList> meds;
    const QString first = ReportKit::SqlDate(0), last = ReportKit::SqlDate(bench->S().days - 1);
    for (qsizetype c = 0; c < campers.size(); c += 3)
        meds.append({campers[c], QStringLiteral("M"), QStringLiteral("1"), first, last, 1, c % 2 == 0 ? 1 : 0});
    QVector<qint64> ids;
    if (!Data::AllocItems(RecordCode::Medication,
                          {QStringLiteral("StaffID"), QStringLiteral("Medication"), QStringLiteral("Dose"),
                           QStringLiteral("StartDate"), QStringLiteral("EndDate"), QStringLiteral("Breakfast"),
                           QStringLiteral("BedTime")},
                          meds, ids))
        return false;
    everyone = Ids(QStringLiteral("SELECT StaffID FROM staff WHERE Active<>0 ORDER BY Lastname, Firstname, StaffID"));
    bench->Analyze(QStringLiteral("request, medication, staff"));
    done = true;
    return true;
}

const Job kSignupSheetsSeason{&frmReports::cmdSignupSheets_Action, &campers, -1};
const Job kPlacardsEveryone{&frmReports::cmdPlacard_Action, &everyone, -1};
const Job kMedListCounselors{&frmReports::cmdMedListCounselor_Action, &bunks, -1};

void TimeChooser(benchmark::State& s, const char* key, const Job& job, bool perRecord) {
    if (!PrepareSignupsAndMeds()) {
        s.SkipWithError("the requests or medications could not be written");
        return;
    }
    Time(s, key, job, perRecord);
}

void BM_SignupSheetsSets(benchmark::State& s) {
    TimeChooser(s, "BM_SignupSheetsSets", kSignupSheetsSeason, false);
}
void BM_SignupSheetsPerRecord(benchmark::State& s) {
    TimeChooser(s, "BM_SignupSheetsPerRecord", kSignupSheetsSeason, true);
}
void BM_PlacardsSets(benchmark::State& s) {
    TimeChooser(s, "BM_PlacardsSets", kPlacardsEveryone, false);
}
void BM_PlacardsPerRecord(benchmark::State& s) {
    TimeChooser(s, "BM_PlacardsPerRecord", kPlacardsEveryone, true);
}
void BM_MedListCounselorsSets(benchmark::State& s) {
    TimeChooser(s, "BM_MedListCounselorsSets", kMedListCounselors, false);
}
void BM_MedListCounselorsPerRecord(benchmark::State& s) {
    TimeChooser(s, "BM_MedListCounselorsPerRecord", kMedListCounselors, true);
}

// The Prepare Signups window over the whole season: the signup type, every bunk, one label per camper.
QPointer<frmPrepSignup> prep;
frmPrepSignup* PrepWindow() {
    if (prep) return prep;
    prep = frmPrepSignup::ShowWindow();
    if (!prep) return nullptr;
    for (int row = 0; row < prep->lstEType->RowCount(); ++row)
        prep->lstEType->topLevelItem(row)->setSelected(prep->lstEType->Cell(row, 0).toLongLong() ==
                                                       bench->S().etypeSignup);
    for (int row = 0; row < prep->lstBunks->RowCount(); ++row) prep->lstBunks->topLevelItem(row)->setSelected(true);
    prep->cbxEType->setCurrentIndex(prep->cbxEType->findText(QStringLiteral("Signup")));
    prep->txtCount->setText(QStringLiteral("1"));
    prep->cbxIdentify->setCurrentIndex(0);
    return prep;
}

void TimePrep(benchmark::State& s, const char* key, void (frmPrepSignup::*handler)(), bool perRecord) {
    frmPrepSignup* window = PrepareSignupsAndMeds() ? PrepWindow() : nullptr;
    if (!window) {
        s.SkipWithError("no Prepare Signups window");
        return;
    }
    TimeRun(s, key, [&] {
        std::optional<SchedulesPerRecord::Scope> reference;
        if (perRecord) reference.emplace();
        Data::Days.DayBegin = 0;
        Data::Days.DayEnd = bench->S().days - 1;
        ui->NextFile(files->filePath(QStringLiteral("report.pdf")));
        (window->*handler)();
    });
}

void BM_PrepSignupSheetsSets(benchmark::State& s) {
    TimePrep(s, "BM_PrepSignupSheetsSets", &frmPrepSignup::cmdSignupSheet_Action, false);
}
void BM_PrepSignupSheetsPerRecord(benchmark::State& s) {
    TimePrep(s, "BM_PrepSignupSheetsPerRecord", &frmPrepSignup::cmdSignupSheet_Action, true);
}
void BM_PrepEventListSets(benchmark::State& s) {
    TimePrep(s, "BM_PrepEventListSets", &frmPrepSignup::cmdPrintEventList_Action, false);
}
void BM_PrepEventListPerRecord(benchmark::State& s) {
    TimePrep(s, "BM_PrepEventListPerRecord", &frmPrepSignup::cmdPrintEventList_Action, true);
}
void BM_PrepEventListChoicesSets(benchmark::State& s) {
    TimePrep(s, "BM_PrepEventListChoicesSets", &frmPrepSignup::cmdPrintEventListChoices_Action, false);
}
void BM_PrepEventListChoicesPerRecord(benchmark::State& s) {
    TimePrep(s, "BM_PrepEventListChoicesPerRecord", &frmPrepSignup::cmdPrintEventListChoices_Action, true);
}
void BM_PrepLabelsSets(benchmark::State& s) {
    TimePrep(s, "BM_PrepLabelsSets", &frmPrepSignup::cmdLabels_Action, false);
}
void BM_PrepLabelsPerRecord(benchmark::State& s) {
    TimePrep(s, "BM_PrepLabelsPerRecord", &frmPrepSignup::cmdLabels_Action, true);
}
void BM_PrepBunkListsSets(benchmark::State& s) {
    TimePrep(s, "BM_PrepBunkListsSets", &frmPrepSignup::cmdList_Action, false);
}
void BM_PrepBunkListsPerRecord(benchmark::State& s) {
    TimePrep(s, "BM_PrepBunkListsPerRecord", &frmPrepSignup::cmdList_Action, true);
}

// The one-day lists: day 3 (a Tuesday of the first week), every period, with staff and camper counts; the
// department list of every department, with and without the campers' names.
QList<qint64> depts, none;
bool campersNamed = false;
void ChooseEventDay() {
    chooser->txtEventDate->setText(Data::CampDate(0, 3).date().toString(QStringLiteral("M/d/yyyy")));
    chooser->txtEventDate_LostFocus();
    chooser->cbxEventPeriod->setCurrentIndex(0);
    chooser->cbxEventPeriod2->setCurrentIndex(chooser->cbxEventPeriod2->count() - 1);
    chooser->swIncludeStaffEventList->SetValue(true);
    chooser->swIncludeCampersEventList->SetValue(false);
}
// The available facilities print a file for each period of the day: one file name for each (the last file kept).
void ChooseFacilitiesDay() {
    ChooseEventDay();
    for (int period = 1; period < chooser->cbxEventPeriod2->count(); ++period)
        ui->NextFile(files->filePath(QStringLiteral("report.pdf")));
}
void ChooseActListDay() {
    chooser->txtActListDate->setText(Data::CampDate(0, 3).date().toString(QStringLiteral("M/d/yyyy")));
    chooser->txtActListDate_LostFocus();
    PopupTags::SelectTag(chooser->cbxEType, -1);
    chooser->swIncludeCampersActivityList->SetValue(campersNamed);
}
// The issue lists into the result list, as the chooser offers them first.
void ListIssues() {
    chooser->swItemList->SetValue(true);
}
const Job kEventListDay{&frmReports::cmdEventList_Action, &none, -1, ChooseEventDay, EventListsPerRecord::Routine};
const Job kDeptListDay{&frmReports::cmdDeptActivityList_Action, &depts, -1, ChooseActListDay,
                       EventListsPerRecord::Routine};
// The issue lists of the whole season.
const Job kEventStaffIssues{&frmReports::cmdEventStaffIssues_Action, &none, -1, ListIssues};
const Job kCamperIssues{&frmReports::cmdCamperIssues_Action, &none, -1, ListIssues};
const Job kBunkIssues{&frmReports::cmdBunkQuality_Action, &none, -1, ListIssues};
// The staff issues with the quality cache emptied first (a quick TRUNCATE inside the timed part), as after a
// change that dropped every cached quality.
void ListIssuesUncached() {
    ListIssues();
    MustStore(Data::DBExecute(QStringLiteral("TRUNCATE TABLE evq")));
}
const Job kEventStaffIssuesUncached{&frmReports::cmdEventStaffIssues_Action, &none, -1, ListIssuesUncached};

void BM_EventListDaySets(benchmark::State& s) {
    Time(s, "BM_EventListDaySets", kEventListDay, false);
}
void BM_EventListDayPerEvent(benchmark::State& s) {
    Time(s, "BM_EventListDayPerEvent", kEventListDay, true);
}
void BM_DeptActivityListDaySets(benchmark::State& s) {
    Time(s, "BM_DeptActivityListDaySets", kDeptListDay, false);
}
void BM_DeptActivityListDayPerEvent(benchmark::State& s) {
    Time(s, "BM_DeptActivityListDayPerEvent", kDeptListDay, true);
}
// The same with the campers' names under every event.
void BM_DeptActivityListCampersSets(benchmark::State& s) {
    campersNamed = true;
    Time(s, "BM_DeptActivityListCampersSets", kDeptListDay, false);
    campersNamed = false;
}
void BM_DeptActivityListCampersPerEvent(benchmark::State& s) {
    campersNamed = true;
    Time(s, "BM_DeptActivityListCampersPerEvent", kDeptListDay, true);
    campersNamed = false;
}
// The issue lists fill the real result list, through the row writer the program installs, and the timed part
// ends once the list has laid out its rows, as the user sees them; its rows are counted, and it is closed
// after each run, outside the clock.
QList<QPointer<frmErrors>> OpenResultLists() {
    QList<QPointer<frmErrors>> lists;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* list = dynamic_cast<frmErrors*>(w)) lists << list;
    return lists;
}
void TimeList(benchmark::State& s, const char* key, const Job& job) {
    for (const QPointer<frmErrors>& list : OpenResultLists()) delete list.data();
    qint64 rows = -1;
    TimeRun(
        s, key,
        [&] {
            RunJob(job, false);
            QCoreApplication::processEvents();
        },
        false,
        [&] {
            const QList<QPointer<frmErrors>> lists = OpenResultLists();
            rows = lists.size() == 1 ? lists.first()->lstItems->RowCount() : -1;
            for (const QPointer<frmErrors>& list : lists) delete list.data();
        });
    s.counters["rows"] = double(rows);
    if (rows <= 1) s.SkipWithError("the result list holds no findings");
}
void BM_EventStaffIssuesSeason(benchmark::State& s) {
    TimeList(s, "BM_EventStaffIssuesSeason", kEventStaffIssues);
}
void BM_EventStaffIssuesSeasonUncached(benchmark::State& s) {
    TimeList(s, "BM_EventStaffIssuesSeasonUncached", kEventStaffIssuesUncached);
}
void BM_CamperIssuesSeason(benchmark::State& s) {
    TimeList(s, "BM_CamperIssuesSeason", kCamperIssues);
}
void BM_BunkIssuesSeason(benchmark::State& s) {
    TimeList(s, "BM_BunkIssuesSeason", kBunkIssues);
}

// The database check of the whole database, to report.pdf, and its bunk-session step alone as one read and bunk by
// bunk.
void TimeCheck(benchmark::State& state, const char* key, ReportRoutine routine) {
    const auto run = [&] {
        Data::Session.PrivAdmin = true;
        ui->NextFile(files->filePath(QStringLiteral("report.pdf")));
        Params params = MakeParams(routine);
        params->SetValue(QStringLiteral("Repair"), false);
        vlp::RunReport(QStringLiteral("Database Errors"), vlp::Orientation::Portrait, true, params);
    };
    static QHash<QString, QList<double>> counted;
    if (!counted.contains(key)) {
        const qint64 server = ServerStatements();
        const int statements = CountStatements(run);
        counted.insert(key, {double(statements), double(ServerStatements() - server)});
    }
    for (auto _ : state) run();
    state.counters["statements"] = counted.value(key).at(0);
    state.counters["server_statements"] = counted.value(key).at(1);
}
void BM_DatabaseCheck(benchmark::State& s) {
    TimeCheck(s, "BM_DatabaseCheck", Validate::ValidateDB);
}
void BM_BunkSessionsSets(benchmark::State& s) {
    TimeCheck(s, "BM_BunkSessionsSets",
              [](Surface& g, ReportParams&, frmErrors*) { Validate::BunkSessions(g, false); });
}
void BM_BunkSessionsPerBunk(benchmark::State& s) {
    TimeCheck(s, "BM_BunkSessionsPerBunk",
              [](Surface& g, ReportParams&, frmErrors*) { ValidatePerRecord::BunkSessions(g, false); });
}

// ---- Every report of the chooser, the whole season, as a table of cases ----

// What the chooser's pickers answer for each kind of record and person; the fields of a report set before it runs.
QList<qint64> units, activities;
struct ChooserCase {
    const char* name;
    void (frmReports::*handler)();
    void (*prepare)() = nullptr;
    void (*data)() = nullptr;  // what the case adds to the season once, before it is counted and timed
};
void NoSkillsRow(const char* row) {
    chooser->cbxNo->setCurrentIndex(chooser->cbxNo->findText(QLatin1String(row)));
}
const ChooserCase kChooserCases[] = {
    {"BunkSchedules", &frmReports::cmdBunkSchedules_Action},
    {"CounselorBunking", &frmReports::cmdCounselorBunking_Action},
    {"BunkActivitySummary", &frmReports::cmdBunkActSum_Action},
    {"UnitActivitySummary", &frmReports::cmdUnitActSum_Action},
    {"BunkLists", &frmReports::cmdBunkList_Action},
    {"StaffSchedules", &frmReports::cmdStaffSchedules_Action},
    {"StaffDeptMix", &frmReports::cmdStaffDeptMix_Action},
    {"ActiveStaffList", &frmReports::cmdStaffList_Action},
    {"Skills", &frmReports::cmdSkills_Action},
    {"SkillLevel", &frmReports::cmdSkillLevel_Action, [] { chooser->txtSkillLevel->setText(QStringLiteral("1")); }},
    {"NoBirthDate", &frmReports::cmdNo_Action, [] { NoSkillsRow("Birth Date"); }},
    {"NoDepartment", &frmReports::cmdNo_Action, [] { NoSkillsRow("Department"); }},
    {"NoEMail", &frmReports::cmdNo_Action, [] { NoSkillsRow("EMail Address"); }},
    {"NoSkills", &frmReports::cmdNo_Action, [] { NoSkillsRow("Skills"); }},
    {"NoTimeOff", &frmReports::cmdNo_Action, [] { NoSkillsRow("Time Off"); }},
    {"NoGender", &frmReports::cmdNo_Action, [] { NoSkillsRow("Gender"); }},
    {"NoSlackID", &frmReports::cmdNo_Action, [] { NoSkillsRow("Slack ID"); }},
    {"TimeOff", &frmReports::cmdTimeOff_Action},
    {"TimeOffPlans", &frmReports::cmdTimeOffByPlan_Action},
    {"TimeOffConflicts", &frmReports::cmdTimeOffConflicts_Action},
    {"TimeOffStaffList", &frmReports::cmdTimeOffStaffList_Action},
    {"ActivitySchedules", &frmReports::cmdActSchedule_Action},
    {"DeptSchedulesByTime", &frmReports::cmdDeptSchedulesTime_Action},
    {"DeptSchedulesByStaff", &frmReports::cmdDeptSchedulesStaff_Action},
    {"DeptStaffList", &frmReports::cmdDeptStaffList_Action},
    {"DeptActivitySummary", &frmReports::cmdDeptActivitySummary_Action},
    {"DeptActivityList", &frmReports::cmdDeptActivityList_Action, ChooseActListDay},
    {"CamperBunkSchedule", &frmReports::cmdCamperBunkSchedule_Action},
    {"CamperSchedByBunk", &frmReports::cmdCamperSchedByBunk_Action},
    {"PermissionsByBunk", &frmReports::cmdPermissionsByBunk_Action},
    {"CamperLabels", &frmReports::cmdLabels_Action},
    {"ActivityListParents", &frmReports::cmdActivityListParents_Action,
     [] {
         chooser->txtDepartureDate->setText(
             Data::CampDate(0, bench->S().days - 1).date().toString(QStringLiteral("M/d/yyyy")));
     }},
    {"Sociogram", &frmReports::cmdSociogram_Action},
    {"CamperSchedules", &frmReports::cmdCamperSchedules_Action},
    {"CamperList", &frmReports::cmdAlphaList_Action},
    {"IncompleteSignup", &frmReports::cmdIncompleteSignup_Action},
    {"SignupSheets", &frmReports::cmdSignupSheets_Action},
    {"DuplicateNames", &frmReports::cmdDuplicateNames_Action},
    {"Birthdays", &frmReports::cmdBirthdays_Action},
    {"Placards", &frmReports::cmdPlacard_Action},
    {"Disappointed", &frmReports::cmdDisappointed_Action},
    {"RequestsScores", &frmReports::cmdRequestsScores_Action},
    {"NoBunkCounselor", &frmReports::cmdNoBunkCounselor_Action},
    {"EventList", &frmReports::cmdEventList_Action, ChooseEventDay},
    {"MissingPeople", &frmReports::cmdMissingPeople_Action, ChooseEventDay},
    {"AvailableFacilities", &frmReports::cmdAvailableFacilities_Action, ChooseFacilitiesDay},
    {"EventStaffIssues", &frmReports::cmdEventStaffIssues_Action},
    {"OverloadedLocations", &frmReports::cmdOverloadedLoc_Action},
    {"OverloadedLocationsNoStaff", &frmReports::cmdOverloadedLocNoStaff_Action},
    {"BunkIssues", &frmReports::cmdBunkQuality_Action},
    {"BunkGender", &frmReports::cmdBunkGender_Action},
    {"StaffIssues", &frmReports::cmdStaffQuality_Action},
    {"CamperIssues", &frmReports::cmdCamperIssues_Action},
    {"CustomRules", &frmReports::cmdCustomRules_Action},
    {"MedListCounselors", &frmReports::cmdMedListCounselor_Action},
    {"MedsByBunk", &frmReports::cmdAllMeds_Action},
    {"MedListAll", &frmReports::cmdAllMeds1_Action},
    {"MedsByTime", &frmReports::cmdMedsByTime_Action},
    {"EventsWithMeds", &frmReports::cmdEventsWithMeds_Action,
     [] { chooser->txtMedDate->setText(Data::CampDate(0, 3).date().toString(QStringLiteral("M/d/yyyy"))); }},
};

// The last two cases give the season what their reports list and the benchmark season lacks (it would change
// the cases before them): five graded skills for every staff member, and tickets for every unit's own staff member
// on the events of its bunks.
void AddGradedSkills() {
    static bool done = false;
    if (done) return;
    done = true;
    QList<QVariantList> rows;
    for (qsizetype p = 0; p < staff.size(); ++p)
        for (qsizetype k = 0; k < 5; ++k)
            rows.append({staff[p], activities[(p + k * 7) % activities.size()], 1 + (p + k) % 5, k % 3, 0});
    MustStore(Data::InsertRows(RecordCode::Skill,
                               {QStringLiteral("StaffID"), QStringLiteral("ActID"), QStringLiteral("Level"),
                                QStringLiteral("Interest"), QStringLiteral("Permission")},
                               rows));
    bench->Analyze(QStringLiteral("skill"));
}
void AddUnitStaffTickets() {
    static bool done = false;
    if (done) return;
    done = true;
    Data::RowSet rs;
    QList<QVariantList> rows;
    if (Data::DBSelect(rs, QStringLiteral("SELECT DISTINCT btkt.EventID, unit.DefaultStaffID FROM btkt INNER JOIN bunk "
                                          "ON bunk.BunkID=btkt.BunkID INNER JOIN unit ON unit.UnitID=bunk.UnitID")))
        for (; !rs.AtEnd(); rs.MoveNext()) rows.append({rs.IntegerValue(0), rs.IntegerValue(1), 1});
    MustStore(Data::InsertRows(RecordCode::StaffTicket,
                               {QStringLiteral("EventID"), QStringLiteral("StaffID"), QStringLiteral("Level")}, rows));
    bench->Analyze(QStringLiteral("stkt"));
}
// The coverage summary counts the tickets of each bunk's own counselors on its events, and the benchmark season
// schedules no staff member on a bunk's events: both counselors of every bunk on its events of the first activity
// period, each at a level of his own.
void AddCounselorTickets() {
    static bool done = false;
    if (done) return;
    done = true;
    Data::RowSet rs;
    QList<QVariantList> rows;
    if (Data::DBSelect(rs,
                       QStringLiteral("SELECT btkt.EventID, staff.StaffID FROM btkt INNER JOIN event ON "
                                      "event.EventID=btkt.EventID INNER JOIN staff ON staff.BunkID=btkt.BunkID WHERE "
                                      "staff.StaffType=1 AND event.PeriodID=? ORDER BY btkt.EventID, staff.StaffID"),
                       {bench->S().activityPeriod.value(0)}))
        for (qint64 n = 0; !rs.AtEnd(); rs.MoveNext(), ++n)
            rows.append({rs.IntegerValue(0), rs.IntegerValue(1), 1 + n % 3});
    MustStore(Data::InsertRows(RecordCode::StaffTicket,
                               {QStringLiteral("EventID"), QStringLiteral("StaffID"), QStringLiteral("Level")}, rows));
    bench->Analyze(QStringLiteral("stkt"));
}
const ChooserCase kChooserDataCases[] = {
    {"SkillsGraded", &frmReports::cmdSkills_Action, nullptr, AddGradedSkills},
    {"UnitActivitySummaryTickets", &frmReports::cmdUnitActSum_Action, nullptr, AddUnitStaffTickets},
    {"BunkCounselorCoverage", &frmReports::cmdBunkCounselorCoverage_Action, nullptr, AddCounselorTickets},
};

// One press of the case's button over the whole season, every record picked, to report.pdf.
void RunChooserCase(const ChooserCase& c) {
    Data::Days.DayBegin = 0;
    Data::Days.DayEnd = bench->S().days - 1;
    ui->NextFile(files->filePath(QStringLiteral("report.pdf")));
    ReportLaunch::SetRecordPicker([](qint64 code) {
        const QList<qint64>* picked = code == RecordCode::Bunk                   ? &bunks
                                      : code == RecordCode::Unit                 ? &units
                                      : code == RecordCode::Activity             ? &activities
                                      : code == RecordCode::Department           ? &depts
                                      : code == RecordCode::ActivityLocationView ? &actLocs
                                                                                 : nullptr;
        return picked ? std::optional<QList<qint64>>(*picked) : std::nullopt;
    });
    ReportLaunch::SetPersonPicker([](qint64 kind) {
        return std::optional<QList<qint64>>(kind == 1 ? staff : kind == 3 ? campers : everyone);
    });
    chooser->swItemList->SetValue(false);
    if (c.prepare) c.prepare();
    (chooser.data()->*c.handler)();
}

// The machine beside each figure: its cores and its load over the last minute (at the case's end).
void Machine(benchmark::State& s) {
    s.counters["cores"] = double(QThread::idealThreadCount());
    QFile load(QStringLiteral("/proc/loadavg"));
    if (load.open(QIODevice::ReadOnly)) s.counters["load1"] = load.readAll().split(' ').value(0).toDouble();
}

// The names of the cases registered at run time, kept for the counters' table.
const char* Key(const QByteArray& name) {
    static std::deque<QByteArray> keys;
    return keys.emplace_back(name).constData();
}

// One press of the case's button with the PDF file drawn as given (the program's settings when none).
void TimeChooser(benchmark::State& s, const ChooserCase* c, const char* key,
                 const std::optional<vlp::PdfDrawing>& drawing = std::nullopt) {
    if (!PrepareSignupsAndMeds()) {
        s.SkipWithError("the requests or medications could not be written");
        return;
    }
    if (c->data) c->data();
    const vlp::PdfDrawing program = vlp::SetPdfDrawing({});
    vlp::SetPdfDrawing(drawing.value_or(program));
    TimeRun(
        s, key, [c] { RunChooserCase(*c); }, true);
    vlp::SetPdfDrawing(program);
    Machine(s);
}

void BM_Chooser(benchmark::State& s, const ChooserCase* c) {
    TimeChooser(s, c, Key(QByteArrayLiteral("BM_Chooser/") + c->name));
}
// The same in one step on the report's own thread, as every PDF file was drawn before it was drawn in chunks.
void BM_OneStep(benchmark::State& s, const ChooserCase* c) {
    vlp::PdfDrawing oneStep;
    oneStep.threshold = 0;
    TimeChooser(s, c, Key(QByteArrayLiteral("BM_OneStep/") + c->name), oneStep);
}
// In chunks on the given number of threads (0: as many as the machine has cores).
void BM_Threads(benchmark::State& s, const ChooserCase* c) {
    vlp::PdfDrawing threads;
    threads.threads = int(s.range(0));
    TimeChooser(s, c, Key(QByteArrayLiteral("BM_Threads/") + c->name + '/' + QByteArray::number(s.range(0))), threads);
}

// Where chunks start to win: the camper schedules of the season for the first campers only (a page each), in one
// step and in chunks from the first page on.
QList<qint64> firstCampers;
void BM_Threshold(benchmark::State& s) {
    const qint64 count = s.range(0);
    const bool chunks = s.range(1) != 0;
    firstCampers = campers.mid(0, count);
    static const Job job{&frmReports::cmdCamperSchedules_Action, &firstCampers, -1};
    vlp::PdfDrawing drawing;
    drawing.threshold = chunks ? 1 : 0;
    const vlp::PdfDrawing before = vlp::SetPdfDrawing(drawing);
    TimeRun(s, Key(QByteArrayLiteral("BM_Threshold/") + QByteArray::number(count) + (chunks ? "/Chunks" : "/OneStep")),
            [] { RunJob(job, false); });
    vlp::SetPdfDrawing(before);
    Machine(s);
}

// ---- The floors: a printout's pages drawn straight onto a PDF writer ----

// What a printout draws, as the painter hands it to the device: every state change (transform, pen, brush, font),
// text with its anchor, line, rectangle, shape and picture, and every page break. Kept in memory, it is drawn
// again onto a PDF writer with none of the printout's reads or logic, each distinct text laid out once at the most
// (what a writer of the pages needs at least): the least the same pages cost.
struct Recording {
    enum Kind : quint8 { Page, State, Text, Lines, Rects, Path, Image };
    struct Op {
        Kind kind;
        qsizetype index;
    };
    struct Painted {
        QTransform transform;
        QPen pen;
        QBrush brush;
        int font = 0;
    };
    struct Drawn {
        QPointF at;
        int font = 0;
        QString text;
    };
    QList<Op> ops;
    QList<Painted> states;
    QList<Drawn> texts;
    QList<QList<QLineF>> lines;
    QList<QList<QRectF>> rects;
    QList<QPainterPath> paths;
    QList<std::pair<QRectF, QImage>> images;
    QList<QFont> fonts;
    QHash<QString, int> fontIndex;
    // How often each text is drawn in each font, counted once the printout has been recorded.
    QHash<QPair<int, QString>, int> drawnTimes;
    qint64 pages = 0;
    bool landscape = false;
    int FontOf(const QFont& f) {
        const QString key = f.key();
        const auto known = fontIndex.constFind(key);
        if (known != fontIndex.cend()) return *known;
        fonts << f;
        return *fontIndex.insert(key, int(fonts.size() - 1));
    }
    void Add(Kind kind, qsizetype index) { ops.append({kind, index}); }
};

class RecordingEngine : public QPaintEngine {
public:
    explicit RecordingEngine(Recording& r) : QPaintEngine(QPaintEngine::AllFeatures), r_(r) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& changed) override {
        painted_.transform = changed.transform();
        painted_.pen = changed.pen();
        painted_.brush = changed.brush();
        painted_.font = r_.FontOf(changed.font());
        r_.states << painted_;
        r_.Add(Recording::State, r_.states.size() - 1);
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        r_.texts.append({p, r_.FontOf(item.font()), item.text()});
        r_.Add(Recording::Text, r_.texts.size() - 1);
    }
    void drawLines(const QLineF* lines, int count) override {
        r_.lines << QList<QLineF>(lines, lines + count);
        r_.Add(Recording::Lines, r_.lines.size() - 1);
    }
    void drawLines(const QLine* lines, int count) override {
        QList<QLineF> l;
        for (int i = 0; i < count; ++i) l << QLineF(lines[i]);
        r_.lines << l;
        r_.Add(Recording::Lines, r_.lines.size() - 1);
    }
    void drawRects(const QRectF* rects, int count) override {
        r_.rects << QList<QRectF>(rects, rects + count);
        r_.Add(Recording::Rects, r_.rects.size() - 1);
    }
    void drawRects(const QRect* rects, int count) override {
        QList<QRectF> l;
        for (int i = 0; i < count; ++i) l << QRectF(rects[i]);
        r_.rects << l;
        r_.Add(Recording::Rects, r_.rects.size() - 1);
    }
    void drawPath(const QPainterPath& path) override {
        r_.paths << path;
        r_.Add(Recording::Path, r_.paths.size() - 1);
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
        if (mode != PolylineMode) path.closeSubpath();
        drawPath(path);
    }
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source, Qt::ImageConversionFlags) override {
        r_.images.append({target, image.copy(source.toRect())});
        r_.Add(Recording::Image, r_.images.size() - 1);
    }
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override {
        drawImage(target, pixmap.toImage(), source, Qt::AutoColor);
    }
    Type type() const override { return QPaintEngine::User; }

private:
    Recording& r_;
    Recording::Painted painted_;
};

// The paper of a PDF file the program writes: letter where the locale measures in inches, A4 elsewhere.
QPageLayout PdfLayout(bool landscape) {
    const bool letter = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
    return QPageLayout(QPageSize(letter ? QPageSize::Letter : QPageSize::A4),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

// A PDF writer's page, measured as the program's PDF files are, whose drawing goes into a recording.
class RecordingWriter : public QPdfWriter {
public:
    RecordingWriter(QIODevice* out, Recording& r, bool landscape) : QPdfWriter(out), r_(r), engine_(r) {
        setResolution(int(vlp::kUnitsPerInch));
        setPageLayout(PdfLayout(landscape));
        r_.landscape = landscape;
        r_.pages = 1;
    }
    QPaintEngine* paintEngine() const override { return &engine_; }
    bool newPage() override {
        ++r_.pages;
        r_.Add(Recording::Page, 0);
        return true;
    }

private:
    Recording& r_;
    mutable RecordingEngine engine_;
};

// The recording drawn onto a PDF writer into file, as the program's PDF files are set up.
void DrawFloor(const Recording& r, const QString& file) {
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return;
    QPdfWriter writer(&out);
    writer.setCreator(QStringLiteral("Vellinor"));
    writer.setResolution(int(vlp::kUnitsPerInch));
    writer.setPageLayout(PdfLayout(r.landscape));
    QPainter p(&writer);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    int font = -1;
    struct Glyphs {
        QList<QGlyphRun> runs;
        double ascent = 0;
    };
    QHash<QPair<int, QString>, Glyphs> glyphs;
    for (const Recording::Op& op : r.ops) {
        switch (op.kind) {
            case Recording::Page:
                writer.newPage();
                break;
            case Recording::State: {
                const Recording::Painted& s = r.states[op.index];
                p.setTransform(s.transform);
                p.setPen(s.pen);
                p.setBrush(s.brush);
                if (s.font != font) p.setFont(r.fonts[font = s.font]);
                break;
            }
            case Recording::Text: {
                // Each text laid out once at the most: one drawn once goes to the painter as it is, one drawn again
                // is laid out the first time and drawn from its glyphs after.
                const Recording::Drawn& t = r.texts[op.index];
                const QPair<int, QString> key(t.font, t.text);
                if (r.drawnTimes.value(key) < 2) {
                    if (t.font != font) p.setFont(r.fonts[font = t.font]);
                    p.drawText(t.at, t.text);
                    break;
                }
                auto known = glyphs.constFind(key);
                if (known == glyphs.cend()) {
                    QTextLayout layout(t.text, r.fonts[t.font]);
                    layout.beginLayout();
                    QTextLine line = layout.createLine();
                    layout.endLayout();
                    Glyphs g;
                    if (line.isValid()) {
                        g.runs = line.glyphRuns();
                        g.ascent = line.ascent();
                    }
                    known = glyphs.insert(key, g);
                }
                for (const QGlyphRun& run : known->runs)
                    p.drawGlyphRun(QPointF(t.at.x(), t.at.y() - known->ascent), run);
                break;
            }
            case Recording::Lines:
                p.drawLines(r.lines[op.index]);
                break;
            case Recording::Rects:
                p.drawRects(r.rects[op.index]);
                break;
            case Recording::Path:
                p.drawPath(r.paths[op.index]);
                break;
            case Recording::Image:
                p.drawImage(r.images[op.index].first, r.images[op.index].second);
                break;
        }
    }
    p.end();
}

// The median of a case's runs.
double Median(QList<double> runs) {
    if (runs.isEmpty()) return 0;
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

// The printout of the chooser case recorded once (printed to a recording instead of the PDF file), then its
// recording drawn onto a PDF writer per run; ratio is the printout's median over this run.
void BM_Floor(benchmark::State& s, const ChooserCase* c) {
    static QHash<QString, std::shared_ptr<Recording>> recorded;
    std::shared_ptr<Recording>& r = recorded[QString::fromLatin1(c->name)];
    if (!r) {
        r = std::make_shared<Recording>();
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        const vlp::PrinterOpener pdf = vlp::SetPrinterOpener([&](bool landscape) {
            return std::make_shared<Graphics>(std::make_unique<RecordingWriter>(&sink, *r, landscape),
                                              vlp::kUnitsPerInch, vlp::kUnitsPerInch);
        });
        Data::Session.PrintTo = vlp::Destination::Printer;
        RunChooserCase(*c);
        Data::Session.PrintTo = vlp::Destination::PDFFile;
        vlp::SetPrinterOpener(pdf);
        for (const Recording::Drawn& t : std::as_const(r->texts)) ++r->drawnTimes[{t.font, t.text}];
    }
    const QString file = files->filePath(QStringLiteral("floor.pdf"));
    QElapsedTimer clock;
    double ms = 0, before = 0;
    for (auto _ : s) {
        // The printout once more right before this run, outside the clock: on a machine shared with other work a
        // core's speed changes from one minute to the next, and a printout and a floor seconds apart see the same.
        s.PauseTiming();
        clock.start();
        RunChooserCase(*c);
        before = double(clock.nsecsElapsed()) / 1.0e6;
        s.ResumeTiming();
        clock.start();
        DrawFloor(*r, file);
        ms = double(clock.nsecsElapsed()) / 1.0e6;
    }
    s.counters["pages"] = double(Pages(file));
    s.counters["texts"] = double(r->texts.size());
    s.counters["distinct_texts"] = double(r->drawnTimes.size());
    Machine(s);
    const double printout = Median(printoutRuns.value(QStringLiteral("BM_Chooser/") + QLatin1String(c->name)));
    if (printout > 0 && ms > 0) s.counters["ratio"] = printout / ms;
    if (before > 0 && ms > 0) s.counters["ratio_adjacent"] = before / ms;
}

// The printouts with a floor beside them: every one that took over a second in one step at either size.
bool HasFloor(const char* name) {
    for (const char* floor :
         {"BunkSchedules", "StaffSchedules", "ActivitySchedules", "DeptSchedulesByTime", "CamperBunkSchedule",
          "CamperSchedByBunk", "ActivityListParents", "CamperSchedules", "SignupSheets", "NoBunkCounselor",
          "EventStaffIssues", "BunkIssues", "StaffIssues", "CamperIssues"})
        if (qstrcmp(name, floor) == 0) return true;
    return false;
}

}  // namespace

// Back to back: each set form beside its per-record form.
BENCHMARK(BM_CamperSchedulesWeekSets)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_CamperSchedulesWeekPerRecord)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_CamperSchedByBunkWeekSets)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_CamperSchedByBunkWeekPerRecord)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_CamperSchedulesSeasonSets)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_CamperSchedulesSeasonPerRecord)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);
BENCHMARK(BM_StaffSchedulesSeasonSets)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_StaffSchedulesSeasonPerRecord)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_BunkSchedulesSeasonSets)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_BunkSchedulesSeasonPerRecord)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_ActivitySchedulesSeasonPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_SignupSheetsSets)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_SignupSheetsPerRecord)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_PlacardsSets)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_PlacardsPerRecord)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_MedListCounselorsSets)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_MedListCounselorsPerRecord)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_PrepSignupSheetsSets)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_PrepSignupSheetsPerRecord)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_PrepEventListSets)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_PrepEventListPerRecord)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_PrepEventListChoicesSets)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_PrepEventListChoicesPerRecord)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_PrepLabelsSets)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_PrepLabelsPerRecord)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_PrepBunkListsSets)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_PrepBunkListsPerRecord)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_EventListDaySets)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_EventListDayPerEvent)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_DeptActivityListDaySets)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_DeptActivityListDayPerEvent)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_DeptActivityListCampersSets)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_DeptActivityListCampersPerEvent)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_EventStaffIssuesSeason)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_EventStaffIssuesSeasonUncached)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_CamperIssuesSeason)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_BunkIssuesSeason)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_DatabaseCheck)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_BunkSessionsSets)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_BunkSessionsPerBunk)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_StaffIssuesSeasonSets)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_StaffIssuesSeasonPerRecord)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_Threshold)
    ->ArgsProduct({{4, 8, 16, 24, 32, 48, 64}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    QTemporaryDir pdfs;
    files = &pdfs;
    ScriptedUi scripted;
    return RunBenchmarks(argc, argv, "bench_printouts", [&scripted](BenchSeason& season) {
        bench = &season;
        ui = &scripted;
        // Some cases of the chooser's table find no rows on the benchmark season (no missing birth dates, no
        // duplicate names ...): the report says so, and the case counts no pages.
        scripted.AnswerAll(QStringLiteral("Nothing to print"), 1);
        scripted.AnswerAll(QStringLiteral("No Custom Rules are enabled"), 1);
        vlp::InstallPrinting();
        // As the program installs it at start-up: the issue lists' rows go into the result list.
        IssueFrame::SetRowWriter(&vlp::AddItems);
        Data::Session.PrivPrint = true;
        Data::Session.PrivStaff = true;
        Data::Session.PrintTo = vlp::Destination::PDFFile;
        season.Analyze(QStringLiteral("event, ctkt, btkt, stkt, staff, bunk, unit, act, actloc, etype, period"));
        // The records as the pickers list them: persons by name, bunks and places in their order.
        campers = Ids(QStringLiteral(
            "SELECT StaffID FROM staff WHERE Active<>0 AND StaffType>=10 ORDER BY Lastname, Firstname, StaffID"));
        staff = Ids(QStringLiteral(
            "SELECT StaffID FROM staff WHERE Active<>0 AND StaffType<10 ORDER BY Lastname, Firstname, StaffID"));
        bunks = Ids(QStringLiteral("SELECT BunkID FROM bunk ORDER BY DisplayOrder, BunkID"));
        actLocs = QList<qint64>(season.S().actLoc.cbegin(), season.S().actLoc.cend());
        depts = Ids(QStringLiteral("SELECT DeptID FROM dept ORDER BY `Name`, DeptID"));
        units = Ids(QStringLiteral("SELECT UnitID FROM unit ORDER BY DisplayOrder, UnitID"));
        activities = Ids(QStringLiteral("SELECT ActID FROM act ORDER BY `Name`, ActID"));
        Data::Session.PrivMedical = true;
        const std::span<const ChooserCase> cases[] = {kChooserCases, kChooserDataCases};
        for (const std::span<const ChooserCase>& table : cases)
            for (const ChooserCase& c : table) {
                benchmark::RegisterBenchmark((QByteArrayLiteral("BM_Chooser/") + c.name).constData(), BM_Chooser, &c)
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(1)
                    ->Repetitions(3)
                    ->ReportAggregatesOnly(true);
                // Right after its printout, so that the ratio is of two runs one after the other.
                if (HasFloor(c.name))
                    benchmark::RegisterBenchmark((QByteArrayLiteral("BM_Floor/") + c.name).constData(), BM_Floor, &c)
                        ->Unit(benchmark::kMillisecond)
                        ->Iterations(1)
                        ->Repetitions(3)
                        ->ReportAggregatesOnly(true);
                // The file drawn in one step, as before chunks, and in chunks on 1, 2, 4, 8 and all threads.
                benchmark::RegisterBenchmark((QByteArrayLiteral("BM_OneStep/") + c.name).constData(), BM_OneStep, &c)
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(1)
                    ->Repetitions(3)
                    ->ReportAggregatesOnly(true);
                benchmark::RegisterBenchmark((QByteArrayLiteral("BM_Threads/") + c.name).constData(), BM_Threads, &c)
                    ->ArgsProduct({{1, 2, 4, 8, 0}})
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(1);
            }
        chooser = frmReports::ShowReports();
        return bool(chooser) && !campers.isEmpty() && !staff.isEmpty() && !bunks.isEmpty();
    });
}
