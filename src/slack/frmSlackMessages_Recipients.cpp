// The second page: the recipients, the recipient header of the text, the length counter and the text areas'
// own menus.
#include "slack/frmSlackMessages.h"

#include "people/People.h"
#include "people/People_gui.h"
#include "slack/SlackStore.h"
#include "platform/KeepOpen.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"
#include "platform/SpellArea.h"
#include "util/Util5.h"
#include "util/Yield.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextCursor>

namespace {

constexpr qint64 kGroupStaff = 1;
constexpr qint64 kGroupCampers = 3;
// Must stay a prefix of what UpdateCC writes. Otherwise the old header would not be recognised and
// each refresh would put another in front of it.
const QString kHeaderStart = QStringLiteral("[To:");

void RecipientStyle(ListBox* list) {
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setDragEnabled(true);
    list->setAcceptDrops(true);
    list->setDropIndicatorShown(true);
    // InternalMove lets a drag reorder the rows but takes nothing from other widgets. The row
    // order is the order of the names in the header UpdateCC builds.
    list->setDragDropMode(QAbstractItemView::InternalMove);
}
void Wrapped(QLabel* label) {
    label->setWordWrap(true);
}
void TabMovesFocus(QPlainTextEdit* area) {
    // Otherwise Tab would type a tab character into an editable area and hold the keyboard focus
    // there.
    area->setTabChangesFocus(true);
}

}  // namespace

// Runs after BuildList, because it also sets up txtViewMessage, which is created there. The
// constructor connects cmdSend only after this call.
void frmSlackMessages::BuildRecipients() {
    using namespace Anchor;
    BuildControls(tabMessages->widget(1), Design().size,
                  {
                      {&frmSlackMessages::cmdToStaff, Kind::Button, "cmdToStaff", "Staff...", {40, 90, 80, 22}},
                      {&frmSlackMessages::cmdToCamper, Kind::Button, "cmdToCamper", "Campers...", {40, 119, 80, 22}},
                      {&frmSlackMessages::lstTo, Kind::ListBox, "lstTo", "", {132, 58, 179, 131}, LTB, RecipientStyle},
                      {&frmSlackMessages::cmdRemoveTo, Kind::Button, "cmdRemoveTo", "Remove", {40, 167, 80, 22}},
                      {&frmSlackMessages::cmdSend, Kind::Button, "cmdSend", "Send", {480, 313, 80, 22}, RB},
                      {&frmSlackMessages::txtNewMessage,
                       Kind::Custom<SpellArea>,
                       "txtNewMessage",
                       "",
                       {40, 209, 520, 92},
                       LRB,
                       TabMovesFocus},
                      {&frmSlackMessages::Label1, Kind::Label, "Label1", "Send To:", {40, 58, 80, 20}},
                      {&frmSlackMessages::lblAdd, Kind::Label, "lblAdd", "", {323, 58, 237, 49}, LT, Wrapped},
                      {&frmSlackMessages::lblMsgLength,
                       Kind::Label,
                       "lblMsgLength",
                       "0 / 255 Characters",
                       {40, 313, 413, 20},
                       LRB},
                  });
    TabMovesFocus(txtViewMessage);
    connect(cmdToStaff, &QPushButton::clicked, this, &frmSlackMessages::cmdToStaff_Pressed);
    connect(cmdToCamper, &QPushButton::clicked, this, &frmSlackMessages::cmdToCamper_Pressed);
    connect(cmdRemoveTo, &QPushButton::clicked, this, &frmSlackMessages::cmdRemoveTo_Pressed);
    // The signal also comes when UpdateCC replaces the text, so the counter includes the recipient
    // header.
    connect(txtNewMessage, &QPlainTextEdit::textChanged, this, &frmSlackMessages::txtNewMessage_TextChanged);
    // The areas' own menus, after their spelling items.
    txtNewMessage->ConstructContextualMenu = [this](QMenu& menu, int, int) {
        txtNewMessage_ConstructContextualMenu(menu);
        return true;
    };
    // A chosen item is known only by its text, so the labels put into the menu and those the
    // handler compares must stay identical.
    txtNewMessage->ContextualMenuAction = [this](QAction* item) {
        txtNewMessage_ContextualMenuItemSelected(item->text());
        return true;
    };
    txtViewMessage->ConstructContextualMenu = [this](QMenu& menu, int, int) {
        txtViewMessage_ConstructContextualMenu(menu);
        return true;
    };
    txtViewMessage->ContextualMenuAction = [this](QAction* item) {
        txtViewMessage_ContextualMenuItemSelected(item->text());
        return true;
    };
}

// ---- Recipients ----

