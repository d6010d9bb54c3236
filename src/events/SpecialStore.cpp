/*
 * Carries out bulk changes on the whole camp's data. Most are described as data: LikeActions and
 * DeleteAllCampersAction hand out LikeAction records with their texts, statements and lock wishes,
 * and RunStatements executes one of them. DeleteTempEvents and PromoteStaff have code of their
 * own, because they work on rows they must read first. Each of these writers does its work and its
 * log line inside one Data::RunUnit, and where tickets are removed the events are locked before
 * the first deletion. The counting functions read outside those units, so their figures are a
 * forecast and not a promise.
 */
#include "events/SpecialStore.h"

#include "data/Data_Change.h"
#include "data/Data_Batch.h"
#include "data/Data_Display.h"
#include "data/Data_Doors.h"
#include "data/Data_Transaction.h"
#include "data/RecordCodes.h"
#include "events/Events_Sets.h"
#include "log/Log.h"
#include "platform/Guards.h"

#include <algorithm>

namespace Events::Special {

namespace {

// The camper side: campers and the CIT and CA kinds.
constexpr qint64 kFirstCamperKind = 10;

// Has one placeholder, so each use must bind kFirstCamperKind with it. It finds the persons
// through their staff rows, so it matches nothing once those rows are deleted; a statement using
// it has to run before that.
const QString kCamperSide = QStringLiteral("StaffID IN (SELECT StaffID FROM staff WHERE StaffType>=?)");
// Looks the events up in the event table itself, so rows that depend on a temporary event must be
// deleted while the event row is still there.
const QString kTempEvents = QStringLiteral("EventID IN (SELECT EventID FROM event WHERE TempEvent<>0)");

// Begins at FROM so that PromotionCount and PromoteStaff can each put their own columns in front
// and still select by the same condition. Change it here only, or the announced total and the
// persons promoted drift apart.
const QString kActiveNotDefault = QStringLiteral(
    "FROM staff WHERE Active<>0 AND StaffID NOT IN (SELECT DefaultStaffID FROM unit UNION ALL SELECT ParamValue FROM "
    "db WHERE ParamName='DefaultStaff')");

// The columns every promoted person loses, with their cleared values (PName follows separately).
const QList<QPair<QString, QVariant>> kCleared = {{QStringLiteral("Active"), 0},
                                                  {QStringLiteral("Dept1ID"), 0},
                                                  {QStringLiteral("Dept2ID"), 0},
                                                  {QStringLiteral("Dept3ID"), 0},
                                                  {QStringLiteral("Dept1Target"), 0},
                                                  {QStringLiteral("Dept2Target"), 0},
                                                  {QStringLiteral("Dept3Target"), 0},
                                                  {QStringLiteral("UnitID"), 0},
                                                  {QStringLiteral("BunkID"), 0},
                                                  {QStringLiteral("SpecialOff"), 0},
                                                  {QStringLiteral("DayOff"), 0},
                                                  {QStringLiteral("NitOff"), 0},
                                                  {QStringLiteral("DayChoice"), QString()},
                                                  {QStringLiteral("NitChoice"), QString()},
                                                  {QStringLiteral("TimeOffPlanID"), 0},
                                                  {QStringLiteral("AllowHoles"), 0},
                                                  {QStringLiteral("ContractIn"), 0},
                                                  {QStringLiteral("UpdateIn"), 0}};

// Every event locked, and then the persons personsQuery selects (bound to values), as every unit that removes
// tickets or the persons they name locks them first.
bool LockAllEvents(const QString& personsQuery, const QVariantList& values) {
    // Appends the column's values to ids. A query that finds no rows is a success and adds
    // nothing; only a failed read gives false.
    const auto keys = [](const QString& sql, const QVariantList& bound, const QString& column, QList<qint64>& ids) {
        Data::RowSet rs;
        if (!Data::DBSelect(rs, sql, bound)) return false;
        for (; !rs.AtEnd(); rs.MoveNext()) ids << rs.IntegerValue(column);
        return true;
    };
    Events::TicketLocks what;
    what.removing = true;
    if (!keys(QStringLiteral("SELECT EventID FROM event ORDER BY EventID"), {}, QStringLiteral("EventID"), what.events))
        return false;
    // An action without a persons query locks events only, and what.persons stays empty. The
    // deletion of all campers passes a query with one placeholder, bound to the 10 in its values.
    if (!personsQuery.isEmpty() && !keys(personsQuery, values, QStringLiteral("StaffID"), what.persons)) return false;
    // Only the success of the locking matters here; what locked receives is dropped. RunStatements
    // calls this inside its unit, ahead of the log line and the first statement.
    Events::LockedEvents locked;
    return Events::LockForTickets(what, locked);
}

// The record ID is 0 because the note stands for a whole set of rows and not for a single record.
void LogNote(const QString& title) {
    Log::LogItem(Log::Phase::Before, RecordCode::MessageNote, Log::Action::Note, 0, title);
}

}  // namespace

// Gives the new kind, the XCIT and Veteran values, and whether the person's permissions go; -1
// means the stored flag is kept. Kind 13 becomes 12 with both flags kept, kind 12 becomes 1 with
// XCIT 1 and loses its permissions, and any other kind stays as it is with XCIT 0 and Veteran 1.
// The tests look at the old kind and return at once, so a 13 moves one step and does not go on to
// 1 in the same run.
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
    // With the words CA, CIT, Bunk and Unit the text starts "CA --> CIT, CIT --> Bunk Counselor".
    // The doubled ampersand shows as a single one on a Qt control that takes an ampersand as the
    // mark of a shortcut key. This wording describes what Promote and kCleared do and has to
    // change along with them.
    return caWord + " --> " + citWord + ", " + citWord + " --> " + bunkWord +
           " Counselor, Active Staff --> Camp Veteran, " + lineEnd + "Clear: Active, Department(s), " + unitWord +
           ", " + bunkWord + ", Time Off, Contract && Update Status";
}

