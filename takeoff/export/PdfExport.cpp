#include "PdfExport.h"

#include "AtomicFile.h"
#include "ProgramTexts.h"
#include "QuotePainter.h"

#include <QFile>
#include <QPdfWriter>

bool PdfExport::write(const std::string &path, const tarvello::TakeoffList &list,
                      const QuoteDetails &details, std::string &error)
{
    tarvello::AtomicFile file(path);
    if (!file.open()) {
        error = file.error();
        return false;
    }
    QFile device;
    if (!device.open(file.descriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
        error = "无法写入 PDF 文件：" + device.errorString().toStdString();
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
    if (!device.flush() || device.error() != QFileDevice::NoError) {
        error = "写入 PDF 文件失败：" + device.errorString().toStdString();
        return false;
    }
    device.close();
    if (!file.commit()) {
        error = file.error();
        return false;
    }
    return true;
}
