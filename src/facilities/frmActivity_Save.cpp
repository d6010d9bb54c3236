// Saving and deleting the open activity.
#include "facilities/frmActivity.h"

#include "app/Data_Calendar.h"
#include "app/Data_Display.h"
#include "app/Data_Save.h"
#include "app/Data_Session.h"
#include "app/DispUtil.h"
#include "app/Data_Records.h"
#include "app/RecordCodes.h"
#include "events/Events.h"
#include "log/Log.h"
#include "options/Globals_Ini.h"
#include "platform/Clock.h"
#include "platform/PopupTags.h"
#include "util/Util5.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// One column of act as the save compares and writes it.
struct ActColumn {
    QString column;
    QString label;  // in the change text, without its ": "
    bool changed = false;
    QString shown;
    QVariant value;
};

// The location's name as stored now; empty when it cannot be read.
QString LocationName(qint64 locID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT `Name` FROM loc WHERE `LocID`=?"), {locID}) || rs.AtEnd())
        return QString();
    return rs.StringValue(QStringLiteral("Name"));
}

}  // namespace

bool frmActivity::SaveRecord() {
    if (!Modified) return true;
    // A failed or empty load left nothing on the form that belongs to ActID.
    if (!Loaded) return true;
    if (!MayChangeActivities()) return false;
    if (NameInUse || AbbrevInUse) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Activity Name and/or Abbreviation are already in use"),
                          QString(), Util5::ButtonSet::OK);
        return false;
    }
    if (cbxDept->currentIndex() < 0) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("You must select a Department"), QString(),
                          Util5::ButtonSet::OK);
        return false;
    }

    // An event's cached quality depends on its activity's settings: this activity's events are rated anew.
    if (!Data::DBExecute(QStringLiteral("DELETE FROM evq WHERE `EventID` IN (SELECT e.`EventID` FROM event e "
                                        "JOIN actloc a ON a.`ActLocID`=e.`ActLocID` WHERE a.`ActID`=?)"),
                         {ActID}))
        return false;

    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT *, CONCAT(`Cost`) AS CostText FROM act WHERE `ActID`=?"), {ActID}))
        return false;
    // Gone or saved by another user since it was loaded: refused, the typed values stay, still counted as changed.
    if (const auto refused = Data::ReadForSave(rs, Seq)) return Data::ReportSave(*refused);

    std::vector<ActColumn> columns;
    auto text = [&](const char* column, const QString& label, const QString& value) {
        const QString stored = rs.StringValue(QString::fromLatin1(column));
        columns.push_back(
            {QString::fromLatin1(column), label, stored.compare(value, Qt::CaseInsensitive) != 0, value, value});
    };
    auto number = [&](const char* column, const QString& label, const QLineEdit* field) {
        const QString typed = field->text();
        const double stored = double(rs.IntegerValue(QString::fromLatin1(column)));
        columns.push_back(
            {QString::fromLatin1(column), label, Util5::Val(typed) != stored, typed, Util5::ValInteger(typed)});
    };
    auto check = [&](const char* column, const QString& label, const QCheckBox* box) {
        const bool on = box->isChecked();
        columns.push_back({QString::fromLatin1(column), label,
                           on != (rs.IntegerValue(QString::fromLatin1(column)) != 0), Data::ChangeText::TrueFalse(on),
                           int(Globals::CBoolByte(on))});
    };
    // With no row chosen there is no tag: the column keeps its stored value.
    auto popup = [&](const char* column, const QString& label, const QComboBox* menu) {
        if (menu->currentIndex() < 0) return;
        const qint64 tag = PopupTags::SelectedID(menu);
        columns.push_back({QString::fromLatin1(column), label, tag != rs.IntegerValue(QString::fromLatin1(column)),
                           menu->currentText(), tag});
    };
    const QString& b = Data::BunkWord;

    text("Name", QStringLiteral("Name"), txtName->text());
    text("SignupName", QStringLiteral("Signup Label"), txtSignupName->text());
    text("NameOnSchedules", QStringLiteral("Name on Schedules"), txtNameOnSchedules->text());
    text("Abbrev", QStringLiteral("Abbreviation"), txtAbbrev->text());
    text("Description", QStringLiteral("Description"), txtDescription->text());
    text("SignupDescription", QStringLiteral("Signups Description"), txtSignupDesc->toPlainText());
    popup("DeptID", QStringLiteral("Department"), cbxDept);
    popup("CategoryID", QStringLiteral("Category"), cbxCategory);
    check("BunkNameOnBunkSched",
          QStringLiteral("Include ") + b + QStringLiteral(" names on ") + b + QStringLiteral(" schedules"),
          chBunkOnBunk);
    check("BunkNameOnStaffSched", QStringLiteral("Include ") + b + QStringLiteral(" names on Staff schedules"),
          chBunkOnStaff);
    check("ShowRecurring", QStringLiteral("Show Recurring"), chShowRecurring);
    check("StaffNameOnBunkSched", QStringLiteral("Include Staff names on ") + b + QStringLiteral(" schedules"),
          chStaffOnBunk);
    check("ETypeNameOnBunkSched", QStringLiteral("Include Event Types on ") + b + QStringLiteral(" schedules"),
          chETypeOnBunk);
    check("StaffNameOnStaffSched", QStringLiteral("Include Staff names on Staff schedules"), chStaffOnStaff);
    check("SelectWithAll", QStringLiteral("Select with 'All'"), chSelectWithAll);
    check("CountAsSched", QStringLiteral("Scheduled activity (not Unscheduled)"), chSched);
    check("Off", QStringLiteral("Time Off"), chTimeOff);
    check("SpecialTimeOff", QStringLiteral("Special Time Off"), chSpecialTimeOff);
    check("MasterCalendar", QStringLiteral("Master Calendar"), chMasterCal);
    check("MedsNeeded", QStringLiteral("Medications Needed"), chMedsNeeded);
    check("SpecialMeals", QStringLiteral("Special Meals"), chSpecialMeals);
    popup("AltSkillActID", QStringLiteral("Alternate Skills"), cbxAltSkill);
    number("MaxPerDayBunk", QStringLiteral("Maximum per day (") + b + QStringLiteral(")"), txtMaxPerDayBunk);
    check("ConsecutiveBunk", QStringLiteral("Allow consecutive periods (") + b + QStringLiteral(")"), chConsecutive);
    number("MaxBunks", QStringLiteral("Maximum ") + Data::BunkWordPlural + QStringLiteral(" scheduled"), txtMaxBunks);
    number("SkillReq", QStringLiteral("Minimum skill level for 1st staff"), txtSkillReq);
    number("MaxPerDayStaff", QStringLiteral("Maximum per day (Staff)"), txtMaxPerDayStaff);
    number("MinStaff", QStringLiteral("Minimum Staff"), txtMinStaff);
    number("StaffRatio", QStringLiteral("Staff Ratio"), txtStaffRatio);
    number("MinSkilledStaff", QStringLiteral("Minimum Skilled Staff"), txtMinSkilledStaff);
    check("SameGenderStaff", QStringLiteral("Same Gender Staff Required"), chSameGenderStaff);
    number("MinAgeCamper", QStringLiteral("Minimum age (Camper)"), txtMinAgeCamper);
    number("MaxPerDayCamper", QStringLiteral("Maximum per day (Camper)"), txtMaxPerDayCamper);
    check("PermissionRequired", QStringLiteral("Special qualification required"), chPermission);
    number("PrecedenceCampers", QStringLiteral("Camper Schedule Precedence"), txtPrecedenceCampers);
    {
        // Compared with the server's text of the stored float, as the load showed it.
        const QString typed = txtCost->text();
        columns.push_back({QStringLiteral("Cost"), QStringLiteral("Cost"),
                           rs.StringValue(QStringLiteral("CostText")).compare(typed, Qt::CaseInsensitive) != 0, typed,
                           Util5::Val(typed)});
    }
    number("MinCampers", QStringLiteral("Minimum Campers"), txtMinCampers);
    number("MaxCampers", QStringLiteral("Maximum Campers"), txtMaxCampers);
    number("TargetCampers", QStringLiteral("Target Campers"), txtTargetCampers);
    check("MaxCampersHardLimit", QStringLiteral("Max Campers Limit is Safety or Equipment"), chMaxCampersHardLimit);
    number("MinGenderMixedCampers", QStringLiteral("Minimum Same Gender in Mixed Events"), txtMinGenderMixedCampers);

    Data::ChangeText change(QStringLiteral("Activity ") + rs.StringValue(QStringLiteral("Name")));
    Data::SaveColumns values;
    for (const ActColumn& c : columns) {
        change.AddIf(c.changed, c.label, c.shown);
        values.append({c.column, c.value});
    }
    rs.Close();
    const QString changeText = change.Finish();

    Log::LogItem(Log::Phase::Before, RecordCode::Activity, Log::Action::Update, ActID, changeText);
    // The location names are stored with the activity's own row, in index order, as one unit.
    const std::vector<Lists::ActLocRecord> locNames = LocNames;
    const Data::SaveResult saved = Data::SaveWithRows(RecordCode::Activity, ActID, Seq, values, [&] {
        // The activity's line goes before its location names', as the rows follow the activity's own.
        Log::LogItem(Log::Phase::After, RecordCode::Activity, Log::Action::Update, ActID, changeText);
        for (qint64 i = 0; i <= LastActLoc; ++i) {
            const Lists::ActLocRecord& e = LocNames[size_t(i)];
            if (!e.Modified) continue;
            if (e.Deleted)
                DeleteActLoc(i);
            else
                SaveActLoc(i);
        }
        return true;
    });
    // Refused or failed: the form keeps what was typed and stays changed, the location names as they were.
    if (!saved.Saved()) LocNames = locNames;
    if (!Data::ReportSave(saved)) return false;
    Seq = saved.seq;
    UpdateInfo->setText(DispUtil::FormatWhoWhen(Data::CurUser, saved.updateDate));
    Modified = false;
    DispUtil::GridStale = true;
    return true;
}

