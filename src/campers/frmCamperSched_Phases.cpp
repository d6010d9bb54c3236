// The automatic phases of the camper-scheduling wizard and "Schedule Selected": everything that writes tickets.
#include "campers/frmCamperSched.h"
#include "campers/frmCamperSched_Run.h"

#include "data/Data_Calendar.h"
#include "campers/CamperScheduleStore.h"
#include "data/Data_Session.h"
#include "data/Data_ConnectionLost.h"
#include "events/CamperPlacement.h"
#include "events/Events.h"
#include "events/Events_Sets.h"
#include "util/Debug.h"
#include "options/Globals.h"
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

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace {

// A run's log as the user sees it while the run goes, and as it stands once the step is written: a placement's lines
// stand only when it was stored. One that no longer fitted is passed over as a full event is (nothing is shown for
// it), as is one whose request another user removed meanwhile (as a camper who never asked), one that the rows as
// stored at the write refuse (another user booked the camper at that time, or changed what qualified him) reads as a
// camper refused for it, with the reasons; when the step could not be stored every placement says so.
class RunLog {
public:
    // The box is borrowed and used without a check, so a caller must stop using the log once its
    // window is gone.
    explicit RunLog(QPlainTextEdit* box) : box_(box) {}
    // The lines of a placement, what stands for them when nothing was stored, and the refusal's lines made from
    // the reasons (as QualityInfo gives them) when it was refused at the write.
    using Refusal = std::function<QString(const QString& reasons)>;
    // Text added here belongs to no placement. The -1 tells Settle to keep it whatever the write
    // brings, as with headings and refusals found before the write.
    void Add(const QString& text) { Piece({text, -1, QString(), Refusal()}); }
    // The number is the one CamperPlacement::Place returned; Settle uses it to ask what became of
    // the placement.
    void AddPlacement(int placement, const QString& text, const QString& unstored, Refusal refused) {
        Piece({text, placement, unstored, std::move(refused)});
    }
    // What waits is shown now.
    void Flush() {
        if (!pending_.isEmpty()) frmCamperSched::AppendToLog(box_, pending_);
        pending_.clear();
    }
    // The log once the step is written (stored) or not; shown again only when it differs from what stands.
    void Settle(const Events::CamperPlacement& placement, bool stored) {
        // The final text is put together from all the pieces and not from the box. Take a heading,
        // placement 0 stored and placement 1 left out without reasons: the result is the heading
        // and the line of placement 0, and changed makes the box show it.
        QString text;
        bool changed = false;
        for (const Entry& e : std::as_const(pieces_)) {
            if (e.placement < 0) {
                text += e.text;
            } else if (!stored) {
                text += e.unstored;
                // The reasons for refusal are not asked for when the step failed; each placement
                // then reads as its unstored text.
                changed = true;
            } else if (const QString reasons = placement.Refused(e.placement); !reasons.isEmpty()) {
                // Refused is asked before LeftOut, so that a placement which answers to both shows
                // its reasons and does not vanish silently.
                text += e.refused(reasons);
                changed = true;
            } else if (placement.LeftOut(e.placement)) {
                // Nothing is added to the text; the missing line alone is what makes the box need
                // an update.
                changed = true;
            } else {
                text += e.text;
            }
        }
        if (!stored) text += QStringLiteral("\nNothing of this run was stored: no camper was placed.\n");
        // Pieces still waiting are dropped, and an unchanged log is not written again. A caller
        // therefore has to Flush before it settles, or its last lines would never be shown.
        pending_.clear();
        if (changed || !stored) box_->setPlainText(text);
    }

private:
    struct Entry {
        QString text;
        int placement;
        QString unstored;
        // Empty for text from Add; Settle calls it for entries with a placement number only.
        Refusal refused;
    };
    void Piece(const Entry& e) {
        // Each piece is kept twice: in pieces_ for the final text and in pending_ until the next
        // Flush.
        pieces_.append(e);
        pending_ += e.text;
    }
    QPlainTextEdit* box_;
    QList<Entry> pieces_;
    QString pending_;
};

// Writes a run's step, then settles its log and tally: a placement not stored is not counted, and one refused at
// the write is counted as refused.
bool WriteStep(Events::CamperPlacement& placement, RunLog& runLog, const QList<int>& placements,
               frmCamperSched::PhaseTally& tally) {
    // The tally counted each placement when it was made, so it is corrected here. With 10 placed
    // and 2 refused, two left out, one of them with reasons, give 8 placed and 3 refused. If
    // nothing was stored, each placement is taken off and the refused count stays. The log is
    // settled in both cases, and false keeps the caller from reporting completion.
    const bool stored = placement.Write();
    runLog.Settle(placement, stored);
    for (int placed : placements) {
        if (!stored || placement.LeftOut(placed)) --tally.placed;
        if (stored && !placement.Refused(placed).isEmpty()) ++tally.refused;
    }
    return stored;
}

}  // namespace

