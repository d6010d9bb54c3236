// The statements of the camper schedule issues report, built when its button is pressed: the day range, its
// dates and the user's scratch table are written in, so a rerun checks the same days. Only the program's own
// integers and dates enter them.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtGlobal>

namespace CamperIssueSql {

// The keys in the order the report reads them. A key ending in 1 holds a list of statements (drop, create and fill
// the scratch table) run in order; its partner ending in 2 selects from that table.
inline const QStringList kKeys = {
    QStringLiteral("sql_unscheduled"),
    QStringLiteral("sql_multi"),
    QStringLiteral("sql_different_campers1"),
    QStringLiteral("sql_different_campers2"),
    QStringLiteral("sql_toomuch1"),
    QStringLiteral("sql_toomuch2"),
    QStringLiteral("sql_gender"),
    QStringLiteral("sql_overmaxcampers1"),
    QStringLiteral("sql_overmaxcampers2"),
};

// The user's scratch table: "_tmp" and the user's ID. An ordinary MEMORY table, so that a second connection of
// the same user could still read it.
QString ScratchTable(qint64 userID);

// The nine statements over camp days dayBegin to dayEnd (their calendar dates beginDate and endDate), by key:
// a QString for a select, a QStringList for a key ending in 1.
QVariantMap Build(qint64 dayBegin, qint64 dayEnd, const QDate& beginDate, const QDate& endDate, qint64 userID);

}  // namespace CamperIssueSql
