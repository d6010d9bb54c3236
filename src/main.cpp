#include "app/App_gui.h"

int main(int argc, char** argv) {
    App::Application app(argc, argv);
    return app.Run();
}
