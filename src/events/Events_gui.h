// The Events module's doors to the windows that show events: the event editor, the list of one grid cell's
// events and the event group window. Part of the Events module; the core never includes this.
//
// The windows register how they open at start-up, so this module needs none of their headers. Each opener
// must make a new window on every call (several editors, cell lists and group windows may be open at once, also
// on the same event) and must not block. A door whose window has not registered reports it (app/Openers.h);
// everything the door itself does (its query, its message box, its debug line) still happens as usual.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <utility>

namespace Events {

// The windows on the events of the whole camp, one of each, shown and brought to the front.
void ShowBestFacilities();
void ShowEventTypes();
void ShowCustomRules();
void ShowSpecialEvents();
void ShowBatchEvents();
// What the signup chooser offers: the camper, the ticket the choice replaces (0 for none), the heading, the
// cell's events and the camper's requests (event, row cells).
struct CamperEventOffer {
    struct Event {
        qint64 eventID = 0;
        QString name;
        QString limits;
        QString count;
        bool room = false;  // the event still has seats: its name shows in bold
    };
    qint64 camperStaffID = 0;
    qint64 ctktToDelete = 0;
    QString heading;
    QList<Event> events;
    QList<std::pair<qint64, QStringList>> requests;
};
// The one "Select Event" window, filled with the offer, shown and raised.
void ShowSelectCamperEvent(const CamperEventOffer& offer);
// The staff finder on the event, the one the event editor's "Find Staff" opens: the editor's own finder when one is
// set, else FindStaff.
void FindEventStaff(qint64 eventID);

// A new event editor on the event: shown first, then loaded with the event (frmEvent).
using EventEditorOpener = std::function<void(qint64 eventID)>;
// The cell a list of events is opened on: the grid's subject (ItemType: RecordCode::Bunk, Person for a staff
// member, Camper, ActivityLocationView), its ID, the camp day and period; allInDept widens an activity-location's
// cell to the events of its department.
struct EventCell {
    qint64 ItemType = 0;
    qint64 RecordID = 0;
    qint64 DayOfCamp = 0;
    qint64 PeriodID = 0;
    bool AllInDept = false;
};
// A new list of the cell's events: filled first, then shown (frmMultipleEvents).
using MultipleEventsOpener = std::function<void(const EventCell& cell)>;
// A new event group window on the group: shown, then loaded (frmEventGroup).
using EventGroupOpener = std::function<void(qint64 groupID)>;

// Each returns the opener it replaces; an empty function unregisters.
EventEditorOpener SetEventEditorOpener(EventEditorOpener opener);
MultipleEventsOpener SetMultipleEventsOpener(MultipleEventsOpener opener);
EventGroupOpener SetEventGroupOpener(EventGroupOpener opener);

// Opens a new event editor on the event; no test of the event or of privileges (the editor decides).
void EditEvent(qint64 eventID);
// Opens a new list of the events of one grid cell.
void ShowMultipleEvents(qint64 itemType, qint64 recordID, qint64 dayOfCamp, qint64 periodID, bool allInDept);
// Opens a new event group window on the event's group, or says that the event is in no group.
void ShowEventGroup(qint64 eventID);

// ---- The person and camper windows the event windows use; those windows stand above and register here ----

// The person picker (frmStaffSelect), modal, several persons of personGroup (1 staff, 3 campers): the persons of a
// confirmed choice in the picker's order (none when the picker is gone meanwhile), or nothing after Cancel.
using PersonPicker = std::function<std::optional<QList<qint64>>(qint64 personGroup)>;
// The picker reads its list again on its next use (persons were deleted).
using PersonListStaleNotice = std::function<void()>;
// The staff finder on the event (frmFindStaff), shown without waiting.
using StaffFinderOpener = std::function<void(qint64 eventID)>;
// The missing-persons window, shown whatever it holds.
using MissingPersonsOpener = std::function<void()>;
// The one camper-requests window, listing the event's requests (frmCamperSchedEvent).
using CamperRequestsOpener = std::function<void(qint64 eventID)>;

// Each returns the one it replaces; an empty function unregisters.
PersonPicker SetPersonPicker(PersonPicker picker);
PersonListStaleNotice SetPersonListStaleNotice(PersonListStaleNotice notice);
StaffFinderOpener SetStaffFinderOpener(StaffFinderOpener opener);
MissingPersonsOpener SetMissingPersonsOpener(MissingPersonsOpener opener);
CamperRequestsOpener SetCamperRequestsOpener(CamperRequestsOpener opener);

// Without a picker registered: nothing, as after Cancel.
std::optional<QList<qint64>> PickPersons(qint64 personGroup);
void PersonListStale();
void FindStaff(qint64 eventID);
void ShowMissingPersons();
void ShowCamperRequests(qint64 eventID);

}  // namespace Events
