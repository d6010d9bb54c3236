#include "data/Data_Rules.h"
#include "data/Data_Connection.h"

#include "data/Data_Doors.h"

#include <QRegularExpression>

#include <algorithm>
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

void RequireColumns(const QVector<MySQL::Column>& columns) {
    QStringList missing;
    for (const QString& column : {QStringLiteral("ID"), QStringLiteral("Info")}) {
        const bool found = std::any_of(columns.begin(), columns.end(), [&](const MySQL::Column& c) {
            return c.name.compare(column, Qt::CaseInsensitive) == 0;
        });
        if (!found) missing << column;
    }
    if (missing.isEmpty()) return;
    throw DatabaseError(
        kRuleRefused,
        QStringLiteral("The rule's result has no %1 column. ").arg(missing.join(QStringLiteral(" and no "))) +
            kNotAQuery + QLatin1Char('.'));
}

// The first word of the statement, past blanks, opening brackets and comments. A comment the server runs as text
// ("/*!" or "/*M!") counts as no word, so nothing can stand in front of the SELECT.
QString FirstWord(const QString& sql) {
    int i = 0;
    const int n = int(sql.size());
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace() || c == QLatin1Char('(')) {
            ++i;
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            if (sql.mid(i, 3) == QLatin1String("/*!") ||
                sql.mid(i, 4).compare(QLatin1String("/*M!"), Qt::CaseInsensitive) == 0)
                return {};
            const int end = int(sql.indexOf(QLatin1String("*/"), i + 2));
            if (end < 0) return {};
            i = end + 2;
        } else if (c == QLatin1Char('#') ||
                   (sql.mid(i, 2) == QLatin1String("--") && i + 2 < n && sql[i + 2].isSpace())) {
            const int end = int(sql.indexOf(QLatin1Char('\n'), i));
            if (end < 0) return {};
            i = end + 1;
        } else {
            break;
        }
    }
    int end = i;
    while (end < n && sql[end].isLetter()) ++end;
    return sql.mid(i, end - i).toUpper();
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
            // The rule runs in a read-only unit, where only the session's temporary tables take writes: the
            // quality functions fill a copy of their cache (keys and all), and the stored cache stays as it was.
            Run(QStringLiteral("CREATE TEMPORARY TABLE `vellinor_evq` LIKE `evq`"));
            Run(QStringLiteral("INSERT INTO `vellinor_evq` SELECT * FROM `evq`"));
            Run(QStringLiteral("CREATE TEMPORARY TABLE `evq` LIKE `vellinor_evq`"));
            Run(QStringLiteral("INSERT INTO `evq` SELECT * FROM `vellinor_evq`"));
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
        names << QStringLiteral("`vellinor_evq`") << QStringLiteral("`evq`");
        RunQuietly(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + names.join(QLatin1Char(',')));
    }
};

