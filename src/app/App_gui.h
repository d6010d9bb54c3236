// The application object: start-up, the guard around every event, and shutdown.
#pragma once

#include "app/App.h"

#include <QApplication>

namespace App {

// The application object; the program-wide properties of the application live in app/App.h.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    ~Application() override;

    // Runs start-up, then the event loop; returns the exit code.
    int Run();
};

}  // namespace App
