// The time-off tallies and the staff department mix.
#include "RuledGridFixture.h"

#include "util/Util4.h"

#include <QRegularExpression>

namespace {

// Staff start each of these tests with no time off, no plan and no department, so the tallies come
// only from the people a test sets up with Person. The text tests read a report back through
// Cells, the page test through the drawn lines.
class TimeOffTally : public RuledGridTest {
protected:
    void SetUp() override {
        RuledGridTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Every row is cleared, since time off or a department left on somebody the test does not
        // mention would add to the expected counts.
        Exec(
            "UPDATE staff SET DayOff=0, NitOff=0, TimeOffPlanID=0, Dept1ID=0, Dept2ID=0, Dept3ID=0, Dept1Target=0, "
            "Dept2Target=0, Dept3Target=0");
        // The season exists only once the base SetUp has run, so the IDs are taken here. The
        // reports print these two departments as "Waterfront" and "Arts", the labels the tests
        // look for.
        waterfront = season.dept[0];
        arts = season.dept[1];
    }
    // Each pair in depts is a department and its target in percent, and its place in the list
    // picks the slot, so three fit at most. Slots beyond the list keep their old values: zero
    // after SetUp, but not after an earlier call with more departments for the same person.
    void Person(qint64 id, qint64 unit, qint64 dayOff, qint64 nitOff, qint64 plan,
                std::initializer_list<std::pair<qint64, qint64>> depts = {}) {
        Exec("UPDATE staff SET UnitID=?, DayOff=?, NitOff=?, TimeOffPlanID=? WHERE StaffID=?",
             {unit, dayOff, nitOff, plan, id});
        int k = 1;
        for (const auto& [dept, target] : depts) {
            // One arg() call fills both %1 marks, so k moves on once per department and the ID and
            // its target land in the same slot.
            Exec(QStringLiteral("UPDATE staff SET Dept%1ID=?, Dept%1Target=? WHERE StaffID=?").arg(k++),
                 {dept, target, id});
        }
    }
    // With adjust, a department's row adds each person's target share instead of 1, so a 50
    // percent target counts as 0.5. The rows of units and Camp count heads either way.
    static Params DayNight(bool adjust) { return Make(Reporting::TimeOffDayNight, {{"AdjustPartTime", adjust}}); }
    static Params Plans(bool adjust) { return Make(Reporting::TimeOffPlans, {{"AdjustPartTime", adjust}}); }

    // The cells of the text line that begins with label: for the days and nights "day+night" per column.
    static QStringList Cells(const QStringList& lines, const QString& label) {
        for (const QString& line : lines) {
            // The two blanks after the label keep "Unit Unit 1" from matching a line for "Unit
            // Unit 10".
            if (!line.startsWith(label + "  ")) continue;
            QStringList cells;
            // The pair is tried first, so "2  +  0" becomes the one cell "2+0". A number standing
            // alone, as in the plans report, falls to the third group.
            static const QRegularExpression cell(QStringLiteral("(\\S+)  \\+  (\\S+)|(\\S+)"));
            for (auto it = cell.globalMatch(line.mid(label.size())); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                cells << (m.captured(3).isEmpty() ? m.captured(1) + "+" + m.captured(2) : m.captured(3));
            }
            return cells;
        }
        // No expected row equals this list, so a missing line fails the comparison and the message
        // names the label.
        return {QStringLiteral("no line ") + label};
    }

