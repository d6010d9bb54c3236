// Reports written to CSV files: fields quoted as the program quotes them, one line end per record, horizontal
// rules as empty fields, and the pen of a new CSV file.
#include "output/OutputFixture.h"

namespace {

class CsvOutputTest : public OutputTest {
protected:
    void SetUp() override {
        OutputTest::SetUp();
        Data::Session.PrintTo = vlp::Destination::CSVFile;
    }

    QByteArray Write(const std::function<void(Surface&)>& draw) {
        Surface g;
        if (!Open(g, QStringLiteral("report.csv"))) {
            ADD_FAILURE() << "The CSV file did not open";
            return QByteArray();
        }
        draw(g);
        vlp::CloseOutput();
        return ReadAll(Path(QStringLiteral("report.csv")));
    }
};

TEST_F(CsvOutputTest, FieldsAreQuotedAndEachRecordEndsOnce) {
    const QByteArray file = Write([](Surface& g) {
        vlp::Print(g, QStringLiteral("Ann"));
        vlp::Print(g, QStringLiteral("Lee"));
        vlp::Print(g, QStringLiteral("Cabin 1, North"));
        vlp::NewLine(g, 3);  // still one record end
        vlp::Print(g, QStringLiteral("say \"hi\""));
        vlp::DrawLine(g, 0, 5, 100, 5);  // a horizontal rule: an empty field
        vlp::Print(g, QStringLiteral("x"));
        vlp::DrawLine(g, 10, 0, 10, 50);  // any other line: nothing
        vlp::Print(g, QString());
        vlp::NewLine(g);
    });
    EXPECT_EQ(file, "Ann,Lee,\"Cabin 1, North\"\n\"say \"\"hi\"\"\",,x,\n");
}

TEST_F(CsvOutputTest, CentredRightAndTurnedTextAreFieldsToo) {
    const QByteArray file = Write([](Surface& g) {
        vlp::Center(g, QStringLiteral("Title"), true);
        vlp::Right(g, QStringLiteral("a b"));
        vlp::Print90(g, QStringLiteral("9"), 4);
        vlp::NewLine(g);
    });
    EXPECT_EQ(file, "Title,\"a b\",9\n");
}

TEST_F(CsvOutputTest, AReportFileBeginsWithAnEmptyLine) {
    const Params params = MakeParams([](Surface& g, ReportParams&, frmErrors*) {
        vlp::NewPage(g);
        vlp::Print(g, QStringLiteral("Name"));
        vlp::Tab(g, 50);  // nothing on a CSV file: fields are separated by printing
        vlp::Print(g, QStringLiteral("Bunk"));
        vlp::NewLine(g);
        vlp::NewPage(g);
    });
    ui.NextFile(Path(QStringLiteral("r.csv")));
    ASSERT_TRUE(vlp::RunReport(QStringLiteral("Roster"), vlp::Orientation::Portrait, false, params));
    EXPECT_EQ(ReadAll(Path(QStringLiteral("r.csv"))), "\nName,Bunk\n\n");
    EXPECT_EQ(ui.FileRequests().at(0).suggestedName, QStringLiteral("Roster.csv"));
}

TEST_F(CsvOutputTest, APenLeftByAnEarlierReportStartsAtZero) {
    // A printed report ended far down its page; the CSV file's records must still end once each.
    vlp::page.x = 7;
    vlp::page.y = 500;
    const QByteArray file = Write([](Surface& g) {
        EXPECT_EQ(vlp::page.x, 0);
        vlp::Print(g, QStringLiteral("a"));
        vlp::NewLine(g);
        vlp::Print(g, QStringLiteral("b"));
        vlp::NewLine(g);
    });
    EXPECT_EQ(file, "a\nb\n");
}

TEST_F(CsvOutputTest, MeasuresOfACsvFile) {
    Surface g;
    ASSERT_TRUE(Open(g, QStringLiteral("m.csv")));
    EXPECT_EQ(vlp::PageWidth(), 0);
    EXPECT_EQ(vlp::PageHeight(), 0);
    EXPECT_EQ(vlp::page.TextPageWidth, 32767);
    EXPECT_FALSE(vlp::TestPage(g, 0));
    EXPECT_EQ(vlp::StringWidth(g, QStringLiteral("Hello")), 5);
    EXPECT_EQ(vlp::StringHeight(g, QStringLiteral("Hello"), 100), 1);
    vlp::CloseOutput();
}

// A report's CSV file is opened in a spreadsheet: a text that would start a formula there is written as text.
TEST_F(CsvOutputTest, TextsThatWouldStartAFormulaAreWrittenAsText) {
    const QByteArray file = Write([](Surface& g) {
        for (const char* text : {"=HYPERLINK(\"x\")", "+SUM(A1)", "-A1", "@cmd", "-3", "+1.5", "a=b", "-"})
            vlp::Print(g, QString::fromLatin1(text));
        vlp::NewLine(g);
    });
    EXPECT_EQ(file, "\"'=HYPERLINK(\"\"x\"\")\",\"'+SUM(A1)\",\"'-A1\",\"'@cmd\",\"-3\",\"+1.5\",\"a=b\",\"-\"\n");
}

}  // namespace
