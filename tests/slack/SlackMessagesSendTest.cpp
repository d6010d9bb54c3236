// The message queue of the Slack messages window: queueing, posting one message at a time, failures that lose
// nothing, and the reactions requests that share the one request slot.
#include "util/Debug.h"
#include "platform/PagePanel.h"
#include "platform/SpellArea.h"
#include "slack/SlackMessagesFixture.h"
#include "slack/SlackStore.h"
#include "platform/Clock.h"
#include "support/CloseMidRun.h"
#include "support/WindowDriver.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Drives the window's two request chains, sending and reactions, through its buttons, and checks
// the slackmsg rows, the requests that reached the fake server and the list on screen. A row's
// MsgStatus tells where it stands: 0 waiting, 1 sending, 2 sent, 3 failed, 12 marked for
// reactions, 13 asked about. Seq goes up with the writes to a row, so it shows how many steps the
// row went through. Replies are scripted before the button is pressed and are used up in order,
// one per request. The end of a chain is seen by its button being enabled again.
const QByteArray kPosted = R"({"ok":true,"channel":"D1","ts":"1700000000.000100","message":{"text":"x"}})";

class SlackSendTest : public SlackMessagesTest {
protected:
    // Queues the reply to one post, so call it once per expected post. The delay keeps the request
    // out for a moment, during which the state in between can be looked at.
    void Post(const QByteArray& body = kPosted, int status = 200, int delayMs = 30) {
        fake->Script("chat.postMessage", FakeSlack::Reply{status, body, {}, delayMs});
    }
    // Presses Send and waits for the sending chain to end.
    void SendAndWait(frmSlackMessages* w) {
        // The button stays disabled while the chain runs. If the send is refused at once, the
        // button is already enabled and the wait ends immediately.
        w->cmdSend_Pressed();
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->cmdSend->isEnabled(); }, 15000));
    }
    // UpdateCC comes last because setPlainText replaces the whole text. With several recipients it
    // puts a line such as "[To: Ann Test, Ben Test]" in front; with a single one the text stays as
    // typed.
    void Compose(frmSlackMessages* w, const QList<qint64>& ids, const QString& text) {
        for (const qint64 id : ids) w->AddRecipient(id, QString());
        w->txtNewMessage->setPlainText(text);
        w->UpdateCC();
    }
    // Rows fills this by position, and neighbours share a type, so swapping two members here
    // without swapping them there still compiles and mixes up the values.
    struct Row {
        qint64 id, status, seq, updateBy, to;
        QDateTime sent, updated;
        QString slackID, channel, timestamp, message, reactions;
    };
    // IDs rise as rows are queued, so sorting by MessageID makes rows[0] the first one queued.
    static QList<Row> Rows() {
        QList<Row> rows;
        Data::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(rs, "SELECT * FROM slackmsg ORDER BY MessageID"));
        for (; !rs.AtEnd(); rs.MoveNext())
            rows << Row{
                rs.IntegerValue("MessageID"),     rs.IntegerValue("MsgStatus"),     rs.IntegerValue("Seq"),
                rs.IntegerValue("UpdateBy"),      rs.IntegerValue("SentToStaffID"), rs.DateTimeValue("SentDate"),
                rs.DateTimeValue("UpdateDate"),   rs.StringValue("SlackID"),        rs.StringValue("SlackChannel"),
                rs.StringValue("SlackTimestamp"), rs.StringValue("Message"),        rs.StringValue("Reactions")};
        return rows;
    }
    QStringList PostedChannels() const {
        QStringList channels;
        for (const auto& r : fake->ForMethod("chat.postMessage")) channels << r.Field("channel");
        return channels;
    }
};

