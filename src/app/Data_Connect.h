// Connecting to a schedule database. Part of the Data module.
#pragma once

#include <QString>

#include <source_location>

namespace Data {

// Connects the current saved connection (App::DatabaseConnectionIndex), checks that the database is a schedule
// database and loads its words, colour, calendar, published days and identity. False after a failure, which
// the user has been told about, except when no connection is chosen. The doors call it to reconnect.
bool ConnectToData(std::source_location where = std::source_location::current());

// The one way out of the schedule open now, for every path that closes its connection or logs its user out: a
// regrouping under way is settled, every open window's field is settled, each window with unsaved edits asks its
// question, and every record window closes (QuitClose::CloseRecordWindows). False when the user stays (Cancel, a
// save that did not store, a refused value): nothing has changed and the caller does not go on.
bool LeaveSchedule();
// Closes the schedule's connection. A record window still open then would keep the old schedule's keys for its
// next save: that path skipped LeaveSchedule, and the guard says so.
void CloseSchedule(std::source_location where = std::source_location::current());

// Gives the doors what they need of the program: ConnectToData to reconnect, the stored functions' installer and
// the ready cursor. Called once at start-up, before the first door is used.
void InstallDoorHooks();

}  // namespace Data
