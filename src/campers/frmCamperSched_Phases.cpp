// The automatic phases of the camper-scheduling wizard and "Schedule Selected": everything that writes tickets.
#include "campers/frmCamperSched.h"
#include "campers/frmCamperSched_Run.h"

#include "app/Data_Calendar.h"
#include "app/Data_Batch.h"
#include "app/Data_Doors.h"
#include "app/Data_Session.h"
#include "events/CamperPlacement.h"
#include "events/Events.h"
#include "util/Debug.h"
#include "options/Globals.h"
#include "people/People.h"
#include "platform/ListBox.h"
#include "util/Util5.h"
#include "util/Yield.h"

#include <QComboBox>
#include <QHash>
#include <QSet>
#include <QList>
#include <QPair>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextCursor>

// How one phase picks its events and requests and what it writes; the loop in RunPhase is shared.
struct frmCamperSched::PhaseRules {
    // Candidate events, bound: event type, first day, last day. Columns EventID, MaxCampers, RequestCount and,
    // where the requests depend on the time, DayOfCamp and PeriodID.
    QString candidates;
    // The requests of one event, bound: the event, then with requestsByTime its camp day and period.
    QString requests;
    bool requestsByTime = false;
    // The same requests read for all candidates at once, bound: the candidates. The filter on outstanding
    // requests (phase 1) or on campers busy at that time (phase 3) is applied at each event's turn.
    QString allRequests;
    // Every outstanding first choice fits (True), or seats are taken one by one while any is left.
    bool allMustFit = true;
    bool allowOverlap = false;
    qint64 origin = 0;
    // The ticket's choice is the request's own (True) or 1; the result names it as an ordinal.
    bool requestChoice = false;
    bool debugLine = false;
    QString completion;
};

namespace {

// An outstanding request: its camper holds no visible ticket in its event.
const QString kOutstanding = QStringLiteral(
    "NOT EXISTS (SELECT 1 FROM ctkt WHERE ctkt.EventID=request.EventID AND ctkt.CamperStaffID=request.CamperStaffID "
    "AND ctkt.Hidden=0)");

QString Candidates(bool firstChoices) {
    const QString choice = firstChoices ? QStringLiteral(" AND request.Choice=1") : QString();
    return QStringLiteral(
               "SELECT DISTINCT event.EventID, event.DayOfCamp, event.PeriodID, event.MaxCampers, "
               "(SELECT COUNT(*) FROM request WHERE request.EventID=event.EventID") +
           choice + QStringLiteral(" AND ") + kOutstanding +
           QStringLiteral(
               ") AS RequestCount FROM event INNER JOIN request ON request.EventID=event.EventID "
               "WHERE event.HiddenEvent=0 AND event.MaxCampers>0 AND event.ETypeID=? AND "
               "event.DayOfCamp>=? AND event.DayOfCamp<=?") +
           choice + QStringLiteral(" AND ") + kOutstanding;
}

const frmCamperSched::PhaseRules& Phase1() {
    static const frmCamperSched::PhaseRules rules{
        .candidates = Candidates(true),
        .requests = QStringLiteral("SELECT request.RequestID, request.CamperStaffID, request.Choice FROM request "
                                   "WHERE request.EventID=? AND request.Choice=1 AND ") +
                    kOutstanding,
        .requestsByTime = false,
        .allRequests = QStringLiteral("SELECT RequestID, EventID, CamperStaffID, Choice FROM request WHERE Choice=1 "
                                      "AND EventID IN (%1) ORDER BY EventID, RequestID"),
        .allMustFit = true,
        .allowOverlap = false,
        .origin = Events::TicketOrigin::SchedulingPhase1,
        .requestChoice = false,
        .debugLine = true,
        .completion = QStringLiteral("Phase 1 Scheduling Complete"),
    };
    return rules;
}

const frmCamperSched::PhaseRules& Phase3() {
    static const frmCamperSched::PhaseRules rules{
        .candidates = Candidates(false),
        // Campers already in a visible event at this time are not read at all.
        .requests = QStringLiteral(
            "SELECT request.RequestID, request.CamperStaffID, request.Choice FROM request WHERE request.EventID=? "
            "AND NOT EXISTS (SELECT 1 FROM ctkt INNER JOIN event ON event.EventID=ctkt.EventID "
            "WHERE ctkt.CamperStaffID=request.CamperStaffID AND ctkt.Hidden=0 AND event.HiddenEvent=0 "
            "AND event.DayOfCamp=? AND event.PeriodID=?) ORDER BY request.Choice"),
        .requestsByTime = true,
        .allRequests = QStringLiteral("SELECT RequestID, EventID, CamperStaffID, Choice FROM request WHERE EventID IN "
                                      "(%1) ORDER BY EventID, Choice, RequestID"),
        .allMustFit = false,
        .allowOverlap = true,
        .origin = Events::TicketOrigin::SchedulingPhase3,
        .requestChoice = true,
        .debugLine = false,
        .completion = QStringLiteral("Phase 3 Scheduling Complete"),
    };
    return rules;
}

// The wait cursor for the run; the normal one comes back however it ends.
class CursorScope {
public:
    CursorScope() { Globals::WaitCursor(); }
    ~CursorScope() { Globals::ReadyCursor(); }
    CursorScope(const CursorScope&) = delete;
    CursorScope& operator=(const CursorScope&) = delete;
};

void Append(QPlainTextEdit* log, const QString& piece) {
    QTextCursor end(log->document());
    end.movePosition(QTextCursor::End);
    end.insertText(piece);
}

// Writes the camper's ticket, on the whole event group when the type asks for it.
void Place(qint64 event, qint64 camper, quint8 choice, qint64 origin, bool group) {
    if (group)
        Events::AddCamperTicketGroup(event, camper, false, choice, origin);
    else
        Events::AddCamperTicket(event, camper, false, choice, origin);
    // An open event editor reloads its camper list when it is next activated.
    Data::EventCamperListStale = true;
}

}  // namespace

