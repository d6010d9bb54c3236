// The bunk page: the window's copy of the event's bunk tickets, its list and count, Add and Remove. Nothing here
// writes; the event's save writes the copy while chModBunks is ticked. Also the wiring of the three assignment
// pages.
#include "eventeditor/frmEvent.h"

#include "data/Data_Calendar.h"
#include "data/Data_Display.h"
#include "data/Data_Session.h"
#include "util/Data_gui.h"
#include "data/RecordCodes.h"
#include "platform/Clock.h"
#include "platform/ListBox.h"
#include "util/Util5.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

// To be called once per window, after the controls exist: a second call would connect everything
// again and run each handler twice per signal.
void frmEvent::ConnectAssignmentHandlers() {
    // The lists answer every change of their selection, also from one row to two, which ListIndex does not see.
    connect(lstBunks, &QTreeWidget::itemSelectionChanged, this, &frmEvent::lstBunks_Change);
    connect(cmdAddBunks, &QPushButton::clicked, this, &frmEvent::cmdAddBunks_Action);
    connect(cmdRemoveBunks, &QPushButton::clicked, this, &frmEvent::cmdRemoveBunks_Action);

    connect(lstStaff, &QTreeWidget::itemSelectionChanged, this, &frmEvent::lstStaff_Change);
    radStaffLevel.Connect(&QRadioButton::toggled, [this](int index) { radStaffLevel_Action(index); });
    connect(chStaffFlagged, &QCheckBox::toggled, this, &frmEvent::chStaffFlagged_Action);
    connect(cmdAddStaff, &QPushButton::clicked, this, &frmEvent::cmdAddStaff_Action);
    connect(cmdRemoveStaff, &QPushButton::clicked, this, &frmEvent::cmdRemoveStaff_Action);
    connect(cmdUpdateStaff, &QPushButton::clicked, this, &frmEvent::cmdUpdateStaff_Action);
    connect(cmdRestoreStaff, &QPushButton::clicked, this, &frmEvent::cmdRestoreStaff_Action);
    connect(cmdFindStaff, &QPushButton::clicked, this, &frmEvent::cmdFindStaff_Action);

    connect(lstCampers, &QTreeWidget::itemSelectionChanged, this, &frmEvent::lstCampers_Change);
    connect(chShowHiddenCampers, &QCheckBox::toggled, this, &frmEvent::chShowHiddenCampers_Action);
    radChoice.Connect(&QRadioButton::toggled, [this](int index) { radChoice_Action(index); });
    connect(chHiddenCamper, &QCheckBox::toggled, this, &frmEvent::chHiddenCamper_Action);
    connect(chNoShow, &QCheckBox::toggled, this, &frmEvent::chNoShow_Action);
    connect(cmdAddCampers, &QPushButton::clicked, this, &frmEvent::cmdAddCampers_Action);
    connect(cmdUpdateCamper, &QPushButton::clicked, this, &frmEvent::cmdUpdateCamper_Action);
    connect(cmdRemoveCampers, &QPushButton::clicked, this, &frmEvent::cmdRemoveCampers_Action);
    connect(cmdRestoreCamper, &QPushButton::clicked, this, &frmEvent::cmdRestoreCamper_Action);
    // Without this policy Qt does not emit customContextMenuRequested, and RunCamperMenu would not
    // be reached.
    lstCampers->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lstCampers, &QWidget::customContextMenuRequested, this, &frmEvent::RunCamperMenu);
}

// Rows come in ascending order. For the bunk list a row number is also the index into Btkt,
// because UpdateBunkList adds one row for every ticket, deleted ones included.
QList<int> frmEvent::SelectedRows(const ListBox* list) {
    QList<int> rows;
    for (int row = 0; row < list->RowCount(); ++row)
        if (list->topLevelItem(row)->isSelected()) rows << row;
    return rows;
}

