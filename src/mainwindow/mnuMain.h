// The main window's menu bar: six menus of 86 entries, each known by its name (the objectName of its action).
// Qt cannot share one bar between windows, so every main window builds its own from the one table; a command
// always acts on the window whose bar was used.
//
// Enabling: an entry is available when the table's automatic flag says so, or when the enabling rules of the
// main window (frmMain::Event_EnableMenuItems) enable it. Apart from the free entries (new window, opening and
// choosing a schedule, login, quit, the Edit menu, options, the update checks, a new schedule, about) every entry
// also needs a connected schedule and a logged-in user.
#pragma once

#include <QMenuBar>
#include <QString>
#include <QtGlobal>

#include <vector>

class QAction;
class frmMain;

class mnuMain : public QMenuBar {
public:
    enum class Kind { Menu, Submenu, Separator, Command, Quit, Edit };
    // What an entry needs beyond being signed in, when its automatic flag is off.
    enum Need : unsigned { Admin = 1, Update = 2, Medical = 4, Activity = 8, Never = 16 };

    struct Entry {
        const char* parent;  // the menu or submenu it belongs to; empty for a menu title
        const char* name;
        const char* caption;   // "&" marks the access key, "&&" shows one "&", "-" a separator
        const char* shortcut;  // "Ctrl+P"; empty for none
        bool autoEnabled;
        Kind kind;
        bool free;       // available whether or not a schedule is connected and somebody is logged in
        unsigned needs;  // Need flags; only for entries whose automatic flag is off
        bool (frmMain::*handler)();
    };

    // The entries in the order they are built.
    static const std::vector<Entry>& Entries();

    // Builds the bar for window and binds every command to its handler on that window.
    explicit mnuMain(frmMain& window);

    // The entry of that name; nullptr for a name the bar does not have.
    QAction* Item(const QString& name) const;
    // Every entry back to its automatic flag, as before every refresh of the menus.
    void ResetEnabling();

    // Whether the current user may choose the entry now: the rules the menus show, for handlers to test again.
    static bool Allowed(const QString& name);
    // A schedule is connected and somebody is logged in.
    static bool SignedIn();
    // The enabling of every open main window's bar, brought up to date.
    static void RefreshAll();
};
