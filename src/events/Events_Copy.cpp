// Copying an event with its bunk, staff and camper tickets.
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "events/Events.h"
#include "options/Globals.h"
#include "util/Yield.h"

namespace Events {

namespace {

struct Created {
    QString table;
    QString key;
    qint64 id;
};

// A half-made copy would show up in the schedule as a real event with part of its people: take it away again.
void RemoveCreated(const QVector<Created>& created) {
    for (auto it = created.crbegin(); it != created.crend(); ++it)
        Data::DBExecute(
            QStringLiteral("DELETE FROM ") + it->table + QStringLiteral(" WHERE ") + it->key + QStringLiteral("=?"),
            {it->id});
}

}  // namespace

qint64 CopyEvent(qint64 eventID) {
    Globals::WaitCursor();
    const qint64 newID = Data::CopyItem(RecordCode::Event, eventID);
    if (newID == 0) {
        Globals::ReadyCursor();
        return 0;
    }
    QVector<Created> created{{QStringLiteral("event"), QStringLiteral("EventID"), newID}};
    ContinueEvent(newID, false);

    // Tables and keys come from the record catalogue only.
    const QString assign = QStringLiteral("EventID=") + QString::number(newID);
    for (const qint64 code : {RecordCode::BunkTicket, RecordCode::StaffTicket, RecordCode::CamperTicket}) {
        const QString table = Data::GetTableName(code);
        const QString key = Data::GetKeyFieldName(code);
        Data::RowSet rs;
        bool ok = Data::DBSelect(rs,
                                 QStringLiteral("SELECT ") + key + QStringLiteral(" FROM ") + table +
                                     QStringLiteral(" WHERE EventID=? ORDER BY ") + key,
                                 {eventID});
        for (; ok && !rs.AtEnd(); rs.MoveNext()) {
            const qint64 copy = Data::CopyItem(code, rs.IntegerValue(key), assign);
            if (copy == 0)
                ok = false;
            else
                created << Created{table, key, copy};
            Yield();
        }
        if (!ok) {
            RemoveCreated(created);
            Globals::ReadyCursor();
            return 0;
        }
    }
    Globals::ReadyCursor();
    return newID;
}

}  // namespace Events
