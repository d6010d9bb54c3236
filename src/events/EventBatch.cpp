/*
 * Turns filter choices into an event list and applies one set of column changes to many events at
 * once. FilterCondition collects SQL text and bound values side by side, ListStatement wraps the
 * text, and ListEvents runs it. For a change, PlanChange makes column assignments and log texts,
 * and ChangeInOrder writes them in one unit: places and events locked, descriptions read, chain
 * links, rows, then day of camp. The log lines are written event by event once that unit has
 * succeeded. A copy first makes the new events and then sends them through the same change, inside
 * one outer unit.
 */
#include "events/EventBatch.h"

#include "data/Data_Change.h"
#include "data/Data_Batch.h"
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_HeldApart.h"
#include "data/Data_Transaction.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "events/Events.h"
#include "events/Events_Sets.h"
#include "log/Log.h"
#include "log/Log_Batch.h"

#include "options/Globals_Ini.h"
#include "util/Debug.h"
#include "util/Util4.h"
#include "util/Util5.h"
#include "data/Data_Lookups.h"
#include "platform/Guards.h"

namespace Events::EventBatch {

namespace {

// The two-row filters (bunks, staff, campers): row 1 "Has", row 2 "No".
void AddPresence(QString& text, const Choice& c, const char* has, const char* hasNot) {
    // Row 0 and -1 match neither test and add nothing. The fragments hold no marker, so the value
    // list stays as it is, and each ends in "AND " like those of AddValue.
    if (c.index == 1) text += QString::fromLatin1(has);
    if (c.index == 2) text += QString::fromLatin1(hasNot);
}

// Text and value are appended together, which keeps the markers and the values in the same order.
// Row 2 with tag 17 on the activity-location adds "event.ActLocID=? AND " and the value 17. The
// column name goes into the SQL as it stands, so it must be a constant of the code.
void AddValue(QString& text, QVariantList& values, const char* column, const Choice& c, qint64 value) {
    // The first row (0) and typed text that is no row's (-1) both mean no filter.
    if (c.index <= 0) return;
    text += QString::fromLatin1(column) + QStringLiteral("=? AND ");
    values << value;
}

// An empty list means the table has no rows; nullopt is kept for a failed read, so callers must
// tell the two apart.
std::optional<QList<ListRow>> ReadRows(const QString& sql, const QString& idColumn, const QString& textColumn) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql)) return std::nullopt;
    QList<ListRow> rows;
    for (; !rs.AtEnd(); rs.MoveNext()) rows.append({rs.IntegerValue(idColumn), rs.StringValue(textColumn)});
    rs.Close();
    return rows;
}

// Row 0 leaves the column alone. A -1 counts as no change here too; CheckFormText is what reports
// it.
bool Changed(const Choice& c) {
    return c.index > 0;
}

// Whether the change puts the events into another place or slot.
bool Moves(const Changes& c) {
    // These four decide whether slot locks are taken. A new column that places an event in the
    // grid has to be added here as well.
    return Changed(c.actLoc) || Changed(c.week) || Changed(c.day) || Changed(c.period);
}

}  // namespace

// Week and day compare with the row number, the other lists with the row's tag. Week row 2 with
// bunks row 1 gives "event.Week=? AND event.EventID IN (...) AND " and the single value 2.
Condition FilterCondition(const Filters& f) {
    Condition c;
    AddValue(c.text, c.values, "event.ActLocID", f.actLoc, f.actLoc.tag);
    AddValue(c.text, c.values, "event.ETypeID", f.etype, f.etype.tag);
    AddValue(c.text, c.values, "event.Week", f.week, f.week.index);
    AddValue(c.text, c.values, "event.Day", f.day, f.day.index);
    AddValue(c.text, c.values, "event.PeriodID", f.period, f.period.tag);
    AddPresence(c.text, f.bunks, "event.EventID IN (SELECT btkt.EventID FROM btkt) AND ",
                "event.EventID NOT IN (SELECT btkt.EventID FROM btkt) AND ");
    AddPresence(c.text, f.staff, "event.EventID IN (SELECT stkt.EventID FROM stkt) AND ",
                "event.EventID NOT IN (SELECT stkt.EventID FROM stkt) AND ");
    // Hidden camper tickets do not count: an event whose camper tickets are all hidden is found
    // under "No", not under "Has".
    AddPresence(c.text, f.campers, "event.EventID IN (SELECT ctkt.EventID FROM ctkt WHERE Hidden=0) AND ",
                "event.EventID NOT IN (SELECT ctkt.EventID FROM ctkt WHERE Hidden=0) AND ");
    return c;
}

