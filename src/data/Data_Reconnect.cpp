// A lost connection made again: when a door may run its statement again on a new connection, and the reconnect.
#include "data/Data_Connection.h"
#include "data/Data_Session.h"
#include "data/Data_UnitState.h"
#include "util/Debug.h"

namespace Data::Internal {

bool MayRetry(const DatabaseError& e, bool read) {
    // A unit of work dies with its connection: a statement run again on a new one would be stored alone.
    if (!MySQL::IsConnectionLost(e.number) || State().reconnectDepth != 0 || Unit().Open()) return false;
    return read || MySQL::IsLostBeforeSending(e.number);
}

// True when a change met a lost connection after it may have run: sent without an answer, or answered
// and lost on the commit.
bool ChangeMayHaveRun(const DatabaseError& e, bool read, bool ran) {
    // Inside a transaction nothing is stored before its commit: the server drops it with the connection.
    if (read || Unit().Open() || !MySQL::IsConnectionLost(e.number)) return false;
    return ran || !MySQL::IsLostBeforeSending(e.number);
}

Reconnected Reconnect() {
    DoorState& state = State();
    if (Session.ShowDebugInfo) Debug::Print(QStringLiteral("Sql server reconnecting"));
    ++state.reconnectDepth;
    Reconnected result = Reconnected::Failed;
    try {
        if (Hooks().reconnect) result = Hooks().reconnect();
    } catch (...) {
        --state.reconnectDepth;
        throw;
    }
    --state.reconnectDepth;
    // Its box is the one the user hears of the failed action.
    if (result == Reconnected::Refused) ++state.tellings;
    state.temporaryTables.clear();  // gone with the old connection
    if (result == Reconnected::Connected) state.lastLost = false;
    // A drop lost with the old connection is made up for first thing on the new one.
    if (result == Reconnected::Connected && (state.pendingAll || !state.pendingDrops.isEmpty()))
        RunQualityDrops({}, false);
    return result;
}

}  // namespace Data::Internal
