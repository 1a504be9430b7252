#pragma once

#include <QDialog>

// A fixed-size modal window of the tool: minimise and close on its title bar, no maximise, no
// resizing, and no key that closes it or presses a button (Esc and Enter included); the title
// bar closes it.
class FixedDialog : public QDialog
{
    Q_OBJECT
public:
    FixedDialog(const QString &caption, const QSize &clientSize, QWidget *owner);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
