// The batch events window's records: the list's filter condition and statement, the rows its lists offer and the
// events it lists, a list row's text, the status line, the check of the change lists, and the plan of one change
// and its writing.
#pragma once

#include "data/Data_Change.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtGlobal>

#include <optional>

namespace Events::EventBatch {

// One choice box as the window reads it: the chosen row (-1 when typed text is no row's, 0 for the first row),
// that row's tag and its text.
struct Choice {
    int index = 0;
    qint64 tag = -1;
    QString text{};
};

// ---- Filters and list ----

struct Filters {
    Choice actLoc, etype, week, day, period, bunks, staff, campers;
};

// The WHERE part of the list's statement: conditions joined by AND with "?" markers, and their values in order.
struct Condition {
    QString text{};
    QVariantList values{};
};

// Empty text when every filter is at its first row or has no row chosen: then no statement runs.
Condition FilterCondition(const Filters& filters);
// The whole statement for a non-empty condition.
QString ListStatement(const Condition& condition);

// One row of a choice list or of the event list: its key and its text.
struct ListRow {
    qint64 id = 0;
    QString text{};
};

// The rows the activity-location, event type and period lists offer after their fixed rows, by name (the
// periods in display order); nullopt when the read failed (the door has told the user).
std::optional<QList<ListRow>> ActLocRows();
std::optional<QList<ListRow>> ETypeRows();
std::optional<QList<ListRow>> PeriodRows();
// The events of a non-empty condition, each with its row text; nullopt when the read failed.
std::optional<QList<ListRow>> ListEvents(const Condition& condition);

// One row's text: "[Custom]" or activity, location and type, then week, weekday, period and bunks.
QString RowText(const QString& custom, const QString& actName, const QString& actLocName, const QString& etypeDesc,
                qint64 week, qint64 day, const QString& periodName, const QString& bunkList);
// "25 Events, 3 Selected".
QString StatusText(int rows, int selected);

// ---- Change and copy ----

struct Changes {
    Choice actLoc, etype, week, day, period, hidden, continues, signup, gender;
};

// The text CheckForm shows, naming the lists with no row chosen; empty when every list has one.
QString CheckFormText(const Changes& changes);

// One column of the event's UPDATE and the value it gets.
struct Assignment {
    QString column;
    QVariant value;
};

// What one change does to an event, before UpdateBy and UpdateDate.
struct ChangePlan {
    QList<Assignment> assignments;  // in the order of the lists
    QStringList logItems;           // "Week: 3", one per changed list (the continue list adds none)
    int continueLink = -1;          // -1 leave the chain link, 0 clear it, 1 look for the continuing event
    bool dayMoved = false;          // week or day changed: DayOfCamp follows
};

// actID: the activity of the chosen activity-location (read by the caller only when that list is changed).
ChangePlan PlanChange(const Changes& changes, qint64 actID);
// The event's update by the plan's assignments; the doors give it its new version, which tells an editor holding the
// event that its copy is out of date.
Data::Update PlannedUpdate(const ChangePlan& plan, qint64 eventID);
// "Updated Event " + description, then "; " and each log item.
QString ChangeLogText(const QString& description, const ChangePlan& plan);
// Changes the events as the change lists say, as one step: the events read, updated and their day of camp set a
// few statements for all, in one unit. Each event's quality goes, its chain link follows (the continue list, when
// used, still looks for each event's continuation on its own), its row is updated with its log lines before and
// after, and its day of camp follows a moved week or day with its own lines; the lines go event by event in the
// order given. An event that is gone is left out. False when the step could not be stored: then none of it is.
[[nodiscard]] bool ChangeEvents(const QList<qint64>& eventIDs, const Changes& changes);
// Copy: the events copied with their tickets as one step, then the copies changed as one step, both in one unit.
// False when it could not be stored: then none of it is.
[[nodiscard]] bool CopyAndChangeEvents(const QList<qint64>& eventIDs, const Changes& changes);

}  // namespace Events::EventBatch
