#include "RecoveryStore.h"

#include "TakeoffFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

#include <algorithm>

namespace {

const QString CopySuffix = QStringLiteral(".csv");
const QString SourceSuffix = QStringLiteral(".source");
const QString LockSuffix = QStringLiteral(".lock");

QString withoutSuffix(const QString &path)
{
    return path.left(path.size() - CopySuffix.size());
}

// A copy holds the list and its source's path: for its owner's eyes only, whatever the umask.
void makePrivate(const QString &path)
{
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

void makePrivateFolder(const QString &path)
{
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

RecoveryStore::RecoveryStore(QString folder)
    : m_folder(std::move(folder))
{
}

RecoveryStore::~RecoveryStore()
{
    if (m_lock)
        m_lock->unlock();
}

QList<RecoveryCopy> RecoveryStore::leftovers() const
{
    QList<RecoveryCopy> copies;
    const QDir folder(m_folder);
    for (const QFileInfo &file :
         folder.entryInfoList({QStringLiteral("*") + CopySuffix}, QDir::Files)) {
        const QString base = withoutSuffix(file.absoluteFilePath());
        if (base == m_base)
            continue;
        QLockFile lock(base + LockSuffix);
        // Only a lock whose process has gone is stale, however long a session runs.
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue;
        lock.unlock();
        QFile source(base + SourceSuffix);
        QString sourcePath;
        if (source.open(QIODevice::ReadOnly))
            sourcePath = QString::fromUtf8(source.readAll());
        copies << RecoveryCopy{file.absoluteFilePath(), sourcePath, file.lastModified()};
    }
    std::sort(copies.begin(), copies.end(),
              [](const RecoveryCopy &a, const RecoveryCopy &b) { return a.written > b.written; });
    return copies;
}

void RecoveryStore::discard(const RecoveryCopy &copy)
{
    const QString base = withoutSuffix(copy.copyPath);
    QFile::remove(copy.copyPath);
    QFile::remove(base + SourceSuffix);
    QFile::remove(base + LockSuffix);
}

bool RecoveryStore::claim()
{
    if (m_lock)
        return true;
    if (!QDir().mkpath(m_folder))
        return false;
    makePrivateFolder(m_folder);
    m_base = QDir(m_folder).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    m_lock = std::make_unique<QLockFile>(m_base + LockSuffix);
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        m_lock.reset();
        return false;
    }
    makePrivate(m_base + LockSuffix);
    return true;
}

bool RecoveryStore::write(const tarvello::TakeoffList &list, const QString &sourcePath,
                          QString &failure)
{
    if (!claim()) {
        failure = QStringLiteral("无法在“%1”中写恢复副本。").arg(m_folder);
        return false;
    }
    QSaveFile source(m_base + SourceSuffix);
    if (source.open(QIODevice::WriteOnly)) {
        source.write(sourcePath.toUtf8());
        if (source.commit())
            makePrivate(m_base + SourceSuffix);
    }
    failure = TakeoffFile::write(m_base + CopySuffix, list);
    makePrivate(m_base + CopySuffix);
    return failure.isEmpty();
}

void RecoveryStore::remove()
{
    if (!m_lock)
        return;
    QFile::remove(m_base + CopySuffix);
    QFile::remove(m_base + SourceSuffix);
    m_lock->unlock();
    m_lock.reset();
}

QString RecoveryStore::copyPath() const
{
    return m_lock ? m_base + CopySuffix : QString();
}
