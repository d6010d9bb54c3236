// The "Location Names" page of the activity editor: Add, Update, Delete and Restore on the entries in memory.
#include "facilities/ActivityEditFixture.h"

namespace {

TEST_F(ActivityEdit, AddTakesAHundredAndOneEntriesAndRefusesTheNext) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Swim");
    for (int i = 0; i < 101; ++i) form->click("cmdAddActLoc");
    EXPECT_EQ(w->TestProbe().LastActLoc, 100);
    EXPECT_TRUE(ui.Boxes().isEmpty());
    EXPECT_EQ(form->selectedRows("lstLocNames"), QStringList({"[New] (Update)"}));
    EXPECT_EQ(form->text("txtLocName"), "[New]");
    EXPECT_TRUE(w->chFindable->isChecked());
    EXPECT_TRUE(w->TestProbe().Modified);

    ui.ExpectBox(Util5::Button::First, "Cannot add any more Location Names at this time.");
    form->click("cmdAddActLoc");
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes().first().explanation, "Click Apply to save these, then you will be able to create more.");
    EXPECT_EQ(ui.Boxes().first().icon, Util5::Icon::Caution);
    EXPECT_EQ(w->TestProbe().LastActLoc, 100);
    EXPECT_EQ(LocRows().size(), 101);
}

// A location name stops where its column does, and says so: in its tip, and in words when the typing stops there.
TEST_F(ActivityEdit, TheLocationNameSaysItsLimit) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Swim");
    form->click("cmdAddActLoc");
    EXPECT_EQ(w->txtLocName->toolTip(), "Up to 20 characters");
    ui.ExpectBox(Util5::Button::First, "Location Name is longer than 20 characters");
    form->type("txtLocName", "Canoeing at the Lake Dock");
    EXPECT_EQ(w->txtLocName->text(), "Canoeing at the Lake");
    ASSERT_EQ(ui.Boxes().size(), 1);
    form->type("txtLocName", "Dock");
    EXPECT_EQ(ui.Boxes().size(), 1);
}

// Values typed on the page and then Add (rather than Update): the new entry takes them, nothing typed is dropped.
// With the page showing an entry as it stands, Add makes the blank "[New]" entry.
TEST_F(ActivityEdit, AddKeepsWhatWasTypedBeforeIt) {
    AddLocName(swim, "Pool", lake, 3);
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Swim");
    form->choose("lstLocNames", "Pool");
    form->click("cmdAddActLoc");
    EXPECT_EQ(form->text("txtLocName"), "[New]");

    form->type("txtLocName", "Dock");
    ChooseTag("cbxLoc", studio);
    form->choose("cbxQuality", 7);
    form->check("chHotDay");
    form->click("cmdAddActLoc");
    ASSERT_EQ(w->TestProbe().LastActLoc, 2);
    const Lists::ActLocRecord& added = w->TestProbe().LocNames[2];
    EXPECT_EQ(added.Name(), "Dock");
    EXPECT_EQ(added.LocID, studio);
    EXPECT_EQ(added.LocationQuality, 7);
    EXPECT_TRUE(added.HotDay);
    EXPECT_TRUE(added.Modified);
    EXPECT_EQ(form->text("txtLocName"), "Dock");
    // The entry that was shown keeps what it had.
    EXPECT_EQ(w->TestProbe().LocNames[1].Name(), "[New]");
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
}

// Delete (and Restore with nothing selected) leave the fields showing the entry with no row selected: Add then makes
// the blank entry, not a copy of the one shown, which Apply would store beside the deleted one.
TEST_F(ActivityEdit, AddAfterDeleteMakesTheBlankEntryNotACopy) {
    AddLocName(swim, "Lake", lake, 4);
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Swim");
    form->choose("lstLocNames", "Lake");
    form->click("cmdDeleteActLoc");
    EXPECT_EQ(form->text("txtLocName"), "Lake");
    form->click("cmdAddActLoc");
    EXPECT_EQ(LocRows(), QStringList({"Lake (Delete)", "[New] (Update)"}));
    EXPECT_EQ(w->TestProbe().LocNames[1].LocID, 0);

    // Restored, deleted again, then Restore with nothing selected.
    form->choose("lstLocNames", 0);
    form->click("cmdRestoreActLoc");
    form->click("cmdDeleteActLoc");
    ui.ExpectBox(Util5::Button::First, "Select a Location Name");
    form->click("cmdRestoreActLoc");
    EXPECT_EQ(form->text("txtLocName"), "Lake");
    form->click("cmdAddActLoc");
    EXPECT_EQ(LocRows(), QStringList({"Lake (Delete)", "[New] (Update)", "[New] (Update)"}));
    const Lists::ActLocRecord& added = w->TestProbe().LocNames[2];
    EXPECT_EQ(added.LocID, 0);
    EXPECT_EQ(added.LocationQuality, 0);
    EXPECT_EQ(ui.Boxes().size(), 1);
}

