// The connection the doors run on, for the data module's own files only: every other file reaches the driver
// through the doors (Data_Doors.h), so no statement passes them unseen. The build defines VELLINOR_DATA_MODULE for
// the files of data/ alone; anywhere else this header does not compile.
#pragma once

#ifndef VELLINOR_DATA_MODULE
#error "Only the data module reaches the driver: use the doors of data/Data_Doors.h"
#endif

#include "platform/MySQL.h"

#include <memory>

namespace Data {

extern std::unique_ptr<MySQL::Connection> db;

// The handle itself, for the test programs' fixtures only (declared again in tests/support/TestDatabase.h): they
// swap in a second user's connection and plant faults the program never makes.
std::unique_ptr<MySQL::Connection>& ConnectionForTests();

}  // namespace Data
