// The event list of "Schedule Events" and adding the chosen candidates to the chosen event.
#include "people/frmAutoSched.h"

#include "app/Data_Calendar.h"
#include "app/Data_Doors.h"
#include "app/Data_Session.h"
#include "events/Events.h"
#include "events/Events_Sets.h"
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
    QString sql = QStringLiteral(
        "SELECT event.EventID, event.Week, event.Day, period.`Name` AS PeriodName, etype.`Name` AS ETypeName, "
        "GetBunkList(event.EventID) AS BunkList FROM (event INNER JOIN period ON event.PeriodID=period.PeriodID) "
        "LEFT JOIN etype ON event.ETypeID=etype.ETypeID WHERE DayOfCamp>=? AND DayOfCamp<=? AND HiddenEvent=0 AND "
        "ActLocID=?");
    QVariantList values{Data::DayBegin, Data::DayEnd, ActLocID};
    if (type != kAllEventTypes) {
        sql += QStringLiteral(" AND event.ETypeID=?");
        values << type;
    }
    sql += QStringLiteral(" ORDER BY event.DayOfCamp, period.DisplayOrder");
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql, values)) return;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        lstEvents->AddRow({rs.StringValue(QStringLiteral("EventID")), rs.StringValue(QStringLiteral("ETypeName")),
                           rs.StringValue(QStringLiteral("Week")) + QLatin1Char(' ') +
                               Util4::GetDayName(rs.IntegerValue(QStringLiteral("Day")), 1) + QLatin1Char(' ') +
                               rs.StringValue(QStringLiteral("PeriodName")),
                           rs.StringValue(QStringLiteral("BunkList"))});
    }
    rs.Close();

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

    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT event.MinStaff, event.TargetStaff, event.MaxStaff, act.MinStaff AS "
                                       "ActMinStaff FROM event INNER JOIN act ON event.ActID=act.ActID WHERE "
                                       "event.EventID=?"),
                        {eventID_}))
        return;
    if (!rs.AtEnd())
        ShowStaffNumbers(rs.IntegerValue(QStringLiteral("MinStaff")), rs.IntegerValue(QStringLiteral("ActMinStaff")),
                         rs.IntegerValue(QStringLiteral("TargetStaff")), rs.IntegerValue(QStringLiteral("MaxStaff")));
    rs.Close();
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
    if (!Data::PrivUpdate) return;
    QList<qint64> chosen;
    for (int i = 0; i < lstStaff->RowCount(); ++i)
        if (lstStaff->topLevelItem(i)->isSelected()) chosen << lstStaff->Cell(i, 0).toLongLong();
    if (chosen.isEmpty()) return;
    if (run_ && run_->Covers(eventID_)) {
        run_->Schedule(eventID_, chosen);
        return;
    }

    // A second "Schedule" on the same list must not give anybody a second ticket.
    QSet<qint64> holders;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT StaffID FROM stkt WHERE EventID=?"), {eventID_})) return;
    for (; !rs.AtEnd(); rs.MoveNext()) holders.insert(rs.IntegerValue(QStringLiteral("StaffID")));
    rs.Close();

    const qint64 eventID = eventID_;
    QList<qint64> adding;
    for (qint64 staffID : chosen) {
        if (holders.contains(staffID)) continue;
        holders.insert(staffID);
        adding << staffID;
    }
    if (!TicketsOneByOne) {
        Events::AddStaffTickets(eventID, adding, kPrimaryStaff, false, false);
        return;
    }
    for (qint64 staffID : std::as_const(adding)) Events::AddStaffTicket(eventID, staffID, kPrimaryStaff, false, false);
}

void frmAutoSched::SelectNextEvent() {
    const int row = lstEvents->ListIndex();
    if (row == lstEvents->RowCount() - 1) return;
    lstEvents->SetListIndex(row + 1);
}
