// The activity editor's shell: opening, the list, moving between activities, Add, OK and Cancel, and opening an
// activity from another window.
#include "facilities/ActivityFixture.h"
#include "options/Globals.h"
#include "facilities/Facilities_gui.h"
#include "platform/PagePanel.h"
#include "support/EndWindows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Drives the activity editor through its real controls and, after a step, checks the list and
// fields, the window's own state through TestProbe, and the rows of the act table. ActID tells
// which activity is loaded, and Modified decides whether leaving it raises the save question. A
// question is answered inside the action that raises it, so ExpectBox has to be called before that
// action. Button::First answers "Save" and Button::Second "Don't Save".
const QString kSaveQuestion = "Do you want to save this record?";

TEST_F(ActivityWindow, OpeningListsEveryActivitySelectsNoneAndKeepsTheFormDisabled) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    EXPECT_EQ(Listed(), QStringList({"Canoe", "Pottery", "Swim"}));
    EXPECT_TRUE(Selected().isEmpty());
    // Each row carries its activity's ID and, unseen, its abbreviation.
    const ListBox* list = w->lstAct;
    EXPECT_EQ(list->RowTag(0).toLongLong(), canoe);
    EXPECT_EQ(list->CellTag(0, 0).toString(), "CN");
    EXPECT_EQ(list->RowTag(2).toLongLong(), swim);
    EXPECT_EQ(list->CellTag(2, 0).toString(), "SW");
    // ActID 0 means that no activity is loaded. The record's own fields and buttons stay disabled
    // until a row is chosen.
    EXPECT_EQ(w->TestProbe().ActID, 0);
    EXPECT_FALSE(w->TestProbe().Modified);

    for (const char* name : {"txtName", "txtAbbrev", "cbxDept", "chBunkOnBunk", "txtSignupDesc", "cmdOK", "cmdApply",
                             "cmdDelete", "cmdUpdateActLoc"})
        EXPECT_FALSE(Enabled(name)) << name;
    // These do not wait for a loaded activity, so the split is not simply buttons against fields:
    // lstLocNames and chFindable can be used at ActID 0 as well.
    for (const char* name : {"lstAct", "cmdAdd", "cmdCancel", "cmdEditDept", "lstLocNames", "chFindable"})
        EXPECT_TRUE(Enabled(name)) << name;

    // The popups are filled, with none of their rows chosen: departments by their descriptions, categories and
    // activities after a "(None)" row.
    auto* dept = form->control<QComboBox>("cbxDept");
    EXPECT_EQ(dept->count(), 2);
    EXPECT_EQ(dept->itemText(0), "Arts and crafts");
    EXPECT_EQ(dept->currentIndex(), -1);
    auto* category = form->control<QComboBox>("cbxCategory");
    EXPECT_EQ(category->itemText(0), "(None)");
    EXPECT_EQ(category->count(), 2);
    // Index -1 is no choice at all. Index 0 would be the "(None)" row, which is a choice the user
    // can make.
    EXPECT_EQ(category->currentIndex(), -1);
    EXPECT_EQ(form->control<QComboBox>("cbxLoc")->count(), 2);
    // Four rows are the "(None)" row and the three activities. The department popup has no such
    // row, so its two rows are two departments.
    EXPECT_EQ(form->control<QComboBox>("cbxAltSkill")->count(), 4);
    EXPECT_EQ(form->control<QComboBox>("cbxAltSkill")->currentIndex(), -1);
    EXPECT_EQ(w->tabActivity->Value(), 0);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(ActivityWindow, ReturnDoesNothingBeforeAnActivityIsLoadedAndEscapeCloses) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    form->pressReturn();
    Settle();
    // The pointer turns null once the window has closed, so it is asserted before the next line
    // uses it.
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(Selected().isEmpty());

    form->pressEscape();
    Settle();
    EXPECT_FALSE(w);
    EXPECT_EQ(frmActivity::Existing(), nullptr);
    // Its place is remembered under its own name, slot and version.
    EXPECT_EQ(Globals::Geo[22].FormName, "frmActivity");
    EXPECT_EQ(Globals::Geo[22].LayoutVersion, 5);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(ActivityWindow, ChoosingAnActivityLoadsItAndOnceLoadedReturnPressesOK) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Swim");
    EXPECT_EQ(w->TestProbe().ActID, swim);
    // The row version as loaded. It is 0 for an activity that has not been saved since it was
    // added, and a save raises it by one.
    EXPECT_EQ(w->TestProbe().Seq, 0);
    EXPECT_FALSE(w->TestProbe().Modified);
    EXPECT_TRUE(Enabled("txtName"));
    EXPECT_TRUE(Enabled("cmdOK"));

    // The signup description keeps what is typed, tags included: the signup application renders it, not this.
    w->tabActivity->SetValue(5);
    form->type("txtSignupDesc", "<b>Fun</b> & games");
    EXPECT_EQ(form->control<QPlainTextEdit>("txtSignupDesc")->toPlainText(), "<b>Fun</b> & games");
    EXPECT_TRUE(w->TestProbe().Modified);
    ui.ExpectBox(Util5::Button::Second, kSaveQuestion);
    Pick("Canoe");
    EXPECT_EQ(w->TestProbe().ActID, canoe);

    // Nothing changed: on to the next without a question.
    Pick("Pottery");
    EXPECT_EQ(w->TestProbe().ActID, pottery);
    // Boxes() counts over the whole test: the one box is the question asked on leaving Swim, so
    // the move from Canoe to Pottery raised none.
    EXPECT_EQ(ui.Boxes().size(), 1);

    // OK with nothing modified saves nothing and closes.
    form->pressReturn();
    Settle();
    EXPECT_FALSE(w);
    EXPECT_EQ(ui.Boxes().size(), 1);
}

