#pragma once

#include "ReferenceWindow.h"

// The chemical composition table of the stainless grades, from the maker's web site.
class FrmTable : public ReferenceWindow
{
    Q_OBJECT
public:
    FrmTable(const QUrl &site, QWidget *owner = nullptr);
};
