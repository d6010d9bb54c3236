// Single-row deletion of skill rows, shared by the activity delete and the qualification save.
#include "data/Data_Doors.h"
#include "events/Events.h"
#include "log/Log.h"
#include "people/People.h"

namespace People {

void DeleteSkill(qint64 skillID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM skill WHERE SkillID=?"), {skillID}) || rs.AtEnd()) return;
    const QString text = GetPersonName(rs.IntegerValue(QStringLiteral("StaffID")), false, false) +
                         QStringLiteral(" Deleted Skill/Qualification ") +
                         Events::GetActName(rs.IntegerValue(QStringLiteral("ActID")));
    rs.Close();
    Log::LogItem(Log::Phase::Delete, RecordCode::Skill, Log::Action::Delete, skillID, text);
    Data::DBExecute(QStringLiteral("DELETE FROM skill WHERE SkillID=?"), {skillID});
}

}  // namespace People
