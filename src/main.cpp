/*
 * Keeps the local zone first, then runs the application for its exit code.
 */
#include "app/App_gui.h"
#include "platform/Clock.h"

int main(int argc, char** argv) {
    Clock::KeepLocalZone();
    App::Application app(argc, argv);
    return app.Run();
}
