// The medication store on the small season: what a save writes comes back on load as typed while the columns hold
// only the enciphered form, a save over a row changed or deleted meanwhile writes nothing, and the change-log text
// names the changed texts without showing them.
#include "data/Data_Cipher.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "medical/MedicationStore.h"
#include "people/People.h"
#include "support/ScriptedUi.h"
#include "support/Season.h"
#include "util/Util5.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Medical::MedicationRecord;
namespace Store = Medical::MedicationStore;
using Status = Data::SaveResult::Status;

// Runs the store against real rows: Loaded adds one and loads it, Typed edits a copy of the
// record, and Stored reads the raw columns past the store.
class MedicationStoreTest : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BuildSeason();
        if (HasFatalFailure()) return;
        ui = std::make_unique<ScriptedUi>();
        Data::Session.CurUser = season.admin;
        person = season.camper[0];
        key = People::GetMEK(person);
        ASSERT_FALSE(key.isEmpty());
    }
    void TearDown() override {
        ui.reset();
        SeasonTest::TearDown();
    }

    // A stored record as the window loads it.
    MedicationRecord Loaded() {
        // Adds a new row at each call, so no case works on a row that an earlier case changed.
        const qint64 id = Store::Add(person);
        EXPECT_GT(id, 0);
        std::optional<MedicationRecord> record;
        EXPECT_TRUE(Store::Load(id, key, record));
        EXPECT_TRUE(record.has_value());
        // A function that returns a value cannot use ASSERT, so after a failed load the test goes
        // on with a default record, already marked as failed.
        return record.value_or(MedicationRecord{});
    }
    QString Stored(qint64 id, const QString& column) {
        // Reads what the column holds, without deciphering. The column name is joined into the
        // text because a placeholder can stand only for a value. A deleted row gives "(none)".
        auto rs = Other()->Run("SELECT `" + column + "` FROM medication WHERE MedID=?", {id});
        return rs && !rs->AtEnd() ? rs->StringValue(0) : QString("(none)");
    }

    std::unique_ptr<ScriptedUi> ui;
    qint64 person = 0;
    QString key;
};

MedicationRecord Typed(const MedicationRecord& loaded) {
    // Starting from the loaded record keeps its id, its seq and the flags not set here.
    MedicationRecord edit = loaded;
    edit.medication = QStringLiteral("Ibuprofène 200");
    edit.dose = QStringLiteral("2 tabs");
    edit.startDate = QDateTime(QDate(2026, 7, 1), QTime(0, 0));
    edit.endDate = QDateTime(QDate(2026, 7, 9), QTime(0, 0));
    edit.lunch = true;
    edit.prn = true;
    edit.prnInfo = QStringLiteral("pain");
    // The last character takes two UTF-16 units and four UTF-8 bytes, so a step that cut or
    // narrowed the text would show.
    edit.notes = QStringLiteral("with food 🍞");
    return edit;
}

