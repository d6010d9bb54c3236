// The widget side of Util4.
#pragma once

class QButtonGroup;

namespace Util4 {

// Clears every segment of a segmented control (a group of checkable buttons), leaving none selected.
void DeselectAllSegments(QButtonGroup* segments);

}  // namespace Util4
