// The schema's columns of a record type as the record files read them (the catalogue, allocation and copying, rows
// many to a statement), for the data module's files only.
#pragma once

#ifndef VELLINOR_DATA_MODULE
#error "The record columns are the data module's own: use data/Data_Records.h or data/Data_Batch.h"
#endif

#include "data/Data_Schema.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "util/Debug.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace Data::RecordColumns {

constexpr qint64 kFirstSlot = 1;
constexpr qint64 kLastSlot = 54;
constexpr qint64 kTypeText = 0;
constexpr qint64 kTypeDateTime = 1;
constexpr qint64 kTypeFloat = 2;
constexpr qint64 kTypeAutoKey = 33;

// The schema entry of a slot, or nothing when the code lies outside the schema's rows: callers pass
// codes from anywhere, and an unknown one must read as "no columns", never throw.
inline const Data::FieldInfo* SchemaSlot(qint64 code, qint64 slot) {
    const qint64 row = RecordCode::SchemaRow(code);
    if (row < 0 || row >= Data::FieldTable::kRows) return nullptr;
    // The const table answers unfiled rows without creating them.
    const Data::FieldTable& fields = Data::Fields;
    return &fields(row, slot);
}

// The in-use columns of a record type in slot order.
inline QList<const Data::FieldInfo*> SchemaColumns(qint64 code) {
    QList<const Data::FieldInfo*> columns;
    for (qint64 slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        const Data::FieldInfo* f = SchemaSlot(code, slot);
        if (f && f->InUse) columns.append(f);
    }
    return columns;
}

// Number columns take their default bare; text, dates and anything unexpected go in as a quoted literal.
inline bool IsNumberKind(qint64 type) {
    return type == kTypeFloat || type == 3 || type == 8 || type == 32;
}

inline bool IsKeyColumn(const Data::FieldInfo& f) {
    return f.IsKey || f.FieldType == kTypeAutoKey;
}

// The schema column of that name (as MySQL compares column names), or nothing.
inline const Data::FieldInfo* FindColumn(qint64 code, const QString& name) {
    if (name.trimmed().isEmpty()) return nullptr;
    for (const Data::FieldInfo* f : SchemaColumns(code))
        if (f->FieldName.compare(name.trimmed(), Qt::CaseInsensitive) == 0) return f;
    return nullptr;
}

// Rows keyed by an event's ID are written by their own statements, and the second bunk code and the
// activity-location view are lookups only: an allocation there would insert a misaligned or keyless row.
inline bool Allocatable(qint64 code) {
    if (const RecordCode::Entry* e = RecordCode::Find(code))
        if (e->kind == RecordCode::Kind::EventRow || e->kind == RecordCode::Kind::Alias) return false;
    for (const Data::FieldInfo* f : SchemaColumns(code))
        if (f->IsKey && f->FieldType != kTypeAutoKey) return false;
    return true;
}

inline void DebugNote(const QString& text) {
    if (Session.ShowDebugInfo) Debug::Print(text);
}

inline QString SqlDateTime(const QDateTime& moment) {
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

inline QString Backquoted(const QString& identifier) {
    return QLatin1Char('`') + identifier + QLatin1Char('`');
}

}  // namespace Data::RecordColumns
