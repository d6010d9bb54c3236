// The camper qualifications window: filling, painting, Add, Remove, Restore and the save.
#include "facilities/frmPermissions.h"

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Save.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "events/Events.h"
#include "people/People.h"
#include "people/People_gui.h"
#include "platform/ListBox.h"
#include "util/SaveQuestion.h"
#include "util/Util5.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

#include <algorithm>
#include <vector>

namespace {

// The row tag of a camper marked for removal. A restored row has an empty string instead, and
// Marked() compares with this value alone.
const QString kMarked = QStringLiteral("D");

// Hands every cell to the window's paint handler between the cell's background and its text, so what the
// handler draws lies under the text, selection highlight included.
class CellTextPaintDelegate : public QStyledItemDelegate {
public:
    // The list is the parent and deletes the delegate with itself, which setItemDelegate would not
    // do. The window is merely pointed to and has to outlive the painting.
    CellTextPaintDelegate(frmPermissions* window, ListBox* list) : QStyledItemDelegate(list), window_(window) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // A copy, because initStyleOption writes the cell's text, font and colours into it, and
        // the brushes are changed again below.
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);

        painter->save();
        // Moves the origin to the cell's corner, so the handler draws from (0, 0) whatever the
        // scroll position: for a cell at (20, 40) its point (0, 10) lands at (20, 50). The restore
        // below undoes the shift before the text is drawn in list coordinates.
        painter->translate(opt.rect.topLeft());
        window_->lstCampers_CellTextPaint(*painter, index.row(), index.column(), QRect(QPoint(0, 0), opt.rect.size()));
        painter->restore();

        // The text over it, with the background already drawn.
        opt.backgroundBrush = Qt::NoBrush;
        // Drawing the item can paint its panel a second time, and a filled one would cover what
        // the handler drew. The selected state itself stays set, so the style can still choose the
        // text colour of a selected row.
        opt.features &= ~QStyleOptionViewItem::Alternate;
        opt.palette.setBrush(QPalette::Highlight, Qt::transparent);
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    }

private:
    frmPermissions* window_;
};

}  // namespace

// Each call makes a new window without a parent. ActID has to be set between construction and
// UpdateForm(), which reads it for both the title and the list.
frmPermissions* frmPermissions::Open(qint64 actID) {
    auto* w = new frmPermissions();
    w->ActID = actID;
    w->UpdateForm();
    w->show();
    return w;
}

frmPermissions::frmPermissions(QWidget* parent)
    : Form(parent,
           {.name = "frmPermissions",
            .title = "Camper Qualifications",
            .size = {360, 400},
            .slot = 58,
            .layoutVersion = 1,
            .minimum = {360, 250},
            .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint}) {
    setMaximumSize(32000, 32000);
    using namespace Anchor;
    // The five buttons that change something start disabled and Event_Open() decides on them by
    // privilege. Cancel is left out, so a user who may only look can still close the window.
    const auto disabled = [](QPushButton* b) { b->setEnabled(false); };
    BuildControls({
        {&frmPermissions::lstCampers,
         Kind::ListBox,
         "lstCampers",
         "Camper\tBunk",
         {20, 20, 320, 267},
         LTRB,
         [](ListBox* l) {
             l->SetColumnWidths(QStringLiteral("85%,15%"));
             l->setSelectionMode(QAbstractItemView::ExtendedSelection);
             l->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
             l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
             l->setDragEnabled(false);
             l->header()->setSectionsMovable(false);
             l->header()->setSectionResizeMode(QHeaderView::Interactive);
         }},
        {&frmPermissions::cmdAdd, Kind::Button, "cmdAdd", "Add", {30, 306, 80, 22}, LB, disabled},
        {&frmPermissions::cmdRemove, Kind::Button, "cmdRemove", "Remove", {140, 306, 80, 22}, LB, disabled},
        {&frmPermissions::cmdRestore, Kind::Button, "cmdRestore", "Restore", {250, 306, 80, 22}, LB, disabled},
        {&frmPermissions::cmdOK, Kind::Button, "cmdOK", "OK", {30, 340, 80, 22}, LB, disabled},
        {&frmPermissions::cmdApply, Kind::Button, "cmdApply", "Apply", {140, 340, 80, 22}, LB, disabled},
        {&frmPermissions::cmdCancel, Kind::Button, "cmdCancel", "Cancel", {250, 340, 80, 22}, LB},
        {&frmPermissions::lblInfo, Kind::Label, "lblInfo", "", {10, 371, 342, 20}, LRB},
    });
    lstCampers->setItemDelegate(new CellTextPaintDelegate(this, lstCampers));
    // Case is ignored, so "de Vries" sorts among the D names the way the office reads the list.
    lstCampers->SetCompareRows([this](int row1, int row2, int column, int& result) {
        // Compares whichever column is being sorted, by its shown text. The bunk column is
        // therefore ordered as text as well, with "10" before "2".
        result = lstCampers->Cell(row1, column).compare(lstCampers->Cell(row2, column), Qt::CaseInsensitive);
        return true;
    });
    // No default button: Return presses nothing.
    SetEscapeHandler(&frmPermissions::cmdCancel_Action);

    connect(cmdAdd, &QPushButton::clicked, this, &frmPermissions::cmdAdd_Action);
    connect(cmdRemove, &QPushButton::clicked, this, &frmPermissions::cmdRemove_Action);
    connect(cmdRestore, &QPushButton::clicked, this, &frmPermissions::cmdRestore_Action);
    connect(cmdOK, &QPushButton::clicked, this, &frmPermissions::cmdOK_Action);
    connect(cmdApply, &QPushButton::clicked, this, &frmPermissions::cmdApply_Action);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPermissions::cmdCancel_Action);
    Event_Open();
}

