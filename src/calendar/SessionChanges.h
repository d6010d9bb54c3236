// What a save of the session editor checks, writes and logs: the form's values held against the stored row.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace SessionChanges {

// The weeks pass exactly when 0 < begin <= end <= maxWeek, on the numbers the texts begin with (fractions kept).
bool WeeksValid(const QString& weekBegin, const QString& weekEnd, qint64 maxWeek);

// A session's row as it is stored (NULL read as 0 or empty).
struct Stored {
    QString name;
    qint64 dayBegin = -1;
    qint64 dayEnd = -1;
    qint64 weekBegin = 0;
    qint64 weekEnd = 0;
    qint64 order = 0;
};

// The form as the user left it: the days as chosen (-1 for none) with the dates they show, the rest as typed.
struct Form {
    QString name;
    qint64 dayBegin = -1;
    qint64 dayEnd = -1;
    QString beginDate;
    QString endDate;
    QString weekBegin;
    QString weekEnd;
    QString order;
};

// One column the save writes.
struct Column {
    QString column;
    QString label;   // its label in the change text
    QVariant value;  // what is written
    QString logged;  // what the change text shows
    bool changed = false;
    bool relist = false;  // a change to it renames or reorders a list row
};

struct Result {
    QList<Column> columns;  // in the change text's order
    QString text;           // the change-log text
    bool listMark = false;  // the name or the display order changed
};

// The name is compared without regard to letter case; the numbers as typed, so "05" differs from a stored 5.
Result Compare(const Stored& stored, const Form& form);

}  // namespace SessionChanges
