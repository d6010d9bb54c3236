// Where a long export shows how far it has come: the main window's progress bar and status line.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    // The bar's value, 0 to 100.
    virtual void SetProgress(double percent) = 0;
    virtual void SetStatus(const QString& text) = 0;
    // What the status line shows now, for a job that gives it back when it ends.
    virtual QString Status() const { return {}; }
    // Whether the user asked the long job to stop; asked after each of its parts.
    virtual bool StopRequested() { return false; }
    // Shows what was set at once, without waiting for the event loop.
    virtual void ShowNow() {}
};

// The sink of a job that yields, when the sink is a window the user may close meanwhile (closed at one Yield,
// deleted at the next): the job tells it only while it is there, and a window gone asks the job to stop.
class GuardedSink : public ProgressSink {
public:
    GuardedSink(QObject* window, ProgressSink& sink) : window_(window), sink_(&sink) {}

    void SetProgress(double percent) override {
        if (window_) sink_->SetProgress(percent);
    }
    void SetStatus(const QString& text) override {
        if (window_) sink_->SetStatus(text);
    }
    QString Status() const override { return window_ ? sink_->Status() : QString(); }
    bool StopRequested() override { return !window_ || sink_->StopRequested(); }
    void ShowNow() override {
        if (window_) sink_->ShowNow();
    }

private:
    QPointer<QObject> window_;
    ProgressSink* sink_;
};
