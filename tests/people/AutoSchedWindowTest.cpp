// "Schedule Events" driven as a scheduler uses it, on the small season.
#include "AutoSchedFixture.h"

#include "data/RecordCodes.h"
#include "people/People.h"
#include "people/frmAutoSched.h"
#include "platform/ChoiceBox.h"
#include "platform/ListBox.h"
#include "support/WindowDriver.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <optional>

namespace {

// Answers boxes through a ScriptedUi, running a step of the test while each box is up.
class BoxHook final : public Ui::Presenter {
public:
    // Install hands back the presenter that was in place, and it is kept as the one that really
    // answers. Hooks must end in reverse order of their making, since the destructor puts that
    // presenter back.
    explicit BoxHook(std::function<void()> whileShown) : step_(std::move(whileShown)) { inner_ = Ui::Install(this); }
    ~BoxHook() override { Ui::Install(inner_); }
    qint64 ShowMessageBox(const Ui::MessageBoxRequest& request) override {
        // The step runs before the answer is fetched, so the window under test is still inside its
        // call for the box. That makes whatever the step calls on the window a re-entrant call.
        if (step_) step_();
        return inner_->ShowMessageBox(request);
    }
    QString ChooseFile(const Ui::FileRequest& request) override { return inner_->ChooseFile(request); }
    bool ChooseColor(const QString& title, quint32& colour) override { return inner_->ChooseColor(title, colour); }
    void OpenUrl(const QString& url) override { inner_->OpenUrl(url); }
    void OpenFolder(const QString& path) override { inner_->OpenFolder(path); }
    void Beep() override { inner_->Beep(); }
    void SetWaitCursor() override { inner_->SetWaitCursor(); }
    void SetReadyCursor() override { inner_->SetReadyCursor(); }
    void SetDoorWait(bool on) override { inner_->SetDoorWait(on); }
    void SetWaitingStatus(const QString& text) override { inner_->SetWaitingStatus(text); }

private:
    std::function<void()> step_;
    Ui::Presenter* inner_ = nullptr;
};

// Each test prepares events, skills and weight sets in the database first, then calls Open,
// because the window reads them when it is activated or an event is chosen. Later direct writes to
// the tables need another Event_Activate before they show.
class AutoSchedWindowTest : public AutoSchedTest {
protected:
    void SetUp() override {
        AutoSchedTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it is
        // checked here before the season is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // Days count from 0, so the last one is season.days - 1. A test that wants a narrower span
        // sets it again before Open.
        Data::Days.DayBegin = 0;
        Data::Days.DayEnd = season.days - 1;
    }
    void TearDown() override {
        // The pointer is already null when a test has closed the window and let it be deleted.
        if (w) w->close();
        // processEvents does not carry out deferred deletions when called outside an event loop,
        // so they are sent explicitly. Several rounds also catch events that a deletion posts in
        // turn. The window has to be gone before the base class takes its data down.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        AutoSchedTest::TearDown();
    }

    // The window on activity-location index a, activated as the opener leaves it.
    frmAutoSched* Open(int a) {
        w = frmAutoSched::Open(season.actLoc[a]);
        // Where the platform does not make the window active in time, the handler is called by
        // hand, so the lists are filled either way.
        if (!QTest::qWaitForWindowActive(w)) w->Event_Activate();
        // A reopened window is a new object, so the driver is built anew for it.
        form.emplace(w);
        return w;
    }
    // Cells come in row order, so comparing the result checks the sorting as well as the content.
    QStringList Column(ListBox* list, int column) const {
        QStringList cells;
        for (int i = 0; i < list->RowCount(); ++i) cells << list->Cell(i, column);
        return cells;
    }
    QStringList EventIDs() const { return Column(w->lstEvents, 0); }
    QStringList StaffIDs() const { return Column(w->lstStaff, 0); }
    void ChooseWeights(const QString& name) {
        // findText gives -1 for an unknown name, which the assertion below reports. The assertion
        // leaves only this helper; the calling test goes on.
        w->cbxParam->SetListIndex(w->cbxParam->findText(name));
        ASSERT_GE(w->cbxParam->ListIndex(), 0) << name.toStdString();
    }
    static QString Id(qint64 id) { return QString::number(id); }

