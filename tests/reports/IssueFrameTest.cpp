// The issue report frame through its two simplest members, the unused facility lists, and every routine of the
// kit on every destination.
#include "ReportFixture.h"

#include "reports/ReportLaunch.h"
#include "reports/Reporting_Medical.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class IssueFrameTest : public ReportTest {
protected:
    // "Zumba" with two activity-locations no event uses, one without a name; "Yoga" without any.
    void AddUnused() {
        zumba = Data::AllocItem(RecordCode::Activity);
        yoga = Data::AllocItem(RecordCode::Activity);
        ASSERT_NE(zumba, 0);
        ASSERT_NE(yoga, 0);
        Exec("UPDATE act SET `Name`='Zumba' WHERE ActID=?", {zumba});
        Exec("UPDATE act SET `Name`='Yoga' WHERE ActID=?", {yoga});
        hall = AddActLoc(zumba, QStringLiteral("Hall"));
        AddActLoc(zumba, QString());
    }
    qint64 AddActLoc(qint64 act, const QString& name) {
        const qint64 id = Data::AllocItem(RecordCode::ActivityLocation, "ActID", act);
        EXPECT_NE(id, 0);
        Exec("UPDATE actloc SET `Name`=?, LocID=? WHERE ActLocID=?", {name, season.location[0], id});
        return id;
    }
    static Params UnusedActLocParams(const QString& sql = Reporting::UnusedActLocSql()) {
        return Make(&Reporting::UnusedActLoc, {{"sql", sql}});
    }
    static Params UnusedActParams() { return Make(&Reporting::UnusedAct, {{"sql", Reporting::UnusedActSql()}}); }

    qint64 zumba = 0;
    qint64 yoga = 0;
    qint64 hall = 0;
};

TEST_F(IssueFrameTest, UnusedListsGiveActivityRowsAndDropWhatARefreshFindsUsed) {
    AddUnused();
    frmErrors* locations = RunList(UnusedActLocParams());
    // The nameless activity-location is listed under its activity's name alone.
    const QList<ListRow> both = {{QStringLiteral("Zumba"), RecordCode::Activity, zumba},
                                 {QStringLiteral("Zumba Hall"), RecordCode::Activity, zumba}};
    EXPECT_EQ(Rows(locations), both);
    frmErrors* activities = RunList(UnusedActParams());
    EXPECT_EQ(Rows(activities), (QList<ListRow>{{QStringLiteral("Yoga"), RecordCode::Activity, yoga}}));

    AddEvent(2, season.activityPeriod[0], hall, zumba, season.etypeActivity);
    AddActLoc(yoga, QStringLiteral("Mat"));
    locations->Rerun();
    activities->Rerun();
    // Yoga's new activity-location is itself unused.
    EXPECT_EQ(Rows(locations), (QList<ListRow>{{QStringLiteral("Yoga Mat"), RecordCode::Activity, yoga},
                                               {QStringLiteral("Zumba"), RecordCode::Activity, zumba}}));
    EXPECT_EQ(Rows(activities), NothingFound());
}

TEST_F(IssueFrameTest, PrintedListHasHeadingItemsAndFooter) {
    AddUnused();
    const auto centred = [](const QString& t) { return QString((80 - t.length()) / 2, QLatin1Char(' ')) + t; };
    const QString footer = QStringLiteral("Printed Friday, July 4, 2025 3:04:05 PM");
    EXPECT_EQ(RunText(UnusedActParams()), QStringLiteral("\n") + QString(80, QLatin1Char('-')) +
                                              QStringLiteral("\n\n") + centred(QStringLiteral("Test Season")) +
                                              QStringLiteral("\n") +
                                              centred(QStringLiteral("Unusued Activities (No Locations)")) +
                                              QStringLiteral("\n\n\nYoga\n\n\n\n") + footer);
    const int waits = ui.WaitCursors();
    EXPECT_EQ(waits, ui.ReadyCursors());
    EXPECT_GT(waits, 0);
}

