// Replication into many weeks as one step: what every week's copy needs is read once, the staff who fail their
// check are asked about before anything is written, and the copies with their tickets are written in one unit, a
// few statements for all the weeks, their change lines after it in the order the copies made one by one have.
#include "events/EventStore.h"

#include "data/Data_Batch.h"
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Transaction.h"
#include "data/RecordCodes.h"
#include "events/Events_Meanwhile.h"
#include "events/CamperPlacement.h"
#include "events/Events.h"
#include "events/Events_Sets.h"
#include "log/Log.h"
#include "log/Log_Batch.h"
#include "util/Util5.h"
#include "util/Yield.h"

#include <QHash>

namespace Events::EventStore {

namespace {

// The columns a copy's row is given after its allocation, in the order of Copy::Values.
const QStringList kCopyColumns = {
    QStringLiteral("Custom"),       QStringLiteral("ActLocID"),    QStringLiteral("ActID"),
    QStringLiteral("ETypeID"),      QStringLiteral("Week"),        QStringLiteral("Day"),
    QStringLiteral("DayOfCamp"),    QStringLiteral("PeriodID"),    QStringLiteral("GroupID"),
    QStringLiteral("ChainEventID"), QStringLiteral("HiddenEvent"), QStringLiteral("TempEvent"),
    QStringLiteral("MinCampers"),   QStringLiteral("MaxCampers"),  QStringLiteral("TargetCampers")};

// What every week's copy holds and how its change line reads, decided once from the window's record: a column is
// changed only where the value differs from the allocated row's, and described then, as one copy at a time does.
struct Copy {
    QString custom;
    qint64 actLocID = 0, actID = 0, etypeID = 0, day = 0, periodID = 0, groupID = 0;
    QString head;  // the description up to the week
    QString tail;  // after the week, without the final "; "

    QVariantList Values(qint64 key, qint64 week) const {
        return {key,      custom,  actLocID, actID,       etypeID,   week,       day,        Data::CampDay(week, day),
                periodID, groupID, 0,        hiddenEvent, tempEvent, minCampers, maxCampers, targetCampers};
    }
    QString Desc(qint64 week) const { return head + QStringLiteral("Week: ") + QString::number(week) + tail; }

