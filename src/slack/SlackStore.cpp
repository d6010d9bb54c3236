/*
 * Holds the SQL behind the Slack windows: lookups in staff, and the steps that carry a slackmsg
 * row through its states. Queue writes a waiting row, NextToPost finds it, Claim takes it for one
 * copy of the program, and ConfirmPost marks it sent with the channel and time stamp that a
 * reactions request needs. MarkForReactions, NextToAsk and SaveReactions then make a second round
 * that ends at sent again. The picking functions only read, so a row must be claimed before its
 * request goes out. Changes to slackmsg rows go through Write, which stamps them and counts the
 * rows.
 */
#include "slack/SlackStore.h"

#include "data/Data_Change.h"
#include "data/Data_Batch.h"
#include "data/Data_Reads.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/Data_Transaction.h"
#include "data/RecordCodes.h"

namespace Slack::SlackStore {

namespace {

constexpr qint64 kStaffTypeCamper = 10;  // StaffType from here on is the camper side

// A message's row as a write changes it.
Data::Update Message() {
    return Data::Update(QStringLiteral("slackmsg"));
}

// Every write stamps the row the same way (the doors give it its new version); a handler takes its time once.
bool Write(Data::Update update, const QDateTime& now, qint64* changed = nullptr) {
    update.Set(QStringLiteral("UpdateDate"), now);
    // A unit of its own, so the rows it changed are counted before anything else runs.
    qint64 rows = 0;
    const bool ok = Data::RunUnit(QStringLiteral("The message's change"), [&] {
        if (!Data::DBChange(update)) return false;
        rows = Data::AffectedRows();
        return true;
    });
    // A failed unit reports 0 rows even if some were counted inside it. True with 0 rows is a
    // different case: the statement ran, but no row met its conditions.
    if (changed) *changed = ok ? rows : 0;
    return ok;
}

}  // namespace

bool StaffForPairing(bool missingOnly, QList<StaffSlackRow>& rows) {
    // Emptied before the read, so a failure never leaves the caller with rows of an earlier call.
    rows.clear();
    const QString ending = missingOnly ? QStringLiteral(" AND Active<>0 AND SlackID='' ORDER BY Firstname, Lastname;")
                                       : QStringLiteral(" AND Active<>0 ORDER BY Firstname, Lastname;");
    // Only a constant is joined into the text, no input. The bound is exclusive: type 9 is listed,
    // type 10 is not.
    const QString sql = QStringLiteral(
                            "SELECT StaffID, Lastname, Firstname, Nickname, UseNickname, SlackID FROM "
                            "staff WHERE StaffType<") +
                        QString::number(kStaffTypeCamper) + ending;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql)) return false;
    // Fields are read by column name but appended in the member order of StaffSlackRow, first name
    // before last name, the reverse of the SELECT. Adding a member there means changing this list
    // too.
    for (; !rs.AtEnd(); rs.MoveNext())
        rows.append({rs.IntegerValue("StaffID"), rs.StringValue("Firstname"), rs.StringValue("Lastname"),
                     rs.StringValue("Nickname"), rs.BooleanValue("UseNickname"), rs.StringValue("SlackID")});
    return true;
}

// Gives a set, so the Slack ID window can test each user of a long list against it after a single
// query.
bool PairedSlackIDs(QSet<QString>& ids) {
    ids.clear();
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT DISTINCT SlackID FROM staff WHERE SlackID<>''"))) return false;
    for (; !rs.AtEnd(); rs.MoveNext()) ids.insert(rs.StringValue("SlackID"));
    return true;
}

// Storing an empty slackID puts the person back among those StaffForPairing lists with
// missingOnly, and takes the ID out of PairedSlackIDs.
bool SetSlackID(qint64 staffID, const QString& slackID) {
    return Data::RunUnit(QStringLiteral("The Slack ID"), [&] {
        return Data::DBChange(Data::Update(QStringLiteral("staff"))
                                  .Set(QStringLiteral("SlackID"), slackID)
                                  .Key(QStringLiteral("StaffID"), staffID));
    });
}

bool SlackIDOf(qint64 staffID, QString& slackID) {
    slackID.clear();
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT SlackID FROM staff WHERE StaffID=?;"), {staffID})) return false;
    // No row leaves the cleared text in place, so true with an empty slackID covers both a deleted
    // person and one without an ID; false means the read failed.
    if (!rs.AtEnd()) slackID = rs.StringValue("SlackID");
    return true;
}

