// Schema objects of a schedule database: tables, views and stored SQL functions.
#pragma once

#include <functional>

namespace BackupRestore {

// Drops and re-creates every stored SQL function of the schedule database; quiet leaves out the closing box.
void InitProcedures(bool quiet);

// Until the function texts are built in, whoever owns them installs the installer here.
void SetProcedureInstaller(std::function<void(bool quiet)> installer);

}  // namespace BackupRestore
