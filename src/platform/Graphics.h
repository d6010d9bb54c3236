// The drawing surface of the printer, the PDF file, the screen viewer's page pictures and the canvases: one
// class over QPainter with the operations the reports use. Measures are page units; a surface made for a device
// of another resolution (a printer) scales its painter so that the report still works in page units.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>

class QImage;
class QPaintDevice;
class QPainter;
class RecordedPage;
struct SurfaceState;

class Graphics {
public:
    // When an owned device's painting begins: at once, or with the first drawing, so that a printer job that
    // draws nothing never starts.
    enum class Start { Now, OnFirstDrawing };

    // Paints on device with a painter of its own. A device whose resolution differs from the page units' (a
    // printer's) gives both, in units per inch; its painter is scaled so that drawing stays in page units.
    explicit Graphics(QPaintDevice* device, qint64 deviceUnitsPerInch = 1, qint64 pageUnitsPerInch = 1);
    // The same, owning the device: releasing the surface ends the device's job (a printer's).
    Graphics(std::unique_ptr<QPaintDevice> device, qint64 deviceUnitsPerInch, qint64 pageUnitsPerInch,
             Start start = Start::Now);
    // Paints through a painter the caller holds (a canvas's paint event) over an area of the given size.
    Graphics(QPainter& painter, const QSizeF& size);
    // A paged surface of the given size that draws nothing itself: each page's calls are kept (platform/
    // PageRecording) and handed to pageDone once the next page begins, the last one at End.
    Graphics(const QSizeF& size, std::function<void(RecordedPage&&)> pageDone);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // Finishes the painting (and the job of an owned device); later drawing does nothing.
    void End();
    // Until End: drawing still reaches the device.
    bool Active() const { return painter_ != nullptr || device_ != nullptr || page_ != nullptr; }
    // Drops the job instead of finishing it (a printer's: nothing is printed), then ends.
    void Discard();
    // How Discard drops the job; the printer's surface sets it.
    void SetDiscard(std::function<void()> discard) { discard_ = std::move(discard); }

    // ---- The area, in page units ----
    double Width() const { return size_.width(); }
    double Height() const { return size_.height(); }

    // ---- Font, colour and pen; sizes in points, one point being one page unit at 72 units per inch ----
    // The family as named ("Arial"); the font drawn is its installed stand-in (platform/Fonts).
    QString TextFont() const { return family_; }
    void SetTextFont(const QString& family);
    double TextSize() const { return textSize_; }
    void SetTextSize(double points);
    bool Bold() const { return font_.bold(); }
    void SetBold(bool on);
    bool Underline() const { return font_.underline(); }
    void SetUnderline(bool on);
    // 0xTTRRGGBB as stored: TT is the transparency, 0 opaque.
    quint32 ForeColor() const { return colour_; }
    void SetForeColor(quint32 colour);
    double PenSize() const { return penSize_; }
    void SetPenSize(double size);

    // ---- Text ----
    // The width of the text in the current font; a text of several lines measures its widest line.
    double TextWidth(const QString& text) const;
    // The same in font, the surface's font when a width was asked for later (CurrentFont); kept as TextWidth's.
    double TextWidth(const QString& text, const QFont& font) const;
    // What TextWidth measures, with no surface at hand.
    static double MeasureWidth(const QString& text, const QFont& font);
    QFont CurrentFont() const { return font_; }
    // The height the text takes when laid out at wrapWidth (0: only its own line breaks break it).
    double TextHeight(const QString& text, double wrapWidth) const;
    double TextAscent() const;
    // Draws the text with its first baseline at y. Line breaks in the text start new lines; a wrap width above
    // 0 wraps it there, or with condense squeezes it onto one line no wider than the wrap width.
    void DrawText(const QString& text, double x, double y, double wrapWidth = 0, bool condense = false);
    // What a condensed line becomes: squeezed onto the wrap width, but, where a least squeeze is set, no further
    // than that (a schedule grid sets 3/4, a condensed face's width, so a long cell stays readable) and shortened
    // with an ellipsis past it; scale is the horizontal squeeze.
    struct Condensed {
        QString text;
        double scale = 1;
    };
    Condensed CondensedLine(const QString& line, double wrapWidth) const;
    // 0, the start: a condensed line is squeezed as far as its wrap width needs.
    void SetLeastCondense(double scale);
    double LeastCondense() const { return leastCondense_; }
    // Draws the text turned a quarter turn to read upwards: it starts at the anchor, runs up from it and lies to
    // its right. An empty family or a size of 0 takes the platform's default font.
    void DrawTurnedText(const QString& text, double x, double y, const QString& family, double points, quint32 colour);

    // ---- Shapes and pictures, in the current colour ----
    void DrawLine(double x1, double y1, double x2, double y2);
    void DrawRect(double x, double y, double width, double height);
    void FillRect(double x, double y, double width, double height);
    // The rectangles filled as one shape: the colour is set once, not once per rectangle.
    void FillRects(const QList<QRectF>& rects);
    void DrawPicture(const QImage& picture, double x, double y, double width = -1, double height = -1);

