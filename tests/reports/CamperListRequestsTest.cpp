// The request satisfaction reports: campers who missed their first choice, and the scores.
#include "CamperListFixture.h"

#include <gtest/gtest.h>

namespace {

class Disappointed : public CamperListTest {
protected:
    Params Report(qint64 first, qint64 last) {
        return Make(&Reporting::CampersDisappointed, {{"SQL", Reporting::CampersDisappointedSql(first, last)}});
    }
    // The rows under the heading, trimmed, without blank lines and footer.
    static QStringList Body(const QString& text) {
        QStringList body;
        bool started = false;
        for (const QString& line : Lines(text)) {
            if (line.startsWith(QStringLiteral("Activity"))) {
                started = true;
                continue;
            }
            // On an 80-column page "Activity" reaches the 10 % stop, so the rest of the heading wraps.
            if (line.contains(QStringLiteral("# of 1st choice requests"))) continue;
            if (started && !line.trimmed().isEmpty() && !line.startsWith(QStringLiteral("Printed ")))
                body << line.simplified();
        }
        return body;
    }
};

TEST_F(Disappointed, ListsFirstChoicesWithoutATicketInTheActivity) {
    const qint64 p0 = season.activityPeriod[0];
    const qint64 swimDay2 = AddActivityEvent(2, p0, 0);
    const qint64 swimDay4 = AddActivityEvent(4, p0, 0);
    const qint64 swimDay6 = AddActivityEvent(6, p0, 0);
    const qint64 climbDay3 = AddActivityEvent(3, p0, 1);
    const QString swim = ActName(season.activity[0]);
    const QString climb = ActName(season.activity[1]);
    const QString bunk0 = BunkName(season.bunk[0]);
    const QString bunk1 = BunkName(season.bunk[1]);
    const qint64 got = season.camper[0], twice = season.camper[1], noBunk = season.camper[2], other = season.camper[3],
                 outside = season.camper[4], second = season.camper[5];
    ASSERT_EQ(season.camperBunk[3], season.bunk[1]);

    SetPerson(got, "Gus", "Got", "", false, Day(0), Day(6));
    SetPerson(twice, "Tina", "Twice", "Tee", true, Day(0), Day(6));
    SetPerson(noBunk, "Nora", "Zulu", "", false, Day(0), Day(6));
    Exec("UPDATE staff SET BunkID=0 WHERE StaffID=?", {noBunk});
    SetPerson(other, "Otto", "Adams", "", false, Day(0), Day(6));

    // A hidden ticket in another event of the activity, on a day outside the range, is still the activity.
    AddRequest(got, swimDay2, 1);
    AddCamper(swimDay6, got, true);
    AddRequest(twice, swimDay2, 1);
    AddRequest(twice, swimDay4, 1);
    AddRequest(noBunk, swimDay4, 1);
    AddRequest(other, swimDay2, 1);
    AddRequest(other, climbDay3, 1);
    // Out of range, or not a first choice.
    AddRequest(outside, swimDay6, 1);
    AddRequest(second, swimDay2, 2);

    const QString text = RunText(Report(1, 5));
    // By bunk display order, the camper without bunk first.
    EXPECT_EQ(Body(text), (QStringList{climb, bunk1 + " Otto Adams 1", swim, "Nora Zulu 1",
                                       bunk0 + " Tee (Tina Twice) 2", bunk1 + " Otto Adams 1"}))
        << text.toStdString();
    // The camper without bunk stands in the camper column, the bunk column empty.
    const QStringList lines = Lines(text);
    const int nora = int(lines.indexOf(QRegularExpression(QStringLiteral(".*Nora Zulu.*"))));
    ASSERT_GE(nora, 0);
    EXPECT_EQ(lines[nora].indexOf(QStringLiteral("Nora")), 20) << text.toStdString();
    EXPECT_EQ(lines[nora].indexOf(QStringLiteral("1"), 20), 40);
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("Printed "))) << text.toStdString();
}

