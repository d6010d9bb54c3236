#include "app/Data_Doors.h"
#include "app/Data_Session.h"
#include "app/Data_Connect.h"

#include "log/Debug.h"
#include "options/Globals.h"
#include "schema/BackupRestore.h"
#include "util/Util5.h"

#include <optional>

namespace Data {

namespace {

using MySQL::DatabaseError;

constexpr int kFunctionMissing = 1305;

// Set while a door reconnects: a lost connection met inside the reconnect fails that door instead of
// reconnecting again.
int reconnectDepth = 0;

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
    if (!db) throw DatabaseError(MySQL::NotConnected, QStringLiteral("Not connected to the database server"));
    db->Commit();
}

void Echo(const QString& sql) {
    if (ShowDebugSQL) Debug::Print(QStringLiteral("Sql: ") + sql);
}

bool MayReconnect(const DatabaseError& e) {
    return MySQL::IsConnectionLost(e.number) && reconnectDepth == 0;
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

void ShowError(const DatabaseError& e, const QString& sql) {
    // Without a connection no statement reached a server; quoting it would tell the user nothing.
    Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Database error ") + e.message,
                      e.number == MySQL::NotConnected ? QString() : sql);
}

void Rollback() {
    if (db) db->Rollback();
}

}  // namespace

bool DBSelect(RowSet& rs, const QString& sql, const QVariantList& values) {
    FreezeGuard freeze;
    Echo(sql);
    std::optional<RowSet> result;
    try {
        result = Run(sql, values);
    } catch (const DatabaseError& e) {
        if (MayReconnect(e)) {
            Reconnect();
            try {
                result = Run(sql, values);
            } catch (const DatabaseError& again) {
                ShowError(again, sql);
                Rollback();
                return false;
            }
        } else if (e.number == kFunctionMissing) {
            BackupRestore::InitProcedures(true);
            try {
                result = Run(sql, values);
            } catch (const DatabaseError& again) {
                ShowError(again, sql);
                return false;
            }
        } else {
            Globals::ReadyCursor();
            ShowError(e, sql);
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
    try {
        Run(sql, values);
        Commit();
        return true;
    } catch (const DatabaseError& e) {
        if (!MayReconnect(e)) {
            Globals::ReadyCursor();
            ShowError(e, sql);
            Rollback();
            return false;
        }
    }
    Reconnect();
    try {
        Run(sql, values);
        Commit();
        return true;
    } catch (const DatabaseError& again) {
        ShowError(again, sql);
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
