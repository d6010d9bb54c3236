// The Slack connector against a local HTTPS stand-in: the form it sends, how each kind of reply comes back to the
// owner, and the failures that must reach the owner as APIError rather than a crash.
#include "data/Data_Session.h"
#include "slack/Slack.h"
#include "support/FakeSlack.h"
#include "support/ScriptedUi.h"

#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

// One APIError as it arrived. In the tests below code is the HTTP status for a reply other than
// 200, -1 for a refusal, -2 for a reply that cannot be used, and 0 when no reply was obtained.
struct Error {
    qint64 code;
    QString text;
};

// One connector with everything it raises recorded.
class SlackConnectorTest : public ::testing::Test {
protected:
    // The fake server has to be listening before its address can become APIBase, and the connector
    // is made last, when address, time limit and token are all set. The handlers then store what
    // arrives and add one to the shared event count.
    void SetUp() override {
        if (!FakeSlack::Available()) GTEST_SKIP() << "no test server certificate (VT_DB_CA)";
        FakeSlack::TrustTestCA();
        fake.emplace();
        ASSERT_TRUE(fake->Listening());
        Slack::APIBase = fake->Address();
        Slack::RequestTimeoutMs = 60000;
        Data::Session.SlackAuthToken = QStringLiteral("xoxb-test");
        connector.emplace();
        QObject::connect(&*connector, &Slack::Connector::APIError, [this](qint64 code, const QString& text) {
            errors.append({code, text});
            ++events;
        });
        QObject::connect(&*connector, &Slack::Connector::AuthResponse, [this](const QVariantMap& reply) {
            auths.append(reply);
            ++events;
        });
        QObject::connect(&*connector, &Slack::Connector::PostMessageResponse, [this](const Slack::MessageResponse& r) {
            posted.append(r);
            ++events;
        });
        QObject::connect(&*connector, &Slack::Connector::UsersListResponse, [this](const QList<Slack::User>& u) {
            users.append(u);
            ++events;
        });
        QObject::connect(&*connector, &Slack::Connector::ReactionsResponse, [this](const QStringList& names) {
            reactions.append(names);
            ++events;
        });
    }
    // The handlers capture this fixture, so the connector goes first, while the lists they write
    // to still exist. The address, time limit and token are shared by the whole program and must
    // be put back for later tests. This also runs after a skipped SetUp, where resetting an empty
    // optional does nothing.
    void TearDown() override {
        connector.reset();
        fake.reset();
        Data::Session.SlackAuthToken.clear();
        Slack::APIBase = QStringLiteral("https://slack.com");
        Slack::RequestTimeoutMs = 60000;
    }

    // Waits until the connector raised one more event than before.
    void WaitForEvent() {
        // The count is taken on entry, so this must directly follow the request; an event that has
        // already arrived would not be seen as new.
        const int before = events;
        // qWaitFor keeps the event loop running, without which no reply would be delivered. On a
        // time-out the assertion leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return events > before; }, 10000)) << "no event from the connector";
    }
    // Waits until every reply sent so far has come back: a marker request's answer comes after them.
    void Settle() {
        fake->Script("auth.test", 200, R"({"ok":true,"marker":true})");
        const qsizetype before = auths.size();
        connector->AuthTest();
        ASSERT_TRUE(QTest::qWaitFor([&] { return auths.size() > before; }, 10000));
        // Makes sure that the last answer is the marker's and not a late one to an earlier
        // auth.test.
        EXPECT_TRUE(auths.last().value("marker").toBool());
        // The marker's answer and its event are taken back, so callers see only their own. Its
        // request stays in the server's list and has to be allowed for when requests are counted.
        auths.removeLast();
        --events;
    }

public:  // the table of cases below reads them
    // Both are optional so that SetUp can skip before making them and TearDown can choose the
    // order in which they end.
    std::optional<FakeSlack> fake;
    std::optional<Slack::Connector> connector;
    // Counts all five kinds of signal together, so a test can tell that exactly one arrived,
    // whatever its kind.
    int events = 0;
    QList<Error> errors;
    QList<QVariantMap> auths;
    QList<Slack::MessageResponse> posted;
    QList<QList<Slack::User>> users;
    QList<QStringList> reactions;
};

}  // namespace

