// Reports written to text files: the whole file byte for byte, tab stops on 80- and 132-column pages, page rules,
// centred and right-aligned text, and the text file's measures.
#include "output/OutputFixture.h"

namespace {

// Runs small drawing callbacks against the text file destination and compares the bytes written
// with layouts worked out by hand. The layout tests pass a callback to Write, which opens
// report.txt, lets it draw, closes the output and returns the file's contents. The pen position
// lives in the shared vlp::page and outlasts an output, so the table tests set x back to 0 before
// each case. Tests of whole reports go through vlp::RunReport instead, with the save dialog's
// answer queued in ui beforehand.
class TextOutputTest : public OutputTest {
protected:
    void SetUp() override {
        OutputTest::SetUp();
        Data::Session.PrintTo = vlp::Destination::TextFile;
    }

    // Opens report.txt, runs draw, closes; the file's bytes.
    QByteArray Write(const std::function<void(Surface&)>& draw, qint64 orientation = vlp::Orientation::Portrait) {
        Surface g;
        if (!Open(g, QStringLiteral("report.txt"), orientation)) {
            // The ASSERT macros return without a value, which a function returning QByteArray
            // cannot do, so the failure is recorded and an empty array goes back.
            ADD_FAILURE() << "The text file did not open";
            return QByteArray();
        }
        draw(g);
        vlp::CloseOutput();
        return ReadAll(Path(QStringLiteral("report.txt")));
    }

