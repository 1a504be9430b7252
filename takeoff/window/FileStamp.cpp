#include "FileStamp.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

FileStamp FileStamp::of(const QString &path)
{
    FileStamp stamp;
    const QFileInfo info(path);
    if (!info.exists())
        return stamp;
    stamp.m_recorded = true;
    stamp.m_size = info.size();
    stamp.m_hash = hashOf(path);
    return stamp;
}

QByteArray FileStamp::hashOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

bool FileStamp::changedAt(const QString &path) const
{
    if (!m_recorded)
        return false;
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    if (info.size() != m_size)
        return true;
    return hashOf(path) != m_hash;
}
