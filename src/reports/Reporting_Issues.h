// The schedule issue reports: each lists what is wrong over a day range, printed or as result-list rows.
#pragma once

#include "events/Events_Sets.h"
#include "output/ReportParams.h"
#include "platform/Graphics.h"

#include <QHash>
#include <QList>

#include <functional>

class frmErrors;

namespace Reporting {

// Camper schedule issues: six sections from the nine statements of CamperIssueSql in the params.
void CamperIssues(Surface& g, ReportParams& params, frmErrors* list = nullptr);

// Bunk and staff scheduling issues over "DayBegin" to "DayEnd": the quality check's lines of every schedule that
// is not clean.
void BunkIssues(Surface& g, ReportParams& params, frmErrors* list = nullptr);
void StaffIssues(Surface& g, ReportParams& params, frmErrors* list = nullptr);
// StaffIssues with the check of the listed persons given; StaffIssues gives Events::StaffQualities.
using StaffChecks = std::function<QHash<qint64, Events::StaffQualityResult>(const QList<qint64>& staffIDs,
                                                                            qint64 dayBegin, qint64 dayEnd)>;
void StaffIssuesBy(Surface& g, ReportParams& params, frmErrors* list, const StaffChecks& checkAll);

// Events of the statement in "sql" whose quality is below fine, with the reason, their staff and campers.
void EventStaffIssues(Surface& g, ReportParams& params, frmErrors* list = nullptr);
// Places and times over "DayBegin" to "DayEnd" holding several events of the kind "NoStaff" chooses.
void OverloadedLocations(Surface& g, ReportParams& params, frmErrors* list = nullptr);
// Active persons over "DayBegin" to "DayEnd" whose gender is not their bunk's.
void BunkGender(Surface& g, ReportParams& params, frmErrors* list = nullptr);

}  // namespace Reporting
