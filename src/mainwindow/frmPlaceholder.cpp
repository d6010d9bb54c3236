/*
 * Builds a small dialog with one sentence and a Close button; the button, Return and Escape all
 * lead to cmdClose_Action, which rejects. RunModal waits and passes the result back, while Open
 * shows the window and returns at once.
 */
#include "mainwindow/frmPlaceholder.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

frmPlaceholder::frmPlaceholder(const QString& name, const QString& title, const QString& what, QWidget* parent)
    : Form(parent, {.name = name, .title = title, .size = {420, 160}}) {
    const auto wrapped = [](QLabel* l) {
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    };
    BuildControls({
        {&frmPlaceholder::lblWhat, Kind::Label, "lblWhat", what, {20, 20, 380, 90}, Anchor::LTRB, wrapped},
        {&frmPlaceholder::cmdClose, Kind::Button, "cmdClose", "Close", {320, 125, 80, 22}, Anchor::RB},
    });
    SetDefaultButton(cmdClose);
    SetEscapeHandler(&frmPlaceholder::cmdClose_Action);
    connect(cmdClose, &QPushButton::clicked, this, &frmPlaceholder::cmdClose_Action);
}

int frmPlaceholder::RunModal(const QString& name, const QString& title, const QString& what) {
    // The window may be gone once ShowModal returns; the guarded pointer turns null then, and
    // close is called only on a window that still exists.
    QPointer<frmPlaceholder> w = new frmPlaceholder(name, title, what);
    w->setResult(QDialog::Rejected);
    const int result = w->ShowModal();
    if (w) w->close();
    return result;
}

frmPlaceholder* frmPlaceholder::Open(const QString& name, const QString& title, const QString& what) {
    auto* w = new frmPlaceholder(name, title, what);
    w->show();
    w->raise();
    return w;
}

void frmPlaceholder::cmdClose_Action() {
    Close(QDialog::Rejected);
}
