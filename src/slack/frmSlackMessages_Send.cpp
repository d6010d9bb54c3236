// The message queue in slackmsg: queueing a composed message, posting the queued rows one at a time and fetching
// the reactions to sent rows. The window has one Slack request in flight at most, named by MessageID.
#include "slack/frmSlackMessages.h"

#include "data/Data_Fit.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "data/Data_ConnectionLost.h"
#include "util/Debug.h"
#include "people/People.h"
#include "platform/KeepOpen.h"
#include "platform/Clock.h"
#include "slack/SlackStore.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"
#include "platform/SpellArea.h"
#include "util/Util5.h"
#include "util/Yield.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace {

using namespace Slack::MsgStatus;

QString First50(const QString& text) {
    return text.left(50);
}

QString Recipient(qint64 staffID) {
    return People::GetPersonName(staffID, false, false);
}

}  // namespace

// ---- Queueing ----

void frmSlackMessages::cmdSend_Pressed() {
    if (lstTo->RowCount() == 0) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("No recipients"), QString(), QStringLiteral("OK"));
        return;
    }
    const QString text = txtNewMessage->toPlainText();
    if (text.isEmpty()) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("No message"), QString(), QStringLiteral("OK"));
        return;
    }
    if (text.toUcs4().size() > kMaxLength) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Message is too long"), QString(), QStringLiteral("OK"));
        return;
    }
    // Checked before anything is queued: the table would refuse the row or change the text.
    if (Data::FitColumn(RecordCode::SlackMessage, QStringLiteral("Message"), text).status ==
        Data::ColumnFit::Status::Unstorable) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("The message contains characters that cannot be stored"),
                          QString(), QStringLiteral("OK"));
        return;
    }
    cmdSend->setEnabled(false);
    const QDateTime now = Clock::Now();
    // Failed rows of the user go out again first, before this batch.
    if (!Slack::SlackStore::RequeueFailed(Data::Session.CurUser, now)) {
        cmdSend->setEnabled(true);
        return;
    }
    // The whole batch in one unit: one that fails part way leaves nothing of it waiting to be posted later, and the
    // recipients and text stay for another try.
    QList<Slack::Recipient> to;
    for (int row = 0; row < lstTo->RowCount(); ++row) {
        if (Data::Session.ShowDebugInfo) Debug::Print(QStringLiteral("Queueing Slack message: ") + First50(text));
        to << Slack::Recipient{lstTo->RowTag(row).toLongLong(), lstTo->CellTag(row, 0).toString()};
    }
    if (!Slack::SlackStore::QueueAll(Data::Session.CurUser, to, text, now)) {
        cmdSend->setEnabled(true);
        return;
    }
    MessageSender();
}

// ---- Posting ----

void frmSlackMessages::MessageSender() {
    if (MessageID != 0) {
        if (Data::Session.ShowDebugInfo)
            Debug::Print(QStringLiteral("MessageSender called with MessageID ") + QString::number(MessageID));
        return;
    }
    if (authPending_) return;
    for (;;) {
        std::optional<Slack::QueuedMessage> next;
        if (!Slack::SlackStore::NextToPost(Data::Session.CurUser, next)) return;
        if (!next) {
            EndSending();
            return;
        }
        const qint64 id = next->id;
        const QString slackID = next->slackID;
        const QString message = next->message;
        qint64 changed = 0;
        // Picked and marked in one statement: another copy of the program signed in as this user that took the
        // row first leaves nothing changed here, and the next row is tried.
        if (!Slack::SlackStore::Claim(id, kWaiting, kSending, Data::Session.CurUser, Clock::Now(), changed)) {
            // The row stays waiting and goes first at the next Send.
            EndSending();
            return;
        }
        if (changed != 1) continue;
        MessageID = id;
        inFlight_ = Request::Post;
        if (Data::Session.ShowDebugInfo)
            Debug::Print(QStringLiteral("Sending Slack MessageID ") + QString::number(id) + QStringLiteral(": ") +
                         First50(message));
        SlackConnector->PostMessage(slackID, message, true);
        return;
    }
}