void frmSlackMessages::AddRecipient(qint64 staffID, QString slackID) {
    // A staff member is listed once, however often picked: a counselor shared by two campers gets
    // one row. The row tag holds the staff ID for this test.
    for (int row = 0; row < lstTo->RowCount(); ++row)
        if (lstTo->RowTag(row).toLongLong() == staffID) return;
    // Staff... passes an empty ID and has it looked up here; AddCounselors passes the one its
    // query returned.
    if (slackID.isEmpty()) {
        if (!Slack::SlackStore::SlackIDOf(staffID, slackID)) return;
    }
    // Someone without a Slack ID is left out, and the caller is not told.
    if (slackID.isEmpty()) return;
    const int row = lstTo->AddRow({People::GetPersonName(staffID, false, false)}, staffID);
    lstTo->SetCellTag(row, 0, slackID);
    // Dropped between rows only: a row dropped onto another would become its hidden child.
    if (QTreeWidgetItem* item = lstTo->topLevelItem(row)) item->setFlags(item->flags() & ~Qt::ItemIsDropEnabled);
}

bool frmSlackMessages::AddCounselors(qint64 camperID, bool withUnitLeaders) {
    QList<Slack::Recipient> counselors;
    // A failed query and a camper without counselors give the same false, which puts the camper on
    // the caller's "not found" list. True means counselors were found, not that each was added:
    // some may be listed already or have no Slack ID.
    if (!Slack::SlackStore::Counselors(camperID, withUnitLeaders, counselors)) return false;
    if (counselors.isEmpty()) return false;
    // Yield can run other events, and the window may be deleted in them. The pointer then turns
    // null, and no member may be touched any more.
    const QPointer<frmSlackMessages> self(this);
    for (const Slack::Recipient& r : counselors) {
        AddRecipient(r.staffID, r.slackID);
        Yield();
        if (!self) return true;
    }
    return true;
}

void frmSlackMessages::MoveRecipient(int from, int to) {
    const int count = lstTo->RowCount();
    // An index outside the list or a move onto itself changes nothing, so the take below always
    // yields an item.
    if (from < 0 || from >= count || to < 0 || to >= count || from == to) return;
    // Read before the take, which removes the row and can shift the selection.
    const bool selected = lstTo->ListIndex() == from;
    QTreeWidgetItem* item = lstTo->takeTopLevelItem(from);
    // The target counts after the removal, so it is the row's final place: moving 0 to 2 in A, B,
    // C, D gives B, C, A, D.
    lstTo->insertTopLevelItem(to, item);
    if (selected) lstTo->SetListIndex(to);
}

void frmSlackMessages::cmdToStaff_Pressed() {
    // The recipients are added with a yield each: a close asked for meanwhile waits for the whole pick.
    const KeepOpen hold(this);
    const QPointer<frmSlackMessages> self(this);
    if (People::SelectStaff(true, kGroupStaff, true) != 0) {
        // Held in a local list, because the loop yields between entries and other code may run
        // meanwhile.
        const QList<qint64> ids = People::PickedStaffIDs();
        for (qint64 id : ids) {
            if (!self) return;
            AddRecipient(id, QString());
            Yield();
        }
    }
    // Runs even if nothing was picked, so the header also drops names removed since the last
    // refresh.
    if (self) UpdateCC();
}

void frmSlackMessages::cmdToCamper_Pressed() {
    const KeepOpen hold(this);
    const QPointer<frmSlackMessages> self(this);
    QString missing;
    // Here the picked IDs are campers. They never enter lstTo themselves; AddCounselors puts their
    // counselors and unit leaders there instead.
    if (People::SelectStaff(true, kGroupCampers, false) != 0) {
        const QList<qint64> ids = People::PickedStaffIDs();
        for (qint64 id : ids) {
            if (!self) return;
            // Names are gathered so that one box at the end reports all the campers. If the window
            // goes during the call, the result is true and this line touches only locals; the test
            // at the top of the loop then stops.
            if (!AddCounselors(id, true)) missing += People::GetPersonName(id, false, false) + u'\n';
            Yield();
        }
    }
    if (!self) return;
    if (!missing.isEmpty())
        Util5::MessageBox(Util5::Icon::Caution, QStringLiteral("No counselors found for the following camper(s):"),
                          missing);
    UpdateCC();
}

void frmSlackMessages::cmdRemoveTo_Pressed() {
    const int row = lstTo->ListIndex();
    if (row < 0) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select a name to remove"));
        return;
    }
    // The header keeps the name until the next Staff... or Campers... refreshes it.
    lstTo->RemoveRow(row);
}

// ---- The text ----

