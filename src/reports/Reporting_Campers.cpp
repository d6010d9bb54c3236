// The office's camper lists: the camper list and birthdays, qualification by bunk, namesakes and the activity
// list for the parents of departing campers.
#include "data/Data_Batch.h"
#include "data/Data_Placeholders.h"
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "events/Events.h"
#include "output/vlp.h"
#include "people/People.h"
#include "reports/ReportKit.h"
#include "reports/Reporting_Campers.h"
#include "util/Util5.h"

#include <QHash>
#include <QSet>
#include <QMap>
#include <QStringList>

#include <utility>

namespace Reporting {

namespace {

// StaffType values as tested in this code: exactly 1 puts a person on the counselor line of a
// parents' page, 10 and above count as camper side. Values from 2 to 9 match neither test, so such
// a person of a bunk appears nowhere on the parents' pages.
constexpr qint64 kCounselorKind = 1;
constexpr qint64 kFirstCamperSideKind = 10;

// Plain first and last name without the nickname. It needs just these two columns, which is why it
// serves rows of kQualifiedSelect and kBunkPeopleSelect: neither statement selects UseNickname or
// Nickname, so PrintName could not replace it there without widening them.
QString Name(const Data::RowSet& row) {
    return row.StringValue(QStringLiteral("Firstname")) + QLatin1Char(' ') +
           row.StringValue(QStringLiteral("Lastname"));
}

// The row must carry UseNickname and Nickname besides the two names, so a statement whose rows are
// printed through here has to select all four columns.
void PrintName(Surface& g, const Data::RowSet& row) {
    ReportKit::PrintName(g, row.StringValue(QStringLiteral("Firstname")), row.StringValue(QStringLiteral("Lastname")),
                         row.BooleanValue(QStringLiteral("UseNickname")), row.StringValue(QStringLiteral("Nickname")));
}

// IDs read as integers, so the list's text never reaches the statement.
QString IntegerList(const ReportParams& params, const QString& key) {
    // IDs 4 and 17 become "4,17", ready to stand between the parentheses of an IN; a list without
    // IDs gives an empty string.
    QStringList ids;
    for (const qint64 id : ReportKit::IDList(params, key)) ids << QString::number(id);
    return ids.join(QLatin1Char(','));
}

// The days bind crosswise, the last day to StartDate and the first day to EndDate, so a stay that
// merely overlaps the range is enough: for 10 to 16 July, a stay from 1 to 12 July passes because
// 1 <= 16 and 12 >= 10. The RIGHT JOIN keeps persons without a bunk, with a NULL BunkName. Sorting
// by month and day, not by the full date, puts birthdays in calendar order whatever the year of
// birth.
const char* const kBirthdaySelect =
    "SELECT staff.*, bunk.`Name` AS BunkName FROM bunk RIGHT JOIN staff ON bunk.BunkID=staff.BunkID "
    "WHERE staff.Active<>0 AND staff.StartDate<=? AND staff.EndDate>=? "
    "ORDER BY Month(staff.BirthDate), Day(staff.BirthDate), staff.Lastname, staff.Firstname";

// A template that PermissionsByBunk rewrites by text replacement before running it. The pieces
// "SELECT ", "skill.ActID=?" and "IN (%2)" must each keep this exact spelling and occur once:
// QString::replace changes all matches and does nothing, without an error, when there is none.
const char* const kQualifiedSelect =
    "SELECT staff.StaffID, staff.Firstname, staff.Lastname, bunk.`Name` AS BunkName, bunk.DisplayOrder "
    "FROM staff INNER JOIN bunk ON staff.BunkID=bunk.BunkID INNER JOIN skill ON staff.StaffID=skill.StaffID "
    "WHERE staff.Active<>0 AND staff.StaffType>=? AND skill.ActID=? AND staff.StartDate<=? AND staff.EndDate>=? "
    "AND bunk.BunkID IN (%2) ORDER BY bunk.DisplayOrder, staff.Lastname, staff.Firstname";

// Active<>0 stands in both the inner and the outer query. Inside, it keeps an inactive person from
// making a lone active one count as a namesake; outside, it keeps inactive namesakes off the list.
// StaffType is not restricted, so a counselor and a camper of the same name are listed together.
// The LEFT JOIN keeps persons without a bunk.
const char* const kDuplicateSelect =
    "SELECT staff.StaffID, staff.StaffType, staff.Firstname, staff.Lastname, staff.BirthDate, staff.StartDate, "
    "staff.EndDate, staff.UseNickname, staff.Nickname, bunk.`Name` AS BunkName FROM staff "
    "INNER JOIN (SELECT Firstname, Lastname FROM staff WHERE Active<>0 GROUP BY Lastname, Firstname "
    "HAVING COUNT(*)>1) AS dup ON staff.Firstname=dup.Firstname AND staff.Lastname=dup.Lastname "
    "LEFT JOIN bunk ON staff.BunkID=bunk.BunkID WHERE staff.Active<>0 ORDER BY staff.Lastname, staff.Firstname";

// The persons of the listed bunks in camp over the range, each bunk's by name; the days bound before the bunks.
const char* const kBunkPeopleSelect =
    "SELECT bunk.BunkID, bunk.`Name` AS BunkName, staff.StaffID, staff.Firstname, staff.Lastname, staff.StaffType, "
    "staff.StartDate, staff.EndDate FROM staff RIGHT JOIN bunk ON staff.BunkID = bunk.BunkID "
    "WHERE staff.Active<>0 AND staff.StartDate<=? AND staff.EndDate>=? AND bunk.BunkID IN (%1) "
    "ORDER BY staff.Firstname, staff.LastName, staff.StaffID";

// The activities of departing campers over one stay: their bunk's events under the bunk word, then their own;
// the stay's days bound before the bunks or campers. The bunk's are read once for each bunk, not once for each of
// its campers: joined to the campers, every read went through all the season's bunk tickets.
const char* const kBunkActivitiesSelect =
    "SELECT DISTINCT btkt.BunkID, act.Description AS Activity FROM act "
    "INNER JOIN event ON act.ActID=event.ActID INNER JOIN btkt ON event.EventID=btkt.EventID "
    "WHERE event.DayOfCamp>=? AND event.DayOfCamp<=? AND event.HiddenEvent=0 AND btkt.BunkID IN (%1) "
    "ORDER BY btkt.BunkID, Activity";
// The constant 'Camper' column becomes the info text of a ParentsActivity, where the bunk's
// activities carry the bunk word instead. DISTINCT lists an activity once however many days of the
// stay it was held on.
const char* const kOwnActivitiesSelect =
    "SELECT DISTINCT staff.StaffID, act.Description AS Activity, 'Camper' AS Info FROM act "
    "INNER JOIN event ON act.ActID=event.ActID INNER JOIN ctkt ON event.EventID=ctkt.EventID "
    "INNER JOIN staff ON ctkt.CamperStaffID = staff.StaffID "
    "WHERE event.DayOfCamp>=? AND event.DayOfCamp<=? AND event.HiddenEvent=0 AND ctkt.Hidden=0 "
    "AND staff.StaffID IN (%1) ORDER BY staff.StaffID, Activity";

// One person of a bunk as the list reads it.
struct BunkPerson {
    // The key under which ActivityListParents files a camper's activities and marks them as read.
    // The struct is filled by a braced list in field order, so reordering the fields means
    // changing that list too.
    qint64 staffID = 0;
    qint64 kind = 0;
    QString firstname;
    QString name;
    // The person's own stay, not the report's range. The end decides who departs, and both
    // together decide which days' activities are collected.
    QDateTime start, end;
};

struct BunkPeople {
    QString name;
    QList<BunkPerson> persons;
};

}  // namespace

void PrintParentsPage(Surface& g, const QString& name, const QString& bunkName, const QStringList& counselors,
                      const QList<ParentsActivity>& activities) {
    // Callers pass the activities already in print order; nothing is sorted here. An empty list
    // still gives a page with heading and footer.
    ReportKit::Run run;
    // A page for the parents: no camp title.
    ReportKit::Heading heading;
    heading.title = false;
    // With the bunk word "Cabin", the second line reads "Ann Lee   Cabin 4  Counselors: Bob, Sue".
    // The counselor label stays, followed by nothing, when the bunk has no counselor.
    heading.lines = {QStringLiteral("Camper Activities"),
                     name + QStringLiteral("   ") + Data::Days.BunkWord + QLatin1Char(' ') + bunkName +
                         QStringLiteral("  Counselors: ") + counselors.join(QStringLiteral(", "))};
    ReportKit::PrintHeading(g, heading);
    for (const ParentsActivity& a : activities) {
        vlp::Print(g, a.info);
        vlp::Tab(g, 25);
        vlp::Print(g, a.activity);
        vlp::NewLine(g);
        run.Yield();
    }
    ReportKit::PrintFooter(g, 3);
}

// ---- Camper list and birthdays ----

QString CamperListSql(qint64 firstDay, qint64 lastDay, bool incompleteSignupOnly) {
    // The dates are the program's own, made from camp days.
    QString sql = QStringLiteral(
                      "SELECT staff.*, bunk.`Name` AS BunkName FROM bunk RIGHT JOIN staff ON bunk.BunkID=staff.BunkID "
                      "WHERE staff.Active<>0 AND staff.StaffType>=%1 AND staff.StartDate<=DATE('%2') AND "
                      "staff.EndDate>=DATE('%3')")
                      .arg(kFirstCamperSideKind)
                      .arg(ReportKit::SqlDate(lastDay), ReportKit::SqlDate(firstDay));
    // The text so far ends inside the WHERE clause, so the extra condition has to come before the
    // ORDER BY; that is why each branch appends its own order. In bunk order, persons without a
    // bunk come first, since MySQL sorts NULL lowest.
    if (incompleteSignupOnly)
        sql +=
            QStringLiteral(" AND staff.SignupComplete=0 ORDER BY bunk.DisplayOrder, staff.Lastname, staff.Firstname");
    else
        sql += QStringLiteral(" ORDER BY staff.Lastname, staff.Firstname");
    return sql;
}

void CamperList(Surface& g, ReportParams& params, frmErrors*) {
    ReportKit::Run run;
    Data::RowSet rs;
    // The statement comes from the parameters, so whoever supplies it must deliver the columns
    // read below, including the BunkName alias that staff.* alone does not provide. The test
    // stands before the heading, so a failed or empty read leaves the surface untouched.
    if (!Data::DBSelect(rs, params.StringValue(QStringLiteral("sql"))) || rs.AtEnd()) return;
    ReportKit::Heading heading;
    heading.lines = {QStringLiteral("Camper List - ") + params.StringValue(QStringLiteral("DaysInfo"))};
    ReportKit::PrintHeading(g, heading);
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
        PrintName(g, row);
        vlp::Tab(g, 25);
        vlp::Print(g, Util5::ShortDate(Data::GivenBirthDate(row.DateValue(QStringLiteral("BirthDate")))));
        vlp::Tab(g, 40);
        vlp::Print(g, row.StringValue(QStringLiteral("BunkName")));
        vlp::Tab(g, 55);
        vlp::Print(g, Util5::ShortDate(row.DateValue(QStringLiteral("StartDate"))) + QStringLiteral(" - ") +
                          Util5::ShortDate(row.DateValue(QStringLiteral("EndDate"))));
        vlp::NewLine(g);
    });
    ReportKit::PrintFooter(g, 1);
}

