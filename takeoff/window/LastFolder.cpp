#include "LastFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString LastFolderKey = QStringLiteral("lastFolder");

} // namespace

LastFolder::LastFolder(QSettings &settings)
    : m_settings(settings)
{
}

QString LastFolder::path() const
{
    const QString folder = m_settings.value(LastFolderKey).toString();
    return folder.isEmpty() || !QFileInfo(folder).isDir() ? QDir::homePath() : folder;
}

void LastFolder::remember(const QString &filePath)
{
    m_settings.setValue(LastFolderKey, QFileInfo(filePath).absolutePath());
}