QString ListStatement(const Condition& condition) {
    // Without any condition the WHERE would be followed directly by ORDER BY.
    if (condition.text.isEmpty()) return QString();
    // Each fragment ends in "AND ", so dropping four characters removes the last one and keeps the
    // blank before it: "event.Week=? AND " becomes "event.Week=? ", and ORDER BY can follow
    // directly. The left joins keep events whose type, activity, location or period row is
    // missing.
    return QStringLiteral(
               "SELECT event.EventID, event.Week, event.Day, event.Custom, etype.Description AS ETypeDesc, "
               "act.`Name` AS ActName, actloc.`Name` AS ActLocName, period.`Name` AS PeriodName, "
               "GetBunkList(EventID) AS BunkList FROM (((event LEFT JOIN etype ON event.ETypeID = etype.ETypeID) "
               "LEFT JOIN act ON event.ActID = act.ActID) LEFT JOIN actloc ON event.ActLocID = actloc.ActLocID) "
               "LEFT JOIN period ON event.PeriodID = period.PeriodID WHERE ") +
           condition.text.chopped(4) +
           QStringLiteral("ORDER BY ActName, Custom, ActLocName, ETypeDesc, DayOfCamp, period.DisplayOrder");
}

QString RowText(const QString& custom, const QString& actName, const QString& actLocName, const QString& etypeDesc,
                qint64 week, qint64 day, const QString& periodName, const QString& bunkList) {
    // A custom text replaces all three names: "Gala" shows as "[Gala]". Otherwise the blanks stay
    // even when a name is empty, so "Swim", "" and "Lesson" give two blanks in the middle.
    const QString what = custom.isEmpty() ? actName + QLatin1Char(' ') + actLocName + QLatin1Char(' ') + etypeDesc
                                          : QLatin1Char('[') + custom + QLatin1Char(']');
    return what + QStringLiteral("  ") + QString::number(week) + QLatin1Char(' ') + Util4::GetDayName(day, 1) +
           QLatin1Char(' ') + periodName + QStringLiteral("  ") + bunkList;
}

QString StatusText(int rows, int selected) {
    return QString::number(rows) + QLatin1Char(' ') + Util5::Plural(QStringLiteral("Event"), rows) +
           QStringLiteral(", ") + QString::number(selected) + QStringLiteral(" Selected");
}

// Only -1 is a fault. Row 0 passes, since it means that the column stays as it is.
QString CheckFormText(const Changes& c) {
    const std::pair<const Choice*, const char*> lists[] = {
        {&c.actLoc, "Activity and Location, "},
        {&c.etype, "Event Type, "},
        {&c.week, "Week, "},
        {&c.day, "Day, "},
        {&c.period, "Period, "},
        {&c.hidden, "Hidden, "},
        {&c.continues, "Continues, "},
        {&c.signup, "Signup, "},
        {&c.gender, "Gender, "},
    };
    // With no row chosen for location and week this holds "Activity and Location, Week, " before
    // the last blank is cut.
    QString faulty;
    for (const auto& [choice, label] : lists)
        if (choice->index < 0) faulty += QString::fromLatin1(label);
    if (faulty.isEmpty()) return QString();
    // Only the final blank goes: the text ends with a comma.
    faulty.chop(1);
    return QStringLiteral("Change or Copy, Select from the list: ") + faulty;
}

