// Loading and saving the event editor's record. Each event row a save writes is compared with its own stored values,
// so what other users changed in elements not ticked survives; the open event's assignment copies and signup units
// are written in the unit that holds its row, and another member of the group takes the open event's stored
// assignments in a unit of its own.
#include "events/EventStore.h"

#include "data/Data_Batch.h"
#include "data/Data_Calendar.h"
#include "data/Data_Change.h"
#include "data/Data_Display.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/Data_Transaction.h"
#include "data/Data_AfterUnit.h"
#include "data/RecordCodes.h"
#include "events/Events_Meanwhile.h"
#include "events/CamperPlacement.h"
#include "events/Events_Sets.h"
#include "util/Debug.h"
#include "log/Log.h"
#include "log/Log_Batch.h"
#include "options/Globals.h"
#include "events/Persons.h"
#include "platform/Clock.h"
#include "schema/BackupRestore_Images.h"
#include "util/Util4.h"
#include "util/Util5.h"

#include <QSet>

namespace Events::EventStore {

namespace {

// The open event's save: the row's values as the window read them, and how far the save came.
struct OpenSave {
    const EventRecord& base;
    Data::SaveResult result;   // Saved once the row is written; Changed or Gone when refused
    bool reachedRows = false;  // got past its checks and began writing: the group's lock follows even on failure
    EventRecord stored;        // Saved: the row's values as written
};

// Stored texts that differ from the window's only in letter case count as unchanged.
bool TextDiffers(const QString& window, const QString& stored) {
    return QString::compare(window, stored, Qt::CaseInsensitive) != 0;
}

// A camper-count field and its column; the change text repeats the field as typed.
struct CountField {
    const QString* typed;
    const char* column;
    const char* label;
};

// Min, Max, Target: the number each field begins with against the stored count, written cut to a whole number.
void ApplyCounts(Data::RowSet& rs, Data::ChangeText& change, const QList<CountField>& fields) {
    for (const CountField& f : fields) {
        const QString column = QString::fromLatin1(f.column);
        if (Util5::Val(*f.typed) == double(rs.IntegerValue(column))) continue;
        rs.SetValue(column, Util5::ValInteger(*f.typed));
        change.Add(QString::fromLatin1(f.label), *f.typed);
    }
}

// Writes a flag column as 1 or 0 when it differs from the stored one; True when written.
bool ApplyFlag(Data::RowSet& rs, const QString& column, bool value) {
    if (rs.BooleanValue(column) == value) return false;
    rs.SetValue(column, Globals::CBoolByte(value));
    return true;
}

// Writes an ID or number column when it differs from the stored one; True when written.
bool ApplyNumber(Data::RowSet& rs, const QString& column, qint64 value) {
    if (rs.IntegerValue(column) == value) return false;
    rs.SetValue(column, value);
    return true;
}

void DebugLine(const QString& text) {
    if (Data::Session.ShowDebugInfo) Debug::Print(text);
}

// Fixed words, whatever the camp calls its levels.
QString LevelPhrase(qint64 level) {
    switch (level) {
        case 0:
        case 1:
            return QStringLiteral("Primary; ");
        case 2:
            return QStringLiteral("Secondary; ");
        case 3:
            return QStringLiteral("Assist; ");
        default:
            return QString();
    }
}

// The nickname alone for a person who goes by it, else first and last name.
QString StaffNameOf(const Data::RowSet& rs) {
    if (rs.BooleanValue(QStringLiteral("UseNickname"))) return rs.StringValue(QStringLiteral("Nickname"));
    return rs.StringValue(QStringLiteral("Firstname")) + QLatin1Char(' ') + rs.StringValue(QStringLiteral("Lastname"));
}

// The ticket's row for editing; False (nothing to write) when the read failed or the row is gone.
bool ReadTicket(Data::RowSet& rs, const QString& sql, qint64 id) {
    if (!Data::DBSelect(rs, sql, {id})) return false;
    if (rs.AtEnd()) {
        // Removed by another user since the window loaded it: it is not made again.
        rs.Close();
        return false;
    }
    rs.Edit();
    return true;
}

// ---- The open event's rows ----

// The event's description in its tickets' change texts, read once per save: the event's row is written after them.
struct TicketDesc {
    qint64 eventID;
    QString text;
    const QString& operator()() {
        if (text.isNull()) text = GetEventDesc(eventID, 1, false, true);
        return text;
    }
};

// A ticket added in the window, written once with its final values (schema columns, UpdateBy and UpdateDate); its
// key, or 0 when it was not written. Its lines are those of a row made blank and then given its values: the blank
// row's image before, the row's after, both made from what was written.
qint64 InsertTicket(qint64 code, QVariantHash values, const QString& text) {
    Data::Insert insert(Data::GetTableName(code));
    for (auto v = values.cbegin(); v != values.cend(); ++v) insert.Set(v.key(), v.value());
    insert.Set(QStringLiteral("Seq"), 0);
    const QDateTime made = Clock::Now();
    if (!Data::DBChange(insert)) return 0;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT LAST_INSERT_ID() AS ID")) || rs.AtEnd()) return 0;
    const qint64 id = rs.IntegerValue(QStringLiteral("ID"));
    const QString key = Data::GetKeyFieldName(code);
    values.insert(key, id);
    const QVariantHash blank{
        {key, id}, {QStringLiteral("UpdateBy"), Data::Session.CurUser}, {QStringLiteral("UpdateDate"), made}};
    Log::Batch lines;
    lines.Add(Log::Phase::Before, code, Log::Action::Update, id, text, BackupRestore::ImageOfValues(code, blank));
    lines.Add(Log::Phase::After, code, Log::Action::Update, id, text, BackupRestore::ImageOfValues(code, values));
    lines.Write();
    return id;
}

void SaveBtkt(EventRecord& e, qint64 index, TicketDesc& desc) {
    BtktRecord& b = e.Btkt[index];
    if (b.BtktID == 0) {
        const qint64 id =
            InsertTicket(RecordCode::BunkTicket,
                         {{QStringLiteral("EventID"), e.EventID},
                          {QStringLiteral("BunkID"), b.BunkID},
                          {QStringLiteral("UpdateBy"), b.UpdateBy},
                          {QStringLiteral("UpdateDate"), e.BtktUpdated[index]}},
                         QStringLiteral("Added ") + Data::Days.BunkWord + QStringLiteral(" to Event ") + desc());
        if (id == 0) return;
        b.BtktID = id;
        b.Changed = false;
        return;
    }
    const qint64 id = b.BtktID;
    Data::RowSet rs;
    if (!ReadTicket(rs, QStringLiteral("SELECT * FROM btkt WHERE `BtktID`=?"), id)) return;
    rs.SetValue(QStringLiteral("EventID"), e.EventID);
    const QString text = QStringLiteral("Updated ") + Data::Days.BunkWord + QStringLiteral(" in Event ") + desc();
    Log::LogItem(Log::Phase::Before, RecordCode::BunkTicket, Log::Action::Update, id, text);
    rs.SetValue(QStringLiteral("BunkID"), b.BunkID);
    rs.SetValue(QStringLiteral("UpdateBy"), b.UpdateBy);
    rs.SetValue(QStringLiteral("UpdateDate"), e.BtktUpdated[index]);
    if (Data::DBSaveRecord(rs)) {
        Log::LogItem(Log::Phase::After, RecordCode::BunkTicket, Log::Action::Update, id, text);
        b.Changed = false;
    }
    rs.Close();
}

// The level and flag a staff ticket's change text names: those that differ from the row's.
QString StaffChange(const QString& text, qint64 level, qint64 flagged, const StktRecord& s) {
    QString out = text;
    if (level != s.Level) out += LevelPhrase(s.Level);
    if (flagged != s.Flagged)
        out +=
            Data::Days.StktFlaggedWord + QStringLiteral(": ") + Globals::YesNo(s.Flagged != 0) + QStringLiteral("; ");
    return out;
}

void SaveStkt(EventRecord& e, qint64 index, TicketDesc& desc) {
    StktRecord& s = e.Stkt[index];
    if (s.StktID == 0) {
        // Named against the blank row a new ticket starts from.
        const qint64 code = RecordCode::StaffTicket;
        const qint64 id =
            InsertTicket(code,
                         {{QStringLiteral("EventID"), e.EventID},
                          {QStringLiteral("StaffID"), s.StaffID},
                          {QStringLiteral("Level"), s.Level},
                          {QStringLiteral("Flagged"), s.Flagged},
                          {QStringLiteral("UpdateBy"), s.UpdateBy},
                          {QStringLiteral("UpdateDate"), e.StktUpdated[index]}},
                         StaffChange(QStringLiteral("Added Staff to Event ") + desc() + QStringLiteral("; "),
                                     Data::ColumnDefault(code, QStringLiteral("Level")).toLongLong(),
                                     Data::ColumnDefault(code, QStringLiteral("Flagged")).toLongLong(), s));
        if (id == 0) return;
        s.StktID = id;
        s.Changed = false;
        return;
    }
    const qint64 id = s.StktID;
    Data::RowSet rs;
    if (!ReadTicket(rs, QStringLiteral("SELECT * FROM stkt WHERE `StktID`=?"), id)) return;
    rs.SetValue(QStringLiteral("EventID"), e.EventID);
    const QString text =
        StaffChange(QStringLiteral("Updated Staff in Event ") + desc() + QStringLiteral("; "),
                    rs.IntegerValue(QStringLiteral("Level")), rs.IntegerValue(QStringLiteral("Flagged")), s);
    Log::LogItem(Log::Phase::Before, RecordCode::StaffTicket, Log::Action::Update, id, text);
    rs.SetValue(QStringLiteral("StaffID"), s.StaffID);
    rs.SetValue(QStringLiteral("Level"), s.Level);
    rs.SetValue(QStringLiteral("Flagged"), s.Flagged);
    rs.SetValue(QStringLiteral("UpdateBy"), s.UpdateBy);
    rs.SetValue(QStringLiteral("UpdateDate"), e.StktUpdated[index]);
    if (Data::DBSaveRecord(rs)) {
        Log::LogItem(Log::Phase::After, RecordCode::StaffTicket, Log::Action::Update, id, text);
        s.Changed = false;
    }
    rs.Close();
}

// All changed camper rows as one step: the stored rows read in one go, the additions placed as AddCamperTicket
// places them, and everything written together with its change-log lines, in the rows' order. False when the step
// could not be written (the user has been told).
bool SaveCamperRows(EventRecord& e) {
    // The changed rows in the window's order, each an addition, a removal or an update of the stored ticket.
    enum class CamperRowKind { Add, Remove, Update };
    struct CamperRow {
        qint64 index;
        CamperRowKind kind;
        bool written = false;
    };
    QList<CamperRow> rows;
    QList<qint64> stored;
    QList<qint64> placed;  // campers added or removed: the placement reads their tickets and names
    for (qint64 i = 0; i < e.Ctkt.size(); ++i) {
        CtktRecord& c = e.Ctkt[i];
        if (!c.Changed) continue;
        if (c.Deleted && c.CtktID == 0) {
            // Added and removed again in this window: nothing stands behind it.
            c.Changed = false;
            continue;
        }
        const CamperRowKind kind = c.Deleted       ? CamperRowKind::Remove
                                   : c.CtktID == 0 ? CamperRowKind::Add
                                                   : CamperRowKind::Update;
        rows.append({i, kind});
        if (kind != CamperRowKind::Add) stored.append(c.CtktID);
        if (kind != CamperRowKind::Update) placed.append(c.CamperStaffID);
    }
    if (rows.isEmpty()) return true;

    // The stored rows as they stand now: a row removed by another user since the window loaded it is not made again.
    struct StoredCamperRow {
        qint64 eventID, camperID, choice;
        bool hidden, noShow;
    };
    QHash<qint64, StoredCamperRow> now;
    if (!Data::DBSelectIn(QStringLiteral("SELECT CtktID, EventID, CamperStaffID, Choice, Hidden, NoShow FROM ctkt "
                                         "WHERE CtktID IN (%1)"),
                          stored, [&now](Data::RowSet& rs) {
                              for (; !rs.AtEnd(); rs.MoveNext())
                                  now.insert(rs.IntegerValue(QStringLiteral("CtktID")),
                                             {rs.IntegerValue(QStringLiteral("EventID")),
                                              rs.IntegerValue(QStringLiteral("CamperStaffID")),
                                              rs.IntegerValue(QStringLiteral("Choice")),
                                              rs.BooleanValue(QStringLiteral("Hidden")),
                                              rs.BooleanValue(QStringLiteral("NoShow"))});
                          }))
        return false;
    CamperPlacement step;
    if (!placed.isEmpty() && !step.Load({e.EventID}, placed, false)) return false;
    for (auto s = now.cbegin(); s != now.cend(); ++s) step.Know(s.key(), s->eventID, s->camperID, s->hidden);

    QString desc;
    for (CamperRow& row : rows) {
        const CtktRecord& c = e.Ctkt[row.index];
        switch (row.kind) {
            case CamperRowKind::Add:
                step.Named(c.CamperStaffID, c.CamperName());
                step.Place(e.EventID, c.CamperStaffID, c.Hidden, quint8(c.Choice), TicketOrigin::Manual, false);
                break;
            case CamperRowKind::Remove:
                step.Remove(c.CtktID);
                break;
            case CamperRowKind::Update: {
                const auto s = now.constFind(c.CtktID);
                if (s == now.cend()) break;
                if (desc.isNull()) desc = GetEventDesc(e.EventID, 1, false, true);
                row.written = step.Update(
                    c.CtktID, {e.EventID, c.CamperStaffID, c.Choice, c.Hidden, c.NoShow, c.UpdateBy,
                               e.CtktUpdated[row.index], CtktUpdateText(desc, s->choice, s->hidden, s->noShow, c)});
                break;
            }
        }
    }
    if (!step.Write()) return false;

    // Each row written is no longer Changed; an added one takes the key a later removal in this window reaches.
    for (const CamperRow& row : std::as_const(rows)) {
        CtktRecord& c = e.Ctkt[row.index];
        switch (row.kind) {
            case CamperRowKind::Add:
                if (const qint64 id = step.Latest(e.EventID, c.CamperStaffID)) {
                    c.CtktID = id;
                    c.Changed = false;
                }
                break;
            case CamperRowKind::Remove:
                c.Changed = false;
                break;
            case CamperRowKind::Update:
                if (row.written) c.Changed = false;
                break;
        }
    }
    return true;
}

// Deletes the units marked for removal and inserts those added here.
void SaveSignupUnits(EventRecord& e) {
    for (SignupUnitRow& unit : e.SignupUnits) {
        if (unit.UnitID == SignupUnitRow::kMarkedForRemoval && unit.SignupUnitID != SignupUnitRow::kNotStored) {
            // Inside the save's unit: a refusal fails the whole save.
            if (!DeleteUnitSignup(unit.SignupUnitID)) return;
            // Nothing stands behind the row any more: a repeated save passes it over.
            unit.SignupUnitID = SignupUnitRow::kNotStored;
        } else if (unit.UnitID != SignupUnitRow::kMarkedForRemoval && unit.SignupUnitID == SignupUnitRow::kNotStored) {
            // The event's row is locked by now: a unit another user added to it meanwhile is the one row there is.
            Data::RowSet held;
            if (!Data::DBSelect(held,
                                QStringLiteral("SELECT SignupUnitID FROM signupunit WHERE EventID=? AND UnitID=? "
                                               "ORDER BY SignupUnitID"),
                                {e.EventID, unit.UnitID}))
                return;
            if (!held.AtEnd()) {
                unit.SignupUnitID = held.IntegerValue(QStringLiteral("SignupUnitID"));
                held.Close();
                continue;
            }
            held.Close();
            const qint64 id = Data::AllocItem(RecordCode::SignupUnit);
            if (id == 0) return;
            QString text = QStringLiteral("Added Signup ") + Data::Days.UnitWord + QStringLiteral(" to Event ");
            Data::RowSet rs;
            if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM signupunit WHERE `SignupUnitID`=?"), {id})) return;
            if (rs.AtEnd()) {
                rs.Close();
                return;
            }
            rs.Edit();
            rs.SetValue(QStringLiteral("EventID"), e.EventID);
            rs.SetValue(QStringLiteral("UnitID"), unit.UnitID);
            rs.SetValue(QStringLiteral("UpdateBy"), Data::Session.CurUser);
            rs.SetValue(QStringLiteral("UpdateDate"), Clock::Now());
            if (Data::DBSaveRecord(rs)) {
                text += GetEventDesc(e.EventID, 1, false, true);
                Log::LogItem(Log::Phase::Before, RecordCode::SignupUnit, Log::Action::Update, id, text);
                Log::LogItem(Log::Phase::After, RecordCode::SignupUnit, Log::Action::Update, id, text);
                unit.SignupUnitID = id;
            }
            rs.Close();
        }
    }
}

// The open event's assignment copies; each row written, or deleted, is no longer Changed. False abandons the save.
bool SaveCopies(EventRecord& e) {
    TicketDesc desc{e.EventID, QString()};
    const auto saveRows = [&e, &desc](auto& rows, auto save, auto remove) {
        for (qint64 i = 0; i < rows.size(); ++i) {
            auto& row = rows[i];
            if (!row.Changed) continue;
            if (!row.Deleted) {
                save(e, i, desc);
            } else {
                remove(row);
                row.Changed = false;
            }
        }
    };
    // The lock order before any ticket is read or written: the event (held since WriteEvent read it), then the
    // bunks and persons this window adds, then the tickets.
    TicketLocks what{{e.EventID}, {}, {}, false, {}};
    const auto adds = [](const auto& row, auto key) { return row.Changed && !row.Deleted && row.*key == 0; };
    if (e.Modify.Bunks) {
        what.read << TicketKind::Bunk;
        for (const BtktRecord& b : std::as_const(e.Btkt))
            if (adds(b, &BtktRecord::BtktID)) what.bunks << b.BunkID;
    }
    if (e.Modify.Staff) {
        what.read << TicketKind::Staff;
        for (const StktRecord& r : std::as_const(e.Stkt))
            if (adds(r, &StktRecord::StktID)) what.persons << r.StaffID;
    }
    if (e.Modify.Campers)
        for (const CtktRecord& c : std::as_const(e.Ctkt))
            if (adds(c, &CtktRecord::CtktID)) what.persons << c.CamperStaffID;
    LockedEvents locked;
    if ((!what.bunks.isEmpty() || !what.persons.isEmpty()) && !LockForTickets(what, locked)) return false;
    // A row added in this window whose bunk or person stands on the event by now (another user's ticket, read
    // under the event's lock) is taken as done: it is that ticket, and nothing is written or logged for it. One
    // whose bunk or person another user deleted meanwhile is not written, and the user is told.
    const auto heldOrSave = [&locked](TicketKind kind, auto list, auto key, auto other, auto save, auto name) {
        return [=, &locked](EventRecord& ev, qint64 i, TicketDesc& evDesc) {
            auto& row = (ev.*list)[i];
            const bool added = row.*key == 0;
            if (added) {
                if (!(kind == TicketKind::Bunk ? locked.bunks : locked.persons).contains(row.*other)) {
                    TellDeleted(name(row));
                    row.Changed = false;
                    return;
                }
                if (const qint64 stored = locked.Held(kind, ev.EventID, row.*other)) {
                    row.*key = stored;
                    row.Changed = false;
                    return;
                }
            }
            save(ev, i, evDesc);
            if (added && row.*key != 0) locked.byKind[int(kind)].insert({ev.EventID, row.*other}, row.*key);
        };
    };
    const auto bunkName = [](const BtktRecord& b) { return Data::Days.BunkWord + QLatin1Char(' ') + b.BunkName(); };
    const auto staffName = [](const StktRecord& r) { return QStringLiteral("Staff member ") + r.StaffName(); };
    // A row added and removed again in this window has no stored ticket behind it (ID 0).
    if (e.Modify.Bunks)
        saveRows(e.Btkt,
                 heldOrSave(TicketKind::Bunk, &EventRecord::Btkt, &BtktRecord::BtktID, &BtktRecord::BunkID, SaveBtkt,
                            bunkName),
                 // Inside the save's unit: a removal that fails fails the whole save.
                 // One another user removed already stays removed, and the save goes on.
                 [](const BtktRecord& b) {
                     bool gone = false;
                     if (b.BtktID != 0) (void)DeleteBunkTicket(b.BtktID, &gone);
                 });
    if (e.Modify.Staff)
        saveRows(e.Stkt,
                 heldOrSave(TicketKind::Staff, &EventRecord::Stkt, &StktRecord::StktID, &StktRecord::StaffID, SaveStkt,
                            staffName),
                 [](const StktRecord& r) {
                     bool gone = false;
                     if (r.StktID != 0) (void)DeleteStaffTicket(r.StktID, &gone);
                 });
    // The camper's tickets on the events this one continues into stay.
    if (e.Modify.Campers && !SaveCamperRows(e)) return false;
    SaveSignupUnits(e);
    return true;
}

// ---- A member of the group: its assignment sets made equal to the open event's as just saved ----

// The open event's staff whom the member lacks and who do not qualify for it, each asked about before the member's
// unit (no row is locked while the user reads the question): those the user schedules anyway.
bool AskScheduleAnyway(qint64 openID, qint64 memberID, QSet<qint64>& anyway) {
    Data::RowSet t;
    if (!Data::DBSelect(t,
                        QStringLiteral("SELECT StaffID FROM stkt WHERE EventID=? AND StaffID NOT IN (SELECT StaffID "
                                       "FROM stkt WHERE EventID=?) ORDER BY StktID"),
                        {openID, memberID}))
        return false;
    QList<qint64> staff;
    for (; !t.AtEnd(); t.MoveNext()) staff << t.IntegerValue(QStringLiteral("StaffID"));
    t.Close();
    for (qint64 staffID : std::as_const(staff))
        if (!StaffQualified(staffID, memberID) && ScheduleAnyway(memberID, staffID)) anyway.insert(staffID);
    return true;
}

bool SyncMemberTickets(const EventRecord& open, qint64 memberID, const QSet<qint64>& scheduleAnyway) {
    const qint64 openID = open.EventID;
    const QString m = QString::number(memberID);
    // The lock order before the first ticket is removed: the member (held since WriteEvent read it), then every
    // bunk and person of the open event that the member may be given.
    TicketLocks what{{memberID}, {}, {}, false, {}};
    struct Assigned {
        bool on;
        const char* table;
        const char* column;
        QList<qint64>* keys;
    };
    for (const Assigned& a : {Assigned{open.Modify.Bunks, "btkt", "BunkID", &what.bunks},
                              Assigned{open.Modify.Staff, "stkt", "StaffID", &what.persons},
                              Assigned{open.Modify.Campers, "ctkt", "CamperStaffID", &what.persons}}) {
        if (!a.on) continue;
        const QString column = QString::fromLatin1(a.column);
        Data::RowSet rs;
        if (!Data::DBSelect(
                rs, QStringLiteral("SELECT %1 FROM %2 WHERE EventID=?").arg(column, QString::fromLatin1(a.table)),
                {openID}))
            return false;
        for (; !rs.AtEnd(); rs.MoveNext()) *a.keys << rs.IntegerValue(column);
    }
    LockedEvents locked;
    if (!LockForTickets(what, locked)) return false;
    // Rows both share stay.
    if (open.Modify.Bunks) {
        Data::RowSet t;
        if (!Data::DBSelect(t,
                            QStringLiteral("SELECT BtktID,BunkID FROM btkt WHERE EventID=? AND BunkID NOT IN (SELECT "
                                           "BunkID FROM btkt WHERE EventID=?)"),
                            {memberID, openID}))
            return false;
        for (; !t.AtEnd(); t.MoveNext()) {
            DebugLine(QStringLiteral("Removing Bunk ") + GetBunkName(t.IntegerValue(QStringLiteral("BunkID"))) +
                      QStringLiteral(" from EventID ") + m);
            if (!DeleteBunkTicket(t.IntegerValue(QStringLiteral("BtktID")))) return false;
        }
        if (!Data::DBSelect(t,
                            QStringLiteral("SELECT BunkID FROM btkt WHERE EventID=? AND BunkID NOT IN (SELECT BunkID "
                                           "FROM btkt WHERE EventID=?)"),
                            {openID, memberID}))
            return false;
        for (; !t.AtEnd(); t.MoveNext()) {
            const qint64 bunkID = t.IntegerValue(QStringLiteral("BunkID"));
            DebugLine(QStringLiteral("Adding Bunk ") + GetBunkName(bunkID) + QStringLiteral(" to EventID ") + m);
            if (!AddBunkTicket(memberID, bunkID)) return false;
        }
    }
    if (open.Modify.Staff) {
        Data::RowSet t;
        if (!Data::DBSelect(t,
                            QStringLiteral("SELECT StktID,StaffID FROM stkt WHERE EventID=? AND StaffID NOT IN (SELECT "
                                           "StaffID FROM stkt WHERE EventID=?)"),
                            {memberID, openID}))
            return false;
        for (; !t.AtEnd(); t.MoveNext()) {
            DebugLine(QStringLiteral("Removing Staff ") +
                      People::GetPersonName(t.IntegerValue(QStringLiteral("StaffID")), false, false) +
                      QStringLiteral(" from EventID ") + m);
            if (!DeleteStaffTicket(t.IntegerValue(QStringLiteral("StktID")))) return false;
        }
        if (!Data::DBSelect(t,
                            QStringLiteral("SELECT S1.StktID, S1.Level, S1.Flagged, S2.StktID AS StktID2, S2.Level AS "
                                           "Level2, S2.Flagged AS Flagged2 FROM stkt S1 INNER JOIN stkt S2 ON "
                                           "S1.StaffID=S2.StaffID WHERE S1.EventID=? AND S2.EventID=? AND "
                                           "(S1.Level<>S2.Level OR S1.Flagged<>S2.Flagged)"),
                            {openID, memberID}))
            return false;
        for (; !t.AtEnd(); t.MoveNext())
            if (!ChangeStaffTicket(t.IntegerValue(QStringLiteral("StktID2")), t.IntegerValue(QStringLiteral("Level")),
                                   t.BooleanValue(QStringLiteral("Flagged"))))
                return false;
        if (!Data::DBSelect(t,
                            QStringLiteral("SELECT StaffID, Level, Flagged FROM stkt WHERE EventID=? AND StaffID NOT "
                                           "IN (SELECT StaffID FROM stkt WHERE EventID=?)"),
                            {openID, memberID}))
            return false;
        for (; !t.AtEnd(); t.MoveNext()) {
            const qint64 staffID = t.IntegerValue(QStringLiteral("StaffID"));
            DebugLine(QStringLiteral("Adding Staff ") + People::GetPersonName(staffID, false, false) +
                      QStringLiteral(" to EventID ") + m);
            // Decided again on what is stored now: the user's answer holds for one who still does not qualify, and
            // one who no longer qualifies, unasked, is passed over as the quiet form passes him over.
            const qint64 level = t.IntegerValue(QStringLiteral("Level"));
            const bool flagged = t.BooleanValue(QStringLiteral("Flagged"));
            if (scheduleAnyway.contains(staffID) ? !AddStaffTicket2(memberID, staffID, level, flagged)
                                                 : !AddStaffTicket(memberID, staffID, level, flagged, true))
                return false;
        }
    }
    if (open.Modify.Campers) {
        Data::RowSet t;
        if (!Data::DBSelect(t,
                            QStringLiteral("SELECT CtktID,CamperStaffID FROM ctkt WHERE EventID=? AND CamperStaffID "
                                           "NOT IN (SELECT CamperStaffID FROM ctkt WHERE EventID=?)"),
                            {memberID, openID}))
            return false;
        for (; !t.AtEnd(); t.MoveNext()) {
            DebugLine(QStringLiteral("Removing Camper ") +
                      People::GetPersonName(t.IntegerValue(QStringLiteral("CamperStaffID")), false, false) +
                      QStringLiteral(" from EventID ") + m);
            if (!DeleteCamperTicket(t.IntegerValue(QStringLiteral("CtktID")), false)) return false;
        }
        if (!Data::DBSelect(t,
                            QStringLiteral("SELECT CamperStaffID, Choice, Hidden FROM ctkt WHERE EventID=? AND "
                                           "CamperStaffID NOT IN (SELECT CamperStaffID FROM ctkt WHERE EventID=?)"),
                            {openID, memberID}))
            return false;
        for (; !t.AtEnd(); t.MoveNext()) {
            const qint64 camperID = t.IntegerValue(QStringLiteral("CamperStaffID"));
            DebugLine(QStringLiteral("Adding Camper ") + People::GetPersonName(camperID, false, false) +
                      QStringLiteral(" to EventID ") + m);
            if (!AddCamperTicket(memberID, camperID, t.BooleanValue(QStringLiteral("Hidden")),
                                 quint8(t.IntegerValue(QStringLiteral("Choice"))), TicketOrigin::EventGroup))
                return false;
        }
    }
    return true;
}

// ---- The event row ----

// The row's own values in the record's terms (the lists' texts left empty).
EventRecord RowValues(const Data::RowSet& rs) {
    EventRecord e;
    e.EventID = rs.IntegerValue(QStringLiteral("EventID"));
    e.Seq = rs.IntegerValue(QStringLiteral("Seq"));
    e.UpdateBy = rs.IntegerValue(QStringLiteral("UpdateBy"));
    e.UpdateDate = rs.DateTimeValue(QStringLiteral("UpdateDate"));
    e.CustomText = rs.StringValue(QStringLiteral("Custom"));
    e.Custom = !e.CustomText.isEmpty();
    e.ActLocID = rs.IntegerValue(QStringLiteral("ActLocID"));
    e.ActID = rs.IntegerValue(QStringLiteral("ActID"));
    e.ETypeID = rs.IntegerValue(QStringLiteral("ETypeID"));
    e.Week = rs.IntegerValue(QStringLiteral("Week"));
    e.Day = rs.IntegerValue(QStringLiteral("Day"));
    e.DayOfCamp = rs.IntegerValue(QStringLiteral("DayOfCamp"));
    e.PeriodID = rs.IntegerValue(QStringLiteral("PeriodID"));
    e.ChainEventID = rs.IntegerValue(QStringLiteral("ChainEventID"));
    e.Continues = e.ChainEventID != 0;
    e.Hidden = rs.BooleanValue(QStringLiteral("HiddenEvent"));
    e.Temporary = rs.BooleanValue(QStringLiteral("TempEvent"));
    e.SecretSignup = rs.BooleanValue(QStringLiteral("SecretSignup"));
    e.SignupDescID = rs.IntegerValue(QStringLiteral("SignupDescID"));
    e.MinCampers = QString::number(rs.IntegerValue(QStringLiteral("MinCampers")));
    e.MaxCampers = QString::number(rs.IntegerValue(QStringLiteral("MaxCampers")));
    e.TargetCampers = QString::number(rs.IntegerValue(QStringLiteral("TargetCampers")));
    e.GenderCamper = rs.IntegerValue(QStringLiteral("GenderCamper"));
    e.Notes = rs.StringValue(QStringLiteral("Notes"));
    e.GroupID = rs.IntegerValue(QStringLiteral("GroupID"));
    return e;
}

// The elements without a box count as changed here when the window holds another value than it read.
bool SignupDescChanged(const EventRecord& edit, const EventRecord& base) {
    return edit.SignupDescID >= 0 && edit.SignupDescID != base.SignupDescID;
}
bool GenderChanged(const EventRecord& edit, const EventRecord& base) {
    return edit.GenderCamper != base.GenderCamper;
}

// The elements this save would write that another user changed since the window read the row: the stored value
// differs both from the one read and from the window's. Elements nobody changed here are never among them.
QStringList ChangedMeanwhile(const EventRecord& edit, const EventRecord& base, const EventRecord& stored) {
    struct Element {
        bool ticked;
        const char* name;
        std::function<QVariant(const EventRecord&)> value;
    };
    const EventElements& m = edit.Modify;
    const QList<Element> elements = {
        // A custom text, letter case aside, or an activity-location.
        {m.ActLoc, "Activity/Location",
         [](const EventRecord& r) {
             return r.Custom ? QStringLiteral("c:") + r.CustomText.toCaseFolded()
                             : QStringLiteral("a:") + QString::number(r.ActLocID);
         }},
        {m.EType, "Event Type", [](const EventRecord& r) { return QVariant(r.ETypeID); }},
        {m.Week, "Week", [](const EventRecord& r) { return QVariant(r.Week); }},
        {m.Day, "Day", [](const EventRecord& r) { return QVariant(r.Day); }},
        {m.DayOfCamp, "Day of Camp", [](const EventRecord& r) { return QVariant(r.DayOfCamp); }},
        {m.Period, "Period", [](const EventRecord& r) { return QVariant(r.PeriodID); }},
        {m.Continues, "Continues", [](const EventRecord& r) { return QVariant(r.Continues); }},
        {m.Hidden, "Hidden", [](const EventRecord& r) { return QVariant(r.Hidden); }},
        {m.Temporary, "Temporary", [](const EventRecord& r) { return QVariant(r.Temporary); }},
        {m.SecretSignup, "Secret Signup", [](const EventRecord& r) { return QVariant(r.SecretSignup); }},
        {SignupDescChanged(edit, base), "Signup Description",
         [](const EventRecord& r) { return QVariant(r.SignupDescID); }},
        {m.MinMaxTarget, "Min Campers", [](const EventRecord& r) { return QVariant(Util5::Val(r.MinCampers)); }},
        {m.MinMaxTarget, "Max Campers", [](const EventRecord& r) { return QVariant(Util5::Val(r.MaxCampers)); }},
        {m.MinMaxTarget, "Target Campers", [](const EventRecord& r) { return QVariant(Util5::Val(r.TargetCampers)); }},
        {GenderChanged(edit, base), "Camper Gender", [](const EventRecord& r) { return QVariant(r.GenderCamper); }},
        {m.Notes, "Notes", [](const EventRecord& r) { return QVariant(r.Notes.toCaseFolded()); }},
    };
    QStringList names;
    for (const Element& e : elements) {
        if (!e.ticked) continue;
        const QVariant now = e.value(stored);
        if (now != e.value(base) && now != e.value(edit)) names << QString::fromLatin1(e.name);
    }
    return names;
}

// Inside the save's unit: the cache row, the row read again and held, the ticked elements that differ from the
// row as stored now, and the assignments; text gets the change text. The open event (save set) writes its own
// version on the stored one and is refused when another user changed an element it writes; a member's version
// step has been taken already. False abandons the save.
bool WriteEvent(EventRecord& edit, qint64 eventID, OpenSave* save, QString& text,
                const QSet<qint64>& scheduleAnyway = {}) {
    const bool open = save != nullptr;
    const EventElements& m = edit.Modify;
    Data::RowSet rs;
    // Held until the unit ends: no other save comes between this reading and the write.
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM event WHERE `EventID`=? FOR UPDATE"), {eventID}))
        return false;
    if (rs.AtEnd()) {
        // Deleted by another user since the window read it (a member's version step has just matched the row).
        if (open) save->result.status = Data::SaveResult::Status::Gone;
        return false;
    }
    if (open) {
        const QStringList changed = ChangedMeanwhile(edit, save->base, RowValues(rs));
        if (!changed.isEmpty()) {
            save->result.status = Data::SaveResult::Status::Changed;
            save->result.changedBy = DispUtil::GetUserFullname(rs.IntegerValue(QStringLiteral("UpdateBy")));
            save->result.changedWhat = changed.join(QStringLiteral(", "));
            return false;
        }
    }
    rs.Edit();
    Data::ChangeText change(EventLogName(eventID));

    if (m.ActLoc) {
        if (edit.Custom) {
            if (TextDiffers(edit.CustomText, rs.StringValue(QStringLiteral("Custom")))) {
                rs.SetValue(QStringLiteral("Custom"), edit.CustomText);
                rs.SetValue(QStringLiteral("ActLocID"), 0);
                rs.SetValue(QStringLiteral("ActID"), 0);
                change.Add(QStringLiteral("Custom Event"), edit.CustomText);
            }
        } else {
            rs.SetValue(QStringLiteral("Custom"), QString());
            if (edit.ActLocID != rs.IntegerValue(QStringLiteral("ActLocID"))) {
                if (edit.ActID == 0) {
                    std::optional<qint64> act;
                    if (!ActOfActLoc(edit.ActLocID, act)) return false;
                    if (!act) {
                        // Deleted since the list was filled: an event may not point at it. Told once the unit
                        // has ended.
                        if (open)
                            Data::AfterUnit([actLocID = edit.ActLocID] {
                                Util5::MessageBox(
                                    Util5::Icon::Stop,
                                    QStringLiteral("Database Error: Could not get Activity/Location information"),
                                    QStringLiteral("ActLocID=") + QString::number(actLocID), Util5::ButtonSet::OK);
                            });
                        return false;
                    }
                    edit.ActID = *act;
                }
                rs.SetValue(QStringLiteral("ActLocID"), edit.ActLocID);
                rs.SetValue(QStringLiteral("ActID"), edit.ActID);
                change.Add(QStringLiteral("Activity/Location"), edit.ActLocText);
            }
        }
    }
    if (m.EType && ApplyNumber(rs, QStringLiteral("ETypeID"), edit.ETypeID))
        change.Add(QStringLiteral("Event Type"), edit.ETypeText);
    if (m.Week && ApplyNumber(rs, QStringLiteral("Week"), edit.Week)) change.Add(QStringLiteral("Week"), edit.WeekText);
    if (m.Day && ApplyNumber(rs, QStringLiteral("Day"), edit.Day)) change.Add(QStringLiteral("Day"), edit.DayText);
    if (open) {
        if (m.DayOfCamp && ApplyNumber(rs, QStringLiteral("DayOfCamp"), edit.DayOfCamp))
            change.Add(QStringLiteral("Day of Camp"), QString::number(edit.DayOfCamp));
    } else if (m.Week || m.Day || m.DayOfCamp) {
        // A member's camp day is always that of its own week and weekday, so a member of another week stays in its
        // week while it takes the weekday, and one of the same week and weekday takes the open event's day.
        const qint64 week = rs.IntegerValue(QStringLiteral("Week"));
        const qint64 day = rs.IntegerValue(QStringLiteral("Day"));
        if (week >= 1 && day >= 1 && day <= 7) {
            const qint64 dayOfCamp = Data::CampDay(week, day);
            if (ApplyNumber(rs, QStringLiteral("DayOfCamp"), dayOfCamp))
                change.Add(QStringLiteral("Day of Camp"), QString::number(dayOfCamp));
        }
    }
    if (m.Period && ApplyNumber(rs, QStringLiteral("PeriodID"), edit.PeriodID))
        change.Add(QStringLiteral("Period"), edit.PeriodText);
    // A continuation is the open event's own.
    if (open && m.Continues) {
        const bool stored = rs.IntegerValue(QStringLiteral("ChainEventID")) != 0;
        if (edit.Continues && !stored) {
            rs.SetValue(QStringLiteral("ChainEventID"), edit.ChainEventID);
            change.AddFlag(QStringLiteral("Event Continues to next Period"));
        } else if (!edit.Continues && stored) {
            rs.SetValue(QStringLiteral("ChainEventID"), 0);
            change.AddFlag(QStringLiteral("Event does not Continue to next Period"));
        }
    }

    if (open) save->reachedRows = true;
    if (open ? !SaveCopies(edit) : !SyncMemberTickets(edit, eventID, scheduleAnyway)) return false;

    if (m.Hidden && ApplyFlag(rs, QStringLiteral("HiddenEvent"), edit.Hidden))
        change.AddFlag(edit.Hidden ? QStringLiteral("Event is Hidden") : QStringLiteral("Event is not Hidden"));
    if (m.Temporary && ApplyFlag(rs, QStringLiteral("TempEvent"), edit.Temporary))
        change.AddFlag(edit.Temporary ? QStringLiteral("Event is Temporary")
                                      : QStringLiteral("Event is not Temporary"));
    if (m.SecretSignup && ApplyFlag(rs, QStringLiteral("SecretSignup"), edit.SecretSignup))
        change.AddFlag(QStringLiteral("Secret Signup"));
    // No box: written when changed in the window; a description no row carries (none chosen) leaves the stored one
    // alone. The open event's own.
    if (open && SignupDescChanged(edit, save->base) &&
        ApplyNumber(rs, QStringLiteral("SignupDescID"), edit.SignupDescID))
        change.Add(QStringLiteral("Signup Description"), edit.SignupDescText);
    if (m.MinMaxTarget)
        ApplyCounts(rs, change,
                    {{&edit.MinCampers, "MinCampers", "Min Campers"},
                     {&edit.MaxCampers, "MaxCampers", "Max Campers"},
                     {&edit.TargetCampers, "TargetCampers", "Target Campers"}});
    if (open) {
        // No box either: the open event's gender is saved when changed in the window and different.
        if (GenderChanged(edit, save->base) && ApplyNumber(rs, QStringLiteral("GenderCamper"), edit.GenderCamper))
            change.Add(QStringLiteral("Camper Gender"), Util4::GenderDescription(edit.GenderCamper, true));
    } else if (m.Gender) {
        // With its box the gender is written and named for every member, also one that had it already.
        rs.SetValue(QStringLiteral("GenderCamper"), edit.GenderCamper);
        change.Add(QStringLiteral("Camper Gender"), Util4::GenderDescription(edit.GenderCamper, true));
    }
    if (m.Notes && TextDiffers(edit.Notes, rs.StringValue(QStringLiteral("Notes")))) {
        rs.SetValue(QStringLiteral("Notes"), edit.Notes);
        change.AddFlag(QStringLiteral("Notes Changed"));
    }

    text = change.Finish();
    Log::LogItem(Log::Phase::Before, RecordCode::Event, Log::Action::Update, eventID, text);
    QDateTime now;
    if (open) {
        // On the stored version, so the version never goes back whatever the window read. A member's Seq, UpdateBy
        // and UpdateDate were written by its version step.
        now = Clock::Now();
        rs.SetValue(QStringLiteral("Seq"), rs.IntegerValue(QStringLiteral("Seq")) + 1);
        rs.SetValue(QStringLiteral("UpdateBy"), Data::Session.CurUser);
        rs.SetValue(QStringLiteral("UpdateDate"), now);
    }
    const bool written = Data::DBSaveRecord(rs);
    if (written && open) {
        save->stored = RowValues(rs);
        save->result.status = Data::SaveResult::Status::Saved;
        save->result.seq = save->stored.Seq;
        save->result.updateDate = now;
    }
    rs.Close();
    return written;
}

}  // namespace

// ---- Loading ----

std::optional<EventRecord> Load(qint64 eventID, bool* gone) {
    if (gone) *gone = false;
    Data::RowSet rs;
    // The quality is computed (or taken from the cache) in the same statement that reads the event, so a cache
    // row dropped by another user's save meanwhile cannot make the event look gone.
    if (!Data::DBSelect(
            rs,
            QStringLiteral(
                "SELECT event.*, act.DeptID, GetEventQuality(event.EventID) AS EvQuality, "
                "GetEventQualityInfo(event.EventID) AS EvQualInfo, livecheck.LiveCheckUserID, "
                "livecheck.LiveCheckDate, medprep.MedPrepUserID, mealprep.MealPrepUserID FROM event LEFT JOIN "
                "livecheck ON event.EventID=livecheck.EventID LEFT JOIN "
                "medprep ON event.EventID=medprep.EventID LEFT JOIN mealprep ON event.EventID=mealprep.EventID LEFT "
                "JOIN act ON event.ActID=act.ActID WHERE event.EventID=?"),
            {eventID}))
        return std::nullopt;
    if (rs.AtEnd()) {
        if (gone) *gone = true;
        return std::nullopt;
    }
    EventRecord e = RowValues(rs);
    e.EventID = eventID;
    e.DeptID = rs.IntegerValue(QStringLiteral("DeptID"));
    e.EvQuality = rs.IntegerValue(QStringLiteral("EvQuality"));
    e.EvQualInfo = rs.StringValue(QStringLiteral("EvQualInfo"));
    e.LiveCheckUserID = rs.IntegerValue(QStringLiteral("LiveCheckUserID"));
    e.LiveCheckDate = rs.DateTimeValue(QStringLiteral("LiveCheckDate"));
    e.MedPrepUserID = rs.IntegerValue(QStringLiteral("MedPrepUserID"));
    e.MealPrepUserID = rs.IntegerValue(QStringLiteral("MealPrepUserID"));
    rs.Close();

    if (!Data::DBSelect(rs, QStringLiteral("SELECT Count(EventID) AS ChainCount FROM event WHERE ChainEventID=?"),
                        {eventID}))
        return std::nullopt;
    e.ChainCount = rs.AtEnd() ? 0 : rs.IntegerValue(QStringLiteral("ChainCount"));
    rs.Close();

    if (!LoadActivity(e.ActID, e.Defaults) || !LoadBunks(eventID, e.Btkt, e.BtktUpdated)) return std::nullopt;
    // A list whose read failed stays empty (its door has told the user) and the rest of the event still loads: the
    // saves write only the rows the window changed, so an empty list removes nothing.
    if (!LoadStaff(eventID, e.Stkt, e.StktUpdated)) {
        e.Stkt.clear();
        e.StktUpdated.clear();
    }
    if (!LoadCampers(eventID, e.Ctkt, e.CtktUpdated)) {
        e.Ctkt.clear();
        e.CtktUpdated.clear();
    }
    if (!LoadGroup(e.GroupID, e.Group)) e.Group = EventGroupView();
    if (!LoadSignupUnits(eventID, e.SignupUnits)) e.SignupUnits.clear();
    return e;
}

bool LoadActivity(qint64 actID, ActivityDefaults& defaults) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM act WHERE `ActID`=?"), {actID})) return false;
    defaults = ActivityDefaults();
    defaults.Found = !rs.AtEnd();
    if (!defaults.Found) return true;
    defaults.Name = rs.StringValue(QStringLiteral("Name"));
    defaults.MinCampers = rs.IntegerValue(QStringLiteral("MinCampers"));
    defaults.MaxCampers = rs.IntegerValue(QStringLiteral("MaxCampers"));
    defaults.TargetCampers = rs.IntegerValue(QStringLiteral("TargetCampers"));
    return true;
}

