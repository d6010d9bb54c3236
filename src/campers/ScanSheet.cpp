/*
 * Runs the scanning state machine in two calls: Gather looks up what the database knows about a
 * code, then Step picks the outcome from those facts without reading anything itself. Both need
 * the same state and code, because Gather fills just the facts that state's handler will use. From
 * Idle, a sheet code opens a sheet and a camper code selects a camper; code "U0000" closes the
 * sheet, and a next-or-clear code releases the camper. The Outcome carries the new state, the
 * feedback and the kind of write wanted, but no write is done here.
 */
#include "campers/ScanSheet.h"

#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "events/Events.h"
#include "people/People.h"
#include "people/People_Barcode.h"

namespace ScanSheet {

namespace {

const QString kInvalid = QStringLiteral("Unrecognized or invalid barcode");
const QString kComplete = QStringLiteral("Signup Sheet complete");

// The state passed in becomes the next one, so a refusal keeps the mode; what the caller changed
// in it beforehand is kept as well.
Outcome Refuse(const State& state, const QString& info) {
    Outcome out;
    out.next = state;
    out.setInfo = true;
    out.info = info;
    out.beeps = kErrorBeeps;
    return out;
}

Outcome Say(const State& next, const QString& info) {
    Outcome out;
    out.next = next;
    out.setInfo = true;
    out.info = info;
    return out;
}

// With setInfo left false, the earlier message stays on screen and no beep sounds.
Outcome Unchanged(const State& state) {
    Outcome out;
    out.next = state;
    return out;
}

Outcome FromIdle(const State& state, const ScanCode::Code& code, const Facts& facts) {
    using ScanCode::Kind;
    if (code.kind == Kind::Sheet) {
        // "U0000" with no sheet open has nothing to close and is ignored without an error.
        if (code.number <= 0) return Unchanged(state);
        // The failed read has already been reported, so a second message would only hide the
        // cause.
        if (!facts.eventRead) return Unchanged(state);
        // A sheet of no event could check none of its campers.
        if (!facts.eventFound) return Refuse(state, kInvalid);
        State next = state;
        next.EventID = code.number;
        next.ScheduleForGroup = facts.eventGroup;
        next.ScanMode = SheetOpen;
        return Say(next, QStringLiteral("Signup Sheet ") + facts.eventDesc);
    }
    // A bare number is refused here; it counts as a camper only while a sheet is open.
    if (code.kind == Kind::Person && !facts.plainNumber) {
        State next = state;
        next.StaffID = facts.person;
        next.ScanMode = CamperSelected;
        return Say(next, facts.name);
    }
    return Refuse(state, kInvalid);
}

Outcome FromSheet(State state, const ScanCode::Code& code, const Facts& facts) {
    using ScanCode::Kind;
    // Cleared before the checks, so a refused code does not leave the previous label's camper in
    // the state.
    state.StaffID = 0;
    if (code.kind == Kind::Sheet) {
        // Number 0 closes the sheet. Any other sheet code is refused and the current sheet stays
        // open, so later labels still go to the event they were going to.
        if (code.number != 0) return Refuse(state, QStringLiteral("Complete one signup sheet before starting another"));
        state.ScanMode = Idle;
        return Say(state, kComplete);
    }
    if (code.kind != Kind::Person) return Refuse(state, kInvalid);
    // A number nobody carries keeps the sheet open: closing it would send the sheet's later labels, and maybe
    // the next header, to the idle state unheard.
    if (facts.person == 0) return Refuse(state, kInvalid);
    state.StaffID = facts.person;
    // The right is tested before the qualification because Gather skips the qualification check
    // without it; in the other order the camper would be refused with an empty reason.
    if (!facts.mayUpdate) return Refuse(state, QStringLiteral("You are not allowed to change the schedule"));
    if (!facts.qualified) return Refuse(state, facts.name + QStringLiteral(": ") + facts.reasons);
    Outcome out = Say(state, QStringLiteral("Added Camper ") + facts.name);
    // The flag was stored when the sheet was opened, so its labels are all written the same way
    // without reading the event type again.
    out.write = state.ScheduleForGroup ? Write::TicketGroup : Write::Ticket;
    return out;
}

Outcome FromCamper(State state, const ScanCode::Code& code, const Facts& facts) {
    using ScanCode::Kind;
    switch (code.kind) {
        case Kind::Permission: {
            // A camper code that nobody holds still leads to this mode with StaffID 0, and the
            // permission code is stopped here.
            if (state.StaffID == 0) return Refuse(state, QStringLiteral("No camper selected!"));
            if (!facts.mayUpdate || !facts.mayPermission)
                return Refuse(state, QStringLiteral("You are not allowed to change camper qualifications"));
            // Serves twice: as the answer for an activity that was not found, and as the text to
            // show if saving the permission fails.
            const QString failed = QStringLiteral("Error adding permission for ") + facts.actDesc;
            // An activity that is not there would get a permission row of its own.
            if (!facts.actFound) return Say(state, failed);
            if (facts.hasPermission) return Say(state, QStringLiteral("Already has Permission for ") + facts.actDesc);
            Outcome out = Say(state, QStringLiteral("Added Permission for ") + facts.actDesc);
            // The success text is set before anything is saved, so failedInfo must go along to
            // replace it.
            out.write = Write::Permission;
            out.actID = code.number;
            out.failedInfo = failed;
            return out;
        }
        case Kind::Person:
            // A bare number leaves the selected camper in place; only a "C" code switches to
            // another one.
            if (facts.plainNumber) return Unchanged(state);
            state.StaffID = facts.person;
            return Say(state, facts.name);
        case Kind::NextOrClear:
            state.ScanMode = Idle;
            state.StaffID = 0;
            return Say(state, QStringLiteral("Next camper"));
        case Kind::Sheet:
            // A header here would be lost, and its sheet's labels read as camper cards.
            if (code.number > 0) return Refuse(state, kInvalid);
            return Unchanged(state);
        default:
            return Unchanged(state);
    }
}

}  // namespace

Outcome Step(const State& state, const ScanCode::Code& code, const Facts& facts) {
    switch (state.ScanMode) {
        case SheetOpen:
            return FromSheet(state, code, facts);
        case CamperSelected:
            return FromCamper(state, code, facts);
        // Idle and any unknown mode value are both handled as idle.
        default:
            return FromIdle(state, code, facts);
    }
}

Facts Gather(const State& state, const ScanCode::Code& code, bool plainNumber) {
    Facts f;
    f.plainNumber = plainNumber;
    f.mayUpdate = Data::Session.PrivUpdate;
    f.mayPermission = Data::Session.PrivPermission;
    using ScanCode::Kind;
    const qint64 mode = state.ScanMode;
    // Bare numbers are looked up just for an open sheet, since the other two handlers turn them
    // away without asking who holds them.
    if (code.kind == Kind::Person && (mode == SheetOpen || !plainNumber)) {
        f.person = People::LookupBarcode(code.number);
        if (f.person != 0) f.name = People::GetPersonName(f.person, false, false);
        if (mode == SheetOpen && f.person != 0 && f.mayUpdate) {
            f.qualified = Events::CamperQualified(f.person, state.EventID, true);
            // The reasons are copied straight after the check, since they sit in a shared variable
            // and not in its result.
            if (!f.qualified) f.reasons = Events::QualityInfo;
        }
    } else if (code.kind == Kind::Sheet && mode == Idle && code.number > 0) {
        Data::RowSet rs;
        if (!Data::DBSelect(rs,
                            QStringLiteral("SELECT event.EventID, etype.SchedCampersForGroup FROM event LEFT JOIN "
                                           "etype ON event.ETypeID=etype.ETypeID WHERE event.EventID=?"),
                            {code.number}))
            return f;
        f.eventRead = true;
        f.eventFound = !rs.AtEnd();
        if (f.eventFound) {
            f.eventGroup = rs.BooleanValue(QStringLiteral("SchedCampersForGroup"));
            rs.Close();
            f.eventDesc = Events::GetEventDesc(code.number, 1, true, true);
        }
    } else if (code.kind == Kind::Permission && mode == CamperSelected && state.StaffID != 0 && f.mayUpdate &&
               f.mayPermission) {
        Data::RowSet rs;
        if (!Data::DBSelect(rs, QStringLiteral("SELECT ActID FROM act WHERE ActID=?"), {code.number})) return f;
        f.actFound = !rs.AtEnd();
        rs.Close();
        f.actDesc = Events::GetActDesc(code.number);
        if (f.actFound) f.hasPermission = People::CheckPermission(state.StaffID, code.number);
    }
    return f;
}

}  // namespace ScanSheet
