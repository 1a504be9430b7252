#pragma once

#include "ReferenceWindow.h"

// The table of Chinese and foreign grade equivalents, from the maker's web site.
class FrmCRT : public ReferenceWindow
{
    Q_OBJECT
public:
    FrmCRT(const QUrl &site, QWidget *owner = nullptr);
};