// Does no reading or writing itself. The order of the assignments becomes the column order of the
// update, and the order of the log items that of the log text.
ChangePlan PlanChange(const Changes& c, qint64 actID) {
    ChangePlan p;
    const auto add = [&p](const char* column, const QVariant& value, const QString& item) {
        p.assignments.append({QString::fromLatin1(column), value});
        p.logItems << item;
    };
    // The event row holds the activity as well as the activity-location, so both columns are set
    // together. They share one log item, and ActID is therefore appended without the helper.
    if (Changed(c.actLoc)) {
        p.assignments.append({QStringLiteral("ActID"), actID});
        add("ActLocID", c.actLoc.tag, QStringLiteral("Activity/Location: ") + c.actLoc.text);
    }
    if (Changed(c.etype)) add("ETypeID", c.etype.tag, QStringLiteral("Event Type: ") + c.etype.text);
    // Week and day store the row number, not the tag, in line with how FilterCondition compares
    // them.
    if (Changed(c.week)) add("Week", c.week.index, QStringLiteral("Week: ") + c.week.text);
    if (Changed(c.day)) add("Day", c.day.index, QStringLiteral("Day: ") + c.day.text);
    if (Changed(c.period)) add("PeriodID", c.period.tag, QStringLiteral("PeriodID: ") + c.period.text);
    if (Changed(c.hidden))
        add("HiddenEvent", c.hidden.tag, QStringLiteral("Hidden Event: ") + Globals::YesNo(c.hidden.tag == 1));
    // The chain link is no plain column, so it becomes an instruction instead of an assignment.
    // Tag 1 looks for the continuing event, any other tag clears the link, and an unchanged list
    // leaves -1.
    if (Changed(c.continues)) p.continueLink = c.continues.tag == 1 ? 1 : 0;
    if (Changed(c.signup))
        add("SecretSignup", c.signup.tag, QStringLiteral("Secret Signup: ") + Globals::YesNo(c.signup.tag == 1));
    if (Changed(c.gender))
        add("GenderCamper", c.gender.tag,
            QStringLiteral("Camper Gender: ") + Util4::GenderDescription(c.gender.tag, true));
    // The day of camp is worked out from week and day together, so a change of either one is
    // enough.
    p.dayMoved = Changed(c.week) || Changed(c.day);
    return p;
}

// Carries the column assignments only; continueLink and dayMoved have no effect on this update.
Data::Update PlannedUpdate(const ChangePlan& plan, qint64 eventID) {
    Data::Update update(QStringLiteral("event"));
    for (const Assignment& a : plan.assignments) update.Set(a.column, a.value);
    return update.Key(QStringLiteral("EventID"), eventID);
}

// When only the continue list was changed there are no log items, and the text ends after the
// description.
QString ChangeLogText(const QString& description, const ChangePlan& plan) {
    QString text = QStringLiteral("Updated Event ") + description;
    for (const QString& item : plan.logItems) text += QStringLiteral("; ") + item;
    return text;
}

std::optional<QList<ListRow>> ActLocRows() {
    return ReadRows(QStringLiteral("SELECT ActLocID, `Name` FROM actactloc ORDER BY `Name`"),
                    QStringLiteral("ActLocID"), QStringLiteral("Name"));
}

std::optional<QList<ListRow>> ETypeRows() {
    return ReadRows(QStringLiteral("SELECT ETypeID, `Description` FROM etype ORDER BY `Description`"),
                    QStringLiteral("ETypeID"), QStringLiteral("Description"));
}

std::optional<QList<ListRow>> PeriodRows() {
    return ReadRows(QStringLiteral("SELECT PeriodID, `Name` FROM period ORDER BY DisplayOrder"),
                    QStringLiteral("PeriodID"), QStringLiteral("Name"));
}

// The condition must not be empty, because ListStatement then returns no SQL to run. The values
// are bound in the order in which FilterCondition added them.
std::optional<QList<ListRow>> ListEvents(const Condition& condition) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, ListStatement(condition), condition.values)) return std::nullopt;
    QList<ListRow> rows;
    for (; !rs.AtEnd(); rs.MoveNext())
        rows.append(
            {rs.IntegerValue(QStringLiteral("EventID")),
             RowText(rs.StringValue(QStringLiteral("Custom")), rs.StringValue(QStringLiteral("ActName")),
                     rs.StringValue(QStringLiteral("ActLocName")), rs.StringValue(QStringLiteral("ETypeDesc")),
                     rs.IntegerValue(QStringLiteral("Week")), rs.IntegerValue(QStringLiteral("Day")),
                     rs.StringValue(QStringLiteral("PeriodName")), rs.StringValue(QStringLiteral("BunkList")))});
    rs.Close();
    return rows;
}

