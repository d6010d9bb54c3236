// The debug window: the lines of Debug::Print, newest at the bottom.
#pragma once

#include "platform/Form.h"

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace Debug {

// Made and shown by the first line printed while none is open; gone once closed.
class Window : public Form<Window, QWidget> {
public:
    explicit Window(QWidget* parent = nullptr);

    qint64 LineCount = 0;  // the line number at the end of the text, the first line being 0

    // ---- Controls ----
    QPlainTextEdit* txtDebug = nullptr;
    QPushButton* cmdClear = nullptr;

    // Appends one printed line ("h:mm:ss text"), first cutting the text back when it has grown long.
    void Print(const QString& line);

    // ---- Handlers ----
    void cmdClear_Action();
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
