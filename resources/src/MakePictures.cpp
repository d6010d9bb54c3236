// Makes the program's small pictures: icons of the Tango icon library (public domain, Debian's tango-icon-theme)
// and our own drawings below, each saved under the exact file name and format the program loads. Run by hand
// through make-pictures beside this file; the results are kept in the tree, so the build never runs this.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The Tango palette, so our drawings sit well beside the library's icons.
const QColor Butter1(0xfc, 0xe9, 0x4f), Butter3(0xc4, 0xa0, 0x00);
const QColor Orange1(0xfc, 0xaf, 0x3e), Orange2(0xf5, 0x79, 0x00), Orange3(0xce, 0x5c, 0x00);
const QColor Chocolate1(0xe9, 0xb9, 0x6e), Chocolate3(0x8f, 0x59, 0x02);
const QColor Chameleon1(0x8a, 0xe2, 0x34), Chameleon2(0x73, 0xd2, 0x16), Chameleon3(0x4e, 0x9a, 0x06);
const QColor Sky1(0x72, 0x9f, 0xcf), Sky2(0x34, 0x65, 0xa4), Sky3(0x20, 0x4a, 0x87);
const QColor Plum1(0xad, 0x7f, 0xa8);
const QColor Scarlet1(0xef, 0x29, 0x29), Scarlet2(0xcc, 0x00, 0x00), Scarlet3(0xa4, 0x00, 0x00);
const QColor Alu1(0xee, 0xee, 0xec), Alu2(0xd3, 0xd7, 0xcf), Alu3(0xba, 0xbd, 0xb6), Alu4(0x88, 0x8a, 0x85),
    Alu5(0x55, 0x57, 0x53), Alu6(0x2e, 0x34, 0x36);

// Round caps reach half the pen's width past a line's end points, so strokes come out longer than
// their coordinates say; drawings that run near an edge have to allow for it.
QPen Pen(const QColor& colour, double width = 1.0) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// ---- Shapes shared by several drawings (coordinates in a 32-unit box unless said) ----

// A sheet of paper with a folded top-right corner.
void Page(QPainter& p, const QRectF& r, const QColor& fill = Qt::white) {
    // The fold is a quarter of the width, whatever the height: a sheet 19 wide loses a corner of
    // 4.75, one 29 wide a corner of 7.25.
    const double f = r.width() / 4;
    QPainterPath sheet;
    sheet.moveTo(r.left(), r.top());
    sheet.lineTo(r.right() - f, r.top());
    sheet.lineTo(r.right(), r.top() + f);
    sheet.lineTo(r.right(), r.bottom());
    sheet.lineTo(r.left(), r.bottom());
    sheet.closeSubpath();
    p.setPen(Pen(Alu4));
    p.setBrush(fill);
    p.drawPath(sheet);
    QPainterPath fold;
    // This path stays open: filling closes it by itself, while the pen draws just the two inner
    // edges. The slanting edge already has its line from the sheet's outline.
    fold.moveTo(r.right() - f, r.top());
    fold.lineTo(r.right() - f, r.top() + f);
    fold.lineTo(r.right(), r.top() + f);
    p.setBrush(Alu2);
    p.drawPath(fold);
}

// Grey text lines across a page.
void TextLines(QPainter& p, double left, double right, double top, double bottom, double step) {
    p.setPen(Pen(Alu4, 1.0));
    // The bottom is included, so a span of 8.5 to 12.5 with step 4 gives two lines, while 25.5 to
    // 28 with step 3 gives one. A top below the bottom draws nothing. The step must be above zero,
    // or the loop would not end.
    for (double y = top; y <= bottom; y += step) p.drawLine(QPointF(left, y), QPointF(right, y));
}

// A check mark: a dark outline under a light stroke, inside the box r.
void Tick(QPainter& p, const QRectF& r) {
    QPainterPath mark;
    mark.moveTo(r.left() + r.width() * 0.12, r.top() + r.height() * 0.55);
    mark.lineTo(r.left() + r.width() * 0.40, r.top() + r.height() * 0.82);
    mark.lineTo(r.left() + r.width() * 0.88, r.top() + r.height() * 0.18);
    // The stroke grows with the box, but the dark rim does not: the pen beneath is 2 wider, which
    // leaves 1 unit showing on each side at every size.
    const double w = r.width() * 0.22;
    // The mark is an open path, and drawPath would fill it with whatever brush the painter still
    // holds, turning the tick into a triangle.
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(Chameleon3, w + 2));
    p.drawPath(mark);
    p.setPen(Pen(Chameleon2, w));
    p.drawPath(mark);
}

