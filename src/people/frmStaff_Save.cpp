// Saving the person in the editor: the skill checks and writes, and the person's own row.
#include "people/frmStaff.h"

#include "app/Data_Display.h"
#include "app/Data_Doors.h"
#include "app/Data_Fit.h"
#include "app/Data_Records.h"
#include "app/Data_Save.h"
#include "app/Data_Session.h"
#include "app/DispUtil.h"
#include "app/RecordCodes.h"
#include "events/Events.h"
#include "log/Log.h"
#include "options/Globals_Ini.h"
#include "people/People.h"
#include "people/frmStaffSelect.h"
#include "people/frmStaff_Fields.h"
#include "platform/Clock.h"
#include "util/Util5.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

// ---- Skills ----

bool frmStaff::CheckSkill() {
    if (cbxAct->currentIndex() < 0) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select an activity."));
        return false;
    }
    if (LevelValue() != 0) return true;
    if (InterestValue() != 0) return true;
    if (!chPermission->isChecked()) {
        Util5::MessageBox(
            Util5::Icon::Stop,
            QStringLiteral("Level 0 is not valid unless Interest is + or -, or Qualification is checked."));
        return false;
    }
    return true;
}

qint64 frmStaff::InterestValue() const {
    for (int index : {9, 10, 11})
        if (QRadioButton* b = radInterest(index); b && b->isChecked()) return index - 10;
    return 0;
}

bool frmStaff::SaveSkill(qint64 index) {
    if (index < 0 || index > LastSkill || size_t(index) >= Skills.size()) return false;
    const People::SkillRecord& e = Skills[size_t(index)];
    SkillID = e.SkillID;
    if (SkillID == 0) SkillID = Data::AllocItem(RecordCode::Skill, QString(), 0);
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM skill WHERE `SkillID`=?"), {SkillID})) return false;
    // No row (the allocation failed or another user deleted it): nothing to write to.
    if (rs.AtEnd()) return false;

    QString text = QStringLiteral("Updated Skill ") + Events::GetActName(rs.IntegerValue(QStringLiteral("ActID"))) +
                   QStringLiteral(" for ") + People::GetPersonName(PID, false, false) + QStringLiteral("; ");
    if (e.ActID != rs.IntegerValue(QStringLiteral("ActID")))
        text += QStringLiteral("Activity: ") + Events::GetActName(e.ActID) + QStringLiteral("; ");
    if (e.Level != rs.IntegerValue(QStringLiteral("Level")))
        text += QStringLiteral("Level: ") + QString::number(e.Level) + QStringLiteral("; ");
    if (e.Interest != rs.IntegerValue(QStringLiteral("Interest")) ||
        e.Permission != rs.IntegerValue(QStringLiteral("Permission")))
        text += QStringLiteral("Interest/Qualification: ") + People::SkillInterest(e.Interest, e.Permission) +
                QStringLiteral("; ");
    if (e.Source != rs.IntegerValue(QStringLiteral("Source")))
        text += QStringLiteral("Source: ") +
                (e.Source >= 0 && e.Source < SkillSources.size() ? SkillSources[int(e.Source)] : QString()) +
                QStringLiteral("; ");
    text.chop(2);

    Log::LogItem(Log::Phase::Before, RecordCode::Skill, Log::Action::Update, SkillID, text);
    rs.Edit();
    rs.SetValue(QStringLiteral("StaffID"), PID);
    rs.SetValue(QStringLiteral("ActID"), e.ActID);
    rs.SetValue(QStringLiteral("Level"), e.Level);
    rs.SetValue(QStringLiteral("Interest"), e.Interest);
    rs.SetValue(QStringLiteral("Permission"), e.Permission);
    rs.SetValue(QStringLiteral("Source"), e.Source);
    rs.SetValue(QStringLiteral("UpdateBy"), e.UpdateBy);
    const QDateTime when = size_t(index) < SkillsUpdateDate.size() ? SkillsUpdateDate[size_t(index)] : QDateTime();
    rs.SetValue(QStringLiteral("UpdateDate"), when.isValid() ? when : Clock::Now());
    if (!Data::DBSaveRecord(rs)) {
        rs.Close();
        return false;
    }
    UpdateInfo->setText(DispUtil::FormatWhoWhen(Data::CurUser, Clock::Now()));
    Log::LogItem(Log::Phase::After, RecordCode::Skill, Log::Action::Update, SkillID, text);
    rs.Close();
    return true;
}

// ---- The person ----

