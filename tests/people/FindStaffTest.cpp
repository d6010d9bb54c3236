// The staff finder: who its query lists and in which order, and the window's filters, arrows and "Schedule".
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/DispUtil.h"
#include "controls/UpDownArrows.h"
#include "events/Events.h"
#include "log/Log.h"
#include "people/StaffFinder.h"
#include "people/frmFindStaff.h"
#include "platform/ListBox.h"
#include "platform/PopupTags.h"
#include "support/ScriptedUi.h"
#include "support/Season.h"
#include "support/WindowDriver.h"
#include "util/Util5.h"
#include "support/EndWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// One event of the "Arts"-department activity on day 2, period 1, and staff around it:
//   s0  specialist, level 5 interest +, in the department            -> listed
//   s1  specialist, level 3, in the department                       -> below the default level
//   c0  counselor, level 6 and level 4 in the alternate-skill activity -> listed twice
//   c1  counselor, level 7, no department                            -> only without the department filter
//   c2  counselor, level 8, busy in another event at that time       -> only with busy staff
//   c3  counselor, level 5, only on a hidden event at that time      -> free
//   cit CIT, level 9, busy in the other event                        -> busy staff are listed whatever their kind
//   off an inactive and an out-of-camp person, level 9               -> never
class FindStaff : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BuildSeason();
        // A failed assertion inside BuildSeason returns only from there, so this check keeps the
        // code below from using IDs that were never filled.
        if (HasFatalFailure()) return;
        Data::Session.CurUser = season.admin;
        Data::Session.PrivUpdate = true;
        // No department of one's own: with one set, the window locks its department box, and
        // Schedule is refused for events of other departments.
        Data::Session.CurUserDeptID = 0;
        ASSERT_TRUE(Log::OpenLog());
        dept = season.dept[1];
        act = season.activity[2];
        alt = season.activity[3];
        // The activity borrows the skills of alt, so a person with skills in both is listed twice,
        // once for each.
        Exec("UPDATE act SET DeptID=?, AltSkillActID=? WHERE ActID=?", {dept, alt, act});
        Exec("UPDATE act SET Abbrev='ALT' WHERE ActID=?", {alt});
        // All three events lie on the same day and in the same period. A ticket on other therefore
        // makes a person busy for event, while one on hidden must not.
        event = NewEvent(season.actLoc[2], 0);
        other = NewEvent(season.actLoc[1], 0);
        hidden = NewEvent(season.actLoc[0], 1);

        // Lets the expected lists use short tags instead of IDs that differ from run to run.
        names = {{season.specialist[0], "s0"},
                 {season.specialist[1], "s1"},
                 {season.counselor[0], "c0"},
                 {season.counselor[1], "c1"},
                 {season.counselor[2], "c2"},
                 {season.counselor[3], "c3"},
                 {season.cit[0], "cit"},
                 {season.unitDefaultStaff[0], "inactive"},
                 {season.unitDefaultStaff[1], "away"}};
        // Departments left over from the season would let further people through the department
        // filter.
        Exec("UPDATE staff SET Dept1ID=0, Dept2ID=0, Dept3ID=0");
        // The department is spread over the three slots (s1 has it in the second, c0 in the
        // third), so the filter has to look at each of them. counselor[1] is left out on purpose:
        // c1 may only appear when the department filter is off.
        for (auto [id, column] : {std::pair{season.specialist[0], "Dept1ID"},
                                  {season.specialist[1], "Dept2ID"},
                                  {season.counselor[0], "Dept3ID"},
                                  {season.counselor[2], "Dept1ID"},
                                  {season.counselor[3], "Dept1ID"},
                                  {season.cit[0], "Dept1ID"},
                                  {season.unitDefaultStaff[0], "Dept1ID"},
                                  {season.unitDefaultStaff[1], "Dept1ID"}})
            Exec(QString("UPDATE staff SET %1=? WHERE StaffID=?").arg(column), {dept, id});
        Exec("UPDATE staff SET Active=0 WHERE StaffID=?", {season.unitDefaultStaff[0]});
        // The end date has to lie before camp day 2, the date the filter asks about. Otherwise
        // this person's level 9 would come ahead of everybody in the default list.
        Exec("UPDATE staff SET EndDate='2025-06-29' WHERE StaffID=?", {season.unitDefaultStaff[1]});
        // From here on the only skills are those given below, so every level in the expected lists
        // can be traced to one of these calls.
        Exec("DELETE FROM skill");
        Skill(season.specialist[0], act, 5, 1);
        Skill(season.specialist[1], act, 3, 0);
        Skill(season.counselor[0], act, 6, 0);
        // This is c0's second row, "c0:4:-1:ALT": the level and interest are those of the borrowed
        // skill, not the 6 and 0 of the activity itself.
        Skill(season.counselor[0], alt, 4, -1);
        Skill(season.counselor[1], act, 7, 0);
        Skill(season.counselor[2], act, 8, 0);
        Skill(season.counselor[3], act, 5, 0);
        Skill(season.cit[0], act, 9, 0);
        Skill(season.unitDefaultStaff[0], act, 9, 0);
        Skill(season.unitDefaultStaff[1], act, 9, 0);
        EXPECT_TRUE(Events::AddStaffTicket2(other, season.counselor[2], 1, false));
        EXPECT_TRUE(Events::AddStaffTicket2(other, season.cit[0], 1, false));
        EXPECT_TRUE(Events::AddStaffTicket2(hidden, season.counselor[3], 1, false));
        Exec("UPDATE staff SET Lastname=CONCAT('L', StaffID)");  // order by last name follows the IDs
    }
    // The window goes first, while the log and the database it may use are still there; the base
    // class is torn down last.
    void TearDown() override {
        if (frmFindStaff* w = frmFindStaff::Existing()) TestSupport::DeleteDroppingEdits(w);
        // Objects given to deleteLater are destroyed only when this event is delivered, and no
        // event loop runs between tests.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The session is shared by all tests in the program, so values set by one would carry over
        // into the next.
        Data::Session.CurUserDeptID = 0;
        Data::Session.EventStaffListStale = false;
        Log::CloseLog();
        SeasonTest::TearDown();
    }
    // The activity is looked up from the location, so the two always agree. actLoc is bound twice,
    // once for that lookup and once for the column itself. Day and period are fixed, which makes
    // any two events made here overlap.
    qint64 NewEvent(qint64 actLoc, int hiddenEvent) {
        const qint64 id = Data::AllocItem(RecordCode::Event);
        Exec(
            "UPDATE event SET ActID=(SELECT ActID FROM actloc WHERE ActLocID=?), ActLocID=?, ETypeID=?, "
            "DayOfCamp=2, Week=?, Day=?, PeriodID=?, HiddenEvent=? WHERE EventID=?",
            {actLoc, actLoc, season.etypeActivity, season.WeekOf(2), season.WeekdayOf(2), season.activityPeriod[0],
             hiddenEvent, id});
        return id;
    }
    // AllocItem provides the row and its ID, and the update then fills it in. Interest is 1, 0 or
    // -1 in the calls above.
    void Skill(qint64 person, qint64 activity, int level, int interest) {
        const qint64 id = Data::AllocItem(RecordCode::Skill);
        Exec("UPDATE skill SET StaffID=?, ActID=?, Level=?, Interest=? WHERE SkillID=?",
             {person, activity, level, interest, id});
    }
    // Sets only what ties the filter to the event. The minimum level, the department and free-only
    // switches and the interest mark keep the values StaffFinder::Filter starts with, and the
    // first case below checks exactly those.
    StaffFinder::Filter Defaults() const {
        StaffFinder::Filter f;
        f.dayOfCamp = 2;
        f.periodID = season.activityPeriod[0];
        f.actID = act;
        f.deptID = dept;
        // Has to be the date of dayOfCamp above: day 2 is two days after the opening date.
        f.date = season.openDate.addDays(2);
        return f;
    }
    // Somebody without a tag shows as a bare ID, so an unexpected person can be recognised in a
    // failure message.
    QString Tag(qint64 id) const { return names.value(id, QString::number(id)); }
    // "who:level:interest[:busy][:alt]" of each row the query gives, in order.
    QStringList Run(const StaffFinder::Filter& f) {
        QString sql;
        QVariantList values;
        // Fills both the statement and its bound values, which belong together and are passed on
        // as a pair.
        StaffFinder::BuildQuery(f, sql, values);
        Data::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(rs, sql, values));
        QStringList out;
        for (; !rs.AtEnd(); rs.MoveNext()) {
            QString row = QString("%1:%2:%3")
                              .arg(Tag(rs.IntegerValue("StaffID")))
                              .arg(rs.IntegerValue("Level"))
                              .arg(rs.IntegerValue("Interest"));
            // An EventID other than 0 means busy. The question mark shows a clash with an event
            // other than the one planned: if the hidden event counted, c3 would read
            // "c3:5:0:busy?" and match no expected list.
            if (rs.IntegerValue("EventID") != 0) row += rs.IntegerValue("EventID") == other ? ":busy" : ":busy?";
            // Set only on rows that come from the borrowed skill.
            if (!rs.StringValue("AltSkillActAbbrev").isEmpty()) row += ":" + rs.StringValue("AltSkillActAbbrev");
            out << row;
        }
        return out;
    }
    // The parameter makes the caller create its ScriptedUi before the window opens. ASSERT macros
    // need a function returning void, so a missing window is only noted here, and callers have to
    // check the result before using it.
    frmFindStaff* Open(ScriptedUi&) {
        frmFindStaff::Open(event);
        frmFindStaff* w = frmFindStaff::Existing();
        EXPECT_NE(w, nullptr);
        return w;
    }
    // Column 2 (the name) of each row, as tags.
    QStringList Listed(frmFindStaff* w) {
        QStringList out;
        // Cell 0 holds the StaffID, which is what Tag looks up.
        for (int r = 0; r < w->lstStaff->RowCount(); ++r) out << Tag(w->lstStaff->Cell(r, 0).toLongLong());
        return out;
    }
    // Counts tickets on the event being staffed only; those on other and hidden do not show up
    // here.
    qint64 Tickets(qint64 person) {
        return Count("SELECT COUNT(*) FROM stkt WHERE EventID=? AND StaffID=?", {event, person});
    }

    qint64 dept = 0, act = 0, alt = 0, event = 0, other = 0, hidden = 0;
    QHash<qint64, QString> names;
};

