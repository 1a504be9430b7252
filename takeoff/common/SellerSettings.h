#pragma once

#include "SellerBlock.h"

class QSettings;

// The seller's block in the program's settings (the standard place, through QSettings), where
// the list window keeps it and the batch command finds it.
class SellerSettings
{
public:
    static SellerBlock load(const QSettings &settings);
    static void save(QSettings &settings, const SellerBlock &seller);
    // From the program's own settings (a QCoreApplication need not exist).
    static SellerBlock loadSaved();
};
