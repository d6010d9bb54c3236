// The column schema the data layer checks every record's columns against: one entry per column of each record
// table, filed once at start-up by the schema module (BackupRestore::InitDBInfo).
#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

namespace Data {

// One column of a record table, as the column schema files it.
struct FieldInfo {
    QString FieldName;     // at most 32 characters
    qint64 FieldType = 0;  // 0 text, 1 date-time, 2 float, 3 signed, 8 tinyint, 32 unsigned, 33 auto key
    qint64 FieldSize = 0;  // width of a text column
    bool IsKey = false;
    bool IsIndexed = false;
    bool InUse = false;
    QString DefaultValue;     // at most 32 characters
    QString ForeignKeyTable;  // at most 32 characters; never set
};

// Entry (code - 10000, slot) describes column number slot of that record type.
// Rows 0..10055 and slots 0..54 are addressable; only the rows of filed codes take memory.
class FieldTable {
public:
    static constexpr qint64 kRows = 10056;
    static constexpr qint64 kSlots = 55;
    FieldTable();
    ~FieldTable();
    // Throws std::out_of_range outside rows 0..10055 / slots 0..54.
    FieldInfo& operator()(qint64 row, qint64 slot);
    const FieldInfo& operator()(qint64 row, qint64 slot) const;

private:
    struct Storage;
    std::unique_ptr<Storage> storage_;
};

inline FieldTable Fields;

// Files column slot (1..54) of the record type: its name, type, width, key and index flags and default (names and
// defaults cut at 32 characters). A filing outside the table is dropped.
void FileColumn(qint64 code, qint64 slot, const QString& name, qint64 type, qint64 size, qint64 key, qint64 indexed,
                const QString& defaultValue);

}  // namespace Data
