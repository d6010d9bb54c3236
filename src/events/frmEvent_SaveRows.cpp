// The rows the event's save writes after the event's version step, in the same unit: one bunk or staff ticket of the
// window's copies at a time, the camper tickets as one step, and the signup units. A row written here is marked as
// written in the copy (no longer Changed, with its new key); when the unit is not stored the save puts the copies back
// as they were.
#include "events/frmEvent.h"

#include "data/Data_Calendar.h"
#include "data/Data_Display.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/Data_Batch.h"
#include "data/RecordCodes.h"
#include "events/CamperPlacement.h"
#include "log/Log.h"
#include "options/Globals.h"
#include "platform/Clock.h"
#include "platform/ListBox.h"
#include "util/Yield.h"

#include <QLabel>

namespace {

constexpr qint64 kMarkedForRemoval = -1;
constexpr qint64 kNotStored = 0;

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

// The change text of a camper row written again: the stored values it changes.
QString CtktUpdateText(const QString& eventDesc, qint64 choice, bool hidden, bool noShow, const Events::CtktRecord& c) {
    QString text = QStringLiteral("Updated Camper in Event ") + eventDesc + QStringLiteral("; ");
    if (choice != c.Choice) text += QStringLiteral("Choice: ") + QString::number(c.Choice) + QStringLiteral("; ");
    if (hidden != c.Hidden) text += QStringLiteral("Hidden: ") + Globals::YesNo(c.Hidden) + QStringLiteral("; ");
    if (noShow != c.NoShow) text += QStringLiteral("No-Show: ") + Globals::YesNo(c.NoShow) + QStringLiteral("; ");
    return text;
}

}  // namespace

void frmEvent::SaveBtkt(qint64 index) {
    Events::BtktRecord& b = Btkt[index];
    qint64 id = b.BtktID;
    QString text;
    if (id != 0) {
        text = QStringLiteral("Updated ") + Data::BunkWord + QStringLiteral(" in Event ");
    } else {
        id = Data::AllocItem(RecordCode::BunkTicket);
        if (id == 0) return;
        text = QStringLiteral("Added ") + Data::BunkWord + QStringLiteral(" to Event ");
    }
    Data::RowSet rs;
    if (!ReadTicket(rs, QStringLiteral("SELECT * FROM btkt WHERE `BtktID`=?"), id)) return;
    rs.SetValue(QStringLiteral("EventID"), EventID);
    text += Events::GetEventDesc(EventID, 1, false, true);
    Log::LogItem(Log::Phase::Before, RecordCode::BunkTicket, Log::Action::Update, id, text);
    rs.SetValue(QStringLiteral("BunkID"), b.BunkID);
    rs.SetValue(QStringLiteral("UpdateBy"), b.UpdateBy);
    rs.SetValue(QStringLiteral("UpdateDate"), BtktUpdated[index]);
    if (Data::DBSaveRecord(rs)) {
        UpdateInfo->setText(DispUtil::FormatWhoWhen(Data::CurUser, Clock::Now()));
        Log::LogItem(Log::Phase::After, RecordCode::BunkTicket, Log::Action::Update, id, text);
        b.BtktID = id;
        b.Changed = false;
    }
    rs.Close();
}

