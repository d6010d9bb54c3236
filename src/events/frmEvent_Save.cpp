// Saving: the open event (its ticked elements that differ from the row as stored now, its assignment copies, its
// signup units and its group's lock), and "OK Events" / "Delete Events", which carry the ticked elements to the
// other events of the group in the active days or delete them. Each event row is compared with its own stored
// values, so what other users changed in elements not ticked here survives.
#include "events/frmEvent.h"

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Display.h"
#include "data/Data_Save.h"
#include "data/Data_Transaction.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "controls/SwitchButton.h"
#include "util/Debug.h"
#include "log/Log.h"
#include "options/Globals.h"
#include "people/People.h"
#include "platform/Clock.h"
#include "platform/ListBox.h"
#include "platform/PopupTags.h"
#include "platform/SpellArea.h"
#include "util/Util4.h"
#include "util/Util5.h"
#include "util/Yield.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>

namespace {

constexpr qint64 kNotesLimit = 2000;

// Stored texts that differ from the window's only in letter case count as unchanged.
bool TextDiffers(const QString& window, const QString& stored) {
    return QString::compare(window, stored, Qt::CaseInsensitive) != 0;
}

// A camper-count field and its column; the change text repeats the field as typed.
struct CountField {
    QLineEdit* field;
    const char* column;
    const char* label;
};

// Min, Max, Target: the number each field begins with against the stored count, written cut to a whole number.
void ApplyCounts(Data::RowSet& rs, Data::ChangeText& change, const QList<CountField>& fields) {
    for (const CountField& f : fields) {
        const QString column = QString::fromLatin1(f.column);
        const QString typed = f.field->text();
        if (Util5::Val(typed) == double(rs.IntegerValue(column))) continue;
        rs.SetValue(column, Util5::ValInteger(typed));
        change.Add(QString::fromLatin1(f.label), typed);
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
    if (Data::ShowDebugInfo) Debug::Print(text);
}

}  // namespace

// ---- The open event ----

bool frmEvent::SaveEvent() {
    // The save yields between rows; a second one meanwhile would store the rows not yet marked as written.
    if (saving_) return false;
    saving_ = true;
    const auto done = qScopeGuard([this] { saving_ = false; });
    return SaveEventRows();
}

bool frmEvent::SaveEventRows() {
    if (!WarningMsg.isEmpty() &&
        Util5::MessageBox(Util5::Icon::Caution, WarningMsg, QStringLiteral("Do you want to save this Event?"),
                          Util5::ButtonSet::SaveCancel) != Util5::Button::First)
        return false;

    const bool custom = chCustom->isChecked();
    if (custom && txtCustom->text().trimmed().isEmpty()) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Custom event description cannot be blank"), QString(),
                          Util5::ButtonSet::OK);
        return false;
    }
    QString missing;
    if (!custom && cbxActLoc->currentIndex() < 0) missing += QStringLiteral("Activity and Location, ");
    if (!custom && cbxEType->currentIndex() < 0) missing += QStringLiteral("Event Type, ");
    if (cbxWeek->currentIndex() < 0) missing += QStringLiteral("Week, ");
    if (cbxDay->currentIndex() < 0) missing += QStringLiteral("Day, ");
    if (cbxPeriod->currentIndex() < 0) missing += QStringLiteral("Period, ");
    if (!missing.isEmpty()) {
        // Only the closing blank goes: the message ends with a comma.
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select from the list: ") + missing.chopped(1), QString(),
                          Util5::ButtonSet::OK);
        return false;
    }
    // The Notes column holds no more; the server would cut or refuse the rest.
    if (NotesLength() > kNotesLimit) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Notes cannot be longer than 2000 characters."), QString(),
                          Util5::ButtonSet::OK);
        return false;
    }

    // What the window holds now: a save that is not stored leaves its copies as the user left them, so the next OK
    // writes all of them again.
    const QVector<Events::BtktRecord> btkt = Btkt;
    const QVector<Events::StktRecord> stkt = Stkt;
    const QVector<Events::CtktRecord> ctkt = Ctkt;
    QVariantList unitTags;
    for (int i = 0; i < lstSignupUnits->RowCount(); ++i) unitTags << lstSignupUnits->CellTag(i, 0);
    const QString info = UpdateInfo->text();

    // The event's version step, its rows and its columns as one unit: a save by another user since the window
    // loaded the event refuses all of it.
    QString text;
    const Data::SaveResult saved =
        Data::SaveWithRows(RecordCode::Event, EventID, Seq, {}, [this, &text] { return WriteEvent(text); });
    if (saved.Saved()) {
        Seq = saved.seq;
        UpdateInfo->setText(DispUtil::FormatWhoWhen(Data::CurUser, saved.updateDate));
        Log::LogItem(Log::Phase::After, RecordCode::Event, Log::Action::Update, EventID, text);
    } else {
        Btkt = btkt;
        Stkt = stkt;
        Ctkt = ctkt;
        for (int i = 0; i < lstSignupUnits->RowCount() && i < unitTags.size(); ++i)
            lstSignupUnits->SetCellTag(i, 0, unitTags[i]);
        UpdateInfo->setText(info);
        Data::ReportSave(saved);
    }

    // Also after a failed write: the lock is a row of its own, with its own version.
    if (GroupID != 0 && chModLocked->isChecked() && swGroupLocked->Value() != O_Locked) SaveGroup();
    return saved.Saved();
}

