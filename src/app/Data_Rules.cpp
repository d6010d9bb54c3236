#include "app/Data_Rules.h"

#include "app/Data_Doors.h"

#include <QRegularExpression>
#include <QStringList>

namespace Data {

namespace {

using MySQL::DatabaseError;

// Our own number for a rule refused before it ran.
constexpr int kRuleRefused = -2;
constexpr int kParseError = 1064;

const QString kNotAQuery = QStringLiteral("A rule must be one query whose result has the columns ID and Info");

bool OnMariaDB() {
    return db->ServerVersion().contains(QStringLiteral("MariaDB"), Qt::CaseInsensitive);
}

// The statement under the time limit: MariaDB takes it for this one statement, MySQL as an optimizer hint, which
// only stands right after a leading SELECT.
QString Limited(const QString& sql, bool mariaDB) {
    if (mariaDB) return QStringLiteral("SET STATEMENT max_statement_time=%1 FOR ").arg(RuleTimeLimit) + sql;
    static const QRegularExpression leadingSelect(QStringLiteral("^\\s*SELECT\\b"),
                                                  QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = leadingSelect.match(sql);
    if (!m.hasMatch()) return sql;
    return sql.left(m.capturedEnd()) + QStringLiteral(" /*+ MAX_EXECUTION_TIME(%1) */").arg(RuleTimeLimit * 1000) +
           sql.mid(m.capturedEnd());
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

}  // namespace

MySQL::RowSet RunRule(const QString& sql) {
    if (!db || !db->IsConnected())
        throw DatabaseError(MySQL::NotConnected, QStringLiteral("Not connected to the database server"));
    const bool mariaDB = OnMariaDB();

    // Checked first as a derived table read with no rows: only a single query parses there, and the server names
    // its columns without producing a row. A change, a definition, a call or a second statement never gets to run.
    // The closing part stands on a line of its own so that a rule ending in a line comment keeps it.
    std::optional<MySQL::RowSet> shape;
    try {
        shape = db->Run(
            Limited(QStringLiteral("SELECT * FROM (\n") + sql + QStringLiteral("\n) AS rule_result LIMIT 0"), mariaDB));
    } catch (const DatabaseError& e) {
        if (e.number != kParseError) throw;
        throw DatabaseError(kRuleRefused, kNotAQuery + QStringLiteral(". The server says: ") + e.message);
    }
    if (!shape) throw DatabaseError(kRuleRefused, kNotAQuery + QLatin1Char('.'));
    RequireColumns(*shape);

    std::optional<MySQL::RowSet> result = db->Run(Limited(sql, mariaDB));
    if (!result) throw DatabaseError(kRuleRefused, kNotAQuery + QLatin1Char('.'));
    RequireColumns(*result);
    return std::move(*result);
}

}  // namespace Data
