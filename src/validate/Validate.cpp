// The database check and repair: one table of steps run by one loop. Each step shows its progress and status,
// prints its heading, lists its bad rows one line each and, in a repair run, repairs them row by row or in bulk.
#include "validate/Validate.h"

#include "data/Data_Change.h"
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/Data_Transaction.h"
#include "events/Events.h"
#include "events/Events_Meanwhile.h"
#include "events/Events_Sets.h"
#include "importexport/ProgressSink.h"
#include "output/vlp.h"
#include "people/People.h"
#include "platform/Clock.h"
#include "util/Util5.h"
#include "util/Yield.h"
#include "platform/Guards.h"

#include <QHash>
#include <QSet>

#include <cmath>
#include <optional>
#include <vector>

namespace Validate {

namespace {

// Not owned here. Each use tests for null first, so a check also runs without a progress display;
// whoever sets the sink must clear it before destroying it.
ProgressSink* gSink = nullptr;
// An empty function is allowed. RunStep calls it right after a new status text, before the step's
// first query.
std::function<void()> gRepaintNow;

// The highest progress number in the table, which stands for 100 percent. It is a double so the
// division keeps its fraction until floor drops it: step 10 gives 1000 / 21 = 47.6, shown as 47.
// These numbers are not indexes: 2 is not used and 19 is used twice. A step numbered above 21
// needs this raised too.
constexpr double kProgressSteps = 21;

// The state of one run, handed to the steps in turn. ValidateDB makes a new one per call, so
// totals, kept links and the chosen area do not carry over to the next run. It holds the surface
// by reference and must not outlive it.
struct Run {
    explicit Run(Surface& surface) : g(surface) {}
    Surface& g;
    bool repair = false;
    qint64 errors = 0;
    qint64 repaired = 0;
    QSet<qint64> keptChainTargets;  // duplicate chains: the targets whose confirmed link stays
    // The area locations of unknown areas move to, read at the first of them; none when the camp has no area.
    bool areaRead = false;
    // Empty both before the read and when no area was found; areaRead tells the two cases apart.
    std::optional<qint64> repairArea;
    // The descriptions of the events the current step's lines name, read for all its listed rows at once.
    QHash<qint64, QString> descs;

    // An ID that was not read gives an empty text, so a step whose lines call this must name the
    // event's column in its described list.
    QString Desc(qint64 eventID) const { return descs.value(eventID); }

