// The issue reports (camper schedule issues, events with staff issues, overloaded places, bunk gender, bunk and
// staff scheduling issues) over the first week of the big season, and the parents' activity list of every bunk
// over the whole season, each to a text file. The preparation gives every section of the camper issues report
// findings by the thousand. Besides time and statements each benchmark reports "lines" and "checksum" of its
// output (the footer's date left out), so two builds can be shown to print the same ("sorted" is the checksum of the
// lines in sorted order); the statements whose rows tie are given a full order here, or two runs on two databases
// list tied rows in different orders.
// Run by hand against the local test server; see bench/README.md.
#include "BenchSeason.h"

#include "data/Data_Batch.h"
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "output/vlp.h"
#include "output/vlp_gui.h"
#include "reports/CamperIssueSql.h"
#include "reports/ReportQueries.h"
#include "reports/Reporting_Campers.h"
#include "reports/Reporting_Issues.h"
#include "support/ScriptedUi.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>

namespace {

BenchSeason* bench = nullptr;
QTemporaryDir* files = nullptr;
ScriptedUi* ui = nullptr;

constexpr qint64 kWeekEnd = 6;

QString Ids(const QVector<qint64>& ids) {
    QStringList list;
    for (const qint64 id : ids) list << QString::number(id);
    return list.join(QLatin1Char(','));
}

bool Prepare(BenchSeason& season) {
    bench = &season;
    const Season& s = season.S();
    const QString week = QStringLiteral(" AND DayOfCamp<=%1").arg(kWeekEnd);
    const QString signups = QStringLiteral("SELECT EventID FROM event WHERE ETypeID=%1").arg(s.etypeSignup) + week;
    Data::Session.CurUser = s.admin;
    // Unscheduled: each signup event of the week booked for one bunk, whose campers mostly hold another event.
    const qsizetype perDay = s.size.signupEvents;
    const qsizetype weekEvents = std::min<qsizetype>(perDay * (kWeekEnd + 1), s.signupEvent.size());
    QList<QVariantList> booked;
    for (qsizetype i = 0; i < weekEvents; ++i) booked.append({s.signupEvent[i], s.bunk[i % s.bunk.size()]});
    // Several events at once: every tenth camper holds a second signup event each day of the week, the one after
    // its own (the season gives camper c the event (c + d) mod perDay of day d).
    QList<QVariantList> second;
    for (qsizetype c = 0; c < s.camper.size(); c += 10)
        for (qsizetype d = 0; d <= kWeekEnd && (d + 1) * perDay <= s.signupEvent.size(); ++d)
            second.append({s.signupEvent[d * perDay + (c + d + 1) % perDay], s.camper[c], 2, 0});
    if (!Data::InsertRows(RecordCode::BunkTicket, {QStringLiteral("EventID"), QStringLiteral("BunkID")}, booked) ||
        !Data::InsertRows(RecordCode::CamperTicket,
                          {QStringLiteral("EventID"), QStringLiteral("CamperStaffID"), QStringLiteral("Choice"),
                           QStringLiteral("AutoSched")},
                          second))
        return false;
    // Different campers: the first day's signup events continue into the next day's.
    for (qsizetype e = 0; e < perDay && perDay + e < s.signupEvent.size(); ++e)
        season.Exec(QStringLiteral("UPDATE event SET Chained=1, ChainEventID=? WHERE EventID=?"),
                    {s.signupEvent[perDay + e], s.signupEvent[e]});
    // Wrong gender: the week's signup events are for boys.
    season.Exec(QStringLiteral("UPDATE event SET GenderCamper=1 WHERE EventID IN (SELECT EventID FROM (%1) AS w)")
                    .arg(signups));
    // Overloaded places: the first twelve activity-locations share one place.
    season.Exec(QStringLiteral("UPDATE actloc SET LocID=(SELECT a.LocID FROM (SELECT LocID FROM actloc WHERE "
                               "ActLocID=%1) AS a) WHERE ActLocID IN (%2)")
                    .arg(s.actLoc[0])
                    .arg(Ids(s.actLoc.mid(0, 12))));
    // Bunk gender: every bunk is for boys.
    season.Exec(QStringLiteral("UPDATE bunk SET Gender=1"));
    season.Analyze(QStringLiteral("event, ctkt, btkt, stkt, staff, bunk, act, actloc, loc, etype, period, evq"));
    vlp::InstallPrinting();
    Data::Session.PrivPrint = true;
    Data::Session.PrintTo = vlp::Destination::TextFile;
    return true;
}

// The report run to a text file; its lines and a checksum of them, the footer's date left out.
qint64 Checksum(const QList<QByteArray>& lines) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QByteArray& line : lines) hash.addData(line + '\n');
    return qint64(hash.result().left(4).toHex().toLongLong(nullptr, 16));
}

