// The staff row and the active staff list: a text file byte for byte, a CSV file and a PDF file.
#include "reports/ReportLaunch.h"
#include "reports/StaffLine.h"
#include "reports/ScheduleFixture.h"

#include <gtest/gtest.h>

namespace {

class StaffLineTest : public ScheduleTest {
protected:
    void SetUp() override {
        ScheduleTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Days.BunkWord = "Cabin";
        Data::Days.UnitWord = "Village";
        Data::Days.CITWord = "CIT";
        ASSERT_EQ(Data::Days.OpenDate.date(), QDate(2025, 6, 28));
        ASSERT_EQ(Data::Days.EndDate.date(), QDate(2025, 7, 4));
    }

    // One row of literal values in the columns the list reads.
    static QString Row(int order, const QString& first, const QString& last, int useNick, const QString& nick, int vet,
                       int xcit, int bunkID, const QString& bunk, int type, const QString& unit,
                       const QList<std::pair<QString, int>>& depts, int special, const QString& plan, int dayOff,
                       int nitOff, const QString& start, const QString& end) {
        QStringList d;
        for (int i = 0; i < 3; ++i) {
            const bool has = i < depts.size() && !depts[i].first.isEmpty();
            d << QString("%1 AS Dept%2ID, '%3' AS Dept%2Name, %4 AS Dept%2Target")
                     .arg(has ? 100 + i : 0)
                     .arg(i + 1)
                     .arg(i < depts.size() ? depts[i].first : QString())
                     .arg(i < depts.size() ? depts[i].second : 0);
        }
        return QString(
                   "SELECT %1 AS o, '%2' AS Firstname, '%3' AS Lastname, %4 AS UseNickname, '%5' AS Nickname, "
                   "%6 AS Veteran, %7 AS XCIT, %8 AS BunkID, '%9' AS BunkName, %10 AS StaffType, "
                   "'%11' AS UnitName, %12, %13 AS SpecialOff, '%14' AS TimeOffPlanName, %15 AS DayOff, "
                   "%16 AS NitOff, CAST('%17' AS DATETIME) AS StartDate, CAST('%18' AS DATETIME) AS EndDate")
            .arg(order)
            .arg(first, last)
            .arg(useNick)
            .arg(nick)
            .arg(vet)
            .arg(xcit)
            .arg(bunkID)
            .arg(bunk)
            .arg(type)
            .arg(unit, d.join(", "))
            .arg(special)
            .arg(plan)
            .arg(dayOff)
            .arg(nitOff)
            .arg(start, end);
    }

    static QString Query() {
        const QStringList rows{
            // Both marks: "Vet" wins; no nickname though one is stored; two departments; "Special" over a plan.
            Row(1, "Ann", "Archer", 0, "Annie", 1, 1, 3, "Oak", 1, "Sr", {{"Archery", 60}, {"Waterfront", 40}}, 1,
                "Plan A", 2, 5, "2025-06-28", "2025-07-04"),
            // An empty nickname; the former-CIT mark; no bunk; a unit leader's type alone; slot 2 without slot 1;
            // a plan; a day late.
            Row(2, "Bob", "Baker", 1, "", 0, 1, 0, "Pine", 3, "Jr", {{"", 0}, {"Arts", 100}}, 0, "Plan B", 2, 5,
                "2025-06-29", "2025-07-04"),
            // A nickname; a CIT shows the bunk twice; day and night off; leaves a day early.
            Row(3, "Cy", "Cole", 1, "Cece", 0, 0, 4, "Elm", 12, "Sr", {}, 0, "", 2, 5, "2025-06-28", "2025-07-03"),
            // Neither day: just the two spaces; another year, same days: no dates.
            Row(4, "Di", "Dunn", 0, "", 0, 0, 0, "", 5, "", {}, 0, "", 0, 0, "2023-06-28", "2023-07-04"),
            // Here before the opening and after the end: no dates.
            Row(5, "Ed", "Ernst", 0, "", 0, 0, 0, "", 6, "", {}, 0, "", 0, 0, "2025-06-27", "2025-07-05"),
        };
        return rows.join(" UNION ALL ") + " ORDER BY o";
    }

