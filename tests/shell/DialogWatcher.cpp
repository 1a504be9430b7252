#include "DialogWatcher.h"

#include <QApplication>
#include <QDialog>

DialogWatcher::DialogWatcher(QObject *parent)
    : QObject(parent)
{
    m_timer.setInterval(20);
    connect(&m_timer, &QTimer::timeout, this, &DialogWatcher::look);
    m_timer.start();
}

void DialogWatcher::look()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        auto *dialog = qobject_cast<QDialog *>(window);
        if (!dialog || !dialog->isVisible() || m_expected.contains(dialog))
            continue;
        m_seen.append(QString::fromLatin1(dialog->metaObject()->className()));
        dialog->reject();
    }
}
