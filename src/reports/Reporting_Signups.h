// The signup printouts of one event type: the signup sheets, the event lists with choice barcodes, the camper
// requests and the activity signup list. Each routine runs the finished statement of its "SQL" parameter; the
// Prepare Signups window builds those statements from the program's own integers only.
#pragma once

#include "data/Data_Doors.h"
#include "output/ReportParams.h"
#include "platform/Graphics.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace Reporting {

// One sheet per event group, and one per event of no group: the event's barcode, numbered rows up to the
// event's maximum (bold up to its minimum) and the closing barcode. Reads "SQL", "ETypeID" and "DaysInfo"; the
// descriptions of all events are read at once.
void PrepSignupSheets(Surface& g, ReportParams& params, frmErrors* list = nullptr);
// A sheet's title line: the type's description for a group (GetETypeDesc), else GetEventDesc(eventID, 2, true,
// true).
using SheetTitle = std::function<QString(qint64 groupID, qint64 eventID)>;
// The sheets of the rows of the "SQL" statement, each titled by title.
void PrintSignupSheets(Surface& g, const ReportParams& params, Data::RowSet& rs, const SheetTitle& title);

// An event's line on the event lists: GetEventDesc(eventID, 1, withTime, false), withTime on the list with the
// choice barcodes only.
using EventText = std::function<QString(qint64 eventID)>;
// Each camp day and period on pages of its own; every event with its three choice barcodes. Reads "SQL" and
// "ETypeDesc"; the descriptions of all events are read at once.
void PrepEventList(Surface& g, ReportParams& params, frmErrors* list = nullptr);
void PrintEventList(Surface& g, const ReportParams& params, Data::RowSet& rs, const EventText& desc);
void PrintEventListHeader(Surface& g, const QString& heading);
// Every page headed by the nine choice-number barcodes; every event with its own barcode.
void PrepEventListChoices(Surface& g, ReportParams& params, frmErrors* list = nullptr);
void PrintEventListChoices(Surface& g, const ReportParams& params, Data::RowSet& rs, const EventText& desc);
void PrintEventListHeaderChoices(Surface& g, const QString& heading);

// The events of one type by time slot with their limits, current counts and a subtotal per slot. Reads "SQL",
// "ETypeID" and "DaysInfo".
void PrepActivityList(Surface& g, ReportParams& params, frmErrors* list = nullptr);

// ---- Camper requests ----

// One row of the requests statement, as the printout reads it.
struct RequestRow {
    qint64 staffID = 0;
    qint64 barcode = 0;
    QString firstName;
    QString lastName;
    QString nickname;
    QString bunkName;
    QString eTypeDesc;
    bool schedCampersForGroup = false;
    QString eventTime;  // the time-slot key
    qint64 groupID = 0;
    qint64 dayOfCamp = 0;
    QString periodName;
    qint64 choice = 0;
    QString actName;
};
// One camper's block: its card's barcode number and its lines.
struct RequestBlock {
    qint64 barcode = 0;
    QString text;
    bool operator==(const RequestBlock&) const = default;
};
// The blocks of the rows in their order (by camper, type description, day, period, choice): a new block when the
// camper changes, a section per type description (letter case aside), a group listed once per camper and type
// when the type schedules campers for whole groups, else one line per time slot.
QList<RequestBlock> RequestBlocks(const QList<RequestRow>& rows);
// Each camper's block under its card's barcode, a block never split across pages. Reads "SQL".
void PrintRequests(Surface& g, ReportParams& params, frmErrors* list = nullptr);

}  // namespace Reporting
