/*
 * Asks whether to save unsaved edits and turns the answer into a yes or no for going on. The
 * caller supplies the saving, and for Settle the dropping, as callbacks that run only after the
 * matching answer.
 */
#include "util/SaveQuestion.h"

#include "platform/FocusCheck.h"
#include "util/Util5.h"

namespace SaveQuestion {

bool Settle(const QString& question, const std::function<bool()>& save, const std::function<void()>& drop) {
    const qint64 answer = Util5::MessageBox(Util5::Icon::Question, question, QString(), QStringLiteral("Save"),
                                            QStringLiteral("Don't Save"), QStringLiteral("Cancel"));
    if (answer == Util5::Button::First) return save();
    // Any answer but the first two buttons counts as Cancel, and neither callback runs.
    if (answer != Util5::Button::Second) return false;
    drop();
    return true;
}

bool SaveBeforeGoingOn(const QWidget* window, const QString& question, const std::function<bool()>& save) {
    if (!FocusCheck::Settle(window)) return false;
    if (Util5::MessageBox(Util5::Icon::Question, question, QString(), Util5::ButtonSet::SaveCancel) !=
        Util5::Button::First)
        return true;
    return save();
}

}  // namespace SaveQuestion
