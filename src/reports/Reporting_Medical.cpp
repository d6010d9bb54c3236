/*
 * Prints the medical reports by running SQL selects and walking their rows once, opening a new
 * heading or group whenever a sort column's value changes. The ORDER BY of a select is therefore
 * part of the printing logic: rows out of order would repeat headings and names. Date ranges are
 * tested by overlap, so the end date is bound before the begin date wherever a range is read.
 * Medication texts are read with a key that belongs to the row's person, which has to be fetched
 * before the first text of that person. A report whose select finds no rows prints nothing, not
 * even a footer.
 */
#include "reports/Reporting_Medical.h"
#include "data/Data_Placeholders.h"

#include "data/Data_Batch.h"
#include "data/Data_Calendar.h"
#include "data/Data_Cipher.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "events/Events.h"
#include "output/vlp.h"
#include "people/People.h"
#include "reports/ReportKit.h"
#include "reports/Reporting_Labels.h"
#include "reports/Reporting_ScheduleCells.h"
#include "util/Util4.h"
#include "util/Util5.h"

#include <QStringList>

namespace Reporting {

namespace {

// StaffType values from here up are the camper side: MedTimesSql asks for them with ">=", and
// MedsByBunk prints the person type's name just for the values below, so 9 gets its type in
// brackets and 10 does not.
constexpr qint64 kFirstCamperSideKind = 10;

// One flag is enough, the activity's or the location's. The inner joins drop an event whose
// activity, period or location row does not exist.
const char* const kMedicalEventsSelect =
    "SELECT firstevents.EventID, firstevents.DayOfCamp, firstevents.Day, firstevents.PeriodID, "
    "period.`Name` AS BeginPeriodName, act.Description AS ActName, actloc.`Name` AS ActLocName FROM "
    "(((firstevents INNER JOIN actloc ON firstevents.ActLocID = actloc.ActLocID) INNER JOIN period ON "
    "firstevents.PeriodID = period.PeriodID) INNER JOIN act ON firstevents.ActID = act.ActID) INNER JOIN loc ON "
    "actloc.LocID = loc.LocID WHERE (act.MedsNeeded<>0 OR loc.MedsNeeded<>0) AND firstevents.HiddenEvent=0 AND "
    "firstevents.DayOfCamp=? ORDER BY period.DisplayOrder";

// Overlap test: the first placeholder takes the range's end and the second its begin. For a range
// of days 5 to 10, a medication of days 1 to 5 is listed (1<=10 and 5>=5) and one that starts on
// day 11 is not. Bunk comes first in the order and StaffID last, since MedsByBunk starts its pages
// and person blocks on changes between neighbouring rows.
const char* const kMedsSelect =
    "SELECT * FROM meds WHERE Active<>0 AND MedStartDate<=DATE(?) AND MedEndDate>=DATE(?) "
    "ORDER BY BunkDisplayOrder, BunkName, Lastname, Firstname, StaffID";

// The same overlap test with the end bound first, but without a condition on the person being
// active. Sorting by date means that one person's medications need not stand together.
const char* const kMedicationSelect =
    "SELECT * FROM medication WHERE StartDate<=DATE(?) AND EndDate>=DATE(?) ORDER BY StartDate, EndDate";

// One branch per dose time; DISTINCT within a branch lists a person once per dose time.
QString MedsByTimeSelect() {
    // The flag column and the heading's word are the same.
    static const char* const kTimes[] = {"Breakfast", "Lunch", "Dinner", "BedTime"};
    // Each branch carries its number as mt, 1 to 4, because sorting by the word would put BedTime
    // before Breakfast. A person with two lunch medications comes once under Lunch, and again
    // under Dinner if one is due then too. Each branch has two date placeholders, so the caller
    // binds eight values.
    QStringList branches;
    for (int i = 0; i < 4; ++i)
        branches << QStringLiteral(
                        "SELECT DISTINCT %1 AS mt, '%2' AS mi, staff.Firstname, staff.Lastname, bunk.Name AS "
                        "BunkName, bunk.DisplayOrder FROM medication INNER JOIN staff ON "
                        "staff.StaffID=medication.StaffID LEFT JOIN bunk ON bunk.BunkID=staff.BunkID WHERE "
                        "medication.%3=1 AND medication.StartDate<=DATE(?) AND medication.EndDate>=DATE(?) ")
                        .arg(i + 1)
                        .arg(QLatin1String(kTimes[i]), QLatin1String(kTimes[i]));
    // The ORDER BY after the last branch sorts the whole union, which keeps the rows of a dose
    // time together for the page breaks. UNION ALL loses nothing here: mt differs between
    // branches, so no row of one can equal a row of another.
    return branches.join(QStringLiteral("UNION ALL ")) +
           QStringLiteral("ORDER BY mt, DisplayOrder, Lastname, Firstname");
}

// The SQL date text of a parameter, bound as it stands: the server reads it as a date or as none.
QString DateText(const ReportParams& params, const char* key) {
    return params.StringValue(QString::fromLatin1(key));
}

// "BunkList" as bunk IDs; a piece that is no whole number names no bunk.
QList<qint64> BunkIDs(const ReportParams& params) {
    // Order and repeats are kept: "3, x,7" gives 3 and 7. An empty parameter splits into one empty
    // piece, which fails the conversion and leaves the list empty.
    QList<qint64> ids;
    for (const QString& piece : params.StringValue(QStringLiteral("BunkList")).split(QLatin1Char(','))) {
        bool ok = false;
        const qint64 id = piece.trimmed().toLongLong(&ok);
        if (ok) ids << id;
    }
    return ids;
}

// The key must be that of the person the row belongs to. The callers pass name as true for the
// Medication column and false for dose, PRN info and notes.
QString MedText(const Data::RowSet& row, const char* column, const QString& key, bool name) {
    return Data::ReadMedData(row.StringValue(QString::fromLatin1(column)), key, name);
}

// The row must carry all five flag columns; any value but 0 counts as set.
QString RowTimeWords(const Data::RowSet& row) {
    return MedTimeWords(row.IntegerValue(QStringLiteral("Breakfast")) != 0,
                        row.IntegerValue(QStringLiteral("Lunch")) != 0, row.IntegerValue(QStringLiteral("Dinner")) != 0,
                        row.IntegerValue(QStringLiteral("BedTime")) != 0, row.IntegerValue(QStringLiteral("PRN")) != 0);
}

}  // namespace

QString MedicalPeriodText(qint64 day, qint64 periodID, const QString& beginPeriodName, qint64 lastDay,
                          qint64 lastPeriodID, const QString& lastPeriodName) {
    // The day is compared first, since the same period on a later day is still a span and needs
    // the day's name in its text.
    if (day != lastDay)
        return QStringLiteral("Period ") + beginPeriodName + QStringLiteral(" through ") +
               Util4::GetDayName(lastDay, 2) + QStringLiteral(" Period ") + lastPeriodName;
    // Within one day the period IDs decide: a chain from period 2 to period 4 gives "Periods 2
    // through 4", a single event "Period 2".
    if (periodID != lastPeriodID)
        return QStringLiteral("Periods ") + beginPeriodName + QStringLiteral(" through ") + lastPeriodName;
    return QStringLiteral("Period ") + beginPeriodName;
}

// Each word brings its own trailing blanks, so a caller can print more text right behind it. Lunch
// and PRN give "Lunch    PRN  "; no flag at all gives an empty text.
QString MedTimeWords(bool breakfast, bool lunch, bool dinner, bool bedTime, bool prn) {
    QString words;
    if (breakfast) words += QStringLiteral("Breakfast    ");
    if (lunch) words += QStringLiteral("Lunch    ");
    if (dinner) words += QStringLiteral("Dinner    ");
    if (bedTime) words += QStringLiteral("Bedtime    ");
    if (prn) words += QStringLiteral("PRN  ");
    return words;
}

void EventsWithMeds(Surface& g, ReportParams& params, frmErrors*) {
    const qint64 day = params.IntegerValue(QStringLiteral("DayOfCamp"));
    const bool showStaff = params.BooleanValue(QStringLiteral("ShowStaff"));
    MedicalEvents(g, day, showStaff);
}

void MedicalEvents(Surface& g, qint64 dayOfCamp, bool showStaff) {
    ReportKit::Run run;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QString::fromLatin1(kMedicalEventsSelect), {dayOfCamp})) return;
    // Turns true when an event reaches its heading, so a day without such events, or one whose
    // events have all been deleted meanwhile, gets no footer.
    bool printed = false;
    while (!rs.AtEnd()) {
        const qint64 eventID = rs.IntegerValue(QStringLiteral("EventID"));
        // The chain's end is 0 only when its read failed (the door has told); an event another user deleted since
        // the day was read ends its own page quietly, and the report goes on with the next one.
        const qint64 lastEvent = Events::GetEventChainLastEvent(eventID);
        if (lastEvent == 0) return;
        // The event's own row tells where it begins; the day and period of the chain's last event
        // tell where it ends.
        Data::RowSet last;
        if (!Data::DBSelect(last, QStringLiteral("SELECT Day, PeriodID FROM event WHERE EventID=?"), {lastEvent}))
            return;
        if (last.AtEnd()) {
            // This loop advances by hand, so the path that skips an event must move on itself;
            // without it the same event would be read for ever.
            rs.MoveNext();
            run.Yield();
            continue;
        }
        printed = true;
        const qint64 lastDay = last.IntegerValue(QStringLiteral("Day"));
        const qint64 lastPeriod = last.IntegerValue(QStringLiteral("PeriodID"));
        last.Close();

        ReportKit::Heading heading;
        heading.lines = {
            QStringLiteral("Medications Needed: ") + rs.StringValue(QStringLiteral("ActName")) + QLatin1Char(' ') +
                rs.StringValue(QStringLiteral("ActLocName")),
            Data::DayInfo(dayOfCamp),
            MedicalPeriodText(rs.IntegerValue(QStringLiteral("Day")), rs.IntegerValue(QStringLiteral("PeriodID")),
                              rs.StringValue(QStringLiteral("BeginPeriodName")), lastDay, lastPeriod,
                              Events::GetPeriodName(lastPeriod))};
        ReportKit::PrintHeading(g, heading);

        // The first name goes on the line of "Staff:", at column 15, and the others below it. The
        // line end after the loop closes the "No staff" line, or leaves a blank line after the
        // names.
        if (showStaff) {
            const QStringList staff = Events::GetEventStaffListDesc(eventID, true, true, false);
            vlp::Print(g, staff.isEmpty() ? QStringLiteral("No staff") : QStringLiteral("Staff:"));
            for (const QString& line : staff) {
                vlp::Tab(g, 15);
                vlp::Print(g, line);
                vlp::NewLine(g);
                run.Yield();
            }
            vlp::NewLine(g);
        }

        const qint64 campers = Events::GetEventCamperCount(eventID);
        vlp::Print(g, QString::number(campers) + Util5::Plural(QStringLiteral(" Camper"), campers));
        // The count guards the list: splitting an empty text still gives one empty piece, which
        // would print as a blank name line.
        if (campers > 0) {
            vlp::Print(g, QStringLiteral(":"));
            for (const QString& name :
                 Events::GetEventCamperList(eventID, QStringLiteral("|")).split(QLatin1Char('|'))) {
                vlp::Tab(g, 15);
                vlp::Print(g, name);
                vlp::NewLine(g);
                run.Yield();
            }
        }

        vlp::NewLine(g, 2);
        // The separating line is drawn at the pen's present height, so the line ends before it
        // have to come first.
        vlp::DrawLine(g, 0, vlp::page.y, vlp::PageWidth(), vlp::page.y);
        vlp::NewLine(g);
        rs.MoveNext();
        run.Yield();
    }
    rs.Close();
    if (printed) ReportKit::PrintFooter(g, 1);
}

