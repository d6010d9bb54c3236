// The ruled tables' shared frame: tables laid out in whole page units with the pen set directly, ruled with
// lines across the page and broken into pages by the table itself.
//
// On a text or CSV file a table row is one line (or one record): the row steps below end the line there, and
// placing the pen writes the blanks up to the column, since a pen moved by hand writes nothing on those files.
#pragma once

#include "platform/Graphics.h"

#include <QString>
#include <QtGlobal>

namespace RuledGrid {

// The height of a table row and the room a new row needs below the pen to stay on the page.
inline constexpr qint64 kRowHeight = 16;
inline constexpr qint64 kRoomForRow = 32;

// True on a text or CSV file: rows are lines there, and nothing is ruled.
bool LineOutput();

// Where a text of width textWidth starts when centred in a column beginning at left, colWidth wide (the half
// taken in floating point, the fraction dropped).
qint64 Centred(qint64 left, double colWidth, qint64 textWidth);

// A fixed position of a table laid out for the printable width of a portrait page (540 units): itself on the
// page, scaled to the file's width in characters on a text file.
qint64 Fixed(qint64 units);

// Puts the pen at column position toX on the current row (on a text file the blanks up to it; at least one
// blank after earlier text on the line).
void PlaceX(Surface& g, qint64 toX);
// The next table row begins: on the page the pen moves down by step; on a text or CSV file the line in progress
// ends. The pen's x goes to 0.
void NextRow(Surface& g, qint64 step = kRowHeight);
// A rule across the page at the pen's y (nothing on a text or CSV file).
void Rule(Surface& g);
// A vertical separator at x from the pen's y down height units (nothing on a text or CSV file).
void Separator(Surface& g, qint64 atX, qint64 height = kRowHeight);
// A new page is due for a table row: fewer than room units left below the pen. Never on a text or CSV file,
// which keep one table for the whole report.
bool PageDue(qint64 room = kRoomForRow);
// The first page's title lines: the schedule's title and the report's heading, centred, 2 points larger, the pen
// at the page top first and two lines below the heading after.
void TitleLines(Surface& g, const QString& heading);
// The text printed as one cell (on a CSV file also an empty cell, so that later cells keep their fields).
void Cell(Surface& g, const QString& text);

}  // namespace RuledGrid
