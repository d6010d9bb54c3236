// A button that shows a picture and no caption: a push button that springs back, or a toggle that stays down
// until it is clicked again or set by code. Toolbar buttons are flat; all others have a small bevel.
#pragma once

#include <QPixmap>
#include <QToolButton>

class BevelButton : public QToolButton {
    Q_OBJECT

public:
    explicit BevelButton(QWidget* parent = nullptr);

    // The picture, shown at its own size; a null picture leaves the button blank.
    void SetPicture(const QPixmap& picture);
    QPixmap Picture() const { return picture_; }
    // Toggle: each click flips Value before Action runs. Push (the default): Value stays False.
    void SetToggle(bool toggle);
    bool Toggle() const { return isCheckable(); }
    // Flat: no bevel until the pointer is over it (toolbars).
    void SetFlat(bool flat) { setAutoRaise(flat); }
    bool Flat() const { return autoRaise(); }
    // A toggle's state: True while it is down. Setting it from code raises nothing.
    bool Value() const { return isChecked(); }
    void SetValue(bool down);

signals:
    // The user clicked the button (a toggle's Value already flipped). Never raised by SetValue.
    void Action();

private:
    QPixmap picture_;
};
