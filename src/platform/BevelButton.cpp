/*
 * Relays Qt's clicked as Action and keeps the toggle state in Qt's checked flag, so
 * SetToggle(true) must precede SetValue(true).
 */
#include "platform/BevelButton.h"

#include <QIcon>
#include <QSignalBlocker>

BevelButton::BevelButton(QWidget* parent) : QToolButton(parent) {
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setFocusPolicy(Qt::TabFocus);
    // clicked comes from the user (mouse, space bar) and from click(), never from setChecked.
    connect(this, &QAbstractButton::clicked, this, [this] { emit Action(); });
}

void BevelButton::SetPicture(const QPixmap& picture) {
    picture_ = picture;
    setIcon(picture.isNull() ? QIcon() : QIcon(picture));
    // A picture 64 pixels wide at device pixel ratio 2 gives an icon 32 wide.
    if (!picture.isNull()) setIconSize(picture.deviceIndependentSize().toSize());
}

void BevelButton::SetToggle(bool toggle) {
    // Comes before setCheckable, since SetValue does nothing on a button that is not checkable.
    if (!toggle) SetValue(false);
    setCheckable(toggle);
}

void BevelButton::SetValue(bool down) {
    if (!isCheckable()) return;
    const QSignalBlocker quiet(this);
    setChecked(down);
}
