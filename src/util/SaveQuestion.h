// The question a window with unsaved edits asks before the program ends or the user logs out.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace SaveQuestion {

// Asks question with "Save" (the default), "Don't Save" and "Cancel" (Escape). Save runs save, Don't Save runs
// drop; True once the edits are saved or dropped, False on Cancel or when save returned False (it has said why),
// so the edits stay where they are.
bool Settle(const QString& question, const std::function<bool()>& save, const std::function<void()>& drop);

// Before window goes on past the record on show: its field is settled first, as leaving it would, so a value its
// check refuses stops the window going on (False) before anything is asked, whichever window started it. Then
// asks question with "Save" (the default) and "Cancel". Save runs save and returns what it returned, so a save
// that did not store (it has said why) stops the window going on; Cancel is True, the edits then left to be
// dropped.
bool SaveBeforeGoingOn(const QWidget* window, const QString& question, const std::function<bool()>& save);

}  // namespace SaveQuestion
