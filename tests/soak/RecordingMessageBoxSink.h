#pragma once

#include "MessageBoxSink.h"

#include <QList>
#include <QString>

#include <utility>

// Stands in for the modal message boxes: records each box and returns at once, as if the user
// had pressed OK.
class RecordingMessageBoxSink : public MessageBoxSink
{
public:
    struct Box
    {
        QString text;
        QMessageBox::Icon icon;
    };

    void show(QWidget *, const QString &text, QMessageBox::Icon icon) override
    {
        m_boxes.append({text, icon});
    }

    // The boxes shown since the last call.
    QList<Box> take() { return std::exchange(m_boxes, {}); }

private:
    QList<Box> m_boxes;
};
