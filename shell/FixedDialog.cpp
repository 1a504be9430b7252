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

void FixedDialog::keyPressEvent(QKeyEvent *event)
{
    // QDialog would close on Esc; these windows have no cancel key.
    if (event->key() == Qt::Key_Escape || event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
