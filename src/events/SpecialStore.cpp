#include "events/SpecialStore.h"

#include "data/Data_Display.h"
#include "data/Data_Doors.h"
#include "data/Data_Transaction.h"
#include "data/RecordCodes.h"
#include "events/Events_Sets.h"
#include "log/Log.h"

namespace Events::Special {

namespace {

// The camper side: campers and the CIT and CA kinds.
constexpr qint64 kFirstCamperKind = 10;

const QString kCamperSide = QStringLiteral("StaffID IN (SELECT StaffID FROM staff WHERE StaffType>=?)");
const QString kTempEvents = QStringLiteral("EventID IN (SELECT EventID FROM event WHERE TempEvent<>0)");

const QString kActiveNotDefault = QStringLiteral(
    "FROM staff WHERE Active<>0 AND StaffID NOT IN (SELECT DefaultStaffID FROM unit UNION ALL SELECT ParamValue FROM "
    "db WHERE ParamName='DefaultStaff')");

// The columns every promoted person loses, with their cleared values (PName follows separately).
const QString kCleared = QStringLiteral(
    "Active=0, Dept1ID=0, Dept2ID=0, Dept3ID=0, Dept1Target=0, Dept2Target=0, Dept3Target=0, UnitID=0, BunkID=0, "
    "SpecialOff=0, DayOff=0, NitOff=0, DayChoice='', NitChoice='', TimeOffPlanID=0, AllowHoles=0, ContractIn=0, "
    "UpdateIn=0");

void LogNote(const QString& title) {
    Log::LogItem(Log::Phase::Before, RecordCode::MessageNote, Log::Action::Note, 0, title);
}

}  // namespace

Promotion Promote(qint64 kind) {
    if (kind == 13) return {12, -1, -1, false};
    if (kind == 12) return {1, 1, -1, true};
    return {kind, 0, 1, false};
}

QString PromotionText(const QString& caWord, const QString& citWord, const QString& bunkWord, const QString& unitWord) {
#ifdef Q_OS_WIN
    const QString lineEnd = QStringLiteral("\r\n");
#else
    const QString lineEnd = QStringLiteral("\n");
#endif
    return caWord + " --> " + citWord + ", " + citWord + " --> " + bunkWord +
           " Counselor, Active Staff --> Camp Veteran, " + lineEnd + "Clear: Active, Department(s), " + unitWord +
           ", " + bunkWord + ", Time Off, Contract && Update Status";
}

const QList<LikeAction>& LikeActions() {
    // The default staff: every unit's and the camp's own (the parameter holds the StaffID as text).
    static const QString kNotDefault = QStringLiteral(
        "StaffID NOT IN (SELECT DefaultStaffID FROM unit UNION ALL SELECT ParamValue FROM db WHERE "
        "ParamName='DefaultStaff')");
    static const QList<LikeAction> actions = {
        {"cmdUnHide",
         "Really un-hide all Hidden Events?",
         "Un-Hide all Hidden Events",
         {"UPDATE event SET HiddenEvent = 0 WHERE HiddenEvent<>0"},
         "Complete: Un-Hide all Events"},
        {"cmdClearLiveCheck",
         "Really clear Attendance on all Events?",
         "Clear Attendance on all Events",
         {"DELETE FROM livecheck"},
         "Complete: Clear Attendance on all Events"},
        {"cmdClearMealPrep",
         "Really clear Meal Preparation on all Events?",
         "Clear Meal-Prep on all Events",
         {"DELETE FROM mealprep"},
         "Complete: Meal-Prep on all Events"},
        {"cmdResetMinMax",
         "Really reset Camper Min-Target-Max on all Events?",
         "Reset Min-Target-Max on all Events",
         {"UPDATE event INNER JOIN act ON event.ActID=act.ActID SET event.MinCampers = act.MinCampers, "
          "event.MaxCampers = act.MaxCampers, event.TargetCampers = act.TargetCampers WHERE event.ActID<>0 AND "
          "(event.MinCampers <> act.MinCampers OR event.MaxCampers <> act.MaxCampers OR event.TargetCampers <> "
          "act.TargetCampers)"},
         "Complete: Reset Camper Min-Target-Max on all Events",
         Order::BoxOnSuccess},
        {"cmdUnscheduleStaff",
         "Really unschedule all Staff?",
         "Unschedule all Staff",
         {"DELETE FROM stkt WHERE " + kNotDefault},
         "Complete: Unscheduled all Staff"},
        {"cmdRemoveDeptHeads",
         "Really remove all Department Heads and Assistants?",
         "Remove all Department Heads and Assistants",
         {"UPDATE dept SET HeadStaffID=0, AsstHeadStaffID=0"},
         "Complete: Remove Department Heads and Assistants"},
        {"cmdRemoveUnitLeaders",
         "Really remove all <unit> Leaders and Assistants?",
         "Remove all <unit> Leaders and Assistants",
         {"UPDATE unit SET LeaderStaffID=0, AsstLeaderStaffID=0"},
         "Complete: Remove <unit> Leaders and Assistant"},
        {"cmdRemoveUnitLeaders1",
         "Really remove all Slack IDs?",
         "Remove all Slack IDs",
         {"UPDATE staff SET SlackID='' WHERE SlackID<>''"},
         "Complete: Remove Slack IDs"},
        {"cmdUnscheduleCampers",
         "Really unschedule all Campers?",
         "Unschedule all Campers",
         {"DELETE FROM evq WHERE EventID>0", "DELETE FROM ctkt"},
         "Complete: Unschedule all Campers",
         Order::LogAfter},
        {"cmdClearSignupsComplete",
         "Really clear Signups Complete for all Campers?",
         "Clear Signups Complete for all Campers",
         {"UPDATE `staff` SET `SignupComplete`=0 WHERE `SignupComplete`<>0"},
         "Cleared Signups Complete for all Campers",
         Order::LogAfter},
        {"cmdDeleteRequests",
         "Really delete all Camper Requests?",
         "Delete all Camper Requests",
         {"DELETE FROM request"},
         "Complete: Delete all Camper Requests"},
        {"cmdDeletePermissions",
         "Really delete all Parents' Permissions?",
         "Delete all Parents' Permissions",
         {"DELETE FROM skill WHERE Permission<>0"},
         "Complete: Delete all Parents' Permissions"},
        {"cmdClearMissing",
         "Really delete all Missing Person records?",
         "Delete all Missing Person records",
         {"DELETE FROM missingperson WHERE MPID>0"},
         "Complete: Delete all Missing Person records",
         Order::LogAfter},
        {"cmdClearOutOfCamp",
         "Really delete all Out of Camp records?",
         "Delete all Out of Camp records",
         {"DELETE FROM outofcamp WHERE ID>0"},
         "Complete: Delete all Out of Camp records",
         Order::LogAfter},
        {"cmdClearBarcodes",
         "Really clear all barcodes?",
         "Clear all Barcodes",
         {"UPDATE staff SET Barcode=0 WHERE Barcode>0"},
         "Complete: Clear all Barcodes",
         Order::LogAfter},
        {"cmdRemoveUnusedGroups",
         "Really delete unused Event Groups?",
         "Delete unused Event Groups",
         {"DELETE FROM egroup WHERE GroupID NOT IN (SELECT GroupID FROM event)"},
         "Complete: Delete unused Event Groups",
         Order::SuccessOnly},
        {"cmdDeleteSlackMsg",
         "Really delete Slack message history?",
         "Delete Slack message history",
         {"DELETE FROM slackmsg"},
         "Complete: Delete Slack message history",
         Order::SuccessOnly},
        {"cmdClearMedPrep",
         "Really clear Medication Preparation on all Events?",
         "Clear Med-Prep on all Events",
         {"DELETE FROM medprep"},
         "Complete: Med-Prep on all Events",
         Order::Common,
         true},
        {"cmdDeleteAllMeds",
         "Really delete all Medications for all Campers and Staff?",
         "Delete all Medications",
         {"DELETE FROM medication"},
         "Complete: Delete all Medications",
         Order::Common,
         true},
    };
    return actions;
}

bool RunStatements(const LikeAction& a, const QString& logTitle) {
    const qsizetype count = a.statements.size();
    const qsizetype logAt = a.order == Order::LogAfter ? 1 : a.order == Order::SuccessOnly ? count : 0;
    const bool stopAtFailure = a.order == Order::SuccessOnly || a.order == Order::BoxOnSuccess;
    bool ok = true;
    for (qsizetype i = 0; i < count; ++i) {
        if (i == logAt) LogNote(logTitle);
        const QString& sql = a.statements[i];
        if (!Data::DBExecute(sql, sql.contains('?') ? a.values : QVariantList())) {
            ok = false;
            if (stopAtFailure) break;
        }
    }
    if (logAt >= count && (ok || a.order != Order::SuccessOnly)) LogNote(logTitle);
    // A value computed while the rows were going would stand in the cache for good: it is dropped again once they
    // are gone.
    if (!a.statements.isEmpty() && a.statements.first().startsWith(QLatin1String("DELETE FROM evq")))
        Data::DropAllEventQuality();
    return ok || !stopAtFailure;
}

const LikeAction& DeleteAllCampersAction() {
    // Every row that names a camper-side person goes before the persons: CITs and CAs hold staff tickets and
    // skills too. The statements stop at a failure, so no person goes while a row still names it.
    static const LikeAction action{
        QStringLiteral("cmdDeleteAllCampers"),
        QStringLiteral("Really delete all Campers?"),
        QStringLiteral("Delete all Campers"),
        {QStringLiteral("DELETE FROM evq WHERE EventID>0"), QStringLiteral("DELETE FROM gowith"),
         QStringLiteral("DELETE FROM request"), QStringLiteral("DELETE FROM ctkt"),
         QStringLiteral("DELETE FROM missingperson WHERE ") + kCamperSide,
         QStringLiteral("DELETE FROM skill WHERE Permission<>0"),
         QStringLiteral("DELETE FROM medication WHERE ") + kCamperSide,
         QStringLiteral("DELETE FROM stkt WHERE ") + kCamperSide,
         QStringLiteral("DELETE FROM skill WHERE ") + kCamperSide,
         QStringLiteral("DELETE FROM outofcamp WHERE ") + kCamperSide,
         QStringLiteral("DELETE FROM slackmsg WHERE SentToStaffID IN (SELECT StaffID FROM staff WHERE StaffType>=?)"),
         QStringLiteral("DELETE FROM staff WHERE StaffType>=?")},
        QStringLiteral("Complete: Delete all Campers"),
        Order::BoxOnSuccess,
        false,
        {kFirstCamperKind}};
    return action;
}

std::optional<qint64> CamperSideMedications() {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT Count(*) AS N FROM medication WHERE ") + kCamperSide,
                        {kFirstCamperKind}))
        return std::nullopt;
    const qint64 n = rs.AtEnd() ? 0 : rs.IntegerValue(QStringLiteral("N"));
    rs.Close();
    return n;
}

