// The Slack ID window on a real schedule database with the Slack stand-in: its two filtered lists, the token
// check, the pairing Match writes, its layout rule and its first user-list request.
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "controls/SwitchButton.h"
#include "platform/ListBox.h"
#include "slack/Slack.h"
#include "slack/frmSlackID.h"
#include "support/FakeSlack.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"
#include "support/WindowDriver.h"
#include "util/Util5.h"
#include "support/CloseMidRun.h"
#include "support/EndWindows.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr qint64 kStaff = 10002;

const QByteArray kUsers = R"({"ok":true,"members":[
    {"id":"U1","name":"xav","deleted":false,"profile":{"real_name_normalized":"Xavier X"}},
    {"id":"U9","name":"bob","deleted":false,"profile":{"real_name_normalized":"Bob B"}},
    {"id":"U2","name":"Barney","deleted":true,"profile":{"title":"cook"}},
    {"id":"U3","name":"blank","deleted":false,"profile":{"real_name_normalized":""}}]})";

class SlackIDWindowTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!FakeSlack::Available()) GTEST_SKIP() << "no test server certificate (VT_DB_CA)";
        Data::Session.CurUser = InitScheduleDatabase(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
        if (HasFailure()) return;
        Data::Session.PrivUpdate = true;
        FakeSlack::TrustTestCA();
        fake.emplace();
        ASSERT_TRUE(fake->Listening());
        Slack::APIBase = fake->Address();
        Data::Session.SlackAuthToken.clear();
        Exec("DELETE FROM staff");
        Exec("INSERT INTO db (ParamName, ParamValue) VALUES ('SlackAuthToken', 'xoxb-good')");
        amy = Person("Amy", "Able", 1, 1);
        bob = Person("Bob", "Best", 1, 1, "U9", "Bobby", true);
        cy = Person("Cy", "Cole", 1, 1, "", "", true);
        Person("Dan", "Dormant", 0, 1);
        Person("Eve", "Camper", 1, 10);
        ui.emplace();
    }
    void TearDown() override {
        if (frmSlackID* w = frmSlackID::Existing()) TestSupport::DeleteDroppingEdits(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui.reset();
        fake.reset();
        Data::Session.SlackAuthToken.clear();
        Data::Session.PrivUpdate = false;
        Slack::APIBase = QStringLiteral("https://slack.com");
        DbTest::TearDown();
    }

    qint64 Person(const QString& first, const QString& last, int active, int type, const QString& slack = "",
                  const QString& nick = "", bool useNick = false) {
        const qint64 id = Data::AllocItem(kStaff);
        EXPECT_GT(id, 0);
        Exec(
            "UPDATE staff SET Firstname=?, Lastname=?, Active=?, StaffType=?, SlackID=?, Nickname=?, "
            "UseNickname=? WHERE StaffID=?",
            {first, last, active, type, slack, nick, useNick ? 1 : 0, id});
        return id;
    }
    QString SlackIDOf(qint64 id) {
        Data::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(rs, "SELECT SlackID FROM staff WHERE StaffID=?", {id}));
        return rs.AtEnd() ? QString("<none>") : rs.StringValue("SlackID");
    }

    // Opens the window and waits for the answer to its token check.
    frmSlackID* Open(const QByteArray& authReply = R"({"ok":true})") {
        fake->Script("auth.test", 200, authReply);
        frmSlackID* w = frmSlackID::ShowWindow();
        // Before the event loop runs: the answer cannot have come yet.
        auths.emplace(w->SlackConnector, &Slack::Connector::AuthResponse);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        if (auths->isEmpty()) {
            EXPECT_TRUE(auths->wait(10000));
        }
        return w;
    }
    // Asks for the user list as the timer would, and waits until the reply has filled the list.
    void FillSlack(frmSlackID* w, const QByteArray& reply = kUsers) {
        fake->Script("users.list", 200, reply);
        int filled = 0;
        const auto c =
            QObject::connect(w->SlackConnector, &Slack::Connector::UsersListResponse, [&filled] { ++filled; });
        // A refused list arrives as an error, which the window ignores.
        const auto e = QObject::connect(w->SlackConnector, &Slack::Connector::APIError, [&filled] { ++filled; });
        w->timSlack->stop();
        w->timSlack_Action();
        EXPECT_TRUE(QTest::qWaitFor([&] { return filled > 0; }, 10000));
        QObject::disconnect(c);
        QObject::disconnect(e);
    }
    static QString Heading(const ListBox* list) { return list->headerItem()->text(0); }

    std::optional<FakeSlack> fake;
    std::optional<ScriptedUi> ui;
    std::optional<QSignalSpy> auths;
    qint64 amy = 0, bob = 0, cy = 0;
};

}  // namespace

