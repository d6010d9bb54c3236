// Saving an activity and its location names: what is written, what the day log says, and what another user's
// save or a refused write leaves behind.
#include "data/DispUtil.h"
#include "facilities/ActivityEditFixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

constexpr const char* kAct = "SELECT %1 FROM act WHERE ActID=?";

TEST_F(ActivityEdit, TheChangeTextListsOnlyWhatChangedAndEveryColumnIsWritten) {
    Exec(
        "UPDATE act SET Cost=1.1, MinCampers=0, MaxPerDayBunk=2, CountAsSched=0, BunkNameOnBunkSched=0, Description='' "
        "WHERE ActID=?",
        {swim});
    // Cached qualities: the name and camper minimum are nothing the quality reads, so both events keep their rows.
    const qint64 swimEvent = AddEvent(AddLocName(swim, "Pool", lake));
    const qint64 canoeEvent = AddEvent(AddLocName(canoe, "Dock", lake));
    Exec("INSERT INTO evq (EventID, EvQuality) VALUES (?, 5), (?, 6)", {swimEvent, canoeEvent});
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Swim");

    form->type("txtName", "Swim A");
    w->tabActivity->SetValue(4);
    form->type("txtMinCampers", "4");
    form->click("cmdApply");
    EXPECT_FALSE(w->TestProbe().Modified);
    EXPECT_EQ(w->TestProbe().Seq, 1);
    EXPECT_EQ(Value(QString(kAct).arg("Name"), {swim}), "Swim A");
    EXPECT_EQ(Value(QString(kAct).arg("MinCampers"), {swim}), "4");
    EXPECT_EQ(Value(QString(kAct).arg("Seq"), {swim}), "1");
    EXPECT_EQ(Value(QString(kAct).arg("UpdateBy"), {swim}), QString::number(admin));
    EXPECT_EQ(Value(QString(kAct).arg("CONCAT(Cost)"), {swim}), "1.1");
    EXPECT_EQ(Column("SELECT EventID FROM evq ORDER BY EventID"),
              QStringList({QString::number(swimEvent), QString::number(canoeEvent)}));

    // Letter case alone is written but not listed; a fraction is listed as typed and stored cut; the bunk word
    // of the moment names the check boxes.
    form->type("txtName", "SWIM A");
    w->tabActivity->SetValue(2);
    form->type("txtMaxPerDayBunk", "2.9");
    w->tabActivity->SetValue(1);
    form->check("chSched");
    form->check("chBunkOnBunk");
    form->click("cmdApply");
    EXPECT_EQ(Value(QString(kAct).arg("Name"), {swim}), "SWIM A");
    EXPECT_EQ(Value(QString(kAct).arg("MaxPerDayBunk"), {swim}), "2");
    EXPECT_EQ(Value(QString(kAct).arg("CountAsSched"), {swim}), "1");
    EXPECT_EQ(form->text("txtMaxPerDayBunk"), "2.9");

    // Typed and typed back: written again; the fraction is listed again, as nothing reloaded the form.
    form->type("txtDescription", "x");
    form->type("txtDescription", "");
    form->click("cmdApply");
    EXPECT_EQ(Value(QString(kAct).arg("Seq"), {swim}), "3");

    EXPECT_EQ(Changes(), QStringList({"U|10003|Updated Activity Swim; Name: Swim A; Minimum Campers: 4",
                                      "U|10003|Updated Activity Swim A; Include Cabin names on Cabin schedules: True; "
                                      "Scheduled activity (not Unscheduled): True; Maximum per day (Cabin): 2.9",
                                      "U|10003|Updated Activity SWIM A; Maximum per day (Cabin): 2.9"}));
    EXPECT_TRUE(w->UpdateInfo->text().startsWith(Value("SELECT Fullname FROM user WHERE UserID=?", {admin})));
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

// An activity added and only named would print "[New]" on schedules and signup sheets: its save gives it the
// name wherever the placeholder still stands (the abbreviation, checked for use, stays as typed), and the form
// shows what was stored.
TEST_F(ActivityEdit, AddedAndNamedTakesItsNameWhereThePlaceholderStands) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    form->click("cmdAdd");
    const qint64 added = w->TestProbe().ActID;
    form->type("txtName", "Kayak");
    form->type("txtAbbrev", "KY");
    form->type("txtDescription", "Sea kayaking");
    ChooseTag("cbxDept", waterfront);
    form->click("cmdApply");
    EXPECT_FALSE(w->TestProbe().Modified);
    EXPECT_EQ(Value(QString(kAct).arg("CONCAT_WS('|',Name,SignupName,NameOnSchedules,Abbrev,Description,"
                                      "SignupDescription)"),
                    {added}),
              "Kayak|Kayak|Kayak|KY|Sea kayaking|Kayak");
    EXPECT_EQ(form->text("txtNameOnSchedules"), "Kayak");
    EXPECT_EQ(w->txtSignupDesc->toPlainText(), "Kayak");
    EXPECT_FALSE(w->TestProbe().Modified);
    // The activity list names it as saved, in its place by name, still selected.
    EXPECT_EQ(form->selectedRows("lstAct"), QStringList({"Kayak"}));
    EXPECT_FALSE(form->rows("lstAct").contains("[New]"));
    EXPECT_EQ(w->TestProbe().ActID, added);
}

