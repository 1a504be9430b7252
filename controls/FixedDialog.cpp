#include "FixedDialog.h"

#include "ProgramIcon.h"

#include <QKeyEvent>

FixedDialog::FixedDialog(const QString &caption, const QSize &clientSize, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                         Qt::WindowCloseButtonHint)
{
    setWindowTitle(caption);
    setWindowIcon(ProgramIcon::icon());
    setFixedSize(clientSize);
}

// QDialog would close on Esc and press its default button on Enter; these windows have neither.
void FixedDialog::keyPressEvent(QKeyEvent *event)
{
    event->ignore();
}
