#include "platform/Graphics.h"

#include "platform/Fonts.h"
#include "platform/PageRecording.h"

#include <QColor>
#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Large enough for any page; a layout rectangle of this size never wraps or cuts a text.
constexpr double kUnbounded = 1.0e6;
constexpr double kQuarterTurn = -90.0;

QColor ToColor(quint32 colour) {
    return QColor(int((colour >> 16) & 0xFF), int((colour >> 8) & 0xFF), int(colour & 0xFF),
                  255 - int((colour >> 24) & 0xFF));
}

}  // namespace

Graphics::Graphics(QPaintDevice* device, qint64 deviceUnitsPerInch, qint64 pageUnitsPerInch) : device_(device) {
    SetUnits(deviceUnitsPerInch, pageUnitsPerInch);
    Begin(Start::Now);
}

Graphics::Graphics(std::unique_ptr<QPaintDevice> device, qint64 deviceUnitsPerInch, qint64 pageUnitsPerInch,
                   Start start)
    : owned_(std::move(device)) {
    device_ = owned_.get();
    SetUnits(deviceUnitsPerInch, pageUnitsPerInch);
    Begin(start);
}

void Graphics::SetUnits(qint64 deviceUnitsPerInch, qint64 pageUnitsPerInch) {
    if (deviceUnitsPerInch > 0 && pageUnitsPerInch > 0) {
        deviceUnits_ = deviceUnitsPerInch;
        pageUnits_ = pageUnitsPerInch;
    }
}

Graphics::Graphics(QPainter& painter, const QSizeF& size) : painter_(&painter), size_(size) {
    InitFont();
    Apply();
}

Graphics::Graphics(const QSizeF& size, std::function<void(RecordedPage&&)> pageDone)
    : size_(size), pageDone_(std::move(pageDone)) {
    InitFont();
    page_ = std::make_unique<RecordedPage>(State());
}

SurfaceState Graphics::State() const {
    return SurfaceState{family_, textSize_, font_.bold(),   font_.underline(),
                        colour_, penSize_,  leastCondense_, strokes_};
}

Graphics::~Graphics() {
    End();
}

void Graphics::InitFont() {
    // Points as pixels: one point is one page unit on every surface, whatever the screen's resolution. Without
    // hinting, a text measures the same on the screen viewer, the PDF file and the printer.
    font_.setFamily(Fonts::Make(family_).family());
    font_.setHintingPreference(QFont::PreferNoHinting);
    font_.setPixelSize(int(textSize_));
    FontChanged();
}

void Graphics::FontChanged() {
    fontKey_ = FontKey(font_);
    texts_ = nullptr;
}

QString Graphics::FontKey(const QFont& font) {
    return font.family() + QChar(0x1f) + QString::number(font.pixelSize()) + QChar(0x1f) +
           QString::number(font.weight()) + QChar(0x1f);
}

void Graphics::Begin(Start start) {
    InitFont();
    if (!device_) return;
    // Multiplied before dividing: a page of whole points measures whole points, with no rounding error that a
    // truncation would turn into a unit less.
    size_ = QSizeF(double(device_->width()) * double(pageUnits_) / double(deviceUnits_),
                   double(device_->height()) * double(pageUnits_) / double(deviceUnits_));
    if (start == Start::Now) StartPainter();
}

void Graphics::StartPainter() {
    if (painter_ || !device_) return;
    ownPainter_ = std::make_unique<QPainter>();
    if (!ownPainter_->begin(device_)) {
        ownPainter_.reset();
        device_ = nullptr;  // a device that cannot be painted on takes nothing more
        return;
    }
    painter_ = ownPainter_.get();
    Apply();
}

