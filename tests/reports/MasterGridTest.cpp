// The grid printouts across the days of a range: row heights, the master schedule's cells, the empty grid, and
// the staff and camper grids' rows.
#include "ScheduleFixture.h"

#include "support/FailingRead.h"
#include "support/PdfStreams.h"

#include "events/Events.h"
#include "people/People.h"

#include <QMap>

#include <algorithm>

namespace {

class MasterGrid : public ScheduleTest {
protected:
    static QString Centred(const QString& text, qint64 width) {
        return QString((width - text.length()) / 2, QLatin1Char(' ')) + text;
    }
    // The lines of a report written to a text file, trailing empty lines dropped.
    QStringList Lines(const QString& file) {
        QStringList lines = ReadText(file).split('\n');
        while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        return lines;
    }
};

TEST_F(MasterGrid, RowHeightIsTheFullestTextPlusOneLineOnPdf) {
    Data::Session.PrintTo = vlp::Destination::PDFFile;
    ui.NextFile(Path("rows.pdf"));
    Surface g;
    ASSERT_TRUE(vlp::OpenOutput(g, "Rows", vlp::Orientation::Landscape, true, MakeParams({})));
    const qint64 h = vlp::StringHeight(g, "X", 128);
    struct Case {
        QString label;
        QString cell;
        qint64 lines;  // row height in line heights
    };
    const QList<Case> cases{{"", "", 1}, {"A\nB", "1\n2\n3", 4}, {"A", "1\n", 3}, {"A\nB\nC\nD", "1", 5}};
    for (const Case& c : cases) {
        QString label = c.label;
        QVector<QString> cells(8);
        cells[3] = c.cell;
        cells[7] = "outside";
        Reporting::gridState.TopOfRow = vlp::page.y;
        EXPECT_EQ(Reporting::PrintMasterRow(g, label, cells, 100, 128, 1, 6), c.lines * h) << c.label.toStdString();
        EXPECT_TRUE(label.isEmpty());
        EXPECT_TRUE(cells[3].isEmpty());
        EXPECT_EQ(cells[7], "outside");  // days outside the range are neither printed nor emptied
    }
    vlp::CloseOutput();
}

TEST_F(MasterGrid, AnActivityLocationsCellsOnATextFile) {
    const qint64 day = 1;
    const qint64 period = season.activityPeriod[0];
    const qint64 first = AddEvent(day, period, season.actLoc[3], season.actLocActivity[3], season.etypeSignup);
    AddCamper(first, season.camper[0]);
    // A second event in the cell, with no camper.
    AddEvent(day, period, season.actLoc[3], season.actLocActivity[3], season.etypeSignup);
    const QString file = RunToFile(
        "master.txt", ScheduleParams(Reporting::ActivitySchedules, "List", QString::number(season.actLoc[3]), 1, 1));
    const QStringList lines = Lines(file);
    const QString all = lines.join('\n');
    EXPECT_TRUE(all.contains("1 Camper")) << all.toStdString();
    EXPECT_TRUE(all.contains("0 Campers")) << all.toStdString();
    // A row per line, its cells apart by a tab, the events of a cell apart by " | ".
    EXPECT_TRUE(all.contains("\tSun 6/29\n")) << all.toStdString();
    EXPECT_TRUE(all.contains("0 Staff | ")) << all.toStdString();
    EXPECT_TRUE(all.contains(Events::GetActLocName(season.actLoc[3], true) + "    ")) << all.toStdString();
    EXPECT_EQ(lines.last(), vlp::page.ReportFooter);
}

TEST_F(MasterGrid, ASignupGridWithoutRequestsPrintsHeadingOneEmptyRowAndFooter) {
    Data::Session.PrintTo = vlp::Destination::PDFFile;
    const qint64 camper = season.camper[1];
    const QString pdf =
        RunToFile("signups.pdf", ScheduleParams(Reporting::SignupSheets, "StaffList", QString::number(camper), 1, 3));
    EXPECT_EQ(PageCount(pdf), 1);
    const QString text = Run("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(text.contains("Signups")) << text.toStdString();
    EXPECT_TRUE(text.contains(People::GetPersonName(camper).split(' ').first())) << text.toStdString();
    EXPECT_TRUE(text.contains("Printed ")) << text.toStdString();
    // The heading's top rule, the one row's bottom rule and nothing between heading and footer but day heads.
    EXPECT_FALSE(text.contains("-----"));
}

TEST_F(MasterGrid, AnEmptyGridOnATextFileIsHeadingOneEmptyRowAndFooter) {
    const qint64 camper = season.camper[1];
    const QString file =
        RunToFile("empty.txt", ScheduleParams(Reporting::SignupSheets, "StaffList", QString::number(camper), 1, 1));
    const QStringList lines = Lines(file);
    const QString heading = People::GetPersonName(camper) + "  Signups   6/29/2025";
    EXPECT_EQ(lines, QStringList({"", QString(132, QLatin1Char('-')), "", Centred("Test Season", 132),
                                  Centred(heading, 132), "", "\tSun 6/29", "\t", "", vlp::page.ReportFooter}));
}

TEST_F(MasterGrid, AnActivityLocationsGridOnACsvFileIsARecordPerRow) {
    const qint64 period = season.activityPeriod[0];
    AddEvent(1, period, season.actLoc[3], season.actLocActivity[3], season.etypeSignup);
    Data::Session.PrintTo = vlp::Destination::CSVFile;
    const QStringList records = Lines(RunToFile(
        "master.csv", ScheduleParams(Reporting::ActivitySchedules, "List", QString::number(season.actLoc[3]), 1, 2)));
    // The day heads after the empty corner as one record, the period's row as the next, the footer on its own.
    const qsizetype head = records.indexOf(",\"Sun 6/29\",\"Mon 6/30\"");
    ASSERT_GE(head, 0) << records.join('\n').toStdString();
    ASSERT_GT(records.size(), head + 1);
    const QString row = records.at(head + 1);
    EXPECT_TRUE(row.contains("0 Campers")) << row.toStdString();
    EXPECT_FALSE(row.contains("Printed ")) << row.toStdString();
    EXPECT_EQ(records.last(), "\"" + vlp::page.ReportFooter + "\"");
}

TEST_F(MasterGrid, NamesakesInTheStaffGridGetARowEachNeverInterleaved) {
    const qint64 dept = season.dept[0];
    // a sorts before b: namesakes follow by ID.
    const qint64 a = qMin(season.specialist[0], season.specialist[1]);
    const qint64 b = qMax(season.specialist[0], season.specialist[1]);
    Exec(
        "UPDATE staff SET Lastname='Same', Firstname='Name', UseNickname=0, Dept1ID=?, Dept2ID=? WHERE StaffID IN "
        "(?, ?)",
        {dept, dept, a, b});
    const qint64 p0 = season.activityPeriod[0];
    const qint64 p1 = season.activityPeriod[1];
    const qint64 e1 = AddActivityEvent(1, p0, 0);
    const qint64 e2 = AddActivityEvent(1, p1, 1);
    const qint64 e3 = AddActivityEvent(1, p1, 2);
    AddStaff(e1, a);
    AddStaff(e2, b);
    AddStaff(e3, a);
    const qint64 hidden = AddActivityEvent(1, p0, 2);
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {hidden});
    AddStaff(hidden, b);

    const QString file =
        RunToFile("staff.txt", ScheduleParams(Reporting::DeptByStaff, "DeptList", QString::number(dept), 1, 1));
    const QString all = ReadText(file);
    // Each person's lines come together: a's two events, then b's one.
    EXPECT_EQ(all.count("Same"), 2) << all.toStdString();
    const qsizetype swim = all.indexOf("Swim");
    const qsizetype act3 = all.indexOf("Activity 3");
    const qsizetype climbing = all.indexOf("Climbing");
    EXPECT_TRUE(swim >= 0 && act3 > swim && climbing > act3) << all.toStdString();
    EXPECT_EQ(all.count("Activity 3"), 1) << all.toStdString();  // the hidden event is left out
}

TEST_F(MasterGrid, TheStaffGridFromDayZeroHeadsItsDatesFromTheActiveRange) {
    AddStaff(AddActivityEvent(0, season.activityPeriod[0], 0), season.specialist[0]);
    Data::Days.DayBegin = 2;
    Data::Days.DayEnd = 3;
    const QString all = ReadText(RunToFile(
        "staff0.txt", ScheduleParams(Reporting::DeptByStaff, "DeptList", QString::number(season.dept[0]), 0, 3)));
    // A 0 reads as the active range's first day in the heading, while the grid still starts on day 0.
    EXPECT_TRUE(all.contains("Waterfront   6/30 - 7/1")) << all.toStdString();
    EXPECT_FALSE(all.contains("6/28 - 7/1")) << all.toStdString();
    EXPECT_TRUE(all.contains("Sat 6/28")) << all.toStdString();
}

TEST_F(MasterGrid, TheCamperGridListsOwnTicketsOnly) {
    const qint64 bunk = season.camperBunk[0];
    const qint64 camper = season.camper[0];
    const qint64 shown = AddActivityEvent(1, season.activityPeriod[0], 2);
    AddCamper(shown, camper, true);  // a hidden ticket still lists its event
    const qint64 hidden = AddActivityEvent(1, season.activityPeriod[1], 3);
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {hidden});
    AddCamper(hidden, camper);

