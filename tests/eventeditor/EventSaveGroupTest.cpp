// The event's group: the Group page with its members and lock, the membership commands, the lock's versioned save,
// and "OK Events" / "Delete Events" on the group's other events in the active days.
#include "data/Data_Save.h"
#include "EventEditorFixture.h"

#include "data/Data_Doors.h"
#include "controls/SwitchButton.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"
#include "platform/PopupTags.h"
#include "platform/SpellArea.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QScopeGuard>

namespace {

class EventSaveGroup : public EventEditorTest {
protected:
    void SetUp() override {
        EventEditorTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Days.MaxWeek = 2;
        group = NewGroup();
        Group(swim, group);
    }
    // The editor on its Group page.
    frmEvent* Open(qint64 eventID) {
        frmEvent* w = Edit(eventID);
        if (w) w->tabEvent->SetValue(frmEvent::PageGroup);
        return w;
    }
    static QString Desc(qint64 eventID) { return Events::GetEventDesc(eventID, 1, true, true); }
    qint64 Column(qint64 eventID, const QString& column) {
        return Count("SELECT " + column + " FROM event WHERE EventID=?", {eventID});
    }
    QStringList Tickets(const QString& table, const QString& person, qint64 eventID) {
        Data::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(rs, "SELECT * FROM " + table + " WHERE EventID=? ORDER BY " + person, {eventID}));
        QStringList rows;
        for (; !rs.AtEnd(); rs.MoveNext()) {
            QString row = rs.StringValue(person);
            if (table == "stkt") row += "/" + rs.StringValue("Level") + "/" + rs.StringValue("Flagged");
            if (table == "ctkt") row += "/" + rs.StringValue("Choice") + "/" + rs.StringValue("AutoSched");
            rows << row;
        }
        return rows;
    }

    qint64 group = 0;
};

TEST_F(EventSaveGroup, ThePageListsTheMembersOfEveryWeekAndAFreshlyReadLockIsNoChange) {
    Exec("UPDATE egroup SET Locked=1, Seq=3 WHERE GroupID=?", {group});
    const qint64 nextWeek = NewEvent(0, season.etypeActivity, 7, P(0));
    const qint64 climbing = NewEvent(1, season.etypeActivity, 2, P(2));
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {climbing});
    for (qint64 e : {nextWeek, climbing}) Group(e, group);
    const qint64 alone = NewEvent(2, season.etypeActivity, 1, P(0));
    ScriptedUi ui;

    frmEvent* w = Open(swim);
    ASSERT_TRUE(w);
    WindowDriver form(w);
    // By activity name, then camp day.
    EXPECT_EQ(form.rows("lstGroup"), QStringList({Desc(climbing) + " (Hidden)", Desc(swim), Desc(nextWeek)}));
    EXPECT_EQ(w->tabEvent->Caption(frmEvent::PageGroup), "* Group");
    EXPECT_TRUE(w->swGroupLocked->Value());
    EXPECT_TRUE(w->TestProbe().O_Locked);
    EXPECT_EQ(w->TestProbe().SeqGroup, 3);
    EXPECT_FALSE(w->chModLocked->isChecked());
    EXPECT_TRUE(form.isEnabled("cmdOKGroup"));

    form.choose("lstGroup", 2);
    EXPECT_EQ(w->TestProbe().GroupEventID, nextWeek);
    EXPECT_EQ(form.text("txtGroupEventInfo"), Events::GetEventDesc(nextWeek, 3, false, true));
    EXPECT_TRUE(form.isEnabled("cmdEdit"));
    form.choose("lstGroup", 0, Qt::ControlModifier);
    EXPECT_EQ(w->TestProbe().GroupEventID, 0);
    EXPECT_EQ(form.text("txtGroupEventInfo"), "");
    EXPECT_FALSE(form.isEnabled("cmdEdit"));

    frmEvent* other = Open(alone);
    ASSERT_TRUE(other);
    EXPECT_TRUE(WindowDriver(other).rows("lstGroup").isEmpty());
    EXPECT_EQ(other->tabEvent->Caption(frmEvent::PageGroup), "Group");
    EXPECT_EQ(other->TestProbe().SeqGroup, 0);
    EXPECT_FALSE(WindowDriver(other).isEnabled("cmdOKGroup"));
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
}

