// The printouts a camp office runs every week, on the big season, each started through the report chooser's own
// handler over all its records and written to a PDF file: the camper schedules of all campers (also by bunk) over
// one week and the whole season, the staff schedules of all staff and the bunk schedules of all bunks over the
// season, read in sets (`Sets`) and record by record (`PerRecord`), and the activity schedules of every
// activity-location over the season with the memory the process takes for them. Each case reports the statements
// the doors sent and the server's count (`server_statements`: Com_select and Com_stmt_execute), the pages of the
// file and, for the activity schedules, `peak_mb` (the process's peak above its size before the run).
// Run by hand against the local test server; see README, Benchmarks.
#include "BenchSeason.h"

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "output/vlp.h"
#include "output/vlp_gui.h"
#include "reports/ReportLaunch.h"
#include "reports/frmReports.h"
#include "support/SchedulesPerRecord.h"
#include "support/ScriptedUi.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QHash>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <optional>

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

qint64 ServerStatements() {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SHOW SESSION STATUS WHERE Variable_name IN ('Com_select', "
                                           "'Com_stmt_execute')")))
        return -1;
    qint64 n = 0;
    for (; !rs.AtEnd(); rs.MoveNext()) n += rs.IntegerValue(QStringLiteral("Value"));
    return n;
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
void ResetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

qint64 Pages(const QString& pdf) {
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
    qint64 lastDay;  // -1: the whole season
};

// One run of the handler over the records, to report.pdf; the pickers answer with the records.
QString RunJob(const Job& job, bool perRecord) {
    std::optional<SchedulesPerRecord::Scope> reference;
    if (perRecord) reference.emplace();
    Data::Days.DayBegin = 0;
    Data::Days.DayEnd = job.lastDay < 0 ? bench->S().days - 1 : job.lastDay;
    const QString file = files->filePath(QStringLiteral("report.pdf"));
    ui->NextFile(file);
    const QList<qint64> picked = *job.picked;
    ReportLaunch::SetRecordPicker([picked](qint64) { return std::optional<QList<qint64>>(picked); });
    ReportLaunch::SetPersonPicker([picked](qint64) { return std::optional<QList<qint64>>(picked); });
    (chooser.data()->*job.handler)();
    return file;
}

void Time(benchmark::State& state, const char* key, const Job& job, bool perRecord, bool memory = false) {
    static QHash<QString, QList<double>> counted;
    if (!counted.contains(key)) {
        const qint64 server = ServerStatements();
        const int statements = CountStatements([&] { RunJob(job, perRecord); });
        counted.insert(key, {double(statements), double(ServerStatements() - server - 1),
                             double(Pages(files->filePath(QStringLiteral("report.pdf"))))});
    }
    double peak = 0;
    for (auto _ : state) {
        ResetPeak();
        const qint64 before = Memory("VmRSS");
        RunJob(job, perRecord);
        peak = std::max(peak, double(Memory("VmHWM") - before) / 1024.0);
    }
    const QList<double> c = counted.value(key);
    state.counters["statements"] = c.at(0);
    state.counters["server_statements"] = c.at(1);
    state.counters["pages"] = c.at(2);
    if (memory) state.counters["peak_mb"] = peak;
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
BENCHMARK(BM_StaffIssuesSeasonSets)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_StaffIssuesSeasonPerRecord)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

int main(int argc, char** argv) {
    QTemporaryDir pdfs;
    files = &pdfs;
    ScriptedUi scripted;
    return RunBenchmarks(argc, argv, "bench_printouts", [&scripted](BenchSeason& season) {
        bench = &season;
        ui = &scripted;
        vlp::InstallPrinting();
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
        chooser = frmReports::ShowReports();
        return bool(chooser) && !campers.isEmpty() && !staff.isEmpty() && !bunks.isEmpty();
    });
}
