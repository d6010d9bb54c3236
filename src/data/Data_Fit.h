// Whether a text can be stored in a text column as typed: within the column's width in the schema, and made only
// of characters the latin1 tables hold (the server reads latin1 as Windows-1252). Checked before a write, so the
// server never cuts a text or turns a character into "?".
#pragma once

#include <QString>
#include <QtGlobal>

namespace Data {

struct ColumnFit {
    enum class Status { Fits, TooLong, Unstorable, NoColumn };
    Status status = Status::Fits;
    qint64 width = 0;    // the column's width; 0 when the schema sets none
    QString unstorable;  // Unstorable: the characters the table cannot hold, each once, in the order typed

    bool Fits() const { return status == Status::Fits; }
};

// True when the character has a place in Windows-1252 (and so in the latin1 tables).
bool StorableCharacter(char32_t c);
// How text fits the column of the record type's table; NoColumn when the schema has no such column.
ColumnFit FitColumn(qint64 code, const QString& column, const QString& text);
// The same, telling the user (stop icon, the field named by label) when the text does not fit.
bool CheckColumnFit(qint64 code, const QString& column, const QString& text, const QString& label);
// The width of the column in the schema; 0 when it has none or is not a column of the type.
qint64 ColumnWidth(qint64 code, const QString& column);

}  // namespace Data
