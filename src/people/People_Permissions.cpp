// People: go-with pairs and activity permissions.
#include "people/People.h"

#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/Data_Records.h"
#include "events/Events.h"
#include "log/Log.h"
#include "platform/Clock.h"
#include "platform/Guards.h"
#include "data/Data_Transaction.h"

namespace People {

bool AddGoWith(qint64 requestID, qint64 camperID) {
    // Made and filled in one unit (or the caller's): a failure leaves no empty go-with row behind.
    return Data::RunUnit(QStringLiteral("The go-with row"), [&] {
        const qint64 id = Data::AllocItem(RecordCode::GoWith, QString(), 0);
        if (id == 0) return false;
        Data::RowSet rs;
        if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM gowith WHERE `GoWithID`=?"), {id})) return false;
        if (rs.AtEnd()) return false;
        rs.Edit();
        rs.SetValue(QStringLiteral("RequestID"), requestID);
        rs.SetValue(QStringLiteral("CamperStaffID"), camperID);
        if (!Data::DBSaveRecord(rs)) return false;
        rs.Close();
        return true;
    });
}

bool AddPermission(qint64 personID, qint64 actID) {
    // The row is made, filled and logged in one unit: a failure leaves no empty qualification behind.
    return Data::RunUnit(QStringLiteral("The qualification"), [&] {
        const qint64 id = Data::AllocItem(RecordCode::Skill, QString(), 0);
        if (id == 0) return false;
        Data::RowSet rs;
        if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM skill WHERE `SkillID`=?"), {id})) return false;
        if (rs.AtEnd()) return false;
        const QString text = QStringLiteral("Added Qualification ") + Events::GetActName(actID) +
                             QStringLiteral(" for ") + GetPersonName(personID, false, false);
        Log::LogItem(Log::Phase::Before, RecordCode::Skill, Log::Action::Insert, id, text);
        rs.Edit();
        rs.SetValue(QStringLiteral("StaffID"), personID);
        rs.SetValue(QStringLiteral("ActID"), actID);
        rs.SetValue(QStringLiteral("Permission"), 1);
        rs.SetValue(QStringLiteral("UpdateBy"), Data::Session.CurUser);
        rs.SetValue(QStringLiteral("UpdateDate"), Clock::Now());
        // The row was made in this unit: no editor holds it yet, and it keeps the version a new row has.
        const Guards::Excepted fresh(Guards::Kind::UnversionedUpdate, "new-row");
        const bool saved = Data::DBSaveRecord(rs);
        if (saved) Log::LogItem(Log::Phase::After, RecordCode::Skill, Log::Action::Update, id, text);
        rs.Close();
        return saved;
    });
}

}  // namespace People