void frmEvent::SaveStkt(qint64 index) {
    Events::StktRecord& s = Stkt[index];
    qint64 id = s.StktID;
    QString text;
    if (id != 0) {
        text = QStringLiteral("Updated Staff in Event ");
    } else {
        id = Data::AllocItem(RecordCode::StaffTicket);
        if (id == 0) return;
        text = QStringLiteral("Added Staff to Event ");
    }
    Data::RowSet rs;
    if (!ReadTicket(rs, QStringLiteral("SELECT * FROM stkt WHERE `StktID`=?"), id)) return;
    rs.SetValue(QStringLiteral("EventID"), EventID);
    text += Events::GetEventDesc(EventID, 1, false, true) + QStringLiteral("; ");
    if (rs.IntegerValue(QStringLiteral("Level")) != s.Level) text += LevelPhrase(s.Level);
    if (rs.IntegerValue(QStringLiteral("Flagged")) != s.Flagged)
        text += Data::StktFlaggedWord + QStringLiteral(": ") + Globals::YesNo(s.Flagged != 0) + QStringLiteral("; ");
    Log::LogItem(Log::Phase::Before, RecordCode::StaffTicket, Log::Action::Update, id, text);
    rs.SetValue(QStringLiteral("StaffID"), s.StaffID);
    rs.SetValue(QStringLiteral("Level"), s.Level);
    rs.SetValue(QStringLiteral("Flagged"), s.Flagged);
    rs.SetValue(QStringLiteral("UpdateBy"), s.UpdateBy);
    rs.SetValue(QStringLiteral("UpdateDate"), StktUpdated[index]);
    if (Data::DBSaveRecord(rs)) {
        UpdateInfo->setText(DispUtil::FormatWhoWhen(Data::CurUser, Clock::Now()));
        Log::LogItem(Log::Phase::After, RecordCode::StaffTicket, Log::Action::Update, id, text);
        s.StktID = id;
        s.Changed = false;
    }
    rs.Close();
}

void frmEvent::SaveCtkt(qint64 index) {
    Events::CtktRecord& c = Ctkt[index];
    if (c.CtktID == 0) {
        // The data layer places the camper (precedence, continuations) and logs it; its key is read back, so
        // a later removal in this window reaches the stored ticket.
        Events::AddCamperTicket(EventID, c.CamperStaffID, c.Hidden, quint8(c.Choice), Events::TicketOrigin::Manual);
        Data::RowSet rs;
        if (Data::DBSelect(rs,
                           QStringLiteral("SELECT CtktID FROM ctkt WHERE EventID=? AND CamperStaffID=? ORDER BY "
                                          "CtktID DESC LIMIT 1"),
                           {EventID, c.CamperStaffID}) &&
            !rs.AtEnd()) {
            c.CtktID = rs.IntegerValue(QStringLiteral("CtktID"));
            c.Changed = false;
        }
        return;
    }
    const qint64 id = c.CtktID;
    Data::RowSet rs;
    if (!ReadTicket(rs, QStringLiteral("SELECT * FROM ctkt WHERE `CtktID`=?"), id)) return;
    rs.SetValue(QStringLiteral("EventID"), EventID);
    const QString text =
        CtktUpdateText(Events::GetEventDesc(EventID, 1, false, true), rs.IntegerValue(QStringLiteral("Choice")),
                       rs.BooleanValue(QStringLiteral("Hidden")), rs.BooleanValue(QStringLiteral("NoShow")), c);
    Log::LogItem(Log::Phase::Before, RecordCode::CamperTicket, Log::Action::Update, id, text);
    rs.SetValue(QStringLiteral("CamperStaffID"), c.CamperStaffID);
    rs.SetValue(QStringLiteral("Choice"), c.Choice);
    rs.SetValue(QStringLiteral("Hidden"), Globals::CBoolByte(c.Hidden));
    rs.SetValue(QStringLiteral("NoShow"), Globals::CBoolByte(c.NoShow));
    rs.SetValue(QStringLiteral("UpdateBy"), c.UpdateBy);
    rs.SetValue(QStringLiteral("UpdateDate"), CtktUpdated[index]);
    if (Data::DBSaveRecord(rs)) {
        UpdateInfo->setText(DispUtil::FormatWhoWhen(Data::CurUser, Clock::Now()));
        Log::LogItem(Log::Phase::After, RecordCode::CamperTicket, Log::Action::Update, id, text);
        c.Changed = false;
    }
    rs.Close();
}

