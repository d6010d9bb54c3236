/*
 * Runs the version check against a tiny web server inside the test process and watches which
 * message boxes and web addresses result. Each test starts a Site, puts its address into
 * Util5::UpdateSite, scripts the answers to the expected boxes and then calls CheckVersion. The
 * server shares the test's thread, so it can reply only while the check lets events run.
 * UpdateSite and the timeout are global, so the fixture resets them around each test.
 */
#include "support/ScriptedUi.h"
#include "data/Data_Session.h"
#include "util/Util5.h"
#include "util/Util5_VersionCheck.h"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTcpSocket>

#include <optional>

namespace {

// A one-page web site on 127.0.0.1: answers every request with body, or never answers when body is empty.
class Site {
public:
    explicit Site(std::optional<QByteArray> body) : body_(std::move(body)) {
        // Port 0 lets the system pick a free one, so Address() is meaningful only once this call
        // has succeeded.
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* s = server_.nextPendingConnection();
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                // A blank line ends the request's headers. Without a body the connection simply
                // stays open, which leaves the caller waiting until its own timeout.
                if (!s->readAll().contains("\r\n\r\n") || !body_) return;
                s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
                         QByteArray::number(body_->size()) + "\r\n\r\n" + *body_);
                s->disconnectFromHost();
            });
        });
    }
    QString Address() const { return QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort()); }

private:
    QTcpServer server_;
    // Only nullopt means silence; an empty byte array would still be answered, with a length of 0.
    std::optional<QByteArray> body_;
};

class VersionCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        Data::Session.ShowDebugInfo = false;
        // Set anew before each test, because one of them lowers it to 300 to get its timeout
        // quickly.
        Util5::VersionCheckTimeoutMs = 10000;
    }
    // The test without a site depends on this, as an address left behind would send it to a server
    // that is gone.
    void TearDown() override { Util5::UpdateSite.clear(); }
    QNetworkAccessManager net;
};

}  // namespace

TEST_F(VersionCheckTest, RepliesAreComparedAfterTrimming) {
    const QString mine = Util5::AppVersion();
    ASSERT_FALSE(mine.isEmpty());
    struct Case {
        QByteArray body;
        bool reportCurrent;
        QString expectedMessage;  // empty: no box
        QString expectedExplanation;
    };
    const QString newer = QStringLiteral("A newer version of Vellinor is available from from\n");
    // The program's own version followed by a line end counts as current and is mentioned only if
    // reportCurrent is set. A reply of nothing but blanks is empty after trimming and treated like
    // no connection, while a reply that is no version is shown back in the explanation. A newer
    // version is offered with either setting.
    const Case cases[] = {
        {mine.toUtf8() + "\n", false, QString(), QString()},
        {mine.toUtf8() + "\r\n", true, QStringLiteral("You are running the latest version of Vellinor."), QString()},
        {" \n\t \n", false, QStringLiteral("No internet connection or unable to check version."), QString()},
        {"<html>Not Found</html>", false, QStringLiteral("Unable to check version, unrecognized response from server"),
         QStringLiteral("<html>Not Found</html>")},
        {"1234567890", false, newer, QStringLiteral("Would you like to download it?")},
        {"100101", true, newer, QStringLiteral("Would you like to download it?")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        Site site(c.body);
        Util5::UpdateSite = site.Address();
        ScriptedUi ui;
        // Button 2 is the "No" to the download question.
        if (!c.expectedMessage.isEmpty()) ui.ExpectBox(2, c.expectedMessage);
        Util5::CheckVersion(&net, c.reportCurrent);
        ASSERT_EQ(ui.Boxes().size(), c.expectedMessage.isEmpty() ? 0 : 1);
        if (!c.expectedMessage.isEmpty()) {
            // The port differs for each Site, so the table holds only the start of the message and
            // the address is added here.
            EXPECT_EQ(ui.Boxes()[0].message,
                      c.expectedMessage.startsWith(newer) ? newer + site.Address() : c.expectedMessage);
            EXPECT_EQ(ui.Boxes()[0].explanation, c.expectedExplanation);
        }
        EXPECT_TRUE(ui.OpenedUrls().isEmpty());  // "No" to a newer version opens nothing
    }
}

TEST_F(VersionCheckTest, YesToANewerVersionOpensTheSite) {
    Site site(QByteArray("999999"));
    Util5::UpdateSite = site.Address();
    ScriptedUi ui;
    ui.ExpectBox(1, QStringLiteral("A newer version"));
    Util5::CheckVersion(&net, false);
    EXPECT_EQ(ui.OpenedUrls(), QStringList{site.Address()});
}

TEST_F(VersionCheckTest, NoReplyInTimeIsReportedEvenByTheQuietCheck) {
    // The server accepts the connection but never replies, so only the timeout can end the check.
    Site silent(std::nullopt);
    Util5::UpdateSite = silent.Address();
    Util5::VersionCheckTimeoutMs = 300;
    ScriptedUi ui;
    ui.ExpectBox(1, QStringLiteral("No internet connection or unable to check version."));
    Util5::CheckVersion(&net, false);
    EXPECT_EQ(ui.Boxes().size(), 1);
}

TEST_F(VersionCheckTest, WithoutASiteOnlyTheUsersOwnCheckSaysThatNoneIsSet) {
    ScriptedUi ui;
    Util5::CheckVersion(&net, false);
    Util5::StartVersionCheck(&net, false);
    EXPECT_TRUE(ui.Boxes().isEmpty());
    // The answer is scripted only now, after the quiet calls have been shown to raise no box. Of
    // the four calls just the two with true count, one box from each function.
    ui.AnswerAll(QStringLiteral("No update address is set."), 1);
    Util5::CheckVersion(&net, true);
    Util5::StartVersionCheck(&net, true);
    ASSERT_EQ(ui.Boxes().size(), 2);
    for (const auto& box : ui.Boxes()) {
        EXPECT_EQ(box.icon, 0);
        EXPECT_TRUE(box.explanation.contains("UpdateSite")) << box.explanation.toStdString();
    }
    EXPECT_TRUE(ui.OpenedUrls().isEmpty());
}
