// The window side of logging in: the login window, which registers how it opens (util/WindowDoors.h); the start
// screens a login opens register with Globals::SetStartScreenOpener.
#pragma once

namespace Globals {

// Shows the login window: modally (start-up, after another database was connected) or without waiting
// (File > Login).
void ShowLogin(bool modal);

// What start-up and a change of database do: log out, try the remembered automatic login, and show the login
// window modally when still nobody is logged in.
void LoginAtStart();

}  // namespace Globals
