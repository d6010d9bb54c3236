// The event lists with choice barcodes: pages per day and period, repeated headings, chains and empty types.
#include "SignupFixture.h"
#include "events/Events.h"

#include "data/Data_Calendar.h"

#include <QTimer>

namespace {

// Checks the two barcode event lists, one with three choice codes per event and one with a shared
// block of nine choices, from two sides: the recorded trace of output operations, and the finished
// PDF as rendered and read by outside tools. A test adds events, passes a routine to List and runs
// it through the fixture, then queries the trace. The trace is static and emptied at the start of
// each run, so checks on one run must come before the next.
class SignupEventList : public SignupTest {
protected:
    // Both routines get the same query. It reads firstevents, not event, and its ordering decides
    // the sequence of texts and barcodes that the tests expect.
    Params List(ReportRoutine routine, qint64 etype) {
        return Make(std::move(routine),
                    {{"SQL", QStringLiteral("SELECT firstevents.EventID, firstevents.DayOfCamp, firstevents.Week, "
                                            "firstevents.Day, firstevents.PeriodID, period.`Name` AS PeriodName FROM "
                                            "firstevents INNER JOIN period ON firstevents.PeriodID=period.PeriodID "
                                            "INNER JOIN act ON firstevents.ActID=act.ActID WHERE HiddenEvent=0 AND "
                                            "ETypeID=") +
                                 QString::number(etype) +
                                 QStringLiteral(" ORDER BY firstevents.DayOfCamp, period.DisplayOrder, act.Name")},
                     {"ETypeDesc", QStringLiteral("Signups")}});
    }
    // The ending must match the ETypeDesc that List sets.
    QString Heading(qint64 day, int period) {
        return Events::DayPeriodInfo(day, season.activityPeriod[period], QString()) + QStringLiteral("    Signups");
    }
    // The page each printed text stood on.
    static QMap<QString, int> PagesOfPrints() {
        // A text printed twice keeps only its last page, and the map sorts by text. Print order
        // and repeats therefore need a separate check on the Print texts.
        QMap<QString, int> pages;
        for (const Drawn& d : Ops(QStringLiteral("Print"))) pages.insert(d.text, d.page);
        return pages;
    }
};

TEST_F(SignupEventList, EachDayAndPeriodOnItsOwnPagesChainsOnce) {
    // Stored before Alpha but expected after it, because the list sorts by activity name within a
    // slot.
    const qint64 bravo = AddSignup(1, 0, 0, 0, 0, 9, QStringLiteral("Bravo"));  // Swim
    const qint64 alpha = AddSignup(1, 0, 1, 0, 0, 9, QStringLiteral("Alpha"));  // Climbing
    const qint64 charlie = AddSignup(1, 1, 0, 0, 0, 9, QStringLiteral("Charlie"));
    const qint64 delta = AddSignup(2, 0, 0, 0, 0, 9, QStringLiteral("Delta"));
    const qint64 echo = AddSignup(3, 0, 0, 0, 0, 9, QStringLiteral("Echo"));
    const qint64 echoTwo = AddSignup(3, 1, 0, 0, 0, 9, QStringLiteral("EchoTwo"));
    // Echo now leads to EchoTwo, which lies in another period. Listed on its own, EchoTwo would
    // add a fifth page and three more barcodes.
    Exec("UPDATE event SET ChainEventID=? WHERE EventID=?", {echoTwo, echo});
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {AddSignup(1, 0, 2, 0, 0, 9, QStringLiteral("Hidden"))});

