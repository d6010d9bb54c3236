#include "data/Data_Schema.h"

#include "data/RecordCodes.h"

#include <QHash>

#include <array>
#include <stdexcept>

namespace Data {

struct FieldTable::Storage {
    // Only the rows of filed codes (1..55 and 1045) are ever written; the rest read as empty entries.
    QHash<qint64, std::array<FieldInfo, kSlots>> rows;
    FieldInfo empty;
};

FieldTable::FieldTable() : storage_(std::make_unique<Storage>()) {}
FieldTable::~FieldTable() = default;

FieldInfo& FieldTable::operator()(qint64 row, qint64 slot) {
    if (row < 0 || row >= kRows || slot < 0 || slot >= kSlots)
        throw std::out_of_range("Column schema index out of range");
    return storage_->rows[row][size_t(slot)];
}

const FieldInfo& FieldTable::operator()(qint64 row, qint64 slot) const {
    if (row < 0 || row >= kRows || slot < 0 || slot >= kSlots)
        throw std::out_of_range("Column schema index out of range");
    auto it = storage_->rows.constFind(row);
    if (it == storage_->rows.constEnd()) return storage_->empty;
    return (*it)[size_t(slot)];
}

void FileColumn(qint64 code, qint64 slot, const QString& name, qint64 type, qint64 size, qint64 key, qint64 indexed,
                const QString& defaultValue) {
    constexpr qint64 kFirstSlot = 1;
    constexpr qint64 kLastSlot = 54;
    constexpr qint64 kTextWidth = 32;  // FieldName and DefaultValue are fixed 32-character fields
    const qint64 row = RecordCode::SchemaRow(code);
    // A filing outside the table would describe no table; it is dropped rather than ending the program.
    if (row < 1 || row >= FieldTable::kRows || slot < kFirstSlot || slot > kLastSlot) return;
    FieldInfo& entry = Fields(row, slot);
    entry.FieldName = name.left(kTextWidth);
    entry.FieldType = type;
    entry.FieldSize = size;
    entry.IsKey = key == 1;
    entry.IsIndexed = indexed == 1;
    entry.InUse = true;
    entry.DefaultValue = defaultValue.left(kTextWidth);
}

}  // namespace Data