void frmCamperSched::AppendToLog(QPlainTextEdit* log, const QString& piece) {
    // A cursor of its own on the document leaves the user's cursor and selection in the log alone.
    // insertText starts no new paragraph, so each piece has to bring its own line ends.
    QTextCursor end(log->document());
    end.movePosition(QTextCursor::End);
    end.insertText(piece);
}

const frmCamperSched::PhaseRules& frmCamperSched::Phase1Rules() {
    // Phase 1 takes an event whole or not at all: its first choices must all fit, an event at the
    // same time is not allowed, and tickets are written as choice 1. If none is placed, the user
    // is told why.
    static const PhaseRules rules{
        .phase = CamperScheduleStore::Phase::FirstChoices,
        .requestsByTime = false,
        .allMustFit = true,
        .allowOverlap = false,
        .busy = Events::CamperPlacement::Busy::AnyEvent,
        .origin = Events::TicketOrigin::SchedulingPhase1,
        .requestChoice = false,
        .debugLine = true,
        .completion = QStringLiteral("Phase 1 Scheduling Complete"),
        .explainNone = true,
    };
    return rules;
}

const frmCamperSched::PhaseRules& frmCamperSched::Phase3Rules() {
    // Phase 3 fills places one by one: it goes by who is still free at the event's time, allows
    // overlap, counts visible events alone as busy and writes each request's own choice number.
    static const PhaseRules rules{
        .phase = CamperScheduleStore::Phase::AnyChoice,
        .requestsByTime = true,
        .allMustFit = false,
        .allowOverlap = true,
        .busy = Events::CamperPlacement::Busy::VisibleEvent,
        .origin = Events::TicketOrigin::SchedulingPhase3,
        .requestChoice = true,
        .debugLine = false,
        .completion = QStringLiteral("Phase 3 Scheduling Complete"),
    };
    return rules;
}

void frmCamperSched::PhaseTally::AddTooFull(const QString& desc, qint64 requests, qint64 max, qint64 count) {
    // An event can hold more campers than its maximum, so free places stop at 0: a maximum of 20
    // with 23 campers reads "0 of 20 places free". The numbers go into the literal before desc is
    // joined to it, so a percent sign in a description is not taken for a marker.
    tooFull << desc + QStringLiteral(": %1 first choices, %2 of %3 places free")
                          .arg(requests)
                          .arg(std::max<qint64>(0, max - count))
                          .arg(max);
}

bool frmCamperSched::Event_CancelClose() {
    if (!running_) return false;
    closeAfterRun_ = true;
    return true;
}

void frmCamperSched::cmdPhase1_Action() {
    if (!Data::Session.PrivUpdate || running_) return;
    RunPhase(Phase1Rules(), txtLog1);
}

void frmCamperSched::cmdPhase3_Action() {
    if (!Data::Session.PrivUpdate || running_) return;
    RunPhase(Phase3Rules(), txtLog3);
}

