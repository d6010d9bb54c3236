// The camp calendar and the active day range. Part of the Data module; include app/Data.h.
#pragma once

#include <QString>

namespace Data {

}  // namespace Data
