// The desktop side of the user-interface seam, and the runner of modal windows.
#pragma once

#include "platform/Ui.h"

#include <functional>

class QDialog;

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
};

// Installs the widget presenter for the running program.
void InstallWidgets();

// Shows a window modally and returns its result; every modal window of the program opens through here.
int RunModal(QDialog& dialog);
// Tests answer modal windows here; an empty function returns to exec().
void SetModalRunner(std::function<int(QDialog&)> runner);

}  // namespace Ui
