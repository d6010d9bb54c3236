#include "util/Openers.h"

#include "util/Debug.h"

#include <QSet>

#include <utility>

namespace Openers {

namespace {

std::function<void(const QString&)>& Handler() {
    static std::function<void(const QString&)> handler;
    return handler;
}

}  // namespace

void Missing(const QString& window) {
    if (Handler()) {
        Handler()(window);
        return;
    }
    // Once per window: a door used in a loop must not flood the debug window.
    static QSet<QString> reported;
    if (reported.contains(window)) return;
    reported.insert(window);
    Debug::Print(QStringLiteral("No window is registered to open ") + window);
}

void SetMissingHandler(std::function<void(const QString&)> handler) {
    Handler() = std::move(handler);
}

}  // namespace Openers
