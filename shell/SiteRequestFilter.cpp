#include "SiteRequestFilter.h"

namespace {

int portOf(const QUrl &url)
{
    const int defaultPort = url.scheme() == QLatin1String("https")  ? 443
                            : url.scheme() == QLatin1String("http") ? 80
                                                                    : -1;
    return url.port(defaultPort);
}

} // namespace

bool SiteRequestFilter::onSite(const QUrl &url) const
{
    return url.scheme() == m_site.scheme() && url.host() == m_site.host() &&
           portOf(url) == portOf(m_site);
}

void SiteRequestFilter::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    if (!onSite(info.requestUrl()))
        info.block(true);
}
