#pragma once

#include <QWebEnginePage>

class SiteRequestFilter;

// The page pane's page: shows only pages of one site (the origin it was opened on), without
// their scripts, and fetches nothing from elsewhere. A link the user clicks to another http or
// https address opens in the user's own browser; every other way off the site is refused. It
// opens no windows and no other program, asks the user nothing, grants no permission and
// prints nothing.
class WebPage : public QWebEnginePage
{
    Q_OBJECT
public:
    WebPage(QWebEngineProfile *profile, QObject *parent);

    // Loads url and from then on keeps to its scheme, host and port.
    void openOnSite(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
    // Scripts are off; should one ever run, it still raises no dialog.
    void javaScriptAlert(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptPrompt(const QUrl &securityOrigin, const QString &msg,
                          const QString &defaultValue, QString *result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int lineNumber, const QString &sourceID) override;
    // A file field needs no script; Qt's file dialog would also write its settings to HOME.
    QStringList chooseFiles(FileSelectionMode mode, const QStringList &oldFiles,
                            const QStringList &acceptedMimeTypes) override;

private:
    void refusePermission(const QUrl &securityOrigin, Feature feature);

    // A child, so that it outlives the engine's page, which may still ask it while going.
    SiteRequestFilter *m_requests = nullptr;
};