// Left as added, the abbreviation takes the name cut to its ten characters; a cut another activity carries
// already stays the placeholder for the user to choose.
TEST_F(ActivityEdit, AnAbbreviationLeftAsAddedTakesTheNameUnlessAnotherHasIt) {
    struct Case {
        const char* name;
        const char* abbrev;
    };
    for (const Case& c : {Case{"Kayak Touring", "Kayak Tour"}, Case{"CN", "[New]"}}) {
        SCOPED_TRACE(c.name);
        ScriptedUi ui;
        ASSERT_TRUE(Open());
        form->click("cmdAdd");
        const qint64 added = w->TestProbe().ActID;
        form->type("txtName", c.name);
        ChooseTag("cbxDept", waterfront);
        form->click("cmdApply");
        EXPECT_FALSE(w->TestProbe().Modified);
        EXPECT_EQ(Value(QString(kAct).arg("Abbrev"), {added}), c.abbrev);
        EXPECT_EQ(form->text("txtAbbrev"), c.abbrev);
        form->click("cmdCancel");
        Settle();
    }
}

TEST_F(ActivityEdit, PopupsWriteTheirTagsAndListTheirTexts) {
    const qint64 outdoor = Count("SELECT MAX(CategoryID) FROM category");
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Swim");
    ChooseTag("cbxDept", arts);
    ChooseTag("cbxCategory", outdoor);
    w->tabActivity->SetValue(1);
    ChooseTag("cbxAltSkill", canoe);
    form->click("cmdOK");
    Settle();
    EXPECT_FALSE(w);
    EXPECT_EQ(Value(QString(kAct).arg("CONCAT(DeptID,'/',CategoryID,'/',AltSkillActID)"), {swim}),
              QString("%1/%2/%3").arg(arts).arg(outdoor).arg(canoe));
    EXPECT_EQ(Changes(), QStringList({"U|10003|Updated Activity Swim; Department: Arts and crafts; Category: Outdoor; "
                                      "Alternate Skills: CN (Canoe)"}));
}

