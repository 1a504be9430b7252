#include "ProgramTexts.h"

QString ProgramTexts::programName()
{
    return QStringLiteral("Tarvello 重量清单");
}

QString ProgramTexts::listFilter()
{
    return QStringLiteral("重量清单 (*.csv);;所有文件 (*)");
}

QString ProgramTexts::openFilter()
{
    return QStringLiteral("订单和清单 (*.csv *.xlsx *.xls);;重量清单 (*.csv);;所有文件 (*)");
}

QString ProgramTexts::excelFilter()
{
    return QStringLiteral("Excel 工作簿 (*.xlsx)");
}

QString ProgramTexts::pdfFilter()
{
    return QStringLiteral("PDF 文件 (*.pdf)");
}
