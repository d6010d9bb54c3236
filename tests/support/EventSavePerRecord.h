// The event editor's save with the changed camper rows written one at a time through the single ticket forms: an
// added camper placed by AddCamperTicket, a removed one taken off by DeleteCamperTicket, a changed one read and
// written again on its own, all in the unit that holds the rest of the save. The reference the save of the camper
// rows as one step is compared with (tests) and timed against (benchmarks).
#pragma once

#include "data/Data_Doors.h"
#include "data/Data_Transaction.h"
#include "data/RecordCodes.h"
#include "events/EventStore.h"
#include "events/Events.h"
#include "eventeditor/frmEvent.h"
#include "log/Log.h"
#include "options/Globals_Ini.h"

#include <QCheckBox>
#include <QDateTime>
#include <QVector>

namespace EventSavePerRecord {

// One changed camper row of the open event, not marked for removal: written, it is no longer Changed, and an added
// one takes the key a later removal in the window reaches.
inline void SaveCtkt(qint64 eventID, Events::CtktRecord& c, const QDateTime& updated) {
    using namespace Events;
    if (c.CtktID == 0) {
        // The reference's rows are what the tests compare: a failure here shows there.
        (void)AddCamperTicket(eventID, c.CamperStaffID, c.Hidden, quint8(c.Choice), TicketOrigin::Manual);
        Data::RowSet rs;
        if (Data::DBSelect(rs,
                           QStringLiteral("SELECT CtktID FROM ctkt WHERE EventID=? AND CamperStaffID=? ORDER BY "
                                          "CtktID DESC LIMIT 1"),
                           {eventID, c.CamperStaffID}) &&
            !rs.AtEnd()) {
            c.CtktID = rs.IntegerValue(QStringLiteral("CtktID"));
            c.Changed = false;
        }
        return;
    }
    const qint64 id = c.CtktID;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM ctkt WHERE `CtktID`=?"), {id})) return;
    // Removed by another user since the window loaded it: it is not made again.
    if (rs.AtEnd()) {
        rs.Close();
        return;
    }
    rs.Edit();
    rs.SetValue(QStringLiteral("EventID"), eventID);
    const QString text = EventStore::CtktUpdateText(
        GetEventDesc(eventID, 1, false, true), rs.IntegerValue(QStringLiteral("Choice")),
        rs.BooleanValue(QStringLiteral("Hidden")), rs.BooleanValue(QStringLiteral("NoShow")), c);
    Log::LogItem(Log::Phase::Before, RecordCode::CamperTicket, Log::Action::Update, id, text);
    rs.SetValue(QStringLiteral("CamperStaffID"), c.CamperStaffID);
    rs.SetValue(QStringLiteral("Choice"), c.Choice);
    rs.SetValue(QStringLiteral("Hidden"), Globals::CBoolByte(c.Hidden));
    rs.SetValue(QStringLiteral("NoShow"), Globals::CBoolByte(c.NoShow));
    rs.SetValue(QStringLiteral("UpdateBy"), c.UpdateBy);
    rs.SetValue(QStringLiteral("UpdateDate"), updated);
    if (Data::DBSaveRecord(rs)) {
        Log::LogItem(Log::Phase::After, RecordCode::CamperTicket, Log::Action::Update, id, text);
        c.Changed = false;
    }
    rs.Close();
}

// What the window's save stores, its changed camper rows (when their box is ticked) written row by row before the
// rest of the save, in one unit with it; true when the event was saved. A save that is not stored leaves the
// window's camper copies as the user left them.
inline bool SaveEvent(frmEvent& window) {
    frmEvent::Probe p = window.TestProbe();
    const QVector<Events::CtktRecord> kept = p.Ctkt;
    Data::Transaction unit;
    if (unit.Failed()) return false;
    if (window.chModCampers->isChecked())
        for (qint64 i = 0; i <= p.LastCtkt; ++i) {
            Events::CtktRecord& c = p.Ctkt[i];
            if (!c.Changed) continue;
            if (!c.Deleted) {
                SaveCtkt(p.EventID, c, p.CtktUpdated[i]);
            } else {
                // A row added and removed again in this window has no stored ticket behind it (ID 0). The camper's
                // tickets on the events this one continues into stay.
                if (c.CtktID != 0) (void)Events::DeleteCamperTicket(c.CtktID, false);
                c.Changed = false;
            }
        }
    if (window.SaveEvent() && unit.Commit()) return true;
    unit.Fail();
    p.Ctkt = kept;
    return false;
}

}  // namespace EventSavePerRecord