TEST_F(ActivityWindow, LeavingAModifiedActivityAsksOnceAndLoadsTheChosenOneWhateverTheAnswer) {
    // The first round declines and the second saves. Both must end with Canoe loaded and
    // unmodified, because the answer settles what becomes of Swim's edit and not whether the move
    // goes on.
    for (const qint64 answer : {qint64(Util5::Button::Second), qint64(Util5::Button::First)}) {
        SCOPED_TRACE(answer);
        ScriptedUi ui;
        ASSERT_TRUE(Open());
        Pick("Swim");
        form->type("txtDescription", "Deep end");
        EXPECT_TRUE(w->TestProbe().Modified);
        ui.ExpectBox(answer, kSaveQuestion);
        Pick("Canoe");
        // Asserted rather than expected, because first() below needs a list that is not empty.
        ASSERT_EQ(ui.Boxes().size(), 1);
        const Ui::MessageBoxRequest& box = ui.Boxes().first();
        EXPECT_EQ(box.icon, Util5::Icon::Question);
        EXPECT_EQ(box.caption1, "Save");
        EXPECT_EQ(box.caption2, "Don't Save");
        // An empty third caption means the question has two answers, and neither of them keeps the
        // user on Swim.
        EXPECT_EQ(box.caption3, "");
        EXPECT_EQ(w->TestProbe().ActID, canoe);
        EXPECT_EQ(Selected(), QStringList({"Canoe"}));
        EXPECT_FALSE(w->TestProbe().Modified);
        // The next round opens a window of its own, so this one has to be gone before Open() runs
        // again.
        TestSupport::DeleteDroppingEdits(w.data());
        Settle();
    }
}

TEST_F(ActivityWindow, AnEditOnTheLocationNamesPageAloneAsksNothing) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Swim");
    form->type("txtLocName", "Pool");
    form->check("chRainyDay");
    EXPECT_FALSE(w->TestProbe().Modified);
    // The page keeps a flag of its own. Leaving the activity looks at Modified alone, so
    // ActLocModified being true raises no question.
    EXPECT_TRUE(w->TestProbe().ActLocModified);
    Pick("Canoe");
    EXPECT_EQ(w->TestProbe().ActID, canoe);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(ActivityWindow, CancelClosesWithoutAQuestion) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Swim");
    form->type("txtName", "Swimming");
    form->click("cmdCancel");
    Settle();
    EXPECT_FALSE(w);
    EXPECT_TRUE(ui.Boxes().isEmpty());
    // Still found under the old name: the typed "Swimming" was dropped, not saved silently on the
    // way out.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM act WHERE Name='Swim'"), 1);
}