TEST_F(FindStaff, TheFiltersShapeAndRankTheCandidates) {
    struct Case {
        const char* name;
        std::function<void(StaffFinder::Filter&)> change;
        QStringList expected;
    };
    // Rows go by level, highest first, and at the same level by interest: s0 with 5 and + comes
    // before c3 with 5 and no mark. A borrowed skill ranks by its own level, so c0's 4 comes after
    // c3's 5 and, once level 3 is allowed, before s1's 3.
    const Case cases[] = {
        {"defaults: free, in the department, level 4 and up, best first",
         [](StaffFinder::Filter&) {},
         {"c0:6:0", "s0:5:1", "c3:5:0", "c0:4:-1:ALT"}},
        {"without the department filter",
         [](StaffFinder::Filter& f) { f.inDept = false; },
         {"c1:7:0", "c0:6:0", "s0:5:1", "c3:5:0", "c0:4:-1:ALT"}},
        {"an activity without a department keeps everybody",
         [](StaffFinder::Filter& f) { f.deptID = 0; },
         {"c1:7:0", "c0:6:0", "s0:5:1", "c3:5:0", "c0:4:-1:ALT"}},
        {"busy staff too, whatever their kind",
         [](StaffFinder::Filter& f) { f.available = false; },
         {"cit:9:0:busy", "c2:8:0:busy", "c0:6:0", "s0:5:1", "c3:5:0", "c0:4:-1:ALT"}},
        {"interest + at level 0", [](StaffFinder::Filter& f) { f.minLevel = 0, f.interest = true; }, {"s0:5:1"}},
        {"lower level",
         [](StaffFinder::Filter& f) { f.minLevel = 3; },
         {"c0:6:0", "s0:5:1", "c3:5:0", "c0:4:-1:ALT", "s1:3:0"}},
        {"no activity: the skill filter finds nobody", [](StaffFinder::Filter& f) { f.actID = 0; }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh filter for each case, so that no change carries over into the next.
        StaffFinder::Filter f = Defaults();
        c.change(f);
        EXPECT_EQ(Run(f), c.expected);
    }
}

// With level 0 and no interest asked for, the rows carry no skill: each shows 0:0, s1 appears
// although its level is 3, and c0 comes once instead of twice.
TEST_F(FindStaff, WithoutTheSkillFilterRowsGoByNameBusyAndFreeMixed) {
    StaffFinder::Filter f = Defaults();
    f.minLevel = 0;
    f.available = false;
    QStringList expected;
    // Last names are "L" and the ID, so the order is that of the IDs as text.
    QList<std::pair<QString, QString>> rows;
    for (qint64 id : {season.specialist[0], season.specialist[1], season.counselor[0], season.counselor[3]})
        rows << std::pair{"L" + QString::number(id), Tag(id) + ":0:0"};
    for (qint64 id : {season.counselor[2], season.cit[0]})
        rows << std::pair{"L" + QString::number(id), Tag(id) + ":0:0:busy"};
    // Pairs compare by their first part, the last name as text, so "L10" comes before "L9". The
    // database has to sort the same way.
    std::sort(rows.begin(), rows.end());
    for (const auto& r : rows) expected << r.second;
    EXPECT_EQ(Run(f), expected);
}

TEST_F(FindStaff, TheWindowOpensWithTheDefaultsAndListsTheBestFirst) {
    // Sam keeps the second place under the new name, because the list goes by skill and not by
    // name here.
    Exec("UPDATE staff SET Firstname='Sam', Lastname='Stone', UnitID=? WHERE StaffID=?",
         {season.unit[0], season.specialist[0]});
    Exec("UPDATE unit SET Name='Maple' WHERE UnitID=?", {season.unit[0]});
    ScriptedUi ui;
    frmFindStaff* w = Open(ui);
    ASSERT_TRUE(w);
    WindowDriver form(w);
    EXPECT_EQ(w->windowTitle(), "Find Staff");
    EXPECT_EQ(form.text("txtMinSkillLevel"), "4");
    EXPECT_TRUE(w->chInDept->isChecked());
    EXPECT_TRUE(w->chAvailable->isChecked());
    EXPECT_FALSE(w->chInterest->isChecked());
    ASSERT_EQ(w->cbxStaffLevel->count(), 3);
    // Tags run from 1 to 3 while indexes run from 0 to 2, so index 1 stands for level 2.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(PopupTags::RowTag(w->cbxStaffLevel, i).toLongLong(), i + 1);
    EXPECT_EQ(w->cbxStaffLevel->currentIndex(), 0);
    EXPECT_EQ(Listed(w), QStringList({"c0", "s0", "c3", "c0"}));
    // Sam's row: name, kind and unit, a free person's blank schedule, level and interest mark.
    EXPECT_EQ(w->lstStaff->Cell(1, 2), "Sam Stone");
    EXPECT_EQ(w->lstStaff->Cell(1, 3), "Department Specialist Maple");
    EXPECT_EQ(w->lstStaff->Cell(1, 4), " ");
    EXPECT_EQ(w->lstStaff->Cell(1, 5), "5/+");
    // Row 3 is c0 again, this time through the borrowed skill, and the last column names the
    // activity it comes from.
    EXPECT_EQ(w->lstStaff->Cell(3, 6), "ALT");

    // A busy person's row names the event; selecting it describes that event, a free one empties the text.
    form.uncheck("chAvailable");
    // With busy staff shown, the list is cit, c2, c0, s0, c3, c0. Row 0 is therefore a busy
    // person, and row 3, selected below, is s0, who is free.
    ASSERT_EQ(Tag(w->lstStaff->Cell(0, 0).toLongLong()), "cit");
    EXPECT_EQ(w->lstStaff->Cell(0, 1), QString::number(other));
    w->lstStaff->SetListIndex(0);
    // Only the start and the end of the text are compared: the event's description and the number
    // of campers.
    EXPECT_TRUE(w->txtInfo->toPlainText().startsWith(Events::GetEventDesc(other, 3, false, true) + "\n"));
    EXPECT_TRUE(w->txtInfo->toPlainText().endsWith("\n0 Campers"));
    w->lstStaff->SetListIndex(3);
    EXPECT_EQ(w->txtInfo->toPlainText(), "");
}

TEST_F(FindStaff, ArrowsStopAtTheBoundsAndEachChangeRefreshes) {
    // Removes an existing value first, so that exactly one row gives the bound, and does so before
    // the window opens.
    Exec("DELETE FROM db WHERE ParamName='MaxSkillLevel'");
    Exec("INSERT INTO db (ParamName, ParamValue) VALUES ('MaxSkillLevel', '6')");
    ScriptedUi ui;
    frmFindStaff* w = Open(ui);
    ASSERT_TRUE(w);
    WindowDriver form(w);
    struct Step {
        QString typed;  // empty: keep the text
        bool up;
        QString expected;
    };
    // Steps build on each other where nothing is typed: 1 goes down to 0, stays at 0, then goes up
    // to 1. At the bound, 6 stays 6, and 99 is brought back to 6. Text that is no number counts as
    // 0, so "abc" goes up to 1.
    const Step steps[] = {{"1", false, "0"}, {"", false, "0"},  {"", true, "1"},
                          {"6", true, "6"},  {"99", true, "6"}, {"abc", true, "1"}};
    for (const Step& s : steps) {
        if (!s.typed.isEmpty()) w->txtMinSkillLevel->setText(s.typed);
        (s.up ? w->updnMinSkillLevel->upButton() : w->updnMinSkillLevel->downButton())->click();
        EXPECT_EQ(form.text("txtMinSkillLevel"), s.expected) << s.typed.toStdString();
    }
    // Clicking an arrow must not take the focus away from the field the user is in.
    EXPECT_EQ(w->updnMinSkillLevel->upButton()->focusPolicy(), Qt::NoFocus);
    // Setting the text is enough to refresh the list. At 6 only c0 is left, and at 5 s0 and c3
    // join.
    w->txtMinSkillLevel->setText("6");
    EXPECT_EQ(Listed(w), QStringList({"c0"}));
    w->txtMinSkillLevel->setText("5");
    EXPECT_EQ(Listed(w), QStringList({"c0", "s0", "c3"}));
}

TEST_F(FindStaff, ADepartmentUserKeepsTheDepartmentFilter) {
    // Has to be set before the window opens, which then ticks the department box and locks it.
    Data::Session.CurUserDeptID = dept;
    ScriptedUi ui;
    frmFindStaff* w = Open(ui);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->chInDept->isChecked());
    EXPECT_FALSE(w->chInDept->isEnabled());
}