bool LoadBunks(qint64 eventID, QVector<BtktRecord>& rows, QVector<QDateTime>& updated) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT btkt.*, bunk.Name FROM btkt INNER JOIN bunk ON btkt.BunkID = "
                                       "bunk.BunkID WHERE EventID=? ORDER BY DisplayOrder"),
                        {eventID}))
        return false;
    rows.clear();
    updated.clear();
    for (; !rs.AtEnd(); rs.MoveNext()) {
        BtktRecord b;
        b.BtktID = rs.IntegerValue(QStringLiteral("BtktID"));
        b.BunkID = rs.IntegerValue(QStringLiteral("BunkID"));
        b.BunkName(rs.StringValue(QStringLiteral("Name")));
        b.UpdateBy = rs.IntegerValue(QStringLiteral("UpdateBy"));
        rows.append(b);
        updated.append(rs.DateTimeValue(QStringLiteral("UpdateDate")));
    }
    return true;
}

bool LoadStaff(qint64 eventID, QVector<StktRecord>& rows, QVector<QDateTime>& updated) {
    Data::RowSet rs;
    if (!Data::DBSelect(
            rs,
            QStringLiteral(
                "SELECT stkt.*, staff.Firstname, staff.Lastname, staff.UseNickname, staff.Nickname, staff.StaffType, "
                "staff.Dept1ID, staff.Dept2ID, staff.Dept3ID,   (SELECT skill.Level FROM skill WHERE "
                "StaffID=stkt.StaffID AND skill.ActID=(SELECT ActID FROM event WHERE EventID=?)) AS SkillLevel,   "
                "(SELECT skill.Interest FROM skill WHERE StaffID=stkt.StaffID AND skill.ActID=(SELECT ActID FROM "
                "event WHERE EventID=?)) AS SkillInterest,   (SELECT skill.Level FROM skill WHERE "
                "StaffID=stkt.StaffID AND skill.ActID=(SELECT act.AltSkillActID FROM event INNER JOIN act ON "
                "event.ActID=act.ActID WHERE EventID=?)) AS AltSkillLevel,   (SELECT skill.Interest FROM skill WHERE "
                "StaffID=stkt.StaffID AND skill.ActID=(SELECT act.AltSkillActID FROM event INNER JOIN act ON "
                "event.ActID=act.ActID WHERE EventID=?)) AS AltSkillInterest FROM stkt INNER JOIN staff ON "
                "stkt.StaffID = staff.StaffID WHERE EventID=? ORDER BY Level,Lastname,Firstname"),
            {eventID, eventID, eventID, eventID, eventID}))
        return false;
    rows.clear();
    updated.clear();
    for (; !rs.AtEnd(); rs.MoveNext()) {
        StktRecord s;
        s.StktID = rs.IntegerValue(QStringLiteral("StktID"));
        s.StaffID = rs.IntegerValue(QStringLiteral("StaffID"));
        s.Level = rs.IntegerValue(QStringLiteral("Level"));
        s.Flagged = rs.IntegerValue(QStringLiteral("Flagged"));
        s.UpdateBy = rs.IntegerValue(QStringLiteral("UpdateBy"));
        s.StaffName(StaffNameOf(rs));
        s.StaffType = rs.IntegerValue(QStringLiteral("StaffType"));
        // The alternate skill counts when it is at least as high as the activity's own.
        s.SkillLevel = rs.IntegerValue(QStringLiteral("SkillLevel"));
        const qint64 altLevel = rs.IntegerValue(QStringLiteral("AltSkillLevel"));
        if (altLevel < s.SkillLevel) {
            s.SkillInterest = rs.IntegerValue(QStringLiteral("SkillInterest"));
        } else {
            s.SkillLevel = altLevel;
            s.SkillInterest = rs.IntegerValue(QStringLiteral("AltSkillInterest"));
        }
        s.OutOfDept =
            StaffOutOfDept(rs.IntegerValue(QStringLiteral("Dept1ID")), rs.IntegerValue(QStringLiteral("Dept2ID")),
                           rs.IntegerValue(QStringLiteral("Dept3ID")));
        rows.append(s);
        updated.append(rs.DateTimeValue(QStringLiteral("UpdateDate")));
    }
    return true;
}

