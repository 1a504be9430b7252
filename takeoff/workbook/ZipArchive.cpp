#include "ZipArchive.h"

#include <QtEndian>

namespace {

constexpr quint32 EndSignature = 0x06054b50;
constexpr quint32 Zip64LocatorSignature = 0x07064b50;
constexpr quint32 Zip64EndSignature = 0x06064b50;
constexpr quint32 EntrySignature = 0x02014b50;
constexpr int EndSize = 22;
constexpr int EntrySize = 46;

quint16 u16(const char *p)
{
    return qFromLittleEndian<quint16>(p);
}
quint32 u32(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}
qint64 u64(const char *p)
{
    return static_cast<qint64>(qFromLittleEndian<quint64>(p) & 0x7fffffffffffffffULL);
}

// Replaces the fields a Zip64 extra block carries (each only where the 32-bit one is full).
void applyZip64(const QByteArray &extra, ZipArchive::Entry &entry)
{
    for (qsizetype at = 0; at + 4 <= extra.size();) {
        const quint16 id = u16(extra.constData() + at);
        const quint16 length = u16(extra.constData() + at + 2);
        const char *field = extra.constData() + at + 4;
        const char *end = field + std::min<qsizetype>(length, extra.size() - at - 4);
        if (id == 1) {
            for (qint64 *value : {&entry.size, &entry.compressedSize, &entry.localHeaderOffset}) {
                if (*value == 0xffffffff && field + 8 <= end) {
                    *value = u64(field);
                    field += 8;
                }
            }
        }
        at += 4 + length;
    }
}

} // namespace

bool ZipArchive::open(const QString &path)
{
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly) || m_file.size() < EndSize)
        return false;
    const qint64 tailSize = std::min<qint64>(m_file.size(), EndSize + 0xffff);
    m_file.seek(m_file.size() - tailSize);
    const QByteArray tail = m_file.read(tailSize);
    qsizetype end = tail.size() - EndSize;
    while (end >= 0 && u32(tail.constData() + end) != EndSignature)
        --end;
    if (end < 0)
        return false;
    const char *record = tail.constData() + end;
    qint64 entries = u16(record + 10);
    qint64 size = u32(record + 12);
    qint64 offset = u32(record + 16);
    const qint64 endOffset = m_file.size() - tailSize + end;
    if ((entries == 0xffff || offset == 0xffffffff) && endOffset >= 20) {
        m_file.seek(endOffset - 20);
        const QByteArray locator = m_file.read(20);
        if (locator.size() == 20 && u32(locator.constData()) == Zip64LocatorSignature) {
            m_file.seek(u64(locator.constData() + 8));
            const QByteArray zip64 = m_file.read(56);
            if (zip64.size() < 56 || u32(zip64.constData()) != Zip64EndSignature)
                return false;
            entries = u64(zip64.constData() + 32);
            size = u64(zip64.constData() + 40);
            offset = u64(zip64.constData() + 48);
        }
    }
    return readDirectory(offset, size, entries);
}

bool ZipArchive::readDirectory(qint64 offset, qint64 size, qint64 entries)
{
    if (offset < 0 || size < 0 || offset + size > m_file.size() || !m_file.seek(offset))
        return false;
    const QByteArray directory = m_file.read(size);
    if (directory.size() != size)
        return false;
    qsizetype at = 0;
    for (qint64 i = 0; i < entries; ++i) {
        if (at + EntrySize > directory.size())
            return false;
        const char *record = directory.constData() + at;
        if (u32(record) != EntrySignature)
            return false;
        Entry entry;
        entry.flags = u16(record + 8);
        entry.method = u16(record + 10);
        entry.crc = u32(record + 16);
        entry.compressedSize = u32(record + 20);
        entry.size = u32(record + 24);
        const quint16 nameLength = u16(record + 28);
        const quint16 extraLength = u16(record + 30);
        const quint16 commentLength = u16(record + 32);
        entry.localHeaderOffset = u32(record + 42);
        if (at + EntrySize + nameLength + extraLength > directory.size())
            return false;
        const QString name = QString::fromUtf8(record + EntrySize, nameLength);
        applyZip64(directory.mid(at + EntrySize + nameLength, extraLength), entry);
        m_entries.insert(name, entry);
        at += EntrySize + nameLength + extraLength + commentLength;
    }
    return true;
}

const ZipArchive::Entry *ZipArchive::find(const QString &name) const
{
    const auto found = m_entries.constFind(name);
    return found == m_entries.constEnd() ? nullptr : &*found;
}