TEST_F(EventSaveGroup, UngroupRegroupAndNewGroupMoveEventsAtOnceAndReloadTheWindow) {
    const qint64 a = NewEvent(0, season.etypeActivity, 1, P(0));
    const qint64 b = NewEvent(0, season.etypeActivity, 2, P(0));
    for (qint64 e : {a, b}) Group(e, group);
    ScriptedUi ui;
    frmEvent* w = Open(swim);
    ASSERT_TRUE(w);
    WindowDriver form(w);
    const qint64 groups = Count("SELECT COUNT(*) FROM egroup");

    ui.ExpectBox(1, "Select at least 1 event to remove from this group");
    form.click("cmdUngroup");
    ui.ExpectBox(1, "Select at least 1 event to move to move to a new group");
    form.click("cmdRegroup");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM egroup"), groups);

    // Rows: swim (day 0), a (day 1), b (day 2).
    form.choose("lstGroup", 0);
    form.choose("lstGroup", 1, Qt::ControlModifier);
    form.click("cmdRegroup");
    const qint64 moved = Column(swim, "GroupID");
    EXPECT_NE(moved, group);
    EXPECT_EQ(Column(a, "GroupID"), moved);
    EXPECT_EQ(Column(b, "GroupID"), group);
    EXPECT_EQ(w->TestProbe().GroupID, moved);
    EXPECT_EQ(form.rows("lstGroup"), QStringList({Desc(swim), Desc(a)}));

    form.choose("lstGroup", 1);
    form.click("cmdUngroup");
    EXPECT_EQ(Column(a, "GroupID"), 0);
    EXPECT_EQ(form.rows("lstGroup"), QStringList({Desc(swim)}));

    Group(a, moved);
    Exec("UPDATE egroup SET Locked=1 WHERE GroupID=?", {moved});
    w->UpdateForm();
    ASSERT_TRUE(w->swGroupLocked->Value());
    form.click("cmdNewGroup");
    // Alone in a group of its own; the lock shown is the new row's default.
    EXPECT_NE(w->TestProbe().GroupID, moved);
    EXPECT_EQ(Column(swim, "GroupID"), w->TestProbe().GroupID);
    EXPECT_EQ(Column(a, "GroupID"), moved);
    EXPECT_EQ(form.rows("lstGroup"), QStringList({Desc(swim)}));
    EXPECT_FALSE(w->swGroupLocked->Value());
    EXPECT_EQ(ui.Boxes().size(), 2);
}

TEST_F(EventSaveGroup, AutoGroupOnAnEventInNoGroupMakesAGroupRow) {
    Group(swim, 0);
    ScriptedUi ui;
    frmEvent* w = Open(swim);
    ASSERT_TRUE(w);
    const qint64 groups = Count("SELECT COUNT(*) FROM egroup");
    WindowDriver(w).click("cmdAutoGroup");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM egroup"), groups + 1);
    EXPECT_EQ(w->TestProbe().GroupID, Count("SELECT MAX(GroupID) FROM egroup"));
    EXPECT_EQ(ui.WaitCursors(), ui.ReadyCursors());
}

