// The layers of a printed schedule. Each layer is one select over the printed days; the record's own events may
// share a cell (it then shows their number), every later layer only fills cells still empty.
#include "reports/Reporting.h"
#include "reports/Reporting_ScheduleCells.h"

#include "reports/ReportKit.h"

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "events/Events.h"
#include "output/vlp.h"
#include "util/Util5.h"
#include "util/Yield.h"
#include "data/Data_Lookups.h"
#include "data/Data_Batch.h"
#include "data/Data_ReadsAhead.h"
#include "people/People_Sets.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <optional>

namespace Reporting {

namespace {

const QString kLineBreak = QStringLiteral("\n");

// The computed columns of a layer's select, after "event.*".
struct SelectList {
    const char* actName;
    const char* includeBunkNames;
    const char* includeStaffNames;
    const char* includeEType;
    const char* etypeName;
    const char* eventHeader;  // nullptr: the layer has no header column
    const char* level;        // nullptr: the layer has no level column
};

// owner: empty for the single form's select (every event column, each event's bunk list by the server), else the
// set form's first column (GridOwner), with only the event columns the cells read and the bunk lists read apart.
QString Select(const SelectList& s, const QString& owner = QString()) {
    const bool set = !owner.isEmpty();
    QStringList items{
        set ? owner + QStringLiteral(" AS GridOwner, event.EventID, event.DayOfCamp, event.PeriodID, "
                                     "event.Custom")
            : QStringLiteral("event.*"),
        QString::fromLatin1(s.actName) + QStringLiteral(" AS ActName"),
        QStringLiteral("actloc.`Name` AS ActLocName"),
        QString::fromLatin1(s.includeBunkNames) + QStringLiteral(" AS IncludeBunkNames"),
        QString::fromLatin1(s.includeStaffNames) + QStringLiteral(" AS IncludeStaffNames"),
        QString::fromLatin1(s.includeEType) + QStringLiteral(" AS IncludeEType"),
        QString::fromLatin1(s.etypeName) + QStringLiteral(" AS ETypeName"),
        set ? QStringLiteral("'' AS BunkList") : QStringLiteral("GetBunkList(event.EventID) AS BunkList")};
    if (s.eventHeader) items << QString::fromLatin1(s.eventHeader) + QStringLiteral(" AS EventHeader");
    if (s.level) items << QString::fromLatin1(s.level) + QStringLiteral(" AS Level");
    return QStringLiteral("SELECT ") + items.join(QStringLiteral(", "));
}

// The events holding a ticket of the table (btkt, stkt, ctkt), not hidden.
QString TicketFrom(const QString& table) {
    return QStringLiteral(" FROM (((event INNER JOIN ") + table + QStringLiteral(" ON event.EventID = ") + table +
           QStringLiteral(
               ".EventID) LEFT JOIN act ON event.ActID = act.ActID) LEFT JOIN actloc ON event.ActLocID = "
               "actloc.ActLocID) LEFT JOIN etype ON event.ETypeID = etype.ETypeID WHERE HiddenEvent=0 ");
}

// The own-events select lists of each kind of schedule.
const SelectList kBunkOwn{"act.`NameOnSchedules`",
                          "act.BunkNameOnBunkSched",
                          "act.StaffNameOnBunkSched",
                          "act.ETypeNameOnBunkSched",
                          "etype.`NameOnBunkSched`",
                          "''",
                          "0"};
const SelectList kStaffOwn{"act.`NameOnSchedules`",
                           "act.BunkNameOnStaffSched",
                           "act.StaffNameOnStaffSched",
                           "1",
                           "etype.`Name`",
                           "''",
                           "stkt.Level"};
const SelectList kCamperOwn{"act.`NameOnSchedules`", "0", "0", "act.ETypeNameOnBunkSched", "etype.`Name`", "''", "0"};
// A CIT or CA works as staff too: camper tickets under the event type's description, staff tickets as "Staff: ".
const SelectList kWorkerCamperTickets{
    "act.`NameOnSchedules`",           "0", "0", "act.ETypeNameOnBunkSched", "etype.`Name`",
    "CONCAT(etype.Description, ': ')", "0"};
const SelectList kWorkerStaffTickets{"act.`Name`",   "0",         "0", "act.ETypeNameOnBunkSched",
                                     "etype.`Name`", "'Staff: '", "0"};

// Person kinds who are campers and staff at once.
constexpr qint64 kCITType = 12;
constexpr qint64 kCAType = 13;

// The columns a layer's rows are filed by, found once for its rows: a name looked up for every cell of a season's
// schedules was a tenth of their time. Found at the first row (a layer with no rows may have no columns at all); the
// columns only some layers give are asked for by name when a row needs them, as before.
struct Columns {
    explicit Columns(const MySQL::RowSet& rs)
        : day(rs.RequireColumn(QStringLiteral("DayOfCamp"))),
          period(rs.RequireColumn(QStringLiteral("PeriodID"))),
          event(rs.RequireColumn(QStringLiteral("EventID"))),
          custom(rs.RequireColumn(QStringLiteral("Custom"))),
          actName(rs.RequireColumn(QStringLiteral("ActName"))),
          includeEType(rs.RequireColumn(QStringLiteral("IncludeEType"))),
          etypeName(rs.RequireColumn(QStringLiteral("ETypeName"))),
          locName(rs.RequireColumn(QStringLiteral("ActLocName"))),
          bunkList(rs.ColumnIndex(QStringLiteral("BunkList"))),
          includeBunks(rs.ColumnIndex(QStringLiteral("IncludeBunkNames"))),
          includeStaff(rs.ColumnIndex(QStringLiteral("IncludeStaffNames"))) {}
    int day, period, event, custom, actName, includeEType, etypeName, locName;
    // -1: not in this layer's rows.
    int bunkList, includeBunks, includeStaff;
    static int Given(const MySQL::RowSet& rs, int column, const QString& name) {
        return column >= 0 ? column : rs.RequireColumn(name);
    }
};

// The cell of a row, or none when its period has no grid row or its day lies outside the cells.
bool CellOf(const ScheduleCall& call, const MySQL::RowSet& rs, const Columns& c, qint64& day, qint64& row) {
    day = rs.IntegerValue(c.day);
    row = call.PerIDToGridRow.value(rs.IntegerValue(c.period), -1);
    return row >= 0 && gridState.CEvents.Contains(day, row);
}

// What a layer files with each event.
struct Filing {
    bool withLevel = false;  // the staff ticket's level mark (own events)
    bool withFlags = true;   // the bunk and staff list flags of the row (else none)
    QString header;          // the cell's header line for an event that is not custom
    QString customHeader;    // and for a custom event
};

// Files the row's event in the empty cell (day, row).
void File(ScheduleCall& call, const MySQL::RowSet& rs, const Columns& c, qint64 day, qint64 row, const Filing& f) {
    const qint64 eventID = rs.IntegerValue(c.event);
    gridState.CEvents(day, row) = eventID;
    const QString custom = rs.StringValue(c.custom);
    // An empty text is not kept: a text not kept reads as empty, and a season's schedule files hundreds of events.
    if (!custom.isEmpty()) {
        call.EventText.insert(eventID, custom);
        call.EventLocName.remove(eventID);
        call.EventBunkList.remove(eventID);
        gridState.IncludeBunkNames(day, row) = false;
        gridState.IncludeStaffNames(day, row) = false;
        gridState.EventHeader(day, row) = f.customHeader;
        return;
    }
    QString text = rs.StringValue(c.actName);
    if (rs.BooleanValue(c.includeEType)) text = Util5::ActivityWithType(text, rs.StringValue(c.etypeName));
    if (f.withLevel) text += Util5::GetSTktLevelIndicator(rs.IntegerValue(QStringLiteral("Level")));
    call.EventText.insert(eventID, text);
    const auto keep = [eventID](QHash<qint64, QString>& texts, const QString& value) {
        if (value.isEmpty())
            texts.remove(eventID);
        else
            texts.insert(eventID, value);
    };
    keep(call.EventLocName, rs.StringValue(c.locName));
    keep(call.EventBunkList, call.sets ? call.sets->bunkLists.Of(eventID)
                                       : rs.StringValue(c.Given(rs, c.bunkList, QStringLiteral("BunkList"))));
    gridState.IncludeBunkNames(day, row) =
        f.withFlags && rs.BooleanValue(c.Given(rs, c.includeBunks, QStringLiteral("IncludeBunkNames")));
    gridState.IncludeStaffNames(day, row) =
        f.withFlags && rs.BooleanValue(c.Given(rs, c.includeStaff, QStringLiteral("IncludeStaffNames")));
    gridState.EventHeader(day, row) = f.header;
}

// Between rows the event loop runs now and then, except while a canvas paints the schedule from its paint event:
// a pass per row cost more than the rows of a season's schedules.
void YieldBetweenRows() {
    static YieldTimer yield;
    if (Data::Session.PrintTo != vlp::Destination::Canvas) yield();
}

// A later layer: its rows fill only empty cells, under the bunk word; they carry no level mark.
void FillEmptyCells(ScheduleCall& call, MySQL::RowSet rs, bool withFlags) {
    const QString bunkHeader = Data::Days.BunkWord + QStringLiteral(": ");
    const Filing filing{false, withFlags, bunkHeader, bunkHeader};
    std::optional<Columns> c;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        if (!c) c.emplace(rs);
        qint64 day = 0, row = 0;
        if (CellOf(call, rs, *c, day, row) && gridState.CEvents(day, row) == 0) File(call, rs, *c, day, row, filing);
        YieldBetweenRows();
    }
    rs.Close();
}
bool FillEmptyCells(ScheduleCall& call, const QString& sql, const QVariantList& values, bool withFlags) {
    MySQL::RowSet rs;
    if (!Data::DBSelect(rs, sql, values)) return false;
    FillEmptyCells(call, std::move(rs), withFlags);
    return true;
}

// A later layer's events come in the order they were made, so the same one fills a cell that two could fill
// whatever plan the server picks.
const QString kByEvent = QStringLiteral(" ORDER BY event.EventID");
const QString kByOwnerAndEvent = QStringLiteral(" ORDER BY GridOwner, EventID");

}  // namespace

