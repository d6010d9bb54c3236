// Whether the connection to the server is gone, for loops over rows that each run a unit of their own. Part of the
// Data module, beside RunUnit (Data_Transaction.h).
#pragma once

namespace Data {

// True when the last unit that ended lost its connection, or none is open now. A loop over chosen rows goes on past
// a row its unit refused (the door has told why), but not past this: every later row would meet the same.
bool ConnectionLost();

}  // namespace Data
