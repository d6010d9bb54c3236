// The views of a schedule database and their installer.
//
// The grouped views take their extra columns through MIN() rather than from "any row" of the group: all rows
// of a group agree on them, and that way the views are valid under ONLY_FULL_GROUP_BY too, whatever the SQL
// mode of the connection that creates or reads them (MySQL 8.0 has it by default).
#include "schema/SqlObjects.h"

#include "data/Data_Doors.h"
#include "util/Util5.h"

namespace BackupRestore {

namespace {

// Takes away a base table that stands under a view's name, because CREATE OR REPLACE VIEW replaces
// a view but not a table. When the name belongs to a view, DROP TABLE IF EXISTS removes nothing,
// so the old view stays until the create replaces it.
QString DropText(const QString& name) {
    return QStringLiteral("DROP TABLE IF EXISTS `") + name + QLatin1Char('`');
}

// The query goes in unchanged after AS, so it must be one complete SELECT or UNION without a
// closing semicolon. The name is used twice, as the object's name and inside the statement, which
// keeps the two from drifting apart.
SqlObject View(const QString& name, const QString& query) {
    return {name, {QStringLiteral("CREATE OR REPLACE VIEW `") + name + QStringLiteral("` AS\n") + query}};
}

// The two halves test UseNickname for 0 and for not 0, so a person appears once, under either
// Pname or Nickname. A union takes its column names from the first SELECT, so readers find the
// nickname in Pname and Sort as well. Sort joins the names without a space, as in "SmithAnn".
QString StaffNames1() {
    return QStringLiteral(
        "SELECT s.StaffID, s.Pname, s.StaffType, CONCAT(s.Lastname, s.Firstname) AS Sort\n"
        "  FROM staff s WHERE s.UseNickname = 0\n"
        "UNION ALL\n"
        "SELECT s.StaffID, s.Nickname, s.StaffType, s.Nickname\n"
        "  FROM staff s WHERE s.UseNickname <> 0");
}

// Unlike StaffNames1, the halves overlap: the first lists the whole staff table, the second adds
// another row for those with UseNickname set. Ann Smith, nicknamed Bee, comes out as "Smith, Ann"
// with '0' and as "Bee (Smith, Ann)" with '1', so StaffID alone is not unique here. The server
// fixes the columns behind staff.* when the view is created; a column added to staff later shows
// up only after the view is made again.
QString StaffNames2() {
    return QStringLiteral(
        "SELECT staff.*, CONCAT(staff.Lastname, ', ', staff.Firstname) AS DisplayName, '0' AS NicknameUsed\n"
        "  FROM staff\n"
        "UNION ALL\n"
        "SELECT staff.*, CONCAT(staff.Nickname, ' (', staff.Lastname, ', ', staff.Firstname, ')'), '1'\n"
        "  FROM staff WHERE staff.UseNickname <> 0");
}

// Has the same rows and columns as StaffNames2 with the first name in front, "Ann Smith" and "Bee
// (Ann Smith)". A change to the rows or columns of one belongs in the other if readers are to swap
// them freely.
QString StaffNames2First() {
    return QStringLiteral(
        "SELECT staff.*, CONCAT(staff.Firstname, ' ', staff.Lastname) AS DisplayName, '0' AS NicknameUsed\n"
        "  FROM staff\n"
        "UNION ALL\n"
        "SELECT staff.*, CONCAT(staff.Nickname, ' (', staff.Firstname, ' ', staff.Lastname, ')'), '1'\n"
        "  FROM staff WHERE staff.UseNickname <> 0");
}

// A person whose UnitID matches no unit is left out, while one without a bunk stays, with a NULL
// BunkDisplayOrder. CONCAT returns NULL as soon as one argument is NULL, so without IFNULL a
// missing bunk would wipe out the entire DisplayName. The separators remain in that case, and the
// name then ends in a space.
QString StaffNamesUnit() {
    return QStringLiteral(
        "SELECT staff.*,\n"
        "       CONCAT(staff.Lastname, ', ', staff.Firstname, ' ', IFNULL(unit.Name, ''), ' ', IFNULL(bunk.Name, ''))\n"
        "         AS DisplayName,\n"
        "       '0' AS NicknameUsed, unit.DisplayOrder AS UnitDisplayOrder, bunk.DisplayOrder AS BunkDisplayOrder\n"
        "  FROM staff INNER JOIN unit ON unit.UnitID = staff.UnitID LEFT JOIN bunk ON bunk.BunkID = staff.BunkID");
}

// Gives one row per activity-location, named after both parts, as in "Archery North Field". An
// activity without an actloc row does not appear.
QString ActActLoc() {
    return QStringLiteral(
        "SELECT actloc.ActLocID, CONCAT(act.Name, ' ', actloc.Name) AS Name, act.SelectWithAll\n"
        "  FROM act INNER JOIN actloc ON actloc.ActID = act.ActID");
}

// Repeats an event for each of its staff tickets: one with two tickets gives two rows, one with
// none gives no row. Counting events through this view therefore needs DISTINCT on EventID.
QString EventStaff() {
    return QStringLiteral(
        "SELECT event.*, stkt.StaffID\n"
        "  FROM event INNER JOIN stkt ON stkt.EventID = event.EventID");
}

// Leaves out an event as soon as another row's ChainEventID holds its EventID. If event 7 has
// ChainEventID 5, event 5 is dropped, and 7 stays unless some row points to 7.
QString FirstEvents() {
    return QStringLiteral(
        "SELECT event.* FROM event\n"
        "  WHERE NOT EXISTS (SELECT 1 FROM event AS continued WHERE continued.ChainEventID = event.EventID)");
}

// Pairs a signup event with what the people of its bunks are scheduled for at that time. The path
// runs from the signup event over btkt to the bunk and its people, then over ctkt to event_1,
// which must share the period and day of camp. The joins are inner ones, so a person with nothing
// scheduled in that slot has no row. CamperKey has the form built in CamperAllEvents, so rows of
// the two views can be matched on it.
QString CamperScheduledEvents() {
    return QStringLiteral(
        "SELECT staff.StaffID AS CamperStaffID, event.EventID AS SignupEventID, event.DayOfCamp, event.Week,\n"
        "       event.Day, event.PeriodID, act.Name AS SignupActName, etype.Name AS SignupEventType,\n"
        "       event_1.EventID AS ScheduledEventID, act_1.ActID AS ScheduledActID, act_1.Name AS ScheduledActName,\n"
        "       staff.BunkID, staff.UnitID, staff.Lastname, staff.Firstname,\n"
        "       CONCAT('C', staff.StaffID, 'W', event.Week, 'D', event.Day, 'P', event.PeriodID) AS CamperKey\n"
        "  FROM event\n"
        "    INNER JOIN etype ON etype.ETypeID = event.ETypeID\n"
        "    INNER JOIN act ON act.ActID = event.ActID\n"
        "    INNER JOIN btkt ON btkt.EventID = event.EventID\n"
        "    INNER JOIN staff ON staff.BunkID = btkt.BunkID\n"
        "    INNER JOIN ctkt ON ctkt.CamperStaffID = staff.StaffID\n"
        "    INNER JOIN event AS event_1 ON event_1.EventID = ctkt.EventID\n"
        "    INNER JOIN act AS act_1 ON act_1.ActID = event_1.ActID\n"
        "  WHERE event.HiddenEvent = 0 AND etype.CamperSignup = 1 AND event_1.HiddenEvent = 0\n"
        "    AND event_1.PeriodID = event.PeriodID AND event_1.DayOfCamp = event.DayOfCamp");
}

// Puts camper tickets and staff tickets into one list under the first half's column names: CtktID
// holds a StktID and CamperStaffID a StaffID in the second half. A CtktID may thus occur in both
// halves with different meanings. CamperKey names one person in one slot; person 12 in week 3, day
// 2, period 5 gives "C12W3D2P5". The letters between the numbers keep 1 and 12 apart from 11 and
// 2.
QString CamperAllEvents() {
    return QStringLiteral(
        "SELECT ctkt.CtktID, ctkt.CamperStaffID, ctkt.EventID, event.DayOfCamp, event.Week, event.Day,\n"
        "       event.PeriodID,\n"
        "       CONCAT('C', ctkt.CamperStaffID, 'W', event.Week, 'D', event.Day, 'P', event.PeriodID) AS CamperKey\n"
        "  FROM ctkt INNER JOIN event ON event.EventID = ctkt.EventID\n"
        "  WHERE ctkt.Hidden = 0 AND event.HiddenEvent = 0\n"
        "UNION ALL\n"
        "SELECT stkt.StktID, stkt.StaffID, stkt.EventID, event.DayOfCamp, event.Week, event.Day, event.PeriodID,\n"
        "       CONCAT('C', stkt.StaffID, 'W', event.Week, 'D', event.Day, 'P', event.PeriodID)\n"
        "  FROM stkt INNER JOIN event ON event.EventID = stkt.EventID\n"
        "  WHERE event.HiddenEvent = 0");
}

// An event gets its area through actloc and then loc. Both joins are inner, so an event whose
// activity-location leads to no location has no row.
QString AreaEvents() {
    return QStringLiteral(
        "SELECT event.EventID, event.DayOfCamp, event.Week, event.Day, event.PeriodID, loc.LocID, loc.AreaID\n"
        "  FROM event\n"
        "    INNER JOIN actloc ON actloc.ActLocID = event.ActLocID\n"
        "    INNER JOIN loc ON loc.LocID = actloc.LocID\n"
        "  WHERE event.HiddenEvent = 0");
}

// Holds the events that can collide: visible ones, at locations that do not allow several events
// at once. LocTime names a place in one slot, for example "L4W2D3P1" for location 4, week 2, day
// 3, period 1. The left join keeps an event without a type, with NoStaffRequired NULL.
QString LocationEvents() {
    return QStringLiteral(
        "SELECT event.EventID, loc.LocID, etype.NoStaffRequired, event.Week, event.DayOfCamp,\n"
        "       CONCAT('L', loc.LocID, 'W', event.Week, 'D', event.Day, 'P', event.PeriodID) AS LocTime\n"
        "  FROM event\n"
        "    INNER JOIN actloc ON actloc.ActLocID = event.ActLocID\n"
        "    INNER JOIN loc ON loc.LocID = actloc.LocID\n"
        "    LEFT JOIN etype ON etype.ETypeID = event.ETypeID\n"
        "  WHERE event.HiddenEvent = 0 AND loc.MultipleEvents = 0");
}

// A NULL NoStaffRequired (an event without an event type) passes neither test, so it never overloads.
QString OverloadedLocations(const QString& test) {
    // The test is a comparison with its operator, put in behind NoStaffRequired. Week and LocID
    // are already part of LocTime and stand in GROUP BY only so that they can be selected
    // directly. Three events under "L4W2D3P1" that pass the test make one row with Cnt 3; a lone
    // event makes none.
    return QStringLiteral(
               "SELECT l.Week, MIN(l.DayOfCamp) AS DayOfCamp, l.LocID, l.LocTime, COUNT(*) AS Cnt\n"
               "  FROM locationevents l WHERE l.NoStaffRequired %1\n"
               "  GROUP BY l.LocTime, l.Week, l.LocID HAVING COUNT(*) > 1")
        .arg(test);
}

// Reads camperallevents, so a camper ticket and a staff ticket of one person in the same slot
// count together. Two rows with key "C12W3D2P5" give one row with Cnt 2. The view tells the slot
// but not which events clash.
QString MultiplyScheduledCampers() {
    return QStringLiteral(
        "SELECT MIN(c.CamperStaffID) AS CamperStaffID, MIN(c.DayOfCamp) AS DayOfCamp, MIN(c.Week) AS Week,\n"
        "       MIN(c.Day) AS Day, MIN(c.PeriodID) AS PeriodID, COUNT(*) AS Cnt\n"
        "  FROM camperallevents c GROUP BY c.CamperKey HAVING COUNT(*) > 1");
}

// The left joins keep a medication whose owner has no unit or bunk. Medication and staff both have
// StartDate and EndDate, and a view may not have two columns of one name, so the medication's pair
// is renamed. MedTimes selects everything from this view, so a column added here reaches it once
// both views are created again, this one first.
QString Meds() {
    return QStringLiteral(
        "SELECT medication.MedID, medication.StaffID, medication.Medication, medication.Dose, medication.Breakfast,\n"
        "       medication.Lunch, medication.Dinner, medication.BedTime, medication.PRN, medication.PRNInfo,\n"
        "       medication.StartDate AS MedStartDate, medication.EndDate AS MedEndDate, medication.Notes,\n"
        "       staff.Active, staff.StaffType, staff.Firstname, staff.Lastname, staff.UseNickname, staff.Nickname,\n"
        "       staff.StartDate, staff.EndDate, staff.BirthDate,\n"
        "       staff.UnitID, unit.Name AS UnitName, staff.BunkID, bunk.Name AS BunkName,\n"
        "       bunk.DisplayOrder AS BunkDisplayOrder\n"
        "  FROM medication\n"
        "    INNER JOIN staff ON staff.StaffID = medication.StaffID\n"
        "    LEFT JOIN unit ON unit.UnitID = staff.UnitID\n"
        "    LEFT JOIN bunk ON bunk.BunkID = staff.BunkID");
}

// One time of day for medicine, shared by MedTimes and MedEvents. The texts are pasted into SQL as
// they stand, so they must hold no quote character.
struct DoseTime {
    // Sort order in MedTimes; in MedEvents it is compared with period.MedicationTime, so there a
    // new number changes which periods match.
    int number;
    // The name of a medication column, which must also be selected by Meds because MedTimes tests
    // it there.
    const char* flag;
    // The label readers of the view see, placed between single quotes in the SQL.
    const char* info;
};

// A medication appears once for each time whose flag is set: with Breakfast and Dinner set it
// gives two rows, sorted 1 and 3. One with none of the four flags set, such as a medicine taken
// only as needed, has no row.
QString MedTimes() {
    static const DoseTime times[] = {{1, "Breakfast", "After Breakfast"},
                                     {2, "Lunch", "After Lunch"},
                                     {3, "Dinner", "After Dinner"},
                                     {4, "BedTime", "Before Bedtime"}};
    QStringList parts;
    // The number fills %1 first; the call with two arguments then fills %2 with the label and %3
    // with the column. For lunch this ends as 2, 'After Lunch' and meds.Lunch <> 0.
    for (const DoseTime& t : times)
        parts << QStringLiteral("SELECT meds.*, %1 AS MedTimeSort, '%2' AS MedTimeInfo FROM meds WHERE meds.%3 <> 0")
                     .arg(t.number)
                     .arg(QLatin1String(t.info), QLatin1String(t.flag));
    return parts.join(QStringLiteral("\nUNION ALL\n"));
}

// Three ways a person is in an event, each crossed with the four dose times; the names in the column list
// are those of the first part.
QString MedEvents() {
    // Holds only the joins, as the column list and the WHERE are the same for the three ways. Each
    // text must supply the aliases event, period, staff, bunk and medication, and end with a line
    // break so that WHERE can follow.
    struct Way {
        const char* from;
    };
    // The ways go over camper tickets, staff tickets and bunk tickets. The first two look up the
    // bunk with a left join, since a person may have none; the third reaches the person through
    // the bunk, so it is always there.
    static const Way ways[] = {
        {"  FROM event\n"
         "    INNER JOIN ctkt ON ctkt.EventID = event.EventID\n"
         "    INNER JOIN staff ON staff.StaffID = ctkt.CamperStaffID\n"
         "    INNER JOIN period ON period.PeriodID = event.PeriodID\n"
         "    INNER JOIN medication ON medication.StaffID = staff.StaffID\n"
         "    LEFT JOIN bunk ON bunk.BunkID = staff.BunkID\n"},
        {"  FROM event\n"
         "    INNER JOIN stkt ON stkt.EventID = event.EventID\n"
         "    INNER JOIN staff ON staff.StaffID = stkt.StaffID\n"
         "    INNER JOIN period ON period.PeriodID = event.PeriodID\n"
         "    INNER JOIN medication ON medication.StaffID = staff.StaffID\n"
         "    LEFT JOIN bunk ON bunk.BunkID = staff.BunkID\n"},
        {"  FROM event\n"
         "    INNER JOIN btkt ON btkt.EventID = event.EventID\n"
         "    INNER JOIN bunk ON bunk.BunkID = btkt.BunkID\n"
         "    INNER JOIN staff ON staff.BunkID = bunk.BunkID\n"
         "    INNER JOIN period ON period.PeriodID = event.PeriodID\n"
         "    INNER JOIN medication ON medication.StaffID = staff.StaffID\n"},
    };
    // Not the same table as in MedTimes: the fourth label reads "Bedtime" here and "Before
    // Bedtime" there.
    static const DoseTime times[] = {{1, "Breakfast", "After Breakfast"},
                                     {2, "Lunch", "After Lunch"},
                                     {3, "Dinner", "After Dinner"},
                                     {4, "BedTime", "Bedtime"}};
    QStringList parts;
    for (const Way& way : ways) {
        for (const DoseTime& t : times) {
            // The label is filled in before the pieces are joined, because the WHERE piece has a
            // %1 of its own that a later arg call on the whole text would also replace. For
            // breakfast the condition becomes period.MedicationTime = 1 AND medication.Breakfast
            // <> 0. A person with two such medicines gets two rows for the event.
            parts << QStringLiteral(
                         "SELECT event.EventID, event.DayOfCamp, event.Week, event.Day, period.Name AS PeriodName,\n"
                         "       period.DisplayOrder AS PeriodOrder, event.GroupID, period.MedicationTime,\n"
                         "       staff.StaffID, staff.Firstname, staff.Lastname, staff.UseNickname, staff.Nickname,\n"
                         "       staff.BirthDate, staff.StaffType, bunk.Name AS Bunkname, '%1' AS MedTimeInfo,\n"
                         "       medication.Medication, medication.Dose, medication.Breakfast, medication.Lunch,\n"
                         "       medication.Dinner, medication.BedTime, medication.PRN, medication.PRNInfo,\n"
                         "       medication.StartDate, medication.EndDate, medication.Notes\n")
                             .arg(QLatin1String(t.info)) +
                         QLatin1String(way.from) +
                         QStringLiteral("  WHERE period.MedicationTime = %1 AND medication.%2 <> 0")
                             .arg(t.number)
                             .arg(QLatin1String(t.flag));
        }
    }
    // Three ways times four dose times make twelve SELECTs. UNION ALL keeps duplicates, so
    // somebody reached in two ways is listed twice.
    return parts.join(QStringLiteral("\nUNION ALL\n"));
}

// Lists the people of visible events by camper ticket, staff ticket and bunk ticket. The bunk way
// takes only the camper side, StaffType 10 and above; other staff living in the bunk are listed
// only if they hold a ticket themselves. A person who is in an event by two ways has two rows.
QString EventPeople() {
    // Shared by the three parts, because a union matches columns by position and a change made to
    // just one part would shift or break the others.
    const QString columns = QStringLiteral(
        "SELECT event.EventID, event.GroupID, event.GenderCamper AS EventGender, staff.StaffID, staff.StaffType,\n"
        "       staff.Gender AS StaffGender, staff.Firstname, staff.Lastname, staff.UseNickname, staff.Nickname,\n"
        "       staff.BirthDate, bunk.Name AS Bunkname\n");
    return columns +
           QStringLiteral(
               "  FROM event\n"
               "    INNER JOIN ctkt ON ctkt.EventID = event.EventID\n"
               "    INNER JOIN staff ON staff.StaffID = ctkt.CamperStaffID\n"
               "    LEFT JOIN bunk ON bunk.BunkID = staff.BunkID\n"
               "  WHERE event.HiddenEvent = 0 AND ctkt.Hidden = 0\n"
               "UNION ALL\n") +
           columns +
           QStringLiteral(
               "  FROM event\n"
               "    INNER JOIN stkt ON stkt.EventID = event.EventID\n"
               "    INNER JOIN staff ON staff.StaffID = stkt.StaffID\n"
               "    LEFT JOIN bunk ON bunk.BunkID = staff.BunkID\n"
               "  WHERE event.HiddenEvent = 0\n"
               "UNION ALL\n") +
           columns +
           QStringLiteral(
               "  FROM event\n"
               "    INNER JOIN btkt ON btkt.EventID = event.EventID\n"
               "    INNER JOIN bunk ON bunk.BunkID = btkt.BunkID\n"
               "    INNER JOIN staff ON staff.BunkID = bunk.BunkID\n"
               "  WHERE event.HiddenEvent = 0 AND staff.StaffType >= ") +
           QString::number(kCamperSideStaffType);
}

// An activity that names itself as its alternative would only repeat its own skills.
QString Skills() {
    // The first half gives a person's own skills. The second repeats the skills of an activity's
    // alternative under the activity itself: if activity 5 names 9, a skill in 9 also appears with
    // ActID 5 and AltSkillActID 9. Only one step is followed, so an alternative of 9 does not
    // reach 5.
    return QStringLiteral(
        "SELECT skill.ActID, skill.StaffID, skill.Level, skill.Interest, skill.Permission, 0 AS AltSkillActID,\n"
        "       '' AS AltSkillActAbbrev, '' AS AltSkillActName\n"
        "  FROM skill\n"
        "UNION ALL\n"
        "SELECT act.ActID, skill.StaffID, skill.Level, skill.Interest, skill.Permission, alt.ActID, alt.Abbrev,\n"
        "       alt.Name\n"
        "  FROM act\n"
        "    INNER JOIN act AS alt ON alt.ActID = act.AltSkillActID AND alt.ActID <> act.ActID\n"
        "    INNER JOIN skill ON skill.ActID = alt.ActID");
}

// Shows a group through its lowest EventID: of events 31, 35 and 40 in group 7 only 31 remains.
// GroupID 0 marks events without a group, and they are let through first; otherwise they would
// count as one big group and shrink to a single row.
QString EventsByGroup() {
    return QStringLiteral(
        "SELECT event.* FROM event\n"
        "  WHERE event.GroupID = 0\n"
        "     OR NOT EXISTS (SELECT 1 FROM event AS earlier\n"
        "                    WHERE earlier.GroupID = event.GroupID AND earlier.EventID < event.EventID)");
}

}  // namespace

// The order matters because the server refuses a view over one that does not exist yet:
// locationevents must precede the two overloaded views, camperallevents must precede
// multiplyscheduledcampers, and meds must precede medtimes. The two overloaded views share one
// text and differ only in the test passed in.
QList<SqlObject> ViewTexts() {
    return {
        View(QStringLiteral("staffnames1"), StaffNames1()),
        View(QStringLiteral("staffnames2"), StaffNames2()),
        View(QStringLiteral("staffnames2first"), StaffNames2First()),
        View(QStringLiteral("staffnamesunit"), StaffNamesUnit()),
        View(QStringLiteral("actactloc"), ActActLoc()),
        View(QStringLiteral("eventstaff"), EventStaff()),
        View(QStringLiteral("firstevents"), FirstEvents()),
        View(QStringLiteral("camperscheduledevents"), CamperScheduledEvents()),
        View(QStringLiteral("camperallevents"), CamperAllEvents()),
        View(QStringLiteral("areaevents"), AreaEvents()),
        View(QStringLiteral("locationevents"), LocationEvents()),
        View(QStringLiteral("overloadedlocations"), OverloadedLocations(QStringLiteral("= 0"))),
        View(QStringLiteral("overloadedlocationsnostaff"), OverloadedLocations(QStringLiteral("<> 0"))),
        View(QStringLiteral("multiplyscheduledcampers"), MultiplyScheduledCampers()),
        View(QStringLiteral("meds"), Meds()),
        View(QStringLiteral("medtimes"), MedTimes()),
        View(QStringLiteral("medevents"), MedEvents()),
        View(QStringLiteral("eventpeople"), EventPeople()),
        View(QStringLiteral("skills"), Skills()),
        View(QStringLiteral("eventsbygroup"), EventsByGroup()),
    };
}

// Can be run again at any time, since both statements of a view accept that it already exists. The
// texts are built afresh on each call.
void InstallViews(bool quiet) {
    // The drop and the create of one view go as one batch would: a refused drop leaves the view alone. A
    // refused view has shown the door's box and the next one is still sent.
    for (const SqlObject& view : ViewTexts())
        (void)Data::DBExecuteAll(QStringList{DropText(view.name)} + view.statements);
    if (!quiet) Util5::MessageBox(Util5::Icon::Note, QStringLiteral("Database Views Reset"));
}

}  // namespace BackupRestore