QString ScheduleCall::DayRange() const {
    return QStringLiteral(" AND DayOfCamp>=") + QString::number(firstDay) + QStringLiteral(" AND DayOfCamp<=") +
           QString::number(lastDay);
}

qint64 SeasonLastDay() {
    return 7 * qMax<qint64>(Data::Days.MaxWeek, 0);
}

void ClampDays(qint64& firstDay, qint64& lastDay) {
    const qint64 last = SeasonLastDay();
    firstDay = qBound<qint64>(0, firstDay, last);
    lastDay = qBound<qint64>(0, lastDay, last);
    if (lastDay < firstDay) lastDay = firstDay;
}

QString PeriodLabel(const MySQL::RowSet& period) {
    const auto holdsText = [](const QString& header) {
        return !header.trimmed().isEmpty() && header.at(0) != QChar(0);
    };
    QString label = period.StringValue(QStringLiteral("Header1"));
    bool headed = holdsText(label);
    for (int i = 2; i <= 5; ++i) {
        const QString header = period.StringValue(QStringLiteral("Header") + QString::number(i));
        if (!holdsText(header)) continue;
        label += kLineBreak + header;
        headed = true;
    }
    // A period made with a name and order only has no header lines: its row is labelled with its name.
    if (!headed) return Util5::E8(Events::GetPeriodName(period.IntegerValue(QStringLiteral("PeriodID"))));
    return Util5::E8(label);
}

