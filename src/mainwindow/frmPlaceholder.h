// A window that stands in for one that later work of the program brings: it carries that window's name and title
// and says what it stands for, so a path that reaches it is visible (and a test can answer it) until the real
// window replaces it.
#pragma once

#include "platform/Form.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

class frmPlaceholder : public Form<frmPlaceholder, QDialog> {
public:
    // name: the real window's name (objectName); what: the sentence that says what it stands for.
    frmPlaceholder(const QString& name, const QString& title, const QString& what, QWidget* parent = nullptr);

    // A new placeholder shown modally; returns its result (always a cancel: it changes nothing).
    static int RunModal(const QString& name, const QString& title, const QString& what);
    // A new placeholder shown without waiting; it goes when closed.
    static frmPlaceholder* Open(const QString& name, const QString& title, const QString& what);

    // ---- Controls ----
    QLabel* lblWhat = nullptr;
    QPushButton* cmdClose = nullptr;

    // ---- Handlers ----
    void cmdClose_Action();
};
