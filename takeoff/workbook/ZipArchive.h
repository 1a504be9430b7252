#pragma once

#include <QFile>
#include <QHash>
#include <QString>

// The entries of a zip archive as its central directory lists them (Zip64 included), read
// with plain zlib: QuaZip exports minizip's function names with its own meanings, so in a
// process that also links libxlsxwriter (which calls the system minizip) one of the two
// libraries would call the other's functions.
class ZipArchive
{
public:
    struct Entry
    {
        quint16 flags = 0;
        quint16 method = 0;
        quint32 crc = 0;
        qint64 compressedSize = 0;
        qint64 size = 0; // as declared: never trusted for what inflating may produce
        qint64 localHeaderOffset = 0;
    };

    // False when the file is no readable archive (no central directory, or a broken one).
    bool open(const QString &path);
    const Entry *find(const QString &name) const;
    QFile &file() { return m_file; }

private:
    bool readDirectory(qint64 offset, qint64 size, qint64 entries);

    QFile m_file;
    QHash<QString, Entry> m_entries;
};
