// The signup sheets, placards, counselors' medication list and the Prepare Signups printouts of many records
// printed record by record and event by event through the program's single reads: the reference their set forms
// are compared with (tests) and timed against (benchmarks). SchedulesPerRecord::Scope puts them in place.
#pragma once

#include "data/Data_Doors.h"
#include "events/Events.h"
#include "output/ReportParams.h"
#include "output/vlp.h"
#include "reports/LabelSheet.h"
#include "reports/ReportKit.h"
#include "reports/Reporting.h"
#include "reports/Reporting_Labels.h"
#include "reports/Reporting_Medical.h"
#include "reports/Reporting_Signups.h"
#include "support/MasterPerRecord.h"
#include "util/Util5.h"

#include <QStringList>

namespace PrintoutsPerRecord {

// Shares its parameter list with the other forms here, so that Routine can return it as a
// ReportRoutine; the frmErrors pointer is unnamed because nothing here reads it.
inline void SignupSheets(Surface& g, ReportParams& params, frmErrors*) {
    // Splitting an empty string still gives one empty piece, so an empty StaffList leads to one
    // PrintMaster call, while Placards returns early on such a list.
    for (const QString& item : params.StringValue(QStringLiteral("StaffList")).split(QLatin1Char(',')))
        MasterPerRecord::PrintMaster(g, Reporting::MasterKind::Signups, Util5::ValInteger(item),
                                     params.IntegerValue(QStringLiteral("DayBegin")),
                                     params.IntegerValue(QStringLiteral("DayEnd")), false);
}

inline void Placards(Surface& g, ReportParams& params, frmErrors*) {
    if (params.StringValue(QStringLiteral("StaffList")).trimmed().isEmpty()) return;
    for (const qint64 staffID : ReportKit::IDList(params, QStringLiteral("StaffList"))) {
        Data::RowSet rs;
        // The LEFT JOIN keeps a person who has no matching bunk; the row then comes back with a
        // NULL Bunkname instead of being lost. A failed query ends the whole printout, leaving the
        // placards printed so far.
        if (!Data::DBSelect(rs,
                            QStringLiteral("SELECT FirstName, LastName, bunk.Name AS Bunkname FROM staff LEFT JOIN "
                                           "bunk ON staff.BunkID=bunk.BunkID WHERE StaffID=?"),
                            {staffID}))
            return;
        // An ID without a staff row is passed over and the next one is tried, unlike a failed
        // query.
        if (rs.AtEnd()) continue;
        Reporting::PrintPlacard(g, rs.StringValue(QStringLiteral("FirstName")),
                                rs.StringValue(QStringLiteral("LastName")), rs.StringValue(QStringLiteral("Bunkname")));
    }
}

inline void MedListCounselors(Surface& g, ReportParams& params, frmErrors*) {
    for (const QString& piece : params.StringValue(QStringLiteral("BunkList")).split(QLatin1Char(','))) {
        bool ok = false;
        // The conversion decides what counts as an ID: "3, x,7" reads bunks 3 and 7, and an empty
        // BunkList gives one empty piece that fails to convert, so nothing is printed.
        const qint64 bunkID = piece.trimmed().toLongLong(&ok);
        if (!ok) continue;
        Data::RowSet rs;
        // The bunk is appended after the values from MedTimesValues, so its placeholder must be
        // the last one in the text MedTimesSql(false) returns.
        if (!Data::DBSelect(rs, Reporting::MedTimesSql(false), Reporting::MedTimesValues(params) << bunkID)) return;
        Reporting::MedTimesOfBunk(g, rs);
    }
}

inline void PrepSignupSheets(Surface& g, ReportParams& params, frmErrors*) {
    Data::RowSet rs;
    // The caller supplies the complete statement in the "SQL" parameter, and it is run without
    // bound values. If it fails, nothing is printed.
    if (!Data::DBSelect(rs, params.StringValue(QStringLiteral("SQL")))) return;
    // The lambda reads one description each time it is called. Rows with a group are named by the
    // event type in "ETypeID", the same for every group; a groupID of 0 means the event is
    // described by itself.
    Reporting::PrintSignupSheets(g, params, rs, [&params](qint64 groupID, qint64 eventID) {
        return groupID != 0 ? Events::GetETypeDesc(params.IntegerValue(QStringLiteral("ETypeID")))
                            : Events::GetEventDesc(eventID, 2, true, true);
    });
}

inline void PrepEventList(Surface& g, ReportParams& params, frmErrors*) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, params.StringValue(QStringLiteral("SQL")))) return;
    // The description is read anew for each event ID asked about, which is what makes this the
    // per-record form; the layout itself is left to PrintEventList.
    Reporting::PrintEventList(g, params, rs,
                              [](qint64 eventID) { return Events::GetEventDesc(eventID, 1, false, false); });
}

