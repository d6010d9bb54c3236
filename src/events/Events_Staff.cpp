// Staff tickets one at a time, an event's staff as text, and removing a unit's signup for an event.
#include "events/Events.h"

#include "app/Data_Doors.h"
#include "app/Data_Session.h"
#include "app/Data_Calendar.h"
#include "app/Data_Records.h"
#include "log/Log.h"
#include "people/People.h"
#include "platform/Clock.h"
#include "util/Util4.h"
#include "util/Util5.h"

namespace Events {

namespace {

const QString kEol = QStringLiteral("\n");

}  // namespace

void AddStaffTicket2(qint64 eventID, qint64 staffID, qint64 level, bool flagged) {
    if (!Data::DBExecute(QStringLiteral("DELETE FROM evq WHERE EventID=?"), {eventID})) return;
    const qint64 stktID = Data::AllocItem(RecordCode::StaffTicket);
    if (stktID == 0) return;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM stkt WHERE StktID=?"), {stktID}) || rs.AtEnd()) return;
    rs.Edit();
    rs.SetValue(QStringLiteral("EventID"), eventID);
    rs.SetValue(QStringLiteral("StaffID"), staffID);
    rs.SetValue(QStringLiteral("Level"), level);
    rs.SetValue(QStringLiteral("Flagged"), flagged ? 1 : 0);
    rs.SetValue(QStringLiteral("UpdateBy"), Data::CurUser);
    rs.SetValue(QStringLiteral("UpdateDate"), Clock::Now());
    if (!Data::DBSaveRecord(rs)) return;
    Log::LogItem(Log::Phase::After, RecordCode::StaffTicket, Log::Action::Insert, stktID,
                 QStringLiteral("Add Staff ") + People::GetPersonName(staffID, false, false) +
                     QStringLiteral(" to Event ") + GetEventDesc(eventID, 1, true, true));
}

void ChangeStaffTicket(qint64 stktID, qint64 level, bool flagged) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM stkt WHERE StktID=?"), {stktID}) || rs.AtEnd()) return;
    const qint64 eventID = rs.IntegerValue(QStringLiteral("EventID"));
    const qint64 staffID = rs.IntegerValue(QStringLiteral("StaffID"));
    Log::LogItem(Log::Phase::Before, RecordCode::StaffTicket, Log::Action::Update, stktID, QString());
    rs.Edit();
    rs.SetValue(QStringLiteral("Level"), level);
    rs.SetValue(QStringLiteral("Flagged"), flagged ? 1 : 0);
    rs.SetValue(QStringLiteral("UpdateBy"), Data::CurUser);
    rs.SetValue(QStringLiteral("UpdateDate"), Clock::Now());
    if (Data::DBSaveRecord(rs))
        Log::LogItem(Log::Phase::After, RecordCode::StaffTicket, Log::Action::Update, stktID,
                     QStringLiteral("Modify Staff Level and/or Flagged ") +
                         People::GetPersonName(staffID, false, false) + QStringLiteral(" to Event ") +
                         GetEventDesc(eventID, 1, true, true));
    // The quality may have been read with the old level before the save was refused; drop it either way.
    Data::DBExecute(QStringLiteral("DELETE FROM evq WHERE EventID=?"), {eventID});
}

qint64 GetEventStaffCount(qint64 eventID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT COUNT(StaffID) AS Cnt FROM stkt WHERE EventID=?"), {eventID}) ||
        rs.AtEnd())
        return 0;
    return rs.IntegerValue(QStringLiteral("Cnt"));
}

QString GetEventStaffList(qint64 eventID, const QString& separator) {
    qint64 count = 0;
    QString list;
    Data::RowSet rs;
    if (Data::DBSelect(rs,
                       QStringLiteral("SELECT stkt.Level, staffnames1.PName, staffnames1.StaffType FROM stkt INNER "
                                      "JOIN staffnames1 ON stkt.StaffID=staffnames1.StaffID WHERE EventID=? ORDER BY "
                                      "Level,Sort,stkt.StktID"),
                       {eventID})) {
        for (; !rs.AtEnd(); rs.MoveNext()) {
            if (rs.IntegerValue(QStringLiteral("StaffType")) < 10) ++count;
            list += rs.StringValue(QStringLiteral("PName")) +
                    Util5::GetSTktLevelIndicator(rs.IntegerValue(QStringLiteral("Level"))) + separator;
        }
    }
    list.chop(separator.size());
    const QString header = separator == kEol ? kEol : QStringLiteral(" ");
    return QString::number(count) + QStringLiteral(" Staff") + header + list;
}