QString PeriodsSql() {
    return QStringLiteral("SELECT * FROM period ORDER BY `DisplayOrder`");
}

namespace {

void TakePeriods(ScheduleCall& call, MySQL::RowSet rs) {
    gridState.GridRowToPerID = QVector<qint64>(rs.RowCount(), 0);
    call.PerIDToGridRow.clear();
    call.periodLabel.clear();
    for (qint64 j = 0; !rs.AtEnd(); rs.MoveNext(), ++j) {
        const qint64 periodID = rs.IntegerValue(QStringLiteral("PeriodID"));
        gridState.GridRowToPerID[j] = periodID;
        call.PerIDToGridRow.insert(periodID, j);
        call.periodLabel.append(PeriodLabel(rs));
    }
    rs.Close();
}

bool IsWorker(qint64 staffType) {
    return staffType == kCITType || staffType == kCAType;
}

// The own events' select of the call's kind (empty for another kind). key gives the condition on a ticket table's
// record column; set: the set form's select, each row led by that column as GridOwner.
QString OwnSql(const ScheduleCall& call, bool worker, const std::function<QString(const QString&)>& key, bool set) {
    const QString range = call.DayRange();
    const auto owner = [set](const char* column) { return set ? QString::fromLatin1(column) : QString(); };
    switch (call.kind) {
        case RecordCode::Bunk:
            return Select(kBunkOwn, owner("btkt.BunkID")) + TicketFrom(QStringLiteral("btkt")) + range +
                   key(QStringLiteral("btkt.BunkID"));
        case RecordCode::Person:
            return Select(kStaffOwn, owner("stkt.StaffID")) + TicketFrom(QStringLiteral("stkt")) + range +
                   key(QStringLiteral("stkt.StaffID"));
        case RecordCode::Camper: {
            const QString camperTickets = TicketFrom(QStringLiteral("ctkt")) + range +
                                          QStringLiteral(" AND ctkt.Hidden=0") +
                                          key(QStringLiteral("ctkt.CamperStaffID"));
            if (worker)
                return Select(kWorkerCamperTickets, owner("ctkt.CamperStaffID")) + camperTickets +
                       QStringLiteral(" UNION ALL ") + Select(kWorkerStaffTickets, owner("stkt.StaffID")) +
                       TicketFrom(QStringLiteral("stkt")) + range + key(QStringLiteral("stkt.StaffID"));
            return Select(kCamperOwn, owner("ctkt.CamperStaffID")) + camperTickets;
        }
        default:
            return QString();
    }
}

// The camper's bunk layer: the events of the bunk the camper lives in.
const char* const kCamperBunkColumns =
    "act.`NameOnSchedules` AS ActName, actloc.`Name` AS ActLocName, act.ETypeNameOnBunkSched AS IncludeEType, "
    "etype.`Name` AS ETypeName";
const char* const kCamperBunkEvents =
    "((((event LEFT JOIN act ON event.ActID = act.ActID) LEFT JOIN actloc ON event.ActLocID = actloc.ActLocID) "
    "LEFT JOIN etype ON event.ETypeID = etype.ETypeID) INNER JOIN btkt ON event.EventID = btkt.EventID)";

// Columns 4 to 7 of the default staff layers of each kind: (unit layer, database layer).
bool DefaultLayers(qint64 kind, SelectList& unitLayer, SelectList& databaseLayer) {
    switch (kind) {
        case RecordCode::Bunk:
            unitLayer = databaseLayer = {"act.`NameOnSchedules`",
                                         "act.BunkNameOnBunkSched",
                                         "act.StaffNameOnBunkSched",
                                         "act.ETypeNameOnBunkSched",
                                         "etype.`NameOnBunkSched`",
                                         nullptr,
                                         nullptr};
            return true;
        case RecordCode::Person:
            unitLayer = {"act.`NameOnSchedules`",
                         "act.BunkNameOnStaffSched",
                         "act.StaffNameOnStaffSched",
                         "1",
                         "etype.`Name`",
                         nullptr,
                         nullptr};
            databaseLayer = {"act.`NameOnSchedules`",
                             "act.BunkNameOnBunkSched",
                             "act.StaffNameOnBunkSched",
                             "act.ETypeNameOnBunkSched",
                             "etype.`Name`",
                             nullptr,
                             nullptr};
            return true;
        case RecordCode::Camper:
            unitLayer = databaseLayer = {"act.`NameOnSchedules`", "0",     "0",    "act.ETypeNameOnBunkSched",
                                         "etype.`Name`",          nullptr, nullptr};
            return true;
        default:
            return false;
    }
}

const QString kDatabaseDefaultStaff =
    QStringLiteral(" And StaffID=(SELECT ParamValue From db WHERE ParamName='DefaultStaff')");

// The events of rows whose flag column is set.
void Flagged(const MySQL::RowSet& rows, const QString& flag, QSet<qint64>& events) {
    MySQL::RowSet rs = rows;
    const int column = rs.ColumnIndex(flag);
    if (column < 0) return;
    const int event = rs.ColumnIndex(QStringLiteral("EventID"));
    for (; !rs.AtEnd(); rs.MoveNext())
        if (MySQL::RowSet::ToBoolean(rs.Value(column))) events.insert(rs.IntegerValue(event));
}

}  // namespace

