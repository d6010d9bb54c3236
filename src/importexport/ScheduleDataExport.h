// File > Export > "Schedule Data": the active days' schedule as "ScheduleData.csv", one line per staff assignment
// and per camper taking part in an event.
//
// A line is the event's part (fields 1 to 12, each with its comma) and the person's part (13 to 20). Both are
// built by pure functions over the values read, so their texts can be checked without a server.
#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

class ProgressSink;

namespace ScheduleDataExport {

// The values of one exported event as read, with its date.
struct EventValues {
    qint64 EventID = 0;
    qint64 Week = 0;
    qint64 Day = 0;  // weekday, 1 Sunday to 7 Saturday
    qint64 DayOfCamp = 0;
    QDate Date;  // Data::CampDate of Week and Day
    QString PeriodName;
    qint64 PeriodOrder = 0;
    QString DepartmentDesc;
    QString AreaName;
    QString ActName;
    QString LocationName;
    QString ETypeDesc;  // empty when the event has no type
};

// The values of one person on an event. The bunk is the person's own; a missing bunk or unit reads as empty texts.
struct PersonValues {
    QString Firstname;
    QString Lastname;
    QString Nickname;
    qint64 Level = 0;  // staff assignments only
    QString BunkName;
    QString BunkOrder;
    QString UnitName;
    QString UnitOrder;
};

// The heading line, with the camp's words for bunk and unit and no quoting.
QString Heading();
// Fields 1 to 12, each followed by a comma.
QString EventPart(const EventValues& event);
// Fields 13 to 20 of a staff line and of a camper line (whose field 16 is always empty).
QString StaffPart(const PersonValues& person);
QString CamperPart(const PersonValues& person);
// The bar's value after done of total events, held within 0 to 100; 0 when there is no total.
double Progress(qint64 done, qint64 total);

// How many events one read takes (with their persons); tests make it small.
inline int EventsPerRead = 2000;
// How much text (in characters) is gathered before it is written to the file; tests make it small.
inline qsizetype CharsPerWrite = 1 << 16;

// The command: save dialog, file, progress in sink, closing box. True when the export ran to its end; False when
// the dialog was cancelled, the file could not be written or the count or event query failed.
bool Run(ProgressSink& sink);

}  // namespace ScheduleDataExport
