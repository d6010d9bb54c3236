/*
 * Posts form requests to the Web API and turns their JSON replies into signals. The public calls
 * all pass through Send, which checks the address and the token before it posts. A finished
 * request comes back through Finished, which tells a missing reply from an HTTP answer and
 * recovers the method's name from the address. ContentReceived then picks the signal by that name,
 * so no request has to be remembered. The small reading helpers throw Unreadable on a wrong shape,
 * and one catch in ContentReceived turns that into an APIError.
 */
#include "slack/Slack.h"

#include "data/Data_Session.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace Slack {

namespace {

// What Slack answers a request without a token; an empty token gets it without asking.
const QByteArray kNotAuthed = QByteArrayLiteral(R"({"ok":false,"error":"not_authed"})");

// A reply that lacks what is read from it: it ends the handling of that reply as unreadable.
struct Unreadable {};

// Keeps a missing key apart from one that holds null: a missing key throws here, while a null is
// passed on for the next helper to judge.
QJsonValue Member(const QJsonObject& object, const QString& key) {
    if (!object.contains(key)) throw Unreadable{};
    return object.value(key);
}
QJsonObject ObjectOf(const QJsonValue& value) {
    if (!value.isObject()) throw Unreadable{};
    return value.toObject();
}
QJsonArray ArrayOf(const QJsonValue& value) {
    if (!value.isArray()) throw Unreadable{};
    return value.toArray();
}
// Numbers, booleans and null are accepted as text, so 12 gives "12" and null gives an empty
// string; an object or an array throws.
QString TextOf(const QJsonValue& value) {
    if (value.isString()) return value.toString();
    if (value.isObject() || value.isArray() || value.isUndefined()) throw Unreadable{};
    return value.toVariant().toString();
}
// Takes no substitutes: "ok": "true" or "ok": 1 makes the reply unreadable instead of counting as
// true.
bool BooleanOf(const QJsonValue& value) {
    if (!value.isBool()) throw Unreadable{};
    return value.toBool();
}

// Percent-encoding gives plain ASCII, so the Latin-1 step loses nothing: "a&b=c" becomes
// "a%26b%3Dc" and stays one value in the form.
QString Encoded(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

}  // namespace

Connector::Connector(QObject* parent) : QObject(parent) {
    // A redirect would carry the body, token included, to another address.
    net_.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    net_.setStrictTransportSecurityEnabled(false);
    // One slot serves every request, which is why Finished has to work out the method from the
    // reply's address.
    connect(&net_, &QNetworkAccessManager::finished, this, &Connector::Finished);
}

// The answer arrives as AuthResponse whether Slack accepts the token or not, so the receiver must
// read "ok" itself.
void Connector::AuthTest() {
    Send(QStringLiteral("auth.test"), {});
}

void Connector::ChannelsList() {
    Send(QStringLiteral("channels.list"), {});
}

void Connector::PostMessage(const QString& channel, const QString& text, bool asUser) {
    Send(QStringLiteral("chat.postMessage"), {{QStringLiteral("channel"), channel},
                                              {QStringLiteral("text"), text},
                                              {QStringLiteral("as_user"), asUser ? "True" : "False"}});
}

void Connector::TeamInfo() {
    Send(QStringLiteral("team.info"), {});
}

void Connector::UsersList() {
    Send(QStringLiteral("users.list"), {});
}

void Connector::GetReactions(const QString& channel, const QString& timestamp) {
    Send(QStringLiteral("reactions.get"),
         {{QStringLiteral("channel"), channel}, {QStringLiteral("timestamp"), timestamp}});
}

// The query is cut off first, so an "/api/" inside it cannot match. The 5 is the length of
// "/api/": "/api/users.list?limit=5" gives "users.list". An address without "/api/" gives an empty
// name, which matches no method in ContentReceived.
QString Connector::GetAPIMethod(const QString& url) {
    const QString path = url.section(QLatin1Char('?'), 0, 0);
    const int at = path.indexOf(QStringLiteral("/api/"));
    return at < 0 ? QString() : path.mid(at + 5);
}

void Connector::Send(const QString& method, const QList<std::pair<QString, QString>>& fields) {
    // Replies, also the made-up ones below, always arrive after the caller has returned.
    const auto later = [this, method](qint64 status, const QByteArray& body, const QString& reason) {
        // Method, body and reason are captured by copy because the caller's arguments are gone
        // when the timer fires. With this as the timer's context, a connector destroyed in between
        // gets no call.
        QTimer::singleShot(0, this, [this, method, status, body, reason] {
            if (status == kNoReply)
                emit APIError(kNoReply, reason);
            else
                ContentReceived(method, int(status), body);
        });
    };
    const QUrl url(APIBase + QStringLiteral("/api/") + method);
    if (!url.isValid() || url.scheme() != QStringLiteral("https")) {
        later(kNoReply, {}, QStringLiteral("The Slack address is not an https address"));
        return;
    }
    const QString token = Data::Session.SlackAuthToken;
    if (token.isEmpty()) {
        // The made-up answer takes the same path as a real one: auth.test ends in AuthResponse
        // with "ok" false, users.list in APIError with kRefused.
        later(200, kNotAuthed, {});
        return;
    }
    // The token is encoded like every value, so no character of it can add a field.
    QString body = QStringLiteral("token=") + Encoded(token);
    // Only the values are encoded; the field names go in as they are, so they must stay plain
    // literals like the ones used above.
    for (const auto& [name, value] : fields) body += QLatin1Char('&') + name + QLatin1Char('=') + Encoded(value);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    // When this time runs out Qt aborts the request, and Finished sees it as
    // OperationCanceledError.
    request.setTransferTimeout(RequestTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    net_.post(request, body.toUtf8());
}

QString Connector::ReplaceToken(const QString& text) {
    static const QString placeholder = QStringLiteral("%token%");
    const qsizetype at = text.indexOf(placeholder);
    if (at < 0) return text;
    return QString(text).replace(at, placeholder.size(), Data::Session.SlackAuthToken);
}

void Connector::Finished(QNetworkReply* reply) {
    // Scheduled before any return, so each path frees the reply; it stays readable until control
    // is back in the event loop.
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No status code means no HTTP answer came. A 404 does have one, so it goes on to
    // ContentReceived even though Qt reports an error for it too.
    if (status.isNull()) {
        const QString reason = reply->error() == QNetworkReply::OperationCanceledError
                                   ? QStringLiteral("No reply from Slack in time")
                                   : reply->errorString();
        emit APIError(kNoReply, reason);
        return;
    }
    ContentReceived(GetAPIMethod(reply->url().toString()), status.toInt(), reply->readAll());
}

void Connector::ContentReceived(const QString& method, int status, const QByteArray& body) {
    const QString text = QString::fromUtf8(body);
    if (status != 200) {
        emit APIError(status, text);
        return;
    }
    try {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(body, &error);
        if (error.error != QJsonParseError::NoError || !document.isObject()) throw Unreadable{};
        const QJsonObject reply = document.object();
        if (method == QStringLiteral("auth.test")) {
            // Leaves before the "ok" check below, since a refused token is a regular answer here
            // and not an APIError.
            emit AuthResponse(reply.toVariantMap());
            return;
        }
        const bool handled = method == QStringLiteral("chat.postMessage") || method == QStringLiteral("users.list") ||
                             method == QStringLiteral("reactions.get");
        // Replies to other methods, such as channels.list, end here without a signal once they
        // have proved to be a JSON object.
        if (!handled) return;
        // A reply without "ok" is unreadable (-2); only one that says false counts as refused
        // (-1).
        if (!BooleanOf(Member(reply, QStringLiteral("ok")))) {
            emit APIError(kRefused, text);
            return;
        }
        if (method == QStringLiteral("chat.postMessage")) {
            // The signal goes out only after all three fields were read, so a receiver never gets
            // a half-filled confirmation.
            MessageResponse response;
            response.Channel = TextOf(Member(reply, QStringLiteral("channel")));
            response.TimeStamp = TextOf(Member(reply, QStringLiteral("ts")));
            response.Message =
                TextOf(Member(ObjectOf(Member(reply, QStringLiteral("message"))), QStringLiteral("text")));
            emit PostMessageResponse(response);
        } else if (method == QStringLiteral("users.list")) {
            QList<User> users;
            const QJsonArray members = ArrayOf(Member(reply, QStringLiteral("members")));
            users.reserve(members.size());
            // One malformed member discards the whole list: if the last of 300 lacks "deleted",
            // the owner gets an APIError and no users.
            for (const QJsonValue& element : members) {
                const QJsonObject member = ObjectOf(element);
                User user;
                user.ID = TextOf(Member(member, QStringLiteral("id")));
                user.Name = TextOf(Member(member, QStringLiteral("name")));
                user.Deleted = BooleanOf(Member(member, QStringLiteral("deleted")));
                user.Profile = ObjectOf(Member(member, QStringLiteral("profile"))).toVariantMap();
                users.append(std::move(user));
            }
            emit UsersListResponse(users);
        } else {
            QStringList names;
            const QJsonObject message = ObjectOf(Member(reply, QStringLiteral("message")));
            // A message nobody reacted to may come without this key; that is a valid answer and
            // gives an empty list.
            if (message.contains(QStringLiteral("reactions")))
                for (const QJsonValue& reaction : ArrayOf(message.value(QStringLiteral("reactions"))))
                    names << TextOf(Member(ObjectOf(reaction), QStringLiteral("name")));
            emit ReactionsResponse(names);
        }
    } catch (const Unreadable&) {
        emit APIError(kUnreadable, text);
    }
}

}  // namespace Slack
