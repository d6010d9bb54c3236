// The question a window with unsaved edits asks before the program ends or the user logs out.
#pragma once

#include <QString>

#include <functional>

namespace SaveQuestion {

// Asks question with "Save" (the default), "Don't Save" and "Cancel" (Escape). Save runs save, Don't Save runs
// drop; True once the edits are saved or dropped, False on Cancel or when save returned False (it has said why),
// so the edits stay where they are.
bool Settle(const QString& question, const std::function<bool()>& save, const std::function<void()>& drop);

}  // namespace SaveQuestion
