// Page 5 of the camper-scheduling wizard: the visible events of the chosen type with their fill, hiding the ones
// that did not fill, and opening one in the event editor.
#include "campers/frmCamperSched.h"
#include "campers/frmCamperSched_Run.h"

#include "data/Data_Calendar.h"
#include "campers/CamperScheduleStore.h"
#include "data/Data_Session.h"
#include "events/Events_Sets.h"
#include "events/Events_gui.h"
#include "options/Globals.h"
#include "platform/ListBox.h"

#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

enum CloseColumn : int { kCloseEventID = 0, kCloseEvent = 1, kCloseCampers = 2, kCloseLimits = 3 };

QList<int> SelectedRows(const ListBox* list) {
    QList<int> rows;
    for (int r = 0; r < list->RowCount(); ++r)
        if (list->topLevelItem(r)->isSelected()) rows << r;
    return rows;
}

}  // namespace

void frmCamperSched::UpdateEventsToClose() {
    const qint64 etype = SelectedEType();
    if (etype == 0 || closeListBusy_) return;
    const QPointer<frmCamperSched> self(this);
    closeListBusy_ = true;
    Globals::WaitCursor();
    {
        const QSignalBlocker block(lstClose);
        lstClose->DeleteAllRows();
    }
    const std::optional<QList<CamperScheduleStore::EventLimits>> events =
        CamperScheduleStore::EventsToClose(etype, Data::Days.DayBegin, Data::Days.DayEnd);
    if (events) {
        // The descriptions and counts of all the events in one go, the rows added in one pass.
        QList<qint64> ids;
        for (const CamperScheduleStore::EventLimits& e : *events) ids.append(e.eventID);
        const QHash<qint64, QString> descs = Events::GetEventDescs(ids, 1, true, true);
        const QHash<qint64, qint64> counts = Events::GetEventCamperCounts(ids);
        const QSignalBlocker block(lstClose);
        for (const CamperScheduleStore::EventLimits& e : *events)
            lstClose->AddRow({QString::number(e.eventID), descs.value(e.eventID),
                              QString::number(counts.value(e.eventID)),
                              QString::number(e.minCampers) + QLatin1Char('/') + QString::number(e.targetCampers) +
                                  QLatin1Char('/') + QString::number(e.maxCampers)});
    }
    Globals::ReadyCursor();
    if (!self) return;
    closeListBusy_ = false;
    // The rows went with their selection: the buttons follow what is selected now.
    lstClose_Change();
}

void frmCamperSched::cmdUpdateCloseList_Action() {
    UpdateEventsToClose();
}

void frmCamperSched::lstClose_Change() {
    if (running_) return;
    const qsizetype selected = SelectedRows(lstClose).size();
    cmdHideEvent->setEnabled(selected >= 1 && Data::Session.PrivUpdate);
    cmdEditEvent->setEnabled(selected == 1);
}

bool frmCamperSched::lstClose_CompareRows(int row1, int row2, int column, int& result) {
    if (column != kCloseCampers) return false;
    const qint64 a = lstClose->Cell(row1, column).toLongLong();
    const qint64 b = lstClose->Cell(row2, column).toLongLong();
    result = a < b ? -1 : (a > b ? 1 : 0);
    return true;
}

void frmCamperSched::lstClose_HeadingClick(int column) {
    QHeaderView* header = lstClose->header();
    const Qt::SortOrder order =
        header->sortIndicatorSection() == column && header->sortIndicatorOrder() == Qt::AscendingOrder
            ? Qt::DescendingOrder
            : Qt::AscendingOrder;
    header->setSortIndicator(column, order);
    lstClose->Sort(column, order);
}

void frmCamperSched::cmdHideEvent_Action() {
    if (!Data::Session.PrivUpdate || running_) return;
    const QPointer<frmCamperSched> self(this);
    bool any = false;
    {
        const RunScope run(this);
        QList<qint64> chosen;
        for (int r = 0; r < lstClose->RowCount(); ++r)
            if (lstClose->topLevelItem(r)->isSelected()) chosen.append(lstClose->Cell(r, kCloseEventID).toLongLong());
        any = !chosen.isEmpty();
        // One step; a failed one hides none of them (the user has been told), and the list stays.
        any = any && Events::HideEvents(chosen, true);
    }
    if (self && any) UpdateEventsToClose();
}

void frmCamperSched::cmdEditEvent_Action() {
    const QList<int> rows = SelectedRows(lstClose);
    if (rows.size() != 1) return;
    Events::EditEvent(lstClose->Cell(rows.first(), kCloseEventID).toLongLong());
}
