#pragma once

// Drives a calculator window as a user would, from a short script of steps, and records the
// message boxes it asks for instead of showing them.

#include "FrmCal.h"
#include "MessageRecorder.h"
#include "TestControls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QStringList>
#include <QTest>

// One key as a keyboard delivers it: the press to the control, the release to whichever control
// has the focus by then (the press may have moved it).
inline void pressKey(QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyPress(target, key, modifiers);
    QWidget *focus = QApplication::focusWidget();
    QTest::keyRelease(focus ? focus : target, key, modifiers);
}

// Opens the popup of a drop-down list and picks the entry with the keyboard, as a user would.
inline bool pickFromPopup(QComboBox *list, const QString &entry)
{
    const int row = list->findText(entry, Qt::MatchExactly);
    if (row < 0)
        return false;
    list->setFocus();
    list->showPopup();
    QAbstractItemView *view = list->view();
    view->setCurrentIndex(list->model()->index(row, list->modelColumn()));
    QTest::keyClick(view, Qt::Key_Return);
    return !view->isVisible();
}

// The same with the mouse: a click on the entry in the open popup.
inline bool clickInPopup(QComboBox *list, const QString &entry)
{
    const int row = list->findText(entry, Qt::MatchExactly);
    if (row < 0)
        return false;
    // Opened as a user opens it: a click on its arrow.
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(list->width() - 6, list->height() / 2));
    QAbstractItemView *view = list->view();
    if (!view->isVisible())
        return false;
    const QModelIndex index = list->model()->index(row, list->modelColumn());
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    // The popup ignores a release that follows its opening within a double-click interval.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseMove(view->viewport(), at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    return !view->isVisible();
}

// Steps, separated by "|":
//   box:text          click into box (focus) and type text, key by key ("\b" is Backspace)
//   key:box:Name      a key by QKeySequence name ("Down", "Return", "Right")
//   paste:box:text    text put in without any key (as a mouse paste would)
//   pick:list:entry   pick an entry from the list's popup with the keyboard
//   click:list:entry  pick an entry from the list's popup with the mouse
//   shape:row         click on the shape list's entry
//   focus:control     move the focus there (as a click would)
inline void runSteps(FrmCal &window, const QString &script)
{
    for (const QString &step : script.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QStringList part = step.split(QLatin1Char(':'));
        const QString &action = part.at(0);
        if (action == QLatin1String("key")) {
            QWidget *target = child(window, part.at(1));
            target->setFocus();
            pressKey(target, QKeySequence(part.at(2))[0].key());
        } else if (action == QLatin1String("paste")) {
            QWidget *target = child(window, part.at(1));
            if (auto *list = qobject_cast<QComboBox *>(target))
                list->setEditText(part.at(2));
            else
                static_cast<QLineEdit *>(target)->setText(part.at(2));
        } else if (action == QLatin1String("pick")) {
            QVERIFY2(pickFromPopup(child<QComboBox>(window, part.at(1)), part.at(2)),
                     qPrintable(step));
        } else if (action == QLatin1String("click")) {
            QVERIFY2(clickInPopup(child<QComboBox>(window, part.at(1)), part.at(2)),
                     qPrintable(step));
        } else if (action == QLatin1String("shape")) {
            clickShape(window, part.at(1).toInt());
        } else if (action == QLatin1String("focus")) {
            child(window, part.at(1))->setFocus();
        } else {
            QWidget *target = child(window, action);
            target->setFocus();
            QTest::keyClicks(target, part.mid(1).join(QLatin1Char(':')));
        }
    }
}

inline QString focusName()
{
    const QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

// "name=text" for each control named, with its current text.
inline QStringList textsOf(const QWidget &window, const QStringList &expected)
{
    QStringList actual;
    for (const QString &pair : expected) {
        const QString name = pair.section(QLatin1Char('='), 0, 0);
        QWidget *target = child(window, name);
        const QString text = qobject_cast<QComboBox *>(target)
                                 ? static_cast<QComboBox *>(target)->currentText()
                                 : static_cast<QLineEdit *>(target)->text();
        actual << name + QLatin1Char('=') + text;
    }
    return actual;
}
