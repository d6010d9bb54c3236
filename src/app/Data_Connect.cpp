#include "app/Data.h"

#include "log/Debug.h"

namespace Data {

bool ConnectToData() {
    // The full connect (parameters, words, calendar) replaces this; for now the current server is
    // connected again with the settings it was opened with.
    if (!db) return false;
    try {
        db->Reconnect();
        return true;
    } catch (const MySQL::DatabaseError& e) {
        if (ShowDebugInfo) Debug::Print(QStringLiteral("Unable to connect: ") + e.message);
        return false;
    }
}

}  // namespace Data