    // Ends the line after the text, so whatever is printed next starts on a fresh one.
    void Line(const QString& text) {
        vlp::Print(g, text, 0, false);
        vlp::NewLine(g, 0);
    }
};

// What the check of one listed row found.
struct Finding {
    // None passes the row and prints nothing. Line is a bad row: it is counted, printed and, in a
    // repair run, repaired. Failed means the check itself could not be made, which ends the run.
    enum Kind { None, Line, Failed } kind = None;
    QString text;
};
Finding Found(const QString& text) {
    return {Finding::Line, text};
}

// Done is stored and counted as repaired. Kept succeeds without counting, for a row deliberately
// left as it is. Failed makes the row's unit fail, and ends the run where failedRepairEnds is set.
enum class Repair { Done, Kept, Failed };

// One entry of the table that RunStep works through. It has either a routine, which does its own
// printing and counting, or a listing with a check. The check is called without a test for an
// empty function, so a listing step must set it. Row repair and bulk repair are separate: the
// first needs repairRow, the second countSql.
struct Step {
    int progress = 0;
    std::function<QString()> status;   // none: the label stays as the previous step set it
    std::function<QString()> heading;  // none: the lines go under the previous heading
    bool emptyLineBefore = true;
    QString listing;
    QStringList described;  // the listing's event columns whose descriptions the lines show (Run::Desc)
    std::function<Finding(Run&, Data::RowSet&)> check;
    std::function<Repair(Run&, Data::RowSet&)> repairRow;
    // When false, a row that could not be repaired stays counted as an error and the loop goes on
    // to the next row.
    bool failedRepairEnds = true;
    QString countSql;  // bulk repair: the rows counted, then removed by one statement
    QString deleteSql;
    // Takes precedence over deleteSql, which is executed when this is empty.
    std::optional<Data::Delete> removal;  // the rows' removal, when it is one table's
    std::function<bool(Run&)> routine;    // in place of the listing; False ends the run
};

// The function keeps the pointer, not a copy of the characters, so pass a string literal or other
// text that outlives the table.
std::function<QString()> Text(const char* text) {
    return [text] { return QString::fromUtf8(text); };
}

// One event's description, for a step whose rows are judged one by one and seldom give a line.
QString Desc(qint64 eventID) {
    return Events::GetEventDesc(eventID, 1, true, true);
}

QString Str(const Data::RowSet& rs, const char* column) {
    return rs.StringValue(QString::fromLatin1(column));
}
qint64 Int(const Data::RowSet& rs, const char* column) {
    return rs.IntegerValue(QString::fromLatin1(column));
}

// A travel rule's list of IDs checked entry by entry with a bound count; the rule's one line at its first
// unknown entry. An empty list has no entry.
Finding UnknownEntry(const Data::RowSet& rs, const char* listColumn, const QString& countSql, const char* countColumn,
                     bool skipAny, const QString& prefix) {
    // With skipAny, the list "3,*,9" looks up 3, passes over "*" and looks up 9; if 9 is unknown,
    // the rule gets its line. The split keeps empty parts, so "3," has a second, empty entry that
    // is looked up as well.
    const QString list = Str(rs, listColumn);
    if (list.isEmpty()) return {};
    for (const QString& entry : list.split(QLatin1Char(','))) {
        if (skipAny && entry == QLatin1String("*")) continue;
        Data::RowSet count;
        // The entry is bound as a value and never becomes part of the statement's text. A query
        // that fails is reported as Failed, so it is not mistaken for an unknown ID.
        if (!Data::DBSelect(count, countSql, {entry})) return {Finding::Failed, {}};
        const qint64 n = count.AtEnd() ? 0 : Int(count, countColumn);
        count.Close();
        if (n == 0) return Found(prefix + Str(rs, "Name"));
    }
    return {};
}

// Turns the outcome of a removal into a Repair, for row repairs that delete by key. The guard
// object must live until the change has run, hence the named variable.
Repair Executed(const Data::Delete& removal) {
    const Guards::Excepted deletes(Guards::Kind::DeleteOutsideDoor, "repair");
    return Data::DBChange(removal) ? Repair::Done : Repair::Failed;
}

// Writes through the listing's own row, so rs must stand on the event to change and its listing
// must select ChainEventID. Zero means no link; the chain listings leave such events out.
Repair ClearChain(Data::RowSet& rs) {
    rs.Edit();
    rs.SetValue(QStringLiteral("ChainEventID"), 0);
    return Data::DBSaveRecord(rs) ? Repair::Done : Repair::Failed;
}

// The whole rule goes, even if one entry of several is unknown: a rule for "3,9" is deleted when
// period 9 does not exist.
Repair DeleteTravel(Run&, Data::RowSet& rs) {
    return Executed(Data::Delete(QStringLiteral("travel")).Key(QStringLiteral("TravelID"), Int(rs, "TravelID")));
}

// Step 10's repair: the event takes its own location's activity, or goes when that is gone too.
Repair FixEventActivity(Run&, Data::RowSet& rs) {
    // The inner joins give a row only if both the event's location and that location's activity
    // exist. An event with missing activity 7 whose location belongs to activity 12 is changed to
    // 12; if the join is empty, the event is deleted.
    const qint64 eventID = Int(rs, "EventID");
    Data::RowSet join;
    if (!Data::DBSelect(
            join,
            QStringLiteral("SELECT event.EventID, act.ActID FROM (event INNER JOIN actloc ON event.ActLocID "
                           "= actloc.ActLocID) INNER JOIN act ON actloc.ActID = act.ActID WHERE "
                           "event.EventID=?"),
            {eventID}))
        return Repair::Failed;
    Repair result = Repair::Done;
    if (!join.AtEnd()) {
        // Edits the listing's current row, not the joined one, which serves only to supply the new
        // value.
        rs.Edit();
        rs.SetValue(QStringLiteral("ActID"), Int(join, "ActID"));
        if (!Data::DBSaveRecord(rs)) result = Repair::Failed;
    } else if (!Events::DeleteEvent(eventID)) {
        result = Repair::Failed;
    }
    join.Close();
    return result;
}

// A routine for RunStep: true lets the run go on, also when nothing was found or no repair was
// asked for; false ends it. It prints one total instead of a line per event.
bool DeadEvents(Run& run) {
    const Guards::Excepted deletes(Guards::Kind::DeleteOutsideDoor, "repair");
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT COUNT(event.EventID) AS EvCnt FROM event WHERE event.ActID=0 AND "
                                           "event.Custom=''")))
        return false;
    const qint64 n = rs.AtEnd() ? 0 : Int(rs, "EvCnt");
    rs.Close();
    if (n <= 0) return true;
    run.Line(QString::number(n) + QStringLiteral(" Events with Activity found"));
    run.errors += n;
    if (!run.repair) return true;
    // The count is added to the repaired total after the unit has succeeded, so a deletion that
    // failed adds nothing.
    if (!Data::RunUnit(QStringLiteral("The repair"), [] {
            return Data::DBChange(
                Data::Delete(QStringLiteral("event")).Where(QStringLiteral("event.ActID=0 AND event.Custom=''")));
        }))
        return false;
    run.repaired += n;
    return true;
}

// Makes a step that lists its rows one by one but removes them with a single statement. repairRow
// stays empty, so the row loop only reports. The caller adds status, heading and described where
// the step needs them.
Step Bulk(int progress, const char* listing, const char* countSql, const char* deleteSql,
          std::function<Finding(Run&, Data::RowSet&)> check) {
    Step s;
    s.progress = progress;
    s.listing = QString::fromUtf8(listing);
    s.countSql = QString::fromUtf8(countSql);
    s.deleteSql = QString::fromUtf8(deleteSql);
    s.check = std::move(check);
    return s;
}

// The variant for rows of a single table: RunStep finds removal set and does not look at the
// statement text.
Step Bulk(int progress, const char* listing, const char* countSql, const Data::Delete& removal,
          std::function<Finding(Run&, Data::RowSet&)> check) {
    Step s = Bulk(progress, listing, countSql, "", std::move(check));
    s.removal = removal;
    return s;
}

