// Choosing and connecting a schedule database from a window's menu: the connection dialog, a second try, and
// the caution box when both fail.
#pragma once

#include <functional>

namespace Data {

// True when one of the two tries connected. With kept given, Cancel in the first dialog while a schedule is
// connected leaves that connection as it is: *kept becomes True and nothing else happens. leaving runs once the
// connect goes ahead, after the open schedule was left and before the first try.
bool ConnectSchedule(bool* kept = nullptr, const std::function<void()>& leaving = {});
// The windows below connect through WindowDoors::ConnectSchedule.
void InstallScheduleConnector();

}  // namespace Data
