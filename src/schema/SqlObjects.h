// The stored SQL functions and views of a schedule database, kept as named texts so that the installers, the
// upgrade and the tests can walk them. A separate signup application reads the same database through these
// names, so their names, columns and results are a contract.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace BackupRestore {

// One schema object: its name and the statement that creates it (a CREATE FUNCTION with its whole body, or a
// CREATE OR REPLACE VIEW). The installers send the matching DROP themselves.
struct SqlObject {
    QString name;
    QStringList statements;
};

// The event table's index over one location slot (activity-location, week, day, period). The schedule checks
// ask for the other events of a slot through it; databases made before it existed get it when they connect.
inline constexpr char kLocationSlotIndex[] = "LocationSlot";
// The camper tickets' index over event and visibility: an event's visible tickets are counted from the index
// alone, without a look-up of every ticket row (which grows slower than the season as the table outgrows the
// server's cache); databases made before it existed get it when they connect.
inline constexpr char kCamperTicketEventIndex[] = "EventHidden";

// Persons of this kind or above are on the camper side (campers and the camper-side counselors).
inline constexpr int kCamperSideStaffType = 10;

// The 21 functions in the order they are installed. The two words go into the quality rules' texts as quoted
// literals; the plural of bunkWord is made here.
QList<SqlObject> FunctionTexts(const QString& bunkWord = QStringLiteral("Bunk"),
                               const QString& bunkWordPlural = QStringLiteral("Bunks"));
// The 20 views in the order they are installed; a view built on another comes after it.
QList<SqlObject> ViewTexts();

// Drops and re-creates every function of the connected database, each statement alone through the execute
// door, going on after a refused one. The bunk words are read from that database's parameters ("Bunk" and
// "Bunks" when missing or empty). Unless quiet it ends with "Database Procedures Reset", or, when a statement was
// refused, with a stop box that says how many were.
void InstallProcedures(bool quiet);
// Drops and re-creates every view (a base table of a view's name goes first, with its rows); a refused view
// does not stop the others. Unless quiet it ends with "Database Views Reset".
void InstallViews(bool quiet);

}  // namespace BackupRestore