// The entries are filled by position: name, question, log title, statements, closing text, then
// optionally the order, a flag, the bound values and the wish to lock all events. That is why the
// two unschedule actions spell out false and {} before their final true: they delete tickets and
// need the lock. Some texts contain <unit>, which nothing here replaces; RunStatements logs the
// title it is passed, not the one in the entry. Conditions such as HiddenEvent<>0 keep rows that
// already have the wanted value out of the update, so those get no new version.
const QList<LikeAction>& LikeActions() {
    // The default staff: every unit's and the camp's own (the parameter holds the StaffID as text).
    static const QString kNotDefault = QStringLiteral(
        "StaffID NOT IN (SELECT DefaultStaffID FROM unit UNION ALL SELECT ParamValue FROM db WHERE "
        "ParamName='DefaultStaff')");
    // Every row a set statement changes gets a new version from the doors, so no editor left open on one writes it
    // back.
    static const QList<LikeAction> actions = {
        {"cmdUnHide",
         "Really un-hide all Hidden Events?",
         "Un-Hide all Hidden Events",
         {Data::Update(QStringLiteral("event"))
              .Set(QStringLiteral("HiddenEvent"), 0)
              .Where(QStringLiteral("HiddenEvent<>0"))},
         "Complete: Un-Hide all Events"},
        {"cmdClearLiveCheck",
         "Really clear Attendance on all Events?",
         "Clear Attendance on all Events",
         {Data::Delete(QStringLiteral("livecheck"))},
         "Complete: Clear Attendance on all Events"},
        {"cmdClearMealPrep",
         "Really clear Meal Preparation on all Events?",
         "Clear Meal-Prep on all Events",
         {Data::Delete(QStringLiteral("mealprep"))},
         "Complete: Meal-Prep on all Events"},
        {"cmdResetMinMax",
         "Really reset Camper Min-Target-Max on all Events?",
         "Reset Min-Target-Max on all Events",
         {Data::Update(QStringLiteral("event"), QStringLiteral("e"))
              .Join(QStringLiteral("INNER JOIN act ON e.ActID=act.ActID"))
              .SetExpression(QStringLiteral("MinCampers"), QStringLiteral("act.MinCampers"))
              .SetExpression(QStringLiteral("MaxCampers"), QStringLiteral("act.MaxCampers"))
              .SetExpression(QStringLiteral("TargetCampers"), QStringLiteral("act.TargetCampers"))
              .Where(QStringLiteral("e.ActID<>0 AND (e.MinCampers <> act.MinCampers OR e.MaxCampers <> "
                                    "act.MaxCampers OR e.TargetCampers <> act.TargetCampers)"))},
         "Complete: Reset Camper Min-Target-Max on all Events",
         Order::CursorAfterBox},
        {"cmdUnscheduleStaff",
         "Really unschedule all Staff?",
         "Unschedule all Staff",
         {Data::Delete(QStringLiteral("stkt")).Where(kNotDefault)},
         "Complete: Unscheduled all Staff",
         Order::Common,
         false,
         {},
         true},
        {"cmdRemoveDeptHeads",
         "Really remove all Department Heads and Assistants?",
         "Remove all Department Heads and Assistants",
         {Data::Update(QStringLiteral("dept"))
              .Set(QStringLiteral("HeadStaffID"), 0)
              .Set(QStringLiteral("AsstHeadStaffID"), 0)
              .Where(QStringLiteral("HeadStaffID<>0 OR AsstHeadStaffID<>0"))},
         "Complete: Remove Department Heads and Assistants"},
        {"cmdRemoveUnitLeaders",
         "Really remove all <unit> Leaders and Assistants?",
         "Remove all <unit> Leaders and Assistants",
         {Data::Update(QStringLiteral("unit"))
              .Set(QStringLiteral("LeaderStaffID"), 0)
              .Set(QStringLiteral("AsstLeaderStaffID"), 0)
              .Where(QStringLiteral("LeaderStaffID<>0 OR AsstLeaderStaffID<>0"))},
         "Complete: Remove <unit> Leaders and Assistant"},
        {"cmdRemoveUnitLeaders1",
         "Really remove all Slack IDs?",
         "Remove all Slack IDs",
         {Data::Update(QStringLiteral("staff"))
              .Set(QStringLiteral("SlackID"), QStringLiteral(""))
              .Where(QStringLiteral("SlackID<>''"))},
         "Complete: Remove Slack IDs"},
        {"cmdUnscheduleCampers",
         "Really unschedule all Campers?",
         "Unschedule all Campers",
         {Data::Delete(QStringLiteral("ctkt"))},
         "Complete: Unschedule all Campers",
         Order::LogAfter,
         false,
         {},
         true},
        {"cmdClearSignupsComplete",
         "Really clear Signups Complete for all Campers?",
         "Clear Signups Complete for all Campers",
         {Data::Update(QStringLiteral("staff"))
              .Set(QStringLiteral("SignupComplete"), 0)
              .Where(QStringLiteral("`SignupComplete`<>0"))},
         "Cleared Signups Complete for all Campers",
         Order::LogAfter},
        {"cmdDeleteRequests",
         "Really delete all Camper Requests?",
         "Delete all Camper Requests",
         {Data::Delete(QStringLiteral("request"))},
         "Complete: Delete all Camper Requests"},
        {"cmdDeletePermissions",
         "Really delete all Parents' Permissions?",
         "Delete all Parents' Permissions",
         {Data::Delete(QStringLiteral("skill")).Where(QStringLiteral("Permission<>0"))},
         "Complete: Delete all Parents' Permissions"},
        {"cmdClearMissing",
         "Really delete all Missing Person records?",
         "Delete all Missing Person records",
         {Data::Delete(QStringLiteral("missingperson")).Where(QStringLiteral("MPID>0"))},
         "Complete: Delete all Missing Person records",
         Order::LogAfter},
        {"cmdClearOutOfCamp",
         "Really delete all Out of Camp records?",
         "Delete all Out of Camp records",
         {Data::Delete(QStringLiteral("outofcamp")).Where(QStringLiteral("ID>0"))},
         "Complete: Delete all Out of Camp records",
         Order::LogAfter},
        {"cmdClearBarcodes",
         "Really clear all barcodes?",
         "Clear all Barcodes",
         {Data::Update(QStringLiteral("staff")).Set(QStringLiteral("Barcode"), 0).Where(QStringLiteral("Barcode>0"))},
         "Complete: Clear all Barcodes",
         Order::LogAfter},
        {"cmdRemoveUnusedGroups",
         "Really delete unused Event Groups?",
         "Delete unused Event Groups",
         {Data::Delete(QStringLiteral("egroup")).Where(QStringLiteral("GroupID NOT IN (SELECT GroupID FROM event)"))},
         "Complete: Delete unused Event Groups",
         Order::SuccessOnly},
        {"cmdDeleteSlackMsg",
         "Really delete Slack message history?",
         "Delete Slack message history",
         {Data::Delete(QStringLiteral("slackmsg"))},
         "Complete: Delete Slack message history",
         Order::SuccessOnly},
        {"cmdClearMedPrep",
         "Really clear Medication Preparation on all Events?",
         "Clear Med-Prep on all Events",
         {Data::Delete(QStringLiteral("medprep"))},
         "Complete: Med-Prep on all Events",
         Order::Common,
         true},
        {"cmdDeleteAllMeds",
         "Really delete all Medications for all Campers and Staff?",
         "Delete all Medications",
         {Data::Delete(QStringLiteral("medication"))},
         "Complete: Delete all Medications",
         Order::Common,
         true},
    };
    // The list is a function-local static, built on the first call, so references to it or to its
    // entries stay valid after the return.
    return actions;
}

