// Set forms of the person helpers that jobs over many rows call once per row: one read for all the rows.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace People {

// The names of many persons as GetPersonName(id, false, false) gives each; a person who is not there is missing
// from the result, as the name is empty.
QHash<qint64, QString> GetPersonNames(const QList<qint64>& personIDs);

}  // namespace People
