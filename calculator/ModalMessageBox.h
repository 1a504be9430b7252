#pragma once

#include "MessageBoxSink.h"

// The real sink: a modal QMessageBox titled "Tarvello" with an OK button.
class ModalMessageBox : public MessageBoxSink
{
public:
    void show(QWidget *owner, const QString &text, QMessageBox::Icon icon) override;
};