void frmCamperSched::RunPhase(const PhaseRules& rules, QPlainTextEdit* log) {
    const qint64 etype = SelectedEType();
    if (etype == 0) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select an Event Type"));
        return;
    }
    // Held until the method returns, so the wizard still counts as running while the completion
    // message is up.
    const RunScope run(this);
    bool complete = false;
    {
        // Its own block gives the normal cursor back before a message box opens.
        const Globals::WaitCursorScope cursor;
        complete = PlaceCandidates(rules, etype, log);
    }
    // False covers a failed read, a step that was not stored and a window deleted during a yield.
    // In the last case no member may be touched any more, so tally_ is read after this line only.
    if (!complete) return;
    const QString why = rules.explainNone && tally_.placed == 0 ? WhyNonePlaced(tally_, etype) : QString();
    Util5::MessageBox(Util5::Icon::Note, rules.completion, why);
}

// Meant for a run that placed nothing: the wording about refusals would be wrong if even one
// camper had been placed. Several causes can hold at once, and each adds its own lines.
QString frmCamperSched::WhyNonePlaced(const PhaseTally& tally, qint64 etype) {
    QStringList lines{QStringLiteral("No request could be placed.")};
    if (tally.refused > 0)
        lines << QStringLiteral("Every camper of the events with room was refused: the reasons are in the log.");
    if (!tally.tooFull.isEmpty()) {
        const QString bunks =
            Data::Days.BunkWordPlural.isEmpty() ? QStringLiteral("bunks") : Data::Days.BunkWordPlural.toLower();
        lines << QStringLiteral(
                     "%1 events have no more free places than first choices (campers who come with their "
                     "%2 take places too). Phase 3 places requests one by one while places remain:")
                     .arg(tally.tooFull.size())
                     .arg(bunks);
        // Keeps the message box short: with 7 events that were too full, five are listed and the
        // last line says "and 2 more".
        constexpr qsizetype kShown = 5;
        for (const QString& e : tally.tooFull.mid(0, kShown)) lines << QStringLiteral("    ") + e;
        if (tally.tooFull.size() > kShown)
            lines << QStringLiteral("    and %1 more").arg(tally.tooFull.size() - kShown);
    }
    // If this read fails, its two lines are left out and the rest of the explanation still stands.
    const std::optional<CamperScheduleStore::FirstChoicesLeftOut> left =
        CamperScheduleStore::LeftOutEvents(etype, Data::Days.DayBegin, Data::Days.DayEnd);
    if (left && left->noPlaces > 0)
        lines << QStringLiteral("%1 events with first choices have no places (Max Campers is 0).").arg(left->noPlaces);
    if (left && left->hidden > 0)
        lines << QStringLiteral("%1 hidden events with first choices are left out.").arg(left->hidden);
    // One line means that none of the causes above applied, as only the opening sentence is there.
    if (lines.size() == 1)
        lines << QStringLiteral("No event of this type in the active days has a first choice still to place.");
    return lines.join(QLatin1Char('\n'));
}