// The order here is the order of the run, and later steps rely on it. Steps 6 and 10 can delete
// events before steps 11, 12 and 14 look for rows whose event is gone, and step 8 can delete
// activity-locations before step 20 looks for type sets that name them.
std::vector<Step> Steps() {
    std::vector<Step> steps;
    // Reads the camp's word for bunks when the status is shown, not when the table is built.
    const auto bunks = [] { return QStringLiteral("Checking ") + Data::Days.BunkWordPlural; };

    {  // unused event groups
        Step s;
        s.progress = 1;
        s.status = s.heading = Text("Checking Orphan Event Groups");
        // The first heading starts the output, so no blank line goes before it.
        s.emptyLineBefore = false;
        s.routine = [](Run& run) {
            // OrphanGroups prints its own line. In a repair run its result counts both as found
            // and as repaired.
            const qint64 n = OrphanGroups(run.repair, run.g);
            run.errors += n;
            if (run.repair) run.repaired += n;
            return true;
        };
        steps.push_back(s);
    }
    {  // events sharing one continuation target
        Step s;
        s.progress = 3;
        s.status = s.heading = Text("Checking Event Chains: Duplicate Chains");
        // Lists every event of a group that shares a target. If events 5 and 8 both continue into
        // 12, both are listed; event 6, alone in continuing into 13, is not. The zero group is
        // shut out by the outer condition.
        s.listing = QStringLiteral(
            "SELECT EventID, ChainEventID FROM event WHERE ChainEventID <> 0 AND ChainEventID In (SELECT ChainEventID "
            "FROM event As Tmp GROUP BY ChainEventID HAVING Count(*)>1)");
        s.described = {QStringLiteral("EventID"), QStringLiteral("ChainEventID")};
        s.check = [](Run& run, Data::RowSet& rs) {
            return Found(QStringLiteral("Multiple events chained to same event: ") + run.Desc(Int(rs, "EventID")) +
                         QStringLiteral(" -->") + run.Desc(Int(rs, "ChainEventID")));
        };
        // The link that really continues into the target is legitimate and stays; the others go.
        s.repairRow = [](Run& run, Data::RowSet& rs) {
            // With 5 and 8 both linked to 12, suppose EventCanContinue gives 12 for event 5: its
            // link is kept and 12 is remembered, so the link of 8 is cleared without asking again.
            // If neither is confirmed, both are cleared.
            const qint64 target = Int(rs, "ChainEventID");
            if (!run.keptChainTargets.contains(target) &&
                Events::EventCanContinue(Int(rs, "EventID"), false) == target) {
                run.keptChainTargets.insert(target);
                return Repair::Kept;
            }
            return ClearChain(rs);
        };
        // One link that cannot be saved does not keep the remaining chains from being repaired.
        s.failedRepairEnds = false;
        steps.push_back(s);
    }
    {  // links that are not the event the event can continue into
        Step s;
        s.progress = 4;
        s.status = s.heading = Text("Checking Event Chains: Valid Chains");
        // Follows the duplicates step, so links cleared there are zero by now and not listed
        // again. In a check run nothing was cleared, and a link that is both duplicate and
        // improper counts as an error in both steps.
        s.listing = QStringLiteral("SELECT * FROM event WHERE `ChainEventID` <> 0");
        s.check = [](Run&, Data::RowSet& rs) {
            const qint64 id = Int(rs, "EventID");
            if (Events::EventCanContinue(id, false) == Int(rs, "ChainEventID")) return Finding{};
            return Found(QStringLiteral("Improper Event continuation: ") + Desc(id));
        };
        s.repairRow = [](Run&, Data::RowSet& rs) { return ClearChain(rs); };
        s.failedRepairEnds = false;
        steps.push_back(s);
    }
    {  // time-off entries of unknown periods
        Step s;
        s.progress = 5;
        s.status = s.heading = Text("Checking Periods");
        // The left join fetches the plan's name for the line and keeps entries whose plan is
        // missing, which an inner join would hide.
        s.listing = QStringLiteral(
            "SELECT TimeOffEntryID, PeriodID, `Name` FROM timeoffentry LEFT JOIN timeoffplan ON "
            "timeoffentry.TimeOffPlanID=timeoffplan.TimeOffPlanID WHERE PeriodID NOT IN (SELECT PeriodID FROM period) "
            "ORDER BY `Name`");
        s.check = [](Run&, Data::RowSet& rs) {
            return Found(QStringLiteral("Inavlid Period ID ") + Str(rs, "PeriodID") +
                         QStringLiteral(" in Time Off Entry ") + Str(rs, "Name"));
        };
        s.repairRow = [](Run&, Data::RowSet& rs) {
            return Executed(Data::Delete(QStringLiteral("timeoffentry"))
                                .Key(QStringLiteral("TimeOffEntryID"), Int(rs, "TimeOffEntryID")));
        };
        s.failedRepairEnds = false;
        steps.push_back(s);
    }
    {  // activity events of unknown periods
        Step s;
        s.progress = 6;
        // Custom='' restricts this to activity events. Events with a text of their own are not
        // tested for their period here.
        s.listing = QStringLiteral(
            "SELECT EventID, PeriodID FROM event WHERE Custom='' AND PeriodID NOT IN (SELECT PeriodID FROM period)");
        s.described = {QStringLiteral("EventID")};
        s.check = [](Run& run, Data::RowSet& rs) {
            return Found(QStringLiteral("Inavlid Period ID ") + Str(rs, "PeriodID") + QStringLiteral(" in Event ") +
                         run.Desc(Int(rs, "EventID")));
        };
        s.repairRow = [](Run&, Data::RowSet& rs) {
            return Events::DeleteEvent(Int(rs, "EventID")) ? Repair::Done : Repair::Failed;
        };
        s.failedRepairEnds = false;
        steps.push_back(s);
    }
    {  // travel rules naming unknown periods ("*" is any period)
        Step s;
        s.progress = 7;
        s.listing = QStringLiteral("SELECT TravelID, `Name`, PeriodIDs FROM travel");
        s.check = [](Run&, Data::RowSet& rs) {
            return UnknownEntry(rs, "PeriodIDs",
                                QStringLiteral("SELECT COUNT(*) AS PCount FROM period WHERE PeriodID=?"), "PCount",
                                true, QStringLiteral("Inavlid Period ID(s) in Travel Rule "));
        };
        s.repairRow = DeleteTravel;
        s.failedRepairEnds = false;
        steps.push_back(s);
    }
    {  // activity-locations of missing activities
        Step s;
        s.progress = 8;
        s.status = s.heading = Text("Checking Activities");
        s.listing = QStringLiteral(
            "SELECT ActLocID, ActID, `Name` FROM actloc WHERE ActID NOT IN (SELECT ActID FROM act) ORDER BY `Name`");
        s.check = [](Run&, Data::RowSet& rs) {
            return Found(QStringLiteral("Inavlid Activity ID ") + Str(rs, "ActID") +
                         QStringLiteral(" in Location Name ") + Str(rs, "Name"));
        };
        // This step and the later row steps leave failedRepairEnds at true, so the first row that
        // cannot be repaired ends the run.
        s.repairRow = [](Run&, Data::RowSet& rs) {
            return Executed(
                Data::Delete(QStringLiteral("actloc")).Key(QStringLiteral("ActLocID"), Int(rs, "ActLocID")));
        };
        steps.push_back(s);
    }
    {  // skills of missing activities
        Step s;
        s.progress = 9;
        s.listing =
            QStringLiteral("SELECT SkillID, ActID, StaffID FROM skill WHERE ActID NOT IN (SELECT ActID FROM act)");
        s.check = [](Run&, Data::RowSet& rs) {
            return Found(QStringLiteral("Inavlid Activity ID ") + Str(rs, "ActID") + QStringLiteral(" in Skill for ") +
                         People::GetPersonName(Int(rs, "StaffID"), false, false));
        };
        s.repairRow = [](Run&, Data::RowSet& rs) {
            return Executed(Data::Delete(QStringLiteral("skill")).Key(QStringLiteral("SkillID"), Int(rs, "SkillID")));
        };
        steps.push_back(s);
    }
    {  // activity events of missing activities
        Step s;
        // An event with ActID 0 is listed here as well unless an activity with that ID exists, so
        // a check run can count it both here and among the dead events of step 21.
        s.progress = 10;
        s.listing =
            QStringLiteral("SELECT EventID, ActID FROM event WHERE Custom='' AND ActID NOT IN (SELECT ActID FROM act)");
        s.described = {QStringLiteral("EventID")};
        s.check = [](Run& run, Data::RowSet& rs) {
            return Found(QStringLiteral("Inavlid Activity ID ") + Str(rs, "ActID") + QStringLiteral(" in Event ") +
                         run.Desc(Int(rs, "EventID")));
        };
        s.repairRow = FixEventActivity;
        steps.push_back(s);
    }
    {
        // The listing, the count and the removal state the same condition three times. Change them
        // together, or the rows shown, the repaired total and the rows deleted will no longer
        // agree. The same holds for the other bulk steps.
        Step s = Bulk(
            11, "SELECT EventID FROM medprep WHERE EventID NOT IN (SELECT EventID FROM event)",
            "SELECT COUNT(*) AS RecordCount FROM medprep WHERE EventID NOT IN (SELECT EventID FROM event)",
            Data::Delete(QStringLiteral("medprep")).Where(QStringLiteral("EventID NOT IN (SELECT EventID FROM event)")),
            [](Run&, Data::RowSet& rs) {
                return Found(QStringLiteral("Orphan memprep record: ") + Str(rs, "EventID"));
            });
        s.status = s.heading = Text("Checking Medication Preparation");
        steps.push_back(s);
    }
    {
        Step s = Bulk(12, "SELECT EventID FROM livecheck WHERE EventID NOT IN (SELECT EventID FROM event)",
                      "SELECT COUNT(*) AS RecordCount FROM livecheck WHERE EventID NOT IN (SELECT EventID FROM event)",
                      Data::Delete(QStringLiteral("livecheck"))
                          .Where(QStringLiteral("EventID NOT IN (SELECT EventID FROM event)")),
                      [](Run&, Data::RowSet& rs) {
                          return Found(QStringLiteral("Orphan livecheck record: ") + Str(rs, "EventID"));
                      });
        s.status = s.heading = Text("Checking Event Attendance");
        steps.push_back(s);
    }
    {
        // Only the bunk is missing here, so the line names the event. That needs the EventID
        // column in described below.
        Step s =
            Bulk(13, "SELECT * FROM btkt WHERE BunkID NOT IN (SELECT BunkID FROM bunk)",
                 "SELECT COUNT(*) AS RecordCount FROM btkt WHERE BunkID NOT IN (SELECT BunkID FROM bunk)",
                 Data::Delete(QStringLiteral("btkt")).Where(QStringLiteral("BunkID NOT IN (SELECT BunkID FROM bunk)")),
                 [](Run& run, Data::RowSet& rs) {
                     return Found(QStringLiteral("Invalid ") + Data::Days.BunkWord + QStringLiteral(" in Event ") +
                                  run.Desc(Int(rs, "EventID")));
                 });
        s.described = {QStringLiteral("EventID")};
        s.status = bunks;
        s.heading = [] { return QStringLiteral("Checking Event ") + Data::Days.BunkWordPlural; };
        steps.push_back(s);
    }
    {
        // The opposite case of step 13: the event is missing, so the line names the bunk. Without
        // a heading of its own it prints under the one of step 13.
        Step s = Bulk(
            14, "SELECT * FROM btkt WHERE EventID NOT IN (SELECT EventID FROM event)",
            "SELECT COUNT(*) AS RecordCount FROM btkt WHERE EventID NOT IN (SELECT EventID FROM event)",
            Data::Delete(QStringLiteral("btkt")).Where(QStringLiteral("EventID NOT IN (SELECT EventID FROM event)")),
            [](Run&, Data::RowSet& rs) {
                return Found(QStringLiteral("Invalid Event in ") + Data::Days.BunkWord + QLatin1Char(' ') +
                             Events::GetBunkName(Int(rs, "BunkID")));
            });
        s.status = bunks;
        steps.push_back(s);
    }
    {
        // The self-join pairs each ticket with an earlier one for the same event and bunk, and the
        // later one goes. Tickets 10 and 14 for the same pair match once, with b1 = 14 and b2 =
        // 10, so 14 is deleted and 10 stays. Removing the inequality would make every ticket match
        // itself.
        Step s = Bulk(15,
                      "SELECT b1.EventID, b1.BunkID FROM btkt b1, btkt b2 WHERE b1.BtktID>b2.BtktID AND "
                      "(b1.EventID=b2.EventID AND b1.BunkID=b2.BunkID)",
                      "SELECT Count(*) AS RecordCount FROM btkt b1, btkt b2 WHERE b1.BtktID>b2.BtktID AND "
                      "(b1.EventID=b2.EventID AND b1.BunkID=b2.BunkID)",
                      "DELETE b1 FROM btkt b1, btkt b2 WHERE b1.BtktID>b2.BtktID AND (b1.EventID=b2.EventID AND "
                      "b1.BunkID=b2.BunkID)",
                      [](Run& run, Data::RowSet& rs) {
                          return Found(QStringLiteral("Duplicate ") + Data::Days.BunkWord + QLatin1Char(' ') +
                                       Events::GetBunkName(Int(rs, "BunkID")) + QStringLiteral(" in Event ") +
                                       run.Desc(Int(rs, "EventID")));
                      });
        s.described = {QStringLiteral("EventID")};
        s.status = bunks;
        steps.push_back(s);
    }
    {
        Step s = Bulk(
            16, "SELECT * FROM stkt WHERE StaffID NOT IN (SELECT StaffID FROM staff)",
            "SELECT COUNT(*) AS RecordCount FROM stkt WHERE StaffID NOT IN (SELECT StaffID FROM staff)",
            Data::Delete(QStringLiteral("stkt")).Where(QStringLiteral("StaffID NOT IN (SELECT StaffID FROM staff)")),
            [](Run& run, Data::RowSet& rs) {
                return Found(QStringLiteral("Invalid Staff in Event: ") + run.Desc(Int(rs, "EventID")));
            });
        s.described = {QStringLiteral("EventID")};
        s.status = s.heading = Text("Checking Event Staff");
        steps.push_back(s);
    }
    {
        // Campers are looked up in the staff table, just as the staff tickets of step 16 are.
        Step s = Bulk(17, "SELECT * FROM ctkt WHERE CamperStaffID NOT IN (SELECT StaffID FROM staff)",
                      "SELECT COUNT(*) AS RecordCount FROM ctkt WHERE CamperStaffID NOT IN (SELECT StaffID FROM staff)",
                      Data::Delete(QStringLiteral("ctkt"))
                          .Where(QStringLiteral("CamperStaffID NOT IN (SELECT StaffID FROM staff)")),
                      [](Run& run, Data::RowSet& rs) {
                          return Found(QStringLiteral("Invalid Camper in Event: ") + run.Desc(Int(rs, "EventID")));
                      });
        s.described = {QStringLiteral("EventID")};
        s.status = s.heading = Text("Checking Event Campers");
        steps.push_back(s);
    }
    {  // bunk events on days outside the bunk's sessions
        Step s;
        s.progress = 18;
        s.status = s.heading = [] {
            return QStringLiteral("Checking ") + Data::Days.BunkWord + QStringLiteral(" Events in Sessions");
        };
        s.routine = [](Run& run) {
            BunkSessionsRepair done;
            // The tickets found are added even if a removal then fails, because the listing up to
            // that point has been printed.
            run.errors += BunkSessions(run.g, run.repair, &done);
            // Only the tickets removed count as repaired; a removal that failed ends the run.
            run.repaired += done.removed;
            return !done.failed;
        };
        steps.push_back(s);
    }
    {  // locations of unknown areas
        Step s;
        s.progress = 19;
        s.status = s.heading = Text("Checking Areas");
        s.listing = QStringLiteral(
            "SELECT LocID, AreaID, `Name` FROM loc WHERE AreaID NOT IN (SELECT AreaID FROM area) ORDER BY `Name`");
        s.check = [](Run&, Data::RowSet& rs) {
            return Found(QStringLiteral("Inavlid Area ID ") + Str(rs, "AreaID") + QStringLiteral(" in Location ") +
                         Str(rs, "Name"));
        };
        // Without any area a location cannot be mended: the run says so under each finding and goes on with
        // the rest.
        s.repairRow = [](Run& run, Data::RowSet& rs) {
            // Read once per run, at the first bad location, so all the locations mended in a run
            // move to the same area. Without an ORDER BY it is whichever area the server returns
            // first.
            if (!run.areaRead) {
                Data::RowSet area;
                if (!Data::DBSelect(area, QStringLiteral("SELECT AreaID FROM area LIMIT 1"))) return Repair::Failed;
                if (!area.AtEnd()) run.repairArea = Int(area, "AreaID");
                run.areaRead = true;
            }
            if (!run.repairArea) {
                run.Line(QStringLiteral("Not repaired: there is no area to move the location to"));
                // Kept lets the unit succeed, so the run goes on. The location stays counted as an
                // error but not as repaired.
                return Repair::Kept;
            }
            // A new version, so a location editor still open on the row cannot write the unknown area back.
            return Data::DBChange(Data::Update(QStringLiteral("loc"))
                                      .Set(QStringLiteral("AreaID"), *run.repairArea)
                                      .Key(QStringLiteral("LocID"), Int(rs, "LocID")))
                       ? Repair::Done
                       : Repair::Failed;
        };
        steps.push_back(s);
    }
    {  // travel rules naming unknown areas; every entry is an area ID here
        Step s;
        // Shares its number with the step before, so the progress display does not move.
        s.progress = 19;
        s.listing = QStringLiteral("SELECT TravelID, `Name`, AreaIDs FROM travel");
        s.check = [](Run&, Data::RowSet& rs) {
            return UnknownEntry(rs, "AreaIDs", QStringLiteral("SELECT COUNT(*) AS ACount FROM area WHERE AreaID=?"),
                                "ACount", false, QStringLiteral("Inavlid Area ID(s) in Travel Rule "));
        };
        s.repairRow = DeleteTravel;
        steps.push_back(s);
    }
    {
        // The left join with IS NULL finds type sets whose activity-location does not exist. The
        // removal puts the same condition as NOT IN, since a Data::Delete names one table.
        Step s = Bulk(20,
                      "SELECT * FROM etypeset LEFT JOIN actloc ON etypeset.ActLocID=actloc.ActLocID WHERE "
                      "actloc.ActLocID IS NULL;",
                      "SELECT COUNT(*) AS RecordCount FROM etypeset LEFT JOIN actloc ON "
                      "etypeset.ActLocID=actloc.ActLocID WHERE actloc.ActLocID IS NULL;",
                      Data::Delete(QStringLiteral("etypeset"))
                          .Where(QStringLiteral("ActLocID NOT IN (SELECT ActLocID FROM actloc)")),
                      [](Run&, Data::RowSet& rs) {
                          return Found(QStringLiteral("Invalid Activty/Location in Event Type Set ") +
                                       Events::GetETypeDesc(Int(rs, "ETypeID")));
                      });
        s.status = s.heading = Text("Checking Event Type Sets");
        steps.push_back(s);
    }
    {  // events with neither an activity nor a text of their own
        Step s;
        s.progress = 21;
        s.status = s.heading = Text("Checking Dead Events");
        s.emptyLineBefore = false;
        // DeadEvents counts and deletes by itself, so this step needs neither listing nor check.
        s.routine = DeadEvents;
        steps.push_back(s);
    }
    return steps;
}

