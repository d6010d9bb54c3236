// The Skills tab: loading the person's skills, the skill list, the skill form and its field handlers.
#include "people/frmStaff.h"

#include "data/Data_Display.h"
#include "data/Data_Session.h"
#include "people/People.h"
#include "people/PersonStore.h"
#include "platform/ListBox.h"
#include "platform/PopupTags.h"
#include "util/Util5.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

// Fills Skills and SkillsUpdateDate from the store and shows them with nothing selected. Duplicate
// rows only cause a warning; each of them is still loaded as its own entry. If either query yields
// no result, the method leaves before touching LastSkill, so the previous entries stay.
void frmStaff::SetupSkills() {
    const std::optional<QStringList> duplicates = People::PersonStore::DuplicateSkills(PID);
    if (!duplicates) return;
    if (!duplicates->isEmpty())
        Util5::MessageBox(Util5::Icon::Caution,
                          QStringLiteral("CAUTION! There are multiple records for the following skills:"),
                          duplicates->join(QStringLiteral(", ")));

    const std::optional<std::vector<People::PersonSkill>> stored = People::PersonStore::LoadSkills(PID);
    if (!stored) return;
    // LastSkill, not the size of the lists, marks the end of the valid entries; -1 means none.
    // Slots above it may hold leftovers.
    LastSkill = -1;
    for (const People::PersonSkill& s : *stored) {
        ++LastSkill;
        // Duplicate rows can outnumber the activities: the lists grow rather than drop an entry.
        if (size_t(LastSkill) >= Skills.size()) {
            Skills.resize(size_t(LastSkill) + 1);
            SkillsUpdateDate.resize(Skills.size());
        }
        People::SkillRecord& e = Skills[size_t(LastSkill)];
        e = s.entry;
        e.Interest = ValidateInterest(e.Interest);
        SkillsUpdateDate[size_t(LastSkill)] = s.updateDate;
    }
    UpdateSkillList(-1);
}

// Redraws one row for each entry, removed ones included, so that row numbers and indexes into
// Skills stay equal. A row of 0 or more is selected again; a negative one resets the selection and
// empties the form. The row comes by value, so a caller can pass SkillIndex even if that member
// changes during the redraw.
void frmStaff::UpdateSkillList(qint64 row) {
    lstSkills->DeleteAllRows();
    for (qint64 j = 0; j <= LastSkill; ++j) {
        const People::SkillRecord& e = Skills[size_t(j)];
        QStringList cells{e.ActAbbrev(), e.ActName()};
        if (e.Delete) {
            // Level and interest stay blank so that the mark lands in the fifth column, where
            // other rows show their source.
            cells << QString() << QString() << QStringLiteral("(Delete)");
        } else {
            // A source outside the known names gives an empty cell instead of an index out of
            // range.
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
        // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
        // lifted for the moment of clearing.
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
    // An interest of -1, 0 or 1 selects button 9, 10 or 11.
    if (QRadioButton* b = radInterest(int(e.Interest + 10))) b->setChecked(true);
    // Set after the level, because txtLevel_TextChange unchecks the permission for a level above
    // 0; in the other order a stored permission could be lost from the form.
    chPermission->setChecked(e.Permission == 1);
    UpdateInfoSkill->setText(DispUtil::FormatWhoWhen(e.UpdateBy, SkillsUpdateDate[size_t(SkillIndex)]));
}

// Keeps SkillIndex and SkillID in step with the list. With no valid row both are reset, but the
// form keeps its text.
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
    // The choice is kept in the session, from where StampSkill takes the source for each entry it
    // marks.
    if (cbxSource->currentIndex() >= 0) Data::Session.SkillSourceIndex = cbxSource->currentIndex();
}

qint64 frmStaff::LevelValue() const {
    return Util5::ValInteger(txtLevel->text());
}

void frmStaff::txtLevel_TextChange() {
    // A level above 0 and the permission exclude each other while the level is being typed.
    if (LevelValue() > 0) chPermission->setChecked(false);
}

void frmStaff::txtLevel_LostFocus() {
    // A level outside 0 to MaxSkillLevel, or text that is no integer, sends the focus back to the
    // field.
    if (!Data::ValidateInteger(txtLevel->text(), QStringLiteral("Maximum Skill Level"), 0, MaxSkillLevel))
        txtLevel->setFocus();
}

void frmStaff::udLevel_Up() {
    const qint64 level = LevelValue();
    // At MaxSkillLevel the step does nothing, so the arrow cannot leave the range that
    // txtLevel_LostFocus accepts.
    if (level < MaxSkillLevel) txtLevel->setText(QString::number(level + 1));
}

void frmStaff::udLevel_Down() {
    const qint64 level = LevelValue();
    if (level > 0) txtLevel->setText(QString::number(level - 1));
}
