// A timer on the main event loop that is off, fires once, or fires repeatedly. Every Reset starts the whole
// period anew (a countdown that keeps being restarted never fires), and a timer that fires once is off again
// when its Action runs.
#pragma once

#include <QObject>
#include <QTimer>

class RestartTimer : public QObject {
    Q_OBJECT

public:
    enum class Mode { Off, Single, Multiple };

    explicit RestartTimer(QObject* parent = nullptr, int periodMs = 1000, Mode mode = Mode::Off);

    Mode RunMode() const { return mode_; }
    // Switching it on (or between single and multiple) starts a full countdown; setting the mode it already has
    // leaves a running countdown alone.
    void SetRunMode(Mode mode);
    int Period() const { return period_; }
    // A running countdown starts again with the new period.
    void SetPeriod(int periodMs);
    // Starts the whole countdown again, in the timer's mode; an off timer stays off.
    void Reset();
    // Switches the timer on to fire once and starts the whole countdown: every call begins the full period anew.
    void RunOnce();
    bool IsRunning() const { return timer_.isActive(); }

signals:
    // The countdown ran out.
    void Action();

private:
    void Fired();

    QTimer timer_;
    Mode mode_;
    int period_;
};
