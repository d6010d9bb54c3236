// Find Time on the small season: which day-period slots of an activity's findable locations the shown bunk can
// still take, and the buttons around the search.
#include "mainwindow/GridInputFixture.h"
#include "events/Events.h"

#include "mainwindow/FindTime.h"
#include "util/frmSelect.h"

#include <QPushButton>

namespace {

// What the Find Time window would have been given.
struct FoundWindows {
    struct Window {
        qint64 bunk = 0;
        QString label;
        QList<FindTime::Slot> list;
    };
    QList<Window> opened;
    FoundWindows() {
        FindTime::SetWindow([this](qint64 bunk, const QString& label, const QList<FindTime::Slot>& list) {
            opened.append({bunk, label, list});
        });
    }
    ~FoundWindows() { FindTime::SetWindow({}); }
};

class FindTimeTest : public GridInputTest {
protected:
    void SetUp() override {
        GridInputTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // A clean schedule: the tests place the events that matter.
        Exec("DELETE FROM btkt");
        Exec("DELETE FROM stkt");
        Exec("DELETE FROM ctkt");
        Exec("DELETE FROM event");
        swim = season.activity[0];
        place1 = season.actLoc[0];
        loc1 = season.location[0];
        // A second findable place at the same single-event location, and one at a location that takes several.
        place1b = Row(10011, "actloc", "ActLocID", "Name=?, ActID=?, LocID=?, Findable=1", {"Place 1b", swim, loc1});
        dockLoc = Row(10004, "loc", "LocID", "Name=?, MultipleEvents=1", {"Dock"});
        dock =
            Row(10011, "actloc", "ActLocID", "Name=?, ActID=?, LocID=?, Findable=1", {"Dock's \\ End", swim, dockLoc});
        Data::Days.DayBegin = 0;
        Data::Days.DayEnd = 2;
    }
    // Answers the activity choice with the row of that name (empty: cancels).
    void ChooseActivity(ScriptedUi& ui, const QString& name) {
        ui.ExpectModal([name](QDialog& d) {
            auto& select = static_cast<frmSelect&>(d);
            d.show();
            if (name.isEmpty()) {
                select.cmdCancel->click();
                return d.result();
            }
            WindowDriver(&d).choose("lstSelect", name);
            select.cmdOK->click();
            return d.result();
        });
    }
    qint64 Event(qint64 actLoc, qint64 day, int period, qint64 etype) {
        const qint64 act =
            actLoc == dock || actLoc == place1b ? swim : season.actLocActivity[season.actLoc.indexOf(actLoc)];
        return Row(10006, "event", "EventID", "ActID=?, ActLocID=?, ETypeID=?, DayOfCamp=?, PeriodID=?",
                   {act, actLoc, etype, day, season.activityPeriod[period]});
    }
    // The slots as "day,period index: location".
    QStringList Slots(const QList<FindTime::Slot>& list) const {
        QStringList out;
        for (const FindTime::Slot& s : list) {
            const QStringList parts = s.Tag.split(',');
            const int p = int(season.activityPeriod.indexOf(parts.value(1).toLongLong()));
            out << QStringLiteral("%1,%2: %3").arg(parts.value(0)).arg(p).arg(s.Location);
        }
        return out;
    }

    qint64 swim = 0, place1 = 0, place1b = 0, loc1 = 0, dock = 0, dockLoc = 0;
};

}  // namespace

TEST_F(FindTimeTest, OnlyABunkGridCanBeSearched) {
    FoundWindows found;
    ScriptedUi ui;
    Open();
    const auto press = [&](QPushButton* button) {
        ui.ExpectBox(1);
        button->click();
        ASSERT_FALSE(ui.Boxes().isEmpty());
        EXPECT_EQ(ui.Boxes().last().message, "Select a " + Data::Days.BunkWord);
        EXPECT_EQ(ui.Boxes().last().icon, 2);
    };
    press(w->cmdFindTime);  // no tab
    Show(RecordCode::Person, season.counselor[0]);
    press(w->cmdFindTime);
    Show(RecordCode::ActivityLocationView, place1);
    press(w->cmdFindTimeAct);
    EXPECT_TRUE(found.opened.isEmpty());
    EXPECT_EQ(w->TestProbe().FindTimeActID, 0);
}

