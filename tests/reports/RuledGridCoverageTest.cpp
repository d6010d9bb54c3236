// The counselor coverage summary on the page and as a text file.
#include "RuledGridFixture.h"

namespace {

class CounselorCoverage : public RuledGridTest {
protected:
    void SetUp() override {
        RuledGridTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const QDate from = season.openDate, to = season.openDate.addDays(30);
        SetPerson(season.counselor[0], "Ann", "Baker", "", false, from, to);   // lives in B1
        SetPerson(season.cit[0], "Cy", "Adams", "", false, from, to);          // lives in B1
        SetPerson(season.counselor[1], "Dee", "Cole", "Ace", true, from, to);  // lives in B2
    }
    // An event of bunk b (index) on a day with its staff (person, level).
    qint64 With(qint64 day, int b, std::initializer_list<std::pair<qint64, qint64>> staff, bool hidden = false) {
        const qint64 event = BunkEvent(day, 0, season.etypeActivity, b, hidden);
        for (const auto& [person, level] : staff) AddStaff(event, person, level);
        return event;
    }
    // The three counts printed on the label's line.
    static QStringList Counts(const Drawing& d, const QString& label) {
        QStringList counts;
        const QList<DrawnText> found = d.Texts(label);
        if (found.size() != 1) return {QStringLiteral("label drawn %1 times").arg(found.size())};
        for (const DrawnText& t : d.texts)
            if (t.at.y() == found[0].at.y() && t.at.x() > 250) counts << t.text;
        return counts;
    }
};

TEST_F(CounselorCoverage, CountsByLevelOwnBunkOnlyWithADoubleLineBetweenBunks) {
    With(0, 0, {{season.counselor[0], 1}, {season.cit[0], 7}});
    With(6, 0, {{season.counselor[0], 2}});
    With(3, 0, {{season.counselor[0], 2}});
    With(3, 0, {{season.counselor[0], 1}}, true);                      // hidden
    With(7, 0, {{season.counselor[0], 1}});                            // after the range
    With(2, 1, {{season.counselor[1], 3}, {season.counselor[0], 1}});  // Ann is not B2's

    const Drawing d = Recorded(Coverage(0, 6));
    EXPECT_EQ(d.Texts("Bunk Counselor Coverage Summary " + Data::ReportDaysInfo(0, 6)).size(), 1);
    EXPECT_EQ(Counts(d, "B1 Cy Adams"), QStringList({"0", "0", "0"}));  // a level 7 ticket alone
    EXPECT_EQ(Counts(d, "B1 Ann Baker"), QStringList({"1", "2", "0"}));
    EXPECT_EQ(Counts(d, "B2 Ace"), QStringList({"0", "0", "1"}));
    EXPECT_TRUE(d.Texts("B2 Ann Baker").isEmpty());

    // Counts centred on 300, 400 and 500; the level words centred in their columns.
    for (const DrawnText& t : d.texts) {
        if (t.text != "2") continue;
        EXPECT_NEAR(t.at.x(), 400, 6);
    }
    ASSERT_EQ(d.Texts("Assist").size(), 1);
    EXPECT_LT(d.Texts("Assist")[0].at.x(), 400);
    EXPECT_GT(d.Texts("Assist")[0].at.x(), 350);

    // Rows 16 apart under their rules; between B1 and B2 a second rule 2 units above the row's own.
    const std::vector<double> rules = Rules(d);
    ASSERT_EQ(rules.size(), 4u);
    EXPECT_EQ(rules[1] - rules[0], 16);
    EXPECT_EQ(rules[2], rules[1] + 16);  // the bunk separator
    EXPECT_EQ(rules[3], rules[2] + 2);
    EXPECT_GT(d.Texts("B2 Ace")[0].at.y(), rules[3]);
}

TEST_F(CounselorCoverage, BunksWhoseNamesDifferOnlyInCaseAreTwoBunks) {
    Exec("UPDATE bunk SET `Name`='Eagles' WHERE BunkID=?", {season.bunk[0]});
    Exec("UPDATE bunk SET `Name`='EAGLES' WHERE BunkID=?", {season.bunk[1]});
    With(1, 0, {{season.counselor[0], 1}});
    With(2, 1, {{season.counselor[1], 1}});

    const Drawing d = Recorded(Coverage(0, 6));
    ASSERT_EQ(d.Texts("Eagles Ann Baker").size(), 1);
    ASSERT_EQ(d.Texts("EAGLES Ace").size(), 1);
    // The second bunk's row under a double line.
    const std::vector<double> rules = Rules(d);
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(rules[2], rules[1] + 2);
    EXPECT_GT(d.Texts("EAGLES Ace")[0].at.y(), rules[2]);
}

TEST_F(CounselorCoverage, NamesakesStayTwoLinesAndANicknameStandsAlone) {
    SetPerson(season.cit[0], "Ann", "Baker", "", false, season.openDate, season.openDate.addDays(30));
    With(1, 0, {{season.counselor[0], 1}, {season.cit[0], 1}});
    With(2, 0, {{season.counselor[0], 1}});
    With(2, 1, {{season.counselor[1], 1}});

    const Drawing d = Recorded(Coverage(0, 6));
    const QList<DrawnText> twins = d.Texts("B1 Ann Baker");
    ASSERT_EQ(twins.size(), 2);
    QStringList firsts;
    for (const DrawnText& twin : twins)
        for (const DrawnText& t : d.texts)
            if (t.at.y() == twin.at.y() && qAbs(t.at.x() - 300) < 6) firsts << t.text;
    firsts.sort();
    EXPECT_EQ(firsts, QStringList({"1", "2"}));
    EXPECT_EQ(d.Texts("B2 Ace").size(), 1);
    EXPECT_TRUE(d.Texts("B2 Dee Cole").isEmpty());
}

TEST_F(CounselorCoverage, PagesBreakBeforeARowAndRepeatTheLevelWords) {
    // Every camper of B1 to B4 on the bunk's event: 16 rows.
    for (int b = 0; b < 4; ++b) {
        const qint64 event = With(1, b, {});
        for (int c = 0; c < season.camper.size(); ++c)
            if (season.camperBunk[c] == season.bunk[b]) AddStaff(event, season.camper[c], 1);
        AddStaff(event, season.counselor[b], 1);
    }
    const Drawing d = Recorded(Coverage(0, 6), 200);
    const std::vector<double> rules = Rules(d);
    int pages = 1;
    for (size_t i = 1; i < rules.size(); ++i) {
        if (rules[i] < rules[i - 1]) {
            ++pages;
            EXPECT_GT(rules[i - 1] + 32, 200);
        }
    }
    EXPECT_GE(pages, 2);
    EXPECT_EQ(d.Texts("Lead").size(), pages);
    EXPECT_EQ(d.Texts("Trainee").size(), pages);
    EXPECT_EQ(d.Texts("Test Season").size(), 1);
}

TEST_F(CounselorCoverage, NoRowsSendsNoSheetAndTextHasOneLinePerRow) {
    ui.AnswerAll("Nothing to print", 1);  // the report tells that it found nothing
    With(1, 0, {{season.counselor[0], 2}});
    // Not even the footer: a sheet with it alone says nothing.
    const Drawing empty = Recorded(Coverage(2, 6));
    EXPECT_TRUE(empty.texts.isEmpty());

    const QStringList lines = RunText(Coverage(0, 6)).split('\n');
    // Portrait text of 80 characters: the fixed positions scaled by 80 / 540.
    const int row = int(lines.indexOf(QRegularExpression("^B1 Ann Baker +0 +1 +0$")));
    ASSERT_GE(row, 1) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[row - 1].contains(QRegularExpression("^ +Lead +Assist +Trainee$")));
}

}  // namespace
