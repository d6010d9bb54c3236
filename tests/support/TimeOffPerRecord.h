// The time-off window's rebuild person by person, each person's time off read on its own and removed and made
// ticket by ticket through the single ticket helpers: the reference the set form of the rebuild is compared with
// (tests) and timed against (benchmarks).
#pragma once

#include "data/DispUtil.h"
#include "events/Events.h"
#include "people/People.h"
#include "people/People_Sets.h"
#include "people/People_TimeOff.h"
#include "people/frmTimeOff.h"
#include "util/Yield.h"

#include <QLabel>
#include <QPointer>
#include <QStringList>

namespace TimeOffPerRecord {

// The reset of one person. The settings it needed and found not chosen are added to notSet, for the caller to tell
// once with TellTimeOffNotSet.
inline void ResetTimeOff(qint64 personID, qint64 firstDay, qint64 lastDay, QStringList& notSet) {
    People::TimeOffRun run(firstDay, lastDay);
    if (!run.Read({personID})) return;
    if (!run.Begin(personID)) return;
    for (const QString& setting : run.NotSet())
        if (!notSet.contains(setting)) notSet.append(setting);
    const People::TimeOffRun::Turn& turn = run.Of(personID);
    // Only the difference is written: a ticket that stands where a slot falls, as the slot makes it, stays.
    QList<qint64> events;
    QList<bool> qualified;
    for (const People::TimeOffRun::Slot& s : turn.newSlots) {
        events << Events::FindEvent(s.actLoc, s.day, s.period);
        qualified << (events.last() > 0 && Events::StaffQualified(personID, events.last()));
    }
    const QList<qint64> kept = People::TimeOffRun::Kept(turn.old, events, qualified);
    for (const People::TimeOffRun::Held& h : turn.old)
        // The reference's rows are what the tests compare: a failure here shows there.
        if (!kept.contains(h.id)) (void)Events::DeleteStaffTicket(h.id);
    for (qsizetype i = 0; i < turn.newSlots.size(); ++i)
        if (events[i] > 0 && kept[i] == 0)
            (void)Events::AddStaffTicket(events[i], personID, 1, false, turn.newSlots[i].quiet);
}

// What the window's SetTimeOff shows and does for the persons of its last run, one person after the other.
inline void SetTimeOff(frmTimeOff* w, qint64 firstDay, qint64 lastDay) {
    w->EnableForm(false);
    QPointer<frmTimeOff> self(w);
    const QList<qint64> persons = w->TestProbe().StaffIDs;
    const QHash<qint64, QString> names = People::GetPersonNames(persons);
    // What the settings leave out is told before the first person's turn.
    QStringList notSet;
    for (qint64 person : persons) {
        People::TimeOffRun run(firstDay, lastDay);
        if (run.Read({person}))
            for (const QString& setting : run.NotSet())
                if (!notSet.contains(setting)) notSet.append(setting);
    }
    People::TellTimeOffNotSet(notSet);
    for (qint64 person : persons) {
        w->lblStatus->setText(names.value(person));
        w->lblStatus->repaint();
        Yield();
        if (!self) return;
        ResetTimeOff(person, firstDay, lastDay, notSet);
    }
    w->lblStatus->setText(QStringLiteral("Complete"));
    w->lblStatus->repaint();
    w->EnableForm(true);
}

}  // namespace TimeOffPerRecord
