#include "platform/RestartTimer.h"

#include <algorithm>

RestartTimer::RestartTimer(QObject* parent, int periodMs, Mode mode)
    : QObject(parent), mode_(Mode::Off), period_(std::max(0, periodMs)) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &RestartTimer::Fired);
    SetRunMode(mode);
}

void RestartTimer::SetRunMode(Mode mode) {
    if (mode == mode_ && (mode == Mode::Off || timer_.isActive())) return;
    mode_ = mode;
    if (mode == Mode::Off) {
        timer_.stop();
        return;
    }
    timer_.setSingleShot(mode == Mode::Single);
    timer_.start(period_);
}

void RestartTimer::SetPeriod(int periodMs) {
    period_ = std::max(0, periodMs);
    if (timer_.isActive()) timer_.start(period_);
}

void RestartTimer::Reset() {
    if (mode_ != Mode::Off) timer_.start(period_);
}

void RestartTimer::RunOnce() {
    mode_ = Mode::Single;
    timer_.setSingleShot(true);
    timer_.start(period_);
}

void RestartTimer::Fired() {
    // Off before the handler runs, so the handler may switch it on again.
    if (mode_ == Mode::Single) mode_ = Mode::Off;
    emit Action();
}
