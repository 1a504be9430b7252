#include "XlsWorkbookReader.h"

#include "RowCollector.h"
#include "SpreadsheetNumber.h"

#include <QFile>
#include <QFileInfo>
#include <freexl.h>

#include <algorithm>
#include <limits>

namespace {

// An Office workbook encrypted with a password to open is a compound file holding this
// stream instead of a Workbook one; the name is stored in UTF-16.
bool holdsEncryptedPackage(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray name = QByteArray::fromRawData(
        reinterpret_cast<const char *>(u"EncryptedPackage"), 16 * sizeof(char16_t));
    constexpr qint64 Chunk = 1 << 20;
    QByteArray tail;
    while (!file.atEnd()) {
        const QByteArray block = tail + file.read(Chunk);
        if (block.contains(name))
            return true;
        tail = block.right(name.size());
    }
    return false;
}

} // namespace

XlsWorkbookReader::XlsWorkbookReader(const QString &path, const WorkbookLimits &limits,
                                     const SheetChoice &choice)
    : m_path(path)
    , m_file(QFileInfo(path).fileName())
    , m_limits(limits)
    , m_choice(choice)
{
}

XlsWorkbookReader::~XlsWorkbookReader()
{
    if (m_handle)
        freexl_close(m_handle);
}

WorkbookRefusal XlsWorkbookReader::openFailure(int code) const
{
    if (code == FREEXL_BIFF_WORKBOOK_NOT_FOUND && holdsEncryptedPackage(m_path))
        return WorkbookRefusal::passwordProtected(m_file);
    if (code == FREEXL_BIFF_WORKBOOK_NOT_FOUND)
        return WorkbookRefusal::notWorkbook(m_file);
    if (code == FREEXL_FILE_NOT_FOUND)
        return WorkbookRefusal::cannotOpen(m_file);
    return WorkbookRefusal::damaged(m_file, QStringLiteral("FreeXL 错误 %1").arg(code));
}

SheetOrRefusal XlsWorkbookReader::read()
{
    const int opened = freexl_open(QFile::encodeName(m_path).constData(), &m_handle);
    if (opened != FREEXL_OK)
        return openFailure(opened);
    unsigned int info = 0;
    if (freexl_get_info(m_handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED)
        return WorkbookRefusal::passwordProtected(m_file);
    unsigned int sheets = 0;
    freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &sheets);
    for (unsigned short i = 0; i < sheets && i < std::numeric_limits<unsigned short>::max(); ++i) {
        const char *name = nullptr;
        freexl_get_worksheet_name(m_handle, i, &name);
        m_names << QString::fromUtf8(name ? name : "");
    }
    if (m_names.isEmpty())
        return WorkbookRefusal::noSheet(m_file);
    const auto chosen = m_choice.choose(
        m_names, [this](int index) { return readSheet(index, SheetChoice::ProbedRows); });
    if (const auto *refusal = std::get_if<WorkbookRefusal>(&chosen))
        return *refusal;
    const int index = std::get<int>(chosen);
    Rows rows = readSheet(index, std::numeric_limits<int>::max());
    if (auto *refusal = std::get_if<WorkbookRefusal>(&rows))
        return std::move(*refusal);
    WorkbookSheet sheet;
    sheet.sheetName = m_names[index];
    sheet.rows = std::get<std::vector<WorkbookRow>>(std::move(rows));
    return sheet;
}

bool XlsWorkbookReader::cellText(unsigned row, unsigned short column, QString &text) const
{
    FreeXL_CellValue value{};
    if (freexl_get_cell_value(m_handle, row, column, &value) != FREEXL_OK)
        return false;
    switch (value.type) {
    case FREEXL_CELL_INT:
        text = QString::number(value.value.int_value);
        return true;
    case FREEXL_CELL_DOUBLE:
        text = SpreadsheetNumber::text(value.value.double_value).value_or(QString());
        return true;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        text = QString::fromUtf8(value.value.text_value ? value.value.text_value : "");
        return true;
    default:
        text.clear();
        return true;
    }
}

XlsWorkbookReader::Rows XlsWorkbookReader::readSheet(int index, int lastRow)
{
    const QString &name = m_names[index];
    RowCollector rows(m_file, name, m_limits);
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    if (freexl_select_active_worksheet(m_handle, static_cast<unsigned short>(index)) != FREEXL_OK ||
        freexl_worksheet_dimensions(m_handle, &rowCount, &columnCount) != FREEXL_OK)
        return WorkbookRefusal::damaged(m_file, QStringLiteral("工作表“%1”无法读取").arg(name));
    const unsigned lastIndex = std::min<unsigned>(rowCount, static_cast<unsigned>(lastRow));
    QString text;
    for (unsigned row = 0; row < lastIndex; ++row) {
        if (!rows.beginRow(static_cast<int>(row) + 1))
            return *rows.refusal();
        for (unsigned short column = 0; column < columnCount; ++column) {
            if (!cellText(row, column, text))
                return WorkbookRefusal::damaged(
                    m_file, QStringLiteral("工作表“%1”第 %2 行无法读取").arg(name).arg(row + 1));
            if (!text.isEmpty() && (!rows.checkColumn(column + 1, QString()) ||
                                    !rows.addCell(column + 1, std::move(text))))
                return *rows.refusal();
        }
        rows.endRow();
    }
    return rows.takeRows();
}
