// Record images of many rows at once, for jobs that log many changes of one record type.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>

namespace BackupRestore {

// The images of many rows of one type (as BackupItem writes them), read by chunks of keys, by key; rows not found
// get none. False when a read failed (the user has been told) or a row could not be imaged.
bool BackupItems(qint64 code, const QList<qint64>& ids, QHash<qint64, QByteArray>& images);

}  // namespace BackupRestore