namespace {

// leading: what each event's lines come after, by event (a copy's own lines).
bool ChangeInOrder(const QList<qint64>& eventIDs, const Changes& changes, QHash<qint64, Data::HeldWork> leading) {
    if (eventIDs.isEmpty()) return true;
    // Repeated keys are dropped and the first place kept, so {5, 3, 5} is handled as {5, 3}. This
    // order also decides the order of the log lines.
    QList<qint64> ids;
    for (qint64 id : eventIDs)
        if (!ids.contains(id)) ids << id;
    // The 0 never reaches a row, since PlanChange uses actID only when the activity-location is
    // changed.
    const qint64 actID = changes.actLoc.index > 0 ? Util5::GetActID(changes.actLoc.tag) : 0;
    const ChangePlan plan = PlanChange(changes, actID);
    QStringList columns;
    QVariantList values;
    for (const Assignment& a : plan.assignments) {
        columns << a.column;
        values << a.value;
    }

    // Each row's images before the change, after it and after its day of camp followed: three readings of the same
    // rows, so each in a batch of its own.
    Log::Batch before, changed, moved;
    // These live outside the unit's function because the log loop after it still needs them.
    QHash<qint64, Data::HeldWork> chainLines;
    QList<qint64> present, dayFixed;
    QHash<qint64, QString> descs, dayDescs;
    QHash<qint64, qint64> days;
    // Each run starts from nothing of an earlier one.
    const bool stored = Data::RunUnit(QStringLiteral("The change of the events"), [&] {
        before = {};
        changed = {};
        moved = {};
        chainLines.clear();
        present.clear();
        dayFixed.clear();
        descs.clear();
        dayDescs.clear();
        days.clear();
        // A change that moves the events holds their places, the old and the new, before the events, in the one
        // order; then the events, in ascending order, as every writer of events locks them.
        if (Moves(changes) && !Events::LockEventSlots(ids, {Changed(changes.actLoc) ? changes.actLoc.tag : 0}))
            return false;
        Events::LockedEvents locked;
        if (!Events::LockEvents(ids, locked)) return false;
        // Described as they stand before anything of them changes.
        descs = Events::GetEventDescs(ids, 1, true, true);
        // An event without a description is taken as gone and left out of every later step.
        for (qint64 id : std::as_const(ids))
            if (descs.contains(id)) present << id;
        // The log loop below runs over the present events only, so with none left the leading
        // lines have to be handed on here.
        if (present.isEmpty()) {
            for (const Data::HeldWork& work : std::as_const(leading)) Data::Hold(work);
            return true;
        }
        // Before the rows move, so each continuing event is looked for from where the event stood. Each event's
        // line is kept for its place before the event's own lines.
        if (plan.continueLink >= 0) {
            // Taking the held work after each call keeps one event's chain lines apart from the
            // next one's.
            Data::HeldApart apart;
            for (qint64 id : std::as_const(present)) {
                Events::ContinueEvent(id, plan.continueLink == 1);
                chainLines.insert(id, apart.Take());
            }
        }
        QList<QVariantList> rows;
        // Each row is the key followed by the values in column order: event 40 with week 3 and day
        // 2 gives {40, 3, 2}.
        for (qint64 id : std::as_const(present)) rows.append(QVariantList{id} + values);
        // The order matters: the first images must be taken before the update and the second ones
        // after it. The first step that fails stops the rest.
        if (!before.TakeImages(RecordCode::Event, present) || !Data::UpdateRows(RecordCode::Event, columns, rows) ||
            !changed.TakeImages(RecordCode::Event, present))
            return false;
        // Week and day are read back from the updated rows, because a change of the week alone
        // leaves each event its own day. Only events whose stored day of camp differs from the
        // computed one go into days.
        if (plan.dayMoved) {
            if (!Data::DBSelectIn(
                    QStringLiteral("SELECT EventID, DayOfCamp, Week, Day FROM event WHERE EventID IN (%1)"), present,
                    [&](Data::RowSet& rs) {
                        for (; !rs.AtEnd(); rs.MoveNext()) {
                            const qint64 expected = Data::CampDay(rs.IntegerValue(QStringLiteral("Week")),
                                                                  rs.IntegerValue(QStringLiteral("Day")));
                            if (rs.IntegerValue(QStringLiteral("DayOfCamp")) != expected)
                                days.insert(rs.IntegerValue(QStringLiteral("EventID")), expected);
                        }
                    }))
                return false;
            // Built from present rather than from the hash, which has no order of its own.
            for (qint64 id : std::as_const(present))
                if (days.contains(id)) dayFixed << id;
            if (!dayFixed.isEmpty()) {
                dayDescs = Events::GetEventDescs(dayFixed, 1, false, true);
                // As SetEventDayOfCamp writes it: the day of camp alone, no stamp.
                const Guards::Excepted derived(Guards::Kind::UnversionedUpdate, "day-of-camp");
                for (const QList<qint64>& chunk : Data::Chunks(dayFixed)) {
                    // Events 40 and 41 moving to days 9 and 10 give "CASE EventID WHEN ? THEN ?
                    // WHEN ? THEN ? END" with 40, 9, 41, 10. A CASE without ELSE yields NULL for
                    // other keys, so KeyIn must name exactly the same chunk.
                    QString cases;
                    QVariantList bound;
                    for (qint64 id : chunk) {
                        cases += QStringLiteral(" WHEN ? THEN ?");
                        bound << id << days.value(id);
                    }
                    if (!Data::DBChange(
                            Data::Update(QStringLiteral("event"))
                                .SetExpression(QStringLiteral("DayOfCamp"),
                                               QStringLiteral("CASE EventID") + cases + QStringLiteral(" END"), bound)
                                .KeyIn(QStringLiteral("EventID"), chunk)
                                .KeepVersion()))
                        return false;
                }
                if (!moved.TakeImages(RecordCode::Event, dayFixed)) return false;
            }
        }
        return true;
    });
    // No log line is written for a run that was not stored.
    if (!stored) return false;
    // Event by event, as the events are handled one at a time: what led to it, its chain line, its own lines.
    for (qint64 id : std::as_const(present)) {
        // An event without leading or chain lines yields an empty HeldWork from take.
        Data::Hold(leading.take(id));
        Data::Hold(chainLines.take(id));
        Log::Batch lines;
        const QString text = ChangeLogText(descs.value(id), plan);
        // This image serves twice: as the state after the main change and as the state before the
        // day of camp was corrected.
        const QByteArray after = changed.Image(RecordCode::Event, id);
        lines.Add(Log::Phase::Before, RecordCode::Event, Log::Action::Update, id, text,
                  before.Image(RecordCode::Event, id));
        lines.Add(Log::Phase::After, RecordCode::Event, Log::Action::Update, id, text, after);
        if (days.contains(id)) {
            const QString dayText = QStringLiteral("Updated Event DayOfCamp ") + dayDescs.value(id);
            if (Data::Session.ShowDebugInfo) Debug::Print(dayText);
            lines.Add(Log::Phase::Before, RecordCode::Event, Log::Action::Update, id, dayText, after);
            lines.Add(Log::Phase::After, RecordCode::Event, Log::Action::Update, id, dayText,
                      moved.Image(RecordCode::Event, id));
        }
        lines.Write();
    }
    return true;
}

}  // namespace

