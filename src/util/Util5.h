// Message boxes and small shared helpers.
#pragma once

#include <QString>
#include <QtGlobal>

namespace Util5 {

// Shows a modal message box and returns 1, 2 or 3 for the button pressed, 0 when it closed without one.
// icon: -1 none, 0 note, 1 caution, 2 stop, 3 question. An empty caption1 gives "OK"; an empty caption2 or
// caption3 hides that button. defaultButton names the button Return presses; button 3 answers Escape
// unless it is the default.
qint64 MessageBox(qint64 icon, const QString& message, const QString& explanation = QString(),
                  const QString& caption1 = QString(), const QString& caption2 = QString(),
                  const QString& caption3 = QString(), qint64 defaultButton = 1);

// The program's version text from its first decimal digit on; empty when it holds no digit.
QString AppVersion();

}  // namespace Util5
