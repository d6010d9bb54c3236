// What the program needs of the user's desktop beyond its own windows. The core reaches the user only
// through this seam: the GUI library installs the widget implementation at start-up, tests a scripted one.
#pragma once

#include <QString>
#include <QtGlobal>

namespace Ui {

struct MessageBoxRequest {
    qint64 icon = 0;  // -1 none, 0 note, 1 caution, 2 stop, 3 question, other: the dialog's default icon
    QString message;
    QString explanation;
    QString caption1;  // empty: "OK"
    QString caption2;  // empty: no second button
    QString caption3;  // empty: no third button
    qint64 defaultButton = 1;
};

struct FileRequest {
    enum Kind { Open, Save, Folder };
    Kind kind = Open;
    QString title;
    QString filter;         // file-type filter text, e.g. "Text Files (*.txt)"
    QString suggestedName;  // save: the proposed file name
    QString startFolder;
};

class Presenter {
public:
    virtual ~Presenter() = default;
    // Returns 1, 2 or 3 for the button pressed, 0 when the box closed without one.
    virtual qint64 ShowMessageBox(const MessageBoxRequest& request) = 0;
    // The chosen path, empty when cancelled.
    virtual QString ChooseFile(const FileRequest& request) = 0;
    // True with the chosen colour (0xRRGGBB) in colour; False when cancelled.
    virtual bool ChooseColor(const QString& title, quint32& colour) = 0;
    virtual void OpenUrl(const QString& url) = 0;
    virtual void OpenFolder(const QString& path) = 0;
    virtual void Beep() = 0;
    virtual void SetWaitCursor() = 0;
    virtual void SetReadyCursor() = 0;
    // The database doors' own wait pointer, on while a statement may be waiting on another user's unit and off when
    // it has answered; one of its own beside the WaitCursor brackets (which SetReadyCursor clears with the rest).
    virtual void SetDoorWait(bool on) = 0;
    // The status line while a unit waits to be run again after another user's change; empty: what it said before.
    virtual void SetWaitingStatus(const QString& text) = 0;
};

// Stands in before the GUI or a test installs its own: nothing is shown, every question is refused.
class SilentPresenter : public Presenter {
public:
    qint64 ShowMessageBox(const MessageBoxRequest&) override { return 0; }
    QString ChooseFile(const FileRequest&) override { return QString(); }
    bool ChooseColor(const QString&, quint32&) override { return false; }
    void OpenUrl(const QString&) override {}
    void OpenFolder(const QString&) override {}
    void Beep() override {}
    void SetWaitCursor() override {}
    void SetReadyCursor() override {}
    void SetDoorWait(bool) override {}
    void SetWaitingStatus(const QString&) override {}
};

// Installs the presenter (not owned); returns the one it replaces.
Presenter* Install(Presenter* presenter);
// The installed presenter; before any is installed a silent one answers 0 / cancel.
Presenter& Current();

}  // namespace Ui