bool frmCamperSched::PlaceCandidates(const PhaseRules& rules, qint64 etype, QPlainTextEdit* log) {
    const QPointer<frmCamperSched> self(this);
    // Read once, so that a change made while the run yields cannot treat later campers differently
    // from earlier ones.
    const bool group = scheduleGroup_;
    // Every reason ends with a line end, which the log cuts off.
    const QString eol = QStringLiteral("\n");
    log->clear();
    // Cleared together with the log before the first read, so a run that fails early does not
    // leave the previous run's numbers.
    tally_ = {};
    struct Request {
        qint64 camper;
        quint8 choice;
    };
    const std::optional<QList<CamperScheduleStore::Candidate>> candidates =
        CamperScheduleStore::Candidates(rules.phase, etype, Data::Days.DayBegin, Data::Days.DayEnd);
    if (!candidates) return false;
    QList<qint64> eventIDs;
    for (const CamperScheduleStore::Candidate& c : *candidates) eventIDs.append(c.eventID);
    // The requests of all candidates are read at once and sorted by event below, so the loop needs
    // no read per event.
    const std::optional<QList<CamperScheduleStore::PhaseRequest>> all =
        CamperScheduleStore::AllRequests(rules.phase, eventIDs);
    if (!all) return false;
    QHash<qint64, QList<Request>> requests;
    // A set, because a camper who asked for several events must be loaded once.
    QSet<qint64> campers;
    for (const CamperScheduleStore::PhaseRequest& r : *all) {
        requests[r.eventID].append({r.camperStaffID, quint8(r.choice)});
        campers.insert(r.camperStaffID);
    }
    Events::CamperPlacement placement;
    placement.AsChosen();
    // Tells the placement what kind of request must still stand at the write: a first choice in
    // phase 1, any choice in phase 3. Like AsChosen, it is set before Load.
    placement.AsRequested(rules.phase == CamperScheduleStore::Phase::FirstChoices
                              ? Events::CamperPlacement::Asked::FirstChoice
                              : Events::CamperPlacement::Asked::AnyChoice);
    if (!placement.Load(eventIDs, QList<qint64>(campers.cbegin(), campers.cend()), group)) return false;

    RunLog runLog(log);
    QList<int> placements;
    for (const CamperScheduleStore::Candidate& c : *candidates) {
        // Phase 3 passes over events without requests at once. In phase 1 they go on to the debug
        // line and fail the test for taking them.
        if (!rules.allMustFit && c.requestCount <= 0) continue;
        // Asked at the event's turn and not taken from the candidate, so that placements made
        // earlier in this run can count.
        qint64 count = placement.CamperCount(c.eventID);
        if (rules.debugLine && Data::Session.ShowDebugInfo)
            Debug::Print(placement.Desc(c.eventID) + QStringLiteral("   Camper Count: ") + QString::number(count) +
                         QStringLiteral("   Request Count: ") + QString::number(c.requestCount) +
                         QStringLiteral("   Max campers: ") + QString::number(c.maxCampers));
        // Phase 1 needs more free places than requests, not just as many: with a maximum of 12 and
        // 8 campers, 3 requests are taken but 4 are not, since 4 < 4 fails. Phase 3 needs one free
        // place, so 11 of 12 is taken and 12 of 12 is not.
        const bool take =
            rules.allMustFit ? c.requestCount >= 1 && c.requestCount < c.maxCampers - count : count < c.maxCampers;
        if (!take && rules.allMustFit && c.requestCount >= 1)
            tally_.AddTooFull(placement.Desc(c.eventID), c.requestCount, c.maxCampers, count);
        if (take) {
            // The event's requests as they stand at its turn: still outstanding (phase 1), or of campers not yet
            // in a visible event at that time (phase 3).
            QList<Request> turn;
            // An event without requests gives an empty list. The filter matters because the
            // requests were read before the loop: a camper placed a few events ago may no longer
            // need this one.
            for (const Request& r : requests.value(c.eventID))
                if (rules.requestsByTime ? !placement.BusyInVisibleEvent(r.camper, c.dayOfCamp, c.periodID)
                                         : !placement.InEvent(c.eventID, r.camper))
                    turn.append(r);
            runLog.Add(eol + Util5::E8(placement.Desc(c.eventID)));
            // Shows the event's heading before its first camper is dealt with.
            runLog.Flush();
            for (const Request& r : std::as_const(turn)) {
                // Phase 3 stops as soon as the event is full. With a maximum of 12 and 10 campers,
                // the first two who qualify are placed and the rest get no line; a refused camper
                // uses no place, so the next one has a chance.
                if (!rules.allMustFit && count >= c.maxCampers) break;
                const quint8 choice = rules.requestChoice ? r.choice : quint8(1);
                const QString line =
                    eol + QStringLiteral("    ") + Util5::E8(placement.Name(r.camper)) + QStringLiteral(": ") +
                    (rules.requestChoice ? Util5::Ordinal(choice) + QStringLiteral(" Choice ") : QString());
                if (placement.Qualified(r.camper, c.eventID, rules.allowOverlap)) {
                    // Nothing is stored yet: Place returns a number for the placement, and
                    // WriteStep writes them all together after the last event.
                    const int placed = placement.Place(c.eventID, r.camper, false, choice, rules.origin, group,
                                                       Events::CamperPlacement::Room::Checked, rules.busy);
                    placements << placed;
                    Data::Session.EventCamperListStale = true;
                    ++count;
                    ++tally_.placed;
                    // Three outcomes are prepared now because the real one is known only after the
                    // write. The lambda copies line and eol, as it runs when this pass of the loop
                    // is long over.
                    runLog.AddPlacement(placed, line + QStringLiteral("Scheduled"), line + QStringLiteral("Not placed"),
                                        [line, eol](QString reasons) {
                                            reasons.chop(eol.size());
                                            return line + reasons;
                                        });
                } else {
                    ++tally_.refused;
                    // A copy, because the closing line end is cut off and the shared text should
                    // stay as the check left it.
                    QString reasons = Events::QualityInfo;
                    reasons.chop(eol.size());
                    runLog.Add(line + reasons);
                }
                runLog.Flush();
                Yield();
                // A run that cannot finish writes nothing.
                if (!self) return false;
            }
        }
        // Yields for events that were not taken as well, so a long stretch of full ones does not
        // freeze the window.
        Yield();
        if (!self) return false;
    }
    // Reached only when the window lasted through the whole loop, so tally_ and the log can still
    // be used.
    return WriteStep(placement, runLog, placements, tally_);
}