void Graphics::End() {
    if (page_) {
        const std::unique_ptr<RecordedPage> last = std::move(page_);
        const std::function<void(RecordedPage &&)> done = std::exchange(pageDone_, nullptr);
        if (done) done(std::move(*last));
    }
    if (ownPainter_) {
        if (ownPainter_->isActive()) ownPainter_->end();
        ownPainter_.reset();
    }
    painter_ = nullptr;
    owned_.reset();
    device_ = nullptr;
}

void Graphics::Discard() {
    if (painter_ && discard_) std::exchange(discard_, nullptr)();
    page_.reset();
    pageDone_ = nullptr;
    End();
}

void Graphics::Apply() {
    if (!painter_) return;
    if (ownPainter_) {
        const double scale = double(deviceUnits_) / double(pageUnits_);
        painter_->resetTransform();
        painter_->scale(scale, scale);
    }
    // Crisp lines and bars, as on paper; only text is smoothed.
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    QPen pen(ToColor(colour_));
    pen.setWidthF(penSize_);
    pen.setCapStyle(Qt::SquareCap);
    painter_->setPen(pen);
    painter_->setFont(font_);
}

void Graphics::SetTextFont(const QString& family) {
    family_ = family;
    font_.setFamily(Fonts::Make(family).family());
    FontChanged();
    Apply();
    if (page_) page_->Add(RecordedPage::Call::Font, 0, 0, 0, 0, family);
}

void Graphics::SetTextSize(double points) {
    textSize_ = std::max(1.0, std::floor(points));
    font_.setPixelSize(int(textSize_));
    FontChanged();
    Apply();
    if (page_) page_->Add(RecordedPage::Call::Size, textSize_);
}

void Graphics::SetBold(bool on) {
    font_.setBold(on);
    FontChanged();
    Apply();
    if (page_) page_->Add(RecordedPage::Call::Bold, 0, 0, 0, 0, QString(), QString(), 0, on);
}

void Graphics::SetUnderline(bool on) {
    font_.setUnderline(on);
    texts_ = nullptr;
    Apply();
    if (page_) page_->Add(RecordedPage::Call::Underline, 0, 0, 0, 0, QString(), QString(), 0, on);
}

void Graphics::SetForeColor(quint32 colour) {
    colour_ = colour;
    Apply();
    if (page_) page_->Add(RecordedPage::Call::Colour, 0, 0, 0, 0, QString(), QString(), colour);
}

void Graphics::SetPenSize(double size) {
    penSize_ = size;
    Apply();
    if (page_) page_->Add(RecordedPage::Call::Pen, size);
}

void Graphics::SetLeastCondense(double scale) {
    leastCondense_ = scale;
    if (page_) page_->Add(RecordedPage::Call::LeastCondense, scale);
}

double Graphics::TextWidth(const QString& text) const {
    return KeptWidth(fontKey_, text, font_);
}

double Graphics::TextWidth(const QString& text, const QFont& font) const {
    return KeptWidth(FontKey(font), text, font);
}

double Graphics::KeptWidth(const QString& fontKey, const QString& text, const QFont& font) const {
    const MeasureKey key{fontKey, 0, text};
    const auto known = widths_.constFind(key);
    if (known != widths_.cend()) return *known;
    const double widest = MeasureWidth(text, font);
    // A bound on what a long run keeps.
    if (widths_.size() >= 100000) widths_.clear();
    widths_.insert(key, widest);
    return widest;
}

