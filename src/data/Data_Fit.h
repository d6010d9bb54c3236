// Whether a text can be stored in a text column as typed: within the column's width in the schema, and made only
// of characters the latin1 tables hold (the server reads latin1 as Windows-1252). Checked before a write, so the
// server never cuts a text or turns a character into "?".
#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace Data {

struct ColumnFit {
    enum class Status { Fits, TooLong, Unstorable, NoColumn, Control, OutOfRange, DateOutOfRange };
    Status status = Status::Fits;
    qint64 width = 0;  // the column's width; 0 when the schema sets none
    qint64 low = 0;    // OutOfRange: the smallest and largest whole number the column holds
    qint64 high = 0;
    QString unstorable;  // Unstorable: the characters the table cannot hold, each once, in the order typed

    bool Fits() const { return status == Status::Fits; }
};

// One value an editor writes: its column and the caption the user knows its field by.
struct FitField {
    QString column;
    QVariant value;
    QString label;
};

// The dates a camp's records can mean (birth, arrival, departure, a medication's days): a year typed as 0001 or
// 9999 is a slip of the keyboard, not a date to store.
inline constexpr int kFirstCampYear = 1900;
inline constexpr int kLastCampYear = 2100;

// True when the character has a place in Windows-1252 (and so in the latin1 tables).
bool StorableCharacter(char32_t c);
// A control character (NUL included) other than a line break: what neither a field nor an import file may hold.
bool ControlCharacter(char32_t c);
// How text fits a latin1 text column of that width (0: no width to keep).
ColumnFit FitText(const QString& text, qint64 width);
// How text fits the column of the record type's table; NoColumn when the schema has no such column.
ColumnFit FitColumn(qint64 code, const QString& column, const QString& text);
// The same, telling the user (stop icon, the field named by label) when the text does not fit.
bool CheckColumnFit(qint64 code, const QString& column, const QString& text, const QString& label);
// How a value an editor writes fits its column: a text as FitColumn, a number against the whole numbers the
// column's type holds (a value that reads as no number is left to the editor's own checks).
ColumnFit FitValue(qint64 code, const QString& column, const QVariant& value);
// The same, telling the user (stop icon, the field named by label) when the value does not fit.
bool CheckValueFit(qint64 code, const QString& column, const QVariant& value, const QString& label);
// The first field whose value does not fit its column (a column outside the schema is not the check's to judge);
// Fits when all fit.
ColumnFit FirstMisfit(qint64 code, const QList<FitField>& fields, QString* label = nullptr);
// The same, telling the user (stop icon, the field named by its caption); true when every value fits.
bool CheckFieldsFit(qint64 code, const QList<FitField>& fields);
// Whether a date lies in the years a camp can mean; an invalid (empty) date is left to the caller.
ColumnFit FitDate(const QDate& date);
// The same, telling the user (stop icon, the field named by label) when it does not.
bool CheckDateFit(const QDate& date, const QString& label);
// The characters of text that the tables cannot hold, each once, in the order typed, each with its code point
// ("😀 (U+1F600)"), so a user can find one that shows as a box or not at all.
QStringList NamedCharacters(const QString& characters);
// What the user is told when a value does not fit: the message and its explanation; empty when it fits.
QPair<QString, QString> FitProblem(const ColumnFit& fit, const QString& label);
// The width of the column in the schema; 0 when it has none or is not a column of the type.
qint64 ColumnWidth(qint64 code, const QString& column);

}  // namespace Data