// Unlike the phases, each ticket is stored on its own, so campers placed before a failure keep
// their tickets and the user is told of refusals one by one.
void frmCamperSched::cmdSchedule_Action() {
    if (!Data::Session.PrivUpdate || running_) return;
    // The campers whose tickets were refused: still ticked in the list built again, for another try.
    QSet<qint64> refused;
    {
        const RunScope run(this);
        const QPointer<frmCamperSched> self(this);
        const bool group = scheduleGroup_;
        for (int i = 0; i < lstRequests->RowCount(); ++i) {
            if (!lstRequests->CellCheck(i, kSelect)) continue;
            const qint64 camper = lstRequests->Cell(i, kCamperID).toLongLong();
            const qint64 event = lstRequests->Cell(i, kEventToSchedule).toLongLong();
            // A camper who does not qualify gets a message and is not put into refused, so his
            // tick is not set again; that is kept for tickets that could not be stored.
            if (!Events::CamperQualified(camper, event, true)) {
                Util5::MessageBox(Util5::Icon::Caution, Events::QualityInfo);
            } else if (!CamperScheduleStore::PlaceCamper(event, camper, 1, Events::TicketOrigin::SchedulingPhase2,
                                                         group)) {
                // Told by its door; the others still go, unless the connection is gone.
                refused.insert(camper);
                if (Data::ConnectionLost()) break;
            }
            Yield();
            if (!self) return;
        }
    }
    UpdateRequestList();
    if (refused.isEmpty()) return;
    // The rows are found by camper and not by position, because the rebuilt list may have another
    // order or other rows.
    for (int i = 0; i < lstRequests->RowCount(); ++i)
        if (refused.contains(lstRequests->Cell(i, kCamperID).toLongLong())) lstRequests->SetCellCheck(i, kSelect, true);
    lstRequests_CellAction(0, 0);
}

// ---- Phase 4: the holes left in campers' signup periods ----

void frmCamperSched::cmdPhase4_Action() {
    if (!Data::Session.PrivUpdate || running_) return;
    const qint64 etype = SelectedEType();
    if (etype == 0) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select an Event Type"));
        return;
    }
    // The scope, the wait cursor and the early return work here as in RunPhase; only the work in
    // between differs.
    const RunScope run(this);
    bool complete = false;
    {
        const Globals::WaitCursorScope cursor;
        complete = FillHoles(etype);
    }
    if (!complete) return;
    // holes_ was set by FillHoles in this same run and tells "no hole found" apart from "holes
    // found but none filled".
    const QString why = tally_.placed == 0 ? WhyNoHoleFilled(holes_, etype) : QString();
    Util5::MessageBox(Util5::Icon::Note, QStringLiteral("Scheduling Complete"), why);
}

