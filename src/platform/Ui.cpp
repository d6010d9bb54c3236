#include "platform/Ui.h"

namespace Ui {

namespace {

// Stands in before the GUI or a test installs its own: nothing is shown, every question is refused.
class SilentPresenter final : public Presenter {
public:
    qint64 ShowMessageBox(const MessageBoxRequest&) override { return 0; }
    QString ChooseFile(const FileRequest&) override { return QString(); }
    bool ChooseColor(const QString&, quint32&) override { return false; }
    void OpenUrl(const QString&) override {}
    void OpenFolder(const QString&) override {}
    void Beep() override {}
    void SetWaitCursor() override {}
    void SetReadyCursor() override {}
};

SilentPresenter silent;
Presenter* current = &silent;

}  // namespace

Presenter* Install(Presenter* presenter) {
    Presenter* previous = current;
    current = presenter ? presenter : &silent;
    return previous == &silent ? nullptr : previous;
}

Presenter& Current() {
    return *current;
}

}  // namespace Ui
