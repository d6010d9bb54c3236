// A page of a surface's drawing kept to be drawn again on another surface: a long PDF file is drawn in chunks of
// pages on worker threads while the report goes on recording the next pages. What is kept is the surface's own
// calls (the state the page began in, every change of font, colour and pen, every text, line, fill and picture),
// so the page drawn again is the page the report drew: the same surface code lays it out and paints it.
#pragma once

#include "platform/Graphics.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QtGlobal>

#include <vector>

// What a surface's drawing depends on besides the calls themselves.
struct SurfaceState {
    QString family = QStringLiteral("Arial");
    double textSize = 12;
    bool bold = false;
    bool underline = false;
    quint32 colour = 0;
    double penSize = 1;
    double leastCondense = 0;
    bool strokes = false;  // lines are kept as strokes (Graphics::KeepLinesStroked)
};

class RecordedPage {
public:
    enum class Call : quint8 {
        Font,
        Size,
        Bold,
        Underline,
        Colour,
        Pen,
        LeastCondense,
        Strokes,
        Text,
        TurnedText,
        Line,
        Rect,
        Fill,
        Fills,
        Picture
    };
    explicit RecordedPage(const SurfaceState& start) : start_(start) {}

    void Add(Call call, double a = 0, double b = 0, double c = 0, double d = 0, const QString& text = QString(),
             const QString& family = QString(), quint32 number = 0, bool flag = false);
    void AddFills(const QList<QRectF>& rects);
    void AddPicture(const QImage& picture, double x, double y, double width, double height);

    // Draws the page on g. The first page drawn on a surface first gives it the state the page began in; every
    // later one begins with a page break.
    void Play(Graphics& g, bool first) const;
    void Reserve(qsizetype calls) { ops_.reserve(size_t(calls)); }
    // How much the page draws: its calls.
    [[nodiscard]] qsizetype Calls() const { return qsizetype(ops_.size()); }

private:
    struct Op {
        Call call;
        bool flag;
        quint32 number;  // a colour, or the index of the fills or the picture
        double a, b, c, d;
        QString text;
        QString family;
    };
    SurfaceState start_;
    std::vector<Op> ops_;
    QList<QList<QRectF>> fills_;
    QList<QImage> pictures_;
};