QString frmSlackMessages::UpdateCC(const QString& text, const QStringList& names) {
    QString rest = text;
    bool hadHeader = false;
    // Only a header at the very start with a closing bracket counts. Text such as "[To: A" without
    // a bracket is kept whole as the user's own.
    if (text.startsWith(kHeaderStart)) {
        const qsizetype end = text.indexOf(u']');
        if (end >= 0) {
            // "[To: A, B]\nHi" leaves "\nHi"; the line end is dealt with below.
            rest = text.mid(end + 1);
            hadHeader = true;
        }
    }
    if (names.size() < 2) return rest;
    // The new header brings its own line end in place of the old one's.
    if (hadHeader) {
        // The pair is tested first, since the single-character branch would remove only its first
        // half. Without an old header nothing is removed, so a blank line the user typed at the
        // top stays.
        if (rest.startsWith(QStringLiteral("\r\n")))
            rest.remove(0, 2);
        else if (rest.startsWith(u'\n') || rest.startsWith(u'\r'))
            rest.remove(0, 1);
    }
    // Names A and B with "Hi" give "[To: A, B]\nHi". Running that result through again with the
    // same names gives the same text, so headers do not pile up.
    return QStringLiteral("[To: ") + names.join(QStringLiteral(", ")) + QStringLiteral("]\n") + rest;
}

void frmSlackMessages::UpdateCC() {
    QStringList names;
    for (int row = 0; row < lstTo->RowCount(); ++row) names << lstTo->Cell(row, 0);
    const QString text = txtNewMessage->toPlainText();
    const QString updated = UpdateCC(text, names);
    // setPlainText clears the undo history and moves the cursor to the start, so it is called only
    // when the header really changes.
    if (updated != text) txtNewMessage->setPlainText(updated);
}

QString frmSlackMessages::LengthText(const QString& text) {
    // Characters as the user sees them count, not UTF-16 units: an emoji is one.
    const qsizetype n = text.toUcs4().size();
    // Exactly 255 still fits; 256 gives "EXCEEDED MAXIMUM LENGTH OF 255 CHARACTERS (256)".
    if (n <= kMaxLength)
        return QString::number(n) + QStringLiteral(" / ") + QString::number(kMaxLength) + QStringLiteral(" Characters");
    return QStringLiteral("EXCEEDED MAXIMUM LENGTH OF ") + QString::number(kMaxLength) +
           QStringLiteral(" CHARACTERS (") + QString::number(n) + u')';
}

void frmSlackMessages::txtNewMessage_TextChanged() {
    // This only reports the length; text over the limit is not cut here.
    lblMsgLength->setText(LengthText(txtNewMessage->toPlainText()));
}

// ---- The text areas' menus ----

namespace {

void AddItems(QMenu& menu, const QStringList& items) {
    for (const QString& item : items) {
        // A lone "-" stands for a separator and so cannot be used as a label.
        if (item == QStringLiteral("-"))
            menu.addSeparator();
        else
            menu.addAction(item);
    }
}

// What Copy and Select All do in either area.
bool CommonItem(QPlainTextEdit* area, const QString& item) {
    if (item == QStringLiteral("Copy")) {
        // Nothing selected copies an empty text.
        QApplication::clipboard()->setText(area->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n'));
        // True tells the caller the item is done, so its own items are not tried.
        return true;
    }
    if (item == QStringLiteral("Select All")) {
        // selectAll acts on the area itself, so no cursor has to be set back.
        area->selectAll();
        return true;
    }
    return false;
}

}  // namespace

void frmSlackMessages::txtNewMessage_ConstructContextualMenu(QMenu& menu) {
    AddItems(menu, {QStringLiteral("Cut"), QStringLiteral("Copy"), QStringLiteral("Paste"), QStringLiteral("Delete"),
                    QStringLiteral("-"), QStringLiteral("Select All")});
}

void frmSlackMessages::txtNewMessage_ContextualMenuItemSelected(const QString& item) {
    if (CommonItem(txtNewMessage, item)) return;
    // textCursor returns a copy: edits made through it change the document, but the visible cursor
    // follows only after setTextCursor.
    QTextCursor cursor = txtNewMessage->textCursor();
    if (item == QStringLiteral("Paste")) {
        // Plain text only, whatever the clipboard holds.
        cursor.insertText(QApplication::clipboard()->text());
        txtNewMessage->setTextCursor(cursor);
        return;
    }
    // Cut and Delete share the rest; any other label ends here without a change.
    if (item != QStringLiteral("Cut") && item != QStringLiteral("Delete")) return;
    // Without a selection Cut leaves the clipboard as it was, unlike Copy.
    if (!cursor.hasSelection()) return;
    if (item == QStringLiteral("Cut"))
        QApplication::clipboard()->setText(cursor.selectedText().replace(QChar::ParagraphSeparator, u'\n'));
    // Must come after the clipboard copy, as the removal empties the selection. Qt marks line ends
    // in selectedText with a paragraph separator, hence the replacement above.
    cursor.removeSelectedText();
    txtNewMessage->setTextCursor(cursor);
}

void frmSlackMessages::txtViewMessage_ConstructContextualMenu(QMenu& menu) {
    // The view area offers no items that would change the text.
    AddItems(menu, {QStringLiteral("Copy"), QStringLiteral("-"), QStringLiteral("Select All")});
}

void frmSlackMessages::txtViewMessage_ContextualMenuItemSelected(const QString& item) {
    // The result is not needed: this menu has no items beyond the common ones.
    CommonItem(txtViewMessage, item);
}
