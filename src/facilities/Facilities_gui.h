// The facility windows, opened for the windows of other folders, which never include them.
#pragma once

#include <QtGlobal>

namespace Facilities {

// The activity editor, with the activity selected when its list holds it (0: the editor only shown).
void OpenActivity(qint64 actID);
// The record windows, one of each, shown and brought to the front.
void ShowCategories();
void ShowLocations();
void ShowAreas();
void ShowTravelRules();
// A new window of the campers authorized for the activity, for every call; it deletes itself when closed.
void OpenPermissions(qint64 actID);

}  // namespace Facilities
