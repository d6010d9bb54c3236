// What happens when the core asks for a window that nobody registered to open: a fault of the program's set-up,
// never something to pass over quietly. The program reports it once per window in the debug window; tests fail.
#pragma once

#include <QString>

#include <functional>

namespace Openers {

// Reports that no opener is registered for the named window.
void Missing(const QString& window);
// Replaces how a missing opener is reported (tests: a failure); an empty handler brings back the debug window.
void SetMissingHandler(std::function<void(const QString& window)> handler);

}  // namespace Openers
