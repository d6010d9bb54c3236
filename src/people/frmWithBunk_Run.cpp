// OK in "Schedule Counselor with <bunk>": the counselor given by the opener, or each person picked, joins the
// free events of their bunk that the choices allow.
#include "people/frmWithBunk.h"

#include "data/Data_Calendar.h"
#include "data/Data_Session.h"
#include "events/Events.h"
#include "events/Events_Sets.h"
#include "people/People.h"
#include "people/People_gui.h"
#include "people/StaffBooking.h"
#include "people/WithBunkStore.h"
#include "platform/ListBox.h"
#include "platform/PopupTags.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPair>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QSlider>
#include <QTreeWidgetItem>
#include <QVector>

namespace {

using People::WithBunkStore::DaySlot;

constexpr qint64 kPickStaff = 1;

}  // namespace

void frmWithBunk::cmdOK_Action() {
    // The window may outlive the login that opened it.
    if (!Data::Session.PrivUpdate || running_) return;
    if (StaffID > 0) {
        ShowStatus(txtStatus1, People::GetPersonName(StaffID, false, false));
        ShowStatus(txtStatus2, QString());
        Run();
    } else if (StaffID == -1) {
        if (People::SelectStaff(true, kPickStaff, false) == 0) return;
        Run();
    }
}

void frmWithBunk::ShowStatus(QLineEdit* field, const QString& text) {
    field->setText(text);
    field->repaint();
}

WithBunk::Choices frmWithBunk::CurrentChoices() const {
    WithBunk::Choices c;
    c.everyDay = chEveryDay->isChecked();
    for (int i = 1; i <= 7; ++i) c.dayTicked[i] = chDay[i]->isChecked();
    c.days = Days;
    c.allDay = chAllDay->isChecked();
    for (int row = 0; row < lstPeriod->RowCount(); ++row)
        if (lstPeriod->topLevelItem(row)->isSelected()) c.periodCells << lstPeriod->Cell(row, 0);
    const QVariant tag = PopupTags::SelectedTag(cbxEType);
    c.eTypeTag = tag.isValid() ? tag.toLongLong() : -1;
    c.signups = chSignups->isChecked();
    return c;
}

void frmWithBunk::Run() {
    // A box inside the run ("Do you want to schedule anyway?") lets events through: no choice may change and no
    // second run start meanwhile.
    running_ = true;
    setEnabled(false);
    const auto done = qScopeGuard([this] {
        running_ = false;
        setEnabled(true);
    });

    qint64 counselors = 0;
    qint64 events = 0;
    if (StaffID > 0) {
        events = ScheduleCounselor();
    } else {
        const QList<qint64> picked = People::PickedStaffIDs();
        for (qint64 id : picked) {
            StaffID = id;
            BunkID = -1;
            ShowStatus(txtStatus1, People::GetPersonName(StaffID, false, false));
            ShowStatus(txtStatus2, QString());
            ++counselors;
            events += ScheduleCounselor();
        }
        StaffID = -1;
        BunkID = -1;
    }
    ShowStatus(txtStatus1, QString());
    ShowStatus(txtStatus2, WithBunk::Summary(counselors, events));
    if (events > 0) cmdCancel->setText(QStringLiteral("Close"));
}

qint64 frmWithBunk::ScheduleCounselor() {
    qint64 count = 0;
    if (BunkID == -1) {
        std::optional<People::WithBunkStore::PersonBunk> bunk;
        if (!People::WithBunkStore::BunkOf(StaffID, bunk)) return 0;
        if (bunk) BunkID = bunk->bunkID;
    }
    if (BunkID < 1) return 0;

    const WithBunk::EventQuery query =
        WithBunk::BuildEventQuery(CurrentChoices(), BunkID, StaffID, Data::Days.DayBegin, Data::Days.DayEnd);
    if (query.matchesNothing) return 0;
    const std::optional<std::vector<People::WithBunkStore::Candidate>> candidates =
        People::WithBunkStore::Candidates(query);
    if (!candidates || candidates->empty()) return 0;

    // Where the person is busy in the active days: one read, instead of one per candidate. An event handed on
    // makes its slot busy once it is to be written ("Skip" leaves the slot free for the bunk's next event there).
    std::optional<QSet<DaySlot>> busySlots =
        People::WithBunkStore::BusySlots(StaffID, Data::Days.DayBegin, Data::Days.DayEnd);
    if (!busySlots) return 0;
    QSet<DaySlot>& busy = *busySlots;
    QList<qint64> eventIDs;
    for (const People::WithBunkStore::Candidate& c : *candidates) eventIDs << c.eventID;
    Events::StaffTicketStep step;
    if (!step.Read({StaffID}, eventIDs)) return 0;
    QList<Events::NewStaffTicket> tickets;
    for (const People::WithBunkStore::Candidate& c : *candidates) {
        if (busy.contains(c.slot)) continue;
        ++count;
        ShowStatus(txtStatus2, Events::GetEventDesc(c.eventID, 2, true, true));
        if (!step.Check(c.eventID, StaffID, false)) continue;
        tickets.append({c.eventID, StaffID, slLevel->value(), false});
        busy.insert(c.slot);
    }
    // The person's tickets in one step, each period checked again as stored then: an event in a period the
    // person was booked into meanwhile is left out, and not counted, as a busy one is.
    QVector<qint64> ids;
    if (!People::WriteWhereFree(tickets, step, ids)) return count - tickets.size();
    for (qsizetype i = 0; i < tickets.size(); ++i)
        if (ids[i] == 0) --count;
    return count;
}
