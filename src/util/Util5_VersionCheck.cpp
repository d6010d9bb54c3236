#include "util/Util5_VersionCheck.h"

#include "util/Session.h"
#include "util/Debug.h"
#include "platform/Ui.h"
#include "util/Util5.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <optional>

namespace Util5 {

namespace {

const QString kNoConnection = QStringLiteral("No internet connection or unable to check version.");

// Without a site there is nothing to ask: the quiet check stays quiet, the user's own check says why. True when
// the check ends here.
bool NoSite(bool reportCurrent) {
    if (!UpdateSite.isEmpty()) return false;
    if (reportCurrent)
        MessageBox(Icon::Note, QStringLiteral("No update address is set."),
                   QStringLiteral("The address of the site that tells the current version is the UpdateSite line of "
                                  "the [Options] section in the options file (Options.ini)."),
                   ButtonSet::OK);
    return true;
}

// The request for the site's version text; nullptr when none can be made (no site set, no valid address).
QNetworkReply* RequestVersionText(QNetworkAccessManager* connection) {
    if (!connection || UpdateSite.isEmpty()) return nullptr;
    const QUrl url(UpdateSite + QStringLiteral("version.txt"));
    if (!url.isValid()) return nullptr;
    QNetworkRequest request(url);
    // Also ends a request the site never answers, for the asynchronous check that has no timer of its own.
    request.setTransferTimeout(VersionCheckTimeoutMs);
    return connection->get(request);
}

// The body of a finished reply, or nothing when no reply came (no network, refused, time-out).
std::optional<QByteArray> BodyOf(QNetworkReply* reply) {
    if (!reply->isFinished()) return std::nullopt;
    // An HTTP error status still carries the site's text, which the comparison reports as unrecognised.
    const bool transportError =
        reply->error() != QNetworkReply::NoError && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isNull();
    if (transportError) return std::nullopt;
    return reply->readAll();
}

// The reply body, or nothing when no reply came. The wait is synchronous.
std::optional<QByteArray> FetchVersionText(QNetworkAccessManager* connection) {
    QNetworkReply* reply = RequestVersionText(connection);
    if (!reply) return std::nullopt;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(VersionCheckTimeoutMs);
    // The check waits for its answer, as the user asked it to; typing meanwhile must not start other work.
    if (reply->isRunning()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    const std::optional<QByteArray> body = BodyOf(reply);
    if (!reply->isFinished()) reply->abort();
    reply->deleteLater();
    return body;
}

// What both checks tell the user about the site's answer (nothing: no answer came).
void ReportVersion(const std::optional<QByteArray>& body, bool reportCurrent) {
    if (!body) {
        MessageBox(Icon::Stop, kNoConnection, QString(), ButtonSet::OK);
        return;
    }
    const QString reply = E8(*body).trimmed();
    const QString mine = AppVersion();
    if (Data::Session.ShowDebugInfo)
        Debug::Print(QStringLiteral("AppVersion=\"") + mine + QStringLiteral("\"   Server=\"") + reply +
                     QStringLiteral("\""));
    if (reply.isEmpty()) {
        MessageBox(Icon::Stop, kNoConnection, QString(), ButtonSet::OK);
        return;
    }
    if (reply.size() > 10) {
        MessageBox(Icon::Stop, QStringLiteral("Unable to check version, unrecognized response from server"), reply,
                   ButtonSet::OK);
        return;
    }
    if (reply != mine) {
        if (MessageBox(Icon::Question,
                       QStringLiteral("A newer version of Vellinor is available from from\n") + UpdateSite,
                       QStringLiteral("Would you like to download it?"), ButtonSet::YesNo) == Button::First)
            UpdateProgram();
        return;
    }
    if (!reportCurrent) return;
    if (Data::Session.ShowDebugInfo) {
        if (MessageBox(Icon::Question, QStringLiteral("You are running the latest version of Vellinor"),
                       QStringLiteral("Would you like to download it again?"), ButtonSet::YesNo) == Button::First)
            UpdateProgram();
    } else {
        MessageBox(Icon::Note, QStringLiteral("You are running the latest version of Vellinor."), QString(),
                   ButtonSet::OK);
    }
}

}  // namespace

void CheckVersion(QNetworkAccessManager* connection, bool reportCurrent) {
    if (NoSite(reportCurrent)) return;
    ReportVersion(FetchVersionText(connection), reportCurrent);
}

void StartVersionCheck(QNetworkAccessManager* connection, bool reportCurrent) {
    if (NoSite(reportCurrent)) return;
    QNetworkReply* reply = RequestVersionText(connection);
    if (!reply) {
        ReportVersion(std::nullopt, reportCurrent);
        return;
    }
    // The reply belongs to the connection: when its owner goes first, so does the reply, and nothing is shown.
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, reportCurrent] {
        reply->deleteLater();
        ReportVersion(BodyOf(reply), reportCurrent);
    });
}

void UpdateProgram() {
    if (!UpdateSite.isEmpty()) Ui::Current().OpenUrl(UpdateSite);
}

}  // namespace Util5
