// The automatic run of "Schedule Events" event by event: each event of the list scored by the window from its own
// reads, as a chosen event is, and the staff Auto Select chose given their tickets one person after the other
// through the single ticket helper: the reference the run read once and written as one step is compared with
// (tests) and timed against (benchmarks).
#pragma once

#include "data/Data_Session.h"
#include "events/Events.h"
#include "people/StaffLookup.h"
#include "people/frmAutoSched.h"
#include "platform/ChoiceBox.h"
#include "platform/ListBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QList>
#include <QSet>

#include <optional>

namespace AutoSchedPerRecord {

// The chosen staff of the chosen event, each given a ticket unless the event holds one for them already.
inline void Schedule(frmAutoSched* w) {
    if (!Data::Session.PrivUpdate) return;
    QList<qint64> chosen;
    for (int i = 0; i < w->lstStaff->RowCount(); ++i)
        if (w->lstStaff->topLevelItem(i)->isSelected()) chosen << w->lstStaff->Cell(i, 0).toLongLong();
    if (chosen.isEmpty()) return;
    std::optional<QSet<qint64>> held = People::StaffLookup::TicketHolders(w->EventID());
    if (!held) return;
    for (qint64 staffID : std::as_const(chosen)) {
        if (held->contains(staffID)) continue;
        held->insert(staffID);
        // The reference's rows are what the tests compare: a failure here shows there.
        (void)Events::AddStaffTicket(w->EventID(), staffID, 1, false, false);
    }
}

// What Auto Select with Auto Schedule does from the list's row first on (the window has both checked): event after
// event is chosen and scored, its selection scheduled, and the run goes on while an event was scored.
inline void RunFrom(frmAutoSched* w, int first) {
    // Without Auto Schedule the window scores and selects only; the tickets are written here.
    const bool autoSchedule = w->chAutoSched->isChecked();
    w->chAutoSched->setChecked(false);
    for (int row = first; row < w->lstEvents->RowCount(); ++row) {
        w->lstEvents->SetListIndex(row);
        // A scoring that lists candidates ends with the number to select; any other outcome ends the run.
        const bool scored = w->EventID() != 0 && w->cbxParam->SelectedTag().isValid() &&
                            w->lblStaffNeeded->text().startsWith(QStringLiteral("Select "));
        if (!scored || !Data::Session.PrivUpdate) break;
        Schedule(w);
    }
    w->chAutoSched->setChecked(autoSchedule);
}

}  // namespace AutoSchedPerRecord