TEST_F(SlackConnectorTest, PostMessageSendsTheFormWithEveryValueEncoded) {
    // Characters that a form would misread if sent as they are: & and = separate fields, + stands
    // for a blank, and the last letter takes two bytes in UTF-8.
    const QString awkward = QStringLiteral("&=+\n é");
    fake->Script("chat.postMessage", 200,
                 R"({"ok":true,"channel":"D1","ts":"1700.01","message":{"text":"as stored"}})");
    connector->PostMessage(QStringLiteral("U1") + awkward, QStringLiteral("Hi") + awkward, true);
    WaitForEvent();
    ASSERT_EQ(fake->Requests().size(), 1);
    const FakeSlack::Request& r = fake->Requests()[0];
    EXPECT_EQ(r.path, "/api/chat.postMessage");
    EXPECT_EQ(r.headers.value("content-type"), "application/x-www-form-urlencoded");
    // The token travels as the first form field and not in a header.
    EXPECT_FALSE(r.headers.contains("authorization"));
    // The blank has to appear as %20 and the plus as %2B; the accented letter becomes its two
    // UTF-8 bytes, %C3%A9.
    EXPECT_TRUE(r.body.startsWith("token=xoxb-test&channel=U1%26%3D%2B%0A%20%C3%A9&text=Hi")) << r.body.data();
    EXPECT_TRUE(r.body.endsWith("&as_user=True"));
    QStringList names;
    for (const auto& f : r.fields) names << f.first;
    EXPECT_EQ(names, QStringList({"token", "channel", "text", "as_user"}));
    // The decoded field must equal the original text, which shows that the encoding was applied
    // exactly once.
    EXPECT_EQ(r.Field("channel"), QStringLiteral("U1") + awkward);
    EXPECT_EQ(r.Field("text"), QStringLiteral("Hi") + awkward);
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted[0].Channel, "D1");
    EXPECT_EQ(posted[0].TimeStamp, "1700.01");
    // The text comes from the reply's message, not from what was sent, so it shows what the server
    // stored.
    EXPECT_EQ(posted[0].Message, "as stored");
    EXPECT_TRUE(errors.isEmpty());

    fake->Script("chat.postMessage", 200, R"({"ok":true,"channel":"D1","ts":"1","message":{"text":""}})");
    connector->PostMessage(QStringLiteral("U1"), QStringLiteral("x"), false);
    WaitForEvent();
    EXPECT_TRUE(fake->Requests()[1].body.endsWith("&as_user=False"));

    fake->Script("reactions.get", 200, R"({"ok":true,"message":{}})");
    // The same awkward text is used here because this call fills in other fields, channel and
    // timestamp.
    connector->GetReactions(QStringLiteral("D1") + awkward, QStringLiteral("1700.") + awkward);
    WaitForEvent();
    const FakeSlack::Request& g = fake->Requests()[2];
    EXPECT_EQ(g.Field("channel"), QStringLiteral("D1") + awkward);
    EXPECT_EQ(g.Field("timestamp"), QStringLiteral("1700.") + awkward);
}

TEST_F(SlackConnectorTest, TheTokenIsOneFieldWhateverItHolds) {
    // Put in unencoded, this token would be read as a field with the value "a" and a second field
    // named b.
    Data::Session.SlackAuthToken = QStringLiteral("a&b=c+d");
    fake->Script("auth.test", 200, R"({"ok":true})");
    connector->AuthTest();
    WaitForEvent();
    const FakeSlack::Request& r = fake->Requests()[0];
    ASSERT_EQ(r.fields.size(), 1);
    EXPECT_EQ(r.Field("token"), "a&b=c+d");
}

