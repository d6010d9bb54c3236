#include "log/Log.h"

#include "platform/Clock.h"
#include "platform/Paths.h"

#include <QFile>

namespace Log {

namespace {
QFile& DebugLogFile() {
    static QFile file;
    return file;
}
}  // namespace

bool OpenDebugLog() {
    QFile& f = DebugLogFile();
    if (f.isOpen()) return true;
    f.setFileName(Paths::PreferencesFolder() + QStringLiteral("/debug.log"));
    return f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
}

void CloseDebugLog() {
    DebugLogFile().close();
}

void LogDebugItem(const QString& text) {
    QFile& f = DebugLogFile();
    if (!f.isOpen()) return;
    const QString line =
        Clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral("  ") + text + QLatin1Char('\n');
    f.write(line.toUtf8());
    f.flush();
}

}  // namespace Log
