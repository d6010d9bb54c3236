// vellinor-setup: prepares the local installation (see app/Setup.h). Takes the server from the variables that
// scripts/local-db env prints; the Admin password from the terminal, or without one from VELLINOR_ADMIN_PASSWORD.
#include "app/Data_Connect.h"
#include "app/Setup.h"
#include "platform/Clock.h"
#include "platform/Terminal.h"
#include "platform/Ui.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

void Say(const QString& text) {
    std::fprintf(stderr, "vellinor-setup: %s\n", text.toLocal8Bit().constData());
}

// Boxes of the data layer become lines on the terminal; a question is never answered for the user.
class ConsolePresenter final : public Ui::SilentPresenter {
public:
    qint64 ShowMessageBox(const Ui::MessageBoxRequest& r) override {
        Say(r.explanation.isEmpty() ? r.message : r.message + QStringLiteral(" (") + r.explanation + QLatin1Char(')'));
        return 0;
    }
};

std::optional<QString> AdminPassword() {
    if (!Terminal::Interactive()) {
        const QString fromEnvironment = qEnvironmentVariable("VELLINOR_ADMIN_PASSWORD");
        if (!fromEnvironment.isEmpty()) return fromEnvironment;
        Say(
            QStringLiteral("No terminal to ask for the Admin password of the new schedule database. Set "
                           "VELLINOR_ADMIN_PASSWORD or run this from a terminal; nothing was made."));
        return std::nullopt;
    }
    for (int attempt = 0; attempt < 3; ++attempt) {
        const auto first = Terminal::ReadSecret(QStringLiteral("Admin password for the new schedule database: "));
        if (!first) break;
        if (first->isEmpty()) {
            Say(QStringLiteral("The Admin password cannot be empty."));
            continue;
        }
        const auto again = Terminal::ReadSecret(QStringLiteral("Type it again: "));
        if (!again) break;
        if (*again == *first) return first;
        Say(QStringLiteral("The two passwords differ."));
    }
    Say(QStringLiteral("No Admin password was set; nothing was made."));
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    Clock::KeepLocalZone();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Vellinor"));
    ConsolePresenter presenter;
    Ui::Install(&presenter);
    Data::InstallDoorHooks();
    QString problem;
    const auto server = Setup::ServerFromEnvironment(problem);
    if (!server) {
        Say(problem);
        return 2;
    }
    const Setup::Outcome outcome = Setup::MakeLocalDatabase(*server, Setup::kDatabaseName, AdminPassword, Say);
    return outcome == Setup::Outcome::Failed ? 1 : 0;
}