bool ReadByOwner(QHash<qint64, MySQL::RowSet>& byOwner, const QString& sql, const QVariantList& values) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql, values)) return false;
    ReportKit::SplitByKey(rs, QStringLiteral("GridOwner"), byOwner);
    return true;
}

QString HeadingSql(qint64 kind, bool owners) {
    const QString which = owners ? QStringLiteral(" IN (%1)") : QStringLiteral("=?");
    switch (kind) {
        case RecordCode::Bunk:
            return QStringLiteral("SELECT ") + (owners ? QStringLiteral("bunk.BunkID AS GridOwner, ") : QString()) +
                   QStringLiteral(
                       "bunk.`Name` AS BunkName, unit.`Name` AS UnitName FROM bunk LEFT JOIN unit ON bunk.UnitID = "
                       "unit.UnitID WHERE bunk.BunkID") +
                   which;
        case RecordCode::Person:
            return QStringLiteral("SELECT ") + (owners ? QStringLiteral("staff.StaffID AS GridOwner, ") : QString()) +
                   QStringLiteral(
                       "staff.Firstname, staff.Lastname, staff.UseNickname, staff.Nickname, staff.StaffType, "
                       "staff.Dept1ID, staff.Dept2ID, staff.Dept3ID, staff.Dept1Target, staff.Dept2Target, "
                       "staff.Dept3Target, unit.`Name` AS UnitName, bunk.`Name` AS BunkName FROM (staff LEFT JOIN unit "
                       "ON staff.UnitID=unit.UnitID) LEFT JOIN bunk ON staff.BunkID=bunk.BunkID WHERE staff.StaffID") +
                   which;
        case RecordCode::Camper:
            return QStringLiteral("SELECT ") + (owners ? QStringLiteral("staff.StaffID AS GridOwner, ") : QString()) +
                   QStringLiteral(
                       "staff.Firstname, staff.Lastname, staff.UseNickname, staff.Nickname, staff.StaffType, "
                       "staff.BunkID AS HomeBunkID, unit.`Name` AS UnitName, bunk.`Name` AS BunkName FROM (staff LEFT "
                       "JOIN unit ON staff.UnitID=unit.UnitID) LEFT JOIN bunk ON staff.BunkID=bunk.BunkID WHERE "
                       "staff.StaffID") +
                   which;
        default:
            return QString();
    }
}

