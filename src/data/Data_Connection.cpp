// The connection the doors run on, and what the program above them may know of it.
#include "data/Data_Connection.h"
#include "data/Data_Doors.h"

namespace Data {

inline namespace Module {
std::unique_ptr<MySQL::Connection> db;
}  // namespace Module

bool HasConnection() {
    return db != nullptr;
}

bool ConnectionOpen() {
    return db && db->IsConnected();
}

MySQL::ConnectionSettings ConnectionSettings() {
    return db ? db->Settings() : MySQL::ConnectionSettings();
}

void NewConnection() {
    db = std::make_unique<MySQL::Connection>();
}

void OpenConnection(const MySQL::ConnectionSettings& settings) {
    if (!db) db = std::make_unique<MySQL::Connection>();
    db->Connect(settings);
}

void CloseConnection(std::source_location where) {
    if (db) db->Close(where);
}

qint64 AffectedRows() {
    return db ? db->AffectedRows() : 0;
}

std::optional<RowSet> ReadIdentityRows() {
    return db->Run(
        QStringLiteral("SELECT ParamName, ParamValue FROM db WHERE ParamName IN "
                       "('MagicNumber','DBID') ORDER BY ID"));
}

}  // namespace Data
