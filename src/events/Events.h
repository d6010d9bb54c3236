// The event data layer: events, their tickets, and the lookups that describe them.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace Events {

// ---- Module state ----

// The issue lines of the last quality or qualification check, each ending with a line end.
inline QString QualityInfo;
// Every period's name by PeriodID, as of the last refill; refilled whole when a lookup misses.
inline QHash<qint64, QString> PeriodNameCache;
// The first and last period of the day in display order, as of the last refill.
inline qint64 FirstPeriodID = 0;
inline qint64 LastPeriodID = 0;
// The last answer of GetActLocName that came from the database, with the arguments it answered.
inline QString GetActLocNameCache;
inline qint64 GetActLocNameActLocID = 0;
inline bool GetActLocNameIncludeActName = false;

// Forgets everything cached from the connected database, so another database never answers with its names.
void ClearCaches();

// ---- Lookups (empty text or 0 when the query fails or finds no row) ----

QString GetActName(qint64 actID);
QString GetActAbbrev(qint64 actID);
QString GetActDesc(qint64 actID);
QString GetETypeName(qint64 eTypeID);
QString GetETypeDesc(qint64 eTypeID);
QString GetBunkName(qint64 bunkID);
QString GetDeptDesc(qint64 deptID);
// The location's name of the activity-location, with the activity's name and a blank in front when asked.
// A repeat of the last question is answered without a query.
QString GetActLocName(qint64 actLocID, bool includeActName);
// "<Invalid PeriodID>" for an ID of 0 or below, "?" when no period has the ID even after a refill.
QString GetPeriodName(qint64 periodID);
// The period's five headers, trimmed, joined by single blanks, and trimmed again.
QString GetPeriodHeaders(qint64 periodID);
// The department of the activity behind an activity (10003), activity-location (10011) or event (10006).
qint64 GetDeptID(qint64 recordID, qint64 code);
void UpdatePeriodNameCache();

// ---- Describing an event ----

// Level 0: day and period; 1: name [time]; 2: descriptive name [time], chain arrows and bunks; 3: plus staff
// and cached quality; 4: plus notes. Empty text when the event cannot be read.
QString GetEventDesc(qint64 eventID, qint64 detail, bool withTime, bool chainArrows);

// ---- Staff tickets and staff lists ----

// Writes a staff ticket without any test and logs it.
void AddStaffTicket2(qint64 eventID, qint64 staffID, qint64 level, bool flagged);
// Adds a staff ticket when the person qualifies; otherwise asks the user, or skips quietly.
void AddStaffTicket(qint64 eventID, qint64 staffID, qint64 level, bool flagged, bool quiet);
void ChangeStaffTicket(qint64 stktID, qint64 level, bool flagged);
void DeleteStaffTicket(qint64 stktID);
qint64 GetEventStaffCount(qint64 eventID);
// "<count> Staff", a blank (a line end when the separator is one), then the names with level marks.
QString GetEventStaffList(qint64 eventID, const QString& separator);
// One entry per staff ticket: name and the asked-for bunk, unit and time off.
QStringList GetEventStaffListDesc(qint64 eventID, bool withBunk, bool withUnit, bool withTimeOff);
void DeleteUnitSignup(qint64 signupUnitID);

// ---- Qualification ----

// True when the person may be scheduled into the event as staff; the reasons otherwise stand in QualityInfo.
bool StaffQualified(qint64 staffID, qint64 eventID);
// A stay date that is absent (NULL or a zero date) sets no bound.
bool StayDateMissing(const QDateTime& date);
// The same rule inside a statement: a condition on staff.StartDate and staff.EndDate that holds when the day
// lies inside the stay, comparing calendar days only; bind the day (a QDate) twice.
QString StaySqlCondition();

// ---- Bunk and camper tickets ----

void AddBunkTicket(qint64 eventID, qint64 bunkID);
void DeleteBunkTicket(qint64 btktID);
// Places the camper into the event and along its continuations, by the precedence of event types.
void AddCamperTicket(qint64 eventID, qint64 camperID, bool hidden, quint8 choice, qint64 autoSched);
// With followChain also the camper's visible tickets on the events that continue the ticket's event.
void DeleteCamperTicket(qint64 ctktID, bool followChain);
// The same, for every event of the event's group inside the active day range.
void AddCamperTicketGroup(qint64 eventID, qint64 camperID, bool hidden, quint8 choice, qint64 autoSched);

// ---- Camper attendance ----

// The CtktID of the camper's visible ticket on the event; 0 when there is none.
qint64 CamperInEvent(qint64 eventID, qint64 camperID);
qint64 GetEventCamperCount(qint64 eventID);
// The attending persons' StaffIDs, ascending, joined by the separator.
QString GetEventCamperID(qint64 eventID, const QString& separator);
// "First Last (Bunk)" per attending person, by bunk order, last and first name, joined by the separator.
QString GetEventCamperList(qint64 eventID, const QString& separator);

}  // namespace Events
