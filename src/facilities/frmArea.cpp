/*
 * Gives the shared name-only editor the words, record type and store for areas. The base is handed
 * AreaID by reference before its initializer has run, so Build() waits for the constructor body.
 */
#include "facilities/frmArea.h"

#include "data/RecordCodes.h"

frmArea::frmArea(QWidget* parent)
    : frmNamedRecord(parent,
                     {.name = "frmArea",
                      .title = "Areas",
                      .slot = 13,
                      .select = "Select Area:",
                      .listName = "lstArea",
                      .code = RecordCode::Area,
                      .inUseMessage = "This Area cannot be deleted because there are locations in it.",
                      .kindWord = "Area"},
                     Facilities::AreaStore(), AreaID) {
    Build();
}

frmArea::Probe frmArea::TestProbe() {
    return Probe{AreaID};
}