inline void PrepEventListChoices(Surface& g, ReportParams& params, frmErrors*) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, params.StringValue(QStringLiteral("SQL")))) return;
    // The flags given to GetEventDesc differ from those in PrepEventList: the third argument is
    // true here, so the two lambdas are not interchangeable.
    Reporting::PrintEventListChoices(g, params, rs,
                                     [](qint64 eventID) { return Events::GetEventDesc(eventID, 1, true, false); });
}

// The campers of one bunk staying over "DayBegin" to "DayEnd", with the columns a printout needs.
inline bool BunkCampers(Data::RowSet& rs, const ReportParams& params, qint64 bunkID, const QString& columns) {
    // The stay must cover the whole range: for days 5 to 7, a stay from 3 to 9 or from 5 to 7 is
    // found, but one from 6 to 9 is not. The columns become part of the statement text, while the
    // other values are bound in placeholder order. StaffID as the last sort key fixes the order of
    // campers with the same name.
    return Data::DBSelect(rs,
                          QStringLiteral("SELECT ") + columns +
                              QStringLiteral(" FROM staff WHERE Active<>0 AND StaffType>=? AND BunkID=? AND "
                                             "StartDate<=DATE(?) AND EndDate>=DATE(?) ORDER BY LastName, FirstName, "
                                             "StaffID"),
                          {10, bunkID, ReportKit::SqlDate(params.IntegerValue(QStringLiteral("DayBegin"))),
                           ReportKit::SqlDate(params.IntegerValue(QStringLiteral("DayEnd")))});
}

inline void PrepLabels(Surface& g, ReportParams& params, frmErrors*) {
    // LabelSheet keeps its state outside the surface and the params, so it is reset before
    // anything else, even when the bunk list turns out to be empty.
    LabelSheet::Reset();
    if (params.StringValue(QStringLiteral("BunkList")).trimmed().isEmpty()) return;
    for (const qint64 bunkID : ReportKit::IDList(params, QStringLiteral("BunkList"))) {
        Data::RowSet rs;
        if (BunkCampers(rs, params, bunkID, QStringLiteral("StaffID, Barcode, Firstname, Lastname, PName")))
            Reporting::LabelsOfBunk(g, params, rs, Events::GetBunkName(bunkID));
        // With "Advance" each bunk ends its sheet, the last one and one whose query failed
        // included. The page change and the reset belong together, as the next label must start at
        // the top of the new page. Without "Advance" neither happens between bunks.
        if (params.BooleanValue(QStringLiteral("Advance"))) {
            vlp::NewPage(g);
            LabelSheet::Reset();
        }
    }
}

inline void PrepBunkList(Surface& g, ReportParams& params, frmErrors*) {
    if (params.StringValue(QStringLiteral("BunkList")).trimmed().isEmpty()) return;
    for (const qint64 bunkID : ReportKit::IDList(params, QStringLiteral("BunkList"))) {
        // The page is begun before the query, so a bunk whose campers cannot be read still takes
        // up a page, and the loop goes on to the next bunk.
        vlp::NewPage(g);
        Data::RowSet rs;
        if (BunkCampers(rs, params, bunkID, QStringLiteral("StaffID, Barcode, Firstname, Lastname")))
            Reporting::BunkListOfCampers(g, rs, Events::GetBunkName(bunkID));
    }
}

// The per-record form of the routine a launch names, or none.
inline ReportRoutine Routine(const QString& name) {
    // Names are compared exactly, case included. SchedulesPerRecord::Routine asks here last, after
    // its own names.
    if (name == QLatin1String("SignupSheets")) return SignupSheets;
    if (name == QLatin1String("Placards")) return Placards;
    if (name == QLatin1String("MedListCounselors")) return MedListCounselors;
    if (name == QLatin1String("PrepSignupSheets")) return PrepSignupSheets;
    if (name == QLatin1String("PrepEventList")) return PrepEventList;
    if (name == QLatin1String("PrepEventListChoices")) return PrepEventListChoices;
    if (name == QLatin1String("PrepLabels")) return PrepLabels;
    if (name == QLatin1String("PrepBunkList")) return PrepBunkList;
    // An empty routine tells ReferenceScope to leave the launch's own callback in place.
    return {};
}

}  // namespace PrintoutsPerRecord
