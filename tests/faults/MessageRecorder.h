#pragma once

#include "MessageBoxSink.h"

#include <QStringList>

// Stands in for the calculator's message boxes: records each text instead of showing it.
class MessageRecorder : public MessageBoxSink
{
public:
    void show(QWidget *, const QString &text, QMessageBox::Icon) override { shown << text; }

    QStringList shown;
};
