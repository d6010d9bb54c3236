#include "importexport/ScheduleDataExport.h"

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Lookups.h"
#include "importexport/ExportWriter.h"
#include "importexport/ProgressSink.h"
#include "util/Util4.h"
#include "util/Yield.h"

#include <QHash>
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
// Read from the event (STRAIGHT_JOIN) and each partner by its key (the department's few rows would otherwise be
// scanned through a join buffer): a batch then walks the events in EventID order and stops at its last, where
// otherwise every batch read and sorted all the events after the one before it.
const char* const kEventFrom =
    " FROM event e"
    " JOIN act a ON a.ActID=e.ActID"
    " JOIN actloc al ON al.ActLocID=e.ActLocID AND al.ActID=a.ActID"
    " JOIN loc l ON l.LocID=al.LocID"
    " JOIN area ar ON ar.AreaID=l.AreaID"
    " JOIN period p ON p.PeriodID=e.PeriodID"
    " JOIN dept d FORCE INDEX (PRIMARY) ON d.DeptID=a.DeptID"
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

// Fields 14 and 15, appended to line; name is room for the first name with its nickname, kept between persons.
void AppendNameFields(QString& line, const PersonValues& person, QString& name) {
    if (person.Nickname.isEmpty()) {
        Data::AppendQuotedCSV(line, person.Firstname);
    } else {
        name.resize(0);
        name += person.Firstname;
        name += QLatin1String(" \"");
        name += person.Nickname;
        name += QLatin1Char('"');
        Data::AppendQuotedCSV(line, name);
    }
    line += QLatin1Char(',');
    Data::AppendQuotedCSV(line, person.Lastname);
    line += QLatin1Char(',');
}

// Fields 17 to 20, the last without a comma.
void AppendBunkFields(QString& line, const PersonValues& person) {
    Data::AppendQuotedCSV(line, person.BunkName);
    line += QLatin1Char(',');
    Data::AppendQuotedCSV(line, person.BunkOrder);
    line += QLatin1Char(',');
    Data::AppendQuotedCSV(line, person.UnitName);
    line += QLatin1Char(',');
    Data::AppendQuotedCSV(line, person.UnitOrder);
}

void AppendStaffPart(QString& line, const PersonValues& person, QString& name) {
    line += QLatin1String("Staff,");
    AppendNameFields(line, person, name);
    Data::AppendQuotedCSV(line, Util5::GetSTktLevelIndicator(person.Level));
    line += QLatin1Char(',');
    AppendBunkFields(line, person);
}

void AppendCamperPart(QString& line, const PersonValues& person, QString& name) {
    line += QLatin1String("Camper,");
    AppendNameFields(line, person, name);
    line += QLatin1Char(',');
    AppendBunkFields(line, person);
}

// The columns of a person read, found once per read rather than by name for every row.
struct PersonColumns {
    explicit PersonColumns(const Data::RowSet& rs)
        : eventID(rs.ColumnIndex(QStringLiteral("EventID"))),
          level(rs.ColumnIndex(QStringLiteral("Level"))),
          firstname(rs.ColumnIndex(QStringLiteral("Firstname"))),
          lastname(rs.ColumnIndex(QStringLiteral("Lastname"))),
          nickname(rs.ColumnIndex(QStringLiteral("Nickname"))),
          bunkName(rs.ColumnIndex(QStringLiteral("BunkName"))),
          bunkOrder(rs.ColumnIndex(QStringLiteral("BunkOrder"))),
          unitName(rs.ColumnIndex(QStringLiteral("UnitName"))),
          unitOrder(rs.ColumnIndex(QStringLiteral("UnitOrder"))) {}
    int eventID, level, firstname, lastname, nickname, bunkName, bunkOrder, unitName, unitOrder;
};

// Reads the current row into p, whose texts are replaced rather than made anew.
void ReadPerson(const Data::RowSet& rs, const PersonColumns& c, PersonValues& p) {
    p.Firstname = rs.StringValue(c.firstname);
    p.Lastname = rs.StringValue(c.lastname);
    p.Nickname = rs.StringValue(c.nickname);
    p.BunkName = rs.StringValue(c.bunkName);
    p.BunkOrder = rs.StringValue(c.bunkOrder);
    p.UnitName = rs.StringValue(c.unitName);
    p.UnitOrder = rs.StringValue(c.unitOrder);
    p.Level = c.level >= 0 ? rs.IntegerValue(c.level) : 0;
}