TEST_F(FindTimeTest, BusySlotsGoAndTheRestIsListedInOrder) {
    const qint64 bunk = season.bunk[0];
    // The bunk busy at day 0, period 0; a hidden event of the bunk at day 0, period 1 does not count.
    BunkTicket(Event(season.actLoc[3], 0, 0, season.etypeActivity), bunk);
    const qint64 hidden = Event(season.actLoc[2], 0, 1, season.etypeActivity);
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {hidden});
    BunkTicket(hidden, bunk);
    // The bunk's unit's default staff at day 0, period 2; the camp's default staff at day 1, period 0.
    StaffTicket(Event(season.actLoc[3], 0, 2, season.etypeActivity), season.unitDefaultStaff[0]);
    StaffTicket(Event(season.actLoc[3], 1, 0, season.etypeActivity), season.defaultStaff);
    // The single-event location: a hidden staffed event at day 1, period 1, an untyped one at day 1, period 2,
    // and one whose type needs no staff at day 2, period 0, which does not block.
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {Event(place1, 1, 1, season.etypeActivity)});
    Event(place1b, 1, 2, 0);
    const qint64 noStaff = Row(10007, "etype", "ETypeID", "Name=?, NoStaffRequired=1", {"Free play"});
    Event(place1, 2, 0, noStaff);
    // The location that takes several events is offered although busy.
    Event(dock, 2, 1, season.etypeActivity);
    // A quote and a backslash in a period's and the activity's names survive.
    Exec("UPDATE period SET Name=? WHERE PeriodID=?", {"Period 2's \\ half", season.activityPeriod[1]});
    Exec("UPDATE act SET Name=? WHERE ActID=?", {"Swim's \\ Lake", swim});

    FoundWindows found;
    ScriptedUi ui;
    Open();
    Show(RecordCode::Bunk, bunk);
    ChooseActivity(ui, "Swim's \\ Lake");
    w->cmdFindTime->click();
    EXPECT_TRUE(ui.Boxes().isEmpty());
    ASSERT_EQ(found.opened.size(), 1);
    const auto& window = found.opened[0];
    EXPECT_EQ(window.bunk, bunk);
    EXPECT_EQ(window.label,
              "Select time(s) and location(s) for " + Data::Days.BunkWord + " " + BunkName(0) + " Swim's \\ Lake");
    const QString dockName = "Dock's \\ End";
    EXPECT_EQ(Slots(window.list), QStringList({
                                      "0,1: " + dockName,
                                      "0,1: Place 1",
                                      "0,1: Place 1b",     //
                                      "1,1: " + dockName,  //
                                      "1,2: " + dockName,  //
                                      "2,0: " + dockName,
                                      "2,0: Place 1",
                                      "2,0: Place 1b",  //
                                      "2,1: " + dockName,
                                      "2,1: Place 1",
                                      "2,1: Place 1b",  //
                                      "2,2: " + dockName,
                                      "2,2: Place 1",
                                      "2,2: Place 1b",
                                  }));
    const FindTime::Slot& first = window.list[0];
    EXPECT_EQ(first.Time, Events::DayPeriodInfo(0, 0, "Period 2's \\ half"));
    EXPECT_EQ(first.ActLocID, dock);
    EXPECT_EQ(first.Tag, QStringLiteral("0,%1").arg(season.activityPeriod[1]));
    EXPECT_EQ(window.list[1].ActLocID, place1);

    // The choice is remembered: the small button carries its abbreviation and searches again, seeing new events.
    EXPECT_EQ(w->TestProbe().FindTimeActID, swim);
    EXPECT_EQ(w->cmdFindTime->width(), 90);
    EXPECT_TRUE(w->cmdFindTimeAct->isVisible());
    EXPECT_EQ(w->cmdFindTimeAct->text(), "SWM");
    BunkTicket(Event(season.actLoc[3], 2, 2, season.etypeActivity), bunk);
    w->cmdFindTimeAct->click();
    ASSERT_EQ(found.opened.size(), 2);
    EXPECT_EQ(found.opened[1].list.size(), window.list.size() - 3);
    EXPECT_FALSE(Slots(found.opened[1].list).join('|').contains("2,2:"));
}

