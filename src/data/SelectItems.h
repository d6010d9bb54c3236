// The rows the selection window offers: one record type's list, or the rows of a query its caller supplies.
#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QtGlobal>

#include <optional>

namespace Util5 {

struct SelectItem {
    qint64 id = 0;
    QString text;
    qint64 selectWithAll = 0;  // the activity's SelectWithAll flag, where the list carries it
};

struct SelectItems {
    QList<SelectItem> rows;
    bool usingSelectWithAll = false;  // the rows carry their activity's SelectWithAll flag
};

// The rows for itemType (a record-type code): those of sql with values bound when sql is given (it must return
// the type's key column and its name, or Description for departments); else the bunks of the active days, or the
// type's own list in its list order. nullopt when the read failed (the door has told the user).
std::optional<SelectItems> ReadSelectItems(qint64 itemType, const QString& sql, const QVariantList& values);

}  // namespace Util5
