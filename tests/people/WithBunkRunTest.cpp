// OK in "Schedule Counselor with <bunk>": which events of the bunk a counselor joins, the busy check, the person
// picker and the summary.
#include "WithBunkFixture.h"

#include "platform/WidgetUi.h"
#include "util/Util5.h"

#include <QSlider>

#include <utility>

namespace {

// Answers every box with one answer, running a step of the test while each box is up.
class BoxHook final : public Ui::Presenter {
public:
    BoxHook(qint64 answer, std::function<void()> whileShown) : answer_(answer), step_(std::move(whileShown)) {
        inner_ = Ui::Install(this);
    }
    ~BoxHook() override { Ui::Install(inner_); }
    qint64 ShowMessageBox(const Ui::MessageBoxRequest& request) override {
        explanations << request.explanation;
        if (step_) step_();
        return answer_;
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

    QStringList explanations;

private:
    qint64 answer_;
    std::function<void()> step_;
    Ui::Presenter* inner_ = nullptr;
};

QString EventsScheduled(qint64 n) {
    return QString::number(n) + (n == 1 ? " Event" : " Events") + " scheduled";
}

class WithBunkRunTest : public WithBunkTest {
protected:
    void SetUp() override {
        WithBunkTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        noType = season.BunkEvent(0, 1, 0);
        signup = season.BunkEvent(0, 2, 1);
        Exec("UPDATE event SET ETypeID=0 WHERE EventID=?", {noType});
        Exec("UPDATE event SET ETypeID=? WHERE EventID=?", {season.etypeSignup, signup});
    }
    void Choose(const QString& type) {
        const int row = w->cbxEType->findText(type);
        ASSERT_GE(row, 0) << type.toStdString();
        w->cbxEType->setCurrentIndex(row);
    }
    void OnlyPeriods(std::initializer_list<int> activityPeriods) {
        w->chAllDay->click();
        for (int p : activityPeriods) TogglePeriod(PeriodRow(season.activityPeriod[p]));
    }
    // Unticks Every Day and ticks the boxes of the weekdays given (1 Sunday .. 7 Saturday).
    void OnlyWeekdays(std::initializer_list<qint64> weekdays) {
        w->chEveryDay->click();
        for (qint64 day : weekdays)
            for (int i = 1; i <= 7; ++i)
                if (w->TestProbe().Days[i] == day) w->chDay[i]->click();
    }