TEST_F(FindStaff, ScheduleAddsOneTicketPerChosenPersonAndCloses) {
    EXPECT_TRUE(Events::AddStaffTicket2(event, season.counselor[3], 1, false));  // already on the event
    ScriptedUi ui;
    // The window deletes itself after Schedule. A QPointer turns null when that happens, where a
    // plain pointer would be left dangling.
    QPointer<frmFindStaff> w = Open(ui);
    ASSERT_TRUE(w);
    // Index 1 carries the tag 2, the level expected in the stored ticket below.
    w->cbxStaffLevel->setCurrentIndex(1);
    // Lowered from 4 so that s1, at level 3, is among those chosen.
    w->txtMinSkillLevel->setText("3");
    w->chAvailable->setChecked(false);  // c3 now shows as busy in this event and as free nowhere
    // Select every row: c0 twice (own and borrowed skill), c3 on this event, and the rest once. Whoever the
    // qualification check refuses (busy elsewhere) is skipped.
    ui.AnswerAll("", Util5::Button::Second);
    w->lstStaff->selectAll();
    w->cmdOK->click();
    // Closing only schedules the deletion; without this the pointer below would not be null yet.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    // c0 was chosen through two rows and still gets a single ticket.
    EXPECT_EQ(Tickets(season.counselor[0]), 1);
    // The ticket given before the window opened is the only one: choosing c3 again adds none.
    EXPECT_EQ(Tickets(season.counselor[3]), 1);
    EXPECT_EQ(Tickets(season.specialist[0]), 1);
    EXPECT_EQ(Count("SELECT Level FROM stkt WHERE EventID=? AND StaffID=?", {event, season.specialist[0]}), 2);
    EXPECT_TRUE(Data::Session.EventStaffListStale);
}