QString frmCamperSched::WhyNoHoleFilled(qint64 holes, qint64 etype) {
    QStringList lines{QStringLiteral("No empty signup period was filled.")};
    // With holes found, the log already gives the reasons for each, so the reads below are not
    // needed.
    if (holes > 0) {
        lines << QStringLiteral(
                     "%1 empty signup periods were found; no request of their campers at their time has room or "
                     "qualifies: the log shows each.")
                     .arg(holes);
        return lines.join(QLatin1Char('\n'));
    }
    const QString bunks =
        Data::Days.BunkWordPlural.isEmpty() ? QStringLiteral("bunks") : Data::Days.BunkWordPlural.toLower();
    // Asks with the same type, days and dates that FillHoles used, so that the explanation fits
    // the run.
    const std::optional<CamperScheduleStore::HoleSources> sources = CamperScheduleStore::HoleSourcesOf(
        etype, Data::Days.DayBegin, Data::Days.DayEnd, Data::CampDate(0, Data::Days.DayBegin).date(),
        Data::CampDate(0, Data::Days.DayEnd).date());
    if (!sources) return lines.join(QLatin1Char('\n'));
    // The causes are tried from the broadest to the narrowest, and the first that holds is the one
    // told. With 2 signup types, 5 booked events and no staying camper among 30, the message is
    // that none of the 30 campers stays over all the active days.
    if (sources->signupTypes == 0)
        lines << QStringLiteral(
            "No event type with camper signup is a sub-type of this one, so its events are no signup periods: "
            "choose the type of the periods the campers sign up for.");
    else if (sources->bookedEvents == 0)
        lines << QStringLiteral("No event of this type in the active days has %1 booked into it.").arg(bunks);
    else if (sources->stayingCampers == 0)
        lines << QStringLiteral(
                     "Only campers who stay over all the active days are looked at; none of the %1 campers of "
                     "the booked %2 does.")
                     .arg(sources->campers)
                     .arg(bunks);
    else
        lines
            << QStringLiteral("Every camper of the booked %1 already holds an event in each signup period.").arg(bunks);
    return lines.join(QLatin1Char('\n'));
}