void BirthDays(Surface& g, ReportParams& params, frmErrors*) {
    ReportKit::Run run;
    const qint64 firstDay = params.IntegerValue(QStringLiteral("DayBegin"));
    const qint64 lastDay = params.IntegerValue(QStringLiteral("DayEnd"));
    const QDate first = Data::CampDate(0, firstDay).date();
    const QDate last = Data::CampDate(0, lastDay).date();
    Data::RowSet rs;
    // The statement only finds who is in camp; whether a birthday falls in the range is decided
    // row by row below. With nobody in camp the report ends here without a heading.
    if (!Data::DBSelect(rs, QString::fromLatin1(kBirthdaySelect), {last, first}) || rs.AtEnd()) return;

    ReportKit::Heading heading;
    heading.lines = {QStringLiteral("Birthdays in Camp"), Data::ReportDaysInfo(firstDay, lastDay)};
    {
        // Campers in camp whose birthdays all fall outside the days: no birthday found, and the report says so.
        const vlp::HeadingScope noFinding;
        ReportKit::PrintHeading(g, heading);
    }
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
        const QDate born = Data::GivenBirthDate(row.DateValue(QStringLiteral("BirthDate")));
        if (!born.isValid()) return;  // no birth date, no birthday
        // The birthday is moved into the year of the first day so that it can be compared with the
        // range: born 12 July 2012, range 10 to 16 July 2024, gives 12 July 2024, which is inside.
        // QDate does not roll an impossible day over but becomes invalid, and the next step relies
        // on that: 29 February in 2023 turns into 28 February.
        QDate birthday(first.year(), born.month(), born.day());
        // 29 February in a year without one: the day before 1 March.
        if (!birthday.isValid()) birthday = QDate(first.year(), born.month(), 28);
        // Both ends of the range count. The return leaves just the lambda, so the remaining rows
        // are still visited.
        if (birthday < first || birthday > last) return;
        vlp::Tab(g, 25);
        vlp::Print(g, Util5::ShortDate(born));
        vlp::Tab(g, 40);
        PrintName(g, row);
        vlp::Print(g, QStringLiteral("     ") + row.StringValue(QStringLiteral("BunkName")));
        vlp::NewLine(g);
    });
    ReportKit::PrintFooter(g, 1);
}