bool frmCamperSched::Event_CancelClose() {
    if (!running_) return false;
    closeAfterRun_ = true;
    return true;
}

void frmCamperSched::cmdPhase1_Action() {
    if (!Data::PrivUpdate || running_) return;
    RunPhase(Phase1(), txtLog1);
}

void frmCamperSched::cmdPhase3_Action() {
    if (!Data::PrivUpdate || running_) return;
    RunPhase(Phase3(), txtLog3);
}

void frmCamperSched::RunPhase(const PhaseRules& rules, QPlainTextEdit* log) {
    const qint64 etype = SelectedEType();
    if (etype == 0) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select an Event Type"));
        return;
    }
    const RunScope run(this);
    bool complete = false;
    {
        const CursorScope cursor;
        complete = PlaceCandidates(rules, etype, log);
    }
    if (complete) Util5::MessageBox(Util5::Icon::Note, rules.completion);
}

bool frmCamperSched::PlaceCandidates(const PhaseRules& rules, qint64 etype, QPlainTextEdit* log) {
    if (PlaceOneByOne) return PlaceCandidatesOneByOne(rules, etype, log);
    const QPointer<frmCamperSched> self(this);
    const bool group = ScheduleGroup;
    // Every reason ends with a line end, which the log cuts off.
    const QString eol = QStringLiteral("\n");
    log->clear();
    struct Candidate {
        qint64 event, requestCount, max, day, periodID;
    };
    struct Request {
        qint64 camper;
        quint8 choice;
    };
    QList<Candidate> candidates;
    QList<qint64> eventIDs;
    {
        Data::RowSet events;
        if (!Data::DBSelect(events, rules.candidates, {etype, Data::DayBegin, Data::DayEnd})) return false;
        for (; !events.AtEnd(); events.MoveNext()) {
            candidates.append(
                {events.IntegerValue(QStringLiteral("EventID")), events.IntegerValue(QStringLiteral("RequestCount")),
                 events.IntegerValue(QStringLiteral("MaxCampers")), events.IntegerValue(QStringLiteral("DayOfCamp")),
                 events.IntegerValue(QStringLiteral("PeriodID"))});
            eventIDs.append(candidates.last().event);
        }
    }
    QHash<qint64, QList<Request>> requests;
    QSet<qint64> campers;
    if (!Data::DBSelectIn(rules.allRequests, eventIDs, [&](Data::RowSet& rs) {
            for (; !rs.AtEnd(); rs.MoveNext()) {
                const qint64 camper = rs.IntegerValue(QStringLiteral("CamperStaffID"));
                requests[rs.IntegerValue(QStringLiteral("EventID"))].append(
                    {camper, quint8(rs.IntegerValue(QStringLiteral("Choice")))});
                campers.insert(camper);
            }
        }))
        return false;
    Events::CamperPlacement placement;
    if (!placement.Load(eventIDs, QList<qint64>(campers.cbegin(), campers.cend()), group)) return false;

    for (const Candidate& c : std::as_const(candidates)) {
        if (!rules.allMustFit && c.requestCount <= 0) continue;
        qint64 count = placement.CamperCount(c.event);
        if (rules.debugLine && Data::ShowDebugInfo)
            Debug::Print(placement.Desc(c.event) + QStringLiteral("   Camper Count: ") + QString::number(count) +
                         QStringLiteral("   Request Count: ") + QString::number(c.requestCount) +
                         QStringLiteral("   Max campers: ") + QString::number(c.max));
        const bool take = rules.allMustFit ? c.requestCount >= 1 && c.requestCount < c.max - count : count < c.max;
        if (take) {
            // The event's requests as they stand at its turn: still outstanding (phase 1), or of campers not yet
            // in a visible event at that time (phase 3).
            QList<Request> turn;
            for (const Request& r : requests.value(c.event))
                if (rules.requestsByTime ? !placement.BusyInVisibleEvent(r.camper, c.day, c.periodID)
                                         : !placement.InEvent(c.event, r.camper))
                    turn.append(r);
            Append(log, eol + Util5::E8(placement.Desc(c.event)));
            for (const Request& r : std::as_const(turn)) {
                if (!rules.allMustFit && count >= c.max) break;
                const quint8 choice = rules.requestChoice ? r.choice : quint8(1);
                Append(log, eol + QStringLiteral("    ") + Util5::E8(placement.Name(r.camper)));
                const QString result =
                    QStringLiteral(": ") +
                    (rules.requestChoice ? Util5::Ordinal(choice) + QStringLiteral(" Choice ") : QString());
                if (placement.Qualified(r.camper, c.event, rules.allowOverlap)) {
                    placement.Place(c.event, r.camper, false, choice, rules.origin, group);
                    Data::EventCamperListStale = true;
                    ++count;
                    Append(log, result + QStringLiteral("Scheduled"));
                } else {
                    QString reasons = Events::QualityInfo;
                    reasons.chop(eol.size());
                    Append(log, result + reasons);
                }
                Yield();
                // A run that cannot finish writes nothing.
                if (!self) return false;
            }
        }
        Yield();
        if (!self) return false;
    }
    return placement.Write();
}