    // On a PDF document: the lines drawn from here on are written as strokes (see vlp::StrokeLines). Draws nothing
    // that shows, and a page that had nothing drawn on it still counts as empty.
    void KeepLinesStroked();

    // ---- Pages ----
    // Goes to the next page of a paged device (printer, PDF); False for any other surface. The page begins with
    // the first drawing on it, so a report that ends with a page break leaves no blank sheet behind.
    bool NextPage();
    // Whether anything was drawn on the current page (since the surface began, its last page break or
    // ForgetDrawing).
    bool Drawn() const { return drawn_; }
    void ForgetDrawing() { drawn_ = false; }

private:
    void SetUnits(qint64 deviceUnitsPerInch, qint64 pageUnitsPerInch);
    SurfaceState State() const;
    void InitFont();
    void Begin(Start start);
    void StartPainter();
    void Apply();
    // Before every drawing: the page break asked for comes now; the surface has drawn.
    bool Ready();
    QFont ShapedFont(const QFont& font, double points) const;
    // After every change of font_: the key its measured widths are kept under.
    void FontChanged();
    static QString FontKey(const QFont& font);
    double KeptWidth(const QString& fontKey, const QString& text, const QFont& font) const;

    std::function<void()> discard_;
    std::unique_ptr<QPaintDevice> owned_;
    QPaintDevice* device_ = nullptr;
    std::unique_ptr<QPainter> ownPainter_;
    QPainter* painter_ = nullptr;
    qint64 deviceUnits_ = 1;
    qint64 pageUnits_ = 1;
    QSizeF size_;
    QString family_ = QStringLiteral("Arial");
    QFont font_;
    // Widths of texts already measured, by font and text: reports measure the same names over and over, and
    // shaping a text costs far more than looking it up.
    QString fontKey_;
    // Looked up by the parts themselves: a key made by joining them cost more than the look-up it served.
    struct MeasureKey {
        QString font;
        double wrap = 0;
        QString text;
        friend bool operator==(const MeasureKey&, const MeasureKey&) = default;
        friend size_t qHash(const MeasureKey& k, size_t seed = 0) { return qHashMulti(seed, k.font, k.wrap, k.text); }
    };
    mutable QHash<MeasureKey, double> widths_;
    // One line of text as laid out in the current font, kept by font and text: a grid repeats the same names
    // thousands of times, and laying out is a large part of the cost of drawing a text into a PDF document.
    // A text met for the first time is only noted (seen, by its hash alone), and the painter draws it: most texts
    // of an issue list are drawn once, and the painter's own drawing lays out a line for less than a layout kept
    // for later. The second time it is laid out and kept. A hash met again for another text only lays that one
    // out the first time: the glyphs drawn are the same either way.
    struct Shaped {
        QList<QGlyphRun> runs;
        double ascent = 0;
    };
    struct FontTexts {
        QHash<QString, Shaped> shaped;
        QSet<size_t> seen;
    };
    // By font and underline; node-based, so that the current font's table stays where it is while others are added.
    mutable std::unordered_map<QString, FontTexts> fontTexts_;
    mutable FontTexts* texts_ = nullptr;  // the current font's, found on the first text drawn after a change
    // The text's layout when it was met before (laid out now if it was met once); nullptr the first time.
    const Shaped* Shape(const QString& text) const;
    void DrawLineOfText(const QString& text, const QPointF& baseline);
    // Heights of texts already measured, by font, wrap width and text: a grid measures every cell of every page.
    mutable QHash<MeasureKey, double> heights_;
    // The lines cut with an ellipsis, by font, the width they were cut to and the whole line.
    mutable QHash<MeasureKey, QString> elided_;
    // A text of several lines (or wrapped) as laid out in the current font, its lines placed as a painter places
    // them in a rectangle; kept by font, wrap width and text. fits False: it runs past the wrap width, and the
    // painter's own drawing clips it.
    struct LaidOut {
        QList<QGlyphRun> runs;
        bool fits = true;
        bool laidOut = false;  // False: met once, drawn by the painter (as a line met once)
    };
    mutable QHash<QString, LaidOut> laidOut_;
    // False when the text is not drawn from a layout kept here (not a PDF document, or a text the painter treats
    // apart); the caller draws it through the painter.
    bool DrawLaidOut(const QString& text, const QPointF& topLeft, double wrapWidth);
    double textSize_ = 12;
    quint32 colour_ = 0;
    double penSize_ = 1;
    bool pagePending_ = false;
    double leastCondense_ = 0;
    bool strokes_ = false;
    bool drawn_ = false;
    // A recording surface: the page being recorded and where finished pages go.
    std::unique_ptr<RecordedPage> page_;
    std::function<void(RecordedPage&&)> pageDone_;
};

// The caller's surface variable. Drawing operations take it by reference: a page break on the screen viewer puts
// the new page's surface into it, and the old one stops drawing.
using Surface = std::shared_ptr<Graphics>;
