/*
 * Keeps a bounded, time-stamped list of debug lines in memory and passes new text on through two
 * optional callbacks. Print hands the bare text to the sink first, then stores the stamped line
 * and gives that to the listener. The list and both callbacks are function-local statics, so each
 * exists from its first use on.
 */
#include "util/Debug.h"

#include "platform/Clock.h"
#include "util/Session.h"

#include <utility>

namespace Debug {

namespace {
constexpr int kMaxLines = 5000;  // a long session must not grow the window's text without bound

QStringList& Store() {
    static QStringList lines;
    return lines;
}
std::function<void(const QString&)>& LogSink() {
    static std::function<void(const QString&)> sink;
    return sink;
}
std::function<void(const QString&)>& Listener() {
    static std::function<void(const QString&)> listener;
    return listener;
}
}  // namespace

void Print(const QString& text) {
    if (LogSink()) LogSink()(text);
    if (Data::Session.ActiveThreadCount != 0) return;
    const QString line = Clock::Now().time().toString(QStringLiteral("H:mm:ss")) + QLatin1Char(' ') + text;
    QStringList& lines = Store();
    lines.append(line);
    if (lines.size() > kMaxLines) lines.remove(0, lines.size() - kMaxLines);
    if (Listener()) Listener()(line);
}

const QStringList& Lines() {
    return Store();
}

void Clear() {
    // The listener hears nothing of this.
    Store().clear();
}

std::function<void(const QString&)> SetLogSink(std::function<void(const QString&)> sink) {
    return std::exchange(LogSink(), std::move(sink));
}

void SetListener(std::function<void(const QString&)> listener) {
    Listener() = std::move(listener);
}

}  // namespace Debug