TEST_F(FindTimeTest, NothingToOfferSaysSo) {
    FoundWindows found;
    ScriptedUi ui;
    Open();
    Show(RecordCode::Bunk, season.bunk[0]);
    const auto search = [&](const char* what) {
        SCOPED_TRACE(what);
        ui.ExpectBox(1);
        w->cmdFindTimeAct->click();
        ASSERT_FALSE(ui.Boxes().isEmpty());
        EXPECT_EQ(ui.Boxes().last().message, "No times found for Swim");
        EXPECT_EQ(ui.Boxes().last().icon, 1);
    };

    // The first choice cancelled: nothing changes.
    ChooseActivity(ui, "");
    w->cmdFindTime->click();
    EXPECT_EQ(w->TestProbe().FindTimeActID, 0);
    EXPECT_EQ(w->cmdFindTime->width(), 125);
    EXPECT_FALSE(w->cmdFindTimeAct->isVisible());
    w->TestProbe().FindTimeActID = swim;

    // Every slot taken by the bunk.
    for (qint64 day = 0; day <= 2; ++day)
        for (int p = 0; p < 3; ++p) BunkTicket(Event(season.actLoc[3], day, p, season.etypeActivity), season.bunk[0]);
    search("all busy");
    Exec("DELETE FROM btkt");
    // An empty day range, then no activity period: no candidate, and no statement that cannot run.
    Data::Days.DayBegin = 3;
    Data::Days.DayEnd = 2;
    search("no days");
    Data::Days.DayBegin = 0;
    Exec("UPDATE period SET PeriodType=2");
    search("no periods");
    Exec("UPDATE period SET PeriodType=1 WHERE PeriodID<>?", {season.mealPeriod});
    // No findable place of the activity.
    Exec("UPDATE actloc SET Findable=0 WHERE ActID=?", {swim});
    search("none findable");
    EXPECT_TRUE(found.opened.isEmpty());
}

TEST(FindTimeCut, CutsByWholeCharacters) {
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E");  // two code units
    const struct {
        QString text;
        qsizetype length;
        QString cut;
    } cases[] = {
        {"short", 20, "short"},
        {"exactly", 7, "exactly"},
        {"longer text", 6, "longer"},
        {"abc" + clef + "d", 4, "abc"},
        {"abc" + clef + "d", 5, "abc" + clef},
    };
    for (const auto& c : cases) EXPECT_EQ(FindTime::Cut(c.text, c.length), c.cut) << c.text.toStdString();
}

TEST_F(FindTimeTest, ManyCandidatesGoInSeveralInserts) {
    // 3 periods x 3 places x 900 days: more rows than one statement may carry.
    Data::Days.DayEnd = 899;
    FoundWindows found;
    ScriptedUi ui;
    Open();
    Show(RecordCode::Bunk, season.bunk[0]);
    w->TestProbe().FindTimeActID = swim;
    w->cmdFindTimeAct->click();
    EXPECT_TRUE(ui.Boxes().isEmpty());
    ASSERT_EQ(found.opened.size(), 1);
    const QList<FindTime::Slot>& list = found.opened[0].list;
    ASSERT_EQ(list.size(), 8100);
    EXPECT_EQ(list.last().Tag, QStringLiteral("899,%1").arg(season.activityPeriod[2]));
    EXPECT_EQ(list.last().Location, "Place 1b");
}
