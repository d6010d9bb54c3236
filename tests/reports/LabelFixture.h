// The label sheets' tests: the season's camper side switched off so each test names its own campers, and runs on
// a recording printer page (72 units to the inch) that keep both the output's trace (pen and page of each bar)
// and the texts as drawn, margins included.
#pragma once

#include "SignupFixture.h"

#include "reports/LabelSheet.h"
#include "reports/Reporting_Labels.h"
#include "support/DrawingRecorder.h"

#include <QImage>
#include <QRectF>
#include <QRegularExpression>

#include <memory>

class LabelTest : public SignupTest {
protected:
    static constexpr int kPageWidth = 612;
    static constexpr int kPageHeight = 792;

    void SetUp() override {
        SignupTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Exec("UPDATE staff SET Active=0 WHERE StaffType>=10");
        // Short bunk names keep a camper's full sticker text within the sticker's width.
        for (int b = 0; b < season.bunk.size(); ++b)
            Exec("UPDATE bunk SET Name=? WHERE BunkID=?", {QStringLiteral("B%1").arg(b + 1), season.bunk[b]});
        Reporting::gridState.Reset();
    }

    // Season camper i, active, in bunk b (index) with these names and barcode, in camp the whole season.
    qint64 Camper(int i, int b, const QString& first, const QString& last, qint64 barcode,
                  const QString& pName = QString()) {
        const qint64 id = season.camper[i];
        Exec("UPDATE staff SET Active=1, BunkID=?, Firstname=?, Lastname=?, Pname=?, Barcode=? WHERE StaffID=?",
             {season.bunk[b], first, last, pName.isEmpty() ? first.left(1) + last : pName, barcode, id});
        return id;
    }
    QString Bunk(int b) const { return Events::GetBunkName(season.bunk[b]); }
    QString Bunks(std::initializer_list<int> bunks) const {
        QStringList ids;
        for (int b : bunks) ids << QString::number(season.bunk[b]);
        return ids.join(QLatin1Char(','));
    }

    // ---- What a PDF page shows, in page units (points) from the paper's top left corner ----

    struct Seen {
        QString text;
        QRectF box;
    };
    // What zbarimg reads inside each box of one page (rendered at 4 pixels to the unit), each box cut out on its
    // own: a code it reads there lies wholly in that box. Several codes in one box are joined by "|".
    QStringList BarsIn(const QString& pdf, int page, const QList<QRectF>& boxes) {
        constexpr double kScale = 4;
        const QString prefix = Path(QStringLiteral("bars%1").arg(page));
        QFile::remove(prefix + QStringLiteral(".png"));
        Run(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(72 * kScale), QStringLiteral("-f"), QString::number(page),
             QStringLiteral("-l"), QString::number(page), QStringLiteral("-gray"), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), pdf, prefix});
        const QImage image(prefix + QStringLiteral(".png"));
        QStringList read;
        for (const QRectF& box : boxes) {
            const QRect pixels(QPoint(qRound(box.left() * kScale), qRound(box.top() * kScale)),
                               QPoint(qRound(box.right() * kScale) - 1, qRound(box.bottom() * kScale) - 1));
            const QString cut = Path(QStringLiteral("box.png"));
            image.copy(pixels).save(cut);
            const QString out = Run(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), cut});
            QStringList codes = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            read << codes.join(QLatin1Char('|'));
        }
        return read;
    }
    // The words pdftotext finds on each page (index 0 is page 1).
    QList<QList<Seen>> WordBoxes(const QString& pdf) {
        QList<QList<Seen>> pages;
        const QString html = Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        static const QRegularExpression item(QStringLiteral(
            "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)"
            "</word>"));
        for (auto it = item.globalMatch(html); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (m.captured(0).startsWith(QStringLiteral("<page"))) {
                pages.append(QList<Seen>());
                continue;
            }
            const QPointF from(m.captured(1).toDouble(), m.captured(2).toDouble());
            const QPointF to(m.captured(3).toDouble(), m.captured(4).toDouble());
            if (!pages.isEmpty()) pages.last().append({m.captured(5), QRectF(from, to)});
        }
        return pages;
    }

    // The run on a recording printer page; what it drew where.
    Drawing Printed(const Params& params, qint64 orientation = vlp::Orientation::Portrait) {
        auto drawing = std::make_shared<Drawing>();
        const bool landscape = orientation == vlp::Orientation::Landscape;
        const int w = landscape ? kPageHeight : kPageWidth, h = landscape ? kPageWidth : kPageHeight;
        vlp::SetPrinterOpener([drawing, w, h](bool) { return RecordingSurface(w, h, drawing); });
        Data::Session.PrintTo = vlp::Destination::Printer;
        StartRecording();
        EXPECT_TRUE(vlp::RunReport(QStringLiteral("Labels"), orientation, true, params));
        StopRecording();
        return *drawing;
    }
};
