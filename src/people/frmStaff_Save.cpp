// Saving the person in the editor: the skill checks and writes, and the person's own row.
#include "people/frmStaff.h"

#include "platform/FocusCheck.h"
#include "util/SaveQuestion.h"

#include "data/Data_Display.h"
#include "data/Data_Fit.h"
#include "data/Data_Records.h"
#include "data/Data_Save.h"
#include "data/Data_Schema.h"
#include "data/Data_Session.h"
#include "data/DispUtil.h"
#include "data/RecordCodes.h"
#include "people/People.h"
#include "people/People_gui.h"
#include "people/PersonStore.h"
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
    const QDateTime when = size_t(index) < SkillsUpdateDate.size() ? SkillsUpdateDate[size_t(index)] : QDateTime();
    if (!People::PersonStore::SaveSkill(PID, {Skills[size_t(index)], when}, SkillSources, &SkillID)) return false;
    UpdateInfo->setText(DispUtil::FormatWhoWhen(Data::Session.CurUser, Clock::Now()));
    return true;
}

// ---- The person ----

bool frmStaff::SaveRecord() {
    if (!Modified) return true;
    // The typed value is checked as leaving its field would check it, whichever window started the save.
    if (!FocusCheck::Settle(this)) return false;
    // Only users who may change data write a person.
    if (!Data::Session.PrivUpdate) return false;
    if (StaffType == 0) {
        Util5::MessageBox(Util5::Icon::Stop,
                          QStringLiteral("Cannot save record: choose one of Counselor, Camper, etc."));
        return false;
    }
    const std::pair<QLineEdit*, const char*> dates[] = {
        {txtStartDate, "Start Date"}, {txtEndDate, "End Date"}, {txtBirthDate, "Birthdate"}};
    for (const auto& [field, label] : dates)
        if (!Util5::ValidateDate(field->text(), QString::fromLatin1(label), false)) return false;
    // A year typed as 0001 or 9999 reads as a date, but no camp means it.
    for (const auto& [field, label] : dates)
        if (!field->text().trimmed().isEmpty() &&
            !Data::CheckDateFit(Util5::GetDate(field->text()).date(), QString::fromLatin1(label)))
            return false;

    // "(None)" is no department, as an empty box is.
    const bool d1 = DeptChosen(cbxDept1), d2 = DeptChosen(cbxDept2), d3 = DeptChosen(cbxDept3);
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

    // The short name prints on schedules, lists and hover texts: a person saved with the new row's placeholder
    // (or none) gets it made from the names, as "F.Last" makes it.
    const QString shortName = txtPName->text().trimmed();
    const auto* pname = Data::FindSchemaColumn(RecordCode::Person, QStringLiteral("Pname"));
    if (shortName.isEmpty() || (pname && shortName == pname->DefaultValue)) cmdFLast_Action();

    // What the save writes, one column per field; a popup with no row chosen keeps the loaded value.
    People::PersonRecord edit = StaffFields::ReadForm(*this, loaded_);
    edit.id = PID;
    for (qint64 i = 0; i <= LastSkill && size_t(i) < Skills.size(); ++i)
        edit.skills.push_back(
            {Skills[size_t(i)], size_t(i) < SkillsUpdateDate.size() ? SkillsUpdateDate[size_t(i)] : QDateTime()});
    // A text the latin1 columns cannot hold would be cut or turned into "?": refuse it before anything is written.
    const Data::SaveColumns columns = People::PersonStore::Columns(edit, Data::Session.PrivMealPrep);
    // So would a control character or a number its column cannot hold.
    for (const People::PersonStore::Field& f : People::PersonStore::Fields()) {
        if (f.kind != People::PersonStore::Kind::Text && f.kind != People::PersonStore::Kind::Number) continue;
        const QString column = QString::fromLatin1(f.column);
        const auto it =
            std::find_if(columns.cbegin(), columns.cend(), [&](const auto& c) { return c.first == column; });
        if (it == columns.cend()) continue;
        const Data::ColumnFit fit = Data::FitValue(RecordCode::Person, column, it->second);
        if (fit.status == Data::ColumnFit::Status::Control || fit.status == Data::ColumnFit::Status::OutOfRange) {
            const QPair<QString, QString> problem =
                Data::FitProblem(fit, QString::fromLatin1(*f.label ? f.label : f.column));
            Util5::MessageBox(Util5::Icon::Stop, problem.first, problem.second);
            return false;
        }
        if (fit.status == Data::ColumnFit::Status::Unstorable) {
            Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Unable to save record"),
                              QString::fromLatin1(*f.label ? f.label : f.column) +
                                  QStringLiteral(" holds characters that cannot be stored: ") + fit.unstorable);
            return false;
        }
        if (fit.status == Data::ColumnFit::Status::TooLong) {
            Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Unable to save record"),
                              QString::fromLatin1(*f.label ? f.label : f.column) +
                                  QStringLiteral(" is longer than %1 characters").arg(fit.width));
            return false;
        }
    }

    People::PersonRecord loaded = loaded_;
    loaded.seq = Seq;
    bool nameChanged = false;
    qint64 barcode = edit.barcode;
    const Data::SaveResult saved =
        People::PersonStore::Save(edit, loaded, Data::Session.PrivMealPrep, SkillSources, &nameChanged, &barcode);
    // The skills' marks are cleared only by reloading them after a stored save.
    const bool result = Data::ReportSave(saved, Seq);
    if (!result) TakeRefusedSkill(saved);
    if (result) {
        loaded_ = edit;
        loaded_.seq = saved.seq;
        // Another person took the drawn number meanwhile: the one stored shows.
        loaded_.barcode = barcode;
        if (barcode != edit.barcode) txtBarcode->setText(QString::number(barcode));
        UpdateInfo->setText(DispUtil::FormatWhoWhen(Data::Session.CurUser, saved.updateDate));
        People::MarkPickerStale();
    }

    if (result) SetupSkills();
    if (nameChanged) setWindowTitle(People::GetPersonName(PID, false, false));
    if (result) {
        Modified = false;
        for (QPushButton* b : {cmdUpdateOffEventsCurrent, cmdUpdateOffEventsFuture, cmdUpdateOffEventsAll})
            b->setEnabled(true);
    }
    return result;
}

void frmStaff::TakeRefusedSkill(const Data::SaveResult& refused) {
    if (refused.rowKey == 0) return;
    for (People::SkillRecord& skill : Skills) {
        if (skill.SkillID != refused.rowKey) continue;
        // Shown to the user: the next save writes this user's values over the other's change, and one whose row
        // was deleted meanwhile makes it again.
        if (refused.status == Data::SaveResult::Status::Changed) skill.Seq = refused.seq;
        if (refused.status == Data::SaveResult::Status::Gone) {
            skill.SkillID = 0;
            skill.Seq = 0;
        }
    }
}

// ---- Before the program ends ----

bool frmStaff::HasUnsavedEdits() const {
    return Modified && PID > 0 && Data::Session.PrivUpdate;
}

bool frmStaff::SettleUnsavedEdits() {
    return SaveQuestion::Settle(
        QStringLiteral("Do you want to save this record?"), [this] { return SaveRecord(); },
        [this] {
            // The window may stay open (a logout): it shows the person as stored.
            Modified = false;
            UpdateForm();
        });
}
