/*
 * Builds the season, runs a program's benchmarks on it and counts the statements they cause.
 * RunBenchmarks sets up the environment, starts the season, lets the program add its own rows, and
 * stops the season after the benchmarks and the finish step. Statement counts come from two sides,
 * the doors and the server, and are taken outside the timed loop. The server's count keeps a
 * running total of its own reads, so it is meant for one connection per process.
 */
#include "BenchSeason.h"

#include "app/Data_Connect.h"
#include "data/Data_Batch.h"
#include "data/Data_Doors.h"
#include "data/RecordCodes.h"
#include "data/Data_Session.h"
#include "platform/Clock.h"
#include "support/JobRecord.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHash>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

// The place printed is the caller's, since the header's default argument is evaluated where
// MustStore is called.
void MustStore(bool stored, std::source_location where) {
    if (stored) return;
    std::fprintf(stderr, "FAIL: a benchmark's own write was not stored (%s:%u)\n", where.file_name(),
                 unsigned(where.line()));
    std::exit(1);
}

// tables is put into the statement as it stands, so it must be a plain comma-separated list of
// table names.
void BenchSeason::Analyze(const QString& tables) {
    if (!qEnvironmentVariableIsEmpty("VELLINOR_BENCH_FRESH")) return;
    Data::RowSet analysed;
    // Fresh statistics only steady the server's plans; a failure has been told by the door and times the same work.
    (void)Data::DBSelect(analysed, QStringLiteral("ANALYZE TABLE ") + tables);
}

bool BenchSeason::Start(const SeasonSize& size) {
    SetUp();
    // A fatal failure in SetUp ends here, before BuildSeason would work without its base; after
    // the build a non-fatal failure is enough to refuse the season too.
    if (HasFatalFailure()) return false;
    BuildSeason(size);
    return !HasFailure();
}

int CountStatements(const std::function<void()>& run) {
    // Has to exist before run is called, as it counts from its construction on.
    const JobRecord::Statements counted;
    run();
    return counted.Count();
}

qint64 ServerStatements() {
    // Each read of the count is one statement of its own, counted by the server before it answers.
    static qint64 reads = 0;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SHOW SESSION STATUS LIKE 'Queries'")) || rs.AtEnd()) return -1;
    ++reads;
    // Taking off all reads so far makes two results comparable: 101 on the first read gives 100,
    // and 109 on the second, after seven statements, gives 107, a difference of 7.
    return rs.IntegerValue(QStringLiteral("Value")) - reads;
}

qint64 SessionStatus(const QString& name) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS WHERE "
                                       "VARIABLE_NAME=?"),
                        {name.toUpper()}) ||
        rs.AtEnd())
        return -1;
    return rs.IntegerValue(0);
}

StatementCounts CountSentAndRun(const std::function<void()>& run) {
    const qint64 before = ServerStatements();
    const int sent = CountStatements(run);
    return {sent, ServerStatements() - before};
}

void ReportStatements(benchmark::State& state, const StatementCounts& counts) {
    state.counters["statements"] = counts.sent;
    state.counters["server_statements"] = double(counts.run);
}

void TimeWithStatements(benchmark::State& state, const QString& key, const std::function<void()>& run) {
    static QHash<QString, StatementCounts> counted;
    // The counting run happens once per key and before the loop, so it is not timed; two
    // benchmarks with different work need different keys, or the second reports the first one's
    // counts.
    if (!counted.contains(key)) counted.insert(key, CountSentAndRun(run));
    for (auto _ : state) run();
    ReportStatements(state, counted.value(key));
}

bool MakeDayZeroRequests(const Season& s, QVector<qint64>& events) {
    events.clear();
    const int n = s.size.signupEvents;
    if (n <= 0 || s.signupEvent.size() < n) return false;
    for (int e = 0; e < n; ++e) {
        events << s.signupEvent[e];
        // With n = 20, n * 3 / 5 is 12: events 0 to 11 get 60 places and 12 to 19 get 40.
        if (!Data::DBExecute(QStringLiteral("UPDATE event SET MaxCampers=?, ") + Data::NewVersion() +
                                 QStringLiteral(" WHERE EventID=?"),
                             QVariantList{e < n * 3 / 5 ? 60 : 40} << Data::NewVersionValues() << s.signupEvent[e]))
            return false;
    }
    QList<QVariantList> rows;
    for (qsizetype c = 0; c < s.camper.size(); ++c)
        for (int choice = 1; choice <= 3; ++choice)
            rows.append({events[(c + (choice - 1) * 7) % n], s.camper[c], choice});
    QVector<qint64> ids;
    return Data::AllocItems(RecordCode::CamperRequest,
                            {QStringLiteral("EventID"), QStringLiteral("CamperStaffID"), QStringLiteral("Choice")},
                            rows, ids);
}

SeasonSize Scaled(SeasonSize size) {
    // Just the exact value 2 doubles the season; unset or anything else leaves the size as given.
    if (qEnvironmentVariable("VELLINOR_BENCH_SIZE") != QLatin1String("2")) return size;
    // Twice the persons, bunks, places and events over the same weeks and periods.
    size.units *= 2;
    size.bunks *= 2;
    size.cits *= 2;
    size.specialists *= 2;
    size.activities *= 2;
    size.actLocs *= 2;
    size.signupEvents *= 2;
    return size;
}

int RunBenchmarks(int argc, char** argv, const char* program, const std::function<bool(BenchSeason&)>& prepare,
                  const std::function<void()>& finish, const SeasonSize& asked) {
    Clock::KeepLocalZone();
    const SeasonSize size = Scaled(asked);
    // The platform and the options folder must be set before QApplication is made below; a
    // platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    benchmark::Initialize(&argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    Data::InstallDoorHooks();
    BenchSeason season;
    if (!season.Start(size)) {
        fprintf(stderr, "%s: the big season could not be built (is the test server's environment set?)\n", program);
        return 1;
    }
    if (prepare && !prepare(season)) {
        fprintf(stderr, "%s: the benchmark's own data could not be written\n", program);
        season.Stop();
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs while the season's database is still there, so finish can read it; Stop has to come
    // after.
    if (finish) finish();
    season.Stop();
    return 0;
}
