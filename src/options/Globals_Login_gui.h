// The window side of logging in: the start screens a login opens and the login window.
#pragma once

namespace Globals {

// Lets logins open the start screens; call once at start-up, before the first login. A second call does nothing.
void InstallLoginWindows();

// Shows the login window: modally (start-up, after another database was connected) or without waiting
// (File > Login).
void ShowLogin(bool modal);

// What start-up and a change of database do: log out, try the remembered automatic login, and show the login
// window modally when still nobody is logged in.
void LoginAtStart();

}  // namespace Globals
