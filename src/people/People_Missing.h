// Missing and extra persons: recording a report and counting the unresolved ones. Part of the People module;
// bringing the missing-persons window up is in People_Missing_gui.h.
#pragma once

#include <QtGlobal>

namespace People {

// True while the missing-persons window that ShowMissingPersons opened is open; that window's close clears it.
inline bool MissingPersonsFormVisible = false;

// Records one report for the event: the person is missing from it (extra False) or there without being on its
// roster (extra True), by the current user, now. Nothing is asked, logged or checked for an earlier report.
void AddMissingPerson(qint64 eventID, qint64 personID, bool extra);

// The unresolved reports of persons in camp: never checked out, or checked out at present. -1 when the query
// failed (the user has been told).
qint64 CountMissingPersons();

}  // namespace People