    qint64 waterfront = 0;
    qint64 arts = 0;
};

TEST_F(TimeOffTally, DaysAndNightsFromTheOpeningWeekdayWithWeightedDepartments) {
    const QDateTime opening = Data::Days.OpenDate;
    Data::Days.OpenDate = QDateTime(QDate(2025, 7, 2), QTime(0, 0));  // a Wednesday
    // Weekdays count from Sunday as 1, which makes Wednesday 4. In the report Wednesday is the
    // first column all the same, because the week starts on the opening day's weekday.
    constexpr qint64 kWed = 4, kThu = 5;
    Person(season.counselor[0], season.unit[0], kWed, kThu, 0);
    Person(season.counselor[1], season.unit[0], kWed, 0, 0, {{arts, 50}, {waterfront, 50}});
    Person(season.specialist[0], 999999, kWed, 0, 0, {{waterfront, 100}});  // in no unit
    Person(season.specialist[1], 999999, kWed, 0, 0, {{waterfront, 100}});
    Person(season.counselor[3], season.unit[1], 9, kWed, 0);  // day off out of range, night counted
    Person(season.cit[0], season.unit[0], kWed, kWed, 0);     // camper side: never
    Person(season.counselor[2], season.unit[1], kWed, kWed, 0);
    Exec("UPDATE staff SET Active=0 WHERE StaffID=?", {season.counselor[2]});

    const QStringList heads = RunText(DayNight(true)).split('\n');
    const QStringList plain = RunText(DayNight(false)).split('\n');
    // Both reports need the moved date, so it goes back only after they have run, yet before the
    // first ASSERT: a failing ASSERT leaves the test at once and would skip the restoring.
    Data::Days.OpenDate = opening;

    EXPECT_EQ(heads.filter("Adjusted for Part Time Departments").size(), 1);
    EXPECT_TRUE(plain.filter("Adjusted for Part Time Departments").isEmpty());
    const QStringList days = {"Wednesday", "Thursday", "Friday", "Saturday", "Sunday", "Monday", "Tuesday"};
    const QStringList headRow = heads.filter(QRegularExpression("^ +Wednesday"));
    ASSERT_EQ(headRow.size(), 1) << heads.join('\n').toStdString();
    EXPECT_EQ(headRow[0].split(' ', Qt::SkipEmptyParts), days);

    const QStringList none = {"0+0", "0+0", "0+0", "0+0", "0+0"};
    // Waterfront on Wednesday is 0.5 + 1 + 1 = 2.5 weighted and 3 by heads. Camp's 4 days off are
    // two from Unit 1 and the two specialists in no unit, so Camp is more than the sum of the unit
    // rows.
    const struct {
        QStringList lines;
        QString label;
        QStringList cells;
    } cases[] = {
        {heads, "Unit Unit 1", QStringList{"2+0", "0+1"} + none},
        {heads, "Unit Unit 2", QStringList{"0+1", "0+0"} + none},
        {heads, "Waterfront", QStringList{"2.5+0", "0+0"} + none},
        {heads, "Arts", QStringList{"0.5+0", "0+0"} + none},
        {heads, "Camp", QStringList{"4+1", "0+1"} + none},
        {plain, "Waterfront", QStringList{"3+0", "0+0"} + none},
        {plain, "Arts", QStringList{"1+0", "0+0"} + none},
        {plain, "Camp", QStringList{"4+1", "0+1"} + none},
    };
    for (const auto& c : cases) EXPECT_EQ(Cells(c.lines, c.label), c.cells) << c.label.toStdString();
}

// Without a plan the grid has no column to count in: the report found nothing and says so; the days and nights
// always have their week to count in.
TEST_F(TimeOffTally, NoPlanIsAReportThatFoundNothing) {
    ui.AnswerAll("Nothing to print", 1);
    EXPECT_EQ(RunText(Plans(false)), "");
    EXPECT_EQ(ui.Messages(), QStringList({"Nothing to print: the report found no rows."}));
    EXPECT_TRUE(RunText(DayNight(false)).contains("Camp"));
}

TEST_F(TimeOffTally, PlansCountHeadsAndWeighWithTwoPlaces) {
    QVector<qint64> plans;
    // Created out of alphabetical order: the columns come out as Alpha, Beta, Gamma, so plans[1]
    // is the first column. Gamma keeps its column although nobody has that plan.
    for (const char* name : {"Beta", "Alpha", "Gamma"}) {
        plans << Data::AllocItem(RecordCode::TimeOffPlan);
        Exec("UPDATE timeoffplan SET Name=? WHERE TimeOffPlanID=?", {QString::fromLatin1(name), plans.last()});
    }
    Person(season.counselor[0], season.unit[0], 0, 0, plans[1], {{waterfront, 50}, {arts, 50}});  // Alpha
    Person(season.counselor[1], season.unit[0], 0, 0, plans[1], {{waterfront, 100}});
    Person(season.counselor[2], season.unit[1], 0, 0, plans[0], {{arts, 0}});  // Beta; no share in Arts
    Person(season.counselor[3], season.unit[1], 0, 0, 424242);                 // a plan that does not exist

    const QStringList weighted = RunText(Plans(true)).split('\n');
    const QStringList heads = RunText(Plans(false)).split('\n');
    ASSERT_EQ(weighted.filter(QRegularExpression("^ +Alpha +Beta +Gamma$")).size(), 1)
        << weighted.join('\n').toStdString();
    // Waterfront under Alpha is 0.5 + 1 = 1.50. The person on Beta has a target of 0 in Arts,
    // which weighs .00 but is still one head. The unknown plan counts in no column, so Camp shows
    // three of the four people.
    const struct {
        QStringList lines;
        QString label;
        QStringList cells;
    } cases[] = {
        {weighted, "Unit Unit 1", {"2", "0", "0"}},
        {weighted, "Unit Unit 2", {"0", "1", "0"}},
        {weighted, "Waterfront", {"1.50", ".00", ".00"}},
        {weighted, "Arts", {".50", ".00", ".00"}},
        {weighted, "Camp", {"2", "1", "0"}},
        {heads, "Waterfront", {"2", "0", "0"}},
        {heads, "Arts", {"1", "1", "0"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Cells(c.lines, c.label), c.cells) << c.label.toStdString();
}

TEST_F(TimeOffTally, GridRulesAndAPageBreakWithoutARepeatedHeading) {
    // A page 120 high cannot hold all six rows, which forces the break.
    const Drawing d = Recorded(DayNight(false), 120);
    // Heading, two units, two departments and Camp: six rows of the same height; each row's separators reach 3
    // below the next rule.
    const std::vector<double> rules = Rules(d);
    ASSERT_EQ(rules.size(), 5u);
    int pages = 1;
    for (size_t i = 1; i < rules.size(); ++i)
        if (rules[i] < rules[i - 1]) ++pages;
    EXPECT_GE(pages, 2);
    for (const char* day : {"Saturday", "Friday"}) EXPECT_EQ(d.Texts(day).size(), 1) << day;
    const double h = rules[1] - rules[0];
    // A quarter of the page, 792 / 4 = 198, is where the separator right of the labels stands.
    const double l = kPageWidth / 4;
    bool overhang = false;
    for (const QLineF& line : d.VerticalAt(l))
        overhang = overhang ||
                   (std::min(line.y1(), line.y2()) == rules[0] && std::max(line.y1(), line.y2()) == rules[0] + h + 3);
    EXPECT_TRUE(overhang);
    EXPECT_TRUE(d.VerticalAt(0).isEmpty());
}

// Takes over the cleared staff, Person and the two departments from TimeOffTally, and adds events,
// since this report compares targets with the events a person worked.
class DeptMix : public TimeOffTally {
protected:
    static Params Mix(qint64 first, qint64 last) {
        return Make(Reporting::StaffDeptMix, {{"DayBegin", first}, {"DayEnd", last}});
    }
    // Staff events: n events of activity a with the person.
    void Events(qint64 person, int a, int n, qint64 day = 1) {
        // All n events share one day and period. The report counts events, not distinct times, so
        // they still add up to n.
        for (int i = 0; i < n; ++i) AddStaff(Event(day, a, season.etypeActivity), person);
    }
    // The texts on the label's line right of the name, by their x.
    static QStringList Line(const Drawing& d, const QString& label, int which = 0) {
        const QList<DrawnText> found = d.Texts(label);
        // Namesakes print the same label, and which picks one of them in drawing order.
        if (found.size() <= which) return {QStringLiteral("no line ") + label};
        QList<DrawnText> cells;
        for (const DrawnText& t : d.texts)
            if (t.at.y() == found[which].at.y() && t.at.x() > 90) cells << t;
        // Cells are put in reading order, so the expected lists do not depend on the order of
        // drawing.
        std::sort(cells.begin(), cells.end(),
                  [](const DrawnText& a, const DrawnText& b) { return a.at.x() < b.at.x(); });
        QStringList texts;
        for (const DrawnText& t : cells) texts << t.text;
        return texts;
    }
};

TEST(DeptMixScore, GradesTheSplitAgainstTheTargets) {
    const struct {
        std::array<double, 3> targets, counts;
        qint64 score;
    } cases[] = {
        {{60, 40, 0}, {2, 1, 0}, 86},   {{90, 10, 0}, {1, 2, 0}, -13}, {{50, 50, 0}, {3, 1, 0}, 50},
        {{100, 0, 0}, {0, 5, 0}, -100}, {{60, 40, 0}, {3, 2, 0}, 100}, {{50, 30, 20}, {0, 0, 4}, -60},
    };
    // The cases fit 100 less the sum of the gaps between target and actual share, with the
    // fraction dropped towards zero. Targets 60/40 with counts 2 and 1 give shares of 66.7 and
    // 33.3, gaps of 6.7 each, and 86.7 becomes 86. The score can fall to -100, when all events lie
    // in a department with target 0.
    for (const auto& c : cases) EXPECT_EQ(Reporting::DeptMixScore(c.targets, c.counts), c.score) << c.score;
}

TEST_F(DeptMix, ScoresWarningsNicknamesAndNamesakes) {
    ui.AnswerAll("Nothing to print", 1);  // the report tells that it found nothing
    const QDate from = season.openDate, to = season.openDate.addDays(30);
    SetPerson(season.counselor[0], "Ann", "Baker", "", false, from, to);
    Person(season.counselor[0], season.unit[0], 0, 0, 0, {{waterfront, 60}, {arts, 40}});
    Events(season.counselor[0], 0, 2);     // Swim: Waterfront
    Events(season.counselor[0], 2, 1);     // Arts
    // Were this event counted, the split would be 2 to 2 and the score 80 instead of 86.
    Events(season.counselor[0], 2, 1, 9);  // outside the range

    SetPerson(season.counselor[1], "Bo", "Cole", "", false, from, to);
    // 60 + 30 makes 90, so the warning takes the place of the score and the department cells.
    Person(season.counselor[1], season.unit[0], 0, 0, 0, {{waterfront, 60}, {arts, 30}});
    Events(season.counselor[1], 0, 1);

    SetPerson(season.counselor[2], "Dee", "Dunn", "Ace", true, from, to);
    Person(season.counselor[2], season.unit[1], 0, 0, 0, {{waterfront, 50}, {arts, 50}});
    Events(season.counselor[2], 1, 3);  // Climb: Waterfront
    Events(season.counselor[2], 3, 1);

    SetPerson(season.counselor[3], "Eve", "Ford", "", false, from, to);  // one department: never listed
    Person(season.counselor[3], season.unit[1], 0, 0, 0, {{waterfront, 100}});
    Events(season.counselor[3], 0, 2);

    // Namesakes alike in departments and targets.
    for (const qint64 twin : {season.specialist[0], season.specialist[1]}) {
        SetPerson(twin, "Sam", "Lee", "", false, from, to);
        // A second department with target 0 is enough to be listed, unlike Eve's single one.
        Person(twin, 0, 0, 0, 0, {{waterfront, 100}, {arts, 0}});
    }
    Events(season.specialist[0], 0, 1);
    Events(season.specialist[1], 2, 2);

    const Drawing d = Recorded(Mix(0, 6));
    EXPECT_EQ(d.Texts("Bunk Counselor Department Mix " + Data::ReportDaysInfo(0, 6)).size(), 1);
    EXPECT_EQ(d.Texts("Score").size(), 1);
    EXPECT_EQ(Line(d, "Ann Baker"), QStringList({"86%", "Waterfront 60% 2", "Arts 40% 1"}));
    EXPECT_EQ(Line(d, "Ace"), QStringList({"50%", "Waterfront 50% 3", "Arts 50% 1"}));
    EXPECT_TRUE(d.Texts("Dee Dunn").isEmpty());
    EXPECT_EQ(Line(d, "Bo Cole"), QStringList({"Department targets do not total 100%"}));
    ASSERT_EQ(d.Texts("Department targets do not total 100%").size(), 1);
    EXPECT_EQ(d.Texts("Department targets do not total 100%")[0].at.x(), 220);
    EXPECT_TRUE(d.Texts("Eve Ford").isEmpty());
    ASSERT_EQ(d.Texts("Sam Lee").size(), 2);
    // The two lines are pooled and sorted because either namesake may come first. Four cells in
    // all also show that a department without events prints nothing.
    QStringList twins = Line(d, "Sam Lee", 0) + Line(d, "Sam Lee", 1);
    twins.sort();
    EXPECT_EQ(twins, QStringList({"-100%", "100%", "Arts 0% 2", "Waterfront 100% 1"}));

    // Centred on 160: the Score column.
    const DrawnText score = d.Texts("86%")[0];
    // The x of a text is its left edge, so a centred text begins a little before 160.
    EXPECT_GT(score.at.x(), 140);
    EXPECT_LT(score.at.x(), 160);

    // On a portrait page narrower than the columns' places the columns close up: the third department's cells and
    // heading stay whole on the page, the Score still first.
    constexpr int kPortraitWidth = 540;
    const Drawing portrait = Recorded(Mix(0, 6), kPageHeight, kPortraitWidth);
    ASSERT_EQ(portrait.Texts("Department 3").size(), 1);
    for (const DrawnText& t : portrait.texts) EXPECT_LE(t.at.x() + t.width, kPortraitWidth) << t.text.toStdString();
    EXPECT_EQ(Line(portrait, "Ann Baker"), QStringList({"86%", "Waterfront 60% 2", "Arts 40% 1"}));

    // Nobody in the range: not even the footer goes to the printer.
    const Drawing empty = Recorded(Mix(-1, -1));
    EXPECT_TRUE(empty.texts.isEmpty());
}

}  // namespace
