// Connecting to a schedule database. Part of the Data module; include app/Data.h.
#pragma once

#include <QString>

namespace Data {

// Connects the current schedule database again; the doors call it after a lost connection.
bool ConnectToData();

}  // namespace Data
