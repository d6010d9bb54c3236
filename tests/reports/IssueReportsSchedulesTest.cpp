// The bunk and staff scheduling issues: which schedules are judged, and how the check's lines are laid out as
// result rows and on the page.
#include "ReportFixture.h"

#include "data/Data_Calendar.h"
#include "events/Events.h"
#include "people/People.h"
#include "reports/Reporting_Issues.h"

#include <gtest/gtest.h>

namespace {

class ScheduleIssuesTest : public ReportTest {
protected:
    static Params Bunks(qint64 b, qint64 e) { return Make(&Reporting::BunkIssues, {{"DayBegin", b}, {"DayEnd", e}}); }
    static Params Staff(qint64 b, qint64 e) { return Make(&Reporting::StaffIssues, {{"DayBegin", b}, {"DayEnd", e}}); }
    void Hide(qint64 eventID) { Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {eventID}); }
    // The check's own lines, without the empty last element.
    static QStringList Lines(qint64 (*check)(qint64, qint64, qint64), qint64 id, qint64 b, qint64 e) {
        check(id, b, e);
        QStringList lines = Events::QualityInfo.split(QLatin1Char('\n'));
        lines.removeAll(QString());
        return lines;
    }
    static std::string Dump(const QList<ListRow>& rows) {
        QStringList lines;
        for (const ListRow& r : rows) lines << QStringLiteral("%1 %2 %3").arg(r.code).arg(r.id).arg(r.text);
        return lines.join(QLatin1Char('\n')).toStdString();
    }
};

TEST_F(ScheduleIssuesTest, BunkInTwoSessionsListedOnceLineByLine) {
    Hide(season.BunkEvent(0, 1, 0));
    Hide(season.BunkEvent(0, 1, 2));
    // A second session of the bunk over the range: still judged once.
    const qint64 session = Data::AllocItem(RecordCode::Session);
    Exec("UPDATE session SET `Name`='Second', DayBegin=0, DayEnd=2 WHERE SessionID=?", {session});
    const qint64 bs = Data::AllocItem(RecordCode::BunkSession);
    Exec("UPDATE bunksession SET BunkID=?, SessionID=? WHERE BSID=?", {season.bunk[0], session, bs});

    QList<ListRow> expected;
    for (int b = 0; b < season.bunk.size(); ++b)
        for (const QString& line : Lines(&Events::BunkQuality, season.bunk[b], 1, 1))
            expected.append({QStringLiteral("Bunk %1: ").arg(b + 1) + line, RecordCode::Bunk, season.bunk[b]});
    const QStringList lines = Lines(&Events::BunkQuality, season.bunk[0], 1, 1);
    ASSERT_GE(lines.size(), 2);
    const QList<ListRow> rows = Rows(RunList(Bunks(1, 1)));
    EXPECT_EQ(rows, expected) << Dump(rows);

    // Printed: the first line beside the name at 20 %, the next below it.
    const QString text = RunText(Bunks(1, 1));
    EXPECT_TRUE(text.contains(QStringLiteral("\nBunk 1") + QString(10, QLatin1Char(' ')) + lines[0] + "\n" +
                              QString(16, QLatin1Char(' ')) + lines[1] + "\n"))
        << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Bunk 1")), 1) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("Printed Friday, July 4, 2025 3:04:05 PM")));
}

// Every kind of finding in one week: the list holds, and the page prints, each bunk's lines as the check of that
// bunk alone gives them.
TEST_F(ScheduleIssuesTest, EveryFindingAsTheSingleCheckGivesIt) {
    const auto ev = [&](int b, int d, int p) { return season.BunkEvent(b, d, p); };
    Hide(ev(1, 2, 1));
    AddBunk(AddActivityEvent(3, season.activityPeriod[2], 1), season.bunk[0]);
    Exec("UPDATE bunk SET Gender=2 WHERE BunkID=?", {season.bunk[2]});
    Exec("UPDATE event SET GenderCamper=1 WHERE EventID=?", {ev(2, 1, 0)});
    Exec("UPDATE act SET MaxPerDayBunk=1, ConsecutiveBunk=0 WHERE ActID=?", {season.activity[2]});
    Exec("UPDATE event SET ActID=? WHERE EventID IN (?, ?)", {season.activity[2], ev(0, 1, 1), ev(0, 1, 2)});
    Exec("UPDATE act SET MaxBunks=1");
    AddBunk(ev(1, 3, 0), season.bunk[3]);
    Hide(ev(3, 4, 0));
    AddBunk(ev(3, 4, 0), season.bunk[2]);
    Exec("UPDATE loc SET MultipleEvents=0");
    Exec(
        "UPDATE event SET ActLocID=(SELECT a FROM (SELECT ActLocID AS a FROM event WHERE EventID=?) AS x) "
        "WHERE EventID=?",
        {ev(0, 2, 0), ev(3, 2, 0)});

    QList<ListRow> expected;
    QStringList blocks, found;
    for (int b = 0; b < season.bunk.size(); ++b) {
        const QString name = QStringLiteral("Bunk %1").arg(b + 1);
        const QStringList lines = Lines(&Events::BunkQuality, season.bunk[b], 0, 6);
        if (lines.isEmpty()) continue;
        QString block = QLatin1Char('\n') + name.leftJustified(16);
        for (const QString& line : lines) {
            expected.append({name + ": " + line, RecordCode::Bunk, season.bunk[b]});
            block += (line == lines.first() ? QString() : QString(16, QLatin1Char(' '))) + line + "\n";
            found << line;
        }
        blocks << block;
    }
    for (const char* kind : {"No Event ", "Multiple Events Week", "Event for boys only ", "Consecutive ",
                             "Too many Activity", "Too many Bunks: ", "Multiple Events on the same location: "})
        EXPECT_FALSE(found.filter(QLatin1String(kind)).isEmpty()) << kind;
    const QList<ListRow> rows = Rows(RunList(Bunks(0, 6)));
    EXPECT_EQ(rows, expected) << Dump(rows);
    const QString text = RunText(Bunks(0, 6));
    for (const QString& block : std::as_const(blocks)) EXPECT_TRUE(text.contains(block)) << block.toStdString();
}

TEST_F(ScheduleIssuesTest, BunksOutOfSessionAreNotJudged) {
    // The only session ends before the range: nothing judged, whatever the schedules.
    Exec("UPDATE session SET DayEnd=2 WHERE SessionID=?", {season.session[0]});
    EXPECT_EQ(Rows(RunList(Bunks(3, 3))), NothingFound());
}

TEST_F(ScheduleIssuesTest, StaffListedByNameWithPersonRows) {
    const QList<ListRow> rows = Rows(RunList(Staff(1, 1)));
    // Whoever the check finds fault with, every row names a staff member and reads name, ": ", one line.
    QList<ListRow> expected;
    Data::RowSet rs;
    ASSERT_TRUE(Data::DBSelect(rs, QStringLiteral("SELECT StaffID FROM staff WHERE Active<>0 AND StaffType<10 "
                                                  "ORDER BY Lastname, Firstname")));
    for (; !rs.AtEnd(); rs.MoveNext()) {
        const qint64 id = rs.IntegerValue(QStringLiteral("StaffID"));
        for (const QString& line : Lines(&Events::StaffQuality, id, 1, 1))
            expected.append({People::GetPersonName(id) + ": " + line, RecordCode::Person, id});
    }
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(rows, expected) << Dump(rows);
}

}  // namespace
