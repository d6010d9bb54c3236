/*
 * Sets up and fills the controls of a person field; no ID is kept here, so the window stores what
 * Pick returns and passes it to Show.
 */
#include "people/PersonField_gui.h"

#include "people/People.h"
#include "people/People_gui.h"
#include "platform/BevelButton.h"

#include <QFont>
#include <QLineEdit>

namespace PersonField {

void NameField(QLineEdit* field) {
    field->setReadOnly(true);
}

void ClearButton(BevelButton* button) {
    button->setText(QStringLiteral("X"));
    button->setFocusPolicy(Qt::NoFocus);
}

void PickButton(BevelButton* button) {
    button->setText(QStringLiteral("..."));
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    button->setFocusPolicy(Qt::NoFocus);
}

qint64 Pick() {
    return People::SelectStaff(false, 1, false);
}

void Show(QLineEdit* field, qint64 personID) {
    // 0 empties the field without a lookup; other IDs go through People::GetPersonName.
    field->setText(personID == 0 ? QString() : People::GetPersonName(personID, false, false));
}

}  // namespace PersonField
