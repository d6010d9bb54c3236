/*
 * Draws the schedule grid with the caller's painter: Background fills the picture, Columns and
 * PeriodRow add the frame, and Cells puts the events into it. They take their positions from a
 * Layout, so lines, backgrounds and texts meet only when each call gets the same values.
 * Background overwrites whatever the picture holds and therefore has to run first, while the cell
 * backgrounds leave the frame lines uncovered. Besides the painter, the one thing changed is the
 * map's continues table, which Cells writes.
 */
#include "mainwindow/GridPainter.h"

#include "data/Data_Display.h"
#include "mainwindow/GridMarks.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QRegularExpression>
#include <QTextOption>

#include <algorithm>

namespace GridPainter {

namespace {

// The grid colour codes.
constexpr qint64 kActivityBG = 101;
constexpr qint64 kMealBG = 102;
constexpr qint64 kSearch = 103;
constexpr qint64 kNormal = 200;
constexpr qint64 kError = 206;
constexpr qint64 kSmudge = 307;
constexpr qint64 kGroup = 308;

constexpr qint64 kMealPeriod = 2;
// The smallest a period name is made to fit its margin, as a part of the grid's font size.
constexpr double kLeastNameScale = 0.8;
const QColor kToday(0xFF, 0xFF, 0x48);

QColor Code(qint64 code) {
    return Colour(Data::GetColor(code));
}

void SetItalic(QPainter& g, bool on) {
    QFont f = g.font();
    if (f.italic() == on) return;
    f.setItalic(on);
    g.setFont(f);
}

}  // namespace

// The mask drops the top byte of the stored value, and QColor takes a QRgb as fully opaque, so a
// grid colour covers what lies under it.
QColor Colour(quint32 rgb) {
    return QColor(QRgb(rgb & 0xFFFFFF));
}

qint64 LineHeight(const QPainter& g) {
    QFont upright = g.font();
    // Measured upright so that the height does not depend on the italics Cells switches on for
    // hidden events. The result is cut down to whole pixels.
    upright.setItalic(false);
    const QFontMetricsF metrics(upright);
    return qint64(metrics.boundingRect(QRectF(0, 0, 100, 1e6), Qt::TextWordWrap, QStringLiteral("A")).height());
}

void DrawText(QPainter& g, const QString& text, double x, double y, double wrapWidth, bool condense) {
    if (text.isEmpty()) return;
    const QFontMetricsF metrics(g.font());
    if (condense) {
        g.drawText(QPointF(x, y), metrics.elidedText(text, Qt::ElideRight, std::max(0.0, wrapWidth)));
        return;
    }
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    // This overload lays text out from the top of the rectangle, so the ascent is taken off y to
    // put the first baseline there. The huge height keeps long text from being limited downwards.
    g.drawText(QRectF(x, y - metrics.ascent(), std::max(1.0, wrapWidth), 1e6), text, option);
}

void Background(QPainter& g, const QSize& size) {
    // Source mode replaces the old pixels, transparency included, instead of blending with them.
    // SourceOver is set again for the drawing that follows.
    g.setCompositionMode(QPainter::CompositionMode_Source);
    g.fillRect(QRect(QPoint(0, 0), size), Code(kActivityBG));
    g.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void Columns(QPainter& g, const Layout& l, const QStringList& headings, int todayColumn) {
    const QColor normal = Code(kNormal);
    g.setPen(QPen(normal, 1));
    g.drawLine(QPointF(l.margin, 0), QPointF(l.margin, l.YEnd()));
    const QFontMetricsF metrics(g.font());
    for (qint64 k = 0; k < l.columns; ++k) {
        const qint64 x = l.margin + k * l.column;
        const QString heading = headings.value(k);
        if (k == todayColumn) {
            // Starts one pixel right of the column's left line and ends above the heading line. It
            // does reach the pixel of the right-hand line, which is why that line is drawn
            // afterwards.
            g.fillRect(QRect(int(x + 1), -1, int(l.column), int(l.heading)), kToday);
            g.setPen(QPen(Qt::black, 1));
        }
        // A heading wider than the column starts at the column's left edge rather than left of it,
        // and DrawText then shortens it.
        const double left = x + std::max(0.0, (l.column - metrics.horizontalAdvance(heading)) / 2);
        DrawText(g, heading, left, l.heading - 2, l.column, true);
        g.setPen(QPen(normal, 1));
        g.drawLine(QPointF(x + l.column, 0), QPointF(x + l.column, l.YEnd()));
    }
    g.drawLine(QPointF(0, l.heading), QPointF(l.XLast(), l.heading));
}

QStringList PeriodLines(const QFontMetricsF& metrics, const QString& name, double width, int maxLines) {
    static const QRegularExpression gaps(QStringLiteral("\\s+"));
    const QStringList words = name.split(gaps, Qt::SkipEmptyParts);
    QStringList lines;
    QString line;
    for (const QString& word : words) {
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (line.isEmpty() || metrics.horizontalAdvance(joined) <= width) {
            line = joined;
        } else {
            lines << line;
            line = word;
        }
    }
    if (!line.isEmpty()) lines << line;
    // What the row cannot hold joins its last line, which ends in an ellipsis; so does a word wider than the margin.
    maxLines = std::max(1, maxLines);
    // With maxLines 2, the lines "Morning", "Free Swim", "Lessons" become "Morning" and "Free Swim
    // Lessons…"; the width check below then shortens the second one to fit.
    if (lines.size() > maxLines) {
        const QString rest = lines.mid(maxLines - 1).join(QLatin1Char(' '));
        lines = lines.mid(0, maxLines - 1);
        lines << rest + QChar(0x2026);
    }
    for (QString& l : lines)
        if (metrics.horizontalAdvance(l) > width) l = metrics.elidedText(l, Qt::ElideRight, width);
    return lines;
}

void PeriodRow(QPainter& g, const Layout& l, qint64 r, const QString& name) {
    const qint64 y = l.heading + (r + 1) * l.row;
    g.setPen(QPen(Code(kNormal), 1));
    g.drawLine(QPointF(0, y), QPointF(l.XLast(), y));
    if (name.trimmed().isEmpty()) return;
    // The box stays inside the row's lines: with a heading of 20 and rows of 40, row 0 closes at y
    // 60 and its box runs from 21 for 38 pixels.
    const QRectF box(5, y - l.row + 1, std::max<double>(1, l.margin - 6), std::max<double>(1, l.row - 2));
    g.save();
    // Wrapped between words only. A word wider than the margin makes the name smaller, down to a size still
    // easily read; past that the word is cut with an ellipsis rather than broken over lines.
    QFont font = g.font();
    double widest = 0;
    {
        const QFontMetricsF metrics(font);
        static const QRegularExpression gaps(QStringLiteral("\\s+"));
        for (const QString& word : name.split(gaps, Qt::SkipEmptyParts))
            widest = std::max(widest, metrics.horizontalAdvance(word));
    }
    if (widest > box.width()) {
        // In a box 60 wide, a word of 66 scales the font by about 0.91. A word of 100 stops at
        // 0.8, is still about 80 wide, and is cut by PeriodLines.
        const double scale = std::max(kLeastNameScale, box.width() / widest);
        // Qt reports -1 for the point size of a font set in pixels, so the size is changed in the
        // unit the font uses.
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * scale);
        else if (font.pixelSize() > 0)
            font.setPixelSize(std::max(1, int(font.pixelSize() * scale)));
        g.setFont(font);
    }
    const QFontMetricsF metrics(g.font());
    const QStringList lines = PeriodLines(metrics, name, box.width(), int(box.height() / metrics.lineSpacing()));
    double baseline =
        box.top() + std::max(0.0, (box.height() - lines.size() * metrics.lineSpacing()) / 2) + metrics.ascent();
    g.setClipRect(box);
    for (const QString& line : lines) {
        g.drawText(QPointF(box.left(), baseline), line);
        baseline += metrics.lineSpacing();
    }
    g.restore();
}

void Cells(QPainter& g, const Layout& l, const CellSource& s, GridCells::Map& map) {
    const qint64 W = l.column;
    const qint64 R = l.row;
    const qint64 L = l.lineHeight;
    static const GridCells::Displays kNone;
    const GridCells::Displays& displays = s.displays ? *s.displays : kNone;
    for (qint64 k = 0; k < l.columns; ++k) {
        const qint64 d = s.col1Day + k;
        const qint64 X = l.margin + k * W + 2;
        for (qint64 r = 0; r < l.rows; ++r) {
            // T is the line above the row and Y the baseline of the first text line, one line
            // height below it.
            const qint64 T = l.heading + r * R;
            const qint64 Y = T + L;
            const QRect background(int(X - 1), int(T + 1), int(W - 1), int(R - 2));
            if (s.rowTypes.value(r) == kMealPeriod) g.fillRect(background, Code(kMealBG));
            // Filled after the meal colour, so a search hit in a meal row shows as a hit.
            if (GridCells::At(map.search, d, r)) g.fillRect(background, Code(kSearch));

            // The sign selects the case: a positive value is an event ID, a negative one a count
            // shown as a number (-3 gives "** 3 **"), and 0 leaves the cell without text.
            const qint64 e = GridCells::At(map.events, d, r);
            if (e > 0) {
                const GridCells::EventDisplay shown = displays.value(e);
                const double smudgeLeft = X + W / 2.0 - 17;
                if (shown.continuedFrom) GridMarks::TopSmudge(g, QPointF(smudgeLeft, T), Code(kSmudge));
                bool continues = false;
                const qint64 group = GridCells::At(map.groupStatus, d, r);
                if (s.showGroup && group > 0)
                    GridMarks::Group(g, QPointF(X + W - 18, Y - 12), Code(kGroup), group == 2);
                if (shown.continues) {
                    GridMarks::BottomSmudge(g, QPointF(smudgeLeft, T + R - 14), Code(kSmudge));
                    continues = true;
                }
                if (d < map.continues.size() && r < map.continues[d].size()) map.continues[d][r] = continues;

                SetItalic(g, shown.hidden);
                g.setPen(QPen(shown.colour ? Colour(*shown.colour) : Code(kNormal), 1));
                DrawText(g, shown.text, X, Y, W - 2, true);
                // With a line height of 14, a row of 50 holds text, location and bunks; a row of
                // 30 drops the location and keeps the bunks; a row of 28 shows the text alone.
                if (3 * L < R) {
                    DrawText(g, shown.location, X, Y + L, W - 2, true);
                    DrawText(g, shown.bunks, X, Y + 2 * L, W - 2, true);
                } else if (2 * L < R) {
                    DrawText(g, shown.bunks, X, Y + L, W - 2, true);
                }
            } else if (e < 0) {
                g.setPen(QPen(Code(kError), 1));
                SetItalic(g, false);
                DrawText(g, QStringLiteral("** ") + QString::number(-e) + QStringLiteral(" **"), X, Y, W - 2, false);
            }
        }
    }
    SetItalic(g, false);
}

}  // namespace GridPainter
