#include "SavedPath.h"

#include <QFileInfo>

QString SavedPath::withSuffix(QString path, const QString &suffix)
{
    if (QFileInfo(path).suffix().isEmpty())
        path += u'.' + suffix;
    return path;
}
