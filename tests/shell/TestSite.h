#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

// A stand-in for the maker's web site on 127.0.0.1: serves canned pages by path and records
// the paths asked for. It also answers requests sent to it as an HTTP proxy, so a program
// built for another host can be given it through http_proxy.
class TestSite : public QObject
{
    Q_OBJECT
public:
    explicit TestSite(QObject *parent = nullptr);

    // http://127.0.0.1:<port>/
    QUrl address() const;
    void setPage(const QString &path, const QString &body,
                 const QByteArray &contentType = QByteArrayLiteral("text/html; charset=utf-8"));
    // A login challenge (401 with a Basic realm) whose body shows when the login is cancelled.
    void setLoginPage(const QString &path, const QString &body);
    // Serves every file of folder under urlPrefix ("/qzr"), typed by its suffix; returns how
    // many.
    int serveFolder(const QString &folder, const QString &urlPrefix);
    // Paths requested so far, in order (favicon requests left out).
    QStringList requests() const { return m_requests; }
    int requestCount(const QString &path) const { return int(m_requests.count(path)); }

    // An address on 127.0.0.1 where nothing listens (a port just given up).
    static QUrl refusedAddress();
    // An address whose host cannot be resolved (.invalid is reserved for that).
    static QUrl unresolvableAddress();

signals:
    void requested(const QString &path);

private:
    void answer(class QTcpSocket *socket);

    QTcpServer m_server;
    struct Page
    {
        QByteArray body;
        QByteArray contentType;
        QByteArray status = "200 OK";
        QByteArray extraHeaders; // each line ending in \r\n
    };
    QHash<QString, Page> m_pages;
    QStringList m_requests;
};
