#include "FrmMain.h"

#include "FrmAbout.h"
#include "FrmCRT.h"
#include "FrmCal.h"
#include "FrmTable.h"
#include "OleColor.h"
#include "PagePaneRule.h"
#include "ProgramIcon.h"
#include "ProgressBar.h"
#include "PropertyStore.h"
#include "ToolbarButton.h"
#include "UiFont.h"
#include "WebBrowser.h"
#include "WindowCentring.h"

#include <QIcon>

namespace {

// The gradient panel's stored properties as the window keeps them: only what differs from the
// control's defaults is written.
PropertyStore titleBandProperties()
{
    PropertyStore stored;
    stored.write(QStringLiteral("ToColor"), 14215660, 0x00FF0000);
    stored.write(QStringLiteral("Value"), 100, 0);
    stored.write(QStringLiteral("BorderStyle"), 0, 5);
    stored.write(QStringLiteral("BorderColor"), 14737632, 0);
    stored.write(QStringLiteral("Orientation"), 3, 1);
    stored.write(QStringLiteral("BackColor"), 15724527, OleColor::ButtonFace);
    return stored;
}

PropertyStore pageBackgroundProperties()
{
    PropertyStore stored;
    stored.write(QStringLiteral("ToColor"), 15785169, 0x00FF0000);
    stored.write(QStringLiteral("Value"), 100, 0);
    stored.write(QStringLiteral("BorderStyle"), 0, 5);
    stored.write(QStringLiteral("Orientation"), 2, 1);
    stored.write(QStringLiteral("BackColor"), 15724527, OleColor::ButtonFace);
    return stored;
}

ToolbarButton *addToolbarButton(QWidget *band, const QString &name, const QString &caption,
                                ToolbarButton::Shape shape, const QRect &place)
{
    auto *button = new ToolbarButton(band);
    button->setObjectName(name);
    button->setGeometry(place);
    button->setShape(shape);
    button->setText(caption);
    button->setFont(UiFont::song(9));
    button->setCaptionColor(OleColor::ButtonText);
    button->setBackColor(OleColor::ButtonFace);
    const QIcon picture(QStringLiteral(":/shell/pictures/%1.png").arg(name));
    button->setPicture(picture.pixmap(QSize(24, 24), band->devicePixelRatioF()));
    return button;
}

} // namespace

FrmMain::FrmMain(const QUrl &site, const tarvello::NumberFormat &format, MessageBoxSink &messages,
                 QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint)
    , m_site(site)
    , m_format(format)
    , m_messages(messages)
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("Tarvello"));
    setWindowIcon(ProgramIcon::icon());
    setFixedSize(696, 521);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    WindowCentring::attach(this, WindowCentring::Over::Screen);

    createPanels();
    createToolbar();
    Form_Load();
}

void FrmMain::createPanels()
{
    // The page background first, so that the title band lies in front of it.
    PBAR = new ProgressBar(this);
    PBAR->setObjectName(QStringLiteral("PBAR"));
    PBAR->setGeometry(0, 24, 694, 497);
    PBAR->ReadProperties(pageBackgroundProperties());

    // Wider than its panel, which clips 16 pixels on the left and 3 on the right.
    WebBrowser1 = new WebBrowser(PBAR);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setGeometry(-16, 8, 713, 489);
    connect(WebBrowser1, &WebBrowser::DownloadComplete, this,
            &FrmMain::WebBrowser1_DownloadComplete);

    ProgressBar1 = new ProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(1, 0, 694, 36);
    ProgressBar1->ReadProperties(titleBandProperties());
}

void FrmMain::createToolbar()
{
    // Neighbouring boxes overlap by 28 pixels, so the facing slants run parallel.
    using Shape = ToolbarButton::Shape;
    QWidget *band = ProgressBar1;
    connect(addToolbarButton(band, QStringLiteral("cmdCal"), QStringLiteral("重量计算      "),
                             Shape::RightSlanted, QRect(2, 1, 130, 33)),
            &ToolbarButton::Click, this, &FrmMain::cmdCal_Click);
    connect(addToolbarButton(band, QStringLiteral("cmdCRT"), QStringLiteral("牌号对照        "),
                             Shape::BothSlanted, QRect(104, 1, 148, 33)),
            &ToolbarButton::Click, this, &FrmMain::cmdCRT_Click);
    connect(addToolbarButton(band, QStringLiteral("cmdTable"), QStringLiteral("化学成分     "),
                             Shape::BothSlanted, QRect(224, 1, 148, 33)),
            &ToolbarButton::Click, this, &FrmMain::cmdTable_Click);
    connect(addToolbarButton(band, QStringLiteral("cmdAbout"), QStringLiteral("关于  "),
                             Shape::LeftSlanted, QRect(344, 1, 108, 33)),
            &ToolbarButton::Click, this, &FrmMain::cmdAbout_Click);
}

void FrmMain::Form_Load()
{
    QUrl startPage = m_site;
    startPage.setPath(QStringLiteral("/qzr/index.htm"));
    WebBrowser1->Navigate2(startPage);
    WebBrowser1->setSilent(true);
}

void FrmMain::cmdCal_Click()
{
    FrmCal(m_format, m_messages, this).exec();
}

void FrmMain::cmdCRT_Click()
{
    FrmCRT(m_site, this).exec();
}

void FrmMain::cmdTable_Click()
{
    FrmTable(m_site, this).exec();
}

void FrmMain::cmdAbout_Click()
{
    FrmAbout(this).exec();
}

void FrmMain::WebBrowser1_DownloadComplete()
{
    PagePaneRule::apply(*WebBrowser1);
}
