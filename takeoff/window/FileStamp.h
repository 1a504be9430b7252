#pragma once

#include <QByteArray>
#include <QString>

// What a list file was on disk when the window opened or saved it: its size and a hash of its
// bytes, so that a save can tell whether someone changed it since. The bytes decide, not the
// modification time: a touch or the same bytes written back is no change, and a change within
// the time's resolution (two saves in one second) is still seen.
class FileStamp
{
public:
    // None: nothing recorded, nothing to compare with.
    FileStamp() = default;
    static FileStamp of(const QString &path);

    bool isRecorded() const { return m_recorded; }
    // Whether the file at path now differs from what was recorded; a file that is gone has
    // nothing to lose and counts as unchanged.
    bool changedAt(const QString &path) const;

private:
    static QByteArray hashOf(const QString &path);

    bool m_recorded = false;
    qint64 m_size = -1;
    QByteArray m_hash;
};
