#include "platform/Ui.h"

#include "platform/TurnGuard.h"

namespace Ui {

namespace {

SilentPresenter silent;
Presenter* current = &silent;

// Whoever asks for a box or a chooser asks through here, so one shown while a unit of work is open is seen
// whatever presenter stands behind: it is reported, and then shown all the same, as the user is to read it.
class Checked final : public Presenter {
public:
    qint64 ShowMessageBox(const MessageBoxRequest& request) override {
        TurnGuard::Check(QStringLiteral("The message box \"") + request.message + QLatin1Char('"'));
        return current->ShowMessageBox(request);
    }
    QString ChooseFile(const FileRequest& request) override {
        TurnGuard::Check(QStringLiteral("The file chooser \"") + request.title + QLatin1Char('"'));
        return current->ChooseFile(request);
    }
    bool ChooseColor(const QString& title, quint32& colour) override {
        TurnGuard::Check(QStringLiteral("The colour chooser \"") + title + QLatin1Char('"'));
        return current->ChooseColor(title, colour);
    }
    void OpenUrl(const QString& url) override { current->OpenUrl(url); }
    void OpenFolder(const QString& path) override { current->OpenFolder(path); }
    void Beep() override { current->Beep(); }
    void SetWaitCursor() override { current->SetWaitCursor(); }
    void SetReadyCursor() override { current->SetReadyCursor(); }
    void SetDoorWait(bool on) override { current->SetDoorWait(on); }
    void SetWaitingStatus(const QString& text) override { current->SetWaitingStatus(text); }
};
Checked checked;

}  // namespace

Presenter* Install(Presenter* presenter) {
    Presenter* previous = current;
    current = presenter ? presenter : &silent;
    return previous == &silent ? nullptr : previous;
}

Presenter& Current() {
    return checked;
}

}  // namespace Ui
