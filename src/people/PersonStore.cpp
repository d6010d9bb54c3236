// A person's record and skills: the one place the person editor's rows are read and written.
#include "people/PersonStore.h"

#include "data/Data_Placeholders.h"
#include "data/Data_Doors.h"
#include "data/Data_Transaction.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/Data_Transaction.h"
#include "data/RecordCodes.h"
#include "events/Events.h"
#include "log/Log.h"
#include "options/Globals_Ini.h"
#include "people/People.h"
#include "platform/Clock.h"
#include "util/Util4.h"
#include "util/Util5.h"

namespace People::PersonStore {

namespace {

// Makes one table entry: the column, how it is handled, its label, the percent flag, and a getter
// and setter that carry the member through a QVariant. The type must be the member's own, because
// the setter converts with value<type>(), which gives a default value when the conversion is
// impossible.
#define FIELD(column, kind, label, percent, member, type)                                             \
    {                                                                                                 \
        column, Kind::kind, label, percent, [](const PersonRecord& r) { return QVariant(r.member); }, \
            [](PersonRecord& r, const QVariant& v) { r.member = v.value<type>(); }                    \
    }

// This table drives loading, comparing, writing and the change text, so a column added here takes
// part in all four. The order matters: ChangeText counts the first four entries as the person's
// name, and it lists changes in table order. An empty label, as Barcode has, keeps a field out of
// the change text while it is still loaded and saved.
const QList<Field> kFields = {
    FIELD("Firstname", Text, "First name", false, firstname, QString),
    FIELD("Lastname", Text, "Last name", false, lastname, QString),
    FIELD("Nickname", Text, "Nickname", false, nickname, QString),
    FIELD("UseNickname", Check, "Use Nickname", false, useNickname, bool),
    FIELD("Pname", Text, "Abbreviated name", false, pname, QString),
    FIELD("Gender", Code, "Gender", false, gender, qint64),
    FIELD("EMail", Text, "EMail", false, email, QString),
    FIELD("Diet", Text, "Diet", false, diet, QString),
    FIELD("Active", Check, "Active", false, active, bool),
    FIELD("StartDate", Date, "Start Date", false, startDate, QDateTime),
    FIELD("EndDate", Date, "End Date", false, endDate, QDateTime),
    FIELD("BirthDate", Date, "Birth Date", false, birthDate, QDateTime),
    FIELD("ExternalID", Number, "ExternalID", false, externalID, qint64),
    FIELD("ContractIn", Check, "Contract Received", false, contractIn, bool),
    FIELD("UpdateIn", Check, "Update Received", false, updateIn, bool),
    FIELD("SignupComplete", Check, "Signups Complete", false, signupComplete, bool),
    FIELD("Notes", Text, "Notes", false, notes, QString),
    FIELD("BunkID", Popup, "Bunk", false, bunkID, qint64),
    FIELD("UnitID", Popup, "Unit", false, unitID, qint64),
    FIELD("Dept1ID", Popup, "Department 1", false, dept1ID, qint64),
    FIELD("Dept1Target", Number, "Department 1 Target", true, dept1Target, qint64),
    FIELD("Dept2ID", Popup, "Department 2", false, dept2ID, qint64),
    FIELD("Dept2Target", Number, "Department 2 Target", true, dept2Target, qint64),
    FIELD("Dept3ID", Popup, "Department 3", false, dept3ID, qint64),
    FIELD("Dept3Target", Number, "Department 3 Target", true, dept3Target, qint64),
    FIELD("StaffType", Code, "Type", false, staffType, qint64),
    FIELD("Veteran", Check, "Camp Veteran", false, veteran, bool),
    FIELD("XCIT", Check, "Former CIT", false, xcit, bool),
    FIELD("AllowHoles", Check, "Allow unscheduled periods", false, allowHoles, bool),
    FIELD("TimeOffPlanID", Popup, "Time Off Plan", false, timeOffPlanID, qint64),
    FIELD("DayOff", Popup, "Day off", false, dayOff, qint64),
    FIELD("DayChoice", Text, "Day off note", false, dayChoice, QString),
    FIELD("NitOff", Popup, "Night off", false, nitOff, qint64),
    FIELD("NitChoice", Text, "Night off note", false, nitChoice, QString),
    FIELD("SpecialOff", Check, "Special Time Off", false, specialOff, bool),
    FIELD("YearsOfService", Number, "Years of Service", false, yearsOfService, qint64),
    FIELD("Barcode", Number, "", false, barcode, qint64),
};

#undef FIELD

// Fills a record from a staff row by walking the table, so the row must carry every column listed
// there. The skills are not part of the row and stay empty.
PersonRecord FromRow(const Data::RowSet& rs) {
    PersonRecord r;
    for (const Field& f : kFields) {
        const QString column = QString::fromLatin1(f.column);
        switch (f.kind) {
            case Kind::Text:
                f.set(r, rs.StringValue(column));
                break;
            case Kind::Check:
                // Checks are stored as numbers; anything but 0 counts as ticked.
                f.set(r, rs.IntegerValue(column) != 0);
                break;
            case Kind::Date:
                f.set(r, rs.DateTimeValue(column));
                break;
            case Kind::Number:
            case Kind::Popup:
            case Kind::Code:
                f.set(r, rs.IntegerValue(column));
                break;
        }
    }
    // These four stand outside the table on purpose of use: Columns therefore never writes them
    // from an edit, and Save stamps the version, user and time itself.
    r.id = rs.IntegerValue(QStringLiteral("StaffID"));
    r.seq = rs.IntegerValue(QStringLiteral("Seq"));
    r.updateBy = rs.IntegerValue(QStringLiteral("UpdateBy"));
    r.updateDate = rs.DateTimeValue(QStringLiteral("UpdateDate"));
    return r;
}

// Compares in the field's own type rather than as raw variants. Text that is null and text that is
// empty count as equal, so an untouched empty field gives no change line.
bool Differs(const Field& f, const PersonRecord& edit, const PersonRecord& loaded) {
    const QVariant a = f.get(edit), b = f.get(loaded);
    switch (f.kind) {
        case Kind::Text:
            return a.toString() != b.toString();
        case Kind::Check:
            return a.toBool() != b.toBool();
        case Kind::Date:
            return a.toDateTime() != b.toDateTime();
        case Kind::Number:
        case Kind::Popup:
        case Kind::Code:
            break;
    }
    return a.toLongLong() != b.toLongLong();
}

// The value as the change text lists it.
QString Shown(const Field& f, const PersonRecord& r) {
    const QString column = QString::fromLatin1(f.column);
    // A text stored in the record under the column name wins over the value. Without one, a popup
    // field has only its ID to show, so a BunkID of 12 would be listed as "12".
    if (const auto it = r.shown.constFind(column); it != r.shown.cend()) return *it;
    const QVariant v = f.get(r);
    switch (f.kind) {
        case Kind::Text:
            return v.toString();
        case Kind::Check:
            return Data::ChangeText::TrueFalse(v.toBool());
        case Kind::Date:
            // Only the birth date passes through GivenBirthDate before it is formatted; the other
            // dates are shown as they are.
            if (column == QLatin1String("BirthDate")) return Util5::ShortDate(Data::GivenBirthDate(v.toDateTime()));
            return Util5::ShortDate(v.toDateTime());
        case Kind::Code:
            // Gender and StaffType are the only Code fields, so whatever is not Gender is named as
            // a person type. A further Code field needs its own branch here.
            return column == QLatin1String("Gender") ? Util4::GenderDescription(v.toLongLong(), false)
                                                     : People::GetPersonTypeName(v.toLongLong());
        case Kind::Number:
        case Kind::Popup:
            break;
    }
    return QString::number(v.toLongLong());
}

// Reads only columns of the skill table, so it serves both the joined read of LoadSkills and the
// plain one of LoadSkill. The activity's name and abbreviation are not set here; LoadSkills adds
// them.
PersonSkill SkillFromRow(const Data::RowSet& rs) {
    PersonSkill s;
    SkillRecord& e = s.entry;
    e.SkillID = rs.IntegerValue(QStringLiteral("SkillID"));
    e.ActID = rs.IntegerValue(QStringLiteral("ActID"));
    e.Level = rs.IntegerValue(QStringLiteral("Level"));
    e.Interest = rs.IntegerValue(QStringLiteral("Interest"));
    e.Permission = rs.IntegerValue(QStringLiteral("Permission"));
    e.Source = rs.IntegerValue(QStringLiteral("Source"));
    e.UpdateBy = rs.IntegerValue(QStringLiteral("UpdateBy"));
    e.Seq = rs.IntegerValue(QStringLiteral("Seq"));
    s.updateDate = rs.DateTimeValue(QStringLiteral("UpdateDate"));
    return s;
}

}  // namespace

const QList<Field>& Fields() {
    return kFields;
}

// Gives nullopt both for a failed read and for a missing person; the message here is shown only
// for the missing one. The record comes without its skills, which LoadSkills reads separately.
std::optional<PersonRecord> Load(qint64 personID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM staff WHERE `StaffID`=?"), {personID})) return std::nullopt;
    if (rs.AtEnd()) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("This person no longer exists"),
                          QStringLiteral("Another user may have deleted the person with ID ") +
                              QString::number(personID) + QStringLiteral("."));
        return std::nullopt;
    }
    PersonRecord r = FromRow(rs);
    rs.Close();
    return r;
}