bool Counselors(qint64 camperID, bool withUnitLeaders, QList<Recipient>& recipients) {
    recipients.clear();
    // A camper without a bunk has no counselors: BunkID 0 would match every counselor without a bunk.
    QString sql = QStringLiteral(
        "SELECT StaffID, SlackID FROM staff WHERE StaffType=1 AND SlackID<>'' AND BunkID<>0 AND "
        "BunkID=(SELECT BunkID FROM staff WHERE StaffID=?) ");
    // One value for each question mark, in the order of the text: one for the bunk part, and with
    // withUnitLeaders one more for each of the two leader parts, three in all.
    QVariantList values{camperID};
    if (withUnitLeaders) {
        // The column name is joined into the SQL because a placeholder cannot stand for a column;
        // it comes only from these two literals. UNION ALL keeps duplicates, so a counselor who
        // also leads the unit is returned once for each role.
        for (const QString& column : {QStringLiteral("LeaderStaffID"), QStringLiteral("AsstLeaderStaffID")}) {
            sql +=
                QStringLiteral("UNION ALL SELECT StaffID, SlackID FROM staff INNER JOIN unit ON staff.StaffID=unit.") +
                column +
                QStringLiteral(" WHERE SlackID<>'' AND unit.UnitID=(SELECT UnitID FROM staff WHERE StaffID=?) ");
            values << camperID;
        }
    }
    sql += u';';
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql, values)) return false;
    for (; !rs.AtEnd(); rs.MoveNext()) recipients.append({rs.IntegerValue("StaffID"), rs.StringValue("SlackID")});
    return true;
}

// Rows of every status are returned, waiting and failed ones included. SentDate is set when a
// message is queued and ConfirmPost leaves it alone, so both the limit and the order go by
// queueing time.
bool MessagesSince(qint64 userID, const QDate& day, QList<MessageRecord>& messages) {
    messages.clear();
    Data::RowSet rs;
    if (!Data::DBSelect(
            rs, QStringLiteral("SELECT * FROM slackmsg WHERE SentByUserID=? AND SentDate>=? ORDER BY SentDate;"),
            {userID, day.toString(QStringLiteral("yyyy-MM-dd"))}))
        return false;
    for (; !rs.AtEnd(); rs.MoveNext())
        messages.append({rs.IntegerValue("MessageID"), rs.IntegerValue("MsgStatus"), rs.DateTimeValue("SentDate"),
                         rs.IntegerValue("SentToStaffID"), rs.StringValue("Message"), rs.StringValue("Reactions")});
    return true;
}

// Has no row key, so it resets all failed rows of the user at once. Each keeps the SlackID stored
// when it was queued, even if the person has been paired anew since. True also when there was
// nothing to reset.
bool RequeueFailed(qint64 userID, const QDateTime& now) {
    return Write(Message()
                     .Set(QStringLiteral("MsgStatus"), MsgStatus::kWaiting)
                     .Where(QStringLiteral("MsgStatus=? AND SentByUserID=?"), {MsgStatus::kFailed, userID}),
                 now);
}

bool Queue(qint64 userID, const Recipient& to, const QString& text, const QDateTime& now, qint64& id) {
    // The row and its message in one unit: a write that fails leaves no empty waiting row behind.
    const bool stored = Data::RunUnit(QStringLiteral("The message"), [&] {
        // The row exists from here on, and the write below fills it by its id. An id of 0 or less
        // stops the chain before that write.
        id = Data::AllocItem(RecordCode::SlackMessage);
        qint64 changed = 0;
        // Write alone would also succeed with no row changed, so exactly one is demanded; any
        // other count fails the unit and takes the new row back with it.
        return id > 0 &&
               Write(Message()
                         .Set(QStringLiteral("MsgStatus"), MsgStatus::kWaiting)
                         .Set(QStringLiteral("SentDate"), now)
                         .Set(QStringLiteral("SentByUserID"), userID)
                         .Set(QStringLiteral("SentToStaffID"), to.staffID)
                         .Set(QStringLiteral("SlackID"), to.slackID)
                         .Set(QStringLiteral("Message"), text)
                         .Key(QStringLiteral("MessageID"), id),
                     now, &changed) &&
               changed == 1;
    });
    // The id given out belongs to a row that was undone, so it must not reach the caller.
    if (!stored) id = 0;
    return stored;
}

bool QueueAll(qint64 userID, const QList<Recipient>& to, const QString& text, const QDateTime& now) {
    // Queue's own units run inside this one. If the second of three recipients fails, returning
    // false here also undoes the first. An empty list writes nothing and the body reports success.
    return Data::RunUnit(QStringLiteral("The messages"), [&] {
        for (const Recipient& r : to) {
            qint64 id = 0;
            if (!Queue(userID, r, text, now, id)) return false;
        }
        return true;
    });
}

