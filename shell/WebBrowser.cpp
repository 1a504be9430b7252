#include "WebBrowser.h"

#include "WebPage.h"

#include <QMenu>
#include <QTimer>
#include <QVariant>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineView>

namespace {

// Chromium's net error codes that mean the server could not be reached at all.
bool isUnreachable(const QWebEngineLoadingInfo &info)
{
    switch (info.errorDomain()) {
    case QWebEngineLoadingInfo::DnsErrorDomain:
        return true;
    case QWebEngineLoadingInfo::InternalErrorDomain:
        return info.errorCode() == -7; // ERR_TIMED_OUT
    case QWebEngineLoadingInfo::ConnectionErrorDomain:
        switch (info.errorCode()) {
        case -100: // ERR_CONNECTION_CLOSED
        case -101: // ERR_CONNECTION_RESET
        case -102: // ERR_CONNECTION_REFUSED
        case -103: // ERR_CONNECTION_ABORTED
        case -104: // ERR_CONNECTION_FAILED
        case -105: // ERR_NAME_NOT_RESOLVED
        case -106: // ERR_INTERNET_DISCONNECTED
        case -108: // ERR_ADDRESS_INVALID
        case -109: // ERR_ADDRESS_UNREACHABLE
        case -118: // ERR_CONNECTION_TIMED_OUT
        case -130: // ERR_PROXY_CONNECTION_FAILED
        case -137: // ERR_NAME_RESOLUTION_FAILED
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

} // namespace

WebBrowser::WebBrowser(QWidget *parent)
    : QWidget(parent)
{
}

WebBrowser::~WebBrowser()
{
    // Readings still under way arrive, empty, while the page goes: they must find nothing to do.
    ++m_navigation;
    // The page must go before its profile.
    delete m_view;
    delete m_page;
    delete m_profile;
}

void WebBrowser::Navigate2(const QUrl &url)
{
    ++m_navigation;
    if (m_page)
        m_page->openOnSite(url);
    else
        m_pendingUrl = url;
}

void WebBrowser::readDocumentMarkup(std::function<void(const QString &)> callback)
{
    runReading(QStringLiteral("document.documentElement.innerHTML"), std::move(callback));
}

void WebBrowser::readDocumentMarkupPart(int from, int length,
                                        std::function<void(const QString &)> callback)
{
    runReading(QStringLiteral("document.documentElement.innerHTML.substr(%1, %2)")
                   .arg(qMax(from, 0))
                   .arg(qMax(length, 0)),
               std::move(callback));
}

void WebBrowser::runReading(const QString &script, std::function<void(const QString &)> callback)
{
    if (!m_page)
        return;
    const quint64 navigation = m_navigation;
    // The application's own script world: the page's scripts cannot stand in for the DOM there.
    m_page->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                          [self = QPointer<WebBrowser>(this), navigation,
                           callback = std::move(callback)](const QVariant &result) {
                              if (!self || self->m_navigation != navigation)
                                  return;
                              if (result.typeId() != QMetaType::QString)
                                  return;
                              callback(result.toString());
                          });
}

void WebBrowser::paintEvent(QPaintEvent *)
{
    // Painting means the window is being put on screen; the engine starts once that is done.
    if (m_viewRequested)
        return;
    m_viewRequested = true;
    QTimer::singleShot(0, this, &WebBrowser::createView);
}

void WebBrowser::resizeEvent(QResizeEvent *)
{
    if (m_view)
        m_view->setGeometry(rect());
}

void WebBrowser::createView()
{
    m_profile = new QWebEngineProfile(this); // no storage name: off the record
    m_scratch = std::make_unique<QTemporaryDir>();
    if (m_scratch->isValid())
        m_profile->setPersistentStoragePath(m_scratch->path());
    m_profile->setHttpCacheType(QWebEngineProfile::NoCache);
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    m_profile->setSpellCheckEnabled(false);

    m_page = new WebPage(m_profile, this);
    connect(m_page, &QWebEnginePage::loadingChanged, this, &WebBrowser::loadingChanged);

    m_view = new QWebEngineView(this);
    m_view->setPage(m_page);
    m_view->setGeometry(rect());
    // The engine's own menu offers saving the page (which makes ~/Downloads), its source,
    // back and forward.
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this, &WebBrowser::showContextMenu);
    m_view->show();

    if (!m_pendingUrl.isEmpty())
        m_page->openOnSite(std::exchange(m_pendingUrl, QUrl()));
}

void WebBrowser::showContextMenu(const QPoint &position)
{
    auto *menu = new QMenu(m_view);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (m_page->hasSelection())
        connect(menu->addAction(QStringLiteral("复制")), &QAction::triggered, m_page,
                [page = m_page] { page->triggerAction(QWebEnginePage::Copy); });
    connect(menu->addAction(QStringLiteral("全选")), &QAction::triggered, m_page,
            [page = m_page] { page->triggerAction(QWebEnginePage::SelectAll); });
    menu->popup(m_view->mapToGlobal(position));
}

void WebBrowser::loadingChanged(const QWebEngineLoadingInfo &info)
{
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        ++m_navigation;
        m_unreachable = false;
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        // A connection that breaks once the page has begun to arrive leaves that part on show
        // (no error page): the server was reached.
        m_unreachable = info.isErrorPage() && isUnreachable(info);
        emit DownloadComplete();
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        m_unreachable = false;
        emit DownloadComplete();
        break;
    }
}
