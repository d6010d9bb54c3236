// The user windows, opened for the windows of other folders, which never include them.
#pragma once

#include <QtGlobal>

class QDialog;

namespace Users {

// The windows, one of each, shown and brought to the front.
void ShowChangePassword();
void ShowUsers();
// The users window with one user loaded and the focus on the new password: a new database's administrator sets
// the first password there, and while that user has no password the window refuses to close. The window, or
// nullptr when it did not stay open.
QDialog* ShowUser(qint64 userID, bool passwordRequired);
// Whether the users window is open and shown.
bool UsersOpen();

}  // namespace Users
