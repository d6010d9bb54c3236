// Connecting to a schedule database. Part of the Data module.
#pragma once

#include <QString>

namespace Data {

// Connects the current saved connection (App::DatabaseConnectionIndex), checks that the database is a schedule
// database and loads its words, colour, calendar, published days and identity. False after a failure, which
// the user has been told about, except when no connection is chosen. The doors call it to reconnect.
bool ConnectToData();

}  // namespace Data
