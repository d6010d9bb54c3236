// The debug window's text: internal steps and SQL, shown when the options ask for them.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace Debug {

// Appends "h:mm:ss text" to the debug window and, with Data::ShowDebugLog, the text to the debug log.
// Callers print only while Data::ShowDebugInfo is set; this call does not test it.
void Print(const QString& text);

// The lines printed so far (the newest few thousand), which the debug window shows.
const QStringList& Lines();
void Clear();

// The debug window listens here while it is open.
void SetListener(std::function<void(const QString& line)> listener);

}  // namespace Debug
