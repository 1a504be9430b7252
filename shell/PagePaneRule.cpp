#include "PagePaneRule.h"

#include "WebBrowser.h"

namespace {

// Characters 14 to 19, counted from 1.
constexpr int markerFrom = 13;
constexpr int markerLength = 6;

} // namespace

void PagePaneRule::apply(WebBrowser &pane)
{
    // This engine keeps no "server not found" document of its own; the failed navigation's
    // error code says the same thing.
    if (pane.lastNavigationUnreachable()) {
        pane.setVisible(false);
        return;
    }
    // Only characters 14 to 19 come over from the page, however large it is.
    pane.readDocumentMarkupPart(markerFrom, markerLength, [&pane](const QString &part) {
        pane.setVisible(!partShowsServerNotFound(part));
    });
}

bool PagePaneRule::markupShowsServerNotFound(const QString &innerHtml)
{
    return partShowsServerNotFound(innerHtml.mid(markerFrom, markerLength));
}

bool PagePaneRule::partShowsServerNotFound(const QString &characters14To19)
{
    return characters14To19 == QStringLiteral("找不到服务器");
}
