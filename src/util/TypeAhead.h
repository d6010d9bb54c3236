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

// Whether a change of the field's text is a deletion, which starts no search: shorter than the text the type-ahead
// last handled, and that text's start. A text typed over the field's selected text is a new search however short:
// counted by its length alone, the field ignored what a user typed over a completed name.
inline bool IsDeletion(const QString& typed, qsizetype handledLength, const QString& handledText) {
    return typed.size() < handledLength && handledText.startsWith(typed, Qt::CaseInsensitive);
}

}  // namespace TypeAhead
