// Record images of many rows at once, for jobs that log many changes of one record type.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QVariantHash>

namespace BackupRestore {

// The images of many rows of one type (as BackupItem writes them), read by chunks of keys, by key; rows not found
// get none. False when a read failed (the user has been told) or a row could not be imaged.
bool BackupItems(qint64 code, const QList<qint64>& ids, QHash<qint64, QByteArray>& images);
// The image of a row of the type holding these values (schema columns in the schema's spelling, UpdateBy and
// UpdateDate; a column not given holds its schema default) as BackupItem reads it from the row written with them:
// for a writer that knows what it wrote. Null when the type has no image.
QByteArray ImageOfValues(qint64 code, const QVariantHash& values);
// The same for many rows of the type, in their order.
QList<QByteArray> ImagesOfValues(qint64 code, const QList<QVariantHash>& rows);

}  // namespace BackupRestore
