// Deleting an activity from its editor, and the skill-row deletion it shares with the qualification window.
#include "facilities/ActivityEditFixture.h"
#include "people/People.h"

#include <QPushButton>

namespace {

// Adds people and skills to the activity editor's fixture. The tests press the editor's delete
// button and compare the boxes, the remaining rows and the change lines.
class ActivityDelete : public ActivityEdit {
protected:
    // The question mark stays in the text for Add to bind to the new row's ID. Both names go in
    // through one arg call, which leaves %3 for the kind.
    qint64 AddPerson(const QString& first, const QString& last, qint64 kind) {
        return Add(RecordCode::Person, QString("UPDATE staff SET Firstname='%1', Lastname='%2', StaffType=%3 "
                                               "WHERE StaffID=?")
                                           .arg(first, last)
                                           .arg(kind));
    }
    qint64 AddSkill(qint64 person, qint64 act, qint64 permission = 1) {
        return Add(RecordCode::Skill, QString("UPDATE skill SET StaffID=%1, ActID=%2, Permission=%3 WHERE SkillID=?")
                                          .arg(person)
                                          .arg(act)
                                          .arg(permission));
    }
    // Table and column names cannot be bound as SQL parameters, so they are put into the text and
    // only the ID is bound.
    qint64 Rows(const char* table, const char* key, qint64 id) {
        return Count(QString("SELECT COUNT(*) FROM %1 WHERE %2=?").arg(table, key), {id});
    }
};

TEST_F(ActivityDelete, DeleteSkillLogsAndRemovesOneRowAndIgnoresAMissingID) {
    const qint64 ann = AddPerson("Ann", "Lee", 14);
    // A second skill of the same person shows that the deletion goes by SkillID and not by person.
    const qint64 kept = AddSkill(ann, swim);
    const qint64 skill = AddSkill(ann, canoe);
    // No row has this ID. The call still answers true, and no change line is written.
    EXPECT_TRUE(People::DeleteSkill(skill + 1000));
    EXPECT_TRUE(Changes().isEmpty());
    EXPECT_TRUE(People::DeleteSkill(skill));
    EXPECT_EQ(Rows("skill", "SkillID", skill), 0);
    EXPECT_EQ(Rows("skill", "SkillID", kept), 1);
    EXPECT_EQ(Changes(), QStringList({"D|10012|" + People::GetPersonName(ann) + " Deleted Skill/Qualification Canoe"}));
}

TEST_F(ActivityDelete, AHiddenEventRefusesTheDeletion) {
    const qint64 actLoc = AddLocName(swim, "Pool", lake);
    // Hidden events count as scheduled too, so this one alone is enough to block the deletion.
    Add(RecordCode::Event,
        QString("UPDATE event SET ActID=%1, ActLocID=%2, HiddenEvent=1, Day=3 WHERE EventID=?").arg(swim).arg(actLoc));
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Swim");
    // The refusal is the only box: the events are checked before the user is asked to confirm.
    ui.ExpectBox(1);
    form->click("cmdDelete");
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].message, "This Activity cannot be deleted because it is scheduled in events.");
    EXPECT_EQ(ui.Boxes()[0].icon, Util5::Icon::Stop);
    EXPECT_EQ(Rows("act", "ActID", swim), 1);
    EXPECT_EQ(Rows("actloc", "ActLocID", actLoc), 1);
    EXPECT_TRUE(Changes().isEmpty());
}

TEST_F(ActivityDelete, CancelChangesNothingAndTheQuestionUsesTheTypedName) {
    AddLocName(swim, "Pool", lake);
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Swim");
    form->type("txtName", "Archery");
    // The third button is the one that cancels. Swim has no skills here, so the plain question
    // appears instead of the warning about skills.
    ui.ExpectBox(Util5::Button::Third);
    form->click("cmdDelete");
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].message, "Really delete Activity Archery ?");
    EXPECT_EQ(ui.Boxes()[0].icon, Util5::Icon::Question);
    EXPECT_EQ(Rows("act", "ActID", swim), 1);
    EXPECT_EQ(Rows("actloc", "ActID", swim), 1);
    EXPECT_TRUE(Changes().isEmpty());
    EXPECT_TRUE(Enabled("txtName"));
}

