// The stored SQL functions of a schedule database and their installer.
//
// The texts must run on MariaDB 10.11 and MySQL 8.0 alike, under whatever SQL mode the installing connection
// had (a routine keeps that mode), strict and ONLY_FULL_GROUP_BY included. Hence:
// - every column is qualified: inside a routine an unqualified name that is also a local means the local;
// - a SELECT ... INTO that may find no row has a NOT FOUND handler, so nothing depends on how a server treats
//   the unhandled condition;
// - lists are gathered in MEDIUMTEXT locals and cut to the declared width at a whole entry, because a longer
//   value assigned to a VARCHAR would fail the caller's whole statement under strict mode, and an ID list cut
//   in the middle of a number would name the wrong person.
#include "schema/SqlObjects.h"

#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "util/Util5.h"

namespace BackupRestore {

namespace {

// IF EXISTS lets the first installation in a new database pass, when there is nothing to drop yet.
// The name goes between the backticks as it stands, so it must be one of the fixed names of
// FunctionTexts and hold no backtick itself.
QString DropText(const QString& name) {
    return QStringLiteral("DROP FUNCTION IF EXISTS `") + name + QLatin1Char('`');
}

// Cuts the comma list in the local `var` to whole entries of at most `width` characters.
QString CutList(const QString& var, int width) {
    // The first LEFT keeps one character more than allowed, to show whether an entry ends exactly
    // at the limit. With width 5, '12,34,567' becomes '12,34,' and then '12,34', while '12,345,67'
    // becomes '12,345' and then '12'. A list without a comma in that part finds LOCATE 0 and keeps
    // the extra character, which the last LEFT removes. A NULL list fails the length test and
    // stays NULL.
    return QStringLiteral(
               "  IF CHAR_LENGTH(%1) > %2 THEN\n"
               "    SET %1 = LEFT(%1, %2 + 1);\n"
               "    SET %1 = LEFT(%1, CHAR_LENGTH(%1) - LOCATE(',', REVERSE(%1)));\n"
               "    SET %1 = LEFT(%1, %2);\n"
               "  END IF;\n")
        .arg(var)
        .arg(width);
}

// Holds the CREATE alone; InstallProcedures sends the matching DROP itself, built from the same
// name. The name here must therefore equal the one inside the text, or a second installation would
// drop nothing and the CREATE would meet the existing function.
SqlObject Fn(const QString& name, const QString& text) {
    return {name, {text}};
}

// The campers who attend an event through a bunk ticket: active, camper side, present that day and without a
// visible camper ticket of any event in the same day and period. `presence` is the test on the person's dates.
QString BunkCampersWhere(const QString& presence) {
    // The fragment ends its SELECT and leans on its surroundings: the query must call the person
    // table s, and the function must have EvID, EventDayOfCamp and EventPeriodID under these very
    // names. The EXISTS on btkt yields a camper once, however many tickets match. Since a visible
    // ticket of this same event also excludes a camper, the ticket part and the bunk part of a
    // count or list never share a person. A hidden ticket excludes nobody. For an unknown event
    // the day is NULL, the presence test is not true and no row remains.
    return QStringLiteral(
               "    WHERE s.Active <> 0 AND s.StaffType >= 10\n"
               "      AND EXISTS (SELECT 1 FROM btkt t WHERE t.EventID = EvID AND t.BunkID = s.BunkID)\n"
               "      AND NOT EXISTS (SELECT 1 FROM ctkt c INNER JOIN event e ON e.EventID = c.EventID\n"
               "                      WHERE c.CamperStaffID = s.StaffID AND c.Hidden = 0\n"
               "                        AND e.DayOfCamp = EventDayOfCamp AND e.PeriodID = EventPeriodID)\n"
               "      AND %1;\n")
        .arg(presence);
}

// Gives a sort key for a week that starts on a day other than the first. With Begins 3, the days 3
// to 7 keep their numbers and 1 and 2 become 8 and 9, so they sort last. A NULL WeekDay comes back
// as NULL; a NULL Begins leaves the day as it is.
QString DayOrderText() {
    return QStringLiteral(
        "CREATE FUNCTION `DayOrder`(WeekDay INT, Begins INT) RETURNS int(11)\n"
        "    DETERMINISTIC\n"
        "BEGIN\n"
        "  IF WeekDay < Begins THEN\n"
        "    RETURN WeekDay + 7;\n"
        "  END IF;\n"
        "  RETURN WeekDay;\n"
        "END");
}

// Counts ticket rows without looking at the bunk table, so it can exceed the number of names
// GetBunkList gives. COUNT returns a row even when nothing matches: an unknown or NULL event gives
// 0 and no NOT FOUND handler is needed.
QString GetBunkCountText() {
    return QStringLiteral(
        "CREATE FUNCTION `GetBunkCount`(EvID INT) RETURNS INT(11)\n"
        "    READS SQL DATA\n"
        "BEGIN\n"
        "  DECLARE BunkCount INT DEFAULT 0;\n"
        "  SELECT COUNT(*) INTO BunkCount FROM btkt t WHERE t.EventID = EvID;\n"
        "  RETURN BunkCount;\n"
        "END");
}

// If either the activity or its department has ShowRecurring set, the names come from BunkInstance
// as 'Name[2/3]'; otherwise they are plain. The LEFT JOINs and IFNULL keep the flags false when
// the activity or department row is absent. GROUP_CONCAT skips NULL entries, so a bunk for which
// BunkInstance finds no session is left out of the numbered form. An event without bunks gives
// NULL, not an empty string.
QString GetBunkListText() {
    return QStringLiteral(
               "CREATE FUNCTION `GetBunkList`(EvID INT) RETURNS VARCHAR(255)\n"
               "    READS SQL DATA\n"
               "BEGIN\n"
               "  DECLARE ShowTimesDept BOOLEAN DEFAULT FALSE;\n"
               "  DECLARE ShowTimesAct BOOLEAN DEFAULT FALSE;\n"
               "  DECLARE BunkList MEDIUMTEXT DEFAULT NULL;\n"
               "  DECLARE NoRow INT DEFAULT 0;\n"
               "  DECLARE CONTINUE HANDLER FOR NOT FOUND SET NoRow = 1;\n"
               "  SELECT IFNULL(d.ShowRecurring, 0) <> 0, IFNULL(a.ShowRecurring, 0) <> 0\n"
               "    INTO ShowTimesDept, ShowTimesAct\n"
               "    FROM event e LEFT JOIN act a ON a.ActID = e.ActID LEFT JOIN dept d ON d.DeptID = a.DeptID\n"
               "    WHERE e.EventID = EvID;\n"
               "  IF ShowTimesDept OR ShowTimesAct THEN\n"
               "    SELECT GROUP_CONCAT(BunkInstance(EvID, b.BunkID) ORDER BY b.DisplayOrder) INTO BunkList\n"
               "      FROM btkt t INNER JOIN bunk b ON b.BunkID = t.BunkID WHERE t.EventID = EvID;\n"
               "  ELSE\n"
               "    SELECT GROUP_CONCAT(b.Name ORDER BY b.DisplayOrder) INTO BunkList\n"
               "      FROM btkt t INNER JOIN bunk b ON b.BunkID = t.BunkID WHERE t.EventID = EvID;\n"
               "  END IF;\n") +
           CutList(QStringLiteral("BunkList"), 255) +
           QStringLiteral(
               "  RETURN BunkList;\n"
               "END");
}

// The join to bunk serves only as a filter: a ticket whose bunk row is gone adds no ID. There is
// no ORDER BY, so callers must not read a meaning into the order, nor expect it to match the
// display order of GetBunkList. No bunks gives NULL.
QString GetBunkIDListText() {
    return QStringLiteral(
               "CREATE FUNCTION `GetBunkIDList`(EvID INT) RETURNS VARCHAR(255)\n"
               "    READS SQL DATA\n"
               "BEGIN\n"
               "  DECLARE IDList MEDIUMTEXT DEFAULT NULL;\n"
               "  SELECT GROUP_CONCAT(t.BunkID) INTO IDList\n"
               "    FROM btkt t INNER JOIN bunk b ON b.BunkID = t.BunkID WHERE t.EventID = EvID;\n") +
           CutList(QStringLiteral("IDList"), 255) +
           QStringLiteral(
               "  RETURN IDList;\n"
               "END");
}

// Works as GetBunkIDList does, on staff tickets. It does not test StaffType, whereas GetStaffCount
// takes only types below 10, so the length of this list is not a substitute for that count.
QString GetStaffIDListText() {
    return QStringLiteral(
               "CREATE FUNCTION `GetStaffIDList`(EvID INT) RETURNS VARCHAR(255)\n"
               "    READS SQL DATA\n"
               "BEGIN\n"
               "  DECLARE IDList MEDIUMTEXT DEFAULT NULL;\n"
               "  SELECT GROUP_CONCAT(k.StaffID) INTO IDList\n"
               "    FROM stkt k INNER JOIN staff s ON s.StaffID = k.StaffID WHERE k.EventID = EvID;\n") +
           CutList(QStringLiteral("IDList"), 255) +
           QStringLiteral(
               "  RETURN IDList;\n"
               "END");
}

// Occurrences of the event's activity and type for the bunk within the bunk's sessions that hold the event's
// day. When two sessions of the bunk hold that day the event has a row in each; its first number is given.
QString BunkInstanceText() {
    // Both the numbering and the total are built from this one FROM text, so that "2 of 3" is
    // taken from the same set of rows. A join added here multiplies or removes rows in both.
    const QString occurrences = QStringLiteral(
        "      FROM btkt t\n"
        "        INNER JOIN bunk b ON b.BunkID = t.BunkID\n"
        "        INNER JOIN event e ON e.EventID = t.EventID\n"
        "        INNER JOIN bunksession bs ON bs.BunkID = t.BunkID\n"
        "        INNER JOIN session ss ON ss.SessionID = bs.SessionID\n");
    // Both days are tested against the same session row: an occurrence counts only if one session
    // holds it and the asked event together. AID, ETID, DOC and BID are names inside the function,
    // filled before either query runs. An event with a NULL activity or type equals nothing and so
    // finds no rows.
    const QString where = QStringLiteral(
        "      WHERE t.BunkID = BID AND e.ActID = AID AND e.ETypeID = ETID\n"
        "        AND e.DayOfCamp BETWEEN ss.DayBegin AND ss.DayEnd\n"
        "        AND DOC BETWEEN ss.DayBegin AND ss.DayEnd");
    // The event is filtered outside the derived table because ROW_NUMBER must see the other
    // occurrences first; filtered inside, the event would be number 1 whatever its place. Say the
    // bunk's session runs from day 14 to 27 and the activity falls on days 10, 15, 16 and 20: day
    // 10 is outside, so the event of day 16 is number 2 of 3 and a bunk named Oak gives
    // 'Oak[2/3]'. Period is joined only for the order within a day. MIN over no rows is NULL,
    // which ends the function before the total is counted.
    return QStringLiteral(
               "CREATE FUNCTION `BunkInstance`(EvID INT, BID INT) RETURNS VARCHAR(255)\n"
               "    READS SQL DATA\n"
               "BEGIN\n"
               "  DECLARE AID INT DEFAULT NULL;\n"
               "  DECLARE ETID INT DEFAULT NULL;\n"
               "  DECLARE DOC INT DEFAULT NULL;\n"
               "  DECLARE Occurrence INT DEFAULT NULL;\n"
               "  DECLARE Total INT DEFAULT 0;\n"
               "  DECLARE BunkName VARCHAR(255) DEFAULT NULL;\n"
               "  DECLARE NoRow INT DEFAULT 0;\n"
               "  DECLARE CONTINUE HANDLER FOR NOT FOUND SET NoRow = 1;\n"
               "  SELECT e.ActID, e.ETypeID, e.DayOfCamp INTO AID, ETID, DOC FROM event e WHERE e.EventID = EvID;\n"
               "  SELECT MIN(o.Nr) INTO Occurrence FROM (\n"
               "    SELECT e.EventID,\n"
               "           ROW_NUMBER() OVER (ORDER BY e.DayOfCamp, p.DisplayOrder, e.EventID, ss.SessionID) AS Nr\n") +
           occurrences + QStringLiteral("        INNER JOIN period p ON p.PeriodID = e.PeriodID\n") + where +
           QStringLiteral(
               ") AS o\n"
               "    WHERE o.EventID = EvID;\n"
               "  IF Occurrence IS NULL THEN\n"
               "    RETURN NULL;\n"
               "  END IF;\n"
               "  SELECT COUNT(*) INTO Total\n") +
           occurrences + where +
           QStringLiteral(
               ";\n"
               "  SELECT b.Name INTO BunkName FROM bunk b WHERE b.BunkID = BID;\n"
               "  RETURN CONCAT(BunkName, '[', Occurrence, '/', Total, ']');\n"
               "END");
}

// Counts the events whose ChainEventID points straight at this one, not the length of a chain.
// EventChainLast follows the same links in the other direction, from an event to the one it names.
QString GetChainedCountText() {
    return QStringLiteral(
        "CREATE FUNCTION `GetChainedCount`(EvID INT) RETURNS INT(11)\n"
        "    READS SQL DATA\n"
        "BEGIN\n"
        "  DECLARE ChainedCount INT DEFAULT 0;\n"
        "  SELECT COUNT(*) INTO ChainedCount FROM event e WHERE e.ChainEventID = EvID;\n"
        "  RETURN ChainedCount;\n"
        "END");
}

// The argument is a request, not an event. CONCAT gives NULL when either name is NULL, and
// GROUP_CONCAT then skips that person. Entries are joined by a bare comma, in no promised order,
// and a request with no companions gives NULL.
QString GetGoWithText() {
    return QStringLiteral(
               "CREATE FUNCTION `GetGoWith`(ReqID INT) RETURNS VARCHAR(255)\n"
               "    READS SQL DATA\n"
               "BEGIN\n"
               "  DECLARE NameList MEDIUMTEXT DEFAULT NULL;\n"
               "  SELECT GROUP_CONCAT(CONCAT(s.Firstname, ' ', s.Lastname)) INTO NameList\n"
               "    FROM gowith g INNER JOIN staff s ON s.StaffID = g.CamperStaffID WHERE g.RequestID = ReqID;\n") +
           CutList(QStringLiteral("NameList"), 255) +
           QStringLiteral(
               "  RETURN NameList;\n"
               "END");
}

// The join to staff is needed for the type test, and it also drops tickets of persons who no
// longer exist. GetEventQuality repeats this query for its staff minimum, so a change of who
// counts as staff has to be made in both.
QString GetStaffCountText() {
    return QStringLiteral(
        "CREATE FUNCTION `GetStaffCount`(EvID INT) RETURNS INT(11)\n"
        "    READS SQL DATA\n"
        "BEGIN\n"
        "  DECLARE StaffCount INT DEFAULT 0;\n"
        "  SELECT COUNT(*) INTO StaffCount\n"
        "    FROM stkt k INNER JOIN staff s ON s.StaffID = k.StaffID\n"
        "    WHERE k.EventID = EvID AND s.StaffType < 10;\n"
        "  RETURN StaffCount;\n"
        "END");
}

// Day 0 is the opening date itself: two days after it give 2 and the day before gives -1. ORDER BY
// with LIMIT 1 matters because SELECT ... INTO raises an error on a second row, and it settles
// which OpenDate wins. Without that parameter OpenDay stays NULL and so does the result, which
// makes every comparison with it not true.
QString DayOfCampText() {
    return QStringLiteral(
        "CREATE FUNCTION `DayOfCamp`(eventdate DATE) RETURNS INT(11)\n"
        "    DETERMINISTIC\n"
        "BEGIN\n"
        "  DECLARE OpenDay INT DEFAULT NULL;\n"
        "  DECLARE NoRow INT DEFAULT 0;\n"
        "  DECLARE CONTINUE HANDLER FOR NOT FOUND SET NoRow = 1;\n"
        "  SELECT TO_DAYS(p.ParamValue) INTO OpenDay\n"
        "    FROM db p WHERE p.ParamName = 'OpenDate' ORDER BY p.ID LIMIT 1;\n"
        "  RETURN TO_DAYS(eventdate) - OpenDay;\n"
        "END");
}

// Adds the visible tickets to the bunk campers who hold no visible ticket for the same day and
// period. With 3 tickets for this event and a bunk of 10 present campers, 2 of whom hold such a
// ticket for this or another event, the result is 3 + 8 = 11. The ticket half does not test
// whether a camper is active or present; only the bunk half does. An unknown event gives 0.
QString GetEventCamperCountText() {
    return QStringLiteral(
               "CREATE FUNCTION `GetEventCamperCount`(EvID INT) RETURNS INT(11)\n"
               "    READS SQL DATA\n"
               "BEGIN\n"
               "  DECLARE EventDayOfCamp INT DEFAULT NULL;\n"
               "  DECLARE EventPeriodID INT DEFAULT NULL;\n"
               "  DECLARE CamperCountTkt INT DEFAULT 0;\n"
               "  DECLARE CamperCountBunk INT DEFAULT 0;\n"
               "  DECLARE NoRow INT DEFAULT 0;\n"
               "  DECLARE CONTINUE HANDLER FOR NOT FOUND SET NoRow = 1;\n"
               "  SELECT e.DayOfCamp, e.PeriodID INTO EventDayOfCamp, EventPeriodID\n"
               "    FROM event e WHERE e.EventID = EvID;\n"
               "  SELECT COUNT(*) INTO CamperCountTkt\n"
               "    FROM ctkt c INNER JOIN event e ON e.EventID = c.EventID WHERE c.EventID = EvID AND c.Hidden = 0;\n"
               "  SELECT COUNT(*) INTO CamperCountBunk\n"
               "    FROM staff s INNER JOIN bunk b ON b.BunkID = s.BunkID\n") +
           BunkCampersWhere(QStringLiteral("DayOfCamp(DATE(s.StartDate)) <= EventDayOfCamp "
                                           "AND DayOfCamp(DATE(s.EndDate)) >= EventDayOfCamp")) +
           QStringLiteral(
               "  RETURN CamperCountTkt + CamperCountBunk;\n"
               "END");
}

// The presence test compares whole days, as the count does, so that a start or end stamp with a time of day
// cannot make the list and the count of one event disagree.
QString GetEventCamperListText() {
    // The event's date is worked out once and compared with each person's dates, where calling
    // DayOfCamp would run a query of its own for each. CONCAT_WS skips a NULL half, so no stray
    // comma appears when only tickets or only bunks supply campers; with both NULL it gives an
    // empty string, unlike the bunk and staff ID lists, which give NULL. Tickets stand first, so a
    // cut at 4096 characters takes bunk campers away before it reaches them.
    return QStringLiteral(
               "CREATE FUNCTION `GetEventCamperList`(EvID INT) RETURNS varchar(4096)\n"
               "    READS SQL DATA\n"
               "BEGIN\n"
               "  DECLARE EventDayOfCamp INT DEFAULT NULL;\n"
               "  DECLARE EventPeriodID INT DEFAULT NULL;\n"
               "  DECLARE EventDate DATE DEFAULT NULL;\n"
               "  DECLARE CamperTktList MEDIUMTEXT DEFAULT NULL;\n"
               "  DECLARE CamperBunkList MEDIUMTEXT DEFAULT NULL;\n"
               "  DECLARE CamperList MEDIUMTEXT DEFAULT NULL;\n"
               "  DECLARE NoRow INT DEFAULT 0;\n"
               "  DECLARE CONTINUE HANDLER FOR NOT FOUND SET NoRow = 1;\n"
               "  SELECT e.DayOfCamp, e.PeriodID INTO EventDayOfCamp, EventPeriodID\n"
               "    FROM event e WHERE e.EventID = EvID;\n"
               "  SELECT DATE(DATE_ADD(p.ParamValue, INTERVAL EventDayOfCamp DAY)) INTO EventDate\n"
               "    FROM db p WHERE p.ParamName = 'OpenDate' ORDER BY p.ID LIMIT 1;\n"
               "  SELECT GROUP_CONCAT(c.CamperStaffID) INTO CamperTktList\n"
               "    FROM ctkt c INNER JOIN event e ON e.EventID = c.EventID WHERE c.EventID = EvID AND c.Hidden = 0;\n"
               "  SELECT GROUP_CONCAT(s.StaffID) INTO CamperBunkList\n"
               "    FROM staff s INNER JOIN bunk b ON b.BunkID = s.BunkID\n") +
           BunkCampersWhere(QStringLiteral("DATE(s.StartDate) <= EventDate AND DATE(s.EndDate) >= EventDate")) +
           QStringLiteral("  SET CamperList = CONCAT_WS(',', CamperTktList, CamperBunkList);\n") +
           CutList(QStringLiteral("CamperList"), 4096) +
           QStringLiteral(
               "  RETURN CamperList;\n"
               "END");
}

// Answers 1 for only male, 2 for only female, -1 as soon as one camper or bunk has gender 0, and 3
// otherwise, which includes an event with nobody in it. A bunk is judged by its own Gender and
// counts as one, since only zero or more than zero matters: 2 ticketed boys and one girls' bunk
// give 2 and 1, hence 3. The IFNULLs are needed because SUM over no rows is NULL, which would make
// the later tests not true.
QString GetEventCamperGenderText() {
    return QStringLiteral(
        "CREATE FUNCTION `GetEventCamperGender`(EvID INT) RETURNS INT(11)\n"
        "    READS SQL DATA\n"
        "BEGIN\n"
        "  DECLARE MaleCount INT DEFAULT 0;\n"
        "  DECLARE FemaleCount INT DEFAULT 0;\n"
        "  DECLARE UnspecifiedCount INT DEFAULT 0;\n"
        "  DECLARE MaleBunks INT DEFAULT 0;\n"
        "  DECLARE FemaleBunks INT DEFAULT 0;\n"
        "  DECLARE UnspecifiedBunks INT DEFAULT 0;\n"
        "  SELECT IFNULL(SUM(s.Gender = 1), 0), IFNULL(SUM(s.Gender = 2), 0), IFNULL(SUM(s.Gender = 0), 0)\n"
        "    INTO MaleCount, FemaleCount, UnspecifiedCount\n"
        "    FROM ctkt c INNER JOIN staff s ON s.StaffID = c.CamperStaffID\n"
        "    WHERE c.EventID = EvID AND c.Hidden = 0 AND s.Active <> 0 AND s.StaffType >= 10;\n"
        "  SELECT IFNULL(SUM(b.Gender = 1), 0), IFNULL(SUM(b.Gender = 2), 0), IFNULL(SUM(b.Gender = 0), 0)\n"
        "    INTO MaleBunks, FemaleBunks, UnspecifiedBunks\n"
        "    FROM btkt t INNER JOIN bunk b ON b.BunkID = t.BunkID WHERE t.EventID = EvID;\n"
        "  IF UnspecifiedCount + UnspecifiedBunks > 0 THEN\n"
        "    RETURN -1;\n"
        "  END IF;\n"
        "  IF MaleCount + MaleBunks > 0 AND FemaleCount + FemaleBunks = 0 THEN\n"
        "    RETURN 1;\n"
        "  END IF;\n"
        "  IF FemaleCount + FemaleBunks > 0 AND MaleCount + MaleBunks = 0 THEN\n"
        "    RETURN 2;\n"
        "  END IF;\n"
        "  RETURN 3;\n"
        "END");
}

// One body serves the functions for both genders, 1 for male and 2 for female, so they cannot
// drift apart. Only visible tickets of active campers are counted; those who come through a bunk
// are not, so the two results need not add up to GetEventCamperCount.
QString GenderCamperCountText(const QString& name, int gender) {
    return QStringLiteral(
               "CREATE FUNCTION `%1`(EvID INT) RETURNS INT(11)\n"
               "    READS SQL DATA\n"
               "BEGIN\n"
               "  DECLARE CamperCount INT DEFAULT 0;\n"
               "  SELECT COUNT(*) INTO CamperCount\n"
               "    FROM ctkt c INNER JOIN staff s ON s.StaffID = c.CamperStaffID\n"
               "    WHERE c.EventID = EvID AND c.Hidden = 0 AND s.Active <> 0 AND s.StaffType >= 10\n"
               "      AND s.Gender = %2;\n"
               "  RETURN CamperCount;\n"
               "END")
        .arg(name)
        .arg(gender);
}

// Rule 9's test of one minimum against the counts of boys and girls, counted once per evaluation.
QString MixedGenderRule(const QString& minimum) {
    // The argument is the name of a local in GetEventQuality, not a number. The text goes in
    // twice, and the -1 start value tells the second use whether the counts have already been
    // made. Both genders must be present for the rule to apply: with a minimum of 3, 2 boys and 5
    // girls give 'Not enough boys', while 0 boys and 5 girls pass. A NULL minimum, as when the
    // event type has no row, skips the rule. LEAVE rules ties this text to a block with that
    // label.
    return QStringLiteral(
               "      IF %1 > 1 THEN\n"
               "        IF MaleCamperCount = -1 THEN\n"
               "          SET MaleCamperCount = GetEventMaleCamperCount(EvID);\n"
               "          SET FemaleCamperCount = GetEventFemaleCamperCount(EvID);\n"
               "        END IF;\n"
               "        IF MaleCamperCount > 0 AND FemaleCamperCount > 0 THEN\n"
               "          IF %1 > MaleCamperCount THEN\n"
               "            SET EventQuality = 1, QualityText = 'Not enough boys';\n"
               "            LEAVE rules;\n"
               "          ELSEIF %1 > FemaleCamperCount THEN\n"
               "            SET EventQuality = 1, QualityText = 'Not enough girls';\n"
               "            LEAVE rules;\n"
               "          END IF;\n"
               "        END IF;\n"
               "      END IF;\n")
        .arg(minimum);
}

// The rules stop at the first that fires; its quality and text are stored once at the end. What the function reads
// (with GetEventCamperCount, GetEventCamperGender, the gender counts and DayOfCamp), table by table and column by
// column, stands with the doors' drops of the cache (data/Data_QualityCache.cpp): a rule that reads more changes
// that list too, or the cache keeps values its new reads have changed. The insert ignores
// a row that another connection stored in the meantime (and cuts a text longer than the column) rather than
// failing the caller's statement.
QString GetEventQualityText(const QString& bunkWord, const QString& bunkWordPlural) {
    // The words become SQL literals in the function's body, so they are fixed at installation; a
    // changed word appears in the texts only after the functions are installed again. Quoting
    // keeps an apostrophe in a word from ending the literal early.
    const QString plural = Data::QuoteString(bunkWordPlural);
    // This plural is formed from the singular word and goes into the 'No ... and not a signup'
    // text, while the 'Too many ...' text uses the stored plural. Both are put in by a single
    // two-argument arg call: with chained calls, a percent sign and digit inside the first word
    // could be taken for the next marker.
    const QString pluralOfWord = Data::QuoteString(Util5::Plural(bunkWord, 2));
    // A stored quality of 0 or more is returned at once; otherwise the rules run. Breached limits
    // give 0, a short gender minimum or staff ratio gives 1, and a pass or no need of staff gives
    // 2. Order decides: the no-staff exits precede the camper counts, so only the bunk limit can
    // fail such an event. A NULL limit makes its comparison not true and is no limit. With
    // StaffRatio 6, 3 staff cover 18 campers; 20 give quality 1. Rules must end with LEAVE,
    // because a RETURN would skip the INSERT that stores the result.
    return QStringLiteral(
               "CREATE FUNCTION `GetEventQuality`(EvID INT) RETURNS INT(11)\n"
               "    READS SQL DATA\n"
               "BEGIN\n"
               "  DECLARE EventQuality INT(11) DEFAULT -1;\n"
               "  DECLARE QualityText VARCHAR(1000) DEFAULT NULL;\n"
               "  DECLARE SameGenderStaff INT DEFAULT NULL;\n"
               "  DECLARE EventGender INT DEFAULT NULL;\n"
               "  DECLARE MaxCampers INT DEFAULT NULL;\n"
               "  DECLARE MaxCampersHardLimit INT DEFAULT NULL;\n"
               "  DECLARE MaxBunks INT DEFAULT NULL;\n"
               "  DECLARE MinStaff INT DEFAULT NULL;\n"
               "  DECLARE MinSkilledStaff INT DEFAULT NULL;\n"
               "  DECLARE StaffRatio INT DEFAULT NULL;\n"
               "  DECLARE MinSkillLevel INT DEFAULT NULL;\n"
               "  DECLARE ActMinGender INT DEFAULT NULL;\n"
               "  DECLARE ETypeMinGender INT DEFAULT NULL;\n"
               "  DECLARE NoStaffRequired INT DEFAULT NULL;\n"
               "  DECLARE CamperSignup INT DEFAULT NULL;\n"
               "  DECLARE BunkCount INT DEFAULT NULL;\n"
               "  DECLARE EventActID INT DEFAULT NULL;\n"
               "  DECLARE AltSkillActID INT DEFAULT NULL;\n"
               "  DECLARE StaffCount INT(11) DEFAULT NULL;\n"
               "  DECLARE StaffCountSkilled INT(11) DEFAULT NULL;\n"
               "  DECLARE StaffCountSkilledAlt INT(11) DEFAULT NULL;\n"
               "  DECLARE ItemCount INT(11) DEFAULT NULL;\n"
               "  DECLARE CamperCount INT(11) DEFAULT NULL;\n"
               "  DECLARE MaleCamperCount INT(11) DEFAULT -1;\n"
               "  DECLARE FemaleCamperCount INT(11) DEFAULT -1;\n"
               "  DECLARE EventCamperGender INT(11) DEFAULT NULL;\n"
               "  IF EvID IS NULL THEN\n"
               "    RETURN NULL;\n"
               "  END IF;\n"
               "  BEGIN\n"
               "    DECLARE CONTINUE HANDLER FOR NOT FOUND SET EventQuality = -1;\n"
               "    SELECT q.EvQuality INTO EventQuality FROM evq q WHERE q.EventID = EvID;\n"
               "  END;\n"
               "  IF EventQuality >= 0 THEN\n"
               "    RETURN EventQuality;\n"
               "  END IF;\n"
               "  SET EventQuality = -1;\n"
               "  BEGIN\n"
               "    DECLARE NoRow INT DEFAULT 0;\n"
               "    DECLARE CONTINUE HANDLER FOR NOT FOUND SET NoRow = 1;\n"
               "    SELECT a.SameGenderStaff, e.GenderCamper, e.MaxCampers, a.MaxCampersHardLimit, a.MaxBunks,\n"
               "           a.MinStaff, a.MinSkilledStaff, a.StaffRatio, a.SkillReq, a.MinGenderMixedCampers,\n"
               "           et.MinGenderMixedCampers, IFNULL(et.NoStaffRequired, 0), IFNULL(et.CamperSignup, 0),\n"
               "           (SELECT COUNT(*) FROM btkt t WHERE t.EventID = e.EventID), a.ActID, a.AltSkillActID\n"
               "      INTO SameGenderStaff, EventGender, MaxCampers, MaxCampersHardLimit, MaxBunks,\n"
               "           MinStaff, MinSkilledStaff, StaffRatio, MinSkillLevel, ActMinGender,\n"
               "           ETypeMinGender, NoStaffRequired, CamperSignup,\n"
               "           BunkCount, EventActID, AltSkillActID\n"
               "      FROM event e INNER JOIN act a ON a.ActID = e.ActID LEFT JOIN etype et ON et.ETypeID = e.ETypeID\n"
               "      WHERE e.EventID = EvID;\n"
               "  END;\n"
               "  rules: BEGIN\n"
               "    IF BunkCount > MaxBunks THEN\n"
               "      SET EventQuality = 0, QualityText = CONCAT('Too many ', %1, ' for Activity');\n"
               "      LEAVE rules;\n"
               "    END IF;\n"
               "    IF NoStaffRequired <> 0 THEN\n"
               "      SET EventQuality = 2, QualityText = 'No staff required for Event Type';\n"
               "      LEAVE rules;\n"
               "    END IF;\n"
               "    IF MinStaff = 0 THEN\n"
               "      SET EventQuality = 2, QualityText = 'No staff required for Activity';\n"
               "      LEAVE rules;\n"
               "    END IF;\n"
               "    IF BunkCount = 0 AND CamperSignup = 0 THEN\n"
               "      SET EventQuality = 2, QualityText = CONCAT('No ', %2, ' and not a signup');\n"
               "      LEAVE rules;\n"
               "    END IF;\n"
               "    SELECT COUNT(*) INTO StaffCount\n"
               "      FROM stkt k INNER JOIN staff s ON s.StaffID = k.StaffID\n"
               "      WHERE k.EventID = EvID AND s.StaffType < 10;\n"
               "    IF StaffCount < MinStaff THEN\n"
               "      SET EventQuality = 0,\n"
               "          QualityText = CONCAT('Requires ', MinStaff, ' staff, found ', StaffCount);\n"
               "      LEAVE rules;\n"
               "    END IF;\n"
               "    IF EventGender <> 0 THEN\n"
               "      SELECT COUNT(*) INTO ItemCount\n"
               "        FROM ctkt c INNER JOIN staff s ON s.StaffID = c.CamperStaffID\n"
               "        WHERE c.EventID = EvID AND s.Gender <> EventGender;\n"
               "      IF ItemCount > 0 THEN\n"
               "        SET EventQuality = 0, QualityText = 'Camper(s) incorrect gender for event';\n"
               "        LEAVE rules;\n"
               "      END IF;\n"
               "      SELECT COUNT(*) INTO ItemCount\n"
               "        FROM btkt t INNER JOIN bunk b ON b.BunkID = t.BunkID\n"
               "        WHERE t.EventID = EvID AND b.Gender <> EventGender;\n"
               "      IF ItemCount > 0 THEN\n"
               "        SET EventQuality = 0, QualityText = 'Camper(s) incorrect gender for event';\n"
               "        LEAVE rules;\n"
               "      END IF;\n"
               "    END IF;\n"
               "    IF SameGenderStaff <> 0 THEN\n"
               "      SET EventCamperGender = GetEventCamperGender(EvID);\n"
               "      IF EventCamperGender = -1 THEN\n"
               "        SET EventQuality = 0, QualityText = 'Camper(s) gender not specified';\n"
               "        LEAVE rules;\n"
               "      END IF;\n"
               "      IF EventCamperGender IN (1, 3) AND NOT EXISTS (\n"
               "          SELECT 1 FROM stkt k INNER JOIN staff s ON s.StaffID = k.StaffID\n"
               "          WHERE k.EventID = EvID AND s.Active <> 0 AND s.Gender = 1 AND s.StaffType < 10) THEN\n"
               "        SET EventQuality = 0, QualityText = 'At least 1 male staff required';\n"
               "        LEAVE rules;\n"
               "      END IF;\n"
               "      IF EventCamperGender IN (2, 3) AND NOT EXISTS (\n"
               "          SELECT 1 FROM stkt k INNER JOIN staff s ON s.StaffID = k.StaffID\n"
               "          WHERE k.EventID = EvID AND s.Active <> 0 AND s.Gender = 2 AND s.StaffType < 10) THEN\n"
               "        SET EventQuality = 0, QualityText = 'At least 1 female staff required';\n"
               "        LEAVE rules;\n"
               "      END IF;\n"
               "    END IF;\n"
               "    SET CamperCount = GetEventCamperCount(EvID);\n"
               "    IF MaxCampersHardLimit <> 0 AND CamperCount > MaxCampers THEN\n"
               "      SET EventQuality = 0, QualityText = CONCAT('Too many campers ', CamperCount, '/', MaxCampers);\n"
               "      LEAVE rules;\n"
               "    END IF;\n"
               "    IF EventGender IN (0, 3) THEN\n")
               .arg(plural, pluralOfWord) +
           MixedGenderRule(QStringLiteral("ActMinGender")) + MixedGenderRule(QStringLiteral("ETypeMinGender")) +
           QStringLiteral(
               "    END IF;\n"
               "    IF MinSkillLevel > 0 THEN\n"
               "      SELECT COUNT(*) INTO StaffCountSkilled\n"
               "        FROM stkt k INNER JOIN staff s ON s.StaffID = k.StaffID\n"
               "        WHERE k.EventID = EvID AND s.StaffType < 10 AND EXISTS (\n"
               "          SELECT 1 FROM skill sk\n"
               "          WHERE sk.StaffID = s.StaffID AND sk.ActID = EventActID AND sk.Level >= MinSkillLevel);\n"
               "      SELECT COUNT(*) INTO StaffCountSkilledAlt\n"
               "        FROM stkt k INNER JOIN staff s ON s.StaffID = k.StaffID\n"
               "        WHERE k.EventID = EvID AND s.StaffType < 10 AND EXISTS (\n"
               "          SELECT 1 FROM skill sk\n"
               "          WHERE sk.StaffID = s.StaffID AND sk.ActID = AltSkillActID AND sk.Level >= MinSkillLevel);\n"
               "      IF StaffCountSkilled + StaffCountSkilledAlt < MinSkilledStaff THEN\n"
               "        SET EventQuality = 0,\n"
               "            QualityText = CONCAT(MinSkilledStaff, ' skilled staff required, found ',\n"
               "            StaffCountSkilled, ' and ', StaffCountSkilledAlt, ' alternate skill');\n"
               "        LEAVE rules;\n"
               "      END IF;\n"
               "    END IF;\n"
               "    IF StaffCount * StaffRatio < CamperCount THEN\n"
               "      SET EventQuality = 1, QualityText = CONCAT('Staff/camper ratio is 1/', StaffRatio, ', found ',\n"
               "          StaffCount, ' staff for ', CamperCount, ' campers');\n"
               "      LEAVE rules;\n"
               "    END IF;\n"
               "    SET EventQuality = 2, QualityText = NULL;\n"
               "  END rules;\n"
               "  INSERT IGNORE INTO evq (EventID, EvQuality, Info) VALUES (EvID, EventQuality, QualityText);\n"
               "  RETURN EventQuality;\n"
               "END");
}

// GetEventQuality returns only the number, so the text is fetched from the row it stores. The '*'
// marks that no row was found. A row whose Info is NULL, meaning that no rule had anything to say,
// also fails the <> test, because a comparison with NULL is not true; it then takes the longer
// way, where GetEventQuality answers from the stored row and the second read gives NULL again.
// That second read has to follow the call, which is what creates the row.
QString GetEventQualityInfoText() {
    return QStringLiteral(
        "CREATE FUNCTION `GetEventQualityInfo`(EvID INT) RETURNS VARCHAR(100)\n"
        "    READS SQL DATA\n"
        "BEGIN\n"
        "  DECLARE QualityInfo VARCHAR(100) DEFAULT NULL;\n"
        "  DECLARE Quality INT DEFAULT NULL;\n"
        "  BEGIN\n"
        "    DECLARE CONTINUE HANDLER FOR NOT FOUND SET QualityInfo = '*';\n"
        "    SELECT q.Info INTO QualityInfo FROM evq q WHERE q.EventID = EvID;\n"
        "  END;\n"
        "  IF QualityInfo <> '*' THEN\n"
        "    RETURN QualityInfo;\n"
        "  END IF;\n"
        "  SET Quality = GetEventQuality(EvID);\n"
        "  SET QualityInfo = NULL;\n"
        "  BEGIN\n"
        "    DECLARE NoRow INT DEFAULT 0;\n"
        "    DECLARE CONTINUE HANDLER FOR NOT FOUND SET NoRow = 1;\n"
        "    SELECT q.Info INTO QualityInfo FROM evq q WHERE q.EventID = EvID;\n"
        "  END;\n"
        "  RETURN QualityInfo;\n"
        "END");
}

// Gives the ticket part of GetEventCamperCount on its own, leaving out campers who attend through
// a bunk. Neither the event nor the person is looked up, so the count rests on the ticket rows
// alone and is 0 when there are none.
QString GetCtktCountText() {
    return QStringLiteral(
        "CREATE FUNCTION `GetCtktCount`(EvID INT) RETURNS INT(11)\n"
        "    READS SQL DATA\n"
        "BEGIN\n"
        "  DECLARE CtktCount INT DEFAULT 0;\n"
        "  SELECT COUNT(*) INTO CtktCount FROM ctkt c WHERE c.EventID = EvID AND c.Hidden = 0;\n"
        "  RETURN CtktCount;\n"
        "END");
}

// The walk stops at the chain's end, at a link back into the part already walked (a circle) and at a link to
// an event that no longer exists; it returns the last existing event it reached.
QString EventChainLastText() {
    // The links 5 to 8 to 9 give 9, and a circle 5 to 8 to 5 gives 8. NoRow and NextEventID are
    // reset on each pass because the handler only ever sets the flag, and a SELECT that finds no
    // row leaves the local at its last value. The next event is checked for existence before the
    // step, so CurrentID never moves to a missing one. The start is not checked: an unknown ID
    // comes back as given, as do NULL and 0. Visited grows with the chain, hence MEDIUMTEXT.
    return QStringLiteral(
        "CREATE FUNCTION `EventChainLast`(EvID INT) RETURNS INT(11)\n"
        "    READS SQL DATA\n"
        "BEGIN\n"
        "  DECLARE CurrentID INT DEFAULT EvID;\n"
        "  DECLARE NextEventID INT DEFAULT NULL;\n"
        "  DECLARE Visited MEDIUMTEXT DEFAULT NULL;\n"
        "  DECLARE NoRow INT DEFAULT 0;\n"
        "  DECLARE CONTINUE HANDLER FOR NOT FOUND SET NoRow = 1;\n"
        "  IF EvID IS NULL OR EvID = 0 THEN\n"
        "    RETURN EvID;\n"
        "  END IF;\n"
        "  SET Visited = CAST(EvID AS CHAR);\n"
        "  walk: LOOP\n"
        "    SET NoRow = 0, NextEventID = NULL;\n"
        "    SELECT e.ChainEventID INTO NextEventID FROM event e WHERE e.EventID = CurrentID;\n"
        "    IF NoRow = 1 OR NextEventID IS NULL OR NextEventID = 0 THEN\n"
        "      LEAVE walk;\n"
        "    END IF;\n"
        "    IF FIND_IN_SET(NextEventID, Visited) > 0 THEN\n"
        "      LEAVE walk;\n"
        "    END IF;\n"
        "    IF NOT EXISTS (SELECT 1 FROM event e WHERE e.EventID = NextEventID) THEN\n"
        "      LEAVE walk;\n"
        "    END IF;\n"
        "    SET Visited = CONCAT(Visited, ',', NextEventID);\n"
        "    SET CurrentID = NextEventID;\n"
        "  END LOOP walk;\n"
        "  RETURN CurrentID;\n"
        "END");
}

// Goes the opposite way to DayOfCamp: day 0 gives the opening date, day 1 the next. The result is
// for display, a short weekday name with month and day numbers and no year, so it must not be
// sorted or turned back into a date. The weekday's language follows the connection's
// lc_time_names. Inside the body DayOfCamp without parentheses is the parameter, not the function.
// A missing opening date gives NULL.
QString CampDateText() {
    return QStringLiteral(
        "CREATE FUNCTION `CampDate`(DayOfCamp INT) RETURNS varchar(32)\n"
        "    DETERMINISTIC\n"
        "BEGIN\n"
        "  DECLARE OpenText VARCHAR(100) DEFAULT NULL;\n"
        "  DECLARE NoRow INT DEFAULT 0;\n"
        "  DECLARE CONTINUE HANDLER FOR NOT FOUND SET NoRow = 1;\n"
        "  SELECT p.ParamValue INTO OpenText FROM db p WHERE p.ParamName = 'OpenDate' ORDER BY p.ID LIMIT 1;\n"
        "  RETURN DATE_FORMAT(DATE_ADD(CAST(OpenText AS DATE), INTERVAL DayOfCamp DAY), '%a %c/%e');\n"
        "END");
}

// Finds the lowest barcode whose successor is free and returns that successor. With 100, 101 and
// 103 in use it gives 102; numbers below the lowest one in use are not offered. With no barcodes
// at all MIN is NULL and so is the result, leaving the first number to the caller. The function
// only reads, so a number counts as taken once a staff row holds it.
QString GetNextBarcodeText() {
    return QStringLiteral(
        "CREATE FUNCTION `GetNextBarcode`() RETURNS INT(11)\n"
        "    READS SQL DATA\n"
        "BEGIN\n"
        "  DECLARE NextBarcode INT DEFAULT NULL;\n"
        "  SELECT MIN(s.Barcode) + 1 INTO NextBarcode FROM staff s\n"
        "    WHERE NOT EXISTS (SELECT 1 FROM staff n WHERE n.Barcode = s.Barcode + 1);\n"
        "  RETURN NextBarcode;\n"
        "END");
}

// Missing or empty words would leave the rules' texts without a noun.
QString CampWord(const QString& name, const QString& fallback) {
    // The fallback given to the read stands for an absent parameter; a parameter stored with an
    // empty value needs the second test.
    const QString word = Data::GetDatabaseParam(name, fallback);
    return word.isEmpty() ? fallback : word;
}

}  // namespace

// Builds the texts without touching the database, so the result depends on the two words alone and
// can be examined without an installation. The words reach only GetEventQuality; the other texts
// are fixed.
QList<SqlObject> FunctionTexts(const QString& bunkWord, const QString& bunkWordPlural) {
    // The order need not follow who calls whom: the server looks up a called function when the
    // caller runs, so GetBunkList may stand before BunkInstance. Each text declares DETERMINISTIC
    // or READS SQL DATA, because a server with binary logging by default refuses to create a
    // function that declares neither. A new function has to be added here to be installed at all.
    return {
        Fn(QStringLiteral("DayOrder"), DayOrderText()),
        Fn(QStringLiteral("GetBunkCount"), GetBunkCountText()),
        Fn(QStringLiteral("GetBunkList"), GetBunkListText()),
        Fn(QStringLiteral("GetBunkIDList"), GetBunkIDListText()),
        Fn(QStringLiteral("GetStaffIDList"), GetStaffIDListText()),
        Fn(QStringLiteral("BunkInstance"), BunkInstanceText()),
        Fn(QStringLiteral("GetChainedCount"), GetChainedCountText()),
        Fn(QStringLiteral("GetGoWith"), GetGoWithText()),
        Fn(QStringLiteral("GetStaffCount"), GetStaffCountText()),
        Fn(QStringLiteral("DayOfCamp"), DayOfCampText()),
        Fn(QStringLiteral("GetEventCamperCount"), GetEventCamperCountText()),
        Fn(QStringLiteral("GetEventCamperList"), GetEventCamperListText()),
        Fn(QStringLiteral("GetEventCamperGender"), GetEventCamperGenderText()),
        Fn(QStringLiteral("GetEventMaleCamperCount"),
           GenderCamperCountText(QStringLiteral("GetEventMaleCamperCount"), 1)),
        Fn(QStringLiteral("GetEventFemaleCamperCount"),
           GenderCamperCountText(QStringLiteral("GetEventFemaleCamperCount"), 2)),
        Fn(QStringLiteral("GetEventQuality"), GetEventQualityText(bunkWord, bunkWordPlural)),
        Fn(QStringLiteral("GetEventQualityInfo"), GetEventQualityInfoText()),
        Fn(QStringLiteral("GetCtktCount"), GetCtktCountText()),
        Fn(QStringLiteral("EventChainLast"), EventChainLastText()),
        Fn(QStringLiteral("CampDate"), CampDateText()),
        Fn(QStringLiteral("GetNextBarcode"), GetNextBarcodeText()),
    };
}

// The words are read first, then each function is dropped and created in turn. Creating or
// dropping a function commits implicitly, so this must not run inside a transaction the caller
// hopes to roll back, and a reset that stops halfway leaves the functions already replaced in
// place.
void InstallProcedures(bool quiet) {
    // The words of the database being installed, never those of one connected before: a new database gets its
    // functions before its parameters, so missing words fall back to the program's own.
    const QString bunkWord = CampWord(QStringLiteral("BunkWord"), QStringLiteral("Bunk"));
    const QString bunkWordPlural = CampWord(QStringLiteral("BunkWordPlural"), QStringLiteral("Bunks"));
    // A refused statement has shown the door's box; the others are still sent, and the end says how many were
    // refused instead of "Reset".
    qint64 refused = 0;
    // Each CREATE goes to the server whole, as one statement, inner semicolons included. The
    // DELIMITER lines known from scripts belong to the command-line client and have no place in
    // these texts.
    for (const SqlObject& function : FunctionTexts(bunkWord, bunkWordPlural)) {
        // The DROP must come first because CREATE FUNCTION fails on a name that exists. If the
        // DROP is refused, the old function stays and the CREATE after it is normally refused too,
        // so one function can add 2 to the count: it counts statements, not functions.
        if (!Data::DBExecute(DropText(function.name))) ++refused;
        for (const QString& statement : function.statements)
            if (!Data::DBExecute(statement)) ++refused;
    }
    // Quiet leaves out only the summary; by now all the work is done, and the number of refusals
    // is not passed back to the caller.
    if (quiet) return;
    if (refused == 0)
        Util5::MessageBox(Util5::Icon::Note, QStringLiteral("Database Procedures Reset"));
    else
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Database Procedures not all reset"),
                          QString::number(refused) + Util5::Plural(QStringLiteral(" statement"), refused) +
                              QStringLiteral(" of the reset failed, as told before; the functions they make may be "
                                             "missing or old."));
}

}  // namespace BackupRestore
