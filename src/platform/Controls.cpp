#include "platform/Controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Controls {

QPushButton* MakeButton(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QLabel* MakeLabel(const QString& text, const QString& name, QWidget* parent, Qt::Alignment align) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    if (align != Qt::Alignment()) l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

QLineEdit* MakeField(const QString& name, QWidget* parent, bool masked) {
    auto* f = new QLineEdit(parent);
    f->setObjectName(name);
    if (masked) f->setEchoMode(QLineEdit::Password);
    return f;
}

}  // namespace Controls
