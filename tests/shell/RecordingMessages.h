#pragma once

#include "MessageBoxSink.h"

#include <QStringList>

// Stands in for the modal message box: records the texts instead of blocking.
class RecordingMessages : public MessageBoxSink
{
public:
    void show(QWidget *, const QString &text, QMessageBox::Icon) override { texts.append(text); }

    QStringList texts;
};