bool frmEvent::WriteEvent(QString& text) {
    if (!Data::DBExecute(QStringLiteral("DELETE FROM evq WHERE `EventID`=?"), {EventID})) return false;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM event WHERE `EventID`=?"), {EventID})) return false;
    // The version step has just matched the row, so it is there.
    if (rs.AtEnd()) return false;
    rs.Edit();
    Data::ChangeText change(QStringLiteral("Event ") + Events::GetEventDesc(EventID, 1, true, true));

    if (chModActLoc->isChecked()) {
        if (chCustom->isChecked()) {
            const QString customText = txtCustom->text();
            if (TextDiffers(customText, rs.StringValue(QStringLiteral("Custom")))) {
                rs.SetValue(QStringLiteral("Custom"), customText);
                rs.SetValue(QStringLiteral("ActLocID"), 0);
                rs.SetValue(QStringLiteral("ActID"), 0);
                change.Add(QStringLiteral("Custom Event"), customText);
            }
        } else {
            rs.SetValue(QStringLiteral("Custom"), QString());
            const qint64 actLocID = PopupTags::SelectedID(cbxActLoc);
            if (actLocID != rs.IntegerValue(QStringLiteral("ActLocID"))) {
                if (ActID == 0) {
                    Data::RowSet act;
                    if (!Data::DBSelect(act, QStringLiteral("SELECT `ActID` FROM actloc WHERE `ActLocID`=?"),
                                        {QString::number(actLocID)}))
                        return false;
                    if (act.AtEnd()) {
                        // Deleted since the list was filled: an event may not point at it.
                        Util5::MessageBox(Util5::Icon::Stop,
                                          QStringLiteral("Database Error: Could not get Activity/Location information"),
                                          QStringLiteral("ActLocID=") + QString::number(actLocID),
                                          Util5::ButtonSet::OK);
                        return false;
                    }
                    ActID = act.IntegerValue(QStringLiteral("ActID"));
                }
                rs.SetValue(QStringLiteral("ActLocID"), actLocID);
                rs.SetValue(QStringLiteral("ActID"), ActID);
                change.Add(QStringLiteral("Activity/Location"), cbxActLoc->currentText());
            }
        }
    }
    if (chModEType->isChecked() && ApplyNumber(rs, QStringLiteral("ETypeID"), PopupTags::SelectedID(cbxEType)))
        change.Add(QStringLiteral("Event Type"), cbxEType->currentText());
    if (chModWeek->isChecked() && ApplyNumber(rs, QStringLiteral("Week"), cbxWeek->currentIndex() + 1))
        change.Add(QStringLiteral("Week"), cbxWeek->currentText());
    if (chModDay->isChecked() && ApplyNumber(rs, QStringLiteral("Day"), cbxDay->currentIndex() + 1))
        change.Add(QStringLiteral("Day"), cbxDay->currentText());
    if (chModDayOfCamp->isChecked() && ApplyNumber(rs, QStringLiteral("DayOfCamp"), DayOfCamp))
        change.Add(QStringLiteral("Day of Camp"), QString::number(DayOfCamp));
    if (chModPeriod->isChecked() && ApplyNumber(rs, QStringLiteral("PeriodID"), PopupTags::SelectedID(cbxPeriod)))
        change.Add(QStringLiteral("Period"), cbxPeriod->currentText());
    if (chModContinues->isChecked()) {
        const bool stored = rs.IntegerValue(QStringLiteral("ChainEventID")) != 0;
        if (chContinues->isChecked() && !stored) {
            rs.SetValue(QStringLiteral("ChainEventID"), ChainEventID);
            change.AddFlag(QStringLiteral("Event Continues to next Period"));
        } else if (!chContinues->isChecked() && stored) {
            rs.SetValue(QStringLiteral("ChainEventID"), 0);
            change.AddFlag(QStringLiteral("Event does not Continue to next Period"));
        }
    }

    // The assignment copies; each row written, or deleted, is no longer Changed.
    const auto saveRows = [](auto& rows, qint64 last, auto save, auto remove) {
        for (qint64 i = 0; i <= last; ++i) {
            auto& row = rows[i];
            if (!row.Changed) continue;
            if (!row.Deleted) {
                save(i);
            } else {
                remove(row);
                row.Changed = false;
            }
            Yield();
        }
    };
    // A row added and removed again in this window has no stored ticket behind it (ID 0).
    if (chModBunks->isChecked())
        saveRows(
            Btkt, LastBtkt, [this](qint64 i) { SaveBtkt(i); },
            [](const Events::BtktRecord& b) {
                if (b.BtktID != 0) Events::DeleteBunkTicket(b.BtktID);
            });
    if (chModStaff->isChecked())
        saveRows(
            Stkt, LastStkt, [this](qint64 i) { SaveStkt(i); },
            [](const Events::StktRecord& r) {
                if (r.StktID != 0) Events::DeleteStaffTicket(r.StktID);
            });
    // The camper's tickets on the events this one continues into stay.
    if (chModCampers->isChecked()) {
        if (SaveRowsOneByOne)
            saveRows(
                Ctkt, LastCtkt, [this](qint64 i) { SaveCtkt(i); },
                [](const Events::CtktRecord& c) {
                    if (c.CtktID != 0) Events::DeleteCamperTicket(c.CtktID, false);
                });
        else if (!SaveCamperRows())
            return false;
    }
    SaveSignupUnits();

    if (chModHidden->isChecked() && ApplyFlag(rs, QStringLiteral("HiddenEvent"), chHidden->isChecked()))
        change.AddFlag(chHidden->isChecked() ? QStringLiteral("Event is Hidden")
                                             : QStringLiteral("Event is not Hidden"));
    if (chModTemporary->isChecked() && ApplyFlag(rs, QStringLiteral("TempEvent"), chTemporary->isChecked()))
        change.AddFlag(chTemporary->isChecked() ? QStringLiteral("Event is Temporary")
                                                : QStringLiteral("Event is not Temporary"));
    if (chModSecretSignup->isChecked() && ApplyFlag(rs, QStringLiteral("SecretSignup"), chSecretSignup->isChecked()))
        change.AddFlag(QStringLiteral("Secret Signup"));
    // No box; a description no row carries (none chosen) leaves the stored one alone.
    if (cbxSignupDesc->currentIndex() >= 0 &&
        ApplyNumber(rs, QStringLiteral("SignupDescID"), PopupTags::SelectedID(cbxSignupDesc)))
        change.Add(QStringLiteral("Signup Description"), cbxSignupDesc->currentText());
    if (chModMinMaxTarget->isChecked())
        ApplyCounts(rs, change,
                    {{txtMinCampers, "MinCampers", "Min Campers"},
                     {txtMaxCampers, "MaxCampers", "Max Campers"},
                     {txtTargetCampers, "TargetCampers", "Target Campers"}});
    // No box either: the gender segments are saved whenever they differ.
    const qint64 gender = GetGenderValue();
    if (ApplyNumber(rs, QStringLiteral("GenderCamper"), gender))
        change.Add(QStringLiteral("Camper Gender"), Util4::GenderDescription(gender, true));
    if (chModNotes->isChecked() && TextDiffers(txtNotes->toPlainText(), rs.StringValue(QStringLiteral("Notes")))) {
        rs.SetValue(QStringLiteral("Notes"), txtNotes->toPlainText());
        change.AddFlag(QStringLiteral("Notes Changed"));
    }

    text = change.Finish();
    Log::LogItem(Log::Phase::Before, RecordCode::Event, Log::Action::Update, EventID, text);
    // Seq, UpdateBy and UpdateDate were written by the version step.
    const bool written = Data::DBSaveRecord(rs);
    rs.Close();
    return written;
}

