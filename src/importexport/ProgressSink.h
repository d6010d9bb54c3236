// Where a long export shows how far it has come: the main window's progress bar and status line.
#pragma once

#include <QString>

class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    // The bar's value, 0 to 100.
    virtual void SetProgress(double percent) = 0;
    virtual void SetStatus(const QString& text) = 0;
    // Whether the user asked the long job to stop; asked after each of its parts.
    virtual bool StopRequested() { return false; }
};