bool frmCamperSched::PlaceCandidatesOneByOne(const PhaseRules& rules, qint64 etype, QPlainTextEdit* log) {
    const QPointer<frmCamperSched> self(this);
    const bool group = ScheduleGroup;
    // Every reason ends with a line end, which the log cuts off.
    const QString eol = QStringLiteral("\n");
    log->clear();
    Data::RowSet events;
    if (!Data::DBSelect(events, rules.candidates, {etype, Data::DayBegin, Data::DayEnd})) return false;
    for (; !events.AtEnd(); events.MoveNext()) {
        const qint64 event = events.IntegerValue(QStringLiteral("EventID"));
        const qint64 requestCount = events.IntegerValue(QStringLiteral("RequestCount"));
        const qint64 max = events.IntegerValue(QStringLiteral("MaxCampers"));
        if (!rules.allMustFit && requestCount <= 0) continue;
        qint64 count = Events::GetEventCamperCount(event);
        if (rules.debugLine && Data::ShowDebugInfo)
            Debug::Print(Events::GetEventDesc(event, 1, true, true) + QStringLiteral("   Camper Count: ") +
                         QString::number(count) + QStringLiteral("   Request Count: ") +
                         events.StringValue(QStringLiteral("RequestCount")) + QStringLiteral("   Max campers: ") +
                         events.StringValue(QStringLiteral("MaxCampers")));
        const bool take = rules.allMustFit ? requestCount >= 1 && requestCount < max - count : count < max;
        if (take) {
            Data::RowSet requests;
            QVariantList values{event};
            if (rules.requestsByTime)
                values << events.IntegerValue(QStringLiteral("DayOfCamp"))
                       << events.IntegerValue(QStringLiteral("PeriodID"));
            if (!Data::DBSelect(requests, rules.requests, values)) return false;
            Append(log, eol + Util5::E8(Events::GetEventDesc(event, 1, true, true)));
            for (; !requests.AtEnd(); requests.MoveNext()) {
                if (!rules.allMustFit && count >= max) break;
                const qint64 camper = requests.IntegerValue(QStringLiteral("CamperStaffID"));
                const auto choice =
                    rules.requestChoice ? quint8(requests.IntegerValue(QStringLiteral("Choice"))) : quint8(1);
                Append(log, eol + QStringLiteral("    ") + Util5::E8(People::GetPersonName(camper, false, false)));
                const QString result =
                    QStringLiteral(": ") +
                    (rules.requestChoice ? Util5::Ordinal(choice) + QStringLiteral(" Choice ") : QString());
                if (Events::CamperQualified(camper, event, rules.allowOverlap)) {
                    Place(event, camper, choice, rules.origin, group);
                    ++count;
                    Append(log, result + QStringLiteral("Scheduled"));
                } else {
                    QString reasons = Events::QualityInfo;
                    reasons.chop(eol.size());
                    Append(log, result + reasons);
                }
                Yield();
                if (!self) return false;
            }
        }
        Yield();
        if (!self) return false;
    }
    return true;
}

