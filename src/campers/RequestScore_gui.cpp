/*
 * Fills the list box with scored requests and reads its cells back for sorting and counting.
 * SetListHeadings fixes the twelve columns that ListColumn numbers, and AddListRow must supply its
 * cells in that same order, because the sort and the tick count find their cells by column number
 * alone.
 */
#include "campers/RequestScore_gui.h"

#include "controls/Images.h"
#include "platform/ListBox.h"

namespace RequestScore {

void SetListHeadings(ListBox* list) {
    list->SetHeadings({QStringLiteral("Scheduled"), QString(), QString(), QString(), QString(), QString(),
                       QStringLiteral("Select"), QStringLiteral("Score"), QStringLiteral("Choice"),
                       QStringLiteral("Camper"), QStringLiteral("*"), QStringLiteral("Requests")});
    list->SetCheckColumn(kSelect);
}

int AddListRow(ListBox* list, const Row& r, bool scheduled, const QString& ticket) {
    // The flag goes in as text 1 or 0 beside the picture column; that column and the tick column
    // get no text.
    const int row = list->AddRow({QString(), scheduled ? QStringLiteral("1") : QStringLiteral("0"),
                                  QString::number(r.RequestID), QString::number(r.CamperStaffID),
                                  QString::number(r.EventID), ticket, QString(), QString::number(r.Score),
                                  QString::number(r.Choice), r.Name, QString::number(r.Trips), r.Requests});
    if (scheduled) list->SetRowPicture(row, Images::GreenCheck20());
    return row;
}

bool CompareListRows(const ListBox* list, int row1, int row2, int column, int& result) {
    if (column != kScore && column != kTrips) return false;
    const qint64 a = list->Cell(row1, column).toLongLong();
    const qint64 b = list->Cell(row2, column).toLongLong();
    // Compared as numbers, 9 comes before 10; as text it would come after.
    result = a > b ? 1 : (a < b ? -1 : 0);
    return true;
}

int TickedRows(const ListBox* list) {
    int ticked = 0;
    for (int r = 0; r < list->RowCount(); ++r)
        if (list->CellCheck(r, kSelect)) ++ticked;
    return ticked;
}

}  // namespace RequestScore
