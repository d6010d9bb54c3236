// The grid's context menu: what each item carries in its data, and the small checks the grid's handlers share.
// Items are recognised by their data, never by their caption, so an event type described "Event" or "Staff" does
// not run the fixed command of that name.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <optional>

class QAction;

namespace GridMenu {

enum class Command : qint64 {
    None = 0,
    Edit,
    New,
    Group,
    Report,
    Cut,
    Copy,
    Paste,
    PasteContinue,
    FindEvent,
    FindType,  // "Find " and an event type's description: id is the ETypeID
    FindStaff,
    Unschedule,
    ScheduleWithBunk,
    Delete,
    Hidden,  // checked: the check mark the menu was built with
    Continues,
    ContinueAll,
    ShowStaff,
    ShowCampers,
    GoTo,  // code and id name the target record
};

struct Item {
    Command command = Command::None;
    qint64 code = 0;
    qint64 id = 0;
    bool checked = false;
};

QVariant Data(const Item& item);
// An action of another menu, or one without data, reads as Command::None.
Item ItemOf(const QAction* action);

// A user of a department changes only the events of that department's activities (code: the record-type code of
// id, as Events::GetDeptID takes it).
bool DepartmentAllows(qint64 code, qint64 id);
// The IDs of one column of a query's rows, in the order the server gives them; false when it failed.
bool ReadIDs(const QString& sql, const QVariantList& values, const QString& column, QList<qint64>& ids);

// ---- The reads of the grid's handlers (each false when the door failed; it has told the user) ----

// The events at a cell's time: counted at an activity-location (visibleOnly: hidden ones left out) or of an
// activity (visible ones), and listed at an activity-location (visible ones).
bool CountEventsAt(qint64 day, qint64 periodID, qint64 actLocID, bool visibleOnly, qint64& count);
bool CountActivityEvents(qint64 day, qint64 periodID, qint64 actID, qint64& count);
bool EventsAt(qint64 day, qint64 periodID, qint64 actLocID, QList<qint64>& events);
// A bunk's events at a cell's time, hidden ones too; withoutSignups leaves out the camper-signup event types.
bool BunkEventsAt(qint64 day, qint64 periodID, qint64 bunkID, bool withoutSignups, QList<qint64>& events);
// The events a cell of the grid's record shows at its time (hover details): itemType is the grid's kind, asStaff
// the Staff radio button of a person's grid, allEvents and allDept the activity-location grid's boxes. False too
// for a kind the grid does not show (nothing is read then).
struct CellQuery {
    qint64 itemType = 0;
    qint64 recordID = 0;
    qint64 day = 0;
    qint64 periodID = 0;
    bool asStaff = true;
    bool allEvents = false;
    bool allDept = false;
    bool showHidden = false;
};
bool CellEvents(const CellQuery& q, QList<qint64>& events);
// The tickets of a bunk, staff member or camper (visible ones) on an event.
bool BunkTickets(qint64 event, qint64 bunkID, QList<qint64>& tickets);
bool StaffTickets(qint64 event, qint64 staffID, QList<qint64>& tickets);
bool CamperTickets(qint64 event, qint64 camperID, QList<qint64>& tickets);
// The staff (or the campers with visible tickets) of an event.
bool EventStaffIDs(qint64 event, QList<qint64>& persons);
bool EventCamperIDs(qint64 event, QList<qint64>& persons);
bool EventExists(qint64 event, bool& exists);
// The event's type and its description; 0 and empty when it has none.
bool EventTypeOf(qint64 event, qint64& eTypeID, QString& description);

// Targets of the menu's navigation entries.
struct Target {
    qint64 id = 0;
    QString name;
};
// The event's activity-location, named by activity and place; none when the event is gone.
bool EventPlace(qint64 event, std::optional<Target>& place);
// The person's bunk; none when the person has none.
bool PersonBunk(qint64 personID, std::optional<Target>& bunk);
// The event's bunks in display order, read only when their number lies within (least, most].
bool EventBunks(qint64 event, qint64 least, qint64 most, QList<Target>& bunks);
// The active staff (below staffKinds) of a bunk, and the staff on an event, by name; read only when their number
// is within most (negative: no limit).
bool BunkStaff(qint64 bunkID, qint64 staffKinds, qint64 most, QList<Target>& staff);
bool EventStaff(qint64 event, qint64 staffKinds, qint64 most, QList<Target>& staff);

}  // namespace GridMenu
