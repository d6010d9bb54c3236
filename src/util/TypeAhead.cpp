/*
 * Extends typed text by what the selected names have in common.
 */
#include "util/TypeAhead.h"

namespace TypeAhead {

QString Complete(const QString& typed, const QStringList& selectedNames) {
    if (selectedNames.size() == 1) return selectedNames.first();
    QString text = typed;
    // Typed "an" with "Anna" and "Annika" gains "n" at position 2, then stops at "a" against "i"
    // and returns "ann".
    for (qsizetype n = text.size(); n < kCompletionLimit; ++n) {
        QChar c;
        bool have = false;
        for (const QString& name : selectedNames) {
            if (!have) {
                if (name.size() > n) {
                    c = name.at(n);
                    have = true;
                }
            } else if (name.size() <= n || name.at(n).toCaseFolded() != c.toCaseFolded()) {
                return text;
            }
        }
        // Past the end of every name nothing is added.
        if (have) text += c;
    }
    return text;
}

}  // namespace TypeAhead
