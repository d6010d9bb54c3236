#include "users/ChangePassword_gui.h"

#include "users/frmChangePassword.h"

namespace Users {

void OpenChangePassword() {
    frmChangePassword::ShowWindow();
}

}  // namespace Users
