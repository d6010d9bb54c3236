// The report chooser's Events tab: the date-and-period check, the period range and weather switches, and the
// event statements its buttons build, run on the season.
#include "ReportTabFixture.h"

#include "events/Events.h"
#include "util/Util5.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

class EventTab : public ReportTabTest {
protected:
    void SetUp() override {
        ReportTabTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ShowTabOf("cmdEventList");
    }
    // Day 3 (7/1/2025) in the date field, periods first..last by row.
    void Choose(int first, int last) {
        form->type("txtEventDate", "7/1/2025");
        w->txtEventDate_LostFocus();
        w->cbxEventPeriod->setCurrentIndex(first);
        w->cbxEventPeriod2->setCurrentIndex(last);
    }
    static QList<qint64> Sorted(QList<qint64> ids) {
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    QStringList Names(const QString& sql) {
        Data::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(rs, sql));
        QStringList names;
        for (; !rs.AtEnd(); rs.MoveNext()) names << rs.StringValue("ActLocName");
        return names;
    }
    QString ActLocName(qint64 actLoc) {
        Data::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(rs, "SELECT Name FROM actloc WHERE ActLocID=?", {actLoc}));
        return rs.StringValue("Name");
    }
};

TEST_F(EventTab, DayAndPeriodReportsNeedBoth) {
    // Only the last period chosen: the first stays empty.
    w->cbxEventPeriod2->setCurrentIndex(1);
    EXPECT_EQ(w->cbxEventPeriod->currentIndex(), -1);
    for (const char* button : {"cmdEventList", "cmdMissingPeople", "cmdAvailableFacilities"}) {
        SCOPED_TRACE(button);
        Reset();
        ui.ExpectBox(1, "Date and Period are required");
        Press(button);
        EXPECT_EQ(NewBoxes(), QStringList{"2:Date and Period are required"});
    }
    // A period, but a date that is no date: with the focus still in the field, the check's one box stops the
    // report.
    w->cbxEventPeriod->setCurrentIndex(0);
    form->type("txtEventDate", "13/45/2020");
    Reset();
    ui.ExpectBox(1, "Invalid date format for Event Date");
    Press("cmdEventList");
    EXPECT_EQ(NewBoxes().size(), 1);
    EXPECT_TRUE(launches.isEmpty());
    EXPECT_EQ(form->focusedName(), "txtEventDate");
    // Left after its box, the refusal holds: a report button runs the check again, and its box stops the report.
    ui.ExpectBox(1, "Invalid date format for Event Date");
    w->cbxEventPeriod->setFocus(Qt::TabFocusReason);
    w->txtEventDate_LostFocus();  // as the focus check runs it
    Reset();
    ui.ExpectBox(1, "Invalid date format for Event Date");
    Press("cmdEventList");
    EXPECT_EQ(NewBoxes().size(), 1);
    EXPECT_TRUE(launches.isEmpty());
    EXPECT_EQ(form->focusedName(), "txtEventDate");
    // A date again; the events without counselors ignore both.
    form->type("txtEventDate", "7/1/2025");
    Press("cmdNoBunkCounselor");
    EXPECT_EQ(launches.size(), 1);
}

TEST_F(EventTab, ADateTypedJustBeforeAReportButtonIsTheReportsDay) {
    w->cbxEventPeriod->setCurrentIndex(0);
    w->cbxEventPeriod2->setCurrentIndex(3);
    const std::pair<const char*, const char*> cases[] = {
        {"cmdEventList", "7/1/2025"},
        {"cmdMissingPeople", "6/30/2025"},
        {"cmdAvailableFacilities", "7/2/2025"},
    };
    for (const auto& [button, date] : cases) {
        SCOPED_TRACE(button);
        Reset();
        // The report buttons take no focus: it stays in the field.
        form->type("txtEventDate", date);
        Press(button);
        EXPECT_EQ(w->EventDayOfCamp(), Data::CampDay(0, 0, Util5::GetDate(date)));
        EXPECT_FALSE(launches.isEmpty());
        EXPECT_TRUE(NewBoxes().isEmpty()) << NewBoxes().join('\n').toStdString();
    }
}

