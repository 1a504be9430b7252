#include "XlsxCellWriter.h"

#include "WorkbookText.h"
#include "XlsxFailure.h"

#include <xlsxwriter.h>

#include <cerrno>

XlsxCellWriter::XlsxCellWriter(lxw_worksheet *sheet, int columns, std::string &error)
    : m_sheet(sheet)
    , m_columns(columns)
    , m_widths(columns)
    , m_error(error)
{
}

bool XlsxCellWriter::check(int result)
{
    if (result == LXW_NO_ERROR)
        return true;
    if (m_error.empty())
        m_error = "写入 Excel 文件失败：" + XlsxFailure::reason(result, errno);
    return false;
}

void XlsxCellWriter::text(unsigned row, int column, std::string_view text, lxw_format *format,
                          bool fit)
{
    if (text.empty() || !healthy())
        return;
    WorkbookText::assignEscaped(m_cellText, text);
    check(worksheet_write_string(m_sheet, row, static_cast<lxw_col_t>(column), m_cellText.c_str(),
                                 format));
    // An indented text needs room for its margin.
    if (fit)
        m_widths.fitWidth(column, ColumnWidths::displayWidth(text) + (format ? 1 : 0));
}

void XlsxCellWriter::number(unsigned row, int column, double value, lxw_format *format, int width)
{
    if (!healthy())
        return;
    check(worksheet_write_number(m_sheet, row, static_cast<lxw_col_t>(column), value, format));
    m_widths.fitWidth(column, width);
}

void XlsxCellWriter::formula(unsigned row, int column, const std::string &formula,
                             lxw_format *format, double result, int width)
{
    if (!healthy())
        return;
    check(worksheet_write_formula_num(m_sheet, row, static_cast<lxw_col_t>(column), formula.c_str(),
                                      format, result));
    m_widths.fitWidth(column, width);
}

void XlsxCellWriter::blank(unsigned row, int column, lxw_format *format)
{
    if (healthy())
        check(worksheet_write_blank(m_sheet, row, static_cast<lxw_col_t>(column), format));
}

void XlsxCellWriter::applyWidths(int hiddenFrom)
{
    lxw_row_col_options hidden{};
    hidden.hidden = LXW_TRUE;
    for (int column = 0; column < m_columns; ++column) {
        const bool hide = hiddenFrom >= 0 && column >= hiddenFrom;
        worksheet_set_column_opt(m_sheet, static_cast<lxw_col_t>(column),
                                 static_cast<lxw_col_t>(column), m_widths.width(column), nullptr,
                                 hide ? &hidden : nullptr);
    }
}