bool DeleteTempEvents() {
    LogNote(QStringLiteral("Delete all Temporary Events"));
    // The requests, go-with rows, signup units and missing-person records go too, as a single event's deletion
    // takes them: none may name an event that no longer exists.
    const QStringList dependents = {
        QStringLiteral("DELETE FROM btkt WHERE ") + kTempEvents,
        QStringLiteral("DELETE FROM stkt WHERE ") + kTempEvents,
        QStringLiteral("DELETE FROM ctkt WHERE ") + kTempEvents,
        QStringLiteral("DELETE FROM livecheck WHERE ") + kTempEvents,
        QStringLiteral("DELETE FROM medprep WHERE ") + kTempEvents,
        QStringLiteral("DELETE FROM request WHERE ") + kTempEvents,
        QStringLiteral("DELETE FROM gowith WHERE ") + kTempEvents,
        QStringLiteral("DELETE FROM signupunit WHERE ") + kTempEvents,
        QStringLiteral("DELETE FROM missingperson WHERE ") + kTempEvents,
    };
    // One unit, the events it writes locked first as every ticket writer locks its events (the temporary ones and
    // those that continue into one): a ticket another user's writer puts on one meanwhile is stored before (and
    // removed here) or finds the event gone.
    return Data::RunUnit(QStringLiteral("The deletion of the temporary events"), [&dependents] {
        Data::RowSet temp;
        if (!Data::DBSelect(temp, QStringLiteral("SELECT EventID FROM event WHERE TempEvent<>0 UNION SELECT EventID "
                                                 "FROM event WHERE ChainEventID IN (SELECT EventID FROM event WHERE "
                                                 "TempEvent<>0)")))
            return false;
        QList<qint64> ids;
        for (; !temp.AtEnd(); temp.MoveNext()) ids << temp.IntegerValue(QStringLiteral("EventID"));
        Events::LockedEvents locked;
        if (!Events::LockForTickets({ids, {}, {}, true, {}}, locked)) return false;
        for (const QString& sql : dependents)
            if (!Data::DBExecute(sql)) return false;
        // Campers placed in temporary events counted for nothing in their bunks' events meanwhile.
        if (!Data::DropAllEventQuality()) return false;
        // The events that continue into a temporary one end their chain there, all in one statement.
        return Data::DBExecute(QStringLiteral("UPDATE event AS e INNER JOIN event AS t ON e.ChainEventID=t.EventID "
                                              "SET e.ChainEventID=0 WHERE e.TempEvent=0 AND t.TempEvent<>0")) &&
               Data::DBExecute(QStringLiteral("DELETE FROM event WHERE TempEvent<>0"));
    });
}

