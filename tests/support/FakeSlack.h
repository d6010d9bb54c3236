// A stand-in for the Slack Web API on 127.0.0.1: HTTPS with the test server's certificate (or a self-signed one),
// HTTP/1.1, a queue of scripted replies per API method and a record of every request it got.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QQueue>
#include <QSslServer>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class QSslSocket;

class FakeSlack : public QObject {
    Q_OBJECT

public:
    struct Reply {
        int status = 200;
        QByteArray body;
        QList<std::pair<QByteArray, QByteArray>> headers{};
        int delayMs = 0;
        // Hang up without any reply, on this request and every later one of the method: the HTTP layer tries a
        // request again on a new connection when the last one closed before any reply.
        bool close = false;
    };
    struct Request {
        QString path;
        QString method;                        // the API method: what follows "/api/"
        QMap<QByteArray, QByteArray> headers;  // names in lower case
        QByteArray body;
        QList<std::pair<QString, QString>> fields;  // the form, decoded, in order
        QString Field(const QString& name) const;
    };

    // selfSigned: a certificate nobody vouches for, which the program must refuse.
    explicit FakeSlack(bool selfSigned = false);
    ~FakeSlack() override;

    // Whether the test server's certificate could be found (the private database server made it); tests skip
    // without it.
    static bool Available();
    // Adds the test server's CA to the default TLS configuration, so the program verifies the fake as usual.
    static void TrustTestCA();

    bool Listening() const { return server_.isListening(); }
    // The base address to set as Slack::APIBase.
    QString Address() const;

    void Script(const QString& method, Reply reply) { scripts_[method].enqueue(std::move(reply)); }
    void Script(const QString& method, int status, const QByteArray& body) { Script(method, Reply{status, body}); }
    // Requests received so far, in order; ForMethod those of one method.
    const QList<Request>& Requests() const { return requests_; }
    QList<Request> ForMethod(const QString& method) const;

signals:
    void RequestReceived(const QString& method);

private:
    void Serve(QSslSocket* socket);

    QSslServer server_;
    QHash<QString, QQueue<Reply>> scripts_;
    QList<Request> requests_;
    std::unique_ptr<QTemporaryDir> certDir_;
};
