// Call stacks made readable for the crash box and the debug log.
#pragma once

#include <QString>
#include <QStringList>

#include <exception>
#include <stdexcept>
#include <string>

// The program's own exceptions: each records the call stack where it was thrown, so that the crash box can
// show where a fault arose rather than where it was caught.
class RuntimeException : public std::runtime_error {
public:
    explicit RuntimeException(const std::string& message);
    const QStringList& Stack() const { return stack_; }

private:
    QStringList stack_;
};

namespace StackCleaner {

// The declarations of the frames in order, dropped frames left out. A frame in the program's symbol form
// ("name%result codes%parameter codes") is cleaned by CleanMangledFunction; a frame as the system's backtrace
// gives it is shown demangled instead.
QStringList CleanStack(const QStringList& stack);
// The stack an exception recorded when it was thrown; empty for exceptions that recorded none.
QStringList CleanStack(const std::exception& e);

// One frame in the symbol form as a declaration ("Function Util4.HashPassword( int64, string, string ) as
// string"); empty for a start-up frame or a line that is not a method symbol.
QString CleanMangledFunction(const QString& line);
// The shown types of a run of type codes, one per complete code.
QStringList ParseParams(const QString& codes);

// One frame of the system's backtrace ("module(symbol+0x1f) [0x...]") as the demangled function, or the module
// and offset when the frame has no symbol; other lines unchanged.
QString DemangleFrame(const QString& line);
// The current call stack as the system's backtrace gives it, leaving out this call and skip further frames.
QStringList CurrentStack(int skip = 0);

// ---- The crash box ----

// Call inside a catch block for a fault nothing else handled: shows the crash box with the fault's type and
// cleaned stack, and writes both to the debug log when it is on. True when shown; False when the crash box
// itself failed (the caller then passes the fault on).
bool ReportUnhandledException();
// Makes std::terminate show the crash box before the program ends.
void InstallTerminateHandler();

}  // namespace StackCleaner