    qint64 noType = 0, signup = 0;
};

TEST_F(WithBunkRunTest, ChoicesPickTheBunksEvents) {
    const qint64 counselor = season.counselor[0];
    const QSet<qint64> all = BunkEvents(0);
    const QSet<qint64> notSignup = all - QSet<qint64>{signup};
    auto weekday = [this](int d) { return season.WeekdayOf(d); };
    const struct {
        const char* what;
        std::function<void()> choose;
        QSet<qint64> expected;
    } cases[] = {
        {"everything but signup types", {}, notSignup},
        {"signup types too", [this] { w->chSignups->click(); }, all},
        {"Sunday and Wednesday",
         [this] {
             OnlyWeekdays({1, 4});
         },
         BunkEvents(0, [&](int d, int) { return weekday(d) == 1 || weekday(d) == 4; })},
        {"first and last activity period",
         [this] {
             OnlyPeriods({0, 2});
         },
         BunkEvents(0, [](int, int p) { return p != 1; })},
        {"events without a type", [this] { Choose("[Regular Event]"); }, {noType}},
        {"the signup type", [this] { Choose("Signup"); }, {signup}},
        {"the activity type", [this] { Choose("Activity"); }, all - QSet<qint64>{signup, noType}},
        {"active days 2 to 4",
         [] {
             Data::Days.DayBegin = 2;
             Data::Days.DayEnd = 4;
         },
         BunkEvents(0, [](int d, int p) { return d >= 2 && d <= 4 && !(d == 2 && p == 1); })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Exec("DELETE FROM stkt WHERE StaffID=?", {counselor});
        Data::Days.DayBegin = 0;
        Data::Days.DayEnd = season.days - 1;
        if (w) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Open(counselor);
        if (c.choose) c.choose();
        w->slLevel->setValue(2);
        w->cmdOK_Action();
        EXPECT_EQ(Held(counselor), c.expected);
        EXPECT_EQ(w->txtStatus2->text(), EventsScheduled(c.expected.size()));
        EXPECT_TRUE(w->txtStatus1->text().isEmpty());
        EXPECT_EQ(w->cmdCancel->text(), "Close");
        EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt WHERE StaffID=? AND Level<>2", {counselor}), 0);
    }
    EXPECT_TRUE(Held(season.counselor[1]).isEmpty());
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(WithBunkRunTest, BusySlotsAreLeftAndTheActiveDaysKept) {
    const qint64 counselor = season.counselor[0];
    const qint64 second = SecondEvent(0, 3, 1);          // two bunk events in one slot
    const qint64 elsewhere = season.BunkEvent(1, 4, 2);  // a ticket with the other bunk in a slot
    const qint64 already = season.BunkEvent(0, 5, 0);    // a ticket on the bunk's event already
    Stkt(elsewhere, counselor);
    Stkt(already, counselor);
    Data::Days.DayBegin = 1;
    Data::Days.DayEnd = 5;
    Open(counselor);
    w->chSignups->click();
    w->cmdOK_Action();

    const QSet<qint64> held = Held(counselor);
    const QSet<qint64> inRange = BunkEvents(0, [](int d, int) { return d >= 1 && d <= 5; });
    EXPECT_EQ(held.contains(season.BunkEvent(0, 3, 1)) + held.contains(second), 1);
    EXPECT_FALSE(held.contains(season.BunkEvent(0, 4, 2)));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt WHERE StaffID=? AND EventID=?", {counselor, already}), 1);
    const QSet<qint64> pairAndElsewhere{second, season.BunkEvent(0, 3, 1), elsewhere};
    const QSet<qint64> pairAndBusy{season.BunkEvent(0, 3, 1), season.BunkEvent(0, 4, 2)};
    EXPECT_EQ(held - pairAndElsewhere, inRange - pairAndBusy);
    // Days outside the active range are never touched.
    EXPECT_TRUE((held & BunkEvents(0, [](int d, int) { return d == 0 || d == 6; })).isEmpty());
    const qint64 handedOn = inRange.size() - 2;  // the slot left busy and the event already held
    EXPECT_EQ(w->txtStatus2->text(), EventsScheduled(handedOn));

    // Once more: everything is held now, and Cancel keeps "Close".
    w->cmdOK_Action();
    EXPECT_EQ(w->txtStatus2->text(), "0 Events scheduled");
    EXPECT_EQ(w->cmdCancel->text(), "Close");
    EXPECT_EQ(Held(counselor), held);
}

TEST_F(WithBunkRunTest, QualificationQuestionsCountAndSkipFreesTheSlot) {
    const qint64 counselor = season.counselor[0];
    // Gone after camp day 4: the events of days 5 and 6 ask.
    Exec("UPDATE staff SET EndDate=? WHERE StaffID=?",
         {QDateTime(season.openDate.addDays(4), QTime(12, 0)), counselor});
    const qint64 second = SecondEvent(0, 6, 0);
    const QSet<qint64> late = BunkEvents(0, [](int d, int) { return d >= 5; });
    Open(counselor);
    w->chSignups->click();

    {
        // "Skip" writes nothing: the second event of the slot is asked for as well.
        BoxHook hook(Util5::Button::Second, [&] {
            EXPECT_FALSE(w->isEnabled());
            w->cmdOK_Action();  // no second run inside the first
        });
        w->cmdOK_Action();
        EXPECT_EQ(hook.explanations, QStringList(late.size() + 1, "Do you want to schedule anyway?"));
    }
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(Held(counselor), BunkEvents(0) - late);
    EXPECT_EQ(w->txtStatus2->text(), EventsScheduled(BunkEvents(0).size() + 1));

    // "Schedule" writes the ticket: the second event of the slot is then busy and not asked for.
    Exec("DELETE FROM stkt WHERE StaffID=?", {counselor});
    {
        BoxHook hook(Util5::Button::First, {});
        w->cmdOK_Action();
        EXPECT_EQ(hook.explanations.size(), late.size());
    }
    const QSet<qint64> held = Held(counselor);
    EXPECT_EQ(held.contains(season.BunkEvent(0, 6, 0)) + held.contains(second), 1);
    EXPECT_EQ(held.size(), BunkEvents(0).size());
}

// Another user books the counselor, on a connection of their own, into the other bunk's events of day 5 while the
// run asks about the first late event: the bunk's events of those periods are left out at the write and not
// counted, as busy ones are, and the counselor stays in one event per period.
TEST_F(WithBunkRunTest, APeriodBookedMeanwhileIsLeftOutAndNotCounted) {
    const qint64 counselor = season.counselor[0];
    Exec("UPDATE staff SET EndDate=? WHERE StaffID=?",
         {QDateTime(season.openDate.addDays(4), QTime(12, 0)), counselor});
    const QSet<qint64> day5 = BunkEvents(0, [](int d, int) { return d == 5; });
    const QSet<qint64> theirs = BunkEvents(1, [](int d, int) { return d == 5; });
    ASSERT_FALSE(day5.isEmpty());
    Open(counselor);
    w->chSignups->click();
    {
        bool booked = false;
        BoxHook hook(Util5::Button::First, [&] {
            if (std::exchange(booked, true)) return;
            for (qint64 e : theirs)
                Exec(
                    "INSERT INTO stkt (EventID, StaffID, Level, Flagged, UpdateBy, UpdateDate, Seq) VALUES (?, ?, 1, "
                    "0, 0, NOW(), 0)",
                    {e, counselor});
        });
        w->cmdOK_Action();
        ASSERT_TRUE(booked);
    }
    EXPECT_EQ(Held(counselor), (BunkEvents(0) - day5) + theirs);
    EXPECT_EQ(w->txtStatus2->text(), EventsScheduled(BunkEvents(0).size() - day5.size()));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM (SELECT event.DayOfCamp, event.PeriodID FROM stkt JOIN event ON "
                    "stkt.EventID=event.EventID WHERE stkt.StaffID=? GROUP BY 1, 2 HAVING COUNT(*)>1) AS twice",
                    {counselor}),
              0);
}

TEST_F(WithBunkRunTest, EmptyDayOrPeriodChoiceSchedulesNothing) {
    const struct {
        const char* what;
        std::function<void(frmWithBunk*)> clear;
    } cases[] = {
        {"no weekday", [](frmWithBunk* wb) { wb->chEveryDay->click(); }},
        {"no period", [](frmWithBunk* wb) { wb->chAllDay->click(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open(season.counselor[0]);
        c.clear(w);
        w->cmdOK_Action();  // a box here would fail the test
        EXPECT_EQ(w->txtStatus2->text(), "0 Events scheduled");
        EXPECT_TRUE(Held(season.counselor[0]).isEmpty());
        EXPECT_EQ(w->cmdCancel->text(), "Cancel");
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(WithBunkRunTest, OkNeedsTheUpdatePrivilegeStill) {
    Open(season.counselor[0]);
    Data::Session.PrivUpdate = false;
    w->cmdOK_Action();
    EXPECT_TRUE(Held(season.counselor[0]).isEmpty());
    EXPECT_TRUE(w->txtStatus2->text().isEmpty());
}

}  // namespace
