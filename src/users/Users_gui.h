// The user windows, opened for the windows of other folders, which never include them.
#pragma once

namespace Users {

// The windows, one of each, shown and brought to the front.
void ShowChangePassword();
void ShowUsers();

}  // namespace Users