// A SELECT that writes its result into a file or into variables rather than giving it back: INTO followed by
// OUTFILE, DUMPFILE or a variable, wherever it stands, even inside a quoted text (refusing such a rule is safer
// than reading the quotes as the server would).
bool WritesInto(const QString& sql) {
    static const QRegularExpression into(
        QStringLiteral("\\bINTO\\s*(/\\*.*?\\*/\\s*)*(OUTFILE|DUMPFILE|@)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return into.match(sql).hasMatch();
}

// Whether text names identifier as a word of its own (bare, quoted or qualified), without regard to case.
bool Names(const QString& text, const QString& identifier) {
    const QRegularExpression word(QStringLiteral("(^|[^A-Za-z0-9_$])") + QRegularExpression::escape(identifier) +
                                      QStringLiteral("($|[^A-Za-z0-9_$])"),
                                  QRegularExpression::CaseInsensitiveOption);
    return word.match(text).hasMatch();
}

// The views and functions of the schema that read past the blanked copies: a view reads the stored tables
// whatever the session's temporary tables are, so one over user or db (or over such a view) shows the digests
// and the token; a function is taken as one when its text names user, Pwd or the token's parameter. Empty when
// the catalogue cannot be read: the rule then runs and fails on its own.
QStringList SecretReaders() {
    struct Object {
        QString name, definition;
        bool view;
    };
    QList<Object> objects;
    try {
        for (const bool view : {true, false}) {
            std::optional<MySQL::RowSet> rs = db->Run(
                view ? QStringLiteral("SELECT TABLE_NAME, VIEW_DEFINITION FROM information_schema.VIEWS WHERE "
                                      "TABLE_SCHEMA=DATABASE()")
                     : QStringLiteral("SELECT ROUTINE_NAME, ROUTINE_DEFINITION FROM information_schema.ROUTINES "
                                      "WHERE ROUTINE_SCHEMA=DATABASE()"));
            for (; rs && !rs->AtEnd(); rs->MoveNext()) objects.append({rs->StringValue(0), rs->StringValue(1), view});
        }
    } catch (const DatabaseError&) {
        return {};
    }
    QStringList secret;
    bool grown = true;
    while (grown) {
        grown = false;
        for (const Object& o : std::as_const(objects)) {
            if (secret.contains(o.name, Qt::CaseInsensitive)) continue;
            bool over = Names(o.definition, QStringLiteral("user")) || Names(o.definition, QStringLiteral("Pwd")) ||
                        o.definition.contains(QStringLiteral("SlackAuthToken"), Qt::CaseInsensitive) ||
                        std::any_of(secret.cbegin(), secret.cend(),
                                    [&](const QString& name) { return Names(o.definition, name); });
            // A view reads the stored db table, and a definition the catalogue does not show is taken as one that
            // reads the secrets.
            if (o.view) over = over || o.definition.trimmed().isEmpty() || Names(o.definition, QStringLiteral("db"));
            if (!over) continue;
            secret << o.name;
            grown = true;
        }
    }
    return secret;
}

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

QString RuleText(const QString& sql) {
    QString text = sql;
    while (!text.isEmpty() && (text.back().isSpace() || text.back() == QLatin1Char(';'))) text.chop(1);
    return text;
}

MySQL::RowSet RunRule(const QString& sql) {
    if (!db || !db->IsConnected())
        throw DatabaseError(MySQL::NotConnected, QStringLiteral("Not connected to the database server"));
    const QString text = RuleText(sql);
    const QString word = FirstWord(text);
    if (word != QLatin1String("SELECT") && word != QLatin1String("WITH"))
        throw DatabaseError(kRuleRefused, kNotAQuery + QLatin1Char('.'));
    const RuleStatements run = LimitedRule(text, OnMariaDB(), RuleTimeLimit);

    SecretsHidden hidden;
    // Prepared, not run, first: the server takes exactly one statement there, so a second statement never gets to
    // run. Beginning with SELECT or WITH and giving rows, it is a query; a query that writes its rows into a file
    // or into variables gives none and is refused before it runs. A SELECT can then change data only through a
    // function of the schema, and the read-only unit refuses any write to a stored table; what it writes into the
    // session's temporary copies goes with them. Named locks are not part of a transaction, so they are released
    // on their own.
    if (WritesInto(text)) throw DatabaseError(kRuleRefused, kNotAQuery + QLatin1Char('.'));
    for (const QString& reader : SecretReaders())
        if (Names(text, reader))
            throw DatabaseError(kRuleRefused, QStringLiteral("A rule may not read %1: it reads the password digests "
                                                             "or the Slack token.")
                                                  .arg(reader));
    try {
        db->Run(QStringLiteral("SET @vellinor_rule = ?"), {text});
        Run(QStringLiteral("PREPARE vellinor_rule FROM @vellinor_rule"));
        RunQuietly(QStringLiteral("DEALLOCATE PREPARE vellinor_rule"));
        RunQuietly(QStringLiteral("SET @vellinor_rule = NULL"));
    } catch (const DatabaseError& e) {
        RunQuietly(QStringLiteral("SET @vellinor_rule = NULL"));
        if (e.number != kParseError) throw;
        throw DatabaseError(kRuleRefused, kNotAQuery + QStringLiteral(". The server says: ") + e.message);
    }

    struct Session {
        QString after;
        ~Session() {
            RunQuietly(QStringLiteral("ROLLBACK"));
            RunQuietly(QStringLiteral("SELECT RELEASE_ALL_LOCKS()"));
            if (!after.isEmpty()) RunQuietly(after);
        }
    } session{run.after};
    if (!run.before.isEmpty()) Run(run.before);
    // Read-only: a function the rule calls can write no stored table, transactional or not.
    Run(QStringLiteral("START TRANSACTION READ ONLY"));
    const qint64 stoppedBefore = StatusCount(run.stoppedStatus);
    std::optional<MySQL::RowSet> result = db->Run(run.statement);
    // Some functions (BENCHMARK, say) give up quietly when the limit strikes, and the query then ends with a row as
    // if it had finished.
    if (StatusCount(run.stoppedStatus) != stoppedBefore)
        throw DatabaseError(kRuleRefused,
                            QStringLiteral("The rule was stopped after running for %1 seconds, the longest a rule "
                                           "may run.")
                                .arg(RuleTimeLimit));
    if (!result) throw DatabaseError(kRuleRefused, kNotAQuery + QLatin1Char('.'));
    RequireColumns(result->Columns());
    return std::move(*result);
}

}  // namespace Data