TEST_F(SlackSendTest, ThreeRecipientsArePostedInOrderOneAtATimeAndTheTabIsReset) {
    const qint64 a = Person("Ann", 2, "UA");
    const qint64 b = Person("Ben", 2, "UB");
    const qint64 c = Person("Cal", 2, "UC");
    frmSlackMessages* w = Open();
    // Leaves the first tab, so that finding tab 0 at the end shows a reset and not the starting
    // state.
    w->tabMessages->SetValue(1);
    Compose(w, {a, b, c}, "Pool closed");
    // Read back after Compose, so it includes the "[To: " line that the posts and the rows must
    // carry too.
    const QString text = w->txtNewMessage->toPlainText();
    ASSERT_TRUE(text.startsWith("[To: "));
    for (int i = 0; i < 3; ++i) Post();

    // Each post arrives while its row alone is "Sending" and the earlier ones are confirmed.
    QList<std::pair<qint64, qint64>> atPost;
    // The handler runs when the server has the request but its delayed reply is still out, so the
    // counts show the table in the middle of a post. With w as context the connection ends with
    // the window.
    QObject::connect(&*fake, &FakeSlack::RequestReceived, w, [&](const QString& method) {
        if (method != "chat.postMessage") return;
        atPost << std::pair{Count("SELECT COUNT(*) FROM slackmsg WHERE MsgStatus=1"),
                            Count("SELECT COUNT(*) FROM slackmsg WHERE MsgStatus=2")};
    });
    SendAndWait(w);

    // Pairs of sending and sent: the first post sees 1 and 0, the third sees 1 and 2. Two posts
    // out together would give a first number of 2.
    EXPECT_EQ(atPost, (QList<std::pair<qint64, qint64>>{{1, 0}, {1, 1}, {1, 2}}));
    EXPECT_EQ(PostedChannels(), QStringList({"UA", "UB", "UC"}));
    for (const auto& r : fake->ForMethod("chat.postMessage")) {
        EXPECT_EQ(r.Field("text"), text);
        EXPECT_EQ(r.Field("as_user"), "True");
    }
    const QList<Row> rows = Rows();
    ASSERT_EQ(rows.size(), 3);
    const QList<qint64> to{a, b, c};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].status, 2);
        EXPECT_EQ(rows[i].to, to[i]);
        EXPECT_EQ(rows[i].sent, QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
        EXPECT_EQ(rows[i].message, text);
        EXPECT_EQ(rows[i].channel, "D1");
        EXPECT_EQ(rows[i].timestamp, "1700000000.000100");
        EXPECT_EQ(rows[i].seq, 3);  // queued, marked, confirmed
        EXPECT_EQ(rows[i].updateBy, Data::Session.CurUser);
    }
    EXPECT_LT(rows[0].id, rows[1].id);
    EXPECT_LT(rows[1].id, rows[2].id);

    EXPECT_EQ(w->lstTo->RowCount(), 0);
    EXPECT_EQ(w->txtNewMessage->toPlainText(), "");
    EXPECT_EQ(w->tabMessages->Value(), 0);
    EXPECT_EQ(w->TestProbe().MessageID, 0);
    EXPECT_EQ(Column(w->lstMessages, 2), QStringList({text, text, text}));
    // The list has to follow the confirmation as well, not just the database row.
    EXPECT_NE(w->lstMessages->Cell(0, 0), "Sending");
    EXPECT_TRUE(ui->Boxes().isEmpty());
}

// Closed while Send queues the message for each recipient (a yield each): the close waits until the whole batch is
// queued and handed on, so no recipient is left out of it, and the window closes after it.
TEST_F(SlackSendTest, AClosePutOffWhileABatchIsQueuedRunsOnceItIsHandedOn) {
    const qint64 a = Person("Ann", 2, "UA");
    const qint64 b = Person("Ben", 2, "UB");
    const qint64 c = Person("Cal", 2, "UC");
    frmSlackMessages* w = Open();
    Compose(w, {a, b, c}, "Pool closed");
    for (int i = 0; i < 3; ++i) Post();
    CloseMidRun close(w);
    // Clicking goes through the button's own signal, so the button is still in use when the close
    // arrives; calling the handler directly would not cover that.
    w->cmdSend->click();
    ASSERT_TRUE(close.StillOpen());
    EXPECT_EQ(Rows().size(), 3);
    EXPECT_TRUE(close.ClosedAfter());
}