// The reads of a part whose statements hang on no other read of the part, started together: the next part's are
// sent ahead while this part prints. What they read is the set form's select of each layer, its records named by
// the part's keys alone (a camper's bunk, a unit's default staff member through the records' own rows).
struct ScheduleSets::PartReads {
    QList<qint64> keys;
    Data::ReadsAhead reads;
    int headings = -1, own = -1, bunkEvents = -1, unitDefault = -1, unitLayer = -1;
};

namespace {

// The camper's own events, those of a camper who works as staff too with his staff tickets, in one select: the
// kind of camper is the row's own (a CIT or CA's camper tickets under the event type's description).
QString CamperOwnSql(const ScheduleCall& probe, const QString& in) {
    SelectList camper = kCamperOwn;
    camper.eventHeader =
        "IF((SELECT worker.StaffType FROM staff AS worker WHERE worker.StaffID = ctkt.CamperStaffID) IN (12, 13), "
        "CONCAT(etype.Description, ': '), '')";
    return Select(camper, QStringLiteral("ctkt.CamperStaffID")) + TicketFrom(QStringLiteral("ctkt")) +
           probe.DayRange() + QStringLiteral(" AND ctkt.Hidden=0 AND ctkt.CamperStaffID IN (") + in +
           QStringLiteral(") UNION ALL ") + Select(kWorkerStaffTickets, QStringLiteral("stkt.StaffID")) +
           TicketFrom(QStringLiteral("stkt")) + probe.DayRange() +
           QStringLiteral(
               " AND stkt.StaffID IN (SELECT StaffID FROM staff WHERE StaffType IN (12, 13) AND StaffID IN (") +
           in + QStringLiteral("))");
}

bool TakeByOwner(Data::ReadsAhead& reads, int n, QHash<qint64, MySQL::RowSet>& byOwner) {
    return ReportKit::TakeByKey(reads, n, QStringLiteral("GridOwner"), byOwner);
}

}  // namespace

std::shared_ptr<ScheduleSets::PartReads> ScheduleSets::StartPart(const QList<qint64>& keys) const {
    auto part = std::make_shared<PartReads>();
    part->keys = keys;
    SelectList unitSelect{}, databaseSelect{};
    if (keys.isEmpty() || !DefaultLayers(kind, unitSelect, databaseSelect)) return part;
    ScheduleCall probe;
    probe.kind = kind;
    probe.firstDay = firstDay;
    probe.lastDay = lastDay;
    const QString in = Data::Placeholders(keys.size());
    const QVariantList values = Data::KeyValues(keys);
    Data::ReadsAhead& reads = part->reads;
    part->headings = reads.Start(HeadingSql(kind, true).arg(in), values);
    if (kind == RecordCode::Camper) {
        part->own = reads.Start(CamperOwnSql(probe, in), values + values);
        // Each bunk's events once a part: a bunk's campers share them.
        part->bunkEvents = reads.Start(
            QStringLiteral("SELECT btkt.BunkID AS GridOwner, event.EventID, event.DayOfCamp, event.PeriodID, "
                           "event.Custom, ") +
                QString::fromLatin1(kCamperBunkColumns) + QStringLiteral(", '' AS BunkList FROM ") +
                QString::fromLatin1(kCamperBunkEvents) + QStringLiteral(" WHERE HiddenEvent=0 ") + probe.DayRange() +
                QStringLiteral(" AND btkt.BunkID IN (SELECT BunkID FROM staff WHERE StaffID IN (") + in +
                QStringLiteral("))") + kByOwnerAndEvent,
            values);
    } else {
        const auto inList = [&in](const QString& column) {
            return QStringLiteral(" AND ") + column + QStringLiteral(" IN (") + in + QLatin1Char(')');
        };
        part->own = reads.Start(OwnSql(probe, false, inList, true), values);
    }
    // The default staff member of each record's unit, and those members' events.
    const QString defaults =
        kind == RecordCode::Bunk
            ? QStringLiteral(
                  "SELECT bunk.BunkID AS GridOwner, unit.DefaultStaffID FROM unit INNER JOIN bunk ON "
                  "unit.UnitID=bunk.UnitID WHERE bunk.BunkID IN (%1)")
            : QStringLiteral(
                  "SELECT staff.StaffID AS GridOwner, unit.DefaultStaffID FROM staff INNER JOIN unit "
                  "ON staff.UnitID=unit.UnitID WHERE staff.StaffID IN (%1)");
    part->unitDefault = reads.Start(defaults.arg(in), values);
    part->unitLayer =
        reads.Start(Select(unitSelect, QStringLiteral("stkt.StaffID")) + TicketFrom(QStringLiteral("stkt")) +
                        probe.DayRange() + QStringLiteral(" AND stkt.StaffID IN (SELECT DefaultStaffID FROM (") +
                        defaults.arg(in) + QStringLiteral(") AS defaults)") + kByOwnerAndEvent,
                    values);
    return part;
}

