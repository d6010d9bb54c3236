// Loading a person into the editor.
#include "people/frmStaff.h"

#include "app/Data_Display.h"
#include "app/Data_Doors.h"
#include "app/Data_Session.h"
#include "people/People.h"
#include "platform/PopupTags.h"
#include "util/Util4_gui.h"
#include "util/Util5.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Every kind button off: a row whose kind has no button shows none, and StaffType follows the row, so Add
// after such a person cannot save the previous person's kind.
void AllOff(const ControlSet<QRadioButton>& set) {
    for (int i = 0; i < set.Count(); ++i) {
        QRadioButton* b = set(i);
        if (!b) continue;
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
}

}  // namespace

void frmStaff::UpdateForm() {
    if (PID == 0) return;
    // Everything is read before anything changes: a failed read or a row that is gone leaves the previous person
    // (or none) loaded, so no field is ever saved under another person's ID.
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM staff WHERE `StaffID`=?"), {PID})) {
        PID = LoadedID;
        return;
    }
    if (rs.AtEnd()) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("This person no longer exists"),
                          QStringLiteral("Another user may have deleted the person with ID ") + QString::number(PID) +
                              QStringLiteral("."));
        PID = LoadedID;
        return;
    }
    Data::RowSet count;
    if (!Data::DBSelect(count, QStringLiteral("SELECT Count(ActID) AS ActCount FROM act"), {})) {
        PID = LoadedID;
        return;
    }
    const qint64 actCount = count.AtEnd() ? 0 : count.IntegerValue(QStringLiteral("ActCount"));
    count.Close();

    Freeze = true;
    txtStartDate->setStyleSheet(QString());
    txtEndDate->setStyleSheet(QString());
    lblDatesUpdated->setVisible(false);
    setWindowTitle(People::GetPersonName(PID, false, false));
    txtID->setText(QString::number(PID));
    LoadedID = PID;

    auto text = [&rs](const char* column) { return rs.StringValue(QString::fromLatin1(column)); };
    auto number = [&rs](const char* column) { return QString::number(rs.IntegerValue(QString::fromLatin1(column))); };
    auto flag = [&rs](const char* column) { return rs.IntegerValue(QString::fromLatin1(column)) != 0; };
    auto date = [&rs](const char* column) { return Util5::ShortDate(rs.DateValue(QString::fromLatin1(column))); };
    // The selection is cleared first, so an ID no row carries leaves none chosen.
    auto choose = [&rs](QComboBox* menu, const char* column) {
        menu->setCurrentIndex(-1);
        PopupTags::SelectTag(menu, QVariant(rs.IntegerValue(QString::fromLatin1(column))));
    };

    txtFirstname->setText(text("Firstname"));
    txtLastname->setText(text("Lastname"));
    txtNickname->setText(text("Nickname"));
    chUseNickname->setChecked(flag("UseNickname"));
    txtPName->setText(text("PName"));
    chActive->setChecked(flag("Active"));
    Util4::DeselectAllSegments(segGenderSegments);
    const qint64 gender = rs.IntegerValue(QStringLiteral("Gender"));
    if (QAbstractButton* segment = gender > 0 ? segGenderSegments->button(int(gender - 1)) : nullptr)
        segment->setChecked(true);
    txtEMail->setText(Util5::E8(text("EMail")));
    txtDiet->setText(Util5::E8(text("Diet")));
    txtDiet->setReadOnly(!Data::PrivMealPrep);
    txtYearsOfService->setText(number("YearsOfService"));
    txtStartDate->setText(date("StartDate"));
    txtEndDate->setText(date("EndDate"));
    txtBirthDate->setText(date("BirthDate"));
    txtExternalID->setText(number("ExternalID"));
    txtBarcode->setText(number("Barcode"));
    chContractIn->setChecked(flag("ContractIn"));
    chUpdateIn->setChecked(flag("UpdateIn"));
    chSignupComplete->setChecked(flag("SignupComplete"));
    txtNotes->setPlainText(Util5::E8(text("Notes")));
    choose(cbxBunk, "BunkID");
    choose(cbxUnit, "UnitID");
    choose(cbxDept1, "Dept1ID");
    txtDept1Target->setText(number("Dept1Target"));
    choose(cbxDept2, "Dept2ID");
    txtDept2Target->setText(number("Dept2Target"));
    choose(cbxDept3, "Dept3ID");
    txtDept3Target->setText(number("Dept3Target"));
    StaffType = rs.IntegerValue(QStringLiteral("StaffType"));
    if (QRadioButton* kind = StaffType > 0 ? radStaffType(int(StaffType)) : nullptr)
        kind->setChecked(true);
    else
        AllOff(radStaffType);
    chVeteran->setChecked(flag("Veteran"));
    chXCIT->setChecked(flag("XCIT"));
    chAllowHoles->setChecked(flag("AllowHoles"));
    choose(cbxTimeOffPlan, "TimeOffPlanID");
    const qint64 dayOff = rs.IntegerValue(QStringLiteral("DayOff"));
    cbxDayOff->setCurrentIndex(dayOff >= 0 && dayOff < cbxDayOff->count() ? int(dayOff) : -1);
    txtDayChoice->setText(text("DayChoice"));
    const qint64 nitOff = rs.IntegerValue(QStringLiteral("NitOff"));
    cbxNitOff->setCurrentIndex(nitOff >= 0 && nitOff < cbxNitOff->count() ? int(nitOff) : -1);
    txtNitChoice->setText(text("NitChoice"));
    chSpecialOff->setChecked(flag("SpecialOff"));
    UpdateInfo->setText(DispUtil::FormatWhoWhen(rs.IntegerValue(QStringLiteral("UpdateBy")),
                                                rs.DateTimeValue(QStringLiteral("UpdateDate"))));
    Seq = rs.IntegerValue(QStringLiteral("Seq"));
    rs.Close();

    Skills.assign(size_t(std::max<qint64>(actCount, 0)), People::SkillRecord{});
    SkillsUpdateDate.assign(Skills.size(), QDateTime());
    LastSkill = -1;
    SetupSkills();
    ClearSkillForm();
    EnableForm(true);
    Modified = false;
    // They delete and make staff tickets: only for users who may change data.
    for (QPushButton* b : {cmdUpdateOffEventsCurrent, cmdUpdateOffEventsFuture, cmdUpdateOffEventsAll})
        b->setEnabled(Data::PrivUpdate);
    Freeze = false;
}
