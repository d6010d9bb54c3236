// The activity summaries by bunk and by unit, on the page and as text and CSV files.
#include "RuledGridFixture.h"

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

}  // namespace
