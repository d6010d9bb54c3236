// The fields of a CSV file the program writes: a field quoted only when it must be. Part of the output module,
// for the writers of CSV files (the output file's CSV form, the exports).
#pragma once

#include <QString>
#include <QStringView>

namespace CsvQuoting {

// text as a CSV field: bare when it is empty or only the letters A to Z and a to z and the digits, else in double
// quotes with each double quote doubled.
QString Quoted(const QString& text);
// Appends to out what Quoted gives for text, for writers that build long texts without a text per field.
void AppendQuoted(QString& out, QStringView text);

}  // namespace CsvQuoting
