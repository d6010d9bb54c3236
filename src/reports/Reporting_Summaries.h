// The ruled count grids: activity summaries by bunk and by unit, the counselor coverage summary, the time-off
// tallies, the staff department mix.
#pragma once

#include "output/ReportParams.h"
#include "platform/Graphics.h"

#include <array>

namespace Reporting {

// One column per bunk with a bunk ticket in "DayBegin" to "DayEnd", one row per activity label, each cell the
// bunk's visible events of that label. "ActID" 0 counts every activity under the title lines; another ActID counts
// that activity's events only, without title lines.
void BunkActSum(Surface& g, ReportParams& params, frmErrors* list = nullptr);
// One column per unit, each cell the visible events of the label held by the unit's default staff member.
void UnitActSum(Surface& g, ReportParams& params, frmErrors* list = nullptr);

// For every bunk and each active resident, how many of the bunk's visible events of "DayBegin" to "DayEnd" the
// resident is assigned to, by staff level 1 to 3.
void BunkCounselorCoverage(Surface& g, ReportParams& params, frmErrors* list = nullptr);

// The active staff by weekday of their day off and night off ("Days & Nights Off"), or by time-off plan, for
// each unit, each department and the whole camp; "AdjustPartTime" weights the department rows by the targets.
void TimeOffDayNight(Surface& g, ReportParams& params, frmErrors* list = nullptr);
void TimeOffPlans(Surface& g, ReportParams& params, frmErrors* list = nullptr);

// For every active staff member with a second department and events in "DayBegin" to "DayEnd", how the events
// split over the departments against the targets, graded by the Score.
void StaffDeptMix(Surface& g, ReportParams& params, frmErrors* list = nullptr);
// The Score in percent of the events counts split over three departments against the targets (whole percent
// adding to 100): 100 × (1 − the sum of |target/100 − count/total|), cut toward zero; -100 to 100. The counts add
// to more than 0.
qint64 DeptMixScore(const std::array<double, 3>& targets, const std::array<double, 3>& counts);

}  // namespace Reporting
