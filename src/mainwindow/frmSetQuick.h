// The lightning-mode chooser: what a click on a staff member's grid does while lightning mode is on. The choice
// goes in and out through Data::Session.QuickModeSelectedActLocID: -2 unschedule, -1 with the bunk, else an ActLocID;
// 0 after the window closed means nothing was chosen.
#pragma once

#include "platform/Form.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

class frmSetQuick : public Form<frmSetQuick, QDialog> {
public:
    explicit frmSetQuick(QWidget* parent = nullptr);

    // The fixed rows' values.
    static constexpr qint64 kUnschedule = -2;
    static constexpr qint64 kWithBunk = -1;

    // ---- Controls ----
    QLabel* StaticText4 = nullptr;
    QLineEdit* txtInput = nullptr;
    QListWidget* lstQuickActLoc = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QTimer* Timer1 = nullptr;

    // Accepts the one selected row; otherwise says so and stays open.
    void OK();

    // ---- Handlers ----
    void cmdOK_Action();
    void cmdCancel_Action();
    void lstQuickActLoc_DoubleClick();
    void txtInput_TextChange();
    void Timer1_Action();

private:
    bool Freeze = false;     // set while the window rewrites the field itself
    qint64 InputLength = 0;  // the field's length after the last change handled or made
    QString InputHandled;    // the field's text then

    void FillList();
    void AddRow(qint64 value, const QString& text);
    void SetTimer();
    void PreType();
};
