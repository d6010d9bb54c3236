// The layers of a printed schedule. Each layer is one select over the printed days; the record's own events may
// share a cell (it then shows their number), every later layer only fills cells still empty.
#include "reports/Reporting.h"
#include "reports/Reporting_ScheduleCells.h"

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "events/Events.h"
#include "output/vlp.h"
#include "util/Util5.h"
#include "util/Yield.h"
#include "data/Data_Lookups.h"

#include <QStringList>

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

QString Select(const SelectList& s) {
    QStringList items{QStringLiteral("event.*"),
                      QString::fromLatin1(s.actName) + QStringLiteral(" AS ActName"),
                      QStringLiteral("actloc.`Name` AS ActLocName"),
                      QString::fromLatin1(s.includeBunkNames) + QStringLiteral(" AS IncludeBunkNames"),
                      QString::fromLatin1(s.includeStaffNames) + QStringLiteral(" AS IncludeStaffNames"),
                      QString::fromLatin1(s.includeEType) + QStringLiteral(" AS IncludeEType"),
                      QString::fromLatin1(s.etypeName) + QStringLiteral(" AS ETypeName"),
                      QStringLiteral("GetBunkList(event.EventID) AS BunkList")};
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

// The cell of a row, or none when its period has no grid row or its day lies outside the cells.
bool CellOf(const ScheduleCall& call, const MySQL::RowSet& rs, qint64& day, qint64& row) {
    day = rs.IntegerValue(QStringLiteral("DayOfCamp"));
    row = call.PerIDToGridRow.value(rs.IntegerValue(QStringLiteral("PeriodID")), -1);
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
void File(ScheduleCall& call, const MySQL::RowSet& rs, qint64 day, qint64 row, const Filing& f) {
    const qint64 eventID = rs.IntegerValue(QStringLiteral("EventID"));
    gridState.CEvents(day, row) = eventID;
    const QString custom = rs.StringValue(QStringLiteral("Custom"));
    if (!custom.isEmpty()) {
        call.EventText.insert(eventID, custom);
        call.EventLocName.insert(eventID, QString());
        call.EventBunkList.insert(eventID, QString());
        gridState.IncludeBunkNames(day, row) = false;
        gridState.IncludeStaffNames(day, row) = false;
        gridState.EventHeader(day, row) = f.customHeader;
        return;
    }
    QString text = rs.StringValue(QStringLiteral("ActName"));
    if (rs.BooleanValue(QStringLiteral("IncludeEType"))) text += rs.StringValue(QStringLiteral("ETypeName"));
    if (f.withLevel) text += Util5::GetSTktLevelIndicator(rs.IntegerValue(QStringLiteral("Level")));
    call.EventText.insert(eventID, text);
    call.EventLocName.insert(eventID, rs.StringValue(QStringLiteral("ActLocName")));
    call.EventBunkList.insert(eventID, rs.StringValue(QStringLiteral("BunkList")));
    gridState.IncludeBunkNames(day, row) = f.withFlags && rs.BooleanValue(QStringLiteral("IncludeBunkNames"));
    gridState.IncludeStaffNames(day, row) = f.withFlags && rs.BooleanValue(QStringLiteral("IncludeStaffNames"));
    gridState.EventHeader(day, row) = f.header;
}

// Between rows the event loop runs, except while a canvas paints the schedule from its paint event.
void YieldBetweenRows() {
    if (Data::Session.PrintTo != vlp::Destination::Canvas) Yield();
}

// A later layer: its rows fill only empty cells, under the bunk word; they carry no level mark.
bool FillEmptyCells(ScheduleCall& call, const QString& sql, const QVariantList& values, bool withFlags) {
    MySQL::RowSet rs;
    if (!Data::DBSelect(rs, sql, values)) return false;
    const QString bunkHeader = Data::Days.BunkWord + QStringLiteral(": ");
    const Filing filing{false, withFlags, bunkHeader, bunkHeader};
    for (; !rs.AtEnd(); rs.MoveNext()) {
        qint64 day = 0, row = 0;
        if (CellOf(call, rs, day, row) && gridState.CEvents(day, row) == 0) File(call, rs, day, row, filing);
        YieldBetweenRows();
    }
    rs.Close();
    return true;
}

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

bool ReadPeriods(ScheduleCall& call) {
    MySQL::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM period ORDER BY `DisplayOrder`"))) return false;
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
    const QString range = call.DayRange();
    const QString id = QString::number(call.id);
    QString sql;
    switch (call.kind) {
        case RecordCode::Bunk:
            sql = Select(kBunkOwn) + TicketFrom(QStringLiteral("btkt")) + range + QStringLiteral(" AND BunkID=") + id;
            break;
        case RecordCode::Person:
            sql = Select(kStaffOwn) + TicketFrom(QStringLiteral("stkt")) + range + QStringLiteral(" AND StaffID=") + id;
            break;
        case RecordCode::Camper: {
            const QString camperTickets = TicketFrom(QStringLiteral("ctkt")) + range +
                                          QStringLiteral(" AND ctkt.Hidden=0 AND ctkt.CamperStaffID=") + id;
            if (call.staffType == kCITType || call.staffType == kCAType)
                sql = Select(kWorkerCamperTickets) + camperTickets + QStringLiteral(" UNION ALL ") +
                      Select(kWorkerStaffTickets) + TicketFrom(QStringLiteral("stkt")) + range +
                      QStringLiteral(" AND stkt.StaffID=") + id;
            else
                sql = Select(kCamperOwn) + camperTickets;
            break;
        }
        default:
            return true;
    }
    MySQL::RowSet rs;
    if (!Data::DBSelect(rs, sql)) return false;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        qint64 day = 0, row = 0;
        if (CellOf(call, rs, day, row)) {
            qint64& cell = gridState.CEvents(day, row);
            if (cell == 0)
                File(call, rs, day, row, {true, true, rs.StringValue(QStringLiteral("EventHeader")), QString()});
            else
                cell = cell > 0 ? -2 : cell - 1;
        }
        YieldBetweenRows();
    }
    rs.Close();
    return true;
}

bool FillCamperBunkEvents(ScheduleCall& call) {
    const QString sql =
        QStringLiteral(
            "SELECT event.*, act.`NameOnSchedules` AS ActName, actloc.`Name` AS ActLocName, "
            "act.ETypeNameOnBunkSched AS IncludeEType, etype.`Name` AS ETypeName, "
            "GetBunkList(event.EventID) AS BunkList "
            "FROM staff INNER JOIN ((((event LEFT JOIN act ON event.ActID = act.ActID) LEFT JOIN actloc "
            "ON event.ActLocID = actloc.ActLocID) LEFT JOIN etype ON event.ETypeID = etype.ETypeID) "
            "INNER JOIN btkt ON event.EventID = btkt.EventID) ON staff.BunkID = btkt.BunkID  WHERE "
            "HiddenEvent=0 ") +
        call.DayRange() + QStringLiteral(" AND StaffID=?");
    return FillEmptyCells(call, sql, {call.id}, false);
}

bool FillDefaultStaffEvents(ScheduleCall& call) {
    const QString id = QString::number(call.id);
    const QString from = TicketFrom(QStringLiteral("stkt")) + call.DayRange();
    // Columns 4 to 7 of each kind and layer: (unit layer, database layer).
    SelectList unitLayer{}, databaseLayer{};
    QString unitCondition;
    switch (call.kind) {
        case RecordCode::Bunk:
            unitLayer = databaseLayer = {"act.`NameOnSchedules`",
                                         "act.BunkNameOnBunkSched",
                                         "act.StaffNameOnBunkSched",
                                         "act.ETypeNameOnBunkSched",
                                         "etype.`NameOnBunkSched`",
                                         nullptr,
                                         nullptr};
            unitCondition = QStringLiteral(
                                " And StaffID=(SELECT DefaultStaffID FROM unit INNER JOIN bunk ON "
                                "unit.UnitID=bunk.UnitID WHERE BunkID=") +
                            id + QStringLiteral(")");
            break;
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
            break;
        case RecordCode::Camper:
            unitLayer = databaseLayer = {"act.`NameOnSchedules`", "0",     "0",    "act.ETypeNameOnBunkSched",
                                         "etype.`Name`",          nullptr, nullptr};
            break;
        default:
            return true;
    }
    if (call.kind != RecordCode::Bunk)
        unitCondition = QStringLiteral(
                            " And StaffID=(SELECT DefaultStaffID FROM staff INNER JOIN unit ON "
                            "staff.UnitID=unit.UnitID WHERE StaffID=") +
                        id + QStringLiteral(")");
    if (!FillEmptyCells(call, Select(unitLayer) + from + unitCondition, {}, true)) return false;
    return FillEmptyCells(call,
                          Select(databaseLayer) + from +
                              QStringLiteral(" And StaffID=(SELECT ParamValue From db WHERE ParamName='DefaultStaff')"),
                          {}, true);
}

bool FillCells(ScheduleCall& call) {
    ClearCells(call);
    if (!FillOwnEvents(call)) return false;
    if (call.kind == RecordCode::Camper && !FillCamperBunkEvents(call)) return false;
    return FillDefaultStaffEvents(call);
}

QString CellText(Surface& g, const ScheduleCall& call, qint64 day, qint64 row, qint64 dayWidth) {
    const qint64 n = gridState.CEvents(day, row);
    if (n < 0) return QStringLiteral("** ") + QString::number(-n) + QStringLiteral(" **");
    if (n == 0) return QString();
    QString text;
    if (call.kind == RecordCode::Camper && !gridState.EventHeader(day, row).isEmpty())
        text = gridState.EventHeader(day, row) + kLineBreak;
    text += call.EventText.value(n);
    const QString location = call.EventLocName.value(n);
    if (!location.isEmpty()) text += kLineBreak + location;
    if (gridState.IncludeBunkNames(day, row))
        text += kLineBreak + SplitBunkList(g, call.EventBunkList.value(n), dayWidth);
    if (gridState.IncludeStaffNames(day, row)) text += kLineBreak + Events::GetEventStaffList(n, kLineBreak);
    return text;
}

}  // namespace Reporting
