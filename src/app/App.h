// Program-wide properties of the application object that the core reads: the column schema and the
// saved connections.
#pragma once

#include "schema/BackupRestore.h"

#include <array>
#include <memory>

namespace App {

// The column schema: entry (code - 10000, slot) describes column number slot of that record type.
// Rows 0..10055 and slots 0..54 are addressable; only the rows of filed codes take memory.
class FieldTable {
public:
    static constexpr qint64 kRows = 10056;
    static constexpr qint64 kSlots = 55;
    FieldTable();
    ~FieldTable();
    // Throws std::out_of_range outside rows 0..10055 / slots 0..54.
    BackupRestore::FieldInfo& operator()(qint64 row, qint64 slot);
    const BackupRestore::FieldInfo& operator()(qint64 row, qint64 slot) const;

private:
    struct Storage;
    std::unique_ptr<Storage> storage_;
};

inline FieldTable Fields;

}  // namespace App