// ---- The other events of the group ----

bool frmEvent::OtherDepartmentEvent(qint64 deptID) {
    return Data::CurUserDeptID != 0 && deptID != Data::CurUserDeptID;
}

bool frmEvent::GroupEventsInDays(bool exceptThis, QList<qint64>& events) {
    events.clear();
    QVariantList values;
    QString sql =
        QStringLiteral("SELECT event.EventID, act.DeptID FROM event LEFT JOIN act ON event.ActID=act.ActID WHERE ");
    if (exceptThis) {
        sql += QStringLiteral("event.EventID<>? AND ");
        values << EventID;
    }
    sql += QStringLiteral("event.DayOfCamp>=? AND event.DayOfCamp<=? AND event.GroupID=?");
    values << Data::DayBegin << Data::DayEnd << GroupID;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql, values)) return false;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        // A user held to a department changes only its events, also through a group.
        if (OtherDepartmentEvent(rs.IntegerValue(QStringLiteral("DeptID")))) continue;
        events << rs.IntegerValue(QStringLiteral("EventID"));
    }
    return true;
}

void frmEvent::cmdOKGroup_Action() {
    if (saving_ || !MayChangeEvent()) return;
    Globals::WaitCursor();
    const auto ready = qScopeGuard([] { Globals::ReadyCursor(); });
    if (!SaveEvent()) return;
    if (GroupID != 0) {
        QList<qint64> members;
        if (!GroupEventsInDays(true, members)) return;
        saving_ = true;
        const auto done = qScopeGuard([this] { saving_ = false; });
        for (qint64 member : members) SaveGroupedEvent(member);
    }
    Globals::ReadyCursor();
    close();
}

