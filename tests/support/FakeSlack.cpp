/*
 * Answers HTTPS requests on the loopback address with scripted replies and records what was asked.
 * The constructor sets up TLS and starts listening; each accepted connection goes to Serve, which
 * cuts requests out of the incoming bytes, appends them to requests_ and takes the reply from the
 * method's queue in scripts_. A reply is picked when its request has fully arrived, so it has to
 * be scripted before that. The work is driven by socket signals, so nothing is answered unless the
 * owning thread's event loop runs.
 */
#include "support/FakeSlack.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTimer>
#include <QUrl>

namespace {

QString TestCAFile() {
    return qEnvironmentVariable("VT_DB_CA");
}
QString CertFolder() {
    return QFileInfo(TestCAFile()).absolutePath();
}

// A file that can't be opened reads as empty, so a missing certificate turns up later as an empty
// certificate list.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Reason(int status) {
    switch (status) {
        case 200:
            return QStringLiteral("OK");
        case 307:
            return QStringLiteral("Temporary Redirect");
        case 404:
            return QStringLiteral("Not Found");
        case 500:
            return QStringLiteral("Internal Server Error");
        default:
            return QStringLiteral("Status");
    }
}

// Unanswered methods get what Slack says to a request it does not know.
const QByteArray kUnscripted = QByteArrayLiteral(R"({"ok":false,"error":"unknown_method"})");

}  // namespace

// The first field of that name wins. A null string means there was no such field, or one sent
// without an equals sign.
QString FakeSlack::Request::Field(const QString& name) const {
    for (const auto& [n, v] : fields)
        if (n == name) return v;
    return QString();
}

// The variable is tested first because the folder of an empty path says nothing about where the
// certificate is.
bool FakeSlack::Available() {
    return !TestCAFile().isEmpty() && QFile::exists(CertFolder() + QStringLiteral("/server-cert.pem")) &&
           QFile::exists(CertFolder() + QStringLiteral("/server-key.pem"));
}

void FakeSlack::TrustTestCA() {
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    const QList<QSslCertificate> ca = QSslCertificate::fromPath(TestCAFile());
    QList<QSslCertificate> all = config.caCertificates();
    // Skipping certificates already in the list lets several tests call this without the list
    // growing.
    for (const QSslCertificate& c : ca)
        if (!all.contains(c)) all << c;
    config.setCaCertificates(all);
    QSslConfiguration::setDefaultConfiguration(config);
}

FakeSlack::FakeSlack(bool selfSigned) {
    QString certFile = CertFolder() + QStringLiteral("/server-cert.pem");
    QString keyFile = CertFolder() + QStringLiteral("/server-key.pem");
    if (selfSigned) {
        certDir_ = std::make_unique<QTemporaryDir>();
        certFile = certDir_->filePath(QStringLiteral("cert.pem"));
        keyFile = certDir_->filePath(QStringLiteral("key.pem"));
        QProcess::execute(QStringLiteral("openssl"),
                          {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                           "-days", "1", "-subj", "/CN=localhost", "-addext",
                           "subjectAltName=IP:127.0.0.1,DNS:localhost", "-keyout", keyFile, "-out", certFile});
    }
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    const QList<QSslCertificate> certs = QSslCertificate::fromData(ReadAll(certFile), QSsl::Pem);
    if (!certs.isEmpty()) config.setLocalCertificate(certs.first());
    // The key is read as an elliptic curve key in PEM form; a key of another kind would give a
    // null QSslKey.
    config.setPrivateKey(QSslKey(ReadAll(keyFile), QSsl::Ec, QSsl::Pem));
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    // Serve parses HTTP/1.1 text, so no other protocol may be agreed on in the handshake.
    config.setAllowedNextProtocols({QSslConfiguration::NextProtocolHttp1_1});
    server_.setSslConfiguration(config);
    connect(&server_, &QTcpServer::pendingConnectionAvailable, this, [this] {
        // Several connections may be waiting by the time the signal is handled, so the queue is
        // emptied.
        while (server_.hasPendingConnections())
            if (auto* socket = qobject_cast<QSslSocket*>(server_.nextPendingConnection())) Serve(socket);
    });
    // Port 0 lets the system pick a free one; Address reads it back.
    server_.listen(QHostAddress::LocalHost, 0);
}