void frmCamperSched::cmdSchedule_Action() {
    if (!Data::PrivUpdate || running_) return;
    {
        const RunScope run(this);
        const QPointer<frmCamperSched> self(this);
        const bool group = ScheduleGroup;
        for (int i = 0; i < lstRequests->RowCount(); ++i) {
            if (!lstRequests->CellCheck(i, kSelect)) continue;
            const qint64 camper = lstRequests->Cell(i, kCamperID).toLongLong();
            const qint64 event = lstRequests->Cell(i, kEventToSchedule).toLongLong();
            if (Events::CamperQualified(camper, event, true))
                Place(event, camper, 1, Events::TicketOrigin::SchedulingPhase2, group);
            else
                Util5::MessageBox(Util5::Icon::Caution, Events::QualityInfo);
            Yield();
            if (!self) return;
        }
    }
    UpdateRequestList();
}

// ---- Phase 4: the holes left in campers' signup periods ----

namespace {

// A signup period of a camper's bunk, for a camper present over the whole range, in which the camper holds no
// ticket yet. Bound: the event type, the first and last day, the dates of those days, the first and last day.
const QString kHoles = QStringLiteral(
    "SELECT event.EventID, event.DayOfCamp, event.PeriodID, staff.StaffID FROM staff "
    "INNER JOIN btkt ON staff.BunkID=btkt.BunkID INNER JOIN event ON event.EventID=btkt.EventID "
    "INNER JOIN etype ON event.ETypeID=etype.ParentETypeID "
    "WHERE event.ETypeID=? AND event.DayOfCamp>=? AND event.DayOfCamp<=? AND staff.StartDate<=? AND "
    "staff.EndDate>=? AND staff.StaffType>=10 AND etype.CamperSignup=1 AND event.EventID NOT IN "
    "(SELECT SignupEventID FROM camperscheduledevents WHERE camperscheduledevents.CamperStaffID=staff.StaffID AND "
    "camperscheduledevents.DayOfCamp>=? AND camperscheduledevents.DayOfCamp<=?)");

// The camper's requests for visible events at one time, best choice first. Bound: day, period, camper.
const QString kHoleRequests = QStringLiteral(
    "SELECT request.EventID, request.Choice, event.MaxCampers FROM request INNER JOIN event ON "
    "request.EventID=event.EventID WHERE event.HiddenEvent=0 AND event.DayOfCamp=? AND event.PeriodID=? AND "
    "request.CamperStaffID=? ORDER BY request.Choice");

}  // namespace

