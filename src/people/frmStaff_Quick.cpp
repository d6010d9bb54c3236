// The skills quick entry: the line's reading and its entry into the person's skills.
#include "people/frmStaff_Quick.h"

#include "people/PersonStore.h"
#include "people/frmStaff.h"
#include "util/Util5.h"

#include <QLineEdit>

#include <QStringList>

#include <cmath>

namespace StaffQuick {

// Word 2 is tried as a level with a mark at its end, then as a qualification letter, then as a
// plain number, and the first that fits decides. "abc 3+" gives level 3 and interest 1, "abc P"
// gives only the qualification, "abc 2 -" gives level 2 and interest -1.
Line Parse(const QString& text) {
    Line line;
    const QStringList words = text.split(QLatin1Char(' '));
    if (words.size() < 2) return line;
    line.valid = true;
    line.activity = words[0];
    const QString& word = words[1];
    const QChar last = word.isEmpty() ? QChar() : word.back();
    const QString before = word.left(word.size() - 1);
    if (last == QLatin1Char('+') || last == QLatin1Char('-') || last == QLatin1Char('0')) {
        // "30" is level 3 with the interest mark "0".
        line.level = Util5::ValInteger(before);
        line.levelGiven = true;
        line.interest = last == QLatin1Char('+') ? 1 : last == QLatin1Char('-') ? -1 : 0;
        line.interestGiven = true;
        return line;
    }
    if (QStringLiteral("PpQq").contains(last) && !last.isNull()) {
        line.qualified = true;
        return line;
    }
    // Fractions are cut, not rounded: 2.7 becomes 2.
    line.level = qint64(std::trunc(Util5::Val(word)));
    line.levelGiven = true;
    // A level alone also gives interest 0, so "abc 3" resets a stored interest. A third word that
    // is no mark leaves interestGiven false, and the stored interest stays.
    if (words.size() == 2) {
        line.interestGiven = true;
        return line;
    }
    const QString& mark = words[2];
    if (mark == QLatin1String("+") || mark == QLatin1String("-") || mark == QLatin1String("0")) {
        line.interest = mark == QLatin1String("+") ? 1 : mark == QLatin1String("-") ? -1 : 0;
        line.interestGiven = true;
    }
    return line;
}

}  // namespace StaffQuick

// Reads, looks up and checks before it changes anything, so a refused line leaves the skills as
// they were and stays in the field to be corrected.
void frmStaff::QuickEntry() {
    const StaffQuick::Line line = StaffQuick::Parse(txtQuick->text());
    const auto refuse = [this](const QString& message) {
        Util5::MessageBox(Util5::Icon::Stop, message);
        txtQuick->setFocus();
    };
    if (!line.valid) return refuse(QStringLiteral("Invalid format for Skills Quick Entry"));

    // The word is an abbreviation, else the beginning of a name, where "%" and "_" stay wildcards.
    std::vector<People::PersonStore::ActivityMatch> matches;
    if (!People::PersonStore::FindActivity(line.activity, matches)) return;
    if (matches.size() != 1)
        return refuse((matches.empty() ? QStringLiteral("No such Skill/Activity: ")
                                       : QStringLiteral("Ambigous Skill/Activity name: ")) +
                      line.activity);
    const qint64 actID = matches.front().actID;
    const QString abbrev = matches.front().abbrev, name = matches.front().name;

    // A line without a level carries 0 here and passes.
    if (line.level < 0 || line.level > MaxSkillLevel)
        return refuse(QStringLiteral("Invalid Skill Level (must be between 0 and ") + QString::number(MaxSkillLevel) +
                      QStringLiteral(")"));

    // Has to come first, as it sets SkillIndex to this activity's entry. The reference is taken
    // after it, because one taken earlier would dangle if the vector grew.
    FindSkillEntry(actID);
    People::SkillRecord& e = Skills[size_t(SkillIndex)];
    e.ActID = actID;
    e.SetActName(name);
    e.SetActAbbrev(abbrev);
    // Only what the line gave is overwritten: "abc P" on a skill with level 3 and interest + keeps
    // both.
    if (line.levelGiven) e.Level = line.level;
    if (line.interestGiven) e.Interest = line.interest;
    if (line.qualified) e.Permission = 1;
    StampSkill(SkillIndex);
    UpdateSkillList(SkillIndex);
    Modified = true;
    txtQuick->clear();
    txtQuick->setFocus();
}