using Dates = QMap<QPair<qint64, qint64>, QDate>;

// The date of week and day, from dates when it holds them, else from the calendar and kept in dates: each date
// is computed once (the calendar's local time asks the system for its time zone on every call).
QDate DateOf(Dates& dates, qint64 week, qint64 day) {
    const auto found = dates.constFind({week, day});
    if (found != dates.cend()) return found.value();
    return dates.insert({week, day}, Data::CampDate(week, day).date()).value();
}

EventValues ReadEvent(const Data::RowSet& rs, Dates& dates) {
    EventValues e;
    e.EventID = rs.IntegerValue(QStringLiteral("EventID"));
    e.Week = rs.IntegerValue(QStringLiteral("Week"));
    e.Day = rs.IntegerValue(QStringLiteral("Day"));
    e.DayOfCamp = rs.IntegerValue(QStringLiteral("DayOfCamp"));
    e.Date = DateOf(dates, e.Week, e.Day);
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
// (B), each person's values once per event: one row per event and seven values, with the lowest StaffID of the
// persons who share them (whose values the export writes from persons read once). The event's date is the calendar's,
// given per week and weekday from the events read. Who holds a ticket in a slot is asked as NOT EXISTS over the events'
// days: the server turns it into one set of (person, day, period) with a key on all three, looked up once per camper of
// a booked bunk. (As a LEFT JOIN to a derived set the server keyed that set on day and period alone and walked every
// ticket of the slot for each camper.)
bool SelectCampers(Data::RowSet& rs, const Dates& dates, qint64 first, qint64 last, qint64 firstDay, qint64 lastDay) {
    QString dateCase = QStringLiteral("CASE");
    QVariantList dateValues;
    for (auto it = dates.cbegin(); it != dates.cend(); ++it) {
        dateCase += QStringLiteral(" WHEN e.Week=? AND e.Day=? THEN ?");
        dateValues << it.key().first << it.key().second << (it.value().isValid() ? QVariant(it.value()) : QVariant());
    }
    dateCase += QStringLiteral(" ELSE NULL END");

    const QString sql =
        QStringLiteral(
            "SELECT x.EventID, MIN(pe.StaffID) AS StaffID"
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
            " WHERE s.StaffType>=10 AND DATE(s.StartDate)<=ev.EventDate AND DATE(s.EndDate)>=ev.EventDate"
            " AND NOT EXISTS (SELECT 1 FROM ctkt c2 JOIN event e2 ON e2.EventID=c2.EventID"
            " WHERE e2.DayOfCamp>=? AND e2.DayOfCamp<=? AND c2.CamperStaffID=s.StaffID"
            " AND e2.DayOfCamp=ev.DayOfCamp AND e2.PeriodID=ev.PeriodID)"
            ") x") +
        QLatin1String(kPersonJoins) +
        QStringLiteral(
            " GROUP BY x.EventID, pe.Lastname, pe.Firstname, pe.Nickname, b.Name, b.DisplayOrder, u.Name,"
            " u.DisplayOrder"
            " ORDER BY x.EventID, pe.Lastname, pe.Firstname, pe.Nickname, b.Name, b.DisplayOrder, u.Name,"
            " u.DisplayOrder");
    const QVariantList ids{first, last};
    QVariantList values = Range() + ids;
    values << dateValues << Range() << ids << firstDay << lastDay;
    return Data::DBSelect(rs, sql, values);
}

using Persons = QHash<qint64, PersonValues>;

// Every person's values by StaffID, for the camper lines: a batch's camper read then carries two numbers a line
// rather than seven texts, so what a batch holds does not grow with the campers of its events.
bool ReadPersons(Persons& persons) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT pe.StaffID, ") + QLatin1String(kPersonColumns) +
                                QStringLiteral(" FROM staff pe LEFT JOIN bunk b ON b.BunkID=pe.BunkID"
                                               " LEFT JOIN unit u ON u.UnitID=b.UnitID")))
        return false;
    const PersonColumns columns(rs);
    const int id = rs.ColumnIndex(QStringLiteral("StaffID"));
    persons.reserve(rs.RowCount());
    for (; !rs.AtEnd(); rs.MoveNext()) ReadPerson(rs, columns, persons[rs.IntegerValue(id)]);
    return true;
}

