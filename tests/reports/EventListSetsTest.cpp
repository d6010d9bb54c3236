// The one-day event lists, started from their buttons in the report chooser: what they print of each event read
// once for all the day's events, they print the same rows, pages and order as event by event, in a number of
// statements that does not grow with the events.
#include "ReportTabFixture.h"
#include "support/EventListsPerRecord.h"
#include "support/FailingRead.h"
#include "support/JobRecord.h"

#include "controls/SwitchButton.h"
#include "platform/PopupTags.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <optional>

namespace {

class EventListSets : public ReportTabTest {
protected:
    void SetUp() override {
        ReportTabTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Session.PrivStaff = true;
    }

    struct Output {
        QString text;
        qint64 pages = 0;
        int statements = 0;
    };
    // What a button prints to a file of the destination, as the set form or event by event; pick answers the list
    // dialog when the button opens one.
    Output Print(const QString& button, const std::optional<QList<qint64>>& pick, qint64 destination, bool perEvent) {
        std::optional<EventListsPerRecord::Scope> reference;
        if (perEvent) reference.emplace();
        const bool pdf = destination == vlp::Destination::PDFFile;
        Data::Session.PrintTo = destination;
        const QString file =
            Path(QStringLiteral("%1-%2-%3.%4").arg(button).arg(++runs).arg(perEvent).arg(pdf ? "pdf" : "txt"));
        ui.NextFile(file);
        if (pick) picks << *pick;
        Output out;
        {
            const JobRecord::Statements counted;
            Press(button);
            out.statements = counted.Count();
        }
        out.text = pdf ? Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")})
                       : ReadText(file);
        out.pages = pdf ? PageCount(file) : 0;
        return out;
    }
    // Both forms on a text file and a PDF file: the same text, the same pages; the set form's text and statements.
    Output Compare(const QString& button, const std::optional<QList<qint64>>& pick = std::nullopt) {
        Output sets;
        for (const qint64 destination : {vlp::Destination::TextFile, vlp::Destination::PDFFile}) {
            const Output perEvent = Print(button, pick, destination, true);
            sets = Print(button, pick, destination, false);
            EXPECT_FALSE(sets.text.trimmed().isEmpty()) << button.toStdString();
            EXPECT_EQ(sets.text.toStdString(), perEvent.text.toStdString()) << button.toStdString();
            EXPECT_EQ(sets.pages, perEvent.pages) << button.toStdString();
            EXPECT_LT(sets.statements, perEvent.statements) << button.toStdString();
        }
        return sets;
    }

    // Day 3 of the season, 7/1/2025: bunk events in every activity period, staff of every level, campers by ticket
    // (one hidden) and by bunk (one of them busy elsewhere at the time), a chain, two areas, period headers.
    void Fill() {
        const qint64 day = 3;
        const qint64 first = season.activityPeriod[0], second = season.activityPeriod[1];
        AddStaff(season.BunkEvent(0, day, 0), season.specialist[0], 2);
        AddStaff(season.BunkEvent(0, day, 0), season.counselor[1], 1);
        AddStaff(season.BunkEvent(0, day, 0), season.specialist[1], 3);
        AddStaff(season.BunkEvent(1, day, 1), season.counselor[0], 1);
        const qint64 signup = AddEvent(day, second, season.actLoc[3], season.actLocActivity[3], season.etypeSignup);
        AddCamper(signup, season.camper[0]);
        AddCamper(signup, season.camper[4]);
        AddCamper(signup, season.camper[5], true);
        AddBunk(signup, season.bunk[2]);
        // A camper of the booked bunk holds another event at that time and is left out.
        AddCamper(AddActivityEvent(day, second, 2), season.camper[7]);
        // A chain over the first two periods, listed once with both.
        const qint64 head = AddActivityEvent(day, first, 1, QStringLiteral("Long Hike"));
        const qint64 tail = AddActivityEvent(day, second, 1);
        Exec("UPDATE event SET Chained=1, ChainEventID=? WHERE EventID=?", {tail, head});
        AddStaff(head, season.specialist[0]);
        AddCamper(head, season.camper[1]);
        Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {season.BunkEvent(3, day, 2)});
        const qint64 north = Data::AllocItem(RecordCode::Area), south = Data::AllocItem(RecordCode::Area);
        Exec("UPDATE area SET `Name`=IF(AreaID=?, 'North', 'South') WHERE AreaID IN (?, ?)", {north, north, south});
        Exec("UPDATE loc SET AreaID=? WHERE LocID IN (?, ?)", {north, season.location[0], season.location[2]});
        Exec("UPDATE loc SET AreaID=? WHERE LocID=?", {south, season.location[1]});
        Exec("UPDATE period SET Header1='9:00', Header3='Swim' WHERE PeriodID=?", {first});
    }
    // The day and every period on the Events tab.
    void ChooseDay() {
        ShowTabOf("cmdEventList");
        form->type("txtEventDate", "7/1/2025");
        w->txtEventDate_LostFocus();
        w->cbxEventPeriod->setCurrentIndex(0);
        w->cbxEventPeriod2->setCurrentIndex(w->cbxEventPeriod2->count() - 1);
    }
    void ChooseActListDay() {
        ShowTabOf("txtActListDate");
        form->type("txtActListDate", "7/1/2025");
        w->txtActListDate_LostFocus();
        PopupTags::SelectTag(w->cbxEType, -1);
    }

    int runs = 0;
};

