#include "importexport/ScheduleDataExport.h"

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Lookups.h"
#include "importexport/ExportWriter.h"
#include "importexport/ProgressSink.h"
#include "util/Util4.h"
#include "util/Yield.h"

#include <QMap>
#include <QPair>
#include <QVariantList>

#include <algorithm>
#include <limits>

namespace ScheduleDataExport {

namespace {

const QString kProposedName = QStringLiteral("ScheduleData.csv");
const QString kStatus = QStringLiteral("Exporting schedule data ...");
const QString kWhat = QStringLiteral("Schedule Data");
constexpr qint64 kFullNameStyle = 0;

// The exported events: in the active days, not hidden, with every partner present but the optional type.
const char* const kEventFrom =
    " FROM event e"
    " JOIN act a ON a.ActID=e.ActID"
    " JOIN actloc al ON al.ActLocID=e.ActLocID AND al.ActID=a.ActID"
    " JOIN loc l ON l.LocID=al.LocID"
    " JOIN area ar ON ar.AreaID=l.AreaID"
    " JOIN period p ON p.PeriodID=e.PeriodID"
    " JOIN dept d ON d.DeptID=a.DeptID"
    " LEFT JOIN etype t ON t.ETypeID=e.ETypeID"
    " WHERE e.DayOfCamp>=? AND e.DayOfCamp<=? AND e.HiddenEvent=0";

// The person's own bunk and its unit, as texts so that a missing one reads as empty.
const char* const kPersonColumns =
    "pe.Firstname, pe.Lastname, pe.Nickname, b.Name AS BunkName, b.DisplayOrder AS BunkOrder,"
    " u.Name AS UnitName, u.DisplayOrder AS UnitOrder";
const char* const kPersonJoins =
    " JOIN staff pe ON pe.StaffID=x.StaffID"
    " LEFT JOIN bunk b ON b.BunkID=pe.BunkID"
    " LEFT JOIN unit u ON u.UnitID=b.UnitID";

QString Field(const QString& text) {
    return Data::QuoteStringCSV(text);
}

QString Field(qint64 number) {
    return Data::QuoteStringCSV(QString::number(number));
}

// Fields 14 and 15.
QString NameFields(const PersonValues& person) {
    QString first = person.Firstname;
    if (!person.Nickname.isEmpty()) first += QStringLiteral(" \"") + person.Nickname + QLatin1Char('"');
    return Field(first) + QLatin1Char(',') + Field(person.Lastname) + QLatin1Char(',');
}

// Fields 17 to 20, the last without a comma.
QString BunkFields(const PersonValues& person) {
    return Field(person.BunkName) + QLatin1Char(',') + Field(person.BunkOrder) + QLatin1Char(',') +
           Field(person.UnitName) + QLatin1Char(',') + Field(person.UnitOrder);
}

PersonValues ReadPerson(const Data::RowSet& rs) {
    PersonValues p;
    p.Firstname = rs.StringValue(QStringLiteral("Firstname"));
    p.Lastname = rs.StringValue(QStringLiteral("Lastname"));
    p.Nickname = rs.StringValue(QStringLiteral("Nickname"));
    p.BunkName = rs.StringValue(QStringLiteral("BunkName"));
    p.BunkOrder = rs.StringValue(QStringLiteral("BunkOrder"));
    p.UnitName = rs.StringValue(QStringLiteral("UnitName"));
    p.UnitOrder = rs.StringValue(QStringLiteral("UnitOrder"));
    return p;
}

EventValues ReadEvent(const Data::RowSet& rs) {
    EventValues e;
    e.EventID = rs.IntegerValue(QStringLiteral("EventID"));
    e.Week = rs.IntegerValue(QStringLiteral("Week"));
    e.Day = rs.IntegerValue(QStringLiteral("Day"));
    e.DayOfCamp = rs.IntegerValue(QStringLiteral("DayOfCamp"));
    e.Date = Data::CampDate(e.Week, e.Day).date();
    e.PeriodName = rs.StringValue(QStringLiteral("PeriodName"));
    e.PeriodOrder = rs.IntegerValue(QStringLiteral("PeriodOrder"));
    e.DepartmentDesc = rs.StringValue(QStringLiteral("DepartmentDesc"));
    e.AreaName = rs.StringValue(QStringLiteral("AreaName"));
    e.ActName = rs.StringValue(QStringLiteral("ActName"));
    e.LocationName = rs.StringValue(QStringLiteral("LocationName"));
    e.ETypeDesc = rs.StringValue(QStringLiteral("ETypeDesc"));
    return e;
}

QVariantList Range() {
    return {Data::Days.DayBegin, Data::Days.DayEnd};
}

// The staff lines of the exported events with IDs first to last, ordered by event and then by name.
bool SelectStaff(Data::RowSet& rs, qint64 first, qint64 last) {
    const QString sql = QStringLiteral("SELECT x.EventID, x.Level, ") + QLatin1String(kPersonColumns) +
                        QStringLiteral(" FROM stkt x JOIN event e ON e.EventID=x.EventID") +
                        QLatin1String(kPersonJoins) +
                        QStringLiteral(
                            " WHERE e.DayOfCamp>=? AND e.DayOfCamp<=? AND e.HiddenEvent=0"
                            " AND x.EventID>=? AND x.EventID<=?"
                            " ORDER BY x.EventID, pe.Lastname, pe.Firstname, pe.Nickname, x.StktID");
    return Data::DBSelect(rs, sql, Range() + QVariantList{first, last});
}

// The camper lines of the exported events with IDs first to last: the non-hidden camper tickets (A) and the
// campers of a ticketed bunk in camp on the event's date who hold no camper ticket in its camp day and period
// (B), each person's values once per event. The event's date is the calendar's, given per week and weekday from
// the events read. Who holds a ticket in a slot is read once as a set over the events' days and joined, instead
// of a look-up through every ticket of each camper of a booked bunk.
bool SelectCampers(Data::RowSet& rs, const QMap<QPair<qint64, qint64>, QDate>& dates, qint64 first, qint64 last,
                   qint64 firstDay, qint64 lastDay) {
    QString dateCase = QStringLiteral("CASE");
    QVariantList dateValues;
    for (auto it = dates.cbegin(); it != dates.cend(); ++it) {
        dateCase += QStringLiteral(" WHEN e.Week=? AND e.Day=? THEN ?");
        dateValues << it.key().first << it.key().second << (it.value().isValid() ? QVariant(it.value()) : QVariant());
    }
    dateCase += QStringLiteral(" ELSE NULL END");

    const QString sql =
        QStringLiteral("SELECT DISTINCT x.EventID, ") + QLatin1String(kPersonColumns) +
        QStringLiteral(
            " FROM ("
            "SELECT c.EventID, c.CamperStaffID AS StaffID FROM ctkt c JOIN event e ON e.EventID=c.EventID"
            " WHERE e.DayOfCamp>=? AND e.DayOfCamp<=? AND e.HiddenEvent=0 AND c.Hidden=0"
            " AND c.EventID>=? AND c.EventID<=?"
            " UNION ALL "
            "SELECT ev.EventID, s.StaffID FROM (SELECT e.EventID, e.DayOfCamp, e.PeriodID, ") +
        dateCase +
        QStringLiteral(
            " AS EventDate FROM event e WHERE e.DayOfCamp>=? AND e.DayOfCamp<=? AND e.HiddenEvent=0"
            " AND e.EventID>=? AND e.EventID<=?) ev"
            " JOIN btkt bt ON bt.EventID=ev.EventID"
            " JOIN staff s ON s.BunkID=bt.BunkID"
            " LEFT JOIN (SELECT DISTINCT c2.CamperStaffID, e2.DayOfCamp, e2.PeriodID FROM ctkt c2"
            " JOIN event e2 ON e2.EventID=c2.EventID WHERE e2.DayOfCamp>=? AND e2.DayOfCamp<=?) busy"
            " ON busy.CamperStaffID=s.StaffID AND busy.DayOfCamp=ev.DayOfCamp AND busy.PeriodID=ev.PeriodID"
            " WHERE s.StaffType>=10 AND DATE(s.StartDate)<=ev.EventDate AND DATE(s.EndDate)>=ev.EventDate"
            " AND busy.CamperStaffID IS NULL"
            ") x") +
        QLatin1String(kPersonJoins) +
        QStringLiteral(
            " ORDER BY x.EventID, pe.Lastname, pe.Firstname, pe.Nickname, BunkName, BunkOrder, UnitName,"
            " UnitOrder");
    const QVariantList ids{first, last};
    QVariantList values = Range() + ids;
    values << dateValues << Range() << ids << firstDay << lastDay;
    return Data::DBSelect(rs, sql, values);
}

// Moves rs past the rows of events before eventID; True while it stands on a row of eventID.
bool AtEvent(Data::RowSet& rs, qint64 eventID) {
    while (!rs.AtEnd() && rs.IntegerValue(QStringLiteral("EventID")) < eventID) rs.MoveNext();
    return !rs.AtEnd() && rs.IntegerValue(QStringLiteral("EventID")) == eventID;
}

// The end of the export, however it ends: the status line and the bar as they were before it.
void ClearProgress(ProgressSink& sink) {
    sink.SetProgress(0);
    sink.SetStatus(QString());
}

}  // namespace

QString Heading() {
    return QStringLiteral(
               "EventID,Week,Day,DayOfCamp,Date,Period,PeriodOrder,Department,Area,Activity,Location,EventType,"
               "Staff/Camper,FirstName,LastName,StaffLevel,") +
           Data::Days.BunkWord + QLatin1Char(',') + Data::Days.BunkWord + QStringLiteral("Order,") +
           Data::Days.UnitWord + QLatin1Char(',') + Data::Days.UnitWord + QStringLiteral("Order");
}

QString EventPart(const EventValues& e) {
    const QString date = e.Date.isValid()
                             ? QString::number(e.Date.month()) + QLatin1Char('/') + QString::number(e.Date.day())
                             : QString();
    const QStringList fields{Field(e.EventID),
                             Field(e.Week),
                             Field(Util4::GetDayName(e.Day, kFullNameStyle)),
                             Field(e.DayOfCamp),
                             Field(date),
                             Field(e.PeriodName),
                             Field(e.PeriodOrder),
                             Field(e.DepartmentDesc),
                             Field(e.AreaName),
                             Field(e.ActName),
                             Field(e.LocationName),
                             Field(e.ETypeDesc)};
    return fields.join(QLatin1Char(',')) + QLatin1Char(',');
}

QString StaffPart(const PersonValues& person) {
    return QStringLiteral("Staff,") + NameFields(person) + Field(Util5::GetSTktLevelIndicator(person.Level)) +
           QLatin1Char(',') + BunkFields(person);
}

QString CamperPart(const PersonValues& person) {
    return QStringLiteral("Camper,") + NameFields(person) + QLatin1Char(',') + BunkFields(person);
}

double Progress(qint64 done, qint64 total) {
    if (total <= 0) return 0;
    return std::clamp(double(done) * 100.0 / double(total), 0.0, 100.0);
}

bool Run(ProgressSink& sink) {
    ExportWriter writer;
    if (!writer.Choose(kProposedName)) return false;
    if (!writer.Open()) return false;
    sink.SetStatus(kStatus);
    writer.WriteLine(Heading());

    Data::RowSet count;
    if (!Data::DBSelect(count,
                        QStringLiteral("SELECT COUNT(*) AS N FROM event WHERE DayOfCamp>=? AND DayOfCamp<=? AND "
                                       "HiddenEvent=0"),
                        Range())) {
        ClearProgress(sink);
        return false;
    }
    const qint64 total = count.AtEnd() ? 0 : count.IntegerValue(QStringLiteral("N"));

    // The events in batches by EventID, each batch's persons in two reads merged with its events: what is held at
    // once stays the same whatever the size of the season, and each read's work table stays in memory. A read
    // that fails has been reported; a failed event read ends the export, a failed person read leaves its events
    // without those lines.
    const QString eventSql = QStringLiteral(
                                 "SELECT e.EventID, e.Week, e.Day, e.DayOfCamp, e.PeriodID,"
                                 " t.Description AS ETypeDesc, p.Name AS PeriodName,"
                                 " p.DisplayOrder AS PeriodOrder, d.Description AS DepartmentDesc,"
                                 " ar.Name AS AreaName, a.Name AS ActName, al.Name AS LocationName") +
                             QLatin1String(kEventFrom) +
                             QStringLiteral(" AND e.EventID>? ORDER BY e.EventID LIMIT %1").arg(EventsPerRead);
    qint64 done = 0;
    qint64 after = std::numeric_limits<qint64>::min();
    YieldTimer yield;
    for (;;) {
        Data::RowSet events;
        if (!Data::DBSelect(events, eventSql, Range() + QVariantList{after})) {
            ClearProgress(sink);
            return false;
        }
        if (events.AtEnd()) break;
        QMap<QPair<qint64, qint64>, QDate> dates;
        qint64 firstDay = std::numeric_limits<qint64>::max(), lastDay = std::numeric_limits<qint64>::min();
        const qint64 first = events.IntegerValue(QStringLiteral("EventID"));
        qint64 last = first;
        for (; !events.AtEnd(); events.MoveNext()) {
            const qint64 week = events.IntegerValue(QStringLiteral("Week"));
            const qint64 day = events.IntegerValue(QStringLiteral("Day"));
            dates.insert({week, day}, Data::CampDate(week, day).date());
            firstDay = std::min(firstDay, events.IntegerValue(QStringLiteral("DayOfCamp")));
            lastDay = std::max(lastDay, events.IntegerValue(QStringLiteral("DayOfCamp")));
            last = events.IntegerValue(QStringLiteral("EventID"));
        }
        events.MoveFirst();
        Data::RowSet staff;
        Data::RowSet campers;
        if (!SelectStaff(staff, first, last)) staff = Data::RowSet();
        if (!SelectCampers(campers, dates, first, last, firstDay, lastDay)) campers = Data::RowSet();

        for (; !events.AtEnd(); events.MoveNext()) {
            const EventValues event = ReadEvent(events);
            const QString eventPart = EventPart(event);
            for (bool on = AtEvent(staff, event.EventID); on; on = AtEvent(staff, event.EventID)) {
                PersonValues person = ReadPerson(staff);
                person.Level = staff.IntegerValue(QStringLiteral("Level"));
                writer.WriteLine(eventPart + StaffPart(person));
                staff.MoveNext();
            }
            for (bool on = AtEvent(campers, event.EventID); on; on = AtEvent(campers, event.EventID)) {
                writer.WriteLine(eventPart + CamperPart(ReadPerson(campers)));
                campers.MoveNext();
            }
            ++done;
            sink.SetProgress(Progress(done, total));
            yield();
        }
        after = last;
    }

    const bool written = writer.Commit();
    ClearProgress(sink);
    if (!written) return false;
    writer.ShowExported(kWhat);
    return true;
}

}  // namespace ScheduleDataExport