TEST_F(ActivityEdit, LocationNamesAreWrittenAfterTheActivityAndOnlyOnce) {
    const qint64 lakeName = AddLocName(canoe, "Lake", lake, 5);
    const qint64 gone = AddLocName(canoe, "Shed", studio);
    Exec("UPDATE act SET Name='Canoeing' WHERE ActID=?", {canoe});
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Canoeing");
    ASSERT_EQ(LocRows(), QStringList({"Lake", "Shed"}));

    form->choose("lstLocNames", "Lake");
    form->choose("cbxQuality", 8);
    form->check("chRainyDay");
    form->click("cmdUpdateActLoc");
    form->choose("lstLocNames", "Shed");
    form->click("cmdDeleteActLoc");
    form->click("cmdAddActLoc");
    form->type("txtLocName", "Dock");
    ChooseTag("cbxLoc", lake);
    form->click("cmdUpdateActLoc");
    // Added and dropped again: nothing is stored for it.
    form->click("cmdAddActLoc");
    form->click("cmdDeleteActLoc");
    form->click("cmdApply");

    EXPECT_EQ(Column("SELECT CONCAT(Name,'/',LocID,'/',LocationQuality,'/',RainyDay,'/',Findable) FROM actloc "
                     "WHERE ActID=? ORDER BY Name",
                     {canoe}),
              QStringList({QString("Dock/%1/0/0/1").arg(lake), QString("Lake/%1/8/1/1").arg(lake)}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM actloc WHERE ActLocID=?", {gone}), 0);
    EXPECT_EQ(Changes(), QStringList({"U|10003|Updated Activity Canoeing",
                                      "U|10011|Updated Location Name Lake for Canoeing; Quality: 8; "
                                      "Activity runs on rainy day: True",
                                      "D|10011|Shed Deleted",
                                      "U|10011|Updated Location Name [New] for Canoeing; Location: Lake"}));
    // Stored entries lose their marks, in the list too, and the removed ones leave it; so a second save writes the
    // activity alone.
    EXPECT_EQ(LocRows(), QStringList({"Lake", "Dock"}));
    EXPECT_EQ(w->TestProbe().LastActLoc, 1);
    EXPECT_NE(w->TestProbe().LocNames[1].ActLocID, 0);
    EXPECT_FALSE(w->TestProbe().LocNames[1].Modified);
    form->type("txtDescription", "Paddles");
    form->click("cmdApply");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM actloc WHERE ActID=?", {canoe}), 2);
    EXPECT_EQ(Changes().size(), 5);
    EXPECT_EQ(Value("SELECT LocationQuality FROM actloc WHERE ActLocID=?", {lakeName}), "8");
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(ActivityEdit, AnotherUsersSaveRefusesTheWriteAndKeepsEverything) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Swim");
    form->type("txtDescription", "Deep end");
    form->click("cmdAddActLoc");
    Exec("UPDATE act SET Seq=Seq+1, UpdateBy=? WHERE ActID=?", {bea, swim});

    ui.ExpectBox(Util5::Button::First, "Cannot save this record because it has been changed by Bea Baker");
    form->click("cmdOK");
    Settle();
    ASSERT_TRUE(w);
    EXPECT_EQ(ui.Boxes().last().icon, Util5::Icon::Stop);
    EXPECT_TRUE(w->TestProbe().Modified);
    EXPECT_EQ(form->text("txtDescription"), "Deep end");
    // Bea's version, now that the box has named her: the next save goes over hers.
    EXPECT_EQ(w->TestProbe().Seq, 1);
    EXPECT_TRUE(w->TestProbe().LocNames[0].Modified);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM actloc"), 0);
    EXPECT_EQ(Value(QString(kAct).arg("Description"), {swim}), "Swim");
    EXPECT_TRUE(Changes().isEmpty());
}

TEST_F(ActivityEdit, AWriteTheServerRefusesWritesNoLocationNameEither) {
    Exec(
        "CREATE TRIGGER refuse BEFORE UPDATE ON act FOR EACH ROW "
        "IF NEW.Description = 'locked' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF");
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Swim");
    form->click("cmdAddActLoc");
    form->type("txtDescription", "locked");
    ui.ExpectBox(Util5::Button::First, "Database error refused");
    form->click("cmdApply");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM actloc"), 0);
    EXPECT_TRUE(w->TestProbe().Modified);
    EXPECT_EQ(w->TestProbe().Seq, 0);
    EXPECT_TRUE(w->TestProbe().LocNames[0].Modified);
    EXPECT_EQ(w->TestProbe().LocNames[0].ActLocID, 0);

    // Put right, the next save writes the activity and its new location name once.
    form->type("txtDescription", "open");
    form->click("cmdApply");
    EXPECT_EQ(Value(QString(kAct).arg("Description"), {swim}), "open");
    EXPECT_EQ(w->TestProbe().Seq, 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM actloc WHERE ActID=?", {swim}), 1);
    EXPECT_EQ(ui.Boxes().size(), 1);
}

// A location name written before a later one is refused is rolled back with the whole save: the box above the
// fields still says who saved the activity last, not the user whose save stored nothing.
TEST_F(ActivityEdit, ASaveRefusedAfterALocationNameKeepsWhoSavedLast) {
    AddLocName(swim, "Dock", lake);
    AddLocName(swim, "Pool", lake);
    Exec("UPDATE act SET UpdateBy=?, UpdateDate='2020-01-01 10:00:00' WHERE ActID=?", {bea, swim});
    Exec(
        "CREATE TRIGGER refuse BEFORE UPDATE ON actloc FOR EACH ROW "
        "IF OLD.Name = 'Pool' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF");
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Swim");
    const QString shown = w->UpdateInfo->text();
    ASSERT_TRUE(shown.startsWith("Bea Baker")) << shown.toStdString();
    for (const char* name : {"Dock", "Pool"}) {
        form->choose("lstLocNames", name);
        form->choose("cbxQuality", 8);
        form->click("cmdUpdateActLoc");
    }
    ui.ExpectBox(Util5::Button::First, "Unable to save record");
    form->click("cmdApply");
    EXPECT_EQ(ui.Boxes().size(), 1);
    EXPECT_TRUE(w->TestProbe().Modified);
    EXPECT_EQ(w->UpdateInfo->text(), shown);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM actloc WHERE ActID=? AND LocationQuality=8", {swim}), 0);
}

// What the columns cannot hold is refused before anything is written, in words naming the field by its caption
// and the range or the characters, never as the server's error quoting the statement; the edits stay.
TEST_F(ActivityEdit, ValuesTheColumnsCannotHoldAreRefusedWithTheFieldsCaption) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    struct Case {
        const char* what;
        int page;  // -1: the frame's own fields
        const char* field;
        QString typed;
        QString message;
        QString explanation;
    };
    const Case cases[] = {
        {"negative staff minimum", 3, "txtMinStaff", "-1",
         "Minimum Staff must be a whole number between 0 and 4294967295", ""},
        {"camper maximum past the column", 4, "txtMaxCampers", "99999999999",
         "Maximum Campers must be a whole number between 0 and 4294967295", ""},
        {"a name of a thousand characters", -1, "txtName", QString(1000, QLatin1Char('x')),
         "Name is longer than 20 characters", ""},
        {"an emoji in the name", -1, "txtName", QStringLiteral("Swim ") + emoji,
         "Name holds characters that cannot be stored",
         QStringLiteral("Remove or replace these characters: ") + emoji + QStringLiteral(" (U+1F600)")},
    };
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Swim");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.page >= 0) w->tabActivity->SetValue(c.page);
        // Pasted, as a long name would be.
        auto* field = form->control<QLineEdit>(c.field);
        const QString before = field->text();
        field->selectAll();
        field->insert(c.typed);
        ASSERT_EQ(field->text(), c.typed);
        const qsizetype boxes = ui.Boxes().size();
        ui.ExpectBox(Util5::Button::First, c.message);
        form->click("cmdApply");
        ASSERT_EQ(ui.Boxes().size(), boxes + 1);
        EXPECT_EQ(ui.Boxes().last().message, c.message);
        EXPECT_EQ(ui.Boxes().last().explanation, c.explanation);
        EXPECT_FALSE(ui.Boxes().last().explanation.contains("UPDATE"));
        EXPECT_TRUE(w->TestProbe().Modified);
        EXPECT_EQ(field->text(), c.typed);
        EXPECT_EQ(Value(QString(kAct).arg("Seq"), {swim}), "0");
        field->selectAll();
        field->insert(before);
    }
    // Put right, the save goes through.
    form->click("cmdApply");
    EXPECT_EQ(Value(QString(kAct).arg("Seq"), {swim}), "1");
}

}  // namespace