    int hiddenEvent = 0, tempEvent = 0;
    qint64 minCampers = 0, maxCampers = 0, targetCampers = 0;
};

qint64 DefaultNumber(const QString& column) {
    return Data::ColumnDefault(RecordCode::Event, column).toLongLong();
}

// False when the activity lookup failed (the user has been told).
bool Decide(EventRecord& edit, Copy& c) {
    c.custom = Data::ColumnDefault(RecordCode::Event, QStringLiteral("Custom")).toString();
    c.actLocID = DefaultNumber(QStringLiteral("ActLocID"));
    c.actID = DefaultNumber(QStringLiteral("ActID"));
    c.etypeID = DefaultNumber(QStringLiteral("ETypeID"));
    c.day = DefaultNumber(QStringLiteral("Day"));
    c.periodID = DefaultNumber(QStringLiteral("PeriodID"));
    c.head = QStringLiteral("New Replicated Event; ");
    // A text left in the disabled custom field (custom box unticked) does not make a custom event.
    if (edit.Custom && !edit.CustomText.isEmpty()) {
        if (edit.CustomText != c.custom) {
            c.head += QStringLiteral("Custom Event: ") + edit.CustomText + QStringLiteral("; ");
            c.custom = edit.CustomText;
            c.actLocID = 0;
            c.actID = 0;
        }
    } else {
        if (edit.ActLocID != c.actLocID) {
            c.head += QStringLiteral("Activity/Location: ") + edit.ActLocText + QStringLiteral("; ");
            c.actLocID = edit.ActLocID;
            if (edit.ActID == 0) {
                std::optional<qint64> act;
                if (!ActOfActLoc(edit.ActLocID, act)) return false;
                edit.ActID = act.value_or(0);
            }
            c.actID = edit.ActID;
        }
        if (edit.ETypeID != c.etypeID) {
            c.head += QStringLiteral("Event Type: ") + edit.ETypeText + QStringLiteral("; ");
            c.etypeID = edit.ETypeID;
        }
    }
    c.tail = QStringLiteral("; ");
    if (edit.Day != c.day) {
        c.tail += QStringLiteral("Day: ") + edit.DayText + QStringLiteral("; ");
        c.day = edit.Day;
    }
    if (edit.PeriodID != c.periodID) {
        c.tail += QStringLiteral("Period: ") + edit.PeriodText + QStringLiteral("; ");
        c.periodID = edit.PeriodID;
    }
    // Another type or place than the loaded event's leaves the group; continuations are never copied.
    c.groupID = edit.Modify.EType || edit.Modify.ActLoc ? 0 : edit.GroupID;
    c.tail += edit.Hidden ? QStringLiteral("Event is Hidden; ") : QStringLiteral("Event is not Hidden; ");
    c.hiddenEvent = edit.Hidden ? 1 : 0;
    c.tail += edit.Temporary ? QStringLiteral("Event is Temporary; ") : QStringLiteral("Event is not Temporary; ");
    c.tempEvent = edit.Temporary ? 1 : 0;
    const auto count = [&](const QString& label, qint64& value, const QString& typed) {
        c.tail += label + typed + QStringLiteral("; ");
        value = Util5::ValInteger(typed);
    };
    count(QStringLiteral("Min Campers: "), c.minCampers, edit.MinCampers);
    count(QStringLiteral("Max Campers: "), c.maxCampers, edit.MaxCampers);
    count(QStringLiteral("Target Campers: "), c.targetCampers, edit.TargetCampers);
    c.tail.chop(2);
    return true;
}

struct StaffAdd {
    int week;  // index into the weeks
    qint64 staffID, level;
    bool flagged;
    bool confirmed;  // the user chose to schedule the person whom the check refused
};

// The staff of the copies whom the check passed without a question before the unit, checked again under their
// locks inside it: a person another user changed meanwhile (his kind, or his stay so that it misses the copy's
// day) is left out of that copy, and the user hears once the unit is stored. The persons locked, and kept those
// that pass; False when a read failed.
bool CheckStaffAgain(const QVector<qint64>& events, const QList<qint64>& days, const QStringList& descs,
                     const StaffTicketStep& staff, QList<StaffAdd>& adds) {
    if (adds.isEmpty()) return true;
    QList<qint64> persons;
    for (const StaffAdd& a : std::as_const(adds)) persons << a.staffID;
    LockedEvents locked;
    if (!LockForTickets({QList<qint64>(events.cbegin(), events.cend()), persons, {}, false, {}}, locked)) return false;
    struct Stay {
        qint64 type;
        QDateTime start, end;
    };
    QHash<qint64, Stay> now;
    if (!Data::DBSelectIn(QStringLiteral("SELECT StaffID, StaffType, StartDate, EndDate FROM staff WHERE StaffID IN "
                                         "(%1)"),
                          persons, [&](Data::RowSet& rs) {
                              for (; !rs.AtEnd(); rs.MoveNext())
                                  now.insert(rs.IntegerValue(QStringLiteral("StaffID")),
                                             {rs.IntegerValue(QStringLiteral("StaffType")),
                                              rs.DateTimeValue(QStringLiteral("StartDate")),
                                              rs.DateTimeValue(QStringLiteral("EndDate"))});
                          }))
        return false;
    QList<StaffAdd> kept;
    QStringList left;
    for (const StaffAdd& a : std::as_const(adds)) {
        const auto stay = now.constFind(a.staffID);
        // One deleted meanwhile is left to InsertStaffTickets, which names it.
        if (a.confirmed || stay == now.cend() ||
            StaffQualifiedOn(stay->type, stay->start, stay->end, Data::CampDate(0, days[a.week]).date())) {
            kept << a;
            continue;
        }
        left << descs[a.week] + QStringLiteral("   ") + staff.Name(a.staffID) + QStringLiteral(": ") +
                    QualityInfo.trimmed();
    }
    adds = kept;
    if (!left.isEmpty())
        Data::AfterCommit([list = left.join(QLatin1Char('\n'))] {
            Util5::MessageBox(Util5::Icon::Caution,
                              QStringLiteral("Another user has changed these staff members meanwhile, so they were "
                                             "not scheduled:"),
                              list);
        });
    return true;
}

}  // namespace

bool ReplicateWeeks(EventRecord& edit, const QList<qint64>& weeks, const std::function<bool()>& carryOn) {
    if (weeks.isEmpty()) return true;
    Copy copy;
    if (!Decide(edit, copy)) return false;

    // The staff check of every week, asked in the order the copies one by one ask it, before the unit opens: no
    // question waits on the user while rows are held.
    QList<qint64> staffIDs;
    for (const StktRecord& s : std::as_const(edit.Stkt))
        if (!s.Deleted) staffIDs << s.StaffID;
    StaffTicketStep staff;
    QList<StaffAdd> staffAdds;
    QList<qint64> days;
    QStringList planned;
    if (!staffIDs.isEmpty()) {
        for (qint64 week : weeks) days << Data::CampDay(week, copy.day);
        planned = DescribePlannedEvents({copy.custom, copy.actID, copy.etypeID, copy.actLocID, copy.periodID}, days);
        if (planned.size() != days.size() || !staff.Read(staffIDs, {})) return false;
        // The copies have no keys yet: each week is checked under a stand-in.
        for (int w = 0; w < weeks.size(); ++w) staff.Expect(-1 - w, Data::CampDate(0, days[w]).date(), planned[w]);
        for (int w = 0; w < weeks.size(); ++w)
            for (const StktRecord& s : std::as_const(edit.Stkt))
                if (!s.Deleted && staff.Check(-1 - w, s.StaffID, false))
                    staffAdds.append({w, s.StaffID, s.Level, s.Flagged != 0, !QualityInfo.isEmpty()});
    }
    Yield();
    if (!carryOn()) return false;

    QList<qint64> bunks;
    for (const BtktRecord& b : std::as_const(edit.Btkt))
        if (!b.Deleted) bunks << b.BunkID;
    bool anyCamper = false;
    for (const CtktRecord& c : std::as_const(edit.Ctkt)) anyCamper |= !c.Deleted;

    const QList<qint64> wantedBunks = bunks;
    // The window's event as it is named, for the sentence when another user deletes it before the copies are made.
    const QString source = edit.EventID != 0 ? GetEventDesc(edit.EventID, 1, true, true) : QString();
    Log::Batch lines;
    QVector<qint64> events, btktIDs, stktIDs;
    QHash<qint64, QString> bunkNames, descs;
    QList<StaffAdd> adds;
    // A run the server rolls back for a deadlock is run again from nothing.
    return Data::RunUnit(QStringLiteral("The copies of the event"), Data::UnitLength::Job, [&] {
        lines = Log::Batch();
        events.clear();
        btktIDs.clear();
        stktIDs.clear();
        bunkNames.clear();
        descs.clear();
        // The copies' place before any event's lock, in the one order.
        if (!LockSlotsInto({copy.actLocID})) return false;
        // Nothing is copied from an event another user deleted meanwhile; locked first, its key is below the copies'.
        if (edit.EventID != 0) {
            LockedEvents original;
            if (!LockEvents({edit.EventID}, original)) return false;
            if (!original.EventThere(edit.EventID)) {
                TellDeleted(DeletedEvent(source));
                return true;
            }
        }
        // The allocation carries the week, so that the new keys are matched to their weeks when read back.
        QList<QVariantList> allocated;
        for (qint64 week : weeks) allocated.append(QVariantList{week});
        if (!Data::AllocItems(RecordCode::Event, {QStringLiteral("Week")}, allocated, events) ||
            !lines.TakeBeforeImages(RecordCode::Event, QList<qint64>(events.cbegin(), events.cend())))
            return false;
        QList<QVariantList> rows;
        for (int w = 0; w < weeks.size(); ++w) rows.append(copy.Values(events[w], weeks[w]));
        // The rows are written before their tickets, so the camper placement sees each copy's own day and period.
        if (!Data::UpdateRows(RecordCode::Event, kCopyColumns, rows) ||
            !lines.TakeImages(RecordCode::Event, QList<qint64>(events.cbegin(), events.cend())))
            return false;

        // The lock order: the copies (new, so nobody waits on them), then the bunks, before any ticket is written. A
        // bunk another user deleted since the window read it gets no ticket.
        LockedEvents locked;
        if (!LockForTickets({QList<qint64>(events.cbegin(), events.cend()), {}, wantedBunks, false, {}}, locked))
            return false;
        bunks.clear();
        for (qint64 bunk : wantedBunks)
            if (locked.bunks.contains(bunk)) bunks << bunk;
        if (bunks.size() != wantedBunks.size()) {
            QStringList gone;
            for (const BtktRecord& b : std::as_const(edit.Btkt))
                if (!b.Deleted && !locked.bunks.contains(b.BunkID))
                    gone << Data::Days.BunkWord + QLatin1Char(' ') + b.BunkName();
            TellDeleted(gone);
        }
        QList<QVariantList> bunkRows;
        for (qint64 event : std::as_const(events))
            for (qint64 bunk : std::as_const(bunks)) bunkRows.append({event, bunk});
        if (!Data::AllocItems(RecordCode::BunkTicket, {QStringLiteral("EventID"), QStringLiteral("BunkID")}, bunkRows,
                              btktIDs) ||
            !lines.TakeImages(RecordCode::BunkTicket, QList<qint64>(btktIDs.cbegin(), btktIDs.cend())))
            return false;
        if (!bunks.isEmpty() &&
            !Data::DBSelectIn(QStringLiteral("SELECT BunkID, `Name` FROM bunk WHERE BunkID IN (%1)"), bunks,
                              [&](Data::RowSet& rs) {
                                  for (; !rs.AtEnd(); rs.MoveNext())
                                      bunkNames.insert(rs.IntegerValue(QStringLiteral("BunkID")),
                                                       rs.StringValue(QStringLiteral("Name")));
                              }))
            return false;

        adds = staffAdds;
        if (!CheckStaffAgain(events, days, planned, staff, adds)) return false;
        QList<NewStaffTicket> staffRows;
        for (const StaffAdd& s : std::as_const(adds)) staffRows.append({events[s.week], s.staffID, s.level, s.flagged});
        if (!InsertStaffTickets(staffRows, lines, stktIDs, [&staff](qint64 id) { return staff.Name(id); }))
            return false;
        if (!bunks.isEmpty() || !adds.isEmpty()) {
            descs = GetEventDescs(QList<qint64>(events.cbegin(), events.cend()), true);
            if (descs.isEmpty()) return false;
        }

        // A week's lines in the order of its copy's making: its bunks and staff, then its campers, and last the
        // copy's own two lines, the save of its row after its tickets. (The row itself is written before the
        // tickets, so that their checks see the copy's own day and period.)
        qsizetype nextBunk = 0, nextStaff = 0;
        const auto ticketLines = [&](int w) {
            const qint64 event = events[w];
            for (qint64 bunk : std::as_const(bunks))
                lines.Add(Log::Phase::After, RecordCode::BunkTicket, Log::Action::Insert, btktIDs[nextBunk++],
                          QStringLiteral("Add ") + Data::Days.BunkWord + QLatin1Char(' ') + bunkNames.value(bunk) +
                              QStringLiteral(" to Event ") + descs.value(event));
            for (; nextStaff < adds.size() && adds[nextStaff].week == w; ++nextStaff)
                AddStaffTicketLine(lines, stktIDs[nextStaff], staff.Name(adds[nextStaff].staffID), descs.value(event));
        };
        const auto eventLines = [&](int w) {
            const QString desc = copy.Desc(weeks[w]);
            lines.Add(Log::Phase::Before, RecordCode::Event, Log::Action::Update, events[w], desc);
            lines.Add(Log::Phase::After, RecordCode::Event, Log::Action::Update, events[w], desc);
        };

        if (anyCamper) {
            QList<qint64> campers;
            for (const CtktRecord& c : std::as_const(edit.Ctkt))
                if (!c.Deleted) campers << c.CamperStaffID;
            // Placed by AddCamperTicket's rules in the window's order, week after week; a week's campers' lines stand
            // between its other tickets' lines and its copy's.
            CamperPlacement placement;
            for (const CtktRecord& c : std::as_const(edit.Ctkt)) placement.Named(c.CamperStaffID, c.CamperName());
            if (!placement.Load(QList<qint64>(events.cbegin(), events.cend()), campers, false)) return false;
            for (int w = 0; w < weeks.size(); ++w) {
                placement.Between([&ticketLines, w] { ticketLines(w); });
                for (const CtktRecord& c : std::as_const(edit.Ctkt))
                    if (!c.Deleted)
                        placement.Place(events[w], c.CamperStaffID, c.Hidden, quint8(c.Choice),
                                        TicketOrigin::ReplicatedEvent, false);
                placement.Between([&eventLines, w] { eventLines(w); });
            }
            if (!placement.Write(&lines)) return false;
        } else {
            for (int w = 0; w < weeks.size(); ++w) {
                ticketLines(w);
                eventLines(w);
            }
        }
        // Inside the unit the lines wait for its commit.
        lines.Write();
        return true;
    });
}

}  // namespace Events::EventStore
