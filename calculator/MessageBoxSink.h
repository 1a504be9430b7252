#pragma once

#include <QMessageBox>
#include <QString>

// Where a window shows its modal message boxes (title "Tarvello", one OK button), so tests can
// record them instead of blocking.
class MessageBoxSink
{
public:
    virtual ~MessageBoxSink() = default;
    virtual void show(QWidget *owner, const QString &text, QMessageBox::Icon icon) = 0;
};
