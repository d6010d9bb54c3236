// The event quality cache's drops: kept by the open unit and run when it has ended, or at once outside one; a drop
// that cannot run waits for the next.
#include "data/Data_Batch.h"
#include "data/Data_Connection.h"
#include "data/Data_Session.h"
#include "data/Data_UnitState.h"
#include "platform/Guards.h"
#include "util/Debug.h"

#include <algorithm>
#include <utility>

namespace Data {

namespace Internal {

// Drops the cache rows of ids (all: every row) with those whose drop is pending, without a word: the change they
// follow is stored whatever becomes of them, so a failure is no news for the user. What cannot be dropped now stays
// pending. False when something stays pending.
bool RunQualityDrops(QList<qint64> ids, bool all) {
    DoorState& state = State();
    all = all || std::exchange(state.pendingAll, false);
    ids += std::exchange(state.pendingDrops, {});
    if (all) ids.clear();
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    if (!all && ids.isEmpty()) return true;
    qsizetype done = 0;
    try {
        if (!db || !db->IsConnected())
            throw DatabaseError(MySQL::NotConnected, QStringLiteral("Not connected to the database server"));
        if (all) {
            const QString sql = QStringLiteral("DELETE FROM evq WHERE EventID>0");
            Echo(sql);
            db->Run(sql);
        }
        for (; !all && done < ids.size(); done += kKeysPerStatement) {
            const QList<qint64> chunk = ids.mid(done, kKeysPerStatement);
            const QString sql = QStringLiteral("DELETE FROM evq WHERE EventID IN (%1)").arg(Placeholders(chunk.size()));
            Echo(sql);
            db->Run(sql, KeyValues(chunk));
        }
    } catch (const DatabaseError& e) {
        if (Session.ShowDebugInfo) Debug::Print(QStringLiteral("Quality cache drop postponed: ") + e.message);
        state.pendingAll = all;
        if (!all) state.pendingDrops = ids.mid(done);
        return false;
    }
    return true;
}

}  // namespace Internal

using namespace Internal;

bool DropEventQuality(const QList<qint64>& eventIDs) {
    QList<qint64> ids;
    ids.reserve(eventIDs.size());
    for (qint64 id : eventIDs)
        if (id > 0) ids.append(id);
    if (ids.isEmpty()) return true;
    UnitState& unit = Unit();
    if (unit.Open()) {
        if (!unit.dropAllQuality) unit.qualityDrops += ids;
        return true;
    }
    RunQualityDrops(ids, false);
    return true;
}

bool DropEventQuality(qint64 eventID) {
    return DropEventQuality(QList<qint64>{eventID});
}

bool DropEventQualityOf(const QString& sql, const QVariantList& values) {
    RowSet rs;
    if (!DBSelect(rs, sql, values)) return false;
    QList<qint64> ids;
    for (; !rs.AtEnd(); rs.MoveNext()) ids.append(rs.IntegerValue(QStringLiteral("EventID")));
    return DropEventQuality(ids);
}

bool DropAllEventQuality() {
    UnitState& unit = Unit();
    if (unit.Open()) {
        unit.dropAllQuality = true;
        unit.qualityDrops.clear();
        return true;
    }
    RunQualityDrops({}, true);
    return true;
}

bool ResetAllEventQuality() {
    // The cache is in no unit (see above), so that none of its statements waits on a unit's row lock.
    const Guards::Excepted cache(Guards::Kind::ChangeOutsideUnit, "quality-cache");
    if (!DBExecute(QStringLiteral("DELETE FROM evq WHERE EventID>0"))) return false;
    // Whatever was still to be dropped is gone with the rest.
    State().pendingAll = false;
    State().pendingDrops.clear();
    return true;
}

}  // namespace Data