    // Declared before the window pointer and the driver, hence destroyed after them, and still
    // there to answer a box while TearDown closes the window.
    ScriptedUi ui;
    // Turns null by itself when the window is deleted, which TearDown and the Escape check rely
    // on.
    QPointer<frmAutoSched> w;
    std::optional<WindowDriver> form;
};

TEST_F(AutoSchedWindowTest, FirstOpeningShowsTheInitialStates) {
    // The arguments are the activity-location index, the day and the period, both from 0; minimum,
    // target, maximum and event type may follow. The target left at its default gives the "Select
    // 2" below.
    const qint64 a = NewEvent(2, 1, 0);
    Weights("Day staff", {.Available = 1});
    Open(2);
    EXPECT_EQ(w->windowTitle(), "Schedule Events");
    EXPECT_EQ(form->text("txtActLoc"), Events::GetActLocName(season.actLoc[2], true));
    EXPECT_EQ(w->cbxEType->currentText(), "(All Event Types)");
    EXPECT_EQ(w->cbxParam->count(), 1);
    EXPECT_EQ(w->cbxParam->ListIndex(), -1);
    EXPECT_TRUE(w->radHowMany(2)->isChecked());
    // The staff number choices are numbered from 1, so 0 has no button.
    EXPECT_EQ(w->radHowMany(0), nullptr);
    for (const char* name : {"chSchedGroup", "chSchedContinue", "chAutoSched"}) EXPECT_FALSE(form->isEnabled(name));
    EXPECT_TRUE(form->isEnabled("chAutoSelect"));
    EXPECT_EQ(EventIDs(), QStringList{Id(a)});
    EXPECT_EQ(w->EventID(), a);
    // No weight set chosen: no candidates, and the label is left alone.
    EXPECT_EQ(w->lstStaff->RowCount(), 0);
    EXPECT_EQ(form->text("lblStaffNeeded"), "");

    // Choosing a weight set remembers it and scores nothing until the next choice of an event.
    ChooseWeights("Day staff");
    EXPECT_GT(Data::Session.CurrentParamID, 0);
    EXPECT_EQ(w->lstStaff->RowCount(), 0);
    form->click("cmdNextEvent");  // the last row: nothing changes
    EXPECT_EQ(w->lstStaff->RowCount(), 0);
    // Activation chooses the event again, this time with a weight set, so the candidates are
    // scored. Nobody is on the event yet, so the full target of 2 is needed.
    w->Event_Activate();
    EXPECT_GT(w->lstStaff->RowCount(), 0);
    EXPECT_EQ(form->text("lblStaffNeeded"), "Select 2");

    // Auto Schedule follows Auto Select and keeps its tick.
    form->check("chAutoSelect");
    EXPECT_TRUE(form->isEnabled("chAutoSched"));
    w->chAutoSched->setChecked(true);
    form->uncheck("chAutoSelect");
    EXPECT_FALSE(form->isEnabled("chAutoSched"));
    EXPECT_TRUE(w->chAutoSched->isChecked());

    // Escape closes; the next opening selects the remembered weight set and starts from the initial states.
    const qint64 remembered = Data::Session.CurrentParamID;
    form->pressEscape();
    // Closing only schedules the deletion; without this the pointer would still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    Open(2);
    EXPECT_EQ(w->cbxParam->currentText(), "Day staff");
    EXPECT_EQ(Data::Session.CurrentParamID, remembered);
    EXPECT_FALSE(w->chAutoSelect->isChecked());
    EXPECT_FALSE(w->chAutoSched->isChecked());
}

TEST_F(AutoSchedWindowTest, TheEventListFollowsTheTypeFilterAndTheDays) {
    const qint64 late = NewEvent(2, 2, 0);
    const qint64 early = NewEvent(2, 1, 3);
    // Made third but listed first: the order is day, then period, not the order of creation. By
    // day and period the rows run 1/1, 1/3, 2/0, 3/0, 3/1.
    const qint64 earlier = NewEvent(2, 1, 1);
    const qint64 untyped = NewEvent(2, 3, 0, 1, 2, 3, 0);
    const qint64 orphan = NewEvent(2, 3, 1, 1, 2, 3, 99999);  // a type without an etype row
    const qint64 hidden = NewEvent(2, 4, 0);
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {hidden});
    // Day 6 lies past the DayEnd of 5 set below, so this event must stay out of the list.
    const qint64 outside = NewEvent(2, 6, 0);
    NewEvent(1, 1, 0);  // another activity-location
    Btkt(late, season.bunk[1]);
    Data::Days.DayEnd = 5;
    Open(2);

