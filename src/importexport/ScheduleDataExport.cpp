#include "importexport/ScheduleDataExport.h"

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Lookups.h"
#include "importexport/ExportWriter.h"
#include "importexport/ProgressSink.h"
#include "util/Util4.h"
#include "util/Yield.h"
#include "output/CsvQuoting.h"

#include <QHash>
#include <QMap>
#include <QPair>
#include <QSet>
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

// The exported events: in the active days, not hidden, with every partner present but the optional type and the
// location's area (a location added and never saved has none yet: its events are exported with an empty area).
// Read from the event (STRAIGHT_JOIN) and each partner by its key (the department's few rows would otherwise be
// scanned through a join buffer): a batch then walks the events in EventID order and stops at its last, where
// otherwise every batch read and sorted all the events after the one before it.
const char* const kEventFrom =
    " FROM event e"
    " JOIN act a ON a.ActID=e.ActID"
    " JOIN actloc al ON al.ActLocID=e.ActLocID AND al.ActID=a.ActID"
    " JOIN loc l ON l.LocID=al.LocID"
    " LEFT JOIN area ar ON ar.AreaID=l.AreaID"
    " JOIN period p ON p.PeriodID=e.PeriodID"
    " JOIN dept d FORCE INDEX (PRIMARY) ON d.DeptID=a.DeptID"
    " LEFT JOIN etype t ON t.ETypeID=e.ETypeID"
    " WHERE e.DayOfCamp>=? AND e.DayOfCamp<=? AND e.HiddenEvent=0";

// The person's own bunk and its unit, as texts so that a missing one reads as empty.
const char* const kPersonColumns =
    "pe.Firstname, pe.Lastname, pe.Nickname, b.Name AS BunkName, b.DisplayOrder AS BunkOrder,"
    " u.Name AS UnitName, u.DisplayOrder AS UnitOrder";

QString Field(const QString& text) {
    return CsvQuoting::Quoted(text);
}

QString Field(qint64 number) {
    return CsvQuoting::Quoted(QString::number(number));
}

// Fields 14 and 15, appended to line; name is room for the first name with its nickname, kept between persons.
void AppendNameFields(QString& line, const PersonValues& person, QString& name) {
    if (person.Nickname.isEmpty()) {
        CsvQuoting::AppendQuoted(line, person.Firstname);
    } else {
        name.resize(0);
        name += person.Firstname;
        name += QLatin1String(" \"");
        name += person.Nickname;
        name += QLatin1Char('"');
        CsvQuoting::AppendQuoted(line, name);
    }
    line += QLatin1Char(',');
    CsvQuoting::AppendQuoted(line, person.Lastname);
    line += QLatin1Char(',');
}

// Fields 17 to 20, the last without a comma.
void AppendBunkFields(QString& line, const PersonValues& person) {
    CsvQuoting::AppendQuoted(line, person.BunkName);
    line += QLatin1Char(',');
    CsvQuoting::AppendQuoted(line, person.BunkOrder);
    line += QLatin1Char(',');
    CsvQuoting::AppendQuoted(line, person.UnitName);
    line += QLatin1Char(',');
    CsvQuoting::AppendQuoted(line, person.UnitOrder);
}