// One step in the common shape; False when the run ends here.
bool RunStep(Run& run, const Step& step) {
    // Held until the step returns, so it is in place for the row repairs as well as for the bulk
    // removal at the end.
    const Guards::Excepted deletes(Guards::Kind::DeleteOutsideDoor, "repair");
    if (gSink) gSink->SetProgress(std::floor(step.progress * 100 / kProgressSteps));
    if (step.status) {
        if (gSink) gSink->SetStatus(step.status());
        // The listing query comes next and the loop yields only after its first row, so the new
        // status has to be painted now to be seen during the query.
        if (gRepaintNow) gRepaintNow();
    }
    if (step.heading) {
        if (step.emptyLineBefore) vlp::NewLine(run.g, 0);
        run.Line(step.heading());
    }
    // Leaves before the listing is read: status and heading have been shown by then, and the rest
    // is up to the routine, including the totals.
    if (step.routine) return step.routine(run);

    Data::RowSet rs;
    // A listing that cannot be read ends the whole run, not just this step.
    if (!Data::DBSelect(rs, step.listing)) return false;
    // The events the lines name are described in one read for all rows, not one read per line.
    run.descs.clear();
    if (!step.described.isEmpty() && !rs.AtEnd()) {
        QList<qint64> events;
        QSet<qint64> seen;
        for (; !rs.AtEnd(); rs.MoveNext())
            for (const QString& column : step.described) {
                const qint64 id = rs.IntegerValue(column);
                // Collects each ID once, in the order met, across all described columns. The chain
                // rows 5 to 12 and 8 to 12 give 5, 12, 8.
                if (!seen.contains(id)) {
                    seen.insert(id);
                    events << id;
                }
            }
        run.descs = Events::GetEventDescs(events, 1, true, true);
        // Collecting the IDs ran to the end of the rows; without going back, the loop below would
        // find nothing to check.
        rs.MoveFirst();
    }
    // The clock starts here, after the queries, and with the default interval the loop yields
    // about every 50 milliseconds at most.
    YieldTimer yield;
    while (!rs.AtEnd()) {
        // The check sees the current row and must leave the position alone, since the repair and
        // MoveNext below depend on it.
        const Finding found = step.check(run, rs);
        if (found.kind == Finding::Failed) return false;
        if (found.kind == Finding::Line) {
            // Counted before any repair, so in a repair run the errors include the rows that get
            // repaired.
            ++run.errors;
            run.Line(found.text);
            if (run.repair && step.repairRow) {
                // Each row's repair is a unit of its own: its rows and lines are stored whole or not at all.
                Repair r = Repair::Failed;
                // The unit can fail although the repair reported Done, so its own result decides:
                // r is set back to Failed and the row is not counted as repaired.
                if (!Data::RunUnit(QStringLiteral("The repair"), [&] {
                        r = step.repairRow(run, rs);
                        return r != Repair::Failed;
                    }))
                    r = Repair::Failed;
                if (r == Repair::Done) ++run.repaired;
                if (r == Repair::Failed && step.failedRepairEnds) return false;
            }
        }
        rs.MoveNext();
        // Called outside the row's unit, because Yield does nothing inside one. The position has
        // already moved on, so the current row is finished before other events run.
        yield();
    }
    rs.Close();

    // A step without a count statement has no bulk repair and ends here, as does any step of a
    // check run.
    if (!run.repair || step.countSql.isEmpty()) return true;
    // The rows counted are the rows removed: one unit.
    qint64 n = 0;
    if (!Data::RunUnit(QStringLiteral("The repair"), [&] {
            // Set afresh inside the unit, so the total reflects this pass and not an earlier
            // value.
            n = 0;
            Data::RowSet count;
            if (!Data::DBSelect(count, step.countSql)) return false;
            n = count.AtEnd() ? 0 : Int(count, "RecordCount");
            count.Close();
            // With nothing counted the unit succeeds without running a removal. Otherwise the
            // structured removal is preferred and the plain statement is the fallback.
            return n <= 0 || (step.removal ? Data::DBChange(*step.removal) : Data::DBExecute(step.deleteSql));
        }))
        return false;
    // Reached only after the unit succeeded, so a failed removal leaves the repaired total
    // unchanged.
    run.repaired += n;
    return true;
}

}  // namespace