    // The first break ends the line the pen stands on, the second ends the dashes and the third
    // leaves an empty line, so Rule(80) is 83 bytes.
    static QByteArray Rule(int width) { return "\n" + QByteArray(width, '-') + "\n\n"; }
};

// A report as every report is written: opening page break, title lines, a body with a tab stop, the footer.
void Roster(Surface& g, ReportParams& params, frmErrors*) {
    vlp::NewPage(g);
    vlp::ChangeFontSize(g, 2);
    vlp::Center(g, vlp::page.ReportTitle);
    vlp::NewLine(g);
    vlp::Center(g, QStringLiteral("Bunk Roster"));
    vlp::NewLine(g, 2);
    vlp::RestoreFontSize(g);
    const QStringList rows = params.Value(QStringLiteral("Rows")).toStringList();
    for (const QString& row : rows) {
        const QStringList cells = row.split(QLatin1Char('|'));
        vlp::Print(g, cells.at(0));
        vlp::Tab(g, 50);
        vlp::Print(g, cells.at(1));
        vlp::NewLine(g);
    }
    vlp::NewLine(g);
    vlp::Print(g, vlp::page.ReportFooter);
    vlp::NewPage(g);
}

// Traced on 80 columns: the 18 characters of the title get (80 - 18) / 2 = 31 spaces, the 11 of
// Bunk Roster get 34, since 34.5 is rounded down. Ann Lee is 7 characters, so 33 spaces reach the
// stop at 40. The second name is exactly 40 characters and the third 41; both send the cabin to a
// new line.
TEST_F(TextOutputTest, AReportWritesItsWholeFileAsLaidOut) {
    const Params params = MakeParams(&Roster);
    params->SetValue(
        QStringLiteral("Rows"),
        QStringList{QStringLiteral("Ann Lee|Cabin 1"), QStringLiteral("Bartholomew Fitzgerald-Smithson III, Jr.|C2"),
                    QStringLiteral("Bartholomew Fitzgerald-Smithson Junior IV|C3")});
    ui.NextFile(Path(QStringLiteral("roster.txt")));
    ASSERT_TRUE(vlp::RunReport(QStringLiteral("Bunk Roster"), vlp::Orientation::Portrait, false, params));

    // Rows of 40 characters or more have passed the stop and continue on the next line.
    const QByteArray expected = Rule(80) + QByteArray(31, ' ') + "Camp Lakeside 2024\n" + QByteArray(34, ' ') +
                                "Bunk Roster\n\n" + "Ann Lee" + QByteArray(33, ' ') + "Cabin 1\n" +
                                "Bartholomew Fitzgerald-Smithson III, Jr." + "\n" + QByteArray(40, ' ') + "C2\n" +
                                "Bartholomew Fitzgerald-Smithson Junior IV" + "\n" + QByteArray(40, ' ') + "C3\n" +
                                "\n" + vlp::page.ReportFooter.toUtf8() + Rule(80);
    EXPECT_EQ(ReadAll(Path(QStringLiteral("roster.txt"))), expected);
    EXPECT_EQ(ui.FileRequests().size(), 1);
    EXPECT_EQ(ui.FileRequests().at(0).suggestedName, QStringLiteral("Bunk Roster.txt"));
    EXPECT_FALSE(vlp::ReportOpen());
}

// A stop is a share of the page width, rounded down. From column 10 the 50% stop of 80 columns
// takes 30 spaces; from 45 it takes a line break and a full 40, because spaces cannot move the pen
// back. A percentage of zero or less writes nothing and leaves the pen alone.
TEST_F(TextOutputTest, TabStopsOnEightyAndOneHundredThirtyTwoColumns) {
    struct Case {
        qint64 orientation;
        int column;  // where the pen stands before the tab
        qint64 percent;
        QByteArray written;  // after the pen's characters
        qint64 x;
    };
    const Case cases[] = {
        {vlp::Orientation::Portrait, 10, 50, QByteArray(30, ' '), 40},
        {vlp::Orientation::Portrait, 45, 50, "\n" + QByteArray(40, ' '), 40},
        {vlp::Orientation::Portrait, 40, 50, "\n" + QByteArray(40, ' '), 40},  // a stop reached is passed
        {vlp::Orientation::Landscape, 0, 25, QByteArray(33, ' '), 33},         // 33.0
        {vlp::Orientation::Landscape, 0, 33, QByteArray(43, ' '), 43},         // 43.56
        {vlp::Orientation::Portrait, 5, 0, QByteArray(), 5},                   // no stop at all
        {vlp::Orientation::Portrait, 5, -20, QByteArray(), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << " to " << c.percent << "% of " << c.orientation);
        vlp::page.x = 0;
        qint64 x = -1;
        const QByteArray file = Write(
            [&](Surface& g) {
                vlp::Print(g, QString(c.column, QLatin1Char('x')));
                vlp::Tab(g, c.percent);
                x = vlp::page.x;
            },
            c.orientation);
        EXPECT_EQ(file, QByteArray(c.column, 'x') + c.written);
        EXPECT_EQ(x, c.x);
    }
}

TEST_F(TextOutputTest, LinesAndPageRules) {
    const QByteArray file = Write([](Surface& g) {
        vlp::Print(g, QStringLiteral("one"));
        vlp::NewLine(g, 2);
        vlp::Print(g, QStringLiteral("two"));
        vlp::NewLine(g, -3);  // nothing on a text file
        vlp::NewPage(g);
        vlp::Print(g, QStringLiteral("three"));
    });
    EXPECT_EQ(file, "one\n\ntwo" + Rule(80) + "three");
    // Line and page breaks leave y at 0 on a text file. x is 5, the length of the last word alone,
    // because the page break set it back to 0.
    EXPECT_EQ(vlp::page.y, 0);
    EXPECT_EQ(vlp::page.x, 5);

    // A page break as the very first call still writes its rule here, whereas the viewer adds no
    // page for a break at the top of one.
    EXPECT_EQ(Write(
                  [](Surface& g) {
                      vlp::NewPage(g);
                      vlp::Print(g, QStringLiteral("four"));
                  },
                  vlp::Orientation::Landscape),
              Rule(132) + "four");
}

// Center and Right pad with spaces but move x by the text's length only. Hello gets (80 - 5) / 2 =
// 37 spaces, yet x ends at 5; Right after 20 characters pads with 80 - 20 - 10 = 50 and leaves x
// at 30. After such a call x is not the real column in the line.
TEST_F(TextOutputTest, CentredRightAlignedAndTurnedTextOnALine) {
    struct Case {
        const char* name;
        std::function<void(Surface&)> draw;
        QByteArray written;
        qint64 x;
    };
    const QString eighty(80, QLatin1Char('e'));
    const QString seventyNine(79, QLatin1Char('s'));
    const Case cases[] = {
        {"centred 5 characters", [](Surface& g) { vlp::Center(g, QStringLiteral("Hello")); },
         QByteArray(37, ' ') + "Hello", 5},
        {"centred 80 characters", [&](Surface& g) { vlp::Center(g, eighty); }, eighty.toUtf8(), 80},
        {"centred 79 characters", [&](Surface& g) { vlp::Center(g, seventyNine); }, seventyNine.toUtf8(), 79},
        {"centred 83 characters", [&](Surface& g) { vlp::Center(g, eighty + "abc"); }, (eighty + "abc").toUtf8(), 83},
        {"right on an empty line", [](Surface& g) { vlp::Right(g, QStringLiteral("0123456789")); },
         QByteArray(70, ' ') + "0123456789", 10},
        {"right after 20 characters",
         [](Surface& g) {
             vlp::Print(g, QString(20, QLatin1Char('p')));
             vlp::Right(g, QStringLiteral("0123456789"));
         },
         QByteArray(20, 'p') + QByteArray(50, ' ') + "0123456789", 30},
        {"right on a line with no room left",
         [](Surface& g) {
             // 75 characters leave 5 columns for a text of 10: no padding is written, nothing is
             // cut, and the line runs to 85 columns.
             vlp::Print(g, QString(75, QLatin1Char('p')));
             vlp::Right(g, QStringLiteral("0123456789"));
         },
         QByteArray(75, 'p') + "0123456789", 85},
        {"turned", [](Surface& g) { vlp::Print90(g, QStringLiteral("Cabin 4"), 4); }, "Cabin 4", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vlp::page.x = 0;
        qint64 x = -1;
        EXPECT_EQ(Write([&](Surface& g) {
                      c.draw(g);
                      x = vlp::page.x;
                  }),
                  c.written);
        EXPECT_EQ(x, c.x);
    }
}

TEST_F(TextOutputTest, MeasuresOfATextFile) {
    Surface g;
    ASSERT_TRUE(Open(g, QStringLiteral("m.txt")));
    EXPECT_FALSE(g);  // a text file has no drawing surface
    EXPECT_EQ(vlp::StringWidth(g, QStringLiteral("Hello")), 5);
    EXPECT_EQ(vlp::StringHeight(g, QStringLiteral("Hello\nthere"), 0), 1);
    EXPECT_EQ(vlp::PageWidth(), 80);
    EXPECT_EQ(vlp::PageHeight(), 1000000);
    EXPECT_EQ(vlp::page.HorizontalResolution, 1);
    EXPECT_EQ(vlp::page.PrinterMarginLeft, 0);
    // Font switches and fills leave a text file alone.
    vlp::SetFontSize(g, 20);
    // g is null here, so these calls have to manage without a surface, and they must write
    // nothing: m.txt is still empty after closing.
    vlp::BoldFont(g, true);
    vlp::FillRect(g, 0xBBBBBB, 10, 20, 30, 5);
    vlp::DrawLine(g, 0, 0, 100, 0);
    vlp::Barcode(g, QStringLiteral("C12"), true);
    EXPECT_EQ(vlp::page.x, 0);
    EXPECT_EQ(vlp::page.y, 0);
    vlp::CloseOutput();
    EXPECT_EQ(ReadAll(Path(QStringLiteral("m.txt"))), QByteArray());

    ASSERT_TRUE(Open(g, QStringLiteral("l.txt"), vlp::Orientation::Landscape));
    EXPECT_EQ(vlp::PageWidth(), 132);
    vlp::CloseOutput();
}

TEST_F(TextOutputTest, BuildStringRepeats) {
    EXPECT_EQ(vlp::BuildString(QStringLiteral("-"), 0), QString());
    EXPECT_EQ(vlp::BuildString(QStringLiteral("-"), -2), QString());
    EXPECT_EQ(vlp::BuildString(QStringLiteral("-"), 3), QStringLiteral("---"));
    EXPECT_EQ(vlp::BuildString(QStringLiteral("ab"), 2), QStringLiteral("abab"));
}

// The two accented letters take two bytes each, so the 11 characters become 13 bytes in the file.
TEST_F(TextOutputTest, TextIsWrittenAsUtf8) {
    EXPECT_EQ(Write([](Surface& g) { vlp::Print(g, QStringLiteral("Müller café")); }),
              QByteArray("M\xC3\xBCller caf\xC3\xA9"));
}

TEST_F(TextOutputTest, CancellingTheSaveDialogOpensNothing) {
    Surface g;
    // An empty path stands for a cancelled dialog. That is not an error, so no message box
    // appears, unlike the failed open in the next test.
    ui.NextFile(QString());
    EXPECT_FALSE(vlp::OpenOutput(g, QStringLiteral("Roster"), vlp::Orientation::Portrait, false, MakeParams({})));
    EXPECT_TRUE(vlp::page.TextFile.isEmpty());
    EXPECT_FALSE(vlp::ReportOpen());
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(TextOutputTest, AFileThatCannotBeMadeIsToldAndTheReportDoesNotRun) {
    // A run that finds nothing to print says so.
    ui.AnswerAll(QStringLiteral("Nothing to print"), 1);
    // Set by the report's body alone, so it tells whether RunReport got as far as calling it. The
    // body draws nothing, which is why the second run needs the answer prepared above.
    bool ran = false;
    const Params params = MakeParams([&](Surface&, ReportParams&, frmErrors*) { ran = true; });
    const QString path = Path(QStringLiteral("no such folder/roster.txt"));
    ui.NextFile(path);
    ui.ExpectBox(1);
    EXPECT_FALSE(vlp::RunReport(QStringLiteral("Roster"), vlp::Orientation::Portrait, false, params));
    EXPECT_FALSE(ran);
    // Exactly one box: the failure is told once, and no message about nothing to print follows it.
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes().at(0).icon, 2);
    EXPECT_FALSE(ui.Boxes().at(0).message.isEmpty());  // the system's reason
    EXPECT_EQ(ui.Boxes().at(0).explanation, path);
    // Nothing stays open: the next report runs.
    ui.NextFile(Path(QStringLiteral("roster.txt")));
    EXPECT_TRUE(vlp::RunReport(QStringLiteral("Roster"), vlp::Orientation::Portrait, false, params));
    EXPECT_TRUE(ran);
}

}  // namespace
