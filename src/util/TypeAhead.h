// The completion step of the program's type-ahead lists (the list chooser and the person picker): what the typed
// text grows to once typing pauses.
#pragma once

#include <QString>
#include <QStringList>

namespace TypeAhead {

// The field never grows past this many characters by completion.
inline constexpr qsizetype kCompletionLimit = 50;

// The text the field should hold after completion: the one selected name whole, else the typed text with the
// characters every selected name has next (compared without regard to case, taken as the first longer name
// writes them). Names not longer than the position are passed over until one has a character there; after
// that a name that ends, or differs, stops the completion.
QString Complete(const QString& typed, const QStringList& selectedNames);

}  // namespace TypeAhead
