#include "WorkbookReader.h"

#include "XlsWorkbookReader.h"
#include "XlsxWorkbookReader.h"

#include <QFileInfo>

WorkbookReader::WorkbookReader(SheetChoice::HeaderTest looksLikeHeader, WorkbookLimits limits)
    : m_choice(std::move(looksLikeHeader))
    , m_limits(limits)
{
}

SheetOrRefusal WorkbookReader::read(const QString &path) const
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return WorkbookRefusal::cannotOpen(info.fileName());
    switch (formatOfFile(path)) {
    case WorkbookFormat::Xlsx:
        return XlsxWorkbookReader(path, m_limits, m_choice).read();
    case WorkbookFormat::Xls:
        return XlsWorkbookReader(path, m_limits, m_choice).read();
    case WorkbookFormat::None:
        break;
    }
    return WorkbookRefusal::notWorkbook(info.fileName());
}
