// The bunk list and the missing people report.
#include "ReportFixture.h"

#include <gtest/gtest.h>

namespace {

// Runs two reports on small changes to the season data and compares the printed text, the PDF
// pages and the messages with what the changed rows should give. A test alters rows through the
// fixture's helpers, packs a report function with its parameters in a small builder, and hands the
// result to a text or PDF run. The database is the state they share, so the changes have to come
// before the run. Where nothing is to be printed, the answer to the expected message is set up
// beforehand as well.
class BunkLists : public ReportTest {
protected:
    // Bunk 0 on day 2: its CIT, a camper arriving that day (nickname in use), one leaving that day, one who left
    // the day before; its counselor is staff and never listed. Bunk 1 keeps its season-long campers.
    void SetUpBunk0() {
        // The nickname "D" comes with its use flag off, so the line is expected to read "Dee
        // Abbot" without it.
        SetPerson(season.cit[0], QStringLiteral("Dee"), QStringLiteral("Abbot"), QStringLiteral("D"), false, Day(0),
                  Day(6));
        SetPerson(season.camper[0], QStringLiteral("Ann"), QStringLiteral("Zed"), QStringLiteral("Annie"), false,
                  Day(0), Day(2));
        SetPerson(season.camper[1], QStringLiteral("Bob"), QStringLiteral("Young"), QStringLiteral("Bo"), true, Day(2),
                  Day(6));
        SetPerson(season.camper[2], QStringLiteral("Cy"), QStringLiteral("Xu"), QString(), false, Day(0), Day(1));
        Exec("UPDATE staff SET Diet='No nuts' WHERE StaffID=?", {season.camper[1]});
        // The list is requested by bunk, so the cases mean something only if these people belong
        // to bunk 0. ASSERT_EQ returns from the function it stands in, which is why this helper
        // returns void.
        ASSERT_EQ(season.citBunk[0], season.bunk[0]);
        ASSERT_EQ(season.camperBunk[2], season.bunk[0]);
    }
    // The bunks are a comma-separated string of IDs; both days are camp day numbers and count as
    // included, so 2, 2 asks for day 2 alone.
    Params List(const QString& bunks, qint64 first, qint64 last) {
        return Make(&Reporting::BunkList, {{"BunkList", bunks}, {"DayBegin", first}, {"DayEnd", last}});
    }
    // Trimming lets tests compare whole lines without the page's indentation; blank lines stay as
    // empty strings.
    static QStringList Lines(const QString& text) {
        QStringList lines;
        for (const QString& line : text.split(QLatin1Char('\n'))) lines << line.trimmed();
        return lines;
    }
};

TEST_F(BunkLists, OneDayListsArrivalsAndDeparturesOfThatDay) {
    SetUpBunk0();
    const QStringList lines = Lines(RunText(List(QString::number(season.bunk[0]), 2, 2)));
    QStringList people;
    // A person's line starts with a running number and a dot. A line starting with a date such as
    // 6/30/2025 has a slash after the digits and is passed over.
    for (const QString& line : lines)
        if (QRegularExpression(QStringLiteral("^\\d+\\.")).match(line).hasMatch()) people << line;
    // Cy left on day 1 and the counselor is staff, which leaves three. The check is fatal because
    // the lines below index into the list.
    ASSERT_EQ(people.size(), 3) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(people[0].startsWith(QStringLiteral("1.  Dee Abbot "))) << people[0].toStdString();
    EXPECT_TRUE(people[1].startsWith(QStringLiteral("2.  Bob Young (Bo) "))) << people[1].toStdString();
    EXPECT_TRUE(people[1].contains(QStringLiteral("6/30/2025 - 7/4/2025"))) << people[1].toStdString();
    // Searched in the whole text, since the diet need not stand on the numbered line.
    EXPECT_TRUE(lines.join(QLatin1Char(' ')).contains(QStringLiteral("No nuts")));
    // No nickname without UseNickname.
    EXPECT_TRUE(people[2].startsWith(QStringLiteral("3.  Ann Zed "))) << people[2].toStdString();
    Data::RowSet rs;
    ASSERT_TRUE(Data::DBSelect(rs, QStringLiteral("SELECT `Name` FROM bunk WHERE BunkID=?"), {season.bunk[0]}));
    // The match is on a whole line, so a one-day range has to print its date once and not as a
    // span.
    EXPECT_TRUE(
        lines.contains(Data::Days.BunkWord + QLatin1Char(' ') + rs.StringValue(0) + QStringLiteral("    6/30/2025")))
        << lines.join(QLatin1Char('\n')).toStdString();
}

TEST_F(BunkLists, EachBunkOnItsOwnPageNumbersRestart) {
    SetUpBunk0();
    // 999999 is an ID without a bunk: it must add neither a page nor a footer between the two real
    // ones.
    const QString bunks = QStringLiteral("%1,999999,%2").arg(season.bunk[1]).arg(season.bunk[0]);
    const QString text = RunText(List(bunks, 2, 2));
    EXPECT_EQ(text.count(QStringLiteral("Printed ")), 2);
    // The newline ties the match to the start of a line, so an entry such as "11.  " is not
    // counted.
    EXPECT_EQ(text.count(QStringLiteral("\n1.  ")), 2);
    // The entries' order, not the names'.
    EXPECT_GT(text.indexOf(QStringLiteral("Abbot")), text.indexOf(QStringLiteral("Printed ")));

    const QString pdf = RunPdf(List(bunks, 2, 2));
    EXPECT_EQ(PageCount(pdf), 2);
    const QList<Word> footers = Find(Words(pdf), QStringLiteral("Printed"));
    ASSERT_EQ(footers.size(), 2);
    EXPECT_EQ(footers[0].page, 1);
    EXPECT_EQ(footers[1].page, 2);
}

TEST_F(BunkLists, NobodyInRangeGivesNoOutput) {
    // A run that finds nothing to print says so.
    ui.AnswerAll(QStringLiteral("Nothing to print"), 1);
    // Moves everybody in the bunk, whatever their staff type, to a stay starting on day 5, one day
    // after the range 0 to 4 ends.
    Exec("UPDATE staff SET StartDate=?, EndDate=? WHERE BunkID=?", {Day(5), Day(6), season.bunk[0]});
    EXPECT_EQ(RunText(List(QString::number(season.bunk[0]), 0, 4)), QString());
    EXPECT_EQ(RunText(List(QStringLiteral("999999"), 0, 4)), QString());
}

class MissingPeopleReport : public ReportTest {
protected:
    // The inner joins need an event and a person; the left joins keep records without a bunk,
    // activity, location or resolver. COALESCE gives a missing unit the order -1, ahead of units
    // numbered from 0 up.
    static QString Statement() {
        return QStringLiteral(
            "SELECT unit.UnitID, unit.`Name` AS UnitName, event.DayOfCamp, staff.Firstname, staff.Lastname, "
            "staff.UseNickname, staff.Nickname, bunk.`Name` AS BunkName, mp.Extra, event.Custom, act.`Name` AS "
            "ActName, actloc.`Name` AS ActLocName, period.`Name` AS PeriodName, ru.Fullname AS ReportPerson, "
            "mp.ReportDate, mp.ReportNotes, mp.Resolved, su.Fullname AS ResolvedPerson, mp.ResolvedDate, "
            "mp.ResolvedNotes FROM missingperson mp INNER JOIN event ON event.EventID=mp.EventID INNER JOIN staff "
            "ON staff.StaffID=mp.StaffID LEFT JOIN bunk ON bunk.BunkID=staff.BunkID LEFT JOIN unit ON "
            "unit.UnitID=bunk.UnitID LEFT JOIN act ON act.ActID=event.ActID LEFT JOIN actloc ON "
            "actloc.ActLocID=event.ActLocID LEFT JOIN period ON period.PeriodID=event.PeriodID LEFT JOIN `user` ru "
            "ON ru.UserID=mp.ReportByUserID LEFT JOIN `user` su ON su.UserID=mp.ResolvedByUserID "
            "ORDER BY COALESCE(unit.DisplayOrder,-1), period.DisplayOrder, staff.Lastname, staff.Firstname");
    }
    Params Report() { return Make(&Reporting::MissingPeople, {{"sql", Statement()}}); }
    // Looks up one value by ID, so expected names come from the database and not from literals.
    QString Text(const QString& sql, qint64 id) {
        Data::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(rs, sql, {id}));
        return rs.StringValue(0);
    }
};