// nullopt means that the read failed, which keeps it apart from 0, the answer when there are no
// activities.
std::optional<qint64> ActivityCount() {
    Data::RowSet count;
    if (!Data::DBSelect(count, QStringLiteral("SELECT Count(ActID) AS ActCount FROM act"), {})) return std::nullopt;
    return count.AtEnd() ? 0 : count.IntegerValue(QStringLiteral("ActCount"));
}

// The inner join leaves out a skill whose activity no longer exists. Sorting by name and then
// SkillID puts several skills for one activity next to each other, in the same order at each load.
std::optional<std::vector<PersonSkill>> LoadSkills(qint64 personID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT skill.*, act.`Name` AS ActName, act.Abbrev FROM skill INNER JOIN act ON "
                                       "skill.ActID=act.ActID WHERE StaffID=? ORDER BY ActName, SkillID"),
                        {personID}))
        return std::nullopt;
    std::vector<PersonSkill> skills;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        PersonSkill s = SkillFromRow(rs);
        s.entry.SetActAbbrev(rs.StringValue(QStringLiteral("Abbrev")));
        s.entry.SetActName(rs.StringValue(QStringLiteral("ActName")));
        skills.push_back(s);
    }
    return skills;
}

// Groups by the activity's name, not its ID, so skills for two different activities of the same
// name count as duplicates too. Each name is listed once, however many rows share it; an empty
// list means no duplicates, nullopt a failed read.
std::optional<QStringList> DuplicateSkills(qint64 personID) {
    Data::RowSet dup;
    if (!Data::DBSelect(dup,
                        QStringLiteral("SELECT act.Name AS ActName FROM skill INNER JOIN act ON skill.ActID=act.ActID "
                                       "WHERE skill.StaffID=? GROUP BY act.Name HAVING COUNT(SkillID)>1;"),
                        {personID}))
        return std::nullopt;
    QStringList names;
    for (; !dup.AtEnd(); dup.MoveNext()) names << dup.StringValue(QStringLiteral("ActName"));
    return names;
}

