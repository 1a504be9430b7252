#include "MyCmd.h"

#include "UiFont.h"

#include <QLabel>

MyCmd::MyCmd(QWidget *parent)
    : ImageButton(parent)
{
    usePictures(QStringLiteral(":/controls/mycmd"), Face::Checked);
    QLabel *label = captionLabel();
    label->setAlignment(Qt::AlignCenter);
    label->setFont(UiFont::verdana(8.25));
    label->move(16, 3);
    label->adjustSize();
}
