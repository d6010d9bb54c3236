// The events with staff issues as the quality function gives them event by event: every event of the range asked
// for its quality and its text in the statement itself, so nothing comes from the stored qualities but what the
// function reads of them. The reference the report's reading of the stored qualities is compared with.
#pragma once

#include <QString>
#include <QtGlobal>

namespace IssuesPerRecord {

// Days b..e; the rows as the report reads them, every one with its quality worked out.
inline QString EventStaffIssuesSql(qint64 b, qint64 e) {
    return QStringLiteral(
               "SELECT EventID, GetEventQuality(event.Eventid) AS EventQuality,"
               " GetEventQualityInfo(event.Eventid) AS EventQualityInfo, MinStaff,"
               " GetStaffCount(EventID) AS StaffCount FROM event INNER JOIN period ON"
               " event.PeriodID=period.PeriodID LEFT JOIN etype ON event.ETypeID=etype.ETypeID"
               " WHERE DayOfCamp>=%1 AND DayOfCamp<=%2 AND (NoStaffRequired=0 OR NoStaffRequired Is Null)"
               " AND HiddenEvent=0 AND GetEventQuality(event.Eventid)<2"
               " ORDER BY DayOfCamp, period.DisplayOrder, EventID")
        .arg(b)
        .arg(e);
}

}  // namespace IssuesPerRecord
