#pragma once

#include "MessageBoxSink.h"

#include <QList>
#include <QPointer>
#include <QStringList>

// Stands in for a window's modal message boxes: records each box (text, icon, owner) and
// returns at once, as if the user had pressed OK.
class MessageRecorder : public MessageBoxSink
{
public:
    struct Box
    {
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QPointer<QWidget> owner;
    };

    void show(QWidget *owner, const QString &text, QMessageBox::Icon icon) override;

    const QList<Box> &boxes() const { return m_boxes; }
    // The boxes' texts, in order.
    QStringList texts() const;
    // Each box as "<icon>|<text>" ("Warning|…"), for comparing against a table.
    QStringList described() const;
    // The boxes recorded since the last call, and forgets them.
    QList<Box> take();
    void clear() { m_boxes.clear(); }

    static QString iconName(QMessageBox::Icon icon);

private:
    QList<Box> m_boxes;
};
