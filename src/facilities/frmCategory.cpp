/*
 * Sets the shared name-only editor up for activity categories, with their own store and refusal
 * text. Build() runs in the constructor body, once CategoryID, which the base was handed by
 * reference, has been set to 0.
 */
#include "facilities/frmCategory.h"

#include "data/RecordCodes.h"

frmCategory::frmCategory(QWidget* parent)
    : frmNamedRecord(parent,
                     {.name = "frmCategory",
                      .title = "Activity Categories",
                      .slot = 34,
                      .select = "Select Category:",
                      .listName = "lstCategory",
                      .code = RecordCode::ActivityCategory,
                      .inUseMessage = "This Activity Category cannot be deleted because there are Activities in it.",
                      .kindWord = "Activity Category"},
                     Facilities::CategoryStore(), CategoryID) {
    Build();
}

frmCategory::Probe frmCategory::TestProbe() {
    return Probe{CategoryID};
}
