// The skill buttons of the person editor: Update, Add, Remove and Restore change the entries in memory only.
#include "people/frmStaff.h"

#include "data/Data_Calendar.h"
#include "data/Data_Session.h"
#include "events/Events.h"
#include "people/PersonStore.h"
#include "platform/Clock.h"
#include "platform/ListBox.h"
#include "platform/PopupTags.h"
#include "util/Util5.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include <optional>

namespace {

// The form's values; an interest of nullopt when none of the three buttons is on (the entry keeps its own).
void ReadForm(const frmStaff& w, People::SkillRecord& e, bool nameFromActivity, qint64 level,
              std::optional<qint64> interest) {
    // The activity is set first because both lookups below read e.ActID, not the menu.
    e.ActID = PopupTags::SelectedTag(w.cbxAct).toLongLong();
    e.SetActName(nameFromActivity ? Events::GetActName(e.ActID) : w.cbxAct->currentText());
    e.SetActAbbrev(Events::GetActAbbrev(e.ActID));
    e.Level = level;
    // An empty interest leaves the entry's value alone, so an entry fresh from FindSkillEntry
    // keeps the record's default.
    if (interest) e.Interest = *interest;
    e.Permission = w.chPermission->isChecked() ? 1 : 0;
}

}  // namespace

// Marks an entry as edited by the current user just now. The index must lie within 0 to LastSkill,
// as nothing is tested here. Clearing Delete means that an Update or Add on an entry marked for
// removal brings it back.
void frmStaff::StampSkill(qint64 index) {
    People::SkillRecord& e = Skills[size_t(index)];
    e.Source = Data::Session.SkillSourceIndex;
    e.UpdateBy = Data::Session.CurUser;
    SkillsUpdateDate[size_t(index)] = Clock::Now();
    e.Delete = false;
    e.Modified = true;
}

// Hands its result back in SkillIndex: the entry that already has this activity, or a blank one
// appended at the end. Entries marked Delete match too, so adding a removed activity again reuses
// its entry and key instead of making a second one.
void frmStaff::FindSkillEntry(qint64 actID) {
    SkillIndex = -1;
    for (qint64 i = 0; i <= LastSkill; ++i)
        if (Skills[size_t(i)].ActID == actID) {
            SkillIndex = i;
            return;
        }
    // With LastSkill at 4 and five slots, LastSkill becomes 5 and both lists grow to six. They
    // must stay equally long, since one index serves both.
    ++LastSkill;
    // An activity added since the person was loaded can need more room than the load made.
    if (size_t(LastSkill) >= Skills.size()) {
        Skills.resize(size_t(LastSkill) + 1);
        SkillsUpdateDate.resize(Skills.size());
    }
    // A slot beyond the old end can still hold an entry of an earlier, longer load, so record and
    // date are reset before use.
    Skills[size_t(LastSkill)] = People::SkillRecord{};
    SkillsUpdateDate[size_t(LastSkill)] = QDateTime();
    SkillIndex = LastSkill;
}

namespace {

// Maps radio buttons 9, 10 and 11 to the interests -1, 0 and 1; UpdateSkillForm does the reverse
// by adding 10.
std::optional<qint64> FormInterest(frmStaff& w) {
    for (int index : {9, 10, 11})
        if (QRadioButton* b = w.radInterest(index); b && b->isChecked()) return index - 10;
    return std::nullopt;
}

}  // namespace

void frmStaff::cmdUpdateSkill_Action() {
    if (SkillIndex < 0 || SkillIndex > LastSkill) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select a Skill."));
        return;
    }
    if (CheckSkill()) {
        ReadForm(*this, Skills[size_t(SkillIndex)], true, LevelValue(), FormInterest(*this));
        StampSkill(SkillIndex);
    }
    UpdateSkillList(SkillIndex);
    Modified = true;
}

// Adding an activity that is already listed overwrites that entry with the form's values, because
// FindSkillEntry looks for a match before it appends.
void frmStaff::cmdAddSkill_Action() {
    if (CheckSkill()) {
        FindSkillEntry(PopupTags::SelectedTag(cbxAct).toLongLong());
        ReadForm(*this, Skills[size_t(SkillIndex)], false, LevelValue(), FormInterest(*this));
        StampSkill(SkillIndex);
    }
    UpdateSkillList(SkillIndex);
    Modified = true;
}

void frmStaff::cmdDeleteSkill_Action() {
    const int row = lstSkills->ListIndex();
    if (row < 0 || row > LastSkill) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select a Skill."));
        return;
    }
    // The list shows removed entries as well, so a row number is also the index into Skills.
    SkillIndex = row;
    Skills[size_t(row)].Modified = true;
    Skills[size_t(row)].Delete = true;
    // Passing -1 drops the selection and clears the form, so a following Update asks for a skill
    // first.
    UpdateSkillList(-1);
    Modified = true;
}

// Discards the edits of the selected entry by reading its stored row again. A failed read leaves
// the entry as it was edited.
void frmStaff::cmdRestore_Action() {
    const int row = lstSkills->ListIndex();
    if (row < 0 || row > LastSkill) {
        SkillIndex = -1;
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select a skill"));
        UpdateSkillList(-1);
        return;
    }
    SkillIndex = row;
    People::SkillRecord& e = Skills[size_t(row)];
    SkillID = e.SkillID;
    // A key of 0 means that the entry was added here and has no stored row to return to, so
    // restoring it marks it removed.
    if (SkillID == 0) {
        e.Delete = true;
    } else {
        People::PersonSkill stored;
        bool gone = false;
        if (People::PersonStore::LoadSkill(SkillID, stored, gone)) {
            if (gone) {
                // Another user deleted the row: what is stored is no skill, so the entry is shown removed and
                // the save has nothing to write for it.
                e.SkillID = 0;
                SkillID = 0;
                e.Delete = true;
                e.Modified = false;
            } else {
                e.ActID = stored.entry.ActID;
                e.SetActAbbrev(Events::GetActAbbrev(e.ActID));
                e.SetActName(Events::GetActName(e.ActID));
                e.Level = stored.entry.Level;
                e.Interest = ValidateInterest(stored.entry.Interest);
                e.Permission = stored.entry.Permission;
                e.Source = stored.entry.Source;
                e.UpdateBy = stored.entry.UpdateBy;
                e.Seq = stored.entry.Seq;
                SkillsUpdateDate[size_t(row)] = stored.updateDate;
                e.Delete = false;
                // The entry now equals its stored row, so it no longer counts as changed. The
                // person's own Modified flag is left alone, as other edits may be pending.
                e.Modified = false;
            }
        }
    }
    UpdateSkillList(SkillIndex);
}
