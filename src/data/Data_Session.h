// The program-wide state of this session (Data::Session). It holds no data-layer code, so it stands in util/ where
// the shared helpers below the data layer read it too; this header keeps the long-standing include working.
#pragma once

#include "util/Session.h"
