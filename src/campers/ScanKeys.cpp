/*
 * Hands key presses to the handler, whose answer decides whether the watched object still receives
 * them.
 */
#include "campers/ScanKeys.h"

#include <QKeyEvent>

ScanKeys::ScanKeys(QObject* owner, std::function<bool(int key)> keyDown)
    : QObject(owner), keyDown_(std::move(keyDown)) {}

bool ScanKeys::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) return keyDown_(static_cast<QKeyEvent*>(e)->key());
    return QObject::eventFilter(watched, e);
}
