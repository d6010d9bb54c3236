/*
 * Looks up the texts that belong to a record type's code: its table, display name, key column and
 * list order, all from the RecordCode entry. Only the key column falls back to the column schema.
 * A failed lookup gives a marker text in << >>, not an empty string, so a caller can't test for it
 * with isEmpty().
 */
#include "data/Data_Records.h"
#include "data/Data_Calendar.h"
#include "data/Data_RecordColumns.h"

namespace Data {

using namespace RecordColumns;

// ---- Record-type catalogue ----

QString GetTableName(qint64 code) {
    const RecordCode::Entry* e = RecordCode::Find(code);
    if (!e || !e->table) return QStringLiteral("<<GetTableName: Unknown ItemType %1>>").arg(code);
    return QLatin1String(e->table);
}

QString GetRecordName(qint64 code) {
    const RecordCode::Entry* e = RecordCode::Find(code);
    if (!e || !e->name) return QStringLiteral("<<GetRecordName: Unknown ItemType %1>>").arg(code);
    // The camp's own word is read from Days at each call, so a name built earlier doesn't follow a
    // later change of the word.
    switch (e->word) {
        case RecordCode::CampWord::Bunk:
            return Days.BunkWord + QLatin1String(e->name);
        case RecordCode::CampWord::Unit:
            return Days.UnitWord + QLatin1String(e->name);
        case RecordCode::CampWord::None:
            break;
    }
    return QLatin1String(e->name);
}

QString GetKeyFieldName(qint64 code) {
    const RecordCode::Entry* e = RecordCode::Find(code);
    if (e && e->key) return QLatin1String(e->key);
    // Every table's key sits in slot 1; looking a little further costs nothing.
    for (qint64 slot = kFirstSlot; slot <= 4; ++slot) {
        // A slot may have no column, hence the null test; the first one in use and marked as key
        // wins.
        const Data::FieldInfo* f = SchemaSlot(code, slot);
        if (f && f->InUse && f->IsKey) return f->FieldName;
    }
    return QStringLiteral("<<Can't find key field for record type %1>>").arg(code);
}

QString GetListOrderBy(qint64 code) {
    const RecordCode::Entry* e = RecordCode::Find(code);
    if (!e || !e->listOrder) return QStringLiteral("<<GetListOrderBy: Unknown ItemType>>");
    return QLatin1String(e->listOrder);
}

const Data::FieldInfo* FindSchemaColumn(qint64 code, const QString& name) {
    return FindColumn(code, name);
}

}  // namespace Data
