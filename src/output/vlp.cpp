// The output context: opening and closing a report on each destination, the viewer's pages, one report at a
// time, and what the other files of the module share.
#include "output/vlp.h"

#include "platform/Paths.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "util/FileTypes.h"
#include "util/Openers.h"
#include "options/Globals_Login.h"
#include "platform/Ui.h"
#include "output/PdfChunks.h"
#include "output/vlp_Internal.h"
#include "util/SpreadsheetCell.h"
#include "util/Util5.h"
#include "output/CsvQuoting.h"

#include <QFile>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QSaveFile>
#include <QTextStream>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

Q_LOGGING_CATEGORY(vlpTrace, "vellinor.output", QtInfoMsg)

namespace vlp {

namespace {

constexpr qint64 kPortraitTextWidth = 80;
constexpr qint64 kLandscapeTextWidth = 132;
constexpr qint64 kCSVWidth = 32767;
constexpr qint64 kMinimumPrintArea = 100;
constexpr qint64 kViewerFontSize = 10;
constexpr quint32 kBlack = 0;
const QString kViewerFontName = QStringLiteral("Arial");
const QString kNothingToPrint = QStringLiteral("Nothing to print: the report found no rows.");
const QString kStoppedNoFile = QStringLiteral("The printout was stopped: no file was made.");
const QString kStoppedNoSheet = QStringLiteral("The printout was stopped: nothing was sent to the printer.");
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The open text or CSV file: written beside the chosen one and put in its place only when the report closes, so a
// report that fails or stops halfway leaves an earlier file of that name as it was.
struct TextOutput {
    QSaveFile file;
    QTextStream stream;
};

// Puts the finished file in place; a write that failed on the way is told with the system's reason.
void CommitText(std::unique_ptr<TextOutput>& text) {
    if (!text) return;
    text->stream.flush();
    text->stream.setDevice(nullptr);
    if (!text->file.commit()) Util5::MessageBox(Util5::Icon::Stop, text->file.errorString(), text->file.fileName());
    text.reset();
}

// Drops what was written: no file appears, and an earlier file of that name stays as it was.
void DropText(std::unique_ptr<TextOutput>& text) {
    if (!text) return;
    text->stream.setDevice(nullptr);
    text->file.cancelWriting();
    text.reset();
}

struct State {
    bool open = false;       // a report is open on a destination that marks it
    qint64 destination = 0;  // where it was opened
    std::unique_ptr<TextOutput> text;
    // The PDF document is written beside the chosen file and put in its place only when the report closes: a
    // report that fails or stops halfway leaves an earlier file of that name as it was. The report draws on a
    // recording surface whose pages go to pdfPages, which draws them (output/PdfChunks).
    std::shared_ptr<QSaveFile> pdfFile;
    std::shared_ptr<Internal::PdfChunks> pdfPages;
    std::weak_ptr<Graphics> pdfSurface;
    PdfDrawing pdfDrawing;
    std::weak_ptr<Graphics> printerSurface;
    bool ownerOnly = false;    // the open report's files are its owner's alone
    bool content = false;      // the open report drew something besides its footer
    bool drewNothing = false;  // the report closed last drew nothing besides its footer
    bool stopped = false;      // the user stopped the open report before its end
    qint64 nothingAt = -1;     // where the viewer's first page says the report found nothing: under its heading
    qint64 boxesAtOpen = 0;    // message boxes shown before the open report began
    PrinterOpener printerOpener;
    ViewerOpener viewerOpener;
    CanvasWidthSource canvasWidth;
};

State& S() {
    static State state;
    return state;
}

qint64 Truncated(double value) {
    return qint64(std::trunc(value));
}

// The paper of reports that have no printer set-up of their own (the screen viewer and PDF files): letter where
// the locale measures in inches, A4 elsewhere.
QPageSize DefaultPaper() {
    const bool letter = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
    return QPageSize(letter ? QPageSize::Letter : QPageSize::A4);
}

// Printer and PDF: the printable area and margins of a page of the given size in page units.
void SetPrinterArea(double width, double height) {
    const double h = double(page.HorizontalResolution);
    const double v = double(page.VerticalResolution);
    page.PrinterPageHeight = Truncated(height - v * Globals::Print.MarginTop - v * Globals::Print.MarginBottom);
    page.PrinterPageWidth = Truncated(width - h * Globals::Print.MarginLeft - h * Globals::Print.MarginRight);
    page.PrinterMarginLeft = Truncated(h * Globals::Print.MarginLeft);
    page.PrinterMarginRight = Truncated(h * Globals::Print.MarginRight);
    page.PrinterMarginTop = Truncated(v * Globals::Print.MarginTop);
    page.PrinterMarginBottom = Truncated(v * Globals::Print.MarginBottom);
}

void ClearPrinterMargins() {
    page.PrinterMarginLeft = page.PrinterMarginRight = page.PrinterMarginTop = page.PrinterMarginBottom = 0;
}

// Printer and PDF: the report font and colour on the surface, and the line height they give.
void ApplyReportFont(Graphics& g) {
    g.SetTextFont(Globals::Print.PrinterFontName);
    g.SetTextSize(double(Globals::Print.PrinterFontSize));
    g.SetForeColor(page.PrinterColor);
    page.PrinterColor = kBlack;
    page.PrinterStringHeight = Truncated(g.TextHeight(QStringLiteral("A"), Internal::kLineProbeWidth));
}

QString ChooseSaveFile(const QString& title, const QString& kind) {
    Ui::FileRequest request;
    request.kind = Ui::FileRequest::Save;
    request.filter = FileTypes::DialogFilter(kind);
    request.suggestedName = title + QLatin1Char('.') + kind;
    request.startFolder = Paths::DocumentsFolder();
    return Ui::Current().ChooseFile(request);
}

// A report that ended without closing (its routine failed) leaves nothing open: an unfinished text or CSV file,
// PDF document or printer job is dropped.
void AbandonOpenReport() {
    State& s = S();
    DropText(s.text);
    if (s.pdfPages) s.pdfPages->Cancel();
    if (const Surface pdf = s.pdfSurface.lock()) pdf->End();
    s.pdfPages.reset();
    s.pdfSurface.reset();
    if (s.pdfFile) s.pdfFile->cancelWriting();
    s.pdfFile.reset();
    if (const Surface printer = s.printerSurface.lock()) printer->Discard();
    s.printerSurface.reset();
    if (s.destination == Destination::Screen && page.frmV) {
        // The viewer shows what the report drew before it failed.
        page.frmV->FinishPage();
        page.frmV->SetPageCount();
        page.frmV->ShowStatusMessage();
    }
    s.open = false;
}

bool OpenPrinter(Surface& g, bool landscape) {
    State& s = S();
    const PrinterOpener open = s.printerOpener;
    if (!open) {
        Openers::Missing(QStringLiteral("the print dialog"));
        g.reset();
        return false;
    }
    g = open(landscape);
    if (!g) return false;
    page.x = page.y = 0;
    page.HorizontalResolution = page.VerticalResolution = kUnitsPerInch;
    SetPrinterArea(g->Width(), g->Height());
    ApplyReportFont(*g);
    if (page.PrinterPageHeight < kMinimumPrintArea || page.PrinterPageWidth < kMinimumPrintArea) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Print area is too small, check margins in Options."));
        // Nothing is printed: not even the blank page that ending the job would send.
        g->Discard();
        g.reset();
        return false;
    }
    s.printerSurface = g;
    return true;
}

bool OpenViewer(Surface& g, const QString& title, qint64 orientation, bool landscape, const Params& params,
                bool showButtons) {
    auto pages = std::make_shared<ViewerPages>();
    page.frmV = pages;
    pages->ViewerReady = false;
    pages->Title = title;
    pages->Params = params;
    pages->ShowButtons = showButtons;
    pages->ShowDays = params && params->HasKey(QStringLiteral("DayBegin"));
    // The paper as a printer would take it, without asking: its long side across in landscape.
    const QSizeF paper = DefaultPaper().sizePoints();
    const double inch = double(kUnitsPerInch);
    if (!landscape) {
        pages->ViewerPageHeight =
            Truncated(paper.height() - inch * (Globals::Print.MarginTop + Globals::Print.MarginBottom));
        pages->ViewerPageWidth =
            Truncated(paper.width() - inch * (Globals::Print.MarginLeft + Globals::Print.MarginRight));
    } else {
        pages->ViewerPageWidth =
            Truncated(paper.height() - inch * (Globals::Print.MarginTop + Globals::Print.MarginBottom));
        pages->ViewerPageHeight =
            Truncated(paper.width() - inch * (Globals::Print.MarginLeft + Globals::Print.MarginRight));
    }
    pages->CurrentPage = -1;
    pages->Orientation = orientation;
    ClearPrinterMargins();
    page.HorizontalResolution = page.VerticalResolution = kUnitsPerInch;
    pages->HorizontalResolution = page.HorizontalResolution;
    pages->VerticalResolution = page.VerticalResolution;
    pages->ViewerFontName = kViewerFontName;
    pages->ViewerFontSize = kViewerFontSize;
    pages->ViewerColor = kBlack;
    g = ViewerNewPage();
    pages->ViewerReady = true;

    if (const ViewerOpener open = S().viewerOpener)
        open(pages);
    else
        Openers::Missing(QStringLiteral("the screen viewer"));
    return true;
}

bool OpenTextFile(const QString& title, bool landscape, bool csv) {
    const QString path = ChooseSaveFile(title, csv ? QStringLiteral("csv") : QStringLiteral("txt"));
    if (path.isEmpty()) {
        page.TextFile.clear();
        return false;
    }
    page.TextFile = path;
    auto out = std::make_unique<TextOutput>();
    out->file.setFileName(path);
    // Text mode: every line ends as the platform ends lines. A private file is owner-only before anything is
    // written, and so is the file once it replaces an earlier one.
    const QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Text;
    const bool opened = out->file.open(mode) && (!S().ownerOnly || out->file.setPermissions(kOwnerOnly));
    if (!opened) {
        Util5::MessageBox(Util5::Icon::Stop, out->file.errorString(), path);
        return false;
    }
    out->stream.setDevice(&out->file);
    out->stream.setEncoding(QStringConverter::Utf8);
    S().text = std::move(out);
    page.TextPageWidth = csv ? kCSVWidth : (landscape ? kLandscapeTextWidth : kPortraitTextWidth);
    page.HorizontalResolution = page.VerticalResolution = 1;
    ClearPrinterMargins();
    // The pen of a text file is set by the report's opening page break. A CSV file's is set here: a line
    // position left by an earlier report would make every new line a page break.
    if (csv) page.x = page.y = 0;
    return true;
}

bool OpenPdf(Surface& g, const QString& title, bool landscape) {
    const QString path = ChooseSaveFile(title, QStringLiteral("pdf"));
    if (path.isEmpty()) {
        page.TextFile.clear();
        return false;
    }
    page.TextFile = path;
    State& s = S();
    // A document left unclosed stops writing before its file goes.
    if (s.pdfPages) s.pdfPages->Cancel();
    if (const Surface stale = s.pdfSurface.lock()) stale->End();
    s.pdfPages.reset();
    if (s.pdfFile) s.pdfFile->cancelWriting();
    auto file = std::make_shared<QSaveFile>(path);
    // A private file is owner-only before anything is written, and so is the file once it replaces an earlier one.
    if (!file->open(QIODevice::WriteOnly) || (s.ownerOnly && !file->setPermissions(kOwnerOnly))) {
        Util5::MessageBox(Util5::Icon::Stop, file->errorString(), path);
        s.pdfFile.reset();
        return false;
    }
    s.pdfFile = file;
    const QPageLayout layout(DefaultPaper(), landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
    const QRectF paper = layout.fullRectPoints();
    auto pages = std::make_shared<Internal::PdfChunks>(title, layout, file, s.pdfDrawing);
    s.pdfPages = pages;
    // The surface measures as the writer's page does; its pages are drawn as the report goes on.
    g = std::make_shared<Graphics>(QSizeF(layout.paintRectPixels(int(kUnitsPerInch)).size()),
                                   [weak = std::weak_ptr<Internal::PdfChunks>(pages)](RecordedPage&& done) {
                                       if (const auto drawing = weak.lock()) drawing->AddPage(std::move(done));
                                   });
    s.pdfSurface = g;
    page.x = page.y = 0;
    page.HorizontalResolution = page.VerticalResolution = kUnitsPerInch;
    SetPrinterArea(paper.width(), paper.height());
    ApplyReportFont(*g);
    return true;
}

// keep False: the document is dropped, no file is made and an earlier one of its name stays.
void SavePdf(bool keep) {
    State& s = S();
    const std::shared_ptr<Internal::PdfChunks> pages = std::exchange(s.pdfPages, nullptr);
    if (pages && !keep) pages->Cancel();
    // Ending the painting hands over the last page.
    if (const Surface pdf = s.pdfSurface.lock()) pdf->End();
    s.pdfSurface.reset();
    const std::shared_ptr<QSaveFile> file = std::exchange(s.pdfFile, nullptr);
    if (!file) return;
    if (!keep) {
        file->cancelWriting();
        return;
    }
    // A chunk or the join that failed ends the printout with its reason; nothing is put in place.
    QString reason;
    if (pages && !pages->Finish(reason)) {
        file->cancelWriting();
        Util5::MessageBox(Util5::Icon::Stop, reason, page.TextFile);
        return;
    }
    // A write that failed on the way (a full disk) is told with the system's reason, and no file is put in place.
    if (!file->commit()) {
        Util5::MessageBox(Util5::Icon::Stop, file->errorString());
        return;
    }
    Ui::Current().OpenUrl(QUrl::fromLocalFile(page.TextFile).toString());
}

bool Marks(qint64 destination) {
    return destination != Destination::ResultList && destination != Destination::Canvas;
}

}  // namespace

// ---- Shared with the module's other files ----

namespace Internal {

void Trace(const QString& line) {
    qCDebug(vlpTrace).noquote() << line;
}

qint64 Dest() {
    return Data::Session.PrintTo;
}

qint64 LineHeight(const Surface& g) {
    return g ? Truncated(g->TextHeight(QStringLiteral("A"), kLineProbeWidth)) : 0;
}

void Write(const QString& text) {
    if (S().text) S().text->stream << text;
}

void WriteLineEnd() {
    if (S().text) S().text->stream << '\n';
}

void WriteField(const QString& text) {
    if (page.x > 0) Write(QStringLiteral(","));
    // Report files are opened in a spreadsheet.
    Write(CsvQuoting::Quoted(SpreadsheetCell::Neutralized(text)));
    page.x += 1;
}

QString Repeat(const QString& text, qint64 count) {
    return count > 0 ? text.repeated(qsizetype(count)) : QString();
}

void MarkContent() {
    S().content = true;
}

void MarkText(const QString& text) {
    if (!text.isEmpty() && text != page.ReportFooter) MarkContent();
}

bool HasContent() {
    return S().content;
}

qint64 CanvasWidth() {
    const CanvasWidthSource width = S().canvasWidth;
    return width ? width() : 0;
}

QString BooleanText(bool on) {
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

}  // namespace Internal

// ---- Opening and closing ----

bool OpenOutput(Surface& g, const QString& title, qint64 orientation, bool force, const Params& params,
                bool showButtons) {
    // One report at a time: a second one started while the first still draws (its routine yields to the
    // event loop) is refused without a word.
    if (S().open) return false;

    const qint64 effective = (Globals::Print.PreferredOrientation == Orientation::Automatic || force)
                                 ? orientation
                                 : Globals::Print.PreferredOrientation;
    const bool landscape = effective == Orientation::Landscape;

    if (Data::Session.PrintTo != Destination::Screen && !Data::Session.PrivPrint) {
        Util5::MessageBox(Util5::Icon::Caution,
                          QStringLiteral("You are not authorized to print, output is being redirected to the screen."));
        Data::Session.PrintTo = Destination::Screen;
        Globals::TellPrintDestinations();
    }

    S().ownerOnly = params && params->Lookup(kOwnerOnlyFile, false).toBool();
    S().content = false;
    S().stopped = false;
    S().nothingAt = -1;
    S().boxesAtOpen = Util5::BoxesShown();
    bool opened = true;
    switch (Data::Session.PrintTo) {
        case Destination::Printer:
            opened = OpenPrinter(g, landscape);
            break;
        case Destination::Screen:
            opened = OpenViewer(g, title, effective, landscape, params, showButtons);
            break;
        case Destination::TextFile:
            opened = OpenTextFile(title, landscape, false);
            break;
        case Destination::CSVFile:
            opened = OpenTextFile(title, landscape, true);
            break;
        case Destination::PDFFile:
            opened = OpenPdf(g, title, landscape);
            break;
        default:
            break;
    }
    if (!opened) return false;
    if (Marks(Data::Session.PrintTo)) {
        S().open = true;
        S().destination = Data::Session.PrintTo;
    }

    SetReportFooter();
    Internal::Trace(QStringLiteral("vlp.OpenOutput ") + title);
    return true;
}

void CloseOutput() {
    State& s = S();
    // A report that found no rows draws nothing, or its footer alone: an empty sheet, file or viewer page would
    // leave the user guessing whether it ran at all. No sheet goes to the printer and no file is made (an earlier
    // file of the chosen name stays as it was); the note after the close says why.
    const bool nothing = s.open && !s.content;
    // A stopped report's part is no printout: its file or printer job is dropped as one that found nothing, and the
    // user is told it was stopped. The viewer keeps the pages it shows.
    const bool stopped = std::exchange(s.stopped, false);
    const bool drop = nothing || stopped;
    QString stoppedNote;
    switch (Data::Session.PrintTo) {
        case Destination::Printer:
            if (stopped) stoppedNote = kStoppedNoSheet;
            // The job ends here rather than whenever the caller lets go of the surface.
            if (const Surface printer = s.printerSurface.lock()) {
                if (drop)
                    printer->Discard();
                else
                    printer->End();
            }
            s.printerSurface.reset();
            break;
        case Destination::Screen:
            if (page.frmV) {
                page.frmV->DropBlankLastPage();
                page.frmV->FinishPage();
                page.frmV->SetPageCount();
                // On the page too: a page with the footer alone, or none, is what the eye reads first.
                if (nothing) page.frmV->SayNothingFound(kNothingToPrint, std::max<qint64>(s.nothingAt, 0));
                page.frmV->ShowStatusMessage();
            }
            break;
        case Destination::TextFile:
        case Destination::CSVFile:
            if (stopped) stoppedNote = kStoppedNoFile;
            if (drop)
                DropText(s.text);
            else
                CommitText(s.text);
            break;
        case Destination::PDFFile:
            if (stopped) stoppedNote = kStoppedNoFile;
            SavePdf(!drop);
            break;
        default:
            break;
    }
    s.drewNothing = nothing && !stopped;
    if (Marks(Data::Session.PrintTo)) s.open = false;
    Internal::Trace(QStringLiteral("vlp.CloseOutput"));
    if (!stoppedNote.isEmpty()) Util5::MessageBox(Util5::Icon::Note, stoppedNote);
}

void TellIfNothingPrinted() {
    // The viewer says it in its status line; a result list and a canvas show their rows or nothing by design.
    const qint64 dest = Data::Session.PrintTo;
    if (!S().drewNothing || dest == Destination::Screen || !Marks(dest)) return;
    S().drewNothing = false;
    // A report that stopped with a word of its own (a refusal, a failed statement) has said enough.
    if (Util5::BoxesShown() != S().boxesAtOpen) return;
    Util5::MessageBox(Util5::Icon::Note, kNothingToPrint);
}

HeadingScope::HeadingScope() : contentBefore_(S().content) {}

HeadingScope::~HeadingScope() {
    if (contentBefore_) return;
    S().content = false;
    if (S().nothingAt < 0 && page.frmV && page.frmV->CurrentPage == 0) S().nothingAt = page.y;
}

Surface ViewerNewPage() {
    if (!page.frmV) return nullptr;
    Surface next = page.frmV->NewPage();
    page.x = page.y = 0;
    Internal::Trace(QStringLiteral("vlp.ViewerNewPage"));
    return next;
}

bool ReportOpen() {
    return S().open;
}

bool OutputFailed() {
    return S().pdfPages && S().pdfPages->Failed();
}

void StopReport() {
    State& s = S();
    if (!s.open || s.stopped) return;
    s.stopped = true;
    // The pages being drawn need not be finished: the workers stop at their next page.
    if (s.pdfPages) s.pdfPages->Cancel();
}

bool ClaimReport() {
    if (S().open) return false;
    S().open = true;
    S().content = false;
    S().stopped = false;
    S().nothingAt = -1;
    S().destination = Data::Session.PrintTo;
    return true;
}

RunGuard::RunGuard() : wasOpen_(S().open) {}

RunGuard::RunGuard(qint64 destination) : wasOpen_(S().open), restore_(true), saved_(Data::Session.PrintTo) {
    Data::Session.PrintTo = destination;
}

RunGuard::~RunGuard() {
    // Only the report this run opened: a result list filled while another report draws leaves that one alone.
    if (!wasOpen_ && S().open) AbandonOpenReport();
    if (restore_) Data::Session.PrintTo = saved_;
}

bool RunReport(const QString& title, qint64 orientation, bool force, const Params& params, bool showButtons) {
    if (S().open) return false;
    RunGuard guard;
    Surface g;
    if (!OpenOutput(g, title, orientation, force, params, showButtons)) return false;
    if (params && params->Callback) params->Callback(g, *params, nullptr);
    CloseOutput();
    TellIfNothingPrinted();
    return true;
}

void RunToResultList(const Params& params, frmErrors* list) {
    if (!params || !params->Callback) return;
    RunGuard guard(Destination::ResultList);
    Surface none;
    params->Callback(none, *params, list);
}

// ---- Installed by the GUI ----

PrinterOpener SetPrinterOpener(PrinterOpener opener) {
    return std::exchange(S().printerOpener, std::move(opener));
}

ViewerOpener SetViewerOpener(ViewerOpener opener) {
    return std::exchange(S().viewerOpener, std::move(opener));
}

CanvasWidthSource SetCanvasWidthSource(CanvasWidthSource source) {
    return std::exchange(S().canvasWidth, std::move(source));
}

PdfDrawing SetPdfDrawing(PdfDrawing drawing) {
    return std::exchange(S().pdfDrawing, std::move(drawing));
}

}  // namespace vlp
