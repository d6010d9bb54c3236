// Opening the windows that show events, through the openers the windows register.
#include "events/Events_gui.h"

#include "data/Data_Doors.h"
#include "util/Openers.h"
#include "data/Data_Session.h"
#include "util/Debug.h"
#include "util/Util5.h"

#include <utility>

namespace Events {

namespace {

EventEditorOpener editorOpener;
MultipleEventsOpener multipleOpener;
EventGroupOpener groupOpener;
PersonPicker personPicker;
PersonListStaleNotice staleNotice;
StaffFinderOpener staffFinder;
MissingPersonsOpener missingOpener;
CamperRequestsOpener requestsOpener;

}  // namespace

EventEditorOpener SetEventEditorOpener(EventEditorOpener opener) {
    return std::exchange(editorOpener, std::move(opener));
}

MultipleEventsOpener SetMultipleEventsOpener(MultipleEventsOpener opener) {
    return std::exchange(multipleOpener, std::move(opener));
}

EventGroupOpener SetEventGroupOpener(EventGroupOpener opener) {
    return std::exchange(groupOpener, std::move(opener));
}

PersonPicker SetPersonPicker(PersonPicker picker) {
    return std::exchange(personPicker, std::move(picker));
}

PersonListStaleNotice SetPersonListStaleNotice(PersonListStaleNotice notice) {
    return std::exchange(staleNotice, std::move(notice));
}

StaffFinderOpener SetStaffFinderOpener(StaffFinderOpener opener) {
    return std::exchange(staffFinder, std::move(opener));
}

MissingPersonsOpener SetMissingPersonsOpener(MissingPersonsOpener opener) {
    return std::exchange(missingOpener, std::move(opener));
}

CamperRequestsOpener SetCamperRequestsOpener(CamperRequestsOpener opener) {
    return std::exchange(requestsOpener, std::move(opener));
}

void EditEvent(qint64 eventID) {
    // A copy, so an opener that registers another one while it runs is not destroyed under its own feet.
    if (const EventEditorOpener open = editorOpener)
        open(eventID);
    else
        Openers::Missing(QStringLiteral("the event editor"));
    if (Data::Session.ShowDebugInfo) Debug::Print(QStringLiteral("Editting Event ID ") + QString::number(eventID));
}

void ShowMultipleEvents(qint64 itemType, qint64 recordID, qint64 dayOfCamp, qint64 periodID, bool allInDept) {
    if (const MultipleEventsOpener open = multipleOpener)
        open(EventCell{itemType, recordID, dayOfCamp, periodID, allInDept});
    else
        Openers::Missing(QStringLiteral("the list of a cell's events"));
}

void ShowEventGroup(qint64 eventID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT GroupID FROM event WHERE EventID=?"), {eventID}) || rs.AtEnd())
        return;
    const qint64 groupID = rs.IntegerValue(QStringLiteral("GroupID"));
    if (groupID == 0) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("This event is not in a group."), QString(),
                          Util5::ButtonSet::OK);
        return;
    }
    if (const EventGroupOpener open = groupOpener)
        open(groupID);
    else
        Openers::Missing(QStringLiteral("the event group window"));
}

std::optional<QList<qint64>> PickPersons(qint64 personGroup) {
    if (const PersonPicker pick = personPicker) return pick(personGroup);
    Openers::Missing(QStringLiteral("the person picker"));
    return std::nullopt;
}

void PersonListStale() {
    if (const PersonListStaleNotice notice = staleNotice)
        notice();
    else
        Openers::Missing(QStringLiteral("the person picker"));
}

void FindStaff(qint64 eventID) {
    if (const StaffFinderOpener open = staffFinder)
        open(eventID);
    else
        Openers::Missing(QStringLiteral("the staff finder"));
}

void ShowMissingPersons() {
    if (const MissingPersonsOpener open = missingOpener)
        open();
    else
        Openers::Missing(QStringLiteral("the missing-persons window"));
}

void ShowCamperRequests(qint64 eventID) {
    if (const CamperRequestsOpener open = requestsOpener)
        open(eventID);
    else
        Openers::Missing(QStringLiteral("the camper requests of an event"));
}

}  // namespace Events
