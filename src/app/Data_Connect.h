// Connecting to a schedule database. Part of the Data module.
#pragma once

#include <QString>

namespace Data {

// Connects the current saved connection (App::DatabaseConnectionIndex), checks that the database is a schedule
// database and loads its words, colour, calendar, published days and identity. False after a failure, which
// the user has been told about, except when no connection is chosen. The doors call it to reconnect.
bool ConnectToData();

// Gives the doors what they need of the program: ConnectToData to reconnect, the stored functions' installer and
// the ready cursor. Called once at start-up, before the first door is used.
void InstallDoorHooks();

}  // namespace Data