bool LoadCampers(qint64 eventID, QVector<CtktRecord>& rows, QVector<QDateTime>& updated) {
    Data::RowSet rs;
    // Campers without a bunk row are not listed, as the load has always done.
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT ctkt.*, staff.Firstname, staff.Lastname, bunk.Name FROM (ctkt INNER "
                                       "JOIN staff ON ctkt.CamperStaffID = staff.StaffID) INNER JOIN bunk ON "
                                       "staff.BunkID = bunk.BunkID WHERE EventID=? ORDER BY staff.Lastname, "
                                       "staff.Firstname"),
                        {eventID}))
        return false;
    rows.clear();
    updated.clear();
    for (; !rs.AtEnd(); rs.MoveNext()) {
        CtktRecord c;
        c.CtktID = rs.IntegerValue(QStringLiteral("CtktID"));
        c.CamperStaffID = rs.IntegerValue(QStringLiteral("CamperStaffID"));
        c.Choice = rs.IntegerValue(QStringLiteral("Choice"));
        c.CamperName(rs.StringValue(QStringLiteral("Firstname")) + QLatin1Char(' ') +
                     rs.StringValue(QStringLiteral("Lastname")) + QStringLiteral(" (") +
                     rs.StringValue(QStringLiteral("Name")).trimmed() + QLatin1Char(')'));
        c.Hidden = rs.BooleanValue(QStringLiteral("Hidden"));
        c.NoShow = rs.BooleanValue(QStringLiteral("NoShow"));
        c.AutoSched = rs.IntegerValue(QStringLiteral("AutoSched"));
        c.UpdateBy = rs.IntegerValue(QStringLiteral("UpdateBy"));
        rows.append(c);
        updated.append(rs.DateTimeValue(QStringLiteral("UpdateDate")));
    }
    return true;
}