// A person whose ticket the server refuses is told; the other chosen persons get theirs and the window closes.
TEST_F(FindStaff, ScheduleGoesOnPastARefusedTicketAndCloses) {
    // Makes the database refuse any ticket update that names c0, while other persons' updates go
    // through. The ID is written into the text because a trigger's body cannot hold bound values.
    Exec(QString("CREATE TRIGGER refuse BEFORE UPDATE ON stkt FOR EACH ROW IF NEW.StaffID = %1 THEN SIGNAL SQLSTATE "
                 "'45000' SET MESSAGE_TEXT = 'refused'; END IF")
             .arg(season.counselor[0]));
    ScriptedUi ui;
    QPointer<frmFindStaff> w = Open(ui);
    ASSERT_TRUE(w);
    w->txtMinSkillLevel->setText("3");
    // The refused person comes before another one chosen.
    const QStringList listed = Listed(w);
    // Somebody has to follow the refused person in the list; otherwise the test would pass even if
    // scheduling stopped at the first refusal.
    ASSERT_LT(listed.indexOf("c0"), listed.lastIndexOf("s0")) << listed.join(' ').toStdString();
    ui.AnswerAll("", Util5::Button::Second);
    w->lstStaff->selectAll();
    w->cmdOK->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(Tickets(season.counselor[0]), 0);
    EXPECT_EQ(Tickets(season.specialist[0]), 1);
    // Either wording will do, but there may be only one message in total, although c0 stands in
    // the list twice.
    EXPECT_EQ(ui.Messages().filter("Unable to save record").size() + ui.Messages().filter("Database error").size(), 1);
    // A trigger stays on the table after the test and would go on refusing tickets for this ID.
    Exec("DROP TRIGGER refuse");
}

