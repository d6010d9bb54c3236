// A record editor's person: a read-only name field with an "X" button that clears the person and a "..." button
// that picks one in the person picker. The window keeps the person's ID; these make and fill the controls.
#pragma once

#include <QtGlobal>

class BevelButton;
class QLineEdit;

namespace PersonField {

// Table setups: the name field only shows; the two buttons never take the keyboard focus.
void NameField(QLineEdit* field);
void ClearButton(BevelButton* button);
void PickButton(BevelButton* button);

// The person the picker gives for one staff pick; 0 after Cancel, which clears the person as "X" does.
qint64 Pick();
// The person's display name in the field; empty for 0 or an ID that names nobody.
void Show(QLineEdit* field, qint64 personID);

}  // namespace PersonField