void frmSlackMessages::SlackConnector_PostMessageResponse(const Slack::MessageResponse& response) {
    if (MessageID == 0 || inFlight_ != Request::Post) {
        if (Data::Session.ShowDebugInfo)
            Debug::Print(QStringLiteral("PostMessageResponse called with MessageID ") + QString::number(MessageID) +
                         QStringLiteral(": ") + First50(response.Message));
        return;
    }
    if (Data::Session.ShowDebugInfo)
        Debug::Print(QStringLiteral("Confirming Slack MessageID ") + QString::number(MessageID) + QStringLiteral(": ") +
                     First50(response.Message));
    // A refused save leaves the row "Sending"; the queue goes on regardless.
    (void)Slack::SlackStore::ConfirmPost(MessageID, response.Channel, response.TimeStamp, Clock::Now());
    MessageID = 0;
    inFlight_ = Request::None;
    MessageSender();
}

void frmSlackMessages::EndSending() {
    if (Data::Session.ShowDebugInfo) Debug::Print(QStringLiteral("No more Slack messages to send"));
    lstTo->DeleteAllRows();
    txtNewMessage->clear();
    tabMessages->SetValue(0);
    cmdSend->setEnabled(AuthOK && Data::Session.CurUser != 0);
    UpdateMessageList();
    if (!sendFailures_.isEmpty()) {
        const QString told = sendFailures_.join(u'\n');
        sendFailures_.clear();
        Util5::MessageBox(Util5::Icon::Caution, QStringLiteral("Slack message not sent"), told, QStringLiteral("OK"));
    }
    // Rows marked while the posts went out wait for this chain to end.
    if (MessageID == 0 && !cmdReaction->isEnabled() && UserHasRows(kMarked)) RequestReactions();
}

// ---- Reactions ----

void frmSlackMessages::cmdReaction_Pressed() {
    const KeepOpen hold(this);
    cmdReaction->setEnabled(false);
    const QDateTime now = Clock::Now();
    QPointer<frmSlackMessages> self(this);
    for (int row = 0; row < lstMessages->RowCount(); ++row) {
        const qint64 id = lstMessages->RowTag(row).toLongLong();
        if (Data::Session.ShowDebugInfo)
            Debug::Print(QStringLiteral("Queueing Slack Get Reaction Message ID ") + QString::number(id) +
                         QStringLiteral(": ") + lstMessages->Cell(row, 2));
        // Only a sent row names a message in Slack; a waiting one must stay in the send queue. A mark not stored has
        // been told by its door and the rows marked still get their request; a lost connection ends the run.
        if (!Slack::SlackStore::MarkForReactions(id, Data::Session.CurUser, now) && Data::ConnectionLost()) {
            cmdReaction->setEnabled(true);
            return;
        }
        Yield();
        if (!self) return;
    }
    RequestReactions();
}

void frmSlackMessages::RequestReactions() {
    if (MessageID != 0) {
        if (Data::Session.ShowDebugInfo)
            Debug::Print(QStringLiteral("RequestReactions called with MessageID ") + QString::number(MessageID));
        return;
    }
    if (authPending_) return;
    for (;;) {
        std::optional<Slack::QueuedMessage> next;
        if (!Slack::SlackStore::NextToAsk(Data::Session.CurUser, next)) return;
        if (!next) {
            EndReactions();
            return;
        }
        const qint64 id = next->id;
        const QString channel = next->channel;
        const QString timestamp = next->timestamp;
        qint64 changed = 0;
        if (!Slack::SlackStore::Claim(id, kMarked, kAsking, Data::Session.CurUser, Clock::Now(), changed)) {
            EndReactions();
            return;
        }
        if (changed != 1) continue;
        MessageID = id;
        inFlight_ = Request::Reactions;
        if (Data::Session.ShowDebugInfo)
            Debug::Print(QStringLiteral("Requesting Slack Reactions for MessageID ") + QString::number(id));
        SlackConnector->GetReactions(channel, timestamp);
        return;
    }
}

