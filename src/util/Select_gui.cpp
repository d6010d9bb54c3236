/*
 * Reads the chooser's selection, keeping "no chooser" (nullopt) apart from an empty list.
 */
#include "util/Select_gui.h"

#include "util/frmSelect.h"

namespace Data {

std::optional<QList<qint64>> ChosenIDs() {
    const frmSelect* chooser = frmSelect::Existing();
    if (!chooser) return std::nullopt;
    return chooser->SelectedIDs;
}

}  // namespace Data
