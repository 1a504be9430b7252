#include "WorkbookFormat.h"

#include <QFile>

namespace {

constexpr char ZipSignature[] = {'P', 'K', '\x03', '\x04'};
constexpr char CompoundFileSignature[] = {'\xD0', '\xCF', '\x11', '\xE0',
                                          '\xA1', '\xB1', '\x1A', '\xE1'};

} // namespace

WorkbookFormat formatFromSignature(QByteArrayView firstBytes)
{
    if (firstBytes.startsWith(QByteArrayView(ZipSignature, sizeof ZipSignature)))
        return WorkbookFormat::Xlsx;
    if (firstBytes.startsWith(QByteArrayView(CompoundFileSignature, sizeof CompoundFileSignature)))
        return WorkbookFormat::Xls;
    return WorkbookFormat::None;
}

WorkbookFormat formatOfFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return WorkbookFormat::None;
    return formatFromSignature(file.read(sizeof CompoundFileSignature));
}
