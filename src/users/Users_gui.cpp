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

}  // namespace Users