TEST_F(ActivityDelete, SkillsLocationNamesAndSetMembersGoWithTheActivity) {
    QList<qint64> people, skills, others;
    for (const char* first : {"Ann", "Bob", "Cy"}) {
        people << AddPerson(first, "Lee", 14);
        // The second person gets permission 0, the others 1. The skill is deleted and logged
        // whatever its permission.
        skills << AddSkill(people.last(), canoe, people.size() == 2 ? 0 : 1);
        others << AddSkill(people.last(), swim);
    }
    // Canoe has two location names and Swim one, so the deletion must take both of Canoe's and
    // leave the other.
    const qint64 dock = AddLocName(canoe, "Dock", lake);
    const qint64 shed = AddLocName(canoe, "Shed", studio);
    const qint64 pool = AddLocName(swim, "Pool", lake);
    const qint64 etype = Add(RecordCode::EventType, "UPDATE etype SET Name='Boating' WHERE ETypeID=?");
    const qint64 member =
        Add(RecordCode::EventTypeSet,
            QString("UPDATE etypeset SET ETypeID=%1, ActLocID=%2 WHERE ETypeSetID=?").arg(etype).arg(dock));
    // This member is in the same event type but points to Swim's location name, so it must
    // survive: set members go by location name, not by event type.
    const qint64 otherMember =
        Add(RecordCode::EventTypeSet,
            QString("UPDATE etypeset SET ETypeID=%1, ActLocID=%2 WHERE ETypeSetID=?").arg(etype).arg(pool));
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Canoe");
    // Typed, not saved: the question and the log name it so; the stored row goes all the same.
    form->type("txtName", "Canoe Club");
    ui.ExpectBox(Util5::Button::First);
    form->click("cmdDelete");
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].message,
              "There are Skills for Canoe Club. If you delete Canoe Club, these skills will also be deleted.");

    // The order is part of the check: skills in the order they were added, the activity, then each
    // location name with its set member logged before it. Skill and set lines carry the stored
    // name Canoe, while the activity's own line has the typed Canoe Club.
    QStringList expected;
    for (qint64 person : people)
        expected << "D|10012|" + People::GetPersonName(person) + " Deleted Skill/Qualification Canoe";
    expected << "D|10003|Canoe Club Deleted"
             << "D|11045|Boating Deleted Canoe Dock from Event Set"
             << "D|10011|Dock Deleted"
             << "D|10011|Shed Deleted";
    EXPECT_EQ(Changes(), expected);
    EXPECT_EQ(Rows("act", "ActID", canoe), 0);
    EXPECT_EQ(Rows("actloc", "ActID", canoe), 0);
    EXPECT_EQ(Rows("actloc", "ActLocID", pool), 1);
    EXPECT_EQ(Rows("etypeset", "ETypeSetID", member), 0);
    EXPECT_EQ(Rows("etypeset", "ETypeSetID", otherMember), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM skill WHERE ActID=?", {canoe}), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM skill WHERE ActID=?", {swim}), 3);
    // Only the skill goes, the person who held it stays.
    EXPECT_NE(Rows("staff", "StaffID", people[0]), 0);
    (void)shed;

    EXPECT_EQ(Listed(), QStringList({"Pottery", "Swim"}));
    EXPECT_TRUE(Selected().isEmpty());
    // The typed name was never saved, so the flag has to be cleared or the next pick could ask
    // about changes to an activity that is gone.
    EXPECT_FALSE(w->TestProbe().Modified);
    for (const char* control : {"txtName", "cmdDelete", "cmdOK", "cmdApply"}) EXPECT_FALSE(Enabled(control)) << control;
    EXPECT_TRUE(Enabled("cmdAdd"));

    // Another activity loads without a question; Add works as ever.
    Pick("Pottery");
    EXPECT_EQ(form->text("txtName"), "Pottery");
    form->click("cmdAdd");
    // Pottery, Swim and the newly added entry.
    EXPECT_EQ(Listed().size(), 3);
    // Still only the deletion's question, so neither the pick nor the add put up a box.
    EXPECT_EQ(ui.Boxes().size(), 1);
}

TEST_F(ActivityDelete, AnActivityAlreadyGoneOrAUserWithoutTheRightDeletesNothing) {
    const qint64 ann = AddPerson("Ann", "Lee", 14);
    const qint64 canoeSkill = AddSkill(ann, canoe);
    const qint64 swimSkill = AddSkill(ann, swim);
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    {
        SCOPED_TRACE("removed by another user after loading");
        Pick("Canoe");
        // The row is removed behind the loaded form. The skill stays, so the question still comes
        // first and the missing row is found only after the answer.
        Exec("DELETE FROM act WHERE ActID=?", {canoe});
        ui.ExpectBox(Util5::Button::First);
        // Told so, with the list refilled and the form off, as the other editors do.
        ui.ExpectBox(1, "Cannot delete this record because it no longer exists");
        form->click("cmdDelete");
        EXPECT_EQ(ui.Boxes().size(), 2);
        // Finding the activity gone stops the whole deletion, so even a skill that still refers to
        // it is kept.
        EXPECT_EQ(Rows("skill", "SkillID", canoeSkill), 1);
        EXPECT_TRUE(Changes().isEmpty());
        EXPECT_EQ(Listed(), QStringList({"Pottery", "Swim"}));
        EXPECT_FALSE(Enabled("txtName"));
        EXPECT_FALSE(w->TestProbe().Modified);
    }
    {
        SCOPED_TRACE("the Activities privilege withdrawn after loading");
        Pick("Swim");
        ASSERT_TRUE(Enabled("cmdDelete"));
        // The button was enabled when the activity was loaded and is not updated by this, so the
        // right has to be checked again on the click. The refusal comes in place of the question.
        Data::Session.PrivActivity = false;
        ui.ExpectBox(1, "You are not allowed to change activities");
        w->cmdDelete->click();
        EXPECT_EQ(Rows("act", "ActID", swim), 1);
        EXPECT_EQ(Rows("skill", "SkillID", swimSkill), 1);
        EXPECT_TRUE(Changes().isEmpty());
    }
}

