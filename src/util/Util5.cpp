/*
 * Builds message box requests for the current Ui object, counts them, and extracts the version
 * number. Both MessageBox forms end in the one with separate captions, so logging and counting
 * happen in one place.
 */
#include "util/Util5.h"

#include "util/Session.h"
#include "util/Debug.h"
#include "platform/Ui.h"

namespace Util5 {

namespace {
// Only ever grows, so comparing two readings tells whether a box was asked for in between.
qint64 boxesShown = 0;
}  // namespace

qint64 BoxesShown() {
    return boxesShown;
}

qint64 MessageBox(qint64 icon, const QString& message, const QString& explanation, const QString& caption1,
                  const QString& caption2, const QString& caption3, qint64 defaultButton) {
    // Logged before the box is shown, so the text is recorded ahead of the answer.
    if (Data::Session.ShowDebugInfo) {
        Debug::Print(QStringLiteral("MessageBox: ") + message);
        if (!explanation.isEmpty()) Debug::Print(QString(12, QLatin1Char(' ')) + explanation);
    }
    Ui::MessageBoxRequest request;
    request.icon = icon;
    request.message = message;
    request.explanation = explanation;
    request.caption1 = caption1;
    request.caption2 = caption2;
    request.caption3 = caption3;
    request.defaultButton = defaultButton;
    ++boxesShown;
    return Ui::Current().ShowMessageBox(request);
}

qint64 MessageBox(qint64 icon, const QString& message, const QString& explanation, const ButtonSet& buttons) {
    return MessageBox(icon, message, explanation, QLatin1String(buttons.caption1), QLatin1String(buttons.caption2),
                      QLatin1String(buttons.caption3), buttons.defaultButton);
}

QString AppVersion() {
    const QString version = QStringLiteral(VELLINOR_VERSION);
    // Skips a prefix before the first digit: "v1.2" would give "1.2", and a text without digits
    // gives an empty one.
    for (int i = 0; i < version.size(); ++i)
        if (version[i].isDigit()) return version.mid(i);
    return QString();
}

}  // namespace Util5