TEST_F(ActivityWindow, AddListsSelectsAndLoadsTheNewActivity) {
    // With the table emptied, row 0 of the list and the highest ActID can only belong to the
    // activity added below.
    Exec("DELETE FROM act");
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    EXPECT_TRUE(Listed().isEmpty());
    form->click("cmdAdd");
    const qint64 added = Count("SELECT MAX(ActID) FROM act");
    // Add stores the row at once, before any OK or Apply, with placeholder texts and department 0.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM act WHERE Name='[New]' AND Abbrev='[New]' AND DeptID=0"), 1);
    EXPECT_EQ(Listed(), QStringList({"[New]"}));
    EXPECT_EQ(Selected(), QStringList({"[New]"}));
    // The unseen abbreviation has to be set on a row added later too, not just on those filled in
    // at opening.
    EXPECT_EQ(w->lstAct->CellTag(0, 0).toString(), "[New]");
    EXPECT_EQ(w->TestProbe().ActID, added);
    EXPECT_TRUE(Enabled("txtName"));
    // Filling the form from the new row must not count as an edit, or leaving it untouched would
    // raise the save question.
    EXPECT_FALSE(w->TestProbe().Modified);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(ActivityWindow, AddWithAModifiedActivityAsksOnceThenLoadsTheNewOne) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Swim");
    form->type("txtName", "Swimming");
    ui.ExpectBox(Util5::Button::Second, kSaveQuestion);
    form->click("cmdAdd");
    // Add both leaves Swim and selects another row. The question appears once in the messages, so
    // the answer given covers both steps.
    EXPECT_EQ(ui.Messages(), QStringList({kSaveQuestion}));
    const qint64 added = Count("SELECT MAX(ActID) FROM act");
    EXPECT_EQ(Listed().size(), 4);
    EXPECT_TRUE(Listed().contains("[New]"));
    EXPECT_EQ(Selected(), QStringList({"[New]"}));
    EXPECT_EQ(w->TestProbe().ActID, added);
    EXPECT_FALSE(w->TestProbe().Modified);
}