    QString RunList(qint64 destination, const QString& file, const QString& sql) {
        Data::Session.PrintTo = destination;
        Params params = ReportLaunch::NewParams("ActiveStaffList");
        params->SetValue("sql", sql);
        ui.NextFile(Path(file));
        EXPECT_TRUE(ReportLaunch::Launch("Active Staff List", vlp::Orientation::Portrait, false, params));
        return Path(file);
    }
};

QString Spaces(int n) {
    return QString(n, ' ');
}

TEST_F(StaffLineTest, ActiveStaffListAsText) {
    const QString text = ReadText(RunList(vlp::Destination::TextFile, "staff.txt", Query()));
    // Stops on an 80-column page: 20% col 16, 30% 24, 40% 32, 65% 52, 85% 68, 15% 12.
    const QString rule = QString(80, '-');
    const QString expected =
        "\n" + rule + "\n\n" + Spaces(34) + "Test Season\n" + Spaces(31) + "Active Staff List\n\n" +
        // A piece running past the next stop sends the rest of the row to a new line.
        "Ann Archer" + Spaces(6) + "Vet" + Spaces(5) + "Oak" + Spaces(5) + "Cabin Counselor Sr" + Spaces(2) +
        "Archery 60% / Waterfront 40%\n" + Spaces(68) + "Special\n" + "Bob Baker ()" + Spaces(4) + "x-CIT" +
        Spaces(11) + "Village Leader " + Spaces(5) + " / Arts 100%" + Spaces(4) + "Plan B\n" + Spaces(12) +
        " (6/29/2025-7/4/2025)\n" + "Cy Cole (Cece)" + Spaces(10) + "Elm" + Spaces(5) + "CIT Elm" + Spaces(29) +
        "Mon  Thu\n" + Spaces(12) + " (6/28/2025-7/3/2025)\n" + "Di Dunn" + Spaces(25) + "Department Specialist " +
        Spaces(14) + "  \n" + "Ed Ernst" + Spaces(24) + "Other " + Spaces(30) + "  \n" + "\n" + vlp::page.ReportFooter +
        "\n" + rule + "\n\n";
    EXPECT_EQ(text, expected);
}

TEST_F(StaffLineTest, ActiveStaffListAsCsvHasAFieldPerPrintedPiece) {
    const QStringList lines = ReadText(RunList(vlp::Destination::CSVFile, "staff.csv", Query())).split('\n');
    const auto line = [&](const QString& start) {
        for (const QString& l : lines)
            if (l.startsWith(start)) return l;
        return QString();
    };
    // Plain words stand unquoted.
    EXPECT_EQ(line("\"Ann"),
              "\"Ann Archer\",Vet,Oak,\"Cabin Counselor \",Sr,\"Archery 60%\",\" / Waterfront 40%\",Special");
    EXPECT_EQ(line("\"Cy"), "\"Cy Cole\",\" (Cece)\",Elm,\"CIT \",Elm,\"Mon  Thu\",\" (6/28/2025-7/3/2025)\"");
    EXPECT_EQ(line("\"Bob"),
              "\"Bob Baker\",\" ()\",\"x-CIT\",\"Village Leader \",\" / Arts 100%\",\"Plan B\","
              "\" (6/29/2025-7/4/2025)\"");
    EXPECT_EQ(line("\"Di"), "\"Di Dunn\",\"Department Specialist \",\"  \"");
}

TEST_F(StaffLineTest, ActiveStaffListAsPdfPrintsItsHeadingOnce) {
    // The season's staff many times over: several pages.
    const QString many = Query().replace(" ORDER BY o", "");
    QStringList copies;
    for (int i = 0; i < 40; ++i) copies << many;
    const QString pdf = RunList(vlp::Destination::PDFFile, "staff.pdf", copies.join(" UNION ALL "));
    const qint64 pages = PageCount(pdf);
    EXPECT_GE(pages, 3);
    const QString text = Run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // pdftotext joins "ff" into one letter.
    EXPECT_EQ(text.count("Active Sta"), 1);
    EXPECT_EQ(text.count("Ann Archer"), 40);
    // The footer ends the last page.
    const QStringList pageTexts = text.split('\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pageTexts.size(), pages);
    EXPECT_TRUE(pageTexts.last().contains(vlp::page.ReportFooter));
}

TEST_F(StaffLineTest, NoRowsPrintNothingAndAFailedQueryOnlyTheDoorsBox) {
    ui.AnswerAll("Nothing to print", 1);  // the report tells that it found nothing
    const QString empty = ReadText(RunList(vlp::Destination::TextFile, "none.txt", Query() + " LIMIT 0"));
    EXPECT_EQ(empty, "");
    ui.ExpectBox(1, "Database error");
    const QString failed = ReadText(RunList(vlp::Destination::TextFile, "bad.txt", "SELECT * FROM nowhere"));
    EXPECT_EQ(failed, "");
}

TEST_F(StaffLineTest, HiddenDetailsLeaveOutBunkTypeAndDepartments) {
    Data::RowSet rs;
    ASSERT_TRUE(Data::DBSelect(rs, Query()));
    StaffLine::Style style = StaffLine::ActiveStaffList();
    style.deptSeparator = "";
    QStringList shown;
    for (const StaffLine::Piece& p : StaffLine::Pieces(rs, style)) shown << p.text;
    EXPECT_EQ(shown, QStringList({"Ann Archer", "Vet", "Oak", "Cabin Counselor ", "Sr", "Archery60%",
                                  " / Waterfront40%", "Special"}));
    style.hideDetails = [] { return true; };
    shown.clear();
    for (const StaffLine::Piece& p : StaffLine::Pieces(rs, style)) shown << p.text;
    EXPECT_EQ(shown, QStringList({"Ann Archer", "Vet", "Special"}));
}

}  // namespace