void frmCamperSched::cmdPhase4_Action() {
    if (!Data::PrivUpdate || running_) return;
    const qint64 etype = SelectedEType();
    if (etype == 0) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select an Event Type"));
        return;
    }
    const RunScope run(this);
    bool complete = false;
    {
        const CursorScope cursor;
        complete = FillHoles(etype);
    }
    if (complete) Util5::MessageBox(Util5::Icon::Note, QStringLiteral("Scheduling Complete"));
}

bool frmCamperSched::FillHoles(qint64 etype) {
    const QPointer<frmCamperSched> self(this);
    const QString eol = QStringLiteral("\n");
    txtLog4->clear();
    const QDate first = Data::CampDate(0, Data::DayBegin).date();
    const QDate last = Data::CampDate(0, Data::DayEnd).date();
    Data::RowSet holes;
    if (!Data::DBSelect(holes, kHoles,
                        {etype, Data::DayBegin, Data::DayEnd, first, last, Data::DayBegin, Data::DayEnd}))
        return false;
    for (; !holes.AtEnd(); holes.MoveNext()) {
        const qint64 hole = holes.IntegerValue(QStringLiteral("EventID"));
        const qint64 camper = holes.IntegerValue(QStringLiteral("StaffID"));
        Append(txtLog4, Events::GetEventDesc(hole, 1, true, true) + QLatin1Char(' ') +
                            People::GetPersonName(camper, false, false) + eol);
        Data::RowSet requests;
        if (!Data::DBSelect(requests, kHoleRequests,
                            {holes.IntegerValue(QStringLiteral("DayOfCamp")),
                             holes.IntegerValue(QStringLiteral("PeriodID")), camper}))
            return false;
        for (; !requests.AtEnd(); requests.MoveNext()) {
            const qint64 event = requests.IntegerValue(QStringLiteral("EventID"));
            // A maximum of 0 never has room.
            if (Events::GetEventCamperCount(event) < requests.IntegerValue(QStringLiteral("MaxCampers"))) {
                const qint64 choice = requests.IntegerValue(QStringLiteral("Choice"));
                const QString desc = Events::GetEventDesc(event, 1, true, true);
                if (Events::CamperQualified(camper, event, true)) {
                    Place(event, camper, quint8(choice), Events::TicketOrigin::SchedulingPhase4, ScheduleGroup);
                    Append(txtLog4,
                           QStringLiteral("     -->  ") +
                               Util5::E8(desc + QStringLiteral(" (") + QString::number(choice) + QLatin1Char(')')) +
                               eol);
                    break;
                }
                // The reasons end with their own line ends.
                Append(txtLog4,
                       QStringLiteral("     ") + Events::QualityInfo + QStringLiteral(": ") + Util5::E8(desc) + eol);
            }
            Yield();
            if (!self) return false;
        }
        Yield();
        if (!self) return false;
    }
    return true;
}
