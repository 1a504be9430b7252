#include "ReferenceWindow.h"

#include "PagePaneRule.h"
#include "UiFont.h"
#include "WebBrowser.h"
#include "WindowCentring.h"
#include "WindowColours.h"

#include <QLabel>

ReferenceWindow::ReferenceWindow(const Layout &layout, const QUrl &site, QWidget *owner)
    : FixedDialog(layout.caption, layout.clientSize, owner)
{
    QPalette background = palette();
    background.setColor(QPalette::Window, WindowColours::face());
    setPalette(background);
    setAutoFillBackground(true);

    // Made first, so the pane lies in front of it.
    Label2 = new QLabel(QStringLiteral("此功能需连网，请查看网路是否连接！"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(layout.notice);
    Label2->setFont(UiFont::song(10.5));
    QPalette text = Label2->palette();
    text.setColor(QPalette::WindowText, text.color(QPalette::ButtonText));
    Label2->setPalette(text);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setWordWrap(true);

    WebBrowser1 = new WebBrowser(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setGeometry(layout.pane);
    connect(WebBrowser1, &WebBrowser::DownloadComplete, this,
            &ReferenceWindow::WebBrowser1_DownloadComplete);

    // Centred on the screen, not on the owner.
    WindowCentring::attach(this, WindowCentring::Over::Screen);

    Form_Load(site, layout.pagePath);
}

void ReferenceWindow::Form_Load(const QUrl &site, const QString &pagePath)
{
    QUrl page = site;
    page.setPath(pagePath);
    WebBrowser1->Navigate2(page);
}

void ReferenceWindow::WebBrowser1_DownloadComplete()
{
    PagePaneRule::apply(*WebBrowser1);
}