bool RunStatements(const LikeAction& a, const QString& logTitle) {
    // Has to be a named object: it lives until the function returns, while an unnamed temporary
    // would be destroyed before the unit starts.
    const Guards::Excepted deletes(Guards::Kind::DeleteOutsideDoor, "set-job");
    const qsizetype count = a.statements.size();
    // The index of the statement the log line precedes. LogAfter gives 1, SuccessOnly gives the
    // number of statements, and every other order gives 0. For an action with one statement,
    // LogAfter and SuccessOnly therefore both come to 1, after that statement; for the eleven
    // statements of DeleteAllCampersAction, whose order is BoxOnSuccess, it is 0 and the line
    // comes first.
    const qsizetype logAt = a.order == Order::LogAfter ? 1 : a.order == Order::SuccessOnly ? count : 0;
    // One unit with its log line: a failure partway stores none of it and names nothing, so the box that says the
    // action is complete comes only when it is.
    return Data::RunUnit(QStringLiteral("Special Processing's ") + logTitle, [&] {
        // The locks come before the log line and the statements. The same a.values serve the
        // persons query here and any plain SQL step below.
        if (a.locksEvents && !LockAllEvents(a.lockedPersons, a.values)) return false;
        for (qsizetype i = 0; i < count; ++i) {
            if (i == logAt) LogNote(logTitle);
            const ActionStep& step = a.statements[i];
            // A step holds an update, a removal or plain SQL, tested in that order. The first two
            // carry their own bound values, so a.values is not passed to them.
            if (step.update) {
                if (!Data::DBChange(*step.update)) return false;
                continue;
            }
            if (step.removal) {
                if (!Data::DBChange(*step.removal)) return false;
                continue;
            }
            // Values are passed only when the text has a placeholder, as a statement without one
            // has nothing to bind them to. A step with placeholders gets the whole list, so its
            // placeholders must match a.values in number and order.
            if (!Data::DBExecute(step.sql, step.sql.contains(QLatin1Char('?')) ? a.values : QVariantList()))
                return false;
        }
        // The loop ends at count - 1, so an index equal to count is never met there and the line
        // is written here. Either the loop or this line writes it, hence a run that succeeds logs
        // exactly once, even with an empty list of statements.
        if (logAt >= count) LogNote(logTitle);
        return true;
    });
}