// The event deleted by another user after the window was filled refuses every chosen person alike: told once, not
// once per person, and nothing is stored.
TEST_F(FindStaff, ScheduleOfAnEventDeletedMeanwhileIsToldOnce) {
    ScriptedUi ui;
    QPointer<frmFindStaff> w = Open(ui);
    ASSERT_TRUE(w);
    w->txtMinSkillLevel->setText("3");
    w->chAvailable->setChecked(false);
    // With a single person, one message in all and one message per person could not be told apart.
    ASSERT_GE(Listed(w).size(), 2);
    Exec("DELETE FROM event WHERE EventID=?", {event});
    ui.AnswerAll("", Util5::Button::First);
    w->lstStaff->selectAll();
    w->cmdOK->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The whole list of messages is compared, so any second one would fail the test.
    EXPECT_EQ(ui.Messages(), QStringList{"An event has been deleted by another user, so nothing was stored for it."});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt WHERE EventID=?", {event}), 0);
}

TEST_F(FindStaff, ScheduleWithNothingSelectedOnlyMarksStaleAndCloses) {
    ScriptedUi ui;
    QPointer<frmFindStaff> w = Open(ui);
    ASSERT_TRUE(w);
    w->cmdOK->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt WHERE EventID=?", {event}), 0);
    // Raised even though no ticket was stored, so the flag does not prove that the staff list
    // changed. TearDown lowers it again.
    EXPECT_TRUE(Data::Session.EventStaffListStale);
}

