// The output module's tests: the module state as at program start, a user with the print privilege, the clock
// and the locale fixed, scripted dialogs, a folder for the report files and the viewers that opened.
#pragma once

#include "data/Data_Session.h"
#include "options/Globals_Login.h"
#include "output/vlp.h"
#include "output/vlp_gui.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QList>
#include <QLocale>
#include <QRegularExpression>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <vector>

class OutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Clock::SetSource([] { return QDateTime(QDate(2024, 7, 4), QTime(15, 4, 5)); });
        ASSERT_TRUE(dir.isValid());
        ResetModule();
        Data::Session.PrivPrint = true;
        Data::Session.PrintTo = vlp::Destination::Screen;
        Data::Session.ShowDebugInfo = false;
        vlp::InstallPrinting();
        vlp::SetViewerOpener([this](const std::shared_ptr<ViewerPages>& pages) { viewers.push_back(pages); });
        Globals::SetPrintDestinationsListener([this] { ++destinationNotices; });
    }

    void TearDown() override {
        if (vlp::ReportOpen()) {
            ADD_FAILURE() << "The test left a report open";
            vlp::CloseOutput();
        }
        vlp::SetPrinterOpener({});
        vlp::SetViewerOpener({});
        vlp::SetCanvasWidthSource({});
        Globals::SetPrintDestinationsListener({});
        Clock::SetSource({});
        QLocale::setDefault(QLocale::c());
        ResetModule();
    }

    // The module's properties as the program starts, with the half-inch margins the options file gives.
    static void ResetModule() {
        vlp::page.Reset();
        vlp::page.ReportTitle = QStringLiteral("Camp Lakeside 2024");
        Globals::Print.Reset();
        Globals::Print.MarginTop = Globals::Print.MarginBottom = Globals::Print.MarginLeft =
            Globals::Print.MarginRight = 0.5;
    }

    QString Path(const QString& name) const { return dir.filePath(name); }

    // Opens the current destination on a file of that name (text, CSV, PDF), as the report convention does.
    bool Open(Surface& g, const QString& fileName, qint64 orientation = vlp::Orientation::Portrait, bool force = false,
              const Params& params = MakeParams({})) {
        ui.NextFile(Path(fileName));
        return vlp::OpenOutput(g, QStringLiteral("Test Report"), orientation, force, params);
    }

    static QByteArray ReadAll(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return QByteArray();
        return f.readAll();
    }

    // A poppler tool's output; an empty text when it could not run.
    static QString Run(const QString& program, const QStringList& arguments) {
        QProcess p;
        p.start(program, arguments);
        if (!p.waitForFinished(30000) || p.exitCode() != 0) return QString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // The report font as the output module sets it (the installed stand-in of the named family), for the test's
    // own measures: expectations follow the font actually drawn, whatever fonts the machine has.
    static QFontMetricsF Metrics(qint64 points, const QString& family = QStringLiteral("Arial")) {
        QFont f = Fonts::Make(family);
        f.setHintingPreference(QFont::PreferNoHinting);
        f.setPixelSize(int(points));
        return QFontMetricsF(f);
    }
    // The line height: "A" laid out at a wrap width of 100, truncated.
    static qint64 LineHeight(qint64 points) {
        return qint64(
            Metrics(points).boundingRect(QRectF(0, 0, 100, 1e6), Qt::TextWordWrap, QStringLiteral("A")).height());
    }

    // The rectangle of dark pixels inside region; an empty one when there are none.
    static QRect Ink(const QImage& image, const QRect& region) {
        QRect ink;
        const QRect r = region.intersected(image.rect());
        for (int py = r.top(); py <= r.bottom(); ++py)
            for (int px = r.left(); px <= r.right(); ++px)
                if (Dark(image, px, py)) ink |= QRect(px, py, 1, 1);
        return ink;
    }
    static bool Dark(const QImage& image, int px, int py) { return qGray(image.pixel(px, py)) < 128; }

    // Page 1 of a PDF file rendered at 72 dots per inch: one pixel per page unit.
    QImage Render(const QString& pdf) const {
        const QString prefix = Path(QStringLiteral("render"));
        QFile::remove(prefix + QStringLiteral(".png"));
        Run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), pdf, prefix});
        return QImage(prefix + QStringLiteral(".png"));
    }

    // The words of a PDF file with their boxes in points, as pdftotext finds them.
    struct Word {
        int page = 0;
        QString text;
        QRectF box;
    };
    static QList<Word> Words(const QString& pdf) {
        QList<Word> words;
        const QString html = Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        static const QRegularExpression item(QStringLiteral(
            "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
        int page = 0;
        for (auto it = item.globalMatch(html); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (m.captured(0).startsWith(QStringLiteral("<page"))) {
                ++page;
                continue;
            }
            const double x1 = m.captured(1).toDouble(), y1 = m.captured(2).toDouble();
            words.append({page, m.captured(5),
                          QRectF(QPointF(x1, y1), QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
        }
        return words;
    }
    static std::optional<Word> FindWord(const QList<Word>& words, const QString& text) {
        for (const Word& w : words)
            if (w.text == text) return w;
        return std::nullopt;
    }

    QTemporaryDir dir;
    ScriptedUi ui;
    std::vector<std::shared_ptr<ViewerPages>> viewers;
    int destinationNotices = 0;
};