TEST_F(Disappointed, EmptyListKeepsHeadingAndFooter) {
    const QStringList lines = Lines(RunText(Report(0, 6)));
    ASSERT_GE(lines.size(), 4) << Joined(lines).toStdString();
    const int heading = int(lines.indexOf(QRegularExpression(QStringLiteral("^Activity.*"))));
    ASSERT_GE(heading, 2) << Joined(lines).toStdString();
    // "Activity" fills the 10 % stop of an 80-column page: the heading goes on on the next line.
    ASSERT_EQ(lines[heading], QStringLiteral("Activity"));
    EXPECT_EQ(lines[heading + 1].simplified(),
              Data::Days.BunkWord + QStringLiteral(" Camper # of 1st choice requests"));
    EXPECT_EQ(lines.mid(heading + 2), (QStringList{"", kFooter}));
    EXPECT_EQ(lines[heading - 1].trimmed(), QStringLiteral("Campers Didn't Get First Choice"));

    // The heading line is underlined: on a PDF page it is the one line with a rule under it.
    const QString pdf = RunPdf(Report(0, 6));
    EXPECT_EQ(PageCount(pdf), 1);
    EXPECT_EQ(Find(Words(pdf), QStringLiteral("Printed")).size(), 1);
}

TEST_F(Disappointed, RunsWhereTheSessionRequiresFullGroupBy) {
    const qint64 swim = AddActivityEvent(2, season.activityPeriod[0], 0);
    AddRequest(season.camper[0], swim, 1);
    ASSERT_TRUE(Data::DBExecute(QStringLiteral("SET SESSION sql_mode=CONCAT(@@sql_mode, ',ONLY_FULL_GROUP_BY')")));
    const QString text = RunText(Report(0, 6));
    EXPECT_TRUE(Data::DBExecute(QStringLiteral("SET SESSION sql_mode=REPLACE(@@sql_mode,'ONLY_FULL_GROUP_BY','')")));
    EXPECT_EQ(Body(text).size(), 2) << text.toStdString();
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
}

TEST_F(Disappointed, FailedStatementKeepsOnlyTheTitle) {
    ui.ExpectBox(1, QStringLiteral("Database error "));
    const QString text = RunText(Make(&Reporting::CampersDisappointed, {{"sql", "SELECT nothing FROM nowhere"}}));
    EXPECT_FALSE(text.contains(QStringLiteral("Activity"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Printed "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Campers Didn't Get First Choice")));
}

class Scores : public CamperListTest {};

TEST_F(Scores, ChoicesOfTheActiveRangeThenFirstChoicesOfTheSeason) {
    const qint64 p0 = season.activityPeriod[0];
    const qint64 swim = AddActivityEvent(2, p0, 0);
    const qint64 climb = AddActivityEvent(3, p0, 1);
    const qint64 late = AddActivityEvent(5, p0, 2);
    const qint64 lateClimb = AddActivityEvent(6, p0, 1);
    // First choice: 2 of 3 scheduled, one through a hidden ticket.
    for (int c = 0; c < 3; ++c) AddRequest(season.camper[c], swim, 1);
    AddCamper(swim, season.camper[0]);
    AddCamper(swim, season.camper[1], true);
    // Second choice: 1 of 8.
    for (int c = 0; c < 8; ++c) AddRequest(season.camper[c], climb, 2);
    AddCamper(climb, season.camper[0]);
    // Fourth choices never count; first choices outside the range count only over the season.
    AddRequest(season.camper[9], swim, 4);
    AddRequest(season.camper[0], late, 1);
    AddCamper(late, season.camper[0]);
    AddRequest(season.camper[4], lateClimb, 1);
    Data::Days.DayBegin = 1;
    Data::Days.DayEnd = 3;

    const Params params = Make(&Reporting::CamperSchedScores, {{"DayBegin", 5}, {"DayEnd", 6}});
    const QStringList lines = Lines(RunText(params));
    QStringList body;
    for (const QString& line : lines)
        if (!line.trimmed().isEmpty()) body << line.simplified();
    // On an 80-column page "Choice 1" fills the 10 % stop and "Scheduled" passes the 40 % stop: what follows
    // them goes on the next line.
    const QStringList expected{"Test Season",
                               "Camper Requests Scores",
                               Data::DaysInfo(1, 3),
                               "Overall Scores",
                               "Choice 1",
                               "67%",
                               "Choice 2",
                               "13%",
                               "First Choices by Activity",
                               "Activity Total Scheduled",
                               "Score",
                               ActName(season.activity[1]) + " 1 0 0%",
                               ActName(season.activity[0]) + " 3 2 67%",
                               ActName(season.activity[2]) + " 1 1 100%",
                               kFooter};
    EXPECT_EQ(body, expected) << Joined(lines).toStdString();
    EXPECT_EQ(Data::DaysInfo(1, 3), QStringLiteral("6/29 - 7/1"));
}

}  // namespace
