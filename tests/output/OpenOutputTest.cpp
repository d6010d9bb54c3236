// Opening a report: the orientation rules, the print privilege, one report at a time, the guard around a run,
// the printer through the print dialog, and the destinations that open nothing.
#include "output/OutputFixture.h"

#include "util/Util5.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>

#include <cstdint>
#include <stdexcept>

namespace {

using vlp::Destination::CSVFile;
using vlp::Destination::PDFFile;
using vlp::Destination::Printer;
using vlp::Destination::ResultList;
using vlp::Destination::Screen;
using vlp::Destination::TextFile;
using vlp::Orientation::Automatic;
using vlp::Orientation::Landscape;
using vlp::Orientation::Portrait;

class OpenOutputTest : public OutputTest {};

TEST_F(OpenOutputTest, OrientationFollowsTheToolbarUnlessTheReportForcesItsOwn) {
    struct Case {
        qint64 toolbar;
        qint64 report;
        bool force;
        bool landscape;
    };
    const Case cases[] = {
        {Portrait, Landscape, false, false}, {Portrait, Landscape, true, true},  {Automatic, Landscape, false, true},
        {Automatic, Portrait, false, false}, {Landscape, Portrait, false, true}, {Landscape, Portrait, true, false},
        {Automatic, Portrait, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "toolbar " << c.toolbar << ", report " << c.report << ", force " << c.force);
        Globals::Print.PreferredOrientation = c.toolbar;

        // A text file's page width tells the orientation: 132 characters in landscape.
        Data::Session.PrintTo = TextFile;
        Surface g;
        ASSERT_TRUE(Open(g, QStringLiteral("o.txt"), c.report, c.force));
        EXPECT_EQ(vlp::page.TextPageWidth, c.landscape ? 132 : 80);
        vlp::CloseOutput();

        // The viewer keeps the effective orientation and lays its page across in landscape.
        Data::Session.PrintTo = Screen;
        viewers.clear();
        ASSERT_TRUE(vlp::OpenOutput(g, QStringLiteral("o"), c.report, c.force, MakeParams({})));
        ASSERT_EQ(viewers.size(), 1u);
        EXPECT_EQ(viewers[0]->Orientation, c.landscape ? Landscape : Portrait);
        EXPECT_EQ(viewers[0]->ViewerPageWidth > viewers[0]->ViewerPageHeight, c.landscape);
        vlp::CloseOutput();
    }
}

TEST_F(OpenOutputTest, WithoutThePrintPrivilegeAPdfGoesToTheViewer) {
    Data::Session.PrivPrint = false;
    Data::Session.PrintTo = PDFFile;
    bool ran = false;
    const Params params = MakeParams([&](Surface& g, ReportParams&, frmErrors*) {
        ran = true;
        EXPECT_TRUE(g);
        vlp::Print(g, QStringLiteral("Hello"));
    });
    ui.ExpectBox(1, QStringLiteral("You are not authorized to print"));
    EXPECT_TRUE(vlp::RunReport(QStringLiteral("Staff List"), Portrait, false, params));

    ASSERT_EQ(ui.Boxes().size(), 1);
    const Ui::MessageBoxRequest& box = ui.Boxes().at(0);
    EXPECT_EQ(box.icon, 1);
    EXPECT_EQ(box.message,
              QStringLiteral("You are not authorized to print, output is being redirected to the screen."));
    EXPECT_TRUE(box.explanation.isEmpty());
    EXPECT_TRUE(box.caption1.isEmpty() && box.caption2.isEmpty() && box.caption3.isEmpty());
    EXPECT_EQ(box.defaultButton, 1);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(ui.FileRequests().isEmpty());  // no PDF file was asked for
    ASSERT_EQ(viewers.size(), 1u);
    EXPECT_EQ(viewers[0]->Title, QStringLiteral("Staff List"));
    EXPECT_EQ(viewers[0]->StatusMessage, QStringLiteral("1 Page"));
    // The screen stays the destination, and the main windows were told to press their screen button.
    EXPECT_EQ(Data::Session.PrintTo, Screen);
    EXPECT_EQ(destinationNotices, 1);
}

TEST_F(OpenOutputTest, ThePrivilegeIsAskedForEveryDestinationButTheScreen) {
    Data::Session.PrivPrint = false;
    for (const qint64 dest : {Printer, TextFile, CSVFile, PDFFile}) {
        SCOPED_TRACE(dest);
        Data::Session.PrintTo = dest;
        ui.ExpectBox(1, QStringLiteral("You are not authorized to print"));
        Surface g;
        ASSERT_TRUE(vlp::OpenOutput(g, QStringLiteral("r"), Portrait, false, MakeParams({})));
        EXPECT_EQ(Data::Session.PrintTo, Screen);
        vlp::CloseOutput();
    }
    Data::Session.PrintTo = Screen;
    Surface g;
    ASSERT_TRUE(vlp::OpenOutput(g, QStringLiteral("r"), Portrait, false, MakeParams({})));
    vlp::CloseOutput();
    EXPECT_EQ(ui.Boxes().size(), 4);
    EXPECT_EQ(viewers.size(), 5u);
}

TEST_F(OpenOutputTest, OneReportAtATime) {
    Data::Session.PrintTo = TextFile;
    Surface g;
    ASSERT_TRUE(Open(g, QStringLiteral("first.txt")));
    EXPECT_TRUE(vlp::ReportOpen());

    // A second report, started while the first still draws, is refused without a word or a dialog.
    for (const qint64 dest : {Screen, TextFile, PDFFile}) {
        Data::Session.PrintTo = dest;
        Surface second;
        EXPECT_FALSE(vlp::OpenOutput(second, QStringLiteral("second"), Portrait, false, MakeParams({})));
    }
    EXPECT_TRUE(ui.Boxes().isEmpty());
    EXPECT_EQ(ui.FileRequests().size(), 1);
    EXPECT_TRUE(viewers.empty());

    Data::Session.PrintTo = TextFile;
    vlp::CloseOutput();
    EXPECT_FALSE(vlp::ReportOpen());
    ASSERT_TRUE(Open(g, QStringLiteral("third.txt")));
    vlp::CloseOutput();
}

TEST_F(OpenOutputTest, AFailingRoutineLeavesNoReportOpen) {
    // A run that finds nothing to print says so.
    ui.AnswerAll(QStringLiteral("Nothing to print"), 1);
    const Params failing = MakeParams([](Surface& g, ReportParams& params, frmErrors*) {
        vlp::Print(g, QStringLiteral("begun"));
        params.Value(QStringLiteral("BunkList"));  // a key the caller forgot
    });
    // An unfinished text or CSV file is not put in place: an earlier file of its name stays as it was, and none is
    // left where there was none. The viewer shows what was drawn; an unfinished PDF document is not saved.
    for (const qint64 dest : {TextFile, CSVFile}) {
        Data::Session.PrintTo = dest;
        const QString earlier = Path(QStringLiteral("failed%1").arg(dest));
        {
            QFile old(earlier);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("earlier");
        }
        ui.NextFile(earlier);
        EXPECT_THROW(vlp::RunReport(QStringLiteral("r"), Portrait, false, failing), std::out_of_range);
        EXPECT_FALSE(vlp::ReportOpen());
        EXPECT_EQ(ReadAll(earlier), QByteArray("earlier"));
        ui.NextFile(Path(QStringLiteral("none%1").arg(dest)));
        EXPECT_THROW(vlp::RunReport(QStringLiteral("r"), Portrait, false, failing), std::out_of_range);
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("none%1").arg(dest))));
        EXPECT_EQ(QDir(Path(QStringLiteral("."))).entryList(QDir::Files).filter(QStringLiteral("none")).size(), 0);
    }

    Data::Session.PrintTo = Screen;
    EXPECT_THROW(vlp::RunReport(QStringLiteral("r"), Portrait, false, failing), std::out_of_range);
    EXPECT_FALSE(vlp::ReportOpen());
    ASSERT_EQ(viewers.size(), 1u);
    EXPECT_EQ(viewers[0]->StatusLine(), QStringLiteral("1 Page"));
    EXPECT_FALSE(Ink(viewers[0]->pictViewer[0], QRect(0, 0, 100, 30)).isEmpty());

    Data::Session.PrintTo = PDFFile;
    ui.NextFile(Path(QStringLiteral("failed.pdf")));
    EXPECT_THROW(vlp::RunReport(QStringLiteral("r"), Portrait, false, failing), std::out_of_range);
    EXPECT_FALSE(vlp::ReportOpen());
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("failed.pdf"))));
    EXPECT_TRUE(ui.OpenedUrls().isEmpty());

    Data::Session.PrintTo = TextFile;
    ui.NextFile(Path(QStringLiteral("next.txt")));
    EXPECT_TRUE(vlp::RunReport(QStringLiteral("r"), Portrait, false, MakeParams({})));
}

