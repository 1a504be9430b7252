#pragma once

#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

// Lets a page pane's requests reach one site only (same scheme, host and port): pictures, style
// sheets and frames from anywhere else are blocked before a connection is made. A page fed in on
// the way could otherwise fetch from other hosts, and a single https request makes the engine
// create its certificate store in the user's home.
class SiteRequestFilter : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void setSite(const QUrl &site) { m_site = site; }
    bool onSite(const QUrl &url) const;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    QUrl m_site;
};
