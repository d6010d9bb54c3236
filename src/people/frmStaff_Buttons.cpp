// The person editor's record buttons: OK, Apply, Add and Delete.
#include "people/frmStaff.h"

#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "people/People.h"
#include "people/People_gui.h"
#include "platform/PagePanel.h"
#include "util/Util5.h"

#include <QLineEdit>

namespace {

void PickerStale() {
    People::MarkPickerStale();
}

}  // namespace

void frmStaff::cmdOK_Action() {
    if (SaveRecord()) close();
}

void frmStaff::cmdApply_Action() {
    SaveRecord();
}

void frmStaff::cmdAdd_Action() {
    // The window may outlive the login that enabled the button: no row is made without the right to change data.
    if (!Data::Session.PrivUpdate) return;
    // The person on show is settled first: the new one takes the form.
    if (!SaveBeforeLeaving()) return;
    const qint64 added = Data::AllocItem(RecordCode::Person, QString(), 0);
    if (added <= 0) return;
    PID = added;
    UpdateForm();
    // A new person counts as changed, so leaving it asks whether to save it.
    Modified = true;
    TabPanel1->SetValue(0);
    txtFirstname->setFocus();
    PickerStale();
}

void frmStaff::cmdDelete_Action() {
    // The button is off for users who may not change data; the handler does not rely on that alone.
    if (!Data::Session.PrivUpdate || PID <= 0) return;
    if (Util5::MessageBox(Util5::Icon::Question,
                          QStringLiteral("Really delete ") + txtFirstname->text() + QLatin1Char(' ') +
                              txtLastname->text() + QStringLiteral("?"),
                          QString(), Util5::ButtonSet::DeleteCancel) != Util5::Button::First)
        return;
    // Not deleted: the door has told the user, and the person stays on show.
    if (!People::DeletePerson(PID)) return;
    Modified = false;
    EnableForm(false);
    PickerStale();
}
