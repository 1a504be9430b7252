#include "PaneWindow.h"

#include "FrmCRT.h"
#include "FrmMain.h"

#include <QTest>
#include <QWebEngineView>

PaneWindow::PaneWindow(Kind kind, const QUrl &site, MessageBoxSink &messages)
{
    if (kind == Kind::Main)
        m_window = std::make_unique<FrmMain>(site, tarvello::NumberFormat(), messages);
    else
        m_window = std::make_unique<FrmCRT>(site);
    m_pane = m_window->findChild<WebBrowser *>(QStringLiteral("WebBrowser1"));
    if (!m_pane)
        qFatal("no page pane WebBrowser1 on %s", m_window->metaObject()->className());
    m_watch = std::make_unique<PageWatch<WebBrowser>>(m_pane);
}

PaneWindow::~PaneWindow() = default;

QString PaneWindow::pagePath(Kind kind)
{
    return kind == Kind::Main ? QStringLiteral("/qzr/index.htm") : QStringLiteral("/qzr/ZWDZ.htm");
}

QString PaneWindow::title() const
{
    return m_pane && m_pane->view() ? m_pane->view()->title() : QString();
}

QUrl PaneWindow::url() const
{
    return m_pane && m_pane->view() ? m_pane->view()->url() : QUrl();
}

void PaneWindow::destroy()
{
    m_window.reset();
}