// A red cross-out mark centred on c.
void Cross(QPainter& p, QPointF c, double half, double width) {
    // Both dark strokes go down before either light one. Done one diagonal at a time, the second
    // dark stroke would cut across the first light one. The extra 1.5 of width shows as a rim of
    // 0.75 on each side.
    p.setPen(Pen(Scarlet3, width + 1.5));
    p.drawLine(c + QPointF(-half, -half), c + QPointF(half, half));
    p.drawLine(c + QPointF(-half, half), c + QPointF(half, -half));
    p.setPen(Pen(Scarlet1, width));
    p.drawLine(c + QPointF(-half, -half), c + QPointF(half, half));
    p.drawLine(c + QPointF(-half, half), c + QPointF(half, -half));
}

// A pencil lying from bottom-left (its point) to top-right, in a 32-unit box.
void Pencil(QPainter& p) {
    p.save();
    p.translate(16, 16);
    p.rotate(-45);
    // Body along the x axis from -13 (point) to 13 (eraser), 8 wide.
    QPainterPath wood;
    wood.moveTo(-13, 0);
    wood.lineTo(-6, -4);
    wood.lineTo(-6, 4);
    wood.closeSubpath();
    p.setPen(Pen(Chocolate3, 1));
    p.setBrush(Chocolate1);
    p.drawPath(wood);
    QPainterPath lead;
    // The lead shares the wood's tip and follows its taper: at -10.5 the wood is 4 * 2.5 / 7,
    // about 1.43, to either side of the axis, and the lead 1.4.
    lead.moveTo(-13, 0);
    lead.lineTo(-10.5, -1.4);
    lead.lineTo(-10.5, 1.4);
    lead.closeSubpath();
    p.setBrush(Alu6);
    p.setPen(Pen(Alu6, 0.5));
    p.drawPath(lead);
    p.setPen(Pen(Orange3, 1));
    p.setBrush(Orange1);
    p.drawRect(QRectF(-6, -4, 14, 8));
    p.setPen(Pen(Orange2, 1));
    p.drawLine(QPointF(-6, 0), QPointF(8, 0));
    p.setPen(Pen(Alu5, 1));
    p.setBrush(Alu3);
    p.drawRect(QRectF(8, -4, 3, 8));
    p.setPen(Pen(Scarlet3, 1));
    p.setBrush(Plum1.lighter(120));
    p.drawRoundedRect(QRectF(11, -4, 3, 8), 1.5, 1.5);
    p.restore();
}

// A report: a page with a small bar chart over text lines, in a 32-unit box.
void ReportPage(QPainter& p, const QRectF& r) {
    Page(p, r);
    // The bars stand on the middle of the page and the text starts 3 below them. For the box 17 by
    // 23 at (7.5, 4.5) the base is 16, the tallest bar rises 23 * 0.35 * 0.8 = 6.44 to 9.56, just
    // under the fold's edge at 8.75, and the text lines fall at 19, 22 and 25.
    const double x = r.left() + 3, base = r.top() + r.height() * 0.5;
    const double bars[] = {0.35, 0.6, 0.45, 0.8};
    const QColor colours[] = {Sky1, Chameleon2, Orange1, Scarlet1};
    // Each bar gets a quarter of the width less 8, and is drawn 1 narrower to leave a gap. A box
    // 17 wide gives steps of 2.25 and bars of 1.25; the box must be wider than 12 for the bars to
    // have any width.
    const double bw = (r.width() - 8) / 4;
    for (int i = 0; i < 4; ++i) {
        const double h = (r.height() * 0.35) * bars[i];
        p.setPen(Pen(colours[i].darker(150), 0.8));
        p.setBrush(colours[i]);
        p.drawRect(QRectF(x + i * bw, base - h, bw - 1, h));
    }
    TextLines(p, r.left() + 3, r.right() - 3, base + 3, r.bottom() - 2.5, 3);
}

// The face of a picture push button: a rounded square, plain when resting, lit and sunk when pressed.
void ButtonFace(QPainter& p, bool pressed) {
    QLinearGradient shade(0, 0, 0, 32);
    if (pressed) {
        shade.setColorAt(0, QColor(0xc6, 0xdb, 0xf2));
        shade.setColorAt(1, QColor(0x9c, 0xbf, 0xe6));
    } else {
        shade.setColorAt(0, Qt::white);
        shade.setColorAt(1, Alu2);
    }
    p.setPen(Pen(pressed ? Sky2 : Alu4, 1));
    p.setBrush(shade);
    p.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 5, 5);
    // The shift is left on the painter on purpose of the sunk look: what the caller draws next
    // moves right by 0.5 and down by 1 with the face. It ends with the painter, and Drawn makes a
    // new one for each picture.
    if (pressed) p.translate(0.5, 1);
}