void Run(const QString& name, const Params& params, qint64& lines, qint64& checksum, qint64& sorted) {
    const QString path = files->filePath(QStringLiteral("report.txt"));
    QFile::remove(path);
    ui->NextFile(path);
    Data::Session.PrintTo = vlp::Destination::TextFile;
    vlp::RunReport(QStringLiteral("Reports"), vlp::Orientation::Portrait, true, params);
    // VELLINOR_BENCH_KEEP names a folder that keeps each report's text, to compare two builds line by line.
    const QString keep = qEnvironmentVariable("VELLINOR_BENCH_KEEP");
    if (!keep.isEmpty()) {
        QFile::remove(keep + QLatin1Char('/') + name + QStringLiteral(".txt"));
        QFile::copy(path, keep + QLatin1Char('/') + name + QStringLiteral(".txt"));
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return;
    QList<QByteArray> printed;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (!line.startsWith("Printed ")) printed << line;
    lines = printed.size();
    checksum = Checksum(printed);
    std::sort(printed.begin(), printed.end());
    sorted = Checksum(printed);
}

void Report(benchmark::State& state, const QString& key, const std::function<Params()>& make) {
    qint64 lines = 0, checksum = 0, sorted = 0;
    TimeWithStatements(state, key, [&] { Run(key, make(), lines, checksum, sorted); });
    state.counters["lines"] = double(lines);
    state.counters["checksum"] = double(checksum);
    state.counters["sorted"] = double(sorted);
}

Params Days(ReportRoutine routine, qint64 first, qint64 last) {
    Params p = MakeParams(std::move(routine));
    p->SetValue(QStringLiteral("DayBegin"), first);
    p->SetValue(QStringLiteral("DayEnd"), last);
    return p;
}

// The camper issues of days 0..last as the chooser builds them.
Params CamperIssuesTo(qint64 last) {
    Params p = Days(&Reporting::CamperIssues, 0, last);
    const QVariantMap sql = CamperIssueSql::Build(0, last, Data::CampDate(0, 0).date(), Data::CampDate(0, last).date(),
                                                  Data::Session.CurUser);
    for (auto it = sql.cbegin(); it != sql.cend(); ++it) p->SetValue(it.key(), it.value());
    // Rows the report's own statements leave in no order are put in one, so two builds print the same.
    const auto order = [&p](const char* key, const QString& from, const QString& to) {
        p->SetValue(QString::fromLatin1(key), p->StringValue(QString::fromLatin1(key)).replace(from, to));
    };
    order("sql_unscheduled", QStringLiteral("ORDER BY StaffID"), QStringLiteral("ORDER BY StaffID, event.EventID"));
    order("sql_multi", QStringLiteral("ORDER BY `CamperStaffID`"),
          QStringLiteral("ORDER BY `CamperStaffID`, DayOfCamp, PeriodID"));
    order("sql_gender", QStringLiteral("ORDER BY Lastname, Firstname"),
          QStringLiteral("ORDER BY Lastname, Firstname, StaffID, event.EventID"));
    const QString table = CamperIssueSql::ScratchTable(Data::Session.CurUser);
    p->SetValue(QStringLiteral("sql_different_campers2"),
                p->StringValue(QStringLiteral("sql_different_campers2")) + QStringLiteral(" ORDER BY e1ID"));
    p->SetValue(QStringLiteral("sql_overmaxcampers2"), p->StringValue(QStringLiteral("sql_overmaxcampers2")) +
                                                           QStringLiteral(" ORDER BY ") + table +
                                                           QStringLiteral(".EventID"));
    return p;
}

void BM_CamperIssues(benchmark::State& state) {
    Report(state, QStringLiteral("campers"), [] { return CamperIssuesTo(kWeekEnd); });
}

// The report's own statement over days 0..last, its ties put in order.
Params EventStaffIssuesTo(qint64 last) {
    Params p = MakeParams(&Reporting::EventStaffIssues);
    p->SetValue(QStringLiteral("sql"), ReportQueries::EventStaffIssues(0, last) + QStringLiteral(", EventID"));
    return p;
}

void BM_EventStaffIssues(benchmark::State& state) {
    Report(state, QStringLiteral("staffing"), [] { return EventStaffIssuesTo(kWeekEnd); });
}

void BM_OverloadedLocations(benchmark::State& state) {
    Report(state, QStringLiteral("overloaded"), [] {
        Params p = Days(&Reporting::OverloadedLocations, 0, kWeekEnd);
        p->SetValue(QStringLiteral("NoStaff"), false);
        return p;
    });
}

void BM_BunkGender(benchmark::State& state) {
    Report(state, QStringLiteral("gender"), [] { return Days(&Reporting::BunkGender, 0, kWeekEnd); });
}

void BM_BunkIssues(benchmark::State& state) {
    Report(state, QStringLiteral("bunks"), [] { return Days(&Reporting::BunkIssues, 0, kWeekEnd); });
}

void BM_StaffIssues(benchmark::State& state) {
    Report(state, QStringLiteral("staff"), [] { return Days(&Reporting::StaffIssues, 0, kWeekEnd); });
}

// Every camper departs on the last day: a page each, for all bunks.
void BM_ActivityListParents(benchmark::State& state) {
    Report(state, QStringLiteral("parents"), [] {
        const Season& s = bench->S();
        Params p = Days(&Reporting::ActivityListParents, 0, s.days - 1);
        p->SetValue(QStringLiteral("BunkList"), Ids(s.bunk));
        p->SetValue(QStringLiteral("DepartDate"), QDateTime(s.openDate.addDays(s.days - 1), QTime(0, 0)));
        return p;
    });
}

// The two reports over the whole season, as the chooser runs them with every day active. The first run of the
// staff issues finds the quality cache empty; the later ones find it filled.
void BM_EventStaffIssuesSeason(benchmark::State& state) {
    Report(state, QStringLiteral("staffing_season"), [] { return EventStaffIssuesTo(bench->S().days - 1); });
}

void BM_CamperIssuesSeason(benchmark::State& state) {
    Report(state, QStringLiteral("campers_season"), [] { return CamperIssuesTo(bench->S().days - 1); });
}

}  // namespace

BENCHMARK(BM_CamperIssues)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_EventStaffIssues)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_OverloadedLocations)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_BunkGender)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_BunkIssues)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_StaffIssues)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);
BENCHMARK(BM_ActivityListParents)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_EventStaffIssuesSeason)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_CamperIssuesSeason)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

int main(int argc, char** argv) {
    QTemporaryDir texts;
    files = &texts;
    ScriptedUi scripted;
    ui = &scripted;
    return RunBenchmarks(argc, argv, "bench_reports", Prepare);
}