TEST_F(SlackSendTest, WaitingRowsOfAnEarlierDayGoFirstAndAStrayConfirmationChangesNothing) {
    const qint64 a = Person("Ann", 2, "UA");
    const qint64 b = Person("Ben", 2, "UB");
    Message(0, "2026-05-28 10:00:00", a, "old news");  // SlackID U1
    frmSlackMessages* w = Open();
    EXPECT_EQ(w->lstMessages->RowCount(), 0);  // not today's

    // No post is out, so this confirmation belongs to no row. If it were matched to the waiting
    // one, that message would count as sent without having been posted.
    w->SlackConnector_PostMessageResponse({"D9", "stray", "9.9"});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM slackmsg WHERE MsgStatus<>0 OR Seq<>0"), 0);

    // Two replies, one for the old row and one for the new: the waiting row is outside today's
    // list but still in the queue.
    Post();
    Post();
    Compose(w, {b}, "new");
    SendAndWait(w);
    // U1 is the ID stored in the row, not Ann's UA, so a post goes to the address the message was
    // queued with.
    EXPECT_EQ(PostedChannels(), QStringList({"U1", "UB"}));
    EXPECT_EQ(fake->ForMethod("chat.postMessage")[0].Field("text"), "old news");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM slackmsg WHERE MsgStatus=2"), 2);
}

TEST_F(SlackSendTest, AFailedPostIsMarkedFailedTheOthersGoOnAndTheNextSendRetriesItFirst) {
    struct Case {
        const char* name;
        FakeSlack::Reply reply;
        QString reason;
    };
    // Short enough for the time-out case, whose reply takes 3000 ms, yet well above the 30 ms of a
    // normal reply. The setting is global, so it is put back at the end of the test.
    Slack::RequestTimeoutMs = 400;
    // The cases fail at different points: Slack's own refusal, the HTTP status, a body that is not
    // JSON, and no reply within the limit. The reason is what the box shows after the person's
    // name.
    const Case cases[] = {
        {"refused", {200, R"({"ok":false,"error":"channel_not_found"})"}, "channel_not_found"},
        {"http", {500, "oops"}, "HTTP error 500"},
        {"unreadable", {200, "<html>"}, "unreadable reply from Slack"},
        {"time-out", {200, kPosted, {}, 3000}, "No reply from Slack in time"},
    };
    const qint64 a = Person("Ann", 2, "UA");
    const qint64 b = Person("Ben", 2, "UB");
    const qint64 c = Person("Cal", 2, "UC");
    frmSlackMessages* w = Open();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Exec("DELETE FROM slackmsg");
        // Requests add up over the cases, five in each: three from the first Send and two from the
        // second. The second case therefore starts with 5.
        const qsizetype before = fake->ForMethod("chat.postMessage").size();
        // Scripted ahead of the two good replies, so the failure falls on Ann, the first
        // recipient.
        fake->Script("chat.postMessage", k.reply);
        Post();
        Post();
        Compose(w, {a, b, c}, "Hi");
        ui->ExpectBox(1, "Slack message not sent");
        SendAndWait(w);
        EXPECT_EQ(ui->Boxes().last().explanation, Name(a) + ": " + k.reason);
        QList<Row> rows = Rows();
        ASSERT_EQ(rows.size(), 3);
        EXPECT_EQ(rows[0].status, 3);
        // A failure takes as many writes as a success: queued, marked as sending, marked as
        // failed.
        EXPECT_EQ(rows[0].seq, 3);
        EXPECT_EQ(rows[1].status, 2);
        EXPECT_EQ(rows[2].status, 2);
        EXPECT_EQ(w->lstMessages->Cell(0, 0), "Failed");
        EXPECT_EQ(w->lstTo->RowCount(), 0);

        // The next Send posts the failed row before the new one.
        Post();
        Post();
        Compose(w, {c}, "Later");
        SendAndWait(w);
        // Skips the three posts of the first Send. Only Ann's failed message is repeated; Ben's
        // and Cal's confirmed ones are not posted twice.
        EXPECT_EQ(PostedChannels().mid(before + 3), QStringList({"UA", "UC"}));
        rows = Rows();
        // Four rows and not five: the retry uses the failed row again instead of adding a copy.
        ASSERT_EQ(rows.size(), 4);
        EXPECT_EQ(rows[0].status, 2);
        EXPECT_EQ(rows[0].to, a);
        EXPECT_EQ(rows[3].status, 2);
    }
    Slack::RequestTimeoutMs = 60000;
}

