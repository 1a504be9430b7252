#include "TestSite.h"

#include <QDir>
#include <QFile>
#include <QTcpSocket>

TestSite::TestSite(QObject *parent)
    : QObject(parent)
{
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QUrl TestSite::address() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort()));
}

void TestSite::setPage(const QString &path, const QString &body, const QByteArray &contentType)
{
    m_pages.insert(path, Page{body.toUtf8(), contentType});
}

void TestSite::setLoginPage(const QString &path, const QString &body)
{
    m_pages.insert(path, Page{body.toUtf8(), "text/html; charset=utf-8", "401 Unauthorized",
                              "WWW-Authenticate: Basic realm=\"tarvello\"\r\n"});
}

int TestSite::serveFolder(const QString &folder, const QString &urlPrefix)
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
                                                                 : "text/html; charset=utf-8";
        m_pages.insert(urlPrefix + QLatin1Char('/') + file.fileName(),
                       Page{content.readAll(), type});
        ++served;
    }
    return served;
}

QUrl TestSite::refusedAddress()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port));
}

QUrl TestSite::unresolvableAddress()
{
    return QUrl(QStringLiteral("http://tarvello-offline.invalid/"));
}

void TestSite::answer(QTcpSocket *socket)
{
    // Requests may come in pieces: answer once the header is complete.
    const QByteArray received = socket->property("received").toByteArray() + socket->readAll();
    socket->setProperty("received", received);
    if (!received.contains("\r\n\r\n"))
        return;

    const QList<QByteArray> requestLine = received.left(received.indexOf("\r\n")).split(' ');
    // An origin-form target ("/qzr/index.htm") or, as a proxy, an absolute one.
    const QString path =
        requestLine.size() >= 2 ? QUrl(QString::fromLatin1(requestLine.at(1))).path() : QString();
    if (path != QLatin1String("/favicon.ico")) {
        m_requests.append(path);
        emit requested(path);
    }

    const auto page = m_pages.constFind(path);
    const bool found = page != m_pages.constEnd();
    const QByteArray body = found ? page->body : QByteArrayLiteral("<html><body>404</body></html>");
    const QByteArray type = found ? page->contentType : QByteArrayLiteral("text/html");
    QByteArray response = "HTTP/1.1 " + (found ? page->status : "404 Not Found") + "\r\n";
    if (found)
        response += page->extraHeaders;
    response += "Content-Type: " + type + "\r\n";
    response += "Cache-Control: no-store\r\nConnection: close\r\n";
    response += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n";
    socket->write(response + body);
    socket->disconnectFromHost();
}