QList<QList<qint64>> ScheduleParts(const QList<qint64>& ids) {
    QList<QList<qint64>> parts;
    qsizetype size = kFirstSchedulesPerRead;
    for (qsizetype at = 0; at < ids.size(); at += parts.last().size()) {
        parts << ids.mid(at, size);
        size = std::min(2 * size, kSchedulesPerRead);
    }
    return parts;
}

bool ScheduleSets::Read(const QList<qint64>& ids, const QList<QList<qint64>>& following) {
    headingsRead = false;
    complete = ReadParts(ids);
    // The next parts' reads go while this part prints: a part of a big season reads about as long as it prints.
    const qsizetype wanted = std::min(kPartsReadAhead, following.size());
    while (qsizetype(ahead_.size()) < wanted)
        ahead_.push_back(StartPart(ReportKit::Distinct(following.at(qsizetype(ahead_.size())))));
    return complete;
}

bool ScheduleSets::ReadParts(const QList<qint64>& ids) {
    headings.clear();
    counselors.clear();
    own.clear();
    homeBunk.clear();
    unitDefault.clear();
    if (!dayListsRead) bunkLists = {};
    staff = {};
    SelectList unitSelect{}, databaseSelect{};
    if (!DefaultLayers(kind, unitSelect, databaseSelect)) return true;
    const QList<qint64> keys = ReportKit::Distinct(ids);
    if (keys.isEmpty()) return true;
    std::shared_ptr<PartReads> part;
    if (!ahead_.empty() && ahead_.front()->keys == keys) {
        part = std::move(ahead_.front());
        ahead_.pop_front();
    } else {
        ahead_.clear();
        part = StartPart(keys);
    }
    Data::ReadsAhead& reads = part->reads;
    if (!TakeByOwner(reads, part->headings, headings)) return false;
    headingsRead = true;
    // After the headings: a failed read of the periods leaves each record its heading, as any later failed read does.
    if (!periodsRead) {
        if (!Data::DBSelect(periods, PeriodsSql())) return false;
        periodsRead = true;
    }
    if (dayHeads.isEmpty())
        for (qint64 d = firstDay; d <= lastDay; ++d) dayHeads << Data::DayInfo(d);
    if (kind == RecordCode::Person && !deptsRead) {
        Data::RowSet rs;
        if (!Data::DBSelect(rs, QStringLiteral("SELECT DeptID, `Description` FROM dept"))) return false;
        for (; !rs.AtEnd(); rs.MoveNext())
            depts.insert(rs.IntegerValue(QStringLiteral("DeptID")), rs.StringValue(QStringLiteral("Description")));
        deptsRead = true;
    }
    if (kind == RecordCode::Bunk && showStaff) {
        const std::optional<QHash<qint64, QString>> names = People::GetCounselorNames(keys);
        if (!names) return false;
        counselors = *names;
    }

    // The records' own events; a camper who works as staff too has both kinds of tickets.
    if (!TakeByOwner(reads, part->own, own)) return false;
    if (kind == RecordCode::Camper) {
        for (const qint64 id : keys) {
            const MySQL::RowSet heading = headings.value(id);
            if (!heading.AtEnd() && !heading.IsNull(QStringLiteral("HomeBunkID")))
                homeBunk.insert(id, heading.IntegerValue(QStringLiteral("HomeBunkID")));
        }
        if (!TakeByOwner(reads, part->bunkEvents, bunkEvents)) return false;
        for (const qint64 bunk : std::as_const(homeBunk))
            if (!bunkEvents.contains(bunk)) bunkEvents.insert(bunk, MySQL::RowSet());
    }

    // The default staff member of each record's unit, and that member's events.
    {
        Data::RowSet rs;
        if (!reads.Take(part->unitDefault, rs)) return false;
        for (; !rs.AtEnd(); rs.MoveNext())
            if (!rs.Value(1).isNull()) unitDefault.insert(rs.IntegerValue(0), rs.IntegerValue(1));
    }
    if (!TakeByOwner(reads, part->unitLayer, unitLayer)) return false;
    for (const qint64 member : std::as_const(unitDefault))
        if (!unitLayer.contains(member)) unitLayer.insert(member, MySQL::RowSet());
    if (!databaseLayerRead) {
        ScheduleCall probe;
        probe.firstDay = firstDay;
        probe.lastDay = lastDay;
        const QString from = TicketFrom(QStringLiteral("stkt")) + probe.DayRange();
        if (!Data::DBSelect(databaseLayer, Select(databaseSelect, QStringLiteral("stkt.StaffID")) + from +
                                               kDatabaseDefaultStaff + kByOwnerAndEvent))
            return false;
        databaseLayerRead = true;
    }

    // The bunk and staff lists of the events whose cells may show them.
    QSet<qint64> withBunks, withStaff;
    const auto flagged = [&](const MySQL::RowSet& rows) {
        Flagged(rows, QStringLiteral("IncludeBunkNames"), withBunks);
        Flagged(rows, QStringLiteral("IncludeStaffNames"), withStaff);
    };
    // Each default staff member's events once: the records of a unit share them.
    QSet<qint64> members;
    for (const qint64 id : keys) {
        flagged(own.value(id));
        if (unitDefault.contains(id)) members.insert(unitDefault.value(id));
    }
    for (const qint64 member : std::as_const(members)) flagged(unitLayer.value(member));
    flagged(databaseLayer);
    if (!withBunks.isEmpty() && !dayListsRead) {
        if (withBunks.size() > Data::kKeysPerStatement) {
            Events::DaysEvents days;
            if (!days.Read(firstDay, lastDay) || !bunkLists.Read(days)) return false;
            dayListsRead = true;
        } else if (!bunkLists.Read(QList<qint64>(withBunks.cbegin(), withBunks.cend()))) {
            return false;
        }
    }
    if (!withStaff.isEmpty() && !staff.Read(QList<qint64>(withStaff.cbegin(), withStaff.cend()), kLineBreak))
        return false;
    return true;
}

