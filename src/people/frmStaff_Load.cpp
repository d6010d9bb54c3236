// Loading a person into the editor.
#include "people/frmStaff.h"

#include "data/Data_Placeholders.h"
#include "data/Data_Display.h"
#include "data/Data_Session.h"
#include "people/People.h"
#include "people/PersonStore.h"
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
    const std::optional<People::PersonRecord> loaded = People::PersonStore::Load(PID);
    if (!loaded) {
        PID = LoadedID;
        return;
    }
    const std::optional<qint64> actCount = People::PersonStore::ActivityCount();
    if (!actCount) {
        PID = LoadedID;
        return;
    }
    const People::PersonRecord& r = *loaded;
    loaded_ = r;

    Freeze = true;
    txtStartDate->setStyleSheet(QString());
    txtEndDate->setStyleSheet(QString());
    lblDatesUpdated->setVisible(false);
    setWindowTitle(People::GetPersonName(PID, false, false));
    txtID->setText(QString::number(PID));
    LoadedID = PID;

    const auto number = [](qint64 value) { return QString::number(value); };
    // The selection is cleared first, so an ID no row carries leaves none chosen.
    const auto choose = [](QComboBox* menu, qint64 id) {
        menu->setCurrentIndex(-1);
        PopupTags::SelectTag(menu, QVariant(id));
    };

    txtFirstname->setText(r.firstname);
    txtLastname->setText(r.lastname);
    txtNickname->setText(r.nickname);
    chUseNickname->setChecked(r.useNickname);
    txtPName->setText(r.pname);
    chActive->setChecked(r.active);
    Util4::DeselectAllSegments(segGenderSegments);
    if (QAbstractButton* segment = r.gender > 0 ? segGenderSegments->button(int(r.gender - 1)) : nullptr)
        segment->setChecked(true);
    txtEMail->setText(Util5::E8(r.email));
    txtDiet->setText(Util5::E8(r.diet));
    txtDiet->setReadOnly(!Data::Session.PrivMealPrep);
    txtYearsOfService->setText(number(r.yearsOfService));
    txtStartDate->setText(Util5::ShortDate(r.startDate.date()));
    txtEndDate->setText(Util5::ShortDate(r.endDate.date()));
    txtBirthDate->setText(Util5::ShortDate(Data::GivenBirthDate(r.birthDate)));
    txtExternalID->setText(number(r.externalID));
    txtBarcode->setText(number(r.barcode));
    chContractIn->setChecked(r.contractIn);
    chUpdateIn->setChecked(r.updateIn);
    chSignupComplete->setChecked(r.signupComplete);
    txtNotes->setPlainText(Util5::E8(r.notes));
    choose(cbxBunk, r.bunkID);
    choose(cbxUnit, r.unitID);
    choose(cbxDept1, r.dept1ID);
    txtDept1Target->setText(number(r.dept1Target));
    choose(cbxDept2, r.dept2ID);
    txtDept2Target->setText(number(r.dept2Target));
    choose(cbxDept3, r.dept3ID);
    txtDept3Target->setText(number(r.dept3Target));
    StaffType = r.staffType;
    if (QRadioButton* kind = StaffType > 0 ? radStaffType(int(StaffType)) : nullptr) {
        // A person of a kind the camp has since left without a word still shows what they are.
        if (kind->text().trimmed().isEmpty()) kind->setText(QStringLiteral("Counselor (type %1)").arg(StaffType));
        kind->setVisible(true);
        kind->setChecked(true);
    } else
        AllOff(radStaffType);
    chVeteran->setChecked(r.veteran);
    chXCIT->setChecked(r.xcit);
    chAllowHoles->setChecked(r.allowHoles);
    choose(cbxTimeOffPlan, r.timeOffPlanID);
    cbxDayOff->setCurrentIndex(r.dayOff >= 0 && r.dayOff < cbxDayOff->count() ? int(r.dayOff) : -1);
    txtDayChoice->setText(r.dayChoice);
    cbxNitOff->setCurrentIndex(r.nitOff >= 0 && r.nitOff < cbxNitOff->count() ? int(r.nitOff) : -1);
    txtNitChoice->setText(r.nitChoice);
    chSpecialOff->setChecked(r.specialOff);
    UpdateInfo->setText(DispUtil::FormatWhoWhen(r.updateBy, r.updateDate));
    Seq = r.seq;

    Skills.assign(size_t(std::max<qint64>(*actCount, 0)), People::SkillRecord{});
    SkillsUpdateDate.assign(Skills.size(), QDateTime());
    LastSkill = -1;
    SetupSkills();
    ClearSkillForm();
    EnableForm(true);
    Modified = false;
    // They delete and make staff tickets: only for users who may change data.
    for (QPushButton* b : {cmdUpdateOffEventsCurrent, cmdUpdateOffEventsFuture, cmdUpdateOffEventsAll})
        b->setEnabled(Data::Session.PrivUpdate);
    Freeze = false;
}
