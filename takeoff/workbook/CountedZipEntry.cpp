#include "CountedZipEntry.h"

#include <QtEndian>

namespace {

constexpr quint32 LocalSignature = 0x04034b50;
constexpr int LocalHeaderSize = 30;
constexpr qint64 InputChunk = 64 * 1024;

} // namespace

CountedZipEntry::CountedZipEntry(ZipArchive &zip, InflateBudget &budget)
    : m_zip(zip)
    , m_budget(budget)
{
}

CountedZipEntry::~CountedZipEntry()
{
    close();
}

CountedZipEntry::Opened CountedZipEntry::openEntry(const QString &name)
{
    close();
    const ZipArchive::Entry *entry = m_zip.find(name);
    if (!entry)
        return Opened::Missing;
    // Bit 0 of the general-purpose flags: the entry is encrypted.
    if (entry->flags & 1)
        return Opened::Encrypted;
    QFile &file = m_zip.file();
    char header[LocalHeaderSize];
    if (!file.seek(entry->localHeaderOffset) ||
        file.read(header, LocalHeaderSize) != LocalHeaderSize ||
        qFromLittleEndian<quint32>(header) != LocalSignature)
        return Opened::Failed;
    const qint64 dataStart = entry->localHeaderOffset + LocalHeaderSize +
                             qFromLittleEndian<quint16>(header + 26) +
                             qFromLittleEndian<quint16>(header + 28);
    if (!file.seek(dataStart) || (entry->method != 0 && entry->method != Z_DEFLATED))
        return Opened::Failed;
    if (entry->method == Z_DEFLATED) {
        m_stream = z_stream{};
        if (inflateInit2(&m_stream, -MAX_WBITS) != Z_OK)
            return Opened::Failed;
        m_inflating = true;
    }
    m_entry = *entry;
    m_compressedLeft = entry->compressedSize;
    m_produced = 0;
    m_crc = crc32(0, nullptr, 0);
    m_finished = false;
    m_damaged = false;
    QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    return Opened::Yes;
}

void CountedZipEntry::close()
{
    if (m_inflating)
        inflateEnd(&m_stream);
    m_inflating = false;
    if (isOpen())
        QIODevice::close();
}

qint64 CountedZipEntry::fail()
{
    m_damaged = true;
    m_finished = true;
    return -1;
}

qint64 CountedZipEntry::finish(qint64 produced)
{
    m_finished = true;
    if (m_crc != m_entry.crc || m_produced != m_entry.size)
        return fail();
    return produced > 0 ? produced : -1;
}

qint64 CountedZipEntry::readData(char *data, qint64 maxSize)
{
    if (m_finished || m_budget.exhausted())
        return -1;
    maxSize = std::min<qint64>(maxSize, 1 << 30);
    const qint64 produced = m_inflating ? inflateInto(data, maxSize) : copyInto(data, maxSize);
    if (produced <= 0)
        return produced;
    if (!m_budget.spend(produced)) {
        m_finished = true; // nothing more comes out of this archive
        return -1;
    }
    return produced;
}

qint64 CountedZipEntry::copyInto(char *data, qint64 maxSize)
{
    if (m_compressedLeft == 0)
        return finish(0);
    const qint64 read = m_zip.file().read(data, std::min(maxSize, m_compressedLeft));
    if (read <= 0)
        return fail();
    m_compressedLeft -= read;
    m_produced += read;
    m_crc = crc32(m_crc, reinterpret_cast<const Bytef *>(data), static_cast<uInt>(read));
    return m_compressedLeft == 0 ? finish(read) : read;
}

qint64 CountedZipEntry::inflateInto(char *data, qint64 maxSize)
{
    m_stream.next_out = reinterpret_cast<Bytef *>(data);
    m_stream.avail_out = static_cast<uInt>(maxSize);
    while (m_stream.avail_out > 0) {
        if (m_stream.avail_in == 0 && m_compressedLeft > 0) {
            m_input = m_zip.file().read(std::min(InputChunk, m_compressedLeft));
            if (m_input.isEmpty())
                return fail();
            m_compressedLeft -= m_input.size();
            m_stream.next_in = reinterpret_cast<Bytef *>(m_input.data());
            m_stream.avail_in = static_cast<uInt>(m_input.size());
        }
        const int result = inflate(&m_stream, Z_NO_FLUSH);
        const qint64 produced = maxSize - m_stream.avail_out;
        if (result == Z_STREAM_END ||
            (result == Z_BUF_ERROR && m_compressedLeft == 0 && m_stream.avail_in == 0)) {
            m_crc =
                crc32(m_crc, reinterpret_cast<const Bytef *>(data), static_cast<uInt>(produced));
            m_produced += produced;
            return result == Z_STREAM_END ? finish(produced) : fail();
        }
        if (result != Z_OK && result != Z_BUF_ERROR)
            return fail();
    }
    m_crc = crc32(m_crc, reinterpret_cast<const Bytef *>(data), static_cast<uInt>(maxSize));
    m_produced += maxSize;
    return maxSize;
}
