#include "FrmAbout.h"

#include "BuildSettings.h"
#include "FilledRectangle.h"
#include "MyCmd.h"
#include "PropertyStore.h"
#include "UiFont.h"
#include "WindowCentring.h"
#include "WindowColours.h"

#include <QIcon>
#include <QLabel>

FrmAbout::FrmAbout(QWidget *owner)
    : FixedDialog(QStringLiteral("关于"), QSize(405, 233), owner)
{
    setObjectName(QStringLiteral("FrmAbout"));
    WindowCentring::attach(this, WindowCentring::Over::Owner);

    // Made back to front: each later element lies in front of the earlier ones.
    auto *shape1 = new FilledRectangle(WindowColours::face(), WindowColours::border(), this);
    shape1->setObjectName(QStringLiteral("Shape1"));
    shape1->setGeometry(0, -6, 405, 239); // its top outline lies above the client area

    auto *image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setGeometry(16, 32, 72, 137);
    image1->setPixmap(QIcon(QStringLiteral(":/shell/pictures/Image1.png"))
                          .pixmap(QSize(72, 137), devicePixelRatioF()));

    addLabel(QStringLiteral("Label4"), BuildSettings::copyright(), QRect(104, 128, 281, 17));
    addLabel(QStringLiteral("Label3"),
             QStringLiteral("不锈钢重量计算，化学成份表，中外牌号对照表。"),
             QRect(104, 56, 273, 65), true);
    addLabel(QStringLiteral("Label2_1"), QStringLiteral("版本") + BuildSettings::version(),
             QRect(104, 144, 273, 17));
    addLabel(QStringLiteral("Label1_1"), QStringLiteral("有关不锈钢Tarvello。"),
             QRect(104, 32, 257, 17));
    addLabel(QStringLiteral("Label2_0"), BuildSettings::contact(), QRect(104, 160, 273, 17));

    MyCmd1 = new MyCmd(this);
    MyCmd1->setObjectName(QStringLiteral("MyCmd1"));
    MyCmd1->setGeometry(136, 192, 135, 21);
    PropertyStore stored;
    stored.write(QStringLiteral("Caption"), QStringLiteral("确定"));
    stored.write(QStringLiteral("Font"), UiFont::verdana(8.25));
    MyCmd1->ReadProperties(stored);
    connect(MyCmd1, &MyCmd::ValueChanged, this, &FrmAbout::MyCmd1_ValueChanged);
}

void FrmAbout::addLabel(const QString &name, const QString &text, const QRect &place, bool wrapped)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setFont(UiFont::song(10.5));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(wrapped);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colours.color(QPalette::ButtonText));
    colours.setColor(QPalette::Window, WindowColours::face());
    label->setPalette(colours);
    label->setAutoFillBackground(true);
}

void FrmAbout::MyCmd1_ValueChanged(bool &)
{
    close();
}