// The staff deletion must stay last for a second reason: the kCamperSide conditions read staff and
// would match nothing after it. The first three statements have no condition and empty their
// tables. skill is deleted from twice: first the rows with a permission, whoever holds them, then
// whatever skill rows camper-side persons still have. slackmsg spells out its own condition
// because its column is SentToStaffID. The closing query names the persons to lock, with the 10 in
// the values bound to it.
const LikeAction& DeleteAllCampersAction() {
    // Every row that names a camper-side person goes before the persons: CITs and CAs hold staff tickets and
    // skills too. The statements stop at a failure, so no person goes while a row still names it.
    static const LikeAction action{
        QStringLiteral("cmdDeleteAllCampers"),
        QStringLiteral("Really delete all Campers?"),
        QStringLiteral("Delete all Campers"),
        {Data::Delete(QStringLiteral("gowith")), Data::Delete(QStringLiteral("request")),
         Data::Delete(QStringLiteral("ctkt")),
         Data::Delete(QStringLiteral("missingperson")).Where(kCamperSide, {kFirstCamperKind}),
         Data::Delete(QStringLiteral("skill")).Where(QStringLiteral("Permission<>0")),
         Data::Delete(QStringLiteral("medication")).Where(kCamperSide, {kFirstCamperKind}),
         Data::Delete(QStringLiteral("stkt")).Where(kCamperSide, {kFirstCamperKind}),
         Data::Delete(QStringLiteral("skill")).Where(kCamperSide, {kFirstCamperKind}),
         Data::Delete(QStringLiteral("outofcamp")).Where(kCamperSide, {kFirstCamperKind}),
         Data::Delete(QStringLiteral("slackmsg"))
             .Where(QStringLiteral("SentToStaffID IN (SELECT StaffID FROM staff WHERE StaffType>=?)"),
                    {kFirstCamperKind}),
         Data::Delete(QStringLiteral("staff")).Where(QStringLiteral("StaffType>=?"), {kFirstCamperKind})},
        QStringLiteral("Complete: Delete all Campers"),
        Order::BoxOnSuccess,
        false,
        {kFirstCamperKind},
        true,
        QStringLiteral("SELECT StaffID FROM staff WHERE StaffType>=? ORDER BY StaffID")};
    return action;
}