bool frmEvent::SaveCamperRows() {
    // The changed rows in the window's order: what SaveCtkt or DeleteCamperTicket would do to each, one after another.
    enum class CamperRowKind { Add, Remove, Update };
    struct CamperRow {
        qint64 index;
        CamperRowKind kind;
        bool written = false;
    };
    QList<CamperRow> rows;
    QList<qint64> stored;
    QList<qint64> placed;  // campers added or removed: the placement reads their tickets and names
    for (qint64 i = 0; i <= LastCtkt; ++i) {
        Events::CtktRecord& c = Ctkt[i];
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
    Events::CamperPlacement step;
    if (!placed.isEmpty() && !step.Load({EventID}, placed, false)) return false;
    for (auto s = now.cbegin(); s != now.cend(); ++s) step.Know(s.key(), s->eventID, s->camperID, s->hidden);

    QString desc;
    bool updated = false;
    for (CamperRow& row : rows) {
        const Events::CtktRecord& c = Ctkt[row.index];
        switch (row.kind) {
            case CamperRowKind::Add:
                step.Place(EventID, c.CamperStaffID, c.Hidden, quint8(c.Choice), Events::TicketOrigin::Manual, false);
                break;
            case CamperRowKind::Remove:
                step.Remove(c.CtktID);
                break;
            case CamperRowKind::Update: {
                const auto s = now.constFind(c.CtktID);
                if (s == now.cend()) break;
                if (desc.isNull()) desc = Events::GetEventDesc(EventID, 1, false, true);
                row.written = step.Update(
                    c.CtktID, {EventID, c.CamperStaffID, c.Choice, c.Hidden, c.NoShow, c.UpdateBy,
                               CtktUpdated[row.index], CtktUpdateText(desc, s->choice, s->hidden, s->noShow, c)});
                updated |= row.written;
                break;
            }
        }
    }
    if (!step.Write()) return false;

    // Each row written is no longer Changed; an added one takes the key a later removal in this window reaches.
    for (const CamperRow& row : std::as_const(rows)) {
        Events::CtktRecord& c = Ctkt[row.index];
        switch (row.kind) {
            case CamperRowKind::Add:
                if (const qint64 id = step.Latest(EventID, c.CamperStaffID)) {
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
    if (updated) UpdateInfo->setText(DispUtil::FormatWhoWhen(Data::CurUser, Clock::Now()));
    return true;
}

void frmEvent::SaveSignupUnits() {
    // The count is read on every pass; nothing here adds or removes rows, but the loop yields.
    for (int i = 0; i < lstSignupUnits->RowCount(); ++i) {
        const qint64 unitID = lstSignupUnits->RowTag(i).toLongLong();
        const qint64 stored = lstSignupUnits->CellTag(i, 0).toLongLong();
        if (unitID == kMarkedForRemoval && stored != kNotStored) {
            Events::DeleteUnitSignup(stored);
            // Nothing stands behind the row any more: a repeated save passes it over.
            lstSignupUnits->SetCellTag(i, 0, QVariant(kNotStored));
        } else if (unitID != kMarkedForRemoval && stored == kNotStored) {
            const qint64 id = Data::AllocItem(RecordCode::SignupUnit);
            if (id == 0) return;
            QString text = QStringLiteral("Added Signup ") + Data::UnitWord + QStringLiteral(" to Event ");
            Data::RowSet rs;
            if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM signupunit WHERE `SignupUnitID`=?"), {id})) return;
            if (rs.AtEnd()) {
                rs.Close();
                return;
            }
            rs.Edit();
            rs.SetValue(QStringLiteral("EventID"), EventID);
            rs.SetValue(QStringLiteral("UnitID"), unitID);
            rs.SetValue(QStringLiteral("UpdateBy"), Data::CurUser);
            rs.SetValue(QStringLiteral("UpdateDate"), Clock::Now());
            if (Data::DBSaveRecord(rs)) {
                UpdateInfo->setText(DispUtil::FormatWhoWhen(Data::CurUser, Clock::Now()));
                text += Events::GetEventDesc(EventID, 1, false, true);
                Log::LogItem(Log::Phase::Before, RecordCode::SignupUnit, Log::Action::Update, id, text);
                Log::LogItem(Log::Phase::After, RecordCode::SignupUnit, Log::Action::Update, id, text);
                lstSignupUnits->SetCellTag(i, 0, QVariant(id));
            }
            rs.Close();
        }
        Yield();
    }
}
