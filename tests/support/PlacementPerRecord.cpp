/*
 * Places campers in events for phases 1, 3 and 4 and hides chosen events, one record at a time.
 * Phases 1 and 3 share RunPhase and PlaceCandidates and differ by their rules and log; phase 4
 * goes through FillHoles. The list of candidates or holes is read once at the start, while
 * requests, camper counts and checks are read at each turn, so they reflect the placements made
 * before. Yield lets other events in during a run, so the form may be gone afterwards and is
 * watched through a QPointer.
 */
#include "support/PlacementPerRecord.h"

#include "campers/CamperScheduleStore.h"
#include "campers/frmCamperSched.h"
#include "campers/frmCamperSched_Run.h"
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "events/Events.h"
#include "options/Globals.h"
#include "people/People.h"
#include "platform/ListBox.h"
#include "util/Util5.h"
#include "util/Yield.h"

#include <QPlainTextEdit>
#include <QPointer>

#include <optional>

namespace PlacementPerRecord {

namespace {

using CamperScheduleStore::Candidate;
using CamperScheduleStore::HoleRequest;
using CamperScheduleStore::PhaseRequest;

// An outstanding request: its camper holds no visible ticket in its event.
const QString kOutstanding = QStringLiteral(
    "NOT EXISTS (SELECT 1 FROM ctkt WHERE ctkt.EventID=request.EventID AND ctkt.CamperStaffID=request.CamperStaffID "
    "AND ctkt.Hidden=0)");

// One candidate's requests as they stand now: outstanding first choices (phase 1), or any choice of campers not in
// a visible event at its time (phase 3).
std::optional<QList<PhaseRequest>> EventRequests(CamperScheduleStore::Phase phase, const Candidate& c) {
    Data::RowSet rs;
    // Phase 1 leaves out only campers with a visible ticket in this very event. The other select
    // leaves out campers with a ticket in any visible event of the same day and period, and puts
    // better choices first, so they get the places when room runs out.
    const bool read =
        phase == CamperScheduleStore::Phase::FirstChoices
            ? Data::DBSelect(rs,
                             QStringLiteral("SELECT request.RequestID, request.CamperStaffID, request.Choice FROM "
                                            "request WHERE request.EventID=? AND request.Choice=1 AND ") +
                                 kOutstanding,
                             {c.eventID})
            : Data::DBSelect(
                  rs,
                  QStringLiteral(
                      "SELECT request.RequestID, request.CamperStaffID, request.Choice FROM request WHERE "
                      "request.EventID=? AND NOT EXISTS (SELECT 1 FROM ctkt INNER JOIN event ON "
                      "event.EventID=ctkt.EventID WHERE ctkt.CamperStaffID=request.CamperStaffID AND ctkt.Hidden=0 "
                      "AND event.HiddenEvent=0 AND event.DayOfCamp=? AND event.PeriodID=?) ORDER BY request.Choice"),
                  {c.eventID, c.dayOfCamp, c.periodID});
    // No value means the read failed, which ends the run; an empty list only means that nobody is
    // left to place.
    if (!read) return std::nullopt;
    QList<PhaseRequest> out;
    for (; !rs.AtEnd(); rs.MoveNext())
        out.append({rs.IntegerValue(QStringLiteral("RequestID")), c.eventID,
                    rs.IntegerValue(QStringLiteral("CamperStaffID")), rs.IntegerValue(QStringLiteral("Choice"))});
    return out;
}

// The camper's requests for visible events at one time, best choice first.
std::optional<QList<HoleRequest>> HoleRequests(qint64 dayOfCamp, qint64 periodID, qint64 camper) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT request.EventID, request.Choice, event.MaxCampers FROM request INNER "
                                       "JOIN event ON request.EventID=event.EventID WHERE event.HiddenEvent=0 AND "
                                       "event.DayOfCamp=? AND event.PeriodID=? AND request.CamperStaffID=? ORDER BY "
                                       "request.Choice"),
                        {dayOfCamp, periodID, camper}))
        return std::nullopt;
    QList<HoleRequest> out;
    for (; !rs.AtEnd(); rs.MoveNext())
        out.append({rs.IntegerValue(QStringLiteral("EventID")), rs.IntegerValue(QStringLiteral("Choice")),
                    rs.IntegerValue(QStringLiteral("MaxCampers"))});
    return out;
}

