// The Staff page: the window's copy of the event's staff tickets, its list with marks and counts, the level and
// flag controls of the current row, and Add, Remove, Update, Restore and Find. Nothing here writes; the event's
// save writes the copy while chModStaff is ticked (the staff finder writes by itself).
#include "eventeditor/frmEvent.h"

#include "data/Data_Calendar.h"
#include "data/Data_Display.h"
#include "events/EventStore.h"
#include "events/Events_gui.h"
#include "data/Data_Session.h"
#include "people/People.h"
#include "platform/Clock.h"
#include "platform/ListBox.h"
#include "util/Util5.h"
#include "data/Data_Lookups.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

constexpr qint64 kCIT = 12;
constexpr qint64 kCA = 13;
constexpr qint64 kCamper = 14;
constexpr qint64 kFirstCamperSideKind = 10;

frmEvent::StaffFinder& Finder() {
    static frmEvent::StaffFinder finder;
    return finder;
}

QString StaffRowText(const Events::StktRecord& s) {
    QString text = s.StaffName();
    if (s.StaffType == kCamper)
        text += QStringLiteral(" (Camper!)");
    else if (s.StaffType == kCIT)
        text += QStringLiteral(" (") + Data::Days.CITWord + QLatin1Char(')');
    else if (s.StaffType == kCA)
        text += QStringLiteral(" (") + Data::Days.CAWord + QLatin1Char(')');
    // Level 1 is the plain assignment and carries no mark.
    if (s.Level == 2 || s.Level == 3) text += Util5::GetSTktLevelIndicator(s.Level);
    if (s.StaffType < kFirstCamperSideKind) {
        text += QStringLiteral(" (") + QString::number(s.SkillLevel);
        if (s.SkillInterest == -1)
            text += QStringLiteral("-)");
        else if (s.SkillInterest == 0 || s.SkillInterest == 1)
            text += QStringLiteral("+)");
    }
    if (s.Deleted) text += QStringLiteral(" (Delete)");
    return text;
}

// Radio trios must be able to show no choice: with auto-exclusion on, Qt keeps one button on.
void ClearRadios(const ControlSet<QRadioButton>& set) {
    for (int i = 1; i <= 3; ++i) {
        QRadioButton* r = set(i);
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
}

// The index of the radio button that is on, 0 when none is.
int CheckedRadio(const ControlSet<QRadioButton>& set) {
    for (int i = 1; i <= 3; ++i)
        if (set(i)->isChecked()) return i;
    return 0;
}

}  // namespace

frmEvent::StaffFinder frmEvent::SetStaffFinder(StaffFinder finder) {
    return std::exchange(Finder(), std::move(finder));
}

void frmEvent::UpdateStkt() {
    QVector<Events::StktRecord> rows;
    QVector<QDateTime> updated;
    if (!Events::EventStore::LoadStaff(EventID, rows, updated)) return;
    // Rows another window stored join the copy; what this one has not saved stays, the controls' pending change
    // of the current row with it.
    const bool pending = StktModified && SelectedRows(lstStaff).size() == 1;
    const qint64 kept =
        Events::MergeStoredTickets(Stkt, StktUpdated, LastStkt, rows, updated, pending ? StktIndex : -1);
    LastStkt = Stkt.size() - 1;
    const int level = CheckedRadio(radStaffLevel);
    const bool flagged = chStaffFlagged->isChecked();
    UpdateStaffList(kept);
    if (kept < 0) return;
    ClearRadios(radStaffLevel);
    if (level != 0) radStaffLevel(level)->setChecked(true);
    chStaffFlagged->setChecked(flagged);
    StktModified = true;
}

void frmEvent::ShowStaff(const QVector<Events::StktRecord>& rows, const QVector<QDateTime>& updated) {
    Stkt = rows;
    StktUpdated = updated;
    LastStkt = Stkt.size() - 1;
    UpdateStaffList(-1);
    StktModified = false;
}

void frmEvent::UpdateStaffList(qint64 row) {
    qint64 staff = 0;
    qint64 cits = 0;
    qint64 cas = 0;
    {
        // Rows go and come without the selection handler: a call in the middle would ask the save question.
        const QSignalBlocker quiet(lstStaff);
        lstStaff->DeleteAllRows();
        for (qint64 i = 0; i <= LastStkt; ++i) {
            const Events::StktRecord& s = Stkt[i];
            lstStaff->AddRow({StaffRowText(s)});
            if (s.Deleted) continue;
            if (s.StaffType == kCIT)
                ++cits;
            else if (s.StaffType == kCA)
                ++cas;
            else if (s.StaffType != kCamper)
                ++staff;
        }
        StktModified = false;
        lstStaff->SetListIndex(int(row));
    }
    lstStaff_Change();
    QString label = QString::number(staff) + QStringLiteral(" Staff");
    if (cits > 0)
        label +=
            QStringLiteral(", ") + QString::number(cits) + QLatin1Char(' ') + Util5::Plural(Data::Days.CITWord, cits);
    if (cas > 0)
        label += QStringLiteral(", ") + QString::number(cas) + QLatin1Char(' ') + Util5::Plural(Data::Days.CAWord, cas);
    lblStaff->setText(label);
}

