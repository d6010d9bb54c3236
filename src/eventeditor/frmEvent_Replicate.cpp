// Replication: copies of the event as the window shows it, unsaved edits included, written at once into every
// week, every odd week or every even week, all of them as one step. The open event itself is not saved; the window
// closes afterwards.
#include "eventeditor/frmEvent.h"

#include "data/Data_Calendar.h"
#include "events/EventStore.h"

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
    // The buttons are idle and the window stays open until the copies are written: the job yields while it asks
    // about the staff, and a second run or a save meanwhile would come between its reading and its writing.
    replicating_ = true;
    QList<QPointer<QPushButton>> disabled;
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->isEnabled()) {
            b->setEnabled(false);
            disabled << b;
        }
    QPointer<frmEvent> self(this);
    // All the weeks as one step, from the window as it is now.
    QList<qint64> weeks;
    for (qint64 week = first; week <= Data::Days.MaxWeek; week += step) weeks << week;
    Events::EventRecord edit = EditedRecord();
    const bool stored = Events::EventStore::ReplicateWeeks(edit, weeks, [&self] { return !self.isNull(); });
    if (!self) return;
    // The activity the job looked up, for the window's next save.
    ActID = edit.ActID;
    for (const QPointer<QPushButton>& b : disabled)
        if (b) b->setEnabled(true);
    replicating_ = false;
    // Nothing stored: the user has been told, and the window stays with the edits for another try.
    if (stored) close();
}
