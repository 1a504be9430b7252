#include "PdfExport.h"

#include "AtomicFile.h"
#include "ProgramTexts.h"
#include "QuotePainter.h"

#include <QFile>
#include <QPdfWriter>

#include <cerrno>

std::string PdfExport::tooManyLines(long long lines)
{
    return "清单有 " + std::to_string(lines) + " 行，报价单最多 " + std::to_string(MaxLines) +
           " 行；请导出为 Excel 工作簿（.xlsx）";
}

bool PdfExport::write(const std::string &path, const tarvello::TakeoffList &list,
                      const QuoteDetails &details, std::string &error)
{
    if (list.totals().validLines() > MaxLines) {
        error = tooManyLines(list.totals().validLines());
        return false;
    }
    tarvello::AtomicFile file(path);
    if (!file.open()) {
        error = file.error();
        return false;
    }
    QFile device;
    if (!device.open(file.descriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
        error = "无法写入 PDF 文件：" + tarvello::AtomicFile::reasonFor(errno ? errno : EIO);
        return false;
    }
    {
        QPdfWriter writer(&device);
        writer.setTitle(QStringLiteral("报价单"));
        writer.setCreator(ProgramTexts::programName());
        writer.setResolution(600);
        writer.setPageLayout(QuotePainter::pageLayout());
        if (!QuotePainter::paint(writer, list, details)) {
            error = "无法生成 PDF 报价单";
            return false;
        }
    }
    errno = 0; // what a failed write leaves is the reason
    if (!device.flush() || device.error() != QFileDevice::NoError) {
        error = "写入 PDF 文件失败：" + tarvello::AtomicFile::reasonFor(errno ? errno : EIO);
        return false;
    }
    device.close();
    if (!file.commit()) {
        error = file.error();
        return false;
    }
    return true;
}
