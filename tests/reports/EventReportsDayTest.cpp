// The event list of one day and the department events of one day.
#include "EventReportsFixture.h"

#include <gtest/gtest.h>

namespace {

// Runs the one-day event list and the department activity list and compares their text with text
// put together here. Each case puts its own events on day 3, which the fixture has emptied, builds
// the parameters with List or Depts and reads the result through RunText. Event descriptions,
// period names and day texts are taken from the same Events and Data functions the program offers,
// so the cases pin down layout, order and choice of events rather than the wording of a
// description. Events, chains and areas must be in the database before RunText is called.
class EventDayReports : public EventReportTest {
protected:
    // The report takes its events from the statement given here, in the order of its rows, so the
    // ORDER BY decides the printed order. The 3 in the statement is kDay written out; the two must
    // stay equal, or the events a case adds are not found.
    Params List(bool showStaff, bool includeCampers, bool rainy = false, bool hot = false) {
        return Make(&Reporting::EventList,
                    {{"sql", QStringLiteral("SELECT event.EventID, event.HiddenEvent FROM event INNER JOIN period ON "
                                            "event.PeriodID=period.PeriodID WHERE event.DayOfCamp=3 ORDER BY "
                                            "period.DisplayOrder")},
                     {"RainyDay", rainy},
                     {"HotDay", hot},
                     {"ShowStaff", showStaff},
                     {"IncludeCampers", includeCampers},
                     {"EventsWithCampers", false}});
    }
    // Centred pads on the left alone, so a line ends with its last letter: "Events" has 6 letters
    // and gets (80 - 6) / 2 = 37 blanks before it.
    static QString ListHeading(const QString& title) {
        return Rule() + Centred(QStringLiteral("Test Season")) + QStringLiteral("\n") + Centred(title) +
               QStringLiteral("\n\n");
    }
    // deptList holds department IDs separated by commas. The cases leave etype at -1 and expect
    // events without regard to their type. Staff and campers are on by default, so a case that
    // looks at headings or event lines turns both off to keep the text short.
    Params Depts(const QString& deptList, bool chains, bool pageBreaks, bool showStaff = true,
                 bool includeCampers = true, qint64 etype = -1) {
        return Make(&Reporting::DepartmentActivityList, {{"DeptList", deptList},
                                                         {"DayOfCamp", kDay},
                                                         {"EType", etype},
                                                         {"ShowStaff", showStaff},
                                                         {"IncludeCampers", includeCampers},
                                                         {"Chains", chains},
                                                         {"PageBreaks", pageBreaks}});
    }
    // An area reaches an event through the event's location, so the new area is written to the
    // location and not to the event. This replaces any area the location had.
    qint64 NewArea(const QString& name, qint64 location) {
        const qint64 area = Data::AllocItem(RecordCode::Area);
        EXPECT_NE(area, 0);
        Exec("UPDATE area SET `Name`=? WHERE AreaID=?", {name, area});
        Exec("UPDATE loc SET AreaID=? WHERE LocID=?", {area, location});
        return area;
    }
};

// ---- Event list of one day ----

TEST_F(EventDayReports, ListPrintsHiddenMarkStaffTableAndCamperCounts) {
    // Staff of level 2 carry this mark after their name. With it empty the name prints as "Coun1
    // Bunk1 " with the blank left over, while level 3 still shows its own "~".
    Data::Days.StktLevel2Indicator = QString();  // an empty mark keeps its blank
    // The days off print as short day names, 2 as Mon and 6 as Fri, giving "Mon/Fri". The
    // specialist has neither set and prints a bare "/".
    Exec("UPDATE staff SET DayOff=2, NitOff=6 WHERE StaffID=?", {season.counselor[0]});
    const qint64 hidden = AddActivityEvent(kDay, season.activityPeriod[0], 0);
    Hide(hidden);
    AddStaff(hidden, season.counselor[0], 2);
    AddStaff(hidden, season.specialist[0], 3);
    AddCamper(hidden, season.camper[0]);
    // An event with neither staff nor campers: it prints no staff rows, but its camper count still
    // stands as "0 Campers".
    const qint64 empty = AddActivityEvent(kDay, season.activityPeriod[1], 1);

    const QString withNames = RunText(List(true, true));
    // Columns 8, 36, 48 and 68 are 10, 45, 60 and 85 percent of the 80-column line. The four line
    // ends before the footer are two that close the last event, as after the first one, and two
    // that come before every footer of this list. The empty piece at column 16 stands for the
    // blanks that follow "0 Campers" even when there are no names.
    EXPECT_EQ(withNames,
              ListHeading(QStringLiteral("Events")) + QStringLiteral("[Hidden]    ") +
                  Events::GetEventDesc(hidden, 2, true, true) + QStringLiteral("\n") +
                  Cols({{8, QStringLiteral("Coun1 Bunk1 ")},
                        {36, QStringLiteral("Unit 1")},
                        {48, QStringLiteral("Bunk 1")},
                        {68, QStringLiteral("Mon/Fri")}}) +
                  QStringLiteral("\n") + Cols({{8, QStringLiteral("Spec1 Specialist ~")}, {68, QStringLiteral("/")}}) +
                  QStringLiteral("\n") +
                  Cols({{0, QStringLiteral("1 Camper:")}, {16, QStringLiteral("Camper1 Bunk1 (Bunk 1)")}}) +
                  QStringLiteral("\n\n") + Events::GetEventDesc(empty, 2, true, true) + QStringLiteral("\n") +
                  Cols({{0, QStringLiteral("0 Campers")}, {16, QString()}}) + QStringLiteral("\n\n\n\n") + Footer());

    // Without names the count has no ":"; without staff there is no table.
    const QString countsOnly = RunText(List(false, false));
    // The line end directly after "1 Camper" also shows that the count is not padded out to column
    // 16 when no names follow.
    EXPECT_TRUE(countsOnly.contains(QStringLiteral("\n1 Camper\n\n"))) << countsOnly.toStdString();
    EXPECT_FALSE(countsOnly.contains(QStringLiteral("Coun1"))) << countsOnly.toStdString();
}

// When both switches are on, rainy wins: the last case expects "Events - Rainy Day" and no mention
// of the hot day.
TEST_F(EventDayReports, ListTitleFollowsTheSwitches) {
    const struct {
        bool rainy, hot;
        const char* title;
    } cases[] = {{false, false, "Events"},
                 {true, false, "Events - Rainy Day"},
                 {false, true, "Events - Hot Day"},
                 {true, true, "Events - Rainy Day"}};
    for (const auto& c : cases) {
        // No rows: the heading block, two line ends and the footer.
        EXPECT_EQ(RunText(List(true, true, c.rainy, c.hot)),
                  ListHeading(QString::fromLatin1(c.title)) + QStringLiteral("\n\n") + Footer())
            << c.title;
    }
}

// Books every camper of the season on one event, then takes the printed lines apart again and
// expects the same names in the same order.
TEST_F(EventDayReports, ListWrapsLongCamperListsWithoutSplittingNames) {
    const qint64 event = AddActivityEvent(kDay, season.activityPeriod[0], 0);
    for (const qint64 camper : season.camper) AddCamper(event, camper);
    // The expected names are joined with "|" and split again at once, so they do not depend on the
    // ", " of the printed list.
    const QStringList names = Events::GetEventCamperList(event, QStringLiteral("|")).split(QLatin1Char('|'));
    ASSERT_EQ(names.size(), season.camper.size());

    const QStringList lines = Lines(RunText(List(false, true)));
    // indexOf wants the whole line to match.
    const qsizetype first = lines.indexOf(QRegularExpression(QStringLiteral("\\d+ Campers:.*")));
    ASSERT_GE(first, 0);
    QStringList printed;
    qsizetype i = first;
    // The camper list ends at the first empty line, so i - first is the number of lines it took.
    for (; i < lines.size() && !lines[i].isEmpty(); ++i) {
        const QString& line = lines[i];
        EXPECT_LE(line.length(), 80) << line.toStdString();
        // Every line of the list, the first included, carries its names from 20 percent on.
        EXPECT_EQ(line.left(16).trimmed(), i == first ? lines[first].left(16).trimmed() : QString());
        // A line broken after a separator ends in ", " and would give an empty last name, which
        // SkipEmptyParts drops. A name cut in two at a line end would give two entries here and
        // fail the comparison below.
        printed << line.mid(16).split(QStringLiteral(", "), Qt::SkipEmptyParts);
    }
    // If all names fitted on one line, the other checks would pass without any wrapping having
    // taken place.
    EXPECT_GT(i - first, 1) << "the list should need several lines";
    EXPECT_EQ(printed, names);
}

// In a CSV file the columns are gone and each piece is a quoted field. The staff row is one record
// of four fields, while the count and each camper stand in records of their own; contains compares
// whole lines, so an extra field would fail. The separator stays inside the field of the name it
// follows.
TEST_F(EventDayReports, ListInCsvMakesEachPieceAField) {
    const qint64 event = AddActivityEvent(kDay, season.activityPeriod[0], 0);
    AddStaff(event, season.counselor[0], 2);
    AddCamper(event, season.camper[0]);
    AddCamper(event, season.camper[1]);
    const QStringList records = Lines(RunText(List(true, true), vlp::Destination::CSVFile));
    EXPECT_TRUE(records.contains(QStringLiteral("\"Coun1 Bunk1 +\",\"Unit 1\",\"Bunk 1\",\"/\"")))
        << records.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(records.contains(QStringLiteral("\"2 Campers:\""))) << records.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(records.contains(QStringLiteral("\"Camper1 Bunk1 (Bunk 1), \"")));
    EXPECT_TRUE(records.contains(QStringLiteral("\"Camper2 Bunk1 (Bunk 1)\"")));
}

// The heading is printed before the statement is run, so it is still there after the failure. No
// line ends and no footer follow it, unlike a statement that finds no rows.
TEST_F(EventDayReports, ListFailedStatementEndsAfterTheHeading) {
    ui.ExpectBox(0, QStringLiteral("Database error "));
    Params p = List(true, true);
    p->SetValue(QStringLiteral("sql"), QStringLiteral("SELECT NoSuchColumn FROM event"));
    EXPECT_EQ(RunText(p), ListHeading(QStringLiteral("Events")));
}

// ---- Department events of one day ----

TEST_F(EventDayReports, DeptListPrintsEventStaffAndCampersUnderItsHeading) {
    // The three headers are expected as "9:00  Pool": the blank before 9:00 is gone, and the empty
    // Header2 adds no text between the other two.
    Exec("UPDATE period SET Header1=' 9:00 ', Header2='', Header3='Pool' WHERE PeriodID=?", {season.activityPeriod[0]});
    // Short period names keep the day and period before the 20 percent stop.
    Exec("UPDATE period SET `Name`='AM' WHERE PeriodID=?", {season.activityPeriod[0]});
    Exec("UPDATE period SET `Name`='Noon' WHERE PeriodID=?", {season.activityPeriod[1]});
    // The names were changed straight in the database, so a name cached earlier would still be the
    // old one, and GetPeriodName below would return it.
    Events::nameCache.PeriodNameCache.clear();
    const qint64 event = AddActivityEvent(kDay, season.activityPeriod[0], 0);
    AddCamper(event, season.camper[0]);
    const qint64 lone = AddActivityEvent(kDay, season.activityPeriod[1], 1);
    // Hidden events and other departments' events are never listed.
    Hide(AddActivityEvent(kDay, season.activityPeriod[2], 0));
    AddActivityEvent(kDay, season.activityPeriod[0], 2);

    const QString day = Data::DayInfo(kDay);
    // The department's description is followed by a blank and the name of the area. Without an
    // area the blank remains and counts for the centring: "Waterfront " has 11 characters and gets
    // 34 blanks before it.
    const QString heading = Rule() + Centred(QStringLiteral("Test Season")) + QStringLiteral("\n") +
                            Centred(QStringLiteral("Waterfront ")) + QStringLiteral("\n") + Centred(day) +
                            QStringLiteral("\n\n");
    // Builds the line that opens an event: day and period at the left, the description from column
    // 16 and the period's headers flush right. "9:00  Pool" has 10 characters and so starts at
    // column 70.
    const auto eventLine = [&](qint64 id, qint64 period, const QString& headers) {
        QString line = Cols({{0, day + QLatin1Char(' ') + Events::GetPeriodName(period)},
                             {16, Events::GetEventDesc(id, 2, false, true)}});
        // Without headers the line is still filled with blanks up to column 80. The left part and
        // the headers must fit in 80 together, or there is no gap left between them.
        return line + QString(80 - line.length() - headers.length(), QLatin1Char(' ')) + headers;
    };
    // With staff switched on, an event without any prints the line "0 Staff " with its trailing
    // blank, rather than leaving the line out.
    EXPECT_EQ(
        RunText(Depts(QString::number(season.dept[0]), false, false)).toStdString(),
        (heading + eventLine(event, season.activityPeriod[0], QStringLiteral("9:00  Pool")) + QStringLiteral("\n") +
         Cols({{0, QStringLiteral("Staff:")}, {16, QStringLiteral("0 Staff ")}}) + QStringLiteral("\n") +
         Cols({{0, QStringLiteral("1 Camper:")}, {16, QStringLiteral("Camper1 Bunk1 (Bunk 1)")}}) +
         QStringLiteral("\n\n\n") + eventLine(lone, season.activityPeriod[1], QString()) + QStringLiteral("\n") +
         Cols({{0, QStringLiteral("Staff:")}, {16, QStringLiteral("0 Staff ")}}) + QStringLiteral("\n") +
         Cols({{0, QStringLiteral("0 Campers")}, {16, QString()}}) + QStringLiteral("\n\n\n\n") + Footer())
            .toStdString());
}

TEST_F(EventDayReports, DeptListChainsListTheFirstEventWithItsPeriods) {
    const qint64 first = AddActivityEvent(kDay, season.activityPeriod[0], 0);
    const qint64 middle = AddActivityEvent(kDay, season.activityPeriod[1], 0);
    const qint64 last = AddActivityEvent(kDay, season.activityPeriod[2], 0);
    // Each event points to the next one and the last points nowhere, so first is the head under
    // which the whole chain is listed.
    SetChain(first, middle);
    SetChain(middle, last);
    const qint64 single = AddActivityEvent(kDay, season.activityPeriod[1], 1);
    const QString day = Data::DayInfo(kDay);

    const QStringList chained = Lines(RunText(Depts(QString::number(season.dept[0]), true, false, false, false)));
    // Lines that begin with the day are event lines. The heading holds the day too, but centred,
    // so it starts with blanks and is not picked up.
    const QStringList events = chained.filter(QRegularExpression(QStringLiteral("^") + day));
    // Two lines: one for the chain of three and one for the single event. The middle and last
    // events get none of their own.
    ASSERT_EQ(events.size(), 2) << chained.join(QLatin1Char('\n')).toStdString();
    // The day and periods reach past 20 percent: the description starts the next line there.
    const auto next = [&](const QString& line) { return chained.value(chained.indexOf(line) + 1); };
    // A chain shows its first and last period after the word "Periods"; an event on its own shows
    // "Period" and one name. The second word "Period" in the line is part of the period's name.
    EXPECT_EQ(events[0], day + QStringLiteral("  Periods Period 1 - Period 3"));
    EXPECT_TRUE(
        next(events[0]).startsWith(QString(16, QLatin1Char(' ')) + Events::GetEventDesc(first, 2, false, true)));
    EXPECT_EQ(events[1], day + QStringLiteral("  Period Period 2"));
    EXPECT_TRUE(
        next(events[1]).startsWith(QString(16, QLatin1Char(' ')) + Events::GetEventDesc(single, 2, false, true)));

    // Without chains every event of the chain stands on its own line.
    const QStringList each = Lines(RunText(Depts(QString::number(season.dept[0]), false, false, false, false)));
    // Three events of the chain and the single one.
    EXPECT_EQ(each.filter(QRegularExpression(QStringLiteral("^") + day)).size(), 4);
}

TEST_F(EventDayReports, DeptListOpensHeadingsByAreaAndWithPageBreaksByPeriod) {
    // Activities 0 and 1 (Waterfront) at their own locations: two areas, the second named first.
    NewArea(QStringLiteral("Zeta Field"), season.location[0]);
    NewArea(QStringLiteral("Alpha Lake"), season.location[1]);
    AddActivityEvent(kDay, season.activityPeriod[0], 0);
    AddActivityEvent(kDay, season.activityPeriod[2], 0);
    AddActivityEvent(kDay, season.activityPeriod[0], 1);
    const QString dept = QString::number(season.dept[0]);
    const QString rule = QString(80, QLatin1Char('-'));

    const QStringList byArea = Lines(RunText(Depts(dept, false, false, false, false)));
    // Each heading starts a new page, which a text file shows as one rule, so counting rules
    // counts headings: one for each of the two areas.
    EXPECT_EQ(byArea.count(rule), 2);
    const qsizetype alpha = byArea.indexOf(Centred(QStringLiteral("Waterfront Alpha Lake")));
    const qsizetype zeta = byArea.indexOf(Centred(QStringLiteral("Waterfront Zeta Field")));
    ASSERT_GE(alpha, 0);
    // Areas are ordered by name, not by when they were made: Zeta Field was created first but
    // comes second.
    EXPECT_GT(zeta, alpha);
    EXPECT_EQ(byArea[zeta + 1], Centred(Data::DayInfo(kDay)));
    // The footer belongs to the department, so a second area does not bring a second one.
    EXPECT_EQ(byArea.count(Footer()), 1);

    const QStringList byPeriod = Lines(RunText(Depts(dept, false, true, false, false)));
    // With page breaks each period of an area opens its own heading: Alpha Lake in period 1, Zeta
    // Field in period 1 and Zeta Field in period 3.
    EXPECT_EQ(byPeriod.count(rule), 3);
    EXPECT_TRUE(byPeriod.contains(Centred(Data::DayInfo(kDay) + QStringLiteral("  Period 3"))));
}

TEST_F(EventDayReports, DeptListGivesEachDepartmentWithEventsItsFooter) {
    // A run that finds nothing to print says so.
    ui.AnswerAll(QStringLiteral("Nothing to print"), 1);
    const qint64 third = Data::AllocItem(RecordCode::Department);
    ASSERT_NE(third, 0);
    Exec("UPDATE dept SET `Name`='Nature', Description='Nature Lore' WHERE DeptID=?", {third});
    // Activity 3 moves to the new department, so the event added for it below is listed under
    // Nature Lore.
    Exec("UPDATE act SET DeptID=? WHERE ActID=?", {third, season.activity[3]});
    const qint64 empty = Data::AllocItem(RecordCode::Department);
    ASSERT_NE(empty, 0);
    AddActivityEvent(kDay, season.activityPeriod[0], 0);
    AddActivityEvent(kDay, season.activityPeriod[0], 2);
    AddActivityEvent(kDay, season.activityPeriod[0], 3);
    // The department without events stands in the middle of the list, so the ones after it show
    // that the run goes on past it.
    const QString list = QStringList{QString::number(season.dept[0]), QString::number(empty),
                                     QString::number(season.dept[1]), QString::number(third)}
                             .join(QLatin1Char(','));
    const QString text = RunText(Depts(list, false, false));
    // Three of the four departments have events; the empty one adds no footer.
    EXPECT_EQ(Lines(text).count(Footer()), 3);
    const qsizetype water = text.indexOf(Centred(QStringLiteral("Waterfront ")));
    const qsizetype arts = text.indexOf(Centred(QStringLiteral("Arts ")));
    const qsizetype nature = text.indexOf(Centred(QStringLiteral("Nature Lore ")));
    // Departments print in the order of the list. By name, Arts and Nature would come before
    // Waterfront.
    EXPECT_TRUE(water >= 0 && water < arts && arts < nature) << text.toStdString();

    // Departments without events print nothing at all.
    EXPECT_EQ(RunText(Depts(QString::number(empty), false, false)), QString());
}

}  // namespace
