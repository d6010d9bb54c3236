// A person's record (staff member or camper) and the person's skills: loading them, the change text and the save.
#pragma once

#include "data/Data_Save.h"
#include "people/SkillRecord.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace People {

// One skill entry with the time its row was last written (kept apart so the entry stays a fixed-size record).
struct PersonSkill {
    SkillRecord entry;
    QDateTime updateDate;
};

// The person's row as the editor loads and saves it: the loaded copy and the edited values are two of these.
struct PersonRecord {
    qint64 id = 0;
    qint64 seq = 0;
    qint64 updateBy = 0;
    QDateTime updateDate;

    QString firstname, lastname, nickname, pname, email, diet, notes, dayChoice, nitChoice;
    bool useNickname = false, active = false, contractIn = false, updateIn = false, signupComplete = false,
         veteran = false, xcit = false, allowHoles = false, specialOff = false;
    qint64 gender = 0, yearsOfService = 0, externalID = 0, barcode = 0, bunkID = 0, unitID = 0, dept1ID = 0,
           dept1Target = 0, dept2ID = 0, dept2Target = 0, dept3ID = 0, dept3Target = 0, staffType = 0,
           timeOffPlanID = 0, dayOff = 0, nitOff = 0;
    QDateTime startDate, endDate, birthDate;

    // How the change text lists a value the editor shows in its own words (a chosen row's name, a number as
    // typed), by column; a column without an entry is listed as its value reads.
    QHash<QString, QString> shown;
    // The skills the save writes: entries marked modified are stored, or deleted when marked so.
    std::vector<PersonSkill> skills;
};

namespace PersonStore {

enum class Kind { Text, Check, Number, Date, Popup, Code };

// One column of the person's row as the editor compares, lists and writes it.
struct Field {
    const char* column;
    Kind kind;
    const char* label;  // empty: written, never listed
    bool percent;       // listed with "%" after the value
    QVariant (*get)(const PersonRecord& r);
    void (*set)(PersonRecord& r, const QVariant& v);
};

// The 37 columns in change-text order.
const QList<Field>& Fields();

// The person's row; nullopt when the read failed or the person is gone (the user has been told).
std::optional<PersonRecord> Load(qint64 personID);
// How many activities there are (the editor keeps one skill entry per activity); nullopt when the read failed.
std::optional<qint64> ActivityCount();
// The person's skills by activity name; nullopt when the read failed.
std::optional<std::vector<PersonSkill>> LoadSkills(qint64 personID);
// The activity names the person holds more than one skill row for; nullopt when the read failed.
std::optional<QStringList> DuplicateSkills(qint64 personID);
// One skill row as stored now: false when the read failed; gone tells whether the row no longer exists.
bool LoadSkill(qint64 skillID, PersonSkill& skill, bool& gone);

// An activity a quick-entry word names: its abbreviation exactly, else the beginning of its name.
struct ActivityMatch {
    qint64 actID = 0;
    QString abbrev, name;
};
// The activities the word names: the first whose abbreviation it is, else up to two whose name begins with it
// ("%" and "_" in the word stay wildcards). False when a read failed.
bool FindActivity(const QString& word, std::vector<ActivityMatch>& matches);

// The columns a save writes; the diet only withDiet. A longer abbreviated name is cut to its 20 characters.
Data::SaveColumns Columns(const PersonRecord& edit, bool withDiet);
// "Updated <first> <last>" and every field of edit that differs from loaded; the diet only withDiet.
// nameChanged (when given) tells whether a field of the title (names, nickname, its use) differs.
QString ChangeText(const PersonRecord& edit, const PersonRecord& loaded, bool withDiet, bool* nameChanged = nullptr);

// Writes one skill entry of the person, allocating its row when it has none, and logs what differs from the
// stored row; the row's version goes up by one. False when there is no row to write to or a door failed; skillID (when
// given) is the row's ID.
[[nodiscard]] bool SaveSkill(qint64 personID, const PersonSkill& skill, const QStringList& sources,
                             qint64* skillID = nullptr);

// Saves the person's row with the changed skills as one unit, when nobody saved or deleted the person since
// loaded; the change text compares with the row as stored now. A changed skill whose row another user changed
// or deleted since it was loaded refuses the whole save (Changed or Gone, naming the row), and a skill that cannot
// be written fails it: nothing is stored then. The quality cache of events is dropped first, as a person reaches
// events through bunks too. nameChanged as for ChangeText. A barcode that differs from the stored one (a number
// "Get Barcode" drew) is decided under the barcode lock: when another person holds it by then, the next free
// number is drawn and stored instead; barcode receives the number stored.
Data::SaveResult Save(const PersonRecord& edit, const PersonRecord& loaded, bool withDiet, const QStringList& sources,
                      bool* nameChanged = nullptr, qint64* barcode = nullptr);

}  // namespace PersonStore
}  // namespace People