TEST_F(ActivityEdit, UpdateCopiesTheFieldsIntoTheSelectedEntry) {
    AddLocName(swim, "Pool", lake, 3);
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Swim");

    // Nothing selected, then no location chosen.
    ui.ExpectBox(Util5::Button::First, "Select a Location Name");
    form->click("cmdUpdateActLoc");
    ui.ExpectBox(Util5::Button::First, "Select a Location Name.");
    form->click("cmdDeleteActLoc");
    form->click("cmdAddActLoc");
    ui.ExpectBox(Util5::Button::First, "Select a Location");
    form->click("cmdUpdateActLoc");
    EXPECT_EQ(ui.Messages(), QStringList({"Select a Location Name", "Select a Location Name.", "Select a Location"}));

    struct Case {
        const char* typed;
        const char* stored;
    };
    // The field stops at the column's 20 characters, and says so.
    ui.AnswerAll("Location Name is longer than 20 characters", Util5::Button::First);
    for (const Case& c : {Case{"  Dock ", "Dock"}, Case{" (bLANK) ", ""},
                          Case{"Pier at the far end of the lake", "Pier at the far end"}}) {
        SCOPED_TRACE(c.typed);
        form->type("txtLocName", c.typed);
        ChooseTag("cbxLoc", studio);
        form->choose("cbxQuality", 8);
        form->check("chRainyDay");
        form->click("cmdUpdateActLoc");
        const Lists::ActLocRecord& e = w->TestProbe().LocNames[1];
        EXPECT_EQ(e.Name(), QString(c.stored));
        EXPECT_EQ(e.LocID, studio);
        EXPECT_EQ(e.LocationQuality, 8);
        EXPECT_TRUE(e.RainyDay);
        EXPECT_TRUE(e.Modified);
        EXPECT_EQ(e.ActLocID, 0);
        const QString shown = *c.stored ? QString(c.stored) : QString("(Blank)");
        EXPECT_EQ(LocRows().at(1), shown + " (Update)");
        EXPECT_EQ(form->text("txtLocName"), shown);
    }
    EXPECT_EQ(ui.Boxes().size(), 4);
}

TEST_F(ActivityEdit, DeleteIsRefusedWhileAnyEventUsesTheEntryAndRestoreTakesItBack) {
    const qint64 pool = AddLocName(swim, "Pool", lake, 5);
    const qint64 used = AddLocName(swim, "Arena", studio);
    const qint64 event = AddEvent(used);
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {event});
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Swim");
    ASSERT_EQ(LocRows(), QStringList({"Arena", "Pool"}));

    form->choose("lstLocNames", "Arena");
    ui.ExpectBox(Util5::Button::First, "You cannot delete this Location Name because it is used in scheduled events.");
    form->click("cmdDeleteActLoc");
    EXPECT_FALSE(w->TestProbe().LocNames[0].Modified);
    EXPECT_FALSE(w->TestProbe().Modified);

    // A stored entry changed, then deleted: Restore brings back what is stored.
    form->choose("lstLocNames", "Pool");
    EXPECT_EQ(w->TestProbe().ActLocID, pool);
    form->type("txtLocName", "Lap pool");
    form->choose("cbxQuality", 9);
    form->click("cmdUpdateActLoc");
    form->click("cmdDeleteActLoc");
    EXPECT_EQ(LocRows().at(1), "Lap pool (Delete)");
    EXPECT_TRUE(form->selectedRows("lstLocNames").isEmpty());
    // Updating it keeps the deletion mark.
    form->choose("lstLocNames", 1);
    form->click("cmdUpdateActLoc");
    EXPECT_EQ(LocRows().at(1), "Lap pool (Delete)");
    form->click("cmdRestoreActLoc");
    EXPECT_EQ(LocRows().at(1), "Pool");
    EXPECT_EQ(form->text("txtLocName"), "Pool");
    EXPECT_EQ(w->TestProbe().LocNames[1].LocationQuality, 5);
    EXPECT_FALSE(w->TestProbe().LocNames[1].Modified);
    EXPECT_FALSE(w->TestProbe().LocNames[1].Deleted);
    EXPECT_TRUE(w->TestProbe().Modified);

    // A new entry restored is dropped; a new one is never refused Delete.
    form->click("cmdAddActLoc");
    form->click("cmdRestoreActLoc");
    EXPECT_EQ(LocRows().at(2), "[New] (Delete)");
    form->click("cmdAddActLoc");
    form->click("cmdDeleteActLoc");
    EXPECT_EQ(LocRows().at(3), "[New] (Delete)");
    EXPECT_EQ(ui.Boxes().size(), 1);
}

