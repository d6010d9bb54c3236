// Weight sets of the automatic scheduling: the statements the shared record editor lists them and reads one with.
#pragma once

#include <QString>

namespace People::ParamStore {

// The list (key, name) by name, and one weight set by its key.
QString ListQuery();
QString RecordQuery();

}  // namespace People::ParamStore