TEST_F(EventSaveGroup, TheLockIsSavedWithTheGroupRowsVersionAndAConflictLeavesTheOtherUsersLock) {
    ScriptedUi ui;
    frmEvent* w = Open(swim);
    ASSERT_TRUE(w);
    const qint64 seq = w->TestProbe().Seq;

    // On and off again: ticked, but nothing to write.
    w->swGroupLocked->SetValue(true);
    w->swGroupLocked->SetValue(false);
    EXPECT_TRUE(w->chModLocked->isChecked());
    ASSERT_TRUE(w->SaveEvent());
    EXPECT_EQ(Count("SELECT Seq FROM egroup WHERE GroupID=?", {group}), 0);

    w->swGroupLocked->SetValue(true);
    OpenLog();
    ASSERT_TRUE(w->SaveEvent());
    EXPECT_EQ(Count("SELECT Locked FROM egroup WHERE GroupID=?", {group}), 1);
    EXPECT_EQ(Count("SELECT Seq FROM egroup WHERE GroupID=?", {group}), 1);
    EXPECT_EQ(w->TestProbe().SeqGroup, 1);
    EXPECT_EQ(LogLines().last(), "U 10026 Updated Event Group; Locked: Yes");
    EXPECT_EQ(Column(swim, "Seq"), seq + 2);

    // Another user unlocks meanwhile: their lock stays, the event is still saved.
    const qint64 other = Insert(10025, "user", "UserID", {"Fullname"}, {"Olive Other"});
    Exec("UPDATE egroup SET Locked=0, Seq=2, UpdateBy=? WHERE GroupID=?", {other, group});
    w->swGroupLocked->SetValue(false);
    w->swGroupLocked->SetValue(true);
    w->chHidden->setChecked(true);
    ui.ExpectBox(1);
    EXPECT_TRUE(w->SaveEvent());
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].message, "Cannot save Group record because it has been changed by Olive Other");
    // The event saved, OK closes the window and Apply reloads the stored lock: the box says Olive's lock stays.
    EXPECT_EQ(ui.Boxes()[0].explanation, "The event was saved; the group keeps Olive Other's lock.");
    EXPECT_EQ(Count("SELECT Locked + 10 * Seq FROM egroup WHERE GroupID=?", {group}), 20);
    EXPECT_EQ(Column(swim, "HiddenEvent"), 1);
    // Should the window stay, its next save is refused again rather than writing over Olive's lock unasked.
    EXPECT_EQ(w->TestProbe().SeqGroup, 1);
    ui.ExpectBox(1, "Cannot save Group record because it has been changed by Olive Other");
    EXPECT_TRUE(w->SaveEvent());
    EXPECT_EQ(Count("SELECT Locked + 10 * Seq FROM egroup WHERE GroupID=?", {group}), 20);

    // Apply: the page shows the stored lock again, and the switch no longer counts as a change.
    ui.ExpectBox(1, "Cannot save Group record because it has been changed by Olive Other");
    WindowDriver(w).click("cmdApply");
    EXPECT_FALSE(w->swGroupLocked->Value());
    EXPECT_FALSE(w->chModLocked->isChecked());
    EXPECT_EQ(w->TestProbe().SeqGroup, 2);
}

