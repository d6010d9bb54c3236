#include "schema/Upgrade.h"

#include "app/Data.h"
#include "util/Util5.h"

namespace Data {

void UpgradeDatabase() {
    const qint64 stored = Util5::ValInteger(GetDatabaseParam(QStringLiteral("DBVersion"), QString()));
    if (stored > SchemaVersion) {
        Util5::MessageBox(1,
                          QStringLiteral("The database you have connected to has been updated with a newer version "
                                         "of Vellinor."),
                          QStringLiteral("This version of Vellinor may not function correctly."));
        return;
    }
    if (stored == SchemaVersion) return;
    // This version carries no upgrade steps yet: an older database is used as it stands, with a warning.
    Util5::MessageBox(1, QStringLiteral("The database you have connected to needs to be upgraded."),
                      QStringLiteral("Vellinor may not function correctly with this database."));
}

}  // namespace Data
