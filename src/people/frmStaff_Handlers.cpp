// The person editor's field handlers that do more than mark the person changed.
#include "people/frmStaff.h"

#include "data/Data_Calendar.h"
#include "data/Data_Display.h"
#include "data/Data_Session.h"
#include "options/Globals.h"
#include "people/BunkStore.h"
#include "people/People.h"
#include "people/People_gui.h"
#include "platform/PopupTags.h"
#include "util/SaveQuestion.h"
#include "util/Util5.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void frmStaff::cmdFLast_Action() {
    // Only a camper's short name carries the bunk. "(None)" sorts among the bunks, so it is known by its tag 0.
    const bool withBunk =
        StaffType >= 10 && cbxBunk->currentIndex() >= 0 && PopupTags::SelectedTag(cbxBunk).toLongLong() != 0;
    txtPName->setText(
        Data::GetPName(txtFirstname->text(), txtLastname->text(), withBunk ? cbxBunk->currentText() : QString()));
    Modified = true;
}

void frmStaff::chActive_Action() {
    if (!Util5::ValidateDate(txtStartDate->text(), QStringLiteral("Start Date"), false)) return;
    Modified = true;
    if (!chActive->isChecked() || Freeze) return;
    if (Util5::GetDate(txtStartDate->text()) >= Data::Days.OpenDate) return;
    // A person coming back from an earlier season starts with this one.
    txtStartDate->setText(Util5::ShortDate(Data::Days.OpenDate));
    txtEndDate->setText(Util5::ShortDate(Data::Days.EndDate));
    const QString style = QStringLiteral("background: %1;").arg(QColor::fromRgb(Data::Display.GridColorSmudge).name());
    txtStartDate->setStyleSheet(style);
    txtEndDate->setStyleSheet(style);
    lblDatesUpdated->setVisible(true);
}

void frmStaff::cbxBunk_Change() {
    if (cbxBunk->currentIndex() < 0) return;
    const qint64 bunkID = PopupTags::SelectedTag(cbxBunk).toLongLong();
    std::optional<qint64> unitID;
    if (!People::BunkStore::UnitOf(bunkID, unitID)) {
        Modified = true;
        return;
    }
    // "(None)" has no row: the unit stays as chosen.
    if (unitID) {
        for (int i = 0; i < cbxUnit->count(); ++i)
            if (PopupTags::RowTag(cbxUnit, i).toLongLong() == *unitID) {
                cbxUnit->setCurrentIndex(i);
                break;
            }
    }
    Modified = true;
}

void frmStaff::cmdUpdateOffEvents_Action(qint64 firstDay, qint64 lastDay) {
    // The buttons are off for users who may not change data; the handler does not rely on that alone.
    if (!Data::Session.PrivUpdate || PID <= 0) return;
    Globals::WaitCursor();
    // Nothing here shows the time off: one not stored has been told by the door.
    (void)People::ResetTimeOff(PID, firstDay, lastDay);
    Globals::ReadyCursor();
}

void frmStaff::cmdGetBarcode_Action() {
    txtBarcode->setText(QString::number(People::GetBarcode()));
    Modified = true;
}

bool frmStaff::SaveBeforeLeaving() {
    // Only a user who may change data is offered a save; Cancel goes on without one.
    if (!Modified || !Data::Session.PrivUpdate) return true;
    return SaveQuestion::SaveBeforeGoingOn(this, QStringLiteral("Do you want to save this record?"),
                                           [this] { return SaveRecord(); });
}

void frmStaff::cmdSelect_Action() {
    // A save that did not store keeps the person and the edits on show; nothing is picked.
    if (!SaveBeforeLeaving()) return;
    PID = 0;
    EnableForm(false);
    PID = People::SelectStaff(false, 2, false);
    if (PID == 0) return;
    UpdateForm();
    SetDefaultButton(cmdOK);
    cmdOK->setFocus();
}