TEST_F(ActivityWindow, AFailedAllocationChangesNothing) {
    // The trigger makes the server refuse any insert into act, so Add fails in the database and
    // not on a check in the window.
    Exec(
        "CREATE TRIGGER act_refused BEFORE INSERT ON act FOR EACH ROW "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'no new activities'");
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Swim");
    form->type("txtName", "Swimming");
    ui.ExpectBox(1, "Database error");
    form->click("cmdAdd");
    // The error is the sole box although Swim is modified: the new row is allocated before the
    // save question comes up. A failed Add therefore leaves the selection, the loaded activity and
    // the typed name as they were.
    EXPECT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(Listed(), QStringList({"Canoe", "Pottery", "Swim"}));
    EXPECT_EQ(Selected(), QStringList({"Swim"}));
    EXPECT_EQ(w->TestProbe().ActID, swim);
    EXPECT_TRUE(w->TestProbe().Modified);
    EXPECT_EQ(form->text("txtName"), "Swimming");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM act"), 3);
}

TEST_F(ActivityWindow, ADepartmentBoundUserEditsOnlyTheirDepartmentsActivitiesAndNotTheOneTheyAdd) {
    // Ties the session to one department. Swim belongs to it and Pottery does not, so the same
    // window is editable for one and locked for the other.
    Data::Session.CurUserDeptID = waterfront;
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    Pick("Swim");
    EXPECT_TRUE(Enabled("txtName"));
    Pick("Pottery");
    EXPECT_FALSE(Enabled("txtName"));
    EXPECT_FALSE(Enabled("cmdOK"));
    // Every activity is listed whatever the department.
    EXPECT_EQ(Listed().size(), 3);

    // The new row starts with department 0, which is not this user's. It is selected and loaded
    // but locked, and since cbxDept is disabled too, the user cannot move it into their own
    // department here.
    form->click("cmdAdd");
    EXPECT_EQ(Selected(), QStringList({"[New]"}));
    EXPECT_EQ(w->TestProbe().ActID, Count("SELECT MAX(ActID) FROM act"));
    for (const char* name : {"txtName", "cbxDept", "cmdOK", "cmdApply", "cmdDelete"})
        EXPECT_FALSE(Enabled(name)) << name;
    // Add depends on the user's privilege, not on the department of the activity being shown.
    EXPECT_TRUE(Enabled("cmdAdd"));
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(ActivityWindow, WithoutTheActivitiesPrivilegeNothingCanBeChangedOrAdded) {
    SetPrivileges(false, true, true, true);
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    EXPECT_FALSE(Enabled("cmdAdd"));
    Pick("Swim");
    // The privilege governs changes, not viewing: the activity still loads, with its fields
    // disabled.
    EXPECT_EQ(w->TestProbe().ActID, swim);
    EXPECT_FALSE(Enabled("txtName"));
    EXPECT_FALSE(Enabled("cmdAdd"));

    // A window that outlived the login that enabled Add: the handler asks again.
    TestSupport::DeleteDroppingEdits(w.data());
    Settle();
    SetPrivileges(true, true, true, true);
    ASSERT_TRUE(Open());
    // Asserted because a click on a disabled button does nothing, and the handler's own check
    // would then go untested.
    ASSERT_TRUE(Enabled("cmdAdd"));
    SetPrivileges(false, false, false, false);
    ui.ExpectBox(1, "You are not allowed to change activities");
    form->click("cmdAdd");
    EXPECT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM act"), 3);
}

TEST_F(ActivityWindow, AnotherWindowOpensAnActivityThroughTheSelectionHandling) {
    ScriptedUi ui;
    // No window yet: it is made, filled, and the activity chosen and loaded.
    w = frmActivity::OpenActivity(canoe);
    ASSERT_TRUE(w);
    // Open() was not used here, so the driver has to be attached to the window by hand.
    form.emplace(w);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_EQ(Selected(), QStringList({"Canoe"}));
    EXPECT_EQ(w->TestProbe().ActID, canoe);

    // A modified activity is offered for saving before the requested one loads.
    form->type("txtDescription", "Paddling");
    ui.ExpectBox(Util5::Button::Second, kSaveQuestion);
    // The same pointer comes back: the open window is reused, and the request meets the same
    // question as a click in the list.
    EXPECT_EQ(frmActivity::OpenActivity(pottery), w.data());
    EXPECT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(w->TestProbe().ActID, pottery);

    // An activity the list does not hold: the window is shown as it is.
    EXPECT_EQ(frmActivity::OpenActivity(pottery + 1000), w.data());
    EXPECT_EQ(Selected(), QStringList({"Pottery"}));
    EXPECT_EQ(w->TestProbe().ActID, pottery);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(ui.Boxes().size(), 1);
}

TEST_F(ActivityWindow, TheMainWindowReachesTheEditorThroughItsDoor) {
    ScriptedUi ui;
    Facilities::OpenActivity(swim);
    // The call above is used without a return value, so the window is fetched through Existing().
    w = frmActivity::Existing();
    ASSERT_TRUE(w);
    form.emplace(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Selected(), QStringList({"Swim"}));
    EXPECT_EQ(w->TestProbe().ActID, swim);
}

TEST_F(ActivityWindow, TheLocationNamesMakeRoomForAHundredAndOneMore) {
    ScriptedUi ui;
    ASSERT_TRUE(Open());
    for (const qint64 stored : {0, 3}) {
        // Set to something other than -1, so that the check below proves ResetLocNames put it
        // back.
        w->TestProbe().LastActLoc = 7;
        w->ResetLocNames(stored);
        // With 0 stored names there are 101 entries, with 3 there are 104.
        EXPECT_EQ(qint64(w->TestProbe().LocNames.size()), stored + 101);
        // A name and its date share one index, so the two lists must be equally long.
        EXPECT_EQ(w->TestProbe().LocNamesUpdateDate.size(), w->TestProbe().LocNames.size());
        // This is the index of the last entry in use, not the size: -1 says none is, even with 104
        // entries allocated.
        EXPECT_EQ(w->TestProbe().LastActLoc, -1);
    }
}

}  // namespace
