// The signup printouts' tests: signup events on the small season, and a recorder of what a run drew where (each
// output operation with the pen and the page it left), so sheets can be checked on any destination.
#pragma once

#include "ReportFixture.h"

#include "campers/ScanText.h"
#include "events/Events.h"
#include "output/Code128.h"
#include "output/vlp_Internal.h"
#include "reports/Reporting_Signups.h"

#include <QImage>
#include <QLoggingCategory>
#include <QRectF>
#include <QRegularExpression>

#include <gtest/gtest.h>

class SignupTest : public ReportTest {
protected:
    struct Drawn {
        QString op;    // "Print", "Barcode", "DrawLine", "Center" ...
        QString text;  // the rest of the trace line
        qint64 x = 0;
        qint64 y = 0;
        int page = 1;
    };

    void TearDown() override {
        StopRecording();
        ReportTest::TearDown();
    }

    // ---- Recording ----

    static QList<Drawn>& Recorded() {
        static QList<Drawn> drawn;
        return drawn;
    }
    static int& Page() {
        static int page = 1;
        return page;
    }
    static void Catch(QtMsgType, const QMessageLogContext& context, const QString& message) {
        if (QByteArray(context.category) != "vellinor.output" || !message.startsWith(QStringLiteral("vlp."))) return;
        const qsizetype space = message.indexOf(QLatin1Char(' '));
        Drawn d;
        d.op = message.mid(4, space < 0 ? -1 : space - 4);
        d.text = space < 0 ? QString() : message.mid(space + 1);
        if (d.op == QStringLiteral("NewPage")) ++Page();
        d.x = vlp::page.x;
        d.y = vlp::page.y;
        d.page = Page();
        Recorded() << d;
    }
    void StartRecording() {
        Recorded().clear();
        Page() = 1;
        QLoggingCategory::setFilterRules(QStringLiteral("vellinor.output.debug=true"));
        previous = qInstallMessageHandler(&Catch);
        recording = true;
    }
    void StopRecording() {
        if (!recording) return;
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        recording = false;
    }
    static QList<Drawn> Ops(const QString& op) {
        QList<Drawn> found;
        for (const Drawn& d : Recorded())
            if (d.op == op) found << d;
        return found;
    }
    static QStringList Texts(const QString& op) {
        QStringList texts;
        for (const Drawn& d : Ops(op)) texts << d.text;
        return texts;
    }

    // ---- Runs ----

    QString RunRecordedText(const Params& params) {
        StartRecording();
        const QString text = RunText(params);
        StopRecording();
        return text;
    }
    QString RunRecordedPdf(const Params& params, qint64 orientation = vlp::Orientation::Portrait) {
        StartRecording();
        Data::Session.PrintTo = vlp::Destination::PDFFile;
        const QString pdf = RunToFile(QStringLiteral("signup%1.pdf").arg(++runs), params, orientation);
        StopRecording();
        return pdf;
    }

    // Runs a list on a PDF page whose printable height the test sets.
    void RunWithPageHeight(const Params& params, qint64 height) {
        StartRecording();
        Data::Session.PrintTo = vlp::Destination::PDFFile;
        ui.NextFile(Path(QStringLiteral("short%1.pdf").arg(++runs)));
        {
            vlp::RunGuard guard;
            Surface g;
            ASSERT_TRUE(vlp::OpenOutput(g, QStringLiteral("Events"), vlp::Orientation::Portrait, true, params));
            vlp::page.PrinterPageHeight = height;
            params->Callback(g, *params, nullptr);
            vlp::CloseOutput();
        }
        StopRecording();
    }
    // A text line with each piece starting at its column.
    static QString Cols(std::initializer_list<std::pair<int, QString>> pieces) {
        QString line;
        for (const auto& [column, text] : pieces)
            line += QString(qMax(0, column - int(line.length())), QLatin1Char(' ')) + text;
        return line;
    }