// Replaces both at once for the runs that follow. Pass null and an empty function to detach a
// display that is going away.
void SetProgressSink(ProgressSink* sink, std::function<void()> repaintNow) {
    gSink = sink;
    gRepaintNow = std::move(repaintNow);
}

// Runs the table from top to bottom with one shared Run. The first step that returns false ends
// the call at once, without the closing line, so an output that lacks that line belongs to a run
// that did not finish.
void ValidateDB(Surface& g, ReportParams& params, frmErrors*) {
    Run run(g);
    run.repair = params.BooleanValue(QStringLiteral("Repair"));
    // The menu offers the repair to administrators with the update right only; a rerun or another caller
    // must not reach it either.
    if (run.repair && !(Data::Session.PrivAdmin && Data::Session.PrivUpdate)) {
        // Refused before the first step, so nothing has been printed or changed by then.
        Util5::MessageBox(Util5::Icon::Caution,
                          QStringLiteral("Repairing the database needs the administrator and update privileges."));
        return;
    }
    for (const Step& step : Steps())
        if (!RunStep(run, step)) return;

    // The last step left the bar at 100; a finished run takes it back to the start.
    if (gSink) gSink->SetProgress(0);
    // A repair run reports what it repaired, not what it found. The two can differ, for example
    // when a confirmed chain link was kept or no area exists to move a location to.
    const QString end = run.repair ? QStringLiteral("Database repair complete, repaired ") +
                                         QString::number(run.repaired) + QStringLiteral(" records")
                                   : QStringLiteral("Database check complete, ") + QString::number(run.errors) +
                                         QStringLiteral(" errors found");
    if (gSink) gSink->SetStatus(end);
    vlp::NewLine(g, 0);
    vlp::Print(g, end, 0, false);
}

