/*
 * Prints a trip's medication list in two arrangements from one routine, ReportMeds, which a Layout
 * steers. It reads the dose rows of the trip's event chain in the layout's order, hands each row
 * to ByPersonRow or ByTimeRow, and then lists the as-needed medications. Headings come from
 * comparing a row with the one before, so the last person, slot, day and key live in ReportMeds
 * and are passed by reference. That works only while the sort order and the grouping agree.
 */
#include "reports/Events_MedReports.h"
#include "data/Data_Placeholders.h"

#include "data/Data_Calendar.h"
#include "data/Data_Cipher.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "events/Events.h"
#include "output/vlp.h"
#include "people/People.h"
#include "reports/ReportKit.h"
#include "util/Util5.h"

#include <QStringList>

namespace Events {

namespace {

// The two lists differ in their row order and in where the person and medication columns stand.
struct Layout {
    bool byTime;
    const char* order;
    qint64 nameTab;  // 0: the line start
    qint64 typeTab;
    // Used by the as-needed section only; ByPersonRow and ByTimeRow write the same column as a
    // literal 30 and 45, so a change here must be made there too.
    qint64 medTab;
};

// StaffID stands before DayOfCamp so that two people of the same name stay apart: with IDs 7 and
// 9, the rows of 7 all come before the first of 9. Sorted by day first, they could alternate, and
// each change would print the name again.
const Layout kByPerson{false, "ORDER BY Lastname, Firstname, StaffID, DayOfCamp, MedicationTime", 0, 35, 30};
const Layout kByTime{true, "ORDER BY DayOfCamp, MedicationTime, Lastname, Firstname, StaffID", 5, 30, 45};

// The chain's IDs read back as integers, so the statements carry nothing but numbers.
QString ChainList(qint64 eventID) {
    QStringList ids;
    for (const QString& id : GetEventChainList(eventID).split(QLatin1Char(','), Qt::SkipEmptyParts))
        ids << QString::number(Util5::ValInteger(id));
    // An empty chain falls back to the event itself, since IN () with nothing inside is not valid
    // SQL. A chain text of "12,,13" gives "12,13"; an empty one for event 12 gives "12".
    if (ids.isEmpty()) ids << QString::number(eventID);
    return ids.join(QLatin1Char(','));
}

QString Text(const Data::RowSet& row, const char* column) {
    return row.StringValue(QString::fromLatin1(column));
}

// Name, nickname and birth date, then the kind and bunk at typeTab.
void PrintPerson(Surface& g, const Data::RowSet& row, const Layout& layout) {
    if (layout.nameTab > 0) vlp::Tab(g, layout.nameTab);
    vlp::Print(g, Text(row, "Firstname") + QLatin1Char(' ') + Text(row, "Lastname"));
    if (row.BooleanValue(QStringLiteral("UseNickname")))
        vlp::Print(g, QStringLiteral(" (") + Text(row, "Nickname") + QLatin1Char(')'));
    vlp::Print(g, QStringLiteral("  ") +
                      Util5::ShortDate(Data::GivenBirthDate(row.DateTimeValue(QStringLiteral("BirthDate")))));
    vlp::Tab(g, layout.typeTab);
    vlp::Print(g, People::GetPersonTypeName(row.IntegerValue(QStringLiteral("StaffType"))) + QLatin1Char(' ') +
                      Text(row, "BunkName"));
}

QString Medication(const Data::RowSet& row, const QString& key) {
    return Data::ReadMedData(Text(row, "Medication"), key, true) + QStringLiteral("    ") +
           Data::ReadMedData(Text(row, "Dose"), key, false);
}

void PrintNotes(Surface& g, const Data::RowSet& row, const QString& key, qint64 tab) {
    const QString notes = Text(row, "Notes");
    // Tested before the line end, so a row without notes leaves no blank line under its
    // medication.
    if (notes.isEmpty()) return;
    vlp::NewLine(g);
    vlp::Tab(g, tab);
    vlp::Print(g, Data::ReadMedData(notes, key, false));
}

// Inside the medication's first and last day, both included.
bool Due(const Data::RowSet& row, const QDate& day) {
    return day >= row.DateValue(QStringLiteral("StartDate")) && day <= row.DateValue(QStringLiteral("EndDate"));
}

QDate RowDate(const Data::RowSet& row) {
    return Data::CampDate(0, row.IntegerValue(QStringLiteral("DayOfCamp"))).date();
}

void ByPersonRow(Surface& g, const Data::RowSet& row, qint64& person, QString& key) {
    const QDate day = RowDate(row);
    // Tested before the heading, so a person with no dose due gets no name line.
    if (!Due(row, day)) return;
    const qint64 staffID = row.IntegerValue(QStringLiteral("StaffID"));
    if (staffID != person) {
        vlp::NewLine(g);
        // Fetched once per person and left in the caller's variable for that person's later rows.
        key = People::GetMEK(staffID);
        PrintPerson(g, row, kByPerson);
        vlp::NewLine(g);
        person = staffID;
    }
    vlp::Tab(g, 10);
    vlp::Print(g, Util5::LongDate(day) + QLatin1Char(' ') + Text(row, "MedTimeInfo"));
    vlp::Tab(g, 30);
    vlp::Print(g, Medication(row, key));
    PrintNotes(g, row, key, 30);
    vlp::NewLine(g);
}

void ByTimeRow(Surface& g, const Data::RowSet& row, qint64& slot, QDate& day) {
    // The slot's heading comes before the date test: a slot whose rows all fail it still shows.
    const qint64 eventID = row.IntegerValue(QStringLiteral("EventID"));
    if (eventID != slot) {
        vlp::NewLine(g);
        vlp::Print(g, Text(row, "MedTimeInfo") + QLatin1Char(' ') + GetEventDate(eventID));
        vlp::NewLine(g, 2);
        // Kept for the slot's later rows, which relies on the rows of one EventID sharing one
        // DayOfCamp.
        day = RowDate(row);
        slot = eventID;
    }
    if (!Due(row, day)) return;
    // In this order the person can change with each row, so the key is fetched per printed row
    // rather than carried over.
    const QString key = People::GetMEK(row.IntegerValue(QStringLiteral("StaffID")));
    PrintPerson(g, row, kByTime);
    vlp::Tab(g, 45);
    vlp::Print(g, Medication(row, key));
    PrintNotes(g, row, key, 45);
    vlp::NewLine(g);
}

// The dose rows and the activity are read before the heading is printed, so a failure in either
// leaves no output; a failure in the later as-needed read ends the report after the dose list,
// without a footer.
void ReportMeds(Surface& g, ReportParams& params, const Layout& layout) {
    if (!Data::Session.PrivMedical) return;
    ReportKit::Run run;
    const qint64 eventID = params.IntegerValue(QStringLiteral("EventID"));
    const QString chain = ChainList(eventID);

    Data::RowSet rows;
    if (!Data::DBSelect(rows, QStringLiteral("SELECT * FROM medevents WHERE EventID IN (") + chain +
                                  QStringLiteral(")  ") + QString::fromLatin1(layout.order)))
        return;
    Data::RowSet act;
    if (!Data::DBSelect(act,
                        QStringLiteral("SELECT act.Description FROM event INNER JOIN act ON event.ActID=act.ActID "
                                       "WHERE event.EventID=?"),
                        {eventID}))
        return;
    // A trip event without an activity row prints an empty second line.
    const QString activity = act.AtEnd() ? QString() : act.StringValue(QStringLiteral("Description"));
    act.Close();

    ReportKit::Heading heading;
    heading.lines = {QStringLiteral("Medications Needed During This Trip"), activity, GetEventDate(eventID),
                     GetEventTime(eventID, false)};
    heading.pageBreak = false;
    heading.title = false;
    ReportKit::PrintHeading(g, heading);

    qint64 person = 0;
    qint64 slot = 0;
    QString key;
    QDate day;
    ReportKit::ForEachRow(run, rows, [&](Data::RowSet& row) {
        if (layout.byTime)
            ByTimeRow(g, row, slot, day);
        else
            ByPersonRow(g, row, person, key);
    });

    // The as-needed rows start their own grouping. Without the reset, a person who ended the list
    // by person and also comes first here would get no name line.
    person = 0;
    vlp::NewLine(g, 2);
    Data::RowSet prn;
    // The subselect only tests membership, so a person on several events of the chain still gets
    // each medication once; a join to eventpeople would repeat it for every event.
    if (!Data::DBSelect(prn, QStringLiteral("SELECT * FROM meds WHERE (PRN<>0 OR PRNInfo<>'') AND StaffID IN "
                                            "(SELECT StaffID FROM eventpeople WHERE EventID IN (") +
                                 chain + QStringLiteral(")) ORDER BY Lastname, Firstname, StaffID")))
        return;
    if (prn.AtEnd()) {
        vlp::Print(g, QStringLiteral("No PRN medications"));
    } else {
        vlp::Print(g, QStringLiteral("PRN"));
        vlp::NewLine(g);
        // No date test here: every as-needed medication of a person on the trip is listed.
        ReportKit::ForEachRow(run, prn, [&](Data::RowSet& row) {
            const qint64 staffID = row.IntegerValue(QStringLiteral("StaffID"));
            if (staffID != person) {
                vlp::NewLine(g);
                key = People::GetMEK(staffID);
                PrintPerson(g, row, layout);
                person = staffID;
            }
            vlp::Tab(g, layout.medTab);
            vlp::Print(
                g, Medication(row, key) + QStringLiteral("    ") + Data::ReadMedData(Text(row, "PRNInfo"), key, false));
            PrintNotes(g, row, key, layout.medTab);
            vlp::NewLine(g);
        });
    }
    ReportKit::PrintFooter(g, 2);
}

}  // namespace

void ReportMedsByPerson(Surface& g, ReportParams& params, frmErrors*) {
    ReportMeds(g, params, kByPerson);
}

void ReportMedsByTime(Surface& g, ReportParams& params, frmErrors*) {
    ReportMeds(g, params, kByTime);
}

}  // namespace Events
