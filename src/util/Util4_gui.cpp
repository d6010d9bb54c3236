#include "util/Util4_gui.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace Util4 {

void DeselectAllSegments(QButtonGroup* segments) {
    if (!segments) return;
    // An exclusive group refuses to uncheck its last checked button, so exclusivity is lifted meanwhile.
    const bool exclusive = segments->exclusive();
    segments->setExclusive(false);
    for (QAbstractButton* b : segments->buttons()) b->setChecked(false);
    segments->setExclusive(exclusive);
}

}  // namespace Util4
