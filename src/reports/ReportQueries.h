// The statements the report chooser's handlers build for their reports. Every value in them is the program's own:
// record IDs from a picker, camp days and calendar dates, written in at the press; no typed text ever enters.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace ReportQueries {

// "2025-06-28": the date as the database reads it.
QString SqlDate(const QDate& date);
// "3,7": IDs joined for an IN list, no blanks.
QString JoinIDs(const QList<qint64>& ids);
// The IDs of a "3,7" text; anything that is not a number is dropped.
QList<qint64> SplitIDs(const QString& text);

// Active campers (CITs and CAs too) of the bunks whose stay covers first..last, by bunk order and name; one row
// per camper with StaffID, BunkName and DisplayOrder.
QString CamperSchedByBunk(const QList<qint64>& bunks, const QDate& first, const QDate& last);
// The events of a camp day in the periods, in period order, hidden ones included (the list marks them).
// withCampers keeps those a visible camper ticket or a bunk ticket names; rainyDay (tested first) or hotDay
// keeps those at an activity-location of that kind.
QString EventList(qint64 day, const QList<qint64>& periods, bool withCampers, bool rainyDay, bool hotDay);
// The missing-person reports of events on a camp day in the periods, by unit, period and name.
QString MissingPeople(qint64 day, const QList<qint64>& periods);
// The activity-locations whose location takes several events at once or has no visible event on the camp day in
// the period; regularOnly keeps the findable ones.
QString AvailableFacilities(qint64 day, qint64 periodID, bool regularOnly);
// The events of days b..e whose staffing is a problem or a warning, in day and period order (the events of one slot
// by key), with their DayOfCamp; events without an event type stay in. An event whose quality is not stored yet is
// listed with a null EventQuality, to be worked out.
QString EventStaffIssues(qint64 b, qint64 e);
// Active staff (not campers) with their time-off plan, bunk, unit and department names, by name.
QString ActiveStaffList();

// The first departure of a camper on or after from, into date; stays invalid when none is left. False when the door
// failed (it has told the user).
bool NextCamperDeparture(const QDate& from, QDateTime& date);

}  // namespace ReportQueries
