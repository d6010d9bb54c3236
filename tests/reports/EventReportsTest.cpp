// The available facilities report and the events without bunk counselors report.
#include "ReportFixture.h"

#include <gtest/gtest.h>

namespace {

class EventReports : public ReportTest {
protected:
    // What a text file holds before the rows: the page-break rule, then the heading block at 80 characters.
    static QString HeadingText(const QString& title) {
        const auto centred = [](const QString& t) { return QString((80 - t.length()) / 2, QLatin1Char(' ')) + t; };
        return QStringLiteral("\n") + QString(80, QLatin1Char('-')) + QStringLiteral("\n\n") +
               centred(QStringLiteral("Test Season")) + QStringLiteral("\n") + centred(title) + QStringLiteral("\n\n");
    }
    Params Facilities(const QString& sql) {
        return Make(&Reporting::AvailableFacilities,
                    {{"Heading", QStringLiteral("Mon 6/30   Period A")}, {"sql", sql}});
    }
    // Day 3 emptied of its bunk events, so a case's own events are the only ones.
    void ClearDay3() { Exec("DELETE FROM event WHERE DayOfCamp=3"); }
    Params NoCounselor(qint64 first = 3, qint64 last = 3) {
        return Make(&Reporting::NoBunkCounselor,
                    {{"sql", Reporting::NoBunkCounselorSql(first, last)}, {"DayBegin", first}, {"DayEnd", last}});
    }
};

TEST_F(EventReports, FacilitiesPrintHeadingRowsAndFooter) {
    const QString title = QStringLiteral("Available Facilities Mon 6/30   Period A");
    const QString footer = QStringLiteral("Printed Friday, July 4, 2025 3:04:05 PM");
    EXPECT_EQ(RunText(Facilities(QStringLiteral("SELECT 'x' AS ActName, 'y' AS ActLocName FROM DUAL WHERE 1=0"))),
              HeadingText(title) + QStringLiteral("\n\n") + footer);
    EXPECT_EQ(RunText(Facilities(QStringLiteral("SELECT 'Swim' AS ActName, 'Pool' AS ActLocName UNION ALL "
                                                "SELECT 'Arts', 'Barn'"))),
              HeadingText(title) + QStringLiteral("Swim Pool\nArts Barn\n\n\n") + footer);
}

TEST_F(EventReports, FailedQueryPrintsNoFooter) {
    ui.ExpectBox(0, QStringLiteral("Database error "));
    ui.ExpectBox(0, QStringLiteral("Database error "));
    const QString bad = QStringLiteral("SELECT NoSuchColumn FROM act");
    const QString facilities = RunText(Facilities(bad));
    EXPECT_TRUE(facilities.startsWith(HeadingText(QStringLiteral("Available Facilities Mon 6/30   Period A"))));
    EXPECT_FALSE(facilities.contains(QStringLiteral("Printed"))) << facilities.toStdString();
    const QString events = RunText(Make(&Reporting::NoBunkCounselor, {{"sql", bad}}));
    EXPECT_FALSE(events.contains(QStringLiteral("Printed"))) << events.toStdString();
}

TEST_F(EventReports, NoBunkCounselorListsEachBunkOfAnUncoveredEvent) {
    ClearDay3();
    // Both bunks without their own counselor: one line per bunk, in bunk display order (the tickets are made in
    // the other order).
    const qint64 uncovered = AddActivityEvent(3, season.activityPeriod[0], 0);
    AddBunk(uncovered, season.bunk[1]);
    AddBunk(uncovered, season.bunk[0]);
    AddStaff(uncovered, season.specialist[0]);
    // One of the two bunks has its counselor on it: not listed.
    const qint64 covered = AddActivityEvent(3, season.activityPeriod[1], 1);
    AddBunk(covered, season.bunk[0]);
    AddBunk(covered, season.bunk[1]);
    AddStaff(covered, season.counselor[1]);
    Exec("UPDATE bunk SET `Name`='B' WHERE BunkID=?", {season.bunk[0]});
    Exec("UPDATE bunk SET `Name`='A' WHERE BunkID=?", {season.bunk[1]});

    const QString csv = RunText(NoCounselor(), vlp::Destination::CSVFile);
    // Each row is one record of three fields: day and period, bunk, activity.
    QStringList rows;
    for (const QString& line : csv.split(QLatin1Char('\n')))
        if (line.contains(Data::DayInfo(3))) rows << line;
    ASSERT_EQ(rows.size(), 2) << csv.toStdString();
    const QString activity = QStringLiteral("Swim");
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(rows[i].endsWith(QStringLiteral(",") + (i == 0 ? QStringLiteral("B") : QStringLiteral("A")) +
                                     QStringLiteral(",") + activity))
            << rows[i].toStdString();
        EXPECT_EQ(rows[i].count(QLatin1Char(',')), 2) << rows[i].toStdString();
    }
}

TEST_F(EventReports, NoBunkCounselorIgnoresInactiveHiddenAndSignupEvents) {
    ClearDay3();
    struct Case {
        const char* what;
        std::function<void(qint64 event)> change;
        bool listed;
    };
    const Case cases[] = {
        {"own counselor inactive",
         [&](qint64 e) {
             AddStaff(e, season.counselor[0]);
             Exec("UPDATE staff SET Active=0 WHERE StaffID=?", {season.counselor[0]});
         },
         true},
        {"hidden event", [&](qint64 e) { Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {e}); }, false},
        {"camper signup type",
         [&](qint64 e) {
             Exec("UPDATE event SET ETypeID=? WHERE EventID=?", {season.etypeSignup, e});
         },
         false},
        {"no event type", [&](qint64 e) { Exec("UPDATE event SET ETypeID=0 WHERE EventID=?", {e}); }, true},
        {"no activity", [&](qint64 e) { Exec("UPDATE event SET ActID=0 WHERE EventID=?", {e}); }, false},
        {"the bunk's CIT only", [&](qint64 e) { AddStaff(e, season.cit[0]); }, true},
    };
    for (const Case& c : cases) {
        Exec("DELETE FROM event WHERE DayOfCamp=3");
        Exec("UPDATE staff SET Active=1");
        const qint64 e = AddActivityEvent(3, season.activityPeriod[0], 0);
        AddBunk(e, season.bunk[0]);
        c.change(e);
        Data::RowSet rs;
        ASSERT_TRUE(Data::DBSelect(rs, Reporting::NoBunkCounselorSql(3, 3)));
        EXPECT_EQ(rs.RowCount(), c.listed ? 1 : 0) << c.what;
    }
}

TEST_F(EventReports, NoBunkCounselorKeepsTheDaysOfItsStatement) {
    ClearDay3();
    AddBunk(AddActivityEvent(3, season.activityPeriod[0], 0), season.bunk[0]);
    Params p = NoCounselor(3, 3);
    // Other days in the parameters alone change nothing: the statement holds the days.
    p->SetValue(QStringLiteral("DayBegin"), 0);
    p->SetValue(QStringLiteral("DayEnd"), 6);
    const QString text = RunText(p);
    EXPECT_TRUE(text.contains(Data::DayInfo(3)));
    for (qint64 d : {0, 1, 2, 4}) EXPECT_FALSE(text.contains(Data::DayInfo(d))) << d;
}

}  // namespace
