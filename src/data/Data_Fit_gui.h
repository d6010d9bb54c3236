// Text areas bound to a column: they take their length from the column schema, as the line fields do.
#pragma once

#include <QString>
#include <QtGlobal>

class QPlainTextEdit;

namespace Data {

// Keeps the area's text within the column's width: typing or pasting past it is cut at the width.
void LimitToColumn(QPlainTextEdit* area, qint64 code, const QString& column);

}  // namespace Data
