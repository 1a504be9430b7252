#pragma once

// An online reference window: the page pane fills it and lies over a notice that asks the
// user to check the network. Data flow: load -> Navigate2(site + page path) -> DownloadComplete
// -> page-pane rule -> the pane hides (the notice shows) while the site cannot be reached.

#include "FixedDialog.h"

#include <QRect>
#include <QUrl>

class QLabel;
class WebBrowser;

class ReferenceWindow : public FixedDialog
{
    Q_OBJECT
public:
    // What sets one reference window apart from the other (pixels of the client area).
    struct Layout
    {
        QString caption;
        QSize clientSize;
        QRect pane;
        QRect notice;
        QString pagePath;
    };

protected:
    // Runs the load handler; site is the maker's web site, e.g. http://tarvello.example/.
    ReferenceWindow(const Layout &layout, const QUrl &site, QWidget *owner);

private:
    void Form_Load(const QUrl &site, const QString &pagePath);
    void WebBrowser1_DownloadComplete();

    QLabel *Label2 = nullptr;
    WebBrowser *WebBrowser1 = nullptr;
};
