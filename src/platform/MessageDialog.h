// The program's message box: an icon, a message, an explanation and up to three buttons.
// Our own dialog rather than QMessageBox, which picks its Escape button by itself.
#pragma once

#include "platform/Ui.h"

#include <QDialog>

class QLabel;
class QPushButton;

class MessageDialog : public QDialog {
    Q_OBJECT
public:
    explicit MessageDialog(const Ui::MessageBoxRequest& request, QWidget* parent = nullptr);

    QPushButton* ActionButton() const { return action_; }
    QPushButton* AlternateButton() const { return alternate_; }
    QPushButton* CancelButton() const { return cancel_; }
    // The button Escape presses, or none.
    QPushButton* EscapeButton() const { return escape_; }
    QPushButton* DefaultButton() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* icon_ = nullptr;
    QLabel* message_ = nullptr;
    QLabel* explanation_ = nullptr;
    QPushButton* action_ = nullptr;
    QPushButton* alternate_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* escape_ = nullptr;
};