bool LoadGroup(qint64 groupID, EventGroupView& group) {
    group = EventGroupView();
    if (groupID <= 0) return true;
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT event.EventID, event.GroupID, event.HiddenEvent, egroup.Locked, "
                                       "egroup.Seq AS SeqGroup FROM ((event INNER JOIN act ON event.ActID = act.ActID) "
                                       "LEFT JOIN etype ON event.ETypeID = etype.ETypeID)  INNER JOIN period ON "
                                       "event.PeriodID = period.PeriodID  INNER JOIN egroup ON event.GroupID = "
                                       "egroup.GroupID  WHERE event.GroupID=? ORDER BY act.Name, etype.Name, "
                                       "event.DayOfCamp, period.DisplayOrder"),
                        {groupID}))
        return false;
    if (!rs.AtEnd()) {
        group.Locked = rs.BooleanValue(QStringLiteral("Locked"));
        group.Seq = rs.IntegerValue(QStringLiteral("SeqGroup"));
    } else {
        // No member passes the joins (a custom event has no activity): the lock still stands in the group row.
        Data::RowSet row;
        if (!Data::DBSelect(row, QStringLiteral("SELECT Locked, Seq FROM egroup WHERE `GroupID`=?"), {groupID}))
            return false;
        const bool found = !row.AtEnd();
        group.Locked = found && row.BooleanValue(QStringLiteral("Locked"));
        group.Seq = found ? row.IntegerValue(QStringLiteral("Seq")) : 0;
    }
    for (; !rs.AtEnd(); rs.MoveNext())
        group.Members.append(
            {rs.IntegerValue(QStringLiteral("EventID")), rs.BooleanValue(QStringLiteral("HiddenEvent"))});
    rs.Close();
    return true;
}