TEST_F(SlackSendTest, RefusedMessagesQueueNothingAndKeepTheText) {
    struct Case {
        const char* name;
        bool recipient;
        QString text;
        const char* box;
    };
    // The first case lacks both recipient and text and expects the recipient box, so that check
    // comes before the one for an empty message.
    const Case cases[] = {
        {"no recipients", false, "", "No recipients"},
        {"no message", true, "", "No message"},
        {"too long", true, QString(256, 'x'), "Message is too long"},
        {"emoji", true, QString::fromUtf8("Great job \xF0\x9F\x98\x80"),
         "The message contains characters that cannot be stored"},
    };
    const qint64 a = Person("Ann", 2, "UA");
    frmSlackMessages* w = Open();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A refused send leaves its recipients in place, so those of the previous case are taken
        // out first.
        w->lstTo->DeleteAllRows();
        Compose(w, k.recipient ? QList<qint64>{a} : QList<qint64>{}, k.text);
        ui->ExpectBox(1, k.box);
        // Called without a wait, since a refusal happens within the call and starts no request.
        w->cmdSend_Pressed();
        EXPECT_EQ(ui->Boxes().last().icon, 2);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM slackmsg"), 0);
        EXPECT_EQ(w->txtNewMessage->toPlainText(), k.text);
        EXPECT_TRUE(w->cmdSend->isEnabled());
    }
    EXPECT_TRUE(fake->ForMethod("chat.postMessage").isEmpty());
}

TEST_F(SlackSendTest, ARefusedQueueSaveQueuesNoneOfTheBatchAndKeepsRecipientsAndText) {
    const qint64 a = Person("Ann", 2, "UA");
    const qint64 b = Person("Ben", 2, "U-FAR-TOO-LONG-FOR-THE-COLUMN");
    frmSlackMessages* w = Open();
    // Narrowed only in slackmsg, after the staff rows are written. Ann's UA fits into 8 characters
    // and Ben's 29 do not, so the batch fails at its second row, when the first has already been
    // accepted.
    Exec("ALTER TABLE slackmsg MODIFY SlackID VARCHAR(8) NOT NULL DEFAULT ''");
    Compose(w, {a, b}, "Hi");
    ui->ExpectBox(1, "");
    w->cmdSend_Pressed();
    // Ann's row must be gone too; left waiting, it would go out with the next Send and, as her
    // name is still listed, reach her twice.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM slackmsg"), 0);
    EXPECT_EQ(w->lstTo->RowCount(), 2);
    EXPECT_EQ(w->txtNewMessage->toPlainText(), "[To: " + Name(a) + ", " + Name(b) + "]\nHi");
    EXPECT_TRUE(w->cmdSend->isEnabled());
    EXPECT_TRUE(fake->ForMethod("chat.postMessage").isEmpty());
}

// A batch refused part way where a removal of its queued rows would be refused as well: none of it waits to go out
// with the next batch.
TEST_F(SlackSendTest, ABatchRefusedPartWayLeavesNothingWaitingEvenWhereRemovalsAreRefused) {
    const qint64 a = Person("Ann", 2, "UA");
    const qint64 b = Person("Ben", 2, "U-FAR-TOO-LONG-FOR-THE-COLUMN");
    frmSlackMessages* w = Open();
    Exec("ALTER TABLE slackmsg MODIFY SlackID VARCHAR(8) NOT NULL DEFAULT ''");
    // With this trigger a DELETE on the table fails, so Ann's row cannot be cleared away by a
    // removal. It can vanish only by rolling back the transaction that wrote it, which fires no
    // delete trigger.
    Exec(
        "CREATE TRIGGER keep BEFORE DELETE ON slackmsg FOR EACH ROW SIGNAL SQLSTATE 'HY000' SET MESSAGE_TEXT = "
        "'kept'");
    Compose(w, {a, b}, "Hi");
    // How many boxes come up is left open here; the test only asks that at least one was shown.
    ui->AnswerAll("", 1);
    w->cmdSend_Pressed();
    Exec("DROP TRIGGER keep");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM slackmsg"), 0);
    EXPECT_EQ(w->lstTo->RowCount(), 2);
    EXPECT_TRUE(w->cmdSend->isEnabled());
    EXPECT_FALSE(ui->Boxes().isEmpty());
    EXPECT_TRUE(fake->ForMethod("chat.postMessage").isEmpty());
}

