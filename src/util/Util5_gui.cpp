#include "util/Util5_gui.h"

#include "data/Data_Display.h"
#include "platform/AnchorLayout.h"
#include "platform/Controls.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace Util5 {

namespace {

const QColor kDarkBorder(0xEE, 0xEE, 0xEE);
const QColor kDarkFill(0, 0, 0);
const QColor kDarkText(0xEE, 0xEE, 0xEE);

// Dark mode is the user's own choice or a dark system palette (Qt 6.4 has no colour-scheme query).
bool DarkModeOn(const QWidget* window) {
    if (Data::Display.DarkMode) return true;
    const QPalette p = window->palette();
    return p.color(QPalette::Window).lightness() < p.color(QPalette::WindowText).lightness();
}

// A popup grows by 4 downwards and 2 upwards; through the anchor layout when it places the control, so that the
// next resize keeps the change.
void GrowPopup(QComboBox* popup) {
    auto* layout = popup->parentWidget() ? dynamic_cast<AnchorLayout*>(popup->parentWidget()->layout()) : nullptr;
    if (layout && layout->indexOf(popup) >= 0) {
        QRect r = layout->designRect(popup);
        r.setHeight(r.height() + 6);
        r.moveTop(r.top() - 2);
        layout->setDesignRect(popup, r);
    }
    QRect g = popup->geometry();
    g.setHeight(g.height() + 6);
    g.moveTop(g.top() - 2);
    popup->setGeometry(g);
}

void DarkenUpdateBox(QWidget* control) {
    const QString name = control->objectName();
    if (name.startsWith(QStringLiteral("RectUpdate"))) {
        QPalette p = control->palette();
        p.setColor(QPalette::Window, kDarkFill);
        p.setColor(QPalette::WindowText, kDarkBorder);
        p.setColor(QPalette::Light, kDarkBorder);
        p.setColor(QPalette::Dark, kDarkBorder);
        p.setColor(QPalette::Mid, kDarkBorder);
        // A rounded box fills itself inside its corners; a plain frame needs the background filled.
        if (!dynamic_cast<Controls::RoundRect*>(control)) control->setAutoFillBackground(true);
        control->setPalette(p);
    } else if (name.startsWith(QStringLiteral("UpdateInfo"))) {
        QPalette p = control->palette();
        p.setColor(QPalette::WindowText, kDarkText);
        p.setColor(QPalette::Text, kDarkText);
        control->setPalette(p);
    }
}

}  // namespace

// Qt has one generation of windows and controls and its buttons carry no bevel-icon offsets, so the one pass
// serves every window and the icon-offset step has nothing to adjust.
void AdjustControls(QWidget* window) {
    if (!window) return;
    const bool dark = DarkModeOn(window);
    const QList<QWidget*> controls = window->findChildren<QWidget*>();
    for (QWidget* control : controls) {
        // The list of a popup is a child widget of its own; only the popup itself grows.
        if (auto* popup = qobject_cast<QComboBox*>(control)) GrowPopup(popup);
        if (dark) DarkenUpdateBox(control);
    }
}

}  // namespace Util5