// Sets the buttons once, from the privileges held at opening. The handlers call MayChange() again
// on every press, which reads the session as it is at that moment.
void frmPermissions::Event_Open() {
    const bool may = Data::Session.PrivPermission && Data::Session.PrivUpdate;
    for (QPushButton* b : {cmdOK, cmdApply, cmdAdd, cmdRemove, cmdRestore}) b->setEnabled(may);
    // The bunk word of this moment; a later change of it is not followed.
    lstCampers->SetHeadings({QStringLiteral("Camper"), Data::Days.BunkWord});
}

bool frmPermissions::MayChange() {
    if (Data::Session.PrivPermission && Data::Session.PrivUpdate) return true;
    Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("You are not allowed to change camper qualifications"),
                      QStringLiteral("Changing camper qualifications needs the Permission and Update privileges."));
    return false;
}

void frmPermissions::UpdateForm() {
    setWindowTitle(QStringLiteral("Camper Qualifications: ") + Events::GetActDesc(ActID));
    UpdateList();
}

// Replaces the list with what is stored, so removal marks and added campers not yet saved are
// dropped. A failed read leaves the rows alone. Each row carries its keys as cell tags, staffID in
// column 0 and skillID in column 1, and skillSeqs_ keeps the seq read with each skillID for the
// next save to hand back.
void frmPermissions::UpdateList() {
    qint64 count = 0;
    if (const auto rows = Facilities::PermissionStore::ListCampers(ActID)) {
        lstCampers->DeleteAllRows();
        skillSeqs_.clear();
        for (const Facilities::PermissionRow& camper : *rows) {
            const int row = lstCampers->AddRow({camper.camper, camper.bunk});
            lstCampers->SetCellTag(row, 0, camper.staffID);
            lstCampers->SetCellTag(row, 1, camper.skillID);
            skillSeqs_.insert(camper.skillID, camper.seq);
            ++count;
        }
        lstCampers->Sort(0, Qt::AscendingOrder);
    }
    lblInfo->setText(QString::number(count) + Util5::Plural(QStringLiteral(" Camper"), count));
}

void frmPermissions::Relist() {
    // The listed rows, with their marks and additions, are collected before the list is emptied,
    // since they are the sole record of the user's changes. If the store gives no answer the list
    // stays as it was.
    const std::optional<Facilities::PermissionRelist> relist = Facilities::PermissionStore::Relist(ActID, ListedRows());
    if (!relist) return;
    lstCampers->DeleteAllRows();
    skillSeqs_.clear();
    const auto append = [this](const Facilities::PermissionRow& camper) {
        const int row = lstCampers->AddRow({camper.camper, camper.bunk});
        lstCampers->SetCellTag(row, 0, camper.staffID);
        lstCampers->SetCellTag(row, 1, camper.skillID);
        if (camper.marked) lstCampers->SetRowTag(row, kMarked);
        // New rows all have skillID 0; a seq stored under that key would be given to every one of
        // them by ListedRows().
        if (camper.skillID != 0) skillSeqs_.insert(camper.skillID, camper.seq);
    };
    for (const Facilities::PermissionRow& camper : relist->stored) append(camper);
    lstCampers->Sort(0, Qt::AscendingOrder);
    // As Add appends them: after the sorted rows.
    for (const Facilities::PermissionRow& camper : relist->added) append(camper);
    lstCampers->viewport()->update();
    // Counts the stored campers and not the added ones: with 12 stored and 2 added the list has 14
    // rows and the label says 12.
    const qint64 count = relist->stored.size();
    lblInfo->setText(QString::number(count) + Util5::Plural(QStringLiteral(" Camper"), count));
}

