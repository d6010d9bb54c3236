// The activity list: filling it, and moving from one activity to another.
#include "facilities/frmActivity.h"

#include "facilities/ActivityStore.h"
#include "platform/ListBox.h"
#include "util/Util5.h"

#include <QLineEdit>

void frmActivity::UpdateList() {
    Freeze = true;
    const std::optional<QList<Facilities::ActivityListRow>> rows = Facilities::ActivityStore::List();
    if (!rows) {
        // The list keeps its rows and stays usable.
        Freeze = false;
        return;
    }
    lstAct->DeleteAllRows();
    for (const Facilities::ActivityListRow& act : *rows) {
        const int row = lstAct->AddRow({act.name}, act.actID);
        // Kept for the abbreviation check, not shown.
        lstAct->SetCellTag(row, 0, act.abbrev);
    }
    Freeze = false;
}

void frmActivity::lstAct_SelectionChanged() {
    if (Freeze) return;
    // The row the user chose; a stored rename in the question refills the list and selects the saved activity.
    const qint64 chosen = SelectedActID();
    // The question concerns the activity shown until now: only the load changes ActID. A location name typed but not
    // taken by Update is an edit as at quit, and Save takes it as there.
    if ((Modified || LocNameTyped()) &&
        Util5::MessageBox(Util5::Icon::Question, QStringLiteral("Do you want to save this record?"), QString(),
                          QStringLiteral("Save"), QStringLiteral("Don't Save"), QString(),
                          Util5::Button::First) == Util5::Button::First &&
        !SaveWithTypedLocName()) {
        // Not stored: the activity and its edits stay on show, its row chosen again.
        stayed_ = true;
        Freeze = true;
        int edited = -1;
        for (int row = 0; row < lstAct->RowCount() && edited < 0; ++row)
            if (lstAct->RowTag(row).toLongLong() == ActID) edited = row;
        lstAct->SetListIndex(edited);
        Freeze = false;
        return;
    }
    // Don't Save, or stored: the newly selected activity is loaded.
    if (chosen != 0 && SelectedActID() != chosen) {
        Freeze = true;
        for (int row = 0; row < lstAct->RowCount(); ++row)
            if (lstAct->RowTag(row).toLongLong() == chosen) lstAct->SetListIndex(row);
        Freeze = false;
    }
    UpdateForm();
}

qint64 frmActivity::SelectedActID() const {
    const int row = lstAct->ListIndex();
    return row < 0 ? 0 : lstAct->RowTag(row).toLongLong();
}

bool frmActivity::SelectActivity(qint64 actID) {
    for (int row = 0; row < lstAct->RowCount(); ++row) {
        if (lstAct->RowTag(row).toLongLong() != actID) continue;
        // Raises the selection handling exactly as a click on the row does, and shows the row then current: a
        // save in that handling may have refilled the list.
        lstAct->SetListIndex(row);
        return true;
    }
    return false;
}

void frmActivity::ShowSavedName() {
    for (int row = 0; row < lstAct->RowCount(); ++row) {
        if (lstAct->RowTag(row).toLongLong() != ActID) continue;
        if (lstAct->Cell(row, 0) == txtName->text() && lstAct->CellTag(row, 0).toString() == txtAbbrev->text()) return;
        break;
    }
    // Refilled in the table's order of names; the saved activity stays selected without being loaded again.
    UpdateList();
    Freeze = true;
    for (int row = 0; row < lstAct->RowCount(); ++row)
        if (lstAct->RowTag(row).toLongLong() == ActID) lstAct->SetListIndex(row);
    Freeze = false;
}
