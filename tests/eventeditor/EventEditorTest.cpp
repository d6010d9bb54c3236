// The event editor window: what it is made of, how it opens and closes, and which commands each user may use.
#include "EventEditorFixture.h"
#include "options/Globals.h"

#include "controls/SwitchButton.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Opens the same event twice and expects two separate visible windows, then reads captions, texts
// and lists from the first one only.
TEST_F(EventEditorTest, EveryCallOpensAnotherWindowWithTheCampsWords) {
    ScriptedUi ui;
    frmEvent* a = Edit(swim);
    frmEvent* b = Edit(swim);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->isVisible() && b->isVisible());

    WindowDriver form(a);
    QStringList pages;
    // Joins the captions in index order, so a page that is moved, added or renamed fails the
    // single comparison below.
    for (int i = 0; i < a->tabEvent->count(); ++i) pages << a->tabEvent->Caption(i);
    EXPECT_EQ(pages, QStringList({"Event", "Bunks", "Staff", "Campers", "Group", "Signup", "Notes"}));
    EXPECT_EQ(a->tabEvent->Value(), int(frmEvent::PageEvent));
    EXPECT_EQ(form.text("chModBunks"), "Bunks");
    EXPECT_EQ(form.text("chStaffFlagged"), Data::Days.StktFlaggedWord);
    // If the flagged word were empty, the comparison above would pass on two blank texts, so the
    // word itself is checked too.
    EXPECT_FALSE(Data::Days.StktFlaggedWord.isEmpty());
    EXPECT_EQ(form.text("radStaffLevel(1)"), "Lead");
    EXPECT_EQ(form.text("radStaffLevel(2)"), "Assist");
    EXPECT_EQ(form.text("radStaffLevel(3)"), "Trainee");
    EXPECT_EQ(form.text("lblSignupUnits"), "These Units may sign up for this event:");
    // The radio sets start at 1: the index is the level and the choice.
    EXPECT_EQ(a->radStaffLevel(0), nullptr);
    EXPECT_EQ(a->radChoice(0), nullptr);
    // The slot is null, and the driver must also find no control under that name.
    EXPECT_FALSE(form.has("radChoice(0)"));
    EXPECT_EQ(form.text("radChoice(3)"), "3");
    // A fixed count: adding or removing a modify box means changing this number.
    EXPECT_EQ(a->ModifyBoxes().size(), 17);

    // The lists of the Event page, filled as the window opened.
    auto* week = form.control<QComboBox>("cbxWeek");
    auto* day = form.control<QComboBox>("cbxDay");
    ASSERT_TRUE(week && day);
    // The week list starts at 1, so item 0 is week 1 and the item count equals MaxWeek.
    EXPECT_EQ(week->count(), int(Data::Days.MaxWeek));
    EXPECT_EQ(week->itemText(0), "1");
    QStringList days;
    for (int i = 0; i < day->count(); ++i) days << day->itemText(i);
    EXPECT_EQ(days, QStringList({"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}));

    // Hidden for the window's life, whoever opens it.
    for (const char* name : {"cmdGroup", "Label1", "cmdReplicateWeekly", "cmdReplcateOdd", "cmdReplicateEven"})
        EXPECT_FALSE(form.isVisible(name)) << name;
    EXPECT_FALSE(form.isVisible("cvScan"));
    EXPECT_FALSE(form.isEnabled("chChain"));
    // On failure the texts of the unexpected boxes are printed, which tells what the window
    // complained about.
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
}

// Measures the controls at one size, enlarges the window by 100 each way and compares offsets, so
// no absolute positions are written into the test.
TEST_F(EventEditorTest, GrowsItsListsAndKeepsItsSideColumnAtTheRightButNeverShrinksBelowItsDesign) {
    ScriptedUi ui;
    frmEvent* w = Edit(swim);
    ASSERT_TRUE(w);
    // Sets the starting size explicitly. The later resize to 960 by 568 is then exactly 100 wider
    // and 100 taller.
    w->resize(860, 468);
    // A page is laid out while it is shown.
    const auto shown = [w](frmEvent::Page page) {
        // The zero wait runs the event loop once the page is on top, so its pending layout work is
        // done before a geometry is read.
        w->tabEvent->SetValue(page);
        QTest::qWait(0);
    };
    shown(frmEvent::PageSignup);
    const QRect tabs = w->tabEvent->geometry();
    const QRect cancel = w->cmdCancel->geometry();
    const QRect modify = w->GroupBox4->geometry();
    const QRect list = w->lstSignupUnits->geometry();
    const QRect add = w->cmdAddSignupUnits->geometry();
    shown(frmEvent::PageEvent);
    // EvQualColor is measured with the Event page on top, the other rectangles with the Signup
    // page.
    const QRect quality = w->EvQualColor->geometry();

    w->resize(960, 568);
    shown(frmEvent::PageEvent);
    // adjusted() moves only the bottom edge, so the tabs get taller but no wider. translated()
    // moves a whole rectangle: Cancel goes right and down, GroupBox4 only right, EvQualColor only
    // down.
    EXPECT_EQ(w->tabEvent->geometry(), tabs.adjusted(0, 0, 0, 100));
    EXPECT_EQ(w->cmdCancel->geometry(), cancel.translated(100, 100));
    EXPECT_EQ(w->GroupBox4->geometry(), modify.translated(100, 0));
    EXPECT_EQ(w->EvQualColor->geometry(), quality.translated(0, 100));
    shown(frmEvent::PageSignup);
    EXPECT_EQ(w->lstSignupUnits->geometry(), list.adjusted(0, 0, 0, 100));
    EXPECT_EQ(w->cmdAddSignupUnits->geometry(), add);

    // Asks for less than the minimum in both directions; the window must end at the 860 by 468 it
    // was measured at.
    w->resize(600, 300);
    QTest::qWait(0);
    EXPECT_EQ(w->size(), QSize(860, 468));
}

TEST_F(EventEditorTest, EscapeClosesWithoutAQuestionAndTheWindowRemembersItsPlace) {
    ScriptedUi ui;
    frmEvent* w = Edit(swim);
    ASSERT_TRUE(w);
    // Turns null when the window is destroyed, which the raw pointer cannot show.
    QPointer<frmEvent> alive(w);
    WindowDriver form(w);
    // The key goes to a text field and not to the window, so the field must not keep Escape for
    // itself.
    form.key("txtCustom", Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    // Closing hides the window at once, but its deletion is only queued. Delivering it here makes
    // the null check meaningful; w and form must not be used afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
    EXPECT_EQ(Globals::Geo[23].FormName, "frmEvent");
    EXPECT_EQ(Globals::Geo[23].LayoutVersion, 2);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(EventEditorTest, ReturnPressesNothingWhileOKIsDisabled) {
    // Taken away before the window opens, so that it loads with OK disabled.
    Data::Session.PrivUpdate = false;
    ScriptedUi ui;
    frmEvent* w = Edit(swim);
    ASSERT_TRUE(w);
    WindowDriver form(w);
    EXPECT_FALSE(form.isEnabled("cmdOK"));
    form.key("txtCustom", Qt::Key_Return);
    // A press of the disabled OK would have met the privilege check and its box.
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

// Which commands a user may use: update privilege, the user's department against the event's, and the group.
TEST_F(EventEditorTest, PrivilegeAndDepartmentDecideTheCommands) {
    const qint64 waterfront = season.dept[0];  // Swim's department
    const qint64 arts = season.dept[1];
    const qint64 other = NewEvent(2, season.etypeActivity, 1, P(0));  // "Activity 3", Arts
    const qint64 custom = CustomEvent("Campfire", 1, P(2));
    const qint64 group = NewGroup();
    const qint64 grouped = NewEvent(1, season.etypeActivity, 2, P(0));  // Climbing, Waterfront
    // Swim is left out of the group on purpose: it is the row in which saving is allowed but the
    // group commands are not.
    Group(grouped, group);
    Group(other, group);
    Group(custom, group);

    struct Case {
        const char* what;
        bool update;
        qint64 userDept;
        qint64 event;
        // Expected enabled: OK/Apply/Delete, OK Events/Delete Events, the department-bound commands, replicate.
        bool save, groupCommands, deptCommands, replicate;
    };
    // A userDept of 0 fits any event; otherwise it must match the event's department, and no
    // department user matches the custom event. Saving needs that match and the update privilege,
    // and the group commands need a group as well. The department commands ignore the privilege,
    // and replication ignores the department. So a Waterfront user without update on Climbing gets
    // only deptCommands, and an Arts user with update gets only replicate.
    const Case cases[] = {
        {"no department, ungrouped", true, 0, swim, true, false, true, true},
        {"no department, grouped", true, 0, grouped, true, true, true, true},
        {"own department, grouped", true, waterfront, grouped, true, true, true, true},
        {"another department's event", true, arts, grouped, false, false, false, true},
        {"department user, own event of another's", true, waterfront, other, false, false, false, true},
        {"department user, custom event", true, waterfront, custom, false, false, false, true},
        {"no department, custom event", true, 0, custom, true, true, true, true},
        {"no update, own department", false, waterfront, grouped, false, false, true, false},
        {"no update, no department", false, 0, grouped, false, false, true, false},
        {"no update, another department", false, arts, grouped, false, false, false, false},
    };
    // Making a group writes: it needs the update privilege like saving. The lock belongs to a group.
    const QStringList save = {"cmdOK", "cmdApply", "cmdDelete", "cmdNewGroup", "cmdAutoGroup"};
    const QStringList groupCommands = {"cmdOKGroup", "cmdDeleteEventGroup", "swGroupLocked"};
    const QStringList deptCommands = {"cmdAddStaff",    "cmdRemoveStaff", "cmdFindStaff",
                                      "cmdScanCampers", "cmdImport",      "cmdGroup"};
    // These buttons stay hidden, as cmdGroup does, but their enabled state still follows the rules
    // and is checked.
    const QStringList replicate = {"cmdReplicateWeekly", "cmdReplcateOdd", "cmdReplicateEven"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both session values are set before Edit, because the first check looks at the state the
        // window loads with.
        Data::Session.PrivUpdate = c.update;
        Data::Session.CurUserDeptID = c.userDept;
        ScriptedUi ui;
        frmEvent* w = Edit(c.event);
        ASSERT_TRUE(w);
        WindowDriver form(w);
        const auto expect = [&](const char* when) {
            SCOPED_TRACE(when);
            for (const QString& n : save) EXPECT_EQ(form.isEnabled(n), c.save) << n.toStdString();
            for (const QString& n : groupCommands) EXPECT_EQ(form.isEnabled(n), c.groupCommands) << n.toStdString();
            for (const QString& n : deptCommands) EXPECT_EQ(form.isEnabled(n), c.deptCommands) << n.toStdString();
            for (const QString& n : replicate) EXPECT_EQ(form.isEnabled(n), c.replicate) << n.toStdString();
        };
        expect("loaded");
        // Coming back to the window applies the group rule again, with the department.
        QEvent activate(QEvent::WindowActivate);
        // sendEvent runs the handler before it returns, so the state can be checked at once, and
        // it leaves the event object on the stack to its owner.
        QCoreApplication::sendEvent(w, &activate);
        expect("activated");
        EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
        w->close();
    }
}

TEST_F(EventEditorTest, ActivationNamesTheDayRangeAndTakesTheStaleMarks) {
    ScriptedUi ui;
    frmEvent* w = Edit(swim);
    ASSERT_TRUE(w);
    // Both marks are raised by hand after opening, so only the activation below can account for
    // their being cleared.
    Data::Session.EventStaffListStale = true;
    Data::Session.EventCamperListStale = true;
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(w, &activate);
    EXPECT_EQ(w->grpEventGroup->title(), "All Events in Group for " + Data::DaysInfo(0, 0));
    EXPECT_FALSE(Data::Session.EventStaffListStale);
    EXPECT_FALSE(Data::Session.EventCamperListStale);
}

// The window may outlive the login that enabled its buttons: the handlers ask again before they write.
TEST_F(EventEditorTest, DeleteAsksForTheRightsAgainThenDeletesAtOnceAndCloses) {
    const qint64 arts = season.dept[1];
    ScriptedUi ui;
    frmEvent* w = Edit(swim);
    ASSERT_TRUE(w);
    // The button is enabled while the user still has the rights. The refusals below call the
    // handlers directly, so they test the handlers' own checks whatever state the buttons are in.
    ASSERT_TRUE(w->cmdDelete->isEnabled());

    Data::Session.PrivUpdate = false;
    // Each expected box is scripted before the call that raises it. A missing privilege is worded
    // for events in general, a department mismatch for this event.
    ui.ExpectBox(1, "You are not allowed to change events");
    w->cmdDelete_Action();
    Data::Session.PrivUpdate = true;
    Data::Session.CurUserDeptID = arts;
    ui.ExpectBox(1, "You are not allowed to change this event");
    w->cmdDelete_Action();
    ui.ExpectBox(1, "You are not allowed to change this event");
    w->cmdApply_Action();
    ui.ExpectBox(1, "You are not allowed to change this event");
    w->cmdOK_Action();
    EXPECT_TRUE(w->isVisible());
    // Four refused calls must leave both the window and the stored row in place.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE EventID=?", {swim}), 1);

    Data::Session.CurUserDeptID = 0;
    // A real click this time, with no box scripted, since an allowed delete asks nothing.
    WindowDriver(w).click("cmdDelete");
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE EventID=?", {swim}), 0);
    // The event's bunk tickets must go with it, or rows would be left pointing to a deleted event.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE EventID=?", {swim}), 0);
    // One box for each of the four refusals, so the successful delete added none.
    EXPECT_EQ(ui.Boxes().size(), 4);
}

TEST_F(EventEditorTest, AssignmentVisualShowsTheCountAgainstTheDefault) {
    ScriptedUi ui;
    frmEvent* w = Edit(swim);
    ASSERT_TRUE(w);
    struct Case {
        QString typed;
        qint64 defaultValue, value;
        QString shown;
        bool marked;
    };
    // A field is marked exactly when value differs from defaultValue; the typed text has no say.
    // With "x" typed, default 5 and value 4, it shows "4" marked. "012" with 12 and 12 is
    // rewritten as "12" and stays unmarked. A zero is shown as "0", not left blank.
    const Case cases[] = {
        {"", 20, 20, "20", false},    {"", 20, 0, "0", true}, {"", 0, -3, "-3", true},
        {"012", 12, 12, "12", false}, {"x", 5, 4, "4", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        // Puts the old text in first, so the case shows that the call replaces whatever was there.
        w->txtMinCampers->setText(c.typed);
        w->SetAssignmentVisual(w->txtMinCampers, c.defaultValue, c.value);
        EXPECT_EQ(w->txtMinCampers->text(), c.shown);
        const QPalette p = w->txtMinCampers->palette();
        // Both colours are checked for each case, since the same field is reused and a mark left
        // from the case before must be undone.
        EXPECT_EQ(p.color(QPalette::Base), c.marked ? QColor(Qt::black) : QColor(Qt::white));
        EXPECT_EQ(p.color(QPalette::Text), c.marked ? QColor(Qt::white) : QColor(Qt::black));
    }
}

}  // namespace