TEST_F(SlackConnectorTest, EachReplyReachesTheOwnerAsItsOneEvent) {
    // One round trip: send starts the call, method, status and body script the answer, and check
    // looks at what the fixture recorded.
    struct Case {
        const char* name;
        std::function<void(Slack::Connector&)> send;
        QString method;
        int status;
        QByteArray body;
        std::function<void(SlackConnectorTest&)> check;
    };
    const QByteArray notFound = "<html>404 no such page</html>";
    const Case cases[] = {
        {"404 is an error with the raw body", [](auto& c) { c.AuthTest(); }, "auth.test", 404, notFound,
         [&](SlackConnectorTest& t) {
             ASSERT_EQ(t.errors.size(), 1);
             EXPECT_EQ(t.errors[0].code, 404);
             EXPECT_EQ(t.errors[0].text, QString::fromUtf8(notFound));
         }},
        {"500 on users.list is an error, nothing parsed", [](auto& c) { c.UsersList(); }, "users.list", 500,
         R"({"ok":true,"members":[]})",
         [](SlackConnectorTest& t) {
             // The body alone would pass as a good, empty list; the status decides before the body
             // is looked at.
             ASSERT_EQ(t.errors.size(), 1);
             EXPECT_EQ(t.errors[0].code, 500);
             EXPECT_EQ(t.errors[0].text, R"({"ok":true,"members":[]})");
         }},
        {"auth.test refused is still AuthResponse", [](auto& c) { c.AuthTest(); }, "auth.test", 200,
         R"({"ok":false,"error":"invalid_auth"})",
         [](SlackConnectorTest& t) {
             // A refused auth.test is an answer to the question asked, so it comes as AuthResponse
             // with ok false. The other calls report the same kind of refusal as APIError.
             ASSERT_EQ(t.auths.size(), 1);
             EXPECT_FALSE(t.auths[0].value("ok").toBool());
             EXPECT_EQ(t.auths[0].value("error").toString(), "invalid_auth");
         }},
        {"users.list refused", [](auto& c) { c.UsersList(); }, "users.list", 200, R"({"ok":false,"error":"x"})",
         [](SlackConnectorTest& t) {
             ASSERT_EQ(t.errors.size(), 1);
             // -1 means that the reply was readable but said ok false; the text is the whole body,
             // not just its error value.
             EXPECT_EQ(t.errors[0].code, -1);
             EXPECT_EQ(t.errors[0].text, R"({"ok":false,"error":"x"})");
         }},
        {"empty members", [](auto& c) { c.UsersList(); }, "users.list", 200, R"({"ok":true,"members":[]})",
         [](SlackConnectorTest& t) {
             ASSERT_EQ(t.users.size(), 1);
             EXPECT_TRUE(t.users[0].isEmpty());
         }},
        {"members in reply order, deleted ones too", [](auto& c) { c.UsersList(); }, "users.list", 200,
         R"({"ok":true,"members":[
             {"id":"U2","name":"zed","deleted":true,"is_admin":true,"is_owner":true,"profile":{}},
             {"id":"U1","name":"amy","deleted":false,"profile":{"real_name_normalized":"Amy A"}}]})",
         [](SlackConnectorTest& t) {
             ASSERT_EQ(t.users.size(), 1);
             ASSERT_EQ(t.users[0].size(), 2);
             // Deleted users are kept and the reply's order is not changed. The reply sets
             // is_admin and is_owner to true, yet the fields stay false, so these keys are not
             // carried over.
             const Slack::User& z = t.users[0][0];
             EXPECT_EQ(z.ID, "U2");
             EXPECT_EQ(z.Name, "zed");
             EXPECT_TRUE(z.Deleted);
             EXPECT_FALSE(z.isAdmin);
             EXPECT_FALSE(z.IsOwner);
             EXPECT_EQ(z.IsPrimaryOwner, 0);
             EXPECT_EQ(t.users[0][1].Profile.value("real_name_normalized").toString(), "Amy A");
             EXPECT_FALSE(t.users[0][1].Deleted);
         }},
        {"reactions without the key", [](auto& c) { c.GetReactions("D1", "1"); }, "reactions.get", 200,
         R"({"ok":true,"message":{"text":"hi"}})",
         [](SlackConnectorTest& t) {
             // A message without the reactions key simply has none: an empty list is reported, not
             // an error.
             ASSERT_EQ(t.reactions.size(), 1);
             EXPECT_TRUE(t.reactions[0].isEmpty());
         }},
        {"reactions by name only, in order", [](auto& c) { c.GetReactions("D1", "1"); }, "reactions.get", 200,
         R"({"ok":true,"message":{"reactions":[{"name":"A","count":3},{"name":"B","count":1}]}})",
         [](SlackConnectorTest& t) {
             ASSERT_EQ(t.reactions.size(), 1);
             EXPECT_EQ(t.reactions[0], QStringList({"A", "B"}));
         }},
        {"reactions refused", [](auto& c) { c.GetReactions("D1", "1"); }, "reactions.get", 200,
         R"({"ok":false,"error":"message_not_found"})",
         [](SlackConnectorTest& t) {
             ASSERT_EQ(t.errors.size(), 1);
             EXPECT_EQ(t.errors[0].code, -1);
         }},
        {"users.list not JSON", [](auto& c) { c.UsersList(); }, "users.list", 200, "<html>oops</html>",
         [](SlackConnectorTest& t) {
             ASSERT_EQ(t.errors.size(), 1);
             EXPECT_EQ(t.errors[0].code, -2);
             EXPECT_EQ(t.errors[0].text, "<html>oops</html>");
         }},
        {"postMessage lacks ts", [](auto& c) { c.PostMessage("U1", "x", true); }, "chat.postMessage", 200,
         R"({"ok":true,"channel":"D1","message":{"text":"x"}})",
         [](SlackConnectorTest& t) {
             ASSERT_EQ(t.errors.size(), 1);
             EXPECT_EQ(t.errors[0].code, -2);
         }},
        {"a member lacks deleted", [](auto& c) { c.UsersList(); }, "users.list", 200,
         R"({"ok":true,"members":[{"id":"U1","name":"a","profile":{}}]})",
         [](SlackConnectorTest& t) {
             // One incomplete member turns the whole reply into an error; no partial list is
             // delivered.
             ASSERT_EQ(t.errors.size(), 1);
             EXPECT_EQ(t.errors[0].code, -2);
         }},
        {"reply without ok", [](auto& c) { c.UsersList(); }, "users.list", 200, R"({"members":[]})",
         [](SlackConnectorTest& t) {
             // A missing ok is not taken for a refusal, which would be -1, but for a reply that
             // cannot be used.
             ASSERT_EQ(t.errors.size(), 1);
             EXPECT_EQ(t.errors[0].code, -2);
         }},
        {"a redirect is not followed", [](auto& c) { c.UsersList(); }, "users.list", 307, "moved",
         [](SlackConnectorTest& t) {
             ASSERT_EQ(t.errors.size(), 1);
             EXPECT_EQ(t.errors[0].code, 307);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one connector and one fixture, so the records are emptied each time. The
        // server's request list is not, which is why its size is remembered below.
        errors.clear();
        auths.clear();
        users.clear();
        reactions.clear();
        posted.clear();
        events = 0;
        ScriptedUi ui;  // a box of any kind (the crash box among them) fails the test
        FakeSlack::Reply reply{c.status, c.body};
        // The redirect points back to the same server, so following it would show up as one more
        // request.
        if (c.status == 307) reply.headers = {{"Location", (fake->Address() + "/api/users.list").toUtf8()}};
        fake->Script(c.method, reply);
        const int before = int(fake->Requests().size());
        c.send(*connector);
        WaitForEvent();
        // Gives a second, unwanted event the time to arrive before the count is checked.
        Settle();
        EXPECT_EQ(events, 1);
        // One request is the case's own and one is the marker sent by Settle.
        EXPECT_EQ(fake->Requests().size(), before + 2);  // a redirect was not followed
        c.check(*this);
    }
}

