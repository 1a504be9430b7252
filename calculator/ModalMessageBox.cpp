#include "ModalMessageBox.h"

void ModalMessageBox::show(QWidget *owner, const QString &text, QMessageBox::Icon icon)
{
    QMessageBox box(icon, QStringLiteral("Tarvello"), text, QMessageBox::Ok, owner);
    box.exec();
}
