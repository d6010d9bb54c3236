// What happens when the core asks for a window that nobody registered to open: a fault of the program's set-up,
// never something to pass over quietly. The program reports it once per window in the debug window; tests fail.
#pragma once

#include <QString>

#include <functional>
#include <utility>

namespace Openers {

// Reports that no opener is registered for the named window.
void Missing(const QString& window);
// Runs the registered opener with args: a copy of it, so an opener that registers another one while it runs is not
// destroyed under its own feet. Without one, reports the window missing and answers as a window closed unused
// would: the answer type's empty value (nothing, 0, nullptr, none).
template <typename R, typename... Params, typename... Args>
R Call(const std::function<R(Params...)>& opener, const QString& window, Args&&... args) {
    if (const std::function<R(Params...)> open = opener) return open(std::forward<Args>(args)...);
    Missing(window);
    return R();
}
// Replaces how a missing opener is reported (tests: a failure); an empty handler brings back the debug window.
void SetMissingHandler(std::function<void(const QString& window)> handler);

}  // namespace Openers