TEST_F(SlackConnectorTest, ChannelsAndTeamRepliesRaiseNothing) {
    fake->Script("channels.list", 200, R"({"ok":true,"channels":[]})");
    fake->Script("team.info", 200, R"({"ok":false})");
    connector->ChannelsList();
    connector->TeamInfo();
    // These calls raise no event to wait for, so the test waits for the requests to arrive. Settle
    // then makes sure the replies are back before the zero is checked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fake->Requests().size() == 2; }, 10000));
    Settle();
    EXPECT_EQ(events, 0);
    EXPECT_EQ(fake->ForMethod("channels.list").size(), 1);
    EXPECT_EQ(fake->ForMethod("team.info").size(), 1);
}

TEST_F(SlackConnectorTest, TheMethodIsReadFromTheAddressUpToItsQuery) {
    // The query holds a second /api/, which must not be taken for the start of the method name.
    EXPECT_EQ(Slack::Connector::GetAPIMethod("https://slack.com/api/users.list?limit=5&x=/api/y"), "users.list");
    EXPECT_EQ(Slack::Connector::GetAPIMethod("https://h:1/api/auth.test"), "auth.test");
}

TEST_F(SlackConnectorTest, OnlyTheFirstTokenPlaceholderTakesTheTokenAsStored) {
    // The token holds &, a blank and % to show that it is put in unchanged; encoding is not this
    // function's task.
    Data::Session.SlackAuthToken = "xoxb-1&2 %";
    struct Case {
        const char* text;
        const char* expected;
    };
    // Only the first placeholder is replaced, so "%token%/%token%" keeps its second one. Upper
    // case does not match, and a text without a placeholder comes back as it was.
    const Case cases[] = {
        {"token=%token%&channel=C1", "token=xoxb-1&2 %&channel=C1"},
        {"%token%/%token%", "xoxb-1&2 %/%token%"},
        {"no placeholder", "no placeholder"},
        {"%TOKEN%", "%TOKEN%"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Slack::Connector::ReplaceToken(c.text), c.expected) << c.text;
}

TEST_F(SlackConnectorTest, AnEmptyTokenIsRefusedWithoutARequest) {
    Data::Session.SlackAuthToken.clear();
    connector->AuthTest();
    EXPECT_EQ(events, 0);  // the refusal arrives later, as a reply would
    WaitForEvent();
    // The refusal takes the same form as one from the server: AuthResponse with ok false here,
    // APIError with -1 for the user list below.
    ASSERT_EQ(auths.size(), 1);
    EXPECT_FALSE(auths[0].value("ok").toBool());
    connector->UsersList();
    WaitForEvent();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].code, -1);
    EXPECT_TRUE(fake->Requests().isEmpty());
}