QString frmSlackMessages::ReactionsText(const QStringList& names) {
    QString text;
    for (const QString& name : names) {
        const QString next = text + name + u'\n';
        if (next.toUcs4().size() > 255) break;
        text = next;
    }
    return text;
}

void frmSlackMessages::SlackConnector_ReactionsResponse(const QStringList& names) {
    if (MessageID == 0 || inFlight_ != Request::Reactions) {
        if (Data::Session.ShowDebugInfo)
            Debug::Print(QStringLiteral("ReactionsResponse called with MessageID ") + QString::number(MessageID));
        return;
    }
    const QString reactions = ReactionsText(names);
    if (Data::Session.ShowDebugInfo)
        Debug::Print(QStringLiteral("Confirming Slack Reactions for MessageID ") + QString::number(MessageID));
    // A refused save leaves the row waiting for its reactions; the queue goes on regardless.
    (void)Slack::SlackStore::SaveReactions(MessageID, reactions, Clock::Now());
    MessageID = 0;
    inFlight_ = Request::None;
    RequestReactions();
}

void frmSlackMessages::EndReactions() {
    if (Data::Session.ShowDebugInfo) Debug::Print(QStringLiteral("No more Slack reactions to get"));
    cmdReaction->setEnabled(true);
    UpdateMessageList();
    if (!reactionFailures_.isEmpty()) {
        const QString told = reactionFailures_.join(u'\n');
        reactionFailures_.clear();
        Util5::MessageBox(Util5::Icon::Caution, QStringLiteral("Slack reactions not updated"), told,
                          QStringLiteral("OK"));
    }
    // Rows queued while the reactions were asked for wait for this chain to end.
    if (MessageID == 0 && !cmdSend->isEnabled() && UserHasRows(kWaiting)) MessageSender();
}

// ---- Failures ----

QString frmSlackMessages::FailureReason(qint64 code, const QString& text) {
    if (code == Slack::kRefused) {
        const QJsonObject reply = QJsonDocument::fromJson(text.toUtf8()).object();
        const QString error = reply.value(QStringLiteral("error")).toString();
        return error.isEmpty() ? QStringLiteral("refused by Slack") : error;
    }
    if (code == Slack::kUnreadable) return QStringLiteral("unreadable reply from Slack");
    if (code == Slack::kNoReply) return text.isEmpty() ? QStringLiteral("no reply from Slack") : text;
    return QStringLiteral("HTTP error ") + QString::number(code);
}

void frmSlackMessages::FailRequest(const QString& reason) {
    const qint64 id = MessageID;
    const Request request = inFlight_;
    QString name;
    qint64 staffID = 0;
    if (Slack::SlackStore::RecipientOf(id, staffID)) name = Recipient(staffID);
    const QString line = (name.isEmpty() ? QString::number(id) : name) + QStringLiteral(": ") + reason;
    // A failed post waits to be sent again; a failed reactions request leaves the row as it was.
    const qint64 from = request == Request::Post ? kSending : kAsking;
    const qint64 to = request == Request::Post ? kFailed : kSent;
    // A refused move leaves the row as it was; the queue goes on regardless.
    (void)Slack::SlackStore::Move(id, from, to, Clock::Now());
    MessageID = 0;
    inFlight_ = Request::None;
    if (request == Request::Post) {
        sendFailures_ << line;
        MessageSender();
    } else {
        reactionFailures_ << line;
        RequestReactions();
    }
}

bool frmSlackMessages::UserHasRows(qint64 status) {
    return Slack::SlackStore::UserHasRows(Data::Session.CurUser, status);
}
