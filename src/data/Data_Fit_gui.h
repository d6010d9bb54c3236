// Text areas bound to a column: they take their length from the column schema, as the line fields do.
#pragma once

#include <QString>
#include <QtGlobal>

class QLineEdit;
class QPlainTextEdit;

namespace Data {

// Keeps the area's text within the column's width: typing or pasting past it is cut at the width.
void LimitToColumn(QPlainTextEdit* area, qint64 code, const QString& column);
// A line field that stops at its maximum length says so when a typed or pasted character is refused there, with
// the length check's own message ("<label> is longer than n characters"), once until the text is shorter again.
void SayWhenFull(QLineEdit* field, const QString& label);

}  // namespace Data
