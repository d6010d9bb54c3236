#include "util/frmSelect.h"

#include "data/Data_Calendar.h"
#include "data/Data_Display.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "platform/Ui.h"
#include "data/SelectItems.h"
#include "util/TypeAhead.h"

#include <QItemSelection>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kIDRole = Qt::UserRole;
constexpr int kSelectWithAllRole = Qt::UserRole + 1;

}  // namespace

frmSelect::frmSelect(QWidget* parent)
    : Form(parent, {.name = "frmSelect",
                    .title = "Select",
                    .size = {264, 463},
                    .slot = 21,
                    .layoutVersion = 1,
                    .minimum = {264, 350},
                    .flags = Qt::WindowMinMaxButtonsHint}) {
    setMaximumSize(32000, 32000);

    using namespace Anchor;
    // Several rows may be selected in both modes; single choice is held by the OK button alone.
    const auto listSetup = [](QListWidget* l) {
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    };
    // The opener enables them for its mode and the list for its choice.
    const auto off = [](QPushButton* b) { b->setEnabled(false); };
    BuildControls({
        {&frmSelect::lblSelect, Kind::Label, "lblSelect", "Select ...", {20, 4, 224, 20}, LTR},
        {&frmSelect::txtInput, Kind::Field, "txtInput", "", {20, 25, 224, 22}, LTR},
        {&frmSelect::lstSelect, Kind::List, "lstSelect", "", {20, 59, 224, 290}, LTRB, listSetup},
        {&frmSelect::lblStatus, Kind::Label, "lblStatus", "", {20, 361, 224, 20}, LRB},
        {&frmSelect::cmdSelectAll, Kind::Button, "cmdSelectAll", "Select All", {20, 393, 80, 22}, LB, off},
        {&frmSelect::cmdInvert, Kind::Button, "cmdInvert", "Invert Selection", {112, 393, 132, 22}, RB, off},
        {&frmSelect::cmdOK, Kind::Button, "cmdOK", "OK", {20, 421, 80, 22}, LB, off},
        {&frmSelect::cmdCancel, Kind::Button, "cmdCancel", "Cancel", {164, 421, 80, 22}, RB},
    });
    SetDefaultButton(cmdOK);
    SetEscapeHandler(&frmSelect::cmdCancel_Action);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);

    connect(lstSelect, &QListWidget::itemSelectionChanged, this, &frmSelect::lstSelect_Change);
    connect(cmdSelectAll, &QPushButton::clicked, this, &frmSelect::cmdSelectAll_Action);
    connect(cmdInvert, &QPushButton::clicked, this, &frmSelect::cmdInvert_Action);
    connect(cmdOK, &QPushButton::clicked, this, &frmSelect::cmdOK_Action);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSelect::cmdCancel_Action);
    connect(txtInput, &QLineEdit::textChanged, this, &frmSelect::txtInput_TextChange);
    connect(Timer1, &QTimer::timeout, this, &frmSelect::Timer1_Action);
    lstSelect->installEventFilter(this);
    lstSelect->viewport()->installEventFilter(this);

    Data::Session.SelectCancelled = true;
    UpdateStatus();
}

frmSelect::Probe frmSelect::TestProbe() {
    return Probe{SelectedID, Multiple,  SelectedIDs, ItemType,      InputLength,       Freeze,
                 SQL,        SQLValues, SelectList,  PreSelectedID, UsingSelectWithAll};
}

// ---- Operations ----

void frmSelect::UpdateList() {
    lstSelect->scrollToTop();
    lstSelect->clear();
    int preselected = -1;
    UsingSelectWithAll = false;

    // A supplied query serves one list only, whether it runs or not.
    const QString sql = SQL;
    const QVariantList values = SQLValues;
    SQL.clear();
    SQLValues.clear();
    const std::optional<Util5::SelectItems> items = Util5::ReadSelectItems(ItemType, sql, values);
    if (items) {
        UsingSelectWithAll = items->usingSelectWithAll;
        for (const Util5::SelectItem& row : items->rows) {
            auto* item = new QListWidgetItem(row.text, lstSelect);
            item->setData(kIDRole, row.id);
            if (UsingSelectWithAll) item->setData(kSelectWithAllRole, row.selectWithAll);
            if (row.id == PreSelectedID && PreSelectedID != 0) preselected = lstSelect->count() - 1;
        }
        if (!Multiple && preselected >= 0) SelectOnly(preselected);
    }
    lstSelect_Change();
}

void frmSelect::OK() {
    QList<qint64> ids;
    for (int i = 0; i < lstSelect->count(); ++i)
        if (lstSelect->item(i)->isSelected()) ids.append(lstSelect->item(i)->data(kIDRole).toLongLong());
    // Only a double-click on the empty part of the list gets here with nothing chosen; it is not a choice.
    if (ids.isEmpty()) return;

    SelectList.clear();
    Data::Session.SelectCancelled = false;
    if (Multiple) {
        SelectedIDs = ids;
        QStringList parts;
        for (qint64 id : ids) parts << QString::number(id);
        SelectList = parts.join(QLatin1Char(','));
    } else {
        SelectedID = ids.first();
    }
    // Hidden, not closed: the opener reads the choice from this window.
    done(QDialog::Accepted);
}

void frmSelect::CancelSelect() {
    ForgetChoice();
    done(QDialog::Rejected);
}

void frmSelect::UpdateStatus() {
    lblStatus->setText(QString::number(lstSelect->selectedItems().size()) + QStringLiteral(" selected"));
}

// ---- Handlers ----

void frmSelect::lstSelect_Change() {
    const qsizetype selected = lstSelect->selectedItems().size();
    cmdOK->setEnabled(Multiple ? selected >= 1 : selected == 1);
    UpdateStatus();
}