TEST_F(MissingPeopleReport, OnePagePerUnitWithReportAndResolution) {
    const qint64 event = AddActivityEvent(2, season.activityPeriod[0], 0);
    const qint64 custom = AddActivityEvent(2, season.activityPeriod[1], 1, QStringLiteral("Lake Trip"));
    const QDateTime reported(Day(2), QTime(10, 15));
    // A specialist has no bunk: the group without a unit comes first.
    AddMissing(season.specialist[0], event, true, reported, QString());
    const qint64 resolved = AddMissing(season.camper[0], event, false, reported, QStringLiteral("Not at lunch"));
    Resolve(resolved, QDateTime(Day(2), QTime(11, 30)), QString());
    // Picks the first camper living in bunk 2; the next check makes sure that bunk's unit differs
    // from bunk 0's, as otherwise there would be two groups and not three.
    const int other = int(season.camperBunk.indexOf(season.bunk[2]));
    ASSERT_NE(season.bunkUnit[2], season.bunkUnit[0]);
    AddMissing(season.camper[other], custom, false, reported, QString());

    const QString unit0 = Text(QStringLiteral("SELECT `Name` FROM unit WHERE UnitID=?"), season.bunkUnit[0]);
    const QString unit1 = Text(QStringLiteral("SELECT `Name` FROM unit WHERE UnitID=?"), season.bunkUnit[2]);
    const QString who = Text(QStringLiteral("SELECT Fullname FROM `user` WHERE UserID=?"), season.admin);
    const QString text = RunText(Report());
    QStringList lines;
    // Without blank lines and rules, the offsets from a heading below count printed text lines
    // alone.
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty() && !line.startsWith(QLatin1Char('-'))) lines << line.trimmed();

    // indexOf compares whole lines, so the plain title cannot match a unit's heading. A missing
    // heading gives -1, which the ascending checks below turn into a failure.
    const int headings[] = {int(lines.indexOf(QStringLiteral("Missing People"))),
                            int(lines.indexOf(QStringLiteral("Missing People - Unit ") + unit0)),
                            int(lines.indexOf(QStringLiteral("Missing People - Unit ") + unit1))};
    ASSERT_GE(headings[0], 0) << text.toStdString();
    ASSERT_GT(headings[1], headings[0]) << text.toStdString();
    ASSERT_GT(headings[2], headings[1]) << text.toStdString();
    EXPECT_EQ(lines[headings[0] + 1], Data::DayInfo(2));

    // The specialist's record: no bunk, "Extra", no notes, so exactly two lines.
    EXPECT_TRUE(lines[headings[0] + 2].contains(QStringLiteral("Extra"))) << text.toStdString();
    EXPECT_EQ(lines[headings[0] + 3], QStringLiteral("Reported: ") + who + QStringLiteral(" 6/30/2025 10:15 AM"));
    // The camper of unit 0: report notes, then the resolution without notes, then the next group. On an
    // 80-column page "Missing" reaches the 45 percent stop, so the event goes on the next line.
    const int reportedLine = int(lines.indexOf(QRegularExpression(QStringLiteral("Reported: .*")), headings[1]));
    ASSERT_GT(reportedLine, headings[1]);
    EXPECT_TRUE(lines[headings[1] + 2].contains(QStringLiteral("Missing"))) << text.toStdString();
    EXPECT_EQ(lines[reportedLine + 1], QStringLiteral("Not at lunch"));
    EXPECT_EQ(lines[reportedLine + 2], QStringLiteral("Resolved: ") + who + QStringLiteral(" 6/30/2025 11:30 AM"));
    // Counting from the reported line: +1 notes, +2 resolution, +3 title, +4 heading. A footer
    // between groups would shift this, so the text form has none there.
    EXPECT_EQ(reportedLine + 4, headings[2]);  // the next group's title line between
    // The event's own text stands for activity and location.
    const QStringList last = lines.mid(headings[2]);
    // Joining with a bar shows where lines begin: the custom text has to open its line, with the
    // period right after it.
    EXPECT_TRUE(last.join(QLatin1Char('|')).contains(QStringLiteral("|Lake Trip Period "))) << text.toStdString();
    EXPECT_FALSE(last.join(QLatin1Char('|')).contains(QStringLiteral("Swim"))) << text.toStdString();
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("Printed ")));

    EXPECT_EQ(PageCount(RunPdf(Report())), 3);
}

TEST_F(MissingPeopleReport, NoRecordsMakeNoFile) {
    // A run that finds nothing to print says so, and leaves no file of its footer alone.
    ui.AnswerAll(QStringLiteral("Nothing to print"), 1);
    const QString file = Path("missing.txt");
    ui.NextFile(file);
    // Called directly because the test needs to know the file's path afterwards. Finding no rows
    // still returns true: it is not a failed run.
    EXPECT_TRUE(vlp::RunReport(QStringLiteral("Missing"), vlp::Orientation::Portrait, true, Report()));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(ui.Messages().contains(QStringLiteral("Nothing to print: the report found no rows.")));
}

}  // namespace