TEST_F(FindStaff, ScheduleNeedsTheUpdatePrivilegeAndTheEventsDepartment) {
    {
        // Taken away before the window opens, so the button starts out disabled.
        Data::Session.PrivUpdate = false;
        ScriptedUi ui;
        frmFindStaff* w = Open(ui);
        ASSERT_TRUE(w);
        EXPECT_FALSE(w->cmdOK->isEnabled());
        // This window has to go first, so that the second part works with one opened under the
        // restored privilege.
        TestSupport::DeleteDroppingEdits(w);
    }
    {
        // Enabled while the login allowed it, refused once it no longer does.
        Data::Session.PrivUpdate = true;
        ScriptedUi ui;
        frmFindStaff* w = Open(ui);
        ASSERT_TRUE(w);
        // With rows chosen, it is the refusal that keeps tickets from being stored, not an empty
        // selection.
        w->lstStaff->selectAll();
        Data::Session.PrivUpdate = false;
        ui.ExpectBox(Util5::Button::First, "You are not allowed to change events");
        // Calls the action itself instead of clicking, so the check inside it is reached whatever
        // state the button is in.
        w->cmdOK_Action();
        Data::Session.PrivUpdate = true;
        // The event's activity belongs to dept[1], so a user of dept[0] may change events in
        // general but not this one.
        Data::Session.CurUserDeptID = season.dept[0];
        ui.ExpectBox(Util5::Button::First, "You are not allowed to change this event");
        w->cmdOK_Action();
        // Covers both refused attempts at once.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt WHERE EventID=?", {event}), 0);
    }
}

}  // namespace