// The deletion is one unit that checks the events again under the activity's lock: an event another user adds
// while the question is up refuses it, and a refused delete of the activity's own row keeps its skills, location
// names and set members, with no line written. Either way the form keeps the activity.
TEST_F(ActivityDelete, AnEventAddedMeanwhileOrARefusedRowKeepsEverything) {
    // One way for the deletion to fail after the user has confirmed it.
    struct Case {
        const char* name;
        bool eventMeanwhile;  // else a trigger refuses the activity's own row
        QString then;         // the box after the question
    };
    const Case cases[] = {
        {"an event added while the question is up", true,
         "This Activity cannot be deleted because it is scheduled in events."},
        {"the activity's row refused by the database", false, "Database error"},
    };
    // The window is opened once for both cases, so the second also shows that the form still works
    // after a refused deletion.
    ASSERT_TRUE(Open());
    const qint64 ann = AddPerson("Ann", "Lee", 14);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 skill = AddSkill(ann, canoe);
        const qint64 dock = AddLocName(canoe, "Dock", lake);
        const qint64 etype = Add(RecordCode::EventType, "UPDATE etype SET Name='Boating' WHERE ETypeID=?");
        const qint64 member =
            Add(RecordCode::EventTypeSet,
                QString("UPDATE etypeset SET ETypeID=%1, ActLocID=%2 WHERE ETypeSetID=?").arg(etype).arg(dock));
        // The trigger blocks only the row in act. Deletes of skills, location names and set
        // members would succeed by themselves, so finding them afterwards shows that the whole
        // unit was undone.
        if (!c.eventMeanwhile)
            Exec(
                "CREATE TRIGGER refuse_delete BEFORE DELETE ON act FOR EACH ROW SIGNAL SQLSTATE '45000' SET "
                "MESSAGE_TEXT='refused'");
        qint64 event = 0;
        {
            ScriptedUi ui;
            Pick("Canoe");
            // The callback runs while the question is up, after the first check for events has
            // passed and before the answer is acted on. Only the second check can see the event it
            // adds. In the trigger case it does nothing.
            ui.ExpectBox(Util5::Button::First, "There are Skills for Canoe", [&] {
                if (c.eventMeanwhile)
                    event = Add(RecordCode::Event,
                                QString("UPDATE event SET ActID=%1, ActLocID=%2 WHERE EventID=?").arg(canoe).arg(dock));
            });
            ui.ExpectBox(1, c.then);
            form->click("cmdDelete");
            EXPECT_EQ(ui.Boxes().size(), 2);
            EXPECT_EQ(Listed(), QStringList({"Canoe", "Pottery", "Swim"}));
            EXPECT_TRUE(Enabled("txtName"));
        }
        // A trigger belongs to the table and outlives the statement that made it, so later
        // deletions of activities would fail too if it stayed.
        if (!c.eventMeanwhile) Exec("DROP TRIGGER refuse_delete");
        EXPECT_EQ(Rows("act", "ActID", canoe), 1);
        EXPECT_EQ(Rows("skill", "SkillID", skill), 1);
        EXPECT_EQ(Rows("actloc", "ActLocID", dock), 1);
        EXPECT_EQ(Rows("etypeset", "ETypeSetID", member), 1);
        // Lines for the skills must not outlast the undone unit either, or the log would report
        // deletions that did not happen.
        EXPECT_TRUE(Changes().isEmpty());
        // The next case starts from the same activity.
        if (event) Exec("DELETE FROM event WHERE EventID=?", {event});
        // Each case adds its own skill, location name and set member, so these are removed before
        // the next one.
        Exec("DELETE FROM etypeset WHERE ETypeSetID=?", {member});
        Exec("DELETE FROM actloc WHERE ActLocID=?", {dock});
        Exec("DELETE FROM skill WHERE SkillID=?", {skill});
    }
}

}  // namespace
