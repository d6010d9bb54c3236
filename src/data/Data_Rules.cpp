#include "data/Data_Rules.h"

#include "data/Data_Doors.h"

#include <QRegularExpression>
#include <QStringList>

namespace Data {

namespace {

using MySQL::DatabaseError;

// Our own number for a rule refused before it ran, or stopped by the time limit.
constexpr int kRuleRefused = -2;
constexpr int kParseError = 1064;

const QString kNotAQuery = QStringLiteral("A rule must be one query whose result has the columns ID and Info");

bool OnMariaDB() {
    return db->ServerVersion().contains(QStringLiteral("MariaDB"), Qt::CaseInsensitive);
}

void RequireColumns(const MySQL::RowSet& rs) {
    QStringList missing;
    for (const QString& column : {QStringLiteral("ID"), QStringLiteral("Info")})
        if (!rs.HasColumn(column)) missing << column;
    if (missing.isEmpty()) return;
    throw DatabaseError(
        kRuleRefused,
        QStringLiteral("The rule's result has no %1 column. ").arg(missing.join(QStringLiteral(" and no "))) +
            kNotAQuery + QLatin1Char('.'));
}

// Runs the program's own statement; nothing to read back.
void Run(const QString& sql) {
    db->Run(sql);
}

// Cleanup after a rule, whatever became of it: a failure here (the connection lost, say) must not hide the
// rule's own outcome, and a lost session has dropped all of it anyway.
void RunQuietly(const QString& sql) {
    try {
        db->Run(sql);
    } catch (const DatabaseError&) {
    }
}

qint64 StatusCount(const QString& variable) {
    std::optional<MySQL::RowSet> rs = db->Run(QStringLiteral("SHOW SESSION STATUS LIKE '%1'").arg(variable));
    if (!rs || rs->AtEnd()) return 0;
    return rs->IntegerValue(1);
}

// What a rule may read: for the length of its run the session's own copies of the tables that hold secrets stand
// in for them, the secrets blanked. A temporary table hides the table of its name from every statement of the
// session, whatever the rule names it by, so the password digests and the Slack token are out of reach whoever
// runs the rule; the other columns still read as stored.
class SecretsHidden {
public:
    SecretsHidden() {
        try {
            for (const ShadowTable& t : Shadows()) {
                Run(QStringLiteral("CREATE TEMPORARY TABLE `%1` SELECT * FROM `%1`").arg(t.table));
                Run(QStringLiteral("UPDATE `%1` SET %2").arg(t.table, t.blank));
            }
        } catch (...) {
            Drop();
            throw;
        }
    }
    ~SecretsHidden() { Drop(); }
    SecretsHidden(const SecretsHidden&) = delete;
    SecretsHidden& operator=(const SecretsHidden&) = delete;

private:
    // TEMPORARY never drops the stored table of that name.
    static void Drop() {
        QStringList names;
        for (const ShadowTable& t : Shadows()) names << QLatin1Char('`') + t.table + QLatin1Char('`');
        RunQuietly(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + names.join(QLatin1Char(',')));
    }
};

}  // namespace

QList<ShadowTable> Shadows() {
    return {{QStringLiteral("user"), QStringLiteral("`Pwd`=''")},
            {QStringLiteral("db"), QStringLiteral("`ParamValue`='' WHERE `ParamName`='SlackAuthToken'")}};
}

RuleStatements LimitedRule(const QString& sql, bool mariaDB, qint64 seconds) {
    RuleStatements s;
    if (mariaDB) {
        // Taken for this one statement, whatever the statement begins with.
        s.statement = QStringLiteral("SET STATEMENT max_statement_time=%1 FOR ").arg(seconds) + sql;
        s.stoppedStatus = QStringLiteral("Max_statement_time_exceeded");
        return s;
    }
    // MySQL's session limit holds for every query the session runs, not only one that begins with SELECT (an
    // optimizer hint stands only there); it is put back once the rule is done.
    s.before = QStringLiteral("SET SESSION MAX_EXECUTION_TIME=%1").arg(seconds * 1000);
    s.statement = sql;
    s.after = QStringLiteral("SET SESSION MAX_EXECUTION_TIME=DEFAULT");
    s.stoppedStatus = QStringLiteral("Max_execution_time_exceeded");
    return s;
}

MySQL::RowSet RunRule(const QString& sql) {
    if (!db || !db->IsConnected())
        throw DatabaseError(MySQL::NotConnected, QStringLiteral("Not connected to the database server"));
    const bool mariaDB = OnMariaDB();
    // The closing part stands on a line of its own so that a rule ending in a line comment keeps it.
    const RuleStatements check =
        LimitedRule(QStringLiteral("SELECT * FROM (\n") + sql + QStringLiteral("\n) AS rule_result LIMIT 0"), mariaDB,
                    RuleTimeLimit);
    const RuleStatements run = LimitedRule(sql, mariaDB, RuleTimeLimit);

    SecretsHidden hidden;
    // A rule only reads: inside a read-only transaction a write, even one made by a function the rule calls, is
    // refused by the server, and whatever else happened is rolled back. Named locks are not part of a
    // transaction, so they are released on their own.
    struct Session {
        QString after;
        ~Session() {
            RunQuietly(QStringLiteral("ROLLBACK"));
            RunQuietly(QStringLiteral("SELECT RELEASE_ALL_LOCKS()"));
            if (!after.isEmpty()) RunQuietly(after);
        }
    } session{run.after};
    if (!run.before.isEmpty()) Run(run.before);
    Run(QStringLiteral("START TRANSACTION READ ONLY"));
    const qint64 stoppedBefore = StatusCount(run.stoppedStatus);
    const auto stoppedByLimit = [&] {
        // Some functions (BENCHMARK, say) give up quietly when the limit strikes, and the query then ends with a
        // row as if it had finished.
        if (StatusCount(run.stoppedStatus) == stoppedBefore) return;
        throw DatabaseError(kRuleRefused, QStringLiteral("The rule was stopped after running for %1 seconds, the "
                                                         "longest a rule may run.")
                                              .arg(RuleTimeLimit));
    };

    // Checked first as a derived table read with no rows: only a single query parses there, and the server names
    // its columns without producing a row. A change, a definition, a call or a second statement never gets to run.
    std::optional<MySQL::RowSet> shape;
    try {
        shape = db->Run(check.statement);
    } catch (const DatabaseError& e) {
        if (e.number != kParseError) throw;
        throw DatabaseError(kRuleRefused, kNotAQuery + QStringLiteral(". The server says: ") + e.message);
    }
    stoppedByLimit();
    if (!shape) throw DatabaseError(kRuleRefused, kNotAQuery + QLatin1Char('.'));
    RequireColumns(*shape);

    std::optional<MySQL::RowSet> result = db->Run(run.statement);
    stoppedByLimit();
    if (!result) throw DatabaseError(kRuleRefused, kNotAQuery + QLatin1Char('.'));
    RequireColumns(*result);
    return std::move(*result);
}

}  // namespace Data