    const QString pdf =
        RunRecordedPdf(List(&Reporting::PrepEventList, season.etypeSignup), vlp::Orientation::Landscape);
    const QMap<QString, int> pages = PagesOfPrints();
    EXPECT_EQ(pages, (QMap<QString, int>{{QStringLiteral("Alpha"), 1},
                                         {QStringLiteral("Bravo"), 1},
                                         {QStringLiteral("Charlie"), 2},
                                         {QStringLiteral("Delta"), 3},
                                         {QStringLiteral("Echo"), 4}}));
    EXPECT_EQ(Texts(QStringLiteral("Print")),
              QStringList({QStringLiteral("Alpha"), QStringLiteral("Bravo"), QStringLiteral("Charlie"),
                           QStringLiteral("Delta"), QStringLiteral("Echo")}));
    // Each of the four pages centres the report title and then its own slot heading, which makes
    // eight texts.
    EXPECT_EQ(Texts(QStringLiteral("Center")),
              QStringList({vlp::page.ReportTitle, Heading(1, 0), vlp::page.ReportTitle, Heading(1, 1),
                           vlp::page.ReportTitle, Heading(2, 0), vlp::page.ReportTitle, Heading(3, 0)}));
    QStringList codes;
    for (const qint64 id : {alpha, bravo, charlie, delta, echo})
        for (int choice = 1; choice <= 3; ++choice) codes << ScanText::ChoiceEvent(choice, id);
    EXPECT_EQ(Texts(QStringLiteral("Barcode")), codes);
    EXPECT_EQ(PageCount(pdf), 4);
    // Renders the page on which Delta's second code was drawn and compares a row of pixels with
    // the encoded bars. It takes page and position from the trace, so it must follow the run that
    // made this PDF.
    ExpectBarcodesReadBack(pdf, {ScanText::ChoiceEvent(2, delta)});
}

TEST_F(SignupEventList, NineChoicesHeadEveryPageAndEachEventGetsOneBarcode) {
    const qint64 first = AddSignup(1, 0, 0, 0, 0, 9, QStringLiteral("Bravo"));
    const qint64 second = AddSignup(2, 1, 0, 0, 0, 9, QStringLiteral("Charlie"));
    const QString pdf = RunRecordedPdf(List(&Reporting::PrepEventListChoices, season.etypeSignup));
    QStringList codes;
    for (int choice = 1; choice <= 9; ++choice) codes << ScanText::Choice(choice);
    EXPECT_EQ(Texts(QStringLiteral("Barcode")), codes + QStringList({ScanText::Event(first), ScanText::Event(second)}));
    EXPECT_EQ(Texts(QStringLiteral("Print")).mid(0, 9),
              QStringList({"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th"}));
    EXPECT_EQ(Texts(QStringLiteral("Print")).mid(9),
              QStringList({Events::GetEventDesc(first, 1, true, false), Events::GetEventDesc(second, 1, true, false)}));
    // The first event stands on the line where the last row of choice barcodes begins (the bars are drawn through
    // the page margins, the pen is inside them).
    const QList<Drawn> bars = Ops(QStringLiteral("Barcode"));
    // Print 9 is the first text after the nine labels, and bar 8 is the ninth choice. The margin
    // is subtracted to bring both heights to the same origin.
    EXPECT_EQ(Ops(QStringLiteral("Print"))[9].y, bars[8].y - vlp::page.PrinterMarginTop);
    // Unlike the three-choice list, a change of day and period starts no new page here.
    EXPECT_EQ(PageCount(pdf), 1);
    ExpectBarcodesReadBack(pdf, {ScanText::Choice(9), ScanText::Event(second)});
}