    const QString file = RunToFile(
        "campers.txt", ScheduleParams(Reporting::CamperBunkSchedules, "BunkList", QString::number(bunk), 1, 1));
    const QString all = ReadText(file);
    EXPECT_TRUE(all.contains(Data::Days.BunkWord + " " + Events::GetBunkName(bunk) + "      ")) << all.toStdString();
    EXPECT_TRUE(all.contains(":Activity 3 ")) << all.toStdString();
    EXPECT_FALSE(all.contains("Activity 4")) << all.toStdString();
    EXPECT_TRUE(all.contains(vlp::page.ReportFooter));
}

TEST_F(MasterGrid, TheCamperGridGoesOnWithTheNextBunkWhenAReadFails) {
    const qint64 one = season.camperBunk[0], two = season.camperBunk[3];
    ASSERT_NE(one, two);
    const QString bunks = QStringLiteral("%1,%2").arg(one).arg(two);
    const QString heading = Data::Days.BunkWord + " %1      ";
    struct Case {
        const char* table;
        const char* marker;
    };
    // The names' read and the tickets' read of the bunks' part.
    for (const Case& c :
         {Case{"bunk", "SELECT BunkID, `Name` FROM bunk WHERE BunkID IN"}, Case{"ctkt", "AS GridOwner"}}) {
        SCOPED_TRACE(c.table);
        const qsizetype seen = ui.Boxes().size();
        ui.ExpectBox(1, "Database error ");
        QString all;
        {
            FailingRead failing(dbName, c.table, c.marker);
            all = ReadText(RunToFile(QStringLiteral("grid-%1.txt").arg(c.table),
                                     ScheduleParams(Reporting::CamperBunkSchedules, "BunkList", bunks, 0, 6)));
            EXPECT_EQ(failing.Failed(), 1);
        }
        EXPECT_EQ(ui.Boxes().size(), seen + 1);
        EXPECT_TRUE(all.contains(heading.arg(Events::GetBunkName(one)))) << all.toStdString();
        EXPECT_TRUE(all.contains(heading.arg(Events::GetBunkName(two)))) << all.toStdString();
    }
}

