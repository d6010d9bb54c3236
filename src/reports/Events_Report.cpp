/*
 * Prints one event on a sheet in three parts: its staff, its campers and the diets of both.
 * ReportEvent runs the queries and walks the rows, while the helpers above it each handle one
 * piece of a row and count on the column aliases its statements set. Campers are read twice in
 * different orders and printed side by side. Diets are gathered in a map during both walks, so the
 * dietary part has to come last.
 */
#include "reports/Events_Report.h"

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "events/Events.h"
#include "output/vlp.h"
#include "people/People.h"
#include "reports/ReportKit.h"
#include "reports/ReportLaunch.h"
#include "util/Util5.h"

#include <QMap>
#include <QStringList>

namespace Events {

namespace {

// Where the person stands in camp: a counselor's bunk, else the kind's name with the unit or bunk it goes with.
void PrintPlacement(Surface& g, const Data::RowSet& row) {
    const qint64 kind = row.IntegerValue(QStringLiteral("StaffType"));
    // Kind 1 without a bunk falls through and prints the kind's name alone, as neither list below
    // names it.
    if (row.IntegerValue(QStringLiteral("BunkID")) != 0 && kind == 1) {
        vlp::Print(g, row.StringValue(QStringLiteral("BunkName")));
        return;
    }
    vlp::Print(g, People::GetPersonTypeName(kind));
    if (kind == 2 || kind == 7)
        vlp::Print(g, QLatin1Char(' ') + row.StringValue(QStringLiteral("UnitName")));
    else if (kind == 12 || kind == 13 || kind == 14)
        vlp::Print(g, QLatin1Char(' ') + row.StringValue(QStringLiteral("BunkName")));
}

// Column names are put together from the slot number, so the row must carry Dept1ID, Dept1Name and
// Dept1Target and the same for slots 2 and 3; an ID of 0 marks an empty slot. Kitchen at 60 and
// Office at 40 in the first two slots print as "Kitchen 60% / Office 40%".
void PrintDepartments(Surface& g, const Data::RowSet& row) {
    for (int d = 1; d <= 3; ++d) {
        const QString n = QString::number(d);
        if (row.IntegerValue(QStringLiteral("Dept") + n + QStringLiteral("ID")) == 0) continue;
        vlp::Print(g, (d > 1 ? QStringLiteral(" / ") : QString()) +
                          row.StringValue(QStringLiteral("Dept") + n + QStringLiteral("Name")) + QLatin1Char(' ') +
                          QString::number(row.IntegerValue(QStringLiteral("Dept") + n + QStringLiteral("Target"))) +
                          QLatin1Char('%'));
    }
}

void PrintStaffLine(Surface& g, const Data::RowSet& row, bool showPlacement) {
    ReportKit::PrintName(g, row.StringValue(QStringLiteral("Firstname")), row.StringValue(QStringLiteral("Lastname")),
                         row.BooleanValue(QStringLiteral("UseNickname")), row.StringValue(QStringLiteral("Nickname")));
    vlp::Tab(g, 25);
    const qint64 level = row.IntegerValue(QStringLiteral("Level"));
    if (level == 2)
        vlp::Print(g, Data::Days.StktLevel2Indicator);
    else if (level == 3)
        vlp::Print(g, Data::Days.StktLevel3Indicator);
    vlp::Tab(g, 35);
    // Someone with both marks prints only "Vet".
    if (row.IntegerValue(QStringLiteral("Veteran")) != 0)
        vlp::Print(g, QStringLiteral("Vet"));
    else if (row.IntegerValue(QStringLiteral("XCIT")) != 0)
        vlp::Print(g, QStringLiteral("x-") + Data::Days.CITWord);
    if (showPlacement) {
        vlp::Tab(g, 45);
        PrintPlacement(g, row);
    }
    // Set outside the test, so the departments keep their column whether or not the placement was
    // printed.
    vlp::Tab(g, 75);
    PrintDepartments(g, row);
}

void PrintCamperName(Surface& g, const Data::RowSet& row) {
    ReportKit::PrintName(g, row.StringValue(QStringLiteral("Firstname")), row.StringValue(QStringLiteral("Lastname")),
                         row.BooleanValue(QStringLiteral("UseNickname")), row.StringValue(QStringLiteral("Nickname")));
}

// The key of the diet map. It starts with the first name, so the dietary list runs by first name:
// "Ann Young" comes before "Bob Adams".
QString FullName(const Data::RowSet& row) {
    return row.StringValue(QStringLiteral("Firstname")) + QLatin1Char(' ') +
           row.StringValue(QStringLiteral("Lastname"));
}

}  // namespace

void ReportEvent(Surface& g, ReportParams& params, frmErrors*) {
    ReportKit::Run run;
    const qint64 eventID = params.IntegerValue(QStringLiteral("EventID"));
    // Full name to diet, listed in name order; a namesake read later replaces the earlier diet.
    QMap<QString, QString> diets;

    Data::RowSet staff;
    // The left joins keep staff who have no bunk, unit or department; an inner join there would
    // drop them from the sheet. The aliases tell the Name columns of the joined tables apart.
    if (!Data::DBSelect(
            staff,
            QStringLiteral("SELECT stkt.Level, staff.*, bunk.`Name` AS BunkName, unit.`Name` AS UnitName, "
                           "Dept1.`Name` AS Dept1Name, Dept2.`Name` AS Dept2Name, Dept3.`Name` AS Dept3Name FROM "
                           "stkt INNER JOIN staff ON stkt.StaffID=staff.StaffID LEFT JOIN bunk ON "
                           "staff.BunkID=bunk.BunkID LEFT JOIN unit ON staff.UnitID=unit.UnitID LEFT JOIN dept Dept1 "
                           "ON staff.Dept1ID=Dept1.DeptID LEFT JOIN dept Dept2 ON staff.Dept2ID=Dept2.DeptID LEFT "
                           "JOIN dept Dept3 ON staff.Dept3ID=Dept3.DeptID WHERE stkt.EventID=? ORDER BY stkt.Level, "
                           "staff.Lastname, staff.Firstname"),
            {eventID}))
        return;

    // Printed only once the staff read has succeeded, so a failure there leaves no output.
    vlp::Print(g, GetEventDesc(eventID, 2, false, false) + QStringLiteral("  ") + GetEventDate(eventID) +
                      QStringLiteral("  ") + GetEventTime(eventID, false));
    vlp::NewLine(g, 2);
    vlp::Print(g, QStringLiteral("Staff:"));
    vlp::NewLine(g, 2);
    // Asked once before the loop, so every staff line of the sheet follows the same answer.
    const bool showPlacement = !ReportLaunch::StaffConfidential();
    ReportKit::ForEachRow(run, staff, [&](Data::RowSet& row) {
        PrintStaffLine(g, row, showPlacement);
        vlp::NewLine(g);
        const QString diet = row.StringValue(QStringLiteral("Diet"));
        if (!diet.isEmpty()) diets.insert(FullName(row), diet);
    });
    vlp::NewLine(g, 2);

    // The IDs are read back as integers, so the statements carry nothing but numbers.
    QStringList ids;
    for (const QString& id : GetEventCamperID(eventID, QStringLiteral(",")).split(QLatin1Char(','), Qt::SkipEmptyParts))
        ids << QString::number(Util5::ValInteger(id));
    // Caught here because an empty IN () is not valid SQL.
    if (ids.isEmpty()) {
        vlp::Print(g, QStringLiteral("No Campers"));
    } else {
        vlp::Print(g, QStringLiteral("Campers:"));
        vlp::NewLine(g, 2);
        vlp::Tab(g, 7);
        vlp::Print(g, QStringLiteral("Alphabetical List"));
        vlp::Tab(g, 60);
        vlp::Print(g, QStringLiteral("List by ") + Data::Days.BunkWord);
        vlp::NewLine(g, 2);
        const QString list = ids.join(QLatin1Char(','));
        Data::RowSet byName;
        if (!Data::DBSelect(byName, QStringLiteral("SELECT staff.*, bunk.`Name` AS BunkName FROM staff LEFT JOIN "
                                                   "bunk ON staff.BunkID=bunk.BunkID WHERE staff.StaffID IN (") +
                                        list + QStringLiteral(") ORDER BY staff.Lastname, staff.Firstname")))
            return;
        Data::RowSet byBunk;
        // The same IDs in bunk order. Both reads are done before the first numbered line; if
        // either fails, the report ends under the column titles, without diets or footer.
        if (!Data::DBSelect(byBunk,
                            QStringLiteral("SELECT staff.*, bunk.`Name` AS BunkName, bunk.DisplayOrder FROM staff LEFT "
                                           "JOIN bunk ON staff.BunkID=bunk.BunkID WHERE staff.StaffID IN (") +
                                list + QStringLiteral(") ORDER BY bunk.DisplayOrder, staff.Lastname, staff.Firstname")))
            return;
        qint64 n = 1;
        // byName drives the loop and byBunk is stepped by hand, one row per line. With Adams in a
        // bunk of DisplayOrder 2 and Baker in one of DisplayOrder 1, the first line shows Adams on
        // the left and Baker on the right. The number belongs to the left list.
        ReportKit::ForEachRow(run, byName, [&](Data::RowSet& row) {
            vlp::Print(g, QString::number(n++) + QLatin1Char('.'));
            vlp::Tab(g, 7);
            PrintCamperName(g, row);
            vlp::Print(g, QStringLiteral("   ") + row.StringValue(QStringLiteral("BunkName")));
            // A person deleted between the two reads leaves the bunk side of the last lines empty.
            if (!byBunk.AtEnd()) {
                vlp::Tab(g, 50);
                vlp::Print(g, byBunk.StringValue(QStringLiteral("BunkName")));
                vlp::Tab(g, 60);
                PrintCamperName(g, byBunk);
                // Without this step the right side would repeat its first person on every line.
                byBunk.MoveNext();
            }
            vlp::NewLine(g);
            const QString diet = row.StringValue(QStringLiteral("Diet"));
            // Taken from the left list only, as the right one is drawn from the same IDs.
            if (!diet.isEmpty()) diets.insert(FullName(row), diet);
        });
        byBunk.Close();
    }
    vlp::NewLine(g, 2);

    if (!diets.isEmpty()) {
        vlp::Print(g, QStringLiteral("Dietary Information:"));
        vlp::NewLine(g);
        for (auto it = diets.cbegin(); it != diets.cend(); ++it) {
            vlp::Tab(g, 5);
            vlp::Print(g, it.key());
            vlp::Tab(g, 25);
            vlp::Print(g, it.value());
            vlp::NewLine(g);
            // This loop walks a map, not a row set, so it has to yield by itself.
            run.Yield();
        }
    }
    ReportKit::PrintFooter(g, 1);
}

}  // namespace Events
