#include "campers/RequestLists.h"
#include "events/Events.h"

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Save.h"
#include "data/Data_Transaction.h"
#include "data/RecordCodes.h"
#include "log/Log.h"
#include "people/People.h"

#include <QDate>

namespace RequestLists {

bool Events(qint64 etypeID, QList<Choice>& out) {
    out.clear();
    Data::RowSet rs;
    // A chain's later events are never asked for: requests name where the chain starts. NULL links are left out
    // of the list of links, or NOT IN would refuse every event.
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT event.EventID, act.Name AS ActName, actloc.Name AS ActLocName, "
                                       "event.DayOfCamp, period.Name AS PeriodName FROM event "
                                       "INNER JOIN period ON event.PeriodID=period.PeriodID "
                                       "INNER JOIN act ON event.ActID=act.ActID "
                                       "INNER JOIN actloc ON event.ActLocID=actloc.ActLocID "
                                       "WHERE event.DayOfCamp>=? AND event.DayOfCamp<=? AND event.ETypeID=? "
                                       "AND event.EventID NOT IN (SELECT ChainEventID FROM event "
                                       "WHERE ChainEventID IS NOT NULL) "
                                       "ORDER BY act.Name, actloc.Name, event.DayOfCamp, period.DisplayOrder"),
                        {Data::Days.DayBegin, Data::Days.DayEnd, etypeID}))
        return false;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        const QString place = (rs.StringValue(QStringLiteral("ActName")) + QLatin1Char(' ') +
                               rs.StringValue(QStringLiteral("ActLocName")))
                                  .trimmed();
        out.append({place + QLatin1Char(' ') +
                        Events::DayPeriodInfo(rs.IntegerValue(QStringLiteral("DayOfCamp")), 0,
                                              rs.StringValue(QStringLiteral("PeriodName"))),
                    rs.IntegerValue(QStringLiteral("EventID"))});
    }
    rs.Close();
    return true;
}

bool Requests(qint64 etypeID, bool shortList, QList<Request>& out) {
    out.clear();
    // Saves within one second share their stamp: the key keeps the newest first among them.
    QString sql = QStringLiteral(
        "SELECT request.RequestID, request.Choice, staff.Firstname, staff.Lastname, bunk.Name AS BunkName, "
        "act.Name AS ActName, actloc.Name AS ActLocName, event.DayOfCamp, period.Name AS PeriodName "
        "FROM request INNER JOIN event ON request.EventID=event.EventID "
        "INNER JOIN staff ON request.CamperStaffID=staff.StaffID "
        "INNER JOIN period ON event.PeriodID=period.PeriodID "
        "INNER JOIN act ON event.ActID=act.ActID "
        "INNER JOIN actloc ON event.ActLocID=actloc.ActLocID "
        "INNER JOIN bunk ON staff.BunkID=bunk.BunkID "
        "WHERE event.DayOfCamp>=? AND event.DayOfCamp<=? AND event.ETypeID=? "
        "ORDER BY request.UpdateDate DESC, request.RequestID DESC");
    if (shortList) sql += QStringLiteral(" LIMIT ") + QString::number(kShortListRows);
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql, {Data::Days.DayBegin, Data::Days.DayEnd, etypeID})) return false;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        Request r;
        r.requestID = rs.IntegerValue(QStringLiteral("RequestID"));
        r.camper = rs.StringValue(QStringLiteral("Firstname")) + QLatin1Char(' ') +
                   rs.StringValue(QStringLiteral("Lastname")) + QStringLiteral(" (") +
                   rs.StringValue(QStringLiteral("BunkName")) + QLatin1Char(')');
        r.choice = rs.StringValue(QStringLiteral("Choice")).trimmed();
        r.activity = (rs.StringValue(QStringLiteral("ActName")) + QLatin1Char(' ') +
                      rs.StringValue(QStringLiteral("ActLocName")))
                         .trimmed();
        r.time = Events::DayPeriodInfo(rs.IntegerValue(QStringLiteral("DayOfCamp")), 0,
                                       rs.StringValue(QStringLiteral("PeriodName")));
        out.append(r);
    }
    rs.Close();
    return true;
}

bool Campers(bool byFirstName, QList<Choice>& out) {
    out.clear();
    const QDate first = Data::CampDate(0, Data::Days.DayBegin).date();
    const QDate last = Data::CampDate(0, Data::Days.DayEnd).date();
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT staff.StaffID, staff.Firstname, staff.Lastname, staff.Nickname, "
                                       "bunk.Name AS BunkName FROM staff LEFT JOIN bunk ON staff.BunkID=bunk.BunkID "
                                       "WHERE Active<>0 AND StaffType>=10 AND StartDate<=? AND EndDate>=? ") +
                            (byFirstName ? QStringLiteral("ORDER BY FirstName,Bunkname,Lastname")
                                         : QStringLiteral("ORDER BY LastName,FirstName")),
                        {first, last}))
        return false;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        const QString firstName = rs.StringValue(QStringLiteral("Firstname"));
        const QString lastName = rs.StringValue(QStringLiteral("Lastname"));
        QString text =
            byFirstName ? firstName + QLatin1Char(' ') + lastName : lastName + QStringLiteral(", ") + firstName;
        const QString nick = rs.StringValue(QStringLiteral("Nickname"));
        if (!nick.isEmpty()) text += QStringLiteral(" (") + nick + QLatin1Char(')');
        text += QStringLiteral(" (") + rs.StringValue(QStringLiteral("BunkName")) + QLatin1Char(')');
        out.append({text, rs.IntegerValue(QStringLiteral("StaffID"))});
    }
    rs.Close();
    return true;
}

qint64 Add(qint64 camperID, qint64 eventID, qint64 choice, const QList<qint64>& goWith, const QString& logText) {
    Data::Transaction unit;
    const qint64 requestID = Data::AllocItem(RecordCode::CamperRequest, QString(), 0);
    if (requestID == 0) return 0;
    Log::LogItem(Log::Phase::Before, RecordCode::CamperRequest, Log::Action::Update, requestID, logText);
    const Data::SaveResult saved = Data::SaveWithRows(RecordCode::CamperRequest, requestID, 0,
                                                      {{QStringLiteral("EventID"), eventID},
                                                       {QStringLiteral("Choice"), choice},
                                                       {QStringLiteral("CamperStaffID"), camperID}},
                                                      [&goWith, requestID] {
                                                          for (qint64 friendID : goWith)
                                                              People::AddGoWith(requestID, friendID);
                                                          return true;
                                                      });
    if (!Data::ReportSave(saved) || !unit.Commit()) return 0;
    Log::LogItem(Log::Phase::After, RecordCode::CamperRequest, Log::Action::Update, requestID, logText);
    return requestID;
}

bool Remove(qint64 requestID, const QString& camper, const QString& activity) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM request WHERE `RequestID`=?"), {requestID})) return false;
    // Another user removed it meanwhile: there is nothing to log or delete.
    if (rs.AtEnd()) return true;
    rs.Close();
    Log::LogItem(Log::Phase::Delete, RecordCode::CamperRequest, Log::Action::Delete, requestID,
                 QStringLiteral("Reqest ") + camper + QStringLiteral(" for ") + activity + QStringLiteral(" Deleted"));
    return Data::DBExecute(QStringLiteral("DELETE FROM request WHERE RequestID=?"), {requestID});
}

}  // namespace RequestLists
