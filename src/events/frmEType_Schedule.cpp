// Schedule Set: the type's stored set completed at every camp day and period of the active day range where the
// type already has an event.
#include "events/frmEType.h"

#include "data/Data_Calendar.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "events/EventTypeStore.h"
#include "events/Events.h"
#include "options/Globals.h"
#include "util/Util5.h"
#include "platform/KeepOpen.h"
#include "util/Yield.h"

#include <QPointer>
#include <QPushButton>

#include <map>
#include <set>
#include <utility>

void frmEType::cmdScheduleSet_Action() {
    if (scheduling_ || !RecordLoaded()) return;
    if (!MayChange()) return;
    if (SetListModified) {
        if (Util5::MessageBox(Util5::Icon::Question,
                              QStringLiteral("You must save this record before scheduling. Do you want to save this "
                                             "record?"),
                              QString(), Util5::ButtonSet::SaveCancel) != Util5::Button::First)
            return;
        if (!SaveRecord()) return;
    }
    if (Util5::MessageBox(Util5::Icon::Question, QStringLiteral("Really schedule events for this set?"), QString(),
                          QStringLiteral("Schedule"), QString(), QStringLiteral("Cancel")) != Util5::Button::First)
        return;

    // The run yields: a close asked for meanwhile waits until it has ended and told its count.
    const KeepOpen hold(this);
    QPointer<frmEType> self(this);
    scheduling_ = true;
    setEnabled(false);
    Globals::WaitCursor();
    const qint64 added = ScheduleStoredSet();
    Globals::ReadyCursor();
    // A timer may have closed the window while the run yielded.
    if (!self) return;
    scheduling_ = false;
    setEnabled(true);
    Event_Activate();
    if (added < 0) return;
    Util5::MessageBox(Util5::Icon::Note,
                      QStringLiteral("Complete, added ") + QString::number(added) +
                          Util5::Plural(QStringLiteral(" event"), added) + QStringLiteral("."),
                      QString(), Util5::ButtonSet::OK);
}

qint64 frmEType::ScheduleStoredSet() {
    scheduled_ = 0;
    const qint64 eTypeID = ETypeID;
    // Members whose activity-location is gone have nothing to be scheduled at.
    const std::optional<QList<qint64>> members = Events::EventTypeStore::ScheduleMembers(eTypeID);
    if (!members) return -1;
    // Only what exists now counts, not what this run creates.
    const std::optional<Events::EventTypeStore::SetSlots> occupied =
        Events::EventTypeStore::OccupiedSlots(eTypeID, Data::Days.DayBegin, Data::Days.DayEnd);
    if (!occupied) return -1;

    QPointer<frmEType> self(this);
    YieldTimer yield;
    for (const auto& [slot, held] : *occupied) {
        for (qint64 actLoc : *members) {
            if (held.count(actLoc)) continue;
            const qint64 id = Events::EventTypeStore::MakeSetEvent(eTypeID, actLoc, slot.first, slot.second);
            // Nothing was made; the database refuses new events, so the run ends here.
            if (id == 0) return scheduled_;
            // Made but not set, and removed again.
            if (id < 0) continue;
            ++scheduled_;
            if (yield()) {
                if (!self) return -1;
                cmdScheduleSet->setText(QStringLiteral("Scheduling: added ") + QString::number(scheduled_) +
                                        Util5::Plural(QStringLiteral(" event"), scheduled_));
            }
        }
    }
    return scheduled_;
}