    // One page of a PDF file at 72 dots per inch: one pixel per page unit.
    QImage RenderPage(const QString& pdf, int page) {
        const QString prefix = Path(QStringLiteral("page%1").arg(page));
        QFile::remove(prefix + QStringLiteral(".png"));
        Run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"),
                                         QString::number(page), QStringLiteral("-l"), QString::number(page),
                                         QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix});
        return QImage(prefix + QStringLiteral(".png"));
    }
    // The modules of one pixel row across a barcode whose first module stands at (left, top): "1" dark, "0" light.
    static QString ModulesAt(const QImage& page, qint64 left, qint64 top, qsizetype count) {
        QString modules;
        for (qsizetype i = 0; i < count; ++i)
            modules += qGray(page.pixel(int(left + i), int(top + 2))) < 128 ? QLatin1Char('1') : QLatin1Char('0');
        return modules;
    }
    // Every barcode drawn on the PDF reads back, from the pen on, as the modules of its text.
    void ExpectBarcodesReadBack(const QString& pdf, const QStringList& wanted) {
        QStringList seen;
        for (const Drawn& d : Ops(QStringLiteral("Barcode"))) {
            if (!wanted.contains(d.text)) continue;
            seen << d.text;
            SCOPED_TRACE(d.text.toStdString());
            const QString modules = Code128::Encode(d.text);
            const QImage page = RenderPage(pdf, d.page);
            ASSERT_FALSE(page.isNull());
            EXPECT_EQ(ModulesAt(page, d.x, d.y, modules.size()), modules);
            // Nothing dark just left of the first bar: the bars start where the trace says they were drawn.
            EXPECT_EQ(ModulesAt(page, d.x - 1, d.y, 1), QStringLiteral("0"));
        }
        for (const QString& w : wanted) EXPECT_TRUE(seen.contains(w)) << w.toStdString();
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

    // The margin sets the sheets are checked under: (top and bottom, left and right) in inches.
    struct Margins {
        double top;
        double left;
    };
    static constexpr Margins kMarginSets[] = {{0.5, 0.5}, {1.0, 0.75}, {0.25, 0.25}};
    static void SetMargins(const Margins& m) {
        Globals::Print.MarginTop = Globals::Print.MarginBottom = m.top;
        Globals::Print.MarginLeft = Globals::Print.MarginRight = m.left;
    }
    // The first word of a page that reads text, from the top.
    static const Seen* FirstWord(const QList<Seen>& words, const QString& text) {
        for (const Seen& w : words)
            if (w.text == text) return &w;
        return nullptr;
    }
    // What BarsIn reads, the codes of one box in sorted order.
    QStringList SortedBarsIn(const QString& pdf, int page, const QList<QRectF>& boxes) {
        QStringList read = BarsIn(pdf, page, boxes);
        for (QString& codes : read) {
            QStringList each = codes.split(QLatin1Char('|'), Qt::SkipEmptyParts);
            each.sort();
            codes = each.join(QLatin1Char('|'));
        }
        return read;
    }

    // ---- The season's signup events ----

    qint64 AddRequest(qint64 camper, qint64 event, qint64 choice) {
        const qint64 id = Data::AllocItem(RecordCode::CamperRequest);
        Exec("UPDATE request SET EventID=?, CamperStaffID=?, Choice=? WHERE RequestID=?", {event, camper, choice, id});
        return id;
    }
    qint64 AddSignup(qint64 day, int period, int activity, qint64 group, qint64 minimum, qint64 maximum,
                     const QString& custom = QString()) {
        const qint64 id = AddEvent(day, season.activityPeriod[period], season.actLoc[activity],
                                   season.actLocActivity[activity], season.etypeSignup, custom);
        Exec("UPDATE event SET GroupID=?, MinCampers=?, MaxCampers=? WHERE EventID=?", {group, minimum, maximum, id});
        return id;
    }

    QtMessageHandler previous = nullptr;
    bool recording = false;
};
