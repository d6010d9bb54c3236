// Person services: names, barcodes, permissions, go-with pairs, missing persons and the medication key.
#pragma once

#include <QString>
#include <QtGlobal>

namespace MySQL {
class RowSet;
}

namespace People {

// The fixed values the stored-text keys are built from. Medication texts in every schedule database and the
// saved connections in options and connection files depend on them, so every computer that shares a database
// or exchanges connection files must use the same values, and they must never change once data exist.
struct KeySettings {
    QString Secret1;                    // Base64 of UTF-8 text
    QString Secret2;                    // Base64 of UTF-8 text
    qint64 ConnectionFileNumber = 0;    // four digits: the key of connection files
    qint64 ConnectionSlotConstant = 0;  // nine digits: plus the square of the slot, the key of an options entry
    // 24 characters: the text whose digest, salted with the lower-cased user name, validates the automatic-login
    // section the users window writes for the signup application. The signup application checks the section
    // with its own copy, so both must be given the same value.
    QString SignupAutologinText;
};

// The program's own values, the same in every installation.
KeySettings DefaultKeySettings();
// The values in use: the defaults, replaced by any valid entry of the installation settings file. The file is
// read once, on first use.
const KeySettings& InstallationKeys();
// Where a camp keeps its own values: "Installation.ini" beside the program (see People.cpp for its form).
QString InstallationSettingsFile();
// Reads the values from path (empty: the defaults alone) instead of the usual file, and uses them from now on.
void LoadInstallationKeys(const QString& path);

// ---- Names and kinds ----

// "First Last", or "Nick (First Last)" when the person goes by the nickname; persons of the camper side
// (kind 10 and above) get " (Bunk)"; then, when asked, two blanks and the birth date ("M/d/yyyy") and
// "  *" when there are notes. Empty when the person is not found or the query failed.
QString GetPersonName(qint64 personID, bool withBirthDate = false, bool withNotesMark = false);
// The name part of GetPersonName from a row that holds Firstname, Lastname, UseNickname and Nickname.
QString PersonDisplayName(const MySQL::RowSet& rs);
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

// Adds one go-with pair to the request.
void AddGoWith(qint64 requestID, qint64 camperID);
// Whether the person may take part in the activity: always for an open activity, otherwise with a skill row
// that grants the permission. False for an activity that does not exist or a failed query.
bool CheckPermission(qint64 personID, qint64 actID);
// Adds a skill row granting the permission, logged; True when it was saved.
bool AddPermission(qint64 personID, qint64 actID);

// ---- Medication key ----

// The key of a person's medication texts, or of the saved connections when given one of the fixed numbers:
// last digit, first secret, the number, second secret, first digit. The same number always gives the same key.
QString GetMEK(qint64 number);

// ---- Single-row deletions ----

// Each removes one row by its key and logs it with its before image; an ID without a row does nothing.
void DeleteSkill(qint64 skillID);
void DeleteGoWith(qint64 goWithID);
void DeleteRequest(qint64 requestID);

// Removes a person (staff member or camper) with the rows of every table that refers to it, each removal logged
// before it happens. Refuses, with a box and changing nothing, when the person has medications and the current
// user may not change medications. A failed read stops it before the person's row.
void DeletePerson(qint64 personID);

// ---- Time off ----

// Rebuilds the person's time-off staff tickets over camp days firstDay..lastDay: removes those at the day-off and
// night-off activity-locations or in activities marked Off, then makes the plan's entries or the weekly day off
// and night off. A person with special time off is left alone; only active staff get new tickets.
void ResetTimeOff(qint64 personID, qint64 firstDay, qint64 lastDay);

// ---- Barcodes ----

// The next free person barcode as the database gives it (GetNextBarcode); reserves nothing. 0 when the query fails
// (the door has told the user) or gives no row.
qint64 GetBarcode();

}  // namespace People