// Delete marks the entry and the save removes its row later: an event another user schedules at the name in between
// refuses the save, checked under the name's lock inside the save's unit and told once it has ended. Nothing of
// the save is stored, and the edits and the mark stay for the user to restore the name.
TEST_F(ActivityEdit, AnEventAddedBeforeTheSaveKeepsTheLocationNameItUses) {
    const qint64 arena = AddLocName(swim, "Arena", studio);
    AddLocName(swim, "Pool", lake);
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Swim");
    form->type("txtDescription", "Laps");
    form->choose("lstLocNames", "Arena");
    form->click("cmdDeleteActLoc");
    ASSERT_TRUE(ui.Boxes().isEmpty());
    const qint64 event = AddEvent(arena);
    const QString described = Value("SELECT Description FROM act WHERE ActID=?", {swim});

    ui.ExpectBox(1, "You cannot delete this Location Name because it is used in scheduled events.");
    form->click("cmdApply");
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].explanation, "Arena");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM actloc WHERE ActLocID=?", {arena}), 1);
    EXPECT_EQ(Value("SELECT ActLocID FROM event WHERE EventID=?", {event}), QString::number(arena));
    EXPECT_EQ(Value("SELECT Description FROM act WHERE ActID=?", {swim}), described);
    EXPECT_TRUE(Changes().isEmpty());
    EXPECT_TRUE(w->TestProbe().Modified);
    EXPECT_EQ(LocRows().at(0), "Arena (Delete)");

    // Restored, the same save stores the rest.
    form->choose("lstLocNames", "Arena (Delete)");
    form->click("cmdRestoreActLoc");
    form->click("cmdApply");
    EXPECT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(Value("SELECT Description FROM act WHERE ActID=?", {swim}), "Laps");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM actloc WHERE ActLocID=?", {arena}), 1);
}

// A location name typed but not taken by Update is an unsaved edit at a switch to another activity as at quit: the
// same question, and Save takes the name with the activity; Don't Save drops it. Either way the chosen activity
// is loaded.
TEST_F(ActivityEdit, ALocationNameTypedWithoutUpdateIsAskedForAtAListSwitch) {
    const qint64 arena = AddLocName(swim, "Arena", studio);
    for (const auto& [answer, stored] : {std::pair{Util5::Button::First, "Pool"}, {Util5::Button::Second, "Arena"}}) {
        SCOPED_TRACE(stored);
        ScriptedUi ui;
        ASSERT_TRUE(Open());
        Pick("Swim");
        form->choose("lstLocNames", "Arena");
        form->type("txtLocName", "Pool");
        ASSERT_FALSE(w->TestProbe().Modified);
        ui.ExpectBox(answer, "Do you want to save this record?");
        Pick("Canoe");
        ASSERT_EQ(ui.Boxes().size(), 1);
        EXPECT_EQ(ui.Boxes()[0].caption1, "Save");
        EXPECT_EQ(Value("SELECT Name FROM actloc WHERE ActLocID=?", {arena}), stored);
        EXPECT_EQ(w->TestProbe().ActID, canoe);
        EXPECT_FALSE(w->TestProbe().ActLocModified);
        Exec("UPDATE actloc SET Name='Arena' WHERE ActLocID=?", {arena});
        delete w.data();
        Settle();
    }
}

}  // namespace
