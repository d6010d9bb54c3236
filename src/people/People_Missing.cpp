#include "people/People_Missing.h"

#include "app/Data_Doors.h"
#include "app/Data_Records.h"
#include "app/Data_Session.h"
#include "options/Globals_Ini.h"
#include "platform/Clock.h"

namespace People {

void AddMissingPerson(qint64 eventID, qint64 personID, bool extra) {
    const qint64 id = Data::AllocItem(RecordCode::MissingPerson, QString(), 0);
    if (id == 0) return;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM missingperson WHERE `MPID`=?"), {id})) return;
    if (rs.AtEnd()) return;
    rs.Edit();
    rs.SetValue(QStringLiteral("EventID"), eventID);
    rs.SetValue(QStringLiteral("StaffID"), personID);
    rs.SetValue(QStringLiteral("Extra"), qint64(Globals::CBoolByte(extra)));
    rs.SetValue(QStringLiteral("ReportByUserID"), Data::CurUser);
    rs.SetValue(QStringLiteral("ReportDate"), Clock::Now());
    if (!Data::DBSaveRecord(rs)) return;
    rs.Close();
}

qint64 CountMissingPersons() {
    // Each report pairs with every out-of-camp row of its person: it counts while one of them is still open, or
    // when the person was never checked out at all.
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT Count(*) AS MPCount FROM missingperson LEFT JOIN outofcamp ON "
                                           "missingperson.StaffID=outofcamp.StaffID WHERE (outofcamp.InByUserID=0 OR "
                                           "outofcamp.InByUserID Is Null) AND Resolved=0")))
        return -1;
    const qint64 count = rs.AtEnd() ? 0 : rs.IntegerValue(QStringLiteral("MPCount"));
    rs.Close();
    return count;
}

}  // namespace People