void frmEvent::cmdDeleteEventGroup_Action() {
    if (saving_ || !MayChangeEvent()) return;
    Globals::WaitCursor();
    const auto ready = qScopeGuard([] { Globals::ReadyCursor(); });
    if (GroupID != 0) {
        QList<qint64> events;
        if (!GroupEventsInDays(false, events)) return;
        for (qint64 id : events) Events::DeleteEvent(id);
    }
    Globals::ReadyCursor();
    close();
}

void frmEvent::SaveGroupedEvent(qint64 eventID) {
    // Each member is one unit of its own: its version step on the version read here, then its rows and columns.
    Data::Transaction unit;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT `Seq` FROM event WHERE `EventID`=?"), {eventID})) return;
    // Deleted by another user meanwhile: no ticket may be made for it.
    if (rs.AtEnd()) return;
    const Data::SaveResult step =
        Data::SaveVersioned(RecordCode::Event, eventID, rs.IntegerValue(QStringLiteral("Seq")), {});
    if (!step.Saved()) {
        Data::ReportSave(step);
        return;
    }
    if (!Data::DBExecute(QStringLiteral("DELETE FROM evq WHERE `EventID`=?"), {eventID})) return;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM event WHERE `EventID`=?"), {eventID}) || rs.AtEnd()) return;
    rs.Edit();
    const QString m = QString::number(eventID);
    Data::ChangeText change(QStringLiteral("Event ") + Events::GetEventDesc(eventID, 1, true, true));

    if (chModActLoc->isChecked()) {
        if (chCustom->isChecked()) {
            const QString text = txtCustom->text();
            if (TextDiffers(text, rs.StringValue(QStringLiteral("Custom")))) {
                rs.SetValue(QStringLiteral("Custom"), text);
                rs.SetValue(QStringLiteral("ActLocID"), 0);
                rs.SetValue(QStringLiteral("ActID"), 0);
                change.Add(QStringLiteral("Custom Event"), text);
            }
        } else {
            rs.SetValue(QStringLiteral("Custom"), QString());
            const qint64 actLocID = PopupTags::SelectedID(cbxActLoc);
            if (actLocID != rs.IntegerValue(QStringLiteral("ActLocID"))) {
                if (ActID == 0) {
                    Data::RowSet act;
                    if (!Data::DBSelect(act, QStringLiteral("SELECT `ActID` FROM actloc WHERE `ActLocID`=?"),
                                        {QString::number(actLocID)}) ||
                        act.AtEnd())
                        return;
                    ActID = act.IntegerValue(QStringLiteral("ActID"));
                }
                rs.SetValue(QStringLiteral("ActLocID"), actLocID);
                rs.SetValue(QStringLiteral("ActID"), ActID);
                change.Add(QStringLiteral("Activity/Location"), cbxActLoc->currentText());
            }
        }
    }
    if (chModEType->isChecked() && ApplyNumber(rs, QStringLiteral("ETypeID"), PopupTags::SelectedID(cbxEType)))
        change.Add(QStringLiteral("Event Type"), cbxEType->currentText());
    if (chModWeek->isChecked() && ApplyNumber(rs, QStringLiteral("Week"), cbxWeek->currentIndex() + 1))
        change.Add(QStringLiteral("Week"), cbxWeek->currentText());
    if (chModDay->isChecked() && ApplyNumber(rs, QStringLiteral("Day"), cbxDay->currentIndex() + 1))
        change.Add(QStringLiteral("Day"), cbxDay->currentText());
    // A member's camp day is always that of its own week and weekday, so a member of another week stays in its
    // week while it takes the weekday, and one of the same week and weekday takes the open event's day.
    if (chModWeek->isChecked() || chModDay->isChecked() || chModDayOfCamp->isChecked()) {
        const qint64 week = rs.IntegerValue(QStringLiteral("Week"));
        const qint64 day = rs.IntegerValue(QStringLiteral("Day"));
        if (week >= 1 && day >= 1 && day <= 7) {
            const qint64 dayOfCamp = Data::CampDay(week, day);
            if (ApplyNumber(rs, QStringLiteral("DayOfCamp"), dayOfCamp))
                change.Add(QStringLiteral("Day of Camp"), QString::number(dayOfCamp));
        }
    }
    if (chModPeriod->isChecked() && ApplyNumber(rs, QStringLiteral("PeriodID"), PopupTags::SelectedID(cbxPeriod)))
        change.Add(QStringLiteral("Period"), cbxPeriod->currentText());

    // The assignment sets, made equal to the open event's as just saved; rows both share stay.
    if (chModBunks->isChecked()) {
        Data::RowSet t;
        if (!Data::DBSelect(t,
                            QStringLiteral("SELECT BtktID,BunkID FROM btkt WHERE EventID=? AND BunkID NOT IN (SELECT "
                                           "BunkID FROM btkt WHERE EventID=?)"),
                            {eventID, EventID}))
            return;
        for (; !t.AtEnd(); t.MoveNext()) {
            DebugLine(QStringLiteral("Removing Bunk ") + Events::GetBunkName(t.IntegerValue(QStringLiteral("BunkID"))) +
                      QStringLiteral(" from EventID ") + m);
            Events::DeleteBunkTicket(t.IntegerValue(QStringLiteral("BtktID")));
        }
        if (!Data::DBSelect(t,
                            QStringLiteral("SELECT BunkID FROM btkt WHERE EventID=? AND BunkID NOT IN (SELECT BunkID "
                                           "FROM btkt WHERE EventID=?)"),
                            {EventID, eventID}))
            return;
        for (; !t.AtEnd(); t.MoveNext()) {
            const qint64 bunkID = t.IntegerValue(QStringLiteral("BunkID"));
            DebugLine(QStringLiteral("Adding Bunk ") + Events::GetBunkName(bunkID) + QStringLiteral(" to EventID ") +
                      m);
            Events::AddBunkTicket(eventID, bunkID);
        }
    }
    if (chModStaff->isChecked()) {
        Data::RowSet t;
        if (!Data::DBSelect(t,
                            QStringLiteral("SELECT StktID,StaffID FROM stkt WHERE EventID=? AND StaffID NOT IN (SELECT "
                                           "StaffID FROM stkt WHERE EventID=?)"),
                            {eventID, EventID}))
            return;
        for (; !t.AtEnd(); t.MoveNext()) {
            DebugLine(QStringLiteral("Removing Staff ") +
                      People::GetPersonName(t.IntegerValue(QStringLiteral("StaffID")), false, false) +
                      QStringLiteral(" from EventID ") + m);
            Events::DeleteStaffTicket(t.IntegerValue(QStringLiteral("StktID")));
        }
        if (!Data::DBSelect(t,
                            QStringLiteral("SELECT S1.StktID, S1.Level, S1.Flagged, S2.StktID AS StktID2, S2.Level AS "
                                           "Level2, S2.Flagged AS Flagged2 FROM stkt S1 INNER JOIN stkt S2 ON "
                                           "S1.StaffID=S2.StaffID WHERE S1.EventID=? AND S2.EventID=? AND "
                                           "(S1.Level<>S2.Level OR S1.Flagged<>S2.Flagged)"),
                            {EventID, eventID}))
            return;
        for (; !t.AtEnd(); t.MoveNext())
            Events::ChangeStaffTicket(t.IntegerValue(QStringLiteral("StktID2")),
                                      t.IntegerValue(QStringLiteral("Level")),
                                      t.BooleanValue(QStringLiteral("Flagged")));
        if (!Data::DBSelect(t,
                            QStringLiteral("SELECT StaffID, Level, Flagged FROM stkt WHERE EventID=? AND StaffID NOT "
                                           "IN (SELECT StaffID FROM stkt WHERE EventID=?)"),
                            {EventID, eventID}))
            return;
        for (; !t.AtEnd(); t.MoveNext()) {
            const qint64 staffID = t.IntegerValue(QStringLiteral("StaffID"));
            DebugLine(QStringLiteral("Adding Staff ") + People::GetPersonName(staffID, false, false) +
                      QStringLiteral(" to EventID ") + m);
            Events::AddStaffTicket(eventID, staffID, t.IntegerValue(QStringLiteral("Level")),
                                   t.BooleanValue(QStringLiteral("Flagged")), false);
        }
    }
    if (chModCampers->isChecked()) {
        Data::RowSet t;
        if (!Data::DBSelect(t,
                            QStringLiteral("SELECT CtktID,CamperStaffID FROM ctkt WHERE EventID=? AND CamperStaffID "
                                           "NOT IN (SELECT CamperStaffID FROM ctkt WHERE EventID=?)"),
                            {eventID, EventID}))
            return;
        for (; !t.AtEnd(); t.MoveNext()) {
            DebugLine(QStringLiteral("Removing Camper ") +
                      People::GetPersonName(t.IntegerValue(QStringLiteral("CamperStaffID")), false, false) +
                      QStringLiteral(" from EventID ") + m);
            Events::DeleteCamperTicket(t.IntegerValue(QStringLiteral("CtktID")), false);
        }
        if (!Data::DBSelect(t,
                            QStringLiteral("SELECT CamperStaffID, Choice, Hidden FROM ctkt WHERE EventID=? AND "
                                           "CamperStaffID NOT IN (SELECT CamperStaffID FROM ctkt WHERE EventID=?)"),
                            {EventID, eventID}))
            return;
        for (; !t.AtEnd(); t.MoveNext()) {
            const qint64 camperID = t.IntegerValue(QStringLiteral("CamperStaffID"));
            DebugLine(QStringLiteral("Adding Camper ") + People::GetPersonName(camperID, false, false) +
                      QStringLiteral(" to EventID ") + m);
            Events::AddCamperTicket(eventID, camperID, t.BooleanValue(QStringLiteral("Hidden")),
                                    quint8(t.IntegerValue(QStringLiteral("Choice"))), Events::TicketOrigin::EventGroup);
        }
    }

    if (chModHidden->isChecked() && ApplyFlag(rs, QStringLiteral("HiddenEvent"), chHidden->isChecked()))
        change.AddFlag(chHidden->isChecked() ? QStringLiteral("Event is Hidden")
                                             : QStringLiteral("Event is not Hidden"));
    if (chModTemporary->isChecked() && ApplyFlag(rs, QStringLiteral("TempEvent"), chTemporary->isChecked()))
        change.AddFlag(chTemporary->isChecked() ? QStringLiteral("Event is Temporary")
                                                : QStringLiteral("Event is not Temporary"));
    if (chModSecretSignup->isChecked() && ApplyFlag(rs, QStringLiteral("SecretSignup"), chSecretSignup->isChecked()))
        change.AddFlag(QStringLiteral("Secret Signup"));
    if (chModMinMaxTarget->isChecked())
        ApplyCounts(rs, change,
                    {{txtMinCampers, "MinCampers", "Min Campers"},
                     {txtMaxCampers, "MaxCampers", "Max Campers"},
                     {txtTargetCampers, "TargetCampers", "Target Campers"}});
    // With its box the gender is written and named for every member, also one that had it already.
    if (chModGender->isChecked()) {
        const qint64 gender = GetGenderValue();
        rs.SetValue(QStringLiteral("GenderCamper"), gender);
        change.Add(QStringLiteral("Camper Gender"), Util4::GenderDescription(gender, true));
    }
    if (chModNotes->isChecked() && TextDiffers(txtNotes->toPlainText(), rs.StringValue(QStringLiteral("Notes")))) {
        rs.SetValue(QStringLiteral("Notes"), txtNotes->toPlainText());
        change.AddFlag(QStringLiteral("Notes Changed"));
    }

    const QString text = change.Finish();
    Log::LogItem(Log::Phase::Before, RecordCode::Event, Log::Action::Update, eventID, text);
    const bool written = Data::DBSaveRecord(rs);
    rs.Close();
    if (written && unit.Commit())
        Log::LogItem(Log::Phase::After, RecordCode::Event, Log::Action::Update, eventID, text);
}
