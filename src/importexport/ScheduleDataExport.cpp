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
#include <tuple>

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

// The camper lines of the exported events with IDs first to last, as (EventID, StaffID) pairs in no order: the
// non-hidden camper tickets (A) and the campers of a ticketed bunk in camp on the event's date who hold no camper
// ticket in its camp day and period (B). A person may come more than once; the caller orders and merges them by the
// persons' values. The event's date is the calendar's, given per week and weekday from the events read. Who holds a
// ticket in a slot is asked as NOT EXISTS, which the server turns into one keyed set of (person, day, period) over
// the days given: bunkDays, the days of the batch's bunk-ticketed events, so that a batch whose events spread over
// the season (signup events made after the bunk events) still reads only the tickets of its own bunk days. Without
// bunk days there is no (B); an event booked after it was read gives no (B) lines, as when it was read. No grouping or
// sorting on the server: a work table keyed on the persons' texts grew past memory on the large batches.
bool SelectCampers(Data::RowSet& rs, const Dates& dates, qint64 first, qint64 last, const QList<qint64>& bunkDays) {
    // From the batch's events to their tickets (STRAIGHT_JOIN): on a batch with many camper tickets the server
    // otherwise chose to scan every camper ticket of the season.
    QString sql = QStringLiteral(
        "SELECT STRAIGHT_JOIN c.EventID, c.CamperStaffID AS StaffID FROM event e JOIN ctkt c ON c.EventID=e.EventID"
        " WHERE e.DayOfCamp>=? AND e.DayOfCamp<=? AND e.HiddenEvent=0 AND e.EventID>=? AND e.EventID<=?"
        " AND c.Hidden=0");
    const QVariantList ids{first, last};
    QVariantList values = Range() + ids;
    if (bunkDays.isEmpty()) return Data::DBSelect(rs, sql, values);

    QString dateCase = QStringLiteral("CASE");
    QVariantList dateValues;
    for (auto it = dates.cbegin(); it != dates.cend(); ++it) {
        dateCase += QStringLiteral(" WHEN e.Week=? AND e.Day=? THEN ?");
        dateValues << it.key().first << it.key().second << (it.value().isValid() ? QVariant(it.value()) : QVariant());
    }
    dateCase += QStringLiteral(" ELSE NULL END");
    QString dayList;
    QVariantList dayValues;
    for (const qint64 day : bunkDays) {
        dayList += dayList.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
        dayValues << day;
    }

    sql += QStringLiteral(
               " UNION ALL "
               "SELECT ev.EventID, s.StaffID FROM (SELECT e.EventID, e.DayOfCamp, e.PeriodID, ") +
           dateCase +
           QStringLiteral(
               " AS EventDate FROM event e WHERE e.DayOfCamp>=? AND e.DayOfCamp<=? AND e.HiddenEvent=0"
               " AND e.EventID>=? AND e.EventID<=? AND e.DayOfCamp IN (") +
           dayList +
           QStringLiteral(
               ")) ev"
               " JOIN btkt bt ON bt.EventID=ev.EventID"
               " JOIN staff s ON s.BunkID=bt.BunkID"
               " WHERE s.StaffType>=10 AND DATE(s.StartDate)<=ev.EventDate AND DATE(s.EndDate)>=ev.EventDate"
               " AND NOT EXISTS (SELECT 1 FROM ctkt c2 JOIN event e2 ON e2.EventID=c2.EventID"
               " WHERE e2.DayOfCamp IN (") +
           dayList +
           QStringLiteral(
               ") AND c2.CamperStaffID=s.StaffID"
               " AND e2.DayOfCamp=ev.DayOfCamp AND e2.PeriodID=ev.PeriodID)");
    values << dateValues << Range() << ids << dayValues << dayValues;
    return Data::DBSelect(rs, sql, values);
}

// A person's values and their place among all persons' values in the server's order (its collation): persons
// whose values the server holds equal share a place.
struct Person {
    PersonValues values;
    qint64 place = 0;
};
using Persons = QHash<qint64, Person>;

