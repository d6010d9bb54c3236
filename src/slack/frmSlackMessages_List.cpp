// The first page: today's messages of the signed-in user, their sorting, colouring and the view of one.
#include "slack/frmSlackMessages.h"

#include "data/Data_Session.h"
#include "people/People.h"
#include "slack/SlackStore.h"
#include "platform/Clock.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"
#include "platform/SpellArea.h"
#include "util/Util5.h"

#include <QHeaderView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace {

// These follow the order of the "Sent\tTo\tMessage" headings and also say which cell carries which
// hidden tag: the sort key sits on the Sent cell, the reactions on the Message cell.
constexpr int kSentColumn = 0;
constexpr int kToColumn = 1;
constexpr int kMessageColumn = 2;

using namespace Slack::MsgStatus;

// Keys are compared as text, so this has to keep the form SortKey gives real dates. It lies before
// the dates of today's messages, so unsent rows come first in ascending order.
const QString kUnsentKey = QStringLiteral("2000-01-01 00:00:00");
const QColor kReactedFill(0xCC, 0xFF, 0x22);

// Fills the message cell of a row whose message has reactions, selected or not.
class ReactionDelegate final : public QStyledItemDelegate {
public:
    // The list is also the Qt parent and so frees the delegate; setItemDelegate alone does not
    // take ownership.
    explicit ReactionDelegate(ListBox* list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Tags are looked up by top-level row, so a child index, whose row counts within its
        // parent, goes to the normal painting.
        if (index.column() != kMessageColumn || index.parent().isValid() ||
            list_->CellTag(index.row(), kMessageColumn).toString().isEmpty()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        painter->fillRect(option.rect, kReactedFill);
        QStyleOptionViewItem plain = option;
        // With the selected state left on, the style would paint its highlight over the fill just
        // drawn. Black text stays readable on that fill whatever the palette.
        plain.state &= ~QStyle::State_Selected;
        plain.palette.setColor(QPalette::Text, Qt::black);
        QStyledItemDelegate::paint(painter, plain, index);
    }

private:
    ListBox* list_;
};

void ListStyle(ListBox* list) {
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

}  // namespace

void frmSlackMessages::BuildList() {
    using namespace Anchor;
    BuildControls(
        tabMessages->widget(0), Design().size,
        {
            {&frmSlackMessages::lstMessages,
             Kind::ListBox,
             "lstMessages",
             "Sent\tTo\tMessage",
             {40, 58, 520, 160},
             LTRB,
             ListStyle},
            {&frmSlackMessages::cmdReaction, Kind::Button, "cmdReaction", "Update Reactions", {430, 227, 130, 22}, RB},
            {&frmSlackMessages::txtViewMessage, Kind::Custom<SpellArea>, "txtViewMessage", "", {40, 260, 520, 70}, LRB},
        });
    lstMessages->SetColumnWidths(QStringLiteral("15%,20%,65%"));
    // The percentages only set the starting widths; the user can drag them. Sections must be
    // clickable, or the header never emits the sectionClicked that starts a sort.
    lstMessages->header()->setSectionResizeMode(QHeaderView::Interactive);
    lstMessages->header()->setSectionsClickable(true);
    lstMessages->setItemDelegate(new ReactionDelegate(lstMessages));
    lstMessages->SetCompareRows([this](int row1, int row2, int column, int& result) {
        return lstMessages_RowComparison(row1, row2, column, result);
    });
    connect(lstMessages->header(), &QHeaderView::sectionClicked, this, &frmSlackMessages::lstMessages_HeaderPressed);
    connect(lstMessages, &ListBox::Change, this, &frmSlackMessages::lstMessages_SelectionChanged);
}

QString frmSlackMessages::SortKey(qint64 status, const QDateTime& sentDate) {
    // A failed message waits to be sent again, so it sorts like one waiting.
    if (status == kWaiting || status == kSending || status == kFailed) return kUnsentKey;
    // Zero-padded parts, largest first, make text order equal time order: "09:05:00" sorts before
    // "14:30:00".
    return sentDate.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString frmSlackMessages::SentText(qint64 status, const QDateTime& sentDate) {
    switch (status) {
        case kWaiting:
            return QStringLiteral("Waiting");
        case kSending:
            return QStringLiteral("Sending");
        case kFailed:
            return QStringLiteral("Failed");
        default:
            return Util5::ShortTime(sentDate);
    }
}

void frmSlackMessages::UpdateMessageList() {
    // Emptied before the early returns below, so a signed-out user or a failed query leaves no old
    // rows, and a repeated call adds no duplicates.
    lstMessages->DeleteAllRows();
    // A refilled list shows the database order until a heading is clicked again.
    sortColumn_ = -1;
    lstMessages->header()->setSortIndicatorShown(false);
    // Nobody signed in: there is no user whose messages these would be.
    if (Data::Session.CurUser == 0) return;
    QList<Slack::MessageRecord> messages;
    if (!Slack::SlackStore::MessagesSince(Data::Session.CurUser, Clock::Now().date(), messages)) return;
    for (const Slack::MessageRecord& m : messages) {
        // The message's id becomes the row's tag.
        const int row = lstMessages->AddRow(
            {SentText(m.status, m.sentDate), People::GetPersonName(m.sentToStaffID, false, false), m.message}, m.id);
        // The visible cell holds "Waiting" or a short time, which would not sort by date, so the
        // full key travels beside it.
        lstMessages->SetCellTag(row, kSentColumn, SortKey(m.status, m.sentDate));
        lstMessages->SetCellTag(row, kMessageColumn, m.reactions);
    }
}

bool frmSlackMessages::lstMessages_RowComparison(int row1, int row2, int column, int& result) const {
    // False hands the other columns back to the list's own comparison, with result untouched.
    if (column != kSentColumn) return false;
    // Equal keys never compare equal: the first row counts as the smaller.
    result = lstMessages->CellTag(row1, kSentColumn).toString() > lstMessages->CellTag(row2, kSentColumn).toString()
                 ? 1
                 : -1;
    return true;
}

void frmSlackMessages::lstMessages_HeaderPressed(int column) {
    // A second click on the same heading reverses the order; any other heading starts ascending.
    // From -1, clicks on columns 0, 0, 1 give ascending, descending, ascending.
    sortOrder_ = column == sortColumn_ && sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    // Stored after the order is chosen, because that choice compares against the previous column.
    sortColumn_ = column;
    lstMessages->header()->setSortIndicatorShown(true);
    lstMessages->header()->setSortIndicator(column, sortOrder_);
    lstMessages->Sort(column, sortOrder_);
}

void frmSlackMessages::lstMessages_SelectionChanged() {
    const int row = lstMessages->ListIndex();
    // A negative index means no row is selected, as after the list was emptied, so the old text
    // must go.
    if (row < 0) {
        txtViewMessage->clear();
        return;
    }
    // The view shows the recipient, the message and, if there are any, the reactions, each
    // starting on a new line.
    QString text = lstMessages->Cell(row, kToColumn) + u'\n' + lstMessages->Cell(row, kMessageColumn);
    const QString reactions = lstMessages->CellTag(row, kMessageColumn).toString();
    if (!reactions.isEmpty()) text += u'\n' + reactions;
    txtViewMessage->setPlainText(text);
}

void frmSlackMessages::tabMessages_PanelChanged() {
    // Returning to the first page reads the messages again, so newly queued ones and changed
    // statuses appear.
    if (tabMessages->Value() == 0) UpdateMessageList();
}
