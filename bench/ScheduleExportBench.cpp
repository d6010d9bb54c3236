// File > Export > "Schedule Data" on the big season with a staff ticket on every event and camper tickets on a tenth
// of the bunk events: the export as built (the count, then per batch of events the events, their staff lines and
// their camper lines) beside the per-event form with two statements per event, each with the server's Com_select
// delta and the statements sent.
// Run by hand against the local test server, built and run as the benchmarks of README, Benchmarks.
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "importexport/ProgressSink.h"
#include "importexport/ScheduleDataExport.h"
#include "support/ScriptedUi.h"
#include "BenchSeason.h"

#include <benchmark/benchmark.h>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace {

bool Prepare(BenchSeason& season) {
    // Every location in an area, so every event is exported.
    season.Exec(QStringLiteral(
        "INSERT INTO area (AreaID, Name, UpdateBy, UpdateDate, Seq) VALUES (990001, 'Campus', 0, NOW(), 0)"));
    season.Exec(QStringLiteral("UPDATE loc SET AreaID=990001"));
    // Staff on every event: the bunk's counselors on its events (meals and signups have theirs already).
    season.Exec(
        QStringLiteral("INSERT INTO stkt (EventID, StaffID, Level, Flagged, UpdateBy, UpdateDate, Seq)"
                       " SELECT bt.EventID, s.StaffID, 1, 0, 0, NOW(), 0 FROM btkt bt"
                       " JOIN staff s ON s.BunkID=bt.BunkID AND s.StaffType=1"));
    // Camper tickets on a tenth of the bunk events, for campers of another bunk.
    QStringList rows;
    for (qsizetype i = 0; i < season.S().bunkEvent.size(); i += 10) {
        const qint64 camper = season.S().camper[(i * 7 + 5) % season.S().camper.size()];
        rows << QStringLiteral("(%1,%2,0,1,0,0,0,NOW(),0)").arg(season.S().bunkEvent[i]).arg(camper);
    }
    for (qsizetype i = 0; i < rows.size(); i += 1000)
        season.Exec(QStringLiteral("INSERT INTO ctkt (EventID, CamperStaffID, Hidden, Choice, NoShow, AutoSched, "
                                   "UpdateBy, UpdateDate, Seq) "
                                   "VALUES ") +
                    rows.mid(i, 1000).join(QLatin1Char(',')));
    season.Analyze(
        QStringLiteral("event, btkt, stkt, ctkt, actloc, loc, area, etype, act, bunk, unit, staff, "
                       "period, dept"));
    Data::Days.DayBegin = 0;
    Data::Days.DayEnd = season.S().days - 1;
    return !season.HasFailure();
}

class NoProgress : public ProgressSink {
public:
    void SetProgress(double) override {}
    void SetStatus(const QString&) override {}
};

qint64 ReadComSelect() {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SHOW SESSION STATUS LIKE 'Com_select'")) || rs.AtEnd()) return -1;
    return rs.IntegerValue(QStringLiteral("Value"));
}

qint64 ComSelect() {
    return ReadComSelect();
}

// The selects since before, less what reading the counter adds itself.
qint64 SelectsSince(qint64 before) {
    static const qint64 overhead = [] {
        const qint64 first = ReadComSelect();
        return ReadComSelect() - first;
    }();
    return ReadComSelect() - before - overhead;
}

QTemporaryDir* folder = nullptr;
ScriptedUi* ui = nullptr;
qsizetype builtLines = 0;
qsizetype literalLines = 0;
QByteArray builtChecksum;

