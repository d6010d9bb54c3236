/*
 * Lists the activity-locations that lightning mode can use, below two fixed rows, and stores the
 * value of the chosen row in the session. The session value coming in selects the matching row
 * while the list is filled and is then set to 0, so it stays 0 unless OK succeeds. Typing in the
 * field selects the rows that begin with the text and starts a timer, which later completes the
 * field from the selected rows. Freeze, InputLength and InputHandled keep that rewriting apart
 * from what the user types.
 */
#include "mainwindow/frmSetQuick.h"

#include "mainwindow/GridQuery.h"

#include "data/Data_Calendar.h"
#include "data/Data_Display.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "platform/Ui.h"
#include "util/TypeAhead.h"
#include "util/Util5.h"

#include <QItemSelection>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kValueRole = Qt::UserRole;

}  // namespace

frmSetQuick::frmSetQuick(QWidget* parent)
    : Form(parent,
           {.name = "frmSetQuick",
            .title = "Set Lightning Mode",
            .size = {275, 400},
            .slot = 37,
            .layoutVersion = 3,
            .minimum = {275, 315},
            .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint}) {
    setMaximumSize(32000, 32000);
    using namespace Anchor;
    const auto listSetup = [](QListWidget* l) {
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
        l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    };
    BuildControls({
        {&frmSetQuick::StaticText4, Kind::Label, "StaticText4", "Select Activity:", {20, 14, 100, 20}, LT},
        {&frmSetQuick::txtInput, Kind::Field, "txtInput", "", {20, 39, 235, 22}, LTR},
        {&frmSetQuick::lstQuickActLoc, Kind::List, "lstQuickActLoc", "", {20, 75, 235, 265}, LTRB, listSetup},
        {&frmSetQuick::cmdOK, Kind::Button, "cmdOK", "OK", {40, 359, 80, 22}, LB},
        {&frmSetQuick::cmdCancel, Kind::Button, "cmdCancel", "Cancel", {155, 359, 80, 22}, LB},
    });
    // Return in the field, or anywhere, runs OK; the button is never disabled.
    SetDefaultButton(cmdOK);
    SetEscapeHandler(&frmSetQuick::cmdCancel_Action);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);

    connect(cmdOK, &QPushButton::clicked, this, &frmSetQuick::cmdOK_Action);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSetQuick::cmdCancel_Action);
    connect(lstQuickActLoc, &QListWidget::itemDoubleClicked, this, &frmSetQuick::lstQuickActLoc_DoubleClick);
    connect(txtInput, &QLineEdit::textChanged, this, &frmSetQuick::txtInput_TextChange);
    connect(Timer1, &QTimer::timeout, this, &frmSetQuick::Timer1_Action);
    FillList();
}

// The list is passed as the item's parent, so the row is appended and owned by it at once;
// setSelected needs that, as it has no effect on an item outside a list. The row matching the
// session's value starts selected.
void frmSetQuick::AddRow(qint64 value, const QString& text) {
    auto* item = new QListWidgetItem(text, lstQuickActLoc);
    item->setData(kValueRole, value);
    if (value == Data::Session.QuickModeSelectedActLocID) item->setSelected(true);
}

// AddRow compares each row with the session's value, so that value may be set to 0 only after the
// last row is in. If the read fails, the two fixed rows are still offered.
void frmSetQuick::FillList() {
    lstQuickActLoc->clear();
    AddRow(kUnschedule, QStringLiteral("[Unschedule]"));
    AddRow(kWithBunk, QStringLiteral("[With ") + Data::Days.BunkWord + QStringLiteral("]"));
    QList<GridQuery::ActLocName> rows;
    if (GridQuery::QuickActLocs(rows))
        for (const GridQuery::ActLocName& r : rows) AddRow(r.actLocID, r.name);
    // Cleared whether or not the list could be read: after a failed read, Cancel hands back no choice, so the mode
    // does not go on with the previous one.
    Data::Session.QuickModeSelectedActLocID = 0;
}

void frmSetQuick::OK() {
    const QList<QListWidgetItem*> selected = lstQuickActLoc->selectedItems();
    // Extended selection and the type-ahead can both leave several rows selected. If "Archery 1"
    // and "Archery 2" both match "arch", OK refuses until one of them is picked.
    if (selected.size() != 1) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select an Activity and Level"), QString(),
                          Util5::ButtonSet::OK);
        return;
    }
    Data::Session.QuickModeSelectedActLocID = selected.first()->data(kValueRole).toLongLong();
    Close(QDialog::Accepted);
}

void frmSetQuick::cmdOK_Action() {
    OK();
}

void frmSetQuick::cmdCancel_Action() {
    Close(QDialog::Rejected);
}

void frmSetQuick::lstQuickActLoc_DoubleClick() {
    OK();
}

void frmSetQuick::txtInput_TextChange() {
    // setText in PreType emits textChanged synchronously; without this test the completed text
    // would be searched again and the timer restarted.
    if (Freeze) return;
    const QString typed = txtInput->text();
    const QString key = typed.trimmed();
    if (key.isEmpty()) return;
    // A removal: the user is correcting, not searching.
    if (TypeAhead::IsDeletion(typed, InputLength, InputHandled)) {
        InputLength = typed.size();
        InputHandled = typed;
        return;
    }
    QItemSelection selection;
    QAbstractItemModel* model = lstQuickActLoc->model();
    int firstMatch = -1;
    for (int i = 0; i < lstQuickActLoc->count(); ++i) {
        // Case is ignored and only the start of a row counts: "ar" finds "Archery" and "Art" but
        // not "Guitar". Every match is selected, and the first is scrolled to the top.
        if (!lstQuickActLoc->item(i)->text().startsWith(key, Qt::CaseInsensitive)) continue;
        selection.select(model->index(i, 0), model->index(i, 0));
        if (firstMatch < 0) firstMatch = i;
    }
    // An empty selection also clears the old one, so after text without a match no row is left for
    // OK to accept.
    lstQuickActLoc->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (firstMatch >= 0)
        SetTimer();
    else
        Ui::Current().Beep();
    InputLength = typed.size();
    InputHandled = typed;
    if (firstMatch >= 0)
        lstQuickActLoc->scrollToItem(lstQuickActLoc->item(firstMatch), QAbstractItemView::PositionAtTop);
}

void frmSetQuick::Timer1_Action() {
    PreType();
}

void frmSetQuick::SetTimer() {
    // Starting a running timer begins its wait again, so completion waits for a pause in typing.
    // The clamp keeps the wait between 0 and 3,600,000 ms, one hour, which also fits an int.
    Timer1->start(int(std::clamp<qint64>(Data::Display.SearchTimerPeriod, 0, 3600000)));
}

// Completes the field from the typed text and the texts of the selected rows, then puts the cursor
// at the end with nothing selected, so that typing goes on from there.
void frmSetQuick::PreType() {
    QStringList selected;
    for (int i = 0; i < lstQuickActLoc->count(); ++i)
        if (lstQuickActLoc->item(i)->isSelected()) selected.append(lstQuickActLoc->item(i)->text());
    const QString text = TypeAhead::Complete(txtInput->text(), selected);
    Freeze = true;
    if (text != txtInput->text()) txtInput->setText(text);
    txtInput->setCursorPosition(int(text.size()));
    txtInput->deselect();
    // The handler skipped this change because of Freeze, so the new text is recorded here; the
    // next keystroke is then compared with what the field really shows.
    InputLength = text.size();
    InputHandled = text;
    Freeze = false;
}
