#include "PaneWindow.h"

#include "FrmCRT.h"
#include "FrmMain.h"
#include "WebBrowser.h"

#include <QTest>
#include <QWebEngineView>

#include <optional>

PaneWindow::PaneWindow(Kind kind, const QUrl &site, MessageBoxSink &messages)
{
    if (kind == Kind::Main)
        m_window = std::make_unique<FrmMain>(site, tarvello::NumberFormat(), messages);
    else
        m_window = std::make_unique<FrmCRT>(site);
    m_pane = m_window->findChild<WebBrowser *>(QStringLiteral("WebBrowser1"));
    if (!m_pane)
        qFatal("no page pane WebBrowser1 on %s", m_window->metaObject()->className());
    QObject::connect(m_pane, &WebBrowser::DownloadComplete, m_pane, [this] { ++m_downloads; });
}

PaneWindow::~PaneWindow() = default;

QString PaneWindow::pagePath(Kind kind)
{
    return kind == Kind::Main ? QStringLiteral("/qzr/index.htm") : QStringLiteral("/qzr/ZWDZ.htm");
}

bool PaneWindow::settle(int n, int timeoutMs)
{
    if (!QTest::qWaitFor([&] { return m_downloads >= n; }, timeoutMs))
        return false;
    auto answered = std::make_shared<bool>(false);
    m_pane->readDocumentMarkup([answered](const QString &) { *answered = true; });
    return QTest::qWaitFor([&] { return *answered; }, timeoutMs);
}

QString PaneWindow::markup(int timeoutMs)
{
    auto read = std::make_shared<std::optional<QString>>();
    m_pane->readDocumentMarkup([read](const QString &markup) { *read = markup; });
    if (!QTest::qWaitFor([&] { return read->has_value(); }, timeoutMs))
        return QString();
    return **read;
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
