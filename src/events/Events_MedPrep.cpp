/*
 * Sets and removes preparation marks in the medprep and mealprep tables for a whole chain of
 * events. The public functions only choose the table and column names; Mark and Cancel do the
 * work, and both take their events from Chain, which reads the chain anew on each call. Marking
 * writes one row per unit and can therefore end part done, while removal is a single unit over all
 * the events.
 */
#include "events/Events_MedPrep.h"

#include "data/Data_Change.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "events/Events.h"
#include "platform/Clock.h"
#include "data/Data_Transaction.h"
#include "platform/Guards.h"

#include <QStringList>
#include <QVariantList>

namespace Events {

namespace {

// The chain as numbers, so nothing of the list's text reaches a statement.
QVariantList Chain(qint64 eventID) {
    QVariantList ids;
    // Empty parts are skipped and parts that are not numbers dropped: "12, x,,15" gives 12 and 15.
    for (const QString& part : GetEventChainList(eventID).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (ok) ids << id;
    }
    return ids;
}

// Each row a unit of its own: a refused row (another user's mark) stops the walk and leaves the rows before it.
bool Mark(const QString& table, const QString& userColumn, const QString& dateColumn, qint64 eventID) {
    for (const QVariant& id : Chain(eventID)) {
        const QDateTime marked = Clock::Now();
        const QDateTime written = Clock::Now();
        const Data::Insert mark = Data::Insert(QLatin1Char('`') + table + QLatin1Char('`'))
                                      .Set(QStringLiteral("EventID"), id)
                                      .Set(userColumn, Data::Session.CurUser)
                                      .Set(dateColumn, marked)
                                      .Set(QStringLiteral("UpdateBy"), Data::Session.CurUser)
                                      .Set(QStringLiteral("UpdateDate"), written)
                                      .SetExpression(QStringLiteral("Seq"), QStringLiteral("0"));
        // With three events and the second refused, the first stays marked, the third is not tried
        // and the answer is False. An empty chain answers True.
        if (!Data::RunUnit(QStringLiteral("The mark"), [&] { return Data::DBChange(mark); })) return false;
    }
    return true;
}

bool Cancel(const QString& table, qint64 eventID) {
    const Guards::Excepted deletes(Guards::Kind::DeleteOutsideDoor, "tickets");
    QList<qint64> ids;
    for (const QVariant& id : Chain(eventID)) ids << id.toLongLong();
    // With no events there is nothing to remove, which counts as success, and no unit is started
    // for an empty key list.
    if (ids.isEmpty()) return true;
    // All the chain's marks or none.
    return Data::RunUnit(QStringLiteral("The marks' removal"), [&] {
        return Data::DBChange(
            Data::Delete(QLatin1Char('`') + table + QLatin1Char('`')).KeyIn(QStringLiteral("EventID"), ids));
    });
}

}  // namespace

bool MedPrep(qint64 eventID) {
    return Mark(QStringLiteral("medprep"), QStringLiteral("MedPrepUserID"), QStringLiteral("MedPrepDate"), eventID);
}

bool MealPrep(qint64 eventID) {
    return Mark(QStringLiteral("mealprep"), QStringLiteral("MealPrepUserID"), QStringLiteral("MealPrepDate"), eventID);
}

bool MedPrepCancel(qint64 eventID) {
    return Cancel(QStringLiteral("medprep"), eventID);
}

bool MealPrepCancel(qint64 eventID) {
    return Cancel(QStringLiteral("mealprep"), eventID);
}

}  // namespace Events
