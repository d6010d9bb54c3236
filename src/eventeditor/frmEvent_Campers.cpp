// The Campers page: the window's copy of the event's camper tickets, its list with marks and counts, the choice,
// Hidden and No-Show controls of the current camper, Add, Update, Remove and Restore, and the list's copy menu.
// Nothing here writes; the event's save writes the copy while chModCampers is ticked.
#include "eventeditor/frmEvent.h"

#include "data/Data_Display.h"
#include "events/EventStore.h"
#include "events/Events_gui.h"
#include "data/Data_Session.h"
#include "people/People.h"
#include "platform/Clock.h"
#include "platform/ListBox.h"
#include "util/Util5.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

const QString kCopySelected = QStringLiteral("Copy Selected");
// The menu handler tells the two commands apart by this text, so the menu and the comparison must
// go on sharing the constant.
const QString kCopyAll = QStringLiteral("Copy All");

void ClearChoice(const ControlSet<QRadioButton>& set) {
    // With auto-exclusion on, Qt keeps one button of the trio on.
    for (int i = 1; i <= 3; ++i) {
        QRadioButton* r = set(i);
        r->setAutoExclusive(false);
        r->setChecked(false);
        // Exclusivity comes back button by button, so after the loop the three act as one choice
        // again, now with none of them on.
        r->setAutoExclusive(true);
    }
}

// Gives 0 when no button is on. SaveCamper then leaves the ticket's choice alone, while AddCamper
// falls back to 1.
int CheckedChoice(const ControlSet<QRadioButton>& set) {
    for (int i = 1; i <= 3; ++i)
        if (set(i)->isChecked()) return i;
    return 0;
}

}  // namespace

void frmEvent::UpdateCtkt() {
    QVector<Events::CtktRecord> rows;
    QVector<QDateTime> updated;
    if (!Events::EventStore::LoadCampers(EventID, rows, updated)) return;
    // Rows another window stored join the copy; what this one has not saved stays, the controls' pending change
    // of the current camper with it.
    const bool pending = CtktModified && SelectedRows(lstCampers).size() == 1;
    // A result below 0 means there is no pending camper to come back to. Otherwise it is the place
    // in the merged copy where that camper now stands.
    const qint64 kept =
        Events::MergeStoredTickets(Ctkt, CtktUpdated, LastCtkt, rows, updated, pending ? CtktIndex : -1);
    // LastCtkt is the index of the last ticket, not a count: an empty copy gives -1, and the loops
    // up to it do not run.
    LastCtkt = Ctkt.size() - 1;
    // The list row the kept camper lands on: hidden campers may be left out of the list.
    qint64 listRow = -1;
    for (qint64 i = 0, shown = 0; kept >= 0 && i <= kept; ++i) {
        // With tickets A, B (hidden) and C, the box off and kept at 2, B is skipped and C gets
        // list row 1. A kept camper who is left out of the list leaves listRow at -1.
        if (Ctkt[i].Hidden && !chShowHiddenCampers->isChecked()) continue;
        if (i == kept) listRow = shown;
        ++shown;
    }
    // Read before the redraw, because the selection handler it calls fills these controls from the
    // copy and so overwrites what the user has set.
    const int choice = CheckedChoice(radChoice);
    const bool hidden = chHiddenCamper->isChecked();
    const bool noShow = chNoShow->isChecked();
    UpdateCamperList(listRow);
    if (listRow < 0) return;
    ClearChoice(radChoice);
    if (choice != 0) radChoice(choice)->setChecked(true);
    chHiddenCamper->setChecked(hidden);
    chNoShow->setChecked(noShow);
    // The redraw cleared the flag; the edits put back are still unsaved, so leaving this camper
    // must ask about them.
    CtktModified = true;
}

void frmEvent::ShowCampers(const QVector<Events::CtktRecord>& rows, const QVector<QDateTime>& updated) {
    Ctkt = rows;
    // Ctkt and CtktUpdated are parallel: the same index means the same ticket in both, so they are
    // replaced and grown together.
    CtktUpdated = updated;
    LastCtkt = Ctkt.size() - 1;
    UpdateCamperList(-1);
}