    EXPECT_EQ(EventIDs(), (QStringList{Id(earlier), Id(early), Id(late), Id(untyped), Id(orphan)}));
    Q_UNUSED(outside);
    EXPECT_EQ(w->lstEvents->Cell(2, 1), "Activity");
    // Row 2 is the event on day 2, period 0: the date is the opening date plus 2 days, and the
    // period is shown counted from 1.
    EXPECT_EQ(w->lstEvents->Cell(2, 2),
              QString::number(season.WeekOf(2)) + " " +
                  QLocale(QLocale::English).dayName(season.openDate.addDays(2).dayOfWeek(), QLocale::ShortFormat) +
                  " Period 1");
    EXPECT_EQ(w->lstEvents->Cell(2, 3), "Bunk 2");
    EXPECT_EQ(w->lstEvents->Cell(0, 3), "");
    // Row 4 is the event whose type has no row: it stays listed with an empty type name.
    EXPECT_EQ(w->lstEvents->Cell(4, 1), "");

    // "(None)": the events without a type only.
    w->cbxEType->SetListIndex(w->cbxEType->findText("(None)"));
    // The event with type 99999 is absent here: an unknown type does not count as no type.
    EXPECT_EQ(EventIDs(), QStringList{Id(untyped)});
    EXPECT_EQ(w->EventID(), untyped);

    // Typed text that is no type leaves the list as it is.
    form->type("cbxEType", "zzz");
    EXPECT_EQ(w->cbxEType->ListIndex(), -1);
    EXPECT_EQ(EventIDs(), QStringList{Id(untyped)});

    // A type with no event here empties both lists.
    w->cbxEType->SetListIndex(w->cbxEType->findText("Trip"));
    EXPECT_TRUE(EventIDs().isEmpty());
    EXPECT_EQ(w->lstStaff->RowCount(), 0);

    // "Next Event" with no row chosen chooses the first.
    w->cbxEType->SetListIndex(w->cbxEType->count() - 1);
    w->lstEvents->SetListIndex(-1);
    EXPECT_EQ(w->EventID(), 0);
    // With no event chosen the caption loses its numbers.
    EXPECT_EQ(w->radHowMany(1)->text(), "Minimum");
    form->click("cmdNextEvent");
    EXPECT_EQ(w->EventID(), earlier);
}

TEST_F(AutoSchedWindowTest, CaptionsShowTheEventsStaffNumbers) {
    Exec("UPDATE act SET MinStaff=2 WHERE ActID=?", {season.actLocActivity[2]});
    NewEvent(2, 1, 0, 1, 3, 4);
    NewEvent(2, 1, 1, 2, 3, 4);
    Open(2);
    // The square brackets hold the activity's own minimum of 2, which differs from this event's 1.
    // The second event's minimum is also 2, and its caption goes without them.
    EXPECT_EQ(w->radHowMany(1)->text(), "Minimum (1) [2]");
    EXPECT_EQ(w->radHowMany(2)->text(), "Target (3)");
    EXPECT_EQ(w->radHowMany(3)->text(), "Maximum (4)");
    form->click("cmdNextEvent");
    EXPECT_EQ(w->radHowMany(1)->text(), "Minimum (2)");
}