void frmSelect::lstSelect_DoubleClick() {
    OK();
}

bool frmSelect::lstSelect_KeyDown(QKeyEvent* event) {
    const int rows = lstSelect->count();
    if (event->key() == Qt::Key_Up) {
        int first = -1;
        for (int i = 0; i < rows && first < 0; ++i)
            if (lstSelect->item(i)->isSelected()) first = i;
        // One row up moves the list only as far as the row needs to be seen, as the list's own Up would.
        if (first < 0) {
            if (rows > 0) SelectOnly(0, false);
        } else if (first > 0) {
            SelectOnly(first - 1, false);
        }
        // Handled here in full: the list's own Up would move the selection a second time.
        return true;
    }
    const QString text = event->text();
    const bool printable = !text.isEmpty() && text.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // Navigation and command keys (Down, Page, Home, Return, Escape ...) keep their usual meaning.
    if (!printable) return false;
    int found = -1;
    for (int i = 0; i < rows && found < 0; ++i)
        if (lstSelect->item(i)->text().startsWith(text.at(0), Qt::CaseInsensitive)) found = i;
    SelectOnly(found);
    // The list's own keyboard search would jump on from the row just chosen.
    return true;
}

void frmSelect::cmdSelectAll_Action() {
    QItemSelection selection;
    QAbstractItemModel* model = lstSelect->model();
    for (int i = 0; i < lstSelect->count(); ++i) {
        if (UsingSelectWithAll && lstSelect->item(i)->data(kSelectWithAllRole).toLongLong() != 1) continue;
        selection.select(model->index(i, 0), model->index(i, 0));
    }
    lstSelect->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void frmSelect::cmdInvert_Action() {
    const int rows = lstSelect->count();
    if (rows == 0) return;
    QAbstractItemModel* model = lstSelect->model();
    lstSelect->selectionModel()->select(QItemSelection(model->index(0, 0), model->index(rows - 1, 0)),
                                        QItemSelectionModel::Toggle);
}

void frmSelect::cmdOK_Action() {
    OK();
}

void frmSelect::cmdCancel_Action() {
    CancelSelect();
}

void frmSelect::txtInput_TextChange() {
    if (Freeze) return;
    const QString typed = txtInput->text();
    // An emptied field (the opener clears it too) starts afresh, so the next first letter searches.
    if (typed.isEmpty()) {
        InputLength = 0;
        InputHandled.clear();
        return;
    }
    // A deletion: the user is correcting, not searching.
    if (TypeAhead::IsDeletion(typed, InputLength, InputHandled)) {
        InputLength = typed.size();
        InputHandled = typed;
        return;
    }
    QItemSelection selection;
    QAbstractItemModel* model = lstSelect->model();
    int firstMatch = -1;
    for (int i = 0; i < lstSelect->count(); ++i) {
        if (!lstSelect->item(i)->text().startsWith(typed, Qt::CaseInsensitive)) continue;
        selection.select(model->index(i, 0), model->index(i, 0));
        if (firstMatch < 0) firstMatch = i;
    }
    lstSelect->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (firstMatch >= 0)
        SetTimer();
    else
        Ui::Current().Beep();
    InputLength = typed.size();
    InputHandled = typed;
    if (firstMatch >= 0) {
        lstSelect->selectionModel()->setCurrentIndex(model->index(firstMatch, 0), QItemSelectionModel::NoUpdate);
        lstSelect->scrollToItem(lstSelect->item(firstMatch), QAbstractItemView::PositionAtTop);
    }
}

void frmSelect::Timer1_Action() {
    PreType();
}

void frmSelect::SetTimer() {
    Timer1->setSingleShot(true);
    Timer1->start(int(std::clamp<qint64>(Data::Display.SearchTimerPeriod, 0, 3600000)));
}

void frmSelect::PreType() {
    Freeze = true;
    QStringList selected;
    for (int i = 0; i < lstSelect->count(); ++i)
        if (lstSelect->item(i)->isSelected()) selected.append(lstSelect->item(i)->text());

    const QString text = TypeAhead::Complete(txtInput->text(), selected);
    if (text != txtInput->text()) txtInput->setText(text);
    txtInput->setCursorPosition(int(text.size()));
    txtInput->deselect();
    InputLength = text.size();
    InputHandled = text;
    Freeze = false;
}

// ---- Window events ----

void frmSelect::Event_Close() {
    // The close box cancels as Cancel does; the window then ends the run with this result.
    ForgetChoice();
    setResult(QDialog::Rejected);
}

bool frmSelect::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lstSelect && event->type() == QEvent::KeyPress)
        return lstSelect_KeyDown(static_cast<QKeyEvent*>(event));
    if (watched == lstSelect->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // A double-click on the empty part of the list (or of an empty list) chooses nothing, whatever is still
        // selected; on a row, the first click of the pair has already chosen it.
        if (lstSelect->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()).isValid())
            lstSelect_DoubleClick();
        return false;
    }
    return Form::eventFilter(watched, event);
}

void frmSelect::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) txtInput->setFocus(Qt::ActiveWindowFocusReason);
    Form::changeEvent(event);
}

// ---- Helpers ----

void frmSelect::ForgetChoice() {
    Data::Session.SelectCancelled = true;
    SelectedID = 0;
    SelectedIDs.clear();
    SelectList.clear();
}

void frmSelect::SelectOnly(int row, bool toTop) {
    QItemSelectionModel* sm = lstSelect->selectionModel();
    if (row < 0 || row >= lstSelect->count()) {
        sm->clearSelection();
        return;
    }
    const QModelIndex index = lstSelect->model()->index(row, 0);
    sm->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    lstSelect->scrollToItem(lstSelect->item(row),
                            toTop ? QAbstractItemView::PositionAtTop : QAbstractItemView::EnsureVisible);
}
