// Loading the activity of the selected list row into the form.
#include "facilities/frmActivity.h"

#include "app/Data_Display.h"
#include "app/Data_Session.h"
#include "platform/ListBox.h"
#include "platform/PopupTags.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The row of act with the server's own text form of Cost, which the field shows and the save compares with.
const QString kActQuery = QStringLiteral("SELECT *, CONCAT(`Cost`) AS CostText FROM act WHERE `ActID`=?");

}  // namespace

void frmActivity::UpdateForm() {
    ActID = SelectedActID();
    // Everything is read before anything is shown: a failed step leaves no half-loaded form behind.
    Data::RowSet rs;
    if (!Data::DBSelect(rs, kActQuery, {ActID}) || rs.AtEnd()) {
        // Failed (the door has said why), gone (deleted by another user) or nothing selected.
        NoActivity();
        return;
    }
    Data::RowSet count;
    if (!Data::DBSelect(count, QStringLiteral("SELECT Count(`ActLocID`) AS ActLocCount FROM actloc WHERE `ActID`=?"),
                        {ActID})) {
        NoActivity();
        return;
    }
    const qint64 storedCount = count.AtEnd() ? 0 : count.IntegerValue(QStringLiteral("ActLocCount"));
    count.Close();
    Data::RowSet locs;
    if (!Data::DBSelect(locs, QStringLiteral("SELECT * FROM actloc WHERE `ActID`=? ORDER BY `Name`"), {ActID})) {
        NoActivity();
        return;
    }
    std::vector<std::pair<Lists::ActLocRecord, QDateTime>> entries;
    for (; !locs.AtEnd(); locs.MoveNext()) entries.push_back(ReadLocName(locs));
    locs.Close();
    ShowActivity(rs, std::move(entries), storedCount);
    rs.Close();
}

void frmActivity::NoActivity() {
    Loaded = false;
    EnableForm(false);
    Modified = NameInUse = AbbrevInUse = false;
}

void frmActivity::ShowActivity(const Data::RowSet& rs, std::vector<std::pair<Lists::ActLocRecord, QDateTime>> entries,
                               qint64 storedCount) {
    auto text = [&rs](const char* column) { return rs.StringValue(QString::fromLatin1(column)); };
    auto number = [&rs](const char* column) { return QString::number(rs.IntegerValue(QString::fromLatin1(column))); };
    auto flag = [&rs](const char* column) { return rs.IntegerValue(QString::fromLatin1(column)) != 0; };
    // The selection is cleared first, so a value no row carries leaves none chosen.
    auto choose = [&rs](QComboBox* menu, const char* column) {
        menu->setCurrentIndex(-1);
        PopupTags::SelectTag(menu, QVariant(rs.IntegerValue(QString::fromLatin1(column))));
    };

    txtName->setText(text("Name"));
    txtAbbrev->setText(text("Abbrev"));
    txtNameOnSchedules->setText(text("NameOnSchedules"));
    txtDescription->setText(text("Description"));
    choose(cbxDept, "DeptID");
    // A user bound to a department may change only that department's activities.
    const bool editable = Data::CurUserDeptID == 0 || rs.IntegerValue(QStringLiteral("DeptID")) == Data::CurUserDeptID;
    choose(cbxCategory, "CategoryID");

    ResetLocNames(storedCount);
    // Rows added by another user between the count and the read are kept all the same.
    if (entries.size() > LocNames.size()) {
        LocNames.resize(entries.size());
        LocNamesUpdateDate.resize(entries.size());
    }
    for (auto& [entry, date] : entries) {
        ++LastActLoc;
        LocNames[size_t(LastActLoc)] = entry;
        LocNamesUpdateDate[size_t(LastActLoc)] = date;
    }
    UpdateActLocList(-1);
    txtLocName->clear();
    cbxLoc->setCurrentIndex(-1);
    cbxQuality->setCurrentIndex(-1);
    chRainyDay->setChecked(false);
    chHotDay->setChecked(false);
    UpdateInfoActLoc->clear();

    chBunkOnBunk->setChecked(flag("BunkNameOnBunkSched"));
    chBunkOnStaff->setChecked(flag("BunkNameOnStaffSched"));
    chShowRecurring->setChecked(flag("ShowRecurring"));
    chStaffOnBunk->setChecked(flag("StaffNameOnBunkSched"));
    chETypeOnBunk->setChecked(flag("ETypeNameOnBunkSched"));
    chStaffOnStaff->setChecked(flag("StaffNameOnStaffSched"));
    chSelectWithAll->setChecked(flag("SelectWithAll"));
    chSched->setChecked(flag("CountAsSched"));
    chTimeOff->setChecked(flag("Off"));
    chSpecialTimeOff->setChecked(flag("SpecialTimeOff"));
    chMasterCal->setChecked(flag("MasterCalendar"));
    chMedsNeeded->setChecked(flag("MedsNeeded"));
    chSpecialMeals->setChecked(flag("SpecialMeals"));
    choose(cbxAltSkill, "AltSkillActID");

    txtMaxPerDayBunk->setText(number("MaxPerDayBunk"));
    chConsecutive->setChecked(flag("ConsecutiveBunk"));
    txtMaxBunks->setText(number("MaxBunks"));
    txtSkillReq->setText(number("SkillReq"));
    txtMaxPerDayStaff->setText(number("MaxPerDayStaff"));
    txtMinStaff->setText(number("MinStaff"));
    txtStaffRatio->setText(number("StaffRatio"));
    txtMinSkilledStaff->setText(number("MinSkilledStaff"));
    chSameGenderStaff->setChecked(flag("SameGenderStaff"));
    txtMinAgeCamper->setText(number("MinAgeCamper"));
    txtMaxPerDayCamper->setText(number("MaxPerDayCamper"));
    chPermission->setChecked(flag("PermissionRequired"));
    txtMinCampers->setText(number("MinCampers"));
    txtMaxCampers->setText(number("MaxCampers"));
    txtTargetCampers->setText(number("TargetCampers"));
    chMaxCampersHardLimit->setChecked(flag("MaxCampersHardLimit"));
    txtPrecedenceCampers->setText(number("PrecedenceCampers"));
    txtCost->setText(text("CostText"));
    txtMinGenderMixedCampers->setText(number("MinGenderMixedCampers"));
    txtSignupName->setText(text("SignupName"));
    txtSignupDesc->setPlainText(text("SignupDescription"));
    UpdateInfo->setText(DispUtil::FormatWhoWhen(rs.IntegerValue(QStringLiteral("UpdateBy")),
                                                rs.DateTimeValue(QStringLiteral("UpdateDate"))));

    Seq = rs.IntegerValue(QStringLiteral("Seq"));
    Loaded = true;
    EnableForm(editable);
    // Last: filling the fields raised their change handlers.
    Modified = NameInUse = AbbrevInUse = false;
}
