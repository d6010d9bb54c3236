// The person editor's field table: what a save compares, lists in the change text and writes, in the text's order.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class frmStaff;
namespace MySQL {
class RowSet;
}

namespace StaffFields {

enum class Kind { Text, Check, Number, Date, Popup, Code };

// One field as the form holds it. An invalid value (a popup with no row chosen) keeps the stored one.
struct Value {
    QVariant value;
    QString shown;  // the text the change text lists
};

struct Field {
    const char* column;
    Kind kind;
    const char* label;  // empty: written, never listed
    bool percent;       // listed with "%" after the value
    Value (*read)(const frmStaff& w);
};

// The 37 fields in change-text order.
const QList<Field>& Table();
// The form's values, one per row of the table.
QList<Value> ReadForm(const frmStaff& w);
// Whether the form's value differs from the stored row's.
bool Differs(const MySQL::RowSet& stored, const Field& field, const Value& value);
// "Updated <first> <last>" and every differing field; the diet only with withDiet. nameChanged (when given) tells
// whether a field of the title (names, nickname, its use) differs.
QString ChangeText(const MySQL::RowSet& stored, const QList<Value>& form, bool withDiet, bool* nameChanged = nullptr);

}  // namespace StaffFields
