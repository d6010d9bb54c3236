// The staff row: the one line that describes a staff member in the staff reports, as pieces placed at tab
// stops (percent of the page width). Each report gives its own stops; a piece whose condition does not hold is
// left out with its stop, so a CSV row has a field per printed piece only.
#pragma once

#include "platform/Graphics.h"
#include "platform/MySQL.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <functional>

namespace StaffLine {

// Where a piece goes: a stop in percent, AtPen where the pen stands, NotPrinted for a piece the report omits.
inline constexpr qint64 AtPen = 0;
inline constexpr qint64 NotPrinted = -1;

struct Style {
    qint64 name = AtPen;
    qint64 email = NotPrinted;
    qint64 mark = AtPen;
    qint64 bunk = AtPen;
    qint64 type = AtPen;
    qint64 depts = AtPen;
    qint64 timeOff = NotPrinted;
    // Between a department's name and its target percentage; no target at all when deptTargets is off.
    QString deptSeparator = QStringLiteral(" ");
    bool deptTargets = true;
    // Between the day off and the night off.
    QString daySeparator = QStringLiteral("  ");
    // The person type alone, the space beginning the unit or bunk piece after it (a field of its own in CSV).
    bool typeSpaceLeads = false;
    // Asked once per row after the experience mark: True leaves out bunk, person type and departments.
    std::function<bool()> hideDetails;
    // Hidden details keep the departments (the skill report prints them to everyone).
    bool hideKeepsDepts = false;
};

// The active staff list's row.
Style ActiveStaffList();
// The rows of the lists of staff lacking a detail: the common row, and the skills list's row with the e-mail.
// Both hide bunk, type and departments when hidden is True.
Style NoDetailList(bool hidden);
Style NoSkillsList(bool hidden);
// The staff list by time off: no mark, departments without targets, " / " between day off and night off.
Style TimeOffList();
// The skill report's row after its level and lending pieces; hidden leaves out bunk and type only.
Style SkillReport(bool hidden);

struct Piece {
    qint64 stop = AtPen;
    QString text;
};

// Arrives after the opening or leaves before the end, by day of the year alone; a missing date is no part stay.
bool PartSeason(const QDate& start, const QDate& end);
// " (" start "-" end ")" in short dates.
QString StayDates(const QDate& start, const QDate& end);
// One department of slot 1 to 3: " / " leads slots 2 and 3 (even after an empty slot 1), then the text.
QString DeptPiece(int slot, const QString& text);

// The pieces of the current row of rs in print order, the stay dates last (at 15%, on a line of their own).
QVector<Piece> Pieces(const MySQL::RowSet& rs, const Style& style);
// Prints the pieces and ends the row with one new line.
void Print(Surface& g, const QVector<Piece>& pieces);

}  // namespace StaffLine