// ---- Qualification by bunk ----

void PermissionsByBunk(Surface& g, ReportParams& params, frmErrors*) {
    ReportKit::Run run;
    const QDate first = Data::CampDate(0, params.IntegerValue(QStringLiteral("DayBegin"))).date();
    const QDate last = Data::CampDate(0, params.IntegerValue(QStringLiteral("DayEnd"))).date();
    const QList<qint64> activities = ReportKit::IDList(params, QStringLiteral("ActList"));
    // The qualified campers of every activity and the activities' descriptions, a chunk of activities per
    // statement; each activity's page printed from them.
    QString sql = QString::fromLatin1(kQualifiedSelect);
    // Since one statement now covers several activities, each row must say which one it belongs
    // to; ReadByKey files the rows under this column.
    sql.replace(QStringLiteral("SELECT "), QStringLiteral("SELECT skill.ActID AS QualifiedFor, "));
    // The single activity becomes the list marker %1 that ReadByKey fills. The bunks use %2 in the
    // template, so the two lists cannot be confused.
    sql.replace(QStringLiteral("skill.ActID=?"), QStringLiteral("skill.ActID IN (%1)"));
    sql.replace(QStringLiteral("IN (%2)"),
                QStringLiteral("IN (") + IntegerList(params, QStringLiteral("BunkList")) + QLatin1Char(')'));
    QHash<qint64, Data::RowSet> qualified, descriptions;
    // Values bind by position: the camper-side kind belongs to the placeholder before the activity
    // list, the two dates to those after it. The first day goes to StartDate and the last to
    // EndDate, the reverse of BirthDays, so the stay must cover the whole range: for days 5 to 10,
    // a stay from 1 to 8 fails because 8 >= 10 is false. Both reads finish before any page is
    // printed, so a failure prints nothing.
    if (!ReportKit::ReadByKey(qualified, sql, activities, QStringLiteral("QualifiedFor"), {kFirstCamperSideKind},
                              {first, last}) ||
        !ReportKit::ReadByKey(descriptions, QStringLiteral("SELECT ActID, `Description` FROM act WHERE ActID IN (%1)"),
                              activities, QStringLiteral("ActID")))
        return;
    for (const qint64 actID : activities) {
        // An activity nobody is qualified for has no entry in the hash, and value() then yields a
        // default RowSet. The AtEnd tests below turn that into the "No campers" line, or into an
        // empty description when the activity itself was not found.
        Data::RowSet rs = qualified.value(actID);
        const Data::RowSet description = descriptions.value(actID);

        ReportKit::Heading heading;
        heading.lines = {QStringLiteral("Camper Qualification: ") +
                         (description.AtEnd() ? QString() : description.StringValue(QStringLiteral("Description")))};
        heading.lineEnds = 0;
        ReportKit::PrintHeading(g, heading);
        if (rs.AtEnd()) {
            vlp::NewLine(g, 2);
            vlp::Print(g, QStringLiteral("No campers are qualified"));
        }
        // Starts empty for each activity, so the first row of a page prints its bunk heading even
        // if the previous page ended with the same bunk. After that a heading appears whenever the
        // name changes, which needs the rows of one bunk to be adjacent.
        QString bunk;
        ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
            const QString bunkName = row.StringValue(QStringLiteral("BunkName"));
            if (bunkName != bunk) {
                bunk = bunkName;
                vlp::NewLine(g, 2);
                vlp::ChangeFontSize(g, 2);
                vlp::Print(g, Data::Days.BunkWord + QLatin1Char(' ') + bunkName);
                vlp::RestoreFontSize(g);
            }
            vlp::NewLine(g);
            vlp::Tab(g, 10);
            vlp::Print(g, Name(row));
        });
        ReportKit::PrintFooter(g, 1);
        run.Yield();
    }
}

