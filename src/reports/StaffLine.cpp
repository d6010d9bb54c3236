/*
 * Turns one row of a staff query into a printed line in two steps: Pieces reads the row and
 * collects texts with their stops, and Print lays them out through the shared vlp pen. A Style,
 * made by one of the builder functions, decides which pieces appear and where. The order of the
 * pieces matters, since one placed at AtPen continues whatever was printed before it. Nothing is
 * kept here between rows, but the season dates and the print destination come from shared data.
 */
#include "reports/StaffLine.h"

#include "data/Data_Calendar.h"
#include "data/Data_Session.h"
#include "output/vlp.h"
#include "people/People.h"
#include "util/Util4.h"
#include "util/Util5.h"

#include <algorithm>

namespace StaffLine {

namespace {

constexpr qint64 kStayStop = 15;
constexpr qint64 kShortDayName = 1;

// The kinds whose type is followed by their unit, and those followed by their bunk.
bool ShowsUnit(qint64 staffType) {
    return staffType == 1 || staffType == 2 || staffType == 7;
}
bool ShowsBunk(qint64 staffType) {
    return staffType == 12 || staffType == 13 || staffType == 14;
}

}  // namespace

bool PartSeason(const QDate& start, const QDate& end) {
    if (!start.isValid() || !end.isValid()) return false;
    // Either side is enough: in a season from day 170 to day 230, a stay from 170 to 220 is a part
    // stay, and one from 160 to 240 is not.
    return Data::Days.OpenDate.date().dayOfYear() < start.dayOfYear() ||
           end.dayOfYear() < Data::Days.EndDate.date().dayOfYear();
}

QString StayDates(const QDate& start, const QDate& end) {
    return QStringLiteral(" (") + Util5::ShortDate(start) + QLatin1Char('-') + Util5::ShortDate(end) + QLatin1Char(')');
}

QString DeptPiece(int slot, const QString& text) {
    return (slot == 1 ? QString() : QStringLiteral(" / ")) + text;
}

Style ActiveStaffList() {
    Style s;
    s.name = AtPen;
    s.mark = 20;
    s.bunk = 30;
    s.type = 40;
    s.depts = 65;
    s.timeOff = 85;
    return s;
}

Style NoDetailList(bool hidden) {
    Style s;
    s.name = 10;
    s.mark = 35;
    s.bunk = 45;
    s.type = 55;
    s.depts = 80;
    // "Arts 100%" as on every other list: the target glued to the name read as one word.
    s.hideDetails = [hidden] { return hidden; };
    return s;
}

Style NoSkillsList(bool hidden) {
    // The department stop at 80 and the hiding rule stay as in the common row; mark, bunk and type
    // each move 10 to the right to make room for the e-mail.
    Style s = NoDetailList(hidden);
    s.name = AtPen;
    s.email = 20;
    s.mark = 45;
    s.bunk = 55;
    s.type = 65;
    return s;
}

Style TimeOffList() {
    Style s;
    s.name = AtPen;
    s.mark = NotPrinted;
    s.bunk = 20;
    s.type = 35;
    s.depts = 65;
    s.deptTargets = false;
    s.timeOff = 85;
    s.daySeparator = QStringLiteral(" / ");
    return s;
}

Style SkillReport(bool hidden) {
    Style s = NoDetailList(hidden);
    s.name = 15;
    s.typeSpaceLeads = true;
    s.hideKeepsDepts = true;
    return s;
}

QVector<Piece> Pieces(const MySQL::RowSet& rs, const Style& style) {
    QVector<Piece> pieces;
    // Drops a piece whose stop is NotPrinted. Pieces appended without it, such as the nickname, do
    // not depend on a stop of the style.
    const auto add = [&](qint64 stop, const QString& text) {
        if (stop != NotPrinted) pieces.append({stop, text});
    };
    add(style.name,
        rs.StringValue(QStringLiteral("Firstname")) + QLatin1Char(' ') + rs.StringValue(QStringLiteral("Lastname")));
    if (rs.BooleanValue(QStringLiteral("UseNickname")))
        pieces.append({AtPen, QStringLiteral(" (") + rs.StringValue(QStringLiteral("Nickname")) + QLatin1Char(')')});
    // The column is read only when the style prints it, so the other styles never ask the row for
    // an EMail field.
    if (style.email != NotPrinted) add(style.email, rs.StringValue(QStringLiteral("EMail")));

    // Veteran wins when both fields are set; with neither, no mark piece is made at all.
    if (rs.IntegerValue(QStringLiteral("Veteran")) != 0)
        add(style.mark, QStringLiteral("Vet"));
    else if (rs.IntegerValue(QStringLiteral("XCIT")) != 0)
        add(style.mark, QStringLiteral("x-") + Data::Days.CITWord);

    // A style without the function hides nothing. The first test is needed because calling an
    // empty std::function throws.
    const bool hidden = style.hideDetails && style.hideDetails();
    if (!hidden) {
        const QString bunkName = rs.StringValue(QStringLiteral("BunkName"));
        if (rs.IntegerValue(QStringLiteral("BunkID")) != 0) add(style.bunk, bunkName);
        const qint64 staffType = rs.IntegerValue(QStringLiteral("StaffType"));
        // The blank between the type and its unit or bunk belongs to exactly one of the two
        // pieces: normally it ends the type, with typeSpaceLeads it begins the next piece.
        const QString lead = style.typeSpaceLeads ? QStringLiteral(" ") : QString();
        add(style.type,
            People::GetPersonTypeName(staffType) + (style.typeSpaceLeads ? QString() : QStringLiteral(" ")));
        if (ShowsUnit(staffType))
            pieces.append({AtPen, lead + rs.StringValue(QStringLiteral("UnitName"))});
        else if (ShowsBunk(staffType))
            pieces.append({AtPen, lead + bunkName});
    }
    if (!hidden || style.hideKeepsDepts) {
        bool firstDept = true;
        for (int slot = 1; slot <= 3 && style.depts != NotPrinted; ++slot) {
            const QString n = QString::number(slot);
            if (rs.IntegerValue(QStringLiteral("Dept") + n + QStringLiteral("ID")) == 0) continue;
            QString text = rs.StringValue(QStringLiteral("Dept") + n + QStringLiteral("Name"));
            if (style.deptTargets)
                text += style.deptSeparator +
                        QString::number(rs.IntegerValue(QStringLiteral("Dept") + n + QStringLiteral("Target"))) +
                        QLatin1Char('%');
            text = DeptPiece(slot, text);
            // The first department printed goes to the stop, the others follow it at the pen.
            add(firstDept ? style.depts : AtPen, text);
            // Follows the departments printed, not the slot numbers: when slot 1 is empty, slot 2
            // still goes to the style's department stop.
            firstDept = false;
        }
    }

    if (style.timeOff != NotPrinted) {
        QString timeOff;
        // The first case that holds wins: a special arrangement hides the plan's name, and a
        // plan's name hides the day and night off.
        if (rs.BooleanValue(QStringLiteral("SpecialOff")))
            timeOff = QStringLiteral("Special");
        else if (!rs.StringValue(QStringLiteral("TimeOffPlanName")).isEmpty())
            timeOff = rs.StringValue(QStringLiteral("TimeOffPlanName"));
        else
            timeOff = Util4::GetDayName(rs.IntegerValue(QStringLiteral("DayOff")), kShortDayName) + style.daySeparator +
                      Util4::GetDayName(rs.IntegerValue(QStringLiteral("NitOff")), kShortDayName);
        add(style.timeOff, timeOff);
    }

    const QDate start = rs.DateValue(QStringLiteral("StartDate"));
    const QDate end = rs.DateValue(QStringLiteral("EndDate"));
    if (PartSeason(start, end)) pieces.append({kStayStop, StayDates(start, end)});
    return pieces;
}

void Print(Surface& g, const QVector<Piece>& pieces) {
    // On paper and on screen a piece that would run past the right edge is cut there: it goes on under the last
    // stop, squeezed into the line when even that leaves too little room. A text file's lines may run long.
    const bool drawn =
        g && Data::Session.PrintTo != vlp::Destination::TextFile && Data::Session.PrintTo != vlp::Destination::CSVFile;
    // Remembers the last real stop, so that a piece without one can be carried on beneath it.
    qint64 stop = 0;
    for (const Piece& p : pieces) {
        if (p.stop > 0) {
            vlp::Tab(g, p.stop);
            stop = p.stop;
        }
        const qint64 width = vlp::PageWidth();
        // A page width of 0 or less gives no edge to measure against, so the text is then printed
        // uncut.
        if (!drawn || width <= 0 || vlp::page.x + vlp::StringWidth(g, p.text) <= width) {
            vlp::Print(g, p.text);
            continue;
        }
        // With width 540 and the pen at 500, a text 60 wide would end at 560 and moves to a new
        // line under the last stop. A piece with its own stop stays on its line and is only
        // squeezed.
        if (p.stop == AtPen && stop > 0) {
            vlp::NewLine(g);
            vlp::Tab(g, stop);
        }
        // The lower bound of 1 keeps the width positive when the pen already stands at or beyond
        // the right edge.
        vlp::Print(g, p.text, double(std::max<qint64>(1, width - vlp::page.x)), true);
    }
    vlp::NewLine(g);
}

}  // namespace StaffLine