// Deleted tickets keep their row but are not counted. With LastBtkt at 2 and ticket 1 deleted, the
// list has three rows and the label says 2 with the plural word. With LastBtkt at -1 the list is
// empty and the label says 0.
void frmEvent::UpdateBunkList(qint64 row) {
    qint64 count = 0;
    {
        // Rows go and come without the selection handler; it runs once, for the row chosen at the end.
        const QSignalBlocker quiet(lstBunks);
        lstBunks->DeleteAllRows();
        for (qint64 i = 0; i <= LastBtkt; ++i) {
            const Events::BtktRecord& b = Btkt[i];
            if (b.Deleted) {
                lstBunks->AddRow({b.BunkName() + QStringLiteral(" (Delete)")});
            } else {
                lstBunks->AddRow({b.BunkName()});
                ++count;
            }
        }
        lstBunks->SetListIndex(int(row));
    }
    // Called by hand because the blocker held back the list's own signals. It must follow the
    // refill, as it sets BtktIndex and the update label from the rows now in the list.
    lstBunks_Change();
    lblBunks->setText(QString::number(count) + QLatin1Char(' ') +
                      (count == 1 ? Data::Days.BunkWord : Data::Days.BunkWordPlural));
}

// BtktIndex ends on the new ticket, or at -1 when the bunk is in the copy already and nothing is
// added.
void frmEvent::AddBunk(qint64 bunkID) {
    BtktIndex = -1;
    for (qint64 i = 0; i <= LastBtkt; ++i)
        if (Btkt[i].BunkID == bunkID) return;
    // LastBtkt is the index of the last ticket in use, not a count. With five tickets it goes from
    // 4 to 5, and a copy of size 5 then grows to 6.
    ++LastBtkt;
    BtktIndex = LastBtkt;
    // The copy grows as bunks come; an element keeps its index while the window is open.
    if (Btkt.size() <= LastBtkt) {
        Btkt.resize(LastBtkt + 1);
        // Kept as long as Btkt, since both are read with the same index.
        BtktUpdated.resize(LastBtkt + 1);
    }
    // The slot may exist from before when the copy did not have to grow, so its fields are set
    // here and not left to their defaults.
    Events::BtktRecord& b = Btkt[LastBtkt];
    b.BtktID = 0;
    b.BunkID = bunkID;
    b.BunkName(Events::GetBunkName(bunkID));
    b.Deleted = false;
    b.Changed = true;
    b.UpdateBy = Data::Session.CurUser;
    BtktUpdated[LastBtkt] = Clock::Now();
    // Reached only when a ticket was added; a bunk found above returns without ticking the box.
    chModBunks->setChecked(true);
}

void frmEvent::cmdAddBunks_Action() {
    if (Data::SelectItem(RecordCode::Bunk, true, 0) == 0) return;
    const std::optional<QList<qint64>> chosen = Data::ChosenIDs();
    if (!chosen) return;
    for (qint64 bunkID : *chosen) AddBunk(bunkID);
    // The list is filled once after the whole choice, not once for each bunk.
    UpdateBunkList(-1);
}

void frmEvent::cmdRemoveBunks_Action() {
    const QList<int> rows = SelectedRows(lstBunks);
    if (rows.isEmpty()) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select a ") + Data::Days.BunkWord, QString(),
                          Util5::ButtonSet::OK);
        return;
    }
    // The tickets are only flagged, not taken out of Btkt, so the row numbers collected above stay
    // right throughout the loop.
    for (int row : rows) {
        Btkt[row].Changed = true;
        Btkt[row].Deleted = true;
    }
    UpdateBunkList(-1);
    chModBunks->setChecked(true);
}

// BtktIndex is valid only while a single row is selected. Selecting row 3 makes it 3 and shows who
// changed that ticket and when; no row, or two, makes it -1 and clears the label.
void frmEvent::lstBunks_Change() {
    const QList<int> rows = SelectedRows(lstBunks);
    if (rows.size() == 1) {
        BtktIndex = rows.first();
        UpdateInfoBunk->setText(DispUtil::FormatWhoWhen(Btkt[BtktIndex].UpdateBy, BtktUpdated[BtktIndex]));
    } else {
        BtktIndex = -1;
        UpdateInfoBunk->clear();
    }
}
