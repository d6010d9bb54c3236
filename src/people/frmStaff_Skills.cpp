// The Skills tab: loading the person's skills, the skill list, the skill form and its field handlers.
#include "people/frmStaff.h"

#include "app/Data_Display.h"
#include "app/Data_Doors.h"
#include "app/Data_Session.h"
#include "people/People.h"
#include "platform/ListBox.h"
#include "platform/PopupTags.h"
#include "util/Util5.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

void frmStaff::SetupSkills() {
    Data::RowSet dup;
    if (!Data::DBSelect(dup,
                        QStringLiteral("SELECT act.Name AS ActName FROM skill INNER JOIN act ON skill.ActID=act.ActID "
                                       "WHERE skill.StaffID=? GROUP BY act.Name HAVING COUNT(SkillID)>1;"),
                        {PID}))
        return;
    if (!dup.AtEnd()) {
        QStringList names;
        for (; !dup.AtEnd(); dup.MoveNext()) names << dup.StringValue(QStringLiteral("ActName"));
        Util5::MessageBox(Util5::Icon::Caution,
                          QStringLiteral("CAUTION! There are multiple records for the following skills:"),
                          names.join(QStringLiteral(", ")));
    }
    dup.Close();

    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT skill.*, act.`Name` AS ActName, act.Abbrev FROM skill INNER JOIN act ON "
                                       "skill.ActID=act.ActID WHERE StaffID=? ORDER BY ActName, SkillID"),
                        {PID}))
        return;
    LastSkill = -1;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        ++LastSkill;
        // Duplicate rows can outnumber the activities: the lists grow rather than drop an entry.
        if (size_t(LastSkill) >= Skills.size()) {
            Skills.resize(size_t(LastSkill) + 1);
            SkillsUpdateDate.resize(Skills.size());
        }
        People::SkillRecord& e = Skills[size_t(LastSkill)];
        e = People::SkillRecord{};
        e.SkillID = rs.IntegerValue(QStringLiteral("SkillID"));
        e.ActID = rs.IntegerValue(QStringLiteral("ActID"));
        e.SetActAbbrev(rs.StringValue(QStringLiteral("Abbrev")));
        e.SetActName(rs.StringValue(QStringLiteral("ActName")));
        e.Level = rs.IntegerValue(QStringLiteral("Level"));
        e.Interest = ValidateInterest(rs.IntegerValue(QStringLiteral("Interest")));
        e.Permission = rs.IntegerValue(QStringLiteral("Permission"));
        e.Source = rs.IntegerValue(QStringLiteral("Source"));
        e.UpdateBy = rs.IntegerValue(QStringLiteral("UpdateBy"));
        SkillsUpdateDate[size_t(LastSkill)] = rs.DateTimeValue(QStringLiteral("UpdateDate"));
    }
    rs.Close();
    UpdateSkillList(-1);
}

void frmStaff::UpdateSkillList(qint64 row) {
    lstSkills->DeleteAllRows();
    for (qint64 j = 0; j <= LastSkill; ++j) {
        const People::SkillRecord& e = Skills[size_t(j)];
        QStringList cells{e.ActAbbrev(), e.ActName()};
        if (e.Delete) {
            cells << QString() << QString() << QStringLiteral("(Delete)");
        } else {
            cells << QString::number(e.Level) << People::SkillInterest(e.Interest, e.Permission)
                  << (e.Source >= 0 && e.Source < SkillSources.size() ? SkillSources[int(e.Source)] : QString());
        }
        lstSkills->AddRow(cells);
    }
    if (row >= 0) {
        lstSkills->SetListIndex(int(row));
        return;
    }
    SkillIndex = -1;
    SkillID = 0;
    ClearSkillForm();
}

void frmStaff::ClearSkillForm() {
    cbxAct->setCurrentIndex(-1);
    txtLevel->clear();
    for (int index : {9, 10, 11}) {
        QRadioButton* b = radInterest(index);
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
    chPermission->setChecked(false);
    UpdateInfoSkill->clear();
}

void frmStaff::UpdateSkillForm() {
    if (SkillIndex < 0 || SkillIndex > LastSkill) return;
    const People::SkillRecord& e = Skills[size_t(SkillIndex)];
    const int row = PopupTags::IndexOfTag(cbxAct, QVariant(e.ActID));
    if (row >= 0) cbxAct->setCurrentIndex(row);
    txtLevel->setText(QString::number(e.Level));
    if (QRadioButton* b = radInterest(int(e.Interest + 10))) b->setChecked(true);
    chPermission->setChecked(e.Permission == 1);
    UpdateInfoSkill->setText(DispUtil::FormatWhoWhen(e.UpdateBy, SkillsUpdateDate[size_t(SkillIndex)]));
}

void frmStaff::lstSkills_Change() {
    const int row = lstSkills->ListIndex();
    if (row < 0 || row > LastSkill) {
        SkillIndex = -1;
        SkillID = 0;
        return;
    }
    SkillIndex = row;
    SkillID = Skills[size_t(row)].SkillID;
    UpdateSkillForm();
}

void frmStaff::cbxSource_Change() {
    if (cbxSource->currentIndex() >= 0) Data::SkillSourceIndex = cbxSource->currentIndex();
}

qint64 frmStaff::LevelValue() const {
    return Util5::ValInteger(txtLevel->text());
}

void frmStaff::txtLevel_TextChange() {
    if (LevelValue() > 0) chPermission->setChecked(false);
}

void frmStaff::txtLevel_LostFocus() {
    if (!Data::ValidateInteger(txtLevel->text(), QStringLiteral("Maximum Skill Level"), 0, MaxSkillLevel))
        txtLevel->setFocus();
}

void frmStaff::udLevel_Up() {
    const qint64 level = LevelValue();
    if (level < MaxSkillLevel) txtLevel->setText(QString::number(level + 1));
}

void frmStaff::udLevel_Down() {
    const qint64 level = LevelValue();
    if (level > 0) txtLevel->setText(QString::number(level - 1));
}
