#include "CountedZipEntry.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>

CountedZipEntry::CountedZipEntry(QuaZip &zip, InflateBudget &budget)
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
    if (!m_zip.setCurrentFile(name))
        return Opened::Missing;
    QuaZipFileInfo64 info;
    // Bit 0 of the general-purpose flags: the entry is encrypted.
    if (m_zip.getCurrentFileInfo(&info) && (info.flags & 1))
        return Opened::Encrypted;
    m_file = std::make_unique<QuaZipFile>(&m_zip);
    if (!m_file->open(QIODevice::ReadOnly)) {
        m_file.reset();
        return Opened::Failed;
    }
    QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    return Opened::Yes;
}

void CountedZipEntry::close()
{
    if (m_file) {
        m_file->close();
        m_file.reset();
    }
    if (isOpen())
        QIODevice::close();
}

qint64 CountedZipEntry::readData(char *data, qint64 maxSize)
{
    if (!m_file || m_budget.exhausted())
        return -1;
    const qint64 read = m_file->read(data, maxSize);
    if (read < 0 || !m_budget.spend(read))
        return -1;
    return read;
}