// Queued on its own, a message whose write is refused leaves no empty waiting row behind.
TEST_F(SlackSendTest, ARefusedQueueWriteOnItsOwnLeavesNoRow) {
    const qint64 a = Person("Ann", 2, "UA");
    Exec("ALTER TABLE slackmsg MODIFY SlackID VARCHAR(8) NOT NULL DEFAULT ''");
    ui->ExpectBox(1, "");
    // Starts at -1, so the 0 found afterwards shows that Queue itself resets the ID when it fails.
    qint64 id = -1;
    EXPECT_FALSE(
        Slack::SlackStore::Queue(Data::Session.CurUser, {a, "U-FAR-TOO-LONG-FOR-THE-COLUMN"}, "Hi", Clock::Now(), id));
    EXPECT_EQ(id, 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM slackmsg"), 0);
}

// A queue row is allocated and written in one unit: another copy of the program clearing the queue at that moment
// waits for the row and cannot leave it allocated and unwritten, and the batch goes out whole.
TEST_F(SlackSendTest, AQueueRowIsWrittenInTheUnitThatAllocatesIt) {
    const qint64 a = Person("Ann", 2, "UA");
    const qint64 b = Person("Ben", 2, "UB");
    Post();
    Post();
    frmSlackMessages* w = Open();
    Compose(w, {a, b}, "Hi");
    int allocations = 0;
    int writes = 0;
    std::optional<int> refusedWith;
    const std::unique_ptr<MySQL::Connection> other = Other();
    // The second connection runs on the same thread, from inside the window's own write, so the
    // lock it waits for cannot be released meanwhile. One second keeps that wait short.
    other->Run("SET SESSION innodb_lock_wait_timeout=1");
    Data::Session.ShowDebugSQL = true;
    // Just before the second row's write, once its allocation has run.
    Debug::SetListener([&](const QString& line) {
        // The listener recognises statements by their text. Rewording the allocation or the queue
        // write in the store stops the matches, and the counts and the error number checked below
        // then fail.
        if (line.contains("LAST_INSERT_ID")) ++allocations;
        // The counter stands behind &&, so only queue writes raise it. At 2 the first row is
        // written, and the second is allocated but still empty.
        if (line.contains("UPDATE slackmsg SET MsgStatus=?, SentDate=?") && ++writes == 2) {
            try {
                other->Run("DELETE FROM slackmsg");
            } catch (const MySQL::DatabaseError& e) {
                refusedWith = e.number;
            }
        }
    });
    SendAndWait(w);
    // The listener holds references to locals of this test, so it is removed before they go out of
    // scope.
    Debug::SetListener({});
    Data::Session.ShowDebugSQL = false;
    EXPECT_EQ(allocations, 2);
    // 1205 is MySQL's lock wait timeout: the delete ran into a row held by an open transaction.
    // Had the allocation been committed on its own, the delete would have gone through and this
    // would be empty.
    EXPECT_EQ(refusedWith, 1205);
    // The pattern allows for the "[To: " line in front of the text.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM slackmsg WHERE Message LIKE '%Hi'"), 2);
    EXPECT_EQ(fake->ForMethod("chat.postMessage").size(), 2);
}

TEST_F(SlackSendTest, ReactionsAreStoredForSentRowsOnlyOneRequestAtATime) {
    const qint64 a = Person("Ann", 2, "UA");
    Message(2, "2026-06-01 08:00:00", a, "liked", "old\n");
    Message(2, "2026-06-01 08:10:00", a, "ignored", "stale\n");
    Message(0, "2026-06-01 08:20:00", a, "waiting");
    // Only the sent rows get a channel and timestamp. Building the timestamp from the ID, such as
    // 1.7 for message 7, ties a request to its row.
    Exec("UPDATE slackmsg SET SlackChannel='D1', SlackTimestamp=CONCAT('1.', MessageID) WHERE MsgStatus=2");
    fake->Script("reactions.get",
                 FakeSlack::Reply{200, R"({"ok":true,"message":{"reactions":[{"name":"a"},{"name":"b"}]}})", {}, 30});
    // A reply without a reactions entry means there are none, so the old "stale" text has to be
    // cleared and not kept.
    fake->Script("reactions.get", FakeSlack::Reply{200, R"({"ok":true,"message":{"text":"x"}})", {}, 30});
    frmSlackMessages* w = Open();
    ASSERT_EQ(w->lstMessages->RowCount(), 3);
    QList<qint64> asking;
    QObject::connect(&*fake, &FakeSlack::RequestReceived, w, [&](const QString& method) {
        if (method == "reactions.get") asking << Count("SELECT COUNT(*) FROM slackmsg WHERE MsgStatus=13");
    });
    w->cmdReaction_Pressed();
    EXPECT_FALSE(w->cmdReaction->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->cmdReaction->isEnabled(); }, 10000));
    // One row is in state 13 at either request, so the second is asked about only after the first
    // has been answered.
    EXPECT_EQ(asking, (QList<qint64>{1, 1}));
    const auto requests = fake->ForMethod("reactions.get");
    ASSERT_EQ(requests.size(), 2);
    const QList<Row> rows = Rows();
    EXPECT_EQ(requests[0].Field("timestamp"), "1." + QString::number(rows[0].id));
    EXPECT_EQ(rows[0].reactions, "a\nb\n");
    EXPECT_EQ(rows[0].status, 2);
    EXPECT_EQ(rows[0].seq, 3);  // marked, asked, answered
    EXPECT_EQ(rows[1].reactions, "");
    EXPECT_EQ(rows[1].status, 2);
    EXPECT_EQ(rows[2].status, 0);  // still in the send queue
    EXPECT_EQ(rows[2].seq, 0);
    // The list carries the reactions in the tag of its text column, and this has to change along
    // with the row.
    EXPECT_EQ(w->lstMessages->CellTag(0, 2).toString(), "a\nb\n");
    EXPECT_EQ(w->lstMessages->CellTag(1, 2).toString(), "");

    // A refused request leaves its row as it was; one box at the end.
    fake->Script("reactions.get", 200, R"({"ok":false,"error":"message_not_found"})");
    fake->Script("reactions.get", 200, R"({"ok":true,"message":{"reactions":[{"name":"c"}]}})");
    ui->ExpectBox(1, "Slack reactions not updated");
    w->cmdReaction_Pressed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->cmdReaction->isEnabled(); }, 10000));
    EXPECT_EQ(ui->Boxes().last().explanation, Name(a) + ": message_not_found");
    EXPECT_EQ(Rows()[0].reactions, "a\nb\n");
    EXPECT_EQ(Rows()[0].status, 2);
    EXPECT_EQ(Rows()[1].reactions, "c\n");
}