// Prints its line and returns the number of groups that no event refers to. In a repair run the
// number is returned only once the deletion has succeeded, because the caller adds it to the
// repaired total.
qint64 OrphanGroups(bool repair, Surface& g) {
    const Guards::Excepted deletes(Guards::Kind::DeleteOutsideDoor, "repair");
    Data::RowSet rs;
    // The left join keeps groups without events and leaves the event side null for them, so the
    // count is of groups, one row apiece.
    if (!Data::DBSelect(rs, QStringLiteral("SELECT COUNT(egroup.GroupID) AS GrpCnt FROM egroup LEFT JOIN event ON "
                                           "egroup.GroupID = event.GroupID WHERE event.GroupID Is Null")))
        return 0;
    const qint64 n = rs.AtEnd() ? 0 : Int(rs, "GrpCnt");
    rs.Close();
    if (n == 0) return 0;
    vlp::Print(g, QString::number(n) + QStringLiteral(" unused Event Group(s) found"), 0, false);
    vlp::NewLine(g, 0);
    if (!repair) return n;
    return Data::RunUnit(
               QStringLiteral("The repair"),
               [] {
                   return Data::DBChange(Data::Delete(QStringLiteral("egroup"))
                                             .Where(QStringLiteral("GroupID NOT IN (SELECT GroupID FROM event)")));
               })
               ? n
               : 0;
}