// A person: head and shoulders, in a box w by h.
void Person(QPainter& p, double w, double h, const QColor& shirt, const QColor& shirtDark) {
    // The head is sized from the width but placed by the height, so the two must suit each other
    // for it to meet the shoulders. In a box 16 by 20 the head ends at about 8.99 and the
    // shoulders peak at 9; at 24 by 29 it overlaps them by about 0.4, which is why the body is
    // painted first.
    const double head = w * 0.42;
    QPainterPath body;
    body.moveTo(w * 0.08, h - 1);
    body.lineTo(w * 0.08, h * 0.62);
    body.quadTo(w * 0.08, h * 0.45, w * 0.5, h * 0.45);
    body.quadTo(w * 0.92, h * 0.45, w * 0.92, h * 0.62);
    body.lineTo(w * 0.92, h - 1);
    body.closeSubpath();
    p.setPen(Pen(shirtDark, 1));
    p.setBrush(shirt);
    p.drawPath(body);
    p.setPen(Pen(Chocolate3, 1));
    p.setBrush(QColor(0xf5, 0xc8, 0x9a));
    p.drawEllipse(QRectF((w - head) / 2, h * 0.08, head, head * 1.1));
    p.setPen(Qt::NoPen);
    p.setBrush(Chocolate3);
    QPainterPath hair;
    // Two curves with the same ends but different control heights enclose a thin crescent over the
    // forehead.
    hair.moveTo((w - head) / 2, h * 0.08 + head * 0.45);
    hair.quadTo(w / 2, h * 0.02, (w + head) / 2, h * 0.08 + head * 0.45);
    hair.quadTo(w / 2, h * 0.12, (w - head) / 2, h * 0.08 + head * 0.45);
    p.drawPath(hair);
}

// A right-pointing arrow with its tip at (x, y).
void Arrow(QPainter& p, double x, double y, double length, double size, const QColor& fill, const QColor& line) {
    // The length runs from tip to tail, head included, so it must exceed size for a shaft to show.
    // Size is both the depth and half the height of the head. With the tip at (31, 26), length 16
    // and size 5.5, the head starts at x 25.5, the tail lies at 15 and the shaft reaches 2.5 above
    // and below the middle.
    QPainterPath a;
    a.moveTo(x, y);
    a.lineTo(x - size, y - size);
    a.lineTo(x - size, y - size / 2.2);
    a.lineTo(x - length, y - size / 2.2);
    a.lineTo(x - length, y + size / 2.2);
    a.lineTo(x - size, y + size / 2.2);
    a.lineTo(x - size, y + size);
    a.closeSubpath();
    p.setPen(Pen(line, 1));
    p.setBrush(fill);
    p.drawPath(a);
}

// ---- Our drawings, one per picture; each paints into a box of its picture's size ----

void DrawBolt(QPainter& p) {  // 24 x 32
    QPainterPath b;
    b.moveTo(15, 1);
    b.lineTo(4, 18);
    b.lineTo(11, 18);
    b.lineTo(8, 31);
    b.lineTo(20, 12);
    b.lineTo(13, 12);
    b.lineTo(17, 1);
    b.closeSubpath();
    p.setPen(Pen(Butter3, 1.2));
    p.setBrush(Butter1);
    p.drawPath(b);
}

void DrawCheck(QPainter& p, double size) {
    // The inset of 1 leaves room for the round ends of the dark stroke. At size 16 the mark starts
    // at x 2.68 with a stroke 5.08 wide, so it stops about 0.14 inside the left edge.
    Tick(p, QRectF(1, 1, size - 2, size - 2));
}

void DrawChef(QPainter& p) {  // 32
    p.setPen(Pen(Alu4, 1));
    p.setBrush(Qt::white);
    // The puffed top is one outline: three rounds joined over the band.
    QPainterPath left, right, middle, base;
    left.addEllipse(QRectF(3, 6, 12, 12));
    right.addEllipse(QRectF(17, 6, 12, 12));
    middle.addEllipse(QRectF(9, 2, 14, 14));
    base.addRect(QRectF(8, 12, 16, 10));
    // Uniting the shapes first drops the arcs inside the hat; drawn one by one, each round would
    // show its full outline through the others.
    p.drawPath(left.united(right).united(middle).united(base));
    p.setBrush(Alu1);
    // The band starts at 21, above the lower edge of the united shape at 22, and so hides that
    // line.
    p.drawRect(QRectF(8, 21, 16, 8));
    p.setPen(Pen(Alu3, 1));
    p.drawLine(QPointF(12, 14), QPointF(12, 21));
    p.drawLine(QPointF(16, 13), QPointF(16, 21));
    p.drawLine(QPointF(20, 14), QPointF(20, 21));
}