void AppendStaffPart(QString& line, const PersonValues& person, QString& name) {
    line += QLatin1String("Staff,");
    AppendNameFields(line, person, name);
    CsvQuoting::AppendQuoted(line, Util5::GetSTktLevelIndicator(person.Level));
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

// The staff tickets of the exported events with IDs first to last, in no order: the caller orders them by event
// and then by the persons' names, from the persons read once (no sort on the persons' texts on the server).
bool SelectStaff(Data::RowSet& rs, qint64 first, qint64 last) {
    return Data::DBSelect(rs,
                          QStringLiteral("SELECT x.EventID, x.StaffID, x.Level, x.StktID"
                                         " FROM stkt x JOIN event e ON e.EventID=x.EventID"
                                         " WHERE e.DayOfCamp>=? AND e.DayOfCamp<=? AND e.HiddenEvent=0"
                                         " AND x.EventID>=? AND x.EventID<=?"),
                          Range() + QVariantList{first, last});
}

// The camper part of a batch of the exported events with IDs first to last, in one read of rows (Kind, A, B, C) in
// no order:
// - Kind 0, the non-hidden camper tickets: A the event, B the person;
// - Kind 1, the bunk tickets of the events found booked when the events were read: A the event, B the bunk;
// - Kind 2, who holds a camper ticket (hidden or not, on any event) in the camp days readDays (those of the booked
//   events not read for the batch before): A the person, B the camp day, C the period.
// The campers of a ticketed bunk in camp on the event's date who hold no ticket in its camp day and period are then
// found here from the persons read once: the server sends the batch's few bunk tickets and slot holders rather than
// a row per camper of every booked bunk. Without bunk days there are no Kind 1 rows, without readDays no Kind 2.
// Each branch walks from the batch's events (STRAIGHT_JOIN): on a batch with many camper tickets the server
// otherwise chose to scan every camper ticket of the season. No grouping or sorting on the server: a work table
// keyed on the persons' texts grew past memory on the large batches.
bool SelectCampers(Data::RowSet& rs, qint64 first, qint64 last, const QList<qint64>& bunkDays,
                   const QList<qint64>& readDays) {
    QString sql = QStringLiteral(
        "SELECT STRAIGHT_JOIN 0 AS Kind, c.EventID AS A, c.CamperStaffID AS B, 0 AS C"
        " FROM event e JOIN ctkt c ON c.EventID=e.EventID"
        " WHERE e.DayOfCamp>=? AND e.DayOfCamp<=? AND e.HiddenEvent=0 AND e.EventID>=? AND e.EventID<=?"
        " AND c.Hidden=0");
    const QVariantList ids{first, last};
    QVariantList values = Range() + ids;
    if (bunkDays.isEmpty()) return Data::DBSelect(rs, sql, values);

    const auto placeholders = [&values](const QList<qint64>& days) {
        QString list;
        for (const qint64 day : days) {
            list += list.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
            values << day;
        }
        return list;
    };
    values << Range() << ids;
    sql += QStringLiteral(
               " UNION ALL "
               "SELECT STRAIGHT_JOIN 1, bt.EventID, bt.BunkID, 0 FROM event e JOIN btkt bt ON bt.EventID=e.EventID"
               " WHERE e.DayOfCamp>=? AND e.DayOfCamp<=? AND e.HiddenEvent=0 AND e.EventID>=? AND e.EventID<=?"
               " AND e.DayOfCamp IN (") +
           placeholders(bunkDays) + QLatin1Char(')');
    if (!readDays.isEmpty())
        sql += QStringLiteral(
                   " UNION ALL "
                   "SELECT STRAIGHT_JOIN 2, c2.CamperStaffID, e2.DayOfCamp, e2.PeriodID"
                   " FROM event e2 JOIN ctkt c2 ON c2.EventID=e2.EventID WHERE e2.DayOfCamp IN (") +
               placeholders(readDays) + QLatin1Char(')');
    return Data::DBSelect(rs, sql, values);
}

// A date as one number, yyyymmdd, as the server compares dates; -1 for none.
qint64 DateKey(const QDate& date) {
    return date.isValid() ? qint64(date.year()) * 10000 + date.month() * 100 + date.day() : -1;
}

// A person's values and their place among all persons' values in the server's order (its collation): persons
// whose values the server holds equal share a place; namePlace is the same over the names alone (last, first,
// nickname). The first and last day in camp as DateKey (-1 when none).
struct Person {
    PersonValues values;
    qint64 place = 0;
    qint64 namePlace = 0;
    qint64 startKey = -1;
    qint64 endKey = -1;
};
struct Persons {
    QHash<qint64, Person> byID;
    QHash<qint64, QVector<qint64>> campersOfBunk;  // the StaffIDs of the campers (type 10 and up) of each bunk
};

// Every person's values by StaffID, for the camper lines: a batch's camper read then carries numbers rather than
// texts, so what a batch holds does not grow with the campers of its events.
bool ReadPersons(Persons& persons) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT pe.StaffID, pe.StaffType, pe.BunkID,"
                                           " DATE(pe.StartDate)+0 AS StartKey, DATE(pe.EndDate)+0 AS EndKey, ") +
                                QLatin1String(kPersonColumns) +
                                QStringLiteral(", DENSE_RANK() OVER (ORDER BY pe.Lastname, pe.Firstname, pe.Nickname,"
                                               " b.Name, b.DisplayOrder, u.Name, u.DisplayOrder) AS Place,"
                                               " DENSE_RANK() OVER (ORDER BY pe.Lastname, pe.Firstname,"
                                               " pe.Nickname) AS NamePlace"
                                               " FROM staff pe LEFT JOIN bunk b ON b.BunkID=pe.BunkID"
                                               " LEFT JOIN unit u ON u.UnitID=b.UnitID")))
        return false;
    const PersonColumns columns(rs);
    const int id = rs.ColumnIndex(QStringLiteral("StaffID"));
    const int type = rs.ColumnIndex(QStringLiteral("StaffType"));
    const int bunk = rs.ColumnIndex(QStringLiteral("BunkID"));
    const int start = rs.ColumnIndex(QStringLiteral("StartKey"));
    const int end = rs.ColumnIndex(QStringLiteral("EndKey"));
    const int place = rs.ColumnIndex(QStringLiteral("Place"));
    const int namePlace = rs.ColumnIndex(QStringLiteral("NamePlace"));
    persons.byID.reserve(rs.RowCount());
    for (; !rs.AtEnd(); rs.MoveNext()) {
        const qint64 staffID = rs.IntegerValue(id);
        Person& p = persons.byID[staffID];
        ReadPerson(rs, columns, p.values);
        p.place = rs.IntegerValue(place);
        p.namePlace = rs.IntegerValue(namePlace);
        p.startKey = rs.Value(start).isNull() ? -1 : rs.IntegerValue(start);
        p.endKey = rs.Value(end).isNull() ? -1 : rs.IntegerValue(end);
        if (rs.IntegerValue(type) >= 10 && !rs.Value(bunk).isNull())
            persons.campersOfBunk[rs.IntegerValue(bunk)].append(staffID);
    }
    return true;
}

