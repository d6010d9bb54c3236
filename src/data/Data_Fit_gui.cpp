#include "data/Data_Fit_gui.h"

#include "data/Data_Fit.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>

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

}  // namespace Data
