// The open activity's location names, held in memory from one load to the next and edited on the "Location
// Names" page.
#include "facilities/frmActivity.h"

#include <algorithm>

// Room for what the database holds and 101 entries more, so that entries can be added up to the next save
// without moving the ones the page and the list point at.
void frmActivity::ResetLocNames(qint64 storedCount) {
    const auto room = size_t(std::max<qint64>(storedCount, 0) + 101);
    LocNames.assign(room, Lists::ActLocRecord());
    LocNamesUpdateDate.assign(room, QDateTime());
    LastActLoc = -1;
}

void frmActivity::UpdateActLocList(qint64 row) {
    // TODO: list entries 0 to LastActLoc with their marks and select row.
    Q_UNUSED(row);
}

void frmActivity::UpdateActLocForm() {
    // TODO: show the entry at ActLocIndex in the page's fields.
}

void frmActivity::lstLocNames_Change() {
    // TODO: ActLocIndex and ActLocID from the selected row, then UpdateActLocForm.
}

void frmActivity::cmdUpdateActLoc_Action() {
    // TODO: write the page's fields into the selected entry.
}

void frmActivity::cmdAddActLoc_Action() {
    // TODO: append a "[New]" entry while there is room.
}

void frmActivity::cmdRestoreActLoc_Action() {
    // TODO: read the selected entry back from its stored row.
}

void frmActivity::cmdDeleteActLoc_Action() {
    // TODO: mark the selected entry for deletion.
}