// The result tells whether the read worked, gone whether the row was missing. After false, gone
// and skill are as the caller left them; when gone is true, skill is untouched.
bool LoadSkill(qint64 skillID, PersonSkill& skill, bool& gone) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM skill WHERE `SkillID`=?"), {skillID})) return false;
    gone = rs.AtEnd();
    if (!gone) skill = SkillFromRow(rs);
    rs.Close();
    return true;
}

// An exact abbreviation wins and ends the search, even when names would match as well. Otherwise
// the word is tried as the beginning of a name. After true, matches holds none, one or, for an
// ambiguous word, two: "Ar" with Archery and Arts gives two. After false it is empty.
bool FindActivity(const QString& word, std::vector<ActivityMatch>& matches) {
    matches.clear();
    Data::RowSet rs;
    // Captures the row set by reference, so the same lambda reads from whichever select is open.
    const auto take = [&] {
        matches.push_back({rs.IntegerValue(QStringLiteral("ActID")), rs.StringValue(QStringLiteral("Abbrev")),
                           rs.StringValue(QStringLiteral("Name"))});
    };
    if (!Data::DBSelect(rs, QStringLiteral("SELECT ActID, Abbrev, `Name` FROM act WHERE Abbrev=?"), {word}))
        return false;
    if (!rs.AtEnd()) {
        take();
        return true;
    }
    rs.Close();
    // Two rows are enough to know the word is ambiguous.
    if (!Data::DBSelect(rs, QStringLiteral("SELECT ActID, Abbrev, `Name` FROM act WHERE Name LIKE ? LIMIT 2"),
                        {word + QLatin1Char('%')}))
        return false;
    for (; !rs.AtEnd(); rs.MoveNext()) take();
    return true;
}

