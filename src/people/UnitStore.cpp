// Units: the one place the unit editor's statements are written.
#include "people/UnitStore.h"

#include "data/Data_Doors.h"
#include "events/Events.h"

#include <QList>

namespace People::UnitStore {

namespace {

// Only the presence of a row counts, so no column is read and the callers' statements stop at
// LIMIT 1. A failed select gives nullopt, which a caller must keep apart from false, the answer
// for no row.
std::optional<bool> Any(const QString& sql, qint64 unitID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql, {unitID})) return std::nullopt;
    const bool any = !rs.AtEnd();
    rs.Close();
    return any;
}

}  // namespace

QString ListQuery() {
    return QStringLiteral("SELECT UnitID,`Name` FROM unit ORDER BY DisplayOrder");
}

QString RecordQuery() {
    return QStringLiteral("SELECT * FROM unit WHERE `UnitID`=?");
}

std::optional<bool> HasBunks(qint64 unitID, bool locked) {
    return Any(QStringLiteral("SELECT BunkID FROM bunk WHERE `UnitID`=? LIMIT 1") +
                   (locked ? QStringLiteral(" LOCK IN SHARE MODE") : QString()),
               unitID);
}

std::optional<bool> HasSignups(qint64 unitID) {
    return Any(QStringLiteral("SELECT SignupUnitID FROM signupunit WHERE `UnitID`=? LIMIT 1"), unitID);
}

bool DeleteSignups(qint64 unitID) {
    Data::RowSet signups;
    if (!Data::DBSelect(signups,
                        QStringLiteral("SELECT SignupUnitID FROM signupunit WHERE `UnitID`=? ORDER BY SignupUnitID"),
                        {unitID}))
        return false;
    // The ids are copied out and the row set closed before the first deletion, so no signup is
    // removed while the select is still being walked. A unit without signups leaves the list empty
    // and the result true.
    QList<qint64> ids;
    for (; !signups.AtEnd(); signups.MoveNext()) ids << signups.IntegerValue(0);
    signups.Close();
    // The first deletion that returns false ends the loop and makes the whole result false; the
    // ids after it are not tried.
    for (qint64 id : std::as_const(ids))
        if (!Events::DeleteUnitSignup(id)) return false;
    return true;
}

}  // namespace People::UnitStore
