#pragma once

#include <QPointer>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

class QWebEngineLoadingInfo;
class QWebEngineProfile;
class QWebEngineView;
class WebPage;

// The page pane: a thin wrapper of QWebEngineView offering what the windows use of the
// embedded browser (Navigate2, Silent, Visible, the root element's markup, DownloadComplete).
// The browser itself is made once the pane has first been painted, so that a window is on
// screen before the engine starts; a Navigate2 that came earlier is carried out then.
// Each pane has its own off-the-record profile: no cache, cookies or storage on disk. The pane
// keeps to the site Navigate2 opened, runs no page scripts (so no page can raise a dialog) and
// offers only 复制 and 全选 on its context menu.
class WebBrowser : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool Silent READ Silent WRITE setSilent)
    Q_PROPERTY(bool Visible READ Visible WRITE setVisible)
public:
    explicit WebBrowser(QWidget *parent = nullptr);
    ~WebBrowser() override;

    // Opens url; from then on the pane shows only pages of url's scheme, host and port.
    void Navigate2(const QUrl &url);

    // Whether the browser may show dialogs of its own. Stored and reported only: the pane's
    // pages cannot raise any (no scripts, logins cancelled, file choice and new windows
    // refused), whichever the setting.
    bool Silent() const { return m_silent; }
    void setSilent(bool silent) { m_silent = silent; }
    // The pane's own visibility setting (true while its window is not shown yet, too).
    bool Visible() const { return !isHidden(); }

    // Whether the last navigation failed because the server could not be reached (no such
    // host, connection refused, failed or timed out, no network); false once a later
    // navigation started or succeeded.
    bool lastNavigationUnreachable() const { return m_unreachable; }
    // Reads document.documentElement.innerHTML. The callback runs only with a string read from
    // the document of the navigation current when asked; a failed or late reading is dropped.
    void readDocumentMarkup(std::function<void(const QString &)> callback);
    // The same for length characters (UTF-16 units) from index from, counted from 0: what
    // QString::mid(from, length) of the whole markup gives, without carrying all of it over.
    void readDocumentMarkupPart(int from, int length,
                                std::function<void(const QString &)> callback);

    // The browser, once made; nullptr before the pane was first painted.
    QWebEngineView *view() const { return m_view; }

signals:
    // After every navigation that finished, failed or was stopped.
    void DownloadComplete();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createView();
    void showContextMenu(const QPoint &position);
    void runReading(const QString &script, std::function<void(const QString &)> callback);
    void loadingChanged(const QWebEngineLoadingInfo &info);

    // Even off the record the engine makes directories for its storage; they go here, out of
    // the user's home, and are removed with the pane.
    std::unique_ptr<QTemporaryDir> m_scratch;
    QWebEngineProfile *m_profile = nullptr;
    WebPage *m_page = nullptr;
    QWebEngineView *m_view = nullptr;
    bool m_viewRequested = false;
    QUrl m_pendingUrl;
    bool m_silent = false;
    bool m_unreachable = false;
    // Counts navigations, so that a reading knows whether a newer one has begun.
    quint64 m_navigation = 0;
};
