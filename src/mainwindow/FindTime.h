// Find Time's search: the free day-period slots of one activity's findable activity-locations for one bunk, found
// in a temporary table of the program's own connection. The main window asks and reports (frmMain::FindTime);
// the Find Time window takes the slots and creates the events.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace FindTime {

// An activity period, in display order.
struct PeriodInfo {
    qint64 PeriodID = 0;
    QString PeriodName;
};

// A findable activity-location of the activity, in name order.
struct ActLocInfo {
    qint64 ActLocID = 0;
    qint64 LocID = 0;
    QString ActLocName;
    bool MultipleEvents = false;  // the location may hold several events at once
};

// One row of the Find Time window's list.
struct Slot {
    QString Time;         // cell 0: week, day, date and period
    QString Location;     // cell 1: the activity-location's name
    QString Tag;          // the row's tag: "day,periodID"
    qint64 ActLocID = 0;  // cell 1's tag
};

// What a search found. Failed: a database door has already told the user; nothing else is to be said.
struct Result {
    bool Failed = false;
    QString ActName;
    QList<Slot> Slots;  // empty: no time found
};

// The most rows one INSERT sends: 8 values a row stay under the server's 65,535 placeholders.
inline constexpr int kRowsPerInsert = 8000;

// Searches the days dayBegin..dayEnd for the bunk and the activity. Every value is bound.
Result Search(qint64 actID, qint64 bunkID, qint64 dayBegin, qint64 dayEnd);

// Text cut to at most length characters, never inside a character that takes two code units.
QString Cut(const QString& text, qsizetype length);

// The Find Time window, shown (not modally) with its label, the bunk and the slots. Returns the seam it replaces;
// with an empty one the window is reported missing (Openers::Missing).
using Window = std::function<void(qint64 bunkID, const QString& label, const QList<Slot>& found)>;
Window SetWindow(Window window);
void OpenWindow(qint64 bunkID, const QString& label, const QList<Slot>& found);

}  // namespace FindTime
