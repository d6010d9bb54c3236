/*
 * Tells whether standard input is a terminal and reads one line from it, switching the echo off
 * just for that read.
 */
#include "platform/Terminal.h"

#include <cstdio>
#include <iostream>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace Terminal {

bool Interactive() {
    return isatty(STDIN_FILENO) == 1;
}

std::optional<QString> ReadSecret(const QString& prompt) {
    std::fputs(prompt.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    termios saved{};
    // Fails when input is a pipe or a file; the line is then read without touching any terminal
    // settings.
    const bool terminal = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line;
    const bool read = static_cast<bool>(std::getline(std::cin, line));
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        std::fputs("\n", stderr);  // the Return typed was not echoed
    }
    // An empty line is still a successful read and gives an empty string, not nullopt.
    if (!read) return std::nullopt;
    return QString::fromLocal8Bit(line.data(), qsizetype(line.size()));
}

}  // namespace Terminal
