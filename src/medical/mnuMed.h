// The medical main window's menu bar: five menus, each entry known by its name (the objectName of its action).
// Every entry is always enabled. Commands run the handler the window registered under the entry's name; the Edit
// entries act on the focused text field and Quit closes the window, which ends the program.
#pragma once

#include <QMenuBar>

#include <vector>

class QAction;
class frmMainMed;

class mnuMed : public QMenuBar {
public:
    enum class Kind { Menu, Separator, Command, Quit, Edit };

    struct Entry {
        const char* menu;  // the menu it belongs to; empty for a menu title
        const char* name;
        const char* caption;   // "&" marks the access key, "&&" shows one "&", "-" a separator
        const char* shortcut;  // "Ctrl+Q"; empty for none
        Kind kind;
    };

    // The entries in the order they are built.
    static const std::vector<Entry>& Entries();

    // Builds the bar for window and binds every entry to it.
    explicit mnuMed(frmMainMed& window);

    // The entry of that name; nullptr for a name the bar does not have.
    QAction* Item(const QString& name) const;
};
