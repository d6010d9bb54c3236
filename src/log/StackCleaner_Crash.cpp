// The crash box: what the user sees of a fault that nothing else handled.
#include "log/StackCleaner.h"

#include "data/Data_Session.h"
#include "log/Log.h"
#include "util/Util5.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

namespace StackCleaner {

namespace {

bool& InCrashBox() {
    static bool busy = false;
    return busy;
}

QString CurrentExceptionType() {
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (!type) return QStringLiteral("(unknown)");
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? QString::fromLatin1(name.get()) : QString::fromLatin1(type->name());
}

// Only the type and the stack are shown, never the exception's message: a database message can quote values,
// and values can be secrets.
void Show(const QString& type, const QStringList& lines) {
    const QString stack = lines.join(QLatin1Char('\n'));
    if (Data::Session.ShowDebugLog) Log::LogDebugItem(type + QLatin1Char('\n') + stack);
    Util5::MessageBox(
        Util5::Icon::Caution, QStringLiteral("Congratulations! You've discovered a bug in Vellinor."),
        QStringLiteral("The following techno-babble may help find the cause.\n\n") + type + QLatin1Char('\n') + stack);
}

void OnTerminate() {
    if (std::current_exception()) ReportUnhandledException();
    std::abort();
}

}  // namespace

bool ReportUnhandledException() {
    // A fault inside the crash box goes to the caller rather than into a second box.
    if (InCrashBox()) return false;
    InCrashBox() = true;
    bool shown = false;
    try {
        const QString type = CurrentExceptionType();
        QStringList lines;
        try {
            throw;
        } catch (const RuntimeException& e) {
            lines = CleanStack(e);
        } catch (...) {
            // Other faults did not record where they arose; the handler's own stack is the best there is.
            lines = CleanStack(CurrentStack(1));
        }
        Show(type, lines);
        shown = true;
    } catch (...) {
        shown = false;
    }
    InCrashBox() = false;
    return shown;
}

void InstallTerminateHandler() {
    std::set_terminate(OnTerminate);
}

}  // namespace StackCleaner
