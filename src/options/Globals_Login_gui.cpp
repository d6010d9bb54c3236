/*
 * Decides at start-up by Data::Session.CurUser, not by LoginUser's result, whether to show the
 * modal login window, whose opening it passes to WindowDoors.
 */
#include "options/Globals_Login_gui.h"

#include "data/Data_Session.h"
#include "options/Globals_Login.h"
#include "util/WindowDoors.h"

namespace Globals {

void ShowLogin(bool modal) {
    WindowDoors::ShowLogin(modal);
}

void LoginAtStart() {
    Logout();
    if (!Data::Session.AutologinUsername.isEmpty())
        LoginUser(kAutomaticLogin, Data::Session.AutologinUsername, QString());
    if (Data::Session.CurUser == 0) ShowLogin(true);
}

}  // namespace Globals
