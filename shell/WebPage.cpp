#include "WebPage.h"

#include "SiteRequestFilter.h"

#include <QAuthenticator>
#include <QDesktopServices>
#include <QWebEngineSettings>

WebPage::WebPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
    , m_requests(new SiteRequestFilter(this))
{
    QWebEngineSettings *pageSettings = settings();
    // The maker's pages need no scripts; anyone on the path of a plain http site could add some.
    // The program's own reading of the markup runs in its own world and is not affected.
    pageSettings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    pageSettings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    // A mailto: or unknown-scheme link would start a desktop program.
    pageSettings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    // Nothing local is to be read from the pages.
    pageSettings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    pageSettings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);

    // The engine offers no login dialog of its own; a null answer cancels the request, so no
    // prompt can appear whatever the page asks for.
    connect(this, &QWebEnginePage::authenticationRequired, this,
            [](const QUrl &, QAuthenticator *authenticator) { *authenticator = QAuthenticator(); });
    connect(this, &QWebEnginePage::proxyAuthenticationRequired, this,
            [](const QUrl &, QAuthenticator *authenticator, const QString &) {
                *authenticator = QAuthenticator();
            });
    // Answered at once: a request left open would wait for an answer nobody gives.
    connect(this, &QWebEnginePage::featurePermissionRequested, this, &WebPage::refusePermission);
    setUrlRequestInterceptor(m_requests);
}

void WebPage::openOnSite(const QUrl &url)
{
    m_requests->setSite(url);
    load(url);
}

bool WebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (m_requests->onSite(url))
        return true;
    // Only the user clicks links; scripts are off, and redirects come as their own type.
    const bool web =
        url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    if (type == NavigationTypeLinkClicked && isMainFrame && web)
        QDesktopServices::openUrl(url);
    return false;
}

QWebEnginePage *WebPage::createWindow(WebWindowType)
{
    return nullptr;
}

void WebPage::javaScriptAlert(const QUrl &, const QString &) {}

bool WebPage::javaScriptConfirm(const QUrl &, const QString &)
{
    return false;
}

bool WebPage::javaScriptPrompt(const QUrl &, const QString &, const QString &, QString *)
{
    return false;
}

void WebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int,
                                       const QString &)
{
    // The program logs nothing, the pages' console included.
}

QStringList WebPage::chooseFiles(FileSelectionMode, const QStringList &, const QStringList &)
{
    return {};
}

void WebPage::refusePermission(const QUrl &securityOrigin, Feature feature)
{
    setFeaturePermission(securityOrigin, feature, PermissionDeniedByUser);
}
