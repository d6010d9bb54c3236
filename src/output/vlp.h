// The output module: one report at a time to the printer, the screen viewer, text, CSV, PDF or a canvas.
//
// A report handler fills a parameters object (output/ReportParams.h) and runs the report through RunReport (or
// OpenOutput, its routine and CloseOutput inside a RunGuard). The routine draws only through the operations
// below, which do the right thing for Data::Session.PrintTo; the same routine therefore yields printed pages, viewer
// pages, a text listing, a CSV table or result-list rows. Page units are 72 to the inch on the printer, the PDF
// file and the viewer; characters and lines on a text file; fields on a CSV file.
#pragma once

#include "options/PrintSettings.h"
#include "output/ReportParams.h"
#include "output/ViewerPages.h"
#include "platform/Graphics.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

namespace vlp {

// ---- Destinations (Data::Session.PrintTo); the orientations are with the print settings ----
namespace Destination {
enum : qint64 { Printer = 1, Screen = 2, TextFile = 3, CSVFile = 4, ResultList = 5, PDFFile = 6, Canvas = 7 };
}

// Page units per inch on the printer, the PDF file and the screen viewer.
inline constexpr qint64 kUnitsPerInch = 72;

// ---- State of the report being produced (kept after it closes until the next one opens) ----

// The pen's position across the page. A text printed on a surface moves it by the text's width, measured only when
// the position is read next: a line's last text is mostly followed by a new line, and measuring it would shape the
// line a second time after drawing it.
class PenX {
public:
    PenX(qint64 value = 0) : value_(value) {}
    operator qint64() const {
        Settle();
        return value_;
    }
    PenX& operator=(qint64 value) {
        value_ = value;
        pending_.reset();
        return *this;
    }
    PenX& operator+=(qint64 by) {
        Settle();
        value_ += by;
        return *this;
    }
    PenX& operator-=(qint64 by) {
        Settle();
        value_ -= by;
        return *this;
    }
    // Moves on by the whole page units of the text's width in the surface's current font.
    void AdvanceBy(const Surface& g, const QString& text);

private:
    void Settle() const;
    struct Pending {
        std::weak_ptr<Graphics> surface;
        QFont font;
        QString text;
    };
    mutable qint64 value_;
    mutable std::optional<Pending> pending_;
};

// The pen, the page geometry and the files of the report being produced, with the titles and colour every report
// starts from; the reset gives a test a fresh one.
struct Page {
    // The pen: page units from the top left of the printable area; on a text file the column and the lines
    // written since the last page rule; on a CSV file the fields of the current record.
    PenX x = 0;
    qint64 y = 0;
    // Printer and PDF: the line height, the printable area and the margins in page units.
    qint64 PrinterStringHeight = 0;
    qint64 PrinterPageWidth = 0;
    qint64 PrinterPageHeight = 0;
    qint64 PrinterMarginLeft = 0;
    qint64 PrinterMarginTop = 0;
    qint64 PrinterMarginRight = 0;
    qint64 PrinterMarginBottom = 0;
    // Page units per inch of the open report: 72, or 1 on text and CSV files.
    qint64 HorizontalResolution = 0;
    qint64 VerticalResolution = 0;
    // Page width of a text file in characters: 80 portrait, 132 landscape, 32767 for CSV.
    qint64 TextPageWidth = 0;
    // The file chosen for a text, CSV or PDF report.
    QString TextFile;
    // The pages of the latest screen report; earlier viewers keep theirs.
    std::shared_ptr<ViewerPages> frmV;

    // ---- Settings (options file, toolbar, database) ----

    // The first heading line of every report: the connected database's title.
    QString ReportTitle;
    // "Printed " and when the report was opened; every report prints it last.
    QString ReportFooter;
    // The page margins, the printer font and the preferred orientation: options/PrintSettings.h, with the options.
    // The colour the next printer or PDF report starts in (0xRRGGBB); black again once a report has opened.
    quint32 PrinterColor = 0;