TEST_F(OpenOutputTest, TheGuardGivesTheDestinationBackHoweverTheRunEnds) {
    Data::Session.PrintTo = PDFFile;
    try {
        vlp::RunGuard guard(ResultList);
        EXPECT_EQ(Data::Session.PrintTo, ResultList);
        throw std::runtime_error("the routine failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Data::Session.PrintTo, PDFFile);

    {
        vlp::RunGuard guard;  // keeps the destination: a redirection to the screen stays
        Data::Session.PrintTo = Screen;
    }
    EXPECT_EQ(Data::Session.PrintTo, Screen);
}

TEST_F(OpenOutputTest, AResultListRunPassesNoSurfaceAndTheList) {
    Data::Session.PrintTo = PDFFile;
    auto* list = reinterpret_cast<frmErrors*>(std::uintptr_t(0x1000));  // only passed on, never touched
    int runs = 0;
    const Params params = MakeParams([&](Surface& g, ReportParams&, frmErrors* to) {
        ++runs;
        EXPECT_FALSE(g);
        EXPECT_EQ(to, list);
        EXPECT_EQ(Data::Session.PrintTo, ResultList);
        vlp::Print(g, QStringLiteral("drawn nowhere"));
        vlp::NewLine(g);
        vlp::Center(g, QStringLiteral("nowhere"));
    });
    vlp::page.x = 3;
    vlp::RunToResultList(params, list);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(vlp::page.x, 0);  // a new line still returns the pen
    EXPECT_EQ(Data::Session.PrintTo, PDFFile);
    EXPECT_FALSE(vlp::ReportOpen());
}

TEST_F(OpenOutputTest, AResultListAndACanvasOpenNothing) {
    for (const qint64 dest : {ResultList, vlp::Destination::Canvas}) {
        SCOPED_TRACE(dest);
        Data::Session.PrintTo = dest;
        auto mine = std::make_shared<Graphics>(static_cast<QPaintDevice*>(nullptr));
        Surface g = mine;
        EXPECT_TRUE(vlp::OpenOutput(g, QStringLiteral("r"), Portrait, false, MakeParams({})));
        EXPECT_EQ(g, mine);
        EXPECT_FALSE(vlp::ReportOpen());  // these do not hold the output
        vlp::CloseOutput();
    }
    EXPECT_TRUE(ui.FileRequests().isEmpty());
    EXPECT_TRUE(viewers.empty());
}

TEST_F(OpenOutputTest, AReportThatFoundNothingSaysSo) {
    // A report with no rows draws nothing, or its footer alone; one line of its own is something to print.
    const Params nothing = MakeParams([](Surface&, ReportParams&, frmErrors*) {});
    const Params footerOnly = MakeParams([](Surface& g, ReportParams&, frmErrors*) {
        vlp::NewLine(g, 2);
        vlp::Print(g, vlp::page.ReportFooter);
    });
    const Params oneLine = MakeParams([](Surface& g, ReportParams&, frmErrors*) {
        vlp::Print(g, QStringLiteral("a row"));
        vlp::NewLine(g, 2);
        vlp::Print(g, vlp::page.ReportFooter);
    });
    struct Case {
        qint64 dest;
        const Params* params;
        bool told;
    };
    const Case cases[] = {{TextFile, &nothing, true}, {TextFile, &footerOnly, true}, {TextFile, &oneLine, false},
                          {CSVFile, &nothing, true},  {CSVFile, &footerOnly, true},  {CSVFile, &oneLine, false},
                          {PDFFile, &nothing, true},  {PDFFile, &footerOnly, true},  {PDFFile, &oneLine, false}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("destination %1, case %2").arg(c.dest).arg(n).toStdString());
        Data::Session.PrintTo = c.dest;
        // Told: no file is made, none where there was none and an earlier one of the name stays as it was.
        for (const bool earlier : {false, true}) {
            const QString name = Path(QStringLiteral("nothing%1-%2.out").arg(n).arg(earlier));
            if (earlier) {
                QFile old(name);
                ASSERT_TRUE(old.open(QIODevice::WriteOnly));
                old.write("earlier");
            }
            ui.NextFile(name);
            const qsizetype before = ui.Boxes().size();
            if (c.told) ui.ExpectBox(1, QStringLiteral("Nothing to print: the report found no rows."));
            EXPECT_TRUE(vlp::RunReport(QStringLiteral("r"), Portrait, false, *c.params));
            EXPECT_EQ(ui.Boxes().size() - before, c.told ? 1 : 0);
            if (c.told && earlier)
                EXPECT_EQ(ReadAll(name), QByteArray("earlier"));
            else if (c.told)
                EXPECT_FALSE(QFile::exists(name));
            else
                EXPECT_GT(QFileInfo(name).size(), qint64(7));
        }
        ++n;
    }
    // Nothing is left beside the chosen files either: the earlier ones and those of the reports that drew a row.
    EXPECT_EQ(QDir(Path(QStringLiteral("."))).entryList(QDir::Files).filter(QStringLiteral("nothing")).size(), 12);
    // A routine that stopped with a word of its own is not followed by a second box.
    const Params refusing = MakeParams(
        [](Surface&, ReportParams&, frmErrors*) { Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Refused")); });
    Data::Session.PrintTo = TextFile;
    ui.NextFile(Path(QStringLiteral("refused.txt")));
    ui.ExpectBox(1, QStringLiteral("Refused"));
    EXPECT_TRUE(vlp::RunReport(QStringLiteral("r"), Portrait, false, refusing));
    EXPECT_EQ(ui.Messages().last(), QStringLiteral("Refused"));

    // The viewer says it in its status line, where a rerun finding nothing does not bring a box each time.
    std::shared_ptr<ViewerPages> shown;
    const vlp::ViewerOpener previous =
        vlp::SetViewerOpener([&](const std::shared_ptr<ViewerPages>& pages) { shown = pages; });
    Data::Session.PrintTo = Screen;
    EXPECT_TRUE(vlp::RunReport(QStringLiteral("r"), Portrait, false, footerOnly));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->StatusLine(), QStringLiteral("Nothing to print: the report found no rows."));
    EXPECT_TRUE(vlp::RunReport(QStringLiteral("r"), Portrait, false, oneLine));
    EXPECT_EQ(shown->StatusLine(), QStringLiteral("1 Page"));
    vlp::SetViewerOpener(previous);
}

TEST_F(OpenOutputTest, TheFooterTellsWhenTheReportWasOpened) {
    Data::Session.PrintTo = TextFile;
    Surface g;
    ASSERT_TRUE(Open(g, QStringLiteral("f.txt")));
    vlp::CloseOutput();
    const QLocale locale;
    const QString time = locale.toString(QTime(15, 4, 5), QStringLiteral("h:mm:ss AP"));
    EXPECT_EQ(vlp::page.ReportFooter, QStringLiteral("Printed Thursday, July 4, 2024 ") + time);
}

// ---- The printer, through the print dialog ----

class PrinterTest : public OutputTest {
protected:
    void SetUp() override {
        OutputTest::SetUp();
        Data::Session.PrintTo = Printer;
    }

    // Answers the print dialog by printing to a PDF file on letter paper, remembering the paper's printable
    // area in points.
    void PrintToFile(const QString& name) {
        ui.ExpectPrintDialog([this, name](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(Path(name));
            printer.setPageSize(QPageSize(QPageSize::Letter));
            landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
            area = QSizeF(double(printer.width()) * 72 / printer.resolution(),
                          double(printer.height()) * 72 / printer.resolution());
            return true;
        });
    }

    bool landscape = false;
    QSizeF area;
};

TEST_F(PrinterTest, AReportPrintsThroughTheDialogAtSeventyTwoUnitsAnInch) {
    PrintToFile(QStringLiteral("printed.pdf"));
    const Params params = MakeParams([](Surface& g, ReportParams&, frmErrors*) {
        vlp::NewPage(g);
        vlp::Center(g, vlp::page.ReportTitle);
        vlp::NewLine(g);
        vlp::Print(g, QStringLiteral("Printed body"));
        vlp::NewLine(g);
        vlp::NewPage(g);
        vlp::Print(g, QStringLiteral("Second page"));
        // A report's closing break leaves no blank sheet behind.
        vlp::NewLine(g);
        vlp::NewPage(g);
    });
    ASSERT_TRUE(vlp::RunReport(QStringLiteral("Printed"), Landscape, false, params));
    EXPECT_TRUE(landscape);
    EXPECT_EQ(vlp::page.HorizontalResolution, 72);
    EXPECT_EQ(vlp::page.VerticalResolution, 72);
    EXPECT_EQ(vlp::page.PrinterPageWidth, qint64(area.width() - 72));
    EXPECT_EQ(vlp::page.PrinterPageHeight, qint64(area.height() - 72));
    EXPECT_EQ(vlp::page.PrinterMarginLeft, 36);
    EXPECT_EQ(vlp::page.PrinterStringHeight, LineHeight(10));

    // The job is done once the report has closed.
    const QString info = Run(QStringLiteral("pdfinfo"), {Path(QStringLiteral("printed.pdf"))});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
    const QString text = Run(QStringLiteral("pdftotext"), {Path(QStringLiteral("printed.pdf")), QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Camp Lakeside 2024"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Printed body")));
    EXPECT_TRUE(text.contains(QStringLiteral("Second page")));
}

TEST_F(PrinterTest, AReportThatFoundNothingSendsNoSheet) {
    const Params footerOnly = MakeParams([](Surface& g, ReportParams&, frmErrors*) {
        vlp::NewPage(g);
        vlp::NewLine(g, 2);
        vlp::Print(g, vlp::page.ReportFooter);
    });
    PrintToFile(QStringLiteral("blank.pdf"));
    ui.ExpectBox(1, QStringLiteral("Nothing to print: the report found no rows."));
    ASSERT_TRUE(vlp::RunReport(QStringLiteral("r"), Portrait, false, footerOnly));
    EXPECT_EQ(ui.Boxes().size(), 1);
    // The job was dropped: the printer got no page at all.
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("blank.pdf"))));
}