// Turns an edit into the column values to write. Without withDiet the Diet column is missing from
// the list, so the stored diet stays as it is instead of being overwritten.
Data::SaveColumns Columns(const PersonRecord& edit, bool withDiet) {
    Data::SaveColumns columns;
    for (const Field& f : kFields) {
        const QString column = QString::fromLatin1(f.column);
        if (column == QLatin1String("Diet") && !withDiet) continue;
        const QVariant v = f.get(edit);
        // The abbreviated name is cut to 20 characters here, at the write: one of 25 loses its
        // last five.
        if (column == QLatin1String("Pname"))
            columns.append({column, v.toString().left(20)});
        else if (f.kind == Kind::Check)
            columns.append({column, Globals::CBoolByte(v.toBool())});
        else
            columns.append({column, v});
    }
    return columns;
}

// Lists what differs between the two records, headed by the name from before the edit, so a
// renamed person is still found under the old name. withDiet must be the same as for Columns, or
// the text would tell of a diet that is not written. nameChanged may be null.
QString ChangeText(const PersonRecord& edit, const PersonRecord& loaded, bool withDiet, bool* nameChanged) {
    Data::ChangeText text(loaded.firstname + QLatin1Char(' ') + loaded.lastname);
    bool names = false;
    for (qsizetype i = 0; i < kFields.size(); ++i) {
        const Field& f = kFields[i];
        // No label, no line: this is how a changed barcode stays out of the text.
        if (!*f.label) continue;
        if (!withDiet && qstrcmp(f.column, "Diet") == 0) continue;
        if (!Differs(f, edit, loaded)) continue;
        // Indexes 0 to 3 are the first name, last name, nickname and the use of the nickname. The
        // abbreviated name at index 4 does not count as a name change.
        if (i < 4) names = true;
        // The percent sign is added only for display: a department target of 50 is listed as "50%"
        // but stored as 50.
        text.Add(QString::fromLatin1(f.label), Shown(f, edit) + (f.percent ? QStringLiteral("%") : QString()));
    }
    if (nameChanged) *nameChanged = names;
    return text.Finish();
}

namespace {

// The work of SaveSkill, to be run inside a unit because it locks the row and may allocate it
// first. A new skill (SkillID 0) gets its ID and then goes the same way as a stored one: the row
// is read, compared, logged and written.
bool SaveSkillInUnit(qint64 personID, const PersonSkill& skill, const QStringList& sources, qint64* skillID) {
    const SkillRecord& e = skill.entry;
    qint64 id = e.SkillID;
    if (id == 0) id = Data::AllocItem(RecordCode::Skill, QString(), 0);
    // Handed out before anything is written, so the caller may rely on this ID only when the save
    // returns true.
    if (skillID) *skillID = id;
    Data::RowSet rs;
    // Locked until the write, so the change text compares with the row that is written over.
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM skill WHERE `SkillID`=? FOR UPDATE"), {id})) return false;
    // No row (the allocation failed or another user deleted it): nothing to write to.
    if (rs.AtEnd()) return false;

    // Names the activity as the row still has it. When the edit moves the skill from Archery to
    // Sailing, the text starts with "Updated Skill Archery" and "Activity: Sailing" follows.
    QString text = QStringLiteral("Updated Skill ") + Events::GetActName(rs.IntegerValue(QStringLiteral("ActID"))) +
                   QStringLiteral(" for ") + People::GetPersonName(personID, false, false) + QStringLiteral("; ");
    if (e.ActID != rs.IntegerValue(QStringLiteral("ActID")))
        text += QStringLiteral("Activity: ") + Events::GetActName(e.ActID) + QStringLiteral("; ");
    if (e.Level != rs.IntegerValue(QStringLiteral("Level")))
        text += QStringLiteral("Level: ") + QString::number(e.Level) + QStringLiteral("; ");
    // Interest and permission share one description, so a change of either lists both together.
    if (e.Interest != rs.IntegerValue(QStringLiteral("Interest")) ||
        e.Permission != rs.IntegerValue(QStringLiteral("Permission")))
        text += QStringLiteral("Interest/Qualification: ") + People::SkillInterest(e.Interest, e.Permission) +
                QStringLiteral("; ");
    // Source is used as an index into the caller's names; a number outside the list gives an empty
    // name instead of reading past its end.
    if (e.Source != rs.IntegerValue(QStringLiteral("Source")))
        text += QStringLiteral("Source: ") +
                (e.Source >= 0 && e.Source < sources.size() ? sources[int(e.Source)] : QString()) +
                QStringLiteral("; ");
    // Drops the last "; ". There is always one, since the opening part ends with it even when
    // nothing differs.
    text.chop(2);

    // Logged ahead of the write; the matching After line, with the same ID and text, follows only
    // once the row has been saved.
    Log::LogItem(Log::Phase::Before, RecordCode::Skill, Log::Action::Update, id, text);
    rs.Edit();
    rs.SetValue(QStringLiteral("StaffID"), personID);
    rs.SetValue(QStringLiteral("ActID"), e.ActID);
    rs.SetValue(QStringLiteral("Level"), e.Level);
    rs.SetValue(QStringLiteral("Interest"), e.Interest);
    rs.SetValue(QStringLiteral("Permission"), e.Permission);
    rs.SetValue(QStringLiteral("Source"), e.Source);
    rs.SetValue(QStringLiteral("UpdateBy"), e.UpdateBy);
    // A date that the caller supplied is kept; only a skill without a valid one gets the current
    // time.
    rs.SetValue(QStringLiteral("UpdateDate"), skill.updateDate.isValid() ? skill.updateDate : Clock::Now());
    // A new version, so a window that still holds the row as it was refuses to write over this change.
    rs.SetValue(QStringLiteral("Seq"), rs.IntegerValue(QStringLiteral("Seq")) + 1);
    if (!Data::DBSaveRecord(rs)) {
        rs.Close();
        return false;
    }
    Log::LogItem(Log::Phase::After, RecordCode::Skill, Log::Action::Update, id, text);
    rs.Close();
    return true;
}

}  // namespace

