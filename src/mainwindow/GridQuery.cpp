#include "mainwindow/GridQuery.h"

#include "app/RecordCodes.h"

#include <QStringList>

namespace GridQuery {

namespace {

const QString kCommonColumns = QStringLiteral(
    ", event.EventID, event.HiddenEvent, event.Custom, event.ChainEventID, event.GroupID, event.DayOfCamp, "
    "event.PeriodID, GetBunkList(event.EventID) AS BunkList, ");
const QString kSearchColumns = QStringLiteral(
    "GetBunkIDList(event.EventID) AS BunkIDList, GetStaffIDList(event.EventID) AS StaffIDList, "
    "GetEventCamperList(event.EventID) AS CamperIDList, event.ActLocID, ");

const QString kNames =
    QStringLiteral("act.`Name` AS ActName, actloc.`Name` AS ActLocName, etype.`Name` AS ETypeName, ");

// The tails of the ticket layers differ only in the ticket table joined, the level column and the WHERE opening.
QString TicketTail(const QString& ticketJoin, const QString& level, const QString& where) {
    return kNames + QStringLiteral("GetChainedCount(event.EventID) AS ChainCount, 2 AS EventQuality, ") + level +
           QStringLiteral(", egroup.Locked AS GroupLocked FROM ((((event ") + ticketJoin +
           QStringLiteral(
               ") LEFT JOIN act ON event.ActID = act.ActID) LEFT JOIN actloc ON event.ActLocID = actloc.ActLocID) "
               "LEFT JOIN etype ON event.ETypeID = etype.ETypeID) LEFT JOIN egroup ON event.GroupID=egroup.GroupID ") +
           where;
}

QString BunkTail() {
    return TicketTail(QStringLiteral("INNER JOIN btkt ON event.EventID = btkt.EventID"), QStringLiteral("0 AS Level"),
                      QStringLiteral("WHERE "));
}
QString StaffTail() {
    return TicketTail(QStringLiteral("INNER JOIN stkt ON event.EventID = stkt.EventID"), QStringLiteral("0 AS Level"),
                      QStringLiteral("WHERE "));
}
QString StaffLevelTail() {
    return TicketTail(QStringLiteral("INNER JOIN stkt ON event.EventID = stkt.EventID"), QStringLiteral("stkt.Level"),
                      QStringLiteral("WHERE "));
}
QString CamperTail() {
    return TicketTail(QStringLiteral("INNER JOIN ctkt ON event.EventID = ctkt.EventID"), QStringLiteral("0 AS Level"),
                      QStringLiteral("WHERE ctkt.Hidden=0 AND "));
}
QString LocationTail() {
    return kNames + QStringLiteral(
                        "GetChainedCount(event.EventID) AS ChainCount, GetEventQuality(event.EventID) AS EventQuality, "
                        "0 AS Level, egroup.Locked AS GroupLocked FROM (((event LEFT JOIN act ON event.ActID = "
                        "act.ActID) LEFT JOIN actloc ON event.ActLocID = actloc.ActLocID) LEFT JOIN etype ON "
                        "event.ETypeID = etype.ETypeID) LEFT JOIN egroup ON event.GroupID=egroup.GroupID WHERE ");
}
// The camper's signup layer starts from the person and reaches the events through the tickets of the person's bunk.
QString SignupTail() {
    return kNames +
           QStringLiteral(
               "     GetChainedCount(event.EventID) AS ChainCount, 2 AS EventQuality, 0 AS Level, "
               "egroup.Locked AS GroupLocked ") +
           QStringLiteral("FROM staff INNER JOIN (((((event LEFT JOIN act ON event.ActID = act.ActID) ") +
           QStringLiteral("     LEFT JOIN actloc ON event.ActLocID = actloc.ActLocID) ") +
           QStringLiteral("     LEFT JOIN etype ON event.ETypeID = etype.ETypeID) ") +
           QStringLiteral("     INNER JOIN btkt ON event.EventID = btkt.EventID) ") +
           QStringLiteral("     LEFT JOIN egroup ON event.GroupID=egroup.GroupID) ") +
           QStringLiteral("  ON staff.BunkID = btkt.BunkID ") + QStringLiteral("WHERE ");
}

const QString kDefaultStaff = QStringLiteral(" AND StaffID=(SELECT ParamValue From db WHERE ParamName='DefaultStaff')");

}  // namespace

QString Statement(const Inputs& in) {
    const QString id = QString::number(in.recordID);
    const QString hidden = in.showHidden ? QString() : QStringLiteral("HiddenEvent=0 AND ");
    const QString columns = in.searching ? kCommonColumns + kSearchColumns : kCommonColumns;
    const QString days = QStringLiteral("DayOfCamp>=") + QString::number(in.col1Day) +
                         QStringLiteral(" AND DayOfCamp<=") + QString::number(in.lastColDay);
    const QString bounded = hidden + days;

    QStringList parts;
    const auto part = [&](int layer, const QString& tail, const QString& conditions) {
        const QString head = layer == 1 ? QStringLiteral("SELECT 1 AS Layer")
                                        : QStringLiteral("UNION ALL SELECT %1 AS Layer").arg(layer);
        parts << head + columns + tail + conditions;
    };

    switch (in.itemType) {
        case RecordCode::Bunk:
            part(1, BunkTail(), bounded + QStringLiteral(" AND BunkID=") + id);
            part(2, StaffTail(),
                 bounded +
                     QStringLiteral(" AND StaffID=(SELECT DefaultStaffID FROM unit INNER JOIN bunk ON "
                                    "unit.UnitID=bunk.UnitID WHERE BunkID=") +
                     id + QLatin1Char(')'));
            part(3, StaffTail(), bounded + kDefaultStaff);
            break;
        case RecordCode::Person:
            if (in.asStaff)
                part(1, StaffLevelTail(), bounded + QStringLiteral(" AND StaffID=") + id);
            else
                part(1, CamperTail(), bounded + QStringLiteral(" AND CamperStaffID=") + id);
            part(2, StaffTail(),
                 bounded +
                     QStringLiteral(" AND StaffID=(SELECT DefaultStaffID FROM staff INNER JOIN unit ON "
                                    "staff.UnitID=unit.UnitID WHERE StaffID=") +
                     id + QLatin1Char(')'));
            part(3, StaffTail(), bounded + kDefaultStaff);
            if (in.asCamper)
                part(4, SignupTail(),
                     hidden + QStringLiteral(" CamperSignup=1 AND DayOfCamp>=") + QString::number(in.col1Day) +
                         QStringLiteral(" AND DayOfCamp<=") + QString::number(in.dayEnd) +
                         QStringLiteral(" AND StaffID=") + id);
            break;
        case RecordCode::ActivityLocationView: {
            const QString staffNeed =
                in.excludeNoStaff ? QStringLiteral(" And (etype.NoStaffRequired=0 Or etype.NoStaffRequired Is Null)")
                                  : QString();
            QString scope;
            if (in.allEvents)
                scope = QStringLiteral(" AND actloc.LocID=(SELECT LocID FROM actloc WHERE ActLocID=") + id +
                        QLatin1Char(')');
            else if (in.allDept)
                scope = QStringLiteral(
                            " AND act.DeptID=(SELECT DeptID FROM act INNER JOIN actloc ON act.ActID=actloc.ActID "
                            "WHERE actloc.ActLocID=") +
                        id + QLatin1Char(')');
            else
                scope = QStringLiteral(" AND event.ActLocID=") + id;
            part(1, LocationTail(), bounded + staffNeed + scope);
            part(2, LocationTail(), bounded + QStringLiteral(" AND act.MasterCalendar=1"));
            break;
        }
        default:
            return QString();
    }
    parts << QStringLiteral("ORDER BY Layer;");
    return parts.join(QLatin1Char('\n'));
}

QString PeriodCount(bool showMeals) {
    return showMeals ? QStringLiteral("SELECT Count(*) AS `PerCount` FROM period")
                     : QStringLiteral("SELECT Count(*) AS `PerCount` FROM period WHERE `PeriodType`=1");
}

QString PeriodList(bool showMeals) {
    return showMeals ? QStringLiteral("SELECT * FROM `period` ORDER BY `DisplayOrder`")
                     : QStringLiteral("SELECT * FROM `period` WHERE `PeriodType`=1 ORDER BY `DisplayOrder`");
}

}  // namespace GridQuery
