#include "app/Data_Doors.h"
#include "app/Data_Batch.h"
#include "app/Data_Session.h"
#include "app/Data_Connect.h"

#include "log/Debug.h"
#include "options/Globals.h"
#include "schema/BackupRestore.h"
#include "util/Util5.h"

#include <QRegularExpression>

#include <optional>

namespace Data {

namespace {

using MySQL::DatabaseError;

constexpr int kFunctionMissing = 1305;

// Set while a door reconnects: a lost connection met inside the reconnect fails that door instead of
// reconnecting again.
int reconnectDepth = 0;

// The open transaction, if any, and whether a door failed inside it.
bool inTransaction = false;
bool failedInTransaction = false;

// Doors run inside doors (function re-creation, reconnect), so each restores the value it found.
class FreezeGuard {
public:
    FreezeGuard() : saved_(FreezeDraw) { FreezeDraw = true; }
    ~FreezeGuard() { FreezeDraw = saved_; }
    FreezeGuard(const FreezeGuard&) = delete;
    FreezeGuard& operator=(const FreezeGuard&) = delete;

private:
    bool saved_;
};

std::optional<RowSet> Run(const QString& sql, const QVariantList& values) {
    if (!db) throw DatabaseError(MySQL::NotConnected, QStringLiteral("Not connected to the database server"));
    return db->Run(sql, values);
}

void Commit() {
    if (inTransaction) return;  // the transaction's own commit stores it all at once
    if (!db) throw DatabaseError(MySQL::NotConnected, QStringLiteral("Not connected to the database server"));
    db->Commit();
}

void Echo(const QString& sql) {
    if (ShowDebugSQL) Debug::Print(QStringLiteral("Sql: ") + sql);
}

// A read may always be run again; a change only when it cannot have reached the server, or it could be
// stored twice. Whether a statement reads is taken from its first word, so a change sent through the select
// door is still treated as a change.
bool IsRead(const QString& sql) {
    static const QRegularExpression read(QStringLiteral("^[\\s(]*(SELECT|SHOW|DESCRIBE|DESC|EXPLAIN)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return read.match(sql).hasMatch();
}

bool MayRetry(const DatabaseError& e, bool read) {
    // A new connection has no open transaction: what the step sent before would be lost and the rest stored.
    if (!MySQL::IsConnectionLost(e.number) || reconnectDepth != 0 || inTransaction) return false;
    return read || MySQL::IsLostBeforeSending(e.number);
}

// True when a change met a lost connection after it may have run: sent without an answer, or answered
// and lost on the commit.
bool ChangeMayHaveRun(const DatabaseError& e, bool read, bool ran) {
    // Inside a transaction nothing is stored before its commit: the server drops it with the connection.
    if (read || inTransaction || !MySQL::IsConnectionLost(e.number)) return false;
    return ran || !MySQL::IsLostBeforeSending(e.number);
}

void Reconnect() {
    if (ShowDebugInfo) Debug::Print(QStringLiteral("Sql server reconnecting"));
    ++reconnectDepth;
    try {
        ConnectToData();
    } catch (...) {
        --reconnectDepth;
        throw;
    }
    --reconnectDepth;
}

void ShowError(const DatabaseError& e, const QString& sql, bool changeMayHaveRun = false) {
    if (changeMayHaveRun) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Database error ") + e.message,
                          QStringLiteral("The connection to the database server was lost; this change may or may "
                                         "not have been saved."));
        return;
    }
    // Without a connection no statement reached a server; quoting it would tell the user nothing.
    Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Database error ") + e.message,
                      e.number == MySQL::NotConnected ? QString() : sql);
}

void Rollback() {
    if (inTransaction) failedInTransaction = true;
    if (db) db->Rollback();
}

}  // namespace

Transaction::Transaction() {
    try {
        try {
            Run(QStringLiteral("START TRANSACTION"), {});
        } catch (const DatabaseError& e) {
            // Nothing has run yet, so a connection found lost may be made again first.
            if (!MayRetry(e, false)) throw;
            Reconnect();
            Run(QStringLiteral("START TRANSACTION"), {});
        }
    } catch (const DatabaseError& e) {
        Globals::ReadyCursor();
        ShowError(e, QStringLiteral("START TRANSACTION"));
        return;
    }
    active_ = true;
    inTransaction = true;
    failedInTransaction = false;
}

Transaction::~Transaction() {
    if (!active_) return;
    inTransaction = false;
    failedInTransaction = false;
    Rollback();
}

