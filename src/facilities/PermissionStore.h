// The camper qualifications' store: the persons of the camper side holding a permission for an activity, and the
// save of such a list as skill rows under the activity's row version.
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
    Data::SaveResult result;
    // Saved: the rows' skill IDs and versions as written (new rows have theirs), and the rows whose skill row was
    // deleted, in list order; they say nothing otherwise.
    QList<qint64> skillIDs;
    QList<qint64> seqs;
    std::vector<int> gone;
    bool allWritten = true;  // Saved: every row was written or deleted; false when one could not be
};

struct PermissionStore {
    // The activity's row version as read now (0 when it is gone); nullopt when the read failed.
    static std::optional<qint64> ReadSeq(qint64 actID);
    // The qualified persons of the camper side, unsorted; nullopt when the read failed.
    static std::optional<QList<PermissionRow>> ListCampers(qint64 actID);
    // The person as a new row, unless the person already holds a permission for the activity (or is gone);
    // nullopt also when the read failed.
    static std::optional<PermissionRow> CamperToAdd(qint64 staffID, qint64 actID);
    // Writes the rows to skill with the activity's version step as one unit: refused when another user saved the
    // activity since seq was read, or changed or deleted a listed row's skill since it was listed (the person
    // editor writes the same rows; a withdrawn row already gone counts as deleted). Nothing is stored then.
    static PermissionSave Save(qint64 actID, qint64 seq, const QList<PermissionRow>& rows);
};

}  // namespace Facilities