void DrawFood(QPainter& p) {  // 32
    p.setPen(Pen(Alu4, 1));
    p.setBrush(Alu1);
    // The plate keeps to x 6 to 26, which leaves a strip on each side for the fork and the knife.
    p.drawEllipse(QRectF(6, 4, 20, 24));
    p.setPen(Pen(Alu3, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(9, 8, 14, 16));
    // Fork on the left.
    p.setPen(Pen(Alu5, 1.6));
    p.drawLine(QPointF(3, 13), QPointF(3, 29));
    p.setPen(Pen(Alu5, 1));
    for (double x : {1.5, 3.0, 4.5}) p.drawLine(QPointF(x, 3), QPointF(x, 11));
    p.drawLine(QPointF(1.5, 11), QPointF(4.5, 11));
    // Knife on the right.
    QPainterPath blade;
    blade.moveTo(29, 3);
    blade.quadTo(31.5, 8, 30.5, 16);
    blade.lineTo(29, 16);
    blade.closeSubpath();
    p.setPen(Pen(Alu5, 1));
    p.setBrush(Alu2);
    p.drawPath(blade);
    p.setPen(Pen(Alu5, 1.8));
    p.drawLine(QPointF(29.5, 16), QPointF(29.5, 29));
}

void DrawGridFlat(QPainter& p) {  // 40 x 16
    p.setPen(Pen(Alu4, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(0.5, 0.5, 39, 15));
    p.setBrush(Sky1);
    p.drawRect(QRectF(0.5, 0.5, 39, 4));
    p.setPen(Pen(Alu3, 1));
    for (double y : {8.5, 12.0}) p.drawLine(QPointF(1, y), QPointF(39, y));
    for (double x : {10.5, 20.5, 30.5}) p.drawLine(QPointF(x, 1), QPointF(x, 15));
    p.setPen(Pen(Alu4, 1));
    // The frame is drawn a second time because the header and the ends of the grid lines have
    // painted over its edge. Without NoBrush this rectangle would cover the whole grid.
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, 39, 15));
}

void DrawHiddenEvent(QPainter& p) {  // 24
    // A faint event block behind an eye: "show what is hidden".
    p.setPen(QPen(Sky2, 1, Qt::DashLine));
    // The fourth number is the opacity: 90 of 255, so roughly a third of the colour shows.
    p.setBrush(QColor(0x72, 0x9f, 0xcf, 90));
    p.drawRoundedRect(QRectF(2.5, 2.5, 19, 19), 3, 3);
    QPainterPath eye;
    // The control points lie 10 above and below the corners, but a curve of this kind goes only
    // half as far: the lids pass through y 7 and 17, leaving room for the iris, which spans 8 to
    // 16.
    eye.moveTo(2, 12);
    eye.quadTo(12, 2, 22, 12);
    eye.quadTo(12, 22, 2, 12);
    p.setPen(Pen(Alu6, 1.2));
    p.setBrush(Qt::white);
    p.drawPath(eye);
    p.setBrush(Sky2);
    p.setPen(Pen(Sky3, 1));
    p.drawEllipse(QPointF(12, 12), 4, 4);
    p.setBrush(Alu6);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(12, 12), 1.8, 1.8);
}

void DrawMedical(QPainter& p) {  // 32, on white
    p.setPen(Pen(Alu4, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 4, 4);
    QPainterPath cross;
    cross.addRect(QRectF(12, 5, 8, 22));
    cross.addRect(QRectF(5, 12, 22, 8));
    p.setPen(Pen(Scarlet3, 1));
    p.setBrush(Scarlet2);
    // The two bars overlap in an 8 by 8 square. Under the path's default odd-even fill that square
    // would stay unpainted, and the bars' edges would cross it; simplified() merges them into a
    // single outline.
    p.drawPath(cross.simplified());
}

void DrawPortrait(QPainter& p) {  // 32
    Page(p, QRectF(6.5, 1.5, 19, 29));
    TextLines(p, 9.5, 22.5, 11.5, 27.5, 3);
}

void DrawLandscape(QPainter& p) {  // 32
    Page(p, QRectF(1.5, 6.5, 29, 19));
    TextLines(p, 4.5, 27.5, 13.5, 22.5, 3);
}

void DrawOrientAuto(QPainter& p) {  // 32
    Page(p, QRectF(1.5, 1.5, 15, 22));
    TextLines(p, 4, 13, 9.5, 20.5, 3);
    // The lying page is painted second so that it covers the lower part of the upright one.
    Page(p, QRectF(9.5, 13.5, 21, 15));
    TextLines(p, 12, 27, 19.5, 25.5, 3);
    // A green turn arrow between the two.
    QPainterPath turn;
    turn.moveTo(18, 4);
    turn.quadTo(26.5, 4, 26.5, 9);
    p.setPen(Pen(Chameleon3, 2.2));
    // Page has left its grey brush on the painter, and the open curve would otherwise be filled
    // with it.
    p.setBrush(Qt::NoBrush);
    p.drawPath(turn);
    QPainterPath head;
    head.moveTo(23, 9);
    head.lineTo(30, 9);
    head.lineTo(26.5, 12.5);
    head.closeSubpath();
    p.setPen(Pen(Chameleon3, 1));
    p.setBrush(Chameleon3);
    p.drawPath(head);
}

void DrawPdf(QPainter& p) {  // 32
    Page(p, QRectF(4.5, 1.5, 23, 29));
    // The text keeps clear of the red label, which spans y 14.5 to 23.5: lines at 8.5 and 12.5
    // above it, and one at 25.5 below.
    TextLines(p, 8, 24, 8.5, 12.5, 4);
    TextLines(p, 8, 24, 25.5, 28, 3);
    p.setPen(Pen(Scarlet3, 1));
    p.setBrush(Scarlet2);
    p.drawRoundedRect(QRectF(1.5, 14.5, 26, 9), 1.5, 1.5);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // A size in pixels ties the letters to the picture's own grid, whatever the screen's
    // resolution. If the named font is not installed, Qt picks another and the label will look
    // different.
    font.setPixelSize(8);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(1.5, 14.5, 26, 9), Qt::AlignCenter, QStringLiteral("PDF"));
}