bool Transaction::Commit() {
    if (!active_) return false;
    active_ = false;
    inTransaction = false;
    if (failedInTransaction) {
        failedInTransaction = false;
        Rollback();
        return false;
    }
    try {
        if (!db) throw DatabaseError(MySQL::NotConnected, QStringLiteral("Not connected to the database server"));
        db->Commit();
        return true;
    } catch (const DatabaseError& e) {
        Globals::ReadyCursor();
        ShowError(e, QStringLiteral("COMMIT"), MySQL::IsConnectionLost(e.number));
        Rollback();
        return false;
    }
}

bool InTransaction() {
    return inTransaction;
}

bool DBSelect(RowSet& rs, const QString& sql, const QVariantList& values) {
    FreezeGuard freeze;
    Echo(sql);
    const bool read = IsRead(sql);
    std::optional<RowSet> result;
    try {
        result = Run(sql, values);
    } catch (const DatabaseError& e) {
        if (MayRetry(e, read)) {
            Reconnect();
            try {
                result = Run(sql, values);
            } catch (const DatabaseError& again) {
                ShowError(again, sql, ChangeMayHaveRun(again, read, false));
                Rollback();
                return false;
            }
        } else if (e.number == kFunctionMissing && !inTransaction) {  // the functions' DDL would commit
            BackupRestore::InitProcedures(true);
            try {
                result = Run(sql, values);
            } catch (const DatabaseError& again) {
                ShowError(again, sql, ChangeMayHaveRun(again, read, false));
                if (inTransaction) failedInTransaction = true;
                return false;
            }
        } else {
            Globals::ReadyCursor();
            ShowError(e, sql, ChangeMayHaveRun(e, read, false));
            if (inTransaction) failedInTransaction = true;
            return false;
        }
    }
    if (!result) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Database error: Nil Rowset"), sql);
        return false;
    }
    rs = std::move(*result);
    return true;
}

bool DBExecute(const QString& sql, const QVariantList& values) {
    FreezeGuard freeze;
    Echo(sql);
    const bool read = IsRead(sql);
    bool ran = false;  // the statement was answered; a loss on the commit may still leave it stored
    try {
        Run(sql, values);
        ran = true;
        Commit();
        return true;
    } catch (const DatabaseError& e) {
        if (ran || !MayRetry(e, read)) {
            Globals::ReadyCursor();
            ShowError(e, sql, ChangeMayHaveRun(e, read, ran));
            Rollback();
            return false;
        }
    }
    Reconnect();
    ran = false;
    try {
        Run(sql, values);
        ran = true;
        Commit();
        return true;
    } catch (const DatabaseError& again) {
        ShowError(again, sql, ChangeMayHaveRun(again, read, ran));
        return false;
    }
}

bool DBSaveRecord(RowSet& rs) {
    try {
        const RowSet::Update update = rs.BuildUpdate();
        if (!update.sql.isEmpty()) Run(update.sql, update.values);
        Commit();
        rs.EndEdit();
        return true;
    } catch (const DatabaseError& e) {
        Globals::ReadyCursor();
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Unable to save record"), e.message);
        Rollback();
        return false;
    }
}

// ---- Job steps ----

QString Placeholders(qsizetype n) {
    QString s;
    s.reserve(n * 2);
    for (qsizetype i = 0; i < n; ++i) s += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
    return s;
}

QVariantList KeyValues(const QList<qint64>& ids) {
    QVariantList values;
    values.reserve(ids.size());
    for (qint64 id : ids) values.append(id);
    return values;
}

bool DBExecuteIn(const QString& sql, const QList<qint64>& ids, const QVariantList& before) {
    for (qsizetype i = 0; i < ids.size(); i += kKeysPerStatement) {
        const QList<qint64> chunk = ids.mid(i, kKeysPerStatement);
        if (!DBExecute(sql.arg(Placeholders(chunk.size())), before + KeyValues(chunk))) return false;
    }
    return true;
}

bool DBSelectIn(const QString& sql, const QList<qint64>& ids, const std::function<void(RowSet&)>& take,
                const QVariantList& before) {
    for (qsizetype i = 0; i < ids.size(); i += kKeysPerStatement) {
        const QList<qint64> chunk = ids.mid(i, kKeysPerStatement);
        RowSet rs;
        if (!DBSelect(rs, sql.arg(Placeholders(chunk.size())), before + KeyValues(chunk))) return false;
        take(rs);
    }
    return true;
}

bool DBExecuteAll(const QStringList& statements) {
    for (const QString& sql : statements)
        if (!DBExecute(sql)) return false;
    return true;
}

QString EscapeQuotes(const QString& text) {
    QString s = text;
    return s.replace(QLatin1Char('\''), QStringLiteral("''"));
}

QString QuoteString(const QString& text) {
    QString s = text;
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

QString QuoteStringCSV(const QString& text) {
    if (text.isEmpty()) return text;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool plain = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
        if (!plain) {
            QString s = text;
            return QLatin1Char('"') + s.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        }
    }
    return text;
}

}  // namespace Data