TEST_F(SlackIDWindowTest, TheStaffSwitchChangesHeadingAndRows) {
    frmSlackID* w = Open();
    WindowDriver form(w);
    EXPECT_EQ(Heading(w->lstStaff), "Staff missing Slack ID");
    EXPECT_EQ(form.rows("lstStaff"), QStringList({"Amy Able", "Cy Cole ()"}));
    EXPECT_EQ(w->lstStaff->RowTag(0).toLongLong(), amy);

    form.click("swAllStaff");
    EXPECT_FALSE(w->swAllStaff->Value());
    EXPECT_EQ(Heading(w->lstStaff), "All Active Staff");
    EXPECT_EQ(form.rows("lstStaff"), QStringList({"Amy Able", "Bob Best (Bobby)  *", "Cy Cole ()"}));

    // Nobody left without an ID: the placeholder row, which stands for nobody.
    Exec("UPDATE staff SET SlackID='U7' WHERE StaffID IN (?, ?)", {amy, cy});
    form.click("swAllStaff");
    EXPECT_EQ(form.rows("lstStaff"), QStringList({"No matching staff found"}));
    FillSlack(w);
    form.choose("lstStaff", 0);
    form.choose("lstSlackUsers", "Barney");
    EXPECT_TRUE(form.isEnabled("cmdMatch"));
    form.click("cmdMatch");
    EXPECT_EQ(Count("SELECT Count(*) FROM staff WHERE SlackID='U2'"), 0);
    EXPECT_TRUE(ui->Boxes().isEmpty());
}

TEST_F(SlackIDWindowTest, TheSlackListShowsProfileNamesSortedAndFollowsItsSwitch) {
    frmSlackID* w = Open();
    WindowDriver form(w);
    FillSlack(w);
    // Bob's U9 is taken; a member without the profile name shows the user name, an empty one an empty row.
    EXPECT_EQ(form.rows("lstSlackUsers"), QStringList({"", "Barney", "Xavier X"}));
    EXPECT_EQ(w->lstSlackUsers->RowTag(1).toString(), "U2");

    // A switch change asks again; the reply is filtered by the switch as it stands then.
    fake->Script("users.list", 200, kUsers);
    int filled = 0;
    QObject::connect(w->SlackConnector, &Slack::Connector::UsersListResponse, w, [&filled] { ++filled; });
    form.click("swAllSlack");
    ASSERT_TRUE(QTest::qWaitFor([&] { return filled > 0; }, 10000));
    EXPECT_EQ(fake->ForMethod("users.list").size(), 2);
    EXPECT_EQ(form.rows("lstSlackUsers"), QStringList({"", "Barney", "Bob B", "Xavier X"}));

    // A reply with no members empties the list.
    fake->Script("users.list", 200, R"({"ok":true,"members":[]})");
    w->UpdateSlackList();
    ASSERT_TRUE(QTest::qWaitFor([&] { return filled > 1; }, 10000));
    EXPECT_TRUE(form.rows("lstSlackUsers").isEmpty());
}

// Closed while a long Slack member list fills (it yields now and then): the close waits until every member is
// listed, so neither the fill nor the connector whose reply started it goes on in a deleted window, and then the
// window closes.
TEST_F(SlackIDWindowTest, AClosePutOffWhileTheSlackListFillsRunsOnceEveryMemberIsListed) {
    frmSlackID* w = Open();
    QList<Slack::User> users;
    for (int i = 0; i < 5000; ++i) {
        Slack::User user;
        user.ID = QString("M%1").arg(i);
        user.Name = QString("member %1").arg(i);
        users.append(user);
    }
    CloseMidRun close(w);
    emit w->SlackConnector->UsersListResponse(users);
    ASSERT_TRUE(close.StillOpen());
    EXPECT_EQ(w->lstSlackUsers->RowCount(), 5000);
    EXPECT_TRUE(close.ClosedAfter());
}

// Closed while a long staff list fills (it yields now and then): the close waits until everybody is listed, so
// neither the fill nor the switch whose action started it goes on in a deleted window, and then the window closes.
TEST_F(SlackIDWindowTest, AClosePutOffWhileTheStaffListFillsRunsOnceEveryPersonIsListed) {
    frmSlackID* w = Open();
    // 8192 copies of Amy, keyed anew by the table.
    Exec("CREATE TABLE scratch SELECT * FROM staff WHERE StaffID=?", {amy});
    Exec("ALTER TABLE scratch MODIFY StaffID INT NULL");
    Exec("UPDATE scratch SET StaffID=NULL");
    for (int i = 0; i < 13; ++i) Exec("INSERT INTO scratch SELECT * FROM scratch");
    Exec("INSERT INTO staff SELECT * FROM scratch");
    Exec("DROP TABLE scratch");
    CloseMidRun close(w);
    WindowDriver(w).click("swAllStaff");
    ASSERT_TRUE(close.StillOpen());
    EXPECT_EQ(w->lstStaff->RowCount(), 8192 + 3);
    EXPECT_TRUE(close.ClosedAfter());
}

