// The application object: start-up, the guard around every event, and shutdown.
#pragma once

#include <QApplication>

class App : public QApplication {
    Q_OBJECT
public:
    App(int& argc, char** argv);
    ~App() override;

    // Runs start-up, then the event loop; returns the exit code.
    int Run();
};
