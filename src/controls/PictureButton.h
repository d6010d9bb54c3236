// A square button that is only a picture: the resting picture, and the pressed one while the pointer is over it
// or a press holds. A press released inside raises Action; released outside it is a change of mind.
#pragma once

#include "platform/Canvas.h"

#include <QPixmap>
#include <QString>

class PictureButton : public Canvas {
    Q_OBJECT

public:
    // ---- Properties ----
    // Kept for the windows that set it; never drawn.
    QString Caption() const { return mCaption; }
    void SetCaption(const QString& caption);
    // A press began on the button and has not been released.
    bool Down() const { return mDown; }

signals:
    void Action();

protected:
    PictureButton(QWidget* parent, QPixmap resting, QPixmap pressed);

private:
    void Show(const QPixmap& picture);

    QString mCaption;
    bool mDown = false;
    QPixmap resting_;
    QPixmap pressed_;
};
