// A task that a window owns and nothing starts: the maintenance window's auto-grouping runs on the main thread
// instead (work that must not stall the window is cut into timer slices on the main thread, never given to a
// thread of its own).
#pragma once

#include <QObject>

class BackgroundTask final : public QObject {
    Q_OBJECT

public:
    explicit BackgroundTask(QObject* parent = nullptr);
    ~BackgroundTask() override;
};
