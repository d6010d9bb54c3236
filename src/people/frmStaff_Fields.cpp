// The person editor's fields read into the person's record.
#include "people/frmStaff_Fields.h"

#include "people/frmStaff.h"
#include "platform/PopupTags.h"
#include "util/Util5.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace StaffFields {

People::PersonRecord ReadForm(const frmStaff& w, const People::PersonRecord& loaded) {
    People::PersonRecord r = loaded;
    r.shown.clear();
    r.skills.clear();
    const auto number = [&r](const char* column, const QLineEdit* field, qint64& value) {
        value = Util5::ValInteger(field->text());
        r.shown.insert(QString::fromLatin1(column), field->text());
    };
    // No row chosen: the loaded value stays.
    const auto popup = [&r](const char* column, const QComboBox* menu, qint64& value) {
        if (menu->currentIndex() < 0) return;
        value = PopupTags::SelectedTag(menu).toLongLong();
        r.shown.insert(QString::fromLatin1(column), menu->currentText());
    };
    r.firstname = w.txtFirstname->text();
    r.lastname = w.txtLastname->text();
    r.nickname = w.txtNickname->text();
    r.useNickname = w.chUseNickname->isChecked();
    r.pname = w.txtPName->text();
    r.gender = w.GetGenderValue();
    r.email = w.txtEMail->text();
    r.diet = w.txtDiet->text();
    r.active = w.chActive->isChecked();
    r.startDate = Util5::GetDate(w.txtStartDate->text());
    r.endDate = Util5::GetDate(w.txtEndDate->text());
    r.birthDate = Util5::GetDate(w.txtBirthDate->text());
    number("ExternalID", w.txtExternalID, r.externalID);
    r.contractIn = w.chContractIn->isChecked();
    r.updateIn = w.chUpdateIn->isChecked();
    r.signupComplete = w.chSignupComplete->isChecked();
    r.notes = w.txtNotes->toPlainText();
    popup("BunkID", w.cbxBunk, r.bunkID);
    popup("UnitID", w.cbxUnit, r.unitID);
    popup("Dept1ID", w.cbxDept1, r.dept1ID);
    number("Dept1Target", w.txtDept1Target, r.dept1Target);
    popup("Dept2ID", w.cbxDept2, r.dept2ID);
    number("Dept2Target", w.txtDept2Target, r.dept2Target);
    popup("Dept3ID", w.cbxDept3, r.dept3ID);
    number("Dept3Target", w.txtDept3Target, r.dept3Target);
    r.staffType = w.StaffType;
    r.veteran = w.chVeteran->isChecked();
    r.xcit = w.chXCIT->isChecked();
    r.allowHoles = w.chAllowHoles->isChecked();
    popup("TimeOffPlanID", w.cbxTimeOffPlan, r.timeOffPlanID);
    popup("DayOff", w.cbxDayOff, r.dayOff);
    r.dayChoice = w.txtDayChoice->text();
    popup("NitOff", w.cbxNitOff, r.nitOff);
    r.nitChoice = w.txtNitChoice->text();
    r.specialOff = w.chSpecialOff->isChecked();
    number("YearsOfService", w.txtYearsOfService, r.yearsOfService);
    number("Barcode", w.txtBarcode, r.barcode);
    return r;
}

}  // namespace StaffFields
