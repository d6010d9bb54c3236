// The medication records of a person: read, saved, added and deleted for the medication window. The texts are
// stored enciphered under the person's key; the records here hold them plain.
#pragma once

#include "data/Data_Save.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace Medical {

struct MedicationRecord {
    qint64 id = 0;
    qint64 staffID = 0;
    QString medication;
    QString dose;
    QDateTime startDate;
    QDateTime endDate;
    bool breakfast = false;
    bool lunch = false;
    bool dinner = false;
    bool bedtime = false;
    bool prn = false;
    QString prnInfo;
    QString notes;
    qint64 updateBy = 0;
    QDateTime updateDate;
    qint64 seq = 0;
};

namespace MedicationStore {

// The person's records in MedID order, deciphered with key. False when the door failed (it has told the user).
bool List(qint64 staffID, const QString& key, QList<MedicationRecord>& records);
// One record; record stays empty when it is gone. False when the door failed.
bool Load(qint64 medID, const QString& key, std::optional<MedicationRecord>& record);
// The change-log text of a save: what differs between edit and loaded (texts are only named, never shown).
QString ChangeText(const MedicationRecord& edit, const MedicationRecord& loaded);
// Saves edit over the row loaded as loaded (its id and Seq), with the change-log lines before and after.
Data::SaveResult Save(const MedicationRecord& edit, const MedicationRecord& loaded, const QString& key);
// A new empty record of the person, logged; its id, or 0 or less when none was made.
qint64 Add(qint64 staffID);
// Deletes the record, logged: Saved when deleted, Gone when it was gone already, Failed when a door failed.
Data::SaveResult Delete(qint64 medID);
// The person's first or last day (column StartDate or EndDate of staff); invalid when unknown or a door failed.
QDateTime StayDate(qint64 staffID, const QString& column);

}  // namespace MedicationStore

}  // namespace Medical