TEST_F(AutoSchedWindowTest, AutoSelectTakesTheNeedFromTheTop) {
    const qint64 event = NewEvent(2, 1, 0, 1, 3, 4);
    // Two of the target of 3 are taken, which leaves the "Select 1" below. Persons already on the
    // event are not offered as candidates.
    Stkt(event, season.specialist[0]);
    Stkt(event, season.specialist[1]);
    // With a weight of 10 the levels 1 and 2 score 10 and 20, so the second counselor comes first
    // and is the one selected.
    Skill(season.counselor[0], season.activity[2], 1, 0);
    Skill(season.counselor[1], season.activity[2], 2, 0);
    Weights("Skill", {.Skill = 10});
    Open(2);
    ChooseWeights("Skill");
    form->check("chAutoSelect");
    w->Event_Activate();
    EXPECT_EQ(form->text("lblStaffNeeded"), "Select 1");
    EXPECT_EQ(StaffIDs(), (QStringList{Id(season.counselor[1]), Id(season.counselor[0])}));
    EXPECT_EQ(form->selectedRows("lstStaff").size(), 1);
    EXPECT_TRUE(w->lstStaff->topLevelItem(0)->isSelected());
    EXPECT_TRUE(form->isEnabled("cmdSchedule"));

    // Maximum: a need of 2 with two candidates selects both; the label names the need.
    w->radHowMany(3)->setChecked(true);
    // The need becomes 6 - 2 = 4, more than the two candidates, so both are selected while the
    // label still says 4. The change goes straight to the table, so the window must be activated
    // to see it.
    Exec("UPDATE event SET MaxStaff=6 WHERE EventID=?", {event});
    w->Event_Activate();
    EXPECT_EQ(form->text("lblStaffNeeded"), "Select 4");
    EXPECT_EQ(form->selectedRows("lstStaff").size(), 2);

    // The selection drives "Schedule".
    w->lstStaff->clearSelection();
    EXPECT_FALSE(form->isEnabled("cmdSchedule"));
}

TEST_F(AutoSchedWindowTest, TheListSortsByScoreNotByItsText) {
    NewEvent(2, 1, 0, 1, 9, 9);
    // Level x 100 + interest: -7, 12345, 0, 9999, -10.
    const QList<std::pair<qint64, qint64>> skills{{0, -7}, {123, 45}, {0, 0}, {99, 99}, {0, -10}};
    // Paired by position with the skills above, so the second counselor holds 123 x 100 + 45 =
    // 12345.
    const QVector<qint64> who{season.counselor[0], season.counselor[1], season.counselor[2], season.specialist[0],
                              season.specialist[1]};
    for (int i = 0; i < skills.size(); ++i) Skill(who[i], season.activity[2], skills[i].first, skills[i].second);
    Weights("Levels", {.Skill = 100, .Interest = 1});
    // The newest weight set is made the remembered one before opening, so the window selects it
    // and scores at once.
    Data::Session.CurrentParamID = Count("SELECT MAX(ParamID) FROM param");
    Open(2);
    // Scores are padded to four digits. Sorted downwards as text, "9999" would come before "12345"
    // and "-0010" before "-0007".
    EXPECT_EQ(Column(w->lstStaff, 2), (QStringList{"12345", "9999", "0000", "-0007", "-0010"}));
    EXPECT_EQ(w->lstStaff->Cell(0, 1), People::GetPersonName(season.counselor[1]));
    EXPECT_EQ(w->lstStaff->Cell(0, 3), "123 / ");
}

TEST_F(AutoSchedWindowTest, ScheduleAddsTheSelectedOnceAndSkipLeavesOneOut) {
    const qint64 event = NewEvent(2, 1, 0, 1, 3, 4);
    // Arrives after the event: the qualification check asks.
    Exec("UPDATE staff SET StartDate=? WHERE StaffID=?", {season.openDate.addDays(3), season.counselor[1]});
    Skill(season.counselor[0], season.activity[2], 2, 0);
    Skill(season.counselor[1], season.activity[2], 1, 0);
    Weights("Skill", {.Skill = 10});
    Data::Session.CurrentParamID = Count("SELECT MAX(ParamID) FROM param");
    Open(2);
    ASSERT_EQ(w->lstStaff->RowCount(), 2);
    w->lstStaff->selectAll();
    // The second button leaves the person out, so only the other one gets a ticket.
    ui.ExpectBox(2);
    form->click("cmdSchedule");
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].explanation, "Do you want to schedule anyway?");
    EXPECT_EQ(
        Count("SELECT COUNT(*) FROM stkt WHERE EventID=? AND StaffID=? AND Level=1", {event, season.counselor[0]}), 1);
    EXPECT_EQ(Tickets(event), 1);

    // The list is unchanged: "Schedule" again adds nobody twice (the refused person is asked again).
    ui.ExpectBox(1);
    form->click("cmdSchedule");
    EXPECT_EQ(Tickets(event), 2);
    // Both are on the event now, so neither a question nor a ticket may follow; no answer is
    // queued for this click.
    form->click("cmdSchedule");
    EXPECT_EQ(Tickets(event), 2);
    EXPECT_EQ(ui.Boxes().size(), 2);
}