// Every candidate event at its turn, its requests read then and each camper checked and placed on their own.
bool PlaceCandidates(frmCamperSched* w, const frmCamperSched::PhaseRules& rules, qint64 etype, QPlainTextEdit* log,
                     frmCamperSched::PhaseTally& tally) {
    // The log belongs to the form's run too, so neither w nor log may be touched after a Yield
    // until self has been checked.
    const QPointer<frmCamperSched> self(w);
    const bool group = w->ScheduleGroup();
    // Every reason ends with a line end, which the log cuts off.
    const QString eol = QStringLiteral("\n");
    log->clear();
    // requestCount comes from this first read and is not renewed, although the requests themselves
    // are read again at the event's turn.
    const std::optional<QList<Candidate>> candidates =
        CamperScheduleStore::Candidates(rules.phase, etype, Data::Days.DayBegin, Data::Days.DayEnd);
    if (!candidates) return false;
    for (const Candidate& c : *candidates) {
        const qint64 event = c.eventID;
        const qint64 max = c.maxCampers;
        if (!rules.allMustFit && c.requestCount <= 0) continue;
        qint64 count = Events::GetEventCamperCount(event);
        // With allMustFit an event is taken only if its requests number fewer than the free
        // places: with max 20 and count 12, 7 requests are taken and 8 are tallied as too full.
        // Without it one free place is enough, and the loop below stops once the event is full.
        const bool take = rules.allMustFit ? c.requestCount >= 1 && c.requestCount < max - count : count < max;
        if (!take && rules.allMustFit && c.requestCount >= 1)
            tally.AddTooFull(Events::GetEventDesc(event, 1, true, true), c.requestCount, max, count);
        if (take) {
            const std::optional<QList<PhaseRequest>> requests = EventRequests(rules.phase, c);
            if (!requests) return false;
            // The line end goes before the text, not after it, so that a camper's result can still
            // be added to the line with the name.
            frmCamperSched::AppendToLog(log, eol + Util5::E8(Events::GetEventDesc(event, 1, true, true)));
            for (const PhaseRequest& r : *requests) {
                // count is read once per event and then raised with each placement, so it must go
                // up exactly when PlaceCamper succeeds.
                if (!rules.allMustFit && count >= max) break;
                const qint64 camper = r.camperStaffID;
                // Rules that don't use the choice store every placement as choice 1.
                const auto choice = rules.requestChoice ? quint8(r.choice) : quint8(1);
                frmCamperSched::AppendToLog(
                    log, eol + QStringLiteral("    ") + Util5::E8(People::GetPersonName(camper, false, false)));
                const QString result =
                    QStringLiteral(": ") +
                    (rules.requestChoice ? Util5::Ordinal(choice) + QStringLiteral(" Choice ") : QString());
                if (Events::CamperQualified(camper, event, rules.allowOverlap)) {
                    // A placement that fails ends the whole phase, unlike a camper who doesn't
                    // qualify, who is only logged and tallied.
                    if (!CamperScheduleStore::PlaceCamper(event, camper, choice, rules.origin, group)) return false;
                    ++count;
                    ++tally.placed;
                    frmCamperSched::AppendToLog(log, result + QStringLiteral("Scheduled"));
                } else {
                    ++tally.refused;
                    // The reasons are in a global that CamperQualified fills, so they are copied
                    // before another check or a Yield can replace them.
                    QString reasons = Events::QualityInfo;
                    reasons.chop(eol.size());
                    frmCamperSched::AppendToLog(log, result + reasons);
                }
                Yield();
                // Returning false here also keeps RunPhase from showing its completion message for
                // a form that is gone.
                if (!self) return false;
            }
        }
        Yield();
        if (!self) return false;
    }
    return true;
}

// The checks come before anything is changed: the user must have the update right, no run may be
// under way on this form, and an event type must be selected (0 means none). The Running test
// matters because Yield can let a second click through while the first run is still working.
void RunPhase(frmCamperSched* w, const frmCamperSched::PhaseRules& rules, QPlainTextEdit* log) {
    if (!Data::Session.PrivUpdate || w->Running()) return;
    const qint64 etype = w->SelectedEType();
    if (etype == 0) return;
    const RunScope run(w);
    frmCamperSched::PhaseTally tally;
    bool complete = false;
    {
        // The inner block ends the wait cursor before the message box opens.
        const Globals::WaitCursorScope cursor;
        complete = PlaceCandidates(w, rules, etype, log, tally);
    }
    // False stands for a failed read, a failed placement or a closed form; in each case the run
    // ends without a completion message.
    if (!complete) return;
    // The explanation is worked out only if the rules ask for it and nobody was placed; the tally
    // holds what the run refused or found too full.
    const QString why =
        rules.explainNone && tally.placed == 0 ? frmCamperSched::WhyNonePlaced(tally, etype) : QString();
    Util5::MessageBox(Util5::Icon::Note, rules.completion, why);
}