TEST_F(IssueFrameTest, FailedQueryOrMissingStatementLeavesTheCursorReady) {
    ui.ExpectBox(0, QStringLiteral("Database error "));
    const QString text = RunText(UnusedActLocParams(QStringLiteral("SELECT NoSuchColumn FROM act")));
    EXPECT_FALSE(text.contains(QStringLiteral("Printed"))) << text.toStdString();
    EXPECT_GE(ui.ReadyCursors(), ui.WaitCursors());

    Params none = Make(&Reporting::UnusedAct, {});
    EXPECT_THROW(RunList(none), std::out_of_range);
    EXPECT_GE(ui.ReadyCursors(), ui.WaitCursors());
    EXPECT_EQ(Data::Session.PrintTo, vlp::Destination::TextFile);
}

TEST_F(IssueFrameTest, ResultListKeepsItsDestinationWhenAnotherWindowChangesIt) {
    AddUnused();
    // Between two rows the main window, activated, puts its toolbar's screen destination back.
    QTimer::singleShot(0, [] { Data::Session.PrintTo = vlp::Destination::Screen; });
    const frmErrors* list = RunList(UnusedActLocParams());
    EXPECT_EQ(Rows(list).size(), 2);
    EXPECT_FALSE(vlp::ReportOpen());
}

// A long list fills in time that grows with its rows: the rows found between two turns of the event loop go into
// the list as one insertion, and the loop turns by time, not after every row, each turn laying the list out again.
TEST_F(IssueFrameTest, ALongListTakesItsRowsInFewInsertionsAndTurns) {
    constexpr int kRows = 3000;
    int insertions = 0;
    int turns = 0;
    QTimer turn;
    QObject::connect(&turn, &QTimer::timeout, [&turns] { ++turns; });
    const Params params = Make(
        [&](Surface& g, ReportParams&, frmErrors* list) {
            QObject::connect(list->lstItems->model(), &QAbstractItemModel::rowsInserted,
                             [&insertions] { ++insertions; });
            turn.start(0);
            IssueFrame::Member member;
            member.title = QStringLiteral("Many");
            IssueFrame::Report report(g, list, member);
            Data::RowSet rs;
            // Rows 1 to kRows from a hundred numbers crossed with themselves (the server stops a recursion at
            // a thousand).
            if (!report.Query(rs, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE "
                                                 "i < 99) SELECT a.i * 100 + b.i + 1 AS i FROM n a, n b WHERE a.i * "
                                                 "100 + b.i < %1 ORDER BY i")
                                      .arg(kRows)))
                return;
            report.Rows(rs, [&](Data::RowSet& row) {
                const qint64 i = row.IntegerValue(QStringLiteral("i"));
                report.Emit(RecordCode::Bunk, i, QStringLiteral("Row %1").arg(i));
            });
            report.Finish();
            turn.stop();
        },
        {});
    const frmErrors* list = RunList(params);
    const QList<ListRow> rows = Rows(list);
    ASSERT_EQ(rows.size(), kRows);
    EXPECT_EQ(rows.first(), (ListRow{QStringLiteral("Row 1"), RecordCode::Bunk, 1}));
    EXPECT_EQ(rows.last(), (ListRow{QStringLiteral("Row %1").arg(kRows), RecordCode::Bunk, kRows}));
    // At least the first turn, for whatever waits; one insertion per turn at most, and the last at the end.
    EXPECT_GE(turns, 1);
    EXPECT_LT(turns, kRows / 10);
    EXPECT_LE(insertions, turns + 1);
}

