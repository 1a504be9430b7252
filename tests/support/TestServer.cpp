#include "TestServer.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

#include <sys/socket.h>

TestServer::TestServer(QObject *parent)
    : QObject(parent)
{
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &TestServer::accept);
}

TestServer::~TestServer()
{
    const QSet<QTcpSocket *> open = m_open;
    for (QTcpSocket *socket : open) {
        socket->disconnect(this);
        socket->abort();
    }
    m_server.close();
}

QUrl TestServer::address() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort()));
}

QUrl TestServer::url(const QString &path) const
{
    QUrl target = address();
    target.setPath(path);
    return target;
}

QUrl TestServer::refusedAddress()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port));
}

QUrl TestServer::unresolvableAddress()
{
    return QUrl(QStringLiteral("http://tarvello-offline.invalid/"));
}

void TestServer::setPage(const QString &path, const QByteArray &body, const QByteArray &contentType)
{
    addPage(path, body, contentType);
}

void TestServer::setPage(const QString &path, const QString &body, const QByteArray &contentType)
{
    addPage(path, body.toUtf8(), contentType);
}

void TestServer::setLoginPage(const QString &path, const QString &body)
{
    Route route;
    route.body = body.toUtf8();
    route.contentType = html;
    route.status = "401 Unauthorized";
    route.extraHeaders = "WWW-Authenticate: Basic realm=\"tarvello\"\r\n";
    m_routes.insert(path, route);
}

int TestServer::serveFolder(const QString &folder, const QString &urlPrefix)
{
    const QDir directory(folder);
    int served = 0;
    for (const QFileInfo &file : directory.entryInfoList(QDir::Files)) {
        QFile content(file.filePath());
        if (!content.open(QIODevice::ReadOnly))
            continue;
        const QString suffix = file.suffix().toLower();
        const QByteArray type = suffix == QLatin1String("css")   ? "text/css; charset=utf-8"
                                : suffix == QLatin1String("png") ? "image/png"
                                : suffix == QLatin1String("js")  ? "text/javascript"
                                                                 : html;
        addPage(urlPrefix + QLatin1Char('/') + file.fileName(), content.readAll(), type);
        ++served;
    }
    return served;
}

void TestServer::addPage(const QString &path, const QByteArray &body, const QByteArray &contentType)
{
    Route route;
    route.body = body;
    route.contentType = contentType;
    m_routes.insert(path, route);
}

void TestServer::setNeverAnswer(const QString &path)
{
    Route route;
    route.kind = Kind::NeverAnswer;
    m_routes.insert(path, route);
}

void TestServer::setResetMidPage(const QString &path, const QByteArray &body, qsizetype resetAt,
                                 const QString &resetWhenRequested)
{
    Route route;
    route.kind = Kind::ResetMidPage;
    route.body = body;
    route.contentType = QByteArrayLiteral("text/html; charset=utf-8");
    route.resetAt = resetAt;
    route.resetWhenRequested = resetWhenRequested;
    m_routes.insert(path, route);
}

void TestServer::setResetBeforeAnswer(const QString &path)
{
    Route route;
    route.kind = Kind::ResetBeforeAnswer;
    m_routes.insert(path, route);
}

void TestServer::setRedirect(const QString &path, const QString &location)
{
    Route route;
    route.kind = Kind::Redirect;
    route.location = location;
    m_routes.insert(path, route);
}

int TestServer::requestCount(const QString &path) const
{
    int count = 0;
    for (const QString &target : m_requests)
        count += QUrl(target).path() == path ? 1 : 0;
    return count;
}

void TestServer::accept()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        ++m_accepted;
        m_open.insert(socket);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { receive(socket); });
        connect(socket, &QTcpSocket::bytesWritten, this,
                [this](qint64 bytes) { m_bytesSent += bytes; });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_open.remove(socket);
            m_resetDue.remove(socket);
            socket->deleteLater();
        });
    }
}

void TestServer::receive(QTcpSocket *socket)
{
    // A request may come in pieces, and a kept-alive connection may carry several.
    QByteArray received = socket->property("received").toByteArray() + socket->readAll();
    for (qsizetype end = received.indexOf("\r\n\r\n"); end >= 0;
         end = received.indexOf("\r\n\r\n")) {
        const QByteArray head = received.left(end);
        received.remove(0, end + 4);
        const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
        // An origin-form target ("/qzr/index.htm") or, as a proxy, an absolute one.
        const QUrl requested =
            requestLine.size() >= 2 ? QUrl(QString::fromLatin1(requestLine.at(1))) : QUrl();
        const QString target = requested.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority);
        answer(socket, target);
        if (!m_open.contains(socket) || socket->state() != QAbstractSocket::ConnectedState)
            return;
    }
    socket->setProperty("received", received);
}

void TestServer::answer(QTcpSocket *socket, const QString &target)
{
    const QString path = QUrl(target).path();
    if (path != QLatin1String("/favicon.ico")) {
        m_requests.append(target);
        if (path == QLatin1String("/report"))
            m_reports.append(QUrl(target).query(QUrl::FullyDecoded));
        emit requested(target);
    }
    if (path == QLatin1String("/report")) {
        respond(socket, "204 No Content", {}, {});
        resetDueConnections(target);
        return;
    }

    const auto found = m_routes.constFind(path);
    if (found == m_routes.constEnd()) {
        respond(socket, "404 Not Found", "Content-Type: text/html\r\n",
                QByteArrayLiteral("<html><body>404</body></html>"));
        return;
    }
    const Route &route = *found;
    switch (route.kind) {
    case Kind::Page:
        respond(socket, route.status,
                route.extraHeaders + "Content-Type: " + route.contentType + "\r\n", route.body);
        break;
    case Kind::NeverAnswer:
        break;
    case Kind::ResetBeforeAnswer:
        reset(socket);
        break;
    case Kind::Redirect:
        respond(socket, "302 Found", "Location: " + route.location.toUtf8() + "\r\n", {});
        break;
    case Kind::ResetMidPage:
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + route.contentType +
                      "\r\nCache-Control: no-store\r\nContent-Length: " +
                      QByteArray::number(route.body.size()) + "\r\n\r\n" +
                      route.body.left(route.resetAt));
        socket->flush();
        if (route.resetWhenRequested.isEmpty())
            reset(socket);
        else
            m_resetDue.insert(socket, route.resetWhenRequested);
        break;
    }
}

void TestServer::respond(QTcpSocket *socket, const QByteArray &status, const QByteArray &headers,
                         const QByteArray &body)
{
    socket->write("HTTP/1.1 " + status + "\r\n" + headers +
                  "Cache-Control: no-store\r\nConnection: close\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\n\r\n");
    socket->write(body);
    socket->disconnectFromHost();
}

void TestServer::resetDueConnections(const QString &target)
{
    const QList<QTcpSocket *> due = m_resetDue.keys();
    for (QTcpSocket *socket : due) {
        if (m_resetDue.value(socket) == target) {
            m_resetDue.remove(socket);
            reset(socket);
        }
    }
}

void TestServer::reset(QTcpSocket *socket)
{
    // A zero linger time makes the close send RST instead of FIN.
    const linger abortive{1, 0};
    ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &abortive,
                 sizeof abortive);
    socket->abort();
    if (m_open.remove(socket)) {
        m_resetDue.remove(socket);
        socket->deleteLater();
    }
}
