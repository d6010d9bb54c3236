// Reports of persons missing from the event or there without being on its roster, written at once and apart
// from the event's save; and the camper requests window for the event.
#include "eventeditor/frmEvent.h"

#include "people/People_Missing.h"
#include "events/Events_gui.h"
#include "platform/ListBox.h"
#include "util/Util5.h"

#include <QPointer>

namespace {

// The person picker's kinds: the staff side, the camper side.
constexpr qint64 kPickStaff = 1;
constexpr qint64 kPickCampers = 3;

void ReportExtra(qint64 eventID, qint64 personKind) {
    const std::optional<QList<qint64>> picked = Events::PickPersons(personKind);
    if (!picked) return;
    // Refused, nothing of it is stored: the door has told why.
    (void)People::AddMissingPersons(eventID, *picked, true);
}

}  // namespace

void frmEvent::cmdMissingStaff_Action() {
    if (Util5::MessageBox(Util5::Icon::Question, QStringLiteral("Report selected staff as missing?"), QString(),
                          Util5::ButtonSet::YesNo) != Util5::Button::First)
        return;
    // Rows of the staff list are the copy's elements in order.
    QList<qint64> persons;
    for (int row : SelectedRows(lstStaff))
        if (row <= LastStkt) persons << Stkt[row].StaffID;
    // Refused, nothing of it is stored (the door has told why) and there is nothing new to show.
    if (People::AddMissingPersons(EventID, persons, false)) Events::ShowMissingPersons();
}

void frmEvent::cmdMissingCamper_Action() {
    const QList<int> rows = SelectedRows(lstCampers);
    if (Util5::MessageBox(Util5::Icon::Question,
                          QStringLiteral("Report selected ") + Util5::Plural(QStringLiteral("camper"), rows.size()) +
                              QStringLiteral(" as missing?"),
                          QString(), Util5::ButtonSet::YesNo) != Util5::Button::First)
        return;
    // Hidden campers may be left out of the list: a row names its element through CamperListIndex.
    QList<qint64> persons;
    for (int row : rows) persons << Ctkt[CamperListIndex[row]].CamperStaffID;
    if (People::AddMissingPersons(EventID, persons, false)) Events::ShowMissingPersons();
}

void frmEvent::cmdExtraStaff_Action() {
    ReportExtra(EventID, kPickStaff);
}

void frmEvent::cmdExtraCamper_Action() {
    ReportExtra(EventID, kPickCampers);
}

void frmEvent::cmdRequests_Action() {
    // One window for every editor: a press from another editor lists that editor's event in it.
    Events::ShowCamperRequests(EventID);
}
