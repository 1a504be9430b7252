#pragma once

#include "ColumnWidths.h"

#include <string>
#include <string_view>

struct lxw_worksheet;
struct lxw_format;

// One sheet's cells as they are written (in row order, as constant-memory mode needs): texts,
// numbers and formulas with their stored results, each fitting its column's width. The first
// failure is kept in the error the workbook's sheets share; later cells are not written.
class XlsxCellWriter
{
public:
    XlsxCellWriter(lxw_worksheet *sheet, int columns, std::string &error);

    // fit: whether the column is made wide enough (a head item or label runs on over its
    // neighbours instead).
    void text(unsigned row, int column, std::string_view text, lxw_format *format, bool fit = true);
    // A number that shows width characters.
    void number(unsigned row, int column, double value, lxw_format *format, int width);
    // A formula ("=ROUND(H12*F12,4)") that stores result, which viewers that do not
    // recalculate show.
    void formula(unsigned row, int column, const std::string &formula, lxw_format *format,
                 double result, int width);
    void blank(unsigned row, int column, lxw_format *format);

    // False once a write failed; the error says why.
    bool check(int result);
    bool healthy() const { return m_error.empty(); }
    ColumnWidths &widths() { return m_widths; }
    // Each column as wide as its widest cell, within bounds; the columns from hiddenFrom on
    // hidden.
    void applyWidths(int hiddenFrom = -1);
    lxw_worksheet *sheet() const { return m_sheet; }

private:
    lxw_worksheet *m_sheet;
    int m_columns;
    ColumnWidths m_widths;
    std::string &m_error;
    std::string m_cellText;
};
