#pragma once

// Finding a window's controls by object name, and clicking as a user would.

#include <QObject>
#include <QString>
#include <QWidget>

// The control called name under window; stops the test run with a message if there is none,
// so a renamed control fails loudly instead of crashing on a null pointer.
template<class T = QWidget> T *child(const QObject &window, const QString &name)
{
    T *found = window.findChild<T *>(name);
    if (!found)
        qFatal("no %s named %s", T::staticMetaObject.className(), qPrintable(name));
    return found;
}

// A left click on entry row of the calculator's shape list (lstName), scrolled into view first.
void clickShape(const QWidget &window, int row);