void BM_Export(benchmark::State& state) {
    const QString path = folder->filePath(QStringLiteral("ScheduleData.csv"));
    NoProgress sink;
    qint64 selects = 0;
    // Counted once, apart from the timed runs (the echo costs time).
    static const int statements = CountStatements([&] {
        ui->NextFile(path);
        ScheduleDataExport::Run(sink);
    });
    for (auto _ : state) {
        ui->NextFile(path);
        const qint64 before = ComSelect();
        if (!ScheduleDataExport::Run(sink)) state.SkipWithError("the export failed");
        selects = SelectsSince(before);
    }
    // The lines and the checksum of the file (to compare the bytes written before and after a change of the
    // export), read in pieces: the whole file held at once would be the program's peak of memory, not the export.
    QFile f(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    builtLines = 0;
    if (f.open(QIODevice::ReadOnly)) {
        for (QByteArray piece = f.read(1 << 20); !piece.isEmpty(); piece = f.read(1 << 20)) {
            builtLines += piece.count('\n');
            hash.addData(piece);
        }
    }
    builtChecksum = hash.result().toHex();
    state.counters["Com_select"] = double(selects);
    state.counters["statements"] = statements;
    state.counters["lines"] = double(builtLines);
}

// The per-event form: count and events as the export reads them, then the staff and the camper query of each event.
void LiteralExport(QIODevice& out) {
    Data::RowSet count;
    MustStore(Data::DBSelect(count,
                             QStringLiteral("SELECT COUNT(*) AS N FROM event WHERE DayOfCamp>=? AND DayOfCamp<=? AND "
                                            "HiddenEvent=0"),
                             {Data::Days.DayBegin, Data::Days.DayEnd}));
    Data::RowSet events;
    MustStore(Data::DBSelect(
        events,
        QStringLiteral("SELECT e.EventID, e.Week, e.Day, e.DayOfCamp, e.PeriodID, t.Description AS ETypeDesc,"
                       " p.Name AS PeriodName, p.DisplayOrder AS PeriodOrder, d.Description AS "
                       "DepartmentDesc, ar.Name AS AreaName, a.Name AS ActName, al.Name AS LocationName"
                       " FROM event e JOIN act a ON a.ActID=e.ActID"
                       " JOIN actloc al ON al.ActLocID=e.ActLocID AND al.ActID=a.ActID"
                       " JOIN loc l ON l.LocID=al.LocID JOIN area ar ON ar.AreaID=l.AreaID"
                       " JOIN period p ON p.PeriodID=e.PeriodID JOIN dept d ON d.DeptID=a.DeptID"
                       " LEFT JOIN etype t ON t.ETypeID=e.ETypeID"
                       " WHERE e.DayOfCamp>=? AND e.DayOfCamp<=? AND e.HiddenEvent=0"),
        {Data::Days.DayBegin, Data::Days.DayEnd}));
    const QString person = QStringLiteral(
        "s.Firstname, s.Lastname, s.Nickname, b.Name AS BunkName, b.DisplayOrder AS BunkOrder, u.Name AS UnitName,"
        " u.DisplayOrder AS UnitOrder");
    const QString joins =
        QStringLiteral(" LEFT JOIN bunk b ON b.BunkID=s.BunkID LEFT JOIN unit u ON u.UnitID=b.UnitID");
    for (; !events.AtEnd(); events.MoveNext()) {
        ScheduleDataExport::EventValues e;
        e.EventID = events.IntegerValue(QStringLiteral("EventID"));
        e.Week = events.IntegerValue(QStringLiteral("Week"));
        e.Day = events.IntegerValue(QStringLiteral("Day"));
        e.DayOfCamp = events.IntegerValue(QStringLiteral("DayOfCamp"));
        e.Date = Data::CampDate(e.Week, e.Day).date();
        e.PeriodName = events.StringValue(QStringLiteral("PeriodName"));
        e.PeriodOrder = events.IntegerValue(QStringLiteral("PeriodOrder"));
        e.DepartmentDesc = events.StringValue(QStringLiteral("DepartmentDesc"));
        e.AreaName = events.StringValue(QStringLiteral("AreaName"));
        e.ActName = events.StringValue(QStringLiteral("ActName"));
        e.LocationName = events.StringValue(QStringLiteral("LocationName"));
        e.ETypeDesc = events.StringValue(QStringLiteral("ETypeDesc"));
        const QByteArray part = ScheduleDataExport::EventPart(e).toUtf8();
        const auto read = [](const Data::RowSet& rs) {
            ScheduleDataExport::PersonValues p;
            p.Firstname = rs.StringValue(QStringLiteral("Firstname"));
            p.Lastname = rs.StringValue(QStringLiteral("Lastname"));
            p.Nickname = rs.StringValue(QStringLiteral("Nickname"));
            p.BunkName = rs.StringValue(QStringLiteral("BunkName"));
            p.BunkOrder = rs.StringValue(QStringLiteral("BunkOrder"));
            p.UnitName = rs.StringValue(QStringLiteral("UnitName"));
            p.UnitOrder = rs.StringValue(QStringLiteral("UnitOrder"));
            return p;
        };
        Data::RowSet staff;
        if (Data::DBSelect(staff,
                           QStringLiteral("SELECT x.Level, ") + person +
                               QStringLiteral(" FROM stkt x JOIN staff s ON s.StaffID=x.StaffID") + joins +
                               QStringLiteral(" WHERE x.EventID=?"),
                           {e.EventID})) {
            for (; !staff.AtEnd(); staff.MoveNext()) {
                ScheduleDataExport::PersonValues p = read(staff);
                p.Level = staff.IntegerValue(QStringLiteral("Level"));
                out.write(part + ScheduleDataExport::StaffPart(p).toUtf8() + '\n');
            }
        }
        const QVariant date = e.Date.isValid() ? QVariant(e.Date) : QVariant();
        Data::RowSet campers;
        if (Data::DBSelect(campers,
                           QStringLiteral("SELECT ") + person +
                               QStringLiteral(" FROM ctkt c JOIN staff s ON s.StaffID=c.CamperStaffID") + joins +
                               QStringLiteral(" WHERE c.EventID=? AND c.Hidden=0 UNION SELECT ") + person +
                               QStringLiteral(" FROM btkt bt JOIN staff s ON s.BunkID=bt.BunkID") + joins +
                               QStringLiteral(" WHERE bt.EventID=? AND s.StaffType>=10 AND DATE(s.StartDate)<=? AND"
                                              " DATE(s.EndDate)>=? AND NOT EXISTS (SELECT 1 FROM ctkt c2 JOIN event e2"
                                              " ON e2.EventID=c2.EventID WHERE c2.CamperStaffID=s.StaffID AND"
                                              " e2.DayOfCamp=? AND e2.PeriodID=?)"),
                           {e.EventID, e.EventID, date, date, e.DayOfCamp, events.IntegerValue("PeriodID")})) {
            for (; !campers.AtEnd(); campers.MoveNext())
                out.write(part + ScheduleDataExport::CamperPart(read(campers)).toUtf8() + '\n');
        }
    }
}

void BM_LiteralPerEvent(benchmark::State& state) {
    const QString path = folder->filePath(QStringLiteral("Literal.csv"));
    qint64 selects = 0;
    for (auto _ : state) {
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        const qint64 before = ComSelect();
        LiteralExport(out);
        selects = SelectsSince(before);
    }
    QFile f(path);
    literalLines = f.open(QIODevice::ReadOnly) ? f.readAll().count('\n') : 0;
    state.counters["Com_select"] = double(selects);
    state.counters["lines"] = double(literalLines);
}

}  // namespace

BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_LiteralPerEvent)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    QTemporaryDir files;
    folder = &files;
    ScriptedUi scripted;
    scripted.AnswerAll(QStringLiteral("Schedule Data exported to "), 1);
    ui = &scripted;
    return RunBenchmarks(argc, argv, "bench_schedule_export", Prepare, [] {
        if (!builtChecksum.isEmpty())
            fprintf(stderr, "bench_schedule_export: %lld lines as built, sha256 %s\n", qint64(builtLines),
                    builtChecksum.constData());
        // Both forms write the same lines, in their own order.
        if (builtLines && literalLines && builtLines != literalLines)
            fprintf(stderr, "bench_schedule_export: %lld lines as built, %lld per event\n", qint64(builtLines),
                    qint64(literalLines));
    });
}
