// The reports of persons whom event rosters found missing or extra, with the person's out-of-camp status: listed,
// read and resolved for the missing-persons window.
#pragma once

#include "data/Data_Save.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace Medical {

struct MissingPersonRecord {
    qint64 id = 0;
    qint64 staffID = 0;
    qint64 eventID = 0;
    qint64 extra = 0;
    QDateTime reportDate;
    qint64 reportByUserID = 0;
    QString reportNotes;
    bool resolved = false;
    QDateTime resolvedDate;
    qint64 resolvedByUserID = 0;
    QString resolvedNotes;
    // The person's out-of-camp row, read with the report; never saved from here.
    QString outNotes;
    bool inCamp = false;
    qint64 seq = 0;
};

namespace MissingPersonStore {

// The reports the window lists, unresolved first, then by report time. False when the door failed.
bool List(QList<MissingPersonRecord>& records);
// One report; record stays empty when it is gone. False when the door failed.
bool Load(qint64 mpID, std::optional<MissingPersonRecord>& record);
// The change-log text of a resolution by the current user; stamped: the resolved time is written now (at now).
QString ChangeText(const MissingPersonRecord& edit, const MissingPersonRecord& loaded, bool stamped,
                   const QDateTime& now);
// Saves the notes and the resolution of edit over the report loaded as loaded (its id and Seq), resolved by the
// current user; stamped: the resolved time is set to now. Logged before and after.
Data::SaveResult Save(const MissingPersonRecord& edit, const MissingPersonRecord& loaded, bool stamped);

}  // namespace MissingPersonStore

}  // namespace Medical