TEST_F(SignupEventList, EachBarcodeStaysWithItsOwnTextWhateverTheMargins) {
    // Listed by activity name: Climbing's "One" first, then Swim's "Two".
    const qint64 one = AddSignup(1, 0, 1, 0, 0, 9, QStringLiteral("One"));
    const qint64 two = AddSignup(1, 0, 0, 0, 0, 9, QStringLiteral("Two"));
    for (const Margins m : kMarginSets) {
        SCOPED_TRACE(m.top);
        SetMargins(m);
        // Three choices: an event's bars in the band under its own description, down to the next one's line (the
        // bars reach beside it).
        {
            const QString pdf =
                RunRecordedPdf(List(&Reporting::PrepEventList, season.etypeSignup), vlp::Orientation::Landscape);
            const QList<QList<Seen>> pages = WordBoxes(pdf);
            ASSERT_EQ(pages.size(), 1);
            // FirstWord compares single whole words, so this lookup works only while the
            // description is one word, as "One" and "Two" are. The pointer refers into pages,
            // which must outlive it.
            const Seen* first = FirstWord(pages[0], Events::GetEventDesc(one, 1, false, false));
            const Seen* second = FirstWord(pages[0], Events::GetEventDesc(two, 1, false, false));
            ASSERT_TRUE(first && second);
            // Landscape Letter paper in points, 72 to the inch. With margins of 0.5 the area runs
            // from 36 to 756 across and ends at 576 down.
            const double left = 72 * m.left, right = 792 - 72 * m.left, bottom = 612 - 72 * m.top;
            const QList<QRectF> boxes = {
                QRectF(QPointF(left, first->box.bottom()), QPointF(right, second->box.bottom())),
                QRectF(QPointF(left, second->box.bottom()), QPointF(right, bottom))};
            QStringList expected;
            for (const qint64 id : {one, two}) {
                QStringList codes;
                for (int choice = 1; choice <= 3; ++choice) codes << ScanText::ChoiceEvent(choice, id);
                // The order in which the reader reports several codes in a box is not relied on:
                // both sides are sorted before they are joined.
                codes.sort();
                expected << codes.join(QLatin1Char('|'));
            }
            // Each box is cut out and read alone, so a code that strays into the other event's box
            // changes both strings.
            EXPECT_EQ(SortedBarsIn(pdf, 1, boxes), expected);
        }
        // Nine choices: the rows of choice bars reach under the next row's labels and the events' bars under the
        // next event's line, so each box is the band of three lines that starts three lines under its own text:
        // a choice's in its own column, an event's right of its description's start.
        {
            const QString pdf = RunRecordedPdf(List(&Reporting::PrepEventListChoices, season.etypeSignup));
            const QList<QList<Seen>> pages = WordBoxes(pdf);
            ASSERT_EQ(pages.size(), 1);
            const double right = 612 - 72 * m.left, line = double(vlp::page.PrinterStringHeight);
            // With a line height of 12 and a text top of 100, the band runs from 136 to 172.
            const auto band = [line](const Seen& text, double toX) {
                return QRectF(QPointF(text.box.left(), text.box.top() + 3 * line),
                              QPointF(toX, text.box.top() + 6 * line));
            };
            static const char* const kLabels[] = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th"};
            QList<QRectF> boxes;
            QStringList expected;
            for (int choice = 1; choice <= 9; ++choice) {
                const Seen* label = FirstWord(pages[0], QString::fromLatin1(kLabels[choice - 1]));
                ASSERT_TRUE(label) << choice;
                // The labels stand three to a row. The box of "1st" ends where "2nd" begins, while
                // 3, 6 and 9 close a row and reach to the right margin. For 9 this also avoids
                // reading past the end of kLabels.
                const Seen* next =
                    choice % 3 != 0 ? FirstWord(pages[0], QString::fromLatin1(kLabels[choice])) : nullptr;
                boxes << band(*label, next ? next->box.left() : right);
                expected << ScanText::Choice(choice);
            }
            for (const auto& [id, name] : {std::pair(one, "One"), std::pair(two, "Two")}) {
                const Seen* description = FirstWord(pages[0], QString::fromLatin1(name));
                ASSERT_TRUE(description) << name;
                boxes << band(*description, right);
                expected << ScanText::Event(id);
            }
            EXPECT_EQ(SortedBarsIn(pdf, 1, boxes), expected);
        }
    }
}

