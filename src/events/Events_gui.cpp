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

// Each slot starts as an empty std::function and changes only through its setter below. The
// functions that open windows hand the slot to Openers::Call instead of invoking it, since
// invoking an empty std::function throws; the text passed along names the window.
EventEditorOpener editorOpener;
MultipleEventsOpener multipleOpener;
EventGroupOpener groupOpener;
PersonPicker personPicker;
PersonListStaleNotice staleNotice;
StaffFinderOpener staffFinder;
MissingPersonsOpener missingOpener;
CamperRequestsOpener requestsOpener;

}  // namespace

// The former opener is handed back, so a caller can put in its own for a while and restore the old
// one with a second call. The setters below work the same way.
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
    Openers::Call(editorOpener, QStringLiteral("the event editor"), eventID);
    if (Data::Session.ShowDebugInfo) Debug::Print(QStringLiteral("Editting Event ID ") + QString::number(eventID));
}

void ShowMultipleEvents(qint64 itemType, qint64 recordID, qint64 dayOfCamp, qint64 periodID, bool allInDept) {
    // The braces fill EventCell by position. Four of the five values are qint64, so two of them
    // swapped would still compile and open the wrong cell.
    Openers::Call(multipleOpener, QStringLiteral("the list of a cell's events"),
                  EventCell{itemType, recordID, dayOfCamp, periodID, allInDept});
}

void ShowEventGroup(qint64 eventID) {
    Data::RowSet rs;
    // A failed read and an event without a row both end here with no window and no box; only an
    // event that exists with GroupID 0 gets the message below.
    if (!Data::DBSelect(rs, QStringLiteral("SELECT GroupID FROM event WHERE EventID=?"), {eventID}) || rs.AtEnd())
        return;
    const qint64 groupID = rs.IntegerValue(QStringLiteral("GroupID"));
    if (groupID == 0) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("This event is not in a group."), QString(),
                          Util5::ButtonSet::OK);
        return;
    }
    Openers::Call(groupOpener, QStringLiteral("the event group window"), groupID);
}

std::optional<QList<qint64>> PickPersons(qint64 personGroup) {
    // Callers must test the optional before the list: a confirmed choice may hold an empty list,
    // which is not the same as no choice.
    return Openers::Call(personPicker, QStringLiteral("the person picker"), personGroup);
}

void PersonListStale() {
    Openers::Call(staleNotice, QStringLiteral("the person picker"));
}

void FindStaff(qint64 eventID) {
    Openers::Call(staffFinder, QStringLiteral("the staff finder"), eventID);
}

void ShowMissingPersons() {
    Openers::Call(missingOpener, QStringLiteral("the missing-persons window"));
}

void ShowCamperRequests(qint64 eventID) {
    Openers::Call(requestsOpener, QStringLiteral("the camper requests of an event"), eventID);
}

}  // namespace Events