TEST_F(EventListSets, EventListOfADayPrintsAsEventByEvent) {
    Fill();
    ChooseDay();
    for (const bool campers : {false, true}) {
        SCOPED_TRACE(campers);
        w->swIncludeStaffEventList->SetValue(true);
        w->swIncludeCampersEventList->SetValue(campers);
        const Output out = Compare("cmdEventList");
        EXPECT_TRUE(out.text.contains("[Hidden]")) << out.text.toStdString();
        EXPECT_TRUE(out.text.contains("Long Hike")) << out.text.toStdString();
        EXPECT_EQ(out.text.contains("Campers:"), campers) << out.text.toStdString();
    }
    // Twice the signup events of the day: the same statements.
    const Output before = Print("cmdEventList", std::nullopt, vlp::Destination::TextFile, false);
    for (int i = 0; i < 6; ++i) {
        const qint64 more = AddEvent(3, season.activityPeriod[2], season.actLoc[i % 4], season.actLocActivity[i % 4],
                                     season.etypeSignup);
        AddCamper(more, season.camper[i]);
        AddStaff(more, season.specialist[i % 2]);
        AddBunk(more, season.bunk[i % 4]);
    }
    const Output after = Print("cmdEventList", std::nullopt, vlp::Destination::TextFile, false);
    EXPECT_GT(after.text.size(), before.text.size());
    EXPECT_EQ(after.statements, before.statements);
}

TEST_F(EventListSets, DepartmentActivityListPrintsAsDepartmentByDepartment) {
    Fill();
    ChooseActListDay();
    // A department listed twice prints twice; one that is not there prints nothing.
    const QList<qint64> depts{season.dept[1], season.dept[0], 999999, season.dept[0]};
    struct Case {
        bool campers, chains, breaks;
    };
    for (const Case& c : {Case{true, false, false}, Case{false, true, false}, Case{true, true, true}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.campers).arg(c.chains).arg(c.breaks).toStdString());
        w->swIncludeCampersActivityList->SetValue(c.campers);
        w->swChainsActivityList->SetValue(c.chains);
        w->swPageBreak->SetValue(c.breaks);
        const Output out = Compare("cmdDeptActivityList", depts);
        EXPECT_TRUE(out.text.contains("North")) << out.text.toStdString();
        EXPECT_TRUE(out.text.contains("9:00")) << out.text.toStdString();
        EXPECT_EQ(out.text.contains("Periods "), c.chains) << out.text.toStdString();
    }
    const Output one = Print("cmdDeptActivityList", QList<qint64>{season.dept[0]}, vlp::Destination::TextFile, false);
    const Output all = Print("cmdDeptActivityList", depts, vlp::Destination::TextFile, false);
    EXPECT_EQ(all.statements, one.statements);
}

// A failed read of what the lists print of their events (told once) leaves that fact out and nothing else: the
// events, their camper counts and the footers are still printed.
TEST_F(EventListSets, AFailedReadOfTheStaffLeavesOnlyTheStaffOut) {
    Fill();
    const auto printed = [&](const QString& button, const std::optional<QList<qint64>>& pick, const QString& table,
                             const QString& marker) {
        Data::Session.PrintTo = vlp::Destination::TextFile;
        const QString file = Path(QStringLiteral("failed-%1.txt").arg(++runs));
        ui.NextFile(file);
        if (pick) picks << *pick;
        std::optional<FailingRead> failing;
        if (!table.isEmpty()) {
            failing.emplace(dbName, table, marker);
            ui.ExpectBox(1, "Database error ");
        }
        Press(button);
        if (failing) {
            EXPECT_EQ(failing->Failed(), 1);
        }
        return ReadText(file);
    };
    const QString counselor =
        JobRecord::Rows("SELECT CONCAT(Firstname, ' ', Lastname) FROM staff WHERE StaffID=?", {season.counselor[1]})
            .value(0);

    ChooseDay();
    w->swIncludeStaffEventList->SetValue(true);
    w->swIncludeCampersEventList->SetValue(false);
    const QString whole = printed("cmdEventList", std::nullopt, {}, {});
    const QString failed = printed("cmdEventList", std::nullopt, "stkt", "SELECT stkt.EventID, stkt.Level, staff.");
    ASSERT_TRUE(whole.contains(counselor)) << whole.toStdString();
    EXPECT_FALSE(failed.contains(counselor)) << failed.toStdString();
    EXPECT_TRUE(failed.contains("Long Hike")) << failed.toStdString();
    EXPECT_EQ(failed.count(" Camper"), whole.count(" Camper"));
    EXPECT_EQ(failed.count(vlp::page.ReportFooter), 1);

    ChooseActListDay();
    const QList<qint64> depts{season.dept[1], season.dept[0]};
    const QString list = printed("cmdDeptActivityList", depts, {}, {});
    const QString without =
        printed("cmdDeptActivityList", depts, "stkt", "SELECT stkt.EventID, stkt.Level, IF(s.UseNickname");
    ASSERT_TRUE(list.contains("Staff:")) << list.toStdString();
    EXPECT_EQ(without.count("Staff:"), list.count("Staff:")) << without.toStdString();
    EXPECT_EQ(without.count(vlp::page.ReportFooter), list.count(vlp::page.ReportFooter));
    EXPECT_TRUE(without.contains("North")) << without.toStdString();
    EXPECT_LT(without.size(), list.size());
}

}  // namespace
