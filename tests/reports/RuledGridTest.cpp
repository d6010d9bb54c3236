// The activity summaries by bunk and by unit, on the page and as text and CSV files.
#include "RuledGridFixture.h"

#include "util/Util5.h"

namespace {

using ActivitySummary = RuledGridTest;

TEST_F(ActivitySummary, BunkMatrixLabelsCellsAndUnitLines) {
    BunkEvent(1, 0, season.etypeActivity, 0);
    BunkEvent(2, 0, season.etypeActivity, 0);
    BunkEvent(2, 0, season.etypeActivity, 2);
    BunkEvent(1, 0, 0, 1);                           // Swim without a type
    BunkEvent(1, 1, season.etypeActivity, 3, true);  // B4's only event is hidden
    BunkEvent(9, 1, season.etypeActivity, 1);        // outside the range

    const Drawing d = Recorded(Bunks(0, 6));

    EXPECT_EQ(d.Texts("Test Season").size(), 1);
    EXPECT_EQ(d.Texts("Bunk Activity Summary " + Data::ReportDaysInfo(0, 6)).size(), 1);
    ASSERT_EQ(d.Texts("Swim Lesson").size(), 1);
    ASSERT_EQ(d.Texts("Swim").size(), 1);
    EXPECT_TRUE(d.Texts("SwimLesson").isEmpty());    // the two names apart, as every list shows them
    EXPECT_TRUE(d.Texts("Climb Lesson").isEmpty());  // hidden events count nowhere
    for (const char* name : {"B1", "B2", "B3", "B4"}) {
        ASSERT_EQ(d.Texts(name).size(), 1) << name;
        EXPECT_TRUE(d.Texts(name)[0].turned) << name;
    }

    // Rows in label order, each under its rule across the page; the first rule closes the band.
    const std::vector<double> rules = Rules(d);
    ASSERT_EQ(rules.size(), 2u);
    const double swimRow = rules[0], lessonRow = rules[1];
    EXPECT_EQ(lessonRow - swimRow, 16);
    EXPECT_GT(d.Texts("Swim")[0].at.y(), swimRow);
    EXPECT_LT(d.Texts("Swim")[0].at.y(), lessonRow);
    EXPECT_GT(d.Texts("Swim Lesson")[0].at.y(), lessonRow);

    // Five edges (four columns) plus a second line at each unit start: B1 and B3 begin units 1 and 2.
    const std::vector<double> edges = EdgesFrom(d, lessonRow);
    ASSERT_EQ(edges.size(), 7u);
    EXPECT_EQ(edges[1], edges[0] + 1);
    EXPECT_EQ(edges[4], edges[3] + 1);
    EXPECT_GT(edges[2], edges[1] + 1);
    EXPECT_GT(edges[3], edges[2] + 1);
    EXPECT_EQ(edges[6] - edges[5], edges[5] - edges[3]);  // columns of one width
    EXPECT_EQ(EdgesFrom(d, swimRow), edges);
    // The band above the first rule has the same edges and ends on it.
    for (const double x : {edges[0], edges[1], edges[3], edges[4], edges[6]}) {
        bool band = false;
        for (const QLineF& l : d.VerticalAt(x)) band = band || std::max(l.y1(), l.y2()) == swimRow;
        EXPECT_TRUE(band) << x;
    }

    // Counts centred in their columns: 2 for B1 and 1 for B3 in Swim Lesson, 1 for B2 in Swim, nothing for B4.
    const auto cellsOfRow = [&](double top) {
        QList<DrawnText> cells;
        for (const DrawnText& t : d.texts)
            if (t.at.y() > top && t.at.y() <= top + 16 && t.at.x() >= edges[0]) cells << t;
        return cells;
    };
    const QList<DrawnText> lesson = cellsOfRow(lessonRow);
    ASSERT_EQ(lesson.size(), 2);
    EXPECT_EQ(lesson[0].text, "2");
    EXPECT_GT(lesson[0].at.x(), edges[1]);
    EXPECT_LT(lesson[0].at.x(), edges[2]);
    EXPECT_NEAR(lesson[0].at.x() - edges[1], edges[2] - edges[1] - (lesson[0].at.x() - edges[1]), 12);
    EXPECT_EQ(lesson[1].text, "1");
    EXPECT_GT(lesson[1].at.x(), edges[4]);
    EXPECT_LT(lesson[1].at.x(), edges[5]);
    const QList<DrawnText> plain = cellsOfRow(swimRow);
    ASSERT_EQ(plain.size(), 1);
    EXPECT_GT(plain[0].at.x(), edges[2]);
    EXPECT_LT(plain[0].at.x(), edges[3]);

    // The footer two lines below the last row.
    ASSERT_EQ(d.Texts(vlp::page.ReportFooter).size(), 1);
    EXPECT_GT(d.Texts(vlp::page.ReportFooter)[0].at.y(), lessonRow + 16);
}

TEST_F(ActivitySummary, AnActivityNamedLikeAnothersWithItsTypeKeepsItsOwnRow) {
    // The activity "SwimLesson" without a type and Swim under "Lesson": read apart, two rows.
    Exec("UPDATE act SET Name='SwimLesson' WHERE ActID=?", {climb});
    BunkEvent(1, 0, season.etypeActivity, 0);
    BunkEvent(1, 1, 0, 2);
    BunkEvent(2, 1, 0, 2);

    const Drawing d = Recorded(Bunks(0, 6));
    EXPECT_EQ(d.Texts("SwimLesson").size(), 1);
    EXPECT_EQ(d.Texts("Swim Lesson").size(), 1);
    EXPECT_EQ(Rules(d).size(), 2u);
    EXPECT_EQ(d.Texts("1").size(), 1);  // B1 under Swim's "Lesson"
    EXPECT_EQ(d.Texts("2").size(), 1);  // B2's two days of SwimLesson
}

TEST_F(ActivitySummary, OneActivityHasNoTitleLinesYetEveryBunkOfTheRange) {
    BunkEvent(1, 0, season.etypeActivity, 0);
    BunkEvent(1, 0, 0, 0);
    BunkEvent(1, 1, season.etypeActivity, 3);

    const Drawing d = Recorded(Bunks(0, 6, swim));
    EXPECT_TRUE(d.Texts("Test Season").isEmpty());
    EXPECT_TRUE(d.Texts("Bunk Activity Summary " + Data::ReportDaysInfo(0, 6)).isEmpty());
    EXPECT_EQ(d.Texts("Swim Lesson").size(), 1);
    EXPECT_EQ(d.Texts("Swim").size(), 1);
    EXPECT_TRUE(d.Texts("Climb Lesson").isEmpty());
    EXPECT_EQ(d.Texts("B1").size(), 1);
    EXPECT_EQ(d.Texts("B4").size(), 1);  // its only event is Climb's
    EXPECT_TRUE(d.Texts("B2").isEmpty());
}

// A custom event has no activity and so no row; its bunks still hold a ticket of the range and get their column,
// empty, for all activities and for one alike.
TEST_F(ActivitySummary, ABunkWhoseOnlyTicketsAreOnCustomEventsGetsAnEmptyColumn) {
    BunkEvent(1, 0, season.etypeActivity, 0);
    const qint64 trip = BunkEvent(2, 0, 0, 1);
    Exec("UPDATE event SET ActID=0, ActLocID=0, Custom='Trip' WHERE EventID=?", {trip});
    for (const qint64 act : {qint64(0), swim}) {
        SCOPED_TRACE(act);
        const Drawing d = Recorded(Bunks(0, 6, act));
        EXPECT_EQ(d.Texts("B1").size(), 1);
        EXPECT_EQ(d.Texts("B2").size(), 1);
        EXPECT_TRUE(d.Texts("B3").isEmpty());
        const std::vector<double> rules = Rules(d);
        ASSERT_EQ(rules.size(), 1u);  // Swim Lesson alone
        // B1's column, with the double line of its unit, and B2's: four edges.
        const std::vector<double> edges = EdgesFrom(d, rules[0]);
        ASSERT_EQ(edges.size(), 4u);
        QList<DrawnText> cells;
        for (const DrawnText& t : d.texts)
            if (t.at.y() > rules[0] && t.at.y() <= rules[0] + 16 && t.at.x() >= edges[0]) cells << t;
        ASSERT_EQ(cells.size(), 1);
        EXPECT_EQ(cells[0].text, "1");
        EXPECT_LT(cells[0].at.x(), edges[2]);
    }
}

TEST_F(ActivitySummary, PageBreaksOnlyBeforeALabelThatFindsLessThan32UnitsAndRepeatsTheBand) {
    // Forty labels: Swim under forty event types.
    for (int t = 0; t < 40; ++t) {
        const qint64 etype = Data::AllocItem(RecordCode::EventType);
        Exec("UPDATE etype SET Name=? WHERE ETypeID=?", {QStringLiteral("T%1").arg(t, 2, 10, QLatin1Char('0')), etype});
        BunkEvent(1, 0, etype, t % 4);
    }
    const Drawing d = Recorded(Bunks(0, 6));

    const std::vector<double> rules = Rules(d);
    ASSERT_EQ(rules.size(), 40u);
    std::vector<std::vector<double>> pages(1);
    for (size_t i = 0; i < rules.size(); ++i) {
        if (i > 0 && rules[i] < rules[i - 1]) pages.emplace_back();
        pages.back().push_back(rules[i]);
    }
    ASSERT_EQ(pages.size(), 2u);
    // The last row of the first page still found 32 units; the next would not have.
    const double last = pages[0].back();
    EXPECT_LE(last - 16 + 32, kPageHeight);
    EXPECT_GT(last + 32, kPageHeight);
    // The second page begins with the band again (no title), its first rule along the band's bottom.
    EXPECT_EQ(d.Texts("Test Season").size(), 1);
    EXPECT_EQ(d.Texts("B1").size(), 2);
    EXPECT_EQ(d.Texts("B4").size(), 2);
    const double band = pages[1].front();
    for (const double x : EdgesFrom(d, 0)) {
        bool closes = false;
        for (const QLineF& l : d.VerticalAt(x))
            closes = closes || (std::min(l.y1(), l.y2()) == 0 && std::max(l.y1(), l.y2()) == band);
        EXPECT_TRUE(closes) << x;
    }
}

TEST_F(ActivitySummary, AnEmptyRangeSendsNoSheetAndSaysSo) {
    ui.AnswerAll("Nothing to print", 1);  // the report tells that it found nothing
    BunkEvent(1, 0, season.etypeActivity, 0);
    const Drawing d = Recorded(Bunks(3, 6));
    // Its footer alone would be a sheet with nothing on it.
    EXPECT_TRUE(d.texts.isEmpty());
    EXPECT_TRUE(d.lines.isEmpty());
    EXPECT_TRUE(ui.Messages().contains("Nothing to print: the report found no rows."));
}

TEST_F(ActivitySummary, UnitMatrixCountsTheDefaultStaffOnlyAndListsEveryUnit) {
    const qint64 withUnit = Event(1, 0, season.etypeActivity);
    AddStaff(withUnit, season.unitDefaultStaff[0]);
    AddStaff(Event(2, 0, season.etypeActivity), season.unitDefaultStaff[0]);
    AddStaff(Event(2, 1, season.etypeActivity), season.counselor[0]);  // a counselor is no unit layer
    BunkEvent(3, 1, season.etypeActivity, 0);                          // nor is a bunk of the unit

    const Drawing d = Recorded(Units(0, 6));
    EXPECT_EQ(d.Texts("Unit Activity Summary " + Data::ReportDaysInfo(0, 6)).size(), 1);
    ASSERT_EQ(d.Texts("Unit 1").size(), 1);
    ASSERT_EQ(d.Texts("Unit 2").size(), 1);
    EXPECT_FALSE(d.Texts("Unit 1")[0].turned);
    EXPECT_EQ(d.Texts("Swim Lesson").size(), 1);
    EXPECT_TRUE(d.Texts("Climb Lesson").isEmpty());
    ASSERT_EQ(d.Texts("2").size(), 1);

    // One heading row 16 high over the first rule; single lines: three edges for two units.
    const std::vector<double> rules = Rules(d);
    ASSERT_EQ(rules.size(), 1u);
    const std::vector<double> edges = EdgesFrom(d, rules[0] - 16);
    ASSERT_EQ(edges.size(), 3u);
    EXPECT_EQ(EdgesFrom(d, rules[0]), edges);
    EXPECT_GT(d.Texts("2")[0].at.x(), edges[0]);
    EXPECT_LT(d.Texts("2")[0].at.x(), edges[1]);
    const double unit2 = d.Texts("Unit 2")[0].at.x();
    EXPECT_GT(unit2, edges[1]);
    EXPECT_LT(unit2, edges[2]);
}

// Many units make narrow columns: each unit's name stays inside its own column (squeezed when it is wider), so that
// neighbours do not run together as "Unit 9Unit 10".
TEST_F(ActivitySummary, UnitNamesWiderThanTheirColumnsStayInsideThem) {
    AddStaff(Event(1, 0, season.etypeActivity), season.unitDefaultStaff[0]);
    for (int u = int(season.unit.size()); u < 24; ++u) {
        const qint64 id = Data::AllocItem(RecordCode::Unit);
        ASSERT_NE(id, 0);
        Exec("UPDATE unit SET Name=?, DisplayOrder=? WHERE UnitID=?",
             {QStringLiteral("Unit %1").arg(u + 1), u + 1, id});
    }
    const Drawing d = Recorded(Units(0, 6));
    const std::vector<double> rules = Rules(d);
    ASSERT_FALSE(rules.empty());
    const std::vector<double> edges = EdgesFrom(d, rules[0] - 16);
    ASSERT_EQ(edges.size(), 25u);
    for (int u = 0; u < 24; ++u) {
        const QString name = QStringLiteral("Unit %1").arg(u + 1);
        SCOPED_TRACE(name.toStdString());
        ASSERT_EQ(d.Texts(name).size(), 1);
        const DrawnText t = d.Texts(name)[0];
        EXPECT_GE(t.at.x(), edges[size_t(u)]);
        EXPECT_LE(t.at.x() + t.width, edges[size_t(u) + 1]);
    }
}

TEST_F(ActivitySummary, TextFileHasOneLinePerLabelWithTheCellsInTheirColumns) {
    BunkEvent(1, 0, season.etypeActivity, 0);
    BunkEvent(2, 0, season.etypeActivity, 0);
    BunkEvent(2, 0, season.etypeActivity, 2);
    BunkEvent(1, 0, 0, 1);
    BunkEvent(1, 1, season.etypeActivity, 3, true);

    // Portrait text: 80 characters; label column 11 ("Swim Lesson"), four columns of (80 - 11) / 4 = 17.
    const QStringList lines = RunText(Bunks(0, 6)).split('\n');
    const auto at = [](const QString& text, int column, QString line = QString()) {
        return line.leftJustified(column, ' ') + text;
    };
    const int heading = int(lines.indexOf(at("B4", 62, at("B3", 45, at("B2", 28, at("B1", 11))))));
    ASSERT_GE(heading, 0) << lines.join('\n').toStdString();
    ASSERT_GT(lines.size(), heading + 3);
    EXPECT_EQ(lines[heading + 1], at("1", 28 + 8, "Swim"));
    EXPECT_EQ(lines[heading + 2], at("1", 45 + 8, at("2", 11 + 8, "Swim Lesson")));
    EXPECT_EQ(lines[heading + 3], "");
    EXPECT_EQ(lines[heading + 4], vlp::page.ReportFooter);

    const QStringList records = RunText(Bunks(0, 6), vlp::Destination::CSVFile).split('\n');
    EXPECT_TRUE(records.contains(",B1,B2,B3,B4")) << records.join('\n').toStdString();
    EXPECT_TRUE(records.contains("Swim,,1,,"));
    EXPECT_TRUE(records.contains("\"Swim Lesson\",2,,1,")) << records.join('\n').toStdString();
}

// The bunk counts as one statement over the event and bunk ticket rows read them before: the columns and each
// label's cells of the CSV file must be what it finds, label by label in its order, each label a record of its
// own (the widest label's length here, 12, is a multiple of the four columns).
QList<QStringList> CountedBefore(qint64 first, qint64 last, qint64 actID) {
    const QString days = QStringLiteral("event.DayOfCamp>=%1 AND event.DayOfCamp<=%2").arg(first).arg(last);
    QStringList columns{QString()};
    Data::RowSet rs;
    EXPECT_TRUE(Data::DBSelect(rs, QStringLiteral("SELECT `Name` FROM bunk WHERE BunkID IN (SELECT DISTINCT BunkID "
                                                  "FROM btkt INNER JOIN event ON btkt.EventID=event.EventID WHERE ") +
                                       days + QStringLiteral(") ORDER BY DisplayOrder")));
    for (; !rs.AtEnd(); rs.MoveNext()) columns << rs.StringValue(QStringLiteral("Name"));
    rs.Close();
    QList<QStringList> records{columns};
    EXPECT_TRUE(Data::DBSelect(
        rs, QStringLiteral("SELECT Count(*) AS Cnt, bunk.`Name` AS BunkName, act.Name AS Dummy1, etype.Name AS Dummy2 "
                           "FROM (((event INNER JOIN act ON event.ActID=act.ActID) LEFT JOIN etype ON "
                           "event.ETypeID=etype.ETypeID) INNER JOIN btkt ON event.EventID=btkt.EventID) INNER JOIN "
                           "bunk ON btkt.BunkID=bunk.BunkID WHERE ") +
                (actID != 0 ? QStringLiteral("event.ActID=%1 AND ").arg(actID) : QString()) + days +
                QStringLiteral(" AND event.HiddenEvent=0 GROUP BY act.ActID, etype.ETypeID, btkt.BunkID ORDER BY "
                               "act.Name, etype.Name, bunk.DisplayOrder")));
    for (; !rs.AtEnd(); rs.MoveNext()) {
        const QString label =
            Util5::ActivityWithType(rs.StringValue(QStringLiteral("Dummy1")), rs.StringValue(QStringLiteral("Dummy2")));
        if (records.size() == 1 || records.last().first().compare(label, Qt::CaseInsensitive) != 0) {
            records << QStringList(columns.size());
            records.last()[0] = label;
        }
        const qsizetype column = columns.indexOf(rs.StringValue(QStringLiteral("BunkName")));
        if (column > 0) records.last()[column] = rs.StringValue(QStringLiteral("Cnt"));
    }
    return records;
}

TEST_F(ActivitySummary, CellsAreWhatTheOneStatementCountsForEveryRangeAndActivity) {
    const qint64 noRow = 987654;  // an event type without its etype row
    BunkEvent(1, 0, season.etypeActivity, 0);
    const qint64 twice = BunkEvent(2, 0, season.etypeActivity, 0);
    AddBunk(twice, season.bunk[0]);  // one bunk twice on an event: two
    BunkEvent(2, 0, season.etypeActivity, 2);
    BunkEvent(1, 0, 0, 1);
    BunkEvent(3, 0, noRow, 1);  // no type either: the same label and cell as the event without one
    BunkEvent(5, 0, noRow, 3);
    BunkEvent(3, 1, season.etypeActivity, 2);
    BunkEvent(4, 1, 0, 3, true);  // hidden: counted nowhere, yet B4 has a column
    BunkEvent(9, 1, 0, 1);        // outside every range

    struct Case {
        qint64 first, last;
        bool swimOnly;
    };
    for (const Case& c : {Case{0, 6, false}, Case{0, 6, true}, Case{2, 4, false}, Case{3, 3, true}}) {
        const qint64 actID = c.swimOnly ? swim : 0;
        SCOPED_TRACE(QStringLiteral("days %1-%2, ActID %3").arg(c.first).arg(c.last).arg(actID).toStdString());
        const QList<QStringList> expected = CountedBefore(c.first, c.last, actID);
        const QStringList lines = RunText(Bunks(c.first, c.last, actID), vlp::Destination::CSVFile).split('\n');
        const qsizetype heading = lines.indexOf(expected[0].join(','));
        ASSERT_GE(heading, 0) << lines.join('\n').toStdString();
        ASSERT_GE(lines.size(), heading + expected.size()) << lines.join('\n').toStdString();
        for (qsizetype i = 1; i < expected.size(); ++i) {
            QStringList fields = lines[heading + i].split(',');
            fields[0].remove('"');
            EXPECT_EQ(fields, expected[i]) << lines[heading + i].toStdString();
        }
        EXPECT_TRUE(lines.value(heading + expected.size()).contains(vlp::page.ReportFooter));  // and no more rows
    }
}

TEST_F(ActivitySummary, TheLabelColumnIsAsWideAsTheWidestOfLabelsAlikeButForCase) {
    // "Swim" and "SWIM" share a row, printed as the first; the column fits the wider.
    Exec("UPDATE act SET Name='SWIM' WHERE ActID=?", {climb});
    BunkEvent(1, 0, 0, 0);
    BunkEvent(1, 1, 0, 1);
    const Drawing both = Recorded(Bunks(0, 6));
    ASSERT_EQ(Rules(both).size(), 1u);
    ASSERT_EQ(both.Texts("Swim").size(), 1);
    EXPECT_TRUE(both.Texts("SWIM").isEmpty());

    Exec("DELETE FROM event WHERE ActID=?", {swim});
    const Drawing alone = Recorded(Bunks(0, 6));
    ASSERT_EQ(alone.Texts("SWIM").size(), 1);
    ASSERT_FALSE(EdgesFrom(alone, Rules(alone)[0]).empty());
    EXPECT_EQ(EdgesFrom(both, Rules(both)[0]).front(), EdgesFrom(alone, Rules(alone)[0]).front());
}

}  // namespace
