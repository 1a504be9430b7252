// Yardstick for reading a workbook: a bare QXmlStreamReader pass over a sheet's XML already
// unpacked (every token read, nothing kept). With --unpack it writes a part of an .xlsx out
// as it is stored, for that pass to read.
// Usage: tarvello_workbook_loop SHEET.xml | --unpack BOOK.xlsx PART OUT

#include "CountedZipEntry.h"
#include "ZipArchive.h"

#include <QFile>
#include <QXmlStreamReader>

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    if (argc == 5 && std::strcmp(argv[1], "--unpack") == 0) {
        ZipArchive zip;
        InflateBudget budget(qint64(1) << 40);
        CountedZipEntry entry(zip, budget);
        QFile out(QString::fromLocal8Bit(argv[4]));
        if (!zip.open(QString::fromLocal8Bit(argv[2])) ||
            entry.openEntry(QString::fromLocal8Bit(argv[3])) != CountedZipEntry::Opened::Yes ||
            !out.open(QIODevice::WriteOnly))
            return 1;
        while (!entry.atEnd())
            out.write(entry.read(1 << 20));
        return entry.damaged() ? 1 : 0;
    }
    if (argc != 2)
        return 2;
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    QXmlStreamReader xml(&file);
    long long tokens = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        ++tokens;
    }
    std::printf("%lld tokens\n", tokens);
    return xml.hasError() ? 1 : 0;
}
