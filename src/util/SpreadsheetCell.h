// A text bound for a cell of a CSV file that people open in a spreadsheet: a cell that begins with =, +, - or @
// is taken there as a formula, which may run commands or send data away. Such a text is written with a leading
// apostrophe, which spreadsheets read as "text follows" and do not show; plain numbers (a negative one too) stay as
// they are, and so does a sign standing alone.
#pragma once

#include <QString>

namespace SpreadsheetCell {

inline bool StartsAsFormula(const QString& text) {
    // The sign alone (a level or choice marker in a report) starts nothing.
    if (text.size() < 2) return false;
    const QChar c = text.front();
    if (c != u'=' && c != u'+' && c != u'-' && c != u'@') return false;
    bool number = false;
    text.toDouble(&number);
    return !number;
}

inline QString Neutralized(const QString& text) {
    return StartsAsFormula(text) ? QLatin1Char('\'') + text : text;
}

// The text a file of ours holds back as it was before Neutralized.
inline QString Restored(const QString& cell) {
    if (cell.size() > 1 && cell.front() == u'\'' && StartsAsFormula(cell.mid(1))) return cell.mid(1);
    return cell;
}

}  // namespace SpreadsheetCell
