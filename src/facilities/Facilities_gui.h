// The facility windows, opened for the windows of other folders, which never include them.
#pragma once

#include <QtGlobal>

#include <functional>

class QObject;

namespace Facilities {

// The activity editor, with the activity selected when its list holds it (0: the editor only shown).
void OpenActivity(qint64 actID);
// The same, and onChange runs whenever an activity is saved or deleted there, while owner lives.
void OpenActivity(qint64 actID, QObject* owner, std::function<void()> onChange);
// The record windows, one of each, shown and brought to the front.
void ShowCategories();
void ShowLocations();
void ShowAreas();
void ShowTravelRules();
// The same, and onChange runs whenever records are added, renamed or deleted there, while owner lives.
void ShowCategories(QObject* owner, std::function<void()> onChange);
void ShowLocations(QObject* owner, std::function<void()> onChange);
void ShowAreas(QObject* owner, std::function<void()> onChange);
// A new window of the campers authorized for the activity, for every call; it deletes itself when closed.
void OpenPermissions(qint64 actID);

}  // namespace Facilities
