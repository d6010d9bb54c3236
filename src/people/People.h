// Person services: names, barcodes, permissions, go-with pairs, missing persons and the medication key (the
// names, the permission check and the keys come from the lower headers included here).
#pragma once

#include "data/Data_Keys.h"
#include "events/Persons.h"

#include <QString>
#include <QtGlobal>

namespace People {

// ---- Names and kinds ----

// The active staff-side persons living in the bunk, by last and first name: "First Last (Nick), First Last".
QString GetCounselorNames(qint64 bunkID);
// The name of a person kind in the camp's words; "Unknown" for a code outside the kinds.
QString GetPersonTypeName(qint64 staffType);
// The person's kind; 0 when there is no such person or the query failed.
qint64 GetPersonType(qint64 personID);
// Whether one of the person's three department slots holds deptID; False for no such person.
bool InDepartment(qint64 personID, qint64 deptID);
// "Q" for a permission, else "-", "0" or "+" for the interest; empty for anything else.
QString SkillInterest(qint64 interest, qint64 permission);

// ---- Go-with pairs and permissions ----

// Adds one go-with pair to the request, made and filled in one unit (or the caller's); False when nothing was stored.
[[nodiscard]] bool AddGoWith(qint64 requestID, qint64 camperID);
// Adds a skill row granting the permission, logged; True when it was saved.
[[nodiscard]] bool AddPermission(qint64 personID, qint64 actID);

// ---- Single-row deletions ----

// Removes one skill row by its key and logs it with its before image, in one unit (or the caller's); an ID without
// a row does nothing. False when nothing was stored (a door has told why).
[[nodiscard]] bool DeleteSkill(qint64 skillID);

// Removes a person (staff member or camper) with the rows of every table that refers to it, each removal logged
// before it happens. Refuses, with a box and changing nothing, when the person has medications and the current
// user may not change medications. The whole deletion is one unit, its rows read and removed table by table in a
// few statements whatever the number of the person's tickets; a failed read or write stores none of it (False).
[[nodiscard]] bool DeletePerson(qint64 personID);

// ---- Time off ----

// Rebuilds the person's time-off staff tickets over camp days firstDay..lastDay: removes those at the day-off and
// night-off activity-locations or in activities marked Off, then makes the plan's entries or the weekly day off
// and night off. A person with special time off is left alone; only active staff get new tickets. False when it
// was not stored.
[[nodiscard]] bool ResetTimeOff(qint64 personID, qint64 firstDay, qint64 lastDay);

// ---- Barcodes ----

// The next free person barcode as the database gives it (GetNextBarcode); reserves nothing. 0 when the query fails
// (the door has told the user) or gives no row.
qint64 GetBarcode();
// The lock every writer that draws person barcodes takes inside its unit before any other row lock, held until the
// unit ends: numbers drawn from what is stored under it are not drawn by another user's unit at the same time
// (staff.Barcode has no key the server could enforce, as every person without a barcode holds 0). The lock is a
// database parameter row of its own, made when it is missing. False when a door failed (the user has been told).
bool LockBarcodes();

}  // namespace People
