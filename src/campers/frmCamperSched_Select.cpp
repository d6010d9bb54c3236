// Page 2 of the camper-scheduling wizard: the selected camper's tickets, the ticks and "Select Top".
#include "campers/frmCamperSched.h"

#include "campers/CamperScheduleStore.h"
#include "campers/Campers_gui.h"
#include "platform/ListBox.h"
#include "util/Util5.h"
#include "platform/KeepOpen.h"
#include "util/Yield.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>

void frmCamperSched::lstRequests_Change() {
    const int row = lstRequests->ListIndex();
    if (row < 0) {
        txtInfo->clear();
        return;
    }
    const qint64 camper = lstRequests->Cell(row, kCamperID).toLongLong();
    // Closes asked for while the text fills wait for it: the request list's own signal started it.
    const KeepOpen hold(this);
    const QPointer<frmCamperSched> self(this);
    QString text;
    const std::optional<QList<CamperScheduleStore::CamperTicket>> tickets = CamperScheduleStore::CamperTickets(camper);
    if (tickets) {
        // An event group shows once, with its first ticket.
        QSet<qint64> groups;
        for (const CamperScheduleStore::CamperTicket& t : *tickets) {
            if (groups.contains(t.groupID)) continue;
            if (t.groupID != 0) groups.insert(t.groupID);
            text += QString::number(t.choice) + QLatin1Char(' ') +
                    (t.custom.isEmpty() ? t.actDesc + QLatin1Char(' ') + t.etypeDesc : t.custom) + QLatin1Char('\n');
            Yield();
            if (!self) return;
        }
    }
    txtInfo->setPlainText(Util5::E8(text));
    Campers::ShowCamperRequests(camper);
}

void frmCamperSched::lstRequests_CellAction(int, int) {
    lblSelectionInfo->setText(QString::number(RequestScore::TickedRows(lstRequests)) + QStringLiteral(" Selected"));
}

void frmCamperSched::cmdSelectTop_Action() {
    // The event's places, not the places still free; rows further down keep their ticks.
    for (int r = 0; r < lstRequests->RowCount() && r < maxCampers_; ++r) lstRequests->SetCellCheck(r, kSelect, true);
}