// Strikes a marked row through. It is called for each cell and draws over that cell's full width,
// so the pieces join into one line across the row; in a cell 20 high it runs at y = 10. The
// delegate does not use the result.
bool frmPermissions::lstCampers_CellTextPaint(QPainter& g, int row, int /*column*/, const QRect& cell) {
    if (!Marked(row)) return false;
    const QPen remembered = g.pen();
    g.setPen(QPen(QColor(255, 0, 0), 1));
    const int y = cell.height() / 2;
    g.drawLine(0, y, cell.width(), y);
    g.setPen(remembered);
    return false;
}

bool frmPermissions::Marked(int row) const {
    return lstCampers->RowTag(row).toString() == kMarked;
}

// Rows marked for removal count as listed, so adding such a camper again is refused and Restore is
// the way to get him back.
bool frmPermissions::CamperInList(qint64 staffID) const {
    for (int row = 0; row < lstCampers->RowCount(); ++row)
        if (lstCampers->CellTag(row, 0).toLongLong() == staffID) return true;
    return false;
}

// The window stays open when SaveData() returns false, which covers a refused or failed save and
// one that did not write everything.
void frmPermissions::cmdOK_Action() {
    if (!MayChange()) return;
    if (SaveData()) close();
}

void frmPermissions::cmdApply_Action() {
    if (!MayChange()) return;
    // A save that was not stored leaves the list as the user left it, to be saved again.
    if (SaveData()) UpdateList();
}

void frmPermissions::cmdCancel_Action() {
    close();
}

// ---- Adding, withdrawing and restoring ----

void frmPermissions::cmdAdd_Action() {
    if (!MayChange()) return;
    qint64 count = 0;
    if (People::SelectStaff(true, 3, false) != 0) {
        const QList<qint64> picked = People::PickedStaffIDs();
        // Counts the campers that really became new rows: of five picked with two already listed,
        // 3 are reported. If the selection returns 0 nothing is added and the count stays 0.
        for (qint64 staffID : picked)
            if (AddCamper(staffID)) ++count;
    }
    lblInfo->setText(QStringLiteral("Added ") + QString::number(count) +
                     Util5::Plural(QStringLiteral(" Camper"), count));
}

// Adds the camper to the list alone; the store is written by the next save. Nothing is added when
// the store offers no row for this camper and activity, or when he is listed already.
bool frmPermissions::AddCamper(qint64 staffID) {
    const std::optional<Facilities::PermissionRow> camper = Facilities::PermissionStore::CamperToAdd(staffID, ActID);
    if (!camper) return false;
    if (CamperInList(staffID)) return false;
    const int row = lstCampers->AddRow({camper->camper, camper->bunk});
    lstCampers->SetCellTag(row, 0, staffID);
    // A skillID of 0 says the row is not stored yet. HasUnsavedEdits() looks for it, and
    // SaveData() replaces it with the stored key.
    lstCampers->SetCellTag(row, 1, qint64(0));
    return true;
}

// Sets or clears the mark on the selected rows and returns how many changed. Rows already in the
// wanted state are passed over: with three selected and one of them marked, Remove reports 2.
int frmPermissions::MarkSelected(bool mark) {
    int count = 0;
    for (int row = 0; row < lstCampers->RowCount(); ++row) {
        if (!lstCampers->topLevelItem(row)->isSelected() || Marked(row) == mark) continue;
        lstCampers->SetRowTag(row, mark ? kMarked : QString());
        ++count;
    }
    // The strike line is drawn from the row tag, so the visible cells have to be painted again
    // after the tags change.
    lstCampers->viewport()->update();
    return count;
}

