/*
 * Forwards each call to the static function of frmUsers or frmChangePassword that does the work,
 * and keeps no state itself.
 */
#include "users/Users_gui.h"

#include "users/frmChangePassword.h"
#include "users/frmUsers.h"

namespace Users {

void ShowChangePassword() {
    frmChangePassword::ShowWindow();
}

void ShowUsers() {
    frmUsers::ShowWindow();
}

QDialog* ShowUser(qint64 userID, bool passwordRequired) {
    return frmUsers::ShowUser(userID, passwordRequired);
}

bool UsersOpen() {
    return frmUsers::IsOpen();
}

}  // namespace Users