// A mark the server refuses is told and its row left as it was; the rows after it are marked and asked about.
TEST_F(SlackSendTest, ReactionsGoOnPastARefusedMark) {
    const qint64 a = Person("Ann", 2, "UA");
    for (const char* when : {"2026-06-01 08:00:00", "2026-06-01 08:10:00", "2026-06-01 08:20:00"})
        Message(2, when, a, "sent");
    Exec("UPDATE slackmsg SET SlackChannel='D1', SlackTimestamp=CONCAT('1.', MessageID)");
    // Two replies for three rows, because the row whose mark is refused is not asked about.
    for (int i = 0; i < 2; ++i)
        fake->Script("reactions.get",
                     FakeSlack::Reply{200, R"({"ok":true,"message":{"reactions":[{"name":"a"}]}})", {}, 30});
    frmSlackMessages* w = Open();
    ASSERT_EQ(w->lstMessages->RowCount(), 3);
    // Takes the row listed first, whichever message that is, so that there are rows after it for
    // the run to go on to.
    const qint64 refused = w->lstMessages->RowTag(0).toLongLong();
    // Refuses updates of this one row only. The ID is put into the text because a trigger
    // definition takes no bound values.
    Exec(QString("CREATE TRIGGER refuse BEFORE UPDATE ON slackmsg FOR EACH ROW IF OLD.MessageID = %1 THEN SIGNAL "
                 "SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF")
             .arg(refused));
    ui->ExpectBox(1, "Database error refused");
    w->cmdReaction_Pressed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->cmdReaction->isEnabled(); }, 10000));
    Exec("DROP TRIGGER refuse");
    EXPECT_EQ(fake->ForMethod("reactions.get").size(), 2);
    for (const Row& r : Rows()) EXPECT_EQ(r.reactions, r.id == refused ? "" : "a\n") << r.id;
}

