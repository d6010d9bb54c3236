// The office's camper lists: request satisfaction, the camper list and birthdays, qualification by bunk,
// namesakes and the activity list for the parents of departing campers.
#pragma once

#include "output/ReportParams.h"
#include "platform/Graphics.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace Reporting {

// Campers who asked for an activity as first choice (requested events on the camp days the statement names) and
// hold no camper ticket in any event of it, activity by activity. Runs "sql" as given.
void CampersDisappointed(Surface& g, ReportParams& params, frmErrors* list = nullptr);
// The statement of CampersDisappointed over camp days firstDay to lastDay.
QString CampersDisappointedSql(qint64 firstDay, qint64 lastDay);
// The share of first, second and third choices scheduled in the active day range (read at each run), then the
// share of first choices scheduled per activity over the whole season.
void CamperSchedScores(Surface& g, ReportParams& params, frmErrors* list = nullptr);

// The persons "sql" selects (staff.* and BunkName), under "Camper List - " and "DaysInfo"; nothing at all when
// the statement returns no row.
void CamperList(Surface& g, ReportParams& params, frmErrors* list = nullptr);
// The statement of CamperList: the active camper-side persons whose stay overlaps camp days firstDay to lastDay,
// by name, or only those whose signup is not complete, by bunk.
QString CamperListSql(qint64 firstDay, qint64 lastDay, bool incompleteSignupOnly);
// The persons in camp during "DayBegin" to "DayEnd" whose birthday (in the year of the first day) falls in it.
void BirthDays(Surface& g, ReportParams& params, frmErrors* list = nullptr);

// For each activity of "ActList", the camper-side persons of the bunks of "BunkList" who have a skill row for it
// and stay through all of "DayBegin" to "DayEnd", bunk by bunk.
void PermissionsByBunk(Surface& g, ReportParams& params, frmErrors* list = nullptr);

// Every active person sharing first and last name with another active person, namesakes together.
void DuplicateCamperNames(Surface& g, ReportParams& params, frmErrors* list = nullptr);

// For each bunk of "BunkList", a page per camper-side person departing on "DepartDate" whose stay overlaps
// "DayBegin" to "DayEnd", with the activities of the bunk and of the camper during the whole stay.
void ActivityListParents(Surface& g, ReportParams& params, frmErrors* list = nullptr);
// One activity of a departing camper's page: who it came with (the bunk word or "Camper") and the activity.
struct ParentsActivity {
    QString info;
    QString activity;
};
// One departing camper's page: the name, the bunk and its counselors' first names, then the activities in order.
void PrintParentsPage(Surface& g, const QString& name, const QString& bunkName, const QStringList& counselors,
                      const QList<ParentsActivity>& activities);

}  // namespace Reporting
