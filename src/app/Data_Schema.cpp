/*
 * Holds a two-index table of column descriptions sparsely: a row is created when the writable
 * accessor first touches it, while the const accessor answers an absent row with one shared empty
 * entry.
 */
#include "app/Data_Schema.h"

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
    // Indexing the hash inserts a missing row, so even a plain read through a non-const table adds
    // one.
    return storage_->rows[row][size_t(slot)];
}

const FieldInfo& FieldTable::operator()(qint64 row, qint64 slot) const {
    if (row < 0 || row >= kRows || slot < 0 || slot >= kSlots)
        throw std::out_of_range("Column schema index out of range");
    auto it = storage_->rows.constFind(row);
    if (it == storage_->rows.constEnd()) return storage_->empty;
    return (*it)[size_t(slot)];
}

}  // namespace Data
