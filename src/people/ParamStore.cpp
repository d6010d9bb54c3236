// Weight sets of the automatic scheduling: the one place the weight-set editor's statements are written.
#include "people/ParamStore.h"

namespace People::ParamStore {

QString ListQuery() {
    return QStringLiteral("SELECT ParamID,`Name` FROM param ORDER BY `Name`");
}

QString RecordQuery() {
    return QStringLiteral("SELECT * FROM param WHERE `ParamID`=?");
}

}  // namespace People::ParamStore
