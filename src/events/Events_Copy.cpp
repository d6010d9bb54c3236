// Copying an event with its bunk, staff and camper tickets.
#include "app/Data.h"
#include "events/Events.h"
#include "options/Globals.h"

#include <QCoreApplication>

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
    const qint64 newID = Data::CopyItem(10006, eventID);
    if (newID == 0) {
        Globals::ReadyCursor();
        return 0;
    }
    QVector<Created> created{{QStringLiteral("event"), QStringLiteral("EventID"), newID}};
    ContinueEvent(newID, false);

    // Tables and keys come from this fixed list only.
    struct Kind {
        qint64 code;
        const char* table;
        const char* key;
    };
    static const Kind kinds[] = {{10019, "btkt", "BtktID"}, {10018, "stkt", "StktID"}, {10028, "ctkt", "CtktID"}};
    const QString assign = QStringLiteral("EventID=") + QString::number(newID);
    for (const Kind& k : kinds) {
        const QString table = QString::fromLatin1(k.table);
        const QString key = QString::fromLatin1(k.key);
        Data::RowSet rs;
        bool ok = Data::DBSelect(rs,
                                 QStringLiteral("SELECT ") + key + QStringLiteral(" FROM ") + table +
                                     QStringLiteral(" WHERE EventID=? ORDER BY ") + key,
                                 {eventID});
        for (; ok && !rs.AtEnd(); rs.MoveNext()) {
            const qint64 copy = Data::CopyItem(k.code, rs.IntegerValue(key), assign);
            if (copy == 0)
                ok = false;
            else
                created << Created{table, key, copy};
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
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