bool LoadSignupUnits(qint64 eventID, QList<SignupUnitRow>& units) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT SignupUnitID, unit.UnitID, unit.Name AS UnitName FROM signupunit INNER "
                                       "JOIN unit ON signupunit.UnitID=unit.UnitID WHERE EventID=? ORDER BY "
                                       "unit.DisplayOrder"),
                        {eventID}))
        return false;
    units.clear();
    for (; !rs.AtEnd(); rs.MoveNext())
        units.append({rs.IntegerValue(QStringLiteral("UnitID")), rs.IntegerValue(QStringLiteral("SignupUnitID")),
                      rs.StringValue(QStringLiteral("UnitName"))});
    return true;
}

// ---- Lookups ----

qint64 NewGroup() {
    return Data::AllocItem(RecordCode::EventGroup);
}

bool ActOfActLoc(qint64 actLocID, std::optional<qint64>& actID) {
    actID.reset();
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT `ActID` FROM actloc WHERE `ActLocID`=?"), {actLocID})) return false;
    if (!rs.AtEnd()) actID = rs.IntegerValue(QStringLiteral("ActID"));
    return true;
}

std::optional<StktRecord> StaffCandidate(qint64 staffID, qint64 eventID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT Firstname, Lastname, UseNickname, Nickname, StaffType,   (SELECT "
                                       "skill.Level FROM skill WHERE StaffID=? AND skill.ActID=(SELECT ActID FROM "
                                       "event WHERE EventID=?)) AS SkillLevel,   (SELECT skill.Interest FROM skill "
                                       "WHERE StaffID=? AND skill.ActID=(SELECT ActID FROM event WHERE EventID=?)) "
                                       "AS SkillInterest FROM staff WHERE staff.StaffID=?"),
                        {staffID, eventID, staffID, eventID, staffID}) ||
        rs.AtEnd())
        return std::nullopt;
    StktRecord s;
    s.StaffID = staffID;
    s.StaffName(StaffNameOf(rs));
    s.StaffType = rs.IntegerValue(QStringLiteral("StaffType"));
    s.SkillLevel = rs.IntegerValue(QStringLiteral("SkillLevel"));
    s.SkillInterest = rs.IntegerValue(QStringLiteral("SkillInterest"));
    return s;
}