// The vertical lines of each page of a PDF file: for every x, the stretches of y its lines cover, touching and
// overlapping pieces merged.
QList<QMap<double, QList<QPair<double, double>>>> VerticalRules(const QString& pdf) {
    QList<QMap<double, QList<QPair<double, double>>>> pages;
    for (const QByteArray& page : PdfStreams::Drawing(pdf)) {
        QMap<double, QList<QPair<double, double>>> rules;
        const QList<QByteArray> ops = page.split('\n');
        for (qsizetype i = 0; i + 1 < ops.size(); ++i) {
            const QList<QByteArray> from = ops[i].split(' '), to = ops[i + 1].split(' ');
            if (from.size() != 3 || from[2] != "m" || to.size() != 3 || to[2] != "l") continue;
            if (from[0] != to[0]) continue;
            const double y1 = from[1].toDouble(), y2 = to[1].toDouble();
            rules[from[0].toDouble()].append({qMin(y1, y2), qMax(y1, y2)});
        }
        for (QList<QPair<double, double>>& stretches : rules) {
            std::sort(stretches.begin(), stretches.end());
            QList<QPair<double, double>> merged;
            for (const auto& s : stretches) {
                if (!merged.isEmpty() && s.first <= merged.last().second + 0.01)
                    merged.last().second = qMax(merged.last().second, s.second);
                else
                    merged.append(s);
            }
            stretches = merged;
        }
        pages.append(rules);
    }
    return pages;
}

