// Helpers behind the event editor's in-memory ticket records.
#include "data/Data_Session.h"
#include "events/Events.h"

namespace Events {

bool StaffOutOfDept(qint64 dept1ID, qint64 dept2ID, qint64 dept3ID) {
    const qint64 dept = Data::Session.CurUserDeptID;
    return dept != 0 && dept1ID != dept && dept2ID != dept && dept3ID != dept;
}

}  // namespace Events
