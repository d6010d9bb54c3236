// The camper qualifications' store: the persons of the camper side holding a permission for an activity, and the
// save of such a list as skill rows, each under its own version.
#pragma once

#include "data/Data_Save.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace Facilities {

struct PermissionRow {
    qint64 staffID = 0;
    qint64 skillID = 0;  // 0 until saved
    QString camper;      // "Last, First(Nick)"
    QString bunk;
    bool marked = false;  // withdrawn: its skill row is deleted by the save
    qint64 seq = 0;       // the skill row's version when it was listed
};

struct PermissionSave {
    Data::SaveResult result;  // Saved, Changed or Gone of a listed row (its row names it), Gone of the activity
    // Saved: the rows' skill IDs and versions as written (new rows have theirs), and the rows whose skill row was
    // deleted, in list order; they say nothing otherwise.
    QList<qint64> skillIDs;
    QList<qint64> seqs;
    std::vector<int> gone;
    bool allWritten = true;  // Saved: every row was written or deleted; false when one could not be
};

// The list after a refusal: what is stored now, with the user's marks on the rows still stored, and the user's
// additions of persons still not qualified.
struct PermissionRelist {
    QList<PermissionRow> stored;  // unsorted, as the fill lists them
    QList<PermissionRow> added;   // in the order the user added them
};

struct PermissionStore {
    // The qualified persons of the camper side, unsorted; nullopt when the read failed.
    static std::optional<QList<PermissionRow>> ListCampers(qint64 actID);
    // The person as a new row, unless the person already holds a permission for the activity (or is gone);
    // nullopt also when the read failed.
    static std::optional<PermissionRow> CamperToAdd(qint64 staffID, qint64 actID);
    // Writes the rows to skill as one unit, each listed row under its own version; the activity's row is only held
    // while the unit lasts, so two lists of one activity never both qualify one person. Refused when another user
    // changed or deleted a listed row's skill since it was listed (the person editor writes the same rows; a
    // withdrawn row already gone is what was asked for), or deleted the activity. Nothing is stored then. A person
    // added here whom another user qualified meanwhile is taken as done: no second row is made.
    [[nodiscard]] static PermissionSave Save(qint64 actID, const QList<PermissionRow>& rows);
    // The list read again after a refusal, with the user's changes of shown laid over it where they still apply;
    // nullopt when the read failed.
    static std::optional<PermissionRelist> Relist(qint64 actID, const QList<PermissionRow>& shown);
};

}  // namespace Facilities