void frmEvent::UpdateCamperList(qint64 row) {
    qint64 visible = 0;
    qint64 hidden = 0;
    {
        // Rows go and come without the selection handler: a call in the middle would ask the save question.
        const QSignalBlocker quiet(lstCampers);
        lstCampers->DeleteAllRows();
        // One insertion for the whole list: a row added at a time makes the view take in each row on its own.
        QList<ListBox::NewRow> rows;
        rows.reserve(LastCtkt + 1);
        // Filled in step with rows, so entry n is the index in Ctkt of the ticket in list row n.
        // The two numbers differ as soon as a hidden camper is left out.
        CamperListIndex.clear();
        for (qint64 i = 0; i <= LastCtkt; ++i) {
            const Events::CtktRecord& c = Ctkt[i];
            QString text = c.CamperName();
            if (c.Choice == 2) text += QStringLiteral(" [2]");
            if (c.Choice == 3) text += QStringLiteral(" [3]");
            if (c.Hidden) text += QStringLiteral(" [H]");
            if (c.Deleted) text += QStringLiteral(" (Delete)");
            // Removed tickets stay in the list but count in neither total: three open campers, one
            // of them removed, and two hidden give 2 and 2. Counting comes before the filter
            // below, so the label tells of hidden campers the list leaves out.
            if (!c.Deleted) ++(c.Hidden ? hidden : visible);
            if (!chShowHiddenCampers->isChecked() && c.Hidden) continue;
            // The tag holds the bare name, which lets the copy menu leave out marks such as [2] or
            // (Delete).
            rows.append({.cells = {text}, .rowTag = QVariant(c.CamperName()), .firstCellTag = QVariant()});
            CamperListIndex.append(i);
        }
        lstCampers->AddRows(rows);
        // Cleared ahead of the handler call below; otherwise that call would ask to save controls
        // that belong to the selection before the redraw.
        CtktModified = false;
        lstCampers->SetListIndex(int(row));
    }
    lstCampers_Change();
    CtktModified = false;
    QString label = QString::number(visible) + QLatin1Char(' ') + Util5::Plural(QStringLiteral("Camper"), visible);
    if (hidden > 0) label += QStringLiteral(", plus ") + QString::number(hidden) + QStringLiteral(" hidden");
    lblCampers->setText(label);
}

void frmEvent::lstCampers_Change() {
    // CtktIndex still names the camper being left, so the question is about that one. SaveCamper
    // clears the flag before it redraws, and the nested call of this handler therefore does not
    // ask again.
    if (CtktModified && CtktIndex >= 0 && CtktIndex <= LastCtkt) {
        if (Util5::MessageBox(
                Util5::Icon::Question,
                QStringLiteral("Do you want to save changes to ") + Ctkt[CtktIndex].CamperName() + QStringLiteral("?"),
                QString(), Util5::ButtonSet::SaveCancel) == Util5::Button::First)
            SaveCamper(true);
    }
    // Read only after the question, since saving rebuilds the list and can change what is
    // selected.
    const QList<int> rows = SelectedRows(lstCampers);
    if (rows.size() == 1) {
        CtktIndex = CamperListIndex[rows.first()];
        const Events::CtktRecord& c = Ctkt[CtktIndex];
        QString method;
        if (!Events::EventStore::AutoSchedMethod(c.AutoSched, method)) return;
        CamperList_Index = rows.first();
        UpdateInfoCamper->setText(DispUtil::FormatWhoWhen(c.UpdateBy, CtktUpdated[CtktIndex]) + QLatin1Char('\n') +
                                  method);
        if (c.Choice >= 1 && c.Choice <= 3)
            radChoice(int(c.Choice))->setChecked(true);
        else
            ClearChoice(radChoice);
        chHiddenCamper->setChecked(c.Hidden);
        chNoShow->setChecked(c.NoShow);
        CtktModified = false;
    } else {
        // With no row or several rows there is no current camper: -1 keeps both the save question
        // and SaveCamper from touching a ticket.
        CtktIndex = -1;
        CamperList_Index = -1;
        ClearChoice(radChoice);
        chHiddenCamper->setChecked(false);
        chNoShow->setChecked(false);
        UpdateInfoCamper->clear();
    }
}

void frmEvent::chShowHiddenCampers_Action() {
    UpdateCamperList(CamperList_Index);
}

// The three control handlers only note that something changed; the values are read from the
// controls when SaveCamper runs.
void frmEvent::radChoice_Action(int) {
    CtktModified = true;
}

void frmEvent::chHiddenCamper_Action() {
    CtktModified = true;
}

void frmEvent::chNoShow_Action() {
    CtktModified = true;
}

void frmEvent::SaveCamper(bool redraw) {
    if (CtktIndex < 0 || CtktIndex > LastCtkt) return;
    Events::CtktRecord& c = Ctkt[CtktIndex];
    c.Hidden = chHiddenCamper->isChecked();
    c.NoShow = chNoShow->isChecked();
    // With no button on, the ticket keeps its choice: updating two campers with choices 1 and 3
    // leaves them at 1 and 3, while both take Hidden and No-Show from the boxes.
    if (const int choice = CheckedChoice(radChoice)) c.Choice = choice;
    c.Changed = true;
    c.UpdateBy = Data::Session.CurUser;
    CtktUpdated[CtktIndex] = Clock::Now();
    chModCampers->setChecked(true);
    CtktModified = false;
    if (redraw) UpdateCamperList(CamperList_Index);
}

