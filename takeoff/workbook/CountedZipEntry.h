#pragma once

#include "InflateBudget.h"
#include "ZipArchive.h"

#include <QByteArray>
#include <QIODevice>

#include <zlib.h>

// One entry of an archive read as a sequential device that inflates as it is read, charges
// every inflated byte to the budget and fails (read returns -1) as soon as the budget is
// spent, so that a reader on top of it stops there. Only one entry of an archive can be open
// at a time. An entry whose data does not match its checksum or declared size is damaged.
class CountedZipEntry : public QIODevice
{
public:
    enum class Opened { Yes, Missing, Encrypted, Failed };

    CountedZipEntry(ZipArchive &zip, InflateBudget &budget);
    ~CountedZipEntry() override;

    Opened openEntry(const QString &name);
    bool isSequential() const override { return true; }
    bool atEnd() const override { return m_finished; }
    void close() override;
    // The entry ended and its data failed its checksum, or the archive broke off.
    bool damaged() const { return m_damaged; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    qint64 inflateInto(char *data, qint64 maxSize);
    qint64 copyInto(char *data, qint64 maxSize);
    // -1 after marking the entry damaged.
    qint64 fail();
    qint64 finish(qint64 produced);

    ZipArchive &m_zip;
    InflateBudget &m_budget;
    ZipArchive::Entry m_entry;
    z_stream m_stream{};
    bool m_inflating = false;
    bool m_finished = false;
    bool m_damaged = false;
    qint64 m_compressedLeft = 0;
    qint64 m_produced = 0;
    uLong m_crc = 0;
    QByteArray m_input;
};
