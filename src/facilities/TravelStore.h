// The travel rules' store: the table the travel rules editor reads and the names its ID lists stand for.
#pragma once

#include "data/RecordTable.h"

#include <QString>
#include <QStringList>

namespace Facilities {

struct TravelStore {
    static Data::RecordTable Table();
    // The names of the listed periods (or areas) in the order of the list, joined by ","; each entry is bound as
    // its number, so no text of an entry reaches the statement. False when the lookup failed.
    static bool LookUpNames(const QStringList& entries, bool periods, QString& names);
};

}  // namespace Facilities
