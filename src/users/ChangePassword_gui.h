// The own-account window, opened for the windows of other folders, which never include it.
#pragma once

namespace Users {

// Shows the window without waiting; it closes again at once when nobody is logged in.
void OpenChangePassword();

}  // namespace Users
