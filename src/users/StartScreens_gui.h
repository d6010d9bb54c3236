// The windows a login opens. The main window, the medical main window and the check-in window register here how
// they open; until one does, a plain window with its title stands in for it.
#pragma once

#include <functional>

namespace StartScreens {

enum Screen { Main, MainMed, CheckIn };

// Replaces how a screen opens (without waiting); an empty function brings back the stand-in.
void SetOpener(Screen screen, std::function<void()> opener);
// Opens the screen without waiting; closes nothing.
void Show(Screen screen);

// Quitting the program from the login window. The default leaves every event loop and ends the main one as soon
// as it runs, so a quit during start-up is not lost.
void SetQuitter(std::function<void()> quitter);
void Quit();

}  // namespace StartScreens
