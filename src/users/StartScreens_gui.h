// The windows a login opens: the main window, the medical main window and the check-in window. The main window
// opens itself unless another opener is registered; the other two register here how they open, and until one
// does, a plain window with its title stands in for it.
#pragma once

#include "options/Globals_Login.h"
#include "util/WindowDoors.h"

#include <QtGlobal>

#include <functional>

namespace StartScreens {

enum Screen { Main, MainMed, CheckIn };

// Replaces how a screen opens (without waiting); an empty function brings back the main window's own opening,
// or the stand-in of the other screens.
void SetOpener(Screen screen, std::function<void()> opener);
// Opens the screen without waiting; closes nothing.
void Show(Screen screen);

// Quitting the program from the login window. The default leaves every event loop and ends the main one as soon
// as it runs, so a quit during start-up is not lost.
void SetQuitter(std::function<void()> quitter);
void Quit();

// The windows below quit through Quit (WindowDoors::QuitProgram).
inline void InstallQuitter() {
    WindowDoors::SetProgramQuitter([] { Quit(); });
}

// Lets a login open the user's start screen and the windows below quit; call at start-up, before the first login.
inline void InstallOpener() {
    Globals::SetStartScreenOpener([](qint64 startScreen) {
        if (startScreen == Globals::kStartMedical)
            Show(MainMed);
        else if (startScreen == Globals::kStartCheckIn)
            Show(CheckIn);
        else
            Show(Main);
    });
    InstallQuitter();
}

}  // namespace StartScreens
