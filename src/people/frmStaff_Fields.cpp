// The person editor's fields read into the person's record.
#include "people/frmStaff_Fields.h"

#include "data/Data_Batch.h"
#include "data/RecordCodes.h"
#include "people/frmStaff.h"
#include "platform/PopupTags.h"
#include "util/Util5.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace StaffFields {

// Starts from a copy of loaded, so whatever the form has no control for, such as the record's id
// and seq, passes through unchanged. The change texts and the skills are emptied, because the copy
// would otherwise carry the old ones into this save; SaveRecord sets the id and appends the skills
// after this call.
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
        // The row's tag goes into the record, its visible text into the change list, which so
        // reads with names instead of IDs.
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
    // A date field left empty is a date nobody gave, not today: the column's own default stands for it (the
    // season's days for the stay, the no-birth-date placeholder for the birth date).
    const auto date = [](const QLineEdit* field, const char* column) {
        if (!field->text().trimmed().isEmpty()) return Util5::GetDate(field->text());
        // The default arrives as text and is read as year, month, day; one in another shape would
        // give an invalid date and so an invalid date-time.
        const QDate none =
            QDate::fromString(Data::ColumnDefault(RecordCode::Person, QString::fromLatin1(column)).toString(),
                              QStringLiteral("yyyy-M-d"));
        return QDateTime(none, QTime(0, 0));
    };
    r.startDate = date(w.txtStartDate, "StartDate");
    r.endDate = date(w.txtEndDate, "EndDate");
    r.birthDate = date(w.txtBirthDate, "BirthDate");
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
    // Taken from the window's member, not from the radio buttons: a person loaded with a kind that
    // has no button, say 8, shows none checked and still keeps 8 through a save.
    r.staffType = w.StaffType;
    r.veteran = w.chVeteran->isChecked();
    r.xcit = w.chXCIT->isChecked();
    r.allowHoles = w.chAllowHoles->isChecked();
    popup("TimeOffPlanID", w.cbxTimeOffPlan, r.timeOffPlanID);
    // UpdateForm chooses this row by position, dayOff 3 being row 3, while the tag is read here.
    // Each row's tag has to equal its position for the value to survive loading and saving;
    // cbxNitOff follows the same rule.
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