// A booked event's camp day, period and date (DateKey).
struct Slot {
    qint64 dayOfCamp;
    qint64 periodID;
    qint64 dateKey;
};

// A person holding a camper ticket in a period (of a camp day).
struct Holding {
    qint64 staffID, periodID;
    bool operator==(const Holding& o) const { return staffID == o.staffID && periodID == o.periodID; }
};
size_t qHash(const Holding& h, size_t seed = 0) {
    return qHashMulti(seed, h.staffID, h.periodID);
}
// Who holds a camper ticket in each camp day read, kept for the next batch: batches in day order share the days at
// their edges, so each day is read about once.
using Held = QHash<qint64, QSet<Holding>>;

// One camper line of a batch: its event, the person's place and StaffID.
struct CamperLine {
    qint64 eventID;
    qint64 place;
    qint64 staffID;
    bool operator<(const CamperLine& o) const {
        return std::tie(eventID, place, staffID) < std::tie(o.eventID, o.place, o.staffID);
    }
};

// The batch's camper lines from the rows of SelectCampers, in the order written: by event, then by the persons'
// values; of the persons of an event who share their values (or come twice) only the one with the lowest StaffID. A
// person added after the persons were read has no values to write and is left out. A bunk's camper counts when in
// camp on the event's date (a date of neither the calendar nor the person counts as outside) and without a ticket in
// the event's camp day and period.
QVector<CamperLine> CamperLines(Data::RowSet& rs, const Persons& persons, const QHash<qint64, Slot>& booked,
                                Held& held) {
    const int kind = rs.ColumnIndex(QStringLiteral("Kind"));
    const int a = rs.ColumnIndex(QStringLiteral("A"));
    const int b = rs.ColumnIndex(QStringLiteral("B"));
    const int c = rs.ColumnIndex(QStringLiteral("C"));
    for (; !rs.AtEnd(); rs.MoveNext()) {
        if (rs.IntegerValue(kind) == 2) held[rs.IntegerValue(b)].insert({rs.IntegerValue(a), rs.IntegerValue(c)});
    }
    QVector<CamperLine> lines;
    lines.reserve(rs.RowCount());
    const auto add = [&](qint64 eventID, qint64 staffID) {
        const auto found = persons.byID.constFind(staffID);
        if (found != persons.byID.cend()) lines.append({eventID, found->place, staffID});
    };
    for (rs.MoveFirst(); !rs.AtEnd(); rs.MoveNext()) {
        const qint64 k = rs.IntegerValue(kind);
        if (k == 0) {
            add(rs.IntegerValue(a), rs.IntegerValue(b));
        } else if (k == 1) {
            const qint64 eventID = rs.IntegerValue(a);
            const auto slot = booked.constFind(eventID);
            const auto campers = persons.campersOfBunk.constFind(rs.IntegerValue(b));
            if (slot == booked.cend() || slot->dateKey < 0 || campers == persons.campersOfBunk.cend()) continue;
            for (const qint64 staffID : *campers) {
                const Person& p = *persons.byID.constFind(staffID);  // every camper of a bunk is a person read
                if (p.startKey < 0 || p.endKey < 0 || p.startKey > slot->dateKey || p.endKey < slot->dateKey) continue;
                const auto day = held.constFind(slot->dayOfCamp);
                if (day != held.cend() && day->contains({staffID, slot->periodID})) continue;
                lines.append({eventID, p.place, staffID});
            }
        }
    }
    std::sort(lines.begin(), lines.end());
    const auto sameValues = [](const CamperLine& x, const CamperLine& y) {
        return x.eventID == y.eventID && x.place == y.place;
    };
    lines.erase(std::unique(lines.begin(), lines.end(), sameValues), lines.end());
    return lines;
}

