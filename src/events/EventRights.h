// The rights a window re-tests in the handler that changes an event: a window can outlive the login that
// enabled its buttons, and a user held to a department changes only that department's events.
#pragma once

#include <QtGlobal>

namespace EventRights {

// True when the user holds the update privilege; otherwise says so (stop box) and answers False.
bool MayUpdate();
// MayUpdate, and for a user held to a department, the department of the activity behind the record (code:
// RecordCode::Activity, ActivityLocation or Event) must be the user's; otherwise says so and answers False.
bool MayChange(qint64 code, qint64 recordID);

}  // namespace EventRights