void frmEvent::cmdAddCampers_Action() {
    const std::optional<QList<qint64>> picked = Events::PickPersons(3);
    if (!picked) return;
    for (qint64 person : *picked) {
        // Each picked person is judged alone, so declining one who does not qualify still lets the
        // others in.
        if (Events::CamperQualified(person, EventID, true)) {
            AddCamper(person);
            continue;
        }
        if (Util5::MessageBox(Util5::Icon::Question, People::GetPersonName(person, false, false), Events::QualityInfo,
                              QStringLiteral("Schedule anyway"), QStringLiteral("Do not schedule"), QString(),
                              Util5::Button::First) == Util5::Button::First)
            AddCamper(person);
    }
    chModCampers->setChecked(true);
    UpdateCamperList(LastCtkt);
    CtktModified = false;
}

void frmEvent::AddCamper(qint64 camperID) {
    CtktIndex = -1;
    // One ticket per person: somebody already in the copy gets no second one, and CtktIndex stays
    // at -1.
    for (qint64 i = 0; i <= LastCtkt; ++i)
        if (Ctkt[i].CamperStaffID == camperID) return;
    ++LastCtkt;
    CtktIndex = LastCtkt;
    if (Ctkt.size() <= LastCtkt) {
        Ctkt.resize(LastCtkt + 1);
        CtktUpdated.resize(LastCtkt + 1);
    }
    Events::CtktRecord& c = Ctkt[LastCtkt];
    // 0 marks a ticket that has not been stored yet; cmdRestoreCamper_Action relies on it.
    c.CtktID = 0;
    c.CamperStaffID = camperID;
    c.CamperName(People::GetPersonName(camperID, false, false));
    const int choice = CheckedChoice(radChoice);
    c.Choice = choice != 0 ? choice : 1;
    c.Hidden = chHiddenCamper->isChecked();
    c.NoShow = chNoShow->isChecked();
    c.AutoSched = 0;
    c.Deleted = false;
    c.Changed = true;
    c.UpdateBy = Data::Session.CurUser;
    CtktUpdated[LastCtkt] = Clock::Now();
}

void frmEvent::cmdUpdateCamper_Action() {
    for (int row : SelectedRows(lstCampers)) {
        CtktIndex = CamperListIndex[row];
        // The redraw waits for the end of the loop. With rows 1 and 2 selected, Hidden ticked and
        // hidden campers left out, a redraw after row 1 would move the second camper up to row 1,
        // and looking up row 2 would miss it.
        SaveCamper(false);
    }
    chModCampers->setChecked(true);
    UpdateCamperList(-1);
}

void frmEvent::cmdRemoveCampers_Action() {
    for (int row : SelectedRows(lstCampers)) {
        CtktIndex = CamperListIndex[row];
        Events::CtktRecord& c = Ctkt[CtktIndex];
        // Removing only marks the ticket. It stays in the copy, so Restore can still take the mark
        // back.
        c.Deleted = true;
        c.Changed = true;
        c.UpdateBy = Data::Session.CurUser;
        CtktUpdated[CtktIndex] = Clock::Now();
    }
    chModCampers->setChecked(true);
    UpdateCamperList(-1);
}

void frmEvent::cmdRestoreCamper_Action() {
    for (int row : SelectedRows(lstCampers)) {
        CtktIndex = CamperListIndex[row];
        Events::CtktRecord& c = Ctkt[CtktIndex];
        if (c.CtktID == 0) {
            // Never stored: restoring it means it never becomes a ticket.
            c.Deleted = true;
            continue;
        }
        bool found = false;
        if (!Events::EventStore::StoredCamperTicket(c.CtktID, found, c, CtktUpdated[CtktIndex])) return;
        if (!found) continue;
        // The ticket has just been read from the store, so it holds nothing that needs writing.
        c.Changed = false;
        c.Deleted = false;
    }
    CtktModified = false;
    UpdateCamperList(-1);
    CtktModified = false;
}

bool frmEvent::lstCampers_ConstructContextualMenu(QMenu& base, qint64, qint64) {
    base.addAction(kCopySelected);
    base.addAction(kCopyAll);
    return true;
}

bool frmEvent::lstCampers_ContextualMenuAction(QAction* item) {
    if (!item) return true;
    const bool all = item->text() == kCopyAll;
    QString text;
    for (int row = 0; row < lstCampers->RowCount(); ++row)
        if (all || lstCampers->topLevelItem(row)->isSelected())
            text += lstCampers->RowTag(row).toString() + QLatin1Char('\n');
    QGuiApplication::clipboard()->setText(text);
    return true;
}

void frmEvent::RunCamperMenu(const QPoint& at) {
    // The menu owns its actions and lives until this method ends, so the chosen one is still valid
    // when its text is compared. Closing the menu without a choice gives null, and the clipboard
    // stays as it was.
    QMenu menu(lstCampers);
    if (!lstCampers_ConstructContextualMenu(menu, at.x(), at.y())) return;
    if (QAction* chosen = menu.exec(lstCampers->viewport()->mapToGlobal(at))) lstCampers_ContextualMenuAction(chosen);
}