// One staff line of a batch: its event, the person's place by name, the ticket, the person and the level.
struct StaffLine {
    qint64 eventID, namePlace, stktID, staffID, level;
    bool operator<(const StaffLine& o) const {
        return std::tie(eventID, namePlace, stktID) < std::tie(o.eventID, o.namePlace, o.stktID);
    }
};

// The batch's staff lines in the order written: by event, then by the persons' names, then by ticket. A person added
// after the persons were read is left out.
QVector<StaffLine> StaffLines(Data::RowSet& rs, const Persons& persons) {
    QVector<StaffLine> lines;
    lines.reserve(rs.RowCount());
    const int event = rs.ColumnIndex(QStringLiteral("EventID"));
    const int staff = rs.ColumnIndex(QStringLiteral("StaffID"));
    const int level = rs.ColumnIndex(QStringLiteral("Level"));
    const int stkt = rs.ColumnIndex(QStringLiteral("StktID"));
    for (; !rs.AtEnd(); rs.MoveNext()) {
        const qint64 staffID = rs.IntegerValue(staff);
        const auto found = persons.byID.constFind(staffID);
        if (found != persons.byID.cend())
            lines.append(
                {rs.IntegerValue(event), found->namePlace, rs.IntegerValue(stkt), staffID, rs.IntegerValue(level)});
    }
    std::sort(lines.begin(), lines.end());
    return lines;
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
    // without those lines. Booked tells the events with a bunk ticket, whose days the camper read needs.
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
    if (!ReadPersons(persons)) persons = Persons();
    Held held;
    qint64 personLines = 0;  // the lines after the heading
    for (;;) {
        Data::RowSet events;
        if (!Data::DBSelect(events, eventSql, Range() + QVariantList{after})) {
            ClearProgress(sink);
            return false;
        }
        if (events.AtEnd()) break;
        QList<qint64> bunkDays;      // the camp days of the batch's bunk-ticketed events, in order, each once
        QHash<qint64, Slot> booked;  // the batch's bunk-ticketed events
        const qint64 first = events.IntegerValue(QStringLiteral("EventID"));
        qint64 last = first;
        for (; !events.AtEnd(); events.MoveNext()) {
            if (events.BooleanValue(QStringLiteral("Booked"))) {
                const QDate date = DateOf(known, events.IntegerValue(QStringLiteral("Week")),
                                          events.IntegerValue(QStringLiteral("Day")));
                const qint64 dayOfCamp = events.IntegerValue(QStringLiteral("DayOfCamp"));
                booked.insert(events.IntegerValue(QStringLiteral("EventID")),
                              {dayOfCamp, events.IntegerValue(QStringLiteral("PeriodID")), DateKey(date)});
                const auto at = std::lower_bound(bunkDays.begin(), bunkDays.end(), dayOfCamp);
                if (at == bunkDays.end() || *at != dayOfCamp) bunkDays.insert(at, dayOfCamp);
            }
            last = events.IntegerValue(QStringLiteral("EventID"));
        }
        events.MoveFirst();
        Data::RowSet staff;
        Data::RowSet campers;
        if (!SelectStaff(staff, first, last)) staff = Data::RowSet();
        // The days kept from the batch before are not read again; those this batch does not need are let go.
        for (auto it = held.begin(); it != held.end();)
            it = std::binary_search(bunkDays.cbegin(), bunkDays.cend(), it.key()) ? std::next(it) : held.erase(it);
        QList<qint64> readDays;
        for (const qint64 day : bunkDays)
            if (!held.contains(day)) readDays << day;
        if (SelectCampers(campers, first, last, bunkDays, readDays)) {
            for (const qint64 day : readDays) held[day];  // read, even where nobody holds a ticket
        } else {
            campers = Data::RowSet();
        }
        const QVector<CamperLine> camperLines = CamperLines(campers, persons, booked, held);
        campers = Data::RowSet();
        auto camperLine = camperLines.cbegin();

        const QVector<StaffLine> staffLines = StaffLines(staff, persons);
        staff = Data::RowSet();
        auto staffLine = staffLines.cbegin();
        for (; !events.AtEnd(); events.MoveNext()) {
            const EventValues event = ReadEvent(events, known);
            const QString eventPart = EventPart(event);
            while (staffLine != staffLines.cend() && staffLine->eventID < event.EventID) ++staffLine;
            for (; staffLine != staffLines.cend() && staffLine->eventID == event.EventID; ++staffLine) {
                person = persons.byID.constFind(staffLine->staffID)->values;
                person.Level = staffLine->level;
                lines += eventPart;
                AppendStaffPart(lines, person, name);
                lines += QLatin1Char('\n');
                ++personLines;
            }
            while (camperLine != camperLines.cend() && camperLine->eventID < event.EventID) ++camperLine;
            for (; camperLine != camperLines.cend() && camperLine->eventID == event.EventID; ++camperLine) {
                lines += eventPart;
                AppendCamperPart(lines, persons.byID.constFind(camperLine->staffID)->values, name);
                lines += QLatin1Char('\n');
                ++personLines;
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
    if (personLines == 0)
        writer.ShowNothingExported(QStringLiteral("No event of the active days has staff or campers to export"));
    else
        writer.ShowExported(kWhat);
    return true;
}

}  // namespace ScheduleDataExport