// Picks the lowest MessageID and leaves the row waiting, so calling it again before a Claim finds
// the same row. The channel and timestamp members stay empty, as the row has none before its post.
bool NextToPost(qint64 userID, std::optional<QueuedMessage>& message) {
    return Data::ReadFirst(QStringLiteral("SELECT MessageID, SlackID, Message FROM slackmsg WHERE MsgStatus=? AND "
                                          "SentByUserID=? ORDER BY MessageID LIMIT 1;"),
                           {MsgStatus::kWaiting, userID}, message, [](Data::RowSet& rs) {
                               QueuedMessage m;
                               m.id = rs.IntegerValue("MessageID");
                               m.slackID = rs.StringValue("SlackID");
                               m.message = rs.StringValue("Message");
                               return m;
                           });
}

// Reads the channel and time stamp that ConfirmPost stored, which are the two arguments
// GetReactions needs; slackID and message stay empty.
bool NextToAsk(qint64 userID, std::optional<QueuedMessage>& message) {
    return Data::ReadFirst(QStringLiteral("SELECT MessageID, SlackChannel, SlackTimestamp FROM slackmsg WHERE "
                                          "MsgStatus=? AND SentByUserID=? ORDER BY MessageID LIMIT 1;"),
                           {MsgStatus::kMarked, userID}, message, [](Data::RowSet& rs) {
                               QueuedMessage m;
                               m.id = rs.IntegerValue("MessageID");
                               m.channel = rs.StringValue("SlackChannel");
                               m.timestamp = rs.StringValue("SlackTimestamp");
                               return m;
                           });
}

// The old status is part of the condition, which lets the database settle a race. If two copies
// claim row 5 from waiting to sending, the first changes 1 row; the second no longer finds it
// waiting and changes 0. Both return true, so the caller must test changed before it sends.
bool Claim(qint64 id, qint64 from, qint64 to, qint64 userID, const QDateTime& now, qint64& changed) {
    return Write(Message()
                     .Set(QStringLiteral("MsgStatus"), to)
                     .Key(QStringLiteral("MessageID"), id)
                     .Where(QStringLiteral("MsgStatus=? AND SentByUserID=?"), {from, userID}),
                 now, &changed);
}

// Rows that are waiting, sending or failed do not match and keep their status; the call still
// returns true for them.
bool MarkForReactions(qint64 id, qint64 userID, const QDateTime& now) {
    return Write(Message()
                     .Set(QStringLiteral("MsgStatus"), MsgStatus::kMarked)
                     .Key(QStringLiteral("MessageID"), id)
                     .Where(QStringLiteral("MsgStatus IN (?, ?, ?) AND SentByUserID=?"),
                            {MsgStatus::kSent, MsgStatus::kMarked, MsgStatus::kAsking, userID}),
                 now);
}

// The condition on the old status keeps a late call from overwriting a row that has moved on
// since. Unlike Claim it gives no count, so true does not prove that the row moved.
bool Move(qint64 id, qint64 from, qint64 to, const QDateTime& now) {
    return Write(Message()
                     .Set(QStringLiteral("MsgStatus"), to)
                     .Key(QStringLiteral("MessageID"), id)
                     .Where(QStringLiteral("MsgStatus=?"), {from}),
                 now);
}

// Sets the status without asking for the old one: the message is already in Slack, and a row left
// in another state could be posted a second time.
bool ConfirmPost(qint64 id, const QString& channel, const QString& timestamp, const QDateTime& now) {
    return Write(Message()
                     .Set(QStringLiteral("MsgStatus"), MsgStatus::kSent)
                     .Set(QStringLiteral("SlackChannel"), channel)
                     .Set(QStringLiteral("SlackTimestamp"), timestamp)
                     .Key(QStringLiteral("MessageID"), id),
                 now);
}

// Replaces the earlier text, so an empty one clears it. Going back to sent takes the row out of
// NextToAsk's reach until MarkForReactions picks it again.
bool SaveReactions(qint64 id, const QString& reactions, const QDateTime& now) {
    return Write(Message()
                     .Set(QStringLiteral("MsgStatus"), MsgStatus::kSent)
                     .Set(QStringLiteral("Reactions"), reactions)
                     .Key(QStringLiteral("MessageID"), id),
                 now);
}

// On false staffID keeps the value the caller gave it, so the result must be checked before
// staffID is used.
bool RecipientOf(qint64 id, qint64& staffID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT SentToStaffID FROM slackmsg WHERE MessageID=?;"), {id}) ||
        rs.AtEnd())
        return false;
    staffID = rs.IntegerValue("SentToStaffID");
    return true;
}

// One row is enough to answer, hence the limit. False also stands for a failed read, so it does
// not prove that no such row exists.
bool UserHasRows(qint64 userID, qint64 status) {
    Data::RowSet rs;
    return Data::DBSelect(
               rs, QStringLiteral("SELECT MessageID FROM slackmsg WHERE MsgStatus=? AND SentByUserID=? LIMIT 1;"),
               {status, userID}) &&
           !rs.AtEnd();
}

}  // namespace Slack::SlackStore
