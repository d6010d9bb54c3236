// The activity editor, opened for the windows of other folders, which never include it.
#pragma once

#include <QtGlobal>

namespace Facilities {

// The one editor, its list row of the activity selected (a pending change is offered for saving first), shown;
// with no such row it is only shown.
void EditActivity(qint64 actID);

}  // namespace Facilities
