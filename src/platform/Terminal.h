// The terminal of a command-line tool: whether there is one, and reading a secret from it without echo.
#pragma once

#include <QString>

#include <optional>

namespace Terminal {

// True when standard input is a terminal a person types at.
bool Interactive();
// Shows prompt on the terminal and reads one line with echo off; nothing at end of input.
std::optional<QString> ReadSecret(const QString& prompt);

}  // namespace Terminal