// Existing events have nothing that must come before their lines, so the leading work is empty.
bool ChangeEvents(const QList<qint64>& eventIDs, const Changes& changes) {
    return ChangeInOrder(eventIDs, changes, {});
}

bool CopyAndChangeEvents(const QList<qint64>& eventIDs, const Changes& changes) {
    return Data::RunUnit(QStringLiteral("The copy of the events"), [&] {
        // Joins the run's unit, to learn whether a door of the copy failed it.
        Data::Transaction unit;
        // The copies' places (their sources') and the new one before the sources' locks, in the one order.
        if (Moves(changes) && !Events::LockEventSlots(eventIDs, {Changed(changes.actLoc) ? changes.actLoc.tag : 0}))
            return false;
        QList<qint64> copies;
        // Each copy's own lines go before the lines of its change, copy by copy.
        QHash<qint64, Data::HeldWork> copyLines;
        // A key of 0 stands for no copy and is not passed on to the change.
        for (qint64 copy : Events::CopyEvents(eventIDs, &copyLines))
            if (copy != 0) copies << copy;
        // The unit is asked first, so that a failure inside the copying stops the run before any
        // copy is changed. The copies' lines move into ChangeInOrder, which puts each in front of
        // its event's own.
        if (unit.Failed() || !ChangeInOrder(copies, changes, std::move(copyLines))) return false;
        return unit.Commit();
    });
}

}  // namespace Events::EventBatch
