#pragma once

#include "InflateBudget.h"

#include <QIODevice>

#include <memory>

class QuaZip;
class QuaZipFile;

// One entry of an archive read as a sequential device that charges every inflated byte to
// the budget and fails (read returns -1) as soon as the budget is spent, so that a reader on
// top of it stops there. Only one entry of an archive can be open at a time.
class CountedZipEntry : public QIODevice
{
public:
    enum class Opened { Yes, Missing, Encrypted, Failed };

    CountedZipEntry(QuaZip &zip, InflateBudget &budget);
    ~CountedZipEntry() override;

    Opened openEntry(const QString &name);
    bool isSequential() const override { return true; }
    void close() override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QuaZip &m_zip;
    InflateBudget &m_budget;
    std::unique_ptr<QuaZipFile> m_file;
};
