#include "ReferenceWindow.h"

#include "PagePaneRule.h"
#include "UiFont.h"
#include "WebBrowser.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

ReferenceWindow::ReferenceWindow(const Layout &layout, const QUrl &site, QWidget *owner)
    : FixedDialog(layout.caption, layout.clientSize, owner)
{
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(209, 220, 240));
    setPalette(background);
    setAutoFillBackground(true);

    // Made first, so the pane lies in front of it.
    m_label2 = new QLabel(QStringLiteral("此功能需连网，请查看网路是否连接！"), this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label2->setGeometry(layout.notice);
    m_label2->setFont(UiFont::song(10.5));
    QPalette text = m_label2->palette();
    text.setColor(QPalette::WindowText, text.color(QPalette::ButtonText));
    m_label2->setPalette(text);
    m_label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label2->setWordWrap(true);

    m_webBrowser1 = new WebBrowser(this);
    m_webBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    m_webBrowser1->setGeometry(layout.pane);
    connect(m_webBrowser1, &WebBrowser::DownloadComplete, this,
            &ReferenceWindow::WebBrowser1_DownloadComplete);

    // Centred on the screen, not on the owner.
    QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    QRect place(QPoint(), size());
    place.moveCenter(screen->availableGeometry().center());
    move(place.topLeft());

    Form_Load(site, layout.pagePath);
}

void ReferenceWindow::Form_Load(const QUrl &site, const QString &pagePath)
{
    QUrl page = site;
    page.setPath(pagePath);
    m_webBrowser1->Navigate2(page);
}

void ReferenceWindow::WebBrowser1_DownloadComplete()
{
    PagePaneRule::apply(*m_webBrowser1);
}
