#pragma once

#include "PageWatch.h"

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <memory>

#include "WebBrowser.h"

class MessageBoxSink;

// One of the tool's windows with a page pane (the main window or a reference window), made
// afresh and pointed at a site, with what a test needs to follow its pane.
class PaneWindow
{
public:
    enum class Kind { Main, Reference };

    PaneWindow(Kind kind, const QUrl &site, MessageBoxSink &messages);
    ~PaneWindow();

    // The path the window's load handler opens on the site.
    static QString pagePath(Kind kind);

    QWidget *window() const { return m_window.get(); }
    WebBrowser *pane() const { return m_pane; }
    // Completed downloads (DownloadComplete) so far.
    int downloads() const { return m_watch->completed(); }
    // Waits for the n-th completed download and for the page-pane rule's reading of it to be
    // answered (a later reading of the same document returns after it).
    [[nodiscard]] bool settle(int n, int timeoutMs = 60000)
    {
        return m_watch->settle(n, timeoutMs);
    }
    // The root element's markup as the pane reads it; empty if no reading came back.
    QString markup(int timeoutMs = 60000) { return m_watch->markup(timeoutMs).value_or(QString()); }
    // The shown page's title; empty before the browser exists.
    QString title() const;
    QUrl url() const;
    // Deletes the window at once, whatever its pane is doing.
    void destroy();

private:
    std::unique_ptr<QWidget> m_window;
    QPointer<WebBrowser> m_pane;
    std::unique_ptr<PageWatch<WebBrowser>> m_watch;
};