std::optional<qint64> PromotionCount() {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT Count(StaffID) AS RecordCount ") + kActiveNotDefault))
        return std::nullopt;
    const qint64 total = rs.AtEnd() ? 0 : rs.IntegerValue(QStringLiteral("RecordCount"));
    rs.Close();
    return total;
}

bool PromoteStaff(const std::function<void(qint64 promoted)>& step) {
    LogNote(QStringLiteral("Promote Staff"));
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT StaffID, StaffType, Firstname, Lastname ") + kActiveNotDefault))
        return false;
    qint64 promoted = 0;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        const qint64 id = rs.IntegerValue(QStringLiteral("StaffID"));
        const Promotion p = Promote(rs.IntegerValue(QStringLiteral("StaffType")));
        if (p.dropPermissions &&
            !Data::DBExecute(QStringLiteral("DELETE FROM skill WHERE StaffID=? AND Permission<>0"), {id}))
            return false;
        QString sets = QStringLiteral("StaffType=?, ") + kCleared + QStringLiteral(", PName=?");
        QVariantList values{p.kind};
        values << Data::GetPName(rs.StringValue(QStringLiteral("Firstname")),
                                 rs.StringValue(QStringLiteral("Lastname")), QString());
        if (p.xcit >= 0) {
            sets += QStringLiteral(", XCIT=?");
            values << p.xcit;
        }
        if (p.veteran >= 0) {
            sets += QStringLiteral(", Veteran=?");
            values << p.veteran;
        }
        values << id;
        if (!Data::DBExecute(QStringLiteral("UPDATE staff SET ") + sets + QStringLiteral(" WHERE StaffID=?"), values))
            return false;
        ++promoted;
        step(promoted);
    }
    return true;
}

}  // namespace Events::Special
