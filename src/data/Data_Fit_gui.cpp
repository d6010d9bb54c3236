#include "data/Data_Fit_gui.h"

#include "data/Data_Fit.h"
#include "util/Util5.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>

#include <memory>

namespace Data {

void LimitToColumn(QPlainTextEdit* area, qint64 code, const QString& column) {
    const qint64 width = ColumnWidth(code, column);
    if (width <= 0) return;
    QObject::connect(area, &QPlainTextEdit::textChanged, area, [area, width] {
        const QString text = area->toPlainText();
        if (text.size() <= width) return;
        // Cut without a second change signal: the one that brought us here has told the window already.
        const QSignalBlocker quiet(area);
        area->setPlainText(text.left(int(width)));
        QTextCursor end = area->textCursor();
        end.movePosition(QTextCursor::End);
        area->setTextCursor(end);
    });
}

void SayWhenFull(QLineEdit* field, const QString& label) {
    // Told once per filling: a held key or a long paste gives one box, not one per character.
    auto told = std::make_shared<bool>(false);
    QObject::connect(field, &QLineEdit::textChanged, field, [field, told] {
        if (field->text().size() < field->maxLength()) *told = false;
    });
    QObject::connect(field, &QLineEdit::inputRejected, field, [field, label, told] {
        if (*told || field->text().size() < field->maxLength()) return;
        *told = true;
        ColumnFit fit;
        fit.status = ColumnFit::Status::TooLong;
        fit.width = field->maxLength();
        Util5::MessageBox(Util5::Icon::Caution, FitProblem(fit, label).first);
    });
}

}  // namespace Data
