#include "WorkbookRefusal.h"

#include "CellReference.h"

#include <QLocale>

namespace {

QString grouped(qint64 number)
{
    return QLocale(QLocale::English).toString(number); // 1,048,576
}

// "工作簿 订单.xlsx 的工作表“Sheet1”第 7 行 C 列"
QString cellPlace(const QString &file, const QString &sheet, int row, int column)
{
    return QStringLiteral("工作簿 %1 的工作表“%2”第 %3 行 %4 列")
        .arg(file, sheet, grouped(row), CellReference::columnName(column));
}

WorkbookRefusal atCell(QString message, int row, int column)
{
    return {std::move(message), row, column};
}

} // namespace

WorkbookRefusal WorkbookRefusal::notWorkbook(const QString &file)
{
    return {
        QStringLiteral("%1 不是 Excel 工作簿（.xlsx 或 .xls），无法作为工作簿打开。").arg(file)};
}

WorkbookRefusal WorkbookRefusal::cannotOpen(const QString &file)
{
    return {QStringLiteral("无法打开工作簿 %1：文件不存在或没有读取权限。").arg(file)};
}

WorkbookRefusal WorkbookRefusal::damaged(const QString &file, const QString &detail)
{
    return {QStringLiteral("无法读取工作簿 %1：文件已损坏（%2）。").arg(file, detail)};
}

WorkbookRefusal WorkbookRefusal::passwordProtected(const QString &file)
{
    return {
        QStringLiteral("工作簿 %1 受密码保护，请在 Excel 中取消密码并保存后再打开。").arg(file)};
}

WorkbookRefusal WorkbookRefusal::noSheet(const QString &file)
{
    return {QStringLiteral("工作簿 %1 中没有工作表。").arg(file)};
}

WorkbookRefusal WorkbookRefusal::inflatedTooMuch(const QString &file, const QString &part,
                                                 qint64 limitBytes)
{
    return {QStringLiteral(
                "工作簿 %1 解压后超过 %2 MB（读到 %3 时），可能已损坏或是恶意文件，已停止读取。")
                .arg(file, grouped(limitBytes / (1024 * 1024)), part)};
}

WorkbookRefusal WorkbookRefusal::malformedXml(const QString &file, const QString &part, qint64 line)
{
    return {QStringLiteral("无法读取工作簿 %1：其中的 %2 不是有效的 XML（第 %3 行）。")
                .arg(file, part, grouped(line))};
}

WorkbookRefusal WorkbookRefusal::tooManyRows(const QString &file, const QString &sheet, int row,
                                             int maxRows)
{
    return atCell(QStringLiteral("工作簿 %1 的工作表“%2”有第 %3 行，超过了 %4 行的上限，无法读取。")
                      .arg(file, sheet, grouped(row), grouped(maxRows)),
                  row, 0);
}

WorkbookRefusal WorkbookRefusal::rowsOutOfOrder(const QString &file, const QString &sheet, int row,
                                                int previousRow)
{
    return atCell(
        QStringLiteral("无法读取工作簿 %1：工作表“%2”的第 %3 行排在第 %4 行之后，文件已损坏。")
            .arg(file, sheet, grouped(row), grouped(previousRow)),
        row, 0);
}

WorkbookRefusal WorkbookRefusal::tooManyCells(const QString &file, const QString &sheet, int row,
                                              qint64 maxCells)
{
    return atCell(QStringLiteral("工作簿 %1 的工作表“%2”到第 %3 行时单元格已超过 %4 个，无法读取。")
                      .arg(file, sheet, grouped(row), grouped(maxCells)),
                  row, 0);
}

WorkbookRefusal WorkbookRefusal::columnBeyondLast(const QString &file, const QString &sheet,
                                                  int row, const QString &reference, int maxColumns)
{
    return atCell(
        QStringLiteral("工作簿 %1 的工作表“%2”第 %3 行的单元格 %4 超出了最后一列 %5，无法读取。")
            .arg(file, sheet, grouped(row), reference, CellReference::columnName(maxColumns)),
        row, 0);
}

WorkbookRefusal WorkbookRefusal::badReference(const QString &file, const QString &sheet,
                                              const QString &reference)
{
    return {QStringLiteral("无法读取工作簿 %1：工作表“%2”中的单元格地址“%3”无效，文件已损坏。")
                .arg(file, sheet, reference)};
}

WorkbookRefusal WorkbookRefusal::cellTooLong(const QString &file, const QString &sheet, int row,
                                             int column, int maxCharacters)
{
    return atCell(
        cellPlace(file, sheet, row, column) +
            QStringLiteral("的内容超过 %1 个字符，无法读取。").arg(grouped(maxCharacters)),
        row, column);
}

WorkbookRefusal WorkbookRefusal::formulaWithoutValue(const QString &file, const QString &sheet,
                                                     int row, int column)
{
    return atCell(
        cellPlace(file, sheet, row, column) +
            QStringLiteral(
                "是公式，但文件中没有保存它的计算结果，请在 Excel 或 WPS 中打开并保存后再试。"),
        row, column);
}

WorkbookRefusal WorkbookRefusal::badSharedString(const QString &file, const QString &sheet, int row,
                                                 int column, const QString &index)
{
    return atCell(cellPlace(file, sheet, row, column) +
                      QStringLiteral("引用了不存在的共享文本（编号 %1），文件已损坏。").arg(index),
                  row, column);
}

WorkbookRefusal WorkbookRefusal::badNumber(const QString &file, const QString &sheet, int row,
                                           int column, const QString &stored)
{
    return atCell(cellPlace(file, sheet, row, column) +
                      QStringLiteral("存储的数值“%1”无效，文件已损坏。").arg(stored),
                  row, column);
}