// Moves rs past the rows of events before eventID; True while it stands on a row of eventID.
bool AtEvent(Data::RowSet& rs, int eventColumn, qint64 eventID) {
    while (!rs.AtEnd() && rs.IntegerValue(eventColumn) < eventID) rs.MoveNext();
    return !rs.AtEnd() && rs.IntegerValue(eventColumn) == eventID;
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
    QString part, name;
    AppendStaffPart(part, person, name);
    return part;
}

QString CamperPart(const PersonValues& person) {
    QString part, name;
    AppendCamperPart(part, person, name);
    return part;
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
                                 "SELECT STRAIGHT_JOIN e.EventID, e.Week, e.Day, e.DayOfCamp, e.PeriodID,"
                                 " t.Description AS ETypeDesc, p.Name AS PeriodName,"
                                 " p.DisplayOrder AS PeriodOrder, d.Description AS DepartmentDesc,"
                                 " ar.Name AS AreaName, a.Name AS ActName, al.Name AS LocationName") +
                             QLatin1String(kEventFrom) +
                             QStringLiteral(" AND e.EventID>? ORDER BY e.EventID LIMIT %1").arg(EventsPerRead);
    qint64 done = 0;
    qint64 after = std::numeric_limits<qint64>::min();
    YieldTimer yield;
    // Lines are gathered in one text, kept from line to line, and written when it is long: no text per field or
    // per line.
    QString lines;
    lines.reserve(CharsPerWrite + 1024);
    QString name;
    PersonValues person;
    Dates known;  // every date met so far
    Persons persons;
    if (!ReadPersons(persons)) persons.clear();
    for (;;) {
        Data::RowSet events;
        if (!Data::DBSelect(events, eventSql, Range() + QVariantList{after})) {
            ClearProgress(sink);
            return false;
        }
        if (events.AtEnd()) break;
        Dates dates;  // the batch's
        qint64 firstDay = std::numeric_limits<qint64>::max(), lastDay = std::numeric_limits<qint64>::min();
        const qint64 first = events.IntegerValue(QStringLiteral("EventID"));
        qint64 last = first;
        for (; !events.AtEnd(); events.MoveNext()) {
            const qint64 week = events.IntegerValue(QStringLiteral("Week"));
            const qint64 day = events.IntegerValue(QStringLiteral("Day"));
            dates.insert({week, day}, DateOf(known, week, day));
            firstDay = std::min(firstDay, events.IntegerValue(QStringLiteral("DayOfCamp")));
            lastDay = std::max(lastDay, events.IntegerValue(QStringLiteral("DayOfCamp")));
            last = events.IntegerValue(QStringLiteral("EventID"));
        }
        events.MoveFirst();
        Data::RowSet staff;
        Data::RowSet campers;
        if (!SelectStaff(staff, first, last)) staff = Data::RowSet();
        if (!SelectCampers(campers, dates, first, last, firstDay, lastDay)) campers = Data::RowSet();

        const PersonColumns staffColumns(staff);
        const int camperEvent = campers.ColumnIndex(QStringLiteral("EventID"));
        const int camperID = campers.ColumnIndex(QStringLiteral("StaffID"));
        for (; !events.AtEnd(); events.MoveNext()) {
            const EventValues event = ReadEvent(events, known);
            const QString eventPart = EventPart(event);
            for (bool on = AtEvent(staff, staffColumns.eventID, event.EventID); on;
                 on = AtEvent(staff, staffColumns.eventID, event.EventID)) {
                ReadPerson(staff, staffColumns, person);
                lines += eventPart;
                AppendStaffPart(lines, person, name);
                lines += QLatin1Char('\n');
                staff.MoveNext();
            }
            for (bool on = AtEvent(campers, camperEvent, event.EventID); on;
                 on = AtEvent(campers, camperEvent, event.EventID)) {
                const auto found = persons.constFind(campers.IntegerValue(camperID));
                // A person added after the persons were read has no values to write.
                if (found != persons.cend()) {
                    lines += eventPart;
                    AppendCamperPart(lines, found.value(), name);
                    lines += QLatin1Char('\n');
                }
                campers.MoveNext();
            }
            if (lines.size() >= CharsPerWrite) {
                writer.Write(lines);
                lines.resize(0);
            }
            ++done;
            sink.SetProgress(Progress(done, total));
            yield();
        }
        after = last;
    }
    writer.Write(lines);

    const bool written = writer.Commit();
    ClearProgress(sink);
    if (!written) return false;
    writer.ShowExported(kWhat);
    return true;
}

}  // namespace ScheduleDataExport