void DrawPencilFace(QPainter& p, bool pressed) {  // 32
    ButtonFace(p, pressed);
    // Moving before scaling keeps the margin at 3 full units: the pencil's 32-unit box shrinks to
    // 26, and 3 + 26 + 3 fills the button. The pressed face's shift adds to this.
    p.translate(3, 3);
    p.scale(26.0 / 32, 26.0 / 32);
    Pencil(p);
}

void DrawReportFace(QPainter& p, bool pressed) {  // 32
    ButtonFace(p, pressed);
    ReportPage(p, QRectF(7.5, 4.5, 17, 23));
}

void DrawReports(QPainter& p) {  // 32
    // Painted from back to front, each sheet lower and further left than the last; the two behind
    // are grey, so the white report stands out.
    Page(p, QRectF(9.5, 1.5, 19, 24), Alu1);
    Page(p, QRectF(6.5, 3.5, 19, 24), Alu1);
    ReportPage(p, QRectF(3.5, 6.5, 19, 24));
}

void DrawStaffFollow(QPainter& p) {  // 32
    p.save();
    p.translate(13, 1);
    Person(p, 16, 20, Sky1, Sky3);
    // Translations add up, so without this the second person would land at (16, 6) instead of (3,
    // 5), and the arrow, given in picture coordinates, would be off as well.
    p.restore();
    p.save();
    p.translate(3, 5);
    Person(p, 16, 20, Chameleon2, Chameleon3);
    p.restore();
    Arrow(p, 31, 26, 16, 5.5, Orange1, Orange3);
}

void DrawUser(QPainter& p) {  // 24 x 32
    // The figure is 29 high and moved down by 2, so it ends within the 32 rows.
    p.translate(0, 2);
    Person(p, 24, 29, Sky1, Sky3);
}

void DrawLabels(QPainter& p) {  // 32
    p.setPen(Pen(Alu4, 1));
    p.setBrush(Alu2);
    p.drawRect(QRectF(3.5, 1.5, 25, 29));
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 2; ++col) {
            // Steps of 12 across and 7 down leave gaps of 2 and 1.5 between labels. The last one
            // ends at (27.5, 30), just inside the sheet's edge at (28.5, 30.5).
            const QRectF label(5.5 + col * 12, 3.5 + row * 7, 10, 5.5);
            p.setPen(Pen(Alu4, 0.8));
            p.setBrush(row == 0 && col == 0 ? QColor(0xff, 0xf6, 0xb0) : QColor(Qt::white));
            p.drawRoundedRect(label, 1.5, 1.5);
            p.setPen(Pen(Alu4, 0.8));
            p.drawLine(QPointF(label.left() + 2, label.center().y()), QPointF(label.right() - 2, label.center().y()));
        }
    }
}

void DrawSignup(QPainter& p) {  // 32
    // A clipboard with a short list of ticked boxes.
    p.setPen(Pen(Chocolate3, 1));
    p.setBrush(Chocolate1);
    p.drawRoundedRect(QRectF(3.5, 3.5, 25, 28), 2, 2);
    p.setPen(Pen(Alu4, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 6.5, 19, 23));
    p.setPen(Pen(Alu5, 1));
    p.setBrush(Alu3);
    p.drawRoundedRect(QRectF(11.5, 1.5, 9, 5), 1.5, 1.5);
    for (int i = 0; i < 3; ++i) {
        // The rows fall at 10.5, 17 and 23.5.
        const double y = 10.5 + i * 6.5;
        p.setPen(Pen(Alu5, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8.5, y, 4, 4));
        // The last box stays empty, so the list looks half filled in.
        if (i < 2) {
            p.setPen(Pen(Chameleon3, 1.6));
            p.drawLine(QPointF(9, y + 2), QPointF(10.5, y + 3.5));
            p.drawLine(QPointF(10.5, y + 3.5), QPointF(13.5, y - 1));
        }
        p.setPen(Pen(Alu4, 1));
        p.drawLine(QPointF(15, y + 2), QPointF(23, y + 2));
    }
}

