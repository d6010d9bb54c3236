// Replication: copies of the event as the window shows it, unsaved edits included, written at once into every
// week, every odd week or every even week. The open event itself is not saved; the window closes afterwards.
#include "events/frmEvent.h"

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "log/Log.h"
#include "platform/Clock.h"
#include "platform/PopupTags.h"
#include "util/Util5.h"
#include "util/Yield.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

void frmEvent::cmdReplicateWeekly_Action() {
    ReplicateWeeks(1, 1);
}

void frmEvent::cmdReplcateOdd_Action() {
    ReplicateWeeks(1, 2);
}

void frmEvent::cmdReplicateEven_Action() {
    ReplicateWeeks(2, 2);
}

void frmEvent::ReplicateWeeks(qint64 first, qint64 step) {
    if (replicating_ || saving_) return;
    // The buttons are idle and the window stays open until the last week is written: every week's copy reads the
    // window, and a second run or a save in between would read it half-way.
    replicating_ = true;
    QList<QPointer<QPushButton>> disabled;
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->isEnabled()) {
            b->setEnabled(false);
            disabled << b;
        }
    QPointer<frmEvent> self(this);
    for (qint64 week = first; week <= Data::MaxWeek; week += step) {
        ReplicateEvent(week);
        Yield();
        if (!self) return;
    }
    for (const QPointer<QPushButton>& b : disabled)
        if (b) b->setEnabled(true);
    replicating_ = false;
    close();
}

void frmEvent::ReplicateEvent(qint64 week) {
    const qint64 newID = Data::AllocItem(RecordCode::Event, QString(), 0);
    if (newID == 0) return;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM event WHERE `EventID`=?"), {newID})) return;
    if (rs.AtEnd()) return;
    rs.Edit();
    QString desc = QStringLiteral("New Replicated Event; ");

    // A text left in the disabled custom field (custom box unticked) does not make a custom event.
    const QString custom = txtCustom->text();
    if (chCustom->isChecked() && !custom.isEmpty()) {
        if (custom != rs.StringValue(QStringLiteral("Custom"))) {
            desc += QStringLiteral("Custom Event: ") + custom + QStringLiteral("; ");
            rs.SetValue(QStringLiteral("Custom"), custom);
            rs.SetValue(QStringLiteral("ActLocID"), 0);
            rs.SetValue(QStringLiteral("ActID"), 0);
        }
    } else {
        const qint64 actLocID = PopupTags::SelectedID(cbxActLoc);
        if (actLocID != rs.IntegerValue(QStringLiteral("ActLocID"))) {
            desc += QStringLiteral("Activity/Location: ") + cbxActLoc->currentText() + QStringLiteral("; ");
            rs.SetValue(QStringLiteral("ActLocID"), actLocID);
            if (ActID == 0) {
                // Looked up once; the following weeks reuse it.
                Data::RowSet act;
                if (!Data::DBSelect(act, QStringLiteral("SELECT `ActID` FROM actloc WHERE `ActLocID`=?"), {actLocID}))
                    return;
                ActID = act.AtEnd() ? 0 : act.IntegerValue(QStringLiteral("ActID"));
                act.Close();
            }
            rs.SetValue(QStringLiteral("ActID"), ActID);
        }
        const qint64 etypeID = PopupTags::SelectedID(cbxEType);
        if (etypeID != rs.IntegerValue(QStringLiteral("ETypeID"))) {
            desc += QStringLiteral("Event Type: ") + cbxEType->currentText() + QStringLiteral("; ");
            rs.SetValue(QStringLiteral("ETypeID"), etypeID);
        }
    }

    desc += QStringLiteral("Week: ") + QString::number(week) + QStringLiteral("; ");
    rs.SetValue(QStringLiteral("Week"), week);
    const qint64 day = cbxDay->currentIndex() + 1;
    if (day != rs.IntegerValue(QStringLiteral("Day"))) {
        desc += QStringLiteral("Day: ") + cbxDay->currentText() + QStringLiteral("; ");
        rs.SetValue(QStringLiteral("Day"), day);
    }
    rs.SetValue(QStringLiteral("DayOfCamp"), Data::CampDay(week, day));
    const qint64 periodID = PopupTags::SelectedID(cbxPeriod);
    if (periodID != rs.IntegerValue(QStringLiteral("PeriodID"))) {
        desc += QStringLiteral("Period: ") + cbxPeriod->currentText() + QStringLiteral("; ");
        rs.SetValue(QStringLiteral("PeriodID"), periodID);
    }
    // Another type or place than the loaded event's leaves the group; continuations are never copied.
    rs.SetValue(QStringLiteral("GroupID"), chModEType->isChecked() || chModActLoc->isChecked() ? 0 : GroupID);
    rs.SetValue(QStringLiteral("ChainEventID"), 0);

    desc += chHidden->isChecked() ? QStringLiteral("Event is Hidden; ") : QStringLiteral("Event is not Hidden; ");
    rs.SetValue(QStringLiteral("HiddenEvent"), chHidden->isChecked() ? 1 : 0);
    desc +=
        chTemporary->isChecked() ? QStringLiteral("Event is Temporary; ") : QStringLiteral("Event is not Temporary; ");
    rs.SetValue(QStringLiteral("TempEvent"), chTemporary->isChecked() ? 1 : 0);
    const auto count = [&](const QString& label, const QString& column, const QLineEdit* field) {
        desc += label + field->text() + QStringLiteral("; ");
        rs.SetValue(column, Util5::ValInteger(field->text()));
    };
    count(QStringLiteral("Min Campers: "), QStringLiteral("MinCampers"), txtMinCampers);
    count(QStringLiteral("Max Campers: "), QStringLiteral("MaxCampers"), txtMaxCampers);
    count(QStringLiteral("Target Campers: "), QStringLiteral("TargetCampers"), txtTargetCampers);
    desc.chop(2);

    Log::LogItem(Log::Phase::Before, RecordCode::Event, Log::Action::Update, newID, desc);
    rs.SetValue(QStringLiteral("Seq"), rs.IntegerValue(QStringLiteral("Seq")) + 1);
    rs.SetValue(QStringLiteral("UpdateBy"), Data::CurUser);
    rs.SetValue(QStringLiteral("UpdateDate"), Clock::Now());
    // The row is written before its tickets, so the qualification and overlay checks of the ticket adders see the
    // copy's own day and period, not the allocation's defaults. A row that could not be written gets no tickets.
    const bool saved = Data::DBSaveRecord(rs);
    rs.Close();
    if (!saved) return;
    Log::LogItem(Log::Phase::After, RecordCode::Event, Log::Action::Update, newID, desc);

    // The copies are read at each index: the user may act in the window while the loop yields.
    QPointer<frmEvent> self(this);
    for (qint64 i = 0; i <= LastBtkt; ++i) {
        if (!Btkt[i].Deleted) Events::AddBunkTicket(newID, Btkt[i].BunkID);
        Yield();
        if (!self) return;
    }
    for (qint64 i = 0; i <= LastStkt; ++i) {
        const Events::StktRecord& s = Stkt[i];
        if (!s.Deleted) Events::AddStaffTicket(newID, s.StaffID, s.Level, s.Flagged != 0, false);
        Yield();
        if (!self) return;
    }
    for (qint64 i = 0; i <= LastCtkt; ++i) {
        const Events::CtktRecord& c = Ctkt[i];
        if (!c.Deleted)
            Events::AddCamperTicket(newID, c.CamperStaffID, c.Hidden, quint8(c.Choice),
                                    Events::TicketOrigin::ReplicatedEvent);
        Yield();
        if (!self) return;
    }
}
