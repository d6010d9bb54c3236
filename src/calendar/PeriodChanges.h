// What a save of the period editor writes and logs: the form's values held against the stored row.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include <array>

namespace PeriodChanges {

// The rows of the medication-time popup; a period stores the row index.
const QStringList& MedTimeNames();

// A period's row as it is stored (NULL read as 0 or empty).
struct Stored {
    QString name;
    qint64 order = 0;
    qint64 type = 0;
    qint64 medTime = 0;
    std::array<QString, 5> headers;
};

// The form as the user left it.
struct Form {
    QString name;
    QString order;     // as typed: "05" is not the stored 5
    int type = -1;     // the radType button that is on (0 the hidden "Unknown"), -1 when none is
    int medTime = -1;  // the chosen row of the medication-time popup, -1 when none is
    std::array<QString, 5> headers;
};

// One column the save writes.
struct Column {
    QString column;
    QString label;   // its label in the change text
    QVariant value;  // what is written
    QString logged;  // what the change text shows
    bool changed = false;
    bool relist = false;  // a change to it reorders or renames a list row
};

struct Result {
    QList<Column> columns;  // in the change text's order; a type or medication time nobody chose is left out
    QString text;           // the change-log text
    bool listMark = false;  // the name or the order changed
};

// Texts are compared without regard to letter case; the order is compared as typed.
Result Compare(const Stored& stored, const Form& form);

}  // namespace PeriodChanges