    void Reset() { *this = Page{}; }
};
inline Page page;

// ---- Opening and closing ----

// Opens Data::Session.PrintTo for one report. True: draw now; g holds the surface on the printer, the screen viewer and
// the PDF file, and is left as it was on the other destinations. False: a dialog was cancelled, the file could not
// be made, the printable area is too small or another report is still open; draw nothing and do not close.
// orientation is the report's own (Portrait or Landscape); force keeps it whatever the toolbar prefers.
// showButtons False hides the viewer's refresh, print and days controls.
bool OpenOutput(Surface& g, const QString& title, qint64 orientation, bool force, const Params& params,
                bool showButtons = true);
// A parameters key: when True, the report's text, CSV and PDF files are made readable by their owner only
// (reports that name medications or the persons who take them).
inline const QString kOwnerOnlyFile = QStringLiteral("OwnerOnlyFile");
// Finishes the report on its destination: the viewer's page count, the text or CSV file closed, the PDF file
// saved and opened, the printer job ended. A report that drew nothing besides its footer sends no sheet to the
// printer and makes no file (an earlier file of the chosen name stays as it was).
void CloseOutput();
// After CloseOutput: when the report drew nothing besides its footer on the printer or a file, a note tells the
// user it found nothing to print (the screen viewer's page and status line say so by themselves).
void TellIfNothingPrinted();
// Whether the open report's PDF file can no longer be made (a chunk of its pages failed to draw): a long report stops
// at its next part, and the reason is told when it closes.
[[nodiscard]] bool OutputFailed();
// The user stopped the open report: it ends after the part it has done, and CloseOutput makes no file and sends no
// sheet of it, and says it was stopped (the screen viewer keeps the pages it shows).
void StopReport();
// A report's heading is no finding of its own: what is drawn between these two counts as content only once the
// report draws something else, so a heading over no rows is a report that found nothing. The viewer's note of it
// goes under the report's first heading.
struct HeadingScope {
    HeadingScope();
    ~HeadingScope();
    HeadingScope(const HeadingScope&) = delete;
    HeadingScope& operator=(const HeadingScope&) = delete;

private:
    bool contentBefore_;
};
// Begins the next page of the screen viewer (frmV) and returns its surface; destination Screen only.
Surface ViewerNewPage();

// True between an opening and its closing (or the end of its RunGuard); a second report is refused meanwhile.
bool ReportOpen();
// Marks a report open on the current Data::Session.PrintTo for a run that does not go through OpenOutput (a viewer
// drawing its report again); False, marking nothing, while another report is open. CloseOutput or the run's
// RunGuard clears the mark.
bool ClaimReport();

// Around every report run: holds Data::Session.PrintTo at a destination for the run when one is given, and puts it back
// however the run ends, a fault of the routine included; at its end no report is open any more.
class RunGuard {
public:
    RunGuard();
    explicit RunGuard(qint64 destination);
    ~RunGuard();
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

private:
    bool wasOpen_ = false;
    bool restore_ = false;
    qint64 saved_ = 0;
};

// The report convention in one call: opens the output, runs params->Callback on it and closes it, inside a
// RunGuard. False when the output did not open (nothing was drawn).
bool RunReport(const QString& title, qint64 orientation, bool force, const Params& params, bool showButtons = true);
// A result list's rerun: the report runs again into list with no surface, Data::Session.PrintTo held at ResultList for
// the call only. Emptying the list first is the window's part.
void RunToResultList(const Params& params, frmErrors* list);

// ---- Text layout ----

// Prints the text at the pen and moves the pen across by its width (wrapped or condensed at wrapWidth on the
// drawing destinations); a CSV field; nothing on the result list.
void Print(Surface& g, const QString& text, double wrapWidth = 0, bool condense = false);
void MoveTo(Surface& g, qint64 toX, qint64 toY);
// A line between two page positions; a horizontal line is an empty field on a CSV file.
void DrawLine(Surface& g, qint64 x1, qint64 y1, qint64 x2, qint64 y2);
// count lines down (0 means 1, negative moves up); breaks the page when the next line would not fit.
void NewLine(Surface& g, qint64 count = 0);
// To the stop at percent of the page width, on the next line when the pen is already there or past it.
void Tab(Surface& g, qint64 percent);
void ChangeFontSize(Surface& g, qint64 change);
void RestoreFontSize(Surface& g);
// A page break; on the drawing destinations only when something is on the page.
void NewPage(Surface& g);
QString BuildString(const QString& text, qint64 count);

// ---- Text placement ----

// The text centred across the printable width on the pen's line, its font lowered until it fits whether shrink
// is asked for or not: a heading never runs past the page's edges.
void Center(Surface& g, const QString& text, bool shrink = false);
// The text flush against the right edge of the printable width.
void Right(Surface& g, const QString& text);
// The text turned a quarter turn, anchored at the pen (reading upwards, to the right of the pen and above it).
void Print90(Surface& g, const QString& text, qint64 alignment);

// ---- Metrics, fonts, fills and the footer ----

qint64 PageWidth();
qint64 PageHeight();
qint64 StringWidth(Surface& g, const QString& text);
// The height of the text wrapped at wrapWidth (0: the page width).
qint64 StringHeight(Surface& g, const QString& text, qint64 wrapWidth);
// True while spaceNeeded still fits below the pen on the page.
bool TestPage(const Surface& g, qint64 spaceNeeded);
void BoldFont(Surface& g, bool on);
void UnderlineFont(Surface& g, bool on);
void SetFontSize(Surface& g, qint64 size);
// A filled rectangle in page units (colour 0xRRGGBB); the drawing colour is kept.
void FillRect(Surface& g, quint32 colour, qint64 left, qint64 top, qint64 width, qint64 height);
// On a PDF file: the lines drawn from here to the end of the report are written as strokes, a seventh of the bytes
// of the filled outlines written otherwise, and look the same. For a report that is mostly lines (grids of a column
// a day); one that condenses many texts into narrow columns is better off without, as each condensed text then
// writes the pen again. Called before the page is drawn; it draws nothing. Other destinations ignore it.
void StrokeLines(Surface& g);
// ReportFooter := "Printed " and the current date (long) and time (with seconds) in the user's locale.
void SetReportFooter();

// ---- Barcodes ----

// The Code 128 barcode of the text at the pen, one page unit per module, barHeight tall (0 means 15); no page
// margin is added. showText prints the text at 8 points centred under the bars and leaves the pen after it.
void Barcode(Surface& g, const QString& text, bool showText, qint64 barHeight = 0);
// The text with its baseline at (x, baseline) in the surface's own units, placed as the barcodes are: no page
// margin and no line height added, so a label's text stays with its bars in the label's box. The pen is left at
// that point. On the destinations without a surface it prints as Print does.
void PrintAt(Surface& g, const QString& text, qint64 x, qint64 baseline, double wrapWidth = 0, bool condense = false);

// ---- Where the output reaches the windows and the printer; the GUI installs these ----

// Shows the print dialog for a new printer set-up (landscape or not) and returns the printer's surface in page
// units, or none when the user cancelled. The job ends when the surface is released.
using PrinterOpener = std::function<Surface(bool landscape)>;
// Shows a new viewer window on the pages of a report just opened.
using ViewerOpener = std::function<void(const std::shared_ptr<ViewerPages>& pages)>;
// The width of the canvas that draws reports on destination Canvas (the camper view's schedule), 0 without one.
using CanvasWidthSource = std::function<qint64()>;
// Each returns the one it replaces; an empty function unregisters.
PrinterOpener SetPrinterOpener(PrinterOpener opener);
ViewerOpener SetViewerOpener(ViewerOpener opener);
CanvasWidthSource SetCanvasWidthSource(CanvasWidthSource source);

// ---- How a PDF file is drawn ----

// A PDF file of up to threshold pages is drawn in one step on one writer when the report closes (with a threshold
// of 0, as the report runs). A longer one is drawn in chunks of whole pages, each a PDF document of its own drawn on
// a worker thread as the report goes on, and the chunks are joined in page order into the file when the report
// closes (output/PdfChunks).
struct PdfDrawing {
    // Where chunks start to win over the one-step form: below it the join costs more than the threads save.
    static constexpr qint64 kThreshold = 24;
    static constexpr qint64 kChunkPages = 16;
    qint64 threshold = kThreshold;  // 0: always in one step
    qint64 chunkPages = kChunkPages;
    int threads = 0;  // 0: as many as the machine has cores
    // For tests: called on the worker before a chunk is drawn, with the chunk's first page (from 0); an exception
    // it throws fails the chunk with its text.
    std::function<void(qint64 firstPage)> chunkFault;
};
// Returns the settings it replaces.
PdfDrawing SetPdfDrawing(PdfDrawing drawing);

}  // namespace vlp
