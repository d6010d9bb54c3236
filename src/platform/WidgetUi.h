// The desktop side of the user-interface seam, and the runner of modal windows.
#pragma once

#include "platform/Ui.h"

#include <functional>

class QDialog;
class QLabel;
class QWidget;

namespace Ui {

class WidgetPresenter final : public Presenter {
public:
    qint64 ShowMessageBox(const MessageBoxRequest& request) override;
    QString ChooseFile(const FileRequest& request) override;
    bool ChooseColor(const QString& title, quint32& colour) override;
    void OpenUrl(const QString& url) override;
    void OpenFolder(const QString& path) override;
    void Beep() override;
    void SetWaitCursor() override;
    void SetReadyCursor() override;
    void SetDoorWait(bool on) override;
    void SetWaitingStatus(const QString& text) override;

private:
    bool doorWait_ = false;  // the doors' pointer is on the override stack
    QString statusBefore_;   // the status line's text before a waiting status
    bool statusShown_ = false;
};

// The main window's status line, where the doors say that a unit waits for another user's change (null: nowhere).
void SetStatusLine(QLabel* label);

// Installs the widget presenter for the running program.
void InstallWidgets();

// Shows a window modally and returns its result; every modal window of the program opens through here.
int RunModal(QDialog& dialog);
// Tests answer modal windows here; an empty function returns to exec().
void SetModalRunner(std::function<int(QDialog&)> runner);

// The window the message boxes and file choosers belong to: the one questions are about while a QuestionsAbout is
// alive, else the active window. A window brought forward to ask about its edits is not active until the window
// manager says so, and a box parented to the window active before would stand over that one instead.
QWidget* DialogParent();
class QuestionsAbout {
public:
    explicit QuestionsAbout(QWidget* window);
    ~QuestionsAbout();
    QuestionsAbout(const QuestionsAbout&) = delete;
    QuestionsAbout& operator=(const QuestionsAbout&) = delete;

private:
    QWidget* before;
};

}  // namespace Ui