void DrawSchedule(QPainter& p) {  // 32: a week's timetable with a few activities on it
    p.setPen(Pen(Alu4, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 3.5, 29, 26));
    p.setBrush(Sky2);
    p.drawRect(QRectF(1.5, 3.5, 29, 5));
    p.setPen(Pen(Alu3, 1));
    // These lines split the sheet into five columns and four rows, so a block's col must stay
    // within 0 to 4 and its row + rows must not pass 4.
    for (double x = 7.5; x < 30; x += 6) p.drawLine(QPointF(x, 9), QPointF(x, 29));
    for (double y = 14.5; y < 29; y += 5) p.drawLine(QPointF(2, y), QPointF(30, y));
    struct Block {
        int col, row, rows;
        QColor colour;
    };
    const Block blocks[] = {{0, 0, 2, Chameleon2}, {1, 1, 1, Orange1}, {2, 0, 1, Sky1},
                            {3, 2, 2, Plum1},      {4, 1, 2, Butter1}, {2, 3, 1, Scarlet1}};
    for (const Block& b : blocks) {
        p.setPen(Pen(b.colour.darker(150), 0.8));
        p.setBrush(b.colour);
        // A block is 4 wide in a column of 6, which leaves 1 on each side, and stops 1 short of
        // the next row. {3, 2, 2} gives x 20.5, y 19.5 and height 9, so it ends at 28.5.
        p.drawRect(QRectF(2.5 + b.col * 6, 9.5 + b.row * 5, 4, b.rows * 5 - 1));
    }
}

void DrawMenuClose(QPainter& p) {
    // With the rim the strokes are 3.7 wide, so the mark reaches 8 + 4.5 + 1.85 = 14.35 and stays
    // inside the 16 pixels.
    Cross(p, QPointF(8, 8), 4.5, 2.2);
}  // 16

void DrawMenuClose2(QPainter& p) {  // 12: the close box of a tab
    // The disc fills the picture to its edges, so an outline would be cut off there.
    p.setPen(Qt::NoPen);
    p.setBrush(Alu4);
    p.drawEllipse(QRectF(0, 0, 12, 12));
    p.setPen(Pen(Qt::white, 1.6));
    p.drawLine(QPointF(3.8, 3.8), QPointF(8.2, 8.2));
    p.drawLine(QPointF(3.8, 8.2), QPointF(8.2, 3.8));
}