// Only marks the rows: they stay listed, struck through, until a save takes them out, and Restore
// can undo it up to then.
void frmPermissions::cmdRemove_Action() {
    if (!MayChange()) return;
    const int count = MarkSelected(true);
    lblInfo->setText(QString::number(count) + Util5::Plural(QStringLiteral(" Camper"), count) +
                     QStringLiteral(" marked for deletion"));
}

void frmPermissions::cmdRestore_Action() {
    if (!MayChange()) return;
    const int count = MarkSelected(false);
    lblInfo->setText(QString::number(count) + Util5::Plural(QStringLiteral(" Camper"), count) +
                     QStringLiteral(" restored"));
}

// ---- Saving ----

QList<Facilities::PermissionRow> frmPermissions::ListedRows() const {
    // One entry for every row, in list order, marked and new ones included. SaveData() matches the
    // store's answer to the rows by position, so leaving one out would give keys to the wrong
    // campers. A skillID without an entry in skillSeqs_ gets the default value.
    QList<Facilities::PermissionRow> rows;
    for (int row = 0; row < lstCampers->RowCount(); ++row) {
        const qint64 skillID = lstCampers->CellTag(row, 1).toLongLong();
        rows << Facilities::PermissionRow{lstCampers->CellTag(row, 0).toLongLong(),
                                          skillID,
                                          lstCampers->Cell(row, 0),
                                          lstCampers->Cell(row, 1),
                                          Marked(row),
                                          skillSeqs_.value(skillID)};
    }
    return rows;
}

// Returns true only when the save was stored and everything in it was written. The list must not
// be sorted or changed between ListedRows() and the loop below, which writes the new keys back by
// row number.
bool frmPermissions::SaveData() {
    const Facilities::PermissionSave save = Facilities::PermissionStore::Save(ActID, ListedRows());
    if (!save.result.Saved()) {
        Data::ReportSaveOver(save.result);
        // Refused for another user's change, now shown: the list as stored with the user's changes over it, so the
        // next save stores them. A failure keeps the list as the user left it, its new rows still unsaved.
        if (save.result.status == Data::SaveResult::Status::Changed ||
            save.result.status == Data::SaveResult::Status::Gone)
            Relist();
        return false;
    }
    // Held at once, so a later save writes into these rows instead of making others.
    for (int row = 0; row < lstCampers->RowCount() && row < save.skillIDs.size(); ++row) {
        lstCampers->SetCellTag(row, 1, save.skillIDs[row]);
        if (row < save.seqs.size()) skillSeqs_.insert(save.skillIDs[row], save.seqs[row]);
    }
    // Runs after the keys are written back, because both use the row numbers of the list as it was
    // sent. Going from the last entry to the first keeps the remaining numbers right: for rows 2
    // and 5, removing 2 first would move row 5 to 4.
    for (auto it = save.gone.rbegin(); it != save.gone.rend(); ++it) lstCampers->RemoveRow(*it);
    // A save can be stored without every row being written. False then keeps OK from closing the
    // window and Apply from reading the list anew, so the rows not written stay in view.
    return save.allWritten;
}

bool frmPermissions::HasUnsavedEdits() const {
    // Without both privileges nothing here could be saved, so there is nothing to ask about.
    if (!Data::Session.PrivPermission || !Data::Session.PrivUpdate) return false;
    for (int row = 0; row < lstCampers->RowCount(); ++row)
        if (Marked(row) || lstCampers->CellTag(row, 1).toLongLong() == 0) return true;
    return false;
}

// Hands the question two ways out. Saving checks the privileges again and gives false if the save
// is refused or incomplete, leaving the edits in the list. Discarding reads the stored list anew,
// which drops the marks and the added rows, so HasUnsavedEdits() no longer finds them.
bool frmPermissions::SettleUnsavedEdits() {
    return SaveQuestion::Settle(
        QStringLiteral("Do you want to save the camper qualifications?"),
        [this] {
            if (!MayChange() || !SaveData()) return false;
            // As Apply leaves it: the list as stored.
            UpdateList();
            return true;
        },
        [this] { UpdateList(); });
}

frmPermissions::Probe frmPermissions::TestProbe() {
    return Probe{ActID};
}

frmPermissions::~frmPermissions() {
    EndEdits(this);
}