bool ReadPeriods(ScheduleCall& call) {
    if (call.sets) {
        TakePeriods(call, call.sets->periods);
        return true;
    }
    MySQL::RowSet rs;
    if (!Data::DBSelect(rs, PeriodsSql())) return false;
    TakePeriods(call, std::move(rs));
    return true;
}

void ClearCells(const ScheduleCall& call) {
    const qint64 days = SeasonLastDay() + 1;
    const qint64 rows = call.periodLabel.size();
    gridState.CEvents.Resize(days, rows);
    gridState.IncludeBunkNames.Resize(days, rows);
    gridState.IncludeStaffNames.Resize(days, rows);
    gridState.EventHeader.Resize(days, rows);
}

bool FillOwnEvents(ScheduleCall& call) {
    MySQL::RowSet rs;
    if (call.sets) {
        rs = call.sets->own.value(call.id);
    } else {
        const QString id = QString::number(call.id);
        const QString sql = OwnSql(
            call, IsWorker(call.staffType),
            [&id](const QString& column) { return QStringLiteral(" AND ") + column + QLatin1Char('=') + id; }, false);
        if (sql.isEmpty()) return true;
        if (!Data::DBSelect(rs, sql)) return false;
    }
    std::optional<Columns> c;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        if (!c) c.emplace(rs);
        qint64 day = 0, row = 0;
        if (CellOf(call, rs, *c, day, row)) {
            qint64& cell = gridState.CEvents(day, row);
            if (cell == 0)
                File(call, rs, *c, day, row, {true, true, rs.StringValue(QStringLiteral("EventHeader")), QString()});
            else
                cell = cell > 0 ? -2 : cell - 1;
        }
        YieldBetweenRows();
    }
    rs.Close();
    return true;
}