// ---- Duplicate names ----

void DuplicateCamperNames(Surface& g, ReportParams&, frmErrors*) {
    ReportKit::Run run;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QString::fromLatin1(kDuplicateSelect))) return;
    ReportKit::Heading heading;
    heading.lines = {QStringLiteral("Duplicate Camper Names")};
    ReportKit::PrintHeading(g, heading);
    // The heading is already on the page at this point, so an empty result shows the title and
    // this message, and the footer is not printed.
    if (rs.AtEnd()) {
        vlp::Print(g, QStringLiteral("No duplicate names found"));
        return;
    }
    vlp::UnderlineFont(g, true);
    vlp::Print(g, QStringLiteral("Birth Date"));
    // The tab stops 20, 70 and 85 are repeated in the row printing below and have to be changed in
    // both places. The person type and bunk, at 45, have no heading of their own.
    vlp::Tab(g, 20);
    vlp::Print(g, QStringLiteral("Name"));
    vlp::Tab(g, 70);
    vlp::Print(g, QStringLiteral("Arrive Date"));
    vlp::Tab(g, 85);
    vlp::Print(g, QStringLiteral("Depart Date"));
    vlp::UnderlineFont(g, false);
    vlp::NewLine(g);

    // The previous row's names, used to set a blank line between groups. For "Ann Lee", "ANN LEE",
    // "Ann Lowe", the first row differs from the empty start and gets a blank line, the second
    // gets none, the third gets one.
    QString lastName;
    QString firstName;
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
        const QString rowLast = row.StringValue(QStringLiteral("Lastname"));
        const QString rowFirst = row.StringValue(QStringLiteral("Firstname"));
        // The database grouped the names without regard to case; so does the eye here.
        if (rowLast.compare(lastName, Qt::CaseInsensitive) != 0 ||
            rowFirst.compare(firstName, Qt::CaseInsensitive) != 0) {
            vlp::NewLine(g);
            lastName = rowLast;
            firstName = rowFirst;
        }
        vlp::Print(g, Util5::ShortDate(Data::GivenBirthDate(row.DateValue(QStringLiteral("BirthDate")))));
        vlp::Tab(g, 20);
        PrintName(g, row);
        vlp::Tab(g, 45);
        vlp::Print(g, People::GetPersonTypeName(row.IntegerValue(QStringLiteral("StaffType"))) + QLatin1Char(' ') +
                          row.StringValue(QStringLiteral("BunkName")));
        vlp::Tab(g, 70);
        vlp::Print(g, Util5::ShortDate(row.DateValue(QStringLiteral("StartDate"))));
        vlp::Tab(g, 85);
        vlp::Print(g, Util5::ShortDate(row.DateValue(QStringLiteral("EndDate"))));
        vlp::NewLine(g);
    });
    ReportKit::PrintFooter(g, 1);
}

