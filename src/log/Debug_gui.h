// The debug window: the lines of Debug::Print, newest at the bottom.
#pragma once

#include <QPointer>
#include <QWidget>

class QCloseEvent;
class QPlainTextEdit;
class QPushButton;

namespace Debug {

class Window : public QWidget {
    Q_OBJECT

public:
    // The one window, made (and shown) on first use, gone once closed.
    static Window* Instance();
    // The open window, or nullptr; never makes one.
    static Window* Existing() { return instance_; }

    explicit Window(QWidget* parent = nullptr);
    ~Window() override;

    qint64 LineCount = 0;  // the line number at the end of the text, the first line being 0

    // ---- Controls ----
    QPlainTextEdit* txtDebug = nullptr;
    QPushButton* cmdClear = nullptr;

    // Appends one printed line ("h:mm:ss text"), first cutting the text back when it has grown long.
    void Print(const QString& line);

    // ---- Handlers ----
    void cmdClear_Action();
    void Event_Open();
    void Event_Close();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    static QPointer<Window> instance_;
};

// Sends every printed line to the debug window, creating the window when none is open. Call once at start-up.
void InstallWindow();
// Shows the window (start-up and the Options window when the debug option is on).
void ShowWindow();
// Hides the window if it is open, keeping its lines (the Options window when the debug option is turned off).
void HideWindow();
// Closes the window if it is open (the main windows as they close).
void CloseWindow();

}  // namespace Debug