// Every person's values by StaffID, for the camper lines: a batch's camper read then carries two numbers a line
// rather than seven texts, so what a batch holds does not grow with the campers of its events.
bool ReadPersons(Persons& persons) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT pe.StaffID, ") + QLatin1String(kPersonColumns) +
                                QStringLiteral(", DENSE_RANK() OVER (ORDER BY pe.Lastname, pe.Firstname, pe.Nickname,"
                                               " b.Name, b.DisplayOrder, u.Name, u.DisplayOrder) AS Place"
                                               " FROM staff pe LEFT JOIN bunk b ON b.BunkID=pe.BunkID"
                                               " LEFT JOIN unit u ON u.UnitID=b.UnitID")))
        return false;
    const PersonColumns columns(rs);
    const int id = rs.ColumnIndex(QStringLiteral("StaffID"));
    const int place = rs.ColumnIndex(QStringLiteral("Place"));
    persons.reserve(rs.RowCount());
    for (; !rs.AtEnd(); rs.MoveNext()) {
        Person& p = persons[rs.IntegerValue(id)];
        ReadPerson(rs, columns, p.values);
        p.place = rs.IntegerValue(place);
    }
    return true;
}

// One camper line of a batch: its event, the person's place and StaffID.
struct CamperLine {
    qint64 eventID;
    qint64 place;
    qint64 staffID;
    bool operator<(const CamperLine& o) const {
        return std::tie(eventID, place, staffID) < std::tie(o.eventID, o.place, o.staffID);
    }
};

// The batch's camper lines in the order written: by event, then by the persons' values; of the persons of an event
// who share their values (or come twice) only the one with the lowest StaffID. A person added after the persons
// were read has no values to write and is left out.
QVector<CamperLine> CamperLines(Data::RowSet& rs, const Persons& persons) {
    QVector<CamperLine> lines;
    lines.reserve(rs.RowCount());
    const int eventColumn = rs.ColumnIndex(QStringLiteral("EventID"));
    const int staffColumn = rs.ColumnIndex(QStringLiteral("StaffID"));
    for (; !rs.AtEnd(); rs.MoveNext()) {
        const qint64 staffID = rs.IntegerValue(staffColumn);
        const auto found = persons.constFind(staffID);
        if (found != persons.cend()) lines.append({rs.IntegerValue(eventColumn), found->place, staffID});
    }
    std::sort(lines.begin(), lines.end());
    const auto sameValues = [](const CamperLine& a, const CamperLine& b) {
        return a.eventID == b.eventID && a.place == b.place;
    };
    lines.erase(std::unique(lines.begin(), lines.end(), sameValues), lines.end());
    return lines;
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
                                 " ar.Name AS AreaName, a.Name AS ActName, al.Name AS LocationName,"
                                 " EXISTS (SELECT 1 FROM btkt bt WHERE bt.EventID=e.EventID) AS Booked") +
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
        Dates dates;             // the batch's
        QList<qint64> bunkDays;  // the camp days of the batch's bunk-ticketed events, in order, each once
        const qint64 first = events.IntegerValue(QStringLiteral("EventID"));
        qint64 last = first;
        for (; !events.AtEnd(); events.MoveNext()) {
            const qint64 week = events.IntegerValue(QStringLiteral("Week"));
            const qint64 day = events.IntegerValue(QStringLiteral("Day"));
            dates.insert({week, day}, DateOf(known, week, day));
            if (events.BooleanValue(QStringLiteral("Booked"))) {
                const qint64 dayOfCamp = events.IntegerValue(QStringLiteral("DayOfCamp"));
                const auto at = std::lower_bound(bunkDays.begin(), bunkDays.end(), dayOfCamp);
                if (at == bunkDays.end() || *at != dayOfCamp) bunkDays.insert(at, dayOfCamp);
            }
            last = events.IntegerValue(QStringLiteral("EventID"));
        }
        events.MoveFirst();
        Data::RowSet staff;
        Data::RowSet campers;
        if (!SelectStaff(staff, first, last)) staff = Data::RowSet();
        if (!SelectCampers(campers, dates, first, last, bunkDays)) campers = Data::RowSet();
        const QVector<CamperLine> camperLines = CamperLines(campers, persons);
        campers = Data::RowSet();
        auto camperLine = camperLines.cbegin();

        const PersonColumns staffColumns(staff);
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
            while (camperLine != camperLines.cend() && camperLine->eventID < event.EventID) ++camperLine;
            for (; camperLine != camperLines.cend() && camperLine->eventID == event.EventID; ++camperLine) {
                lines += eventPart;
                AppendCamperPart(lines, persons.constFind(camperLine->staffID)->values, name);
                lines += QLatin1Char('\n');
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