void frmEvent::lstStaff_Change() {
    if (StktModified && StktIndex >= 0 && StktIndex <= LastStkt) {
        if (Util5::MessageBox(
                Util5::Icon::Question,
                QStringLiteral("Do you want to save changes to ") + Stkt[StktIndex].StaffName() + QStringLiteral("?"),
                QString(), Util5::ButtonSet::SaveCancel) == Util5::Button::First)
            SaveStaff(true);
    }
    const QList<int> rows = SelectedRows(lstStaff);
    if (rows.size() != 1) {
        ClearRadios(radStaffLevel);
        chStaffFlagged->setChecked(false);
        UpdateInfoStaff->clear();
    } else {
        StktIndex = rows.first();
        const Events::StktRecord& s = Stkt[StktIndex];
        UpdateInfoStaff->setText(DispUtil::FormatWhoWhen(s.UpdateBy, StktUpdated[StktIndex]));
        if (s.Level >= 1 && s.Level <= 3)
            radStaffLevel(int(s.Level))->setChecked(true);
        else
            ClearRadios(radStaffLevel);
        chStaffFlagged->setChecked(s.Flagged != 0);
    }
    // The controls just set by code are no edit.
    StktModified = false;
}

void frmEvent::radStaffLevel_Action(int) {
    StktModified = true;
}

void frmEvent::chStaffFlagged_Action() {
    StktModified = true;
}

void frmEvent::SaveStaff(bool redraw) {
    if (StktIndex < 0 || StktIndex > LastStkt) return;
    Events::StktRecord& s = Stkt[StktIndex];
    s.Flagged = chStaffFlagged->isChecked() ? 1 : 0;
    if (const int level = CheckedRadio(radStaffLevel)) s.Level = level;
    s.Changed = true;
    s.UpdateBy = Data::Session.CurUser;
    StktUpdated[StktIndex] = Clock::Now();
    chModStaff->setChecked(true);
    StktModified = false;
    if (redraw) UpdateStaffList(StktIndex);
}

void frmEvent::cmdAddStaff_Action() {
    const std::optional<QList<qint64>> picked = Events::PickPersons(1);
    if (!picked) return;
    for (qint64 person : *picked) {
        if (Events::StaffQualified(person, EventID)) {
            AddStaff(person);
            continue;
        }
        if (Util5::MessageBox(Util5::Icon::Question,
                              People::GetPersonName(person, false, false) + QStringLiteral(": ") + Events::QualityInfo,
                              QStringLiteral("Add anyway?"), QStringLiteral("Add Staff"), QString(),
                              QStringLiteral("Cancel"), Util5::Button::First) == Util5::Button::First)
            AddStaff(person);
    }
    chModStaff->setChecked(true);
    UpdateStaffList(LastStkt);
    StktModified = false;
}

void frmEvent::AddStaff(qint64 staffID) {
    StktIndex = -1;
    for (qint64 i = 0; i <= LastStkt; ++i)
        if (Stkt[i].StaffID == staffID) return;
    std::optional<Events::StktRecord> candidate = Events::EventStore::StaffCandidate(staffID, EventID);
    if (!candidate) return;
    ++LastStkt;
    StktIndex = LastStkt;
    if (Stkt.size() <= LastStkt) {
        Stkt.resize(LastStkt + 1);
        StktUpdated.resize(LastStkt + 1);
    }
    Events::StktRecord& s = Stkt[LastStkt];
    s = *candidate;
    s.StktID = 0;
    // New rows take the level and flag the controls show: the current row's, or what the user switched on.
    const int level = CheckedRadio(radStaffLevel);
    s.Level = level != 0 ? level : 1;
    s.Flagged = chStaffFlagged->isChecked() ? 1 : 0;
    s.Deleted = false;
    s.Changed = true;
    s.OutOfDept = false;
    s.UpdateBy = Data::Session.CurUser;
    StktUpdated[LastStkt] = Clock::Now();
}

void frmEvent::cmdRemoveStaff_Action() {
    for (int row : SelectedRows(lstStaff)) {
        Events::StktRecord& s = Stkt[row];
        if (s.OutOfDept) continue;
        s.Deleted = true;
        s.Changed = true;
        s.UpdateBy = Data::Session.CurUser;
        StktUpdated[row] = Clock::Now();
        chModStaff->setChecked(true);
    }
    UpdateStaffList(StktIndex);
}

void frmEvent::cmdUpdateStaff_Action() {
    for (int row : SelectedRows(lstStaff)) {
        if (Stkt[row].OutOfDept) continue;
        StktIndex = row;
        SaveStaff(false);
        chModStaff->setChecked(true);
    }
    UpdateStaffList(StktIndex);
}

void frmEvent::cmdRestoreStaff_Action() {
    for (int row : SelectedRows(lstStaff)) {
        Events::StktRecord& s = Stkt[row];
        if (s.StktID == 0) {
            // Never stored: restoring it means it never becomes a ticket.
            s.Deleted = true;
            continue;
        }
        bool found = false;
        if (!Events::EventStore::StoredStaffTicket(s.StktID, found, s, StktUpdated[row])) return;
        if (!found) continue;
        s.Changed = false;
        s.Deleted = false;
    }
    StktModified = false;
    UpdateStaffList(-1);
    StktModified = false;
}

void frmEvent::cmdFindStaff_Action() {
    if (Finder())
        Finder()(EventID);
    else
        Events::FindStaff(EventID);
    chModStaff->setChecked(true);
}
