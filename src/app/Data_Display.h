// Display helpers and the whole-number entry check. Part of the Data module; include app/Data.h.
#pragma once

#include <QString>

namespace Data {

}  // namespace Data