bool frmCamperSched::FillHoles(qint64 etype) {
    const QPointer<frmCamperSched> self(this);
    const bool group = scheduleGroup_;
    const QString eol = QStringLiteral("\n");
    txtLog4->clear();
    tally_ = {};
    holes_ = 0;
    const QDate first = Data::CampDate(0, Data::Days.DayBegin).date();
    const QDate last = Data::CampDate(0, Data::Days.DayEnd).date();
    const std::optional<QList<CamperScheduleStore::Hole>> holes =
        CamperScheduleStore::Holes(etype, Data::Days.DayBegin, Data::Days.DayEnd, first, last);
    if (!holes) return false;
    // Stored before the reads that can still fail; the local list ends with this method, but the
    // count is needed for the message.
    holes_ = holes->size();
    QSet<qint64> campers, holeEvents;
    for (const CamperScheduleStore::Hole& h : *holes) {
        campers.insert(h.camperStaffID);
        holeEvents.insert(h.eventID);
    }
    QList<qint64> camperIDs(campers.cbegin(), campers.cend());
    // A QSet has no fixed order, so the IDs are sorted to hand the reads below the same order on
    // each run.
    std::sort(camperIDs.begin(), camperIDs.end());
    const auto requests = CamperScheduleStore::AllHoleRequests(camperIDs, Data::Days.DayBegin, Data::Days.DayEnd);
    if (!requests) return false;
    // Only the requests at a hole's time can be placed; the holes' own events are read for their descriptions.
    QSet<qint64> wanted;
    // A hole is matched by camper, day and period together. A hole without a request at its time
    // gives an empty list and adds no event.
    for (const CamperScheduleStore::Hole& h : *holes)
        for (const CamperScheduleStore::HoleRequest& r : requests->value({h.camperStaffID, h.dayOfCamp, h.periodID}))
            wanted.insert(r.eventID);
    QList<qint64> eventIDs(wanted.cbegin(), wanted.cend());
    std::sort(eventIDs.begin(), eventIDs.end());
    QList<qint64> holeIDs(holeEvents.cbegin(), holeEvents.cend());
    std::sort(holeIDs.begin(), holeIDs.end());
    Events::CamperPlacement placement;
    placement.AsChosen();
    placement.AsRequested(Events::CamperPlacement::Asked::AnyChoice);
    if (!placement.Load(eventIDs, camperIDs, group)) return false;
    // Read separately because the placement is loaded with the requested events alone, and a
    // hole's own event need not be among them.
    const QHash<qint64, QString> holeDescs = Events::GetEventDescs(holeIDs, 1, true, true);

    // The log is shown in pieces as the run goes; the tickets are written at the end, in one step.
    YieldTimer yield;
    RunLog runLog(txtLog4);
    QList<int> placements;
    for (const CamperScheduleStore::Hole& h : *holes) {
        const qint64 camper = h.camperStaffID;
        // Each hole gets its heading, even if no request follows; a heading with nothing below it
        // had no request at that time or only full events.
        runLog.Add(holeDescs.value(h.eventID) + QLatin1Char(' ') + placement.Name(camper) + eol);
        // The requests are tried in the order they were read, and the first with room whose camper
        // qualifies fills the hole.
        for (const CamperScheduleStore::HoleRequest& r : requests->value({camper, h.dayOfCamp, h.periodID})) {
            const qint64 event = r.eventID;
            // A maximum of 0 never has room.
            if (placement.CamperCount(event) >= r.maxCampers) continue;
            const QString desc = placement.Desc(event);
            // Overlap is allowed as in phase 3, and the placement below likewise counts visible
            // events alone as busy.
            if (placement.Qualified(camper, event, true)) {
                const int placed = placement.Place(
                    event, camper, false, quint8(r.choice), Events::TicketOrigin::SchedulingPhase4, group,
                    Events::CamperPlacement::Room::Checked, Events::CamperPlacement::Busy::VisibleEvent);
                Data::Session.EventCamperListStale = true;
                placements << placed;
                ++tally_.placed;
                const QString what =
                    Util5::E8(desc + QStringLiteral(" (") + QString::number(r.choice) + QLatin1Char(')')) + eol;
                // The same three outcomes as in PlaceCandidates, but each text ends with its line
                // end instead of starting with one, so nothing is cut off the reasons.
                runLog.AddPlacement(placed, QStringLiteral("     -->  ") + what,
                                    QStringLiteral("     not placed:  ") + what, [desc, eol](const QString& reasons) {
                                        return QStringLiteral("     ") + reasons + QStringLiteral(": ") +
                                               Util5::E8(desc) + eol;
                                    });
                // One placement is enough for a hole. Should the write refuse it later, the
                // camper's other requests are not tried; the log then shows the refusal.
                break;
            }
            // The reasons end with their own line ends.
            runLog.Add(QStringLiteral("     ") + Events::QualityInfo + QStringLiteral(": ") + Util5::E8(desc) + eol);
        }
        // The window can go away only while events are handled, so it is checked when the timer
        // reports a yield, and the log is brought up to date at the same pace.
        if (yield()) {
            // A run that cannot finish writes nothing.
            if (!self) return false;
            runLog.Flush();
        }
    }
    // Shows what has gathered since the last yield. Settle drops waiting text and leaves an
    // unchanged log alone, so without this the end of a fully stored run would be missing.
    runLog.Flush();
    return WriteStep(placement, runLog, placements, tally_);
}
