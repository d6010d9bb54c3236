// The person store on its own: every column of the person's row goes through a save and comes back by a load, and a
// save over another user's, or of a person who is gone, writes nothing.
#include "people/PersonStore.h"
#include "people/StaffEditorFixture.h"

#include <functional>
#include <iterator>
#include <utility>

namespace {

using People::PersonRecord;
namespace Store = People::PersonStore;

// Works on the store directly, without a form: the record is loaded, changed in memory and saved,
// and the row and the change log are then read back. The people, departments and other ids come
// from the base fixture.
class PersonStoreTest : public StaffEditor {
protected:
    // Whether two values of a field read the same, as the field's kind compares them.
    static bool Same(const Store::Field& f, const PersonRecord& a, const PersonRecord& b) {
        const QVariant x = f.get(a), y = f.get(b);
        // Text treats null and empty as equal, and dates ignore the time of day. All remaining
        // kinds are compared as whole numbers, so text in such a field would count as 0 and could
        // hide a difference.
        switch (f.kind) {
            case Store::Kind::Text:
                return x.toString() == y.toString();
            case Store::Kind::Check:
                return x.toBool() == y.toBool();
            case Store::Kind::Date:
                return x.toDateTime().date() == y.toDateTime().date();
            default:
                return x.toLongLong() == y.toLongLong();
        }
    }
    // A value differing from the loaded one in every column.
    PersonRecord EveryFieldChanged(const PersonRecord& loaded) const {
        // Starting from the loaded record keeps what is not edited here, above all the id and the
        // row version that the save depends on.
        PersonRecord e = loaded;
        e.firstname = "Anna", e.lastname = "Leigh", e.nickname = "Nan", e.pname = "AnnaL";
        e.email = "anna@example.org", e.diet = "Vegan", e.notes = "Sings", e.dayChoice = "Mon", e.nitChoice = "Tue";
        // The flags are flipped rather than set, so they differ from the loaded ones whatever
        // those are. The fixed values further down have no such guarantee, and the test checks
        // them before it saves.
        e.useNickname = !loaded.useNickname, e.active = !loaded.active, e.contractIn = !loaded.contractIn;
        e.updateIn = !loaded.updateIn, e.signupComplete = !loaded.signupComplete, e.veteran = !loaded.veteran;
        e.xcit = !loaded.xcit, e.allowHoles = !loaded.allowHoles, e.specialOff = !loaded.specialOff;
        e.gender = 2, e.yearsOfService = 4, e.externalID = 77, e.barcode = 4711;
        e.bunkID = bunk, e.unitID = unit, e.dept1ID = arts, e.dept2ID = crafts, e.dept3ID = water;
        e.dept1Target = 50, e.dept2Target = 30, e.dept3Target = 20, e.staffType = 5, e.timeOffPlanID = plan;
        e.dayOff = 3, e.nitOff = 4;
        e.startDate = QDateTime(QDate(2025, 6, 26), QTime(0, 0));
        e.endDate = QDateTime(QDate(2025, 8, 2), QTime(0, 0));
        e.birthDate = QDateTime(QDate(2009, 3, 4), QTime(0, 0));
        return e;
    }
};

TEST_F(PersonStoreTest, EveryColumnSavedComesBackLoadedAndIsListedInTheChangeLine) {
    ScriptedUi ui;
    const std::optional<PersonRecord> loaded = Store::Load(ann);
    ASSERT_TRUE(loaded);
    const PersonRecord edit = EveryFieldChanged(*loaded);
    // The edit must reach every column, or a column mixed up with another could pass unseen.
    for (const Store::Field& f : Store::Fields()) EXPECT_FALSE(Same(f, edit, *loaded)) << f.column;

    // The loaded record goes along with the edited one, so that the save can tell what has
    // changed.
    const Data::SaveResult saved = Store::Save(edit, *loaded, true, {});
    ASSERT_TRUE(saved.Saved());
    // One save raises the row version by exactly one, however many columns it writes.
    EXPECT_EQ(saved.seq, loaded->seq + 1);
    const std::optional<PersonRecord> back = Store::Load(ann);
    ASSERT_TRUE(back);
    // Column by column, written out here rather than taken from the store's table, so a column paired with the wrong
    // member shows on either side: what the row holds, and what the load gives back.
    using Get = std::function<QVariant(const PersonRecord&)>;
    // The dates are cut down to their day here. That also gives their QVariant the type QDate, by
    // which the loop below recognises them.
    const std::pair<const char*, Get> columns[] = {
        {"Firstname", [](auto& r) { return r.firstname; }},
        {"Lastname", [](auto& r) { return r.lastname; }},
        {"Nickname", [](auto& r) { return r.nickname; }},
        {"UseNickname", [](auto& r) { return r.useNickname; }},
        {"Pname", [](auto& r) { return r.pname; }},
        {"Gender", [](auto& r) { return r.gender; }},
        {"EMail", [](auto& r) { return r.email; }},
        {"Diet", [](auto& r) { return r.diet; }},
        {"Active", [](auto& r) { return r.active; }},
        {"StartDate", [](auto& r) { return r.startDate.date(); }},
        {"EndDate", [](auto& r) { return r.endDate.date(); }},
        {"BirthDate", [](auto& r) { return r.birthDate.date(); }},
        {"ExternalID", [](auto& r) { return r.externalID; }},
        {"ContractIn", [](auto& r) { return r.contractIn; }},
        {"UpdateIn", [](auto& r) { return r.updateIn; }},
        {"SignupComplete", [](auto& r) { return r.signupComplete; }},
        {"Notes", [](auto& r) { return r.notes; }},
        {"BunkID", [](auto& r) { return r.bunkID; }},
        {"UnitID", [](auto& r) { return r.unitID; }},
        {"Dept1ID", [](auto& r) { return r.dept1ID; }},
        {"Dept1Target", [](auto& r) { return r.dept1Target; }},
        {"Dept2ID", [](auto& r) { return r.dept2ID; }},
        {"Dept2Target", [](auto& r) { return r.dept2Target; }},
        {"Dept3ID", [](auto& r) { return r.dept3ID; }},
        {"Dept3Target", [](auto& r) { return r.dept3Target; }},
        {"StaffType", [](auto& r) { return r.staffType; }},
        {"Veteran", [](auto& r) { return r.veteran; }},
        {"XCIT", [](auto& r) { return r.xcit; }},
        {"AllowHoles", [](auto& r) { return r.allowHoles; }},
        {"TimeOffPlanID", [](auto& r) { return r.timeOffPlanID; }},
        {"DayOff", [](auto& r) { return r.dayOff; }},
        {"DayChoice", [](auto& r) { return r.dayChoice; }},
        {"NitOff", [](auto& r) { return r.nitOff; }},
        {"NitChoice", [](auto& r) { return r.nitChoice; }},
        {"SpecialOff", [](auto& r) { return r.specialOff; }},
        {"YearsOfService", [](auto& r) { return r.yearsOfService; }},
        {"Barcode", [](auto& r) { return r.barcode; }},
    };
    // A column added to the store but not to this list would go unchecked. The differing counts
    // give it away.
    EXPECT_EQ(qsizetype(std::size(columns)), Store::Fields().size());
    for (const auto& [column, get] : columns) {
        const QVariant want = get(edit);
        // The type of the expected value decides how the row is read: a date through DATE(), so
        // that no time of day gets into the text, everything else as it stands.
        const QString stored = want.typeId() == QMetaType::QDate
                                   ? Value(QString("SELECT DATE(`%1`) FROM staff WHERE StaffID=?").arg(column), {ann})
                                   : Value(QString("SELECT `%1` FROM staff WHERE StaffID=?").arg(column), {ann});
        // Brings the value into the form the server prints: dates as 2025-06-26, flags as 1 or 0,
        // the rest as plain text.
        const QString expected = want.typeId() == QMetaType::QDate  ? want.toDate().toString(Qt::ISODate)
                                 : want.typeId() == QMetaType::Bool ? QString::number(int(want.toBool()))
                                                                    : want.toString();
        EXPECT_EQ(stored, expected) << column;
        // The second half of the round trip. If saving and loading mixed up the same two columns,
        // this check alone would pass, and only the comparison with the row would show it.
        EXPECT_EQ(get(*back), want) << column;
    }
    EXPECT_EQ(back->seq, saved.seq);
    // The save stamps the row with the user who is logged in, not with anything from the edited
    // record.
    EXPECT_EQ(back->updateBy, admin);

    // The line names every labelled column; the diet only for who may see it.
    const QString line = Store::ChangeText(edit, *loaded, true);
    // The expected line is built by the store itself, so this shows only that the save logs that
    // text. What the text says is checked below.
    EXPECT_EQ(Changes().last(), "U|10002|" + line);
    qsizetype labelled = 0;
    // An empty label means the column is saved but never named in the change line. The first
    // character tells: it is 0 for an empty text.
    for (const Store::Field& f : Store::Fields()) labelled += *f.label ? 1 : 0;
    // Every item has the separator in front of it, the first one included, so separators and items
    // are equal in number. This holds only as long as no edited value contains a semicolon
    // followed by a blank.
    EXPECT_EQ(line.count("; "), labelled);
    // One item fewer, the diet. The other columns must not disappear with it.
    EXPECT_EQ(Store::ChangeText(edit, *loaded, false).count("; "), labelled - 1);
    // The line opens with the name before the edit, so the reader can tell whose record was
    // changed even after a renaming.
    EXPECT_TRUE(line.startsWith("Updated Ann Lee; First name: Anna; Last name: Leigh; ")) << line.toStdString();
    // A department appears as its id and a target with a percent sign.
    EXPECT_TRUE(line.contains("; Department 2: " + QString::number(crafts) + "; Department 2 Target: 30%"));
}

TEST_F(PersonStoreTest, ARefusedSaveWritesNeitherThePersonNorASkill) {
    ScriptedUi ui;
    struct Case {
        const char* what;
        // Gets the edited record, so a case can spoil either the record in memory or the row in
        // the database.
        std::function<void(PersonRecord&)> before;  // what happens between load and save
        Data::SaveResult::Status status;
        QString changedBy;
    };
    const Case cases[] = {
        {"saved by another user",
         [this](PersonRecord&) {
             // Only the version and the user are touched, which is enough: the version decides
             // about the refusal, and the user supplies the name in the result.
             Other()->Run("UPDATE staff SET Seq=Seq+1, UpdateBy=? WHERE StaffID=?", {bea, ann});
         },
         Data::SaveResult::Status::Changed, "Bea Baker"},
        {"no person loaded", [](PersonRecord& e) { e.id = 0; }, Data::SaveResult::Status::Gone, ""},
        // Last: the person is gone for good.
        {"deleted by another user", [this](PersonRecord&) { Exec("DELETE FROM staff WHERE StaffID=?", {ann}); },
         Data::SaveResult::Status::Gone, ""},
    };
    // Every case loads afresh. The first leaves the row one version higher, and the new load picks
    // that up, so the second is refused for its id of 0 alone. The deletion has to come last,
    // because no load would succeed after it.
    for (const Case& c : cases) {
        const std::optional<PersonRecord> loaded = Store::Load(ann);
        ASSERT_TRUE(loaded) << c.what;
        PersonRecord edit = *loaded;
        // A real change, so that an empty result below cannot come from there being nothing to
        // save.
        edit.nickname = "Annie";
        People::PersonSkill skill;
        // The skill is marked as modified so that a save going through would write it. Without
        // that, the empty skill table would prove nothing.
        skill.entry.ActID = canoe, skill.entry.Level = 2, skill.entry.Modified = true;
        edit.skills.push_back(skill);
        c.before(edit);
        // Counted after the case has done its damage, so that only lines written by the save
        // itself can make a difference.
        const int lines = Changes().size();
        const Data::SaveResult result = Store::Save(edit, *loaded, true, {});
        EXPECT_EQ(result.status, c.status) << c.what;
        EXPECT_EQ(result.changedBy, c.changedBy) << c.what;
        EXPECT_EQ(Changes().size(), lines) << c.what;
        // The person and the skills stand or fall together: a refusal found at the person's row
        // must not leave a skill behind.
        EXPECT_EQ(Value("SELECT COUNT(*) FROM skill"), "0") << c.what;
        EXPECT_EQ(Value("SELECT COUNT(*) FROM staff WHERE Nickname='Annie'"), "0") << c.what;
    }
}

}  // namespace
