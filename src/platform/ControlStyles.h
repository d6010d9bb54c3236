// Set-ups that several windows' control tables give their controls, so that one look stays one look.
#pragma once

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace ControlStyles {

// The who-and-when line inside an editor's last-change frame: centred, wrapped, near-black on the frame.
inline void UpdateInfoStyle(QLabel* label) {
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor(16, 16, 16));
    label->setPalette(p);
}

inline void Wrapped(QLabel* label) {
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

inline void Disabled(QWidget* control) {
    control->setEnabled(false);
}

}  // namespace ControlStyles
