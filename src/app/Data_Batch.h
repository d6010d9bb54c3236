// Work over many rows: one transaction around it, and rows written many to a statement. Part of the Data module.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtGlobal>

namespace Data {

// One transaction on the program's connection. While it is open the doors neither commit after each statement nor
// reconnect when the connection is lost (a new connection would have lost what ran before, and would run the rest
// one statement at a time); a door that fails inside it leaves it to be rolled back.
class Transaction {
public:
    // Begins it; Active() is False when the server refused (the user has been told).
    Transaction();
    // Rolls back whatever was not committed.
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool Active() const { return active_; }
    // Stores everything. False when a door failed inside the transaction or the commit failed (the user has been
    // told); nothing is stored then.
    bool Commit();

private:
    bool active_ = false;
};

// True while a Transaction is open.
bool InTransaction();

// New rows of the record type's table, several to a statement: for each row the values of columns (schema columns
// of the type, in that order), the schema's defaults for every other column, UpdateBy the current user, UpdateDate
// now, Seq 0. Every value is bound. False when a door failed.
bool InsertRows(qint64 code, const QStringList& columns, const QList<QVariantList>& rows);

// Existing rows of the record type's table changed several to a statement: each row holds the key first, then the
// values of columns in that order. Every row also gets UpdateBy, UpdateDate and its Seq raised by one. Every value
// is bound. False when a door failed.
bool UpdateRows(qint64 code, const QStringList& columns, const QList<QVariantList>& rows);

}  // namespace Data