double Graphics::MeasureWidth(const QString& text, const QFont& font) {
    const QFontMetricsF fm(font);
    double widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

double Graphics::TextHeight(const QString& text, double wrapWidth) const {
    const MeasureKey key{fontKey_, wrapWidth, text};
    const auto known = heights_.constFind(key);
    if (known != heights_.cend()) return *known;
    const QFontMetricsF fm(font_);
    const int flags = Qt::AlignLeft | Qt::AlignTop | (wrapWidth > 0 ? Qt::TextWordWrap : 0);
    const QRectF area(0, 0, wrapWidth > 0 ? wrapWidth : kUnbounded, kUnbounded);
    const double height = fm.boundingRect(area, flags, text.isEmpty() ? QStringLiteral(" ") : text).height();
    // A bound on what a long run keeps.
    if (heights_.size() >= 100000) heights_.clear();
    heights_.insert(key, height);
    return height;
}

double Graphics::TextAscent() const {
    return QFontMetricsF(font_).ascent();
}

bool Graphics::Ready() {
    if (page_) {
        if (pagePending_) {
            pagePending_ = false;
            // The next page begins in the state the surface is in now.
            std::unique_ptr<RecordedPage> done = std::exchange(page_, std::make_unique<RecordedPage>(State()));
            // Pages of one report draw about as much as each other: the next one's calls find their room made.
            page_->Reserve(done->Calls());
            pageDone_(std::move(*done));
        }
        drawn_ = true;
        return true;
    }
    StartPainter();
    if (!painter_) return false;
    if (pagePending_) {
        pagePending_ = false;
        auto* paged = dynamic_cast<QPagedPaintDevice*>(device_);
        if (paged && paged->newPage()) Apply();  // a new page keeps nothing of the painter's state everywhere
    }
    drawn_ = true;
    return true;
}

const Graphics::Shaped* Graphics::Shape(const QString& text) const {
    // Bounds on what a long run keeps.
    constexpr size_t kKeptFonts = 16;
    constexpr qsizetype kKeptLayouts = 20000;
    constexpr qsizetype kKeptHashes = 100000;
    if (!texts_) {
        const QString key = fontKey_ + (font_.underline() ? QStringLiteral("u") : QString());
        auto it = fontTexts_.find(key);
        if (it == fontTexts_.end()) {
            if (fontTexts_.size() >= kKeptFonts) fontTexts_.clear();
            it = fontTexts_.emplace(key, FontTexts{}).first;
        }
        texts_ = &it->second;
    }
    auto known = texts_->shaped.constFind(text);
    if (known != texts_->shaped.cend()) return &*known;
    const size_t hash = qHash(text);
    if (!texts_->seen.contains(hash)) {
        if (texts_->seen.size() >= kKeptHashes) texts_->seen.clear();
        texts_->seen.insert(hash);
        return nullptr;
    }
    if (texts_->shaped.size() >= kKeptLayouts) texts_->shaped.clear();
    Shaped shaped;
    QTextLayout layout(text, font_);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (line.isValid()) {
        shaped.runs = line.glyphRuns();
        shaped.ascent = line.ascent();
    }
    return &*texts_->shaped.insert(text, shaped);
}

void Graphics::DrawLineOfText(const QString& text, const QPointF& baseline) {
    // Only a PDF document takes the laid-out glyphs as it takes the text (it writes the same page from them);
    // other surfaces, a screen reader's or a test's among them, are handed the text itself, and so is a PDF
    // document a text it meets for the first time.
    const QPaintEngine* engine = painter_->paintEngine();
    const Shaped* shaped = engine && engine->type() == QPaintEngine::Pdf ? Shape(text) : nullptr;
    if (!shaped) {
        painter_->drawText(baseline, text);
        return;
    }
    for (const QGlyphRun& run : shaped->runs)
        painter_->drawGlyphRun(QPointF(baseline.x(), baseline.y() - shaped->ascent), run);
}

bool Graphics::DrawLaidOut(const QString& text, const QPointF& topLeft, double wrapWidth) {
    const QPaintEngine* engine = painter_->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Pdf) return false;
    // Length variants are the painter's to choose.
    if (text.contains(QChar(0x9c))) return false;
    const QString key = fontKey_ + (font_.underline() ? QStringLiteral("u") : QString()) + QChar(0x1f) +
                        QString::number(wrapWidth) + QChar(0x1f) + text;
    auto known = laidOut_.find(key);
    if (known == laidOut_.end()) {
        // Met for the first time: the painter draws it (see Shaped).
        if (laidOut_.size() >= 20000) laidOut_.clear();
        laidOut_.insert(key, LaidOut{});
        return false;
    }
    if (!known->laidOut) {
        // As the painter lays out a text in a rectangle: line breaks start lines, returns and tabs are blanks,
        // each line from the next whole unit below the one before.
        QString lines = text;
        for (QChar& c : lines) {
            if (c == QLatin1Char('\n'))
                c = QChar::LineSeparator;
            else if (c == QLatin1Char('\r') || c == QLatin1Char('\t'))
                c = QLatin1Char(' ');
        }
        QTextLayout layout(lines, font_);
        QTextOption option = layout.textOption();
        option.setTextDirection(painter_->layoutDirection());
        option.setAlignment(Qt::AlignLeft);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        const double lineWidth = wrapWidth > 0 ? wrapWidth : double(0x01000000);
        const double leading = QFontMetricsF(font_).leading();
        double height = -leading;
        double width = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(lineWidth);
            height = std::ceil(height + leading);
            line.setPosition(QPointF(0, height));
            height += line.ascent() + line.descent();
            width = std::max(width, line.naturalTextWidth());
        }
        layout.endLayout();
        known->runs = layout.glyphRuns();
        known->fits = width <= (wrapWidth > 0 ? wrapWidth : kUnbounded);
        known->laidOut = true;
    }
    if (!known->fits) return false;
    for (const QGlyphRun& run : known->runs) painter_->drawGlyphRun(topLeft, run);
    return true;
}