// The lock is written after the event's row write failed, but not when the save stopped before writing.
TEST_F(EventSaveGroup, TheLockFollowsAFailedRowWriteButNotARefusal) {
    ScriptedUi ui;
    const qint64 olive = Insert(10025, "user", "UserID", {"Fullname"}, {"Olive Other"});
    frmEvent* w = Open(swim);
    ASSERT_TRUE(w);
    w->swGroupLocked->SetValue(true);
    ASSERT_TRUE(w->chModLocked->isChecked());
    w->txtNotes->setPlainText("mine");
    ASSERT_TRUE(w->chModNotes->isChecked());
    const auto lock = [this] { return Count("SELECT Locked + 10 * Seq FROM egroup WHERE GroupID=?", {group}); };

    // Another user changed the notes meanwhile: refused with their name, the lock not written, the edits kept.
    Exec("UPDATE event SET Notes='theirs', Seq=Seq+1, UpdateBy=? WHERE EventID=?", {olive, swim});
    const QString refusal = "Cannot save this record because it has been changed by Olive Other (Notes)";
    ui.ExpectBox(1, refusal);
    EXPECT_FALSE(w->SaveEvent());
    EXPECT_EQ(ui.Messages(), QStringList{refusal});
    EXPECT_EQ(ui.Boxes()[0].explanation,
              "Your changes are still here. Save again to store them over Olive Other's, or close without saving to "
              "keep Olive Other's.");
    EXPECT_EQ(lock(), 0);
    EXPECT_EQ(Column(swim, "UpdateBy"), olive);
    EXPECT_EQ(w->txtNotes->toPlainText(), "mine");
    EXPECT_TRUE(w->chModNotes->isChecked());
    EXPECT_TRUE(w->swGroupLocked->Value());
    EXPECT_TRUE(w->chModLocked->isChecked());

    // Their notes taken over, the row write itself fails: the lock is written all the same.
    w->txtNotes->setPlainText("theirs");
    w->chHidden->setChecked(true);
    Exec(QString("CREATE TRIGGER refuse BEFORE UPDATE ON event FOR EACH ROW IF NEW.EventID = %1 THEN SIGNAL "
                 "SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF")
             .arg(swim));
    ui.ExpectBox(1, "Unable to save record");
    EXPECT_FALSE(w->SaveEvent());
    EXPECT_EQ(lock(), 11);
    EXPECT_EQ(Column(swim, "HiddenEvent"), 0);
    Exec("DROP TRIGGER refuse");

    // The event deleted meanwhile: nothing is written, the lock neither.
    w->swGroupLocked->SetValue(false);
    Exec("DELETE FROM event WHERE EventID=?", {swim});
    ui.ExpectBox(1, "Cannot save this record because it no longer exists");
    EXPECT_FALSE(w->SaveEvent());
    EXPECT_EQ(lock(), 11);
    EXPECT_EQ(ui.Boxes().size(), 3);
}

TEST_F(EventSaveGroup, OKEventsCarriesTheTickedElementsAndAssignmentsToTheMembersInTheActiveDays) {
    Data::Days.DayBegin = 0;
    Data::Days.DayEnd = 7;
    const qint64 lead = season.counselor[0];
    Stkt(swim, lead, 3);
    Exec("UPDATE stkt SET Flagged=1 WHERE EventID=?", {swim});
    Ctkt(swim, season.camper[0]);
    Exec("UPDATE ctkt SET Choice=2 WHERE EventID=?", {swim});
    // Saturday of the second week, and Sunday of the first.
    const qint64 nextWeek = NewEvent(0, season.etypeActivity, 7, P(0));
    const qint64 sunday = NewEvent(0, season.etypeActivity, 1, P(0));
    const qint64 outside = NewEvent(0, season.etypeActivity, 8, P(0));
    for (qint64 e : {nextWeek, sunday, outside}) Group(e, group);
    Exec("UPDATE event SET Seq=5 WHERE EventID=?", {nextWeek});
    const qint64 kept = Stkt(nextWeek, lead, 1);
    Stkt(nextWeek, season.specialist[1], 1);
    Btkt(nextWeek, season.bunk[3]);
    Ctkt(nextWeek, season.camper[5]);
    Ctkt(nextWeek, season.camper[0]);  // on both: keeps its own choice
    ScriptedUi ui;
    frmEvent* w = Open(swim);
    ASSERT_TRUE(w);
    WindowDriver form(w);
    const QString monday = w->cbxDay->itemText(1);
    w->cbxDay->setCurrentIndex(1);
    PopupTags::SelectTag(w->cbxPeriod, P(2));
    for (const char* box : {"chModBunks", "chModStaff", "chModCampers"}) form.check(box);
    ASSERT_EQ(TickedBoxes(*w),
              QStringList({"chModDay", "chModDayOfCamp", "chModPeriod", "chModBunks", "chModStaff", "chModCampers"}));
    const QString nextWeekName = Desc(nextWeek);
    const QString outsideName = Desc(outside);
    const QString period = w->cbxPeriod->currentText();
    const QPointer<frmEvent> window = w;
    OpenLog();
    form.click("cmdOKGroup");
    EXPECT_TRUE(!window || !window->isVisible());

    // Each member's camp day is that of its own week and the new weekday.
    EXPECT_EQ(Column(swim, "DayOfCamp"), 2);
    EXPECT_EQ(Column(nextWeek, "DayOfCamp"), 9);
    EXPECT_EQ(Column(sunday, "DayOfCamp"), 2);
    for (qint64 e : {nextWeek, sunday}) {
        EXPECT_EQ(Column(e, "Day"), 2);
        EXPECT_EQ(Column(e, "PeriodID"), P(2));
        EXPECT_EQ(Tickets("btkt", "BunkID", e), QStringList(QString::number(season.bunk[0])));
        EXPECT_EQ(Tickets("stkt", "StaffID", e), QStringList(QString::number(lead) + "/3/1"));
    }
    EXPECT_EQ(Column(nextWeek, "Seq"), 6);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt WHERE StktID=?", {kept}), 1);
    EXPECT_EQ(Tickets("ctkt", "CamperStaffID", nextWeek), QStringList(QString::number(season.camper[0]) + "/1/0"));
    EXPECT_EQ(Tickets("ctkt", "CamperStaffID", sunday), QStringList(QString::number(season.camper[0]) + "/2/60"));
    EXPECT_TRUE(LogLines().contains("U 10006 Updated Event " + nextWeekName + "; Day: " + monday +
                                    "; Day of Camp: 9; Period: " + period));
    // Outside the active days nothing changes.
    EXPECT_EQ(Column(outside, "Seq"), 0);
    EXPECT_EQ(Column(outside, "DayOfCamp"), 8);
    EXPECT_TRUE(Tickets("btkt", "BunkID", outside).isEmpty());
    EXPECT_EQ(Desc(outside), outsideName);
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
}

