// A field's lost-focus check: runs after the focus went to another control, never when a box or popup took it,
// and before anything that uses the field's value.
#pragma once

#include <functional>

class QWidget;

namespace FocusCheck {
// The check runs once the focus change is over (it may show a box); while any check runs, focus lost meanwhile
// (its own box, the focus it puts back) starts no other, so two invalid fields never trade boxes. The check
// refuses the value by putting the focus back into the field, or, where it leaves the focus alone, by refused
// answering True afterwards.
void Install(QWidget* field, std::function<void()> check, std::function<bool()> refused = {});
// Settles window's field now, as leaving it would: the one that has the window's focus, or one left whose check
// has not run yet (that deferred run is then dropped). True when there was none, or its check took the value;
// False when it refused, with the focus back in the field: the action that asked stops. The kit settles before
// a button's action (also of buttons that take no focus), a list's change by the mouse, the default button's
// Return and the quit and logout questions; a handler that acts otherwise settles first itself.
bool Settle(const QWidget* window);
// A control that takes no focus but acts on a click, as a button does: a press on it settles the field first.
void ActsOnClick(QWidget* control);
// True while a check runs.
bool Running();
// Cancel and Close leave the window without using what its fields hold: no field is settled before them.
bool Leaves(const QWidget* button);
}  // namespace FocusCheck
