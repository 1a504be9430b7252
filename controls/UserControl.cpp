#include "UserControl.h"

#include <QApplication>

UserControl::UserControl(QWidget *parent)
    : QWidget(parent)
{
}

QFont UserControl::ambientFont() const
{
    if (const QWidget *host = parentWidget())
        return host->font();
    return QApplication::font();
}
