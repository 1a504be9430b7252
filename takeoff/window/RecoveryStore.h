#pragma once

#include "TakeoffList.h"

#include <QDateTime>
#include <QList>
#include <QLockFile>
#include <QString>

#include <memory>

// A recovery copy another session left behind (it ended without saving or discarding).
struct RecoveryCopy
{
    QString copyPath;   // the copy itself, a list file
    QString sourcePath; // the file the list was opened from; empty for a list never saved
    QDateTime written;
};

// This session's recovery copy of an unsaved list, in a folder of the user's application data,
// and the copies that ended sessions left there. A live session holds a lock beside its copy,
// so a second running program never offers a copy still in use.
class RecoveryStore
{
public:
    explicit RecoveryStore(QString folder);
    ~RecoveryStore();

    // Copies whose session has ended, newest first.
    QList<RecoveryCopy> leftovers() const;
    static void discard(const RecoveryCopy &copy);

    // Writes this session's copy (atomically); false with the reason when it failed.
    bool write(const tarvello::TakeoffList &list, const QString &sourcePath, QString &failure);
    void remove();
    QString copyPath() const;

private:
    bool claim();

    QString m_folder;
    QString m_base; // this session's copy's path without its suffix
    std::unique_ptr<QLockFile> m_lock;
};