void Graphics::DrawText(const QString& text, double x, double y, double wrapWidth, bool condense) {
    if (text.isEmpty() || !Ready()) return;
    if (page_) {
        page_->Add(RecordedPage::Call::Text, x, y, wrapWidth, 0, text, QString(), 0, condense);
        return;
    }
    if (condense && wrapWidth > 0) {
        QString line = text;
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
        const double width = TextWidth(line);
        // A line that fits is drawn as it is: saving and restoring the painter costs a full state change on
        // every surface, and a page of a grid draws thousands of such lines.
        if (width <= wrapWidth) {
            DrawLineOfText(line, QPointF(x, y));
            return;
        }
        const Condensed fitted = CondensedLine(line, wrapWidth);
        painter_->save();
        painter_->translate(x, y);
        painter_->scale(fitted.scale, 1.0);
        DrawLineOfText(fitted.text, QPointF(0, 0));
        painter_->restore();
        return;
    }
    if (wrapWidth > 0 || text.contains(QLatin1Char('\n'))) {
        const int flags = Qt::AlignLeft | Qt::AlignTop | (wrapWidth > 0 ? Qt::TextWordWrap : 0);
        const QRectF area(x, y - TextAscent(), wrapWidth > 0 ? wrapWidth : kUnbounded, kUnbounded);
        if (!DrawLaidOut(text, area.topLeft(), wrapWidth)) painter_->drawText(area, flags, text);
        return;
    }
    DrawLineOfText(text, QPointF(x, y));
}

Graphics::Condensed Graphics::CondensedLine(const QString& line, double wrapWidth) const {
    const double width = TextWidth(line);
    if (width <= wrapWidth || wrapWidth <= 0) return {line, 1.0};
    if (leastCondense_ <= 0 || width * leastCondense_ <= wrapWidth) return {line, wrapWidth / width};
    // Cutting a text shapes it again and again: a grid cuts the same long names on every page.
    const MeasureKey key{fontKey_, wrapWidth / leastCondense_, line};
    auto known = elided_.constFind(key);
    if (known == elided_.cend()) {
        if (elided_.size() >= 100000) elided_.clear();
        known = elided_.insert(key, QFontMetricsF(font_).elidedText(line, Qt::ElideRight, key.wrap));
    }
    const QString shortened = *known;
    const double shortWidth = TextWidth(shortened);
    return {shortened, shortWidth > wrapWidth ? wrapWidth / shortWidth : 1.0};
}