bool StoredStaffTicket(qint64 stktID, bool& found, StktRecord& row, QDateTime& updated) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM stkt WHERE `StktID`=?"), {stktID})) return false;
    found = !rs.AtEnd();
    if (!found) return true;
    row.Level = rs.IntegerValue(QStringLiteral("Level"));
    row.Flagged = rs.IntegerValue(QStringLiteral("Flagged"));
    row.UpdateBy = rs.IntegerValue(QStringLiteral("UpdateBy"));
    updated = rs.DateTimeValue(QStringLiteral("UpdateDate"));
    return true;
}

bool StoredCamperTicket(qint64 ctktID, bool& found, CtktRecord& row, QDateTime& updated) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM ctkt WHERE `CtktID`=?"), {ctktID})) return false;
    found = !rs.AtEnd();
    if (!found) return true;
    row.Choice = rs.IntegerValue(QStringLiteral("Choice"));
    row.Hidden = rs.BooleanValue(QStringLiteral("Hidden"));
    row.NoShow = rs.BooleanValue(QStringLiteral("NoShow"));
    row.UpdateBy = rs.IntegerValue(QStringLiteral("UpdateBy"));
    updated = rs.DateTimeValue(QStringLiteral("UpdateDate"));
    return true;
}

bool AutoSchedMethod(qint64 autoSchedID, QString& method) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT Method FROM autosched WHERE ID=?"), {autoSchedID})) return false;
    method = rs.AtEnd() ? QString() : rs.StringValue(QStringLiteral("Method"));
    return true;
}

