/*
 * Both checks read the session afresh at every call and test the privilege before the department,
 * so a refusal shows one box.
 */
#include "events/EventRights.h"

#include "data/Data_Session.h"
#include "events/Events.h"
#include "util/Util5.h"

namespace EventRights {

bool MayUpdate() {
    if (Data::Session.PrivUpdate) return true;
    Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("You are not allowed to change events"),
                      QStringLiteral("Changing events needs the Update privilege."), Util5::ButtonSet::OK);
    return false;
}

bool MayChange(qint64 code, qint64 recordID) {
    if (!MayUpdate()) return false;
    // Department 0 holds the user to none and skips the lookup; a user of department 3 passes only
    // when it gives 3, so 0 is refused.
    if (Data::Session.CurUserDeptID == 0 || Events::GetDeptID(recordID, code) == Data::Session.CurUserDeptID)
        return true;
    Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("You are not allowed to change this event"),
                      QStringLiteral("The event belongs to another department."), Util5::ButtonSet::OK);
    return false;
}

}  // namespace EventRights