// A staff member of the open event who does not qualify for a member is asked about before the member's unit, so
// another user's save of the member's row or the person's does not wait on the question; inside the unit the
// check is made again on what is stored then.
TEST_F(EventSaveGroup, TheScheduleAnywayQuestionComesBeforeTheMembersUnitAndItsCheckIsMadeAgainInside) {
    Data::Days.DayBegin = 0;
    Data::Days.DayEnd = 7;
    const qint64 leaving = season.counselor[0];
    Stkt(swim, leaving, 2);
    struct Case {
        const char* name;
        qint64 answer;
        bool extendedMeanwhile;  // the other user moves the person's departure past the member's day
        bool added;
    };
    for (const Case& c : {Case{"Schedule", 1, false, true}, Case{"Skip", 2, false, false},
                          Case{"Skip, then qualified meanwhile", 2, true, true}}) {
        SCOPED_TRACE(c.name);
        Exec("UPDATE staff SET EndDate=? WHERE StaffID=?", {Data::CampDate(0, 3), leaving});
        const qint64 member = NewEvent(0, season.etypeActivity, 7, P(0));
        const qint64 g = NewGroup();
        Group(swim, g);
        Group(member, g);
        ScriptedUi ui;
        frmEvent* w = Open(swim);
        ASSERT_TRUE(w);
        WindowDriver form(w);
        form.check("chModStaff");
        QString otherFailed = QStringLiteral("not run");
        ui.ExpectBox(c.answer, Desc(member), [&] {
            std::unique_ptr<MySQL::Connection> other = Other();
            try {
                other->Run("SET SESSION innodb_lock_wait_timeout=1");
                other->Run("UPDATE event SET Notes='theirs' WHERE EventID=?", {member});
                other->Run("UPDATE staff SET Nickname='Sunny', EndDate=? WHERE StaffID=?",
                           {Data::CampDate(0, c.extendedMeanwhile ? 9 : 3), leaving});
                otherFailed.clear();
            } catch (const MySQL::DatabaseError& e) {
                otherFailed = e.message;
            }
        });
        form.click("cmdOKGroup");
        EXPECT_TRUE(otherFailed.isEmpty()) << otherFailed.toStdString();
        EXPECT_EQ(ui.Boxes().size(), 1) << ui.Messages().join('\n').toStdString();
        EXPECT_EQ(Tickets("stkt", "StaffID", member),
                  c.added ? QStringList(QString::number(leaving) + "/2/0") : QStringList());
        EXPECT_EQ(Rows("SELECT Notes FROM event WHERE EventID=?", {member}), QStringList("theirs"));
        EXPECT_EQ(Column(member, "Seq"), 1);
    }
}

