// The person editor's field table and the change text a save logs.
#include "people/frmStaff_Fields.h"

#include "app/Data_Doors.h"
#include "app/Data_Save.h"
#include "people/People.h"
#include "people/frmStaff.h"
#include "platform/PopupTags.h"
#include "util/Util4.h"
#include "util/Util5.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace StaffFields {

namespace {

Value Text(const QString& text) {
    return {text, text};
}
Value Check(bool on) {
    return {on, Data::ChangeText::TrueFalse(on)};
}
Value Number(const QLineEdit* field) {
    return {Util5::ValInteger(field->text()), field->text()};
}
Value Date(const QLineEdit* field) {
    const QDateTime date = Util5::GetDate(field->text());
    return {date, Util5::ShortDate(date)};
}
// No row chosen: no value, so the stored one stays.
Value Popup(const QComboBox* menu) {
    if (menu->currentIndex() < 0) return {};
    return {PopupTags::SelectedTag(menu).toLongLong(), menu->currentText()};
}

#define READ(expr) [](const frmStaff& w) -> Value { return expr; }

const QList<Field> kFields = {
    {"Firstname", Kind::Text, "First name", false, READ(Text(w.txtFirstname->text()))},
    {"Lastname", Kind::Text, "Last name", false, READ(Text(w.txtLastname->text()))},
    {"Nickname", Kind::Text, "Nickname", false, READ(Text(w.txtNickname->text()))},
    {"UseNickname", Kind::Check, "Use Nickname", false, READ(Check(w.chUseNickname->isChecked()))},
    {"Pname", Kind::Text, "Abbreviated name", false, READ(Text(w.txtPName->text()))},
    {"Gender", Kind::Code, "Gender", false,
     READ((Value{w.GetGenderValue(), Util4::GenderDescription(w.GetGenderValue(), false)}))},
    {"EMail", Kind::Text, "EMail", false, READ(Text(w.txtEMail->text()))},
    {"Diet", Kind::Text, "Diet", false, READ(Text(w.txtDiet->text()))},
    {"Active", Kind::Check, "Active", false, READ(Check(w.chActive->isChecked()))},
    {"StartDate", Kind::Date, "Start Date", false, READ(Date(w.txtStartDate))},
    {"EndDate", Kind::Date, "End Date", false, READ(Date(w.txtEndDate))},
    {"BirthDate", Kind::Date, "Birth Date", false, READ(Date(w.txtBirthDate))},
    {"ExternalID", Kind::Number, "ExternalID", false, READ(Number(w.txtExternalID))},
    {"ContractIn", Kind::Check, "Contract Received", false, READ(Check(w.chContractIn->isChecked()))},
    {"UpdateIn", Kind::Check, "Update Received", false, READ(Check(w.chUpdateIn->isChecked()))},
    {"SignupComplete", Kind::Check, "Signups Complete", false, READ(Check(w.chSignupComplete->isChecked()))},
    {"Notes", Kind::Text, "Notes", false, READ(Text(w.txtNotes->toPlainText()))},
    {"BunkID", Kind::Popup, "Bunk", false, READ(Popup(w.cbxBunk))},
    {"UnitID", Kind::Popup, "Unit", false, READ(Popup(w.cbxUnit))},
    {"Dept1ID", Kind::Popup, "Department 1", false, READ(Popup(w.cbxDept1))},
    {"Dept1Target", Kind::Number, "Department 1 Target", true, READ(Number(w.txtDept1Target))},
    {"Dept2ID", Kind::Popup, "Department 2", false, READ(Popup(w.cbxDept2))},
    {"Dept2Target", Kind::Number, "Department 2 Target", true, READ(Number(w.txtDept2Target))},
    {"Dept3ID", Kind::Popup, "Department 3", false, READ(Popup(w.cbxDept3))},
    {"Dept3Target", Kind::Number, "Department 3 Target", true, READ(Number(w.txtDept3Target))},
    {"StaffType", Kind::Code, "Type", false, READ((Value{w.StaffType, People::GetPersonTypeName(w.StaffType)}))},
    {"Veteran", Kind::Check, "Camp Veteran", false, READ(Check(w.chVeteran->isChecked()))},
    {"XCIT", Kind::Check, "Former CIT", false, READ(Check(w.chXCIT->isChecked()))},
    {"AllowHoles", Kind::Check, "Allow unscheduled periods", false, READ(Check(w.chAllowHoles->isChecked()))},
    {"TimeOffPlanID", Kind::Popup, "Time Off Plan", false, READ(Popup(w.cbxTimeOffPlan))},
    {"DayOff", Kind::Popup, "Day off", false, READ(Popup(w.cbxDayOff))},
    {"DayChoice", Kind::Text, "Day off note", false, READ(Text(w.txtDayChoice->text()))},
    {"NitOff", Kind::Popup, "Night off", false, READ(Popup(w.cbxNitOff))},
    {"NitChoice", Kind::Text, "Night off note", false, READ(Text(w.txtNitChoice->text()))},
    {"SpecialOff", Kind::Check, "Special Time Off", false, READ(Check(w.chSpecialOff->isChecked()))},
    {"YearsOfService", Kind::Number, "Years of Service", false, READ(Number(w.txtYearsOfService))},
    {"Barcode", Kind::Number, "", false, READ(Number(w.txtBarcode))},
};

#undef READ

}  // namespace

const QList<Field>& Table() {
    return kFields;
}

QList<Value> ReadForm(const frmStaff& w) {
    QList<Value> values;
    for (const Field& f : kFields) values.append(f.read(w));
    return values;
}

bool Differs(const MySQL::RowSet& stored, const Field& field, const Value& value) {
    if (!value.value.isValid()) return false;
    const QString column = QString::fromLatin1(field.column);
    switch (field.kind) {
        case Kind::Text:
            return stored.StringValue(column) != value.value.toString();
        case Kind::Check:
            return stored.BooleanValue(column) != value.value.toBool();
        case Kind::Date:
            return stored.DateTimeValue(column) != value.value.toDateTime();
        case Kind::Number:
        case Kind::Popup:
        case Kind::Code:
            break;
    }
    return stored.IntegerValue(column) != value.value.toLongLong();
}

QString ChangeText(const MySQL::RowSet& stored, const QList<Value>& form, bool withDiet, bool* nameChanged) {
    Data::ChangeText text(stored.StringValue(QStringLiteral("Firstname")) + QLatin1Char(' ') +
                          stored.StringValue(QStringLiteral("Lastname")));
    bool names = false;
    for (qsizetype i = 0; i < kFields.size() && i < form.size(); ++i) {
        const Field& f = kFields[i];
        if (!*f.label) continue;
        if (!withDiet && qstrcmp(f.column, "Diet") == 0) continue;
        if (!Differs(stored, f, form[i])) continue;
        if (i < 4) names = true;
        text.Add(QString::fromLatin1(f.label), form[i].shown + (f.percent ? QStringLiteral("%") : QString()));
    }
    if (nameChanged) *nameChanged = names;
    return text.Finish();
}

}  // namespace StaffFields
