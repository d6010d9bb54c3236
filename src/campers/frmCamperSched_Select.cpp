// Page 2 of the camper-scheduling wizard: the selected camper's tickets, the ticks and "Select Top".
#include "campers/frmCamperSched.h"

#include "app/Data_Doors.h"
#include "campers/frmCamperRequests.h"
#include "platform/ListBox.h"
#include "util/Util5.h"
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
    const QPointer<frmCamperSched> self(this);
    QString text;
    Data::RowSet rs;
    if (Data::DBSelect(rs,
                       QStringLiteral("SELECT event.EventID, event.GroupID, event.Custom, etype.Description AS "
                                      "ETypeDesc, act.Description AS ActDesc, ctkt.Choice FROM event "
                                      "LEFT JOIN etype ON event.ETypeID=etype.ETypeID "
                                      "LEFT JOIN act ON event.ActID=act.ActID "
                                      "INNER JOIN ctkt ON ctkt.EventID=event.EventID "
                                      "WHERE ctkt.CamperStaffID=? ORDER BY ctkt.Choice, act.Description"),
                       {camper})) {
        // An event group shows once, with its first ticket.
        QSet<qint64> groups;
        for (; !rs.AtEnd(); rs.MoveNext()) {
            const qint64 group = rs.IntegerValue(QStringLiteral("GroupID"));
            if (groups.contains(group)) continue;
            if (group != 0) groups.insert(group);
            const QString custom = rs.StringValue(QStringLiteral("Custom"));
            text += QString::number(rs.IntegerValue(QStringLiteral("Choice"))) + QLatin1Char(' ') +
                    (custom.isEmpty() ? rs.StringValue(QStringLiteral("ActDesc")) + QLatin1Char(' ') +
                                            rs.StringValue(QStringLiteral("ETypeDesc"))
                                      : custom) +
                    QLatin1Char('\n');
            Yield();
            if (!self) return;
        }
    }
    txtInfo->setPlainText(Util5::E8(text));
    frmCamperRequests::ShowFor(camper);
}

void frmCamperSched::lstRequests_CellAction(int, int) {
    int ticked = 0;
    for (int r = 0; r < lstRequests->RowCount(); ++r)
        if (lstRequests->CellCheck(r, kSelect)) ++ticked;
    lblSelectionInfo->setText(QString::number(ticked) + QStringLiteral(" Selected"));
}

void frmCamperSched::cmdSelectTop_Action() {
    // The event's places, not the places still free; rows further down keep their ticks.
    for (int r = 0; r < lstRequests->RowCount() && r < MaxCampers; ++r) lstRequests->SetCellCheck(r, kSelect, true);
}
