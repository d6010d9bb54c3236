// The connection the doors run on, for the data module's own files only: every other file reaches the driver
// through the doors (Data_Doors.h), so no statement passes them unseen. The build defines VELLINOR_DATA_MODULE for
// the files of data/ alone, and for the test programs' database fixture (tests/support/TestDatabase.cpp, which swaps
// in a second user's connection and plants faults the program never makes); anywhere else this header does not
// compile, and scripts/check-includes refuses a file elsewhere that defines the mark or includes the header.
#pragma once

#ifndef VELLINOR_DATA_MODULE
#error "Only the data module reaches the driver: use the doors of data/Data_Doors.h"
#endif

#include "platform/MySQL.h"

#include <memory>

namespace Data {

// The handle's name is the data module's own: a file elsewhere that declares Data::db again declares an object that
// nothing defines, so it does not link.
inline namespace Module {
extern std::unique_ptr<MySQL::Connection> db;
}  // namespace Module

}  // namespace Data
