// The medical reports: the trips of a day that need medications, the counselors' medication times, every
// medication by bunk or without names, and the persons taking medications at each dose time.
//
// The date-range reports read "BeginDate" and "EndDate" as SQL date texts; the dates and bunk IDs reach the
// server only as bound values, since the parameters live in a dictionary the viewer runs again.
#pragma once

#include "output/ReportParams.h"
#include "data/Data_Doors.h"
#include "platform/Graphics.h"

#include <QString>
#include <QVariantList>
#include <QtGlobal>

namespace Reporting {

// The events of camp day "DayOfCamp" whose activity or location needs medications, one page each, with their
// staff when "ShowStaff" is set.
void EventsWithMeds(Surface& g, ReportParams& params, frmErrors* list = nullptr);
void MedicalEvents(Surface& g, qint64 dayOfCamp, bool showStaff);
// For each bunk of "BunkList", its active camper-side persons by dose time, with birth dates; the bunks are read
// in one statement per chunk of them.
void MedListCounselors(Surface& g, ReportParams& params, frmErrors* list = nullptr);
// The dose-time rows of the active camper-side persons of "BeginDate" to "EndDate": of one bunk (its ID bound
// after the values of MedTimesValues) or (bunks) of a list of placeholders "%1", each row led by its bunk as
// GridOwner.
QString MedTimesSql(bool bunks);
QVariantList MedTimesValues(const ReportParams& params);
// One bunk's page of MedListCounselors from its rows of MedTimesSql; nothing for a bunk without rows.
void MedTimesOfBunk(Surface& g, Data::RowSet& rs);
// Every active person's medications by bunk (medical users only).
void MedsByBunk(Surface& g, ReportParams& params, frmErrors* list = nullptr);
// The persons with a medication at each dose time, a page per dose time (medical users only).
void MedsByTime(Surface& g, ReportParams& params, frmErrors* list = nullptr);
// Every medication without the person's name (medical users only).
void MedListAll(Surface& g, ReportParams& params, frmErrors* list = nullptr);

// The span an event covers: its own day and period against its chain's last event's.
QString MedicalPeriodText(qint64 day, qint64 periodID, const QString& beginPeriodName, qint64 lastDay,
                          qint64 lastPeriodID, const QString& lastPeriodName);
// The dose-time words of a medication's flags, in the order of the day, "PRN  " last.
QString MedTimeWords(bool breakfast, bool lunch, bool dinner, bool bedTime, bool prn);

}  // namespace Reporting
