// The program's one client of the Slack Web API: form-encoded POSTs over HTTPS, replies handed to the owner as
// signals. Each Slack window owns a connector of its own; the connector keeps nothing between calls.
#pragma once

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QNetworkReply;

namespace Slack {

// Where the Web API lives (no trailing "/"). A setting, so tests can point it at a local server; only an https
// address is ever used, since every request carries the access token.
inline QString APIBase = QStringLiteral("https://slack.com");
// How long a request may take before it counts as failed.
inline int RequestTimeoutMs = 60000;

// One member of the workspace, from a "users.list" reply.
struct User {
    bool Deleted = false;
    QString ID;
    bool isAdmin = false;       // not filled from the reply
    bool IsOwner = false;       // not filled from the reply
    qint64 IsPrimaryOwner = 0;  // not filled from the reply
    QString Name;
    QVariantMap Profile;
};

// The confirmation of a posted message.
struct MessageResponse {
    QString Channel;
    QString Message;
    QString TimeStamp;
};

// Codes of APIError beside an HTTP status.
inline constexpr qint64 kRefused = -1;     // the reply says "ok": false
inline constexpr qint64 kUnreadable = -2;  // the reply is not the JSON it should be
inline constexpr qint64 kNoReply = 0;      // no reply at all: no connection, refused certificate, time-out

class Connector : public QObject {
    Q_OBJECT

public:
    explicit Connector(QObject* parent = nullptr);

    void AuthTest();
    void ChannelsList();
    void PostMessage(const QString& channel, const QString& text, bool asUser);
    void TeamInfo();
    void UsersList();
    void GetReactions(const QString& channel, const QString& timestamp);

    // The API method a reply answers: what follows "/api/" in its address, a query part left out.
    static QString GetAPIMethod(const QString& url);
    // The text with its first "%token%" replaced by the current access token, as stored. The requests do not use
    // it: they put the token into the form themselves, encoded like every value.
    static QString ReplaceToken(const QString& text);

signals:
    void APIError(qint64 code, const QString& text);
    void AuthResponse(const QVariantMap& reply);
    void PostMessageResponse(const Slack::MessageResponse& response);
    void UsersListResponse(const QList<Slack::User>& users);
    void ReactionsResponse(const QStringList& names);

private:
    // Sends the form (token first) to the method; the reply arrives later through ContentReceived.
    void Send(const QString& method, const QList<std::pair<QString, QString>>& fields);
    void Finished(QNetworkReply* reply);
    void ContentReceived(const QString& method, int status, const QByteArray& body);

    QNetworkAccessManager net_;
};

}  // namespace Slack
