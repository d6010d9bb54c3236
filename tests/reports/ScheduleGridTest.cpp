// Printed schedules end to end: the report routines, the title and heading, the day header row, the period rows
// with their page breaks, on a text file, a PDF file and the camper view's canvas.
#include "reports/ScheduleFixture.h"

#include "people/People.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

class ScheduleGrid : public ScheduleTest {
protected:
    void SetUp() override {
        ScheduleTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Each period's label is its name.
        Exec("UPDATE period SET Header1=Name");
    }
    static QString Centred(const QString& text, qint64 width) {
        return QString((width - text.length()) / 2, QLatin1Char(' ')) + text;
    }
};

TEST_F(ScheduleGrid, ABunksDayOnATextFileLineByLine) {
    // The range starts on camp day 0 while the active range starts later: the heading shows the real date.
    Data::Days.DayBegin = 3;
    const QString file = RunToFile(
        "bunk.txt", ScheduleParams(Reporting::BunkSchedules, "BunkList", QString::number(season.bunk[0]), 0, 0));
    const QString heading = Data::Days.UnitWord + " Unit 1     " + Data::Days.BunkWord + " Bunk 1     6/28/2025";
    // The heading line and the counselors' line are each followed by two new lines.
    const QStringList expected{"", QString(132, QLatin1Char('-')), "", Centred("Test Season", 132),
                               Centred(heading, 132), "", People::GetCounselorNames(season.bunk[0]), "",
                               // A row per line, its cells apart by a tab, a cell's lines joined.
                               "\tSat 6/28", "Period 1\tSwim; Place 1; Bunk 1", "Lunch\tDining; Dining Hall",
                               "Period 2\tClimbing; Place 2; Bunk 1", "Period 3\tActivity 3; Place 3; Bunk 1", "",
                               vlp::page.ReportFooter};
    QStringList lines = ReadText(file).split('\n');
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(vlp::page.ReportFooter.startsWith("Printed "));
}

TEST_F(ScheduleGrid, ABunksDayOnACsvFileIsARecordPerRow) {
    Data::Session.PrintTo = vlp::Destination::CSVFile;
    const QString file = RunToFile(
        "bunk.csv", ScheduleParams(Reporting::BunkSchedules, "BunkList", QString::number(season.bunk[0]), 0, 0));
    const QStringList records = ReadText(file).split('\n');
    // The day heads after the empty corner, then each period's row ended as a record of its own.
    const QStringList rows{",\"Sat 6/28\"", "\"Period 1\",\"Swim; Place 1; Bunk 1\"", "Lunch,\"Dining; Dining Hall\"",
                           "\"Period 2\",\"Climbing; Place 2; Bunk 1\"",
                           "\"Period 3\",\"Activity 3; Place 3; Bunk 1\""};
    const qsizetype head = records.indexOf(rows.first());
    ASSERT_GE(head, 0) << records.join('\n').toStdString();
    EXPECT_EQ(records.mid(head, rows.size()), rows) << records.join('\n').toStdString();
}