// Every routine of the kit on the viewer, text, CSV, result list and PDF: it runs and its output is closed.
TEST_F(IssueFrameTest, EveryRoutineOnEveryDestination) {
    AddUnused();
    const QString rows = QStringLiteral("SELECT 'Swim' AS ActName, 'Pool' AS ActLocName");
    const QList<std::pair<const char*, Params>> reports = {
        {"AvailableFacilities", Make(&Reporting::AvailableFacilities, {{"Heading", "Mon 6/30"}, {"sql", rows}})},
        {"NoBunkCounselor", Make(&Reporting::NoBunkCounselor, {{"sql", Reporting::NoBunkCounselorSql(0, 1)}})},
        {"BunkList",
         Make(&Reporting::BunkList, {{"BunkList", QStringLiteral("%1,%2").arg(season.bunk[0]).arg(season.bunk[1])},
                                     {"DayBegin", 0},
                                     {"DayEnd", 6}})},
        {"MissingPeople",
         Make(&Reporting::MissingPeople,
              {{"sql", QStringLiteral("SELECT 1 AS UnitID, 'Hill' AS UnitName, 2 AS DayOfCamp, 'Al' AS Firstname, "
                                      "'Bo' AS Lastname, 0 AS UseNickname, '' AS Nickname, '' AS BunkName, 0 AS Extra, "
                                      "'' AS Custom, 'Swim' AS ActName, 'Pool' AS ActLocName, 'A' AS PeriodName, "
                                      "'Kim' AS ReportPerson, NOW() AS ReportDate, '' AS ReportNotes, 0 AS Resolved, "
                                      "'' AS ResolvedPerson, NOW() AS ResolvedDate, '' AS ResolvedNotes")}})},
        {"UnusedActLoc", UnusedActLocParams()},
        {"UnusedAct", UnusedActParams()},
        {"EventsWithMeds", Make(&Reporting::EventsWithMeds, {{"DayOfCamp", 2}, {"ShowStaff", true}})},
        {"MedListCounselors",
         Make(&Reporting::MedListCounselors,
              {{"BunkList", QString::number(season.bunk[0])}, {"BeginDate", "2025-06-28"}, {"EndDate", "2025-07-04"}})},
        {"MedsByBunk", Make(&Reporting::MedsByBunk, {{"BeginDate", "2025-06-28"}, {"EndDate", "2025-07-04"}})},
        {"MedsByTime", Make(&Reporting::MedsByTime, {{"BeginDate", "2025-06-28"}, {"EndDate", "2025-07-04"}})},
        {"MedListAll", Make(&Reporting::MedListAll, {{"BeginDate", "2025-06-28"}, {"EndDate", "2025-07-04"}})},
    };
    // The medical lists draw for medical users only, and something to draw: a trip and a lunch medication.
    Data::Session.PrivMedical = true;
    Exec("UPDATE act SET MedsNeeded=1 WHERE ActID=?", {season.activity[0]});
    const qint64 med = Data::AllocItem(RecordCode::Medication, "StaffID", season.camper[0]);
    ASSERT_NE(med, 0);
    Exec("UPDATE medication SET Lunch=1, StartDate='2025-06-28', EndDate='2025-07-04' WHERE MedID=?", {med});
    const qint64 destinations[] = {vlp::Destination::Screen, vlp::Destination::TextFile, vlp::Destination::CSVFile,
                                   vlp::Destination::ResultList, vlp::Destination::PDFFile};
    for (const auto& [name, params] : reports) {
        // The chooser finds each by its name.
        EXPECT_TRUE(
            ReportLaunch::Routine(QString::fromLatin1(name)).target<void (*)(Surface&, ReportParams&, frmErrors*)>() !=
            nullptr)
            << name;
        for (const qint64 dest : destinations) {
            SCOPED_TRACE(std::string(name) + " to " + std::to_string(dest));
            if (dest == vlp::Destination::ResultList) {
                Data::Session.PrintTo = vlp::Destination::TextFile;
                RunList(params);
            } else if (dest == vlp::Destination::Screen) {
                Data::Session.PrintTo = dest;
                const size_t before = viewers.size();
                EXPECT_TRUE(vlp::RunReport(QStringLiteral("Report"), vlp::Orientation::Portrait, true, params));
                EXPECT_EQ(viewers.size(), before + 1);
            } else {
                Data::Session.PrintTo = dest;
                const QString path = RunToFile(QStringLiteral("smoke%1").arg(++runs), params);
                EXPECT_TRUE(QFile::exists(path));
            }
            EXPECT_FALSE(vlp::ReportOpen());
        }
    }
    Data::Session.PrivMedical = false;
}

}  // namespace
