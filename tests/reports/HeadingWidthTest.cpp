// Report headings against the paper: a long camp title stays inside the printable width of A4 and
// of letter paper, with the last word of each heading on the page.
#include "ReportFixture.h"

#include "reports/Reporting_Labels.h"
#include "reports/Reporting_Summaries.h"

#include <QLocale>

namespace {

class HeadingWidth : public ReportTest {
protected:
    void TearDown() override {
        QLocale::setDefault(saved);
        ReportTest::TearDown();
    }
    QLocale saved;
};

TEST_F(HeadingWidth, EveryHeadingStaysInsideThePrintableWidthOnA4AndLetter) {
    // Well past the printable width at the headings' size.
    vlp::page.ReportTitle =
        QStringLiteral("Camp Whispering Pines on Lake Winnipesaukee Summer Season Weeks One to Eight Office.");
    struct Report {
        const char* name;
        Params params;
        QString lastWord;  // of the long heading line
    };
    const QList<Report> reports = {
        {"bunk list",
         Make(&Reporting::PrepBunkList,
              {{"BunkList", QString::number(season.bunk[0])}, {"DayBegin", 0}, {"DayEnd", 0}}),
         QStringLiteral("Office.")},
        {"bunk activity summary", Make(&Reporting::BunkActSum, {{"DayBegin", 0}, {"DayEnd", 6}, {"ActID", 0}}),
         QStringLiteral("Office.")},
    };
    struct Paper {
        const char* name;
        QLocale locale;
        double width;
    };
    const Paper papers[] = {{"A4", QLocale(QLocale::English, QLocale::UnitedKingdom), 595.3},
                            {"Letter", QLocale(QLocale::English, QLocale::UnitedStates), 612}};
    for (const Paper& paper : papers) {
        QLocale::setDefault(paper.locale);
        for (const Report& r : reports) {
            SCOPED_TRACE(std::string(paper.name) + " " + r.name);
            const QString pdf = RunPdf(r.params);
            // Printable from 0.5 in to 0.5 in short of the paper's right edge.
            const double left = 36 - 1, right = paper.width - 36 + 1;
            bool title = false, last = false;
            for (const Word& w : Words(pdf)) {
                if (w.page != 1) continue;
                title = title || w.text == QStringLiteral("Winnipesaukee");
                last = last || w.text == r.lastWord;
                EXPECT_GE(w.left, left) << w.text.toStdString();
                EXPECT_LE(w.right, right) << w.text.toStdString();
            }
            EXPECT_TRUE(title);
            EXPECT_TRUE(last);
        }
    }
}

}  // namespace
