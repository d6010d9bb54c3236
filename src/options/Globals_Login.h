// Logging in and out: who the current user is, what that user may do, and the remembered automatic login.
#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace MySQL {
class RowSet;
}

namespace Globals {

// ---- Results of LoginUser ----
inline constexpr qint64 kLoginDone = 0;     // logged in, or nothing more to say (read Data::Session.CurUser)
inline constexpr qint64 kLoginRefused = 1;  // unknown user, automatic login not valid here, or user disabled
inline constexpr qint64 kLoginRetry = 2;    // empty or wrong password, or automatic login needs a reset

// ---- Modes of LoginUser ----
inline constexpr qint64 kLogout = 0;
inline constexpr qint64 kTypedLogin = 1;
inline constexpr qint64 kAutomaticLogin = 2;

// The start screens a user row can name in StartScreen; any other value means the main window.
inline constexpr qint64 kStartMedical = 49;
inline constexpr qint64 kStartCheckIn = 54;

// The user name as the user table holds it, for the current user; empty while nobody is logged in.
inline QString LoginUsername;

// What the last login left for the printer and text-file destinations of the main windows: a login without the
// print privilege disables them, a login with it enables them again. Logging out leaves it as it is.
inline bool PrinterAndTextEnabled = true;

// Sets the current user and department to nobody, clears every privilege flag and closes the windows that need a
// login. Every way of logging out goes through here, a login too (it logs out first).
void Logout();
// How many logouts this run of the program has seen: work begun under one login compares it to stop at the next.
qint64 LogoutCount();

// Makes the user row in rs (a whole row of the user table) the current user with its rights: the user, the
// department, the stored name and the ten privilege flags. Nothing else of a login (log line, destinations).
void TakeUser(const MySQL::RowSet& rs);

// Mode 0 logs out; mode 1 checks the typed user name and password; mode 2 the remembered automatic login of
// this computer (the user name is Data::Session.AutologinUsername, the password is not used). Every call logs out
// first. Returns kLoginDone, kLoginRefused or kLoginRetry; whether somebody is logged in is read from
// Data::Session.CurUser.
qint64 LoginUser(qint64 mode, const QString& username, const QString& password);

// Stores the current digest of password for the user and logs the change; True when the row was saved.
[[nodiscard]] bool SetUserPassword(qint64 userID, const QString& password);

// Remembers the current user's login for automatic login on this computer (typedName as typed at the login).
void RememberLogin(const QString& typedName, const QString& password);
// Forgets the remembered automatic login.
void ForgetLogin();

// ---- Where a login reaches the windows ----

// Opens the user's start screen (the StartScreen column's value) without waiting. The GUI installs it.
void SetStartScreenOpener(std::function<void(qint64 startScreen)> opener);
// Told after every login that Data::Session.PrintTo or PrinterAndTextEnabled may have changed, so that open main
// windows can show it; a main window that opens later reads both itself.
void SetPrintDestinationsListener(std::function<void()> listener);
// Tells the listener now: a report that sent itself to the screen changed Data::Session.PrintTo outside a login.
void TellPrintDestinations();
// Told whenever who is logged in, with which rights, or whether a schedule is connected may have changed (a
// logout, a login taking its user, a connection begun or made), so the main windows' menus follow at once.
void SetSessionListener(std::function<void()> listener);
void TellSession();
// A window that needs a login joins while it is open: at every logout its closer runs, in the order of joining.
// Returns the key that leaves again; leaving twice, or with key 0, does nothing. A closer may leave, or make
// another leave, while the logout runs; a logout started from inside a closer only clears the rights.
qint64 AddLogoutListener(std::function<void()> closer);
void RemoveLogoutListener(qint64 key);

}  // namespace Globals