// The placeholders stand in the order StaffType, end date, begin date, bunk. With bunks, "%1" is
// left in the text for the placeholders of a chunk, and GridOwner leads the order so that each
// bunk's rows stay together. StaffID closes the order, which puts a person's rows of one dose time
// side by side.
QString MedTimesSql(bool bunks) {
    return QStringLiteral("SELECT ") + (bunks ? QStringLiteral("BunkID AS GridOwner, ") : QString()) +
           QStringLiteral(
               "medtimes.* FROM medtimes WHERE Active<>0 AND StaffType>=? AND MedStartDate<=DATE(?) AND "
               "MedEndDate>=DATE(?) AND BunkID") +
           (bunks ? QStringLiteral(" IN (%1) ORDER BY GridOwner, ") : QStringLiteral("=? ORDER BY ")) +
           QStringLiteral("MedTimeSort, Lastname, Firstname, StaffID");
}

// The order must match the placeholders of MedTimesSql, the end date before the begin date; the
// caller appends the bunk IDs behind these three values.
QVariantList MedTimesValues(const ReportParams& params) {
    return {kFirstCamperSideKind, DateText(params, "EndDate"), DateText(params, "BeginDate")};
}

// Expects the set on the bunk's first row, which also supplies the bunk name for the heading.
void MedTimesOfBunk(Surface& g, Data::RowSet& rs) {
    if (rs.AtEnd()) return;
    ReportKit::Run run;
    ReportKit::Heading heading;
    heading.lines = {Data::Days.BunkWord + QLatin1Char(' ') + rs.StringValue(QStringLiteral("BunkName"))};
    ReportKit::PrintHeading(g, heading);

    // Starting at -1 lets a first row with a MedTimeSort of 0 open its group too.
    qint64 time = -1;
    qint64 person = -1;
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
        const qint64 rowTime = row.IntegerValue(QStringLiteral("MedTimeSort"));
        if (rowTime != time) {
            vlp::NewLine(g);
            vlp::Print(g, row.StringValue(QStringLiteral("MedTimeInfo")));
            vlp::NewLine(g);
            time = rowTime;
            // Forgetting the person makes someone who ends one dose time and begins the next
            // appear under both.
            person = -1;
        }
        const qint64 rowPerson = row.IntegerValue(QStringLiteral("StaffID"));
        // Leaves just this row: a person with three lunch medications gets one line under that
        // time.
        if (rowPerson == person) return;
        vlp::Tab(g, 20);
        ReportKit::PrintName(
            g, row.StringValue(QStringLiteral("Firstname")), row.StringValue(QStringLiteral("Lastname")),
            row.IntegerValue(QStringLiteral("UseNickname")) != 0, row.StringValue(QStringLiteral("Nickname")));
        vlp::Tab(g, 55);
        // A person without a birth date leaves the place empty.
        vlp::Print(g, Util5::ShortDate(Data::GivenBirthDate(row.DateValue(QStringLiteral("BirthDate")))));
        vlp::NewLine(g);
        person = rowPerson;
    });
    ReportKit::PrintFooter(g, 1);
}

