// The event editor's replication week by week: each week's copy read from the window as it is then, its row made
// and written, then its bunk, staff and camper tickets added one at a time through the ticket adders. The reference
// the replication of all the weeks as one step is compared with (tests) and timed against (benchmarks).
#pragma once

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "events/EventStore.h"
#include "events/Events.h"
#include "eventeditor/frmEvent.h"
#include "log/Log.h"
#include "platform/Clock.h"
#include "util/Util5.h"
#include "util/Yield.h"
#include "data/Data_Transaction.h"

#include <QPointer>
#include <QScopeGuard>

#include <functional>

namespace ReplicatePerRecord {

// A new event in the week copied from edit with its assignments not marked for removal, one row at a time through
// the ticket adders. carryOn is asked after each ticket; false stops.
inline void Replicate(Events::EventRecord& edit, qint64 week, const std::function<bool()>& carryOn) {
    using namespace Events;
    const qint64 newID = Data::AllocItem(RecordCode::Event, QString(), 0);
    if (newID == 0) return;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM event WHERE `EventID`=?"), {newID})) return;
    if (rs.AtEnd()) return;
    rs.Edit();
    QString desc = QStringLiteral("New Replicated Event; ");

    // A text left in the disabled custom field (custom box unticked) does not make a custom event.
    if (edit.Custom && !edit.CustomText.isEmpty()) {
        if (edit.CustomText != rs.StringValue(QStringLiteral("Custom"))) {
            desc += QStringLiteral("Custom Event: ") + edit.CustomText + QStringLiteral("; ");
            rs.SetValue(QStringLiteral("Custom"), edit.CustomText);
            rs.SetValue(QStringLiteral("ActLocID"), 0);
            rs.SetValue(QStringLiteral("ActID"), 0);
        }
    } else {
        if (edit.ActLocID != rs.IntegerValue(QStringLiteral("ActLocID"))) {
            desc += QStringLiteral("Activity/Location: ") + edit.ActLocText + QStringLiteral("; ");
            rs.SetValue(QStringLiteral("ActLocID"), edit.ActLocID);
            if (edit.ActID == 0) {
                // Looked up once; the following weeks reuse it.
                std::optional<qint64> act;
                if (!EventStore::ActOfActLoc(edit.ActLocID, act)) return;
                edit.ActID = act.value_or(0);
            }
            rs.SetValue(QStringLiteral("ActID"), edit.ActID);
        }
        if (edit.ETypeID != rs.IntegerValue(QStringLiteral("ETypeID"))) {
            desc += QStringLiteral("Event Type: ") + edit.ETypeText + QStringLiteral("; ");
            rs.SetValue(QStringLiteral("ETypeID"), edit.ETypeID);
        }
    }

    desc += QStringLiteral("Week: ") + QString::number(week) + QStringLiteral("; ");
    rs.SetValue(QStringLiteral("Week"), week);
    if (edit.Day != rs.IntegerValue(QStringLiteral("Day"))) {
        desc += QStringLiteral("Day: ") + edit.DayText + QStringLiteral("; ");
        rs.SetValue(QStringLiteral("Day"), edit.Day);
    }
    rs.SetValue(QStringLiteral("DayOfCamp"), Data::CampDay(week, edit.Day));
    if (edit.PeriodID != rs.IntegerValue(QStringLiteral("PeriodID"))) {
        desc += QStringLiteral("Period: ") + edit.PeriodText + QStringLiteral("; ");
        rs.SetValue(QStringLiteral("PeriodID"), edit.PeriodID);
    }
    // Another type or place than the loaded event's leaves the group; continuations are never copied.
    rs.SetValue(QStringLiteral("GroupID"), edit.Modify.EType || edit.Modify.ActLoc ? 0 : edit.GroupID);
    rs.SetValue(QStringLiteral("ChainEventID"), 0);

    desc += edit.Hidden ? QStringLiteral("Event is Hidden; ") : QStringLiteral("Event is not Hidden; ");
    rs.SetValue(QStringLiteral("HiddenEvent"), edit.Hidden ? 1 : 0);
    desc += edit.Temporary ? QStringLiteral("Event is Temporary; ") : QStringLiteral("Event is not Temporary; ");
    rs.SetValue(QStringLiteral("TempEvent"), edit.Temporary ? 1 : 0);
    const auto count = [&](const QString& label, const QString& column, const QString& typed) {
        desc += label + typed + QStringLiteral("; ");
        rs.SetValue(column, Util5::ValInteger(typed));
    };
    count(QStringLiteral("Min Campers: "), QStringLiteral("MinCampers"), edit.MinCampers);
    count(QStringLiteral("Max Campers: "), QStringLiteral("MaxCampers"), edit.MaxCampers);
    count(QStringLiteral("Target Campers: "), QStringLiteral("TargetCampers"), edit.TargetCampers);
    desc.chop(2);

    rs.SetValue(QStringLiteral("Seq"), rs.IntegerValue(QStringLiteral("Seq")) + 1);
    rs.SetValue(QStringLiteral("UpdateBy"), Data::Session.CurUser);
    rs.SetValue(QStringLiteral("UpdateDate"), Clock::Now());
    // The row is written before its tickets, so the qualification and overlay checks of the ticket adders see the
    // copy's own day and period, not the allocation's defaults. A row that could not be written gets no tickets.
    const bool saved = Data::RunUnit("The copy", [&] { return Data::DBSaveRecord(rs); });
    rs.Close();
    if (!saved) return;
    // The copy's own two lines follow its tickets' lines, however the tickets end.
    const auto copyLines = qScopeGuard([&] {
        Log::LogItem(Log::Phase::Before, RecordCode::Event, Log::Action::Update, newID, desc);
        Log::LogItem(Log::Phase::After, RecordCode::Event, Log::Action::Update, newID, desc);
    });

    // The reference's rows are what the tests compare: a failure here shows there.
    for (const BtktRecord& b : std::as_const(edit.Btkt)) {
        if (!b.Deleted) (void)AddBunkTicket(newID, b.BunkID);
        Yield();
        if (!carryOn()) return;
    }
    for (const StktRecord& s : std::as_const(edit.Stkt)) {
        if (!s.Deleted) (void)AddStaffTicket(newID, s.StaffID, s.Level, s.Flagged != 0, false);
        Yield();
        if (!carryOn()) return;
    }
    for (const CtktRecord& c : std::as_const(edit.Ctkt)) {
        if (!c.Deleted)
            (void)AddCamperTicket(newID, c.CamperStaffID, c.Hidden, quint8(c.Choice), TicketOrigin::ReplicatedEvent);
        Yield();
        if (!carryOn()) return;
    }
}

// The editor's replication into the weeks first, first + step, ... up to Data::Days.MaxWeek, week by week, then the
// window's close: what the window's "Weekly" (1, 1), "Odd" (1, 2) and "Even" (2, 2) buttons write.
inline void ReplicateWeeks(frmEvent& window, qint64 first = 1, qint64 step = 1) {
    QPointer<frmEvent> self(&window);
    for (qint64 week = first; week <= Data::Days.MaxWeek; week += step) {
        // Every week's copy reads the window as it is then.
        Events::EventRecord edit = self->EditedRecord();
        Replicate(edit, week, [&self] { return !self.isNull(); });
        if (!self) return;
        // The activity looked up once; the following weeks reuse it.
        self->TestProbe().ActID = edit.ActID;
        Yield();
        if (!self) return;
    }
    self->close();
}

}  // namespace ReplicatePerRecord