// A member the server refuses stores none of the members: the window stays with the user's edits, and the next
// OK, once the member may be written, carries them to every member.
TEST_F(EventSaveGroup, OKEventsWithAMemberRefusedStoresNoMemberAndKeepsTheWindow) {
    Data::Days.DayBegin = 0;
    Data::Days.DayEnd = 7;
    const qint64 a = NewEvent(0, season.etypeActivity, 1, P(0));
    const qint64 b = NewEvent(0, season.etypeActivity, 3, P(0));
    const qint64 c = NewEvent(0, season.etypeActivity, 5, P(0));
    for (qint64 e : {a, b, c}) Group(e, group);
    Exec("CREATE TRIGGER refuse_member BEFORE UPDATE ON event FOR EACH ROW IF OLD.EventID=" + QString::number(b) +
         " THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'; END IF");
    ScriptedUi ui;
    frmEvent* w = Open(swim);
    ASSERT_TRUE(w);
    WindowDriver form(w);
    PopupTags::SelectTag(w->cbxPeriod, P(2));
    const QPointer<frmEvent> window = w;
    ui.ExpectBox(1, "Database error");
    form.click("cmdOKGroup");
    EXPECT_EQ(ui.Boxes().size(), 1) << ui.Messages().join('\n').toStdString();
    ASSERT_TRUE(window && window->isVisible());
    EXPECT_EQ(PopupTags::SelectedTag(w->cbxPeriod).toLongLong(), P(2));
    for (qint64 e : {a, b, c}) {
        SCOPED_TRACE(e);
        EXPECT_EQ(Column(e, "Seq"), 0);
        EXPECT_EQ(Column(e, "PeriodID"), P(0));
    }

    Exec("DROP TRIGGER refuse_member");
    form.click("cmdOKGroup");
    EXPECT_TRUE(!window || !window->isVisible());
    for (qint64 e : {a, b, c}) EXPECT_EQ(Column(e, "PeriodID"), P(2));
    EXPECT_EQ(ui.Boxes().size(), 1);
}

TEST_F(EventSaveGroup, WithNothingTickedEveryMemberIsStillWrittenAndADepartmentsUserReachesOnlyItsEvents) {
    Data::Session.CurUserDeptID = season.dept[0];
    const qint64 member = NewEvent(0, season.etypeActivity, 3, P(0));
    const qint64 arts = NewEvent(2, season.etypeActivity, 3, P(2));
    for (qint64 e : {member, arts}) Group(e, group);
    ScriptedUi ui;
    frmEvent* w = Open(swim);
    ASSERT_TRUE(w);
    const QString name = Desc(member);
    OpenLog();
    WindowDriver(w).click("cmdOKGroup");
    EXPECT_EQ(Column(member, "Seq"), 1);
    EXPECT_EQ(Column(arts, "Seq"), 0);
    EXPECT_TRUE(LogLines().contains("U 10006 Updated Event " + name));

    w = Open(swim);
    ASSERT_TRUE(w);
    WindowDriver(w).click("cmdDeleteEventGroup");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE EventID IN (?,?)", {swim, member}), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE EventID=?", {arts}), 1);
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
}