void MedListCounselors(Surface& g, ReportParams& params, frmErrors*) {
    ReportKit::Run run;
    // The values are the same for all chunks, so they are built once and each chunk adds its bunk
    // IDs.
    const QVariantList values = MedTimesValues(params);
    // All bunks of a chunk in one read: the view's rows are gathered once, not once per bunk. A failed read ends
    // the list.
    ForEachBunkRows(
        BunkIDs(params), MedTimesSql(true), [&](const QList<qint64>& chunk) { return values + Data::KeyValues(chunk); },
        [&](bool read, Data::RowSet& rs, qint64) {
            // Returning false stops the remaining bunks, while a bunk without rows returns true
            // and the list goes on. Pages printed before a failure stay.
            if (!read) return false;
            if (rs.AtEnd()) return true;
            MedTimesOfBunk(g, rs);
            run.Yield();
            return true;
        });
}

void MedsByBunk(Surface& g, ReportParams& params, frmErrors*) {
    // Checked before the select, so a user without the medical right causes no read at all.
    if (!Data::Session.PrivMedical) return;
    ReportKit::Run run;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QString::fromLatin1(kMedsSelect),
                        {DateText(params, "EndDate"), DateText(params, "BeginDate")}))
        return;
    if (rs.AtEnd()) return;

    // The first row always opens a bunk page, also when its bunk name is empty.
    QString bunk;
    bool firstBunk = true;
    qint64 person = 0;
    QString key;
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
        const QString rowBunk = row.StringValue(QStringLiteral("BunkName"));
        if (firstBunk || rowBunk != bunk) {
            ReportKit::Heading heading;
            heading.lines = {Data::Days.BunkWord + QLatin1Char(' ') + rowBunk};
            ReportKit::PrintHeading(g, heading);
            bunk = rowBunk;
            firstBunk = false;
        }
        const qint64 rowPerson = row.IntegerValue(QStringLiteral("StaffID"));
        // The name line is printed when the person changes; further medications of the same person
        // add lines below it.
        if (rowPerson != person) {
            vlp::NewLine(g);
            ReportKit::PrintName(
                g, row.StringValue(QStringLiteral("Firstname")), row.StringValue(QStringLiteral("Lastname")),
                row.IntegerValue(QStringLiteral("UseNickname")) != 0, row.StringValue(QStringLiteral("Nickname")));
            const qint64 kind = row.IntegerValue(QStringLiteral("StaffType"));
            if (kind < kFirstCamperSideKind)
                vlp::Print(g, QStringLiteral("    (") + People::GetPersonTypeName(kind) + QLatin1Char(')'));
            vlp::Tab(g, 35);
            vlp::Print(g, Util5::ShortDate(Data::GivenBirthDate(row.DateValue(QStringLiteral("BirthDate")))));
            vlp::NewLine(g);
            person = rowPerson;
            // Fetched once per person, as a person's rows stand together. The texts of this row
            // and of the person's next rows depend on it.
            key = People::GetMEK(rowPerson);
        }
        vlp::Tab(g, 10);
        vlp::Print(g, MedText(row, "Medication", key, true) + QStringLiteral("    ") +
                          MedText(row, "Dose", key, false) + QStringLiteral("    "));
        vlp::Print(g, RowTimeWords(row));
        // The stored text is tested before it is decoded, so an empty column is not passed to
        // ReadMedData; the notes below are handled the same way.
        if (!row.StringValue(QStringLiteral("PRNInfo")).isEmpty()) vlp::Print(g, MedText(row, "PRNInfo", key, false));
        vlp::Tab(g, 70);
        vlp::Print(g, Util5::ShortDate(row.DateValue(QStringLiteral("MedStartDate"))) + QStringLiteral(" - ") +
                          Util5::ShortDate(row.DateValue(QStringLiteral("MedEndDate"))));
        vlp::NewLine(g);
        if (!row.StringValue(QStringLiteral("Notes")).isEmpty()) {
            vlp::Tab(g, 30);
            vlp::Print(g, MedText(row, "Notes", key, false));
            vlp::NewLine(g);
        }
    });
    ReportKit::PrintFooter(g, 1);
}

