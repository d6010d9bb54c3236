/*
 * Cuts window names to the slot's byte limit and finds the screen on which a slot's stored corner
 * still falls.
 */
#include "platform/WindowSlots.h"

#include <QGuiApplication>
#include <QScreen>

namespace Globals {

void ScreenGeometry::SetFormName(const QString& name) {
    // Bytes are measured but UTF-16 units are chopped: eleven two-byte letters (22 bytes) become
    // ten.
    QString cut = name;
    while (cut.toUtf8().size() > kNameBytes) cut.chop(1);
    // Chopping may leave the high half of a surrogate pair behind.
    if (!cut.isEmpty() && cut.back().isHighSurrogate()) cut.chop(1);
    FormName = cut;
}

qint64 OnScreen(qint64 slot) {
    if (slot < 0 || slot >= kGeometrySlots) return -1;
    // Screens can be queried only under a GUI application; a console program gets -1.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return -1;
    const ScreenGeometry& g = Globals::Geo[size_t(slot)];
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const QRect a = screens[i]->availableGeometry();
        // For an area starting at x 0 and 1920 wide, Left may run from 0 to 1820.
        if (a.x() <= g.Left && g.Left <= qint64(a.x()) + a.width() - 100 && a.y() <= g.Top &&
            g.Top <= qint64(a.y()) + a.height() - 100)
            return i;
    }
    return -1;
}

}  // namespace Globals
