// Bunk lists with barcodes, camper name labels, placards and sociograms on a recording printer page.
#include "LabelFixture.h"
#include "support/FailingRead.h"

#include "data/Data_Calendar.h"
#include "data/Data_Session.h"
#include "reports/ReportKit.h"
#include "util/Util5.h"

#include <QSet>

#include <algorithm>

namespace {

class LabelLists : public LabelTest {
protected:
    Params BunkList(const QString& bunks, qint64 first = 0, qint64 last = 0) {
        return Make(&Reporting::PrepBunkList, {{"BunkList", bunks}, {"DayBegin", first}, {"DayEnd", last}});
    }
    Params NameLabels(const QString& bunks, qint64 first = 0, qint64 last = 0) {
        return Make(&Reporting::LabelsCampers, {{"BunkList", bunks}, {"DayBegin", first}, {"DayEnd", last}});
    }
    Params Placards(const QList<qint64>& ids) {
        QStringList list;
        for (qint64 id : ids) list << QString::number(id);
        return Make(&Reporting::Placards, {{"StaffList", list.join(QLatin1Char(','))}});
    }
    // Campers 0 .. count-1 in bunk b, named so they sort in index order.
    void Campers(int count, int b = 0) {
        for (int i = 0; i < count; ++i)
            Camper(i, b, QStringLiteral("F%1").arg(i, 2, 10, QLatin1Char('0')),
                   QStringLiteral("L%1").arg(i, 2, 10, QLatin1Char('0')), 100 + i);
    }
};

// ---- Bunk lists with barcodes ----

TEST_F(LabelLists, BunkListsAPageEachWithTheCardBarsUnderEachName) {
    Camper(0, 0, "Ann", "Lee", 56);
    Camper(1, 1, "Bob", "Ray", 57);
    Printed(BunkList(Bunks({0, 1})));
    const QList<Drawn> bars = Ops(QStringLiteral("Barcode"));
    ASSERT_EQ(bars.size(), 2);
    EXPECT_EQ(bars.at(0).text, "C56");
    EXPECT_EQ(bars.at(0).page, 1);
    EXPECT_EQ(bars.at(1).text, "C57");
    EXPECT_EQ(bars.at(1).page, 2);
    EXPECT_TRUE(Texts(QStringLiteral("Center")).contains(Data::Days.BunkWord + QLatin1Char(' ') + Bunk(1)));
    // The bars stand 7 units below the line after the name, at 55 per cent of the width, through the margins as
    // the name is.
    const QList<Drawn> names = Ops(QStringLiteral("Print"));
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(bars.at(0).x, vlp::PageWidth() * 55 / 100 + vlp::page.PrinterMarginLeft);
    EXPECT_EQ(bars.at(0).y, names.first().y + vlp::page.PrinterStringHeight + 7 + vlp::page.PrinterMarginTop);
}

// A failed read (told once) costs only the bunks it concerns: the campers of a chunk of bunks that cannot be read
// print nothing and the next bunk takes the page; names that cannot be read leave the heading without the name.
TEST_F(LabelLists, BunkListsGoOnPastAFailedRead) {
    Camper(0, 0, "Ann", "Lee", 56);
    Camper(1, 1, "Bob", "Ray", 57);
    // One statement reads the campers of 1000 bunks: the first bunk fills the first chunk.
    QStringList list;
    for (int i = 0; i < 1000; ++i) list << Bunks({0});
    list << Bunks({1});
    struct Case {
        const char* name;
        QString marker;
        QStringList bars;
    };
    for (const Case& c : {Case{"the campers of the first chunk", "SELECT BunkID AS GridOwner", {"C57"}},
                          Case{"the names", "SELECT BunkID, `Name` FROM bunk", {"C56", "C57"}}}) {
        SCOPED_TRACE(c.name);
        const bool names = c.bars.size() == 2;
        const qsizetype seen = ui.Boxes().size();
        ui.ExpectBox(1, "Database error ");
        {
            FailingRead failing(dbName, names ? "bunk" : "staff", c.marker);
            Printed(BunkList(names ? Bunks({0, 1}) : list.join(QLatin1Char(','))));
            EXPECT_EQ(failing.Failed(), 1);
        }
        EXPECT_EQ(ui.Boxes().size(), seen + 1);
        QStringList bars;
        for (const Drawn& d : Ops(QStringLiteral("Barcode"))) bars << d.text;
        ASSERT_EQ(bars, c.bars);
        EXPECT_EQ(Ops(QStringLiteral("Barcode")).first().page, 1);
        EXPECT_EQ(Texts(QStringLiteral("Center")).contains(Data::Days.BunkWord + QLatin1Char(' ') + Bunk(1)), !names);
    }
}

TEST_F(LabelLists, BunkListBarsStandUnderTheirOwnNameOnPaper) {
    Camper(0, 0, "Ann", "Lee", 56);
    Camper(1, 0, "Bob", "Ray", 57);
    for (const double margin : {0.5, 1.0}) {
        SCOPED_TRACE(margin);
        Globals::Print.MarginTop = Globals::Print.MarginLeft = margin;
        const QString pdf = RunRecordedPdf(BunkList(Bunks({0})));
        const QList<QList<Seen>> words = WordBoxes(pdf);
        ASSERT_FALSE(words.isEmpty());
        QRectF ann, bob;
        for (const Seen& w : words.first()) {
            if (w.text == QStringLiteral("Ann")) ann = w.box;
            if (w.text == QStringLiteral("Bob")) bob = w.box;
        }
        ASSERT_FALSE(ann.isNull());
        ASSERT_FALSE(bob.isNull());
        // Each camper's bars in the band between its name and the next name.
        const QList<QRectF> bands = {QRectF(QPointF(0, ann.bottom()), QPointF(590, bob.top())),
                                     QRectF(QPointF(0, bob.bottom()), QPointF(590, bob.bottom() + 40))};
        EXPECT_EQ(BarsIn(pdf, 1, bands), (QStringList{QStringLiteral("C56"), QStringLiteral("C57")}));
    }
}

TEST_F(LabelLists, BunkListBarsStartTheNextPageWhenTheNameEndsAPage) {
    // Enough campers that, for some page height, a name takes the last line of a page.
    Campers(12);
    bool split = false;
    for (int height = 200; height < 300 && !split; ++height) {
        RunWithPageHeight(BunkList(Bunks({0})), height);
        const QList<Drawn> bars = Ops(QStringLiteral("Barcode"));
        QList<Drawn> names;
        for (const Drawn& d : Ops(QStringLiteral("Print")))
            if (d.text.startsWith(QLatin1Char('F'))) names << d;
        ASSERT_EQ(bars.size(), names.size());
        for (qsizetype i = 0; i < bars.size(); ++i) {
            if (bars.at(i).y >= names.at(i).y) continue;  // same page: the bars below the name
            split = true;
            EXPECT_EQ(bars.at(i).y, 7 + vlp::page.PrinterMarginTop) << height;
        }
    }
    EXPECT_TRUE(split);
}

TEST_F(LabelLists, BunkListBarsReadBackAndRangeKeepsOnlyWholeStays) {
    Camper(0, 0, "Ann", "Lee", 56);
    const qint64 late = Camper(1, 0, "Bob", "Lee", 57);
    Exec("UPDATE staff SET StartDate=? WHERE StaffID=?", {ReportKit::SqlDate(1), late});
    const QString pdf = RunRecordedPdf(BunkList(Bunks({0}), 0, 2));
    EXPECT_EQ(Texts(QStringLiteral("Barcode")), QStringList{QStringLiteral("C56")});
    ExpectBarcodesReadBack(pdf, {QStringLiteral("C56")});
}

// ---- Camper name labels ----

TEST(NameLabelBars, TwelveCharactersInTheScannersSet) {
    EXPECT_EQ(Reporting::NameLabelBars("Rodriguez-Smith", "Ana"), "Rodriguez-Sm");
    EXPECT_EQ(Reporting::NameLabelBars("Rodriguez-Smith", "Zed"), "Rodriguez-Sm");
    EXPECT_EQ(Reporting::NameLabelBars("Li", "Alexandra"), "Li,Alexandra");
    EXPECT_EQ(Reporting::NameLabelBars(QString::fromUtf8("Zoë"), QString::fromUtf8("Peña")), "Zoe,Pena");
    EXPECT_EQ(Reporting::NameLabelBars(QString::fromUtf8("Straße"), "Al"), "Stra?e,Al");
}

TEST_F(LabelLists, NameLabelsFillColumnsThenSheetsInOneOrderAcrossBunks) {
    Campers(12, 0);  // season campers 0-11, names L00 .. L11
    Printed(NameLabels(Bunks({0})));
    // Only 12 campers in the season; the cell arithmetic of the 31st label is that of the sheet kernel.
    const QList<Drawn> bars = Ops(QStringLiteral("Barcode"));
    ASSERT_EQ(bars.size(), 12);
    EXPECT_EQ(bars.at(0).x, 26);  // 0.3 in + 5
    EXPECT_EQ(bars.at(0).y, 46);  // 0.5 in + 10
    EXPECT_EQ(bars.at(9).y, 46 + 9 * 72);
    EXPECT_EQ(bars.at(10).x, 26 + 198);  // the 11th label: column 1, row 0
    EXPECT_EQ(bars.at(10).y, 46);
    EXPECT_EQ(Reporting::gridState.Col, 1);
    EXPECT_EQ(Reporting::gridState.Row, 2);

    // Two bunks interleave by name.
    Camper(0, 0, "Ann", "Baker", 1);
    Camper(1, 1, "Bea", "Adams", 2);
    Camper(2, 0, "Cy", "Carter", 3);
    Exec("UPDATE staff SET Active=0 WHERE StaffID IN (?,?,?,?,?,?,?,?,?)",
         {season.camper[3], season.camper[4], season.camper[5], season.camper[6], season.camper[7], season.camper[8],
          season.camper[9], season.camper[10], season.camper[11]});
    Printed(NameLabels(Bunks({0, 1})));
    EXPECT_EQ(Texts(QStringLiteral("Barcode")),
              (QStringList{QStringLiteral("Adams,Bea"), QStringLiteral("Baker,Ann"), QStringLiteral("Carter,Cy")}));
}

TEST_F(LabelLists, NameLabelSheetBreaksAfterThirtyLabels) {
    // The wrap the name labels use: 30 cells, then a new sheet at (0, 0).
    Data::Session.PrintTo = vlp::Destination::Printer;
    auto drawing = std::make_shared<Drawing>();
    vlp::SetPrinterOpener([drawing](bool) { return RecordingSurface(kPageWidth, kPageHeight, drawing); });
    vlp::RunGuard guard;
    Surface g;
    ASSERT_TRUE(vlp::OpenOutput(g, QStringLiteral("Labels"), vlp::Orientation::Portrait, true, NameLabels("")));
    StartRecording();
    LabelSheet::Reset();
    const LabelSheet::Sheet sheet{3, 10};
    for (int i = 0; i < 30; ++i) {
        vlp::page.y = 10;  // something on the page
        LabelSheet::Advance(g, sheet);
    }
    StopRecording();
    vlp::CloseOutput();
    EXPECT_EQ(Ops(QStringLiteral("NewPage")).size(), 1);
    EXPECT_EQ(Reporting::gridState.Col, 0);
    EXPECT_EQ(Reporting::gridState.Row, 0);
}

TEST_F(LabelLists, NameLabelsTextsAndBarsStayOnTheirOwnLabelWhateverTheMargins) {
    Campers(12);  // L00, F00 .. L11, F11: column 0 full, two labels in column 1
    for (const Margins m : kMarginSets) {
        SCOPED_TRACE(m.top);
        SetMargins(m);
        const QString pdf = RunRecordedPdf(NameLabels(Bunks({0})));
        // Label i of the sheet: 2.75 in wide, 1 in tall, the first row half an inch from the paper's top.
        const auto label = [](int i) { return QRectF(198.0 * (i / 10), 36 + 72.0 * (i % 10), 198, 72); };
        QList<QRectF> labels;
        QStringList expected;
        for (int i = 0; i < 30; ++i) {
            labels << label(i);
            expected << (i < 12 ? QStringLiteral("L%1,F%1").arg(i, 2, 10, QLatin1Char('0')) : QString());
        }
        EXPECT_EQ(BarsIn(pdf, 1, labels), expected);
        const QList<QList<Seen>> words = WordBoxes(pdf);
        ASSERT_FALSE(words.isEmpty());
        int names = 0;
        for (const Seen& w : words.first()) {
            const QRegularExpressionMatch n = QRegularExpression(QStringLiteral("^[LF](\\d\\d),?$")).match(w.text);
            if (!n.hasMatch()) continue;
            ++names;
            EXPECT_TRUE(label(n.captured(1).toInt()).contains(w.box)) << w.text.toStdString();
        }
        EXPECT_EQ(names, 24);
        // The bunk line under each name, inside the label too: one in each of the twelve labels.
        QSet<int> bunkLines;
        for (const Seen& w : words.first()) {
            if (w.text != Bunk(0)) continue;
            for (int i = 0; i < 12; ++i)
                if (label(i).contains(w.box)) bunkLines.insert(i);
        }
        EXPECT_EQ(bunkLines.size(), 12);
    }
}

// Where the texts stand: on every label the second line (bunk and birth date) one line under the name, starting
// where the name starts, and both inside the label's cell.
TEST_F(LabelLists, NameLabelsSecondLineStandsOneLineUnderTheNameInsideTheCell) {
    Campers(12);
    for (const Margins m : kMarginSets) {
        SCOPED_TRACE(m.top);
        SetMargins(m);
        const QString pdf = RunRecordedPdf(NameLabels(Bunks({0})));
        const auto label = [](int i) { return QRectF(198.0 * (i / 10), 36 + 72.0 * (i % 10), 198, 72); };
        const QList<QList<Seen>> words = WordBoxes(pdf);
        ASSERT_FALSE(words.isEmpty());
        for (int i = 0; i < 12; ++i) {
            SCOPED_TRACE(i);
            const QString last = QStringLiteral("L%1,").arg(i, 2, 10, QLatin1Char('0'));
            const Seen* name = nullptr;
            const Seen* second = nullptr;
            for (const Seen& w : words.first()) {
                if (w.text == last) name = &w;
                if (w.text == Bunk(0) && label(i).contains(w.box)) second = &w;
            }
            ASSERT_NE(name, nullptr);
            ASSERT_NE(second, nullptr);
            EXPECT_TRUE(label(i).contains(name->box));
            // Below the name, not over it, and no further than one line of the name's 16 points.
            EXPECT_GE(second->box.top(), name->box.top() + 0.6 * name->box.height());
            EXPECT_LE(second->box.bottom() - name->box.bottom(), 16 * 1.5);
            EXPECT_GE(second->box.bottom() - name->box.bottom(), 16 * 0.75);
            EXPECT_NEAR(second->box.left(), name->box.left(), 1.0);
        }
    }
}

TEST_F(LabelLists, NameLabelBarsReadBackAndDebugLine) {
    ui.AnswerAll("Nothing to print", 1);  // the report tells that it found nothing
    Camper(0, 0, "Alexandra", "Li", 1);
    Camper(1, 0, "Ann", "Rodriguez-Smith", 2);
    Camper(2, 0, "Jo", QString::fromUtf8("Zoë"), 3);
    Data::Session.ShowDebugInfo = true;
    const QString pdf = RunRecordedPdf(NameLabels(Bunks({0})));
    Data::Session.ShowDebugInfo = false;
    QStringList read;
    for (const Drawn& d : Ops(QStringLiteral("Barcode"))) {
        const QString modules = Code128::Encode(d.text);
        const QImage page = RenderPage(pdf, d.page);
        ASSERT_FALSE(page.isNull());
        if (ModulesAt(page, d.x, d.y + 14, modules.size()) == modules) read << d.text;
    }
    EXPECT_EQ(read, (QStringList{"Li,Alexandra", "Rodriguez-Sm", "Zoe,Jo"}));
    // Nothing for an empty list.
    Printed(NameLabels(QString()));
    EXPECT_TRUE(Ops(QStringLiteral("PrintAt")).isEmpty());
}

// ---- Placards ----

TEST_F(LabelLists, PlacardsOnePageEachInListOrder) {
    Camper(0, 0, "Ann", "Lee", 1);
    const qint64 homeless = Camper(1, 0, "Bob", "Ray", 2);
    Exec("UPDATE staff SET BunkID=0 WHERE StaffID=?", {homeless});
    Printed(Placards({season.camper[0], 999999, homeless}), vlp::Orientation::Landscape);
    EXPECT_EQ(Ops(QStringLiteral("NewPage")).size(), 1);  // two pages; the unknown ID gets none
    EXPECT_EQ(Texts(QStringLiteral("Print")), (QStringList{"Lee, Ann", "   (" + Bunk(0) + ")", "Ray, Bob"}));
    EXPECT_EQ(Texts(QStringLiteral("Center")), (QStringList{"Ann Lee", Bunk(0), "Bob Ray", ""}));
    const QList<Drawn> centred = Ops(QStringLiteral("Center"));
    EXPECT_EQ(centred.at(2).page, 2);
}

TEST_F(LabelLists, PlacardNameShrinksAndTheBunkLineOnItsOwn) {
    // A first name of narrow letters just too wide for the landscape line at 72 points and narrow enough at 70.
    auto drawing = std::make_shared<Drawing>();
    Surface probe = RecordingSurface(kPageHeight, kPageWidth, drawing);
    probe->SetTextFont(Globals::Print.PrinterFontName);
    const double line = kPageHeight - 72;  // half-inch margins
    QString name;
    double at70 = 0;
    for (int n = 1; n < 400 && name.isEmpty(); ++n) {
        const QString candidate = QString(n, QLatin1Char('i')) + QStringLiteral(" Lee");
        probe->SetTextSize(72);
        const double w72 = probe->TextWidth(candidate);
        probe->SetTextSize(70);
        at70 = probe->TextWidth(candidate);
        if (w72 > line && at70 <= line) name = candidate;
    }
    ASSERT_FALSE(name.isEmpty());
    const qint64 id = Camper(0, 0, name.chopped(4), "Lee", 1);
    probe->SetTextSize(72);
    const double bunkWidth = probe->TextWidth(Bunk(0));
    const Drawing d = Printed(Placards({id}), vlp::Orientation::Landscape);
    ASSERT_EQ(d.Texts(name).size(), 1);
    ASSERT_EQ(d.Texts(Bunk(0)).size(), 1);
    EXPECT_NEAR(d.Texts(name).first().at.x(), (line - at70) / 2 + 36, 1);
    EXPECT_NEAR(d.Texts(Bunk(0)).first().at.x(), (line - bunkWidth) / 2 + 36, 1);
}

// ---- Sociograms ----

class Sociograms : public LabelLists {
protected:
    Params Sociogram(const QString& bunks, bool counselors, qint64 first = 0, qint64 last = 0) {
        return Make(&Reporting::CamperSociograms,
                    {{"BunkList", bunks}, {"Counselors", counselors}, {"DayBegin", first}, {"DayEnd", last}});
    }
    // count persons in bunk 0: the season's campers, then its CITs and counselors moved over as campers.
    void Persons(int count) {
        Campers(qMin(count, int(season.camper.size())));
        QList<qint64> others;
        for (qint64 id : season.counselor) others << id;
        for (qint64 id : season.cit) others << id;
        for (qint64 id : season.specialist) others << id;
        for (qint64 id : season.unitDefaultStaff) others << id;
        for (int i = int(season.camper.size()); i < count; ++i) {
            ASSERT_LT(i - int(season.camper.size()), others.size());
            Exec("UPDATE staff SET Active=1, StaffType=14, BunkID=?, Lastname=?, Firstname='X' WHERE StaffID=?",
                 {season.bunk[0], QStringLiteral("M%1").arg(i, 2, 10, QLatin1Char('0')),
                  others.at(i - season.camper.size())});
        }
    }
};

TEST_F(Sociograms, TwentyPersonsFitTheLandscapePage) {
    Persons(20);
    const QString pdf = RunRecordedPdf(Sociogram(Bunks({0}), false), vlp::Orientation::Landscape);
    const QList<Drawn> fills = Ops(QStringLiteral("FillRect"));
    ASSERT_EQ(fills.size(), 20);
    EXPECT_EQ(Ops(QStringLiteral("NewPage")).size(), 0);
    // Every row ends above the page foot.
    const QStringList last = fills.last().text.split(QLatin1Char(' '));
    const qint64 top = last.at(1).section(QLatin1Char(','), 1, 1).toLongLong();
    const qint64 height = last.at(3).toLongLong();
    EXPECT_LE(top - 1 + height, vlp::PageHeight());
    // Row r grey from column r: sample the middle of cells left of, on and right of the diagonal.
    const QImage page = RenderPage(pdf, 1);
    ASSERT_FALSE(page.isNull());
    const auto fill = [&](int r) {
        const QStringList f = fills.at(r).text.split(QLatin1Char(' '));
        return std::tuple<qint64, qint64, qint64, qint64>(f.at(1).section(',', 0, 0).toLongLong(),
                                                          f.at(1).section(',', 1, 1).toLongLong(), f.at(2).toLongLong(),
                                                          f.at(3).toLongLong());
    };
    const auto [left0, top0, width0, height0] = fill(0);
    const qint64 cell = width0 / 20;
    const qint64 labelWidth = left0;
    for (int r : {0, 5, 19}) {
        const auto [left, rowTop, width, h] = fill(r);
        EXPECT_EQ(left, labelWidth + r * cell);
        EXPECT_EQ(width, (20 - r) * cell);
        const int y = int(36 + rowTop + h / 2);
        const auto grey = [&](qint64 column) {
            return qGray(page.pixel(int(36 + labelWidth + column * cell + cell / 2), y));
        };
        EXPECT_NEAR(grey(r), 187, 12) << r;
        if (r > 0) {
            EXPECT_GT(grey(r - 1), 240) << r;
        }
        if (r < 19) {
            EXPECT_NEAR(grey(19), 187, 12) << r;
        }
    }
    (void)top0;
    (void)height0;
}

// A row label is as wide as the label column lets it: "Vanderbilt-Hamilton Maximiliana" was hidden under the
// grey of its row from "Vanderbilt-Hamilton Max" on.
TEST_F(Sociograms, RowLabelsEndBeforeTheGrid) {
    Camper(0, 0, "Maximiliana", "Vanderbilt-Hamilton", 1);
    Camper(1, 0, "Bo", "Cole", 2);
    const Drawing d = Printed(Sociogram(Bunks({0}), false), vlp::Orientation::Landscape);
    const QList<Drawn> fills = Ops(QStringLiteral("FillRect"));
    ASSERT_EQ(fills.size(), 2);
    const qint64 gridLeft = fills.first().text.split(QLatin1Char(' ')).at(1).section(',', 0, 0).toLongLong();
    for (const char* label : {"Vanderbilt-Hamilton Maximiliana", "Cole Bo"}) {
        const QList<DrawnText> drawn = d.Texts(QString::fromLatin1(label));
        ASSERT_EQ(drawn.size(), 1) << label;
        // Drawn through the page's left margin of half an inch.
        EXPECT_LE(drawn.first().at.x() + drawn.first().width, 36.0 + double(gridLeft)) << label;
    }
}

// A name label's second line (bunk and birth date) stays inside its label in the sheet's last column too:
// squeezed in rather than run over the edge ("3/21/201").
TEST_F(Sociograms, NameLabelsSecondLineStaysInsideTheLastColumn) {
    Persons(21);
    Exec("UPDATE bunk SET Name='MOUNTAIN WOLVES' WHERE BunkID=?", {season.bunk[0]});
    Exec("UPDATE staff SET BirthDate='2014-03-21' WHERE BunkID=? AND StaffType>=10", {season.bunk[0]});
    const Drawing d = Printed(NameLabels(Bunks({0})));
    const QString second = QStringLiteral("MOUNTAIN WOLVES     ") + Util5::ShortDate(QDate(2014, 3, 21));
    const QList<DrawnText> lines = d.Texts(second);
    ASSERT_EQ(lines.size(), 21);
    int lastColumn = 0;
    for (const DrawnText& t : lines) {
        const int column = int(t.at.x() / 198.0);
        lastColumn = std::max(lastColumn, column);
        EXPECT_LE(t.at.x() + t.width, 198.0 * (column + 1) + 0.5) << t.at.x();
    }
    EXPECT_EQ(lastColumn, 2);
}

// On a page that ends before the sheet does (the screen viewer's, 523 wide between its margins) the last column's
// lines keep the sheet's left margin free at the page's right edge instead of running into it.
TEST_F(Sociograms, NameLabelsLastColumnKeepsClearOfThePageEdge) {
    Persons(21);
    Exec("UPDATE bunk SET Name='MOUNTAIN WOLVES' WHERE BunkID=?", {season.bunk[0]});
    Exec("UPDATE staff SET BirthDate='2014-03-21' WHERE BunkID=? AND StaffType>=10", {season.bunk[0]});
    constexpr int kViewerPage = 523;
    const Drawing d = Printed(NameLabels(Bunks({0})), vlp::Orientation::Portrait, kViewerPage);
    const QString second = QStringLiteral("MOUNTAIN WOLVES     ") + Util5::ShortDate(QDate(2014, 3, 21));
    int inLast = 0;
    for (const DrawnText& t : d.Texts(second)) {
        if (t.at.x() < 2 * 198.0) continue;
        ++inLast;
        EXPECT_LE(t.at.x() + t.width, kViewerPage - 21 + 0.5) << t.at.x();  // 0.3 in, in whole units
    }
    EXPECT_EQ(inLast, 1);
}

TEST_F(Sociograms, TwentyOneGiveTheMessageAndNoPage) {
    Persons(21);
    const QString message = QStringLiteral("Too many campers in ") + Data::Days.BunkWord + QLatin1Char(' ') + Bunk(0) +
                            QLatin1Char(' ') + Data::DaysInfo(0, 0) + QStringLiteral(" to print Sociogram");
    ui.ExpectBox(1, message);
    Printed(Sociogram(Bunks({0}), false), vlp::Orientation::Landscape);
    EXPECT_EQ(ui.Messages(), QStringList{message});
    EXPECT_TRUE(Ops(QStringLiteral("FillRect")).isEmpty());
    EXPECT_TRUE(Ops(QStringLiteral("Center")).isEmpty());
}

TEST_F(Sociograms, CounselorsLastAndTwoBunksTwoPages) {
    Camper(0, 0, "Zed", "Zimmer", 1);
    Camper(1, 0, "Amy", "Young", 2);
    Camper(2, 1, "Bo", "Cole", 3);
    Exec("UPDATE staff SET Lastname='Aaron', Firstname='Al', StartDate=? WHERE StaffID=?",
         {ReportKit::SqlDate(5), season.counselor[0]});  // a stay outside the range still counts
    Printed(Sociogram(Bunks({0, 1}), true), vlp::Orientation::Landscape);
    QStringList rows;
    for (const Drawn& d : Ops(QStringLiteral("Print")))
        if (!d.text.contains(QLatin1Char('\n')) && d.page == 1 && d.text != vlp::page.ReportFooter) rows << d.text;
    EXPECT_EQ(rows, (QStringList{"Young Amy", "Zimmer Zed", "Aaron Al"}));
    EXPECT_EQ(Ops(QStringLiteral("NewPage")).size(), 1);
    EXPECT_EQ(Ops(QStringLiteral("FillRect")).size(), 5);  // bunk 2: its camper and its counselor
    // An empty bunk adds no page; without the switch, no counselor.
    Printed(Sociogram(Bunks({2, 0}), false), vlp::Orientation::Landscape);
    EXPECT_EQ(Ops(QStringLiteral("NewPage")).size(), 0);
    EXPECT_EQ(Ops(QStringLiteral("FillRect")).size(), 2);
}

}  // namespace
