/*
 * Sends each reset of the stored functions or views either to the built-in installer or to a
 * replacement held in a process-wide slot. A replacement stays in force until its setter is called
 * again, and an empty one restores InstallProcedures or InstallViews. The function installer
 * receives the quiet flag and answers for its own closing box.
 */
#include "schema/BackupRestore.h"

#include "schema/SqlObjects.h"
#include "util/Util5.h"

#include <utility>

namespace BackupRestore {

namespace {
// The slot is a local static, built at its first use, so a setter may run during static
// initialization.
std::function<void(bool)>& Installer() {
    static std::function<void(bool)> installer;
    return installer;
}

std::function<void()>& ViewInstaller() {
    static std::function<void()> installer;
    return installer;
}
}  // namespace

void InitProcedures(bool quiet) {
    if (Installer())
        Installer()(quiet);
    else
        InstallProcedures(quiet);
}

void SetProcedureInstaller(std::function<void(bool)> installer) {
    Installer() = std::move(installer);
}

void InitViews(bool quiet) {
    if (!ViewInstaller()) {
        InstallViews(quiet);
        return;
    }
    ViewInstaller()();
    if (!quiet) Util5::MessageBox(Util5::Icon::Note, QStringLiteral("Database Views Reset"));
}

void SetViewInstaller(std::function<void()> installer) {
    ViewInstaller() = std::move(installer);
}

}  // namespace BackupRestore