// Hole by hole: the camper's requests at its time read then, each event's count and the camper's check on their own.
bool FillHoles(frmCamperSched* w, qint64 etype) {
    const QPointer<frmCamperSched> self(w);
    const bool group = w->ScheduleGroup();
    QPlainTextEdit* log = w->txtLog4;
    const QString eol = QStringLiteral("\n");
    log->clear();
    // The day numbers of the range are also turned into calendar dates, as Holes takes both.
    const QDate first = Data::CampDate(0, Data::Days.DayBegin).date();
    const QDate last = Data::CampDate(0, Data::Days.DayEnd).date();
    const std::optional<QList<CamperScheduleStore::Hole>> holes =
        CamperScheduleStore::Holes(etype, Data::Days.DayBegin, Data::Days.DayEnd, first, last);
    if (!holes) return false;
    for (const CamperScheduleStore::Hole& h : *holes) {
        const qint64 camper = h.camperStaffID;
        // Here each entry ends with its own line end, because it is written whole; in
        // PlaceCandidates a line is finished later.
        frmCamperSched::AppendToLog(log, Events::GetEventDesc(h.eventID, 1, true, true) + QLatin1Char(' ') +
                                             People::GetPersonName(camper, false, false) + eol);
        const std::optional<QList<HoleRequest>> requests = HoleRequests(h.dayOfCamp, h.periodID, camper);
        if (!requests) return false;
        for (const HoleRequest& r : *requests) {
            const qint64 event = r.eventID;
            // A maximum of 0 never has room.
            if (Events::GetEventCamperCount(event) < r.maxCampers) {
                const QString desc = Events::GetEventDesc(event, 1, true, true);
                // Overlap is always allowed in this phase, where phases 1 and 3 take it from their
                // rules.
                if (Events::CamperQualified(camper, event, true)) {
                    if (!CamperScheduleStore::PlaceCamper(event, camper, quint8(r.choice),
                                                          Events::TicketOrigin::SchedulingPhase4, group))
                        return false;
                    frmCamperSched::AppendToLog(
                        log, QStringLiteral("     -->  ") +
                                 Util5::E8(desc + QStringLiteral(" (") + QString::number(r.choice) + QLatin1Char(')')) +
                                 eol);
                    // A hole takes one event at most. As the requests come best choice first, the
                    // camper gets the best one that has room and accepts them: if choice 1 is full
                    // and choice 2 refuses, choice 3 is tried.
                    break;
                }
                // The reasons end with their own line ends.
                frmCamperSched::AppendToLog(
                    log, QStringLiteral("     ") + Events::QualityInfo + QStringLiteral(": ") + Util5::E8(desc) + eol);
            }
            // Reached for a full event as well as for a refused camper, so a long list of requests
            // doesn't block the form.
            Yield();
            if (!self) return false;
        }
        Yield();
        if (!self) return false;
    }
    return true;
}

}  // namespace

void Phase1(frmCamperSched* w) {
    RunPhase(w, frmCamperSched::Phase1Rules(), w->txtLog1);
}

void Phase3(frmCamperSched* w) {
    RunPhase(w, frmCamperSched::Phase3Rules(), w->txtLog3);
}

// Makes the same checks as RunPhase but keeps no tally, so the closing message gives no reasons
// when nobody was placed.
void Phase4(frmCamperSched* w) {
    if (!Data::Session.PrivUpdate || w->Running()) return;
    const qint64 etype = w->SelectedEType();
    if (etype == 0) return;
    const RunScope run(w);
    bool complete = false;
    {
        const Globals::WaitCursorScope cursor;
        complete = FillHoles(w, etype);
    }
    if (complete) Util5::MessageBox(Util5::Icon::Note, QStringLiteral("Scheduling Complete"));
}

// Hides the events selected in the closing list, whose first column holds the event's number. The
// block around the loop ends the run before the list is refreshed.
void HideSelected(frmCamperSched* w) {
    if (!Data::Session.PrivUpdate || w->Running()) return;
    const QPointer<frmCamperSched> self(w);
    bool any = false;
    {
        const RunScope run(w);
        // The numbers are collected before the first event is hidden, since the list or its
        // selection may change during a Yield.
        QList<qint64> chosen;
        for (int r = 0; r < w->lstClose->RowCount(); ++r)
            if (w->lstClose->topLevelItem(r)->isSelected()) chosen.append(w->lstClose->Cell(r, 0).toLongLong());
        any = !chosen.isEmpty();
        for (qint64 event : std::as_const(chosen)) {
            // A failure stops the rest but still leads to the refresh below, as earlier events may
            // already be hidden.
            if (!Events::HideEvent(event, true)) break;
            Yield();
            if (!self) return;
        }
    }
    // With nothing selected there is nothing to refresh, and self covers a form closed in the
    // meantime.
    if (self && any) w->UpdateEventsToClose();
}

}  // namespace PlacementPerRecord
