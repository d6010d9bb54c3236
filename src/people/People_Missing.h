// Missing and extra persons: recording a report and counting the unresolved ones. Part of the People module;
// bringing the missing-persons window up is in People_Missing_gui.h.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace People {

// True while the missing-persons window that ShowMissingPersons opened is open; that window's close clears it.
inline bool MissingPersonsFormVisible = false;

// Records one report for the event: the person is missing from it (extra False) or there without being on its
// roster (extra True), by the current user, now, with its change-log line, all in one unit. Nothing is asked or
// checked for an earlier report. False when nothing was stored (the doors have told the user).
[[nodiscard]] bool AddMissingPerson(qint64 eventID, qint64 personID, bool extra);
// A report for each of the persons, all in one unit: the user's one action is stored whole or not at all.
[[nodiscard]] bool AddMissingPersons(qint64 eventID, const QList<qint64>& personIDs, bool extra);

// The unresolved reports that the missing-persons window lists: the person is out at present, or was not checked
// back in after the report was made. -1 when the query failed (the user has been told), 0 when nobody is logged in.
qint64 CountMissingPersons();

// The one source of the missing-persons window's list and form and of the count above: every report joined with
// its person's newest open out-of-camp record (columns empty when there is none), so a report is one row.
QString MissingPersonsFrom();
// The condition of an open report that is listed.
QString MissingPersonsOpen();
// What the window lists: the open reports above, and the reports resolved today within the last hours (by the
// server's clock).
QString MissingPersonsListed();
// What follows a person's name while an out-of-camp record is open; empty when its notes are.
QString MissingStatus(const QString& notes, bool inCamp);

}  // namespace People
