// The Signup page and the secret-signup flag: the event's signup units as a working list whose marks the save
// reads (row tag -1: to be removed; cell tag 0: not stored yet), and the flag's change box.
#include "eventeditor/frmEvent.h"

#include "data/Data_Calendar.h"
#include "util/Data_gui.h"
#include "data/RecordCodes.h"
#include "events/EventStore.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"
#include "util/Util5.h"
#include "data/Data_Lookups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTreeWidgetItem>

namespace {

constexpr qint64 kMarkedForRemoval = Events::SignupUnitRow::kMarkedForRemoval;
constexpr qint64 kNotStored = Events::SignupUnitRow::kNotStored;

}  // namespace

void frmEvent::UpdateFormSignup() {
    QList<Events::SignupUnitRow> units;
    // A failed read leaves the list empty.
    if (!Events::EventStore::LoadSignupUnits(EventID, units)) {
        lstSignupUnits->DeleteAllRows();
        return;
    }
    ShowSignupUnits(units);
}

void frmEvent::ShowSignupUnits(const QList<Events::SignupUnitRow>& units) {
    lstSignupUnits->DeleteAllRows();
    for (const Events::SignupUnitRow& unit : units) {
        const int row = lstSignupUnits->AddRow({unit.Name}, QVariant(unit.UnitID));
        lstSignupUnits->SetCellTag(row, 0, QVariant(unit.SignupUnitID));
    }
    SetPageCaption(PageSignup, QStringLiteral("Signup"), !units.isEmpty() && cbxSignupDesc->currentIndex() >= 0);
}

void frmEvent::AddSignupUnit(qint64 unitID) {
    // A row marked for removal carries -1 and so never matches: adding the unit again gives a new row.
    for (int row = 0; row < lstSignupUnits->RowCount(); ++row)
        if (lstSignupUnits->RowTag(row).toLongLong() == unitID) return;
    const int row = lstSignupUnits->AddRow({Util5::GetUnitName(unitID)}, QVariant(unitID));
    lstSignupUnits->SetCellTag(row, 0, QVariant(kNotStored));
}

void frmEvent::cmdAddSignupUnits_Action() {
    if (Data::SelectItem(RecordCode::Unit, true, 0) == 0) return;
    const std::optional<QList<qint64>> chosen = Data::ChosenIDs();
    if (!chosen) return;
    for (qint64 unitID : *chosen) AddSignupUnit(unitID);
    ModSignupUnits = true;
}

void frmEvent::cmdRemoveSignupUnits_Action() {
    if (lstSignupUnits->selectedItems().isEmpty()) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select a ") + Data::Days.UnitWord, QString(),
                          Util5::ButtonSet::OK);
        return;
    }
    for (int row = 0; row < lstSignupUnits->RowCount(); ++row) {
        // A row marked before keeps its one mark.
        if (!lstSignupUnits->topLevelItem(row)->isSelected() ||
            lstSignupUnits->RowTag(row).toLongLong() == kMarkedForRemoval)
            continue;
        lstSignupUnits->SetCell(row, 0, lstSignupUnits->Cell(row, 0) + QStringLiteral(" (Remove)"));
        lstSignupUnits->SetRowTag(row, QVariant(kMarkedForRemoval));
    }
    ModSignupUnits = true;
}

void frmEvent::chSecretSignup_Action() {
    chModSecretSignup->setChecked(chSecretSignup->isChecked() != O_SecretSignup);
}