// An empty optional means that the count failed, 0 that there are no such medications; a caller
// must not treat the two alike.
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
    const Guards::Excepted deletes(Guards::Kind::DeleteOutsideDoor, "set-job");
    // The requests, go-with rows, signup units and missing-person records go too, as a single event's deletion
    // takes them: none may name an event that no longer exists.
    QList<Data::Delete> dependents;
    // Every table listed must have an EventID column, since all get the same condition. A new
    // table whose rows name events belongs in this list, or its rows would outlive the temporary
    // events.
    for (const char* table :
         {"btkt", "stkt", "ctkt", "livecheck", "medprep", "request", "gowith", "signupunit", "missingperson"})
        dependents << Data::Delete(QString::fromLatin1(table)).Where(kTempEvents);
    // One unit, the events it writes locked first as every ticket writer locks its events (the temporary ones and
    // those that continue into one): a ticket another user's writer puts on one meanwhile is stored before (and
    // removed here) or finds the event gone.
    return Data::RunUnit(QStringLiteral("The deletion of the temporary events"), [&dependents] {
        LogNote(QStringLiteral("Delete all Temporary Events"));
        Data::RowSet temp;
        // The second half adds the events whose chain leads into a temporary one, because the
        // update below writes them too. UNION drops duplicates, so a temporary event that
        // continues into another temporary one is listed once. Say event 4 is ordinary with
        // ChainEventID 7, and 7 is temporary: both are locked, 4 ends with ChainEventID 0 and 7 is
        // deleted.
        if (!Data::DBSelect(temp, QStringLiteral("SELECT EventID FROM event WHERE TempEvent<>0 UNION SELECT EventID "
                                                 "FROM event WHERE ChainEventID IN (SELECT EventID FROM event WHERE "
                                                 "TempEvent<>0)")))
            return false;
        // Declared inside the unit, so that a repeated run starts with an empty list and reads the
        // events afresh.
        QList<qint64> ids;
        for (; !temp.AtEnd(); temp.MoveNext()) ids << temp.IntegerValue(QStringLiteral("EventID"));
        Events::LockedEvents locked;
        if (!Events::LockForTickets({ids, {}, {}, true, {}}, locked)) return false;
        // These deletions and the chain update after them find their rows through the temporary
        // events, so the events themselves go last. The first failure returns false and the rest
        // is not attempted.
        for (const Data::Delete& dependent : dependents)
            if (!Data::DBChange(dependent)) return false;
        // The events that continue into a temporary one end their chain there, all in one statement.
        return Data::DBChange(Data::Update(QStringLiteral("event"), QStringLiteral("e"))
                                  .Join(QStringLiteral("INNER JOIN event AS t ON e.ChainEventID=t.EventID"))
                                  .Set(QStringLiteral("ChainEventID"), 0)
                                  .Where(QStringLiteral("e.TempEvent=0 AND t.TempEvent<>0"))) &&
               Data::DBChange(Data::Delete(QStringLiteral("event")).Where(QStringLiteral("TempEvent<>0")));
    });
}

// The total to set against the figures PromoteStaff reports. It is read without locks and before
// that unit, so persons activated or deactivated in between make the final figure differ from it.
// An empty optional means that the read failed.
std::optional<qint64> PromotionCount() {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT Count(StaffID) AS RecordCount ") + kActiveNotDefault))
        return std::nullopt;
    const qint64 total = rs.AtEnd() ? 0 : rs.IntegerValue(QStringLiteral("RecordCount"));
    rs.Close();
    return total;
}

