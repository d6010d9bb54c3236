// The periods' store: the table the periods editor reads and the check of its display orders.
#pragma once

#include "data/RecordTable.h"

#include <optional>

namespace Calendar {

struct PeriodStore {
    static Data::RecordTable Table();
    // Whether two or more periods share one display order; nullopt when the read failed (the door has told).
    static std::optional<bool> OrdersShared();
};

}  // namespace Calendar