void MedsByTime(Surface& g, ReportParams& params, frmErrors*) {
    if (!Data::Session.PrivMedical) return;
    ReportKit::Run run;
    const QString endDate = DateText(params, "EndDate");
    const QString beginDate = DateText(params, "BeginDate");
    QVariantList values;
    // One pair of dates for each of the four branches of MedsByTimeSelect; a dose time added there
    // needs its pair here.
    for (int i = 0; i < 4; ++i) values << endDate << beginDate;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, MedsByTimeSelect(), values)) return;
    if (rs.AtEnd()) return;

    // The heading parses the date texts itself, and just the form yyyy-MM-dd gives a valid date.
    const auto shown = [](const QString& text) {
        return Util5::ShortDate(QDate::fromString(text, QStringLiteral("yyyy-MM-dd")));
    };
    // The branches number their dose times from 1, so the first row opens a heading.
    qint64 time = 0;
    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
        const qint64 rowTime = row.IntegerValue(QStringLiteral("mt"));
        if (rowTime != time) {
            time = rowTime;
            ReportKit::Heading heading;
            heading.lines = {QStringLiteral("Campers with ") + row.StringValue(QStringLiteral("mi")) +
                                 QStringLiteral(" Medications"),
                             shown(beginDate) + QStringLiteral(" - ") + shown(endDate)};
            ReportKit::PrintHeading(g, heading);
        }
        // The LEFT JOIN on bunk keeps persons without one, so they get their line too.
        vlp::Tab(g, 10);
        vlp::Print(g, row.StringValue(QStringLiteral("Firstname")) + QLatin1Char(' ') +
                          row.StringValue(QStringLiteral("Lastname")) + QStringLiteral(" (") +
                          row.StringValue(QStringLiteral("BunkName")) + QLatin1Char(')'));
        vlp::NewLine(g);
    });
    ReportKit::PrintFooter(g, 1);
}