TEST_F(SignupEventList, AFullPageRepeatsTheHeadingWithTheDescriptionReadAgain) {
    struct Case {
        bool choices;
        qint64 lines;  // the room an event needs, in lines
    };
    // Each case adds its own two events and deletes them at the end, so the second case does not
    // start with four. "Two" is listed first, as Climbing sorts before Swim.
    for (const Case& c : {Case{false, 5}, Case{true, 10}}) {
        SCOPED_TRACE(c.choices ? "nine choices" : "three choices");
        AddSignup(1, 0, 0, 0, 0, 9, QStringLiteral("One"));
        AddSignup(1, 0, 1, 0, 0, 9, QStringLiteral("Two"));
        const auto routine = c.choices ? &Reporting::PrepEventListChoices : &Reporting::PrepEventList;

        // Where the first event leaves the pen on a full page.
        RunWithPageHeight(List(routine, season.etypeSignup), 100000);
        const qint64 line = vlp::page.PrinterStringHeight;
        const QList<Drawn> all = Recorded();
        // Stays at -1 if the trace holds no matching operation, and the assertion after the loop
        // then stops the test.
        qint64 afterFirst = -1;
        for (const Drawn& d : all) {
            // The nine-choice list is measured at its first event barcode, less the top margin.
            // The three-choice list is measured at the first NewLine traced with "4", where the
            // pen height is taken as it is.
            if (d.op == QStringLiteral("Barcode") && d.text.startsWith(c.choices ? 'E' : 'V')) {
                afterFirst = c.choices ? d.y - vlp::page.PrinterMarginTop : -1;
                if (c.choices) break;
            }
            if (!c.choices && d.op == QStringLiteral("NewLine") && d.text == QStringLiteral("4")) {
                afterFirst = d.y;
                break;
            }
        }
        ASSERT_GT(afterFirst, 0);

        // One line more than the event needs: it stays on the page.
        for (const qint64 extra : {qint64(0), line}) {
            SCOPED_TRACE(extra);
            // Built anew for each run, because the timer below changes the description in it and
            // "Later" would otherwise carry over to the next run.
            Params params = List(routine, season.etypeSignup);
            // The description changes while the first event's row yields.
            QTimer::singleShot(0, [params] { params->SetValue(QStringLiteral("ETypeDesc"), QStringLiteral("Later")); });
            // If the first event ends at 100 and a line is 12 high, the three-choice list gets a
            // height of 160, which breaks the page, and then 172, which does not.
            RunWithPageHeight(params, afterFirst + c.lines * line + extra);
            const QStringList centred = Texts(QStringLiteral("Center"));
            const QStringList prints = Texts(QStringLiteral("Print"));
            if (extra == 0) {
                // Exactly the room of an event is not enough: a new page with the heading again.
                ASSERT_EQ(Ops(QStringLiteral("NewPage")).size(), 1);
                EXPECT_EQ(centred.size(), 4);
                // Only the nine-choice list shows the changed description. The three-choice list
                // repeats its heading with the old one, although the parameter has changed by
                // then.
                EXPECT_EQ(centred.last(), c.choices ? QStringLiteral("Later") : Heading(1, 0));
                // The recorder raises its page number before it stores a NewPage, so the entry
                // carries the page just begun.
                EXPECT_EQ(Ops(QStringLiteral("NewPage"))[0].page, 2);
            } else {
                EXPECT_EQ(Ops(QStringLiteral("NewPage")).size(), 0);
                EXPECT_EQ(centred.size(), 2);
            }
        }
        Exec("DELETE FROM event WHERE ETypeID=?", {season.etypeSignup});
    }
}

TEST_F(SignupEventList, ATypeWithoutEventsGivesAnEmptyListOrTheHeadingBlockOnly) {
    ui.AnswerAll("Nothing to print", 1);  // the report tells that it found nothing
    RunRecordedText(List(&Reporting::PrepEventList, season.etypeSignup));
    // Not even the report title is printed. These three checks must precede the second run, which
    // clears the trace.
    EXPECT_TRUE(Ops(QStringLiteral("Center")).isEmpty());
    EXPECT_TRUE(Ops(QStringLiteral("Barcode")).isEmpty());
    EXPECT_TRUE(Ops(QStringLiteral("NewPage")).isEmpty());
    RunRecordedText(List(&Reporting::PrepEventListChoices, season.etypeSignup));
    QStringList codes;
    for (int choice = 1; choice <= 9; ++choice) codes << ScanText::Choice(choice);
    EXPECT_EQ(Texts(QStringLiteral("Barcode")), codes);
    // With no event to name a day and period, the heading is the bare description, and the choice
    // barcodes are still printed.
    EXPECT_EQ(Texts(QStringLiteral("Center")), QStringList({vlp::page.ReportTitle, QStringLiteral("Signups")}));
}

}  // namespace
