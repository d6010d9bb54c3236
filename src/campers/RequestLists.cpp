#include "campers/RequestLists.h"
#include "events/Events.h"
#include "events/Persons.h"

#include "data/Data_Calendar.h"
#include "data/Data_Display.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Save.h"
#include "data/Data_Transaction.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "log/Log.h"
#include "log/RecordRemoval.h"
#include "people/People.h"
#include "util/Util5.h"

#include <QDate>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>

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

Added Add(qint64 camperID, qint64 eventID, qint64 choice, const QList<qint64>& goWith, const QString& logText) {
    Added added;
    // Set when another entry stands already: the box comes after the unit, so the camper's row is not held while
    // the user reads.
    std::optional<Added> standing;
    qint64 standingChoice = 0;
    Data::SaveResult saved;
    // Run again whole after another user's deadlock or lock wait: a run that met one left no request or id.
    const bool written = Data::RunUnit(QStringLiteral("The request"), [&] {
        added = Added();
        standing.reset();
        saved = Data::SaveResult();
        Data::RowSet rs;
        // The camper's row is held until the unit ends: a second user entering a request for the same camper
        // waits here and then finds this one, so the check below and the insert never interleave with another
        // entry's.
        if (!Data::DBSelect(rs, QStringLiteral("SELECT StaffID FROM staff WHERE StaffID=? FOR UPDATE"), {camperID}))
            return false;
        rs.Close();
        // Locking reads: they see what the other entry has just committed.
        if (!Data::DBSelect(rs,
                            QStringLiteral("SELECT RequestID, Choice, Seq, UpdateBy, UpdateDate FROM request "
                                           "WHERE CamperStaffID=? AND EventID=? ORDER BY RequestID FOR UPDATE"),
                            {camperID, eventID}))
            return false;
        if (!rs.AtEnd()) {
            QList<Added> stored;
            QList<qint64> choices;
            for (; !rs.AtEnd(); rs.MoveNext()) {
                stored.append({rs.IntegerValue(QStringLiteral("RequestID")), true,
                               rs.IntegerValue(QStringLiteral("Seq")), rs.IntegerValue(QStringLiteral("UpdateBy")),
                               rs.DateTimeValue(QStringLiteral("UpdateDate"))});
                choices.append(rs.IntegerValue(QStringLiteral("Choice")));
            }
            rs.Close();
            QHash<qint64, QSet<qint64>> friends;
            if (!Data::DBSelect(rs,
                                QStringLiteral("SELECT gowith.RequestID, gowith.CamperStaffID FROM gowith "
                                               "INNER JOIN request ON gowith.RequestID=request.RequestID "
                                               "WHERE request.CamperStaffID=? AND request.EventID=? FOR UPDATE"),
                                {camperID, eventID}))
                return false;
            for (; !rs.AtEnd(); rs.MoveNext())
                friends[rs.IntegerValue(QStringLiteral("RequestID"))].insert(
                    rs.IntegerValue(QStringLiteral("CamperStaffID")));
            rs.Close();
            for (qsizetype i = 0; i < stored.size(); ++i) {
                if (choices[i] != choice) continue;
                const QSet<qint64>& with = friends[stored[i].requestID];
                if (std::all_of(goWith.cbegin(), goWith.cend(), [&with](qint64 f) { return with.contains(f); })) {
                    // Stored already, as asked (a second save of the same entry): nothing more to store.
                    added = stored[i];
                    return true;
                }
            }
            // Another choice or other friends: a second request would stand beside the first.
            standing = stored.first();
            standingChoice = choices.first();
            return true;
        }
        rs.Close();

        const qint64 requestID = Data::AllocItem(RecordCode::CamperRequest, QString(), 0);
        if (requestID == 0) return false;
        Log::LogItem(Log::Phase::Before, RecordCode::CamperRequest, Log::Action::Update, requestID, logText);
        // Joins this unit.
        saved = Data::SaveWithRows(RecordCode::CamperRequest, requestID, 0,
                                   {{QStringLiteral("EventID"), eventID},
                                    {QStringLiteral("Choice"), choice},
                                    {QStringLiteral("CamperStaffID"), camperID}},
                                   [&goWith, requestID] {
                                       for (qint64 friendID : goWith)
                                           if (!People::AddGoWith(requestID, friendID)) return false;
                                       return true;
                                   });
        if (!saved.Saved()) return false;
        Log::LogItem(Log::Phase::After, RecordCode::CamperRequest, Log::Action::Update, requestID, logText);
        added.requestID = requestID;
        added.seq = saved.seq;
        added.updateBy = Data::Session.CurUser;
        added.updateDate = saved.updateDate;
        return true;
    });
    if (standing) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("This camper has already requested this event"),
                          QStringLiteral("Choice %1 was entered by %2. Remove that request to enter it again.")
                              .arg(standingChoice)
                              .arg(DispUtil::GetUserFullname(standing->updateBy)));
        return Added();
    }
    // A refusal of the save is shown once the unit has ended.
    if (!written) {
        Data::ReportSave(saved);
        return Added();
    }
    return added;
}

bool Remove(qint64 requestID, const QString& camper, const QString& activity) {
    RecordRemoval::Request removal;
    removal.code = RecordCode::CamperRequest;
    removal.key = requestID;
    removal.logText =
        QStringLiteral("Reqest ") + camper + QStringLiteral(" for ") + activity + QStringLiteral(" Deleted");
    // The request's go-with rows go with it, in its unit: none is left naming a request that is gone.
    removal.beforeRemoving = [requestID] {
        Data::RowSet rs;
        if (!Data::DBSelect(rs, QStringLiteral("SELECT GoWithID FROM gowith WHERE RequestID=? ORDER BY GoWithID"),
                            {requestID}))
            return false;
        QList<qint64> goWiths;
        for (; !rs.AtEnd(); rs.MoveNext()) goWiths << rs.IntegerValue(QStringLiteral("GoWithID"));
        rs.Close();
        for (qint64 id : std::as_const(goWiths))
            if (!People::DeleteGoWith(id)) return false;
        return true;
    };
    // Another user removed it meanwhile: there is nothing to log or delete, and that is no failure.
    return RecordRemoval::Remove(removal).RecordGone();
}

}  // namespace RequestLists