QFont Graphics::ShapedFont(const QFont& font, double points) const {
    QFont f = font;
    f.setHintingPreference(QFont::PreferNoHinting);
    if (points > 0) f.setPixelSize(std::max(1, int(points)));
    return f;
}

void Graphics::DrawTurnedText(const QString& text, double x, double y, const QString& family, double points,
                              quint32 colour) {
    if (text.isEmpty() || !Ready()) return;
    if (page_) {
        page_->Add(RecordedPage::Call::TurnedText, x, y, points, 0, text, family, colour);
        return;
    }
    QFont f = ShapedFont(family.isEmpty() ? QFont() : Fonts::Make(family), points);
    painter_->save();
    painter_->translate(x, y);
    painter_->rotate(kQuarterTurn);
    painter_->setFont(f);
    painter_->setPen(ToColor(colour));
    // Turned, the text's top edge lies on the anchor's vertical line, so the text stands to its right.
    painter_->drawText(QPointF(0, QFontMetricsF(f).ascent()), text);
    painter_->restore();
}

void Graphics::DrawLine(double x1, double y1, double x2, double y2) {
    if (!Ready()) return;
    if (page_) {
        page_->Add(RecordedPage::Call::Line, x1, y1, x2, y2);
        return;
    }
    painter_->drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void Graphics::DrawRect(double x, double y, double width, double height) {
    if (!Ready()) return;
    if (page_) {
        page_->Add(RecordedPage::Call::Rect, x, y, width, height);
        return;
    }
    painter_->save();
    painter_->setBrush(Qt::NoBrush);
    painter_->drawRect(QRectF(x, y, width, height));
    painter_->restore();
}

void Graphics::FillRect(double x, double y, double width, double height) {
    if (!Ready()) return;
    if (page_) {
        page_->Add(RecordedPage::Call::Fill, x, y, width, height);
        return;
    }
    painter_->fillRect(QRectF(x, y, width, height), ToColor(colour_));
}

void Graphics::FillRects(const QList<QRectF>& rects) {
    if (rects.isEmpty() || !Ready()) return;
    if (page_) {
        page_->AddFills(rects);
        return;
    }
    painter_->save();
    painter_->setPen(Qt::NoPen);
    painter_->setBrush(ToColor(colour_));
    painter_->drawRects(rects.constData(), int(rects.size()));
    painter_->restore();
}

void Graphics::DrawPicture(const QImage& picture, double x, double y, double width, double height) {
    if (picture.isNull() || !Ready()) return;
    if (page_) {
        page_->AddPicture(picture, x, y, width, height);
        return;
    }
    const double w = width < 0 ? picture.width() : width;
    const double h = height < 0 ? picture.height() : height;
    painter_->drawImage(QRectF(x, y, w, h), picture);
}

void Graphics::KeepLinesStroked() {
    // Qt's PDF engine judges the pen at the painter's first state update, before the opacity has reached it, and
    // takes it for one it cannot stroke: every line is then filled as an outline of nine points until the pen is
    // set again. An empty fill sets it again (it puts the pen aside and back); once stroked, lines stay stroked,
    // and every change of the painter's transform (each condensed text) restates the pen.
    const bool drawn = drawn_;
    strokes_ = true;
    if (page_) {
        if (Ready()) page_->Add(RecordedPage::Call::Strokes);
    } else {
        FillRect(0, 0, 0, 0);
    }
    if (!drawn) drawn_ = false;
}

bool Graphics::NextPage() {
    if (!page_ && !dynamic_cast<QPagedPaintDevice*>(device_)) return false;
    // The break comes with the next drawing, and only after a page that got some: a report never leaves a
    // blank sheet, neither at its end nor at its start.
    if (drawn_) {
        pagePending_ = true;
        drawn_ = false;
    }
    return true;
}