bool FillCamperBunkEvents(ScheduleCall& call) {
    if (call.sets) {
        if (call.sets->homeBunk.contains(call.id))
            FillEmptyCells(call, call.sets->bunkEvents.value(call.sets->homeBunk.value(call.id)), false);
        return true;
    }
    const QString sql = QStringLiteral("SELECT event.*, ") + QString::fromLatin1(kCamperBunkColumns) +
                        QStringLiteral(", GetBunkList(event.EventID) AS BunkList FROM staff INNER JOIN ") +
                        QString::fromLatin1(kCamperBunkEvents) +
                        QStringLiteral(" ON staff.BunkID = btkt.BunkID  WHERE HiddenEvent=0 ") + call.DayRange() +
                        QStringLiteral(" AND StaffID=?") + kByEvent;
    return FillEmptyCells(call, sql, {call.id}, false);
}

bool FillDefaultStaffEvents(ScheduleCall& call) {
    SelectList unitLayer{}, databaseLayer{};
    if (!DefaultLayers(call.kind, unitLayer, databaseLayer)) return true;
    if (call.sets) {
        if (call.sets->unitDefault.contains(call.id))
            FillEmptyCells(call, call.sets->unitLayer.value(call.sets->unitDefault.value(call.id)), true);
        FillEmptyCells(call, call.sets->databaseLayer, true);
        return true;
    }
    const QString id = QString::number(call.id);
    const QString from = TicketFrom(QStringLiteral("stkt")) + call.DayRange();
    const QString unitCondition =
        call.kind == RecordCode::Bunk
            ? QStringLiteral(
                  " And StaffID=(SELECT DefaultStaffID FROM unit INNER JOIN bunk ON unit.UnitID=bunk.UnitID WHERE "
                  "BunkID=") +
                  id + QStringLiteral(")")
            : QStringLiteral(
                  " And StaffID=(SELECT DefaultStaffID FROM staff INNER JOIN unit ON staff.UnitID=unit.UnitID WHERE "
                  "StaffID=") +
                  id + QStringLiteral(")");
    if (!FillEmptyCells(call, Select(unitLayer) + from + unitCondition + kByEvent, {}, true)) return false;
    return FillEmptyCells(call, Select(databaseLayer) + from + kDatabaseDefaultStaff + kByEvent, {}, true);
}

bool FillCells(ScheduleCall& call) {
    // A part whose read failed after the headings: its schedules end after the day heads, as a failed layer's do.
    if (call.sets && !call.sets->complete) return false;
    ClearCells(call);
    if (call.sets) {
        // Every event a layer may file, room made at once: a season's schedule files hundreds.
        qsizetype rows = call.sets->own.value(call.id).RowCount() + call.sets->databaseLayer.RowCount();
        if (call.sets->homeBunk.contains(call.id))
            rows += call.sets->bunkEvents.value(call.sets->homeBunk.value(call.id)).RowCount();
        if (call.sets->unitDefault.contains(call.id))
            rows += call.sets->unitLayer.value(call.sets->unitDefault.value(call.id)).RowCount();
        call.EventText.reserve(rows);
        call.EventLocName.reserve(rows);
        call.EventBunkList.reserve(rows);
    }
    if (!FillOwnEvents(call)) return false;
    if (call.kind == RecordCode::Camper && !FillCamperBunkEvents(call)) return false;
    return FillDefaultStaffEvents(call);
}

QString CellText(Surface& g, const ScheduleCall& call, qint64 day, qint64 row, qint64 dayWidth) {
    const qint64 n = gridState.CEvents(day, row);
    if (n < 0) return QStringLiteral("** ") + QString::number(-n) + QStringLiteral(" **");
    if (n == 0) return QString();
    // Each part appended where it stands: a line joined to its break first made a text of its own for every cell.
    const QString& header = gridState.EventHeader(day, row);
    const QString event = call.EventText.value(n);
    const QString location = call.EventLocName.value(n);
    QString text;
    text.reserve(header.size() + event.size() + location.size() + 8);
    if (call.kind == RecordCode::Camper && !header.isEmpty()) {
        text += header;
        text += QLatin1Char('\n');
    }
    text += event;
    if (!location.isEmpty()) {
        text += QLatin1Char('\n');
        text += location;
    }
    if (gridState.IncludeBunkNames(day, row)) {
        text += QLatin1Char('\n');
        text += SplitBunkList(g, call.EventBunkList.value(n), dayWidth);
    }
    if (gridState.IncludeStaffNames(day, row)) {
        text += QLatin1Char('\n');
        text += call.sets ? call.sets->staff.Of(n) : Events::GetEventStaffList(n, kLineBreak);
    }
    return text;
}

}  // namespace Reporting
