#include "ControlsGallery.h"

#include "MyCmd.h"
#include "ProgramIcon.h"
#include "ProgressBar.h"
#include "PropertyStore.h"
#include "ToolbarButton.h"
#include "UiFont.h"
#include "XPOption.h"

#include <QLabel>
#include <QPainter>

namespace {

constexpr int twips = 15;

QRect fromTwips(int left, int top, int width, int height)
{
    return QRect(left / twips, top / twips, width / twips, height / twips);
}

// A stand-in 24 x 24 toolbar picture: a coloured disc with a letter.
QPixmap samplePicture(const QColor &colour, const QString &letter, qreal ratio)
{
    QPixmap pixmap(QSize(24, 24) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(colour.darker(150));
    painter.drawEllipse(QRectF(2.5, 2.5, 19, 19));
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(12);
    painter.setFont(font);
    painter.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, letter);
    return pixmap;
}

ProgressBar *gradient(QWidget *parent, const QRect &place, const PropertyStore &store)
{
    auto *bar = new ProgressBar(parent);
    bar->setGeometry(place);
    bar->ReadProperties(store);
    return bar;
}

QLabel *caption(QWidget *parent, const QString &text, QPoint at)
{
    auto *label = new QLabel(text, parent);
    label->move(at);
    label->adjustSize();
    return label;
}

} // namespace