// Gives a white window with a title strip 3 high; overlapping windows must be drawn from back to
// front, as the white fill hides what lies beneath.
void SmallWindow(QPainter& p, const QRectF& r) {
    p.setPen(Pen(Alu4, 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setBrush(Sky1);
    p.drawRect(QRectF(r.left(), r.top(), r.width(), 3));
}

void DrawMenuCloseAll(QPainter& p) {  // 16
    SmallWindow(p, QRectF(4.5, 0.5, 11, 9));
    SmallWindow(p, QRectF(0.5, 4.5, 11, 9));
    Cross(p, QPointF(10, 10), 3.5, 1.8);
}

void DrawMenuClose2End(QPainter& p) {  // 16: close from here to the end
    Cross(p, QPointF(4.5, 8), 3, 1.6);
    // The tip stops 1.5 short of the bar's middle line, so arrow and bar stay apart.
    Arrow(p, 13.5, 8, 6, 3, Alu5, Alu6);
    p.setPen(Pen(Alu6, 1.5));
    p.drawLine(QPointF(15, 3), QPointF(15, 13));
}

void DrawMenuRename(QPainter& p) {  // 16: a text field with its cursor
    p.setPen(Pen(Alu4, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(0.5, 3.5, 15, 9));
    p.setPen(Pen(Alu6, 1.5));
    p.drawLine(QPointF(2.5, 8), QPointF(8, 8));
    p.setPen(Pen(Sky2, 1));
    p.drawLine(QPointF(11, 1.5), QPointF(11, 14.5));
    p.drawLine(QPointF(9.5, 1.5), QPointF(12.5, 1.5));
    p.drawLine(QPointF(9.5, 14.5), QPointF(12.5, 14.5));
}

void DrawNewBarcode(QPainter& p) {  // 24
    p.setPen(Pen(Alu4, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(0.5, 3.5, 21, 16));
    p.setPen(Qt::NoPen);
    p.setBrush(Alu6);
    // Even places are bars and odd places the gaps between them, starting and ending with a bar.
    const double widths[] = {1, 2, 1, 1, 3, 1, 2, 1, 1, 2, 1};
    double x = 2.5;
    for (int i = 0; i < 11; ++i) {
        if (i % 2 == 0) p.drawRect(QRectF(x, 5.5, widths[i], 12));
        // Gaps get half a unit more than listed. The first bar covers 2.5 to 3.5 and the next
        // starts at 3.5 + 2 + 0.5 = 6. Widths of 16 and five gaps' extra 2.5 bring the code to 21,
        // just inside the frame at 21.5. The loop's 11 must match the length of the table.
        x += widths[i] + (i % 2 == 0 ? 0 : 0.5);
    }
    // A green plus: a new code.
    p.setPen(Pen(Chameleon3, 1));
    p.setBrush(Chameleon2);
    p.drawEllipse(QRectF(14.5, 12.5, 9, 9));
    p.setPen(Pen(Qt::white, 1.6));
    p.drawLine(QPointF(19, 14.5), QPointF(19, 19.5));
    p.drawLine(QPointF(16.5, 17), QPointF(21.5, 17));
}

// ---- The list of pictures ----

struct Picture {
    // The suffix also decides the format, see Save.
    QString file;
    // In pixels. Drawings are not scaled to this size, so it must match the box that draw paints
    // into; main rejects an image of any other size.
    int width, height;
    QString tango;                        // an icon of the library, "context/name", or empty
    std::function<void(QPainter&)> draw;  // our own drawing when tango is empty
};

const QString TangoRoot = QStringLiteral("/usr/share/icons/Tango");

// The library's own bitmap where it has one of the wanted size (drawn for that size), else its scalable drawing.
QImage TangoIcon(const QString& name, int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds whatever was in memory, so it has to be cleared before anything is
    // painted on it.
    image.fill(Qt::transparent);
    // For "apps/office-calendar" at 32 this gives
    // /usr/share/icons/Tango/32x32/apps/office-calendar.png; the context is simply part of the
    // name.
    const QString bitmap = QStringLiteral("%1/%2x%2/%3.png").arg(TangoRoot).arg(width).arg(name);
    if (width == height && QFile::exists(bitmap)) {
        QImage loaded(bitmap);
        // A bitmap that exists but cannot be read falls through to the scalable drawing.
        if (!loaded.isNull()) return loaded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    QSvgRenderer svg(QStringLiteral("%1/scalable/%2.svg").arg(TangoRoot, name));
    if (!svg.isValid()) return QImage();
    // Square icons keep their shape in a picture that is not square: centred, as large as fits.
    const int side = qMin(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // For a picture of 24 by 32 the side is 24, and the icon is placed at (0, 4).
    svg.render(&p, QRectF((width - side) / 2.0, (height - side) / 2.0, side, side));
    return image;
}

// Each picture gets a new painter with one unit to a pixel, so a drawing may leave its shifts,
// pens and brushes behind without touching the next. The picture must have a draw function:
// calling an empty one throws.
QImage Drawn(const Picture& picture) {
    QImage image(picture.width, picture.height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    picture.draw(p);
    // Painting is finished before the image is handed back.
    p.end();
    return image;
}

bool Save(const QImage& image, const QString& folder, const QString& file, const QString& scratch) {
    const QString path = folder + QLatin1Char('/') + file;
    // Takes what follows the last dot, in lower case. Anything but png and jpg goes the GIF way
    // below, "jpeg" included, so a new format needs its own branch here.
    const QString suffix = file.section(QLatin1Char('.'), -1).toLower();
    if (suffix == QLatin1String("png")) return image.save(path, "PNG");
    if (suffix == QLatin1String("jpg")) {
        // JPEG has no transparency, so the picture is laid on white first; the clear corners of
        // medical.jpg become white this way.
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        // The painter is a temporary that ends with this statement, so it has let go of the image
        // before the save.
        QPainter(&flat).drawImage(0, 0, image);
        return flat.save(path, "JPEG", 90);
    }
    // Qt reads GIF but does not write it: ImageMagick turns the PNG into a GIF with one transparent colour.
    const QString png = scratch + QStringLiteral("/picture.png");
    if (!image.save(png, "PNG")) return false;
    // A converter that cannot be started or that crashes gives a negative result, so it counts as
    // a failure just like a non-zero exit code. The paths go as separate arguments, so spaces in
    // them do no harm.
    return QProcess::execute(QStringLiteral("convert"), {png, path}) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Drawing text needs the application object, so it comes before any picture. It also takes
    // Qt's own options out of argc: with "-platform offscreen" and a folder, the check below still
    // sees 2.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakePictures RESOURCES-FOLDER\n");
        return 2;
    }
    // The folder is not created here; if it is missing, the saves fail and are counted.
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // Removed with its contents when main returns.
    QTemporaryDir scratch;

    auto tango = [](const char* file, int w, int h, const char* name) {
        return Picture{QString::fromLatin1(file), w, h, QString::fromLatin1(name), {}};
    };
    // The empty library name is what sends the picture to Drawn in the loop below.
    auto own = [](const char* file, int w, int h, std::function<void(QPainter&)> draw) {
        return Picture{QString::fromLatin1(file), w, h, QString(), std::move(draw)};
    };
    const std::vector<Picture> pictures = {
        own("bolt.png", 24, 32, DrawBolt),
        tango("calendar.gif", 32, 32, "apps/office-calendar"),
        tango("calendardate.png", 16, 16, "mimetypes/x-office-calendar"),
        own("Check.png", 24, 24, [](QPainter& p) { DrawCheck(p, 24); }),
        own("GreenCheck20.png", 20, 20, [](QPainter& p) { DrawCheck(p, 20); }),
        own("Chef.png", 32, 32, DrawChef),
        own("food.png", 32, 32, DrawFood),
        tango("go-first.png", 24, 24, "actions/go-first"),
        tango("go-last.png", 24, 24, "actions/go-last"),
        tango("grid.png", 32, 32, "mimetypes/x-office-spreadsheet"),
        own("gridflat.png", 40, 16, DrawGridFlat),
        tango("help24.png", 24, 24, "apps/help-browser"),
        own("hidden_event.gif", 24, 24, DrawHiddenEvent),
        own("medical.jpg", 32, 32, DrawMedical),
        tango("mild.gif", 70, 70, "emotes/face-plain"),
        own("orientauto.png", 32, 32, DrawOrientAuto),
        own("orientlandscape.png", 32, 32, DrawLandscape),
        own("orientportrait.png", 32, 32, DrawPortrait),
        own("PDF_32.png", 32, 32, DrawPdf),
        own("pencil1.png", 32, 32, [](QPainter& p) { DrawPencilFace(p, false); }),
        own("pencil2.png", 32, 32, [](QPainter& p) { DrawPencilFace(p, true); }),
        own("pencil_24.png", 24, 24,
            [](QPainter& p) {
                // Brings the pencil's 32-unit box down to the 24 pixels of this picture.
                p.scale(0.75, 0.75);
                Pencil(p);
            }),
        tango("print2screen.png", 32, 32, "actions/document-print-preview"),
        tango("printer.png", 32, 32, "devices/printer"),
        tango("refresh.png", 24, 24, "actions/view-refresh"),
        own("report1.png", 32, 32, [](QPainter& p) { DrawReportFace(p, false); }),
        own("report2.png", 32, 32, [](QPainter& p) { DrawReportFace(p, true); }),
        own("reports.png", 32, 32, DrawReports),
        tango("sad.gif", 70, 70, "emotes/face-sad"),
        tango("smiley.gif", 70, 70, "emotes/face-smile"),
        tango("smiley1.png", 70, 70, "emotes/face-smile-big"),
        tango("smiley2.png", 70, 70, "emotes/face-grin"),
        tango("smiley3.png", 70, 70, "emotes/face-wink"),
        tango("smiley4.png", 70, 70, "emotes/face-glasses"),
        tango("staff.gif", 32, 32, "apps/system-users"),
        own("staff_follow.gif", 32, 32, DrawStaffFollow),
        tango("undo.png", 24, 24, "actions/edit-undo"),
        own("user.gif", 24, 32, DrawUser),
        own("labels.png", 32, 32, DrawLabels),
        own("signup.png", 32, 32, DrawSignup),
        tango("text.png", 32, 32, "mimetypes/text-x-generic"),
        own("schedule.png", 32, 32, DrawSchedule),
        tango("LeftArrow16.png", 16, 16, "actions/go-previous"),
        tango("RightArrow16.png", 16, 16, "actions/go-next"),
        own("menu_close.png", 16, 16, DrawMenuClose),
        own("menu_close2.png", 12, 12, DrawMenuClose2),
        own("menu_closeall.png", 16, 16, DrawMenuCloseAll),
        own("menu_close2end.png", 16, 16, DrawMenuClose2End),
        tango("menu_newtab.png", 16, 16, "actions/tab-new"),
        tango("menu_search.png", 16, 16, "actions/edit-find"),
        own("menu_check.png", 16, 16, [](QPainter& p) { DrawCheck(p, 16); }),
        tango("menu_moveleft.png", 16, 16, "actions/go-first"),
        tango("menu_moveright.png", 16, 16, "actions/go-last"),
        tango("menu_refresh.png", 16, 16, "actions/view-refresh"),
        own("menu_rename.png", 16, 16, DrawMenuRename),
        own("newbarcode.png", 24, 24, DrawNewBarcode),
    };

    int failures = 0;
    // A failed picture is reported and the rest are still made, so one run names everything that
    // went wrong.
    for (const Picture& picture : pictures) {
        const QImage image =
            picture.tango.isEmpty() ? Drawn(picture) : TangoIcon(picture.tango, picture.width, picture.height);
        // The tests run in this order, so nothing is written for an image that is null or of the
        // wrong size. The size can differ when a library bitmap is not what its folder's name
        // says.
        if (image.isNull() || image.size() != QSize(picture.width, picture.height) ||
            !Save(image, folder, picture.file, scratch.path())) {
            std::fprintf(stderr, "MakePictures: could not make %s\n", qPrintable(picture.file));
            ++failures;
        }
    }
    std::printf("%d pictures made, %d failed\n", int(pictures.size()) - failures, failures);
    // The exit code is 0 when every picture was made, 1 when some failed and 2, above, for a wrong
    // call, so a calling script can tell them apart.
    return failures == 0 ? 0 : 1;
}
