// Choosing and connecting a schedule database from a window's menu: the connection dialog, a second try, and
// the caution box when both fail.
#pragma once

namespace Data {

// True when one of the two tries connected.
bool ConnectSchedule();

}  // namespace Data
