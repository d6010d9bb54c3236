// The event list of "Schedule Events" and adding the chosen candidates to the chosen event.
#include "people/frmAutoSched.h"

#include "data/Data_Calendar.h"
#include "data/Data_Session.h"
#include "events/Events.h"
#include "events/Events_Sets.h"
#include "people/StaffBooking.h"
#include "people/StaffLookup.h"
#include "people/StaffScore.h"
#include "platform/ChoiceBox.h"
#include "platform/ListBox.h"
#include "util/Util4.h"

#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSet>

#include <algorithm>

namespace {

constexpr qint64 kAllEventTypes = -1;
constexpr qint64 kPrimaryStaff = 1;

}  // namespace

void frmAutoSched::UpdateEventList() {
    // Typed text that is no event type chooses no row: the list stays as it is.
    const int typeRow = cbxEType->ListIndex();
    if (typeRow < 0) return;
    const qint64 type = cbxEType->itemData(typeRow).toLongLong();

    lstEvents->DeleteAllRows();
    const std::optional<std::vector<People::StaffLookup::EventRow>> events =
        People::StaffLookup::EventsAt(ActLocID, Data::Days.DayBegin, Data::Days.DayEnd,
                                      type != kAllEventTypes ? std::optional<qint64>(type) : std::nullopt);
    if (!events) return;
    for (const People::StaffLookup::EventRow& e : *events)
        lstEvents->AddRow({e.eventID, e.typeName,
                           e.week + QLatin1Char(' ') + Util4::GetDayName(e.day, 1) + QLatin1Char(' ') + e.periodName,
                           e.bunkList});

    if (lstEvents->RowCount() > 0) {
        lstEvents->SetListIndex(0);
        UpdateStaffList();
    } else {
        lstStaff->DeleteAllRows();
    }
}

void frmAutoSched::lstEvents_Change() {
    const int row = lstEvents->ListIndex();
    if (row < 0) {
        eventID_ = 0;
        txtEventInfo->clear();
        radHowMany(1)->setText(QStringLiteral("Minimum"));
        radHowMany(2)->setText(QStringLiteral("Target"));
        radHowMany(3)->setText(QStringLiteral("Maximum"));
        UpdateStaffList();
        return;
    }
    eventID_ = lstEvents->Cell(row, 0).toLongLong();
    if (run_ && run_->Covers(eventID_)) {
        // A run read its events when it started; a failed read stops here, as a failed select does.
        if (run_->Failed()) return;
        txtEventInfo->setPlainText(run_->Description(eventID_));
        StaffScore::Run::StaffNumbers n;
        if (run_->Numbers(eventID_, n)) ShowStaffNumbers(n.MinStaff, n.ActMinStaff, n.TargetStaff, n.MaxStaff);
        UpdateStaffList();
        return;
    }
    txtEventInfo->setPlainText(Events::GetEventDesc(eventID_, 3, true, true));

    std::optional<People::StaffLookup::StaffNumbers> n;
    if (!People::StaffLookup::EventStaffNumbers(eventID_, n)) return;
    if (n) ShowStaffNumbers(n->minStaff, n->actMinStaff, n->targetStaff, n->maxStaff);
    UpdateStaffList();
}

void frmAutoSched::ShowStaffNumbers(qint64 minStaff, qint64 actMinStaff, qint64 targetStaff, qint64 maxStaff) {
    QString minimum = QStringLiteral("Minimum (") + QString::number(minStaff) + QLatin1Char(')');
    if (actMinStaff != minStaff) minimum += QStringLiteral(" [") + QString::number(actMinStaff) + QLatin1Char(']');
    radHowMany(1)->setText(minimum);
    radHowMany(2)->setText(QStringLiteral("Target (") + QString::number(targetStaff) + QLatin1Char(')'));
    radHowMany(3)->setText(QStringLiteral("Maximum (") + QString::number(maxStaff) + QLatin1Char(')'));
}

QList<qint64> frmAutoSched::EventsFromChosen() const {
    QList<qint64> events;
    for (int i = std::max(lstEvents->ListIndex(), 0); i < lstEvents->RowCount(); ++i)
        events << lstEvents->Cell(i, 0).toLongLong();
    return events;
}

void frmAutoSched::ScheduleSelected() {
    // The window may outlive the login that enabled "Schedule".
    if (!Data::Session.PrivUpdate) return;
    QList<qint64> chosen;
    for (int i = 0; i < lstStaff->RowCount(); ++i)
        if (lstStaff->topLevelItem(i)->isSelected()) chosen << lstStaff->Cell(i, 0).toLongLong();
    if (chosen.isEmpty()) return;
    if (run_ && run_->Covers(eventID_)) {
        run_->Schedule(eventID_, chosen);
        return;
    }

    // A second "Schedule" on the same list must not give anybody a second ticket.
    std::optional<QSet<qint64>> held = People::StaffLookup::TicketHolders(eventID_);
    if (!held) return;
    QSet<qint64>& holders = *held;

    const qint64 eventID = eventID_;
    QList<qint64> adding;
    for (qint64 staffID : chosen) {
        if (holders.contains(staffID)) continue;
        holders.insert(staffID);
        adding << staffID;
    }
    // The list was scored from what was stored then: somebody booked meanwhile into the event's period is left
    // out at the write, as the scoring leaves out a busy person.
    Events::StaffTicketStep step;
    if (!step.Read(adding, {eventID})) return;
    QList<Events::NewStaffTicket> tickets;
    for (qint64 staffID : std::as_const(adding))
        if (step.Check(eventID, staffID, false)) tickets.append({eventID, staffID, kPrimaryStaff, false});
    QVector<qint64> ids;
    // Not stored: the user has been told, and the list stays as chosen for another try.
    if (!People::WriteWhereFree(tickets, step, ids)) return;
}

void frmAutoSched::SelectNextEvent() {
    const int row = lstEvents->ListIndex();
    if (row == lstEvents->RowCount() - 1) return;
    lstEvents->SetListIndex(row + 1);
}