TEST_F(EventTab, PeriodPopupsKeepFirstAtOrBeforeLast) {
    ASSERT_EQ(w->cbxEventPeriod->count(), 4);
    struct Step {
        QComboBox* menu;
        int row;
        int first, last;  // afterwards
    };
    const Step steps[] = {
        {w->cbxEventPeriod, 2, 2, 2},   // the empty last follows the first
        {w->cbxEventPeriod2, 3, 2, 3},  // a later last leaves the first
        {w->cbxEventPeriod, 3, 3, 3},   // a first after the last moves the last
        {w->cbxEventPeriod2, 1, 1, 1},  // a last before the first moves the first
        {w->cbxEventPeriod, 0, 0, 1},
    };
    for (const Step& s : steps) {
        s.menu->setCurrentIndex(s.row);
        EXPECT_EQ(w->cbxEventPeriod->currentIndex(), s.first);
        EXPECT_EQ(w->cbxEventPeriod2->currentIndex(), s.last);
    }
}

TEST_F(EventTab, WeatherSwitchesExcludeEachOther) {
    struct Case {
        const char* name;
        bool rainy, hot, campers;  // before
        SwitchButton* turned;
        bool on;
        bool rainyAfter, hotAfter, campersAfter;
    };
    const Case cases[] = {
        {"hot on turns rainy off", true, false, false, w->swHotDay, true, false, true, false},
        {"rainy on turns hot off", false, true, false, w->swRainyDay, true, true, false, false},
        {"campers on turns rainy off", true, false, false, w->swEventsWithCampers, true, false, false, true},
        {"campers on leaves hot", false, true, false, w->swEventsWithCampers, true, false, true, true},
        {"rainy off changes nothing", true, false, true, w->swRainyDay, false, false, false, true},
        {"hot off changes nothing", false, true, true, w->swHotDay, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set without the handlers, as a starting point.
        const std::pair<SwitchButton*, bool> start[] = {
            {w->swRainyDay, c.rainy}, {w->swHotDay, c.hot}, {w->swEventsWithCampers, c.campers}};
        for (const auto& [sw, value] : start) {
            QSignalBlocker block(sw);
            sw->SetValue(value);
        }
        c.turned->SetValue(c.on);
        EXPECT_EQ(w->swRainyDay->Value(), c.rainyAfter);
        EXPECT_EQ(w->swHotDay->Value(), c.hotAfter);
        EXPECT_EQ(w->swEventsWithCampers->Value(), c.campersAfter);
    }
}

TEST_F(EventTab, EventListKeepsTheEventsTheSwitchesAskFor) {
    Exec("DELETE FROM event WHERE DayOfCamp=3");
    Exec("UPDATE actloc SET HotDay=0, RainyDay=0");
    Exec("UPDATE actloc SET HotDay=1 WHERE ActLocID IN (?,?,?)",
         {season.actLoc[0], season.actLoc[1], season.actLoc[2]});
    Exec("UPDATE actloc SET RainyDay=1 WHERE ActLocID=?", {season.actLoc[3]});
    const qint64 p0 = season.period[0], p2 = season.period[2];
    const qint64 camperGoes = AddActivityEvent(3, p0, 0);
    AddCamper(camperGoes, season.camper[0]);
    const qint64 hiddenTicketOnly = AddActivityEvent(3, p0, 1);
    AddCamper(hiddenTicketOnly, season.camper[1], true);
    const qint64 bunkGoes = AddActivityEvent(3, p2, 2);
    AddBunk(bunkGoes, season.bunk[0]);
    const qint64 rainy = AddActivityEvent(3, p2, 3);
    AddCamper(rainy, season.camper[2]);
    const qint64 hidden = AddActivityEvent(3, season.period[3], 0);
    AddBunk(hidden, season.bunk[1]);
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {hidden});
    const qint64 otherDay = AddActivityEvent(4, p0, 0);
    AddCamper(otherDay, season.camper[0]);

    struct Case {
        const char* name;
        bool campers, rainyDay, hotDay;
        int first, last;
        QList<qint64> events;
    };
    const Case cases[] = {
        {"all", false, false, false, 0, 3, {camperGoes, hiddenTicketOnly, bunkGoes, rainy, hidden}},
        {"with campers", true, false, false, 0, 3, {camperGoes, bunkGoes, rainy, hidden}},
        {"with campers on a hot day", true, false, true, 0, 3, {camperGoes, bunkGoes, hidden}},
        {"hot day", false, false, true, 0, 3, {camperGoes, hiddenTicketOnly, bunkGoes, hidden}},
        {"rainy day", false, true, false, 0, 3, {rainy}},
        {"one period", false, false, false, 2, 2, {bunkGoes, rainy}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Choose(c.first, c.last);
        w->swEventsWithCampers->SetValue(c.campers);
        w->swHotDay->SetValue(c.hotDay);
        w->swRainyDay->SetValue(c.rainyDay);
        Press("cmdEventList");
        ASSERT_EQ(launches.size(), 1);
        const Params& p = launches[0].params;
        EXPECT_EQ(launches[0].title, "Event List");
        EXPECT_EQ(launches[0].routine, "EventList");
        EXPECT_EQ(p->BooleanValue("RainyDay"), c.rainyDay);
        EXPECT_EQ(p->BooleanValue("HotDay"), c.hotDay);
        EXPECT_FALSE(p->BooleanValue("IncludeCampers"));
        EXPECT_TRUE(p->BooleanValue("ShowStaff"));
        EXPECT_FALSE(p->HasKey("DayBegin"));
        const QList<qint64> listed = Ids(p->StringValue("sql"), "EventID");
        EXPECT_EQ(Sorted(listed), Sorted(c.events));
        // In period order.
        QList<qint64> periods;
        for (const qint64 e : listed) periods << (e == bunkGoes || e == rainy ? 2 : e == hidden ? 3 : 0);
        EXPECT_TRUE(std::is_sorted(periods.begin(), periods.end()));
    }
}

TEST_F(EventTab, EventListStaffNamesFollowTheSwitchUnlessConfidential) {
    Choose(0, 0);
    w->swIncludeStaffEventList->SetValue(false);
    w->swIncludeCampersEventList->SetValue(true);
    Press("cmdEventList");
    ASSERT_EQ(launches.size(), 1);
    EXPECT_FALSE(launches[0].params->BooleanValue("ShowStaff"));
    EXPECT_TRUE(launches[0].params->BooleanValue("IncludeCampers"));

    Reset();
    w->swIncludeStaffEventList->SetValue(true);
    Confidential(true, false);
    ui.ExpectBox(1, "Staff information is confidential and will not be included");
    Press("cmdEventList");
    EXPECT_EQ(NewBoxes(), QStringList{"1:Staff information is confidential and will not be included"});
    ASSERT_EQ(launches.size(), 1);
    EXPECT_FALSE(launches[0].params->BooleanValue("ShowStaff"));
}

TEST_F(EventTab, NoCounselorReportFollowsAChangeOfDays) {
    Data::Days.DayBegin = Data::Days.DayEnd = 1;
    // Shared by two bunks, one bunk's counselor on it: left out whole.
    Exec("DELETE FROM event WHERE DayOfCamp=1 AND PeriodID=?", {season.activityPeriod[0]});
    const qint64 shared = AddActivityEvent(1, season.activityPeriod[0], 0);
    AddBunk(shared, season.bunk[0]);
    AddBunk(shared, season.bunk[1]);
    AddStaff(shared, season.counselor[1]);
    Press("cmdNoBunkCounselor");
    ASSERT_EQ(launches.size(), 1);
    EXPECT_EQ(launches[0].title, "Events without Cabin Counselors");
    EXPECT_EQ(launches[0].orientation, 11);
    const Params p = launches[0].params;
    EXPECT_FALSE(Ids(p->StringValue("sql"), "EventID").contains(shared));
    EXPECT_FALSE(Ids(p->StringValue("sql"), "EventID").isEmpty());

    const QString dayOne = RunText(p);
    EXPECT_TRUE(dayOne.contains(Data::DayInfo(1)));
    // The output's Days changes the dictionary's days; the rerun lists the new days.
    p->SetValue("DayBegin", 4);
    p->SetValue("DayEnd", 4);
    const QString dayFour = RunText(p);
    EXPECT_TRUE(dayFour.contains(Data::DayInfo(4))) << dayFour.toStdString();
    EXPECT_FALSE(dayFour.contains(Data::DayInfo(1))) << dayFour.toStdString();
}

TEST_F(EventTab, FreeFacilitiesOneOutputPerPeriodUntilOneIsCancelled) {
    Choose(0, 2);
    Press("cmdAvailableFacilities");
    ASSERT_EQ(launches.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(launches[i].title, "Available Facilities");
        EXPECT_EQ(launches[i].params->StringValue("Heading"),
                  Data::DayInfo(3) + "   Period " + Events::GetPeriodName(season.period[i]));
    }
    EXPECT_EQ(viewers.size(), 3u);

    // To files: the second save dialog cancelled, the third period never asked.
    Reset();
    Data::Session.PrintTo = vlp::Destination::TextFile;
    const QString first = dir.filePath("first.txt");
    ui.NextFile(first);
    ui.NextFile("");
    Press("cmdAvailableFacilities");
    EXPECT_EQ(launches.size(), 2);
    EXPECT_EQ(ui.FileRequests().size(), 2);
    EXPECT_TRUE(QFile::exists(first));
}

TEST_F(EventTab, FreeFacilitiesAllOrRegular) {
    Exec("DELETE FROM event WHERE DayOfCamp=3");
    Exec("UPDATE loc SET MultipleEvents=0");
    Exec("UPDATE actloc SET Findable=1");
    Exec("UPDATE actloc SET Findable=0 WHERE ActLocID=?", {season.actLoc[3]});
    AddActivityEvent(3, season.period[0], 0);
    const qint64 hidden = AddActivityEvent(3, season.period[0], 1);
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {hidden});
    const QString busy = ActLocName(season.actLoc[0]);
    const QString unfindable = ActLocName(season.actLoc[3]);
    const QString hiddenOnly = ActLocName(season.actLoc[1]);

    Choose(0, 0);
    Press("cmdAvailableFacilities");
    ASSERT_EQ(launches.size(), 1);
    QStringList all = Names(launches[0].params->StringValue("sql"));
    EXPECT_FALSE(all.contains(busy));
    EXPECT_TRUE(all.contains(unfindable));
    EXPECT_TRUE(all.contains(hiddenOnly));

    Reset();
    w->swFacilities->SetValue(true);
    Press("cmdAvailableFacilities");
    ASSERT_EQ(launches.size(), 1);
    const QStringList regular = Names(launches[0].params->StringValue("sql"));
    EXPECT_FALSE(regular.contains(unfindable));
    EXPECT_TRUE(regular.contains(hiddenOnly));

    // A location that takes several events is free however busy.
    Exec("UPDATE loc SET MultipleEvents=1 WHERE LocID=(SELECT LocID FROM actloc WHERE ActLocID=?)", {season.actLoc[0]});
    EXPECT_TRUE(Names(launches[0].params->StringValue("sql")).contains(busy));
}

TEST_F(EventTab, MissingPeopleOfTheDayAndPeriods) {
    const qint64 inRange = AddActivityEvent(3, season.period[2], 0);
    const qint64 otherPeriod = AddActivityEvent(3, season.period[3], 1);
    const qint64 otherDay = AddActivityEvent(4, season.period[2], 2);
    const QDateTime at(Day(3), QTime(10, 0));
    const qint64 listed = AddMissing(season.camper[0], inRange, false, at, "not at the pool");
    const qint64 extra = AddMissing(season.camper[4], inRange, true, at, "");
    AddMissing(season.camper[1], otherPeriod, false, at, "");
    AddMissing(season.camper[2], otherDay, false, at, "");
    Choose(1, 2);
    Press("cmdMissingPeople");
    ASSERT_EQ(launches.size(), 1);
    EXPECT_EQ(launches[0].title, "Missing People");
    // By unit: camper[0] lives in the first.
    EXPECT_EQ(Ids(launches[0].params->StringValue("sql"), "MPID"), (QList<qint64>{listed, extra}));
    EXPECT_TRUE(RunText(launches[0].params).contains("not at the pool"));
}

}  // namespace