void MedListAll(Surface& g, ReportParams& params, frmErrors*) {
    if (!Data::Session.PrivMedical) return;
    ReportKit::Run run;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QString::fromLatin1(kMedicationSelect),
                        {DateText(params, "EndDate"), DateText(params, "BeginDate")}))
        return;
    if (rs.AtEnd()) return;

    ReportKit::ForEachRow(run, rs, [&](Data::RowSet& row) {
        // Read for each row, unlike in MedsByBunk, because neighbouring rows may belong to
        // different persons. The StaffID serves for the key and is not printed.
        const QString key = People::GetMEK(row.IntegerValue(QStringLiteral("StaffID")));
        vlp::Print(g, Util5::ShortDate(row.DateValue(QStringLiteral("StartDate"))));
        vlp::Tab(g, 10);
        vlp::Print(g, Util5::ShortDate(row.DateValue(QStringLiteral("EndDate"))));
        vlp::Tab(g, 20);
        vlp::Print(g, MedText(row, "Medication", key, true));
        vlp::Tab(g, 45);
        vlp::Print(g, MedText(row, "Dose", key, false));
        vlp::Tab(g, 70);
        // Flag words and PRN info are joined first and printed as one text from column 70.
        QString words = RowTimeWords(row);
        if (!row.StringValue(QStringLiteral("PRNInfo")).isEmpty()) words += MedText(row, "PRNInfo", key, false);
        vlp::Print(g, words);
        vlp::NewLine(g);
    });
    ReportKit::PrintFooter(g, 1);
}

}  // namespace Reporting
