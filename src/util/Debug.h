// The debug window's text: internal steps and SQL, shown when the options ask for them.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace Debug {

// Appends "h:mm:ss text" to the debug window and hands the text to the debug log's sink, when one is set; while
// a background job runs (Data::Session.ActiveThreadCount not 0) only the sink gets it.
// Callers print only while Data::Session.ShowDebugInfo is set; this call does not test it.
void Print(const QString& text);

// The debug log file sets its sink while it is open (Log::OpenDebugLog); it sits above this module. Gives the
// sink it replaces.
std::function<void(const QString& text)> SetLogSink(std::function<void(const QString& text)> sink);

// The lines printed so far (the newest few thousand), which the debug window shows.
const QStringList& Lines();
void Clear();

// The debug window listens here while it is open.
void SetListener(std::function<void(const QString& line)> listener);

}  // namespace Debug
