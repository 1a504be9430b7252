#pragma once

// Keys as a user's keyboard sends them: to the open pop-up (a completion list) if there is one,
// else to the focus widget; each followed by the event loop, as between a user's keys.

#include <QApplication>
#include <QTest>

inline QWidget *keyTarget()
{
    QWidget *popup = QApplication::activePopupWidget();
    return popup ? popup : QApplication::focusWidget();
}

// Types text character by character (QTest::keyClicks sends no characters beyond Latin-1).
inline void typeText(const QString &text)
{
    for (const QChar c : text) {
        QWidget *target = keyTarget();
        QVERIFY(target);
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QCoreApplication::processEvents();
    }
}

inline void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = keyTarget();
    QVERIFY(target);
    QTest::keyClick(target, key, modifiers);
    QCoreApplication::processEvents();
}
