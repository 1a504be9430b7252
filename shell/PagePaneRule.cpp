#include "PagePaneRule.h"

#include "WebBrowser.h"

void PagePaneRule::apply(WebBrowser &pane)
{
    // This engine keeps no "server not found" document of its own; the failed navigation's
    // error code says the same thing.
    if (pane.lastNavigationUnreachable()) {
        pane.setVisible(false);
        return;
    }
    pane.readDocumentMarkup([&pane](const QString &innerHtml) {
        pane.setVisible(!markupShowsServerNotFound(innerHtml));
    });
}

bool PagePaneRule::markupShowsServerNotFound(const QString &innerHtml)
{
    return innerHtml.mid(13, 6) == QStringLiteral("找不到服务器");
}
