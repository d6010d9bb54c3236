// Weekday names, CSV and quoted-field splitting and gender words shared by windows, imports and reports (the
// period ranges read the database: data/Data_Lookups.h).
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include "util/Util4_Password.h"

namespace Util4 {

// The English weekday name of 1 (Sunday) to 7 (Saturday), its first three letters for style 1; any other day
// number gives an empty text.
QString GetDayName(qint64 dayOfWeek, qint64 style);
// One CSV line as tab-separated text: top-level commas become tabs, double quotes are dropped and a backslash
// passes the character after it through unchanged.
QString CSVToTab(const QString& line);
// The gender word: "Mixed"/"Boys"/"Girls"/"Unknown" for groups, "Male"/"Female"/"Not specified" for persons.
QString GenderDescription(qint64 gender, bool groupForm);
// Fields cut at the separator's first character or a line feed. A field's double-quoted part keeps separators
// and turns a doubled quote into one; text before its opening and after its closing quote is dropped. A quote
// that is never closed runs to the end of the text. An empty text gives no fields.
QStringList SplitQuoted(const QString& text, const QString& separator);

}  // namespace Util4