bool PersonByExternalID(qint64 externalID, qint64& staffID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT StaffID FROM staff WHERE ExternalID=?"), {externalID})) return false;
    staffID = rs.AtEnd() ? 0 : rs.IntegerValue(QStringLiteral("StaffID"));
    return true;
}

bool GroupEventsInDays(qint64 eventID, qint64 groupID, bool exceptThis, QList<qint64>& events) {
    events.clear();
    QVariantList values;
    QString sql =
        QStringLiteral("SELECT event.EventID, act.DeptID FROM event LEFT JOIN act ON event.ActID=act.ActID WHERE ");
    if (exceptThis) {
        sql += QStringLiteral("event.EventID<>? AND ");
        values << eventID;
    }
    sql += QStringLiteral("event.DayOfCamp>=? AND event.DayOfCamp<=? AND event.GroupID=?");
    values << Data::Days.DayBegin << Data::Days.DayEnd << groupID;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql, values)) return false;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        // A user held to a department changes only its events, also through a group.
        const qint64 deptID = rs.IntegerValue(QStringLiteral("DeptID"));
        if (Data::Session.CurUserDeptID != 0 && deptID != Data::Session.CurUserDeptID) continue;
        events << rs.IntegerValue(QStringLiteral("EventID"));
    }
    return true;
}

QString EventLogName(qint64 eventID) {
    return QStringLiteral("Event ") + GetEventDesc(eventID, 1, true, true);
}

