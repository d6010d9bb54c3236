// The person services that open a window.
#pragma once

#include <QtGlobal>

namespace People {

// Asks the user for persons in the person picker, shown modally. personGroup: 1 staff, 2 anyone, 3 campers (any
// other value leaves the kind boxes as they are). Single mode: the picked StaffID, 0 when none was picked.
// Multiple mode: -1 after OK, the picks then in frmStaffSelect's SelectedStaffIDs and SelectedStaffIDList; 0
// after Cancel or the close box.
qint64 SelectStaff(bool multiple, qint64 personGroup, bool requiresSlackID);

}  // namespace People
