// Single-row deletion of skill rows, shared by the activity delete and the qualification save.
#include "data/Data_Change.h"
#include "data/Data_Doors.h"
#include "data/Data_Transaction.h"
#include "events/Events.h"
#include "log/Log.h"
#include "people/People.h"
#include "platform/Guards.h"

namespace People {

bool DeleteSkill(qint64 skillID) {
    const Guards::Excepted deletes(Guards::Kind::DeleteOutsideDoor, "record-rows");
    // The line and the delete in one unit, or the caller's: the line names a delete that was stored.
    return Data::RunUnit(QStringLiteral("The qualification's removal"), [&] {
        Data::RowSet rs;
        if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM skill WHERE SkillID=?"), {skillID})) return false;
        // Another user removed it meanwhile: nothing to log or delete.
        if (rs.AtEnd()) return true;
        const QString text = GetPersonName(rs.IntegerValue(QStringLiteral("StaffID")), false, false) +
                             QStringLiteral(" Deleted Skill/Qualification ") +
                             Events::GetActName(rs.IntegerValue(QStringLiteral("ActID")));
        rs.Close();
        Log::LogItem(Log::Phase::Delete, RecordCode::Skill, Log::Action::Delete, skillID, text);
        return Data::DBChange(Data::Delete(QStringLiteral("skill")).Key(QStringLiteral("SkillID"), skillID));
    });
}

}  // namespace People
