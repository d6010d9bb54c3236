// The activity signup sheets: one sheet per group or ungrouped event, the numbered rows, the lines and barcodes.
#include "SignupFixture.h"

#include "data/Data_Calendar.h"

namespace {

class SignupSheets : public SignupTest {
protected:
    // The statement the Prepare Signups window builds, for the signup type over the whole season.
    Params Sheets(const QString& sql = QString()) {
        return Make(
            &Reporting::PrepSignupSheets,
            {{"SQL", sql.isEmpty() ? QStringLiteral("SELECT event.*, act.Description FROM event LEFT JOIN act ON "
                                                    "event.ActID=act.ActID WHERE HiddenEvent=0 AND ETypeID=") +
                                         QString::number(season.etypeSignup) +
                                         QStringLiteral(" ORDER BY event.GroupID, event.DayOfCamp, "
                                                        "act.Description")
                                   : sql},
             {"ETypeID", season.etypeSignup},
             {"DaysInfo", QStringLiteral("Week 1")}});
    }
    // One sheet of constant limits, without any event behind it.
    static QString OneSheet(qint64 eventID, qint64 minimum, qint64 maximum) {
        return QStringLiteral(
                   "SELECT 0 AS GroupID, %1 AS EventID, %2 AS MinCampers, %3 AS MaxCampers, '' AS "
                   "Description")
            .arg(eventID)
            .arg(minimum)
            .arg(maximum);
    }
};

TEST_F(SignupSheets, OneSheetPerUngroupedEventAndOnePerGroupWithItsEarliestEvent) {
    Exec("UPDATE act SET Description='Swimming Lessons' WHERE ActID=?", {season.actLocActivity[0]});
    const qint64 first = AddSignup(2, 0, 1, 0, 1, 2, QStringLiteral("Alone"));
    const qint64 second = AddSignup(1, 0, 1, 0, 1, 2, QStringLiteral("Apart"));
    AddSignup(3, 0, 0, 40, 7, 9);
    const qint64 earliest = AddSignup(1, 1, 0, 40, 5, 15);
    AddSignup(2, 0, 0, 40, 6, 8);
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {AddSignup(0, 0, 2, 0, 1, 1)});

    const QString text = RunRecordedText(Sheets());
    // Ungrouped events first by day, then the group's sheet with its earliest event's barcode and limits.
    EXPECT_EQ(Texts(QStringLiteral("Barcode")),
              QStringList({ScanText::Sheet(second), ScanText::SheetClose(), ScanText::Sheet(first),
                           ScanText::SheetClose(), ScanText::Sheet(earliest), ScanText::SheetClose()}));
    EXPECT_EQ(Texts(QStringLiteral("Right")),
              QStringList({QStringLiteral("Minimum 1, Maximum 2"), QStringLiteral("Minimum 1, Maximum 2"),
                           QStringLiteral("Week 1"), QStringLiteral("Minimum 5, Maximum 15")}));
    EXPECT_EQ(Texts(QStringLiteral("Center")),
              QStringList({vlp::page.ReportTitle, Events::GetEventDesc(second, 2, true, true), vlp::page.ReportTitle,
                           Events::GetEventDesc(first, 2, true, true), vlp::page.ReportTitle,
                           Events::GetETypeDesc(season.etypeSignup)}));
    EXPECT_TRUE(Texts(QStringLiteral("Print")).contains(QStringLiteral("Swimming Lessons")));
    EXPECT_EQ(Ops(QStringLiteral("NewPage")).size(), 3);

    // The text file holds the sheets' texts and no barcode.
    EXPECT_TRUE(text.contains(QStringLiteral("Minimum 5, Maximum 15")));
    EXPECT_TRUE(text.contains(QStringLiteral("Instructions: Place camper's bar code sticker next to numbers above.")));
    EXPECT_TRUE(text.contains(QStringLiteral("If sticker is not available, carefully print camper's name, ") +
                              Data::Days.BunkWord + QStringLiteral(", and sticker number (if known).")));
    EXPECT_FALSE(text.contains(QStringLiteral("U0000")));
    EXPECT_FALSE(text.contains(ScanText::Sheet(earliest)));
}

TEST_F(SignupSheets, NumbersUpToTheMaximumInTwoColumnsBoldUpToTheMinimum) {
    struct Case {
        qint64 minimum;
        qint64 maximum;
        qint64 printed;  // numbers 1 .. printed
        qint64 bold;     // numbers 1 .. bold are bold
    };
    const Case cases[] = {{0, 0, 0, 0},     {3, -2, 0, 0},    {13, 15, 15, 13}, {0, 30, 24, 0},
                          {20, 10, 10, 10}, {10, 10, 10, 10}, {12, 24, 24, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "min " << c.minimum << " max " << c.maximum);
        RunRecordedText(Sheets(OneSheet(7, c.minimum, c.maximum)));
        bool bold = false;
        QList<qint64> numbers;
        for (const Drawn& d : Recorded()) {
            if (d.op == QStringLiteral("BoldFont")) bold = d.text == QStringLiteral("True");
            if (d.op != QStringLiteral("Print") || !d.text.endsWith(QLatin1Char('.'))) continue;
            const qint64 k = d.text.chopped(1).toLongLong();
            if (k == 0) continue;
            numbers << k;
            EXPECT_EQ(bold, k <= c.bold) << k;
            // 1 to 12 at the left edge, 13 to 24 from half the 80 columns.
            EXPECT_EQ(d.x, (k <= 12 ? 0 : 40) + d.text.size()) << k;
        }
        QList<qint64> expected;
        for (qint64 k = 1; k <= 12; ++k) {
            if (k <= c.printed) expected << k;
            if (k + 12 <= c.printed) expected << k + 12;
        }
        EXPECT_EQ(numbers, expected);
        // Both lines and both barcodes whatever the limits.
        EXPECT_EQ(Ops(QStringLiteral("DrawLine")).size(), 2);
        EXPECT_EQ(Texts(QStringLiteral("Barcode")), QStringList({QStringLiteral("U7"), QStringLiteral("U0000")}));
    }
}