// The rows' day columns are ruled once per page over all its rows, not once per row: the rules cover on every page
// exactly what the rules of each row covered, over page breaks and a row taller than a page, with a fraction of
// the lines.
TEST_F(MasterGrid, ColumnRulesJoinedOverAPageCoverWhatEachRowsOwnRulesCovered) {
    Data::Session.PrintTo = vlp::Destination::PDFFile;
    constexpr qint64 kLabel = 100, kDay = 90, kFirst = 1, kLast = 6;
    const auto draw = [&](const QString& file, bool joined) {
        ui.NextFile(Path(file));
        Surface g;
        if (!vlp::OpenOutput(g, "Rules", vlp::Orientation::Landscape, true, MakeParams({}))) return QString();
        vlp::StrokeLines(g);
        Reporting::PendingColumnRules rules;
        Reporting::gridState.ReportHeading = QStringLiteral("Rules");
        Reporting::PrintMasterHeading(g, kFirst, kLast, Reporting::gridState.ReportHeading, kLabel, kDay);
        Reporting::gridState.TopOfRow = vlp::page.y;
        for (int r = 0; r < 40; ++r) {
            QString label = QStringLiteral("Row %1").arg(r);
            QVector<QString> cells(kLast + 2);
            // Row 20 is taller than a page.
            cells[kFirst + r % 6] = QStringList(r == 20 ? 150 : 1 + r % 4, QStringLiteral("x")).join('\n');
            Reporting::gridState.TopOfRow +=
                Reporting::PrintMasterRow(g, label, cells, kLabel, kDay, kFirst, kLast, joined ? &rules : nullptr);
        }
        if (joined) rules.Draw(g, kLabel, kDay, kLast - kFirst + 1);
        vlp::CloseOutput();
        return Path(file);
    };
    const QString eachRow = draw(QStringLiteral("each.pdf"), false);
    const QString joined = draw(QStringLiteral("joined.pdf"), true);
    ASSERT_FALSE(eachRow.isEmpty());
    ASSERT_FALSE(joined.isEmpty());
    EXPECT_GE(PageCount(joined), 4);
    EXPECT_EQ(PageCount(joined), PageCount(eachRow));
    const auto expected = VerticalRules(eachRow);
    const auto found = VerticalRules(joined);
    ASSERT_EQ(found.size(), expected.size());
    for (qsizetype page = 0; page < found.size(); ++page) {
        SCOPED_TRACE(page + 1);
        EXPECT_EQ(found[page], expected[page]);
    }
    const auto lines = [](const QString& pdf) {
        qsizetype n = 0;
        for (const QByteArray& page : PdfStreams::Drawing(pdf)) n += page.count(" l\n");
        return n;
    };
    EXPECT_LT(lines(joined) * 2, lines(eachRow));
}

// The grids of a column a day are mostly lines: on a PDF file a camper's signup sheet, a department's staff grid
// and a bunk's camper grid write each line as a stroke, not as a filled outline, and still print their texts.
TEST_F(MasterGrid, TheGridsOfAColumnADayWriteTheirLinesAsStrokesOnPdf) {
    const qint64 event = AddActivityEvent(1, season.activityPeriod[0], 0);
    AddStaff(event, season.specialist[0]);
    AddCamper(event, season.camper[0]);
    struct Case {
        const char* name;
        Params params;
        QString shown;
    };
    const Case cases[] = {
        {"signup sheet", ScheduleParams(Reporting::SignupSheets, "StaffList", QString::number(season.camper[0]), 0, 6),
         "Signups"},
        {"department staff grid",
         ScheduleParams(Reporting::DeptByStaff, "DeptList", QString::number(season.dept[0]), 0, 6), "Waterfront"},
        {"bunk's camper grid",
         ScheduleParams(Reporting::CamperBunkSchedules, "BunkList", QString::number(season.camperBunk[0]), 0, 6),
         Events::GetBunkName(season.camperBunk[0])},
    };
    Data::Session.PrintTo = vlp::Destination::PDFFile;
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString pdf = RunToFile(QStringLiteral("grid%1.pdf").arg(++run), c.params);
        EXPECT_EQ(PageCount(pdf), 1);
        const QList<QByteArray> pages = PdfStreams::Drawing(pdf);
        ASSERT_EQ(pages.size(), 1);
        EXPECT_GE(pages[0].count(" l\n"), 8);
        EXPECT_FALSE(PdfStreams::FillsOutlines(pages[0]));
        const QString text = Run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.contains(c.shown)) << text.toStdString();
    }
}

}  // namespace
