#include "schema/BackupRestore.h"

#include <utility>

namespace BackupRestore {

namespace {
std::function<void(bool)>& Installer() {
    static std::function<void(bool)> installer;
    return installer;
}
}  // namespace

void InitProcedures(bool quiet) {
    if (Installer()) Installer()(quiet);
}

void SetProcedureInstaller(std::function<void(bool)> installer) {
    Installer() = std::move(installer);
}

}  // namespace BackupRestore
