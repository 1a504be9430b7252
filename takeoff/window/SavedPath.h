#pragma once

#include <QString>

// A file name as a save dialog gave it, made into the path to write.
class SavedPath
{
public:
    // The suffix added when the name has none ("清单" → "清单.csv").
    static QString withSuffix(QString path, const QString &suffix);
};
