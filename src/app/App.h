// The saved connections (namespace App). The options file keeps them, so they live with the options, in
// options/Connections.h; this header keeps the long-standing include of the program's wiring working.
#pragma once

#include "options/Connections.h"
