// The records that are a name alone, areas and activity categories: one store serves both, each naming its
// table, its key and the table whose rows keep one from being deleted.
#pragma once

#include "data/RecordTable.h"

#include <QString>

namespace Facilities {

struct NamedRecordStore {
    QString table;        // "area"
    QString key;          // "AreaID"
    QString usedByTable;  // rows of it that carry the key keep the record: "loc"

    Data::RecordTable Table() const;
};

// Areas, which locations lie in.
NamedRecordStore AreaStore();
// Activity categories, which activities are in.
NamedRecordStore CategoryStore();

}  // namespace Facilities