// The group's events go as one unit: a member the database refuses keeps every member, tickets and all, no line is
// written, and the window stays open with them.
TEST_F(EventSaveGroup, DeleteEventsKeepsEveryMemberAndTheWindowWhenOneIsRefused) {
    const qint64 member = NewEvent(0, season.etypeActivity, 3, P(0));
    const qint64 refused = NewEvent(0, season.etypeActivity, 4, P(0));
    for (qint64 e : {member, refused}) Group(e, group);
    ASSERT_TRUE(Events::AddBunkTicket(member, season.bunk[0]));
    Exec(QString("CREATE TRIGGER refuse_delete BEFORE DELETE ON event FOR EACH ROW IF OLD.EventID=%1 THEN "
                 "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'; END IF")
             .arg(refused));
    ScriptedUi ui;
    QPointer<frmEvent> w = Open(swim);
    ASSERT_TRUE(w);
    OpenLog();
    ui.ExpectBox(1, "Database error");
    WindowDriver(w).click("cmdDeleteEventGroup");
    Exec("DROP TRIGGER refuse_delete");
    EXPECT_EQ(ui.Boxes().size(), 1) << ui.Messages().join('\n').toStdString();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE EventID IN (?,?,?)", {swim, member, refused}), 3);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE EventID=?", {member}), 1);
    EXPECT_TRUE(LogLines().isEmpty()) << LogLines().join('\n').toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
}

// The group page's Ungroup and Regroup with the middle one of three chosen rows refused by the server: told once
// the other two are moved, in a box that names the refused event, gives the server's reason and says the others
// were moved; the window reloaded.
TEST_F(EventSaveGroup, UngroupAndRegroupGoOnPastARefusedEvent) {
    const qint64 a = NewEvent(0, season.etypeActivity, 1, P(0));
    const qint64 b = NewEvent(0, season.etypeActivity, 2, P(0));
    for (qint64 e : {a, b}) Group(e, group);
    Exec(QString("CREATE TRIGGER refuse BEFORE UPDATE ON event FOR EACH ROW IF NEW.EventID = %1 AND NEW.GroupID <> "
                 "OLD.GroupID THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF")
             .arg(a));
    const auto dropped = qScopeGuard([this] { Exec("DROP TRIGGER refuse"); });
    for (const char* button : {"cmdRegroup", "cmdUngroup"}) {
        SCOPED_TRACE(button);
        for (qint64 e : {swim, a, b}) Group(e, group);
        ScriptedUi ui;
        const bool ungroup = std::string(button) == "cmdUngroup";
        const QString refusal = QStringLiteral("The event %1 was not %2. The other 2 selected events were.")
                                    .arg(Events::GetEventDesc(a, 1, true, true),
                                         ungroup ? "taken out of the group" : "moved to the new group");
        ui.ExpectBox(1, refusal);
        frmEvent* w = Open(swim);
        ASSERT_TRUE(w);
        WindowDriver form(w);
        // Rows: swim (day 0), a (day 1), b (day 2).
        form.choose("lstGroup", 0);
        form.choose("lstGroup", 1, Qt::ControlModifier);
        form.choose("lstGroup", 2, Qt::ControlModifier);
        form.click(button);
        EXPECT_EQ(Column(a, "GroupID"), group);
        if (std::string(button) == "cmdUngroup") {
            EXPECT_EQ(Column(swim, "GroupID"), 0);
            EXPECT_EQ(Column(b, "GroupID"), 0);
        } else {
            EXPECT_NE(Column(swim, "GroupID"), group);
            EXPECT_EQ(Column(b, "GroupID"), Column(swim, "GroupID"));
        }
        ASSERT_EQ(ui.Boxes().size(), 1);
        EXPECT_EQ(ui.Boxes()[0].message, refusal);
        EXPECT_TRUE(ui.Boxes()[0].explanation.startsWith("Unable to save record"))
            << ui.Boxes()[0].explanation.toStdString();
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
