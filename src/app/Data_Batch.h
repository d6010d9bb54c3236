// Jobs over many rows: one transaction per job step, rows written many to a statement, lists of keys bound in
// chunks. Part of the Data module.
#pragma once

#include "app/Data_Doors.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include <functional>

namespace Data {

// One job step as one transaction. While it is open the doors leave committing to it and never run a statement
// again on a new connection (that would run the rest of the step outside it): a failure or a lost connection
// anywhere leaves nothing of the step. Rolled back unless Commit succeeded.
class Transaction {
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // False when the transaction could not be started; the user has been told.
    bool Ok() const { return open_; }
    // True when the step is stored; on failure the user has been told and nothing of the step is.
    bool Commit();

private:
    bool open_ = false;
};

bool InTransaction();

// How many keys one statement binds at most; longer lists go in several statements.
inline constexpr int kKeysPerStatement = 1000;

// "?,?,?" for n values.
QString Placeholders(qsizetype n);
// The keys as bound values.
QVariantList KeyValues(const QList<qint64>& ids);

// Runs sql once per chunk of ids; "%1" in sql stands for the chunk's placeholders, bound after before.
bool DBExecuteIn(const QString& sql, const QList<qint64>& ids, const QVariantList& before = {});
// Reads the rows of sql for every chunk of ids and hands each row set to take; "%1" as above.
bool DBSelectIn(const QString& sql, const QList<qint64>& ids, const std::function<void(RowSet&)>& take,
                const QVariantList& before = {});

// New rows of an auto-numbered record type, each with the schema's defaults and the given columns set (schema
// columns only; UpdateBy and UpdateDate are the allocation's own), many to a statement. ids receives the new keys
// in the order of rows. False: nothing usable was made, the user has been told; inside a transaction the caller
// rolls back.
bool AllocItems(qint64 code, const QStringList& columns, const QList<QVariantList>& rows, QVector<qint64>& ids);

}  // namespace Data