TEST_F(PrinterTest, CancellingThePrintDialogDrawsNothing) {
    ui.ExpectPrintDialog([](QPrinter&) { return false; });
    Surface g = std::make_shared<Graphics>(static_cast<QPaintDevice*>(nullptr));
    EXPECT_FALSE(vlp::OpenOutput(g, QStringLiteral("r"), Portrait, false, MakeParams({})));
    EXPECT_FALSE(g);
    EXPECT_FALSE(vlp::ReportOpen());
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(PrinterTest, APrintableAreaBelowOneHundredUnitsIsRefused) {
    for (const double left : {99.5, 100.5}) {
        SCOPED_TRACE(left);
        const QString name = QStringLiteral("area%1.pdf").arg(int(left));
        ui.ExpectPrintDialog([this, name, left](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(Path(name));
            printer.setPageSize(QPageSize(QPageSize::Letter));
            // Margins that leave left units of width.
            const double width = double(printer.width()) * 72 / printer.resolution();
            Globals::Print.MarginLeft = (width - left) / 72;
            Globals::Print.MarginRight = 0;
            return true;
        });
        const bool accepted = left > 100;
        if (!accepted) ui.ExpectBox(1, QStringLiteral("Print area is too small, check margins in Options."));
        Surface g;
        EXPECT_EQ(vlp::OpenOutput(g, QStringLiteral("r"), Portrait, false, MakeParams({})), accepted);
        EXPECT_EQ(vlp::page.PrinterPageWidth, qint64(left));
        if (accepted) {
            vlp::CloseOutput();
        } else {
            EXPECT_FALSE(g);
            EXPECT_EQ(ui.Boxes().last().icon, 2);
            EXPECT_FALSE(vlp::ReportOpen());
            // Nothing went to the printer, not even a blank page: the job never started.
            EXPECT_FALSE(QFile::exists(Path(name)));
        }
    }
}

}  // namespace
