#include "platform/Paths.h"

#include <QDir>
#include <QStandardPaths>

namespace Paths {

QString PreferencesFolder() {
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Vellinor");
    QDir().mkpath(folder);
    return folder;
}

}  // namespace Paths