TEST_F(MedicationStoreTest, ASaveComesBackAsTypedOrIsRefusedWithoutAWrite) {
    // What another user does between the load and the save; the update names the other user first.
    const struct {
        const char* name;
        const char* meanwhile;
        Status status;
    } cases[] = {
        {"nobody else", nullptr, Status::Saved},
        {"saved by another user", "UPDATE medication SET Seq=Seq+1, UpdateBy=? WHERE MedID=?", Status::Changed},
        {"deleted", "DELETE FROM medication WHERE MedID=?", Status::Gone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MedicationRecord loaded = Loaded();
        const MedicationRecord edit = Typed(loaded);
        // The update has two placeholders, the user and then the row, while the delete has one, so
        // the bound values depend on the case.
        if (c.meanwhile)
            Exec(c.meanwhile,
                 c.status == Status::Changed ? QVariantList{season.admin, loaded.id} : QVariantList{loaded.id});
        // Read after the other user's step, so the later comparison shows only what Save did. For
        // the deleted row both reads give "(none)".
        const QString before = Stored(loaded.id, "Medication");

        // In the second case Seq has gone up by 1 since the load, so loaded.seq no longer fits the
        // row, and the save must report that instead of writing over it.
        const Data::SaveResult result = Store::Save(edit, loaded, key);
        EXPECT_EQ(result.status, c.status);
        if (c.status != Status::Saved) {
            // Nothing of the edit reached the row.
            EXPECT_EQ(Stored(loaded.id, "Medication"), before);
            continue;
        }
        EXPECT_EQ(result.seq, loaded.seq + 1);
        // Looks for the plain text anywhere in the column, so a longer stored value that contains
        // it is caught too.
        for (const auto& [column, plain] : {std::pair<const char*, QString>{"Medication", edit.medication},
                                            {"Dose", edit.dose},
                                            {"PRNInfo", edit.prnInfo},
                                            {"Notes", edit.notes}})
            EXPECT_FALSE(Stored(loaded.id, column).contains(plain)) << column << " is stored plain";
        std::optional<MedicationRecord> back;
        ASSERT_TRUE(Store::Load(loaded.id, key, back));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->medication, edit.medication);
        EXPECT_EQ(back->dose, edit.dose);
        EXPECT_EQ(back->prnInfo, edit.prnInfo);
        EXPECT_EQ(back->notes, edit.notes);
        EXPECT_EQ(back->startDate.date(), edit.startDate.date());
        EXPECT_EQ(back->endDate.date(), edit.endDate.date());
        // Typed sets lunch and prn; the other three must still be false, as in the new row.
        EXPECT_EQ(std::make_tuple(back->breakfast, back->lunch, back->dinner, back->bedtime, back->prn),
                  std::make_tuple(false, true, false, false, true));
        // The returned seq must be the stored one, or a further save based on it would not fit the
        // row.
        EXPECT_EQ(back->seq, result.seq);
        // Listed under the person with the same plain texts.
        QList<MedicationRecord> listed;
        ASSERT_TRUE(Store::List(person, key, listed));
        ASSERT_FALSE(listed.isEmpty());
        // Relies on the list ending with the row added last.
        EXPECT_EQ(listed.last().notes, edit.notes);
    }
}

TEST_F(MedicationStoreTest, TheChangeTextNamesChangedTextsWithoutShowingThem) {
    // Built in memory only: ChangeText compares two records and needs no stored row.
    MedicationRecord loaded;
    loaded.medication = QStringLiteral("Secretol");
    loaded.dose = QStringLiteral("5 mg");
    loaded.startDate = QDateTime(QDate(2026, 7, 1), QTime(0, 0));
    loaded.endDate = QDateTime(QDate(2026, 7, 5), QTime(0, 0));
    loaded.breakfast = true;
    const struct {
        const char* name;
        std::function<void(MedicationRecord&)> change;
        QString text;
    } cases[] = {
        {"nothing", [](MedicationRecord&) {}, "Updated Medication"},
        {"texts",
         [](MedicationRecord& r) {
             r.medication = "Hiddenol";
             r.dose = "9 mg";
             r.prnInfo = "x";
             r.notes = "private";
         },
         "Updated Medication; Medication name; Dose; PRN Info; Notes"},
        {"dates and times",
         [](MedicationRecord& r) {
             // Dates and flags are logged with their new value, unlike the texts: breakfast goes
             // from true to false and reads "False". The unchanged start date is left out.
             r.endDate = QDateTime(QDate(2026, 7, 6), QTime(0, 0));
             r.breakfast = false;
             r.bedtime = true;
         },
         "Updated Medication; End Date: " + Util5::ShortDate(QDate(2026, 7, 6)) + "; Breakfast: False; Bed Time: True"},
    };
    for (const auto& c : cases) {
        // Each case changes a fresh copy, so the changes do not add up from case to case.
        MedicationRecord edit = loaded;
        c.change(edit);
        const QString text = Store::ChangeText(edit, loaded);
        EXPECT_EQ(text, c.text) << c.name;
        EXPECT_FALSE(text.contains("Hiddenol") || text.contains("private") || text.contains("9 mg")) << c.name;
    }
    // A start date never stored counts as changed whatever is typed.
    MedicationRecord unset = loaded;
    unset.startDate = QDateTime();
    // The edit comes first and the stored record second, so here the start date goes from null to
    // July 1.
    EXPECT_EQ(Store::ChangeText(loaded, unset),
              "Updated Medication; Start Date: " + Util5::ShortDate(QDate(2026, 7, 1)));
}

}  // namespace