// Closed while Update Reactions marks the listed rows (a yield each): the close waits until every row is marked and
// the first is asked about, so no row is left out, and the window closes after it.
TEST_F(SlackSendTest, AClosePutOffWhileReactionsAreMarkedRunsOnceEveryRowIsMarked) {
    const qint64 a = Person("Ann", 2, "UA");
    for (const char* sent : {"2026-06-01 08:00:00", "2026-06-01 08:10:00", "2026-06-01 08:20:00"})
        Message(2, sent, a, "sent");
    Exec("UPDATE slackmsg SET SlackChannel='D1', SlackTimestamp=CONCAT('1.', MessageID)");
    fake->Script("reactions.get", FakeSlack::Reply{200, R"({"ok":true,"message":{"text":"x"}})", {}, 30});
    frmSlackMessages* w = Open();
    ASSERT_EQ(w->lstMessages->RowCount(), 3);
    ASSERT_TRUE(w->cmdReaction->isEnabled());
    CloseMidRun close(w);
    w->cmdReaction->click();
    ASSERT_TRUE(close.StillOpen());
    // Two rows marked and one asked about make up the three listed, so the put-off close cut
    // nothing short.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM slackmsg WHERE MsgStatus=12"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM slackmsg WHERE MsgStatus=13"), 1);
    EXPECT_TRUE(close.ClosedAfter());
}

// Rows left marked or asked about (the window closed while a request was out) are marked again like sent ones, so
// their reactions are asked for and they return to sent.
TEST_F(SlackSendTest, ReactionsAreAskedAgainForRowsLeftMarkedOrAskedAbout) {
    const qint64 a = Person("Ann", 2, "UA");
    Message(12, "2026-06-01 08:00:00", a, "marked");
    Message(13, "2026-06-01 08:10:00", a, "asked", "old\n");
    Exec("UPDATE slackmsg SET SlackChannel='D1', SlackTimestamp=CONCAT('1.', MessageID)");
    // One reply more than there are rows, since the number of requests is not fixed by this test.
    for (int i = 0; i < 3; ++i)
        fake->Script("reactions.get",
                     FakeSlack::Reply{200, R"({"ok":true,"message":{"reactions":[{"name":"a"}]}})", {}, 30});
    frmSlackMessages* w = Open();
    ASSERT_EQ(w->lstMessages->RowCount(), 2);
    // Lets a chain that is already running finish, so that the press below starts from an idle
    // window.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->cmdReaction->isEnabled(); }, 10000));
    w->cmdReaction_Pressed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->cmdReaction->isEnabled(); }, 10000));
    const QList<Row> rows = Rows();
    QStringList asked;
    for (const auto& r : fake->ForMethod("reactions.get")) asked << r.Field("timestamp");
    EXPECT_TRUE(asked.contains("1." + QString::number(rows[1].id))) << asked.join(' ').toStdString();
    for (const Row& r : rows) {
        EXPECT_EQ(r.status, 2) << r.message.toStdString();
        EXPECT_EQ(r.reactions, "a\n") << r.message.toStdString();
    }
}

