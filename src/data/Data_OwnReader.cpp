#include "data/Data_OwnReader.h"
#include "data/Data_Statements.h"

#include <QRegularExpression>

namespace Data {

namespace {

constexpr int kRefused = -3;

bool IsRead(const QString& sql) {
    static const QRegularExpression read(QStringLiteral("^[\\s(]*(SELECT|WITH)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return read.match(sql).hasMatch();
}

}  // namespace

OwnReader::OwnReader(const MySQL::ConnectionSettings& settings) : connection_(std::make_unique<MySQL::Connection>()) {
    connection_->Connect(settings);
    connection_->Run(QStringLiteral("SET SESSION TRANSACTION READ ONLY"));
}

OwnReader::~OwnReader() = default;

MySQL::RowSet OwnReader::Read(const QString& sql, const QVariantList& values) {
    const StatementAnalysis analysis = AnalyseStatement(sql);
    if (!IsRead(sql) || analysis.change || !analysis.removedTables.isEmpty() || !analysis.hidden.isEmpty())
        throw MySQL::DatabaseError(kRefused, QStringLiteral("A reader of its own only reads: ") + sql);
    std::optional<MySQL::RowSet> rs = connection_->Run(sql, values);
    if (!rs) throw MySQL::DatabaseError(kRefused, QStringLiteral("The read gave no rows: ") + sql);
    return std::move(*rs);
}

}  // namespace Data