// ---- Activity list for parents ----

void ActivityListParents(Surface& g, ReportParams& params, frmErrors*) {
    ReportKit::Run run;
    const QList<qint64> bunks = ReportKit::IDList(params, QStringLiteral("BunkList"));
    const QDate first = Data::CampDate(0, params.IntegerValue(QStringLiteral("DayBegin"))).date();
    const QDate last = Data::CampDate(0, params.IntegerValue(QStringLiteral("DayEnd"))).date();
    // Compared with each EndDate as a full date and time, so the parameter must carry the same
    // time of day as the stored value for a camper to count as departing.
    const QDateTime departs = params.Value(QStringLiteral("DepartDate")).toDateTime();

    // Everybody of the listed bunks in one read.
    QHash<qint64, BunkPeople> people;
    // Duplicates must go before the stays are built: a bunk listed twice would enter its campers
    // twice into a stay, and each would get the bunk's activities twice. The printing loop goes
    // back to the original list, so a bunk named twice there is printed twice.
    const QList<qint64> distinctBunks = ReportKit::Distinct(bunks);
    if (!Data::DBSelectIn(QString::fromLatin1(kBunkPeopleSelect), distinctBunks,
                          [&](Data::RowSet& rs) {
                              for (; !rs.AtEnd(); rs.MoveNext()) {
                                  // The rows come sorted by first name across bunks, not bunk by
                                  // bunk, so each one is filed under its BunkID. The order within
                                  // a bunk survives because rows are appended as they arrive.
                                  BunkPeople& bunk = people[rs.IntegerValue(QStringLiteral("BunkID"))];
                                  if (bunk.persons.isEmpty()) bunk.name = rs.StringValue(QStringLiteral("BunkName"));
                                  bunk.persons.append({rs.IntegerValue(QStringLiteral("StaffID")),
                                                       rs.IntegerValue(QStringLiteral("StaffType")),
                                                       rs.StringValue(QStringLiteral("Firstname")), Name(rs),
                                                       rs.DateTimeValue(QStringLiteral("StartDate")),
                                                       rs.DateTimeValue(QStringLiteral("EndDate"))});
                              }
                          },
                          {last, first}))
        return;

    // Every departing camper's activities, two reads for each stay (all depart on one day, so few stays): the
    // campers of each stay by bunk.
    const auto departing = [&](const BunkPerson& p) { return p.kind >= kFirstCamperSideKind && p.end == departs; };
    // Outer key: camp days of arrival and departure; inner key: bunk; value: the campers. If some
    // campers arrived on day 1 and others on day 15, all leaving on day 28, there are two stays
    // and so four reads, however many campers there are.
    QMap<std::pair<qint64, qint64>, QMap<qint64, QList<qint64>>> stays;
    for (const qint64 bunkID : distinctBunks)
        for (const BunkPerson& p : people.value(bunkID).persons)
            if (departing(p)) stays[{Data::CampDay(0, 0, p.start), Data::CampDay(0, 0, p.end)}][bunkID] << p.staffID;
    QHash<qint64, QList<ParentsActivity>> activities;
    // Read until a read fails (told once): the pages print up to the first camper whose activities were not read,
    // where the report ends.
    QSet<qint64> read;
    // The breaks inside leave this loop, not the function, so stays read completely before a
    // failure can still be printed.
    for (auto stay = stays.cbegin(); stay != stays.cend(); ++stay) {
        const qint64 arrival = stay.key().first, departure = stay.key().second;
        QHash<qint64, QStringList> bunkActivities;
        if (!Data::DBSelectIn(QString::fromLatin1(kBunkActivitiesSelect), stay.value().keys(),
                              [&](Data::RowSet& rs) {
                                  for (; !rs.AtEnd(); rs.MoveNext())
                                      bunkActivities[rs.IntegerValue(QStringLiteral("BunkID"))]
                                          << rs.StringValue(QStringLiteral("Activity"));
                              },
                              {arrival, departure}))
            break;
        QList<qint64> campers;
        for (auto bunk = stay.value().cbegin(); bunk != stay.value().cend(); ++bunk) {
            const QStringList ofBunk = bunkActivities.value(bunk.key());
            for (const qint64 camper : bunk.value()) {
                campers << camper;
                // Creates the entry even when the bunk had no activities. The bunk's activities go
                // in before the camper's own are read, and this sequence alone puts them first on
                // the page.
                QList<ParentsActivity>& list = activities[camper];
                for (const QString& activity : ofBunk) list.append({Data::Days.BunkWord, activity});
            }
        }
        if (!Data::DBSelectIn(QString::fromLatin1(kOwnActivitiesSelect), campers,
                              [&](Data::RowSet& rs) {
                                  for (; !rs.AtEnd(); rs.MoveNext())
                                      activities[rs.IntegerValue(QStringLiteral("StaffID"))].append(
                                          {rs.StringValue(QStringLiteral("Info")),
                                           rs.StringValue(QStringLiteral("Activity"))});
                              },
                              {arrival, departure}))
            break;
        // Marked only after both reads succeeded. Having an entry in activities proves nothing,
        // since the bunk's part is already filled in when the second read fails; printing on that
        // basis would give parents an incomplete list.
        for (const qint64 camper : campers) read.insert(camper);
    }

    // The pages bunk by bunk in the list's order, with a turn of the event loop wherever a row was read before.
    for (const qint64 bunkID : bunks) {
        // The entry must stay alive and unchanged through this pass of the loop, because leaving
        // holds pointers into its persons.
        const BunkPeople bunk = people.value(bunkID);
        // Nobody of this bunk in camp: nothing to print for it, the next bunk may still have departures.
        if (bunk.persons.isEmpty()) {
            run.Yield();
            continue;
        }
        // The bunk is gone through completely before its first page is printed. Persons come by
        // first name, so a counselor Zoe follows a departing Amy, and printing at once would leave
        // Zoe off Amy's page.
        QStringList counselors;
        QList<const BunkPerson*> leaving;
        for (const BunkPerson& p : bunk.persons) {
            if (p.kind == kCounselorKind)
                counselors << p.firstname;
            else if (departing(p))
                leaving << &p;
            run.Yield();
        }

        for (const BunkPerson* camper : leaving) {
            // Ends the whole report, not just this bunk, so no page follows a camper whose
            // activities could not be read.
            if (!read.contains(camper->staffID)) return;
            PrintParentsPage(g, camper->name, bunk.name, counselors, activities.value(camper->staffID));
            run.Yield();
        }
        run.Yield();
    }
}

}  // namespace Reporting