// Reads the persons and works out each one's new row in memory, then deletes the permissions that
// lapse and writes the rows in parts. step is called while the unit is open and the staff rows are
// locked, so a slow one keeps other writers of those rows waiting. It is called without a test,
// and an empty function would throw.
bool PromoteStaff(const std::function<void(qint64 promoted)>& step) {
    const Guards::Excepted deletes(Guards::Kind::DeleteOutsideDoor, "set-job");
    // The persons written between two moves of the bar: a few statements each, whatever the camp's size.
    constexpr qsizetype kPromotedPerStep = 100;
    // The columns after the key: the new kind, the name, the former-CIT and veteran flags, the cleared ones.
    QStringList columns{QStringLiteral("StaffType"), QStringLiteral("PName"), QStringLiteral("XCIT"),
                        QStringLiteral("Veteran")};
    QVariantList clearedValues;
    // One loop fills both lists, so each cleared value stands at the place of its column.
    // UpdateRows is given bare values, which makes this order the only link between them.
    for (const auto& [column, value] : kCleared) {
        columns << column;
        clearedValues << value;
    }
    qint64 promoted = 0;
    // One unit with its log line, the persons read under their locks: a failure partway promotes nobody, and a
    // person another user changes meanwhile is promoted as stored then. Every row gets a new version, so a person
    // editor left open cannot write the old kind, bunk and departments back.
    const bool stored = Data::RunUnit(QStringLiteral("The promotion of the staff"), [&] {
        // The variable lives outside the unit, so a repeated run must set it back itself.
        promoted = 0;
        LogNote(QStringLiteral("Promote Staff"));
        Data::RowSet rs;
        if (!Data::DBSelect(rs, QStringLiteral("SELECT StaffID, StaffType, Firstname, Lastname, XCIT, Veteran ") +
                                    kActiveNotDefault + QStringLiteral(" ORDER BY StaffID FOR UPDATE")))
            return false;
        QList<qint64> losingPermissions;
        QList<QVariantList> rows;
        for (; !rs.AtEnd(); rs.MoveNext()) {
            const qint64 id = rs.IntegerValue(QStringLiteral("StaffID"));
            // Works on the kind just read under the lock, not on one the caller saw earlier. A
            // second promotion run would therefore move a former 13, now 12, on to 1 if the person
            // is active again by then.
            const Promotion p = Promote(rs.IntegerValue(QStringLiteral("StaffType")));
            if (p.dropPermissions) losingPermissions << id;
            // The key comes first, then the values in the order of columns: 4 here and the 18
            // cleared ones, so 23 values for 22 columns. All rows write the same columns, so a
            // flag that Promote leaves at -1 is written back as read. A person of kind 12 with
            // Veteran 1 gets kind 1, XCIT 1 and Veteran 1.
            QVariantList row{id, p.kind,
                             Data::GetPName(rs.StringValue(QStringLiteral("Firstname")),
                                            rs.StringValue(QStringLiteral("Lastname")), QString()),
                             p.xcit >= 0 ? p.xcit : rs.IntegerValue(QStringLiteral("XCIT")),
                             p.veteran >= 0 ? p.veteran : rs.IntegerValue(QStringLiteral("Veteran"))};
            row << clearedValues;
            rows << row;
        }
        rs.Close();
        // With nobody losing permissions the deletion is skipped instead of being sent with an
        // empty key list. Only rows with a permission go; the other skill rows of these persons
        // stay.
        if (!losingPermissions.isEmpty() && !Data::DBChange(Data::Delete(QStringLiteral("skill"))
                                                                .KeyIn(QStringLiteral("StaffID"), losingPermissions)
                                                                .Where(QStringLiteral("Permission<>0"))))
            return false;
        // In parts, so the caller's bar moves as the persons are written; a run again starts it from nothing.
        step(0);
        // With 250 persons the parts start at 0, 100 and 200, and step receives 100, 200 and 250:
        // mid returns a shorter last part, and std::min keeps the figure from reaching 300. With
        // no persons the loop does not run and step has received only the 0.
        for (qsizetype start = 0; start < rows.size(); start += kPromotedPerStep) {
            if (!Data::UpdateRows(RecordCode::Person, columns, rows.mid(start, kPromotedPerStep))) return false;
            promoted = std::min(rows.size(), start + kPromotedPerStep);
            step(promoted);
        }
        return true;
    });
    // Only this result tells whether the promotion was stored. step may already have reported the
    // full number when the unit still fails at its end, so a caller must not announce success from
    // those figures.
    return stored;
}

}  // namespace Events::Special
