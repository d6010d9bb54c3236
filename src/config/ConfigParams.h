// The configuration window's reads of the stored database parameters.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace Config {

// The stored parameters as they read now, by name in lower case (a name the table lacks is absent); False when
// the read failed. keys: only these names; empty: every parameter. lock: held until the unit ends.
bool ReadStoredParams(QHash<QString, QString>& out, const QStringList& keys, bool lock);

}  // namespace Config
