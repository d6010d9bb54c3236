// What the Slack windows keep in the database: the staff members' Slack IDs, and the message queue in slackmsg
// (queued, posted one at a time, reactions fetched), each row stamped by the user who wrote it.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace Slack {

// MsgStatus values of a slackmsg row.
namespace MsgStatus {
inline constexpr qint64 kWaiting = 0;
inline constexpr qint64 kSending = 1;
inline constexpr qint64 kSent = 2;
inline constexpr qint64 kFailed = 3;
inline constexpr qint64 kMarked = 12;  // sent, its reactions to be asked for
inline constexpr qint64 kAsking = 13;  // sent, its reactions asked for
}  // namespace MsgStatus

struct StaffSlackRow {
    qint64 staffID = 0;
    QString firstname;
    QString lastname;
    QString nickname;
    bool useNickname = false;
    QString slackID;
};

struct MessageRecord {
    qint64 id = 0;
    qint64 status = 0;
    QDateTime sentDate;
    qint64 sentToStaffID = 0;
    QString message;
    QString reactions;
};

// A queued row picked for its Slack request: the post's SlackID and text, or the reactions' channel and time stamp.
struct QueuedMessage {
    qint64 id = 0;
    QString slackID;
    QString message;
    QString channel;
    QString timestamp;
};

struct Recipient {
    qint64 staffID = 0;
    QString slackID;
};

namespace SlackStore {

// ---- Slack IDs ----
// The active non-camper staff by first and last name; only the ones without a Slack ID when missingOnly.
// False when the door failed (it has told the user).
bool StaffForPairing(bool missingOnly, QList<StaffSlackRow>& rows);
// The Slack IDs somebody holds already.
bool PairedSlackIDs(QSet<QString>& ids);
[[nodiscard]] bool SetSlackID(qint64 staffID, const QString& slackID);
// The staff member's Slack ID, empty when the row is gone or has none.
bool SlackIDOf(qint64 staffID, QString& slackID);
// The counselors of the camper's bunk that have a Slack ID, and with withUnitLeaders the unit's leader and
// assistant leader that have one, in that order.
bool Counselors(qint64 camperID, bool withUnitLeaders, QList<Recipient>& recipients);

// ---- The message list ----
// The user's messages sent on or after day, by send time.
bool MessagesSince(qint64 userID, const QDate& day, QList<MessageRecord>& messages);

// ---- The queue ----
// The user's failed rows wait again.
[[nodiscard]] bool RequeueFailed(qint64 userID, const QDateTime& now);
// Queues one message for a recipient as a new row; id is the row made (0 or less when none), true when it was
// written whole.
[[nodiscard]] bool Queue(qint64 userID, const Recipient& to, const QString& text, const QDateTime& now, qint64& id);
// Queues one message for each recipient, all of them in one unit: a batch goes out whole or not at all, and one
// that fails part way leaves none of its rows waiting. False when nothing was stored (the door has told why).
[[nodiscard]] bool QueueAll(qint64 userID, const QList<Recipient>& to, const QString& text, const QDateTime& now);
// The user's first waiting row, for its post; message stays empty when there is none.
bool NextToPost(qint64 userID, std::optional<QueuedMessage>& message);
// The user's first row marked for its reactions.
bool NextToAsk(qint64 userID, std::optional<QueuedMessage>& message);
// Moves the user's row from status from to status to; changed says whether this call moved it (another copy of
// the program signed in as the user may have taken it first). False when the door failed.
[[nodiscard]] bool Claim(qint64 id, qint64 from, qint64 to, qint64 userID, const QDateTime& now, qint64& changed);
// Marks the user's row for a reactions update: a sent row, and one left marked or asked about (a window closed
// while its request was out), which would otherwise never be asked about again. A row still in the send queue
// stays there.
[[nodiscard]] bool MarkForReactions(qint64 id, qint64 userID, const QDateTime& now);
// Moves the row from status from to status to, whoever sent it.
[[nodiscard]] bool Move(qint64 id, qint64 from, qint64 to, const QDateTime& now);
// The post went out: the row is sent, with Slack's channel and time stamp.
[[nodiscard]] bool ConfirmPost(qint64 id, const QString& channel, const QString& timestamp, const QDateTime& now);
// The reactions came: the row is sent again, with their text.
[[nodiscard]] bool SaveReactions(qint64 id, const QString& reactions, const QDateTime& now);
// The row's recipient; false when the row is gone or the door failed.
bool RecipientOf(qint64 id, qint64& staffID);
// Whether the user has a row of the status.
bool UserHasRows(qint64 userID, qint64 status);

}  // namespace SlackStore

}  // namespace Slack