QStringList GetEventStaffListDesc(qint64 eventID, bool withBunk, bool withUnit, bool withTimeOff) {
    QStringList result;
    const qint64 count = GetEventStaffCount(eventID);
    for (qint64 i = 0; i < count; ++i) result << QString();
    Data::RowSet rs;
    if (!Data::DBSelect(
            rs,
            QStringLiteral(
                "SELECT stkt.Level, staff.Firstname, staff.Lastname, staff.DayOff, staff.NitOff, bunk.`Name` AS "
                "Bunkname, unit.`Name` AS Unitname, timeoffplan.`Name` AS TimeOffPlan FROM ((stkt INNER JOIN staff ON "
                "stkt.StaffID=staff.StaffID) LEFT JOIN bunk ON staff.BunkID=bunk.BunkID) LEFT JOIN unit ON "
                "staff.UnitID=unit.UnitID LEFT JOIN timeoffplan ON staff.TimeOffPlanID=timeoffplan.TimeOffPlanID "
                "WHERE stkt.EventID=? ORDER BY stkt.Level, staff.Lastname, staff.Firstname, stkt.StktID"),
            {eventID}))
        return result;
    for (int i = 0; !rs.AtEnd(); rs.MoveNext(), ++i) {
        QString entry =
            rs.StringValue(QStringLiteral("Firstname")) + QLatin1Char(' ') + rs.StringValue(QStringLiteral("Lastname"));
        QString info;
        const auto add = [&info](const QString& item) {
            info += (info.isEmpty() ? QStringLiteral(" (") : QStringLiteral(" ")) + item;
        };
        const QString bunk = rs.StringValue(QStringLiteral("Bunkname"));
        const QString unit = rs.StringValue(QStringLiteral("Unitname"));
        if (withBunk && !bunk.isEmpty()) add(bunk);
        if (withUnit && !unit.isEmpty()) add(unit);
        if (withTimeOff) {
            const QString plan = rs.StringValue(QStringLiteral("TimeOffPlan"));
            add(!plan.isEmpty() ? plan
                                : Util4::GetDayName(rs.IntegerValue(QStringLiteral("DayOff")), 1) + QLatin1Char('/') +
                                      Util4::GetDayName(rs.IntegerValue(QStringLiteral("NitOff")), 1));
        }
        if (!info.isEmpty()) entry += info + QLatin1Char(')');
        const qint64 level = rs.IntegerValue(QStringLiteral("Level"));
        if (level == 2) entry += QLatin1Char(' ') + Data::StktLevel2Indicator;
        if (level == 3) entry += QLatin1Char(' ') + Data::StktLevel3Indicator;
        // A ticket added between the count and this query gets an entry of its own.
        if (i < result.size())
            result[i] = entry;
        else
            result << entry;
    }
    return result;
}

void DeleteUnitSignup(qint64 signupUnitID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT signupunit.EventID, unit.`Name` AS UnitName FROM signupunit INNER JOIN "
                                       "unit ON signupunit.UnitID=unit.UnitID WHERE signupunit.SignupUnitID=?"),
                        {signupUnitID}) ||
        rs.AtEnd())
        return;
    const qint64 eventID = rs.IntegerValue(QStringLiteral("EventID"));
    Log::LogItem(Log::Phase::Delete, RecordCode::SignupUnit, Log::Action::Delete, signupUnitID,
                 QStringLiteral("Removed Signup ") + Data::UnitWord + QLatin1Char(' ') +
                     rs.StringValue(QStringLiteral("UnitName")) + QStringLiteral(" from Event ") +
                     GetEventDesc(eventID, 1, false, true));
    Data::RowSet row;
    if (!Data::DBSelect(row, QStringLiteral("SELECT * FROM signupunit WHERE SignupUnitID=?"), {signupUnitID}) ||
        row.AtEnd())
        return;
    Data::DBExecute(QStringLiteral("DELETE FROM signupunit WHERE SignupUnitID=?"), {signupUnitID});
}

}  // namespace Events