TEST_F(SlackConnectorTest, NoReplyIsAnErrorOfOurOwn) {
    struct Case {
        const char* name;
        FakeSlack::Reply reply;
    };
    // The second case delays its reply by 3000 ms, ten times this limit. TearDown restores the
    // usual value.
    Slack::RequestTimeoutMs = 300;
    // The delayed reply would be a good one, so only the time limit can make that case fail.
    const Case cases[] = {
        {"hang up", FakeSlack::Reply{200, "", {}, 0, true}},
        {"time-out", FakeSlack::Reply{200, R"({"ok":true,"members":[]})", {}, 3000, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        users.clear();
        events = 0;
        fake->Script("users.list", c.reply);
        connector->UsersList();
        WaitForEvent();
        ASSERT_EQ(errors.size(), 1);
        // Code 0 keeps a missing reply apart from HTTP statuses and from the negative codes for
        // replies that did arrive.
        EXPECT_EQ(errors[0].code, 0) << errors[0].text.toStdString();
        EXPECT_TRUE(users.isEmpty());
    }
}

TEST_F(SlackConnectorTest, AServerNobodyVouchesForIsRefused) {
    FakeSlack stranger(true);
    ASSERT_TRUE(stranger.Listening());
    Slack::APIBase = stranger.Address();
    // A good reply is scripted, so if the connection were accepted, AuthResponse would arrive
    // instead of the error.
    stranger.Script("auth.test", 200, R"({"ok":true})");
    connector->AuthTest();
    WaitForEvent();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].code, 0);
    EXPECT_TRUE(auths.isEmpty());
    EXPECT_TRUE(stranger.Requests().isEmpty());  // the token never left
}

TEST_F(SlackConnectorTest, OnlyAnHttpsAddressIsUsed) {
    // The port of the running server is kept and only the scheme changes, so the error cannot come
    // from a port where nothing listens.
    Slack::APIBase = QStringLiteral("http://127.0.0.1:%1").arg(QUrl(fake->Address()).port());
    connector->AuthTest();
    WaitForEvent();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].code, 0);
    EXPECT_TRUE(fake->Requests().isEmpty());
}
