#include "people/People_Missing.h"

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/Data_Transaction.h"
#include "options/Globals_Ini.h"
#include "platform/Clock.h"

namespace People {

bool AddMissingPerson(qint64 eventID, qint64 personID, bool extra) {
    // The report is made and filled in one unit: a failure leaves no empty report of nobody behind.
    return Data::RunUnit(QStringLiteral("The missing person's report"), [&] {
        const qint64 id = Data::AllocItem(RecordCode::MissingPerson, QString(), 0);
        if (id == 0) return false;
        Data::RowSet rs;
        if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM missingperson WHERE `MPID`=?"), {id}) || rs.AtEnd())
            return false;
        rs.Edit();
        rs.SetValue(QStringLiteral("EventID"), eventID);
        rs.SetValue(QStringLiteral("StaffID"), personID);
        rs.SetValue(QStringLiteral("Extra"), qint64(Globals::CBoolByte(extra)));
        rs.SetValue(QStringLiteral("ReportByUserID"), Data::Session.CurUser);
        rs.SetValue(QStringLiteral("ReportDate"), Clock::Now());
        if (!Data::DBSaveRecord(rs)) return false;
        rs.Close();
        // No change-log line: the report names who made it and when (ReportByUserID, ReportDate).
        return true;
    });
}

bool AddMissingPersons(qint64 eventID, const QList<qint64>& personIDs, bool extra) {
    return Data::RunUnit(QStringLiteral("The missing persons' reports"), [&] {
        for (qint64 person : personIDs)
            if (!AddMissingPerson(eventID, person, extra)) return false;
        return true;
    });
}

QString MissingPersonsFrom() {
    // The newest open record is the one whose notes tell where the person is now; older closed ones say nothing.
    return QStringLiteral(
        "FROM missingperson LEFT JOIN outofcamp ON outofcamp.ID=(SELECT MAX(oc.ID) FROM outofcamp oc WHERE "
        "oc.StaffID=missingperson.StaffID AND oc.InByUserID=0)");
}

QString MissingPersonsOpen() {
    // A check-in after the report settles it; one from an earlier absence does not.
    return QStringLiteral(
        "(missingperson.Resolved=0 AND (outofcamp.ID IS NOT NULL OR NOT EXISTS (SELECT 1 FROM outofcamp ci WHERE "
        "ci.StaffID=missingperson.StaffID AND ci.InByUserID<>0 AND ci.InDate>=missingperson.ReportDate)))");
}

QString MissingPersonsListed() {
    return MissingPersonsOpen() +
           QStringLiteral(
               " OR (DATE(missingperson.ResolvedDate)=CURDATE() AND HOUR(missingperson.ResolvedDate)+2>="
               "HOUR(NOW()))");
}

QString MissingStatus(const QString& notes, bool inCamp) {
    if (notes.isEmpty()) return QString();
    if (inCamp)
        return QStringLiteral(" (Not at ") + Data::Days.BunkWord + QStringLiteral(" or Activities: ") + notes + ')';
    return QStringLiteral(" (Out of camp: ") + notes + ')';
}

qint64 CountMissingPersons() {
    // Reports are the office's business: nobody logged in sees none.
    if (Data::Session.CurUser == 0) return 0;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT Count(*) AS MPCount ") + MissingPersonsFrom() +
                                QStringLiteral(" WHERE ") + MissingPersonsOpen()))
        return -1;
    const qint64 count = rs.AtEnd() ? 0 : rs.IntegerValue(QStringLiteral("MPCount"));
    rs.Close();
    return count;
}

}  // namespace People
