#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// A stand-in for a web site on 127.0.0.1 that tests start themselves. Path by path it serves
// pages (also a whole folder of files), asks for a login, or misbehaves on purpose: never
// answers, resets the connection before or in the middle of a page, or redirects. It also
// answers requests sent to it as an HTTP proxy, so a program built for another host can be
// given it through http_proxy. Requests to /report?... are the pages' own reports back to the
// test; they are recorded and answered with an empty 204. Unknown paths get a 404.
class TestServer : public QObject
{
    Q_OBJECT
public:
    explicit TestServer(QObject *parent = nullptr);
    ~TestServer() override;

    // http://127.0.0.1:<port>/
    QUrl address() const;
    QUrl url(const QString &path) const;
    // An address on 127.0.0.1 where nothing listens (a port just given up).
    static QUrl refusedAddress();
    // An address whose host cannot be resolved (.invalid is reserved for that).
    static QUrl unresolvableAddress();

    static constexpr const char *html = "text/html; charset=utf-8";
    void setPage(const QString &path, const QByteArray &body, const QByteArray &contentType = html);
    // The same with the body encoded as UTF-8.
    void setPage(const QString &path, const QString &body, const QByteArray &contentType = html);
    // A login challenge (401 with a Basic realm) whose body shows when the login is cancelled.
    void setLoginPage(const QString &path, const QString &body);
    // Serves every file of folder under urlPrefix ("/qzr"), typed by its suffix; returns how
    // many.
    int serveFolder(const QString &folder, const QString &urlPrefix);
    // Reads the request and keeps the connection open without a byte of answer.
    void setNeverAnswer(const QString &path);
    // Sends the headers (announcing the whole body) and the body up to resetAt, then resets the
    // connection (RST) once a request for resetWhenRequested arrives, so the browser has
    // demonstrably rendered the part it got. An empty resetWhenRequested resets at once.
    void setResetMidPage(const QString &path, const QByteArray &body, qsizetype resetAt,
                         const QString &resetWhenRequested = QString());
    // Reads the request and resets the connection without answering.
    void setResetBeforeAnswer(const QString &path);
    // Answers 302 with the given Location.
    void setRedirect(const QString &path, const QString &location);

    // Request targets (path and query, also of proxy requests) in order of arrival; favicon
    // requests left out.
    QStringList requests() const { return m_requests; }
    // Requests for this path, whatever their query.
    int requestCount(const QString &path) const;
    // The queries of the /report requests, in order.
    QStringList reports() const { return m_reports; }
    // Connections the browser holds open to this server right now.
    int openConnections() const { return int(m_open.size()); }
    // Connections the server was asked on, in all.
    int acceptedConnections() const { return m_accepted; }
    // Bytes the browser has taken from the server, over all connections.
    qint64 bytesSent() const { return m_bytesSent; }

signals:
    void requested(const QString &target);

private:
    enum class Kind { Page, NeverAnswer, ResetMidPage, ResetBeforeAnswer, Redirect };
    struct Route
    {
        Kind kind = Kind::Page;
        QByteArray body;
        QByteArray contentType;
        QByteArray status = "200 OK";
        QByteArray extraHeaders; // each line ending in \r\n
        qsizetype resetAt = 0;
        QString resetWhenRequested;
        QString location;
    };

    void accept();
    void receive(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const QString &target);
    void addPage(const QString &path, const QByteArray &body, const QByteArray &contentType);
    void respond(QTcpSocket *socket, const QByteArray &status, const QByteArray &headers,
                 const QByteArray &body);
    void resetDueConnections(const QString &path);
    void reset(QTcpSocket *socket);

    QTcpServer m_server;
    QHash<QString, Route> m_routes;
    QSet<QTcpSocket *> m_open;
    // Connections in the middle of a page, waiting for the request that resets them.
    QHash<QTcpSocket *, QString> m_resetDue;
    QStringList m_requests;
    QStringList m_reports;
    int m_accepted = 0;
    qint64 m_bytesSent = 0;
};
