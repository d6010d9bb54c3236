// Replication: copies of the event as the window shows it, unsaved edits included, written at once into every
// week, every odd week or every even week (all of them as one step, or week by week for comparison). The open event
// itself is not saved; the window closes afterwards.
#include "events/frmEvent.h"

#include "data/Data_Calendar.h"
#include "events/EventStore.h"
#include "util/Yield.h"

#include <QPointer>
#include <QPushButton>

void frmEvent::cmdReplicateWeekly_Action() {
    ReplicateWeeks(1, 1);
}

void frmEvent::cmdReplcateOdd_Action() {
    ReplicateWeeks(1, 2);
}

void frmEvent::cmdReplicateEven_Action() {
    ReplicateWeeks(2, 2);
}

void frmEvent::ReplicateWeeks(qint64 first, qint64 step) {
    if (replicating_ || saving_) return;
    // The buttons are idle and the window stays open until the last week is written: every week's copy reads the
    // window, and a second run or a save in between would read it half-way.
    replicating_ = true;
    QList<QPointer<QPushButton>> disabled;
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->isEnabled()) {
            b->setEnabled(false);
            disabled << b;
        }
    QPointer<frmEvent> self(this);
    if (Events::EventStore::ReplicateCampersOneByOne) {
        for (qint64 week = first; week <= Data::Days.MaxWeek; week += step) {
            ReplicateEvent(week);
            Yield();
            if (!self) return;
        }
    } else {
        // All the weeks as one step, from the window as it is now.
        QList<qint64> weeks;
        for (qint64 week = first; week <= Data::Days.MaxWeek; week += step) weeks << week;
        Events::EventRecord edit = EditedRecord();
        Events::EventStore::ReplicateWeeks(edit, weeks, [&self] { return !self.isNull(); });
        if (!self) return;
        // The activity looked up once is kept, as the week by week copies keep it.
        ActID = edit.ActID;
    }
    for (const QPointer<QPushButton>& b : disabled)
        if (b) b->setEnabled(true);
    replicating_ = false;
    close();
}

void frmEvent::ReplicateEvent(qint64 week) {
    // Every week's copy reads the window as it is then; the user may act in it while the loop yields.
    Events::EventRecord edit = EditedRecord();
    QPointer<frmEvent> self(this);
    if (Events::EventStore::ReplicateCampersOneByOne)
        Events::EventStore::Replicate(edit, week, [&self] { return !self.isNull(); });
    else
        Events::EventStore::ReplicateWeeks(edit, {week}, [&self] { return !self.isNull(); });
    // The activity looked up once; the following weeks reuse it.
    if (self) ActID = edit.ActID;
}