TEST_F(SlackSendTest, ReactionsPressedDuringAPostStartWhenTheSendingChainEnds) {
    const qint64 a = Person("Ann", 2, "UA");
    Message(2, "2026-06-01 08:00:00", a, "sent before");
    frmSlackMessages* w = Open();
    // The 300 ms keep the post out long enough for the press and for the checks made while it is
    // under way.
    Post(kPosted, 200, 300);
    fake->Script("reactions.get", 200, R"({"ok":true,"message":{"reactions":[{"name":"wave"}]}})");
    Compose(w, {a}, "now");
    bool pressed = false;
    QObject::connect(&*fake, &FakeSlack::RequestReceived, w, [&](const QString& method) {
        // The flag limits this to a single press, made while the first post is unanswered.
        if (method != "chat.postMessage" || pressed) return;
        pressed = true;
        w->cmdReaction_Pressed();
    });
    w->cmdSend_Pressed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pressed; }, 10000));
    // Only the message sent earlier is marked; the one being posted is still in state 1. No
    // reactions request goes out yet, because the post holds the request slot.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM slackmsg WHERE MsgStatus=12"), 1);
    EXPECT_TRUE(fake->ForMethod("reactions.get").isEmpty());
    // Both buttons are needed: the sending chain ends first and the reactions chain starts from
    // there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->cmdReaction->isEnabled() && w->cmdSend->isEnabled(); }, 10000));
    ASSERT_EQ(fake->ForMethod("reactions.get").size(), 1);
    const QList<Row> rows = Rows();
    EXPECT_EQ(rows[0].reactions, "wave\n");
    EXPECT_EQ(rows[1].status, 2);
    // The new message was not yet sent when the button was pressed, so it is not part of that run.
    EXPECT_EQ(rows[1].reactions, "");
}

TEST_F(SlackSendTest, NeitherChainStartsBeforeTheTokenCheckAnswers) {
    // An error reply during the check could otherwise be taken for a post's.
    fake->Script("auth.test", FakeSlack::Reply{500, "down", {}, 200});
    // Open would wait for the answer, so the window is shown directly and its buttons are checked
    // while the 200 ms reply is still out.
    frmSlackMessages* w = frmSlackMessages::ShowWindow();
    EXPECT_FALSE(w->cmdSend->isEnabled());
    EXPECT_FALSE(w->cmdReaction->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->cmdSend->isEnabled(); }, 10000));
    EXPECT_TRUE(w->cmdReaction->isEnabled());
    // A server error says nothing about the token, so it does not count as a refusal: sending
    // opens and no box appears.
    EXPECT_TRUE(w->TestProbe().AuthOK);
    EXPECT_TRUE(ui->Boxes().isEmpty());
}

// ReactionsText is static and needs neither window nor database, so this test does without the
// fixture.
TEST(SlackMessagesReactions, TextKeepsWholeNamesWithinTheColumn) {
    EXPECT_EQ(frmSlackMessages::ReactionsText({}), "");
    EXPECT_EQ(frmSlackMessages::ReactionsText({"a", "b"}), "a\nb\n");
    // Names are kept whole or left out. The "x" at the end would still fit, as 202 + 2 is 204, but
    // nothing is taken after the first name that does not fit.
    const QString name(100, 'n');
    // Two names and their line ends take 202 characters; the third would pass 255 and ends the text.
    EXPECT_EQ(frmSlackMessages::ReactionsText({name, name, name, "x"}), name + '\n' + name + '\n');
    // The line end counts: 254 + 1 is exactly 255 and stays, while 255 + 1 is 256 and leaves the
    // text empty.
    EXPECT_EQ(frmSlackMessages::ReactionsText({QString(254, 'y')}), QString(254, 'y') + '\n');
    EXPECT_EQ(frmSlackMessages::ReactionsText({QString(255, 'y')}), "");
}

}  // namespace
