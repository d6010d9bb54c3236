// The activity signup list: events by time slot with their limits and counts, a subtotal per slot.
#include "SignupFixture.h"
#include "events/Events.h"

#include "data/Data_Calendar.h"

namespace {

// Stores signup events in a small test season, runs the activity signup report to text and
// compares the printed lines exactly. The tests create the events first, since List only builds
// the query and nothing is read until the run. Body then drops everything down to the column
// heads, so the comparison covers slot headings, event lines, subtotals and footer.
class SignupActivityList : public SignupTest {
protected:
    // The extra condition is pasted in as it stands between WHERE and ORDER BY, so it must begin
    // with " AND ". The ordering keeps events of one day and period together and puts Climbing
    // before Swim, whatever order they were stored in.
    Params List(const QString& where = QString()) {
        return Make(
            &Reporting::PrepActivityList,
            {{"ETypeID", season.etypeSignup},
             {"DaysInfo", QStringLiteral("Week 1")},
             {"SQL",
              QStringLiteral(
                  "SELECT etype.Description, event.EventID, event.DayOfCamp, period.PeriodID, period.`Name` AS "
                  "PeriodName, act.`Name` AS ActName, actloc.`Name` AS Location, period.DisplayOrder, "
                  "event.MinCampers, event.MaxCampers, event.TargetCampers, "
                  "CONCAT('W',event.Week,'D',event.Day,'P',event.PeriodID) AS Grp, event.ChainEventID, "
                  "GetBunkCount(event.EventID) AS BunkCount, GetEventCamperCount(event.EventID) AS CamperCount "
                  "FROM (((etype INNER JOIN event ON etype.ETypeID = event.ETypeID) INNER JOIN act ON "
                  "event.ActID = act.ActID) INNER JOIN actloc ON event.ActLocID=actloc.ActLocID) INNER JOIN "
                  "period ON event.PeriodID = period.PeriodID WHERE etype.ETypeID=") +
                  QString::number(season.etypeSignup) + QStringLiteral(" AND event.HiddenEvent=0") + where +
                  QStringLiteral(" ORDER BY etype.Description, event.DayOfCamp, period.DisplayOrder, act.Name")}});
    }
    QString ActLocName(int a) {
        Data::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(rs, QStringLiteral("SELECT Name FROM actloc WHERE ActLocID=?"), {season.actLoc[a]}));
        return rs.StringValue(QStringLiteral("Name"));
    }
    // AddSignup stores the minimum and maximum but no target, so a second update adds it. Note the
    // argument order here: minimum, target, maximum.
    qint64 Signup(qint64 day, int activity, qint64 minimum, qint64 target, qint64 maximum) {
        const qint64 id = AddSignup(day, 0, activity, 0, minimum, maximum);
        Exec("UPDATE event SET TargetCampers=? WHERE EventID=?", {target, id});
        return id;
    }
    // The lines after the heading and the column heads.
    static QStringList Body(const QString& text) {
        QStringList lines = text.split(QLatin1Char('\n'));
        // A regular expression given to indexOf must match the whole line, hence the leading ".*";
        // the line has to end with these words. No match gives -1 and so an empty body.
        const qsizetype heads = lines.indexOf(QRegularExpression(QStringLiteral(".*Currently Scheduled")));
        return heads < 0 ? QStringList() : lines.mid(heads + 2);
    }
};

TEST_F(SignupActivityList, EventsBySlotWithCountsAndASubtotalPerSlot) {
    const qint64 climb = Signup(1, 1, 2, 3, 20);
    const qint64 swim = Signup(1, 0, 1, 2, 4);
    const qint64 later = Signup(2, 0, 5, 6, 7);
    // This event shares the first slot. If the query let it through, the subtotal would read 4, 6,
    // 25 instead of 3, 5, 24.
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {Signup(1, 2, 1, 1, 1)});
    for (const qint64 camper : season.camper) AddCamper(climb, camper);
    AddBunk(swim, season.bunk[1]);
    AddBunk(swim, season.bunk[2]);
    AddBunk(later, season.bunk[0]);
    // The expected "12 / 20" is written out, so it depends on this number of campers.
    ASSERT_EQ(season.camper.size(), 12);

    const QString text = RunText(List());
    EXPECT_TRUE(text.contains(Events::GetETypeDesc(season.etypeSignup) + QStringLiteral(" Signup  Week 1")));
    const QString bunks = QLatin1Char(' ') + Data::Days.BunkWordPlural;
    // The first subtotal adds both events: 2+1=3, 3+2=5, 20+4=24. The second slot has one event,
    // so its subtotal repeats that line's limits.
    EXPECT_EQ(
        Body(text),
        QStringList(
            {Events::DayPeriodInfo(1, season.activityPeriod[0], QString()),
             Cols(
                 {{8, QStringLiteral("Climbing ") + ActLocName(1)}, {32, "2"}, {40, "3"}, {48, "20"}, {60, "12 / 20"}}),
             Cols({{8, QStringLiteral("Swim ") + ActLocName(0)},
                   {32, "1"},
                   {40, "2"},
                   {48, "4"},
                   {60, "1 / 4"},
                   {68, "2" + bunks}}),
             Cols({{32, "3"}, {40, "5"}, {48, "24"}}), QString(),
             Events::DayPeriodInfo(2, season.activityPeriod[0], QString()),
             Cols({{8, QStringLiteral("Swim ") + ActLocName(0)},
                   {32, "5"},
                   {40, "6"},
                   {48, "7"},
                   {60, "4 / 7"},
                   {68, "1" + bunks}}),
             Cols({{32, "5"}, {40, "6"}, {48, "7"}}), QString(), vlp::page.ReportFooter}))
        << text.toStdString();
}

TEST_F(SignupActivityList, ARerunWithoutRowsPrintsZerosAndTheFooterAFailureNeither) {
    // The run sets the footer: read it only after the run.
    const QStringList body = Body(RunText(List()));
    // Without rows there is no slot heading, yet one subtotal line of zeros still comes before the
    // footer.
    EXPECT_EQ(body, QStringList({Cols({{32, "0"}, {40, "0"}, {48, "0"}}), QString(), vlp::page.ReportFooter}));

    ui.ExpectBox(1, QStringLiteral("Database error "));
    const QString failed = RunText(List(QStringLiteral(" AND NoSuchColumn=1")));
    EXPECT_TRUE(failed.contains(QStringLiteral("Currently Scheduled")));
    EXPECT_FALSE(failed.contains(QStringLiteral("Printed ")));
    // Body is also empty when the column heads are missing, so this proves something only together
    // with the check above that they were printed.
    EXPECT_TRUE(Body(failed).join(QString()).trimmed().isEmpty()) << failed.toStdString();
}

}  // namespace
