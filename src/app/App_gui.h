// The application object: start-up, the guard around every event, and shutdown.
#pragma once

#include "app/App.h"

#include <QApplication>

#include <functional>

namespace App {

// Set as the last step of start-up; shutdown writes the per-user files only when it is set.
inline bool AppStarted = false;

// The start-up sequence up to the first windows. False when the program must end at once (no day log).
// A fault that escapes a step shows the crash box and ends the sequence there, AppStarted staying False.
bool Event_Open();
// The windows and openers the core reaches through its seams, and the file types; part of start-up.
void InstallWindows();
// The windows a result list's findings open (activity, person, main-window grid tab); part of InstallWindows.
void InstallResultListOpeners();
// Automatic quitting: once the last visible window marked to quit on close (Qt::WA_QuitOnClose) is gone, every
// other window is asked to close, once; then quitter runs (default: leave the event loop). A window that refuses
// stays open, becomes a window that keeps the program running and is not asked again.
void SetAutomaticQuit(bool on, std::function<void()> quitter = {});
// Writes the geometry and options files when start-up completed.
void Event_Close();

// The application object; the program-wide properties of the application live in app/App.h.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    ~Application() override;

    // Runs start-up, then the event loop, then shutdown; returns the exit code.
    int Run();

    // Every event passes here: a fault nothing else caught shows the crash box and the program goes on.
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace App
