// No event-loop turn and no box while a unit of work is open: its rows stay locked while the user reads, and a
// timer that runs meanwhile joins its own unit to the open one. The seams every box, chooser and modal window goes
// through ask here first; so does Yield; and every other turn (processEvents, a nested event loop) is seen at the
// event loop itself. Each one met inside a unit is reported as a broken rule (platform/Guards).
#pragma once

#include <QString>
#include <QtGlobal>

#include <source_location>

namespace TurnGuard {

// The unit open now: a serial of its own (0: none is open) and its name with where it was begun.
struct OpenUnit {
    quint64 serial = 0;
    QString name;
};
// The data layer knows its units and says so here, as it sits above; from then on the event loop is watched too.
using Probe = OpenUnit (*)();
void SetProbe(Probe probe);

// Told by the data layer when an outermost unit begins: posted events sent meanwhile (sendPostedEvents, which wakes
// no event loop) are then seen too, as a turn.
void UnitBegun();

// Reports what (a box, a chooser, a modal window, a turn) when a unit is open; true when one was, so the caller
// does the sound thing where there is one.
bool Check(const QString& what);

// "events/EventStore.cpp:1054": a place in the sources, as a report names it.
QString Place(const std::source_location& where);

}  // namespace TurnGuard
