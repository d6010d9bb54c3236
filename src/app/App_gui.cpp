#include "app/App_gui.h"

#include "platform/WidgetUi.h"

#include <QLabel>
#include <QMainWindow>

namespace App {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Vellinor"));
    setApplicationVersion(QStringLiteral(VELLINOR_VERSION));
}

Application::~Application() = default;

int Application::Run() {
    Ui::InstallWidgets();
    // Start-up proper (options, connection, login) comes with the start-up module; until then the program
    // opens a plain window so that it can be started and closed.
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vellinor"));
    auto* label = new QLabel(QStringLiteral("Vellinor ") + applicationVersion(), &window);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.resize(640, 400);
    window.show();
    return exec();
}

}  // namespace App
