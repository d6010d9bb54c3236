// Schedule Set: the type's stored set completed at every camp day and period of the active day range where the
// type already has an event.
#include "eventeditor/frmEType.h"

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
    // The disabled window and the wait pointer are shown before the unit holds the type's row.
    QPointer<frmEType> self(this);
    Yield();
    if (!self) return -1;
    const qint64 added = Events::EventTypeStore::ScheduleSet(eTypeID, Data::Days.DayBegin, Data::Days.DayEnd);
    if (added > 0) scheduled_ = added;
    return added;
}