void frmActivity::SaveActLoc(qint64 index) {
    Lists::ActLocRecord& e = LocNames[size_t(index)];
    ActLocID = e.ActLocID;
    if (ActLocID == 0) {
        ActLocID = Data::AllocItem(RecordCode::ActivityLocation);
        // Nothing was created (the door has said why): nothing to write.
        if (ActLocID <= 0) {
            ActLocID = 0;
            return;
        }
        // Held at once, so a failed write below is retried by the next save into this row, not a second one.
        e.ActLocID = ActLocID;
    }
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM actloc WHERE `ActLocID`=?"), {ActLocID})) return;
    // Deleted by another user meanwhile: nothing is written into another row.
    if (rs.AtEnd()) return;
    const QDateTime now = Clock::Now();

    const QString storedName = rs.StringValue(QStringLiteral("Name"));
    Data::ChangeText change(QStringLiteral("Location Name ") +
                            (storedName.isEmpty() ? QStringLiteral("(Blank)") : storedName) + QStringLiteral(" for ") +
                            Events::GetActName(ActID));
    if (e.LocID != rs.IntegerValue(QStringLiteral("LocID")))
        change.Add(QStringLiteral("Location"), LocationName(e.LocID));
    change.AddIf(e.LocationQuality != rs.IntegerValue(QStringLiteral("LocationQuality")), QStringLiteral("Quality"),
                 QString::number(e.LocationQuality));
    change.AddIf(e.RainyDay != (rs.IntegerValue(QStringLiteral("RainyDay")) != 0),
                 QStringLiteral("Activity runs on rainy day"), Data::ChangeText::TrueFalse(e.RainyDay));
    change.AddIf(e.HotDay != (rs.IntegerValue(QStringLiteral("HotDay")) != 0),
                 QStringLiteral("Activity runs on hot day"), Data::ChangeText::TrueFalse(e.HotDay));
    change.AddIf(e.Findable != (rs.IntegerValue(QStringLiteral("Findable")) != 0), QStringLiteral("Findable"),
                 Data::ChangeText::TrueFalse(e.Findable));
    const QString changeText = change.Finish();

    Log::LogItem(Log::Phase::Before, RecordCode::ActivityLocation, Log::Action::Update, ActLocID, changeText);
    rs.Edit();
    rs.SetValue(QStringLiteral("LocID"), e.LocID);
    rs.SetValue(QStringLiteral("Name"), e.Name());
    rs.SetValue(QStringLiteral("ActID"), ActID);
    rs.SetValue(QStringLiteral("LocationQuality"), e.LocationQuality);
    rs.SetValue(QStringLiteral("RainyDay"), int(Globals::CBoolByte(e.RainyDay)));
    rs.SetValue(QStringLiteral("HotDay"), int(Globals::CBoolByte(e.HotDay)));
    rs.SetValue(QStringLiteral("Findable"), int(Globals::CBoolByte(e.Findable)));
    rs.SetValue(QStringLiteral("UpdateBy"), e.UpdateBy);
    rs.SetValue(QStringLiteral("UpdateDate"), LocNamesUpdateDate[size_t(index)]);
    const bool written = Data::DBSaveRecord(rs);
    rs.Close();
    if (!written) return;
    UpdateInfo->setText(DispUtil::FormatWhoWhen(Data::CurUser, now));
    Log::LogItem(Log::Phase::After, RecordCode::ActivityLocation, Log::Action::Update, ActLocID, changeText);
    // Stored as it stands: a later save has nothing of it to write again.
    e.Modified = false;
    // The name lookup's last answer may be this row's old name.
    if (Events::GetActLocNameActLocID == ActLocID) Events::GetActLocNameActLocID = 0;
}

void frmActivity::DeleteActLoc(qint64 index) {
    Lists::ActLocRecord& e = LocNames[size_t(index)];
    // Never stored: there is no row, and nothing to log.
    if (e.ActLocID == 0) {
        e.Modified = false;
        return;
    }
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT `ActLocID` FROM actloc WHERE `ActLocID`=?"), {e.ActLocID})) return;
    const bool present = !rs.AtEnd();
    rs.Close();
    if (present) {
        const QString name = e.Name().isEmpty() ? QStringLiteral("(Blank)") : e.Name();
        Log::LogItem(Log::Phase::Delete, RecordCode::ActivityLocation, Log::Action::Delete, e.ActLocID,
                     name + QStringLiteral(" Deleted"));
        if (!Data::DBExecute(QStringLiteral("DELETE FROM actloc WHERE `ActLocID`=?"), {e.ActLocID})) return;
    }
    if (Events::GetActLocNameActLocID == e.ActLocID) Events::GetActLocNameActLocID = 0;
    // Gone: a later save neither logs nor deletes it again.
    e.Modified = false;
}
