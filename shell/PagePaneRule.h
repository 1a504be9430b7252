#pragma once

#include <QString>

class WebBrowser;

// The page-pane rule, applied after every completed download of a page pane: hide the pane
// while it shows the browser's page for a server that cannot be found, show it otherwise.
class PagePaneRule
{
public:
    // Failures while reading the document change nothing; a reading overtaken by a newer
    // navigation is dropped.
    static void apply(WebBrowser &pane);

    // The markup test: characters 14 to 19 (counted from 1) of the root element's markup are
    // "找不到服务器".
    static bool markupShowsServerNotFound(const QString &innerHtml);

private:
    static bool partShowsServerNotFound(const QString &characters14To19);
};