FakeSlack::~FakeSlack() = default;

QString FakeSlack::Address() const {
    return QStringLiteral("https://127.0.0.1:%1").arg(server_.serverPort());
}

QList<FakeSlack::Request> FakeSlack::ForMethod(const QString& method) const {
    QList<Request> found;
    for (const Request& r : requests_)
        if (r.method == method) found << r;
    return found;
}

void FakeSlack::Serve(QSslSocket* socket) {
    socket->setParent(this);
    // The handler below shares ownership of the buffer, so it keeps its bytes from one readyRead
    // to the next.
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QSslSocket::readyRead, this, [this, socket, buffer] {
        *buffer += socket->readAll();
        // One read may bring part of a request or several at once: whole ones are handled in turn,
        // and the rest stays in the buffer.
        for (;;) {
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0) return;
            Request request;
            const QList<QByteArray> lines = buffer->left(end).split('\n');
            const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
            request.path = QString::fromLatin1(start.value(1));
            qsizetype length = 0;
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                if (colon < 0) continue;
                const QByteArray name = lines[i].left(colon).trimmed().toLower();
                request.headers[name] = lines[i].mid(colon + 1).trimmed();
                if (name == "content-length") length = lines[i].mid(colon + 1).trimmed().toLongLong();
            }
            // With the head ending at 200 and a length of 50, 254 bytes are needed; until then
            // nothing is removed and the head is parsed again on the next read. Without a
            // Content-Length the body counts as empty.
            if (buffer->size() < end + 4 + length) return;
            request.body = buffer->mid(end + 4, length);
            buffer->remove(0, end + 4 + length);
            const QString path = request.path.section(QLatin1Char('?'), 0, 0);
            // "/api/chat.postMessage?x=1" gives "chat.postMessage".
            request.method = path.mid(path.indexOf(QStringLiteral("/api/")) + 5);
            for (const QByteArray& pair : request.body.split('&')) {
                if (pair.isEmpty()) continue;
                const qsizetype eq = pair.indexOf('=');
                // Plus signs become spaces before the percent codes are decoded, so "a+b%2Bc"
                // gives "a b+c".
                auto decode = [](QByteArray part) { return QUrl::fromPercentEncoding(part.replace('+', ' ')); };
                request.fields.append(
                    {decode(pair.left(eq < 0 ? pair.size() : eq)), eq < 0 ? QString() : decode(pair.mid(eq + 1))});
            }
            requests_ << request;
            QQueue<Reply>& queue = scripts_[request.method];
            // A reply is used up by its request, but a closing one stays at the head, so replies
            // queued behind it are not reached.
            const Reply reply = queue.isEmpty()      ? Reply{200, kUnscripted}
                                : queue.head().close ? queue.head()
                                                     : queue.dequeue();
            const QPointer<QSslSocket> guarded(socket);
            // The reply is held by value, since the queue may change before a delayed answer runs.
            const auto answer = [guarded, reply] {
                if (!guarded) return;
                if (reply.close) {
                    guarded->abort();
                    return;
                }
                QByteArray text =
                    "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + Reason(reply.status).toLatin1() + "\r\n";
                text += "Content-Type: application/json; charset=utf-8\r\n";
                for (const auto& [name, value] : reply.headers) text += name + ": " + value + "\r\n";
                // The connection stays open after the reply, so the client needs the length to
                // know where the body ends.
                text += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n" + reply.body;
                guarded->write(text);
            };
            if (reply.delayMs > 0)
                QTimer::singleShot(reply.delayMs, socket, answer);
            else
                answer();
            // The request is already in requests_ here, but a delayed reply has not been sent yet.
            emit RequestReceived(request.method);
        }
    });
}
