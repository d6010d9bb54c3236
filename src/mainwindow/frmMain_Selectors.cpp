// The selector pages: filling their lists, opening the chosen records and sets as grid tabs, and keeping the
// current tab's filters in step with the check boxes and the staff or camper view.
#include "mainwindow/frmMain.h"

#include "mainwindow/GridQuery.h"

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "people/People_gui.h"
#include "util/Data_gui.h"
#include "data/Lists_gui.h"
#include "data/RecordCodes.h"
#include "controls/TabButton.h"
#include "controls/TabStrip.h"
#include "platform/BevelButton.h"
#include "platform/PagePanel.h"
#include "platform/PopupTags.h"
#include "util/Util5.h"
#include "data/Data_Lookups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>

namespace {

constexpr int kBunksPage = 0;
constexpr int kSetsPage = 3;
constexpr qint64 kStaffAndCampers = 2;

// A list of one kind of record with no row chosen: the user's choice is what opens a tab.
void FillNoneChosen(QComboBox* menu, qint64 recordType, const QString& column = QString()) {
    Lists::UpdateChoice(menu, recordType, false, 0, column);
    const QSignalBlocker quiet(menu);
    menu->setCurrentIndex(-1);
}

// The IDs of a confirmed choice in the selection window: its list when several were allowed, else the one ID.
QList<qint64> ChosenIDs(qint64 result) {
    if (result > 0) return {result};
    return Data::SelectedIDs();
}

}  // namespace

// ---- Filling the lists ----

void frmMain::tabSelector_Change() {
    switch (tabSelector->Value()) {
        case kBunksPage:
            FillBunkList();
            break;
        case kSetsPage:
            FillNoneChosen(cbxSelectEType, RecordCode::EventType, QStringLiteral("Description"));
            FillNoneChosen(cbxSelectDept, RecordCode::Department);
            break;
        default:
            break;
    }
}

// ---- Opening records ----

void frmMain::OpenRecords(qint64 recordType, const QList<qint64>& ids) {
    QPointer<TabButton> last;
    for (qint64 id : ids) last = FindTab(recordType, id);
    tabMain->SetCurrentButton(last);
}

void frmMain::cbxSelectBunk_Change() {
    const qint64 bunkID = PopupTags::SelectedID(cbxSelectBunk);
    if (bunkID < 0) return;
    tabMain->SetCurrentButton(FindTab(RecordCode::Bunk, bunkID));
}

void frmMain::cmdSelectBunk_Action() {
    const qint64 result = Data::SelectItem(RecordCode::Bunk, true, 0);
    if (result == 0) return;
    OpenRecords(RecordCode::Bunk, ChosenIDs(result));
}

void frmMain::cmdSelectPeople_Action() {
    QList<qint64> chosen;
    const qint64 result = PickPersons(true, kStaffAndCampers, false, chosen);
    if (result == 0) return;
    if (result > 0) chosen = {result};
    OpenRecords(RecordCode::Person, chosen);
}

void frmMain::cmdSelectActLoc_Action() {
    const qint64 result = Data::SelectItem(RecordCode::ActivityLocationView, true, 0);
    if (result == 0) return;
    OpenRecords(RecordCode::ActivityLocationView, ChosenIDs(result));
}

// The activity-location the grid shows, in "Schedule Events".
void frmMain::cmdActLocSched_Action() {
    if (GridItemType != RecordCode::ActivityLocationView) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select an Activity"));
        return;
    }
    if (GridRecordID <= 0) return;
    People::OpenAutoSchedule(GridRecordID);
}

// ---- Opening sets ----

void frmMain::OpenSet(QComboBox* menu, const std::function<bool(qint64, qint64, qint64, QList<qint64>&)>& actLocsOf) {
    const qint64 id = PopupTags::SelectedID(menu);
    if (id < 0) return;
    QList<qint64> actLocs;
    if (!actLocsOf(id, Data::Days.DayBegin, Data::Days.DayEnd, actLocs)) return;
    OpenRecords(RecordCode::ActivityLocationView, actLocs);
}

void frmMain::cbxSelectEType_Change() {
    OpenSet(cbxSelectEType, &GridQuery::ActLocsOfEventType);
}

void frmMain::cbxSelectDept_Change() {
    OpenSet(cbxSelectDept, &GridQuery::ActLocsOfDept);
}

// ---- Filters ----
// With tabs open but none current (its tab was just closed) a box changes only itself.

void frmMain::chAllEvents_Action() {
    if (tabMain->Buttons().isEmpty()) return;
    if (chAllEvents->isChecked() && chAllDept->isChecked()) chAllDept->setChecked(false);
    if (TabButton* t = tabMain->CurrentButton()) t->SetAllEvents(chAllEvents->isChecked());
    if (!Data::FreezeDraw) UpdateGrid();
}

void frmMain::chAllDept_Action() {
    if (tabMain->Buttons().isEmpty()) return;
    if (chAllEvents->isChecked() && chAllDept->isChecked()) chAllEvents->setChecked(false);
    if (TabButton* t = tabMain->CurrentButton()) t->SetAllDept(chAllDept->isChecked());
    if (!Data::FreezeDraw) UpdateGrid();
}

void frmMain::chExcludeNoStaff_Action() {
    if (tabMain->Buttons().isEmpty()) return;
    if (TabButton* t = tabMain->CurrentButton()) t->SetExcludeNoStaff(chExcludeNoStaff->isChecked());
    if (!Data::FreezeDraw) UpdateGrid();
}

void frmMain::radCamper_Action(int) {
    if (tabMain->Buttons().isEmpty()) return;
    const bool staff = radCamper(0)->isChecked();
    const bool camper = radCamper(1)->isChecked();
    if (TabButton* t = tabMain->CurrentButton()) t->SetIsCamper(camper);
    UpdateGrid();
    cmdQuick->setVisible(staff);
    txtQuickMode->setVisible(staff);
    cmdBunk->setVisible(staff);
    slLevel->setVisible(staff);
    cmdSignups->setVisible(camper);
}

// ---- Activity button ----

void frmMain::cmdEditAct_Pressed() {
    if (GridItemType != RecordCode::ActivityLocationView) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select an Activity"));
        return;
    }
    ShowActivityEditor(Util5::GetActID(GridRecordID));
}
