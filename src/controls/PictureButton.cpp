#include "controls/PictureButton.h"
#include "platform/FocusCheck.h"

PictureButton::PictureButton(QWidget* parent, QPixmap resting, QPixmap pressed)
    : Canvas(parent), resting_(std::move(resting)), pressed_(std::move(pressed)) {
    SetBackdrop(resting_);
    // It takes no focus, yet acts on a click: a field typed in just before is settled first.
    FocusCheck::ActsOnClick(this);
    MouseEnter = [this] { Show(pressed_); };
    MouseExit = [this] { Show(resting_); };
    // Every press is kept, so its release comes here wherever the pointer is let go.
    MouseDown = [this](int, int, Qt::MouseButton) {
        mDown = true;
        Show(pressed_);
        return true;
    };
    MouseUp = [this](int x, int y, Qt::MouseButton) {
        mDown = false;
        // The resting picture even with the pointer still over the button, until it leaves and comes back.
        Show(resting_);
        // Strict bounds: a release on the first column or row raises nothing either.
        if (x > 0 && x < width() && y > 0 && y < height()) emit Action();
    };
}

void PictureButton::SetCaption(const QString& caption) {
    mCaption = caption;
    update();
}

void PictureButton::Show(const QPixmap& picture) {
    SetBackdrop(picture);
}