bool frmStaff::SaveRecord() {
    if (!Modified) return true;
    // Only users who may change data write a person.
    if (!Data::PrivUpdate) return false;
    if (StaffType == 0) {
        Util5::MessageBox(Util5::Icon::Stop,
                          QStringLiteral("Cannot save record: choose one of Counselor, Camper, etc."));
        return false;
    }
    const std::pair<QLineEdit*, const char*> dates[] = {
        {txtStartDate, "Start Date"}, {txtEndDate, "End Date"}, {txtBirthDate, "Birthdate"}};
    for (const auto& [field, label] : dates)
        if (!Util5::ValidateDate(field->text(), QString::fromLatin1(label), false)) return false;

    const bool d1 = cbxDept1->currentIndex() >= 0, d2 = cbxDept2->currentIndex() >= 0,
               d3 = cbxDept3->currentIndex() >= 0;
    if ((!d1 && (d2 || d3)) || (d1 && !d2 && d3)) {
        Util5::MessageBox(Util5::Icon::Stop,
                          QStringLiteral("Cannot save record: Invalid Department selection, you must select "
                                         "Department 1 if you have 2, and 2 if you have 3."));
        return false;
    }
    const qint64 total = Util5::ValInteger(txtDept1Target->text()) + Util5::ValInteger(txtDept2Target->text()) +
                         Util5::ValInteger(txtDept3Target->text());
    if (total > 0 && total != 100 &&
        Util5::MessageBox(Util5::Icon::Question, QStringLiteral("Department percents do not total 100%.  Save anyway?"),
                          QString(), Util5::ButtonSet::SaveCancel) != Util5::Button::First)
        return false;

    // What the save writes, one column per field; a popup with no row chosen keeps the stored value.
    const QList<StaffFields::Value> form = StaffFields::ReadForm(*this);
    const QList<StaffFields::Field>& table = StaffFields::Table();
    Data::SaveColumns columns;
    for (qsizetype i = 0; i < table.size(); ++i) {
        const StaffFields::Field& f = table[i];
        const QVariant& v = form[i].value;
        if (!v.isValid()) continue;
        const QString column = QString::fromLatin1(f.column);
        if (column == QLatin1String("Diet") && !Data::PrivMealPrep) continue;
        if (column == QLatin1String("Pname"))
            columns.append({column, v.toString().left(20)});
        else if (f.kind == StaffFields::Kind::Check)
            columns.append({column, Globals::CBoolByte(v.toBool())});
        else
            columns.append({column, v});
    }
    // A text the latin1 columns cannot hold would be cut or turned into "?": refuse it before anything is written.
    for (qsizetype i = 0; i < table.size(); ++i) {
        if (table[i].kind != StaffFields::Kind::Text) continue;
        const QString column = QString::fromLatin1(table[i].column);
        const auto it =
            std::find_if(columns.cbegin(), columns.cend(), [&](const auto& c) { return c.first == column; });
        if (it == columns.cend()) continue;
        const Data::ColumnFit fit = Data::FitColumn(RecordCode::Person, column, it->second.toString());
        if (fit.status == Data::ColumnFit::Status::Unstorable) {
            Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Unable to save record"),
                              QString::fromLatin1(*table[i].label ? table[i].label : table[i].column) +
                                  QStringLiteral(" holds characters that cannot be stored: ") + fit.unstorable);
            return false;
        }
        if (fit.status == Data::ColumnFit::Status::TooLong) {
            Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Unable to save record"),
                              QString::fromLatin1(*table[i].label ? table[i].label : table[i].column) +
                                  QStringLiteral(" is longer than %1 characters").arg(fit.width));
            return false;
        }
    }

    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM staff WHERE `StaffID`=?"), {PID})) return false;
    // The person is gone (or none is loaded): its skills would be stored for nobody, so nothing is written.
    if (PID == 0 || rs.AtEnd()) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Cannot save this record because it no longer exists"));
        return false;
    }
    // The whole cache: a person reaches events through bunks too, and a change of bunk, stay or activity moves the
    // quality of events the person holds no ticket for (the old bunk's among them).
    if (!Data::DBExecute(QStringLiteral("DELETE FROM evq WHERE EventID>0"))) return false;

    bool result = false;
    bool nameChanged = false;
    if (rs.IntegerValue(QStringLiteral("Seq")) != Seq) {
        Util5::MessageBox(Util5::Icon::Stop,
                          QStringLiteral("Cannot save this record because it has been changed by ") +
                              DispUtil::GetUserFullname(rs.IntegerValue(QStringLiteral("UpdateBy"))));
    } else {
        const QString text = StaffFields::ChangeText(rs, form, Data::PrivMealPrep, &nameChanged);
        Log::LogItem(Log::Phase::Before, RecordCode::Person, Log::Action::Update, PID, text);
        // Written only while the row still has the version compared above, so a save by another user in between
        // is reported rather than overwritten; the skills are stored with it, as one unit, or not at all.
        const Data::SaveResult saved = Data::SaveWithRows(RecordCode::Person, PID, Seq, columns, [&] {
            // The person's line goes before the skills', as the skills follow the person's row.
            Log::LogItem(Log::Phase::After, RecordCode::Person, Log::Action::Update, PID, text);
            for (qint64 i = 0; i <= LastSkill && size_t(i) < Skills.size(); ++i) {
                const People::SkillRecord& e = Skills[size_t(i)];
                if (!e.Modified) continue;
                if (e.Delete) {
                    if (e.SkillID > 0) People::DeleteSkill(e.SkillID);
                } else {
                    SaveSkill(i);
                }
            }
            return true;
        });
        // The skills' marks are cleared only by reloading them after a stored save.
        if (Data::ReportSave(saved)) {
            Seq = saved.seq;
            UpdateInfo->setText(DispUtil::FormatWhoWhen(Data::CurUser, saved.updateDate));
            result = true;
            if (frmStaffSelect* picker = frmStaffSelect::Existing()) picker->ListStale = true;
        }
    }
    rs.Close();

    if (result) SetupSkills();
    if (nameChanged) setWindowTitle(People::GetPersonName(PID, false, false));
    if (result) {
        Modified = false;
        for (QPushButton* b : {cmdUpdateOffEventsCurrent, cmdUpdateOffEventsFuture, cmdUpdateOffEventsAll})
            b->setEnabled(true);
    }
    DispUtil::GridStale = true;
    return result;
}
