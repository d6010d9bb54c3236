// The cells of one printed schedule, apart from their drawing: the period rows and the layers that fill the
// module's cell arrays (the record's own events, a camper's bunk, the unit's and the database's default staff).
#pragma once

#include "events/Events_Sets.h"
#include "platform/Graphics.h"
#include "platform/MySQL.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <deque>
#include <memory>

namespace Reporting {

// The least squeeze of a condensed grid cell's line: about a condensed face's width; past it the line is cut with
// an ellipsis.
inline constexpr double kReadableCondense = 0.75;

struct ScheduleSets;

// What one schedule is made of while it is printed.
struct ScheduleCall {
    qint64 kind = 0;  // RecordCode::Bunk, Person or Camper
    qint64 id = 0;
    qint64 firstDay = 0;
    qint64 lastDay = 0;
    qint64 staffType = 0;  // a camper's StaffType, read with the heading
    // What a run of many schedules read for this record with the others; none: each layer reads its own.
    const ScheduleSets* sets = nullptr;

    // The grid row of each PeriodID and each row's label, in display order.
    QHash<qint64, qint64> PerIDToGridRow;
    QVector<QString> periodLabel;

    // The texts of every event filed in a cell, by EventID.
    QHash<qint64, QString> EventText;
    QHash<qint64, QString> EventLocName;
    QHash<qint64, QString> EventBunkList;

    // " AND DayOfCamp>=first AND DayOfCamp<=last".
    QString DayRange() const;
};

// What a run of many schedules of one kind reads for a part of its records at once, in place of each record's
// heading, periods, layers, bunk lists and staff lists: each layer's rows as the single form's select gives them,
// kept by record (or by bunk, or by default staff member), so the cells are filed by the same steps.
struct ScheduleSets {
    qint64 kind = 0;
    qint64 firstDay = 0;
    qint64 lastDay = 0;
    bool showStaff = false;

    // For the whole run.
    bool periodsRead = false;
    MySQL::RowSet periods;
    bool deptsRead = false;
    // The day heads of firstDay to lastDay, made once for the run's every schedule.
    QVector<QString> dayHeads;
    QHash<qint64, QString> depts;             // DeptID -> Description
    QHash<qint64, MySQL::RowSet> bunkEvents;  // a bunk's events, the camper's bunk layer
    QHash<qint64, MySQL::RowSet> unitLayer;   // a unit's default staff member's events
    bool databaseLayerRead = false;
    MySQL::RowSet databaseLayer;  // the database's default staff member's events
    // The bunk lists of every event of the days, once a part asked for more than one statement's keys: then they
    // come from the days' tickets in a few reads for the whole run, where a statement per thousand events read them
    // again for every part.
    bool dayListsRead = false;

    // For the records of the part read last.
    QHash<qint64, MySQL::RowSet> headings;  // the heading select's row of each record
    QHash<qint64, QString> counselors;      // a bunk's counselors (ShowStaff)
    QHash<qint64, MySQL::RowSet> own;       // each record's own events
    QHash<qint64, qint64> homeBunk;         // a camper's bunk
    QHash<qint64, qint64> unitDefault;      // the default staff member of each record's unit
    Events::EventBunkLists bunkLists;       // of the part's events, or of the days' (dayListsRead)
    Events::EventStaffLists staff;

    // Reads what the records' schedules need, dropping what the part before needed, and starts the reads of the
    // parts that follow (the first kPartsReadAhead of following), which run while this part prints. False: a door
    // has told the error; the part's records are still printed, each as far as what was read takes it.
    bool Read(const QList<qint64>& ids, const QList<QList<qint64>>& following = {});
    // Of the part read last: the headings were read (a record without its row names no record), and everything was.
    bool headingsRead = false;
    bool complete = false;

private:
    struct PartReads;
    std::shared_ptr<PartReads> StartPart(const QList<qint64>& keys) const;
    bool ReadParts(const QList<qint64>& ids);
    std::deque<std::shared_ptr<PartReads>> ahead_;  // the next parts' reads, started ahead, in their order
};

// The records a set read takes at a time: memory stays bounded by a part, statements grow by parts.
inline constexpr qsizetype kSchedulesPerRead = 200;
// The parts whose reads run ahead of the one printing.
inline constexpr qsizetype kPartsReadAhead = 2;
// The records of the first part: the first schedules print soon, while the next parts, each twice the one before up
// to kSchedulesPerRead, are read.
inline constexpr qsizetype kFirstSchedulesPerRead = 20;
// The parts a run of many schedules reads ids in, in their order.
QList<QList<qint64>> ScheduleParts(const QList<qint64>& ids);

// The rows of the select (its column GridOwner first, values bound) kept by their owner, each owner's rows in the
// select's order and with the select's columns.
bool ReadByOwner(QHash<qint64, MySQL::RowSet>& byOwner, const QString& sql, const QVariantList& values);

// The heading's select of a record of the kind (RecordCode::Bunk, Person or Camper): of one record by its bound
// key, or (owners) of the records of a list of placeholders "%1", each row led by its record as GridOwner.
QString HeadingSql(qint64 kind, bool owners);

// The last camp day a printout covers: 7 × Data::Days.MaxWeek.
qint64 SeasonLastDay();
// Holds a printed range to the season; a range that ends before it begins is its first day alone.
void ClampDays(qint64& firstDay, qint64& lastDay);

// The label of a period row from its Header1 to Header5 columns.
QString PeriodLabel(const MySQL::RowSet& period);
// Reads the periods in display order into GridRowToPerID and the call. False: the door has told the error.
bool ReadPeriods(ScheduleCall& call);
// The select of ReadPeriods.
QString PeriodsSql();
// Sizes the cell arrays to the season's days by the call's rows, every cell empty.
void ClearCells(const ScheduleCall& call);

// The layers, in their order; each False when its select failed (the door has told the error).
bool FillOwnEvents(ScheduleCall& call);
bool FillCamperBunkEvents(ScheduleCall& call);
bool FillDefaultStaffEvents(ScheduleCall& call);
// Clears the cells and runs the layers of the call's kind; False as soon as one fails.
bool FillCells(ScheduleCall& call);

// The text that the cell (day, row) prints; bunk lists are broken to dayWidth.
QString CellText(Surface& g, const ScheduleCall& call, qint64 day, qint64 row, qint64 dayWidth);

}  // namespace Reporting
