// Out-of-camp records: who is away from camp or from their activities, checking a person out and back in.
#pragma once

#include "data/Data_Save.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace People {

// One out-of-camp row as the check-in and check-out windows load and save it.
struct OutOfCampRecord {
    qint64 id = 0;
    qint64 personID = 0;
    qint64 seq = 0;
    qint64 outBy = 0;  // who checked the person out
    qint64 inBy = 0;   // who checked the person in; 0 while the person is away
    QDateTime outDate;
    bool inCamp = false;  // in camp, but away from the bunk and activities
    QString notes;
    qint64 updateBy = 0;
    QDateTime updateDate;
};

// A person away now, as the check-in list shows them.
struct AwayPerson {
    qint64 id = 0;  // the out-of-camp row
    qint64 personID = 0;
    QString displayName;
    QDateTime outDate;
};

namespace CheckInStore {

// The label a notes text that does not fit its column is refused under, in both windows.
QString NotesLabel();
// Whether the notes fit their column; the user is told when not.
bool CheckNotes(const QString& notes);

// The persons away now (not checked in), by name; nullopt when the read failed.
std::optional<std::vector<AwayPerson>> ListAway();
// The row; nullopt when the read failed or the row is gone (nothing is told for a gone row).
std::optional<OutOfCampRecord> Load(qint64 id);
// Whether the person has a row not checked in; nullopt when the read failed.
std::optional<bool> IsAway(qint64 personID);
// The active person of that first and last name: 0 for none or namesakes, -1 when the read failed.
qint64 FindActive(const QString& first, const QString& last);

// Writes the notes and in-camp flag of edit over loaded's version, and with checkIn who checks the person in and
// now. alreadyIn (nothing written) when checkIn finds the row checked in by another user meanwhile.
Data::SaveResult Save(const OutOfCampRecord& edit, const OutOfCampRecord& loaded, bool checkIn, bool& alreadyIn);
// Creates the open row of edit's person, out since edit's out date and checked out by the current user, decided
// under the person's lock: alreadyOut (nothing written) when the person has an open row by now, made by another
// user since the window loaded the person.
Data::SaveResult CheckOut(const OutOfCampRecord& edit, bool& alreadyOut);

}  // namespace CheckInStore
}  // namespace People