QString CtktUpdateText(const QString& eventDesc, qint64 choice, bool hidden, bool noShow, const CtktRecord& c) {
    QString text = QStringLiteral("Updated Camper in Event ") + eventDesc + QStringLiteral("; ");
    if (choice != c.Choice) text += QStringLiteral("Choice: ") + QString::number(c.Choice) + QStringLiteral("; ");
    if (hidden != c.Hidden) text += QStringLiteral("Hidden: ") + Globals::YesNo(c.Hidden) + QStringLiteral("; ");
    if (noShow != c.NoShow) text += QStringLiteral("No-Show: ") + Globals::YesNo(c.NoShow) + QStringLiteral("; ");
    return text;
}

// ---- Saving ----

namespace {

Data::SaveResult SaveGroupLockInUnit(qint64 groupID, qint64 seq, bool locked) {
    Data::SaveResult result;
    Data::RowSet rs;
    // Locked until the write: the version is compared with the one stored now.
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM egroup WHERE `GroupID`=? FOR UPDATE"), {groupID}))
        return result;
    if (const std::optional<Data::SaveResult> refused = Data::ReadForSave(rs, seq)) return *refused;
    Data::ChangeText change(QStringLiteral("Event Group"));
    change.AddIf(locked != rs.BooleanValue(QStringLiteral("Locked")), QStringLiteral("Locked"), Globals::YesNo(locked));
    const QString text = change.Finish();
    Log::LogItem(Log::Phase::Before, RecordCode::EventGroup, Log::Action::Update, groupID, text);
    const QDateTime now = Clock::Now();
    rs.Edit();
    rs.SetValue(QStringLiteral("Locked"), Globals::CBoolByte(locked));
    rs.SetValue(QStringLiteral("Seq"), seq + 1);
    rs.SetValue(QStringLiteral("UpdateBy"), Data::Session.CurUser);
    rs.SetValue(QStringLiteral("UpdateDate"), now);
    if (Data::DBSaveRecord(rs)) {
        Log::LogItem(Log::Phase::After, RecordCode::EventGroup, Log::Action::Update, groupID, text);
        result.status = Data::SaveResult::Status::Saved;
        result.seq = seq + 1;
        result.updateDate = now;
    }
    rs.Close();
    return result;
}

}  // namespace

Data::SaveResult Save(EventRecord& edit, EventRecord& base, bool* reachedRows, const std::optional<GroupLock>& lock,
                      Data::SaveResult* lockResult) {
    // The copies are written on a working copy: a save that is not stored leaves them as the user left them, so the
    // next save writes all of them again.
    EventRecord work;
    OpenSave save{base, {}, false, {}};
    Data::SaveResult lockSaved;
    // Each run of the unit starts from the window's rows as the user left them. The event's lines, and the lock's
    // row with its own, are the unit's: kept until it commits, gone with its rollback.
    const bool stored = Data::RunUnit(QStringLiteral("The event's changes"), [&] {
        work = edit;
        work.EventID = base.EventID;
        QString text;
        save.result = Data::SaveResult();
        save.reachedRows = false;
        save.stored = EventRecord();
        lockSaved = Data::SaveResult();
        if (!WriteEvent(work, base.EventID, &save, text)) return false;
        Log::LogItem(Log::Phase::After, RecordCode::Event, Log::Action::Update, base.EventID, text);
        // Another user's change of the group row refuses the lock alone: the event's rows are stored all the same.
        if (lock) lockSaved = SaveGroupLockInUnit(lock->groupID, lock->seq, lock->locked);
        return true;
    });
    // A refusal keeps its reason; anything else the doors have told.
    if (!stored && save.result.status == Data::SaveResult::Status::Saved) save.result = Data::SaveResult();
    if (reachedRows) *reachedRows = save.reachedRows;
    if (lockResult) *lockResult = stored ? lockSaved : Data::SaveResult();
    edit.ActID = work.ActID;
    if (!save.result.Saved()) return save.result;
    edit = std::move(work);
    edit.Seq = save.result.seq;
    base = std::move(save.stored);
    return save.result;
}

namespace {

// A member's save once its questions are answered (scheduleAnyway: the staff the user schedules anyway), as one unit
// of its own or inside the caller's.
Data::SaveResult SaveAskedGroupMember(EventRecord& edit, qint64 memberID, const QSet<qint64>& scheduleAnyway) {
    // Its version step on the version read here, then its rows and columns.
    Data::SaveResult result;
    QString text;
    const EventRecord unsaved = edit;
    const bool stored = Data::RunUnit(QStringLiteral("The changes of the group's event"), [&] {
        edit = unsaved;
        result = Data::SaveResult();
        text.clear();
        Data::RowSet rs;
        // Locked first, as every ticket writer locks its events first; read under the lock, so a member that
        // another user took out of the group meanwhile (Auto-Group, say) is not given the group's assignments.
        if (!Data::DBSelect(rs,
                            QStringLiteral("SELECT `Seq`, GroupID, UpdateBy FROM event WHERE `EventID`=? FOR UPDATE"),
                            {memberID}))
            return false;
        // Deleted by another user meanwhile: no ticket may be made for it, and the refusal names it.
        if (rs.AtEnd()) {
            result.status = Data::SaveResult::Status::Gone;
            result.row = EventLogName(memberID);
            result.rowKey = memberID;
            return false;
        }
        if (edit.GroupID != 0 && rs.IntegerValue(QStringLiteral("GroupID")) != edit.GroupID) {
            result.status = Data::SaveResult::Status::Changed;
            result.changedBy = DispUtil::GetUserFullname(rs.IntegerValue(QStringLiteral("UpdateBy")));
            result.changedWhat = QStringLiteral("Group");
            result.row = EventLogName(memberID);
            result.rowKey = memberID;
            return false;
        }
        const qint64 seq = rs.IntegerValue(QStringLiteral("Seq"));
        rs.Close();
        result = Data::SaveWithRows(RecordCode::Event, memberID, seq, {},
                                    [&] { return WriteEvent(edit, memberID, nullptr, text, scheduleAnyway); });
        return result.Saved();
    });
    if (!result.Saved()) return result;
    if (!stored) return Data::SaveResult();
    Log::LogItem(Log::Phase::After, RecordCode::Event, Log::Action::Update, memberID, text);
    return result;
}

}  // namespace

Data::SaveResult SaveGroupMember(EventRecord& edit, qint64 memberID) {
    // Asked before the unit, so no question waits on the user while the member's rows are held.
    QSet<qint64> scheduleAnyway;
    if (edit.Modify.Staff && !AskScheduleAnyway(edit.EventID, memberID, scheduleAnyway)) return Data::SaveResult();
    return SaveAskedGroupMember(edit, memberID, scheduleAnyway);
}

Data::SaveResult SaveGroupMembers(EventRecord& edit, const QList<qint64>& memberIDs) {
    const EventRecord unsaved = edit;
    Data::SaveResult result;
    // Every member's questions before the members' one unit, so no question waits while rows are held.
    QHash<qint64, QSet<qint64>> scheduleAnyway;
    if (edit.Modify.Staff)
        for (qint64 member : memberIDs)
            if (!AskScheduleAnyway(edit.EventID, member, scheduleAnyway[member])) return result;
    const bool stored = Data::RunUnit(QStringLiteral("The changes of the group's events"), [&] {
        result = Data::SaveResult();
        result.status = Data::SaveResult::Status::Saved;
        // Every member locked first, in the one order: one deleted meanwhile is known here and passed over, as a
        // member's own refusal of a gone row would fail the whole unit.
        LockedEvents locked;
        if (!LockEvents(memberIDs, locked)) {
            result = Data::SaveResult();
            return false;
        }
        for (qint64 member : memberIDs) {
            if (!locked.EventThere(member)) continue;
            edit = unsaved;
            result = SaveAskedGroupMember(edit, member, scheduleAnyway.value(member));
            if (!result.Saved()) return false;
        }
        return true;
    });
    // A commit that failed, or a conflict RunUnit could not get past, has been told already.
    if (!stored && result.Saved()) return Data::SaveResult();
    return result;
}

Data::SaveResult SaveGroupLock(qint64 groupID, qint64 seq, bool locked) {
    // The row and its lines in one unit; a refusal stores nothing.
    Data::SaveResult result;
    const bool stored = Data::RunUnit(QStringLiteral("The group's change"), [&] {
        result = SaveGroupLockInUnit(groupID, seq, locked);
        return result.Saved();
    });
    if (!stored && result.Saved()) result = Data::SaveResult();
    return result;
}

}  // namespace Events::EventStore