// Returns the number of tickets listed. The outcome of the removals goes into done, which may be
// null when the caller does not need it.
qint64 BunkSessions(Surface& g, bool repair, BunkSessionsRepair* done) {
    Data::RowSet bunks;
    if (!Data::DBSelect(bunks, QStringLiteral("SELECT BunkID FROM bunk ORDER BY DisplayOrder"))) return 0;
    // Every bunk's tickets in one read, by day and period; a bunk without a session day is not checked. The server
    // tests each ticket's day against the bunk's sessions themselves, so a session day beyond the stored last camp
    // day still counts as covered.
    Data::RowSet tickets;
    // The first EXISTS leaves out bunks that have no session with a valid span of days; the second
    // drops tickets on a covered day. BETWEEN includes both ends: for sessions on days 1 to 14 and
    // 29 to 42, a ticket on day 14 is fine and one on day 20 is listed.
    if (!Data::DBSelect(
            tickets,
            QStringLiteral(
                "SELECT btkt.BtktID, btkt.BunkID, event.EventID, bunk.Name, bunk.Description FROM btkt INNER JOIN "
                "event ON btkt.EventID=event.EventID INNER JOIN bunk ON btkt.BunkID=bunk.BunkID INNER JOIN period ON "
                "event.PeriodID=period.PeriodID WHERE EXISTS (SELECT 1 FROM bunksession INNER JOIN session ON "
                "bunksession.SessionID=session.SessionID WHERE bunksession.BunkID=btkt.BunkID AND session.DayEnd>="
                "session.DayBegin) AND NOT EXISTS (SELECT 1 FROM bunksession INNER JOIN session ON "
                "bunksession.SessionID=session.SessionID WHERE bunksession.BunkID=btkt.BunkID AND event.DayOfCamp "
                "BETWEEN session.DayBegin AND session.DayEnd) ORDER BY event.DayOfCamp, period.DisplayOrder, "
                "btkt.BtktID")))
        return 0;
    // Holds copies of what the line and the removal need, since the row set is closed before
    // either happens.
    struct Outside {
        qint64 btktID, eventID;
        QString bunk;
    };
    // Grouping keeps the query's order by day and period within a bunk, while the loop over bunks
    // below supplies their display order. The output is therefore sorted by bunk first, then by
    // day and period.
    QHash<qint64, QList<Outside>> byBunk;
    QList<qint64> events;
    for (; !tickets.AtEnd(); tickets.MoveNext()) {
        byBunk[Int(tickets, "BunkID")].append({Int(tickets, "BtktID"), Int(tickets, "EventID"),
                                               Data::Days.BunkWord + QLatin1Char(' ') + Str(tickets, "Name") +
                                                   QLatin1Char(' ') + Str(tickets, "Description")});
        events << Int(tickets, "EventID");
    }
    tickets.Close();
    // One read for all the tickets found, keyed by event ID, so two bunks in the same event share
    // one description.
    const QHash<qint64, QString> descs = Events::GetEventDescs(events, 1, true, true);
    qint64 count = 0;
    // A bunk with no ticket outside its sessions gets an empty list here and prints nothing.
    for (; !bunks.AtEnd(); bunks.MoveNext())
        for (const Outside& t : byBunk.value(Int(bunks, "BunkID"))) {
            ++count;
            vlp::Print(g, t.bunk + QStringLiteral(" scheduled outside its sessions: ") + descs.value(t.eventID), 0,
                       false);
            vlp::NewLine(g, 0);
            // A check run stops at the printed line. In a repair run the ticket is removed right
            // after its line, so the output shows how far the repair came.
            if (!repair) continue;
            // A repair that fails ends the listing (the door has told the user); a ticket another user removed
            // meanwhile is not counted as removed here.
            bool gone = false;
            if (!Events::DeleteBunkTicket(t.btktID, &gone)) {
                if (gone) continue;
                if (done) done->failed = true;
                // The count includes the ticket that could not be removed; failed tells the caller
                // that the list may be incomplete.
                return count;
            }
            if (done) ++done->removed;
        }
    return count;
}

}  // namespace Validate