TEST_F(SlackIDWindowTest, MatchWritesTheSelectedPairingOnlyForAnUpdater) {
    frmSlackID* w = Open();
    WindowDriver form(w);
    FillSlack(w);
    EXPECT_FALSE(form.isEnabled("cmdMatch"));
    form.choose("lstStaff", "Amy Able");
    EXPECT_FALSE(form.isEnabled("cmdMatch"));
    form.choose("lstSlackUsers", "Xavier X");
    ASSERT_TRUE(form.isEnabled("cmdMatch"));

    Data::Session.PrivUpdate = false;  // logged out meanwhile
    ui->ExpectBox(1, "You are not allowed to change Slack IDs");
    form.click("cmdMatch");
    EXPECT_EQ(SlackIDOf(amy), "");
    ASSERT_EQ(ui->Boxes().size(), 1);
    EXPECT_EQ(ui->Boxes().last().icon, Util5::Icon::Stop);

    Data::Session.PrivUpdate = true;
    form.click("cmdMatch");
    EXPECT_EQ(SlackIDOf(amy), "U1");
    // Neither list is refilled.
    EXPECT_EQ(form.rows("lstStaff"), QStringList({"Amy Able", "Cy Cole ()"}));
    EXPECT_EQ(form.rows("lstSlackUsers"), QStringList({"", "Barney", "Xavier X"}));
    // A person with an ID is re-paired without a question.
    form.choose("lstStaff", "Cy Cole ()");
    form.choose("lstSlackUsers", "Barney");
    form.click("cmdMatch");
    EXPECT_EQ(SlackIDOf(cy), "U2");
    EXPECT_EQ(ui->Boxes().size(), 1);
}

TEST_F(SlackIDWindowTest, ARefusedOrMissingTokenTurnsTheHeaderRed) {
    struct Case {
        const char* name;
        bool parameter;  // the SlackAuthToken row exists
        bool asked;      // auth.test reaches Slack
    };
    const Case cases[] = {{"refused token", true, true}, {"no parameter", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data::Session.SlackAuthToken.clear();
        if (!c.parameter) Exec("DELETE FROM db WHERE ParamName='SlackAuthToken'");
        const qsizetype before = fake->Requests().size();
        frmSlackID* w = Open(R"({"ok":false,"error":"invalid_auth"})");
        EXPECT_EQ(fake->Requests().size(), before + (c.asked ? 1 : 0));
        EXPECT_EQ(Data::Session.SlackAuthToken, c.parameter ? "xoxb-good" : "");
        WindowDriver form(w);
        EXPECT_EQ(form.text("lblHeader"), "Invalid Slack Auth Token");
        EXPECT_TRUE(w->lblHeader->font().bold());
        EXPECT_EQ(w->lblHeader->palette().color(QPalette::WindowText), QColor(0xDD, 0x00, 0x00));
        EXPECT_FALSE(form.isEnabled("cmdMatch"));
        // The refused user list is ignored.
        FillSlack(w, R"({"ok":false,"error":"invalid_auth"})");
        EXPECT_TRUE(form.rows("lstSlackUsers").isEmpty());
        EXPECT_TRUE(ui->Boxes().isEmpty());
        if (!c.parameter) {
            // The stand-in never heard from this window: an empty token is refused without a request.
            EXPECT_EQ(fake->Requests().size(), before);
        }
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(SlackIDWindowTest, TheListsShareTheWidth) {
    frmSlackID* w = Open();
    struct Case {
        int width, listWidth, slackLeft, matchLeft;
    };
    for (const Case& c : {Case{800, 370, 410, 360}, Case{600, 270, 310, 260}, Case{701, 320, 360, 310}}) {
        SCOPED_TRACE(c.width);
        w->resize(c.width, 400);
        QCoreApplication::processEvents();
        EXPECT_EQ(w->lstStaff->geometry(), QRect(20, 78, c.listWidth, 241));
        EXPECT_EQ(w->lstSlackUsers->geometry(), QRect(c.slackLeft, 78, c.listWidth, 241));
        EXPECT_EQ(w->cmdMatch->x(), c.matchLeft);
        EXPECT_EQ(w->swAllSlack->x(), c.slackLeft + 50);
    }
    w->resize(800, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->lstSlackUsers->geometry(), QRect(410, 78, 370, 341));
}

TEST_F(SlackIDWindowTest, TheUserListIsAskedForOnce2500msAfterOpeningAndNotAfterAnEarlyClose) {
    QElapsedTimer clock;
    clock.start();
    frmSlackID* w = Open();
    EXPECT_EQ(frmSlackID::ShowWindow(), w);  // showing it again repeats nothing
    QSignalSpy got(&*fake, &FakeSlack::RequestReceived);
    fake->Script("users.list", 200, kUsers);
    ASSERT_TRUE(got.wait(5000));
    EXPECT_EQ(got.at(0).at(0).toString(), "users.list");
    EXPECT_GE(clock.elapsed(), 2400);
    EXPECT_EQ(fake->ForMethod("auth.test").size(), 1);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    w = Open();
    w->close();
    QSignalSpy none(&*fake, &FakeSlack::RequestReceived);
    EXPECT_FALSE(none.wait(3000));
    EXPECT_EQ(fake->ForMethod("users.list").size(), 1);
}