TEST_F(AutoSchedWindowTest, AutoRunFromTheThirdOfFiveEvents) {
    QList<qint64> events;
    // One event a day, each needing exactly one person, so the run should write one ticket per
    // event.
    for (int d = 0; d < 5; ++d) events << NewEvent(2, d, 0, 1, 1, 1);
    Weights("Plain", {.Available = 1});
    Open(2);
    ChooseWeights("Plain");
    form->check("chAutoSelect");
    form->check("chAutoSched");
    // Choosing the row starts the run, and it has finished when this call returns. Both boxes were
    // ticked beforehand, while the first row was chosen, and that scheduled nothing.
    w->lstEvents->SetListIndex(2);

    EXPECT_EQ(Tickets(events[0]), 0);
    EXPECT_EQ(Tickets(events[1]), 0);
    QList<qint64> order;
    Data::RowSet rs;
    // Ticket numbers grow as tickets are added, so sorting by them shows the order in which the
    // run took the events.
    ASSERT_TRUE(Data::DBSelect(rs, "SELECT EventID FROM stkt ORDER BY StktID"));
    for (; !rs.AtEnd(); rs.MoveNext())
        if (events.contains(rs.IntegerValue("EventID"))) order << rs.IntegerValue("EventID");
    EXPECT_EQ(order, (QList<qint64>{events[2], events[3], events[4]}));
    EXPECT_EQ(w->lstEvents->ListIndex(), 4);
    EXPECT_EQ(w->EventID(), events[4]);
    EXPECT_FALSE(w->Running());
}

TEST_F(AutoSchedWindowTest, ABoxClosedDuringARunStartsNoSecondRun) {
    QList<qint64> events;
    for (int d = 0; d < 4; ++d) events << NewEvent(2, d, 0, 1, 1, 1);
    // The only candidate arrives on day 3: every event before asks about him.
    Exec("UPDATE staff SET Active=0 WHERE StaffType<10 AND StaffID<>?", {season.specialist[0]});
    Exec("UPDATE staff SET StartDate=? WHERE StaffID=?", {season.openDate.addDays(3), season.specialist[0]});
    Weights("Plain", {.Available = 1});
    Open(2);
    ChooseWeights("Plain");
    form->check("chAutoSelect");
    form->check("chAutoSched");

    // While a box is up the window is activated again and its event type is touched, as a closing box does.
    int boxes = 0;
    // Local to the test, so it ends before the fixture's scripted presenter that it passes its
    // boxes to.
    BoxHook hook([this, &boxes] {
        ++boxes;
        w->Event_Activate();
        w->cbxEType_Change();
    });
    // Every box gets the second button, which leaves the person out and lets the run go on.
    ui.AnswerAll("", 2);
    w->lstEvents->SetListIndex(1);
    // The run covers days 1, 2 and 3, and he is asked about on the first two. A second run started
    // from inside a box would ask again and raise this count.
    EXPECT_EQ(boxes, 2);  // events 2 and 3, once each
    EXPECT_EQ(Tickets(events[0]), 0);
    // He has arrived by day 3, so he is scheduled without a question.
    EXPECT_EQ(Tickets(events[3]), 1);
    EXPECT_EQ(w->lstEvents->ListIndex(), 3);
}

TEST_F(AutoSchedWindowTest, WithoutTheUpdatePrivilegeCandidatesAreListedButNotScheduled) {
    Data::Session.PrivUpdate = false;
    const qint64 event = NewEvent(2, 1, 0);
    Weights("Plain", {.Available = 1});
    Data::Session.CurrentParamID = Count("SELECT MAX(ParamID) FROM param");
    Open(2);
    EXPECT_GT(w->lstStaff->RowCount(), 0);
    EXPECT_FALSE(form->isEnabled("cmdSchedule"));
    form->check("chAutoSelect");
    // Ticking Auto Select normally enables this box; without the privilege it stays off.
    EXPECT_FALSE(form->isEnabled("chAutoSched"));
    w->Event_Activate();
    // Rows are selected here, so the disabled button below is not due to an empty selection.
    EXPECT_FALSE(form->selectedRows("lstStaff").isEmpty());
    EXPECT_FALSE(form->isEnabled("cmdSchedule"));
    // Called directly, past the disabled button, to show that the method itself also refuses.
    w->ScheduleSelected();
    EXPECT_EQ(Tickets(event), 0);
}

}  // namespace