// Save calls this from within its own unit, where a false result fails the person's save as a
// whole.
bool SaveSkill(qint64 personID, const PersonSkill& skill, const QStringList& sources, qint64* skillID) {
    // Its row and lines in one unit, or the caller's.
    return Data::RunUnit(QStringLiteral("The skill's change"),
                         [&] { return SaveSkillInUnit(personID, skill, sources, skillID); });
}

// Works in two stages. The first reads the row without a lock, to refuse early and to make the
// change text. The second runs as a unit: it locks, checks the version again, and writes the
// person and then the skills. The result is Saved with the new version and date, Gone, the refusal
// from a version check, or the default result when a read or write failed.
Data::SaveResult Save(const PersonRecord& edit, const PersonRecord& loaded, bool withDiet, const QStringList& sources,
                      bool* nameChanged, qint64* barcode) {
    // Cleared first, so the early returns below leave a definite answer.
    if (nameChanged) *nameChanged = false;
    Data::SaveResult failed;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM staff WHERE `StaffID`=?"), {edit.id})) return failed;
    // The person is gone (or none is loaded): its skills would be stored for nobody, so nothing is written.
    if (edit.id == 0 || rs.AtEnd()) {
        Data::SaveResult gone;
        gone.status = Data::SaveResult::Status::Gone;
        return gone;
    }
    // Turns an outdated edit away before anything is logged or locked. It cannot replace the check
    // inside the unit, because the row may still change between the two.
    if (std::optional<Data::SaveResult> refused = Data::ReadForSave(rs, loaded.seq)) return *refused;

    const PersonRecord stored = FromRow(rs);
    rs.Close();
    // Compared with the row just read, not with loaded. This also sets nameChanged, before the
    // write, so it means something to the caller only when the save succeeds.
    const QString text = ChangeText(edit, stored, withDiet, nameChanged);
    // Stands outside the unit, so a repeated run does not log it again.
    Log::LogItem(Log::Phase::Before, RecordCode::Person, Log::Action::Update, edit.id, text);
    // Written inside one unit with the row held from a locking read, so a save by another user in between is
    // reported rather than overwritten; the skills are stored with it, as one unit, or not at all. The row goes
    // through the record door, whose failure says "Unable to save record" with the server's reason. Run again
    // whole after another user's deadlock or lock wait; a refusal is an answer and is not.
    std::optional<Data::SaveResult> refusal;
    // Taken once, so the date in the row and the one returned to the caller are the same, also
    // after a repeated run.
    const QDateTime now = Clock::Now();
    // The barcode lock goes before the row's, as every barcode writer takes it.
    const bool newBarcode = edit.barcode != 0 && edit.barcode != stored.barcode;
    const bool storedAll = Data::RunUnit(QStringLiteral("The person's changes"), [&] {
        // Each run starts without a refusal. One left from an earlier run would be returned below
        // even if this run stored everything.
        refusal.reset();
        // A fresh copy for each run, because the barcode may be replaced below and the next run
        // must start again from the edit's own number.
        PersonRecord written = edit;
        // Needed only for a number that is new to this person; keeping the stored barcode or
        // clearing it to 0 cannot collide with anybody.
        if (newBarcode && !People::LockBarcodes()) return false;
        Data::RowSet row;
        if (!Data::DBSelect(row, QStringLiteral("SELECT * FROM staff WHERE `StaffID`=? FOR UPDATE"), {edit.id}))
            return false;
        // The check that counts: the row is locked now, so its version holds until the write. The
        // assignment keeps the refusal for the return after the unit.
        if ((refusal = Data::ReadForSave(row, loaded.seq))) return false;
        if (newBarcode) {
            // Another user may have given the number to somebody else since it was drawn: the next free one.
            Data::RowSet held;
            if (!Data::DBSelect(held,
                                QStringLiteral("SELECT StaffID FROM staff WHERE Barcode=? AND StaffID<>? LIMIT 1"),
                                {edit.barcode, edit.id}))
                return false;
            if (!held.AtEnd()) {
                held.Close();
                written.barcode = People::GetBarcode();
                // 0 means that no number was obtained; the save is given up rather than storing
                // the person without the requested barcode.
                if (written.barcode == 0) return false;
            }
        }
        // Tells the caller the number that is written, which may not be the one in the edit. It is
        // set before the write and so counts only after Saved.
        if (barcode) *barcode = written.barcode;
        row.Edit();
        // Takes the values from written, not from edit, or a replaced barcode would be lost.
        for (const auto& [column, value] : Columns(written, withDiet)) row.SetValue(column, value);
        row.SetValue(QStringLiteral("UpdateBy"), Data::Session.CurUser);
        row.SetValue(QStringLiteral("UpdateDate"), now);
        // The next version: an edit loaded at 7 stores 8, and another window that still holds 7 is
        // refused at its own save.
        row.SetValue(QStringLiteral("Seq"), loaded.seq + 1);
        if (!Data::DBSaveRecord(row)) return false;
        row.Close();
        // The person's line goes before the skills', as the skills follow the person's row.
        Log::LogItem(Log::Phase::After, RecordCode::Person, Log::Action::Update, edit.id, text);
        for (const PersonSkill& s : edit.skills) {
            // Modified decides alone: a skill marked Delete without it is passed over too.
            if (!s.entry.Modified) continue;
            // A new skill has ID 0 and no stored row, so there is no version to compare.
            if (s.entry.SkillID > 0) {
                // Another user may have changed or deleted the row since it was loaded (the camper qualifications
                // window writes the same rows): the save is refused rather than writing over that change.
                std::optional<Data::SaveResult> changed =
                    Data::CheckRow(RecordCode::Skill, s.entry.SkillID, s.entry.Seq, QString());
                // A row to be deleted that is gone already is what the user asked for.
                if (changed && !(s.entry.Delete && changed->status == Data::SaveResult::Status::Gone)) {
                    // Names the skill in the refusal, since the edit may carry many skills and
                    // only this one stands in the way.
                    changed->row = QStringLiteral("Skill ") + Events::GetActName(s.entry.ActID) +
                                   QStringLiteral(" of ") + People::GetPersonName(edit.id, false, false);
                    // Must be set before returning false: the unit's result alone cannot tell a
                    // refusal from a failed write.
                    refusal = std::move(changed);
                    return false;
                }
                // Only one case gets here with changed set: a skill to be deleted whose row is
                // gone already, so nothing is left to do.
                if (changed) continue;
            }
            if (s.entry.Delete) {
                // A skill that was added and deleted before it was ever saved has no row; it is
                // dropped without touching the database.
                if (s.entry.SkillID > 0 && !People::DeleteSkill(s.entry.SkillID)) return false;
            } else if (!SaveSkill(edit.id, s, sources)) {
                return false;
            }
        }
        return true;
    });
    // Asked before storedAll, because a refusal makes the unit fail as well; the other way round,
    // the user's reason would be lost in the plain failure.
    if (refusal) return *refusal;
    if (!storedAll) return failed;
    Data::SaveResult saved;
    saved.status = Data::SaveResult::Status::Saved;
    // The caller must take over this version for its loaded record, or its next save would be
    // refused as outdated.
    saved.seq = loaded.seq + 1;
    saved.updateDate = now;
    return saved;
}

}  // namespace People::PersonStore
