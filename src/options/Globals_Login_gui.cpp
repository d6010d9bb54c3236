#include "options/Globals_Login_gui.h"

#include "data/Data_Session.h"
#include "options/Globals_Login.h"
#include "users/StartScreens_gui.h"
#include "users/frmLogin.h"

namespace Globals {

void InstallLoginWindows() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    SetStartScreenOpener([](qint64 startScreen) {
        if (startScreen == kStartMedical)
            StartScreens::Show(StartScreens::MainMed);
        else if (startScreen == kStartCheckIn)
            StartScreens::Show(StartScreens::CheckIn);
        else
            StartScreens::Show(StartScreens::Main);
    });
}

void ShowLogin(bool modal) {
    InstallLoginWindows();
    frmLogin* w = frmLogin::Instance();
    if (modal) {
        w->ShowModal();
    } else {
        // Shown on its own, after start-up, it is the program's window: closing it without logging in ends the
        // program, and while it is open nothing else does.
        w->setAttribute(Qt::WA_QuitOnClose, true);
        w->show();
        w->raise();
        w->activateWindow();
    }
}

void LoginAtStart() {
    InstallLoginWindows();
    Logout();
    if (!Data::Session.AutologinUsername.isEmpty())
        LoginUser(kAutomaticLogin, Data::Session.AutologinUsername, QString());
    if (Data::Session.CurUser == 0) ShowLogin(true);
}

}  // namespace Globals
