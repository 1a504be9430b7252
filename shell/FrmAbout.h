#pragma once

// The About window: product picture, product line, functions, copyright, version and the
// maker's contact line. Data flow: MyCmd1's ValueChanged -> close; nothing else happens.

#include "FixedDialog.h"

class MyCmd;

class FrmAbout : public FixedDialog
{
    Q_OBJECT
public:
    // Opened with exec(), centred on its owner, the main window.
    explicit FrmAbout(QWidget *owner = nullptr);

private:
    void addLabel(const QString &name, const QString &text, const QRect &place,
                  bool wrapped = false);
    void MyCmd1_ValueChanged(bool &blnValue);

    MyCmd *MyCmd1 = nullptr;
};
