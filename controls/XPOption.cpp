#include "XPOption.h"

#include <QApplication>
#include <QLabel>

XPOption::XPOption(QWidget *parent)
    : ImageButton(parent)
{
    usePictures(QStringLiteral(":/controls/xpoption"), Face::None);
    QLabel *label = captionLabel();
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    label->setPalette(palette);
    label->setFont(QApplication::font());
    label->move(16, 0);
    label->adjustSize();
}