TEST_F(SignupSheets, TheLowerLineStandsAtTheFootMarkOrUnderTheRowsAndTheClosingBarcodeFromTheMark) {
    // A PDF page is too short for twelve rows above the mark; the endless text page leaves them far above it.
    for (const bool pdf : {true, false}) {
        SCOPED_TRACE(pdf ? "PDF" : "text");
        if (pdf)
            RunRecordedPdf(Sheets(OneSheet(7, 0, 5)));
        else
            RunRecordedText(Sheets(OneSheet(7, 0, 5)));
        const qint64 height = pdf ? vlp::page.PrinterPageHeight : 1000000;
        const qint64 width = pdf ? vlp::page.PrinterPageWidth : 80;
        const qint64 line = pdf ? vlp::page.PrinterStringHeight : 1;
        const qint64 foot = height * 9 / 11;
        const QList<Drawn> lines = Ops(QStringLiteral("DrawLine"));
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0].text, QStringLiteral("0,%1 %2,%1").arg(lines[0].y).arg(width));
        qint64 rowsEnd = lines[0].y;
        for (int k = 0; k < 12; ++k) rowsEnd = qint64(double(rowsEnd) + double(height) / 11 * 0.7);
        EXPECT_EQ(pdf, rowsEnd > foot);
        EXPECT_EQ(lines[1].y, std::max(rowsEnd, foot));
        EXPECT_EQ(lines[1].text, QStringLiteral("0,%1 %2,%1").arg(lines[1].y).arg(width));
        const QList<Drawn> bars = Ops(QStringLiteral("Barcode"));
        ASSERT_EQ(bars.size(), 2);
        // Drawn through the page margins, as the sheet's text; on paper its bars end at the printable width's
        // edge rather than past it.
        EXPECT_EQ(bars[1].y, vlp::page.PrinterMarginTop + foot + 15 + 4 * line);
        const qint64 barsWidth = Code128::Encode(ScanText::SheetClose()).size();
        EXPECT_EQ(bars[1].x,
                  vlp::page.PrinterMarginLeft + (pdf ? std::min(width - 50, width - barsWidth) : width - 50));
    }
}

TEST_F(SignupSheets, BarcodesReadBackFromTheRenderedPdf) {
    const QString pdf =
        RunRecordedPdf(Sheets(OneSheet(7, 0, 3) + QStringLiteral(" UNION ALL ") + OneSheet(12345, 0, 3)));
    EXPECT_EQ(PageCount(pdf), 2);
    ExpectBarcodesReadBack(pdf, {QStringLiteral("U7"), QStringLiteral("U12345"), QStringLiteral("U0000")});
    // The top barcode at 15 % of the printable width.
    EXPECT_EQ(Ops(QStringLiteral("Barcode")).first().x,
              vlp::page.PrinterMarginLeft + vlp::page.PrinterPageWidth * 15 / 100);
}

TEST_F(SignupSheets, EachBarcodeStaysInItsOwnPlaceOnTheSheetWhateverTheMargins) {
    // The top barcode between the limits' line and the instructions, the closing one under the instructions and
    // inside the page's margins; both inside the printable width.
    for (const Margins m : kMarginSets) {
        SCOPED_TRACE(m.top);
        SetMargins(m);
        const QString pdf = RunRecordedPdf(Sheets(OneSheet(7, 0, 3)));
        ASSERT_EQ(PageCount(pdf), 1);
        const QList<QList<Seen>> pages = WordBoxes(pdf);
        ASSERT_EQ(pages.size(), 1);
        const Seen* limits = FirstWord(pages[0], QStringLiteral("Minimum"));
        const Seen* instructions = FirstWord(pages[0], QStringLiteral("Instructions:"));
        const Seen* second = FirstWord(pages[0], QStringLiteral("If"));
        ASSERT_TRUE(limits && instructions && second);
        const double left = 72 * m.left, right = 612 - 72 * m.left, bottom = 792 - 72 * m.top;
        const QList<QRectF> boxes = {
            QRectF(QPointF(left, limits->box.bottom()), QPointF(right, instructions->box.top())),
            QRectF(QPointF(left, second->box.bottom()), QPointF(right, bottom))};
        EXPECT_EQ(BarsIn(pdf, 1, boxes), QStringList({QStringLiteral("U7"), QStringLiteral("U0000")}));
    }
}

TEST_F(SignupSheets, AFailedQueryOrNoRowPrintsNothing) {
    ui.AnswerAll("Nothing to print", 1);  // the report tells that it found nothing
    EXPECT_EQ(RunRecordedText(Sheets(OneSheet(7, 0, 3) + QStringLiteral(" WHERE 1=0"))), QString());
    ui.ExpectBox(1, QStringLiteral("Database error "));
    EXPECT_EQ(RunRecordedText(Sheets(QStringLiteral("SELECT NoSuchColumn FROM event"))), QString());
}

}  // namespace