TEST_F(ScheduleGrid, AWeeksBunkScheduleAsPdf) {
    Data::Session.PrintTo = vlp::Destination::PDFFile;
    // A shared cell on Monday's first period.
    const qint64 extra = AddActivityEvent(2, season.activityPeriod[0], 2);
    AddBunk(extra, season.bunk[0]);
    const QString pdf = RunToFile(
        "week.pdf", ScheduleParams(Reporting::BunkSchedules, "BunkList", QString::number(season.bunk[0]), 0, 6));
    EXPECT_EQ(PageCount(pdf), 1);
    const QString text = Run("pdftotext", {"-layout", pdf, "-"});
    const auto has = [&](const QString& pattern) {
        EXPECT_TRUE(text.contains(QRegularExpression(pattern))) << pattern.toStdString() << "\n" << text.toStdString();
    };
    has("Test Season");
    has(Data::Days.UnitWord + "\\s+Unit 1\\s+" + Data::Days.BunkWord + "\\s+Bunk 1\\s+6/28 - 7/4");
    has("Coun1 Bunk1");
    for (const char* day : {"Sat 6/28", "Sun 6/29", "Mon 6/30", "Tue 7/1", "Wed 7/2", "Thu 7/3", "Fri 7/4"}) has(day);
    has("\\*\\* 2 \\*\\*");
    has("Dining Hall");
    has("Printed ");

    // Landscape: 720 wide, a label column of 72 and days of 92. Each day header stands in its own column.
    const QList<Word> words = Words(pdf);
    const QStringList dates{"Sat", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri"};
    for (int c = 0; c < dates.size(); ++c) {
        const QList<Word> found = Find(words, dates[c]);
        ASSERT_FALSE(found.isEmpty()) << dates[c].toStdString();
        const double left = 36 + 72 + c * 92;
        EXPECT_GT(found.first().left, left) << dates[c].toStdString();
        EXPECT_LT(found.first().left, left + 92) << dates[c].toStdString();
    }
    // Two lines under "Place 1"..., the periods' labels stand at the left edge.
    for (const char* label : {"Period", "Lunch"}) {
        const QList<Word> found = Find(words, label);
        ASSERT_FALSE(found.isEmpty()) << label;
        EXPECT_NEAR(found.first().left, 36, 1) << label;
    }
}

TEST_F(ScheduleGrid, ARowThatDoesNotFitMovesWholeToANewPage) {
    Data::Session.PrintTo = vlp::Destination::PDFFile;
    // Twelve more periods with five-line labels: far more than one portrait page holds.
    constexpr int kRows = 12;
    AddTallPeriods(kRows);
    const QString pdf = RunToFile(
        "rows.pdf", ScheduleParams(Reporting::BunkSchedules, "BunkList", QString::number(season.bunk[0]), 0, 6),
        vlp::Orientation::Portrait);
    EXPECT_EQ(PageCount(pdf), 2);
    const QList<Word> words = Words(pdf);
    int firstOnPage2 = -1;
    double lastBottomOnPage1 = 0;
    for (int i = 0; i < kRows; ++i) {
        SCOPED_TRACE(i);
        const QString r = "R" + QString::number(i);
        QList<Word> row;
        for (const char* line : {"a", "b", "c", "d", "e"}) row << Find(words, r + line);
        ASSERT_EQ(row.size(), 5);
        // Never split: all five lines of the label on one page, one under the other.
        for (const Word& w : row) EXPECT_EQ(w.page, row.first().page);
        for (int k = 1; k < 5; ++k) EXPECT_GT(row[k].top, row[k - 1].top);
        if (row.first().page == 1) lastBottomOnPage1 = row.last().top;
        if (row.first().page == 2 && firstOnPage2 < 0) {
            firstOnPage2 = i;
            // The moved row starts at the top of the new page: no heading, no day headers above it.
            EXPECT_LT(row.first().top, 36 + 12);
        }
    }
    EXPECT_GT(firstOnPage2, 0);
    EXPECT_LT(lastBottomOnPage1, 36 + 720);
    const QList<Word> footer = Find(words, "Printed");
    ASSERT_EQ(footer.size(), 1);
    EXPECT_EQ(footer.first().page, 2);
    // The heading is not repeated on the new page.
    for (const Word& w : Find(words, "Season")) EXPECT_EQ(w.page, 1);
}

TEST_F(ScheduleGrid, ACampersScheduleOnTheCanvasFromItsTopAsWideAsTheCanvas) {
    Data::Session.PrintTo = vlp::Destination::Canvas;
    constexpr int kWidth = 700;
    vlp::SetCanvasWidthSource([] { return qint64(kWidth); });
    QImage image(kWidth, 900, QImage::Format_ARGB32);
    image.fill(Qt::white);
    auto g = std::make_shared<Graphics>(&image);
    Surface surface = g;
    Params params = ScheduleParams(Reporting::CamperSchedules, "StaffList", QString::number(season.camper[0]), 0, 6);
    vlp::page.y = 0;
    Reporting::CamperSchedules(surface, *params, nullptr);
    const qint64 bottom = vlp::page.y;
    g->End();

    const auto dark = [&](int px, int py) { return qGray(image.pixel(px, py)) < 160; };
    // The title stands at the canvas's top.
    bool title = false;
    for (int py = 0; py < 20 && !title; ++py)
        for (int px = 0; px < kWidth && !title; ++px) title = dark(px, py);
    EXPECT_TRUE(title);
    // Row lines run across the whole canvas.
    int rowLines = 0;
    for (int py = 20; py < image.height(); ++py)
        if (dark(0, py) && dark(kWidth / 2, py) && dark(kWidth - 1, py)) ++rowLines;
    EXPECT_EQ(rowLines, 5);  // the top of each of the four periods and the closing line
    EXPECT_GT(bottom, 100);
    EXPECT_LT(bottom, 900);
}

TEST_F(ScheduleGrid, EachRecordOfAListStartsAPageOfItsOwn) {
    Data::Session.PrintTo = vlp::Destination::PDFFile;
    const QString list = QString::number(season.specialist[0]) + "," + QString::number(season.specialist[1]);
    const QString pdf = RunToFile("staff.pdf", ScheduleParams(Reporting::StaffSchedules, "StaffList", list, 0, 6));
    EXPECT_EQ(PageCount(pdf), 2);
    const QList<Word> words = Words(pdf);
    const QList<Word> firstPerson = Find(words, "Spec1"), secondPerson = Find(words, "Spec2");
    ASSERT_EQ(firstPerson.size(), 1);
    ASSERT_EQ(secondPerson.size(), 1);
    EXPECT_EQ(firstPerson.first().page, 1);
    EXPECT_EQ(secondPerson.first().page, 2);
}

TEST_F(ScheduleGrid, CampersByBunkBreakThePageAfterEachCamper) {
    // A run that finds nothing to print says so.
    ui.AnswerAll(QStringLiteral("Nothing to print"), 1);
    const QString sql = "SELECT StaffID FROM staff WHERE StaffType=14 AND BunkID=" + QString::number(season.bunk[0]) +
                        " ORDER BY Lastname, Firstname";
    Params params = ScheduleParams(Reporting::CamperSchedByBunk, "sql", sql, 0, 6);
    const QString rule(132, QLatin1Char('-'));
    QStringList lines = ReadText(RunToFile("campers.txt", params)).split('\n');
    EXPECT_EQ(lines.count(rule), 3);
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    EXPECT_EQ(lines.last(), rule);
    for (int c = 1; c <= 3; ++c)
        EXPECT_EQ(lines.filter(QRegularExpression("Camper" + QString::number(c) + " Bunk1     6/28 - 7/4$")).size(), 1);

    // A statement that finds nobody prints nothing; nor does an ID that names no record.
    params->SetValue("sql", "SELECT StaffID FROM staff WHERE StaffID=0");
    EXPECT_EQ(ReadText(RunToFile("nobody.txt", params)), "");
    const QString none =
        ReadText(RunToFile("none.txt", ScheduleParams(Reporting::BunkSchedules, "BunkList", "987654", 0, 6)));
    EXPECT_FALSE(none.contains("Test Season"));
}

TEST_F(ScheduleGrid, ADayRangeOutsideTheSeasonIsHeldToIt) {
    const QString text = ReadText(RunToFile(
        "range.txt", ScheduleParams(Reporting::BunkSchedules, "BunkList", QString::number(season.bunk[0]), -4, 40)));
    // Camp days 0 to 7 × MaxWeek, the real dates in the heading and a header for each of the eight days.
    EXPECT_TRUE(text.contains("Bunk 1     6/28 - 7/5\n"));
    EXPECT_TRUE(
        text.contains("\tSat 6/28\tSun 6/29\tMon 6/30\tTue 7/1\tWed 7/2\tThu 7/3\tFri 7/4\tSat 7/5\nPeriod 1\t"));
}

// A camper's schedule over four weeks and over the whole season of eight lays its 28 or 56 day columns out on one
// page, as any range is: each cell's lines and each day head stay inside their column, a line too wide squeezed and
// cut with "…", where they ran on over the next days' cells.
TEST_F(ScheduleGrid, TheCellsOfLongRangesStayInsideTheirColumns) {
    Data::Days.MaxWeek = 8;
    Data::Session.PrintTo = vlp::Destination::PDFFile;
    for (const qint64 days : {28, 56}) {
        SCOPED_TRACE(days);
        const QString pdf = RunToFile(
            QString("range%1.pdf").arg(days),
            ScheduleParams(Reporting::CamperSchedules, "StaffList", QString::number(season.camper[0]), 0, days - 1));
        const QList<Word> words = Words(pdf);
        ASSERT_FALSE(words.isEmpty());
        // The day columns as the schedule lays them out, in points from the paper's edge.
        const double width = double(vlp::page.PrinterPageWidth);
        const double left = double(vlp::page.PrinterMarginLeft) + std::trunc(0.1 * width);
        const double dayWidth = std::trunc(0.9 / double(days) * width);
        // The title and the heading are the first two lines, centred over the page; the footer is the last.
        QList<double> tops;
        for (const Word& w : words)
            if (w.page == 1 && std::none_of(tops.cbegin(), tops.cend(), [&w](double t) { return qAbs(t - w.top) < 1; }))
                tops << w.top;
        std::sort(tops.begin(), tops.end());
        ASSERT_GT(tops.size(), 3);
        int inColumns = 0, cut = 0;
        for (const Word& w : words) {
            if (w.page != 1 || w.top < tops[2] - 1 || w.top > tops.last() - 1 || w.left < left - 0.5) continue;
            const int column = int((w.left - left) / dayWidth);
            ASSERT_LT(column, days) << w.text.toStdString();
            EXPECT_LE(w.right, left + (column + 1) * dayWidth + 0.5) << w.text.toStdString() << " in day " << column;
            ++inColumns;
            if (w.text.contains(QChar(0x2026))) ++cut;
        }
        // Four weeks' columns still show the start of each day head and the first week's events.
        if (days == 28) {
            EXPECT_GE(inColumns, 28);
            EXPECT_GT(cut, 0);
        }
    }
}

}  // namespace