ControlsGallery::ControlsGallery(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Tarvello controls"));
    setWindowIcon(ProgramIcon::icon());
    setFont(UiFont::song());
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    resize(696, 470);

    // The main window's title band with its four slanted toolbar buttons.
    PropertyStore band;
    band.write("ToColor", qint32(0x00D8E9EC));
    band.write("Value", 100);
    band.write("BorderStyle", 0);
    band.write("BorderColor", qint32(0x00E0E0E0));
    band.write("Orientation", 3);
    band.write("BackColor", qint32(0x00EFEFEF));
    ProgressBar *title = gradient(this, fromTwips(15, 0, 10410, 540), band);
    struct Tab
    {
        const char *name;
        int left, width;
        const char *text;
        ToolbarButton::Shape shape;
        QColor colour;
        const char *letter;
    };
    const Tab tabs[] = {
        {"cmdCal", 30, 1950, "重量计算      ", ToolbarButton::Shape::RightSlanted,
         QColor(0x2E, 0x7D, 0x32), "W"},
        {"cmdCRT", 1560, 2220, "牌号对照        ", ToolbarButton::Shape::BothSlanted,
         QColor(0x15, 0x65, 0xC0), "G"},
        {"cmdTable", 3360, 2220, "化学成分     ", ToolbarButton::Shape::BothSlanted,
         QColor(0xC6, 0x28, 0x28), "C"},
        {"cmdAbout", 5160, 1620, "关于  ", ToolbarButton::Shape::LeftSlanted,
         QColor(0x6A, 0x1B, 0x9A), "i"},
    };
    for (const Tab &tab : tabs) {
        auto *button = new ToolbarButton(title);
        button->setObjectName(QLatin1String(tab.name));
        button->setGeometry(fromTwips(tab.left, 15, tab.width, 495));
        button->setShape(tab.shape);
        button->setText(QString::fromUtf8(tab.text));
        button->setFont(UiFont::song(9));
        button->setPicture(
            samplePicture(tab.colour, QLatin1String(tab.letter), devicePixelRatioF()));
    }

    // The page background, right to left, with the other controls lying over it.
    PropertyStore page;
    page.write("ToColor", qint32(0x00F0DCD1));
    page.write("Value", 100);
    page.write("BorderStyle", 0);
    page.write("Orientation", 2);
    page.write("BackColor", qint32(0x00EFEFEF));
    ProgressBar *background = gradient(this, QRect(0, 40, 696, 200), page);
    background->lower();

    caption(background, QStringLiteral("MyCmd: 关闭 / 确定 / 新建 / Value True / 禁用"),
            QPoint(12, 8));
    const char *commands[] = {"关闭", "确定"};
    for (int i = 0; i < 2; ++i) {
        auto *command = new MyCmd(background);
        command->setGeometry(12 + i * 150, 30, 135, 21);
        PropertyStore store;
        store.write("Caption", QString::fromUtf8(commands[i]));
        store.write("Font", UiFont::verdana(8.25));
        command->ReadProperties(store);
    }
    auto *fresh = new MyCmd(background);
    fresh->setGeometry(312, 30, 135, 21);
    fresh->InitProperties();
    auto *checked = new MyCmd(background);
    checked->setGeometry(12, 60, 135, 21);
    PropertyStore checkedStore;
    checkedStore.write("Caption", QStringLiteral("Value True"));
    checkedStore.write("Value", true);
    checkedStore.write("Font", UiFont::verdana(8.25));
    checked->ReadProperties(checkedStore);
    auto *disabled = new MyCmd(background);
    disabled->setGeometry(162, 60, 135, 21);
    PropertyStore disabledStore;
    disabledStore.write("Caption", QStringLiteral("禁用 Disabled"));
    disabledStore.write("Enabled", false);
    disabledStore.write("Font", UiFont::verdana(8.25));
    disabled->ReadProperties(disabledStore);

    caption(background, QStringLiteral("XPOption: 三个各自切换"), QPoint(12, 100));
    const char *options[] = {"一般型号", "a 类", "b 类"};
    for (int i = 0; i < 3; ++i) {
        auto *option = new XPOption(background);
        option->setGeometry(12 + i * 110, 122, 100, 26);
        PropertyStore store;
        store.write("Caption", QString::fromUtf8(options[i]));
        store.write("Value", i == 1);
        option->ReadProperties(store);
    }
    auto *freshOption = new XPOption(background);
    freshOption->setGeometry(350, 122, 140, 26);
    freshOption->InitProperties();

    // The gradient bar in its four orientations, part filled, and its border styles.
    caption(this, QStringLiteral("ProgressBar: Orientation 0-3 (Value 60/100), BorderStyle 0-5"),
            QPoint(12, 248));
    const qint32 starts[] = {0x00FFFFFF, 0x0000FFFF, 0x00FFFFFF, 0x00D0FFD0};
    const qint32 ends[] = {0x00FF0000, 0x000000FF, 0x00008000, 0x00404040};
    for (int orientation = 0; orientation < 4; ++orientation) {
        PropertyStore store;
        store.write("FromColor", starts[orientation]);
        store.write("ToColor", ends[orientation]);
        store.write("Value", 60);
        store.write("Orientation", orientation);
        gradient(this, QRect(12 + orientation * 90, 270, 80, 80), store);
    }
    for (int border = 0; border < 6; ++border) {
        PropertyStore store;
        store.write("ToColor", qint32(0x00D8E9EC));
        store.write("Value", 100);
        store.write("BorderStyle", border);
        store.write("BorderColor", qint32(0x000000C0));
        gradient(this, QRect(380 + (border % 3) * 102, 270 + (border / 3) * 45, 94, 38), store);
    }
    PropertyStore empty;
    gradient(this, QRect(12, 362, 672, 24), empty)->InitProperties();
    caption(this, QStringLiteral("默认属性 (Value 0): BackColor + 凹陷边框"), QPoint(12, 392));
    PropertyStore steps;
    steps.write("FromColor", qint32(0x00000000));
    steps.write("ToColor", qint32(0x000000FF));
    steps.write("Value", 50);
    steps.write("BackColor", qint32(0x0000C000));
    gradient(this, QRect(12, 414, 255, 24), steps);
    caption(this, QStringLiteral("Steps 100, Value 50: 0..127"), QPoint(276, 418));

    auto *icon = new QLabel(this);
    icon->setPixmap(ProgramIcon::icon().pixmap(QSize(64, 64), devicePixelRatioF()));
    icon->setGeometry(620, 400, 64, 64);
}
